/*
 * The Dessane and Halvern award pages are one class, set up by a RankPageDesign. The constructor
 * lays out the title, an optional notice, a red frame with thirteen band check boxes placed by
 * Grid, and four options. The boxes go to BandBoxes, which ties them to the shared band index. The
 * options open the first-application writer, show the band's award file in the find dialog, print
 * it, or show the levels page. Load ticks only the all-bands box, and each file action rereads the
 * configuration so the path uses the current call.
 */
#include "awards/rank/frmRankPage.h"

#include "App.h"
#include "awards/rank/RankFiles.h"
#include "awards/rank/RankLevels.h"
#include "awards/rank/frmCreateDESSText.h"
#include "awards/rank/frmCreateHalvernTextFile.h"
#include "awards/rank/frmValdPage.h"
#include "platform/BandBoxes.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace zelk {

namespace {

// Captions for Check1 to Check13, in the same order as Grid. Index 0 is all bands, and 60M, 6M and
// 2M follow 10M.
const char* const DessaneBoxes[] = {"DESSANE ON ALL BANDS", "DESS 160M", "DESS 80M", "DESS 40M", "DESS 30M",
                                    "DESS 20M", "DESS 17M", "DESS 15M", "DESS 12M", "DESS 10M",
                                    "DESS 60M", "DESS 6M", "DESS 2M"};
const char* const HalvernBoxes[] = {"HALVERN ON ALL BANDS", "HALVERN 160M", "HALVERN 80M", "HALVERN 40M",
                                    "HALVERN 30M", "HALVERN 20M", "HALVERN 17M", "HALVERN 15M",
                                    "HALVERN 12M", "HALVERN 10M", "HALVERN 60M", "HALVERN 6M", "HALVERN 2M"};

// The Dessane design: no notice, no width change on Load, and the print limit 0 passed to the
// printer.
const RankPageDesign Dessane{
    "frmDessPage", "Dessane Page", 11880, 8115, 0, "DESSANE PAGE", Green, "DESSANE", DessaneBoxes, "Arial", 14.25,
    "Arial", 14.25, nullptr, "ADDITIONAL DESSANEx APPLICATIONS", "frmCreateDESSText", "frmDessLevels", 0, false};
// The Halvern design: widens to 12000 on Load, shows a notice, and passes 4 as the print limit.
const RankPageDesign Halvern{
    "frmHalvernPage", "Halvern Award", 11550, 8265, 12000, "HALVERN PAGE", Blue, "HALVERN", HalvernBoxes,
    "MS Sans Serif", 9.75, "Arial", 9.75, "ONLY QSOs FROM  1 AUGUST 2013  COUNT FOR THIS AWARD",
    "ADDITIONAL HALVERNx APPLLICATIONS", "frmCreateHalvernTextFile", "frmHalvernLevels", 4, true};

// Grid of Table 1: row 1 holds all bands alone; 60M sits in the first one-band row.
struct GridPlace {
    int row, column;
};
// Grid[n - 1] places Check n. This puts 160M, 80M and 6M in row 2, and 10M, 60M and 2M in row 5.
constexpr GridPlace Grid[] = {{1, 2}, {2, 1}, {2, 2}, {3, 1}, {3, 2}, {3, 3}, {4, 1},
                              {4, 2}, {4, 3}, {5, 1}, {5, 2}, {2, 3}, {5, 3}};

// The corners of the frame; the box positions are derived from them.
constexpr int FrameLeft = 1080, FrameTop = 1800, FrameRight = 10800, FrameBottom = 4680;

}  // namespace

