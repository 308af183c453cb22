/*
 * The CORRECT AN ENTRY page finds a member by callsign, or takes one handed over from the member
 * page, and spreads the member's line over edit boxes. It lets the operator date contacts per band
 * by typing, with a band button or from the transceiver, and then saves the rebuilt line. member_
 * holds the file, index and original line the page read, and SaveMember writes against it.
 * changed_ records which date and band boxes were edited since FillFromMemberLine: only those go
 * through the date rules, and the rest go back as stored. SearchState disables what
 * FindMemberToEdit and FillFromMemberLine enable again.
 */
#include "entry/frmCorrect.h"

#include "entry/RadioReader.h"

#include "App.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "db/frmZELKStart.h"
#include "entry/BandFrequency.h"
#include "entry/MemberBoxes.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace zelk {

namespace {

// Scales layout pixels by 15. T(1010) gives the 15150 that the page width is passed as.
constexpr int T(int px) { return px * 15; }  // layout below in pixels

// Blank texts that stand for an empty box: eight for band and award dates, ten for the QSO date,
// six for the frequency.
const QString EightBlanks(8, QLatin1Char(' '));
const QString TenBlanks(10, QLatin1Char(' '));
const QString SixBlanks(6, QLatin1Char(' '));

// Selects a box's first characters when it gets the focus (count < 0: the whole text). Queued, so that
// the click that brought the focus does not undo the selection.
class SelectOnFocus : public QObject {
public:
    // The filter is parented to the box, so it is deleted with it; each box keeps its own count.
    SelectOnFocus(QLineEdit* box, int count) : QObject(box), count_(count) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            int count = count_;
            // count < 0 is resolved when the queued call runs, so the text length used is the one
            // at that time.
            QMetaObject::invokeMethod(
                box, [box, count] { box->setSelection(0, count < 0 ? static_cast<int>(box->text().size()) : count); },
                Qt::QueuedConnection);
        }
        // Returning false lets the box handle its focus event as usual.
        return false;
    }

private:
    int count_;
};

// The style sheet rule is scoped by object name, so only this frame gets the border.
QFrame* MakeFrame(QWidget* page, const char* name, std::uint32_t colour, int left, int top, int width, int height)
{
    auto* f = new QFrame(page);
    f->setObjectName(QString::fromLatin1(name));
    f->setStyleSheet(QStringLiteral("QFrame#%1 { border: 2px solid %2; }")
                         .arg(QString::fromLatin1(name), VbColor(colour).name()));
    f->setGeometry(Px(left), Px(top), Px(width), Px(height));
    return f;
}

}  // namespace

// The page size is given in the same scaled units as the layout.
frmCorrect::frmCorrect(App& app) : Page(app, Name, QStringLiteral("CORRECT AN ENTRY"), T(1010), T(640))
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));
    BuildControls();
}

