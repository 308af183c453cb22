/*
 * Implements the member view page. Search takes a callsign or a number: a number is first turned
 * into a callsign by a lookup that also returns its file's lines. A callsign is padded to 11
 * characters, the member file is picked and loaded into the shared table (reusing handed-over
 * lines when the path matches), and the line is found. ShowMember fills the labels and band boxes
 * and records shownCall_ and shownPath_, which ADD QSO needs. AddQso reads that file again, finds
 * the member, fills the shared state and opens frmCorrect. CLEAR unlocks the page for the next
 * search.
 */
#include "db/frmOneMember.h"

#include "App.h"
#include "store/FileError.h"
#include "db/MemberSearch.h"
#include "db/MemberView.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>
#include <utility>

namespace zelk {

namespace {

constexpr int T(int px) { return px * 15; }
// The text that an empty band box holds.
const QString EightBlanks = QStringLiteral("        ");
// The same width, 11, to which Search pads a callsign.
constexpr int SearchLength = 11;

// Limits what is typed to the callsign's 11 characters. A text set by a caller is not cut, so that a
// longer hand-over is recognised and searched for nothing.
class TypedLength : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override
    {
        // Invalid rather than Intermediate, so a keystroke that would exceed 11 characters is
        // refused outright.
        return input.size() <= SearchLength ? Acceptable : Invalid;
    }
};

// Ties a band box's object name and caption to its band column.
struct BandBox {
    const char* name;
    const char* caption;
    int band;  // index into BandColumns
};
// Listed in screen order, left to right, which differs from the band order: "60M" is third on
// screen but band 9, and "6M" and "2M" are bands 10 and 11.
constexpr std::array<BandBox, 12> BandLayout = {{{"Text3", "160 M", 0},
                                                 {"Text4", "80 M", 1},
                                                 {"Text12", "60M", 9},
                                                 {"Text5", "40 M", 2},
                                                 {"Text6", "30 M", 3},
                                                 {"Text7", "20 M", 4},
                                                 {"Text8", "17 M", 5},
                                                 {"Text9", "15 M", 6},
                                                 {"Text10", "12 M", 7},
                                                 {"Text11", "10 M", 8},
                                                 {"Text13", "6M", 10},
                                                 {"Text14", "2M", 11}}};

}  // namespace

