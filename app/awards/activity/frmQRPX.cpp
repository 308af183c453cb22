/*
 * Builds the low-power award page for either variant: a row of entry boxes for one contact, a band
 * list, and options to display, print, correct, inspect or restart the log file. Load resets the
 * boxes, reads the configuration into the shared values and creates a new log when none exists.
 * ADD gathers the boxes, hands them to QrpAddToFile, and writes back the normalised boxes, message
 * and focus it returns. Display and Info set the shared CallerCode just before showing the viewer
 * or the info page. A focus filter on the call box runs the date check when the operator moves
 * into it.
 */
#include "awards/activity/frmQRPX.h"

#include "App.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QEvent>
#include <algorithm>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {
const QString NotCreated = QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!                ");
constexpr auto Warn = Messages::Icon::Exclamation;
// The page width, also used to stretch the title labels and to centre the EXIT button.
constexpr int Width = 9600;
}  // namespace

frmQRPX::frmQRPX(App& app, QrpVariant variant, const char* name)
    : Page(app, name,
           variant == QrpVariant::TimesOne ? QStringLiteral("QRP TIMES ONE AWARD") : QStringLiteral("QRP TIMES TWO AWARD"),
           Width, 8400),
      variant_(variant)
{
    const bool one = variant == QrpVariant::TimesOne;
    Label1 = MakeLabel("Label1", one ? QStringLiteral("QRP X 1 Award") : QStringLiteral("QRP X 2 Award"), 0, 120, Width, 480);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = MakeLabel("Label2",
                       one ? QStringLiteral("FOR THIS AWARD YOU MUST RUN QRP AND THE MEMBER YOU WORK CAN RUN ANY POWER")
                           : QStringLiteral("FOR THIS AWARD YOU MUST RUN QRP AND THE MEMBER YOU WORK MUST ALSO RUN QRP"),
                       0, 660, Width, 300);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 9, true));
    Label2->setAlignment(Qt::AlignCenter);
    SetForeColor(Label2, DeepRed);

    // The boxes in a row under their labels; the times-one page has no his-power box.
    struct Box {
        const char* label;
        int width;
    };
    // The times-one row has five boxes and the times-two row six, so made below ends with five or
    // six entries.
    const std::vector<Box> boxes =
        one ? std::vector<Box>{{"DATE ", 1320}, {"HIS CALL", 1320}, {"HIS ZELK#", 1080}, {"HIS NAME", 1320}, {"MY POWER", 1080}}
            : std::vector<Box>{{"DATE:", 1320},    {"HIS CALLSIGN", 1320}, {"HIS ZELK#", 1080},
                               {"HIS NAME", 1320}, {"HIS POWER", 1080},    {"MY POWER", 1080}};
    std::vector<QLineEdit*> made;
    int left = 240;
    // Each pass names its label Label3 onward and its box Text1 onward, then moves right by the
    // box width plus a 120 gap: the first box sits at 240, the second at 240 + 1320 + 120 = 1680.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const QByteArray labelName = QStringLiteral("Label%1").arg(3 + i).toLatin1();
        QLabel* l = MakeLabel(labelName.constData(), QString::fromLatin1(boxes[i].label), left, 1200, boxes[i].width, 270);
        l->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
        const QByteArray boxName = QStringLiteral("Text%1").arg(1 + i).toLatin1();
        QLineEdit* t = MakeText(boxName.constData(), left, 1500, boxes[i].width, 360);
        t->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
        made.push_back(t);
        left += boxes[i].width + 120;
    }
    Text1 = made[0];
    Text2 = made[1];
    Text3 = made[2];
    Text4 = made[3];
    Text5 = made[4];
    // Text6 stays null on the times-one page; Boxes and MyPowerBox rely on that.
    Text6 = one ? nullptr : made[5];
    MakeLabel("Label10", QStringLiteral("MM-DD-YYYY"), 240, 1890, 1320, 240)->setFont(VbFont(QStringLiteral("Arial"), 8.25));

    MakeLabel("Label11", QStringLiteral("BAND"), 240, 2340, 1320, 270)->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    List1 = MakeList("List1", 240, 2640, 1320, 3000);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 9.75, true));
    // The row order of the band list is the position that Add passes to QrpAddToFile.
    for (int p = 0; p < QrpBandCount; ++p) List1->addItem(ToQ(QrpBandListText(variant, p)));
    if (one) {
        QLabel* hint = MakeLabel("Label12", QStringLiteral("Click on band shown to select it- - turns blue"), 1680, 2640,
                                 2400, 600);
        hint->setWordWrap(true);
    }

    MakeLabel("Label13", QStringLiteral("ADD A QSO TO FILE:"), 4320, 2340, 2400, 270)
        ->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Command1 = MakeButton("Command1", one ? QStringLiteral("- ADD QSO -") : QStringLiteral("- &ADD QSO -"), 4320, 2700, 2400, 480);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));

    const QFont optionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    const QString x = one ? QStringLiteral("1") : QStringLiteral("2");
    Option1 = MakeOption("Option1", QStringLiteral("DISPLAY THE  'QRP X %1'  FILE").arg(x), 4320, 3480, 3600, 360);
    Option3 = MakeOption("Option3", one ? QStringLiteral("PRINT THE  'QRP X1'  FILE") : QStringLiteral("PRINT THE  'QRP X 2'  FILE"),
                         4320, 3900, 3600, 360);
    Option4 = MakeOption("Option4", QStringLiteral("CORRECT AN ENTRY IN THE FILE"), 4320, 4320, 3600, 360);
    Option2 = MakeOption("Option2", QStringLiteral("SHOW  'QRP X %1'  FILE INFO").arg(x), 4320, 4740, 3600, 360);
    Option5 = MakeOption("Option5", QStringLiteral("START A NEW FILE"), 4320, 5160, 3600, 360);
    for (ActionOption* o : {Option1, Option2, Option3, Option4, Option5}) o->setFont(optionFont);
    // The viewer, the correction page and the file information page are pages of their own.
    Option1->setEnabled(app.forms().Known(QStringLiteral("frmQRPDisplay")));
    Option4->setEnabled(app.forms().Known(QStringLiteral("frmCorrectQRP")));
    Option2->setEnabled(app.forms().Known(QStringLiteral("frmLongarraInfo")));

    Command2 = MakeButton("Command2", QStringLiteral("E&XIT"), (Width - 1800) / 2, 7320, 1800, 540);
    Command2->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command2);

    connect(Command1, &QPushButton::clicked, this, &frmQRPX::Add);
    connect(Option1, &ActionOption::Chosen, this, &frmQRPX::Display);
    connect(Option3, &ActionOption::Chosen, this, &frmQRPX::Print);
    connect(Option4, &ActionOption::Chosen, this, &frmQRPX::Correct);
    connect(Option2, &ActionOption::Chosen, this, &frmQRPX::Info);
    connect(Option5, &ActionOption::Chosen, this, &frmQRPX::StartNewFile);
    connect(Command2, &QPushButton::clicked, this, &QWidget::close);
    // The filter on the call box is what drives CheckDate; see eventFilter.
    Text2->installEventFilter(this);
}

