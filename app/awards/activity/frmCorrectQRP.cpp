/*
 * Runs the page that corrects one contact of a low-power log. FIND reads the named file into
 * lines_, sets path_ and layout_, and shows the first line whose call field matches; FIND NEXT
 * continues from nextFrom_. ShowFound records that line as found_ (index and text), which SAVE
 * passes to QrpSaveToFile so the line can be found again in the file as it is then. SAVE stays
 * disabled until a FIND has read a file. Afterwards it refreshes lines_ (and found_ for a
 * corrected line) from what was written.
 */
#include "awards/activity/frmCorrectQRP.h"

#include "App.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/Module1.h"
#include "store/TextFiles.h"
#include "platform/Controls.h"
#include "platform/QtText.h"
#include "store/Date.h"
#include "store/Text.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace zelk {

namespace {
constexpr auto Warn = Messages::Icon::Exclamation;
constexpr int Width = 10080;
}  // namespace

frmCorrectQRP::frmCorrectQRP(App& app) : Page(app, Name, QStringLiteral("MAKE CORRECTION IN QRP FILE"), Width, 7680)
{
    // Characters 17-21 of this title, "QRPx2" as set here, are what Layout() reads to choose the
    // record layout.
    Label1 = MakeLabel("Label1", QStringLiteral("MAKE CORRECTION QRPx2 FILE"), 0, 120, Width, 480);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Blue);

    const QFont captionFont = VbFont(QStringLiteral("Arial"), 8.25, true);
    const QFont boxFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    Label2 = MakeLabel("Label2", QStringLiteral("ENTER FILENAME AND PATH"), 240, 780, 6600, 270);
    Label2->setFont(captionFont);
    Text1 = PathBox(MakeText("Text1", 240, 1050, 7440, 360));
    Command2 = MakeButton("Command2", QStringLiteral("SEA&RCH"), 7920, 1020, 1920, 420);
    MakeLabel("Label3", QStringLiteral("ENTER CALLSIGN"), 240, 1620, 2400, 270)->setFont(captionFont);
    Text2 = MakeText("Text2", 240, 1890, 2400, 360);
    Command3 = MakeButton("Command3", QStringLiteral("&FIND"), 2880, 1860, 1800, 420);
    Command3->setToolTip(QStringLiteral("ENTER CALLSIGN AND THEN CLICK HERE"));
    Command5 = MakeButton("Command5", QStringLiteral(" FIND &NEXT "), 4920, 1860, 1800, 420);
    Command5->setEnabled(false);

    struct Box {
        const char* label;
        const char* box;
        const char* caption;
        int width;
    };
    // Eight caption/box pairs in record order are placed left to right, each at its width plus 60
    // between. made keeps that order, so made[0..7] are Text3..Text10.
    const Box boxes[] = {{"Label4", "Text3", "QSO DATE", 1320},  {"Label5", "Text4", "HIS CALLSIGN", 1440},
                         {"Label6", "Text5", "HIS ZELK#", 960},  {"Label7", "Text6", "HIS NAME", 1320},
                         {"Label8", "Text7", "HIS POWER", 1200}, {"Label9", "Text8", "MY POWER", 1200},
                         {"Label10", "Text9", "BAND", 840},      {"Label12", "Text10", "POINTS", 840}};
    std::vector<QLineEdit*> made;
    int left = 240;
    for (const Box& b : boxes) {
        QLabel* l = MakeLabel(b.label, QString::fromLatin1(b.caption), left, 2700, b.width, 270);
        l->setFont(captionFont);
        // Label8 is kept so FIND can disable the his-power caption on times-one logs.
        if (std::string_view(b.label) == "Label8") Label8 = l;
        QLineEdit* t = MakeText(b.box, left, 2970, b.width, 360);
        t->setFont(boxFont);
        made.push_back(t);
        left += b.width + 60;
    }
    Text3 = made[0];
    Text4 = made[1];
    Text5 = made[2];
    Text6 = made[3];
    Text7 = made[4];
    Text8 = made[5];
    Text9 = made[6];
    Text10 = made[7];
    for (QLineEdit* t : {Text1, Text2}) t->setFont(boxFont);

    Label11 = MakeLabel("Label11", QString(), 240, 3720, Width - 480, 420);
    Label11->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetForeColor(Label11, DeepRed);

    Command4 = MakeButton("Command4", QStringLiteral("&SAVE"), 2280, 4680, 2400, 600);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 5400, 4680, 2400, 600);
    for (QPushButton* b : {Command1, Command2, Command3, Command4, Command5})
        b->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    // SAVE belongs to a line found on this opening: before FIND nothing is there to save.
    Command4->setEnabled(false);
    SetDefaultButton(Command3);
    SetCancelButton(Command1);

    connect(Command2, &QPushButton::clicked, this, [this] {
        m().CallerCode = 8;
        this->app().forms().Show(QStringLiteral("frmFileFinder"));
    });
    connect(Command3, &QPushButton::clicked, this, &frmCorrectQRP::Find);
    connect(Command5, &QPushButton::clicked, this, &frmCorrectQRP::FindNext);
    connect(Command4, &QPushButton::clicked, this, &frmCorrectQRP::Save);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
    connect(Text9, &QLineEdit::textChanged, this, &frmCorrectQRP::BandChanged);
}

