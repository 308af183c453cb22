/*
 * Builds and runs the DX country award application page. It has boxes for the applicant's name,
 * call, number, address and output path, thirteen band check boxes in a frame, and Create and Exit
 * buttons. Load fills the boxes from the configuration, checks the box for SelectedBand and loads
 * the country table, enabling Create only when a table is held. Choosing a box runs BandChosen,
 * which rewrites the path and band text and stores the band in SelectedBand. CreateFile counts the
 * countries on that band through Count and writes the application lines to the typed path.
 */
#include "awards/dx/frmDXApp.h"

#include "App.h"
#include "awards/dx/DxApplication.h"
#include "store/Files.h"
#include "store/TextFiles.h"
#include "platform/BandBoxes.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <algorithm>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {

// The page's width, in the units every position and size on the page uses; the frame and the Exit
// button are placed from it.
constexpr int Width = 11880;

// By box number: the caption, the band as SelectedBand holds it, the band text of Text6.
struct BoxBand {
    const char* caption;
    const char* selected;
    const char* shown;
};
// Index 0 is empty so that box numbers 1-13 index the table directly. Box 1 is all bands, which
// SelectedBand holds as " ".
const BoxBand Boxes[14] = {{nullptr, nullptr, nullptr}, {"ALL BANDS", " ", "ALL BANDS"}, {"160M", "160M", "160M"},
                           {"80M", "80M", "80M"},       {"40M", "40M", "40M"},        {"30M", "30M", "30M"},
                           {"20M", "20M", "20M"},       {"17M", "17M", "17M"},        {"15M", "15M", "15M"},
                           {"12M", "12M", "12M"},       {"10M", "10M", "10M"},        {"60M", "60M", "60M"},
                           {"6M", "6M", "6M"},          {"2M", "2M", "2M"}};
// The frame's rows, left to right.
constexpr int FirstRow[9] = {1, 2, 3, 11, 4, 5, 6, 7, 8};
// Together with FirstRow, every box number 1-13 appears exactly once, each row listed left to
// right.
constexpr int SecondRow[4] = {9, 10, 12, 13};

QFrame* Rule(QFrame* line, int thickness)
{
    // The shape must be read first: after setFrameShape(NoFrame) it no longer tells a horizontal
    // line from a vertical one.
    if (line->frameShape() == QFrame::HLine)
        line->setFixedHeight(thickness);
    else
        line->setFixedWidth(thickness);
    line->setFrameShape(QFrame::NoFrame);
    // The line is drawn as a bar of the given thickness filled with the palette's window colour,
    // blue.
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, VbColor(Blue));
    line->setPalette(p);
    SetForeColor(line, Blue);
    return line;
}

int BoxOf(const std::string& selectedBand)
{
    // The loop starts at 1 so the empty entry 0 is never compared; a result of 0 means no box has
    // that band text.
    for (int n = 1; n <= 13; ++n)
        if (selectedBand == Boxes[n].selected) return n;
    return 0;
}

}  // namespace

