#pragma once
#include "platform/Page.h"

#include <array>

class QPushButton;

namespace zelk {

// Chooses which of the five member files the database view lists.
class frmChooseDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmChooseDisplay";
    explicit frmChooseDisplay(App& app);

    std::array<ActionOption*, 5> Options;  // Option1 .. Option5
    QPushButton* Command1;

private:
    void Choose(int fileNo);
    void Exit();
};

}  // namespace zelk
