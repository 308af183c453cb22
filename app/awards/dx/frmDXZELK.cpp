/*
 * Builds the DX country award menu: a frame of thirteen band boxes, five action options and
 * progress labels, on top of DxCountingPage, which loads the country table and runs the count.
 * Every action first reads the ticked band box into the shared SelectedBand. TOTAL and LIST then
 * count through Count and show their result page, refilling it if it was already open, while the
 * other three options open application pages. EnableOptions re-enables and unchecks the options on
 * load and after each count, and TOTAL and LIST need a loaded table.
 */
#include "awards/dx/frmDXZELK.h"

#include "App.h"
#include "awards/dx/frmDXApp.h"
#include "awards/dx/frmDXDisplay.h"
#include "awards/dx/frmDXTotal.h"
#include "store/MemberLine.h"
#include "platform/BandBoxes.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {

constexpr int Width = 11880;

// The band boxes' captions and values, by box number.
const char* const BoxCaptions[14] = {nullptr, "ALL  BANDS    (Basic Award)", "160M", "80M", "40M", "30M", "20M",
                                     "17M",   "15M",  "12M",  "10M",  "60M",  "6M",  "2M"};
// The second and third rows of the frame, left to right.
constexpr int Rows[2][6] = {{2, 3, 11, 4, 5, 6}, {7, 8, 9, 10, 12, 13}};

// Turns a line frame into a solid blue bar: a horizontal line gets a fixed height and a vertical
// one a fixed width, both equal to thickness. The shape must be tested before it is cleared to
// NoFrame, or every line would take the vertical branch.
QFrame* Rule(QFrame* line, int thickness)
{
    if (line->frameShape() == QFrame::HLine)
        line->setFixedHeight(thickness);
    else
        line->setFixedWidth(thickness);
    line->setFrameShape(QFrame::NoFrame);
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, VbColor(Blue));
    line->setPalette(p);
    SetForeColor(line, Blue);
    return line;
}

}  // namespace