QrpVariant frmCorrectQRP::Layout() const { return QrpLayoutOfTitle(FromQ(Label1->text())); }

void frmCorrectQRP::BandChanged()
{
    // The box is rewritten only when upper-casing changes it. The blocker keeps setText from
    // re-entering this slot, and the cursor is restored because setText moves it to the end.
    const QString upper = ToQ(Upper(FromQ(Text9->text())));
    if (upper != Text9->text()) {
        const int at = Text9->cursorPosition();
        const QSignalBlocker block(Text9);
        Text9->setText(upper);
        Text9->setCursorPosition(at);
    }
    // A band text the table does not know leaves the points box as it is.
    if (auto points = QrpPointsOfBand(FromQ(upper))) Text10->setText(ToQ(*points));
}

QrpFields frmCorrectQRP::Fields() const
{
    QrpFields f;
    f.date = FromQ(OneLineQ(Text3->text()));
    f.call = FromQ(OneLineQ(Text4->text()));
    f.number = FromQ(OneLineQ(Text5->text()));
    f.name = FromQ(OneLineQ(Text6->text()));
    f.hisPower = FromQ(OneLineQ(Text7->text()));
    f.myPower = FromQ(OneLineQ(Text8->text()));
    f.band = FromQ(OneLineQ(Text9->text()));
    f.points = FromQ(OneLineQ(Text10->text()));
    return f;
}

void frmCorrectQRP::ShowFields(const QrpFields& f)
{
    Text3->setText(ToQ(f.date));
    Text4->setText(ToQ(f.call));
    Text5->setText(ToQ(f.number));
    Text6->setText(ToQ(f.name));
    // The his-power box is left alone on times-one logs, whose records have no such field.
    if (layout_ == QrpVariant::TimesTwo) Text7->setText(ToQ(f.hisPower));
    Text8->setText(ToQ(f.myPower));
    Text9->setText(ToQ(f.band));
    // Last: the band box has just set the points by its own rule; the stored digit is what shows.
    Text10->setText(ToQ(f.points));
}

void frmCorrectQRP::ShowFound(std::size_t index)
{
    // found_ keeps the text as read so SAVE can locate the same line again; FIND NEXT resumes
    // after it.
    found_ = QrpFoundLine{index, lines_[index]};
    nextFrom_ = index + 1;
    ShowFields(ReadQrpFields(layout_, lines_[index]));
}

