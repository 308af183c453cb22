#include "store/CopyLock.h"
#include "store/ReplaceHook.h"
#include "store/RunMarker.h"
#include "testkit/Fixtures.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;
using zelk::testkit::TempFolder;

namespace {

// Readers share the lock: the first to end leaves it (and its file) to the second, and a writer is
// refused as long as either holds it.
TEST(CopyLock, TwoReadersThenAWriter)
{
    TempFolder dir;
    const std::string file = dir.File("ZELK.COPY.LOCK");
    auto first = std::make_unique<CopyLock>(dir.Path(), CopyLock::Use::Read);
    auto second = std::make_unique<CopyLock>(dir.Path(), CopyLock::Use::Read);
    ASSERT_TRUE(first->Take());
    ASSERT_TRUE(second->Take());
    CopyLock early(dir.Path(), CopyLock::Use::Write);
    EXPECT_FALSE(early.Take());
    EXPECT_EQ(early.holderPid, 0);  // readers do not name themselves

    first.reset();
    EXPECT_TRUE(dir.Exists("ZELK.COPY.LOCK"));
    CopyLock meanwhile(dir.Path(), CopyLock::Use::Write);
    EXPECT_FALSE(meanwhile.Take());

    second.reset();
    EXPECT_FALSE(dir.Exists("ZELK.COPY.LOCK"));
    auto writer = std::make_unique<CopyLock>(dir.Path(), CopyLock::Use::Write);
    ASSERT_TRUE(writer->Take());
    CopyLock reader(dir.Path(), CopyLock::Use::Read);
    EXPECT_FALSE(reader.Take());
    EXPECT_EQ(reader.holderPid, ::getpid());
    writer.reset();
    EXPECT_FALSE(dir.Exists("ZELK.COPY.LOCK"));
}

// Where the lock file cannot be made the run goes on unlocked: its own writes there say why. (One that is
// there but cannot be opened is refused: BackupTest.)
TEST(CopyLock, WhereTheFileCannotBeMadeTheRunGoesOnUnlocked)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder dir, readOnly;
    testkit::GiveToUnprivilegedUser({dir.Path(), readOnly.Path()});
    ASSERT_EQ(::chmod(readOnly.Path().c_str(), 0555), 0);
    const std::unique_ptr<const char, void (*)(const char*)> writableAgain(readOnly.Path().c_str(), [](const char* p) {
        ::chmod(p, 0755);  // for the folder's removal, however the test ends
    });
    testkit::DropPrivileges();
    for (const CopyLock::Use use : {CopyLock::Use::Write, CopyLock::Use::Read}) {
        CopyLock missing(dir.File("no such folder"), use);
        EXPECT_TRUE(missing.Take());
        CopyLock refused(readOnly.Path(), use);
        EXPECT_TRUE(refused.Take());
        EXPECT_FALSE(readOnly.Exists("ZELK.COPY.LOCK"));
    }
}

