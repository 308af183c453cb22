/*
 * Shows the list of DX contacts worked, computing it each time the page loads and keeping the
 * result in list_ for the count label and for printing. During the computation, a MenuDuringRun
 * tied to the DX menu, if one is open, holds that menu busy and lets the menu's labels receive the
 * file and line numbers. A failed run leaves an empty list, so the page then shows no rows and a
 * count of 0.
 */
#include "awards/dx/frmDXQsoDisplay.h"

#include "App.h"
#include "awards/dx/frmDXQSOs.h"
#include "awards/dx/frmDXQsoRun.h"
#include "platform/Controls.h"
#include "platform/QtText.h"

#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace zelk {

namespace {
constexpr int Width = 12600;

// The menu's side of a run: its options wait and its labels show the progress until the run is over,
// however it ends.
class MenuDuringRun {
public:
    explicit MenuDuringRun(frmDXQSOs* menu) : menu_(menu)
    {
        if (!menu_) return;
        busy_ = std::make_unique<BusyScope>(*menu_);
        menu_->RunStarts();
    }
    ~MenuDuringRun()
    {
        busy_.reset();
        if (menu_) menu_->RunEnds();
    }
    MenuDuringRun(const MenuDuringRun&) = delete;
    MenuDuringRun& operator=(const MenuDuringRun&) = delete;

private:
    QPointer<frmDXQSOs> menu_;
    std::unique_ptr<BusyScope> busy_;
};
}  // namespace

frmDXQsoDisplay::frmDXQsoDisplay(App& app) : Page(app, Name, QStringLiteral("Display  ZELK  DX  QSOs"), Width, 8040)
{
    setFont(VbFont(QStringLiteral("Arial"), 12, true));
    Label1 = MakeLabel("Label1", QStringLiteral("ZELK  DX  QSOs  WORKED"), 0, 120, Width, 720);
    Label1->setFont(VbFont(QStringLiteral("Verdana"), 27.75, true));
    Label1->setAlignment(Qt::AlignCenter);
    SetForeColor(Label1, Purple);

    List1 = MakeList("List1", 240, 960, Width - 480, 5640);
    List1->setFont(VbFont(QStringLiteral("Courier New"), 11, true));
    List1->setUniformItemSizes(true);
    SetForeColor(List1, Blue);

    const QFont count = VbFont(QStringLiteral("Courier New"), 15.75, true);
    Label2 = MakeLabel("Label2", QStringLiteral("Members Worked:"), 3600, 6720, 3000, 420);
    Label3 = MakeLabel("Label3", QStringLiteral(" "), 6660, 6720, 1800, 420);
    for (QLabel* l : {Label2, Label3}) {
        l->setFont(count);
        SetForeColor(l, Blue);
    }

    const QFont buttons = VbFont(QStringLiteral("Arial"), 14.25, true);
    Command2 = MakeButton("Command2", QStringLiteral("&PRINT"), 240, 7200, 2160, 600);
    SetBackColor(Command2, PaleYellow);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), Width - 2400, 7200, 2160, 600);
    SetBackColor(Command1, PaleRed);
    for (QPushButton* b : {Command1, Command2}) b->setFont(buttons);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &frmDXQsoDisplay::Print);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmDXQsoDisplay::Load()
{
    frmDXQSOs* menu = app().forms().Find<frmDXQSOs>();
    std::optional<DxQsoLines> list;
    {
        MenuDuringRun menuSide(menu);
        BusyScope busy(*this);
        const ConfigValues config = ConfigForPage(*this);
        // The progress labels come from the menu when it is open. Without the menu, null labels
        // make RunDxQsos show no progress, and LetPaint lets windows repaint during the long run.
        list = RunDxQsos(*this, config.MyCall, DxQsoLayout::List, menu ? menu->Label7 : nullptr,
                         menu ? menu->Label8 : nullptr, [] { LetPaint(); });
    }
    // No list means the run failed and has already shown its message, so the page clears to an
    // empty list.
    list_ = list ? std::move(*list) : DxQsoLines{};
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(list_.size()));
    for (std::size_t i = 0; i < list_.size(); ++i) rows << ToQ(list_[i]);
    // Updates are suspended while the rows are replaced, so the list repaints once rather than
    // once per row.
    List1->setUpdatesEnabled(false);
    List1->clear();
    FillFixedPitchList(List1, rows);
    List1->setUpdatesEnabled(true);
    Label3->setText(QString::number(list_.size()));
}

// Prints the list computed at load time, not a fresh run. The message then reports the printer
// outcome through PrintOutcomeText with the given success text.
void frmDXQsoDisplay::Print()
{
    QStringList lines;
    for (const std::string& line : DxQsoPrintLines(list_)) lines << ToQ(line);
    const PrintResult result = PrintLines(*services().printer, lines, QStringLiteral("Courier New"), 11, false);
    messages().Show(PrintOutcomeText(result, QStringLiteral("THE LIST HAS BEEN SENT TO THE PRINTER")),
                    Messages::Icon::Exclamation);
}

}  // namespace zelk
