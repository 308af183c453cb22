#pragma once
// Paging through a file's lines as the file viewers draw them: a page ends when it is full (PAGE DOWN
// gets the focus) or at the file's last line (EXIT gets the focus).
#include <functional>
#include <string>

namespace zelk {

class LinePager {
public:
    enum class Focus { Unchanged, PageDown, Exit };
    // The status text shown after each line drawn, made from the count of lines drawn so far.
    using StatusText = std::function<std::string(int drawnSoFar)>;

    explicit LinePager(int pageLines, StatusText status = {});

    // A file of lineCount lines, from its first page.
    void Start(int lineCount);
    void PageDown();
    void PageUp();

    int PageLines() const { return pageLines_; }
    int LineCount() const { return count_; }
    // Lines First()..Last() (1-based) are on the page; Last() < First() when none is.
    int First() const { return first_; }
    int Last() const { return first_ + drawn_ - 1; }
    int Drawn() const { return drawn_; }
    int DrawnSoFar() const { return soFar_; }
    const std::string& Status() const { return status_; }
    // Where the last step put the focus.
    Focus FocusTo() const { return focus_; }

private:
    void Draw();

    int pageLines_;
    StatusText statusText_;
    int count_ = 0;
    int first_ = 1;
    int drawn_ = 0;
    int soFar_ = 0;
    int cursor_ = 0;  // the drawing loop's index: where the last page stopped
    std::string status_;
    Focus focus_ = Focus::Unchanged;
};

}  // namespace zelk
