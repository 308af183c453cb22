#pragma once
#include "platform/Page.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// Finds a member by callsign and removes the member's line from its file.
class frmDelete : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmDelete";
    explicit frmDelete(App& app);

    QLineEdit* Text1;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;

private:
    void Search();
    void Delete();
    void Exit();

    // The member the last search found: its callsign and file; empty when none may be deleted.
    std::string foundCall_;
    std::string foundPath_;
};

}  // namespace zelk
