#pragma once
#include "store/Config.h"
#include "db/ConfigPage.h"
#include "platform/Page.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The configuration page: the thirteen values of ZELK.CFG, the own dates from the member files, and
// the way to the warning page that erases every contact.
class frmConfig : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmConfig";
    explicit frmConfig(App& app);
    void Load() override;

    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLineEdit* Text7;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QComboBox* Combo1;
    QComboBox* Combo2;
    QComboBox* Combo3;
    QComboBox* Combo4;
    QLabel* Label14;
    QPushButton* Command1;
    QPushButton* Command2;
    ActionOption* Option1;
    ActionOption* Option2;

private:
    void SaveConfiguration();
    void AcquireMyDates();
    QLabel* Caption(const char* name, const QString& text, int left, int top, int width);

    ConfigValues loaded_;              // as read when the page opened; lists without a choice keep these
    std::vector<ListEntry> comPorts_;  // Combo2's entries
    bool unreadable_ = false;          // ZELK.CFG exists but could not be read: SAVE must not replace it
};

// The red warning page; its YES erases every contact from the member files.
class frmWARNING : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmWARNING";
    explicit frmWARNING(App& app);

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Command1;
    QPushButton* Command2;

private:
    void Erase();
};

}  // namespace zelk
