/*
 * Shows the DX country application for the band the menu chose and prints it. Load reads the file
 * whole into the page's own line copy. It then fills the list and counts the country lines as the
 * lines after the heading. Load builds the path from the configured call, the folder and the
 * shared SelectedBand, and records it in FilePath. Print sends those same held lines out, so it
 * sends nothing until Load has read a non-empty file.
 */
#include "awards/dx/frmDXAppDisplay.h"

#include "App.h"
#include "awards/dx/DxApplication.h"
#include "awards/dx/DxApplicationEdit.h"
#include "store/Files.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {
// Shared by the title, the file box and the list so each spans the page less its margins. Text1
// starts at 1200 with width Width - 1440, ending 240 short of the right edge, the same margin the
// list keeps on both sides.
constexpr int Width = 11880;
}  // namespace

frmDXAppDisplay::frmDXAppDisplay(App& app) : Page(app, Name, QStringLiteral("ZELK DX AWARD APPLICATION"), Width, 8400)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label1 = MakeLabel("Label1", QStringLiteral("ZELK DX AWARD Application"), 0, 120, Width, 600);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 24, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, DarkBlue);
    Label2 = MakeLabel("Label2", QStringLiteral("FILE:"), 240, 900, 900, 360);
    Text1 = MakeText("Text1", 1200, 840, Width - 1440, 420);
    Text1->setReadOnly(true);
    List1 = MakeList("List1", 240, 1440, Width - 480, 5400);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 11.25, true));
    Label3 = MakeLabel("Label3", QStringLiteral("WORKED:"), 4200, 7020, 1320, 420);
    Label4 = MakeLabel("Label4", QStringLiteral(" "), 5580, 7020, 1440, 420);
    Command2 = MakeButton("Command2", QStringLiteral("&PRINT"), 240, 7560, 2160, 600);
    SetBackColor(Command2, PaleYellow);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2400, 7560, 2160, 600);
    SetBackColor(Command1, PaleRed);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &frmDXAppDisplay::Print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXAppDisplay::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    // The path follows the call as configured now and the shared SelectedBand, so the band chosen
    // before opening decides which file is shown.
    const std::string path = DxApplicationPath(m().Folder(), config.MyCall, m().SelectedBand, DxApplicationReader::Display);
    Text1->setText(QString::fromStdString(path));
    // Set before reading, so FilePath names the file even when the read fails and Load returns
    // early.
    m().FilePath = path;
    try {
        lines_ = ReadTextLines(path);
    } catch (const FileError& e) {
        // A missing file and a missing folder both mean the application was never made; other
        // errors show their own text. lines_ is left unassigned, so on a fresh page Print has
        // nothing to send.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            messages().Show(QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED"), Messages::Icon::Exclamation);
        else
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return;
    }
    // An empty file holds nothing to count: the list and count stay blank.
    if (lines_.empty()) return;
    for (const std::string& line : lines_) List1->addItem(ToQ(line));
    // ListCount counts every line, heading included, while Label4 shows only country lines: a file
    // of H heading lines and 40 entries sets ListCount to H + 40 and shows 40.
    m().ListCount = static_cast<int>(lines_.size());
    // A file cut short within its heading lists no country rather than a negative number.
    const std::size_t countries = lines_.size() > DxApplicationHeadingLines ? lines_.size() - DxApplicationHeadingLines : 0;
    Label4->setText(QStringLiteral(" %1").arg(countries));
}

void frmDXAppDisplay::Print()
{
    if (lines_.empty()) return;
    // The printed block opens with one blank line ahead of the file's lines.
    QStringList printed{QStringLiteral(" ")};
    for (const std::string& line : lines_) printed << ToQ(line);
    // Printed at 11 points, while the list shows 11.25; the single message reports whatever the
    // print result was.
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"), 11, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("THE DX LIST HAS BEEN SENT TO THE PRINTER")),
                    Messages::Icon::Exclamation);
}

}  // namespace zelk
