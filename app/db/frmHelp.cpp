/*
 * Shows the help file and prints it. Load reads the file once into lines_ and lists them. PRINT
 * sends the same lines to the printer, and EXIT puts the focus back on the start page's Text1
 * before closing.
 */
#include "db/frmHelp.h"

#include "App.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

frmHelp::frmHelp(App& app) : Page(app, Name, QStringLiteral("Help File"), 13500, 9600)
{
    List1 = MakeList("List1", 120, 120, 13260, 8520);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 12, true));
    Command2 = MakeButton("Command2", QStringLiteral("PRINT"), 3600, 8820, 2700, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 7200, 8820, 2700, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &frmHelp::PrintHelpText);
    connect(Command1, &QPushButton::clicked, this, [this] {
        if (Page* start = this->app().forms().Find(QStringLiteral("frmZELKStart"))) {
            if (auto* box = start->findChild<QLineEdit*>(QStringLiteral("Text1"))) box->setFocus();
        }
        close();
    });
}

void frmHelp::Load()
{
    HelpText help = ReadHelpText(m().Folder());
    // lines_ keeps the lines as text for printing, separate from the list items.
    for (const std::string& line : help.lines) lines_ << ToQ(line);
    List1->addItems(lines_);
    // Whatever lines were returned are listed first, and the message then gives the reason the
    // file could not be read.
    if (!help.found)
        messages().Show(QStringLiteral("The help file %1 could not be read, so there is nothing to show.\n\n%2")
                            .arg(QString::fromLatin1(HelpFileName), QString::fromStdString(help.problem)),
                        Messages::Icon::Exclamation);
}

void frmHelp::PrintHelpText()
{
    PrintResult result;
    {
        // The inner scope ends the busy state before the outcome message appears.
        BusyScope busy(*this);
        result = PrintLines(*services().printer, lines_, QStringLiteral("Courier New"), 12);
    }
    // A successful print uses the exclamation icon, and a failed one the critical icon.
    messages().Show(PrintOutcomeText(result, QStringLiteral("The HELP file was sent to the printer")),
                    result.ok ? Messages::Icon::Exclamation : Messages::Icon::Critical);
}

}  // namespace zelk