frmDXZELK::frmDXZELK(App& app) : DxCountingPage(app, Name, QStringLiteral("ZELK DX AWARD"), Width, 8070, DxVariant::Menu)
{
    const QFont pageFont = VbFont(QStringLiteral("Arial"), 14.25, true);
    setFont(pageFont);

    Label1 = MakeLabel("Label1", QStringLiteral("ZELK DX AWARD"), 0, 0, Width, 1140);
    Label1->setFont(VbFont(QStringLiteral("Verdana"), 48, true));
    Label1->setAlignment(Qt::AlignCenter);
    // Line1 under the title is 4 thick, while the four frame lines are 2 thick.
    Line1 = Rule(MakeLine("Line1", 240, 1200, Width - 240, 1200), 4);
    Label5 = MakeLabel("Label5", QStringLiteral("WORK DIFFERENT ZELK DX COUNTRIES"), 0, 1290, Width, 420);
    Label5->setAlignment(Qt::AlignCenter);
    Label9 = MakeLabel("Label9", QStringLiteral("ONLY QSOS MADE ON OR AFTER  DECEMBER 19, 2009  COUNT FOR THESE AWARDS"),
                       0, 1740, Width, 330);
    Label9->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));
    Label9->setAlignment(Qt::AlignCenter);
    Label8 = MakeLabel("Label8", QStringLiteral("First Select Band "), 1800, 2100, 2400, 270);
    Label8->setFont(VbFont(QStringLiteral("Arial"), 9.75, true, true));
    Label8->setAutoFillBackground(true);  // it sits on the frame's top line
    SetForeColor(Label8, Blue);
    Label7 = MakeLabel("Label7", QStringLiteral("ZELK DX:"), 120, 2640, 1440, 420);

    constexpr int frameLeft = 1620, frameRight = 11520, frameTop = 2220, frameBottom = 4020;
    Line2 = Rule(MakeLine("Line2", frameLeft, frameTop, frameRight, frameTop), 2);
    Line3 = Rule(MakeLine("Line3", frameLeft, frameBottom, frameRight, frameBottom), 2);
    Line4 = Rule(MakeLine("Line4", frameLeft, frameTop, frameLeft, frameBottom), 2);
    Line5 = Rule(MakeLine("Line5", frameRight, frameTop, frameRight, frameBottom), 2);

    // Fourteen slots make Check[n] match box n. Check[0] stays null, so every loop over the boxes
    // starts at 1.
    Check.assign(14, nullptr);
    Check[1] = MakeCheck("Check1", QString::fromLatin1(BoxCaptions[1]), 1800, 2400, 6000, 420);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 6; ++column) {
            const int n = Rows[row][column];
            const QByteArray objectName = QStringLiteral("Check%1").arg(n).toLatin1();
            // For example, row 1, column 4 holds box 12 at x = 1800 + 4 * 1600 = 8200 and y = 2940
            // + 500 = 3440.
            Check[static_cast<std::size_t>(n)] = MakeCheck(objectName.constData(), QString::fromLatin1(BoxCaptions[n]),
                                                           1800 + column * 1600, 2940 + row * 500, 1200, 420);
        }
    Bands = new BandBoxes(*this, Check);  // the boxes choose nothing: the actions read them

    Label6 = MakeLabel("Label6", QStringLiteral("Click on Your Selection"), frameLeft, 4080, 3600, 300);
    Label6->setFont(VbFont(QStringLiteral("MS Sans Serif"), 9.75, true, true));
    SetForeColor(Label6, Blue);

    const QFont optionFont = VbFont(QStringLiteral("Verdana"), 15.75, true);
    auto option = [&](const char* name, const char* caption, int n) {
        ActionOption* o = MakeOption(name, QString::fromLatin1(caption), frameLeft, 4440 + n * 540, 8400, 480);
        o->setFont(optionFont);
        SetForeColor(o, Blue);
        return o;
    };
    Option1 = option("Option1", "DISPLAY COUNTRY TOTAL", 0);
    Option2 = option("Option2", "DISPLAY LIST OF COUNTRIES WORKED", 1);
    Option3 = option("Option3", "CREATE DX AWARD APPLICATION", 2);
    Option4 = option("Option4", "DISPLAY THE DX AWARD APPLICATION", 3);
    Option5 = option("Option5", "EDIT THE DX AWARD APPLICATION", 4);
    // TOTAL and LIST share CountAndShow, and the flag picks the list page.
    connect(Option1, &ActionOption::Chosen, this, [this] { CountAndShow(Option1, false); });
    connect(Option2, &ActionOption::Chosen, this, [this] { CountAndShow(Option2, true); });
    connect(Option3, &ActionOption::Chosen, this, &frmDXZELK::CreateApplication);
    connect(Option4, &ActionOption::Chosen, this, [this] { OpenByName(Option4, "frmDXAppDisplay"); });
    connect(Option5, &ActionOption::Chosen, this, [this] { OpenByName(Option5, "frmDXEditApp"); });

    const QFont progressFont = VbFont(QStringLiteral("Verdana"), 14.25, true);
    Label3 = MakeLabel("Label3", QStringLiteral(" "), 240, 7260, 2400, 420);
    Label2 = MakeLabel("Label2", QStringLiteral(" "), 2700, 7260, 1200, 420);
    Label4 = MakeLabel("Label4", QStringLiteral(" "), 3960, 7260, 1800, 420);
    for (QLabel* l : {Label3, Label2, Label4}) l->setFont(progressFont);

    for (QWidget* w : std::initializer_list<QWidget*>{Label1, Label5, Label9, Label7, Label2, Label3, Label4})
        SetForeColor(w, Red);
    for (std::size_t n = 1; n <= 13; ++n) SetForeColor(Check[n], Red);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 9480, 7140, 2040, 600);
    Command1->setFont(VbFont(QStringLiteral("Verdana"), 15.75, true));
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXZELK::Load()
{
    // SelectedBand is reset to the all-bands blank, and the country table is reloaded before
    // EnableOptions, because HasTable decides whether TOTAL and LIST are available.
    Bands->Open(1);
    m().SelectedBand = " ";
    LoadCountryTable();
    EnableOptions();
}