void frmCorrect::BuildControls()
{
    MakeFrame(this, "Frame1", Red, T(10), T(318), T(990), T(90));
    MakeFrame(this, "Frame2", Blue, T(10), T(414), T(990), T(136));

    Label1 = MakeLabel("Label1", QString(), T(15), T(2), T(520), T(66));
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 36, true, true));
    SetForeColor(Label1, Green);
    Label11 = MakeLabel("Label11", QStringLiteral("ADD QSO DATES  - OR -  CHANGE ANTHING ON THIS PAGE"), T(545), T(14),
                        T(455), T(22));
    Label19 = MakeLabel("Label19", QStringLiteral("ALL DATES ARE:  MM-DD-YY"), T(545), T(40), T(455), T(22));
    for (QLabel* l : {Label11, Label19}) {
        l->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
        SetForeColor(l, Green);
    }

    const QFont boxFont = VbFont(QStringLiteral("Arial"), 14.25, true);
    // A member box with its caption above it; positions in pixels.
    auto box = [&](const char* name, const QString& caption, int left, int top, int width, int maxLength) {
        // The caption's object name is "lbl" plus the box's name, as lblText12.
        MakeLabel((QStringLiteral("lbl") + QString::fromLatin1(name)).toLatin1().constData(), caption, T(left),
                  T(top), T(width), T(20));
        // The box starts 20 pixels below its caption's top, which is the caption's height.
        QLineEdit* t = MakeText(name, T(left), T(top + 20), T(width), T(32), maxLength);
        t->setFont(boxFont);
        return t;
    };
    Text12 = box("Text12", QStringLiteral("ENTER CALL"), 15, 72, 170, 11);
    Text1 = box("Text1", QStringLiteral("CALLSIGN"), 330, 72, 170, 11);
    Text2 = box("Text2", QStringLiteral("ZELK#"), 510, 72, 110, 6);
    Text3 = box("Text3", QStringLiteral("NAME"), 630, 72, 175, 10);
    Text5 = box("Text5", QStringLiteral("STATE"), 815, 72, 175, 10);
    Text4 = box("Text4", QStringLiteral("QTH"), 15, 132, 350, 24);
    Text10 = box("Text10", QStringLiteral("AGE  (xx-year)"), 375, 132, 125, 7);
    Text22 = box("Text22", QStringLiteral("JOINED DATE"), 510, 132, 125, 8);
    Text8 = box("Text8", QStringLiteral("VALD DATE"), 15, 192, 125, 8);
    Text8->setToolTip(QStringLiteral("Date of his Valdorian award"));
    Text21 = box("Text21", QStringLiteral("DESS DATE"), 150, 192, 125, 8);
    Text21->setToolTip(QStringLiteral("Date of his Dessane Award"));
    Text27 = box("Text27", QStringLiteral("DESS X8 DATE"), 285, 192, 125, 8);
    Text26 = box("Text26", QStringLiteral("HALVERN DATE"), 420, 192, 135, 8);
    Text26->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    Text11 = box("Text11", QStringLiteral("NOTES"), 15, 252, 975, 74);
    Text11->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Text11->resize(Text11->width(), 30);  // one line in the smaller font

    Command3 = MakeButton("Command3", QStringLiteral("SEARCH"), T(195), T(92), T(120), T(32));
    Command3->setToolTip(QStringLiteral(" FIRST ENTER A CALL THEN CLICK HERE "));
    SetBackColor(Command3, PaleYellow);

    // The red frame: recording a contact by date and frequency.
    Label17 = MakeLabel("Label17", QStringLiteral("RECORD A QSO -- TYPE IN ANY DATE AND FREQ"), T(20), T(322), T(500),
                        T(20));
    SetForeColor(Label17, Red);
    Text6 = box("Text6", QStringLiteral(" QSO DATE: MM-DD-YYYY"), 20, 344, 205, 10);
    Command4 = MakeButton("Command4", QStringLiteral("ADD TODAY's &DATE"), T(240), T(364), T(190), T(32));
    Text7 = box("Text7", QStringLiteral("FREQ  (xx.xxx)"), 445, 344, 120, 6);
    Command5 = MakeButton("Command5", QStringLiteral("READ   &RADIO"), T(580), T(364), T(160), T(32));
    Command5->setToolTip(QStringLiteral("ONLY WORKS IF RADIO CONNECTED"));
    Command6 = MakeButton("Command6", QStringLiteral("RECORD &QSO"), T(755), T(364), T(160), T(32));
    Command6->setToolTip(QStringLiteral("ENTERS DATE IN BAND "));
    for (QPushButton* b : {Command4, Command5, Command6}) SetBackColor(b, Peach);

    // The blue frame: band buttons, band boxes and clear-date options, 60M between 80M and 40M on screen.
    Label10 = MakeLabel("Label10", QStringLiteral("RECORD A QSO  "), T(20), T(418), T(300), T(20));
    SetForeColor(Label10, Blue);
    Label23 = MakeLabel("Label23", QStringLiteral("CLEAR     DATE:"), T(18), T(516), T(112), T(22));
    Label23->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    // screenColumn maps a band index to its screen column. Band 9 sits in column 2, and bands 2 to
    // 8 each move one column to the right.
    static constexpr std::array<int, 12> screenColumn = {0, 1, 3, 4, 5, 6, 7, 8, 9, 2, 10, 11};
    // The band boxes keep their designed object names, in band order. The buttons are named
    // Command7 to Command18 (band + 7) and the options Option1 to Option12.
    static constexpr std::array<const char*, 12> boxNames = {"Text9",  "Text13", "Text14", "Text15",
                                                             "Text16", "Text17", "Text18", "Text19",
                                                             "Text20", "Text23", "Text24", "Text25"};
    const QString today = QStringLiteral(" ENTERS TODAY\"S DATE");
    const std::array<QString, 12> buttonTips = {today, today, today, today, today.mid(1), today, today, today,
                                                QStringLiteral("ENTERS TODATS DATE"), QString(), QString(), QString()};
    for (int band = 0; band < BandCount; ++band) {
        auto i = static_cast<std::size_t>(band);
        // Columns are 72 pixels apart from 131: band 9 gives 131 + 2 * 72 = 275.
        int left = 131 + screenColumn[i] * 72;
        QString n = QString::number(band + 7);
        BandButtons[i] = MakeButton(("Command" + n.toStdString()).c_str(), QString::fromLatin1(BandNames[i]), T(left),
                                    T(442), T(66), T(32));
        BandButtons[i]->setToolTip(buttonTips[i]);
        SetBackColor(BandButtons[i], PaleCyan);
        BandBoxes[i] = MakeText(boxNames[i], T(left), T(480), T(66), T(28));
        BandBoxes[i]->setFont(VbFont(QStringLiteral("Arial"), band < 9 ? 9 : 9.75, true));
        ClearOptions[i] = MakeOption(("Option" + std::to_string(band + 1)).c_str(), QString(), T(left + 24), T(516),
                                     T(20), T(22));
        ClearOptions[i]->setToolTip(band == 3   ? QStringLiteral("CLEARS  DATE")
                                    : band < 9 ? QStringLiteral("CLEARS DATE")
                                               : QString());
    }

    Command2 = MakeButton("Command2", QStringLiteral("&SAVE"), T(15), T(578), T(180), T(46));
    Command2->setToolTip(QStringLiteral("SAVES ALL DATA ON THIS PAGE"));
    SetBackColor(Command2, PaleGreen);
    Label7 = MakeLabel("Label7", QStringLiteral(" "), T(210), T(586), T(590), T(32));
    Label7->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), T(815), T(578), T(180), T(46));
    SetBackColor(Command1, PaleRed);
    SetDefaultButton(Command3);
    SetCancelButton(Command1);

    // Designed texts: the call, date and frequency boxes hold one blank.
    for (QLineEdit* t : {Text12, Text6, Text7}) t->setText(QStringLiteral(" "));

    // Typing aids.
    for (QLineEdit* d : DateBoxes()) AddDateTypingAid(d);
    // The QSO date box gets the same typing aid as the member date boxes.
    AddDateTypingAid(Text6);
    // A date box or band box changed since the member was put on the page: SAVE holds it to the date rule.
    for (const DateBox& d : DateFields())
        connect(d.box, &QLineEdit::textChanged, this, [this, b = d.box] { changed_.insert(b); });
    // After two characters are typed, a hyphen and this year's four digits are added, as 45
    // becoming 45-YYYY. The setText fires this handler again with 7 characters, so it does not
    // repeat. An age of two characters put in by FillFromMemberLine gains the year the same way.
    connect(Text10, &QLineEdit::textChanged, this, [this](const QString& text) {
        Text10->setMaxLength(7);
        if (text.size() == 2) Text10->setText(text + QLatin1Char('-') + TodayMmDdYyyy().right(4));
    });
    // Each count equals the box's maximum length, so the whole stored value is selected; the notes
    // box selects all of its text.
    const std::pair<QLineEdit*, int> selecting[] = {{Text1, 11}, {Text2, 6}, {Text3, 10}, {Text4, 24},
                                                    {Text5, 10}, {Text6, 10}, {Text7, 6},  {Text11, -1}};
    for (auto [b, count] : selecting) new SelectOnFocus(b, count);
    for (QLineEdit* b : BandBoxes) new SelectOnFocus(b, 8);

    connect(Command3, &QPushButton::clicked, this, &frmCorrect::FindMemberToEdit);
    connect(Command4, &QPushButton::clicked, this, &frmCorrect::AddTodaysDate);
    connect(Command5, &QPushButton::clicked, this, &frmCorrect::ReadRadio);
    connect(Command6, &QPushButton::clicked, this, &frmCorrect::RecordQso);
    connect(Command2, &QPushButton::clicked, this, &frmCorrect::SaveMemberLine);
    connect(Command1, &QPushButton::clicked, this, &frmCorrect::Exit);
    // Each band's button and clear option capture that band's own box. The button dates it today
    // in band form, the option blanks it, and each refreshes the band display.
    for (std::size_t i = 0; i < BandBoxes.size(); ++i) {
        QLineEdit* bandBox = BandBoxes[i];
        connect(BandButtons[i], &QPushButton::clicked, this, [this, bandBox] {
            bandBox->setText(ToQ(ContactBandDate(FromQ(TodayMmDdYyyy()))));
            ShowWorkedBands(Bands());
        });
        connect(ClearOptions[i], &ActionOption::Chosen, this, [this, bandBox] {
            bandBox->setText(EightBlanks);
            ShowUnworkedBands(Bands());
            bandBox->setFocus();
        });
    }
}

