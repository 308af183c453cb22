#pragma once
#include "platform/Page.h"

class QListWidget;
class QPushButton;

namespace zelk {

// The provinces worked on the band the Ombel menu chose (SelectedBand), contacts from 09-01-2009 on.
class frmVeDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmVeDisplay";
    explicit frmVeDisplay(App& app);
    void Load() override;

    // Lists the provinces again for the band chosen now (the menu raising the open page).
    void Rescan();

    QListWidget* List1;
    QPushButton* Command1;
};

}  // namespace zelk
