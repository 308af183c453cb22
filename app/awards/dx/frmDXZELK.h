#pragma once
#include "awards/dx/frmDXCountingPage.h"

#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace zelk {

class BandBoxes;

// The DX country award menu: a band, then the country total, the list of countries worked, or the
// application's pages.
class frmDXZELK : public DxCountingPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXZELK";
    explicit frmDXZELK(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QFrame* Line5;
    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
    BandBoxes* Bands;
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    ActionOption* Option4;
    ActionOption* Option5;
    QPushButton* Command1;

private:
    // The first step of every action: SelectedBand from the ticked box, kept as it is when none is.
    void ChooseBand();
    // TOTAL and LIST: the run, then their page.
    void CountAndShow(ActionOption* chosen, bool list);
    template <class T>
    void ShowFilled();
    void OpenByName(ActionOption* chosen, const char* page);
    void CreateApplication();
    // Every option available as far as its page exists (TOTAL and LIST need the table) and unchosen.
    void EnableOptions();
};

}  // namespace zelk
