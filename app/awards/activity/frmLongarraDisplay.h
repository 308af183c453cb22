#pragma once
#include "db/LinePager.h"
#include "platform/Page.h"
#include "platform/PagedTextView.h"

class QLabel;
class QPushButton;

namespace zelk {

// The one-hour log, 30 lines a page, painted on the page, with the count of contacts up to the page's
// last line.
class frmLongarraDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmLongarraDisplay";
    static constexpr int PageLines = 30;
    explicit frmLongarraDisplay(App& app);
    void Load() override;

    const LinePager& Pager() const { return pager_; }
    PagedTextView* Surface;
    QLabel* Label1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void ShowPage();

    LinePager pager_;
};

}  // namespace zelk
