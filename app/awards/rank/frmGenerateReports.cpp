/*
 * Builds the award menu: a title block, the Choices entries in two columns of seven with ruled
 * lines between the rows and columns, and an exit button. Each option shows the page named in its
 * entry, and it is disabled when the form registry does not know that name. Exit shows the start
 * page and closes this menu. Load sets the shared band index back to 1 on each opening.
 */
#include "awards/rank/frmGenerateReports.h"

#include "App.h"

#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {
// One menu entry: the option's control name, its caption, and the form name that choosing it
// shows.
struct Choice {
    const char* option;
    const char* caption;
    const char* page;
};
// Two columns of seven, in the order the menu shows them.
constexpr Choice Choices[] = {
    {"Option1", "VALDORIAN AWARDS", "frmValdPage"},     {"Option8", "ZELK W.A.S. AWARDS", "frmWASpage"},
    {"Option2", "DESSANE AWARDS", "frmDessPage"},       {"Option5", "VE -  OMBEL LEAF  ", "frmVEAward"},
    {"Option13", "HALVERN AWARD", "frmHalvernPage"},    {"Option9", "PREFIX AWARDS", "frmPFX"},
    {"Option4", "DX COUNTRY AWARD", "frmDXZELK"},       {"Option6", "DX QSO AWARD", "frmDXQSOs"},
    {"Option12", "QRP AWARDS", "frmQRPselect"},         {"Option11", "LONGARRA AWARD", "frmLongarra"},
    {"Option3", "KESTLING AWARD", "frmKestling"},       {"Option7", "LIST ALL QSOS", "frmQSOS"},
    {"Option16", "LIST ALL-BAND QSOS", "frmTotalBandQsos"}, {"Option17", "LIST OF MBR QSOS", "frmZELKMbrsWorked"},
};
// Page width, in the same units as every position below; the rules and the exit button are placed
// from it.
constexpr int Width = 7800;
constexpr int RowTop = 1860;
// Rows step down by this much from RowTop, so row 3 starts at 1860 + 3 * 540 = 3480.
constexpr int RowHeight = 540;
}  // namespace

frmGenerateReports::frmGenerateReports(App& app) : Page(app, Name, QStringLiteral("GENERATE REPORTS"), Width, 6960)
{
    Label1 = MakeLabel("Label1", QStringLiteral("ZELK  AWARDS"), 0, 120, Width, 480);
    Label1->setFont(VbFont(QStringLiteral("Arial"), 18, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = MakeLabel("Label2", QStringLiteral("Generate e-mailable text-files for the ZELK awards"), 0, 660, Width, 330);
    Label2->setFont(VbFont(QStringLiteral("Arial"), 9.75, true));
    Label2->setAlignment(Qt::AlignCenter);
    Label3 = MakeLabel("Label3", QStringLiteral("Click on Selection"), 0, 1080, Width, 300);
    Label3->setFont(VbFont(QStringLiteral("Arial"), 8.25, false, true));
    Label3->setAlignment(Qt::AlignCenter);
    SetForeColor(Label3, Blue);

    const QFont optionFont = VbFont(QStringLiteral("Arial"), 9.75, true);
    int n = 0;
    for (const Choice& c : Choices) {
        // Entries alternate between the columns: even n goes left at x 480, odd n goes right at
        // 4140. The fourth entry (n = 3) lands in column 1, row 1, at 4140, 2400.
        const int column = n % 2, row = n / 2;
        ++n;
        ActionOption* o =
            MakeOption(c.option, QString::fromLatin1(c.caption), column == 0 ? 480 : 4140, RowTop + row * RowHeight, 3300, 360);
        o->setFont(optionFont);
        const QString page = QString::fromLatin1(c.page);
        // An entry whose page is not registered cannot be chosen, so Show is never asked for an
        // unknown name from here.
        o->setEnabled(app.forms().Known(page));
        // The page name is captured by value, because the Choice strings are converted to a
        // QString here.
        connect(o, &ActionOption::Chosen, this, [this, page] { this->app().forms().Show(page); });
    }
    // The top rule sits 180 above the first row.
    MakeLine("Line1", 240, RowTop - 180, Width - 240, RowTop - 180);
    // Six rules named Line2 to Line7 separate the seven rows, each 90 above a row's top. Row 1
    // gives 1860 + 540 - 90 = 2310.
    for (int row = 1; row < 7; ++row) {
        const int y = RowTop + row * RowHeight - 90;
        MakeLine(qPrintable(QStringLiteral("Line%1").arg(row + 1)), 240, y, Width - 240, y);
    }
    // The centre divider runs from the top rule down to 1860 + 7 * 540 - 90 = 5550, below the last
    // row.
    MakeLine("Line8", Width / 2, RowTop - 180, Width / 2, RowTop + 7 * RowHeight - 90);

    // Centred: (7800 - 1800) / 2 = 3000.
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), (Width - 1800) / 2, 6000, 1800, 540);
    Command1->setFont(VbFont(QStringLiteral("Arial"), 12, true));
    SetCancelButton(Command1);
    // The start page is shown before this menu closes.
    connect(Command1, &QPushButton::clicked, this, [this] {
        this->app().forms().Show(QStringLiteral("frmZELKStart"));
        close();
    });
}

void frmGenerateReports::Load() { m().BandIndex = 1; }

}  // namespace zelk
