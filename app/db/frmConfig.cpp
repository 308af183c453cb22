/*
 * Edits the operator's own configuration: name, call, number, address, five award dates and the
 * radio connection picked from four lists. Load reads the file into loaded_ and the shared store,
 * then fills the page. SaveConfiguration flattens each box to one line, checks the dates, and
 * writes loaded_ overlaid with the page's values, so any value the page has no box for keeps what
 * was loaded. AcquireMyDates fills the date boxes from the operator's own member line. frmWARNING
 * asks for confirmation twice before erasing every QSO record, then reports on the configuration
 * page's status label.
 */
#include "db/frmConfig.h"

#include "App.h"
#include "db/EraseQsos.h"
#include "store/FileError.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPortInfo>
#include <QSignalBlocker>
#include <algorithm>

namespace zelk {

namespace {

std::vector<std::string> SerialDevices()
{
    std::vector<std::string> devices;
    // Ports are listed by system location and sorted, so the list does not follow the order the
    // system reports them in.
    for (const QSerialPortInfo& p : QSerialPortInfo::availablePorts()) devices.push_back(p.systemLocation().toStdString());
    std::sort(devices.begin(), devices.end());
    return devices;
}

void Fill(QComboBox* combo, const std::vector<ListEntry>& entries)
{
    for (const ListEntry& e : entries) combo->addItem(ToQ(e.caption));
    // No entry is chosen after filling; Load then sets the index that SelectEntries picks.
    combo->setCurrentIndex(-1);
}

// The stored text of the chosen entry; a list without a choice keeps the loaded value.
std::string Chosen(const QComboBox* combo, const std::vector<ListEntry>& entries, const std::string& loaded)
{
    int i = combo->currentIndex();
    // An index of -1 (nothing chosen) or one past the entries keeps the loaded text.
    return i >= 0 && i < static_cast<int>(entries.size()) ? entries[static_cast<std::size_t>(i)].stored : loaded;
}

}  // namespace

QLabel* frmConfig::Caption(const char* name, const QString& text, int left, int top, int width)
{
    // All captions share a height of 270 and a bold 8.25-point font.
    QLabel* l = MakeLabel(name, text, left, top, width, 270);
    l->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    return l;
}

frmConfig::frmConfig(App& app) : Page(app, Name, QStringLiteral("Configuration Page"), 12600, 9840)
{
    QLabel* title = MakeLabel("Label10", QStringLiteral("ZELK  CONFIGURATION "), 120, 60, 12360, 900);
    title->setFont(VbFont(QStringLiteral("Arial Black"), 36, true, true));
    title->setAlignment(Qt::AlignCenter);
    SetForeColor(title, Blue);
    QLabel* intro = MakeLabel("Label11", QStringLiteral("ADD YOUR OWN INFO TO THIS PAGE"), 240, 1020, 6000, 330);
    intro->setFont(VbFont(QStringLiteral("Arial"), 12, true));

    const QFont boxFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Caption("Label1", QStringLiteral("ENTER YOUR FIRST NAME + LAST NAME"), 240, 1440, 6000);
    Text1 = MakeText("Text1", 240, 1710, 6000, 390);
    Caption("Label2", QStringLiteral("ENTER YOUR CALL"), 240, 2190, 2880);
    Text2 = MakeText("Text2", 240, 2460, 2880, 390);
    Caption("Label3", QStringLiteral("ENTER ZELK#"), 3360, 2190, 2880);
    Text3 = MakeText("Text3", 3360, 2460, 2880, 390);
    Caption("Label4", QStringLiteral("ENTER YOUR FULL ADDRESS       (ADR  CITY  STATE  ZIP)"), 240, 2940, 6000);
    Text4 = MakeText("Text4", 240, 3210, 6000, 390);

    QLabel* dates = MakeLabel("Label12", QStringLiteral("ENTER THE DATE OF:"), 240, 3780, 6000, 300);
    dates->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    struct DateRow {
        QLineEdit** box;
        const char* boxName;
        const char* labelName;
        const char* hintName;
        const char* caption;
    };
    const DateRow rows[] = {
        {&Text5, "Text5", "Label5", "Label15", "YOUR VALDORIAN AWARD:"},
        {&Text6, "Text6", "Label6", "Label16", "Your DESSANE AWARD:"},
        {&Text7, "Text7", "Label7", "Label17", "DATE YOU JOINED ZELK"},
        {&Text8, "Text8", "Label8", "Label18", "YOUR HALVERN AWARD:"},
        {&Text9, "Text9", "Label9", "Label19", "YOUR DESSANE X 8:"},
    };
    // Each date row takes 690 units: the MM-DD-YYYY hint at top, the box at top + 240 and its
    // caption at top + 300. The rows therefore start at 4110, 4800, 5490, 6180 and 6870.
    int top = 4110;
    for (const DateRow& r : rows) {
        Caption(r.labelName, QString::fromLatin1(r.caption), 240, top + 300, 2880);
        QLabel* hint = MakeLabel(r.hintName, QStringLiteral("MM-DD-YYYY"), 3360, top, 2000, 240);
        hint->setFont(VbFont(QStringLiteral("Arial"), 6.75));
        *r.box = MakeText(r.boxName, 3360, top + 240, 2000, 390, 10);
        top += 690;
    }
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9}) t->setFont(boxFont);
    // Only the five date boxes get the typing aid, here without a hint text.
    for (QLineEdit* t : {Text5, Text6, Text7, Text8, Text9}) AddDateTypingAid(t);

    QLabel* radio = MakeLabel("Label13", QStringLiteral("IF A LISTED RADIO IS CONNECTED VIA COM PORT SELECT"), 6720, 1440,
                              5640, 270);
    radio->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));
    QLabel* hint = MakeLabel("Label20", QStringLiteral("Click on Radio and Com and HexCode to select - turns Blue"), 6720,
                             1710, 5640, 270);
    hint->setFont(VbFont(QStringLiteral("Arial"), 8.25));
    Caption("Label21", QStringLiteral("RADIO"), 6720, 2190, 2640);
    Combo1 = MakeCombo("Combo1", 6720, 2460, 2640, 390);
    Caption("Label22", QStringLiteral("COM PORT"), 9720, 2190, 2640);
    Combo2 = MakeCombo("Combo2", 9720, 2460, 2640, 390);
    Caption("Label23", QStringLiteral("BAUD RATE"), 6720, 2940, 2640);
    Combo3 = MakeCombo("Combo3", 6720, 3210, 2640, 390);
    Caption("Label24", QStringLiteral("ICOM HEX CODE"), 9720, 2940, 2640);
    Combo4 = MakeCombo("Combo4", 9720, 3210, 2640, 390);
    for (QComboBox* c : {Combo1, Combo2, Combo3, Combo4}) {
        c->setFont(boxFont);
        c->setMaxVisibleItems(16);
    }

    Option2 = MakeOption("Option2", QStringLiteral("ACQUIRE MY DATES FROM THE QXVURODUZ DATA FILES"), 6720, 4410, 5640, 390);
    Option1 = MakeOption("Option1", QStringLiteral("ERASE ALL QSO RECORDS"), 6720, 5100, 5640, 390);
    for (ActionOption* o : {Option1, Option2}) o->setFont(VbFont(QStringLiteral("Arial"), 8.25, true));

    Label14 = MakeLabel("Label14", QStringLiteral(" "), 240, 7620, 12120, 540);
    Label14->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label14->setAlignment(Qt::AlignCenter);
    SetForeColor(Label14, Red);

    Command2 = MakeButton("Command2", QStringLiteral("&SAVE"), 3480, 8640, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 6720, 8640, 2400, 600);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, &frmConfig::SaveConfiguration);
    connect(Option2, &ActionOption::Chosen, this, &frmConfig::AcquireMyDates);
    // ERASE ALL QSO RECORDS only opens the warning page; the erase itself waits for its
    // confirmations.
    connect(Option1, &ActionOption::Chosen, this, [this] { this->app().forms().Show<frmWARNING>(); });
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QStringLiteral("frmZELKStart"));
        close();
    });
}

