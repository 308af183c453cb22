#pragma once
// Shared fixtures: a temporary program folder, member lines, and an App on scripted services.
#include "App.h"
#include "testkit/ScriptedServices.h"

#include <QAbstractButton>
#include <QEvent>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zelk::testkit {

// A member line built field by field (blank-padded to width columns, 244 by default).
struct MemberFields {
    std::string call{};
    std::string number{};
    std::string name{};
    std::string qth{};
    std::string state{};
    std::vector<std::pair<int, std::string>> bands{};  // band (0 = 160M .. 11 = 2M), MMDDYY
    std::string age{};
    std::string notes{};
    std::string valdorian{}, dessane{}, joined{}, dessaneX8{}, halvern{};
    std::size_t width = 244;
};
std::string MemberLineOf(const MemberFields& fields);

class TempFolder {
public:
    TempFolder();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const;
    void Write(const std::string& name, const std::string& bytes) const;
    void WriteLines(const std::string& name, const std::vector<std::string>& lines) const;  // CR LF each
    std::string Read(const std::string& name) const;
    std::vector<std::string> ReadLines(const std::string& name) const;
    bool Exists(const std::string& name) const;

private:
    QTemporaryDir dir_;
    std::string path_;
};

// Permissions do not bind root, which CI runs as. A test that needs them to bind starts with
//   if (testkit::RanInChildProcess()) return;
// As root, that runs the same test again in a fresh process of this program and checks that it passed.
// The child (or a run that is not root) goes on with the test: it prepares its files, hands them to the
// unprivileged user, and calls DropPrivileges, after which permissions bind for good.
bool RanInChildProcess();
void GiveToUnprivilegedUser(const std::vector<std::string>& paths);  // with everything below them; as root only
void DropPrivileges();                                                // as root only; otherwise nothing
unsigned UnprivilegedUser();                                          // "nobody"

// While it lives, a write that would make a file larger than limit bytes fails part-way with "File too
// large", as a write to a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    unsigned long oldCur_;
    void (*oldHandler_)(int);
};

// Runs act. An open that waits on one of the named pipes fifos (they have no writer) and is still waiting
// after a second is released by opening the pipe for writing, which succeeds only while a reader waits:
// a slow run is never taken for a hang, and a hang does not hang the test. Returns whether one was released.
bool WaitedOn(const std::vector<std::string>& fifos, const std::function<void()>& act);

// A child process that runs act, then ends (or ends where act kills it), and is left uncollected while this
// lives: a zombie, which keeps its id and start time. Collected when this goes.
class Zombie {
public:
    explicit Zombie(const std::function<void()>& act);
    ~Zombie();
    Zombie(const Zombie&) = delete;
    Zombie& operator=(const Zombie&) = delete;

    int pid = -1;
    int killedBy = 0;  // the signal that ended it; 0 when it ended by itself (or could not be made)
};

// The names in a folder, sorted (temporaries left behind show up here).
std::vector<std::string> FolderNames(const std::string& folder);

// The five member files and ZELK.CFG, each telling tag; and the six as they stand, in that order.
void WriteSix(const TempFolder& dir, const std::string& tag);
std::vector<std::string> Six(const TempFolder& dir);

// Lines as other editors leave them, each 4th style in turn: CR LF, LF, CR, or CR LF with no end after
// the last line.
std::string JoinedInStyle(const std::vector<std::string>& lines, int style);

// A key event as a window system sends it to a widget: with its timestamp in milliseconds, flagged as a
// repeat only where the platform told one, a press offered as a shortcut first. (QTest's events carry
// no timestamp.)
void SendKey(QWidget* to, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text,
             unsigned long timestamp, bool flagged = false);

// An App on a temporary folder with scripted services; pages found by object name.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    template <class W = QWidget>
    W* Control(const char* page, const char* name)
    {
        QWidget* p = Window(page);
        return p ? p->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    QWidget* Window(const char* page);  // an open page, or nullptr
    void Click(const char* page, const char* button);
    // Lets closed pages be destroyed.
    static void Settle();

    TempFolder folder;
    Scripted scripted{};
    std::unique_ptr<App> app;
};

}  // namespace zelk::testkit
