#pragma once
// Correcting a contact line of a low-power log: FIND by callsign, FIND NEXT, SAVE.
#include "awards/activity/QrpCorrection.h"
#include "platform/Page.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

class frmCorrectQRP : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmCorrectQRP";
    explicit frmCorrectQRP(App& app);

    QLabel* Label1;  // title; its characters 17-21 choose the record layout
    QLabel* Label2;  // the path box's caption
    QLineEdit* Text1;  // path of the log
    QPushButton* Command2;
    QLineEdit* Text2;  // callsign to find
    QPushButton* Command3;
    QPushButton* Command5;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QLabel* Label8;  // HIS POWER's label
    QLineEdit* Text7;
    QLineEdit* Text8;
    QLineEdit* Text9;
    QLineEdit* Text10;
    QLabel* Label11;  // status
    QPushButton* Command4;
    QPushButton* Command1;

private:
    QrpVariant Layout() const;
    void Find();
    void FindNext();
    void Save();
    void ShowFound(std::size_t index);
    void BandChanged();
    QrpFields Fields() const;
    void ShowFields(const QrpFields& fields);

    std::vector<std::string> lines_;     // the log as FIND read it (and SAVE wrote it)
    std::string path_;                   // the log FIND read
    QrpVariant layout_ = QrpVariant::TimesTwo;  // its record layout, as the title named it at FIND
    std::optional<QrpFoundLine> found_;  // the line FIND or FIND NEXT found
    std::size_t nextFrom_ = 0;           // where FIND NEXT goes on
};

}  // namespace zelk
