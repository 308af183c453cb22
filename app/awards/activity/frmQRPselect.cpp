/*
 * Offers the two low-power awards. Each option sets CallerCode to 10 or 11, shows the matching
 * award page and closes itself. Load unchecks both options, sets CallerCode to 10 and disables the
 * award menu's EXIT, which closeEvent gives back once a close is accepted.
 */
#include "awards/activity/frmQRPselect.h"

#include "App.h"
#include "awards/activity/frmQRPX.h"
#include "awards/rank/frmGenerateReports.h"
#include "db/Module1.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace zelk {

frmQRPselect::frmQRPselect(App& app) : Page(app, Name, QStringLiteral("QRP SELECT AWARD"), 4800, 3600)
{
    Label1 = MakeLabel("Label1", QStringLiteral("SELECT  QRP  AWARD"), 0, 240, 4800, 420);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 13.5, true));
    Label1->setAlignment(Qt::AlignCenter);
    const QFont optionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Option1 = MakeOption("Option1", QStringLiteral("QRP  X  1  Award"), 1200, 960, 2640, 360);
    Option2 = MakeOption("Option2", QStringLiteral("QRP  X  2  Award"), 1200, 1500, 2640, 360);
    for (ActionOption* o : {Option1, Option2}) o->setFont(optionFont);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 1500, 2400, 1800, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));

    connect(Option1, &ActionOption::Chosen, this, [this] {
        // 10 and 11 are the same codes the award pages use for the times-one and times-two logs.
        m().CallerCode = 10;
        this->app().forms().Show<frmQRPX1>();
        close();
    });
    connect(Option2, &ActionOption::Chosen, this, [this] {
        m().CallerCode = 11;
        this->app().forms().Show<frmQRPX2>();
        close();
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmQRPselect::Load()
{
    Option1->setChecked(false);
    Option2->setChecked(false);
    m().CallerCode = 10;
    EnableMenuExit(false);
}

// Every way out, the window frame included, gives the menu its EXIT back.
void frmQRPselect::closeEvent(QCloseEvent* e)
{
    Page::closeEvent(e);
    // Only an accepted close gives EXIT back; a refused close keeps the menu locked.
    if (e->isAccepted()) EnableMenuExit(true);
}

void frmQRPselect::EnableMenuExit(bool enabled)
{
    // When the menu page is not found, nothing changes.
    if (auto* menu = app().forms().Find<frmGenerateReports>()) menu->Command1->setEnabled(enabled);
}

}  // namespace zelk
