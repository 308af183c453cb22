/*
 * Builds the Ombel award menu: a title, a brown frame holding four level sections of check boxes,
 * four action options and an EXIT button. All level boxes except the QRP box form one BandBoxes
 * group, which Load opens. Each option reads the ticked level through ChosenLevel and stores the
 * band or the application path in the shared model (m()). If the target page is already open, the
 * option refreshes it from those values, then shows the page. The QRP box is read only when the
 * application file name is built.
 */
#include "awards/geo/frmVEAward.h"

#include "App.h"
#include "awards/geo/OmbelAward.h"
#include "awards/geo/frmVEApplicat.h"
#include "awards/geo/frmVEApplicatDisplay.h"
#include "awards/geo/frmVeDisplay.h"
#include "store/FileError.h"
#include "platform/BandBoxes.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {
// Full orange (255, 128, 0) reads at only 2.2 to 1 on the page's grey: the title takes the same
// orange at four fifths, which keeps 3 to 1.
constexpr int Width = 11880;

// The frame around the level sections and the rules between them (twips).
constexpr int FrameLeft = 360, FrameRight = 11520, FrameTop = 1980, FrameBottom = 5100;
// The Orange section holds two rows of boxes 480 twips apart, at 2700 and 3180, so its label is
// moved down 240 to 2940, between the rows.
constexpr int SectionTop[4] = {2100, 2700, 3780, 4380};  // Yellow, Orange (two rows), Red, Purple
// Each rule lies between one section and the next, for example 2580 between Yellow at 2100 and
// Orange at 2700.
constexpr int RuleAt[3] = {2580, 3660, 4260};
// A box in column c starts at 3000 + c * 1380. The sixth column starts at 9900 and, at width 1260,
// ends at 11160, inside FrameRight at 11520.
constexpr int BoxLeft = 3000, BoxStep = 1380;
// The two Orange rows, left to right.
constexpr int OrangeRows[2][6] = {{2, 3, 13, 4, 5, 6}, {7, 8, 9, 10, 14, 15}};
}  // namespace

frmVEAward::frmVEAward(App& app) : Page(app, Name, QStringLiteral("VE - Ombel Leaf Award"), Width, 8190)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));

    Label1 = MakeLabel("Label1", QStringLiteral("VE  Ombel Leaf Award"), 0, 60, Width, 1200);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 48, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Orange);
    // Line and Check are indexed by the number in each control's name, so slot 0 stays null.
    Line.assign(9, nullptr);
    Line[1] = ColourRule(MakeLine("Line1", 0, 1320, Width, 1320), 4, Blue);
    Label8 = MakeLabel("Label8", QStringLiteral("ONLY QSOS MADE AFTER   SEPTEMBER 1, 2009   COUNT FOR THESE AWARDS"), 0,
                       1440, Width, 330);
    Label8->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label8->setAlignment(Qt::AlignCenter);
    SetForeColor(Label8, Blue);

    Line[2] = ColourRule(MakeLine("Line2", FrameLeft, FrameTop, FrameRight, FrameTop), 2, Brown);
    Line[3] = ColourRule(MakeLine("Line3", FrameLeft, FrameBottom, FrameRight, FrameBottom), 2, Brown);
    Line[4] = ColourRule(MakeLine("Line4", FrameLeft, FrameTop, FrameLeft, FrameBottom), 2, Brown);
    Line[5] = ColourRule(MakeLine("Line5", FrameRight, FrameTop, FrameRight, FrameBottom + 30), 2, Brown);
    // Line6 to Line8 are the three rules at RuleAt, built in a loop so their names follow 6 + r.
    for (int r = 0; r < 3; ++r) {
        const QByteArray name = QStringLiteral("Line%1").arg(6 + r).toLatin1();
        Line[static_cast<std::size_t>(6 + r)] =
            ColourRule(MakeLine(name.constData(), FrameLeft, RuleAt[r], FrameRight, RuleAt[r]), 2, Brown);
    }
    // Placed 120 twips above FrameTop so the prompt straddles the frame's top line.
    Label6 = MakeLabel("Label6", QStringLiteral("Select Here First"), 600, FrameTop - 120, 2100, 255);
    Label6->setFont(VbFont(QStringLiteral("Arial"), 9, true, true));
    Label6->setAutoFillBackground(true);  // it sits on the frame's top line
    SetForeColor(Label6, Brown);

    const char* levelNames[4] = {"YELLOW OMBEL", "ORANGE OMBEL", "RED OMBEL", "PURPLE OMBEL"};
    QLabel** levelLabels[4] = {&Label2, &Label3, &Label4, &Label5};
    const int labelTop[4] = {SectionTop[0], SectionTop[1] + 240, SectionTop[2], SectionTop[3]};
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = QStringLiteral("Label%1").arg(2 + k).toLatin1();
        *levelLabels[k] = MakeLabel(name.constData(), QString::fromLatin1(levelNames[k]), 600, labelTop[k], 2280, 360);
        SetForeColor(*levelLabels[k], Red);
    }

    // Sixteen slots so that Check[n] is the box named Checkn; the boxes run from 1 to 15.
    Check.assign(16, nullptr);
    Check[1] = MakeCheck("Check1", QStringLiteral("ALL BANDS      (Basic Award)"), BoxLeft, SectionTop[0], 5400, 360);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column) {
            // The box number, not its place in the grid, decides both the control name and the
            // level taken from OmbelLevelOfBox.
            const int n = OrangeRows[row][column];
            const QByteArray name = QStringLiteral("Check%1").arg(n).toLatin1();
            Check[static_cast<std::size_t>(n)] =
                MakeCheck(name.constData(), QString::fromLatin1(OmbelLevelOfBox(n)->band), BoxLeft + column * BoxStep,
                          SectionTop[1] + row * 480, 1260, 360);
        }
    Check[11] = MakeCheck("Check11", QStringLiteral("ALL PROVINCES  ON  ALL BANDS"), BoxLeft, SectionTop[2], 5400, 360);
    Check[12] = MakeCheck("Check12", QStringLiteral("QRP ENDORSEMENT"), BoxLeft, SectionTop[3], 5400, 360);
    for (std::size_t n = 1; n <= 15; ++n) SetForeColor(Check[n], Red);
    // A copy with the QRP box set to null, so the level group never ties that box to the level
    // choice.
    std::vector<QCheckBox*> levelBoxes = Check;
    levelBoxes[OmbelQrpBox] = nullptr;
    Levels = new BandBoxes(*this, levelBoxes);

    const char* options[4] = {"DISPLAY VE LIST WORKED", "PRINT VE LIST WORKED", "CREATE VE AWARD APPLICATION",
                              "DISPLAY VE AWARD APPLICATION"};
    ActionOption** optionControls[4] = {&Option1, &Option2, &Option3, &Option4};
    for (int k = 0; k < 4; ++k) {
        const QByteArray name = QStringLiteral("Option%1").arg(1 + k).toLatin1();
        ActionOption* o = MakeOption(name.constData(), QString::fromLatin1(options[k]), 1200, 5280 + k * 540, 8400, 480);
        o->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
        SetForeColor(o, Blue);
        *optionControls[k] = o;
    }
    // Each option is wired to its own action; none of them acts until it is chosen.
    connect(Option1, &ActionOption::Chosen, this, &frmVEAward::ShowList);
    connect(Option2, &ActionOption::Chosen, this, &frmVEAward::PrintList);
    connect(Option3, &ActionOption::Chosen, this, &frmVEAward::ShowWriter);
    connect(Option4, &ActionOption::Chosen, this, &frmVEAward::ShowApplication);
    Label7 = MakeLabel("Label7", QStringLiteral("Click on Selection"), 1200, 7440, 3000, 255);
    Label7->setFont(VbFont(QStringLiteral("Arial"), 9, true, true));
    SetForeColor(Label7, Blue);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 9480, 7380, 1920, 600);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 15.75, true));
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmVEAward::Load()
{
    ConfigForPage(*this);  // says so now when ZELK.CFG cannot be read
    Levels->Open(1);
}