frmDXApp::frmDXApp(App& app) : DxCountingPage(app, Name, QStringLiteral("ZELK DX AWARD"), Width, 8010, DxVariant::Application)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));

    Label1 = MakeLabel("Label1", QStringLiteral("Create ZELK DX COUNTRY AWARD"), 0, 0, Width, 720);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 27.75, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    Line1 = Rule(MakeLine("Line1", 240, 780, Width - 240, 780), 4);
    Label13 = MakeLabel("Label13", QStringLiteral("DX COUNTRY AWARD APPLICATION"), 0, 840, Width, 330);
    Label13->setFont(VbFont(QStringLiteral("Arial Black"), 12, true, true));
    Label13->setAlignment(Qt::AlignCenter);
    for (QLabel* l : {Label1, Label13}) SetForeColor(l, Red);

    const QFont boxFont = VbFont(QStringLiteral("Arial"), 18, true);
    auto field = [&](const char* label, const char* caption, QLabel*& l, const char* box, QLineEdit*& t, int left,
                     int top, int width) {
        // Each caption is 270 high, with its box directly below it.
        l = MakeLabel(label, QString::fromLatin1(caption), left, top, width, 270);
        t = MakeText(box, left, top + 270, width, 480);
        t->setFont(boxFont);
        SetForeColor(t, Blue);
        t->setText(QStringLiteral(" "));
    };
    field("Label2", "YOUR NAME", Label2, "Text1", Text1, 240, 1260, 4200);
    field("Label3", "YOUR CALL", Label3, "Text2", Text2, 4680, 1260, 3000);
    field("Label4", "YOUR ZELK#", Label4, "Text3", Text3, 7920, 1260, 3720);
    field("Label5", "YOUR ADDRESS", Label5, "Text4", Text4, 240, 2070, 11400);
    field("Label6", "FILE NAME AND PATH FOR YOUR TEXT-FILE", Label6, "Text5", Text5, 240, 2880, 11400);
    PathBox(Text5);

    constexpr int frameLeft = 240, frameRight = Width - 240, frameTop = 3780, frameBottom = 4980;
    Line2 = Rule(MakeLine("Line2", frameLeft, frameTop, frameRight, frameTop), 2);
    Line3 = Rule(MakeLine("Line3", frameLeft, frameBottom, frameRight, frameBottom), 2);
    Line4 = Rule(MakeLine("Line4", frameLeft, frameTop, frameLeft, frameBottom), 2);
    Line5 = Rule(MakeLine("Line5", frameRight, frameTop, frameRight, frameBottom), 2);
    Label12 = MakeLabel("Label12", QStringLiteral("Select Band"), 480, frameTop - 135, 1500, 270);
    Label12->setFont(VbFont(QStringLiteral("Arial"), 9, true, true));
    Label12->setAutoFillBackground(true);  // it sits on the frame's top line
    SetForeColor(Label12, Blue);

    // Fourteen slots let Check be indexed by box number; slot 0 stays null.
    Check.assign(14, nullptr);
    auto box = [&](int n, int left, int top, int width) {
        const QByteArray objectName = QStringLiteral("Check%1").arg(n).toLatin1();
        Check[static_cast<std::size_t>(n)] =
            MakeCheck(objectName.constData(), QString::fromLatin1(Boxes[n].caption), left, top, width, 420);
    };
    box(FirstRow[0], 420, 3960, 1800);
    // The first box is wider to hold "ALL BANDS"; the rest follow at 1110 apart.
    for (int i = 1; i < 9; ++i) box(FirstRow[i], 2280 + (i - 1) * 1110, 3960, 1050);
    for (int i = 0; i < 4; ++i) box(SecondRow[i], 420 + i * 1110, 4440, 1050);
    // The band boxes report a choice to BandChosen by its box number.
    Bands = new BandBoxes(*this, Check, [this](int n) { BandChosen(n); });

    Label7 = MakeLabel("Label7", QStringLiteral("BAND:"), 6960, 4500, 1200, 360);
    Text6 = MakeText("Text6", 8220, 4440, 3240, 480);
    Text6->setFont(boxFont);
    SetForeColor(Text6, Blue);
    Text6->setText(QStringLiteral(" "));

    Label8 = MakeLabel("Label8",
                       QStringLiteral("THIS ROUTINE WILL CREATE AN E-MAILABLE TEXT-FILE WHICH CAN BE USED AS YOU "
                                      "APPLICATION FOR THE ZELK DX COUNTRY AWARD. ATTACH THIS TEXT-FILE TO AN E-MAIL "
                                      "TO THE ADJUDICATOR."),
                       240, 5100, Width - 480, 1200);
    Label8->setWordWrap(true);
    Label8->setAlignment(Qt::AlignCenter);

    Command2 = MakeButton("Command2", QStringLiteral("CREATE FILE"), 240, 6720, 2640, 720);
    SetBackColor(Command2, PaleGreen);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2160, 6720, 1920, 720);
    SetBackColor(Command1, PaleRed);
    for (QPushButton* b : {Command1, Command2}) b->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    connect(Command2, &QPushButton::clicked, this, &frmDXApp::CreateFile);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);

    // The three status labels start blank; Count and CreateFile write progress and results into
    // them.
    Label9 = MakeLabel("Label9", QStringLiteral(" "), 3000, 6840, 2040, 480);
    Label10 = MakeLabel("Label10", QStringLiteral(" "), 5100, 6840, 2400, 480);
    Label11 = MakeLabel("Label11", QStringLiteral(" "), 7560, 6840, 1920, 480);
    for (QLabel* l : {Label9, Label10, Label11}) {
        l->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
        SetForeColor(l, Red);
    }
}

