#pragma once
#include "platform/Page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The main window: search by callsign or member number, the menu of pages, and the two sorts.
class frmZELKStart : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmZELKStart";
    explicit frmZELKStart(App& app);

    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;
    QPushButton* Command5;
    QPushButton* Command6;
    QPushButton* Command7;
    QPushButton* Command8;
    QPushButton* Command9;
    QPushButton* Command10;
    QPushButton* Command11;
    QPushButton* Command12;
    QPushButton* Command13;
    QPushButton* Command14;
    QPushButton* Command15;
    QPushButton* Command16;

private:
    void Search();
    void Sort(bool byNumber);
    // Shows the named page and closes the main window; prepare runs on the page before it is shown.
    void GoTo(const QString& page, const std::function<void(Page&)>& prepare = {});
    QPushButton* MenuButton(const char* name, const QString& caption, int column, int row);
};

}  // namespace zelk
