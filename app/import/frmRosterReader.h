#pragma once
// What the roster reader pages share: the page of the two member-list readers, the progress label and
// the message for a failed run.
#include "store/FileError.h"
#include "import/RosterData.h"
#include "platform/Controls.h"
#include "platform/Page.h"
#include "platform/Services.h"

#include <QString>
#include <cstddef>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zelk {

// Shows a list line's number every `every` lines, as blanks and the number with a leading blank, but
// repaints at most ten times a second: a repaint costs more than a line.
class RosterProgressLabel {
public:
    RosterProgressLabel(QLabel* label, int blanks = 22, std::size_t every = 200);
    void Line(std::size_t n);

private:
    QLabel* label_;
    int blanks_;
    std::size_t every_;
    PaintThrottle paint_;
};

// The failure of a run, naming the file; for a failed write, the files already written.
void ShowRosterFailure(Messages& messages, const FileError& e);
// False, with a message, when the path box names no file.
bool ListNamed(Messages& messages, const QString& path);

// The texts and the run that make one of the two member-list reader pages.
struct MemberListReader {
    const char* caption;
    const char* title;
    const char* fallback;
    const char* downloadLine;
    std::string address;
    const char* saveLine;
    const char* listName;  // the default list in the program folder
    const char* sourceHeading;
    const char* description;
    int callerCode;
    const char* exitTo;  // the page EXIT shows
    int progressBlanks;
    std::function<long(const std::string& folder, const std::string& list, const RosterRunProgress&)> run;
};

// A reader of a member list: instructions, the path box with SEARCH, ADD MBRS, EXIT and the small
// button that opens the file converter.
class MemberListReaderPage : public Page {
    Q_OBJECT
public:
    MemberListReaderPage(App& app, const char* name, MemberListReader reader);

    QLabel* Label1;
    QLabel* Label11;
    QLabel* Label7;
    QLineEdit* Text3;
    QPushButton* Command4;
    QLabel* Label3;
    QLabel* Label10;
    QLabel* Label8;
    QLabel* Label2;
    QLineEdit* Text1;
    QPushButton* Command3;
    QLabel* Label4;
    QLabel* Label6;
    QLabel* Label9;
    QLabel* Label5;
    QPushButton* Command2;
    QPushButton* Command1;

private:
    void AddMembers();

    MemberListReader reader_;
};

}  // namespace zelk
