#pragma once
// The youth award page: the score, the application file, its display and its print.
#include "store/Config.h"
#include "platform/Page.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

struct KestlingTally;

class frmKestling : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmKestling";
    explicit frmKestling(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label6;    // the path box's caption
    QLineEdit* Text1;  // path of the application file
    QLineEdit* Text2;  // stations counted
    QLineEdit* Text3;  // points
    QLabel* Label5;    // status
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;

private:
    void Calculate();
    void Create();
    void Display();
    void Print();
    std::string DefaultPath();
    // Shows the tally in the boxes while a scan runs, a few times a second.
    void Follow(const KestlingTally& tally, bool withCount);
    void ShowTally(const KestlingTally& tally, bool withCount);

    long long lastPaint_ = 0;
    ConfigValues config_;  // as loaded when the page opened or last created its file
};

}  // namespace zelk
