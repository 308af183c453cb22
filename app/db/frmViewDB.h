#pragma once
#include "platform/Page.h"

class QFontMetrics;
class QLabel;
class QListWidget;
class QPushButton;

namespace zelk {

// Lists one whole member file, exactly as stored, with its number of lines.
class frmViewDB : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmViewDB";
    explicit frmViewDB(App& app);
    void Load() override;

    QListWidget* List1;
    QLabel* Label1;
    QPushButton* Command1;

    // The sideways scroll width of the list, in pixels (0 before any line is listed).
    int HorizontalExtent() const { return extent_; }

private:
    void ListMemberLines();
    void WidenListExtent(const QFontMetrics& pageMetrics, const QString& line);
    void Exit();

    int widest_ = 0;
    int extent_ = 0;
};

}  // namespace zelk