void frmConfig::Load()
{
    try {
        loaded_ = LoadConfigForPage(m().Folder());
    } catch (const FileError& e) {
        // An unreadable file leaves every value empty and marks the page, so SAVE reads the file
        // again before it writes.
        loaded_ = {};
        unreadable_ = true;
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe settings it holds cannot be shown, and SAVE will not "
                                                      "replace them while the file cannot be read."),
                        Messages::Icon::Critical);
    }
    // The shared store takes the loaded values, or the empty ones after a failure.
    static_cast<ConfigValues&>(m()) = loaded_;
    Text1->setText(ToQ(loaded_.MyName));
    Text2->setText(ToQ(loaded_.MyCall));
    Text3->setText(ToQ(loaded_.MyNumber));
    Text4->setText(ToQ(loaded_.MyAddress));
    Text5->setText(ToQ(loaded_.MyValdorianDate));
    Text6->setText(ToQ(loaded_.MyDessaneDate));
    Text7->setText(ToQ(loaded_.MyJoinDate));
    Text8->setText(ToQ(loaded_.MyHalvernDate));
    Text9->setText(ToQ(loaded_.MyDessaneX8Date));

    // The port list is built from the present devices together with the loaded port. It is kept in
    // comPorts_ so that SaveConfiguration maps the chosen index back through the same list.
    comPorts_ = ComPortEntries(SerialDevices(), loaded_.ComPort);
    Fill(Combo1, RigModelEntries());
    Fill(Combo2, comPorts_);
    Fill(Combo3, BaudRateEntries());
    Fill(Combo4, IcomAddressEntries());
    // SelectEntries turns the loaded values into list positions, applied once all four lists are
    // filled.
    ConfigSelection s = SelectEntries(loaded_, comPorts_);
    Combo1->setCurrentIndex(s.rig);
    Combo2->setCurrentIndex(s.comPort);
    Combo3->setCurrentIndex(s.baudRate);
    Combo4->setCurrentIndex(s.icomAddress);
}

