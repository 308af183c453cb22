/*
 * Base page for two text-file reports. CREATE writes the report through the subclass's Write, and
 * the subclass's display and print options read it back through ReadReport. Load copies this
 * page's configuration into the shared values and appends the report's path to Label4.
 * frmTotalBandQsos passes its display on to frmListQSOs through FilePath and ShowFileFirst.
 * frmZELKMbrsWorked either shows the report in frmlistValdText or prints it.
 */
#include "awards/activity/frmReportPage.h"

#include "App.h"
#include "awards/activity/ActivityReports.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QPushButton>
#include <limits>

namespace zelk {

namespace {
constexpr int Width = 8400;
constexpr auto Warn = Messages::Icon::Exclamation;
const QString MustCreate = QStringLiteral("<< The File Must First Be Created >>");
}  // namespace

ReportPage::ReportPage(App& app, const char* name, const QString& caption) : Page(app, name, caption, Width, 6600)
{
    const QFont title = VbFont(QStringLiteral("Arial"), 18, true);
    Label1 = MakeLabel("Label1", QString(), 0, 240, Width, 480);
    Label2 = MakeLabel("Label2", QString(), 0, 720, Width, 480);
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(title);
        l->setAlignment(Qt::AlignCenter);
        SetForeColor(l, DeepRed);
    }
    Option1 = MakeOption("Option1", QStringLiteral("CREATE TEXT-FILE"), 2400, 1560, 4200, 420);
    Option2 = MakeOption("Option2", QStringLiteral("DISPLAY TEXT-FILE"), 2400, 2100, 4200, 420);
    Label4 = MakeLabel("Label4", QString(), 240, 3360, Width - 480, 600);
    Label4->setWordWrap(true);
    Label4->setFont(VbFont(QStringLiteral("Arial"), 9, true));
    Label3 = MakeLabel("Label3", QString(), 240, 4080, Width - 480, 420);
    Label3->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetForeColor(Label3, Blue);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), (Width - 2160) / 2, 5160, 2160, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Option1, &ActionOption::Chosen, this, &ReportPage::Create);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void ReportPage::Load()
{
    // Every option is unchecked each time the page opens.
    for (ActionOption* o : findChildren<ActionOption*>()) o->setChecked(false);
    config_ = ConfigForPage(*this);
    // config_ is kept for Create and also copied over the ConfigValues part of the shared values,
    // which other pages read.
    static_cast<ConfigValues&>(m()) = config_;
    // The path is appended to the text the subclass put in Label4, which ends with a space after
    // the colon.
    Label4->setText(Label4->text() + QString::fromStdString(JoinPath(m().Folder(), FileName())));
}

std::string ReportPage::ReportPath() { return m().ProgramFile(FileName()); }

void ReportPage::Create()
{
    // The text from before the write is put back if the write fails.
    const QString before = Label3->text();
    try {
        BusyScope busy(*this);
        Label3->setText(QStringLiteral("            << WORKING >>"));
        // repaint and LetPaint make WORKING show before Write runs.
        Label3->repaint();
        LetPaint();
        // The writer gets today's date from the clock service, along with the folder and the saved
        // configuration.
        Write(ReportPath(), m().Folder(), config_, services().clock->Today());
    } catch (const FileError& e) {
        Label3->setText(before);
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe report was not written."), Warn);
        return;
    }
    Label3->setText(QStringLiteral("              DONE. . . . . . . "));
}

bool ReportPage::ReadReport(std::vector<std::string>& lines)
{
    try {
        // A report holds a line per worked member: it may pass the 20000 lines of a member file.
        lines = ReadTextLines(ReportPath(), LineEnds::Program, std::numeric_limits<std::size_t>::max());
    } catch (const FileError& e) {
        // Any error other than a missing file is reported and returns false, leaving Label3 as it
        // was.
        if (e.kind() != FileError::Kind::NotFound) {
            messages().Show(ErrorText(e), Warn);
            return false;
        }
        // A missing report is treated like an empty one.
        lines.clear();
    }
    // An empty or missing report shows the must-create notice, moves the focus to EXIT and returns
    // false.
    if (!lines.empty()) return true;
    Label3->setText(MustCreate);
    Command1->setFocus();
    return false;
}

