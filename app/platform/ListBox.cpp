#include "platform/ListBox.h"

#include <QEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace zelk {

void ListBox::SetLaidOutHeight(int pixels)
{
    laidOut_ = pixels;
    FitRows();
}

int ListBox::RowHeight() const
{
    // What the item delegate gives a one-line text item in the list's font.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg");
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height() + 2 * spacing();
}

void ListBox::FitRows()
{
    // Until it is shown the list has not laid out its frame and scroll bars.
    if (laidOut_ <= 0 || fitting_ || !isVisible()) return;
    const int row = RowHeight();
    if (row <= 0) return;
    const int chrome = height() - viewport()->height();  // the frame, and a sideways scroll bar when it shows
    const int fitted = chrome + std::max(1, (laidOut_ - chrome) / row) * row;
    if (fitted == height()) return;
    fitting_ = true;
    resize(width(), fitted);
    fitting_ = false;
}

void ListBox::changeEvent(QEvent* e)
{
    QListWidget::changeEvent(e);
    if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange) FitRows();
}

void ListBox::showEvent(QShowEvent* e)
{
    QListWidget::showEvent(e);
    FitRows();
}

bool ListBox::viewportEvent(QEvent* e)
{
    const bool handled = QListWidget::viewportEvent(e);
    if (e->type() == QEvent::Resize) FitRows();
    return handled;
}

}  // namespace zelk
