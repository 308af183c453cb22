#pragma once
#include "entry/MemberSave.h"
#include "store/MemberLine.h"
#include "platform/Page.h"

#include <array>
#include <set>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

struct MemberBoxes;

// The contact page: one member's line field by field, to record a contact date in a band or to correct
// any field; SAVE rebuilds the whole line and hands over to the member page.
class frmCorrect : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmCorrect";
    explicit frmCorrect(App& app);

    void Load() override;

    // A frequency read from the transceiver (e.g. "7.025 MHz"): into FrequencyText and the frequency
    // box, today's date into an empty contact date box, the contact date into that band; focus to SAVE.
    void ApplyReadFrequency(const QString& frequencyText);

    // The contact's frequency in MHz, as RECORD QSO or a reading last set it.
    QString FrequencyText;

    QLabel* Label1;   // title: "Correct" or "ADD QSO", set by the caller
    QLabel* Label7;   // status
    QLabel* Label10;
    QLabel* Label11;
    QLabel* Label17;
    QLabel* Label19;
    QLabel* Label23;

    QLineEdit* Text12;  // call to search for
    QLineEdit* Text1;   // callsign
    QLineEdit* Text2;   // member number
    QLineEdit* Text3;   // name
    QLineEdit* Text4;   // QTH
    QLineEdit* Text5;   // state
    QLineEdit* Text10;  // age
    QLineEdit* Text11;  // notes
    QLineEdit* Text22;  // joined date
    QLineEdit* Text8;   // Valdorian date
    QLineEdit* Text21;  // Dessane date
    QLineEdit* Text27;  // Dessane x8 date
    QLineEdit* Text26;  // Halvern date
    QLineEdit* Text6;   // contact date MM-DD-YYYY
    QLineEdit* Text7;   // frequency

    QPushButton* Command1;  // EXIT
    QPushButton* Command2;  // SAVE
    QPushButton* Command3;  // SEARCH
    QPushButton* Command4;  // ADD TODAY's DATE
    QPushButton* Command5;  // READ RADIO
    QPushButton* Command6;  // RECORD QSO

    // In BandColumns order (160M .. 10M, 60M, 6M, 2M).
    std::array<QLineEdit*, 12> BandBoxes{};
    std::array<QPushButton*, 12> BandButtons{};
    std::array<ActionOption*, 12> ClearOptions{};

private:
    void BuildControls();
    void SearchState();
    void FindMemberToEdit();
    void FillFromMemberLine();
    void AddTodaysDate();
    void RecordQso();
    void BandFromFrequency();
    void ReadRadio();
    void SaveMemberLine();
    void Exit();

    // RECORD QSO and READ RADIO: a QSO date that is a date, and a frequency in a band; else the message,
    // naming the text, and the focus on its box.
    bool QsoDateTaken();
    bool FrequencyInBand(const QString& message);
    // SAVE: each date or band box changed on the page is blank or an MM-DD-YY date, or a member date box's
    // MM-DD-YYYY of 2000-2099, which its box then shows as MM-DD-YY; else the message and focus.
    bool ChangedDatesTaken();
    // A box that holds one of the member line's dates, with its field and the caption SAVE names it by.
    struct DateBox {
        QLineEdit* box;
        Field field;
        const char* caption;
    };
    // The five member dates, then the bands in BandColumns order: the order SAVE names them in.
    std::vector<DateBox> DateFields() const;

    bool RadioAllowed();
    QString TodayMmDdYyyy();
    MemberBoxes BoxTexts() const;
    std::vector<QLineEdit*> Bands() const { return {BandBoxes.begin(), BandBoxes.end()}; }
    std::vector<QLineEdit*> DateBoxes() const { return {Text8, Text21, Text22, Text27, Text26}; }

    // The member on the page, as it stood when it was put there; SAVE writes to it and nothing else.
    MemberRef member_;
    bool configRead_ = false;
    std::set<QLineEdit*> changed_;  // date and band boxes changed since the member was put on the page
};

}  // namespace zelk
