/*
 * Builds the prefix award page: a frame of thirteen band boxes and three options that create,
 * display or print a band's prefix award file. BandBoxes writes the ticked box into the shared
 * BandIndex, and other award pages write to BandIndex too. For that reason Create, Display and
 * Print each call Restore first, so they act on this page's band. Create turns file errors into a
 * message with a blank status. Print relies on ReadPrefixAwardFile to report a missing or
 * unreadable file.
 */
#include "awards/geo/frmPFX.h"

#include "App.h"
#include "awards/geo/PrefixAward.h"
#include "awards/geo/frmPFXList.h"
#include "store/Config.h"
#include "store/FileError.h"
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

// The page width in twips. The heading label spans all of it, and the rule under the heading stops
// 240 short of each side.
constexpr int Width = 11670;
// Line2 to Line5 draw the band frame from these edges, and Line6 splits off the all-bands row 720
// below FrameTop.
constexpr int FrameTop = 1500, FrameBottom = 4140, FrameLeft = 600, FrameRight = 11040;
constexpr int OptionTop = 4380;

// Three columns of four rows, left to right and top to bottom: 160M, 80M, 60M / 40M, 30M, 20M /
// 17M, 15M, 12M / 10M, 6M, 2M.
constexpr int GridBoxes[4][3] = {{2, 3, 11}, {4, 5, 6}, {7, 8, 9}, {10, 12, 13}};
// Twip left edges of the three grid columns. Row r of the grid sits at FrameTop + 840 + r * 450,
// so the fourth row is at 1500 + 840 + 1350 = 3690, inside FrameBottom 4140.
constexpr int ColumnLeft[3] = {960, 4560, 8160};

}  // namespace

frmPFX::frmPFX(App& app) : Page(app, Name, QStringLiteral("PREFIX AWARDS -  PFX"), Width, 8190)
{
    setFont(VbFont(QStringLiteral("Arial"), 14.25, true));

    Label1 = MakeLabel("Label1", QStringLiteral("ZELK PREFIX AWARDS"), 0, 120, Width, 960);
    Label1->setFont(VbFont(QStringLiteral("Arial Black"), 36, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, DarkRed);
    Line1 = ColourRule(MakeLine("Line1", 240, 1140, Width - 240, 1140), 4, DarkRed);

    Line2 = ColourRule(MakeLine("Line2", FrameLeft, FrameTop, FrameRight, FrameTop), 2, DarkRed);
    Line3 = ColourRule(MakeLine("Line3", FrameLeft, FrameBottom, FrameRight, FrameBottom), 2, DarkRed);
    Line4 = ColourRule(MakeLine("Line4", FrameLeft, FrameTop, FrameLeft, FrameBottom), 2, DarkRed);
    Line5 = ColourRule(MakeLine("Line5", FrameRight, FrameTop, FrameRight, FrameBottom + 30), 2, DarkRed);
    Line6 = ColourRule(MakeLine("Line6", FrameLeft, FrameTop + 720, FrameRight, FrameTop + 720), 2, DarkRed);
    Label3 = MakeLabel("Label3", QStringLiteral("Selecrt Band First"), FrameLeft + 240, FrameTop - 135, 2400, 270);
    Label3->setFont(VbFont(QStringLiteral("Arial"), 9.75, true, true));
    Label3->setAutoFillBackground(true);  // it sits on the frame's top line
    SetForeColor(Label3, DarkRed);

    // Fourteen slots so each box is indexed by its number. Box 1 is the all-bands box, 2 to 13 are
    // the grid, and slot 0 stays null. The whole vector goes to BandBoxes.
    Check.assign(14, nullptr);
    Check[1] = MakeCheck("Check1", QStringLiteral("PFX ON ALL BANDS"), (Width - 3600) / 2, FrameTop + 180, 3600, 420);
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 3; ++column) {
            const int n = GridBoxes[row][column];
            // The QByteArray is held in a named variable so that constData stays valid for the
            // whole MakeCheck call.
            const QByteArray objectName = QStringLiteral("Check%1").arg(n).toLatin1();
            Check[static_cast<std::size_t>(n)] =
                MakeCheck(objectName.constData(), QStringLiteral("PFX ") + QString::fromLatin1(BandNames[n - 2]),
                          ColumnLeft[column], FrameTop + 840 + row * 450, 2160, 420);
        }
    for (std::size_t n = 1; n <= 13; ++n) SetForeColor(Check[n], DarkBlue);
    // A tick stores its box number in the shared BandIndex. Because other award pages store there
    // as well, the actions below call Restore before using it.
    Bands = new BandBoxes(*this, Check, BandBoxes::Into(m().BandIndex));

    Option1 = MakeOption("Option1", QStringLiteral("CREATE  PFX  AWARD  TEXT-FILE"), 1200, OptionTop, 9000, 480);
    Option2 = MakeOption("Option2", QStringLiteral("DISPLAY PFX AWARD TEXT-FILE"), 1200, OptionTop + 540, 9000, 480);
    Option3 = MakeOption("Option3", QStringLiteral("PRINT PFX AWARD TEXT-FILE"), 1200, OptionTop + 1080, 9000, 480);
    for (ActionOption* o : {Option1, Option2, Option3}) {
        o->setFont(VbFont(QStringLiteral("Arial"), 20.25, true));
        SetForeColor(o, DarkBlue);
    }
    connect(Option1, &ActionOption::Chosen, this, &frmPFX::Create);
    connect(Option2, &ActionOption::Chosen, this, &frmPFX::Display);
    connect(Option3, &ActionOption::Chosen, this, &frmPFX::Print);

    Label2 = MakeLabel("Label2", QStringLiteral(" "), 1200, OptionTop + 1740, 7800, 600);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 24, true));
    SetForeColor(Label2, Red);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 9360, 7260, 1920, 600);
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

