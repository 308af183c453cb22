#pragma once
// The all-contacts table, opened by the band-contact page with or without its report first.
#include "platform/Page.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace zelk {

class frmListQSOs : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmListQSOs";
    explicit frmListQSOs(App& app);
    // Reads ShowFileFirst and FilePath, which the opener sets before showing the page.
    void Load() override;

    QLabel* Label1;
    QListWidget* List1;
    QLabel* Label2;  // the total
    QPushButton* Command1;
};

}  // namespace zelk
