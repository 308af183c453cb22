#pragma once
#include "platform/Page.h"

#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

namespace zelk {

// The DX countries of the run just made, as dxWorked.TXT holds them, and their print.
class frmDXDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXDisplay";
    explicit frmDXDisplay(App& app);
    void Load() override { Fill(); }
    // Reads dxWorked.TXT afresh (nothing after a run that found no contacts).
    void Fill();

    const std::vector<std::string>& Rows() const { return rows_; }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Print();

    std::vector<std::string> rows_;  // its own: another page may fill the shared line table meanwhile
};

}  // namespace zelk
