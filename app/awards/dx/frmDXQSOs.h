#pragma once
#include "platform/Page.h"

class QLabel;
class QPushButton;

namespace zelk {

// The DX contact award menu: the list of DX contacts, the application writer and its display. The
// list page's computation shows its progress here.
class frmDXQSOs : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDXQSOs";
    explicit frmDXQSOs(App& app);
    void Load() override;

    // The list page's computation begins: the other options wait while DISPLAY LIST is chosen.
    void RunStarts();
    // And ends, however it ends: every option available again and unchosen, the progress labels blank.
    void RunEnds();

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    ActionOption* Option1;
    ActionOption* Option3;
    ActionOption* Option4;
    QPushButton* Command1;

private:
    void ShowList();
    void EnableOptions();
};

}  // namespace zelk
