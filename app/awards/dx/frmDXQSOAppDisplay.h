#pragma once
#include "platform/Page.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelk {

// The DX contact award application as the program folder holds it under its default name.
class frmDXQSOAppDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXQSOAppDisplay";
    explicit frmDXQSOAppDisplay(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QListWidget* List1;
    QPushButton* Command1;
};

}  // namespace zelk
