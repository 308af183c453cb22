/*
 * Scores the youth award from the program folder's files, writes its application file, opens a
 * viewer on that file and prints it. Calculate and Create each run a scan inside a BusyScope and
 * pass it a callback that goes through Follow, which repaints the boxes at most once per
 * PaintEveryMs; when the scan ends, ShowTally shows the final tally. Load, and Create after it
 * writes, take config_ from the page, copy it into the shared module and reset the path box to the
 * default file. Print reads whatever path the box holds at that moment.
 */
#include "awards/activity/frmKestling.h"

#include "App.h"
#include "awards/activity/Kestling.h"
#include "awards/activity/StrForm.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace zelk {

namespace {
constexpr int Width = 9000;
constexpr auto Warn = Messages::Icon::Exclamation;
// Shown both when the file is missing and when it exists but has no lines.
const QString NotCreated = QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!   ");
// Follow drops a progress report that comes less than this many milliseconds after the last paint:
// a report 150 ms after the last paint is skipped, and one 210 ms after is painted and becomes the
// new mark.
constexpr long long PaintEveryMs = 200;
}  // namespace

// Lays out the title, score boxes, path box, buttons and status label. It then wires each button
// to its handler; Command1 closes the page and is also made its cancel button.
frmKestling::frmKestling(App& app) : Page(app, Name, QStringLiteral("Kestling Award"), Width, 7200)
{
    Label1 = MakeLabel("Label1", QStringLiteral("ZELK  Kestling  Award"), 0, 120, Width, 600);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 24, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, DeepRed);

    const QFont caption = VbFont(QStringLiteral("Arial"), 9.75, true);
    const QFont box = VbFont(QStringLiteral("Arial"), 14.25, true);
    MakeLabel("Label2", QStringLiteral("NUMBER OF STNS"), 1200, 960, 2400, 300)->setFont(caption);
    Text2 = MakeText("Text2", 1200, 1260, 2400, 480);
    MakeLabel("Label3", QStringLiteral("POINTS"), 5040, 960, 2400, 300)->setFont(caption);
    Text3 = MakeText("Text3", 5040, 1260, 2400, 480);
    // The count and points boxes share the large centred font.
    for (QLineEdit* t : {Text2, Text3}) {
        t->setFont(box);
        t->setAlignment(Qt::AlignCenter);
    }
    Command2 = MakeButton("Command2", QStringLiteral("&CALCULATE"), 3300, 1920, 2400, 480);

    QLabel* heading = MakeLabel("Label4", QStringLiteral("CREATE A TEXT-FILE   (TO E-MAIL)"), 240, 2640, Width - 480, 330);
    heading->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    heading->setAlignment(Qt::AlignCenter);
    Label6 = MakeLabel("Label6", QStringLiteral(" ENTER PATH \\ FILENAME FOR TEXT-FILE"), 480, 3060, Width - 960, 270);
    Label6->setFont(caption);
    Text1 = PathBox(MakeText("Text1", 480, 3330, Width - 960, 390));
    Text1->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));

    Command4 = MakeButton("Command4", QStringLiteral("C&REATE"), 480, 3900, 2400, 480);
    Command5 = MakeButton("Command5", QStringLiteral("&DISPLAY"), 3300, 3900, 2400, 480);
    Command3 = MakeButton("Command3", QStringLiteral("&Print"), 6120, 3900, 2400, 480);

    Label5 = MakeLabel("Label5", QStringLiteral(" "), 480, 4560, Width - 960, 1320);
    Label5->setWordWrap(true);
    Label5->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    SetForeColor(Label5, Blue);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 3300, 6120, 2400, 540);
    // All five buttons get the same 12-point bold font.
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &frmKestling::Calculate);
    connect(Command4, &QPushButton::clicked, this, &frmKestling::Create);
    connect(Command5, &QPushButton::clicked, this, &frmKestling::Display);
    connect(Command3, &QPushButton::clicked, this, &frmKestling::Print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

// Load, Create and Display all fall back on this path; Create's status instead joins the folder
// and the file name directly.
std::string frmKestling::DefaultPath() { return m().ProgramFile(KestlingFileName); }

void frmKestling::Load()
{
    // The boxes get a single blank, not an empty string, until a scan fills them.
    Text2->setText(QStringLiteral(" "));
    Text3->setText(QStringLiteral(" "));
    // The assignment goes through a ConfigValues reference, so only that base part of the shared
    // module is replaced by the page's values.
    config_ = ConfigForPage(*this);
    static_cast<ConfigValues&>(m()) = config_;
    Text1->setText(QString::fromStdString(DefaultPath()));
}

// Points go through SingleDigits. The count is written only when asked, because Create sets the
// count box itself after its scan.
void frmKestling::ShowTally(const KestlingTally& tally, bool withCount)
{
    Text3->setText(QString::fromLatin1(SingleDigits(tally.score)));
    if (withCount) Text2->setText(QString::fromLatin1(StrForm(tally.count)));
}

void frmKestling::Follow(const KestlingTally& tally, bool withCount)
{
    // With 200 ms as the limit, a report 199 ms after the last paint returns here with nothing
    // shown.
    const long long now = QDateTime::currentMSecsSinceEpoch();
    if (now - lastPaint_ < PaintEveryMs) return;
    lastPaint_ = now;
    ShowTally(tally, withCount);
    LetPaint();
}

// A FileError leaves the boxes and status as they were, with only the message added.
void frmKestling::Calculate()
{
    KestlingTally tally;
    try {
        BusyScope busy(*this);
        // The mark restarts with each scan, so the first paint waits PaintEveryMs from this scan's
        // start and not from the end of an earlier one.
        lastPaint_ = QDateTime::currentMSecsSinceEpoch();
        tally = ScoreKestling(m().Folder(), [this](const KestlingTally& t) { Follow(t, true); });
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe score could not be calculated."), Warn);
        return;
    }
    // With a count of 0, the boxes keep what earlier paints left there. The status below is still
    // set from the score.
    if (tally.count > 0) ShowTally(tally, true);
    // The 30 blanks separate the two sentences inside the word-wrapped status label.
    Label5->setText(KestlingReached(tally.score)
                        ? QStringLiteral("You have reached One point!") + QString(30, QLatin1Char(' ')) +
                              QStringLiteral("Create a text-file and send it in.")
                        : QStringLiteral("You have not reached One point yet."));
    Command1->setFocus();
}

void frmKestling::Create()
{
    // A path box that PathNamed rejects stops here, before any scan or write.
    if (!PathNamed(*this, Text1, Label6, PathOf::File, QStringLiteral("No application file was written."))) return;
    const std::string path = TypedPath(m().Folder(), Text1->text().toStdString());
    KestlingApplication application;
    // Building and writing share one try, so a failure in either leaves the boxes, status and
    // config_ unchanged.
    try {
        BusyScope busy(*this);
        lastPaint_ = QDateTime::currentMSecsSinceEpoch();
        application = BuildKestlingApplication(m().Folder(), config_, [this](const KestlingTally& t) { Follow(t, false); });
        WriteTextLines(path, application.lines);
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo application file was written."), Warn);
        return;
    }
    if (application.tally.count > 0) ShowTally(application.tally, false);
    // Unlike the guarded ShowTally above, the count box is set even when it is 0.
    Text2->setText(QString::fromLatin1(StrForm(application.tally.count)));
    // The status names the program folder's file whatever path was used, as the club's instructions do.
    Label5->setText(QStringLiteral("An e-mailable text-file named ZELKQJ.TXT has been created.") +
                    QString(62, QLatin1Char(' ')) + QStringLiteral("It is located in the ZELK folder: ") +
                    QString(16, QLatin1Char(' ')) + QString::fromStdString(JoinPath(m().Folder(), KestlingFileName)));
    Command1->setFocus();
    // Only a file that was written refreshes config_ and puts the default path back in the box.
    // Print then prints the default file unless the box is changed again.
    config_ = ConfigForPage(*this);
    static_cast<ConfigValues&>(m()) = config_;
    Text1->setText(QString::fromStdString(DefaultPath()));
}

void frmKestling::Display()
{
    Command1->setFocus();
    // The viewer page is reached through the form registry. When Open gives nothing, Display does
    // nothing more.
    Page* dialog = app().forms().Open(QStringLiteral("frmFindValdorianFile"));
    if (!dialog) return;
    // Each child is looked up by object name, and a missing one is skipped, so the viewer is still
    // shown.
    if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("Label2"))) title->setText(QStringLiteral("KESTLING TEXT-FILE"));
    if (auto* path = dialog->findChild<QLineEdit*>(QStringLiteral("Text1")))
        path->setText(QString::fromStdString(DefaultPath()));
    app().forms().Show(QStringLiteral("frmFindValdorianFile"));
}

// Print reads the file fresh from the typed path rather than keeping anything from Create.
void frmKestling::Print()
{
    Command1->setFocus();
    const std::string path = TypedPath(m().Folder(), Text1->text().toStdString());
    std::vector<std::string> lines;
    try {
        // The application has a record per counted member, without the member files' 20000-line limit.
        lines = ReadTextLines(path, LineEnds::Program, std::numeric_limits<std::size_t>::max());
    } catch (const FileError& e) {
        // A missing file gets the same notice as an empty one. Any other read error shows its own
        // text.
        if (e.kind() == FileError::Kind::NotFound) messages().Show(NotCreated, Warn);
        else messages().Show(ErrorText(e) + QStringLiteral("\n\nNothing was printed."), Warn);
        return;
    }
    if (lines.empty()) {
        messages().Show(NotCreated, Warn);
        return;
    }
    // The printout starts with one blank line before the file's lines.
    QStringList printed{QStringLiteral(" ")};
    for (const std::string& line : lines) printed << ToQ(line);
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"), 12);
    Label5->setText(PrintOutcomeText(result, QStringLiteral("Done......The file is being printed.")));
}

}  // namespace zelk