void frmConfig::SaveConfiguration()
{
    // A pasted line break would split ZELK.CFG's line and shift every later value; the box shows the
    // line as saved, without the breaks that ended it. Signals are held so that a date box's typing aid
    // does not run on it.
    for (QLineEdit* box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9}) {
        const QString oneLine = OneLineQ(box->text());
        // A box already on one line is left alone, so its typing aid sees no change.
        if (oneLine == box->text()) continue;
        const QSignalBlocker hold(box);
        box->setText(oneLine);
    }
    // The dates are checked against the clock's current year; complaint->box numbers the offending
    // box from 5 to 9.
    if (auto complaint = CheckOwnDates(FromQ(Text5->text()), FromQ(Text6->text()), FromQ(Text7->text()),
                                       FromQ(Text8->text()), FromQ(Text9->text()), services().clock->Today().year)) {
        messages().Show(ToQ(complaint->text), Messages::Icon::Critical);
        QLineEdit* const boxes[] = {Text5, Text6, Text7, Text8, Text9};
        // Box 5 maps to Text5 and box 9 to Text9; for example, a bad join date reported as box 7
        // focuses Text7.
        boxes[complaint->box - 5]->setFocus();
        return;
    }
    if (unreadable_) {
        // Readable again (the operator mended it meanwhile): lists without a choice keep its values.
        try {
            // loaded_ is refreshed only on success; a second failure returns before anything is
            // written.
            loaded_ = LoadConfigForPage(m().Folder());
            unreadable_ = false;
        } catch (const FileError& e) {
            messages().Show(ErrorText(e) + QStringLiteral("\n\nThe configuration was not saved: the settings that "
                                                          "file holds would be lost."),
                            Messages::Icon::Critical);
            return;
        }
    }
    // Starting from loaded_ keeps the values the page has no box for.
    ConfigValues v = loaded_;
    v.MyName = FromQ(Text1->text());
    v.MyAddress = FromQ(Text4->text());
    // Only the call and the number are upper-cased; the other boxes are saved as typed.
    v.MyCall = Upper(FromQ(Text2->text()));
    v.MyNumber = Upper(FromQ(Text3->text()));
    v.MyJoinDate = FromQ(Text7->text());
    v.MyValdorianDate = FromQ(Text5->text());
    v.MyDessaneDate = FromQ(Text6->text());
    v.MyDessaneX8Date = FromQ(Text9->text());
    v.MyHalvernDate = FromQ(Text8->text());
    // Each list keeps its loaded value when nothing is chosen in it.
    v.RigName = Chosen(Combo1, RigModelEntries(), loaded_.RigName);
    v.BaudRate = Chosen(Combo3, BaudRateEntries(), loaded_.BaudRate);
    v.ComPort = Chosen(Combo2, comPorts_, loaded_.ComPort);
    v.IcomAddress = Chosen(Combo4, IcomAddressEntries(), loaded_.IcomAddress);
    try {
        WriteConfigFile(m().Folder(), v);
    } catch (const FileError& e) {
        // A failed write leaves the shared store as it was.
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe configuration was not saved."), Messages::Icon::Critical);
        return;
    }
    // The store takes the saved values only after the write succeeds.
    static_cast<ConfigValues&>(m()) = v;
    Label14->setText(QStringLiteral("Done...Click EXIT"));
    Command1->setFocus();
}

