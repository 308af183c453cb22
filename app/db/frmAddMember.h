#pragma once
#include "platform/Page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// Adds a new member's line at the end of its member file.
class frmAddMember : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmAddMember";
    explicit frmAddMember(App& app);

    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text11;
    QLabel* Label13;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void AddToFile();
    void Clear();
    void Exit();
};

}  // namespace zelk
