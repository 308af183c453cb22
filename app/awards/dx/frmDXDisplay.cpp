/*
 * Lists the DX countries in the folder's worked-rows file, with their count and the band, and
 * prints them with a heading and a total. Fill clears every shown value and rebuilds the page each
 * time it is called. It keeps the rows in the page's own copy, so Print uses exactly what the list
 * shows.
 */
#include "awards/dx/frmDXDisplay.h"

#include "App.h"
#include "awards/activity/StrForm.h"
#include "awards/dx/DxCountries.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace zelk {

namespace {
// The title spans the full width; the list keeps 240 on each side (240 + Width - 480), and EXIT
// sits 2400 in from the right edge.
constexpr int Width = 11775;
}  // namespace

frmDXDisplay::frmDXDisplay(App& app) : Page(app, Name, QStringLiteral(" "), Width, 8040)
{
    setFont(VbFont(QStringLiteral("Vrinda"), 12, true));
    Label1 = MakeLabel("Label1", QStringLiteral("ZELK DX COUNTRIES WORKED"), 0, 120, Width, 720);
    Label1->setFont(VbFont(QStringLiteral("Verdana"), 27.75, true));
    Label1->setAlignment(Qt::AlignCenter);
    const QFont band = VbFont(QStringLiteral("Vrinda"), 18, true);
    Label4 = MakeLabel("Label4", QStringLiteral("BAND:"), 3600, 960, 1440, 480);
    Label5 = MakeLabel("Label5", QStringLiteral(" "), 5160, 960, 3000, 480);
    for (QLabel* l : {Label1, Label4, Label5}) SetForeColor(l, Purple);
    Label4->setFont(band);
    Label5->setFont(band);

    List1 = MakeList("List1", 240, 1560, Width - 480, 5040);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 11.25, true));
    SetForeColor(List1, Blue);

    const QFont count = VbFont(QStringLiteral("Courier New"), 15.75, true);
    Label2 = MakeLabel("Label2", QStringLiteral("WORKED:"), 3600, 6720, 1560, 420);
    Label3 = MakeLabel("Label3", QStringLiteral(" "), 5220, 6720, 1440, 420);
    for (QLabel* l : {Label2, Label3}) {
        l->setFont(count);
        SetForeColor(l, Blue);
    }

    Command2 = MakeButton("Command2", QStringLiteral("&PRINT"), 240, 7200, 2160, 600);
    SetBackColor(Command2, PaleYellow);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2400, 7200, 2160, 600);
    SetBackColor(Command1, PaleRed);
    for (QPushButton* b : {Command1, Command2}) b->setFont(band);
    connect(Command2, &QPushButton::clicked, this, &frmDXDisplay::Print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXDisplay::Fill()
{
    rows_.clear();
    List1->clear();
    Label3->setText(QStringLiteral(" "));
    Label5->setText(QStringLiteral(" "));
    // CallerCode 1 leaves the page blank, because the list, count and band were cleared just
    // above.
    if (m().CallerCode == 1) return;
    try {
        rows_ = ReadWorkedRows(m().Folder());
    } catch (const FileError& e) {
        // A missing file is silent and leaves rows_ empty, so the count shows 0; a missing folder
        // and any other error are reported, and the page still fills from the empty rows_.
        if (e.kind() != FileError::Kind::NotFound) messages().Show(ErrorText(e), Messages::Icon::Exclamation);
    }
    for (const std::string& row : rows_) List1->addItem(ToQ(row));
    m().ListCount = static_cast<int>(rows_.size());
    Label3->setText(QString::number(rows_.size()));
    // A single space in SelectedBand stands for all bands.
    Label5->setText(m().SelectedBand == " " ? QStringLiteral("ALL BANDS") : ToQ(m().SelectedBand));
}

void frmDXDisplay::Print()
{
    // The heading line, then a blank line, come before the rows; with no rows only the heading and
    // a total are sent.
    QStringList lines{QStringLiteral("........DX COUNTRIES WORKED........"), QStringLiteral(" ")};
    for (const std::string& row : rows_) lines << ToQ(row);
    // A blank line separates the rows from the total: 57 rows give "TOTAL COUNTRIES: " followed by
    // StrForm(57).
    lines << QStringLiteral(" ")
          << QStringLiteral("TOTAL COUNTRIES: ") + QString::fromStdString(StrForm(static_cast<long>(rows_.size())));
    const PrintResult result = PrintLines(*services().printer, lines, QStringLiteral("Courier New"), 12, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("THE LIST HAS BEEN SENT TO THE PRINTER")),
                    Messages::Icon::Exclamation);
}

}  // namespace zelk