void frmDXZELK::EnableOptions()
{
    const Forms& forms = app().forms();
    Option1->setEnabled(HasTable());
    Option2->setEnabled(HasTable());
    Option3->setEnabled(forms.Known(QStringLiteral("frmDXApp")));
    Option4->setEnabled(forms.Known(QStringLiteral("frmDXAppDisplay")));
    Option5->setEnabled(forms.Known(QStringLiteral("frmDXEditApp")));
    for (ActionOption* o : {Option1, Option2, Option3, Option4, Option5}) o->setChecked(false);
}

void frmDXZELK::ChooseBand()
{
    // When several boxes are ticked, the highest-numbered one wins because later boxes overwrite
    // earlier ones. For example, boxes 3 and 12 ticked give "6M". With none ticked, SelectedBand
    // keeps its previous value.
    for (std::size_t n = 1; n <= 13; ++n)
        if (Check[n]->isChecked()) m().SelectedBand = n == 1 ? " " : BoxCaptions[n];
}

void frmDXZELK::CountAndShow(ActionOption* chosen, bool list)
{
    // The chosen option stays chosen and the others wait until the run is over.
    chosen->setChecked(true);
    for (ActionOption* o : {Option1, Option2, Option3, Option4, Option5})
        if (o != chosen) o->setEnabled(false);
    ChooseBand();
    // The band is copied before the run, so the count uses the band chosen at this click.
    const std::string band = m().SelectedBand;
    // CallerCode starts at 0 for each run and becomes 1 only when the count is zero.
    m().CallerCode = 0;
    const std::optional<DxCountries> countries = Count(band, Label3, Label2, Label4);
    if (countries) {
        m().ListCount = countries->Count();
        // A zero count still opens the result page after the message, where it shows 0.
        if (countries->Count() == 0) {
            m().CallerCode = 1;
            messages().Show(QString::fromLatin1(NoQsosText), Messages::Icon::Exclamation);
        } else {
            Label4->setText(QStringLiteral(" "));
            Label2->setText(QStringLiteral(" "));
            Label3->setText(QStringLiteral("<<DONE>>"));
        }
        // A page that opens fills itself; one already open is filled again with this run.
        if (list)
            ShowFilled<frmDXDisplay>();
        else
            ShowFilled<frmDXTotal>();
    } else {
        // A failed run shows no page and leaves ListCount at 0.
        m().ListCount = 0;
    }
    // Label3 is always blanked, so <<DONE>> lasts only while the result page opens. For TOTAL,
    // Label2 and Label4 keep what the run left unless the count was nonzero.
    Label3->setText(QStringLiteral(" "));
    if (list) {
        Label2->setText(QStringLiteral(" "));
        Label4->setText(QStringLiteral(" "));
    }
    EnableOptions();
}

template <class T>
void frmDXZELK::ShowFilled()
{
    const bool wasOpen = app().forms().Find<T>() != nullptr;
    T& page = app().forms().Show<T>();
    if (wasOpen) page.Fill();
}

void frmDXZELK::CreateApplication()
{
    // Opening the application page runs no count, so Option3 is unchecked at once.
    Option3->setChecked(false);
    ChooseBand();
    // An open application page keeps its own band until the menu hands it another.
    const bool wasOpen = app().forms().Find<frmDXApp>() != nullptr;
    frmDXApp& page = app().forms().Show<frmDXApp>();
    if (wasOpen) page.TakeBand(m().SelectedBand);
}

// Options 4 and 5 open by name, and the band is chosen first so SelectedBand is current when the
// page opens.
void frmDXZELK::OpenByName(ActionOption* chosen, const char* page)
{
    chosen->setChecked(false);
    ChooseBand();
    app().forms().Show(QString::fromLatin1(page));
}

}  // namespace zelk