frmTotalBandQsos::frmTotalBandQsos(App& app) : ReportPage(app, Name, QStringLiteral("TOTAL BAND QSOS"))
{
    Label1->setText(QStringLiteral("CREATE TEXT-FILE OF"));
    Label2->setText(QStringLiteral("ALL ZELK BAND-QSOs"));
    Option4 = MakeOption("Option4", QStringLiteral("DISPLAY ALL QSOs"), 2400, 2640, 4200, 420);
    for (ActionOption* o : {Option1, Option2, Option4}) o->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label4->setText(QStringLiteral("CREATES FILE NAMED:  "));
    connect(Option2, &ActionOption::Chosen, this, &frmTotalBandQsos::DisplayReport);
    connect(Option4, &ActionOption::Chosen, this, &frmTotalBandQsos::DisplayTable);
}

std::string frmTotalBandQsos::FileName() const { return BandQsosFileName; }

void frmTotalBandQsos::Write(const std::string& path, const std::string& folder, const ConfigValues& config,
                             const Date& today)
{
    WriteBandQsosReport(path, folder, config, today);
}

void frmTotalBandQsos::DisplayReport()
{
    Label3->setText(QStringLiteral("  "));
    std::vector<std::string> lines;
    if (!ReadReport(lines)) return;
    // ShowFileFirst set to true, with FilePath, has frmListQSOs start on the report file.
    m().ShowFileFirst = true;
    m().FilePath = ReportPath();
    app().forms().Show(QStringLiteral("frmListQSOs"));
}

void frmTotalBandQsos::DisplayTable()
{
    // The table display sets ShowFileFirst to false and leaves FilePath as it was.
    m().ShowFileFirst = false;
    app().forms().Show(QStringLiteral("frmListQSOs"));
}

frmZELKMbrsWorked::frmZELKMbrsWorked(App& app) : ReportPage(app, Name, QStringLiteral("LIST ZELK MEMBERS WORKED"))
{
    Label1->setText(QStringLiteral("LIST ALL ZELK "));
    Label2->setText(QStringLiteral("MEMBERS WORKED"));
    Option3 = MakeOption("Option3", QStringLiteral("PRINT TEXT-FILE"), 2400, 2640, 4200, 420);
    for (ActionOption* o : {Option1, Option2, Option3}) o->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label4->setText(QStringLiteral("CREATES TEXT-FILE:  "));
    connect(Option2, &ActionOption::Chosen, this, &frmZELKMbrsWorked::DisplayReport);
    connect(Option3, &ActionOption::Chosen, this, &frmZELKMbrsWorked::PrintReport);
}

std::string frmZELKMbrsWorked::FileName() const { return MembersWorkedFileName; }

void frmZELKMbrsWorked::Write(const std::string& path, const std::string& folder, const ConfigValues& config,
                              const Date& today)
{
    // The members report is built as lines and then written whole to the path.
    WriteTextLines(path, MembersWorkedReport(folder, config, today));
}

void frmZELKMbrsWorked::DisplayReport()
{
    Label3->setText(QStringLiteral("     "));
    std::vector<std::string> lines;
    if (!ReadReport(lines)) return;
    // The shared viewer lists a file of at most 20000 lines and shows nothing of a longer one.
    if (lines.size() > MaxLines) {
        // The message gives the path, the line count and the limit, and points to PRINT TEXT-FILE,
        // which has no such limit.
        messages().Show(QStringLiteral("%1 has %2 lines; the viewer lists at most %3.\n\nPRINT TEXT-FILE prints it whole.")
                            .arg(QString::fromStdString(ReportPath()))
                            .arg(lines.size())
                            .arg(MaxLines),
                        Warn);
        Command1->setFocus();
        return;
    }
    // The viewer page reads the file to show from the shared FilePath.
    m().FilePath = ReportPath();
    app().forms().Show(QStringLiteral("frmlistValdText"));
}

void frmZELKMbrsWorked::PrintReport()
{
    Label3->setText(QStringLiteral("     "));
    std::vector<std::string> lines;
    if (!ReadReport(lines)) return;
    QStringList printed;
    for (const std::string& line : lines) printed << ToQ(line);
    LinePrinter& printer = *services().printer;
    printer.PrintLine(QString());  // the empty first line goes out before any font is set
    // The lines go out in 12-point Courier New, after the empty line above.
    const PrintResult result = PrintLines(printer, printed, QStringLiteral("Courier New"), 12);
    // The same message box reports either the success text or the printer's failure.
    messages().Show(PrintOutcomeText(result, QStringLiteral("The File has been sent to the Printer!")), Warn);
}

}  // namespace zelk
