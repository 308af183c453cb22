#pragma once
// The pages' list box: it keeps to whole rows of its font, as the original list boxes did. The page
// gives its height; the list takes the whole rows that fit in it (never fewer than one) and stays at
// the given top and width, refitting when its font or style changes or a sideways scroll bar comes or goes.
#include <QListWidget>

namespace zelk {

class ListBox : public QListWidget {
public:
    explicit ListBox(QWidget* parent) : QListWidget(parent) {}

    // The height the page's layout gives the list, in pixels.
    void SetLaidOutHeight(int pixels);
    // A row's height in the list's font, as its items lay out.
    int RowHeight() const;

protected:
    void changeEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void FitRows();

    int laidOut_ = 0;
    bool fitting_ = false;
};

}  // namespace zelk
