#pragma once
#include "platform/BandBoxes.h"
#include "platform/Page.h"

#include <cstddef>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zelk {

// The Valdorian page: the band, then create, display or print the application.
class frmValdPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmValdPage";
    explicit frmValdPage(App& app);
    void Load() override;

    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
    BandBoxes* Bands;               // into BandIndex
    QLabel* Label1;
    QLabel* Label2;
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    QPushButton* Command1;

private:
    void Create();
    void Display();
    void Print();
    std::string CurrentFile();
};

// PRINT of an award page: the application file at path, each line indented, lines shorter than
// shortestPrinted left out. A file not yet written is said so; nothing goes out for an empty one.
void PrintAwardTextFile(Page& page, const std::string& path, std::size_t shortestPrinted = 0);

}  // namespace zelk
