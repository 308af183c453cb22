#pragma once
#include "platform/Page.h"

#include <cstdint>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace zelk {

class BandBoxes;

// What the Dessane and the Halvern award page differ in.
struct RankPageDesign {
    const char* name;
    const char* caption;
    int width, height, widthOnLoad;  // twips
    const char* title;
    std::uint32_t colour;
    const char* rankWord;              // "DESSANE", "HALVERN"
    const char* const* boxCaptions;    // thirteen
    const char* boxFont;
    double boxFontSize;
    const char* pageFont;
    double pageFontSize;
    const char* notice;                // none on the Dessane page
    const char* levelsCaption;         // Option4
    const char* writer;                // the page Option1 shows
    const char* levels;                // the page Option4 shows
    std::size_t shortestPrinted;       // lines shorter than this are not printed
    bool halvern;
};

// The award page of the second or third rank: the band, then the first application's writer, DISPLAY,
// PRINT and the levels page.
class frmRankPage : public Page {
    Q_OBJECT
public:
    frmRankPage(App& app, const RankPageDesign& design);
    void Load() override;

    std::vector<QCheckBox*> Check;  // Check[1] .. Check[13]; Check[0] unused
    BandBoxes* Bands = nullptr;     // the boxes choose BandIndex
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3 = nullptr;  // the Halvern page's notice
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    ActionOption* Option4;
    QPushButton* Command1;

private:
    void OpenApplicationWriter();
    void ShowAwardFile();
    void PrintAwardFile();
    void ShowLevels();
    std::string CurrentFile();

    const RankPageDesign& design_;
};

class frmDessPage : public frmRankPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDessPage";
    explicit frmDessPage(App& app);
};

class frmHalvernPage : public frmRankPage {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmHalvernPage";
    explicit frmHalvernPage(App& app);
};

}  // namespace zelk