void frmCorrect::Load()
{
    try {
        m().ReadConfig();
        // configRead_ is what RadioAllowed checks, together with the configuration itself.
        configRead_ = true;
    } catch (const FileError& e) {
        // No usable configuration: no transceiver to read; the rest of the page works without it. One
        // that exists but cannot be read is said, not taken for an empty one.
        static_cast<ConfigValues&>(m()) = ConfigValues{};
        configRead_ = false;
        if (e.kind() != FileError::Kind::NotFound)
            messages().Show(ErrorText(e) + QStringLiteral("\n\nREAD RADIO works only with a configuration that can be "
                                                          "read."),
                            Messages::Icon::Exclamation);
    }
    Module1& mod = m();
    // A hand-over is taken only with a file path and a LineIndex inside the read table. Lines is
    // indexed by the 1-based LineIndex itself.
    if (mod.AddQsoHandOver && mod.LineIndex >= 1 && mod.LineIndex <= mod.LineCount && !mod.FilePath.empty()) {
        member_ = {mod.FilePath, mod.LineIndex, mod.Lines[static_cast<std::size_t>(mod.LineIndex)]};
        FillFromMemberLine();
        return;
    }
    // A hand-over without a member on the member page gives the search state.
    mod.AddQsoHandOver = false;
    SearchState();
}

