#pragma once
#include "platform/Page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The award-file dialog: its caller sets the title (Label2) and the proposed path (Text1) and shows it;
// CONTINUE lists the file in the text viewer.
class frmFindValdorianFile : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmFindValdorianFile";
    explicit frmFindValdorianFile(App& app);

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void OpenAwardFile();
};

}  // namespace zelk
