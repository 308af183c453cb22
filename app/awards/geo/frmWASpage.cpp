/*
 * One page class serves both the WAS and WASV awards: the award value picks the Layout, texts,
 * colours, and which band index the thirteen check boxes write into through BandBoxes. Create
 * hands the ticked band to the matching writer page. Display and Print both locate the band's
 * award file with CurrentFile and read it with ReadAwardFile, which reports missing or empty
 * files. The shared model flag WASVMode is set by the WASV page's Load and Create and by Display,
 * and is cleared when the WASV page exits.
 */
#include "awards/geo/frmWASpage.h"

#include "App.h"
#include "awards/geo/frmListZELKWAS.h"
#include "awards/geo/frmZELKWAS.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "platform/BandBoxes.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {

// Shown both when the file or its path is missing and when the file is empty.
const char* const NotCreated = "  THIS FILE HAS NOT YET BEEN CREATED!                ";

// Where each page puts its parts (twips); the two pages share one arrangement of the band boxes.
struct Layout {
    int width, height;
    int titleTop, titleHeight;
    int rule1Top, rule1Width;
    // The frame's four edges, in twips; the prompt and the band boxes are placed relative to
    // frameTop.
    int frameTop, frameBottom, frameLeft, frameRight;
    int promptLeft;
    int allBandsLeft;
    int columnLeft[3];
    int optionTop;
    int exitLeft, exitTop;
};
// Values follow the order of the Layout fields; for WAS the frame runs from 1560 to 4200 and the
// options start at 4380.
constexpr Layout WasLayout{11880, 7935, 60, 1080, 1200, 4, 1560, 4200, 600, 11280, 840, 4200,
                           {960, 4560, 8160}, 4380, 9480, 6780};
constexpr Layout WasvLayout{11595, 8235, 0, 900, 960, 5, 2160, 4800, 600, 11000, 4800, 4000,
                            {960, 4440, 7920}, 4980, 9240, 7200};

// The three columns of four rows, left to right and top to bottom: 160M, 80M, 60M / 40M, 30M, 20M /
// 17M, 15M, 12M / 10M, 6M, 2M.
constexpr int GridBoxes[4][3] = {{2, 3, 11}, {4, 5, 6}, {7, 8, 9}, {10, 12, 13}};

}  // namespace

