#pragma once
#include "platform/Page.h"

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
    int FirstLine() const { return first_; }
    int LastLine() const { return last_; }
    const std::string& Path() const { return path_; }

    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void ShowPage();
    void PageDown();
    void PageUp();

    std::string path_;
    std::vector<std::string> lines_;  // its own copy: other pages may fill the shared line table meanwhile
    int first_ = 1;
    int last_ = 0;
};

}  // namespace zelk
