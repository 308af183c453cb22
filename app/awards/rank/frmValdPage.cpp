/*
 * Builds the Valdorian award page: a heading, thirteen band check boxes tied through BandBoxes to
 * the model's BandIndex, three action options and an exit button. Load opens the boxes on band 1
 * and then refreshes the model's configuration values. Each option works on the file CurrentFile
 * derives from the folder, the callsign, the award and BandIndex. Create makes sure a band is
 * ticked and opens the text writer, Display fills in the file dialog, and Print hands the path to
 * PrintAwardTextFile, which reads the file, indents its lines and sends them to the page's
 * printer.
 */
#include "awards/rank/frmValdPage.h"

#include "App.h"
#include "awards/rank/RankFiles.h"
#include "awards/rank/ValdorianApplication.h"
#include "awards/rank/frmCreateVALDText.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
// Shown exactly as written, blanks included, when the file to print is not found.
const char* const NotCreated = "  THIS FILE HAS NOT YET BEEN CREATED!                ";
}

frmValdPage::frmValdPage(App& app) : Page(app, Name, QStringLiteral("Valdorian Page"), 7200, 6540)
{
    Label1 = MakeLabel("Label1", QStringLiteral("VALDORIAN"), 0, 120, 7200, 480);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = MakeLabel("Label2", QStringLiteral("Select Band First"), 0, 630, 7200, 300);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label2->setAlignment(Qt::AlignCenter);
    SetForeColor(Label2, DeepRed);

    // Indexed by n - 1, so captions[0] belongs to Check1, the all-bands box.
    static const char* const captions[] = {"VALDORIAN ON ALL BANDS", "160M VALD", "80M VALD", "40M VALD", "30M VALD",
                                           "20M VALD", "17M VALD", "15M VALD", "12M VALD", "10M VALD",
                                           "60M VALD", "6M VALD", "2M VALD"};
    const QFont boxFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    // Fourteen slots let Check[n] match the control named Check n; slot 0 stays null.
    Check.assign(14, nullptr);
    for (int n = 1; n <= 13; ++n) {
        const QByteArray name = QStringLiteral("Check%1").arg(n).toLatin1();
        // Check1 sits alone, wider and centred. Boxes 2 to 7 form the left column at 1200 and
        // boxes 8 to 13 the right column at 4080. Because the row is (n - 2) % 6, boxes 2 and 8
        // both sit at 1500, and boxes 7 and 13 both sit at 1500 + 5 * 390 = 3450.
        const int left = n == 1 ? 1800 : (n <= 7 ? 1200 : 4080);
        const int top = n == 1 ? 1080 : 1500 + ((n - 2) % 6) * 390;
        Check[static_cast<std::size_t>(n)] = MakeCheck(name.constData(), QString::fromLatin1(captions[n - 1]), left, top,
                                                        n == 1 ? 3600 : 2400, 330);
        Check[static_cast<std::size_t>(n)]->setFont(boxFont);
    }
    // Built only after all thirteen boxes exist; the chosen band lands in BandIndex, which
    // CurrentFile reads.
    Bands = new BandBoxes(*this, Check, BandBoxes::Into(m().BandIndex));

    MakeLine("Line1", 480, 3960, 6720, 3960);
    const QFont optionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Option1 = MakeOption("Option1", QStringLiteral("VALDORIAN APPLICATION TEXT-FILE"), 1200, 4140, 5400, 360);
    Option2 = MakeOption("Option2", QStringLiteral("DISPLAY VALDORIAN  TEXT-FILE"), 1200, 4560, 5400, 360);
    Option3 = MakeOption("Option3", QStringLiteral("PRINT VALDORIAN TEXT-FILE"), 1200, 4980, 5400, 360);
    for (ActionOption* o : {Option1, Option2, Option3}) o->setFont(optionFont);
    connect(Option1, &ActionOption::Chosen, this, &frmValdPage::Create);
    connect(Option2, &ActionOption::Chosen, this, &frmValdPage::Display);
    connect(Option3, &ActionOption::Chosen, this, &frmValdPage::Print);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 2700, 5640, 1800, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmValdPage::Load()
{
    // The boxes are opened first; the assignment below replaces only the ConfigValues part of the
    // model and leaves any members the model adds beyond it alone.
    Bands->Open(1);
    static_cast<ConfigValues&>(m()) = ConfigForPage(*this);
}

std::string frmValdPage::CurrentFile()
{
    // Read at each call, so the path follows whichever band is ticked at that moment.
    return RankAwardFilePath(m().Folder(), m().MyCall, RankAward::Valdorian, m().BandIndex);
}

void frmValdPage::Create()
{
    // Guarantees a band before the writer opens, so FollowBand has one to take up before the
    // writer is shown.
    Bands->TickFirstWhenNoneTicked();
    auto& writer = app().forms().Open<frmCreateVALDText>();
    writer.FollowBand();
    app().forms().Show<frmCreateVALDText>();
}

void frmValdPage::Display()
{
    // Opened by name; when no such page opens, nothing is shown. Children missing from the dialog
    // are simply skipped.
    Page* dialog = app().forms().Open(QStringLiteral("frmFindValdorianFile"));
    if (!dialog) return;
    if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("Label2")))
        title->setText(ToQ(ValdorianFileTitle(m().BandIndex)));
    // A path is a file-system name (UTF-8), not 8-bit member text: the dialog reads it back that way.
    if (auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("Text1")))
        path->setText(QString::fromStdString(CurrentFile()));
    app().forms().Show(QStringLiteral("frmFindValdorianFile"));
}

// Uses the default shortestPrinted of 0, so every line of the file is printed.
void frmValdPage::Print() { PrintAwardTextFile(*this, CurrentFile()); }

void PrintAwardTextFile(Page& page, const std::string& path, std::size_t shortestPrinted)
{
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        // Only a missing file is reported; any other FileError ends the print without a message.
        if (e.kind() == FileError::Kind::NotFound)
            page.messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
        return;
    }
    // An empty file sends nothing to the printer and shows no message.
    if (lines.empty()) return;

    QStringList printed;
    for (const std::string& line : lines)
        if (line.size() >= shortestPrinted) printed << QStringLiteral("  ") + ToQ(line);
    LinePrinter& printer = *page.services().printer;
    printer.PrintLine(QString());  // the empty first line goes out before any font is set
    // The outcome text is built from the print result, with the given sentence used for success.
    const PrintResult result = PrintLines(printer, printed, QStringLiteral("Courier New"), 12);
    page.messages().Show(PrintOutcomeText(result, QStringLiteral("The File has been sent to the Printer!")),
                         Messages::Icon::Exclamation);
}

}  // namespace zelk
