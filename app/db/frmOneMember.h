#pragma once
#include "store/Files.h"
#include "platform/Page.h"

#include <array>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// The member page: one member's line field by field, found by callsign or member number.
class frmOneMember : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmOneMember";
    explicit frmOneMember(App& app);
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
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label23;
    QLabel* Label34;
    QLabel* Label39;
    QLineEdit* Text1;
    // In the order they stand on the page: 160, 80, 60, 40, 30, 20, 17, 15, 12, 10, 6, 2 m.
    std::array<QLineEdit*, 12> BandBoxes;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* Command3;
    QPushButton* Command4;

    // The member file a search by number has just read: the next search that needs that file takes
    // these lines instead of reading it again.
    void TakeFile(std::string path, LineTable lines);

private:
    void Search();
    void ShowMember(const std::string& line, const std::string& path);
    void ShowNotFound(const std::string& call);
    void ShowNoMatch();
    void AddQso();
    void Clear();
    void Exit();
    void SetNotes(const QString& text);
    std::vector<QLineEdit*> Boxes() const;

    // The member on show: its callsign columns and its file; empty while none is shown.
    std::string shownCall_;
    std::string shownPath_;
    std::string takenPath_;
    LineTable takenLines_;
};

}  // namespace zelk