// READ RADIO needs a configuration read at Load, and that configuration must pass RadioReadable.
bool frmCorrect::RadioAllowed()
{
    return configRead_ && RadioReadable(m());
}

QString frmCorrect::TodayMmDdYyyy() { return ToQ(MmDdYyyy(services().clock->Today())); }

void frmCorrect::SearchState()
{
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text10, Text11, Text21, Text22,
                         Text26, Text27})
        t->setEnabled(false);
    BandBoxes[0]->setEnabled(false);  // 160M is Text9, inside Text1 to Text11
    Text12->setEnabled(true);
    for (QPushButton* b : {Command4, Command5, Command6, Command2}) b->setEnabled(false);
    for (QPushButton* b : BandButtons) b->setEnabled(false);
    for (ActionOption* o : ClearOptions) o->setEnabled(false);
    for (QLineEdit* b : BandBoxes) b->setText(EightBlanks);
    // Text8 is not blanked here, unlike the other award boxes.
    for (QLineEdit* d : {Text21, Text22, Text26, Text27}) d->setText(EightBlanks);
    Label7->setText(QStringLiteral("     Enter a Callsign"));
}

void frmCorrect::FindMemberToEdit()
{
    // Fewer than 3 characters, blanks included, searches nothing and gives no message.
    if (Text12->text().size() < 3) return;
    Text1->setCursorPosition(0);
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text10, Text11, BandBoxes[0]})
        t->setEnabled(true);
    // The key form is written back into the box, so it shows what was searched; the same form is
    // compared with each line's Call field.
    const std::string call = CallKey(FromQ(Text12->text()));
    Text12->setText(ToQ(call));
    for (QLineEdit* t : {Text21, Text22, Text26, Text27}) t->setEnabled(true);
    for (QLineEdit* b : BandBoxes) b->setEnabled(true);
    // READ RADIO is enabled only when a reading is possible.
    Command5->setEnabled(RadioAllowed());
    for (QPushButton* b : BandButtons) b->setEnabled(true);
    for (ActionOption* o : ClearOptions) o->setEnabled(true);
    Command4->setEnabled(true);
    Command6->setEnabled(true);

    Module1& mod = m();
    // KeyCall is set before the member file is picked and read.
    mod.KeyCall = call;
    mod.PickMemberFile();
    try {
        mod.ReadLines();
    } catch (const FileError& e) {
        // A missing member file holds no members; any other failure is said.
        mod.LineCount = 0;
        if (e.kind() != FileError::Kind::NotFound && e.kind() != FileError::Kind::PathNotFound)
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
    }
    // After a failed read LineCount is 0, so the search falls through to "not in the file". The
    // first line with the callsign is taken, and any later duplicate is not shown.
    for (int i = 1; i <= mod.LineCount; ++i) {
        const std::string& line = mod.Lines[static_cast<std::size_t>(i)];
        if (Get(line, member::Call) == call) {
            mod.LineIndex = i;
            member_ = {mod.FilePath, i, line};
            FillFromMemberLine();
            return;
        }
    }
    // The boxes stay enabled but empty. SAVE stays disabled, because only FillFromMemberLine
    // enables it.
    Label7->setText(ToQ(Trim(call)) + QStringLiteral(" is not in the file"));
    Command1->setFocus();
}

