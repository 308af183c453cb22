/*
 * Shows the application file named by the shared FilePath in a list and prints it on request. View
 * keeps its own copy of the lines. Print works only from that copy, so it prints what is shown
 * even if the file has changed since. It refuses when nothing was read.
 */
#include "awards/geo/frmVEApplicatDisplay.h"

#include "App.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {
const char* const NotCreated = "  THIS FILE HAS NOT YET BEEN CREATED!   << CLICK EXIT ON BLANK PAGE >> ";
}

frmVEApplicatDisplay::frmVEApplicatDisplay(App& app)
    : Page(app, Name, QStringLiteral(" ZELK Ombel Leaf Award Application"), 11880, 8460)
{
    List1 = MakeList("List1", 0, 0, 11760, 7380);
    Command2 = MakeButton("Command2", QStringLiteral("&PRINT"), 240, 7560, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 9120, 7560, 2400, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetBackColor(Command2, Yellow);
    SetBackColor(Command1, PaleRed);
    connect(Command2, &QPushButton::clicked, this, &frmVEApplicatDisplay::Print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmVEApplicatDisplay::Load() { View(m().FilePath); }

void frmVEApplicatDisplay::View(const std::string& path)
{
    // Both are cleared first, so a failed read leaves an empty list and an empty copy, and Print
    // will then refuse.
    lines_.clear();
    List1->clear();
    try {
        lines_ = ReadTextLines(path);
    } catch (const FileError& e) {
        // Only a missing file is said: anything else unreadable shows as a blank page.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
        return;
    }
    List1->setFont(VbFont(QStringLiteral("Courier New"), 12, true));
    for (const std::string& line : lines_) List1->addItem(ToQ(line));
}

void frmVEApplicatDisplay::Print()
{
    // An empty copy covers a missing file, an unreadable file and an empty file alike.
    if (lines_.empty()) {
        messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
        return;
    }
    QStringList printed;
    for (const std::string& line : lines_) printed << ToQ(line);
    // Lines go to the printer in Courier New at 12 points, the same face the list uses.
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"), 12, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("  THE APPLICATION WAS SENT TO THE PRINTER  ")));
}

}  // namespace zelk