// Every time the page loads, the band boxes open on box 1, the all-bands box.
void frmPFX::Load() { Bands->Open(1); }

void frmPFX::Create()
{
    // With no box ticked CREATE builds the all-bands file; otherwise this page's band, whatever
    // another award page stored meanwhile.
    Bands->TickFirstWhenNoneTicked();
    // Restore returns this page's band and puts it back in the shared BandIndex, undoing whatever
    // another page stored there since.
    const int band = Bands->Restore();
    Label2->setText(QStringLiteral("<<< WORKING >>>"));
    try {
        BusyScope busy(*this);
        // Lets the WORKING text paint before the file work holds the thread.
        LetPaint();
        const ConfigValues config = ReadConfigOrEmpty(m().Folder());
        WritePrefixAwardFile(m().Folder(), config, band, services().clock->Today());
    } catch (const FileError& e) {
        // The WORKING text is cleared so that no status is left showing after a failure.
        Label2->setText(QStringLiteral(" "));
        messages().Show(ErrorText(e) + QStringLiteral("\n\nNo award file was written."), Messages::Icon::Exclamation);
        return;
    }
    Label2->setText(QStringLiteral("    ---- DONE ----"));
}

void frmPFX::Display()
{
    // The band must be restored before the list is touched, because frmPFXList picks its file from
    // BandIndex.
    Bands->Restore();
    // An open list shows the file of the page's band as it is now, not as it was when it opened.
    if (frmPFXList* open = app().forms().Find<frmPFXList>()) open->ShowAwardFile();
    app().forms().Show<frmPFXList>();
}

void frmPFX::Print()
{
    const int band = Bands->Restore();
    std::vector<std::string> lines;
    // ReadPrefixAwardFile has already told the user when the file is missing, empty or unreadable,
    // so nothing is printed in those cases.
    if (!ReadPrefixAwardFile(*this, m().ProgramFile(PrefixFileName(band)), lines)) return;
    LinePrinter& printer = *services().printer;
    // The first empty line goes out in whatever font the printer holds, before the font is set.
    printer.PrintLine(QString());
    printer.SetFont(QStringLiteral("Courier New"), 11, false);
    for (const std::string& line : lines) printer.PrintLine(ToQ(line));
    // A blank line separates the file from the total, which is taken from the same lines that were
    // printed.
    printer.PrintLine(QString());
    printer.PrintLine(QStringLiteral("  TOTAL POINTS: ") + ToQ(PrefixTotalText(lines)));
    // EndDoc closes the print job, and its result decides which message is shown.
    const PrintResult result = printer.EndDoc();
    messages().Show(PrintOutcomeText(result, QStringLiteral("The File has been sent to the Printer!")),
                    Messages::Icon::Exclamation);
}

}  // namespace zelk
