/*
 * Adds one-hour contacts to the Longarra log, tests a typed callsign against the log as the focus
 * enters START TIME, and opens display, print and info actions. Load reads the log once into log_
 * and keeps any read failure in unreadable_; Add and Print refuse with a message while that
 * failure stands. Add appends each record first to the file and then to log_, so the count, the
 * duplicate test and the print follow without rereading. testing_ marks the page's own focus moves
 * and messages, so eventFilter starts no test from them.
 */
#include "awards/activity/frmLongarra.h"

#include "App.h"
#include "db/Module1.h"
#include "platform/Controls.h"
#include "platform/QtText.h"
#include "store/Date.h"
#include "store/Text.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr auto Warn = Messages::Icon::Exclamation;
constexpr int Width = 8880;
}  // namespace

frmLongarra::frmLongarra(App& app) : Page(app, Name, QStringLiteral("Longarra Award"), Width, 8160)
{
    QLabel* title = MakeLabel("Label1", QStringLiteral("Longarra Award"), 0, 120, Width, 540);
    title->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
    title->setAlignment(Qt::AlignCenter);
    SetForeColor(title, Blue);
    QLabel* banner = MakeLabel("Label2", QStringLiteral("Work 100 Members for 1-Hour Qsos"), 0, 720, Width, 300);
    banner->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    banner->setAlignment(Qt::AlignCenter);
    QLabel* heading = MakeLabel("Label3", QStringLiteral("ADD A LONGARRA QSO"), 240, 1140, 4000, 300);
    heading->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));

    // One row per entry box: the caption label's name, the box's name, the caption, an optional
    // hint shown below the box, the length passed to MakeText, and the box's place and width.
    struct Box {
        const char* label;
        const char* box;
        const char* caption;
        const char* hint;
        int maxLength;
        int left, top, width;
    };
    const Box boxes[] = {
        {"Label4", "Text2", "HIS CALLSIGN", nullptr, 12, 240, 1560, 1680},
        {"Label5", "Text8", "HIS ZELK#", nullptr, 0, 2040, 1560, 1200},
        {"Label6", "Text5", "FREQ", "XX.XXX", 7, 3360, 1560, 1080},
        {"Label7", "Text6", "MODE", nullptr, 2, 4560, 1560, 720},
        {"Label8", "Text1", "QSO DATE", "MM-DD-YYYY", 11, 240, 2760, 1680},
        {"Label9", "Text3", "START TIME", "HH:MM  GMT", 6, 2040, 2760, 1200},
        {"Label10", "Text4", "END TIME", "HH:MM  GMT", 6, 3360, 2760, 1200},
    };
    const QFont captionFont = VbFont(QStringLiteral("Arial"), 8.25, true);
    const QFont boxFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    std::vector<QLineEdit*> made;
    // Hint labels are numbered in the order of boxes that have a hint: the first, under FREQ, is
    // Label11, and each later hint takes the next number.
    int hint = 11;
    for (const Box& b : boxes) {
        MakeLabel(b.label, QString::fromLatin1(b.caption), b.left, b.top, b.width, 270)->setFont(captionFont);
        QLineEdit* t = MakeText(b.box, b.left, b.top + 270, b.width, 360, b.maxLength);
        t->setFont(boxFont);
        made.push_back(t);
        if (b.hint) {
            // hintName holds the Latin-1 bytes for the whole call, since constData points into it.
            const QByteArray hintName = QStringLiteral("Label%1").arg(hint++).toLatin1();
            MakeLabel(hintName.constData(), QString::fromLatin1(b.hint), b.left, b.top + 660, b.width, 240)
                ->setFont(VbFont(QStringLiteral("Arial"), 8.25));
        }
    }
    // made follows the order of boxes, so indices 0 to 6 map to these members; reordering boxes
    // means reordering these lines.
    Text2 = made[0];
    Text8 = made[1];
    Text5 = made[2];
    Text6 = made[3];
    Text1 = made[4];
    Text3 = made[5];
    Text4 = made[6];
    Text3->setAlignment(Qt::AlignCenter);
    Text4->setAlignment(Qt::AlignCenter);

    Command2 = MakeButton("Command2", QStringLiteral("ADD THIS QSO"), 5640, 2970, 2880, 480);
    Command2->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));

    MakeLabel("Label14", QStringLiteral("NUMBER OF LONGARRA QSOS IN THE FILE"), 240, 4080, 4800, 300)->setFont(captionFont);
    Text7 = MakeText("Text7", 5160, 4020, 1080, 360);
    Text7->setFont(boxFont);
    // The count box is read-only and only Load and Add write to it.
    Text7->setReadOnly(true);

    const QFont optionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Option1 = MakeOption("Option1", QStringLiteral("DISPLAY LIST OF LONGARRA QSOS"), 240, 4740, 5400, 360);
    Option2 = MakeOption("Option2", QStringLiteral("PRINT LIST OF LONGARRA QSOS"), 240, 5160, 5400, 360);
    Option3 = MakeOption("Option3", QStringLiteral("SHOW LONGARRA FILE INFO"), 240, 5580, 5400, 360);
    for (ActionOption* o : {Option1, Option2, Option3}) o->setFont(optionFont);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), (Width - 1800) / 2, 7080, 1800, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &frmLongarra::Add);
    connect(Option1, &ActionOption::Chosen, this,
            [this] { this->app().forms().Show(QStringLiteral("frmLongarraDisplay")); });
    connect(Option2, &ActionOption::Chosen, this, &frmLongarra::Print);
    connect(Option3, &ActionOption::Chosen, this, [this] {
        // CallerCode 0 makes the info page pick the Longarra file: it treats 15 and 16 as the
        // low-power logs and any other code as this log.
        m().CallerCode = 0;
        this->app().forms().Show(QStringLiteral("frmLongarraInfo"));
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    // Any frequency typed is a CW contact; another mode is typed after the frequency.
    connect(Text5, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Each change to a non-empty frequency resets the mode to CW. Clearing the frequency
        // leaves the mode as it was.
        if (!text.isEmpty()) Text6->setText(QStringLiteral("CW"));
    });
    // Text3 is the only watched box, so only entering START TIME can start the duplicate test.
    Text3->installEventFilter(this);
}

