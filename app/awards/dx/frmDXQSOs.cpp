/*
 * Builds the DX contact award menu and keeps its three options in step with the pages they open.
 * Each option is enabled only when the form registry knows its target page, and every option is
 * reset to unchosen when the menu loads and when a run ends. Choosing DISPLAY LIST checks that
 * option and shows the list page. While that page computes, it calls RunStarts and RunEnds here,
 * which lock the other options and drive the progress labels Label3, Label7 and Label8.
 */
#include "awards/dx/frmDXQSOs.h"

#include "App.h"
#include "awards/dx/frmDXQsoDisplay.h"

#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 10800;
}  // namespace

// The page has a fixed size, and Width is shared by the full-width centred labels and the EXIT
// button's position.
frmDXQSOs::frmDXQSOs(App& app) : Page(app, Name, QStringLiteral("ZELK DX QSOs Award"), Width, 7200)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));

    Label1 = MakeLabel("Label1", QStringLiteral("ZELK DX QSOs AWARD"), 0, 120, Width, 900);
    Label1->setFont(VbFont(QStringLiteral("Verdana"), 36, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label2 = MakeLabel("Label2", QStringLiteral("ONLY DX QSOS MADE ON OR AFTER JUNE 14, 2009 COUNT FOR THIS AWARD"), 0,
                       1140, Width, 330);
    Label4 = MakeLabel("Label4", QStringLiteral("ONE QSO PER ZELK#   -   ONLY ONE QSO WITH YOUR OWN COUNTRY"), 0, 1500,
                       Width, 330);
    Label6 = MakeLabel("Label6",
                       QStringLiteral("DX-10  DX-25  DX-50   DX-75  DX-100   DX125   DX-150  DX-175  DX-200  "), 0,
                       1860, Width, 330);
    // The three notice lines share one font and centring, so changing it here changes all three.
    for (QLabel* l : {Label2, Label4, Label6}) {
        l->setFont(VbFont(QStringLiteral("Arial"), 11.25, true));
        l->setAlignment(Qt::AlignCenter);
    }
    Label5 = MakeLabel("Label5", QStringLiteral("First Click on Your Selection"), 1200, 2460, 4200, 300);
    Label5->setFont(VbFont(QStringLiteral("MS Sans Serif"), 9.75, true, true));
    SetForeColor(Label5, Blue);

    const QFont optionFont = VbFont(QStringLiteral("Verdana"), 15.75, true);
    // Options stack in rows 600 apart starting at 2880, so row 2 lands at 2880 + 2 * 600 = 4080.
    auto option = [&](const char* name, const char* caption, int row) {
        ActionOption* o = MakeOption(name, QString::fromLatin1(caption), 1200, 2880 + row * 600, 8400, 480);
        o->setFont(optionFont);
        SetForeColor(o, Blue);
        return o;
    };
    Option1 = option("Option1", "DISPLAY LIST OF DX QSOS WORKED", 0);
    Option3 = option("Option3", "CREATE DX QSO AWARD APPLICATION", 1);
    Option4 = option("Option4", "DISPLAY DX QSO AWARD APPLICATION", 2);
    connect(Option1, &ActionOption::Chosen, this, &frmDXQSOs::ShowList);
    // Options 3 and 4 open their pages by name only, and EnableOptions greys them when the
    // registry does not know those names.
    connect(Option3, &ActionOption::Chosen, this, [this] { this->app().forms().Show(QStringLiteral("frmDXQSOApplicat")); });
    connect(Option4, &ActionOption::Chosen, this, [this] { this->app().forms().Show(QStringLiteral("frmDXQSOAppDisplay")); });

    const QFont progressFont = VbFont(QStringLiteral("Verdana"), 14.25, true);
    // The progress labels start as a single blank. RunStarts writes WORKING: into Label3, and the
    // list page's run writes the file and line numbers into Label7 and Label8.
    Label3 = MakeLabel("Label3", QStringLiteral(" "), 240, 5160, 2400, 420);
    Label7 = MakeLabel("Label7", QStringLiteral(" "), 2700, 5160, 1200, 420);
    Label8 = MakeLabel("Label8", QStringLiteral(" "), 3960, 5160, 1800, 420);
    for (QLabel* l : {Label3, Label7, Label8}) l->setFont(progressFont);
    for (QLabel* l : {Label1, Label2, Label4, Label6, Label3, Label7, Label8}) SetForeColor(l, Red);

    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2400, 6240, 2040, 600);
    Command1->setFont(VbFont(QStringLiteral("Verdana"), 15.75, true));
    SetBackColor(Command1, PaleRed);
    SetCancelButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXQSOs::Load() { EnableOptions(); }

// An option is available only while its target page is known to the registry. Every option is
// unchecked, so none looks chosen before a click.
void frmDXQSOs::EnableOptions()
{
    const Forms& forms = app().forms();
    Option1->setEnabled(forms.Known(QString::fromLatin1(frmDXQsoDisplay::Name)));
    Option3->setEnabled(forms.Known(QStringLiteral("frmDXQSOApplicat")));
    Option4->setEnabled(forms.Known(QStringLiteral("frmDXQSOAppDisplay")));
    for (ActionOption* o : {Option1, Option3, Option4}) o->setChecked(false);
}

void frmDXQSOs::ShowList()
{
    // Chosen until the list page's computation is over; a list page already open is only raised.
    Option1->setChecked(true);
    app().forms().Show<frmDXQsoDisplay>();
    // Calling RunEnds here also covers a list page that was only raised, so the checked Option1 is
    // cleared either way.
    RunEnds();
}

void frmDXQSOs::RunStarts()
{
    // The lock applies only while Option1 is chosen. A run started with it unchecked just shows
    // WORKING:.
    if (Option1->isChecked()) {
        Option3->setEnabled(false);
        Option4->setEnabled(false);
    }
    Label3->setText(QStringLiteral("WORKING:"));
}

void frmDXQSOs::RunEnds()
{
    // EnableOptions also unchecks every option, which ends the chosen state set in ShowList.
    EnableOptions();
    for (QLabel* l : {Label3, Label7, Label8}) l->setText(QStringLiteral(" "));
}

}  // namespace zelk
