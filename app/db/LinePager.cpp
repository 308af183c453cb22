/*
 * Draw counts lines from first_ until the page fills or the last line is reached, keeping drawn_
 * for this page and soFar_ across pages for the status text; PageDown and PageUp shift first_ by
 * one page and redraw.
 */
#include "db/LinePager.h"

namespace zelk {

LinePager::LinePager(int pageLines, StatusText status) : pageLines_(pageLines), statusText_(std::move(status)) {}

void LinePager::Start(int lineCount)
{
    count_ = lineCount;
    first_ = 1;
    drawn_ = 0;
    soFar_ = 0;
    cursor_ = 0;
    status_.clear();
    focus_ = Focus::Unchanged;
    Draw();
}

void LinePager::Draw()
{
    focus_ = Focus::Unchanged;
    for (cursor_ = first_; cursor_ <= count_; ++cursor_) {
        ++drawn_;
        ++soFar_;
        if (statusText_) status_ = statusText_(soFar_);
        // A full page wins over the last line: PAGE DOWN then only moves on to EXIT.
        if (drawn_ == pageLines_) {
            focus_ = Focus::PageDown;
            return;
        }
        if (cursor_ == count_) {
            focus_ = Focus::Exit;
            return;
        }
    }
}

void LinePager::PageDown()
{
    if (cursor_ >= count_) {
        focus_ = Focus::Exit;
        return;
    }
    drawn_ = 0;
    first_ += pageLines_;
    Draw();
}

void LinePager::PageUp()
{
    // Both this page and the previous one are taken back, since Draw counts the previous one
    // again: with 10-line pages showing 11-20, soFar_ goes from 20 to 0, then back to 10.
    soFar_ -= drawn_ + pageLines_;
    const int was = first_;
    first_ -= pageLines_;
    drawn_ = 0;
    if (first_ <= 0) {
        first_ = was;
        soFar_ = 0;
    }
    Draw();
}

}  // namespace zelk
