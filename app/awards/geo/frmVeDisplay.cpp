/*
 * Lists the provinces worked on m().SelectedBand in a single list, scanning both on Load and when
 * the menu calls Rescan. If the scan raises a FileError, a message explains it and the list stays
 * empty.
 */
#include "awards/geo/frmVeDisplay.h"

#include "App.h"
#include "awards/geo/OmbelAward.h"
#include "platform/QtText.h"

#include <QListWidget>
#include <QPushButton>

namespace zelk {

frmVeDisplay::frmVeDisplay(App& app) : Page(app, Name, QStringLiteral("VE PROVINCES WORKED"), 11880, 8115)
{
    move(Px(60), Px(300));
    setFont(VbFont(QStringLiteral("Courier New"), 14.25, true));
    List1 = MakeList("List1", 240, 480, 11295, 6660);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 9720, 7320, 1455, 615);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmVeDisplay::Load() { Rescan(); }

void frmVeDisplay::Rescan()
{
    // Cleared first, so a failed scan shows an empty list rather than the previous band's
    // provinces.
    List1->clear();
    List1->setFont(VbFont(QStringLiteral("Courier New"), 14, true));
    ProvincesWorked worked;
    try {
        worked = ScanProvincesIn(m().Folder(), m().SelectedBand, true);
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo provinces are listed."), Messages::Icon::Exclamation);
        return;
    }
    for (const std::string& line : worked.list) List1->addItem(ToQ(line));
}

}  // namespace zelk
