#pragma once
// The band boxes of an award page: one choice among check boxes, numbered as the page numbers them.
#include <QObject>
#include <functional>
#include <vector>

class QCheckBox;

namespace zelk {

class Page;

// Ticking a box unticks the others of the group; unticking the ticked box leaves none ticked. Either
// way the box clicked last is the page's band. A box that the group unticks runs the store as an
// unticked box first, then the clicked box's store follows, so a page whose box rules read another
// box's value sees them in the order an operator's clicks would give.
class BandBoxes : public QObject {
    Q_OBJECT
public:
    using Store = std::function<void(int)>;

    // boxes[n] is box number n; empty entries (boxes that stand apart from the group) are left out.
    // store receives each number the group chooses; none keeps the band on the page only.
    BandBoxes(Page& page, std::vector<QCheckBox*> boxes, Store store = {});
    // A store into one of the shared band values (BandIndex, WASVBandIndex).
    static Store Into(int& value);

    // The opening state: box n alone ticked, and n chosen.
    void Open(int n = 1);
    // The number of the box clicked last (or chosen by Open or the fall-back).
    int Band() const { return band_; }
    // Stores the page's band again, so an action acts on this page's choice, not another page's.
    int Restore();
    // CREATE's fall-back: with no box ticked, the first box is ticked as by a click. True when it was.
    bool TickFirstWhenNoneTicked();
    // Runs the click rule of box n as the box now stands (the page's own code changing a box).
    void Clicked(int n);

    QCheckBox* Box(int n) const { return boxes_[static_cast<std::size_t>(n)]; }
    const std::vector<QCheckBox*>& Boxes() const { return boxes_; }

private:
    void Choose(int n);

    std::vector<QCheckBox*> boxes_;
    Store store_;
    int band_ = 0;
};

}  // namespace zelk