// m() is reached through a const_cast so this const accessor can build the path.
std::string frmLongarra::LogPath() const { return const_cast<frmLongarra*>(this)->m().ProgramFile(LongarraFileName); }

void frmLongarra::Load()
{
    // Every box, including the count, starts as a single blank.
    for (QLineEdit* b : {Text2, Text8, Text5, Text6, Text1, Text3, Text4, Text7}) b->setText(QStringLiteral(" "));
    LongarraOpened opened = OpenLongarraLog(LogPath());
    log_ = std::move(opened.lines);
    unreadable_ = opened.failure;
    // A log that could not be read, or that OpenLongarraLog had to create, leaves the count box
    // blank.
    if (!unreadable_ && !opened.created) Text7->setText(ToQ(LongarraCountText(log_.size())));
}

bool frmLongarra::SayUnreadable()
{
    if (!unreadable_) return false;
    // The message repeats the failure kept from Load; nothing retries the read.
    messages().Show(QStringLiteral("The Longarra log could not be read when this page opened:\n") + ErrorText(*unreadable_) +
                        QStringLiteral("\n\nNothing was done."),
                    Warn);
    return true;
}

bool frmLongarra::eventFilter(QObject* watched, QEvent* event)
{
    // The test's own message hands the focus back when it closes: that is no move into START TIME.
    if (watched == Text3 && event->type() == QEvent::FocusIn && !testing_) {
        // A window becoming active again, as when a message box closes, or a popup returning
        // focus, starts no test. Any other way into START TIME does.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) TestDuplicate();
    }
    // The event always goes on to Page, so the focus still lands in START TIME.
    return Page::eventFilter(watched, event);
}