frmRankPage::frmRankPage(App& app, const RankPageDesign& design)
    : Page(app, design.name, QString::fromLatin1(design.caption), design.width, design.height), design_(design)
{
    setFont(VbFont(QString::fromLatin1(design.pageFont), design.pageFontSize, true));
    // Controls are laid out for the Load width when the design has one (Halvern 12000), else the
    // created width.
    const int width = design.widthOnLoad ? design.widthOnLoad : design.width;
    Label1 = MakeLabel("Label1", QString::fromLatin1(design.title), 0, 60, width, 1080);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 48, true, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, design.colour);
    QFrame* rule = MakeLine("Line1", 600, 1200, width - 600, 1200);
    rule->setLineWidth(3);
    SetForeColor(rule, Red);

    // Label3 exists only when the design has a notice and stays null on the Dessane page.
    if (design.notice) {
        Label3 = MakeLabel("Label3", QString::fromLatin1(design.notice), 0, 1320, width, 300);
        Label3->setFont(VbFont(QStringLiteral("MS Sans Serif"), 8.25));
        Label3->setAlignment(Qt::AlignCenter);
        SetForeColor(Label3, design.colour);
    }

    // The red frame around the band boxes; on the Halvern page its top edge leaves room for the hint.
    const int topFrom = design.halvern ? FrameLeft + 2400 : FrameLeft;
    // The Halvern top edge starts at 3480 instead of 1080. Line5 runs 30 past the bottom edge.
    for (QFrame* f : {MakeLine("Line2", topFrom, FrameTop, FrameRight, FrameTop),
                      MakeLine("Line3", FrameLeft, FrameBottom, FrameRight, FrameBottom),
                      MakeLine("Line4", FrameLeft, FrameTop, FrameLeft, FrameBottom),
                      MakeLine("Line5", FrameRight, FrameTop, FrameRight, FrameBottom + 30)})
        SetForeColor(f, Red);
    // The hint sits across the top edge, from x 1200 to 3360.
    Label2 = MakeLabel("Label2", QStringLiteral("Select Band First"), FrameLeft + 120, FrameTop - 120, 2160, 270);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 9.75, true, true));
    SetForeColor(Label2, Red);

    const QFont boxFont = VbFont(QString::fromLatin1(design.boxFont), design.boxFontSize, true);
    // (10800 - 1080 - 240) / 3 = 3160 per column.
    const int columnWidth = (FrameRight - FrameLeft - 240) / 3;
    // Fourteen slots, so each box number indexes its own slot and Check[0] stays null.
    Check.assign(14, nullptr);
    for (int n = 1; n <= 13; ++n) {
        const GridPlace place = Grid[n - 1];
        // Check5 at row 3, column 2 gives left 1080 + 120 + 3160 = 4360 and top 1800 + 240 + 2 *
        // 540 = 3120.
        const int left = FrameLeft + 120 + (place.column - 1) * columnWidth;
        const int top = FrameTop + 240 + (place.row - 1) * 540;
        const QByteArray name = QStringLiteral("Check%1").arg(n).toLatin1();
        // All bands stands alone in its row, wide enough for its caption.
        QCheckBox* box = MakeCheck(name.constData(), QString::fromLatin1(design.boxCaptions[n - 1]),
                                   n == 1 ? left - columnWidth / 4 : left, top,
                                   n == 1 ? columnWidth * 3 / 2 : columnWidth - 60, 420);
        box->setFont(boxFont);
        SetForeColor(box, design.colour);
        Check[static_cast<std::size_t>(n)] = box;
    }
    // On the Halvern page only, two lines at y 2250 flank the all-bands box. Line6 runs 1440 to
    // 3330 and Line7 runs 8430 to 10440, because boxLeft and boxRight equal the box's edges.
    if (design.halvern) {
        const int y = FrameTop + 240 + 210;
        const int boxLeft = FrameLeft + 120 + columnWidth * 3 / 4, boxRight = boxLeft + columnWidth * 3 / 2;
        for (auto [name, x1, x2] : {std::tuple{"Line6", FrameLeft + 360, boxLeft - 240},
                                    std::tuple{"Line7", boxRight + 120, FrameRight - 360}})
            SetForeColor(MakeLine(name, x1, y, x2, y), design.colour);
    }
    // Built only after every box exists, with the shared band index as its target.
    Bands = new BandBoxes(*this, Check, BandBoxes::Into(m().BandIndex));

    const QFont optionFont = VbFont(QStringLiteral("Arial"), 20.25, true);
    const QString word = QString::fromLatin1(design.rankWord);
    Option1 = MakeOption("Option1", word + QStringLiteral(" APPLICATION TEXT-FILE  (1st)"), 1080, 4860, 9720, 540);
    Option2 = MakeOption("Option2", QStringLiteral("DISPLAY ") + word + QStringLiteral(" TEXT-FILE"), 1080, 5460, 9720, 540);
    Option3 = MakeOption("Option3", QStringLiteral("PRINT ") + word + QStringLiteral(" TEXT-FILE"), 1080, 6060, 9720, 540);
    Option4 = MakeOption("Option4", QString::fromLatin1(design.levelsCaption), 1080, 6840, 9720, 540);
    for (ActionOption* o : {Option1, Option2, Option3, Option4}) {
        o->setFont(optionFont);
        SetForeColor(o, design.colour);
    }
    connect(Option1, &ActionOption::Chosen, this, &frmRankPage::OpenApplicationWriter);
    connect(Option2, &ActionOption::Chosen, this, &frmRankPage::ShowAwardFile);
    connect(Option3, &ActionOption::Chosen, this, &frmRankPage::PrintAwardFile);
    connect(Option4, &ActionOption::Chosen, this, &frmRankPage::ShowLevels);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), width - 2400, 7500, 1920, 480);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmRankPage::Load()
{
    // Only the Halvern design fixes the width, to its layout width.
    if (design_.widthOnLoad) setFixedWidth(Px(design_.widthOnLoad));
    m().BandIndex = 1;
    // Each opening starts at band 1 with only Check1 ticked, matching BandIndex.
    for (std::size_t n = 1; n < Check.size(); ++n) Check[n]->setChecked(n == 1);
    static_cast<ConfigValues&>(m()) = ReadConfigOrEmpty(m().Folder());
}

