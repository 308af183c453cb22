/*
 * Adds contacts from a Cabrillo log to the member files, or prints them, in one of four layouts
 * chosen by radio option, and links to the ADIF and old-file pages. ChosenReader turns the checked
 * option and the column list into a CabrilloRun. RunReader runs it and reports counts, skipped
 * records and failures. AddQsos and PrintList wrap that run with the busy state, status text and,
 * for printing, the heading and end lines.
 */
#include "import/frmAddCabrillo.h"

#include "App.h"
#include "store/Config.h"
#include "store/TextFiles.h"
#include "import/MemberFileSet.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace zelk {

namespace {
const QString NoStatus = QStringLiteral("           ");  // eleven blanks
// These are rows in List1 for a call column: the list starts at FirstCallColumn, so column 56 is
// row 56 - FirstCallColumn, and ChosenReader adds FirstCallColumn back.
constexpr int ColumnRow56 = 56 - FirstCallColumn;
constexpr int ColumnRow66 = 66 - FirstCallColumn;

// A click anywhere on the option's box chooses it, not only on its mark or caption.
class ReaderOption : public QRadioButton {
public:
    using QRadioButton::QRadioButton;

protected:
    // Any point inside the widget's rectangle counts as a hit.
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

QString Count(long long n) { return QStringLiteral(" %1").arg(n); }

// After a failed write, names the member files already written, or says that none was.
QString WrittenList(const std::vector<std::string>& written)
{
    if (written.empty()) return QStringLiteral("No member file was changed.");
    QStringList names;
    for (const auto& w : written) names << QString::fromStdString(w);
    return QStringLiteral("Already written: %1").arg(names.join(QStringLiteral(", ")));
}
}  // namespace

frmAddCabrillo::frmAddCabrillo(App& app)
    : Page(app, Name, QStringLiteral("ADD QSOS FROM CABRILLO  OR  LOG FILE"), 9120, 7680)
{
    const QFont heading = VbFont(QStringLiteral("Arial"), 9.75, true);
    Label1 = MakeLabel("Label1", QStringLiteral("ADD QSOS INTO THE ZELK DATA FILES"), 240, 120, 8640, 420);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, DarkBlue);

    Label9 = MakeLabel("Label9", QStringLiteral("CABRILLO FILES"), 240, 660, 3000, 300);
    Label9->setFont(heading);
    Label2 = MakeLabel("Label2", QStringLiteral("SOURCE   (CABRILLO FILE)"), 240, 960, 4000, 255);
    Text1 = PathBox(MakeText("Text1", 240, 1230, 6840, 345));
    Text1->setText(QDir::homePath() + QStringLiteral("/VNXsprint.CBR"));
    Command2 = MakeButton("Command2", QStringLiteral("&SEARCH"), 7320, 1200, 1560, 405);

    Label3 = MakeLabel("Label3", QStringLiteral("DESTINATION  (ZELK DATABASE)  "), 240, 1740, 5000, 255);
    Label3->setFont(heading);
    // Each layout option is a ReaderOption owned by the page and placed at the given top.
    auto option = [this](const char* name, const QString& caption, int top) {
        auto* o = new ReaderOption(caption, this);
        o->setObjectName(QString::fromLatin1(name));
        Place(o, 240, top, 5400, 300);
        return o;
    };
    Option1 = option("Option1", QStringLiteral("STD CABRILLO WITH RST"), 2040);
    Option2 = option("Option2", QStringLiteral("NAQP AND NA SPRINT CABRILLO"), 2340);
    Option3 = option("Option3", QStringLiteral("QX ZELK VIZAZUVI"), 2640);
    Option4 = option("Option4", QStringLiteral("For any Cabrillo file:"), 2940);
    Label8 = MakeLabel("Label8", QStringLiteral("Select position of his call in the file - Count each character and space"),
                       240, 3300, 5880, 450);
    Label8->setWordWrap(true);
    Label7 = MakeLabel("Label7",
                       QStringLiteral("in the line starting with QSO:   The Q= 1  and  the first letter of his call is:"),
                       240, 3780, 5880, 450);
    Label7->setWordWrap(true);
    List1 = MakeList("List1", 6240, 2040, 960, 2280);
    // There is one row per column from FirstCallColumn to LastCallColumn, so row i stands for
    // column FirstCallColumn + i.
    for (int c = FirstCallColumn; c <= LastCallColumn; ++c) List1->addItem(QString::number(c));
    Label6 = MakeLabel("Label6", QStringLiteral("Change to the count     Then click on number Blue when selected"), 7320,
                       2040, 1560, 1500);
    Label6->setWordWrap(true);

    Label10 = MakeLabel("Label10", QStringLiteral("ADIF FILES"), 240, 4440, 3000, 300);
    Label10->setFont(heading);
    Option5 = MakeOption("Option5", QStringLiteral("Read ADIF INTO THE ZELK FILES"), 240, 4740, 3600, 300);
    Option6 = MakeOption("Option6", QStringLiteral("READ YOUR QSOs FROM OLD QX ZELK INTO NEW QX ZELK  FILES"), 240, 5160,
                         8640, 300);

