/*
 * Builds the page for a first Halvern application. It is wider and larger than the Dessane page
 * but has the same boxes: name, call, number, address, the DessaneX8 and Halvern dates, and the
 * path. Load fills them from the config, and ShowBand shows the band and its explanation.
 * CreateFile checks the DessaneX8 date and tidies the name, call and number. It then hands
 * WriteApplication a builder for each band. PathCall is not overridden, so the callsign for the
 * default path comes from the RankWriterPage base.
 */
#include "awards/rank/frmCreateHalvernTextFile.h"

#include "App.h"
#include "platform/Controls.h"
#include "awards/rank/HalvernApplication.h"
#include "awards/rank/RankFiles.h"
#include "platform/QtText.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 12000;
}  // namespace

frmCreateHalvernTextFile::frmCreateHalvernTextFile(App& app)
    : RankWriterPage(app, Name, QStringLiteral("Halvern Application"), Width, 9480, RankAward::Halvern)
{
    // The title spans the full page width and is centred; the red rule below it leaves a 240
    // margin at each end.
    Label1 = MakeLabel("Label1", QStringLiteral("CREATE A HALVERN TEXT-FILE"), 0, 60, Width, 840);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 36, true, true));
    SetForeColor(Label1, Green);
    QFrame* rule = MakeLine("Line1", 240, 960, Width - 240, 960);
    rule->setLineWidth(5);
    SetForeColor(rule, Red);
    // Text7 shows the band's box text, which ShowBand sets.
    Text7 = MakeText("Text7", 4200, 1080, 3600, 540);
    Text7->setAlignment(Qt::AlignCenter);

    Label2 = BoldCaption(MakeLabel("Label2", QStringLiteral("ENTER YOUR NAME"), 240, 1680, 5160, 300), 12);
    Text2 = MakeText("Text2", 240, 1980, 5160, 540);
    Label3 = BoldCaption(MakeLabel("Label3", QStringLiteral("YOUR CALL"), 5640, 1680, 2880, 300), 12);
    Text3 = MakeText("Text3", 5640, 1980, 2880, 540);
    Label4 = BoldCaption(MakeLabel("Label4", QStringLiteral("YOUR ZELK#"), 8760, 1680, 3000, 300), 12);
    Text4 = MakeText("Text4", 8760, 1980, 3000, 540);
    Label5 = BoldCaption(MakeLabel("Label5", QStringLiteral("ENTER YOUR ADDRESS"), 240, 2640, 11520, 300), 12);
    Text5 = MakeText("Text5", 240, 2940, 11520, 540);

    Label10 = BoldCaption(MakeLabel("Label10", QStringLiteral("DATE OF UR DESSANEX8:"), 240, 3660, 3840, 360), 14.25);
    // Text6 is the DessaneX8 date that CreateFile checks and passes to the builder; Text8 is the
    // Halvern date. ShowConfig fills both.
    Text6 = MakeText("Text6", 4080, 3600, 1920, 450);
    Label11 = BoldCaption(MakeLabel("Label11", QStringLiteral("MM-DD-YYYY"), 4080, 4080, 1920, 300), 12);
    Label12 = BoldCaption(MakeLabel("Label12", QStringLiteral("DATE OF UR HALVERN:"), 6240, 3660, 3480, 360), 14.25);
    Text8 = MakeText("Text8", 9720, 3600, 1920, 450);
    Label13 = BoldCaption(MakeLabel("Label13", QStringLiteral("MM-DD-YYYY"), 9720, 4080, 1920, 300), 12);

    Label6 = BoldCaption(MakeLabel("Label6", QStringLiteral("ENTER NAME AND PATH FOR YOUR TEXT FILE"), 240, 4500, 11520, 300), 12);
    Text1 = PathBox(MakeText("Text1", 240, 4800, 11520, 540));

    const QFont boxFont = VbFont(QStringLiteral("Arial"), 18, true);
    // Fonts are applied only after every box exists. The other boxes get the 18-point font; the
    // two date boxes get a smaller one.
    for (QLineEdit* t : {Text1, Text2, Text3, Text4, Text5, Text7}) t->setFont(boxFont);
    for (QLineEdit* t : {Text6, Text8}) t->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));

    Label7 = BoldCaption(MakeLabel("Label7", QString(), 240, 5460, 11520, 1440), 15.75);
    Label7->setWordWrap(true);
    Label8 = BoldCaption(MakeLabel("Label8", QString(), 240, 6960, 11520, 960), 15.75);
    Label8->setWordWrap(true);

    Command3 = MakeButton("Command3", QStringLiteral("CREATE FILE"), 2400, 7980, 3000, 600);
    SetBackColor(Command3, LightGreen);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 6600, 7980, 3000, 600);
    SetBackColor(Command1, PaleRed);
    for (QPushButton* b : {Command1, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    // Command1 is the cancel button and closes the page; Command3 runs CreateFile.
    SetCancelButton(Command1);
    connect(Command3, &QPushButton::clicked, this, &frmCreateHalvernTextFile::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    Label9 = BoldCaption(MakeLabel("Label9", QString(), 240, 8700, 11520, 480), 15.75);
}

void frmCreateHalvernTextFile::Load()
{
    // Reads the config straight from the folder, a missing one giving empty values, and shows the
    // DessaneX8 and Halvern dates.
    const ConfigValues config = ReadConfigOrEmpty(m().Folder());
    ShowConfig(config, config.MyDessaneX8Date, config.MyHalvernDate);
}

void frmCreateHalvernTextFile::ShowBand(int band, const std::string& myCall)
{
    Text7->setText(QString::fromLatin1(HalvernBandOf(band).boxText));
    Label7->setText(ToQ(HalvernExplanation(myCall, band)));
}

void frmCreateHalvernTextFile::CreateFile()
{
    const std::optional<std::string> path = TargetPath();
    // Stops when no target path is named, or when RefuseFinished returns true for what
    // HalvernAlreadyCreated reports about that file.
    if (!path || RefuseFinished(HalvernAlreadyCreated(*path))) return;
    // The date box is checked as typed, with no line-break pass, and this same text is what
    // reaches the builder.
    const std::string dateBox = FromQ(Text6->text());
    if (!IsMmDdYyyyDate(dateBox)) {
        messages().Show(QStringLiteral(" There must be a valid date in the  'DATE OF UR DessaneX8'  date box! "),
                        Messages::Icon::Exclamation);
        // After the message, focus goes to the exit button rather than to the date box.
        Command1->setFocus();
        return;
    }
    // The name is left-trimmed, and call and number are left-trimmed and upper-cased; the address
    // goes into the form as typed.
    Text2->setText(ToQ(TrimLeft(FromQ(Text2->text()))));
    Text3->setText(ToQ(Upper(TrimLeft(FromQ(Text3->text())))));
    Text4->setText(ToQ(Upper(TrimLeft(FromQ(Text4->text())))));
    Label9->clear();

    // The form has no date field; the checked DessaneX8 date reaches BuildHalvernApplication as
    // its own argument.
    const HalvernForm form{FromQ(Text2->text()), FromQ(Text3->text()), FromQ(Text4->text()), FromQ(Text5->text())};
    WriteApplication(
        *path,
        [&](int band) {
            // Each call rebuilds for the requested band with today's date; only the lines and the
            // entry count are kept for WriteApplication.
            HalvernApplication a =
                BuildHalvernApplication(m().Folder(), form, dateBox, band, services().clock->Today());
            return Application{std::move(a.lines), a.entries};
        },
        HalvernEnoughEntries,
        QStringLiteral("THERE ARE LESS THAT 200 QSOs IN YOUR APPLICATION - DO NOT SEND IT IN YET!"));
}

}  // namespace zelk
