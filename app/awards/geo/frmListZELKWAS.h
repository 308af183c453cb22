#pragma once
#include "db/LinePager.h"
#include "platform/Page.h"
#include "platform/PagedTextView.h"

#include <string>
#include <vector>

class QPushButton;

namespace zelk {

// The worked-all-states file viewer: 27 lines a page painted on its own surface, with page buttons.
class frmListZELKWAS : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmListZELKWAS";
    static constexpr int PageLines = 27;
    explicit frmListZELKWAS(App& app);

    // The file the calling page tested, read by it just now: shown from its first page.
    void View(const std::string& path, std::vector<std::string> lines);

    // Lines first..last (1-based) are on screen.
    int FirstLine() const { return pager_.First(); }
    int LastLine() const { return pager_.Last(); }
    const std::string& Path() const { return path_; }

    PagedTextView* Surface;  // keeps its own copy: other pages may fill the shared line table meanwhile
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void ShowPage();

    std::string path_;
    LinePager pager_{PageLines};
};

}  // namespace zelk