const OmbelLevel& frmVEAward::ChosenLevel()
{
    // Makes sure some level box is ticked. If the loop still finds none, the fallback below
    // returns box 1.
    Levels->TickFirstWhenNoneTicked();
    // Scans in box-number order and skips the QRP box, so if more than one box is ticked, the
    // lowest-numbered one wins.
    for (std::size_t n = 1; n < Check.size(); ++n)
        if (n != OmbelQrpBox && Check[n]->isChecked()) return *OmbelLevelOfBox(static_cast<int>(n));
    return *OmbelLevelOfBox(1);
}

std::string frmVEAward::ChosenBand()
{
    const OmbelLevel& level = ChosenLevel();
    // A level whose band pointer is null is treated as all bands (OmbelAllBands).
    return level.band ? level.band : std::string(OmbelAllBands);
}

void frmVEAward::ShowList()
{
    // SelectedBand is set before Rescan, so a list page that is already open reads the new band
    // rather than the old one.
    m().SelectedBand = ChosenBand();
    if (frmVeDisplay* open = app().forms().Find<frmVeDisplay>()) open->Rescan();
    app().forms().Show<frmVeDisplay>();
}

void frmVEAward::PrintList()
{
    m().SelectedBand = ChosenBand();
    ProvincesWorked worked;
    try {
        // If the scan fails, a message is shown and the method returns before anything reaches the
        // printer.
        worked = ScanProvincesIn(m().Folder(), m().SelectedBand, false);
    } catch (const FileError& e) {
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNothing was printed."), Messages::Icon::Exclamation);
        return;
    }
    QStringList printed;
    for (const std::string& line : worked.list) printed << ToQ(line);
    // The scanned lines are printed in Courier New 14, and the outcome text is shown whatever the
    // result.
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"), 14, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("  THE LIST WAS SENT TO THE PRINTER  ")));
}

void frmVEAward::ShowWriter()
{
    const std::string band = ChosenBand();
    m().SelectedBand = band;
    // An open writer is handed the band directly; the writer's TakeBand keeps any path the
    // operator typed.
    if (frmVEApplicat* open = app().forms().Find<frmVEApplicat>()) open->TakeBand(band);
    app().forms().Show<frmVEApplicat>();
}

void frmVEAward::ShowApplication()
{
    const OmbelLevel& level = ChosenLevel();
    const ConfigValues config = ConfigForPage(*this);
    // The file name comes from MyCall, the chosen level and the QRP tick. It is stored in FilePath
    // before an open display page reads it.
    const std::string path = m().ProgramFile(OmbelFileName(config.MyCall, level, Check[OmbelQrpBox]->isChecked()));
    m().FilePath = path;
    if (frmVEApplicatDisplay* open = app().forms().Find<frmVEApplicatDisplay>()) open->View(path);
    app().forms().Show<frmVEApplicatDisplay>();
}

}  // namespace zelk
