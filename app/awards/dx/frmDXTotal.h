#pragma once
#include "platform/Page.h"

class QLabel;
class QPushButton;

namespace zelk {

// The number of DX countries of the run just made, with its band.
class frmDXTotal : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXTotal";
    explicit frmDXTotal(App& app);
    void Load() override { Fill(); }
    // Shows ListCount and SelectedBand as they stand.
    void Fill();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Command1;
};

}  // namespace zelk
