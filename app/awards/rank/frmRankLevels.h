#pragma once
#include "awards/rank/RankLevels.h"
#include "platform/Page.h"

#include <cstdint>
#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelk {

// What the Dessane and the Halvern levels page differ in.
struct RankLevelsDesign {
    const char* name;
    LevelRank rank;
    const char* caption;
    int width, height, widthOnOpen;  // twips
    const char* title;
    const char* subtitle;
    const char* levelCaption;  // Label3
    const char* addCaption;    // Option2
    std::uint32_t colour;
    double label7Size;
    const char* missingFile;
    const char* incomplete;
    const char* newLevel;
};

// A levels page: the status of the application file chosen in the list, and the add run that grows it.
class frmRankLevels : public Page {
    Q_OBJECT
public:
    frmRankLevels(App& app, const RankLevelsDesign& design);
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
    QLabel* Label10;
    QListWidget* List1;
    ActionOption* Option1;
    ActionOption* Option2;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QPushButton* Command1;

    const std::string& SelectedPath() const { return selectedPath_; }

private:
    void ChooseRow(int row);
    void CheckStatus();
    void AddRun();
    void FileMissing();

    const RankLevelsDesign& design_;
    std::vector<std::string> paths_;
    int row_ = 0;
    std::string selectedPath_;
    std::string ownKey_;  // Halvern: formed as the page opens
};

class frmDessLevels : public frmRankLevels {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDessLevels";
    explicit frmDessLevels(App& app);
};

class frmHalvernLevels : public frmRankLevels {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmHalvernLevels";
    explicit frmHalvernLevels(App& app);
};

}  // namespace zelk
