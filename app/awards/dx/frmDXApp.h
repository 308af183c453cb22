#pragma once
#include "awards/dx/frmDXCountingPage.h"

#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

class BandBoxes;

// The DX country application: the applicant, a band and a path, then CREATE FILE counts the band and
// writes the application.
class frmDXApp : public DxCountingPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXApp";
    explicit frmDXApp(App& app);
    void Load() override;

    // The menu raised the open page after choosing a band: that band's box is ticked as by a click,
    // unless the page already has it.
    void TakeBand(const std::string& selectedBand);
    // The page's own band as SelectedBand holds bands (" " for all bands).
    std::string Band() const;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QFrame* Line1;
    QFrame* Line2;
    QFrame* Line3;
    QFrame* Line4;
    QFrame* Line5;
    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
    BandBoxes* Bands;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void BandChosen(int box);
    void CreateFile();

    std::string myCall_;  // as the configuration held it when the page opened: the file names follow it
};

}  // namespace zelk