WasAwardPage::WasAwardPage(App& app, WasAward award, const char* name)
    : Page(app, name, award == WasAward::Was ? QStringLiteral("ZELK WAS PAGE") : QStringLiteral("WAS Valdorian Award"),
           award == WasAward::Was ? WasLayout.width : WasvLayout.width,
           award == WasAward::Was ? WasLayout.height : WasvLayout.height),
      award_(award)
{
    const bool was = award == WasAward::Was;
    const Layout& at = was ? WasLayout : WasvLayout;
    // WAS draws dark blue text with red rules, and WASV dark red text with blue rules.
    const std::uint32_t textColour = was ? DarkBlue : DarkRed;
    const std::uint32_t ruleColour = was ? Red : Blue;
    setFont(VbFont(QStringLiteral("Arial"), 14.25, true));

    Label1 = MakeLabel("Label1", QStringLiteral("WORKED ALL STATES"), 0, at.titleTop, at.width, at.titleHeight);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), was ? 48 : 36, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, textColour);
    Line1 = ColourRule(MakeLine("Line1", 240, at.rule1Top, at.width - 240, at.rule1Top), at.rule1Width, ruleColour);
    if (!was) {
        Label3 = MakeLabel("Label3", QStringLiteral("VALDORIAN AWARD - WASV"), 0, 1020, at.width, 900);
        Label3->setFont(VbFont(QStringLiteral("Arial Black"), 36, true));
        Label3->setAlignment(Qt::AlignCenter);
        SetForeColor(Label3, DarkRed);
        Line6 = ColourRule(MakeLine("Line6", 240, 1980, at.width - 240, 1980), 2, Blue);
    }

    Line2 = ColourRule(MakeLine("Line2", at.frameLeft, at.frameTop, at.frameRight, at.frameTop), 2, ruleColour);
    Line3 = ColourRule(MakeLine("Line3", at.frameLeft, at.frameBottom, at.frameRight, at.frameBottom), 2, ruleColour);
    Line4 = ColourRule(MakeLine("Line4", at.frameLeft, at.frameTop, at.frameLeft, at.frameBottom), 2, ruleColour);
    Line5 = ColourRule(MakeLine("Line5", at.frameRight, at.frameTop, at.frameRight, at.frameBottom + 30), 2, ruleColour);
    Label2 = MakeLabel("Label2", QStringLiteral("Selecrt Band First"), at.promptLeft, at.frameTop - 135, 2400, 270);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 9.75, true, true));
    Label2->setAutoFillBackground(true);  // it sits on the frame's top line
    SetForeColor(Label2, was ? Red : DarkRed);

    const QString word = was ? QStringLiteral("WAS") : QStringLiteral("WASV");
    Check.assign(14, nullptr);
    // The all-bands box sits 240 below the frame's top, above the grid.
    Check[1] = MakeCheck("Check1", word + QStringLiteral(" ON ALL BANDS"), at.allBandsLeft, at.frameTop + 240, 3600, 420);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int n = GridBoxes[row][column];
            const QByteArray objectName = QStringLiteral("Check%1").arg(n).toLatin1();
            // Box n is labelled with BandNames[n - 2], so box 2 takes the first name. For WAS, row
            // 3 starts at 1560 + 780 + 3 * 450 = 3690 and, at height 420, ends at 4110, inside
            // frameBottom at 4200.
            Check[static_cast<std::size_t>(n)] =
                MakeCheck(objectName.constData(), word + QLatin1Char(' ') + QString::fromLatin1(BandNames[n - 2]),
                          at.columnLeft[column], at.frameTop + 780 + row * 450, 2880, 420);
        }
    for (std::size_t n = 1; n <= 13; ++n) SetForeColor(Check[n], textColour);
    // The group writes the ticked band into BandIndex for WAS, or into WASVBandIndex for WASV.
    Bands = new BandBoxes(*this, Check, BandBoxes::Into(was ? m().BandIndex : m().WASVBandIndex));

    const QString file = was ? QStringLiteral(" ZELK WAS TEXT-FILE") : QStringLiteral(" ZELK WASV TEXT-FILE");
    Option1 = MakeOption("Option1", QStringLiteral("CREATE") + file, 1200, at.optionTop, 8280, 480);
    Option2 = MakeOption("Option2", QStringLiteral("DISPLAY") + file, 1200, at.optionTop + 540, 8280, 480);
    Option3 = MakeOption("Option3", QStringLiteral("PRINT") + file, 1200, at.optionTop + 1080, 8280, 480);
    std::vector<ActionOption*> options{Option1, Option2, Option3};
    if (was) {
        Option4 = MakeOption("Option4", QStringLiteral("WAS - Valdorian  Award "), 1200, at.optionTop + 1620, 8280, 480);
        options.push_back(Option4);
        connect(Option4, &ActionOption::Chosen, this, &WasAwardPage::ToWasv);
    }
    for (ActionOption* o : options) {
        o->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
        // On WASV, Option4 is null, so this test relies on !was to make every option dark red. On
        // WAS, only Option4 is dark red.
        SetForeColor(o, o == Option4 || !was ? DarkRed : DarkBlue);
    }
    connect(Option1, &ActionOption::Chosen, this, &WasAwardPage::Create);
    connect(Option2, &ActionOption::Chosen, this, &WasAwardPage::Display);
    connect(Option3, &ActionOption::Chosen, this, &WasAwardPage::Print);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), at.exitLeft, at.exitTop, 1920, 600);
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &WasAwardPage::Exit);

    // Tab order: WAS from EXIT through the first ten boxes and the options to the last three boxes;
    // WASV the same with EXIT after the options.
    std::vector<QWidget*> order;
    if (was) order.push_back(Command1);
    for (std::size_t n = 1; n <= 10; ++n) order.push_back(Check[n]);
    for (ActionOption* o : options) order.push_back(o);
    if (!was) order.push_back(Command1);
    for (std::size_t n = 11; n <= 13; ++n) order.push_back(Check[n]);
    // Links each widget to the next in the list, which gives a single chain in the order built
    // above.
    for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