frmOneMember::frmOneMember(App& app) : Page(app, Name, QStringLiteral("VIEW MEMBER DATA"), T(900), T(540))
{
    const QFont small = VbFont(QStringLiteral("Arial"), 12, true);
    const QFont large = VbFont(QStringLiteral("Arial"), 20.25, true);
    const QFont bandFont = VbFont(QStringLiteral("Arial"), 9.75, true);

    Label1 = MakeLabel("Label1", QStringLiteral("MEMBER DATA"), 0, 0, T(900), T(80));
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 48, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Blue);

    Label2 = MakeLabel("Label2", QStringLiteral("ENTER CALLSIGN  or  ZELK#"), T(20), T(86), T(330), T(24));
    Label2->setFont(small);
    Text1 = MakeText("Text1", T(20), T(112), T(330), T(42));
    Text1->setFont(large);
    Text1->setValidator(new TypedLength(Text1));

    Command2 = MakeButton("Command2", QStringLiteral("&SEARCH"), T(370), T(112), T(120), T(42));
    Command2->setToolTip(QStringLiteral("CLICK HERE AFTER ENTERING CALL OR ZELK#"));
    Command3 = MakeButton("Command3", QStringLiteral("&CLEAR"), T(500), T(112), T(120), T(42));
    Command3->setToolTip(QStringLiteral("CLEAR THIS PAGE"));
    Command4 = MakeButton("Command4", QStringLiteral("&ADD QSO"), T(630), T(112), T(130), T(42));
    Command4->setToolTip(QStringLiteral("GO TO THE ADD/CORRECT PAGE"));
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), T(770), T(112), T(110), T(42));
    Command1->setToolTip(QStringLiteral("END THIS ROUTINE"));
    for (QPushButton* b : {Command1, Command2, Command3, Command4}) b->setFont(small);
    auto* changes = MakeLabel("lblChanges", QStringLiteral("Or Make Changes"), T(620), T(156), T(150), T(20));
    changes->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    changes->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    SetDefaultButton(Command2);

    auto caption = [&](const char* name, const char* text, int left, int top, int width, int height) {
        QLabel* l = MakeLabel(name, QString::fromLatin1(text), T(left), T(top), T(width), T(height));
        l->setFont(small);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    };
    auto value = [&](const char* name, int left, int top, int width, int height, const QFont& font) {
        QLabel* l = MakeLabel(name, QString(), T(left), T(top), T(width), T(height));
        l->setFont(font);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    caption("lblCall", "CALL:", 20, 184, 90, 36);
    Label4 = value("Label4", 110, 184, 320, 36, large);
    caption("lblNumber", "ZELK#:", 450, 184, 80, 36);
    Label5 = value("Label5", 530, 184, 350, 36, large);
    caption("lblName", "NAME:", 20, 222, 90, 36);
    Label6 = value("Label6", 110, 222, 320, 36, large);
    caption("lblState", "STATE:", 450, 222, 80, 36);
    Label8 = value("Label8", 530, 222, 350, 36, large);
    caption("lblQth", "QTH:", 20, 260, 90, 36);
    Label7 = value("Label7", 110, 260, 770, 36, large);
    caption("lblAge", "AGE:", 20, 304, 90, 24);
    Label12 = value("Label12", 110, 304, 150, 24, small);
    caption("lblNotes", "NOTES:", 20, 332, 90, 24);
    // Starts 10 wide; SetNotes widens it to fit its text.
    Label3 = value("Label3", 110, 332, 10, 24, small);
    caption("lblValdorian", "VALDORIAN DATE:", 20, 370, 165, 24);
    Label9 = value("Label9", 188, 370, 100, 24, small);
    caption("lblDessane", "DESSANE DATE:", 300, 370, 150, 24);
    Label23 = value("Label23", 452, 370, 100, 24, small);
    caption("lblJoined", "JOINED DATE:", 565, 370, 140, 24);
    Label34 = value("Label34", 708, 370, 100, 24, small);
    caption("lblDx8", "DX8 DATE:", 20, 400, 165, 24);
    Label39 = value("Label39", 188, 400, 100, 24, small);
    caption("lblHalvern", "HALVERN DATE:", 300, 400, 150, 24);
    Label11 = value("Label11", 452, 400, 100, 24, small);

    for (std::size_t i = 0; i < BandLayout.size(); ++i) {
        // Each box sits 72 to the right of the previous one, e.g. i = 2 gives 162, which is 2430
        // after T.
        const int left = 18 + static_cast<int>(i) * 72;
        QLabel* c = MakeLabel((std::string("lblBand") + BandLayout[i].name).c_str(),
                              QString::fromLatin1(BandLayout[i].caption), T(left), T(444), T(68), T(20));
        c->setFont(bandFont);
        c->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
        // Each box takes its object name from the layout, e.g. "Text3"; its caption label is named
        // "lblBandText3".
        BandBoxes[i] = MakeText(BandLayout[i].name, T(left), T(466), T(68), T(28));
        BandBoxes[i]->setFont(bandFont);
    }
    auto* hint = MakeLabel("lblBandHint", QStringLiteral(" MM-DD-YY"), T(18), T(498), T(140), T(20));
    hint->setFont(bandFont);

    connect(Command2, &QPushButton::clicked, this, &frmOneMember::Search);
    connect(Command3, &QPushButton::clicked, this, &frmOneMember::Clear);
    connect(Command4, &QPushButton::clicked, this, &frmOneMember::AddQso);
    connect(Command1, &QPushButton::clicked, this, &frmOneMember::Exit);
}

// Copies the fixed array into a vector for the band colouring helpers.
std::vector<QLineEdit*> frmOneMember::Boxes() const { return {BandBoxes.begin(), BandBoxes.end()}; }

void frmOneMember::Load()
{
    // The hand-over flag is cleared on every open; only AddQso sets it.
    m().AddQsoHandOver = false;
    // A single blank that Search trims away.
    Text1->setText(QStringLiteral(" "));
    for (QLineEdit* b : BandBoxes) b->setText(EightBlanks);
    for (QLabel* l : {Label9, Label23, Label34, Label12}) l->setText(QStringLiteral(" "));
    Command3->setEnabled(false);
    Command2->setEnabled(true);
    // ADD QSO acts on a shown member only.
    Command4->setEnabled(false);
}

void frmOneMember::SetNotes(const QString& text)
{
    Label3->setText(text);
    // The notes line grows with its text, up to the page's edge.
    Label3->resize(std::min(std::max(Label3->sizeHint().width(), 10), width() - Label3->x() - 10), Label3->height());
}