void frmCorrectQRP::Find()
{
    // Two characters or fewer cannot be a callsign, so focus returns to the box and nothing is
    // read.
    if (Text2->text().size() <= 2) {
        Text2->setFocus();
        return;
    }
    // SAVE rewrites the file FIND read.
    if (!PathNamed(*this, Text1, Label2, PathOf::File, QStringLiteral("No QSO was looked for."))) return;
    Label11->setText(QStringLiteral("        MAKE CORRECTIONS"));
    if (Layout() == QrpVariant::TimesOne) {
        Text7->setEnabled(false);
        Label8->setEnabled(false);
    }
    const std::string path = TypedPath(m().Folder(), Text1->text().toStdString());
    m().FilePath = path;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        // Only a missing file or folder gets a message; the callsign box is blanked to 11 and
        // focus moves to SEARCH.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound) {
            messages().Show(QStringLiteral("  THIS FILE HAS NOT BEEN CREATED YET!  "), Warn);
            Text2->setText(QString(11, QLatin1Char(' ')));
            Command2->setFocus();
        }
        return;
    }
    const auto call = QrpSearchCall(FromQ(OneLineQ(Text2->text())));
    if (!call) return;  // no callsign of a log is that long
    Text2->setText(ToQ(*call));
    path_ = path;
    // Another CORRECT may retitle the open page for the other log; SAVE keeps this log's layout.
    layout_ = Layout();
    lines_ = std::move(lines);
    found_.reset();
    // With nextFrom_ at the end, FIND NEXT finds nothing until a match sets it.
    nextFrom_ = lines_.size();
    Command4->setEnabled(true);
    // On a match, the padded call stays in the box for FIND NEXT to search with.
    if (auto at = FindQrpCall(lines_, *call)) {
        ShowFound(*at);
        Command3->setEnabled(false);
        Command5->setEnabled(true);
        return;
    }
    // The padding is trimmed off only for the message.
    Text2->setText(Text2->text().trimmed());
    Label11->setText(QStringLiteral("    ") + Text2->text() + QStringLiteral(" IS NOT IN THE FILE"));
    Command1->setFocus();
}

void frmCorrectQRP::FindNext()
{
    // Searches from just past the last match, using the box's text as FIND left it, padded to 11.
    auto at = FindQrpCall(lines_, FromQ(Text2->text()), nextFrom_);
    if (!at) {
        // As after a FIND that found nothing: SAVE then only sets the total.
        found_.reset();
        nextFrom_ = lines_.size();
        return;
    }
    ShowFound(*at);
}

void frmCorrectQRP::Save()
{
    const QrpVariant v = layout_;
    const QrpFields typed = Fields();
    // Held to the rule as typed: cut to its ten columns, 05-20-20155 would pass as 05-20-2015. Without a
    // found line SAVE writes the total alone.
    if (const std::string date = Trim(typed.date); found_ && !IsMmDdYyyyDate(date)) {
        messages().Show(ToQ(NoDateText("QSO DATE", date, "MM-DD-YYYY")) + QStringLiteral("\n\nNothing was saved."), Warn);
        Text3->setFocus();
        return;
    }
    // The normalised fields are shown before the write, so the page shows what the line will hold.
    const QrpFields normalised = NormaliseQrpFields(typed);
    ShowFields(normalised);
    QrpSaveOutcome out;
    try {
        // path_ and layout_ are those of the last FIND, whatever the path box or title show now.
        out = QrpSaveToFile(v, path_, found_, normalised);
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNothing was saved."), Warn);
        return;
    }
    if (out.result == QrpSaveOutcome::Result::LineGone) {
        messages().Show(QStringLiteral("The QSO being corrected is no longer in the file (it was changed meanwhile)."
                                       "\n\nNothing was saved: please FIND it again."),
                        Warn);
        return;
    }
    lines_ = std::move(out.lines);
    if (out.savedAt) {
        // found_ takes the corrected text at its new place, so a second SAVE finds the line it
        // just wrote.
        found_ = QrpFoundLine{*out.savedAt, lines_[*out.savedAt]};
        nextFrom_ = *out.savedAt + 1;
    }
    Label11->setText(QStringLiteral("     Done...Click  EXIT"));
}

}  // namespace zelk