// m() is reached through a cast-away const because LogPath is const.
std::string frmQRPX::LogPath() const { return const_cast<frmQRPX*>(this)->m().ProgramFile(QrpLogFileName(variant_)); }

// On the times-one page there is no his-power box, and the fifth box holds my power; on the
// times-two page they are the fifth and sixth boxes.
QLineEdit* frmQRPX::HisPowerBox() const { return variant_ == QrpVariant::TimesOne ? nullptr : Text5; }
QLineEdit* frmQRPX::MyPowerBox() const { return variant_ == QrpVariant::TimesOne ? Text5 : Text6; }

std::vector<QLineEdit*> frmQRPX::Boxes() const
{
    std::vector<QLineEdit*> boxes{Text1, Text2, Text3, Text4, Text5};
    if (Text6) boxes.push_back(Text6);
    return boxes;
}

bool frmQRPX::LoadConfig()
{
    try {
        m().ReadConfig();
        return true;
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo new log is written until the configuration can be read."),
                        Warn);
        return false;
    }
}

void frmQRPX::Load()
{
    // Every box is reset to a single space, not to empty.
    for (QLineEdit* b : Boxes()) b->setText(QStringLiteral(" "));
    // Row 2 of the band list is selected each time the page opens.
    List1->setCurrentRow(2);
    // Without a readable configuration Load stops here, so no log is created.
    if (!LoadConfig()) return;
    const std::string path = LogPath();
    try {
        // A log that reads without error but has no lines gets the problem message with an empty
        // detail; the read is capped at QrpMaxLines.
        if (ReadTextLines(path, LineEnds::Program, QrpMaxLines).empty())
            messages().Show(ToQ(QrpProblemMessage(variant_) + "\n\n" + QrpProblemDetail(path, "")), Warn);
    } catch (const FileError& e) {
        // Only a missing log goes on to be created; any other read error is reported and Load
        // stops.
        if (e.kind() != FileError::Kind::NotFound) {
            messages().Show(ToQ(QrpProblemMessage(variant_) + "\n\n" + QrpProblemDetail(path, Describe(e))), Warn);
            return;
        }
        try {
            // A failed write is reported and the page stays open with no log.
            WriteTextLines(path, NewQrpLog(variant_, m(), QrpHead::AtLoad));
        } catch (const FileError& w) {
            messages().Show(ErrorText(w), Warn);
        }
    }
}

