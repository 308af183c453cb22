#pragma once
#include "platform/Page.h"

class QLabel;
class QPushButton;

namespace zelk {

// The award menu: one option per award and report page; the pages open over it and it stays open.
class frmGenerateReports : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmGenerateReports";
    explicit frmGenerateReports(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QPushButton* Command1;
};

}  // namespace zelk
