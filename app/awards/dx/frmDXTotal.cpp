/*
 * Shows the DX country total of the most recent run. Fill reads ListCount and SelectedBand from
 * the shared m() state, so the menu sets both before it shows or refills this page.
 */
#include "awards/dx/frmDXTotal.h"

#include "App.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QPushButton>

namespace zelk {

namespace {
constexpr int Width = 9735;
}  // namespace

frmDXTotal::frmDXTotal(App& app) : Page(app, Name, QStringLiteral("TOTAL DX COUNTRIES WORKED"), Width, 5955)
{
    const QFont big = VbFont(QStringLiteral("Verdana"), 27.75, true);
    Label1 = MakeLabel("Label1", QStringLiteral("Total ZELK DX Countries"), 0, 360, Width, 720);
    Label1->setFont(big);
    Label1->setAlignment(Qt::AlignCenter);
    Label4 = MakeLabel("Label4", QStringLiteral("Band:"), 1080, 1800, 2160, 660);
    Label4->setFont(VbFont(QStringLiteral("Verdana"), 24, true));
    Label5 = MakeLabel("Label5", QStringLiteral(" "), 3360, 1800, 5400, 660);
    Label2 = MakeLabel("Label2", QStringLiteral("Worked: "), 1080, 2880, 3120, 660);
    Label3 = MakeLabel("Label3", QStringLiteral(" "), 4320, 2880, 3000, 660);
    for (QLabel* l : {Label5, Label2, Label3}) l->setFont(big);
    for (QLabel* l : {Label1, Label2, Label3, Label4, Label5}) SetForeColor(l, Red);

    // (Width - 2160) / 2 centres the 2160-wide button: (9735 - 2160) / 2 = 3787.
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), (Width - 2160) / 2, 4560, 2160, 600);
    Command1->setFont(VbFont(QStringLiteral("Verdana"), 14.25, true));
    SetBackColor(Command1, PaleRed);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXTotal::Fill()
{
    Label3->setText(QString::number(m().ListCount));
    // A single blank as SelectedBand means all bands, the value the menu stores for box 1. Any
    // other band is shown as its caption.
    Label5->setText(m().SelectedBand == " " ? QStringLiteral("All Bands") : ToQ(m().SelectedBand));
}

}  // namespace zelk
