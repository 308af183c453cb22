/*
 * Reads an ADIF log into the ZELK member files, or lists its contacts for printing, after it
 * checks the operator's join date in the configuration. The print and add buttons both lead to
 * Run. Run reads the configuration, loads the whole log into memory, passes it to RunAdifLog with
 * a progress callback, and then reports counts and skipped records. The search button marks this
 * page as the file finder's caller before it shows that page.
 */
#include "import/frmADIF.h"

#include "App.h"
#include "store/Config.h"
#include "store/Date.h"
#include "store/Files.h"
#include "store/Text.h"
#include "store/TextFiles.h"
#include "import/AdifLog.h"
#include "import/MemberFileSet.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
// Both join-date questions in Run begin with this text, and each adds its own closing line.
const QString JoinWarning = QStringLiteral(
    "THE DATE YOU JOINED ZELK SHOULD BE ENTERED ON THE CONFIG PAGE SO THAT ALL                           QSOS ADDED "
    "WILL BE VALID. . . . . . . . . . . . . . . ");
}

frmADIF::frmADIF(App& app) : Page(app, Name, QStringLiteral("READ ADIF - ADD QSOS TO ZELK"), 8400, 7200)
{
    Label1 = MakeLabel("Label1", QStringLiteral("READ ADIF"), 240, 120, 7920, 480);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    Line1 = MakeLine("Line1", 240, 660, 8160, 660);
    Label2 = MakeLabel("Label2", QStringLiteral("ADD QSOS TO ZELK DATABASE"), 240, 780, 7920, 330);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label2->setAlignment(Qt::AlignCenter);
    Label8 = MakeLabel(
        "Label8", QStringLiteral("Writes the dates found in the ADIF into the ZELK database replacing existing dates."),
        240, 1200, 7920, 480);
    Label8->setWordWrap(true);
    Label7 = MakeLabel("Label7", QStringLiteral("NOTE: This routine will read an ADIF file with up to 10,000 entries."),
                       240, 1740, 7920, 300);
    Label3 = MakeLabel("Label3", QStringLiteral("SOURCE      <PATH AND FILENAME>"), 240, 2160, 5000, 255);
    Label3->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    // The source box starts on Logbook.ADI in the home folder, and Run resolves whatever it holds
    // against the data folder.
    Text1 = PathBox(MakeText("Text1", 240, 2430, 6120, 345));
    Text1->setText(QDir::homePath() + QStringLiteral("/Logbook.ADI"));
    Command3 = MakeButton("Command3", QStringLiteral("&SEARCH"), 6600, 2400, 1560, 405);

    Label4 = MakeLabel("Label4", QStringLiteral(" "), 240, 3000, 7920, 600);
    Label4->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label4->setAlignment(Qt::AlignCenter);
    SetForeColor(Label4, Red);
    Label6 = MakeLabel("Label6", QStringLiteral(" "), 240, 3660, 7920, 330);
    Label6->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label6->setAlignment(Qt::AlignCenter);
    Label5 = MakeLabel("Label5", QStringLiteral(" "), 240, 4080, 7920, 330);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label5->setAlignment(Qt::AlignCenter);

    Command4 = MakeButton("Command4", QStringLiteral("&PRINT LIST "), 240, 4680, 2520, 540);
    Command2 = MakeButton("Command2", QStringLiteral("&ADD QSOS"), 2940, 4680, 2520, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 5640, 4680, 2520, 540);
    for (QPushButton* b : {Command1, Command2, Command4}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    // CallerCode 7 is stored in the shared model before the finder is shown, so the finder opens
    // with this page marked as the one asking.
    connect(Command3, &QPushButton::clicked, this, [this] {
        m().CallerCode = 7;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    // Print and add share Run: true asks RunAdifLog for the contact lines to print, and false runs
    // it for adding.
    connect(Command4, &QPushButton::clicked, this, [this] { Run(true); });
    connect(Command2, &QPushButton::clicked, this, [this] { Run(false); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QStringLiteral("frmZELKStart"));
        close();
    });
}

void frmADIF::NotFound()
{
    Label4->setText(QStringLiteral(" "));
    messages().Show(QStringLiteral("This File Has Not Been Found - Please Try Again"), Messages::Icon::Exclamation);
    Label4->setText(QStringLiteral(" "));
    Command3->setFocus();
}

// The steps run in a fixed order, and each failure returns early: configuration, join-date check,
// log read, reader run, then the printout or the added count.
void frmADIF::Run(bool print)
{
    BusyScope busy(*this);
    Label4->setText(QStringLiteral(" "));
    Label5->setText(QStringLiteral(" "));
    const std::string logPathTyped = Text1->text().toStdString();
    // TypedPath resolves the typed text with the data folder, and the result is both the file read
    // and the path AdifRun carries.
    const std::string logPath = TypedPath(m().Folder(), logPathTyped);
    // Only the two not-found kinds send the operator to NotFound; any other read failure shows its
    // own error text.
    auto isMissing = [](const FileError& e) {
        return e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound;
    };

    ConfigValues config;
    try {
        // A folder without ZELK.CFG has no join date yet: asked about below like a file without one.
        config = ReadConfigOrEmpty(m().Folder());
    } catch (const FileError& e) {
        messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return;
    }
    // The configuration is copied into the shared model before the join date is checked, so the
    // model is updated even when the run stops below.
    static_cast<ConfigValues&>(m()) = config;
    if (IsBlank(config.MyJoinDate)) {
        // When the operator chooses to go on, the blank join date is passed to the reader as six
        // blanks.
        config.MyJoinDate = "      ";
        // Printing asks Yes/No and adding asks OK/Cancel; declining returns with focus on Exit
        // before the log is read.
        const bool goOn = print ? messages().YesNo(JoinWarning + QStringLiteral("DO YOU WANT TO CONTINUE?"))
                                : messages().OkCancel(JoinWarning + QStringLiteral("CLICK CANCEL TO EXIT"));
        if (!goOn) {
            Command1->setFocus();
            return;
        }
    } else if (!IsMmDdYyyyDate(config.MyJoinDate)) {
        // Compared as text it would pass over contacts by whatever its characters happen to sort as.
        messages().Show(QStringLiteral("The date you joined ZELK in %1, \"%2\", is no date: enter it as MM-DD-YYYY on "
                                       "the configuration page.\n\nNo QSOs were read.")
                            .arg(QString::fromStdString(FindFile(m().Folder(), ConfigFileName)), ToQ(config.MyJoinDate)),
                        Messages::Icon::Exclamation);
        Command1->setFocus();
        return;
    }

    // Each status text is followed by LetPaint so that it shows before the long read or reader run
    // that follows.
    Label4->setText(QStringLiteral("<< READING >>"));
    LetPaint();
    FileBuffer logBytes;  // a kept block: a large log is not faulted into fresh memory on every run
    std::string_view log;
    try {
        // log views the text read into logBytes, which lives until Run returns.
        log = ReadWholeFileInto(logBytes, logPath);
    } catch (const FileError& e) {
        if (isMissing(e)) return NotFound();
        Label4->setText(QStringLiteral(" "));
        messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return;
    }
    Label4->setText(QStringLiteral("<< WORKING >>"));
    LetPaint();

    PaintThrottle paint;
    // Label6 shows the running count only when the throttle says a paint is due, so a long log is
    // not slowed by a repaint for every record.
    auto progress = [&](long long n) {
        if (!paint.Due()) return;
        Label6->setText(QString::number(n));
        paint.Paint();
    };
    AdifResult result;
    try {
        result = RunAdifLog(m().Folder(), log, AdifRun{config.MyCall, config.MyJoinDate, print, logPath}, progress);
    } catch (const ImportWriteError& e) {
        // A stopped run must not look as if it were still working.
        Label4->setText(QStringLiteral(" "));
        // The member files written before the failure are named so the operator knows which ones
        // changed; an empty list is reported as none changed.
        QStringList names;
        for (const auto& w : e.written()) names << QString::fromStdString(w);
        messages().Show(ErrorText(e) + QStringLiteral("\n\n") +
                            (names.isEmpty() ? QStringLiteral("No member file was changed.")
                                             : QStringLiteral("Already written: ") + names.join(QStringLiteral(", "))),
                        Messages::Icon::Exclamation);
        return;
    } catch (const FileError& e) {
        Label4->setText(QStringLiteral(" "));
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo member file was changed."), Messages::Icon::Exclamation);
        return;
    }
    // The final record count replaces the last throttled value, which may lag behind.
    Label6->setText(QString::number(result.records));
    // Told before the list is printed, so that a short list is not taken for the whole log.
    if (!result.skipped.empty()) messages().Show(ToQ(AdifSkippedText(result) + "."), Messages::Icon::Information);

    if (print) {
        QStringList lines;
        for (const auto& l : AdifPrintHeading(std::string())) lines << ToQ(l);
        // The heading is built with an empty name, and its second line is then replaced with the
        // typed path, so the heading must have at least two lines.
        lines[1] = QStringLiteral("From File: ") + Text1->text();
        for (const auto& l : result.contactLines) lines << ToQ(l);
        lines << QStringLiteral(" ") << QStringLiteral(" %1 ZELK QSOs").arg(result.qsoCount);
        const PrintResult printed = PrintLines(*services().printer, lines, QStringLiteral("Courier New"), 10);
        // A failed print clears the status and returns before the Printed count is shown.
        if (!printed.ok) {
            Label4->setText(QStringLiteral(" "));
            messages().Show(PrintOutcomeText(printed, QString()), Messages::Icon::Exclamation);
            return;
        }
        Label4->setText(QStringLiteral("Printed: %1").arg(result.qsoCount));
        Label5->setText(QStringLiteral("Done....Click ADD or EXIT"));
        if (!printed.pdfPath.isEmpty())
            messages().Show(PrintOutcomeText(printed, QStringLiteral("The list was printed.")),
                            Messages::Icon::Information);
    } else {
        Label4->setText(QStringLiteral("ADDED: %1").arg(result.qsoCount));
        Label5->setText(QStringLiteral("Done....Click PRINT or EXIT"));
    }
    Command1->setFocus();
}

}  // namespace zelk
