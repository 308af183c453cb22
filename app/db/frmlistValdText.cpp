/*
 * Shows a text file from the data folder, line for line, in a fixed-width list whose font size
 * ViewerFontSize chooses for that file. The path comes from the shared FilePath when the page
 * loads, and the single button closes the viewer.
 */
#include "db/frmlistValdText.h"

#include "App.h"
#include "store/TextFiles.h"
#include "platform/QtText.h"

#include <QListWidget>
#include <QPushButton>

namespace zelk {

frmlistValdText::frmlistValdText(App& app) : Page(app, Name, QStringLiteral("LIST TEXT-FILE"), 12600, 9120)
{
    List1 = MakeList("List1", 120, 120, 12360, 8040);
    // There is no sideways scrolling and no eliding, so a line wider than the list is cut off at
    // its right edge.
    List1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    List1->setTextElideMode(Qt::ElideNone);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 5100, 8340, 2400, 600);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

// The lines are read into the viewer itself; the shared line table keeps what another page put there.
void frmlistValdText::Load()
{
    const std::string& path = m().FilePath;
    ViewerText text = ReadViewerText(TypedPath(m().Folder(), path));
    // A missing file is reported, but loading goes on: the font is still set and any lines that
    // came back are listed.
    if (text.missing)
        messages().Show(QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!   "), Messages::Icon::Exclamation);
    List1->setFont(VbFont(QStringLiteral("Courier New"), ViewerFontSize(m().Folder(), path), true));
    for (const std::string& line : text.lines) List1->addItem(ToQ(line));
}

}  // namespace zelk
