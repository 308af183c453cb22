/*
 * Shows a worked-all-states text file one page at a time. View hands the lines to the painted
 * surface, which keeps its own copy, and restarts the pager on their count. ShowPage then paints
 * the pager's current range. PAGE DOWN and PAGE UP move the pager and repaint, and EXIT closes the
 * page. After each move the pager also says which button should take focus.
 */
#include "awards/geo/frmListZELKWAS.h"

#include "App.h"
#include "platform/QtText.h"

#include <QPushButton>

namespace zelk {

frmListZELKWAS::frmListZELKWAS(App& app)
    : Page(app, Name, QStringLiteral("ZELK WORKED ALL STATES TEXT-FILE"), 11880, 8250)
{
    SetForeColor(this, Blue);
    Surface = new PagedTextView(this);
    Place(Surface, 0, 0, 11880, 7320);
    Surface->SetFont(VbFont(QStringLiteral("Courier New"), 12, true));
    Surface->SetTextColor(VbColor(Blue));
    Command2 = MakeButton("Command2", QStringLiteral("PAGE &DOWN"), 600, 7380, 3000, 540);
    Command3 = MakeButton("Command3", QStringLiteral("PAGE &UP"), 4200, 7380, 3000, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 8400, 7380, 2880, 540);
    for (QPushButton* b : {Command1, Command2, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetBackColor(Command2, PaleGreen);
    SetBackColor(Command3, PaleGreen);
    SetBackColor(Command1, PaleRed);
    SetDefaultButton(Command1);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, [this] {
        pager_.PageDown();
        ShowPage();
    });
    connect(Command3, &QPushButton::clicked, this, [this] {
        pager_.PageUp();
        ShowPage();
    });
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

// Each call restarts the pager on the new line count, so a second View starts again from the first
// page rather than keeping the old position.
void frmListZELKWAS::View(const std::string& path, std::vector<std::string> lines)
{
    path_ = path;
    Surface->SetLines(std::move(lines));
    pager_.Start(static_cast<int>(Surface->Lines().size()));
    ShowPage();
}

void frmListZELKWAS::ShowPage()
{
    Surface->ShowRange(pager_.First(), pager_.Last());
    // Focus follows the pager's hint. When the hint names neither button, neither call runs and
    // focus stays where it was.
    if (pager_.FocusTo() == LinePager::Focus::PageDown) Command2->setFocus();
    if (pager_.FocusTo() == LinePager::Focus::Exit) Command1->setFocus();
}

}  // namespace zelk
