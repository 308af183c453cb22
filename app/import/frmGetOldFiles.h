#pragma once
#include "platform/Page.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// Carries band dates, age, notes and rank dates from an older folder's member files into a newer set.
class frmGetOldFiles : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmGetOldFiles";
    explicit frmGetOldFiles(App& app);

    QLabel* Label1;
    QLabel* Label8;
    QCheckBox* Check1;
    QCheckBox* Check2;
    QLabel* Label2;
    QLabel* Label3;
    QLineEdit* Text1;
    QPushButton* Command3;
    QLabel* Label4;
    QLineEdit* Text2;
    QPushButton* Command4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label9;
    QPushButton* Command2;
    QPushButton* Command1;

private:
    void VersionTicked(QCheckBox* box);
    void CopyFiles();
};

}  // namespace zelk
