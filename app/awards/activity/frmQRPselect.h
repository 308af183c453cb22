#pragma once
#include "platform/Page.h"

class QLabel;
class QPushButton;

namespace zelk {

// The low-power chooser: opens the times-one or times-two page and closes. While it is open the award
// menu cannot be left.
class frmQRPselect : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmQRPselect";
    explicit frmQRPselect(App& app);
    void Load() override;

    QLabel* Label1;
    ActionOption* Option1;
    ActionOption* Option2;
    QPushButton* Command1;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void EnableMenuExit(bool enabled);
};

}  // namespace zelk
