#pragma once
#include "platform/Page.h"

class QLabel;
class QPushButton;

namespace zelk {

// The file information of a log: CallerCode 15 the times-one low-power log, 16 the times-two one, any
// other value the one-hour log. It shows what it read when it opened.
class frmLongarraInfo : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmLongarraInfo";
    explicit frmLongarraInfo(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;  // file name
    QLabel* Label3;
    QLabel* Label4;  // location
    QLabel* Label5;
    QLabel* Label6;  // contacts
    QPushButton* Command1;
};

}  // namespace zelk
