#pragma once
#include "platform/Page.h"

class QListWidget;
class QPushButton;

namespace zelk {

// The text viewer: lists the file named by FilePath, line for line, as it was when the viewer opened.
class frmlistValdText : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmlistValdText";
    explicit frmlistValdText(App& app);
    void Load() override;

    QListWidget* List1;
    QPushButton* Command1;
};

}  // namespace zelk
