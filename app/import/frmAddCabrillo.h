#pragma once
#include "import/CabrilloLog.h"
#include "platform/Page.h"

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zelk {

// The log-reading page: Cabrillo logs of four layouts, and the way to the ADIF reader.
class frmAddCabrillo : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmAddCabrillo";
    explicit frmAddCabrillo(App& app);
    void Load() override;

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label6;
    QLabel* Label7;
    QLabel* Label8;
    QLabel* Label9;
    QLabel* Label10;
    QLineEdit* Text1;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QRadioButton* Option4;
    ActionOption* Option5;
    ActionOption* Option6;
    QListWidget* List1;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

private:
    struct Reader {
        CabrilloRun run;
        bool columnReader;  // Option1 and Option4: the result text ends "..Click EXIT"
    };
    std::optional<Reader> ChosenReader();
    void ClearReaderChoice();
    void SelectColumnRow(int row);
    void AddQsos();
    void PrintList();
    // One reader run; nothing when it failed (the operator has been told why).
    std::optional<CabrilloResult> RunReader(const Reader& reader, bool& logMissing);

    std::string myCall_;
};

}  // namespace zelk
