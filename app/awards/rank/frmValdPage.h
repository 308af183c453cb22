#pragma once
#include "platform/Page.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zelk {

// The band-box convention of the award pages with thirteen band boxes (all bands, then 160M .. 2M):
// a click on box N unticks the others when N is now ticked, then sets BandIndex to N either way.
void FollowBandBoxConvention(Page& page, const std::vector<QCheckBox*>& boxes);
// CREATE's rule: when no box is ticked, all bands is ticked as by a click (BandIndex 1).
void TickAllBandsWhenNoneTicked(Page& page, const std::vector<QCheckBox*>& boxes);

// The Valdorian page: the band, then create, display or print the application.
class frmValdPage : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmValdPage";
    explicit frmValdPage(App& app);
    void Load() override;

    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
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

}  // namespace zelk
