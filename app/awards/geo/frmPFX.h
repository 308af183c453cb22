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

// The prefix award page: a band, then create, display or print the prefix award file.
class frmPFX : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmPFX";
    explicit frmPFX(App& app);
    void Load() override;

    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
    BandBoxes* Bands;               // into BandIndex
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QFrame* Line5;
    QFrame* Line6;
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    QPushButton* Command1;

private:
    void Create();
    void Display();
    void Print();
};

}  // namespace zelk
