#pragma once
#include "platform/Page.h"

#include <QStringList>

class QListWidget;
class QPushButton;

namespace zelk {

// The help page: ZELKHELP.TXT as read when the page opened, listed and printable.
class frmHelp : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmHelp";
    explicit frmHelp(App& app);
    void Load() override;

    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void PrintHelpText();
    QStringList lines_;
};

}  // namespace zelk
