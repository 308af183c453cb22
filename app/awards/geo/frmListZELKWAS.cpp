#include "awards/geo/frmListZELKWAS.h"

#include "App.h"
#include "platform/QtText.h"

#include <QPainter>
#include <QPushButton>

namespace zelk {

namespace {
constexpr std::uint32_t TextBlue = 0xFF0000;
constexpr std::uint32_t ButtonGreen = 0xC0FFC0;
constexpr std::uint32_t ButtonRed = 0xC0C0FF;
}  // namespace

frmListZELKWAS::frmListZELKWAS(App& app)
    : Page(app, Name, QStringLiteral("ZELK WORKED ALL STATES TEXT-FILE"), 11880, 8250)
{
    SetForeColor(this, TextBlue);
    Command2 = MakeButton("Command2", QStringLiteral("PAGE &DOWN"), 600, 7380, 3000, 540);
    Command3 = MakeButton("Command3", QStringLiteral("PAGE &UP"), 4200, 7380, 3000, 540);
    Command1 = MakeButton("Command1", QStringLiteral("E&XIT"), 8400, 7380, 2880, 540);
    for (QPushButton* b : {Command1, Command2, Command3}) b->setFont(VbFont(QStringLiteral("Arial"), 14.25, true));
    SetBackColor(Command2, ButtonGreen);
    SetBackColor(Command3, ButtonGreen);
    SetBackColor(Command1, ButtonRed);
    SetDefaultButton(Command1);
    SetCancelButton(Command1);
    connect(Command2, &QPushButton::clicked, this, &frmListZELKWAS::PageDown);
    connect(Command3, &QPushButton::clicked, this, &frmListZELKWAS::PageUp);
    connect(Command1, &QPushButton::clicked, this, &QWidget::close);
}

void frmListZELKWAS::View(const std::string& path, std::vector<std::string> lines)
{
    path_ = path;
    lines_ = std::move(lines);
    first_ = 1;
    ShowPage();
}

void frmListZELKWAS::ShowPage()
{
    const int count = static_cast<int>(lines_.size());
    last_ = std::min(count, first_ + PageLines - 1);
    update();
    if (last_ - first_ + 1 == PageLines)
        Command2->setFocus();
    else if (last_ == count)
        Command1->setFocus();
}

void frmListZELKWAS::PageDown()
{
    if (last_ >= static_cast<int>(lines_.size())) {
        Command1->setFocus();
        return;
    }
    first_ += PageLines;
    ShowPage();
}

void frmListZELKWAS::PageUp()
{
    first_ -= PageLines;
    if (first_ < 1) first_ += PageLines;
    ShowPage();
}

void frmListZELKWAS::paintEvent(QPaintEvent* e)
{
    Page::paintEvent(e);
    QPainter painter(this);
    const QFont font = VbFont(QStringLiteral("Courier New"), 12, true);
    painter.setFont(font);
    painter.setPen(VbColor(TextBlue));
    const QFontMetrics metrics(font);
    // Each line on one line of the surface, cut at the right edge: nothing wraps.
    int y = metrics.ascent();
    for (int n = first_; n <= last_; ++n, y += metrics.height())
        painter.drawText(0, y, ToQ(lines_[static_cast<std::size_t>(n - 1)]));
}

}  // namespace zelk