std::string frmRankPage::CurrentFile()
{
    // MyCall as the configuration holds it now: a change on the configuration page counts at once.
    static_cast<ConfigValues&>(m()) = ReadConfigOrEmpty(m().Folder());
    // The path is derived from the folder, the call just reread, the award and the current band.
    return RankAwardFilePath(m().Folder(), m().MyCall, design_.halvern ? RankAward::Halvern : RankAward::Dessane,
                             m().BandIndex);
}

void frmRankPage::OpenApplicationWriter()
{
    // The boxes are settled before the writer reads the band index.
    Bands->TickFirstWhenNoneTicked();
    if (design_.halvern) {
        // FollowBand runs before Show, so an already-open writer takes up the band chosen here.
        app().forms().Open<frmCreateHalvernTextFile>().FollowBand();
        app().forms().Show<frmCreateHalvernTextFile>();
    } else {
        app().forms().Open<frmCreateDESSText>().FollowBand();
        app().forms().Show<frmCreateDESSText>();
    }
}

void frmRankPage::ShowAwardFile()
{
    const std::string path = CurrentFile();
    // When no dialog of that name opens, nothing is shown.
    Page* dialog = app().forms().Open(QStringLiteral("frmFindValdorianFile"));
    if (!dialog) return;
    const LevelRank rank = design_.halvern ? LevelRank::Halvern : LevelRank::Dessane;
    // Each child is looked up by name, and a missing child is skipped rather than dereferenced.
    if (auto* title = dialog->findChild<QLabel*>(QStringLiteral("Label2")))
        title->setText(ToQ(RankFileTitle(rank, m().BandIndex)));
    // A path is a file-system name (UTF-8), not 8-bit member text: the dialog reads it back that way.
    if (auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("Text1"))) box->setText(QString::fromStdString(path));
    app().forms().Show(QStringLiteral("frmFindValdorianFile"));
}

// The file is rebuilt from the current call and band at the moment of printing.
void frmRankPage::PrintAwardFile() { PrintAwardTextFile(*this, CurrentFile(), design_.shortestPrinted); }

void frmRankPage::ShowLevels() { app().forms().Show(QString::fromLatin1(design_.levels)); }

frmDessPage::frmDessPage(App& app) : frmRankPage(app, Dessane) {}
frmHalvernPage::frmHalvernPage(App& app) : frmRankPage(app, Halvern) {}

}  // namespace zelk
