#pragma once
#include "platform/Page.h"

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace zelk {

// The DX country application of the band the menu chose: its lines, its number of countries, its print.
class frmDXAppDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXAppDisplay";
    explicit frmDXAppDisplay(App& app);
    void Load() override;

    const std::vector<std::string>& Held() const { return lines_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLineEdit* Text1;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Print();

    std::vector<std::string> lines_;  // its own: another page may fill the shared line table meanwhile
};

}  // namespace zelk