void WasAwardPage::Load()
{
    Bands->Open(1);
    if (award_ == WasAward::Wasv) {
        // Only the WASV page sets WASVMode on opening; the WAS page leaves the flag as it finds
        // it.
        m().WASVMode = true;
        Check[1]->setFocus();
    } else {
        Command1->setFocus();
    }
}

std::string WasAwardPage::CurrentFile()
{
    // The file follows the band now ticked, as read back by Restore, not the path a writer page
    // used.
    return m().ProgramFile(WasFileName(award_, Bands->Restore()));
}

bool WasAwardPage::ReadAwardFile(const std::string& path, std::vector<std::string>& lines)
{
    try {
        lines = ReadTextLines(path);
    } catch (const FileError& e) {
        // A missing file or folder counts as not created; any other read error shows its own text.
        if (e.kind() == FileError::Kind::NotFound || e.kind() == FileError::Kind::PathNotFound)
            messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
        else
            messages().Show(ErrorText(e), Messages::Icon::Exclamation);
        return false;
    }
    // An empty file holds no application: it has not been created as far as the operator can tell.
    if (lines.empty()) {
        messages().Show(QString::fromLatin1(NotCreated), Messages::Icon::Exclamation);
        return false;
    }
    return true;
}

void WasAwardPage::Create()
{
    // Ticking the first box when none is ticked gives Restore a band to hand over.
    Bands->TickFirstWhenNoneTicked();
    const int band = Bands->Restore();
    if (award_ == WasAward::Wasv) m().WASVMode = true;
    // Open returns the writer, whether new or already open. The cast gives the two branches the
    // common base type. TakeBand runs before Show, so the page appears with the band's title and
    // default path.
    WasWriterPage& writer = award_ == WasAward::Was ? static_cast<WasWriterPage&>(app().forms().Open<frmZELKWAS>())
                                                    : app().forms().Open<frmZELKWASV>();
    writer.TakeBand(band);
    if (award_ == WasAward::Was)
        app().forms().Show<frmZELKWAS>();
    else
        app().forms().Show<frmZELKWASV>();
}

void WasAwardPage::Display()
{
    // Set true or false to match this page, so the display page sees the right award.
    m().WASVMode = award_ == WasAward::Wasv;
    const std::string path = CurrentFile();
    m().FilePath = path;
    std::vector<std::string> lines;
    if (!ReadAwardFile(path, lines)) return;
    // The lines already read are handed over, so the display page does not read the file again.
    app().forms().Open<frmListZELKWAS>().View(path, std::move(lines));
    app().forms().Show<frmListZELKWAS>();
}

void WasAwardPage::Print()
{
    const std::string path = CurrentFile();
    m().FilePath = path;
    std::vector<std::string> lines;
    if (!ReadAwardFile(path, lines)) return;
    QStringList printed;
    // Each line is indented by two spaces and printed in Courier New 12.
    for (const std::string& line : lines) printed << QStringLiteral("  ") + ToQ(line);
    const PrintResult result = PrintLines(*services().printer, printed, QStringLiteral("Courier New"), 12, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("The File has been sent to the Printer!")),
                    Messages::Icon::Exclamation);
}

void WasAwardPage::ToWasv()
{
    // WASVMode is left alone here; the WASV page's Load sets it when that page opens.
    app().forms().Show<frmWASvald>();
    close();
}

void WasAwardPage::Exit()
{
    // Only the WASV page clears the flag, undoing what its Load set.
    if (award_ == WasAward::Wasv) m().WASVMode = false;
    close();
}

}  // namespace zelk
