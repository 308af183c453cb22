/*
 * Holds a list of lines and a 1-based window first..last into it. Each setter stores its value and
 * asks for a repaint, and paintEvent draws Shown() down from the top, one font height apart.
 */
#include "platform/PagedTextView.h"

#include "platform/QtText.h"

#include <QPainter>
#include <algorithm>

namespace zelk {

PagedTextView::PagedTextView(QWidget* parent, const char* name) : QWidget(parent), color_(Qt::black)
{
    setObjectName(QString::fromLatin1(name));
    // Clicks and wheel turns pass through to whatever lies beneath the surface.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PagedTextView::SetFont(const QFont& font)
{
    font_ = font;
    update();
}

void PagedTextView::SetTextColor(const QColor& color)
{
    color_ = color;
    update();
}

void PagedTextView::SetLines(std::vector<std::string> lines)
{
    lines_ = std::move(lines);
    // First 1 and last 0 is the empty range, so new lines show nothing until ShowRange is called.
    first_ = 1;
    last_ = 0;
    update();
}

void PagedTextView::ShowRange(int first, int last)
{
    // With 20 lines, ShowRange(-3, 50) keeps 1..20, so Shown never reads outside lines_.
    first_ = std::max(first, 1);
    last_ = std::min(last, static_cast<int>(lines_.size()));
    update();
}

QStringList PagedTextView::Shown() const
{
    QStringList shown;
    for (int n = first_; n <= last_; ++n) shown << indent_ + ToQ(lines_[static_cast<std::size_t>(n - 1)]);
    return shown;
}

// Whole lines only: 100 pixels with a 16-pixel line gives 6.
int PagedTextView::LinesThatFit() const { return height() / QFontMetrics(font_).height(); }

void PagedTextView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font_);
    painter.setPen(color_);
    const QFontMetrics metrics(font_);
    // The first baseline sits one ascent down, so the top of the first line meets the surface's
    // top.
    int y = metrics.ascent();
    for (const QString& line : Shown()) {
        painter.drawText(0, y, line);
        y += metrics.height();
    }
}

}  // namespace zelk
