/*
 * Keeps a group of check boxes to at most one ticked box and passes each chosen number to an
 * optional store. A click runs Clicked, which unticks the other ticked boxes and chooses each of
 * them, then chooses the clicked box, so band_ always ends as the clicked number.
 */
#include "platform/BandBoxes.h"

#include "AppShell.h"
#include "platform/Page.h"

#include <QCheckBox>

namespace zelk {

BandBoxes::BandBoxes(Page& page, std::vector<QCheckBox*> boxes, Store store)
    : QObject(&page), boxes_(std::move(boxes)), store_(std::move(store))
{
    setObjectName(QStringLiteral("BandBoxes"));
    for (std::size_t n = 0; n < boxes_.size(); ++n) {
        if (!boxes_[n]) continue;
        connect(boxes_[n], &QCheckBox::clicked, this,
                Guarded(page.app(), boxes_[n], this, [this, n] { Clicked(static_cast<int>(n)); }));
    }
}

BandBoxes::Store BandBoxes::Into(int& value)
{
    return [&value](int n) { value = n; };
}

void BandBoxes::Choose(int n)
{
    band_ = n;
    if (store_) store_(n);
}

void BandBoxes::Open(int n)
{
    for (std::size_t k = 0; k < boxes_.size(); ++k)
        if (boxes_[k]) boxes_[k]->setChecked(static_cast<int>(k) == n);
    Choose(n);
}

int BandBoxes::Restore()
{
    if (store_ && band_ != 0) store_(band_);
    return band_;
}

void BandBoxes::Clicked(int n)
{
    if (Box(n)->isChecked()) {
        for (std::size_t k = 0; k < boxes_.size(); ++k) {
            // Example: boxes 1 to 3 with box 2 ticked. Ticking box 3 unticks box 2, the store
            // receives 2 and then 3, and the band is 3.
            if (static_cast<int>(k) == n || !boxes_[k] || !boxes_[k]->isChecked()) continue;
            boxes_[k]->setChecked(false);
            Choose(static_cast<int>(k));
        }
    }
    Choose(n);
}

bool BandBoxes::TickFirstWhenNoneTicked()
{
    int first = 0;
    for (std::size_t k = 0; k < boxes_.size(); ++k) {
        if (!boxes_[k]) continue;
        if (boxes_[k]->isChecked()) return false;
        if (first == 0) first = static_cast<int>(k);
    }
    // A first of 0 means no box was found, so box 0 is never picked. With boxes null, A and B all
    // unticked, box 1 is ticked.
    if (first == 0) return false;
    Box(first)->setChecked(true);
    Clicked(first);
    return true;
}

}  // namespace zelk