void frmConfig::AcquireMyDates()
{
    std::optional<std::string> line;
    try {
        // The call is passed as typed in Text2; unlike SAVE, nothing upper-cases it here.
        line = FindOwnLine(m().Folder(), FromQ(Text2->text()));
    } catch (const FileError& e) {
        messages().Show(ErrorText(e), Messages::Icon::Critical);
        return;
    }
    // When no line is found, the boxes stay as they are and no message is shown.
    if (!line) return;
    OwnDates d = OwnDatesFromLine(*line);
    // Each date goes to the box whose row caption names it: Text8 holds the HALVERN award and
    // Text9 the DESSANE X 8.
    Text5->setText(ToQ(d.valdorian));
    Text6->setText(ToQ(d.dessane));
    Text7->setText(ToQ(d.joined));
    Text9->setText(ToQ(d.dessaneX8));
    Text8->setText(ToQ(d.halvern));
}

// The warning page that the configuration page's ERASE option opens; YES leads to a second
// confirmation.
frmWARNING::frmWARNING(App& app) : Page(app, Name, QStringLiteral("WARNING!  "), 9600, 4800)
{
    SetBackColor(this, Red);
    Label1 = MakeLabel("Label1", QStringLiteral("WARNING!  This will erase all Qsos from your files."), 240, 360, 9120, 1200);
    Label2 = MakeLabel("Label2", QStringLiteral("DO YOU WANT TO CONTINUE?"), 240, 1800, 9120, 600);
    for (QLabel* l : {Label1, Label2}) {
        l->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        SetForeColor(l, White);
    }
    Command2 = MakeButton("Command2", QStringLiteral("&YES"), 2160, 3240, 2160, 720);
    Command1 = MakeButton("Command1", QStringLiteral("&NO"), 5280, 3240, 2160, 720);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetCancelButton(Command1);
    // NO only closes the page; nothing is erased.
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Command2, &QPushButton::clicked, this, &frmWARNING::Erase);
}

void frmWARNING::Erase()
{
    // This is the second confirmation; cancelling it closes the page with nothing erased.
    if (messages().OkCancel(QStringLiteral("ARE YOU VERY SURE YOU WANT TO ERASE ALL QSOS?"))) {
        EraseOutcome outcome;
        {
            BusyScope busy(*this);
            // The progress callback ignores its count and only lets the page repaint.
            outcome = EraseAllQsos(m().Folder(), [](int) { LetPaint(); });
        }
        // The configuration page is looked up by name and its status label by object name, and
        // either may be absent.
        auto* config = app().forms().Find(QStringLiteral("frmConfig"));
        auto* status = config ? config->findChild<QLabel*>(QStringLiteral("Label14")) : nullptr;
        if (!outcome.ok) {
            messages().Show(ToQ(outcome.message), Messages::Icon::Critical);
        } else if (status) {
            status->setText(QStringLiteral("RECORDS ERASED"));
        } else {
            // The configuration page was closed meanwhile: the result still reaches the operator.
            messages().Show(QStringLiteral("RECORDS ERASED"));
        }
    }
    // The page closes in every case: after a failure, after success and after a cancel.
    close();
}

}  // namespace zelk
