#pragma once
// The one-hour-contact award page: adds contacts to ZELKLONGARRA.TXT, warns of a call already in it,
// shows, prints and describes the log.
#include "awards/activity/LongarraLog.h"
#include "platform/Page.h"

#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

class frmLongarra : public Page {
    Q_OBJECT
public:
    static constexpr const char* Name = "frmLongarra";
    explicit frmLongarra(App& app);
    void Load() override;

    std::string LogPath() const;
    // The page's own copy of its log: read at opening, extended at ADD.
    const std::vector<std::string>& Log() const { return log_; }

    QLineEdit* Text2;  // callsign
    QLineEdit* Text8;  // member number
    QLineEdit* Text5;  // frequency
    QLineEdit* Text6;  // mode
    QLineEdit* Text1;  // date
    QLineEdit* Text3;  // start time
    QLineEdit* Text4;  // end time
    QPushButton* Command2;
    QLineEdit* Text7;  // count of contacts
    ActionOption* Option1;
    ActionOption* Option2;
    ActionOption* Option3;
    QPushButton* Command1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TestDuplicate();
    void Add();
    void Print();
    // Says that the log could not be read at opening; false when it could.
    bool SayUnreadable();

    std::vector<std::string> log_;
    std::optional<FileError> unreadable_;
    bool testing_ = false;  // the page's own focus moves start no duplicate test
};

}  // namespace zelk