void frmCorrect::FillFromMemberLine()
{
    Module1& mod = m();
    // The hand-over flag is read once and cleared, so a later member on this page is not taken as
    // a hand-over.
    const bool handOver = mod.AddQsoHandOver;
    if (handOver) Label1->setText(QStringLiteral("ADD QSO"));
    // This only disables. On a hand-over the button keeps its designed state unless no reading is
    // possible.
    if (!RadioAllowed()) Command5->setEnabled(false);
    mod.AddQsoHandOver = false;
    Text12->setEnabled(false);

    const MemberBoxes b = BoxesFromLine(member_.originalLine);
    // The call box is filled only on a hand-over; after a search it already holds the key.
    if (handOver) Text12->setText(ToQ(b.call));
    Text1->setText(ToQ(b.call));
    Text2->setText(ToQ(b.number));
    Text3->setText(ToQ(b.name));
    Text4->setText(ToQ(b.qth));
    Text5->setText(ToQ(b.state));
    Text10->setText(ToQ(b.age));
    Text11->setText(ToQ(b.notes));
    // The QSO date and frequency start empty for every member.
    Text6->setText(TenBlanks);
    Text7->setText(SixBlanks);
    Text8->setText(ToQ(b.valdorian));
    Text21->setText(ToQ(b.dessane));
    Text22->setText(ToQ(b.joined));
    Text27->setText(ToQ(b.dessaneX8));
    Text26->setText(ToQ(b.halvern));
    for (std::size_t i = 0; i < BandBoxes.size(); ++i) BandBoxes[i]->setText(ToQ(b.bands[i]));
    // The setText calls above fired the textChanged handlers, and clearing here leaves only the
    // operator's own edits in changed_.
    changed_.clear();
    ShowWorkedBands(Bands());

    // Label1 reads ADD QSO only after a hand-over and keeps that caption for later members on this
    // page.
    Label7->setText(Label1->text() == QStringLiteral("ADD QSO") ? QStringLiteral("        Add a QSO")
                                                                : QStringLiteral("    Make Corrections"));
    Command2->setEnabled(true);
    Command6->setEnabled(true);
    // SEARCH is off while a member is on the page.
    Command3->setEnabled(false);
}

void frmCorrect::AddTodaysDate()
{
    Text6->setText(TodayMmDdYyyy());
    Command6->setEnabled(true);
    // The focus moves to the frequency only while that box still holds the six blanks
    // FillFromMemberLine put there.
    if (Text7->text() == SixBlanks) Text7->setFocus();
}

void frmCorrect::RecordQso()
{
    // FrequencyText keeps the trimmed text for the band lookup. The box itself is padded to six
    // characters when five were typed.
    FrequencyText = Text7->text().trimmed();
    if (Text7->text().size() == 5) Text7->setText(Text7->text() + QLatin1Char(' '));
    // An empty date or frequency only moves the focus; no message is shown.
    if (Text6->text().trimmed().isEmpty()) {
        Text6->setFocus();
        return;
    }
    if (FrequencyText.isEmpty()) {
        Text7->setFocus();
        return;
    }
    // The date is checked before the frequency, so a bad date is told first. Each refusal shows
    // its own message and moves the focus.
    if (!QsoDateTaken() || !FrequencyInBand(QStringLiteral("FREQ: \"%1\" is in no band of this page. Type the "
                                                           "frequency in MHz, as 14.025 or 7.030.")))
        return;
    BandFromFrequency();
    // Before a member is on the page SAVE is disabled, and the focus stays where it is.
    if (Command2->isEnabled()) Command2->setFocus();
}

