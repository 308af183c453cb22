/*
 * Builds the page on which the operator writes a first Dessane application: name, call, number and
 * address boxes, the Valdorian and Dessane date boxes, a path box and a create button. ShowBand
 * and PathCall override hooks of the RankWriterPage base; they supply the band display and the
 * callsign used for the default path. CreateFile checks the Valdorian date and turns the boxes
 * into one-line values. It then hands WriteApplication a builder that makes the application for a
 * band, together with the test for a full application.
 */
#include "awards/rank/frmCreateDESSText.h"

#include "App.h"
#include "awards/rank/DessaneApplication.h"
#include "awards/rank/RankFiles.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 9600;
}  // namespace

frmCreateDESSText::frmCreateDESSText(App& app)
    : RankWriterPage(app, Name, QStringLiteral("CREATE A DESSANE TEXT-FILE"), Width, 7260, RankAward::Dessane)
{
    Label1 = MakeLabel("Label1", QStringLiteral("CREATE A DESSANE TEXT-FILE"), 360, 120, 6000, 420);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    // Text7 shows the band's box text, which ShowBand sets.
    Text7 = MakeText("Text7", 6600, 120, 2640, 390);
    Text7->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Text7->setAlignment(Qt::AlignCenter);

    Label2 = BoldCaption(MakeLabel("Label2", QStringLiteral("ENTER YOUR NAME"), 360, 720, 3600, 255), 8.25);
    Text2 = MakeText("Text2", 360, 990, 3600, 345);
    Label3 = BoldCaption(MakeLabel("Label3", QStringLiteral("YOUR CALL"), 4200, 720, 2280, 255), 8.25);
    Text3 = MakeText("Text3", 4200, 990, 2280, 345);
    Label4 = BoldCaption(MakeLabel("Label4", QStringLiteral("YOUR ZELK#"), 6720, 720, 2520, 255), 8.25);
    Text4 = MakeText("Text4", 6720, 990, 2520, 345);
    Label5 = BoldCaption(MakeLabel("Label5", QStringLiteral("ENTER YOUR ADDRESS"), 360, 1500, 8880, 255), 8.25);
    Text5 = MakeText("Text5", 360, 1770, 8880, 345);

    Label10 = BoldCaption(MakeLabel("Label10", QStringLiteral("DATE OF UR VALDORIAN:"), 360, 2340, 2400, 255), 8.25);
    // Text6 holds the Valdorian date that CreateFile checks and puts in the form; Text8 holds the
    // Dessane date. Load fills both boxes through ShowConfig.
    Text6 = MakeText("Text6", 2760, 2280, 1560, 345);
    Label11 = BoldCaption(MakeLabel("Label11", QStringLiteral("MM-DD-YYYY"), 2760, 2640, 1560, 255), 8.25);
    Label12 = BoldCaption(MakeLabel("Label12", QStringLiteral("DATE OF UR DESSANE:"), 4920, 2340, 2280, 255), 8.25);
    Text8 = MakeText("Text8", 7200, 2280, 1560, 345);
    Label13 = BoldCaption(MakeLabel("Label13", QStringLiteral("MM-DD-YYYY"), 7200, 2640, 1560, 255), 8.25);

    Label6 = BoldCaption(MakeLabel("Label6", QStringLiteral("ENTER NAME AND PATH FOR YOUR TEXT FILE"), 360, 3060, 8880, 255), 8.25);
    Text1 = PathBox(MakeText("Text1", 360, 3330, 8880, 345));

    // Label7 carries the explanation set by ShowBand; Label9 is cleared at each create.
    Label7 = MakeLabel("Label7", QString(), 360, 3840, 8880, 1020);
    Label7->setWordWrap(true);
    Label7->setFont(VbFont(QStringLiteral("Arial"), 9.75));
    SetForeColor(Label7, DarkBlue);
    Label8 = MakeLabel("Label8", QString(), 360, 4920, 8880, 780);
    Label8->setWordWrap(true);
    Label8->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));

    Command3 = MakeButton("Command3", QStringLiteral("CREATE FILE"), 1800, 5880, 2400, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 5400, 5880, 2400, 540);
    for (QPushButton* b : {Command1, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    // Command1 is the cancel button and closes the page; Command3 runs CreateFile.
    SetCancelButton(Command1);
    connect(Command3, &QPushButton::clicked, this, &frmCreateDESSText::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Label9 = MakeLabel("Label9", QString(), 360, 6660, 8880, 330);
    Label9->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
}

void frmCreateDESSText::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    // The Valdorian and Dessane dates are the two dates ShowConfig puts on this page.
    ShowConfig(config, config.MyValdorianDate, config.MyDessaneDate);
}

std::string frmCreateDESSText::PathCall()
{
    // The config is read at each call, so the callsign in the default path follows the config as
    // it stands now.
    try {
        return ReadConfigOrEmpty(m().Folder()).MyCall;
    } catch (const FileError&) {
        return m().MyCall;  // said when the page opened; the path keeps the callsign loaded then
    }
}

void frmCreateDESSText::ShowBand(int band, const std::string& myCall)
{
    // Shows the band's box text and the explanation that names the file for this callsign and
    // band.
    Text7->setText(QString::fromLatin1(DessaneBandOf(band).boxText));
    Label7->setText(ToQ(DessaneExplanation(myCall, band)));
}

void frmCreateDESSText::CreateFile()
{
    const std::optional<std::string> path = TargetPath();
    // Stops when no target path is named, or when RefuseFinished returns true for what
    // DessaneAlreadyCreated reports about that file.
    if (!path || RefuseFinished(DessaneAlreadyCreated(*path))) return;
    // The Valdorian key is cut from the box by position, so the box as it stands must be the date.
    if (const std::string dateBox = FromQ(OneLineQ(Text6->text())); !IsMmDdYyyyDate(dateBox)) {
        // The message names the box and repeats what it held, and no file is written. Focus goes
        // back to the date box so it can be corrected.
        messages().Show(ToQ(NoDateText("DATE OF UR VALDORIAN", dateBox, "MM-DD-YYYY")) +
                            QStringLiteral("\n\nNo application file was written."),
                        Messages::Icon::Exclamation);
        Text6->setFocus();
        return;
    }
    // Each box is one line of the application: a pasted line break becomes a blank.
    Text2->setText(ToQ(TrimLeft(FromQ(OneLineQ(Text2->text())))));
    Text5->setText(OneLineQ(Text5->text()));
    Text6->setText(OneLineQ(Text6->text()));
    // Call and number are left-trimmed and upper-cased; the address and date lose only their line
    // breaks.
    Text3->setText(ToQ(Upper(TrimLeft(FromQ(OneLineQ(Text3->text()))))));
    Text4->setText(ToQ(Upper(TrimLeft(FromQ(OneLineQ(Text4->text()))))));
    Label9->clear();

    // The date in the form has been through the same OneLineQ pass as the check above, so the form
    // carries exactly the text that was validated.
    const DessaneForm form{FromQ(Text2->text()), FromQ(Text3->text()), FromQ(Text4->text()), FromQ(Text5->text()),
                           FromQ(Text6->text())};
    // WriteApplication receives a builder for a given band, DessaneEnoughEntries as the test of a
    // full application, and the warning text that goes with that test.
    WriteApplication(
        *path,
        [&](int band) {
            // Each call rebuilds from the member files for the requested band with today's date;
            // only the lines and the entry count are passed on.
            DessaneApplication a = BuildDessaneApplication(m().Folder(), form, band, services().clock->Today());
            return Application{std::move(a.lines), a.entries};
        },
        DessaneEnoughEntries,
        QStringLiteral("THERE ARE LESS THAT 50 QSOs IN YOUR APPLICATION - DO NOT SEND IT IN YET!"));
}

}  // namespace zelk