bool frmQRPX::eventFilter(QObject* watched, QEvent* event)
{
    // The check's own messages hand the focus back to the call box when they close: that is no move
    // into it, and starting the check again would repeat the message without end.
    if (watched == Text2 && event->type() == QEvent::FocusIn && !checkingDate_) {
        // Focus that returns because the window was activated or a popup closed is not a move by
        // the operator, so it starts no check.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) CheckDate();
    }
    return Page::eventFilter(watched, event);
}

void frmQRPX::CheckDate()
{
    // The flag stays set for the whole check, so the focus moves made by its messages do not
    // re-enter it through eventFilter.
    checkingDate_ = true;
    const QString trimmed = Text1->text().trimmed();
    Text1->setText(trimmed);
    // Each message returned clears the date box and puts the focus back on it; with two messages,
    // both are shown in turn.
    for (const std::string& message : QrpDateMessages(variant_, FromQ(trimmed))) {
        messages().Show(ToQ(message), Warn);
        Text1->clear();
        Text1->setFocus();
    }
    checkingDate_ = false;
}

void frmQRPX::Add()
{
    QrpBoxes in;
    in.date = FromQ(OneLineQ(Text1->text()));
    in.call = FromQ(OneLineQ(Text2->text()));
    in.number = FromQ(OneLineQ(Text3->text()));
    in.name = FromQ(OneLineQ(Text4->text()));
    if (QLineEdit* his = HisPowerBox()) in.hisPower = FromQ(OneLineQ(his->text()));
    in.myPower = FromQ(OneLineQ(MyPowerBox()->text()));
    // currentRow is -1 when no band is selected, and that is clamped to the first row.
    const int position = std::max(0, List1->currentRow());

    QrpAddOutcome out;
    bool written = true;
    try {
        // QrpAddToFile returns the result, the boxes to show again, the message and which box
        // takes the focus.
        out = QrpAddToFile(variant_, LogPath(), in, position);
    } catch (const FileError& e) {
        // The rewrite failed: the log is as it was; the boxes keep the contact for another try.
        out.result = QrpAddOutcome::Result::Added;
        // The boxes are normalised as a successful ADD would leave them, but the date is only
        // trimmed.
        out.boxes = NormaliseQrpBoxes(variant_, in);
        out.boxes.date = Trim(in.date);
        out.focus = QrpAddOutcome::Focus::Date;
        out.message = FromQ(ErrorText(e));
        // With written false, the error text below is shown even though the result reads Added.
        written = false;
    }

    using R = QrpAddOutcome::Result;
    // Every ADD past the call test leaves CallerCode at 0, refused or not: other pages read it.
    if (out.result != R::ShortCall) m().CallerCode = 0;

    // The flag keeps the setText and setFocus calls below from starting the date check.
    checkingDate_ = true;  // the focus moves below are the page's own, not the operator's
    Text1->setText(ToQ(out.boxes.date));
    Text2->setText(ToQ(out.boxes.call));
    Text3->setText(ToQ(out.boxes.number));
    Text4->setText(ToQ(out.boxes.name));
    if (QLineEdit* his = HisPowerBox()) his->setText(ToQ(out.boxes.hisPower));
    MyPowerBox()->setText(ToQ(out.boxes.myPower));
    // The message appears after any failed write and after any result other than Added.
    if (!written || out.result != R::Added) messages().Show(ToQ(out.message), Warn);
    (out.focus == QrpAddOutcome::Focus::Call ? Text2 : Text1)->setFocus();
    checkingDate_ = false;
}

