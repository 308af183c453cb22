#pragma once
#include "platform/Page.h"

#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

class BandBoxes;

// The Ombel application writer: the applicant's details, a level (its band, file name and level line)
// and the QRP endorsement, then the 22-line application file.
class frmVEApplicat : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmVEApplicat";
    explicit frmVEApplicat(App& app);
    void Load() override;

    // The menu's band, when it raises the open writer after another choice there: its box is ticked
    // as a click would tick it.
    void TakeBand(const std::string& band);
    // The band CREATE scans; only this page's boxes change it.
    const std::string& Band() const { return band_; }
    const std::string& OmbelLevelLine() const { return levelLine_; }
    bool QrpInName() const { return qrpInName_; }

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
    QLabel* Label14;
    std::vector<QFrame*> Line;      // Line[1] the rule under the heading, Line[2].. the level frame
    std::vector<QCheckBox*> Check;  // Check[1] .. Check[15]; Check[0] unused
    BandBoxes* Levels;              // the fourteen level boxes; Check12 stands apart
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void ChooseLevel(int box);
    void ToggleQrpEndorsement();
    std::string DerivedPath();
    void CreateFile();

    std::string band_;
    std::string handedBand_;  // the menu's band last taken
    std::string levelLine_;
    int levelBox_ = 1;         // the level box clicked last
    std::string derivedPath_;  // Text5 as the page last set it; anything else was typed
    bool qrpInName_ = false;
};

}  // namespace zelk