    Command3 = MakeButton("Command3", QStringLiteral("&PRINT LIST"), 240, 5700, 2640, 480);
    Command4 = MakeButton("Command4", QStringLiteral("ADD QSOS"), 3240, 5700, 2640, 480);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 6240, 5700, 2640, 480);
    for (QPushButton* b : {Command1, Command3, Command4}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    Label4 = MakeLabel("Label4", QStringLiteral(" "), 240, 6420, 5640, 480);
    Label4->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetForeColor(Label4, Red);
    Label5 = MakeLabel("Label5", QStringLiteral(" "), 6240, 6420, 2640, 480);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));

    // Load disables the run buttons, and they are enabled when any of the four layouts is toggled
    // on; unchecking never disables them again.
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        connect(o, &QRadioButton::toggled, this, [this](bool on) {
            if (!on) return;
            Command3->setEnabled(true);
            Command4->setEnabled(true);
        });
    }
    // Clicking Option3 brings column 66 into view in the list, and ChosenReader does the same
    // again when it runs.
    connect(Option3, &QRadioButton::clicked, this, [this] { SelectColumnRow(ColumnRow66); });
    // The ADIF and old-file options are usable only when the form list knows those pages.
    Option5->setEnabled(app.forms().Known(QStringLiteral("frmADIF")));
    Option6->setEnabled(app.forms().Known(QStringLiteral("frmGetOldFiles")));
    // The layout choice is cleared before the other page is shown.
    connect(Option5, &ActionOption::Chosen, this, [this] {
        ClearReaderChoice();
        this->app().forms().Show(QStringLiteral("frmADIF"));
    });
    connect(Option6, &ActionOption::Chosen, this, [this] {
        ClearReaderChoice();
        this->app().forms().Show(QStringLiteral("frmGetOldFiles"));
    });
    // CallerCode 1 marks this page in the shared model before the file finder is shown.
    connect(Command2, &QPushButton::clicked, this, [this] {
        m().CallerCode = 1;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command4, &QPushButton::clicked, this, &frmAddCabrillo::AddQsos);
    connect(Command3, &QPushButton::clicked, this, &frmAddCabrillo::PrintList);
    // The start page is shown only when close() is accepted.
    connect(Command1, &QPushButton::clicked, this, [this] {
        App& a = this->app();
        if (close()) a.forms().Show(QStringLiteral("frmZELKStart"));
    });
}

void frmAddCabrillo::Load()
{
    // Both run buttons stay off until a layout is chosen, and each load starts with no layout and
    // column 56 in view.
    Command4->setEnabled(false);
    Command3->setEnabled(false);
    ClearReaderChoice();
    SelectColumnRow(ColumnRow56);
    // The configuration goes into the shared model, and the call goes into myCall_, which
    // ChosenReader copies into every run.
    const ConfigValues config = ReadConfigOrEmpty(m().Folder());
    static_cast<ConfigValues&>(m()) = config;
    myCall_ = config.MyCall;
}

void frmAddCabrillo::SelectColumnRow(int row)
{
    List1->setCurrentRow(row);
    // The list is longer than its box: the chosen column is brought into view.
    List1->scrollToItem(List1->item(row), QAbstractItemView::PositionAtCenter);
}