void frmDXApp::Load()
{
    const ConfigValues config = ConfigForPage(*this);
    // myCall_ is kept for the file names that BandChosen builds.
    myCall_ = config.MyCall;
    ShowApplicant(config, Text1, Text2, Text3, Text4);
    // The menu always chooses a band first; opened otherwise, the page starts on all bands.
    const int n = std::max(BoxOf(m().SelectedBand), 1);
    // An unknown SelectedBand makes BoxOf return 0, which is raised to box 1 (all bands). The box
    // is checked and then reported to the band boxes as a click.
    Check[static_cast<std::size_t>(n)]->setChecked(true);
    Bands->Clicked(n);
    LoadCountryTable();
    // Create works only while a country table is loaded.
    Command2->setEnabled(HasTable());
}

std::string frmDXApp::Band() const
{
    const int n = Bands->Band();
    // With no box chosen the page counts all bands, the same text that box 1 gives.
    return n == 0 ? std::string(" ") : std::string(Boxes[n].selected);
}

void frmDXApp::TakeBand(const std::string& selectedBand)
{
    const int n = BoxOf(selectedBand);
    // Unknown band text is ignored, and the box already chosen is not clicked again.
    if (n == 0 || n == Bands->Band()) return;
    Check[static_cast<std::size_t>(n)]->setChecked(true);
    Bands->Clicked(n);
}

void frmDXApp::BandChosen(int n)
{
    // The path is rebuilt from the program folder, the call and the band, replacing anything typed
    // in Text5.
    Text5->setText(QString::fromStdString(JoinPath(m().Folder(), DxApplicationFileName(myCall_, Boxes[n].selected))));
    Text6->setText(QString::fromLatin1(Boxes[n].shown));
    m().SelectedBand = Boxes[n].selected;
    // The status labels are cleared for the new band.
    for (QLabel* l : {Label9, Label10, Label11}) l->setText(QStringLiteral(" "));
}

void frmDXApp::CreateFile()
{
    // Stops before counting when PathNamed rejects the path in Text5.
    if (!PathNamed(*this, Text5, Label6, PathOf::File, QStringLiteral("The application was not written."))) return;
    const QString typedPath = Text5->text();
    const std::string band = Band();
    // SelectedBand is set from the checked box before counting, so it matches this run even if no
    // file is written.
    m().SelectedBand = band;
    // OneLineQ reduces each box to one line before it goes into the applicant.
    const DxApplicant applicant{FromQ(OneLineQ(Text1->text())), FromQ(OneLineQ(Text2->text())),
                                FromQ(OneLineQ(Text3->text())), FromQ(OneLineQ(Text4->text()))};
    const std::string typed = typedPath.toStdString();
    m().CallerCode = 0;
    const std::optional<DxCountries> countries = Count(band, Label9, Label10, Label11);
    // When Count gives nothing, the page is left as Count left it.
    if (!countries) return;
    m().ListCount = countries->Count();
    // With no countries no file is written, and the labels tell the user to exit.
    if (countries->Count() == 0) {
        messages().Show(QString::fromLatin1(NoQsosText), Messages::Icon::Exclamation);
        Label9->setText(QStringLiteral("    DONE..."));
        Label10->setText(QStringLiteral("Click EXIT"));
        Label11->setText(QStringLiteral(" "));
        return;
    }
    // The typed text is resolved against the program folder.
    const std::string path = TypedPath(m().Folder(), typed);
    try {
        WriteTextLines(path, DxApplicationLines(applicant, countries->lines));
    } catch (const FileError& e) {
        // On a write failure the status is cleared and FilePath keeps its earlier value.
        for (QLabel* l : {Label9, Label10, Label11}) l->setText(QStringLiteral(" "));
        messages().Show(ErrorText(e) + QStringLiteral("\n\nThe application was not written."), Messages::Icon::Exclamation);
        return;
    }
    // FilePath is set only once the file has been written.
    m().FilePath = path;
    Label9->setText(QStringLiteral(" "));
    Label11->setText(QStringLiteral(" "));
    Label10->setText(QStringLiteral("<<DONE>>"));
}

}  // namespace zelk