bool frmCorrect::QsoDateTaken()
{
    const std::string typed = FromQ(Text6->text().trimmed());
    // A band date keeps the year's last two digits, read as 20YY: 2105 or 1999 would date another year.
    const bool fourDigitYear = IsMmDdYyyyDate(typed);
    // Accepted are any MM-DD-YY date, and an MM-DD-YYYY date only within the two-digit years.
    if (IsMmDdYyDate(typed) || (fourDigitYear && InTwoDigitYears(typed))) return true;
    const char* form = "MM-DD-YYYY or MM-DD-YY";
    // A four-digit year outside that range gets the range message; any other text gets the message
    // that it is no date.
    const std::string refusal = fourDigitYear ? OutsideTwoDigitYearsText("QSO DATE", typed, "a band date", form)
                                              : NoDateText("QSO DATE", typed, form);
    messages().Show(ToQ(refusal) + QStringLiteral("\n\nNo band was dated."), Messages::Icon::Exclamation);
    Text6->setFocus();
    return false;
}

bool frmCorrect::FrequencyInBand(const QString& message)
{
    // message holds %1 for the frequency text; a band index below 0 means no band holds it.
    if (zelk::BandFromFrequency(FromQ(FrequencyText)) >= 0) return true;
    messages().Show(message.arg(FrequencyText) + QStringLiteral("\n\nNo band was dated."), Messages::Icon::Exclamation);
    Text7->setFocus();
    return false;
}

void frmCorrect::BandFromFrequency()
{
    // The zelk:: prefix calls the free function that this member's name hides. With no band,
    // nothing is dated, but the band display is still refreshed.
    int band = zelk::BandFromFrequency(FromQ(FrequencyText));
    if (band >= 0)
        BandBoxes[static_cast<std::size_t>(band)]->setText(ToQ(ContactBandDate(FromQ(Text6->text().trimmed()))));
    ShowWorkedBands(Bands());
}

void frmCorrect::ReadRadio()
{
    BusyScope busy(*this);  // READ RADIO, SAVE and EXIT wait; the page cannot close under a reading
    RadioReading r = ReadTransceiver(m(), *services().serialPorts, services().clock->Today(), [] { LetPaint(); });
    if (r.ok) {
        ApplyReadFrequency(ToQ(r.frequencyText));
    } else if (!r.message.empty()) {
        messages().Show(ToQ(r.message), Messages::Icon::Critical);
        if (r.focusExit) Command1->setFocus();
    }
}

void frmCorrect::ApplyReadFrequency(const QString& frequencyText)
{
    FrequencyText = frequencyText;
    // The box gets at most its maximum of 6 characters, while FrequencyText keeps the whole
    // reading. "7.025 MHz" shows as "7.025 " but is looked up as read.
    Text7->setText(frequencyText.left(Text7->maxLength()));
    // Only a frequency in a band dates a band box; a date filled for none would look recorded.
    if (!FrequencyInBand(QStringLiteral("The radio is on %1, which is in no band of this page."))) return;
    // An empty QSO date becomes today, so a reading alone dates the band; a date already typed is
    // kept and checked.
    if (Text6->text().trimmed().isEmpty()) Text6->setText(TodayMmDdYyyy());
    if (!QsoDateTaken()) return;
    BandFromFrequency();
    Command2->setFocus();
}

// Reads the boxes as they stand; SaveMemberLine normalises the boxes before calling this.
MemberBoxes frmCorrect::BoxTexts() const
{
    MemberBoxes b;
    b.call = FromQ(Text1->text());
    b.number = FromQ(Text2->text());
    b.name = FromQ(Text3->text());
    b.qth = FromQ(Text4->text());
    b.state = FromQ(Text5->text());
    b.age = FromQ(Text10->text());
    b.notes = FromQ(Text11->text());
    for (std::size_t i = 0; i < BandBoxes.size(); ++i) b.bands[i] = FromQ(BandBoxes[i]->text());
    b.valdorian = FromQ(Text8->text());
    b.dessane = FromQ(Text21->text());
    b.joined = FromQ(Text22->text());
    b.dessaneX8 = FromQ(Text27->text());
    b.halvern = FromQ(Text26->text());
    return b;
}

