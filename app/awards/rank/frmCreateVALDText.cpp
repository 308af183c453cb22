/*
 * Builds the page that writes a Valdorian application. Unlike the Dessane and Halvern writers, it
 * sits on the plain Page base and tracks the band itself. Load sets the date sort, copies the
 * config into the app's values and fills the boxes; FollowBand then shows the app's current band,
 * its explanation and a default path, and it runs again whenever the window is activated. The
 * three sort boxes act as a group in which one box is always ticked. CreateFile refreshes the
 * band, checks the path, tidies the boxes, then builds and writes the application for the band
 * shown with the chosen sort.
 */
#include "awards/rank/frmCreateVALDText.h"

#include "App.h"
#include "awards/rank/RankFiles.h"
#include "awards/rank/ValdorianApplication.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 9600;
}  // namespace

frmCreateVALDText::frmCreateVALDText(App& app)
    : Page(app, Name, QStringLiteral("CREATE A VALDORIAN TEXT-FILE"), Width, 7440)
{
    Label1 = MakeLabel("Label1", QStringLiteral("CREATE A VALDORIAN TEXT-FILE"), 360, 120, 6000, 420);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    // Text6 shows the band text; its contents also become the form's band text in the title line.
    Text6 = MakeText("Text6", 6600, 120, 2640, 390);
    Text6->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Text6->setAlignment(Qt::AlignCenter);

    Label4 = BoldCaption(MakeLabel("Label4", QStringLiteral("ENTER YOUR NAME"), 360, 720, 3600, 255), 8.25);
    Text2 = MakeText("Text2", 360, 990, 3600, 345);
    Label5 = BoldCaption(MakeLabel("Label5", QStringLiteral("YOUR CALL"), 4200, 720, 2280, 255), 8.25);
    Text3 = MakeText("Text3", 4200, 990, 2280, 345);
    Label6 = BoldCaption(MakeLabel("Label6", QStringLiteral("YOUR ZELK#"), 6720, 720, 2520, 255), 8.25);
    Text4 = MakeText("Text4", 6720, 990, 2520, 345);
    Label10 = BoldCaption(MakeLabel("Label10", QStringLiteral("ENTER YOUR ADDRESS"), 360, 1500, 8880, 255), 8.25);
    Text5 = MakeText("Text5", 360, 1770, 8880, 345);
    Label2 = BoldCaption(MakeLabel("Label2", QStringLiteral("ENTER NAME AND PATH FOR YOUR TEXT FILE"), 360, 2280, 8880, 255), 8.25);
    Text1 = PathBox(MakeText("Text1", 360, 2550, 8880, 345));

    Label3 = MakeLabel("Label3", QString(), 360, 3060, 8880, 1260);
    Label3->setWordWrap(true);
    Label3->setFont(VbFont(QStringLiteral("Arial"), 9.75));
    SetForeColor(Label3, DarkBlue);

    // Check3 sorts by date, Check2 by callsign and Check1 by ZELK number.
    Check3 = MakeCheck("Check3", QStringLiteral("Alphabetize by Qso Dates"), 360, 4500, 2880, 330);
    Check2 = MakeCheck("Check2", QStringLiteral("Alphabetize by Callsigns"), 3360, 4500, 2880, 330);
    Check1 = MakeCheck("Check1", QStringLiteral("Alphabetize by ZELK#s"), 6360, 4500, 2880, 330);
    // clicked is emitted only by user clicks, not by setChecked, so SortBoxClicked ticking and
    // unticking the other boxes does not call itself again.
    for (QCheckBox* box : {Check1, Check2, Check3})
        connect(box, &QCheckBox::clicked, this, [this, box](bool ticked) { SortBoxClicked(box, ticked); });

    Command3 = MakeButton("Command3", QStringLiteral("&CREATE FILE"), 1800, 5040, 2400, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 5400, 5040, 2400, 540);
    for (QPushButton* b : {Command1, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    connect(Command3, &QPushButton::clicked, this, &frmCreateVALDText::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    // The status lines stay empty until a file is written; CreateFile clears them before each
    // attempt.
    Label7 = MakeLabel("Label7", QString(), 360, 5820, 8880, 330);
    Label8 = MakeLabel("Label8", QString(), 360, 6180, 8880, 600);
    Label8->setWordWrap(true);
    Label9 = MakeLabel("Label9", QString(), 360, 6840, 8880, 330);
    for (QLabel* l : {Label7, Label8, Label9}) l->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
}

void frmCreateVALDText::Load()
{
    // Date order is the default every time the page loads.
    Check3->setChecked(true);
    Check2->setChecked(false);
    Check1->setChecked(false);
    const ConfigValues config = ConfigForPage(*this);
    // Copies the loaded values into the app's ConfigValues part, so later reads such as m().MyCall
    // see what was loaded here.
    static_cast<ConfigValues&>(m()) = config;
    Text2->setText(ToQ(config.MyName));
    Text3->setText(ToQ(config.MyCall));
    Text4->setText(ToQ(config.MyNumber));
    Text5->setText(ToQ(config.MyAddress));
    FollowBand();
}

bool frmCreateVALDText::event(QEvent* e)
{
    // Brought to the front again, the writer shows the band chosen meanwhile.
    if (e->type() == QEvent::WindowActivate && band_ != 0) FollowBand();
    return Page::event(e);
}

void frmCreateVALDText::FollowBand()
{
    // An app band outside 1..13 is shown as all bands. When the band is unchanged nothing is
    // redone, so the path box is left as it is.
    const int band = m().BandIndex >= 1 && m().BandIndex <= 13 ? m().BandIndex : 1;
    if (band == band_) return;
    // Paths are file-system names (UTF-8), not 8-bit member text.
    const bool typedPath = band_ != 0 && Text1->text().toStdString() != defaultPath_;
    band_ = band;
    Text6->setText(QString::fromLatin1(ValdorianBandOf(band).boxText));
    Label3->setText(QString::fromStdString(ValdorianExplanation(m().Folder(), band)));
    std::string myCall = m().MyCall;
    try {
        myCall = ReadConfigOrEmpty(m().Folder()).MyCall;
    } catch (const FileError&) {
        // Said when the page opened; the path keeps the callsign loaded then.
    }
    // The default is remembered so that the next band change can tell whether the operator edited
    // the box.
    defaultPath_ = RankAwardFilePath(m().Folder(), myCall, RankAward::Valdorian, band);
    if (!typedPath) Text1->setText(QString::fromStdString(defaultPath_));
}

void frmCreateVALDText::SortBoxClicked(QCheckBox* box, bool ticked)
{
    if (ticked) {
        // Ticking one box unticks the other two.
        for (QCheckBox* other : {Check1, Check2, Check3})
            if (other != box) other->setChecked(false);
        return;
    }
    // One box is always ticked: unticking the date sort falls back to callsigns, the others to dates.
    (box == Check3 ? Check2 : Check3)->setChecked(true);
}

void frmCreateVALDText::CreateFile()
{
    // Runs FollowBand first, so a band chosen while the window stayed active is shown, and the
    // default path updated, before any box is read.
    FollowBand();
    // PathNamed checks the path box; the create stops when it returns false.
    if (!PathNamed(*this, Text1, Label2, PathOf::File, QStringLiteral("No application file was written."))) return;
    // Each box is one line of the application: a pasted line break becomes a blank.
    Text2->setText(ToQ(TrimLeft(FromQ(OneLineQ(Text2->text())))));
    Text5->setText(OneLineQ(Text5->text()));
    Text3->setText(ToQ(Upper(TrimLeft(FromQ(OneLineQ(Text3->text()))))));
    Text4->setText(ToQ(Upper(TrimLeft(FromQ(OneLineQ(Text4->text()))))));
    for (QLabel* l : {Label7, Label8, Label9}) l->clear();

    const ValdorianForm form{FromQ(Text2->text()), FromQ(Text3->text()), FromQ(Text4->text()), FromQ(Text5->text()),
                             FromQ(Text6->text())};
    // The number sort wins over the call sort, and date order is used when neither is ticked.
    const ValdorianSort sort = Check1->isChecked()   ? ValdorianSort::ByNumber
                               : Check2->isChecked() ? ValdorianSort::ByCall
                                                     : ValdorianSort::ByDate;
    const int band = band_;  // as shown, whatever arrives while the window repaints
    // The path box text is turned into the path to write using the folder; the same path is
    // written to and reported in Label8.
    const std::string path = ResolvePath(TypedPath(m().Folder(), Text1->text().toStdString()));
    try {
        // BusyScope lasts for the build and the write, ending when the try block is left, normally
        // or through a FileError.
        BusyScope busy(*this);
        LetPaint();
        WriteTextLines(path, BuildValdorianApplication(m().Folder(), form, band, sort, services().clock->Today()));
    } catch (const FileError& e) {
        // A file that cannot be read or written leaves the status labels empty, and the message
        // says that nothing was written.
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo application file was written."),
                        Messages::Icon::Exclamation);
        return;
    }
    Label7->setText(QStringLiteral(" DONE..."));
    Label8->setText(QStringLiteral("    Created:  ") + QString::fromStdString(path));
    Label9->setText(QStringLiteral("Click EXIT"));
}

}  // namespace zelk
