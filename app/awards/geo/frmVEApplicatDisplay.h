#pragma once
#include "platform/Page.h"

#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace zelk {

// An Ombel application file, listed and printed: the file the menu names in FilePath.
class frmVEApplicatDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmVEApplicatDisplay";
    explicit frmVEApplicatDisplay(App& app);
    void Load() override;

    // Reads and lists the file at path; the page prints these lines, whatever another page reads later.
    void View(const std::string& path);

    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Print();

    std::vector<std::string> lines_;
};

}  // namespace zelk