void frmAddCabrillo::ClearReaderChoice()
{
    // Auto-exclusion is turned off around each uncheck because an exclusive group keeps its
    // checked button; turning it back on keeps the options exclusive.
    for (QRadioButton* o : {Option1, Option2, Option3, Option4}) {
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

std::optional<frmAddCabrillo::Reader> frmAddCabrillo::ChosenReader()
{
    // columnReader starts true, and only the two comma-field layouts set it false.
    Reader r{CabrilloRun{}, true};
    r.run.myCall = myCall_;
    if (Option1->isChecked()) {
        SelectColumnRow(ColumnRow56);
        r.run.callColumn = 56;
    } else if (Option2->isChecked()) {
        r.run.callColumn = 62;
        r.run.records = CabrilloRecords::CommaFields;
        r.columnReader = false;
    } else if (Option3->isChecked()) {
        SelectColumnRow(ColumnRow66);
        r.run.callColumn = 66;
        r.run.records = CabrilloRecords::CommaFields;
        r.columnReader = false;
    } else if (Option4->isChecked()) {
        // Option4 takes the selected row, or the row for column 56 when none is selected; row 10
        // gives column FirstCallColumn + 10.
        const int row = List1->currentRow() >= 0 ? List1->currentRow() : ColumnRow56;
        r.run.callColumn = FirstCallColumn + row;
    } else {
        return std::nullopt;
    }
    return r;
}

std::optional<CabrilloResult> frmAddCabrillo::RunReader(const Reader& reader, bool& logMissing)
{
    // logMissing is cleared first so it reports only this run; PrintList uses it to tell a missing
    // log from other failures.
    logMissing = false;
    const std::string logPath = TypedPath(m().Folder(), Text1->text().toStdString());
    PaintThrottle paint;
    auto progress = [&](long long n) {
        if (!paint.Due()) return;
        Label5->setText(Count(n));
        paint.Paint();
    };
    CabrilloResult result;
    try {
        // RunCabrillo is given the log path and reads the log itself.
        result = RunCabrillo(m().Folder(), logPath, reader.run, progress);
    } catch (const ImportWriteError& e) {
        // A failed write clears the status and names the member files already written.
        Label4->setText(NoStatus);
        messages().Show(ErrorText(e) + QStringLiteral("\n\n") + WrittenList(e.written()), Messages::Icon::Exclamation);
        return std::nullopt;
    } catch (const FileError& e) {
        Label4->setText(NoStatus);
        // A missing member file reads as empty, so only the log can be missing.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound) {
            logMissing = true;
            messages().Show(QStringLiteral(" This File Was Not Found! "), Messages::Icon::Exclamation);
        } else {
            messages().Show(ErrorText(e) + QStringLiteral("\n\nNo member file was changed."),
                            Messages::Icon::Exclamation);
        }
        return std::nullopt;
    }
    Label5->setText(Count(result.lineCounter));
    // When no QSO fits the layout, the skipped text is shown as a warning but the result is still
    // returned, so a print still gets the heading and its lines.
    if (NoQsoFitsLayout(result)) {
        Label4->setText(NoStatus);
        messages().Show(ToQ(CabrilloSkippedText(result)), Messages::Icon::Exclamation);
        return result;
    }
    // Comma-field layouts put "Added" before the count.
    Label4->setText(reader.columnReader ? Count(result.qsoCount) + QStringLiteral(" New Ones..Click EXIT")
                                        : QStringLiteral("Added ") + Count(result.qsoCount) + QStringLiteral(" New Ones"));
    // Contacts read but no member at the call column: the call stands at another column, not " 0 New Ones".
    if (NoCallMatched(result)) {
        // The warning names the column tried and, when any records were skipped, adds the skipped
        // text.
        std::string text = NoCallMatchedText(result, reader.run.callColumn);
        if (!result.skipped.empty()) text += " " + CabrilloSkippedText(result) + ".";
        messages().Show(ToQ(text), Messages::Icon::Exclamation);
    } else if (!result.skipped.empty()) {
        messages().Show(ToQ(CabrilloSkippedText(result) + "."), Messages::Icon::Information);
    }
    return result;
}

void frmAddCabrillo::AddQsos()
{
    BusyScope busy(*this);
    // The working status is painted before the layout is checked.
    Label4->setText(QStringLiteral("    <<WORKING>>"));
    LetPaint();
    const auto reader = ChosenReader();
    if (!reader) return;
    bool logMissing = false;
    // The result is not needed here because RunReader has already set the status and told the
    // operator of any failure.
    RunReader(*reader, logMissing);
}

void frmAddCabrillo::PrintList()
{
    BusyScope busy(*this);
    QStringList lines;
    for (const auto& l : CabrilloPrintHeading(std::string())) lines << ToQ(l);
    lines[1] = QStringLiteral("From File: ") + Text1->text();
    Label4->setText(QStringLiteral("<<SEARCHING>>"));
    LetPaint();
    long long count = 0;
    // With no layout chosen, the heading and an end with a count of 0 are still printed.
    if (auto reader = ChosenReader()) {
        // With the print flag set, the run's contactLines are listed under the heading.
        reader->run.print = true;
        bool logMissing = false;
        auto result = RunReader(*reader, logMissing);
        // A missing log still gives the heading and a count of none; any other failure prints nothing.
        if (!result && !logMissing) return;
        if (result) {
            for (const auto& l : result->contactLines) lines << ToQ(l);
            count = result->qsoCount;
        }
    }
    Label4->setText(QStringLiteral("<<PRINTING>>"));
    LetPaint();
    for (const auto& l : PrintListEnd(count)) lines << ToQ(l);
    const PrintResult printed = PrintLines(*services().printer, lines, QStringLiteral("Courier New"), 10);
    // A failed print clears the status and returns before the Printed count is shown.
    if (!printed.ok) {
        Label4->setText(NoStatus);
        messages().Show(PrintOutcomeText(printed, QString()), Messages::Icon::Exclamation);
        return;
    }
    Label4->setText(QStringLiteral("Printed ") + Count(count) + QStringLiteral(" New Ones"));
    if (!printed.pdfPath.isEmpty())
        messages().Show(PrintOutcomeText(printed, QStringLiteral("The list was printed.")), Messages::Icon::Information);
}

}  // namespace zelk
