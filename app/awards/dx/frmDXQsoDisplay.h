#pragma once
#include "awards/dx/DxQsos.h"
#include "platform/Page.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zelk {

// The DX contacts worked, computed as the page opens, with their count and print.
class frmDXQsoDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXQsoDisplay";
    explicit frmDXQsoDisplay(App& app);
    void Load() override;

    const DxQsoLines& List() const { return list_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Print();

    DxQsoLines list_;  // as computed when the page opened
};

}  // namespace zelk