void frmOneMember::Search()
{
    // A handed-over file serves this search only: by the next one the file may have changed.
    std::string takenPath = std::exchange(takenPath_, {});
    // std::exchange also empties the members, so an early return still drops the handed-over file.
    LineTable taken = std::exchange(takenLines_, {});
    std::string text = Trim(FromQ(Text1->text()));
    Text1->setText(ToQ(text));
    if (text.empty()) return;
    const auto first = static_cast<unsigned char>(text.front());
    // Codes above 65 exclude 'A' and the digits: "K" or "KB" is cleared, while "A1" or "12" goes
    // on.
    if (first > 65 && text.size() < 3) {
        Text1->clear();
        return;
    }
    const std::string typed = text;
    // Judged on the trimmed text before any lookup, so a numeral text longer than 11 characters is
    // not looked up either.
    const bool tooLong = text.size() > SearchLength;
    if (!tooLong && first >= '0' && first <= '9') {
        try {
            // The lookup's file lines replace the taken ones, so they are reused below if the
            // picked file is the same.
            NumberSearch found = FindMemberByNumber(m().Folder(), text);
            text = found.call;
            takenPath = std::move(found.path);
            taken = std::move(found.lines);
        } catch (const FileError& e) {
            // Returns before the page locks, so Text1 and SEARCH stay usable.
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
            return;
        }
        Text1->setText(ToQ(text));
    }
    text = Upper(text);
    Text1->setText(ToQ(text));
    // The page locks input until CLEAR; only CLEAR enables Text1 and SEARCH again.
    Text1->setEnabled(false);
    Command2->setEnabled(false);
    Command3->setEnabled(true);
    Command4->setEnabled(false);
    // A text longer than a callsign cannot be one: nothing is searched.
    if (tooLong) return;

    try {
        // A text still under 3 characters here is not searched as a callsign; the text as first
        // typed goes to FallbackNumberScan.
        if (text.size() < 3) {
            if (auto hit = FallbackNumberScan(m().Folder(), typed)) {
                m().FileNo = hit->fileNo;
                m().FilePath = hit->path;
                // The hit's file becomes the shared table, and LineIndex points at its line.
                m().SetTable(std::move(hit->lines));
                m().LineIndex = hit->lineIndex;
                ShowMember(m().Lines[static_cast<std::size_t>(hit->lineIndex)], hit->path);
            } else {
                ShowNoMatch();
            }
            return;
        }
        // E.g. "K1ABC" becomes "K1ABC" plus six blanks, and the padded form is both KeyCall and
        // the search key.
        text = PadRight(text, 11);
        Text1->setText(ToQ(text));
        m().KeyCall = text;
        m().PickMemberFile();
        // The taken lines are used only when they come from the same file that PickMemberFile
        // chose; otherwise the file is read now.
        if (!takenPath.empty() && takenPath == m().FilePath)
            m().SetTable(taken);
        else
            m().SetTable(ReadLineTableOrEmpty(m().FilePath));
    } catch (const FileError& e) {
        // A member file that exists but cannot be read is said: blanks would read as "no such member".
        messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return;
    }
    // 0 means no match; any other value indexes m().Lines.
    if (int index = FindCallColumns(m().Table(), text)) {
        m().LineIndex = index;
        ShowMember(m().Lines[static_cast<std::size_t>(index)], m().FilePath);
    } else {
        ShowNotFound(text);
    }
}

// Held for the next Search only, which takes and clears both values.
void frmOneMember::TakeFile(std::string path, LineTable lines)
{
    takenPath_ = std::move(path);
    takenLines_ = std::move(lines);
}