// A lock file of another user that its holder removes as it ends, between this run's open for writing and
// its open for reading: the run makes the file itself and holds the lock, never goes on without it.
TEST(CopyLock, AFileGoneBetweenItsTwoOpensIsMadeAndHeld)
{
    if (testkit::RanInChildProcess()) return;
    const bool root = ::geteuid() == 0;
    const TempFolder forWrite, forRead;
    testkit::GiveToUnprivilegedUser({forWrite.Path(), forRead.Path()});
    for (const TempFolder* dir : {&forWrite, &forRead}) {  // root's file in the user's folder
        dir->Write("ZELK.COPY.LOCK", "");
        // Not root: the user's own, at a mode that lets the user not open it at all.
        ASSERT_EQ(::chmod(dir->File("ZELK.COPY.LOCK").c_str(), root ? 0600 : 0), 0);
    }
    testkit::DropPrivileges();
    static int removed = 0;
    CopyLockOpenRefused = [](const std::string& lockFile) { removed += ::unlink(lockFile.c_str()) == 0; };
    const std::unique_ptr<int, void (*)(int*)> unhooked(&removed, [](int*) { CopyLockOpenRefused = nullptr; });

    for (const CopyLock::Use use : {CopyLock::Use::Write, CopyLock::Use::Read}) {
        const TempFolder& dir = use == CopyLock::Use::Write ? forWrite : forRead;
        SCOPED_TRACE(use == CopyLock::Use::Write ? "write" : "read");
        removed = 0;
        auto lock = std::make_unique<CopyLock>(dir.Path(), use);
        ASSERT_TRUE(lock->Take());
        EXPECT_EQ(removed, 1);
        struct stat st {};
        ASSERT_EQ(::stat(dir.File("ZELK.COPY.LOCK").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, ::geteuid());  // made by this run
        CopyLock second(dir.Path(), CopyLock::Use::Write);
        EXPECT_FALSE(second.Take());
        EXPECT_EQ(second.holderPid, use == CopyLock::Use::Write ? ::getpid() : 0);
        lock.reset();
        EXPECT_FALSE(dir.Exists("ZELK.COPY.LOCK"));
        EXPECT_EQ(removed, 1);
    }
}

// A reader that may not write another user's lock file cannot empty it, so the file may name a writer long
// gone: a refusal names the process only while the process the file names runs still, by its id and start
// time, and otherwise says the run holding it without a number.
TEST(CopyLock, ARefusalNamesOnlyAProcessThatRunsStill)
{
    if (testkit::RanInChildProcess()) return;
    // A process that runs until its pipe is closed, and what its run's lock file says of it.
    int live[2], told[2];
    ASSERT_EQ(::pipe(live), 0);
    ASSERT_EQ(::pipe(told), 0);
    const pid_t other = ::fork();
    if (other == 0) {
        ::close(live[1]);  // its end comes when the test closes its own
        const std::string self = ProcessText() + "\n";
        char c = 0;
        if (::write(told[1], self.data(), self.size()) == static_cast<ssize_t>(self.size())) (void)!::read(live[0], &c, 1);
        ::_exit(0);
    }
    ::close(told[1]);
    ::close(live[0]);
    std::string ofOther(200, '\0');
    ofOther.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(told[0], ofOther.data(), ofOther.size()))));
    ::close(told[0]);
    ASSERT_TRUE(ofOther.starts_with("process " + std::to_string(other) + " started ")) << ofOther;
    std::string boot;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), boot);
    const std::string own = "process " + std::to_string(::getpid()) + " started ";
    const std::string ownStart = ProcessText().substr(own.size());  // "<start time> boot <boot id>"

    struct Case {
        const char* what;
        std::string text;
        long long named;
        bool once = false;  // looked at once the other process has ended
        TempFolder dir{};
    };
    std::vector<std::unique_ptr<Case>> cases;
    const auto add = [&](const char* what, std::string text, long long named, bool once = false) {
        cases.push_back(std::make_unique<Case>(Case{what, std::move(text), named, once}));
    };
    add("a run of another process that runs", ofOther, other);
    add("a run of another process that has ended", ofOther, 0, true);
    add("a run of this process", ProcessText() + "\n", ::getpid());
    add("an id alone, as older runs wrote", std::to_string(other) + "\n", 0);
    add("an id whose start time is another", own + "1 boot " + boot + "\n", 0);
    add("an id of another boot", own + ownStart.substr(0, ownStart.find(" boot ")) + " boot 0\n", 0);
    add("an id without its start time", own + "0 boot " + boot + "\n", 0);
    add("no text", "", 0);
    std::vector<std::string> folders;
    for (const auto& c : cases) folders.push_back(c->dir.Path());
    testkit::GiveToUnprivilegedUser(folders);
    for (const auto& c : cases) {  // root's file in the user's folder; the user's own, read-only, when not root
        c->dir.Write("ZELK.COPY.LOCK", c->text);
        ASSERT_EQ(::chmod(c->dir.File("ZELK.COPY.LOCK").c_str(), 0444), 0);
    }
    testkit::DropPrivileges();

    const auto refused = [&](bool once) {
        for (const auto& c : cases) {
            if (c->once != once) continue;
            SCOPED_TRACE(c->what);
            CopyLock reader(c->dir.Path(), CopyLock::Use::Read);
            EXPECT_TRUE(reader.Take());
            EXPECT_EQ(c->dir.Read("ZELK.COPY.LOCK"), c->text);  // not emptied
            CopyLock writer(c->dir.Path(), CopyLock::Use::Write);
            EXPECT_FALSE(writer.Take());
            EXPECT_EQ(writer.holderPid, c->named);
        }
    };
    refused(false);
    ::close(live[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    refused(true);
}

}  // namespace
