#pragma once
#include "platform/Page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// Converts the program folder's member files from the Ver4.xx line layout, keeping copies of them.
class frmFileConverter : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmFileConverter";
    explicit frmFileConverter(App& app);

    QLabel* Label1;
    QLabel* Label5;
    QLabel* Label2;
    QLineEdit* Text1;
    QLabel* Label6;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void ConvertFiles();
};

}  // namespace zelk