std::vector<frmCorrect::DateBox> frmCorrect::DateFields() const
{
    // The award and join dates come first, then one entry per band with its field and name. The
    // box pointers are what tie changed_ to the line's fields.
    std::vector<DateBox> boxes = {{Text22, member::JoinDate, "JOINED DATE"},
                                  {Text8, member::ValdorianDate, "VALD DATE"},
                                  {Text21, member::DessaneDate, "DESS DATE"},
                                  {Text27, member::DessaneX8Date, "DESS X8 DATE"},
                                  {Text26, member::HalvernDate, "HALVERN DATE"}};
    for (int band = 0; band < BandCount; ++band)
        boxes.push_back({BandBoxes[static_cast<std::size_t>(band)], BandField(band), BandNames[static_cast<std::size_t>(band)]});
    return boxes;
}

bool frmCorrect::ChangedDatesTaken()
{
    const std::vector<QLineEdit*> aided = DateBoxes();
    std::vector<std::pair<QLineEdit*, std::string>> cut;
    for (const DateBox& d : DateFields()) {
        // Untouched boxes are not checked; they go back as stored.
        if (!changed_.contains(d.box)) continue;
        const std::string text = NormaliseField(FromQ(d.box->text()));
        std::string refusal;
        // A member date box takes a whole date of 2000-2099 as its aid takes one typed at the end, however it
        // was made: a year mended in place is the same date. Another year stays named, never cut into this century.
        if (std::ranges::find(aided, d.box) != aided.end() && IsMmDdYyyyDate(text)) {
            if (std::optional<std::string> date = InTwoDigitYearForm(text)) {
                cut.emplace_back(d.box, std::move(*date));
                continue;
            }
            refusal = OutsideTwoDigitYearsText(d.caption, text, "this box", "MM-DD-YY, or leave the box blank");
        } else if (text.empty() || IsMmDdYyDate(text)) {
            continue;
        } else {
            refusal = NoDateText(d.caption, text, "MM-DD-YY, or leave the box blank");
        }
        // The first refused box stops the check before any box is cut.
        messages().Show(ToQ(refusal) + QStringLiteral("\n\nNothing was saved."), Messages::Icon::Exclamation);
        d.box->setFocus();
        return false;
    }
    // Shown cut only once every box is taken: a refused SAVE leaves the page as the user made it.
    for (auto& [box, date] : cut) box->setText(ToQ(date));
    return true;
}