void frmQRPX::Display()
{
    const std::string path = LogPath();
    // A missing log gets a message; any other state that is not Present returns without a word.
    if (AwardFileState(path) == FileState::Missing) {
        messages().Show(QStringLiteral("The File has not yet been created!"), Warn);
        return;
    }
    if (AwardFileState(path) != FileState::Present) return;
    // 10 and 11 are the codes frmQRPDisplay::Load reads to choose the log.
    m().CallerCode = variant_ == QrpVariant::TimesOne ? 10 : 11;
    app().forms().Show(QStringLiteral("frmQRPDisplay"));
}

void frmQRPX::Info()
{
    const std::string path = LogPath();
    if (AwardFileState(path) == FileState::Missing) {
        messages().Show(NotCreated, Warn);
        return;
    }
    if (AwardFileState(path) != FileState::Present) return;
    // 15 and 16 are the codes that choose the times-one and times-two log on the file information
    // page.
    m().CallerCode = variant_ == QrpVariant::TimesOne ? 15 : 16;
    app().forms().Show(QStringLiteral("frmLongarraInfo"));
}

void frmQRPX::Correct()
{
    // A null page means the correction page could not be opened, and nothing more happens.
    Page* page = app().forms().Open(QStringLiteral("frmCorrectQRP"));
    if (!page) return;
    // The correction page is filled by finding its children by object name; a child that is not
    // found is skipped.
    if (auto* title = page->findChild<QLabel*>(QStringLiteral("Label1")))
        title->setText(variant_ == QrpVariant::TimesOne ? QStringLiteral("MAKE CORRECTION QRPx1 FILE")
                                                         : QStringLiteral("MAKE CORRECTION QRPx2 FILE"));
    // The correction page learns which log to work on from the path placed in its Text1.
    if (auto* path = page->findChild<QLineEdit*>(QStringLiteral("Text1"))) path->setText(QString::fromStdString(LogPath()));
    app().forms().Show(QStringLiteral("frmCorrectQRP"));
}

void frmQRPX::Print()
{
    std::vector<std::string> lines;
    try {
        // This read has no line cap, unlike the one in Load.
        lines = ReadTextLines(LogPath(), LineEnds::Program);
    } catch (const FileError& e) {
        // Only a missing file gets a message; any other read error returns silently.
        if (e.kind() == FileError::Kind::NotFound) messages().Show(NotCreated, Warn);
        return;
    }
    // An empty log sends nothing to the printer.
    if (lines.empty()) return;
    // The printout starts with a line of a single space before the log lines.
    QStringList printed{QStringLiteral(" ")};
    for (const std::string& line : lines) printed << ToQ(line);
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"),
                                          variant_ == QrpVariant::TimesOne ? 12 : 10, false);
    // PrintOutcomeText gives the success text when the print went out, or the printer's failure
    // otherwise.
    messages().Show(PrintOutcomeText(result, QStringLiteral("  The File has been sent to the Printer  ")), Warn);
}

void frmQRPX::StartNewFile()
{
    // Cancel leaves the old log untouched.
    if (!messages().OkCancel(QStringLiteral("ARE YOU SURE YOU WANT TO ERASE THE OLD FILE AND START NEW?"),
                             Messages::Icon::None,
                             variant_ == QrpVariant::TimesOne ? QStringLiteral("Warning!") : QStringLiteral("WARNING!")))
        return;
    // The configuration is read first because NewQrpLog builds the new head from the shared
    // values.
    if (!LoadConfig()) return;
    try {
        // The old log is overwritten by a new one with the AtNewFile head.
        WriteTextLines(LogPath(), NewQrpLog(variant_, m(), QrpHead::AtNewFile));
    } catch (const FileError& e) {
        messages().Show(ErrorText(e), Warn);
    }
}

}  // namespace zelk
