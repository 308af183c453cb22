#pragma once
#include "platform/Page.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// Backup and restore of the member files and the configuration; RestoreMode chooses the direction.
class frmBackup : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmBackup";
    explicit frmBackup(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLineEdit* Text1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    void Copy();
};

}  // namespace zelk