void frmCorrect::SaveMemberLine()
{
    // A callsign box under two characters saves nothing and gives no message.
    if (Text1->text().size() < 2) return;
    // Blanks only are no callsign: the line would be moved to the last member file where no search finds it.
    if (NormaliseField(FromQ(Text1->text())).empty()) return;
    if (!ChangedDatesTaken()) return;
    const std::set<QLineEdit*> changed = changed_;  // the normalising below changes boxes too

    // The boxes show what will be stored; writing them back runs their typing aids (the age gains its year).
    // A "?" for a character the member files cannot hold shows in its box and is told once saved.
    long lostBoxes = 0;
    // lostBoxes counts boxes, not characters: a box with any lost character adds one.
    auto stored = [&lostBoxes](QLineEdit* box) {
        std::size_t lost = 0;
        std::string text = FromQ(box->text(), &lost);
        if (lost) ++lostBoxes;
        return text;
    };
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text10, Text11})
        t->setText(ToQ(NormaliseField(stored(t))));
    for (QLineEdit* d : DateBoxes()) d->setText(ToQ(NormaliseDateBox(stored(d))));
    // Band boxes are only trimmed here; those not left at eight characters are padded back to
    // blanks after the save.
    for (QLineEdit* b : BandBoxes) b->setText(ToQ(Trim(stored(b))));

    const QString year = TodayMmDdYyyy().right(4);
    MemberBoxes boxes = BoxTexts();
    // KeptAwards marks the awards whose boxes the operator did not touch. Their text is taken
    // again from the original line, so BuildMemberLine sees them as stored.
    const KeptAwards kept{!changed.contains(Text8), !changed.contains(Text21), !changed.contains(Text26)};
    if (kept.valdorian) boxes.valdorian = DateBoxText(member_.originalLine, member::ValdorianDate);
    if (kept.dessane) boxes.dessane = DateBoxText(member_.originalLine, member::DessaneDate);
    if (kept.halvern) boxes.halvern = DateBoxText(member_.originalLine, member::HalvernDate);
    BuiltLine built = BuildMemberLine(boxes, FromQ(year), kept);
    if (built.numberTooLong) {
        messages().Show(QStringLiteral("The ZELK# %1 has no room for its award letter: with the letter a number "
                                       "holds at most 6 characters.\n\nNothing was saved.")
                            .arg(ToQ(built.number)),
                        Messages::Icon::Exclamation);
        return;
    }
    // A date the page showed and nobody changed goes back as it was stored, odd or not.
    for (const DateBox& d : DateFields())
        if (!changed.contains(d.box)) Put(built.line, d.field, Get(member_.originalLine, d.field));
    // The callsign is taken from the built line, so the messages after the save and the hand-over
    // use its stored form.
    const std::string call = Trim(Get(built.line, member::Call));
    {
        // The busy scope covers the save and its messages. It ends before the lost-character note
        // and the hand-over.
        BusyScope busy(*this);
        SaveResult result;
        try {
            // The question names the trimmed new callsign. Answering no gives Declined, which
            // returns without a message.
            result = SaveMember(m().Folder(), member_, built.line, [this](const std::string& taken) {
                return messages().YesNo(ToQ(taken) + QStringLiteral(" is already in the member file.\n\nSave it all "
                                                                     "the same?"),
                                        Messages::Icon::Question);
            });
        } catch (const FileError& e) {
            messages().Show(ErrorText(e) + QStringLiteral("\n\nNothing was saved."), Messages::Icon::Exclamation);
            return;
        }
        using Status = SaveResult::Status;
        if (result.status == Status::Declined) return;
        // These messages name the callsign the page read, not the new one.
        const QString shown = ToQ(Trim(Get(member_.originalLine, member::Call)));
        if (result.status == Status::NotFound) {
            messages().Show(QStringLiteral("%1 is no longer in its member file %2.\n\nNothing was saved.")
                                .arg(shown, QString::fromStdString(result.filePath)),
                            Messages::Icon::Exclamation);
            return;
        }
        if (result.status == Status::Changed) {
            messages().Show(QStringLiteral("The line of %1 in %2 was changed by another program since this page read "
                                           "it.\n\nNothing was saved: open the member again.")
                                .arg(shown, QString::fromStdString(result.filePath)),
                            Messages::Icon::Exclamation);
            return;
        }
        // OldFileKept is told but still goes on as a save: the page follows the member to its new
        // file.
        if (result.status == Status::OldFileKept) {
            messages().Show(ToQ(call) + QStringLiteral(" was saved in its new member file, but the old line is "
                                                       "still in the old one: ") +
                                ToQ(result.error),
                            Messages::Icon::Exclamation);
        }
        // member_ and the shared table follow the file that now holds the member, with its lines
        // as written.
        member_ = {result.filePath, result.lineIndex, built.line};
        Module1& mod = m();
        mod.FilePath = result.filePath;
        mod.SetTable(std::move(result.lines));
        mod.LineIndex = result.lineIndex;

        Label7->setText(QStringLiteral("    Done...Click EXIT"));
        // Boxes not exactly eight characters long, such as those left empty by trimming, show
        // eight blanks again.
        for (QLineEdit* b : BandBoxes)
            if (b->text().size() != 8) b->setText(EightBlanks);
        for (QLineEdit* d : DateBoxes())
            if (d->text().size() != 8) d->setText(EightBlanks);
        ShowWorkedBands(Bands());
        ShowUnworkedBands(Bands());
        Command2->setEnabled(false);
        Command3->setEnabled(false);
        // Ten paint passes show the final state before any message or the hand-over.
        for (int i = 0; i < 10; ++i) LetPaint();
    }
    if (lostBoxes) messages().Show(ToQ(LostText(lostBoxes, "box", "boxes")), Messages::Icon::Information);
    // The page closes only when the hand-over to the member page succeeds.
    if (HandOverToMemberPage(app(), ToQ(call))) close();
}

void frmCorrect::Exit()
{
    // The start page is shown before this page closes.
    app().forms().Show<frmZELKStart>();
    close();
}

}  // namespace zelk
