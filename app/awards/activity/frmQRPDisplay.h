#pragma once
#include "db/LinePager.h"
#include "platform/Page.h"
#include "platform/PagedTextView.h"

class QPushButton;

namespace zelk {

// A low-power log, 27 lines a page, painted on the page; CallerCode 10 shows the times-one log, 11 the
// times-two log.
class frmQRPDisplay : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmQRPDisplay";
    static constexpr int PageLines = 27;
    explicit frmQRPDisplay(App& app);
    void Load() override;

    const LinePager& Pager() const { return pager_; }
    PagedTextView* Surface;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void ShowPage();

    LinePager pager_{PageLines};
};

}  // namespace zelk