void frmLongarra::TestDuplicate()
{
    const std::string key = LongarraCallKey(FromQ(OneLineQ(Text2->text())));
    // A blank call names no member. Its box stays as typed: padded to eleven blanks it would pass ADD's
    // check of a missing call.
    if (IsBlank(key)) return;
    // testing_ keeps the message box and the focus moves below from starting a second test.
    testing_ = true;
    // The call box shows the key form even when the call turns out not to be a duplicate.
    Text2->setText(ToQ(key));
    if (IsLongarraDuplicate(log_, key)) {
        messages().Show(QStringLiteral("THIS CALL IS A DUPLICATE!   WORK EACH MEMBER ONLY ONCE!!"), Warn);
        // Date, call and start time are cleared and the focus goes to the date box, away from
        // START TIME.
        Text1->clear();
        Text2->clear();
        Text3->clear();
        Text1->setFocus();
    }
    testing_ = false;
}

void frmLongarra::Add()
{
    LongarraBoxes typed;
    // Each box is reduced to one line before the checks.
    typed.call = FromQ(OneLineQ(Text2->text()));
    typed.number = FromQ(OneLineQ(Text8->text()));
    typed.date = FromQ(OneLineQ(Text1->text()));
    typed.start = FromQ(OneLineQ(Text3->text()));
    typed.end = FromQ(OneLineQ(Text4->text()));
    typed.freq = FromQ(OneLineQ(Text5->text()));
    typed.mode = FromQ(OneLineQ(Text6->text()));

    testing_ = true;  // the focus moves below are the page's own
    // Every early return resets testing_, so a failed check does not block later tests.
    switch (CheckLongarraEntry(typed)) {
    case LongarraEntry::NoCallNoNumber:
        Text2->setFocus();
        testing_ = false;
        return;
    case LongarraEntry::Incomplete:
        messages().Show(QStringLiteral("ALL DATA MUST BE ENTERED BEFORE SAVING!"), Messages::Icon::Critical);
        testing_ = false;
        return;
    case LongarraEntry::NotADate:
        messages().Show(ToQ(NoDateText("QSO DATE", Trim(typed.date), "MM-DD-YYYY")) +
                            QStringLiteral("\n\nThe QSO was not added."),
                        Warn);
        Text1->setFocus();
        testing_ = false;
        return;
    case LongarraEntry::Complete: break;
    }
    testing_ = false;
    // The log's readability and its size are checked only after the boxes pass, so a bad entry is
    // reported first.
    if (SayUnreadable()) return;
    // A log already at LongarraMaxLines is refused: with that many lines, size is not below the
    // limit.
    if (log_.size() >= LongarraMaxLines) {
        messages().Show(QStringLiteral("The Longarra log is full (%1 lines): nothing was added.").arg(LongarraMaxLines),
                        Warn);
        return;
    }

    // The boxes are rewritten with the normalised values before saving, so a failed write leaves
    // them in the form that would have been saved.
    const LongarraBoxes b = NormaliseLongarraBoxes(typed);
    Text2->setText(ToQ(b.call));
    Text8->setText(ToQ(b.number));
    Text5->setText(ToQ(b.freq));
    Text6->setText(ToQ(b.mode));
    Text1->setText(ToQ(b.date));
    Text3->setText(ToQ(b.start));
    Text4->setText(ToQ(b.end));

    const std::string record = LongarraRecord(b);
    try {
        // The file is written before log_ grows, so log_ matches the file after a failure.
        AppendLongarraRecord(LogPath(), record);
    } catch (const FileError& e) {
        // The boxes keep the contact for another try.
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe QSO was not added."), Warn);
        return;
    }
    // The count comes from log_, which now includes the new record.
    log_.push_back(record);
    Text7->setText(ToQ(LongarraCountText(log_.size())));

    testing_ = true;
    // Every entry box is cleared except the count; the focus returns to the call box inside
    // testing_.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text8}) box->clear();
    Text2->setFocus();
    testing_ = false;
}

void frmLongarra::Print()
{
    if (SayUnreadable()) return;
    QStringList printed;
    // The printout comes from log_, the lines read at opening plus those added since. Each line is
    // indented three blanks, then a blank line and the count follow.
    for (const std::string& line : log_) printed << QStringLiteral("   ") + ToQ(line);
    printed << QString() << QStringLiteral("   Worked: ") + ToQ(LongarraCountText(log_.size()));
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Lucida Console"), 11, true);
    messages().Show(PrintOutcomeText(result, QStringLiteral("     PRINTING IS DONE!     ")), Warn);
}

}  // namespace zelk
