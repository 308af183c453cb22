#pragma once
#include "platform/Page.h"

#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zelk {

class BandBoxes;
struct OmbelLevel;

// The Ombel (Canadian provinces) award menu: a level and band, then the list page, the printed list,
// the application writer or the display of an application.
class frmVEAward : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmVEAward";
    explicit frmVEAward(App& app);
    void Load() override;

    std::vector<QCheckBox*> Check;  // Check[1] .. Check[15]; Check[0] unused
    BandBoxes* Levels;              // the fourteen level boxes; Check12 stands apart
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    std::vector<QFrame*> Line;  // Line[1] .. Line[8]
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    ActionOption* Option4;
    QPushButton* Command1;

private:
    // The ticked level, Check1 ticked first when none is.
    const OmbelLevel& ChosenLevel();
    // The band the chosen level names; Red alone means all bands.
    std::string ChosenBand();
    void ShowList();
    void PrintList();
    void ShowWriter();
    void ShowApplication();
};

}  // namespace zelk