// The callsign is taken from the found line rather than from the typed text, and together with the
// path it is what AddQso searches again.
void frmOneMember::ShowMember(const std::string& line, const std::string& path)
{
    Label11->setText(ToQ(DateLabelText(line, member::HalvernDate)));
    Label12->setText(ToQ(Get(line, member::Age)));
    SetNotes(ToQ(Get(line, member::Notes)));
    Label4->setText(ToQ(Get(line, member::Call)));
    Label5->setText(ToQ(Get(line, member::Number)));
    Label6->setText(ToQ(Get(line, member::Name)));
    Label7->setText(ToQ(Get(line, member::Qth)));
    Label8->setText(ToQ(Get(line, member::State)));
    Label9->setText(ToQ(DateLabelText(line, member::ValdorianDate)));
    Label23->setText(ToQ(DateLabelText(line, member::DessaneDate)));
    Label34->setText(ToQ(DateLabelText(line, member::JoinDate)));
    Label39->setText(ToQ(DateLabelText(line, member::DessaneX8Date)));
    for (std::size_t i = 0; i < BandLayout.size(); ++i)
        BandBoxes[i]->setText(ToQ(BandBoxText(line, BandLayout[i].band)));
    ShowWorkedBands(Boxes());
    ShowUnworkedBands(Boxes());
    shownCall_ = Get(line, member::Call);
    shownPath_ = path;
    Command4->setEnabled(true);
}

void frmOneMember::ShowNotFound(const std::string& call)
{
    // Yellow marks the miss, and Clear sets both colours back.
    SetBackColor(Text1, Yellow);
    SetBackColor(Label3, Yellow);
    SetNotes(ToQ(NotFoundLine(call)));
}

// Unlike ShowNotFound, it writes no notes text and moves the focus to EXIT.
void frmOneMember::ShowNoMatch()
{
    SetBackColor(Text1, Yellow);
    SetBackColor(Label3, Yellow);
    Command1->setFocus();
}

void frmOneMember::AddQso()
{
    // Nothing has been shown, or the shown member was found gone.
    if (shownCall_.empty()) return;
    // The member is found again in its file as it is now; the table may hold another page's file.
    std::vector<std::string> lines;
    try {
        // A file that is not found counts as empty, so the member reads as not found; any other
        // read failure is reported and nothing changes.
        lines = ReadTextLines(shownPath_);
    } catch (const FileError& e) {
        lines.clear();
        if (e.kind() != FileError::Kind::NotFound) {
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
            return;
        }
    }
    const int index = FindCallColumns(lines, shownCall_);
    // Disables ADD QSO and clears shownCall_, so later clicks do nothing until a new member is
    // shown.
    if (index == 0) {
        Command4->setEnabled(false);
        ShowNotFound(shownCall_);
        shownCall_.clear();
        return;
    }
    // The shared state is filled before frmCorrect is opened; with AddQsoHandOver set it hands
    // over the member found here.
    m().KeyCall = shownCall_;
    m().FilePath = shownPath_;
    m().SetTable(std::move(lines));
    m().LineIndex = index;
    m().AddQsoHandOver = true;

    Page* contact = app().forms().Open(QStringLiteral("frmCorrect"));
    // If the page cannot be opened, the shared state stays set and this page stays open.
    if (!contact) return;
    if (auto* title = contact->findChild<QLabel*>(QStringLiteral("Label1"))) title->setText(QStringLiteral("ADD QSO"));
    if (auto* radio = contact->findChild<QPushButton*>(QStringLiteral("Command5"))) {
        // RadioReadable(m()) decides whether frmCorrect's Command5 is enabled.
        radio->setEnabled(RadioReadable(m()));
    }
    app().forms().Show(QStringLiteral("frmCorrect"));
    // Text12 is filled after Show, with the call as Label4 shows it.
    if (auto* call = contact->findChild<QLineEdit*>(QStringLiteral("Text12"))) call->setText(Label4->text());
    close();
}

void frmOneMember::Clear()
{
    Text1->clear();
    for (QLabel* l : {Label4, Label5, Label6, Label7, Label8, Label9, Label11, Label12, Label23, Label34, Label39})
        l->clear();
    SetNotes(QString());
    for (QLineEdit* b : BandBoxes) b->setText(EightBlanks);
    ShowUnworkedBands(Boxes());
    // Restores the default colours that ShowNotFound and ShowNoMatch change.
    SetBackColor(Text1, WindowBack);
    SetBackColor(Label3, ButtonFace);
    shownCall_.clear();
    shownPath_.clear();
    Command2->setEnabled(true);
    Text1->setEnabled(true);
    Command4->setEnabled(false);
    Text1->setFocus();
}

void frmOneMember::Exit()
{
    // The start page's Text1 takes the focus before this page closes.
    Page* start = app().forms().Show(QStringLiteral("frmZELKStart"));
    if (start) {
        if (auto* box = start->findChild<QLineEdit*>(QStringLiteral("Text1"))) box->setFocus();
    }
    close();
}

}  // namespace zelk
