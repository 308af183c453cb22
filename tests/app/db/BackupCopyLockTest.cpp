// The copy lock as RESTORE, BACKUP and COPY FILES meet it in folders this user may not write: a lock file on
// a read-only medium, and another user's that names a run long gone.
#include "db/Backup.h"
#include "import/CarryOver.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"
#include "testkit/Fixtures.h"

#include <fcntl.h>
#include <fstream>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::Six;
using testkit::TempFolder;
using testkit::WriteSix;

namespace {

bool WriteProcFile(const char* path, const std::string& text)
{
    std::ofstream out(path);
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

// In a child process: each folder mounted read-only over itself, in a mount namespace of the child's own
// (inside a user namespace of its own where root may not make one alone, the user staying itself).
// Whether that could be made, and writes there fail as on a read-only disk.
bool MountReadOnly(const std::vector<std::string>& folders)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if ((uid != 0 || ::unshare(CLONE_NEWNS) != 0) &&
        (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteProcFile("/proc/self/setgroups", "deny") ||
         !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
         !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1")))
        return false;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    for (const std::string& folder : folders) {
        struct statvfs was {};
        if (::statvfs(folder.c_str(), &was) != 0 || ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0)
            return false;
        // A mount made in a user namespace keeps the flags it was given: a remount must name them again.
        unsigned long flags = MS_REMOUNT | MS_BIND | MS_RDONLY;
        for (const auto& [st, ms] : {std::pair{ST_NOSUID, MS_NOSUID}, std::pair{ST_NODEV, MS_NODEV},
                                    std::pair{ST_NOEXEC, MS_NOEXEC}, std::pair{ST_NOATIME, MS_NOATIME},
                                    std::pair{ST_NODIRATIME, MS_NODIRATIME}, std::pair{ST_RELATIME, MS_RELATIME}})
            if (was.f_flag & st) flags |= ms;
        if (::mount(nullptr, folder.c_str(), nullptr, flags, nullptr) != 0) return false;
        const int fd = ::open(JoinPath(folder, "probe").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) ::close(fd);
        if (fd >= 0 || errno != EROFS) return false;
    }
    return true;
}

constexpr int CannotMount = 77;

// A backup on a read-only medium (a CD, a write-protected stick, a read-only share) may hold the lock
// file a run left there before it was made read-only: RESTORE and COPY FILES from it go on, RESTORE under
// the lock taken on the file opened for reading, and nothing tells the user to remove a file that cannot
// be removed. Root ignores modes, not a read-only mount.
TEST(ReadOnlyMedium, RestoreAndCopyFilesReadAFolderHoldingALockFile)
{
    TempFolder program, backup, older, into;
    WriteSix(program, "PRG");
    WriteSix(backup, "BAK");
    older.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1AA", .bands = {{4, "031512"}}})});
    into.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1AA", .number = "0001"})});
    for (const TempFolder* dir : {&backup, &older}) dir->Write("ZELK.COPY.LOCK", "4242\n");
    const auto ofBackup = Six(backup);

    ::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        if (!MountReadOnly({backup.Path(), older.Path()})) ::_exit(CannotMount);
        CopyOutcome during;
        const CopyOutcome restored = RestoreData(backup.Path(), program.Path(), [&](const std::string& file) {
            if (file == "ZELKDB3.TXT") during = BackupData(into.Path(), backup.Path());
        });
        EXPECT_TRUE(restored.ok) << restored.message;
        // The restore held the lock: a backup into the folder meanwhile is refused as such.
        EXPECT_EQ(during.message, "The folder " + backup.Path() +
                                      " is in use by another BACKUP, RESTORE or COPY FILES, which writes or reads its "
                                      "files: two at once would mix them. Run this one again once that has "
                                      "finished.\n\nNothing was copied.");
        const MergeOutcome copied = MergeOldFiles(older.Path(), into.Path(), Ver5CarryMap(), {}, program.Path());
        EXPECT_TRUE(copied.ok) << copied.message;
        for (const TempFolder* dir : {&backup, &older}) EXPECT_EQ(dir->Read("ZELK.COPY.LOCK"), "4242\n");
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (WEXITSTATUS(status) == CannotMount) GTEST_SKIP() << "no read-only mount can be made here";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the run on the read-only mount failed";
    EXPECT_EQ(Six(program), ofBackup);
    EXPECT_EQ(into.ReadLines("ZELKDB2.TXT"),
              std::vector<std::string>{MemberLineOf({.call = "K1AA", .number = "0001", .bands = {{4, "031512"}}})});
    EXPECT_EQ(testkit::FolderNames(program.Path()),
              (std::vector<std::string>{"ZELK.CFG", "ZELKDB1.TXT", "ZELKDB2.TXT", "ZELKDB3.TXT", "ZELKDB4.TXT",
                                        "ZELKDB5.TXT"}));
}

// A RESTORE that may not write another user's lock file cannot empty it: a BACKUP refused meanwhile names
// no process when the file names one that no longer runs (an id alone, as older runs wrote it, or a run
// that has ended), only the run holding the folder.
TEST(BackupRules, ARefusalNamesNoProcessThatHasEnded)
{
    if (testkit::RanInChildProcess()) return;
    // What a run's lock file says of a process that has ended.
    int told[2];
    ASSERT_EQ(::pipe(told), 0);
    const pid_t ended = ::fork();
    if (ended == 0) {
        const std::string self = ProcessText() + "\n";
        ::_exit(::write(told[1], self.data(), self.size()) == static_cast<ssize_t>(self.size()) ? 0 : 1);
    }
    ::close(told[1]);
    std::string ofEnded(200, '\0');
    ofEnded.resize(static_cast<std::size_t>(std::max<ssize_t>(0, ::read(told[0], ofEnded.data(), ofEnded.size()))));
    ::close(told[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(ended, &status, 0), ended);
    ASSERT_TRUE(ofEnded.starts_with("process " + std::to_string(ended) + " started ")) << ofEnded;

    struct Case {
        std::string text;
        TempFolder program{}, backup{}, other{};
    };
    std::vector<std::unique_ptr<Case>> cases;
    for (const std::string& text : {std::string("99999\n"), ofEnded})
        cases.push_back(std::make_unique<Case>(Case{text}));
    std::vector<std::string> folders;
    for (const auto& c : cases) {
        WriteSix(c->program, "PRG");
        WriteSix(c->backup, "BAK");
        WriteSix(c->other, "OTH");
        folders.insert(folders.end(), {c->program.Path(), c->backup.Path(), c->other.Path()});
    }
    testkit::GiveToUnprivilegedUser(folders);
    for (const auto& c : cases) {  // root's file in the user's folder; the user's own, read-only, when not root
        c->backup.Write("ZELK.COPY.LOCK", c->text);
        ASSERT_EQ(::chmod(c->backup.File("ZELK.COPY.LOCK").c_str(), 0444), 0);
    }
    testkit::DropPrivileges();

    for (const auto& c : cases) {
        SCOPED_TRACE(c->text);
        const auto ofBackup = Six(c->backup);
        CopyOutcome during;
        const CopyOutcome restored = RestoreData(c->backup.Path(), c->program.Path(), [&](const std::string& file) {
            if (file != "ZELKDB3.TXT") return;
            EXPECT_EQ(c->backup.Read("ZELK.COPY.LOCK"), c->text);  // held, not emptied
            during = BackupData(c->other.Path(), c->backup.Path());
        });
        ASSERT_TRUE(restored.ok) << restored.message;
        EXPECT_EQ(during.message, "The folder " + c->backup.Path() +
                                      " is in use by another BACKUP, RESTORE or COPY FILES, which writes or reads its "
                                      "files: two at once would mix them. Run this one again once that has "
                                      "finished.\n\nNothing was copied.");
        EXPECT_EQ(Six(c->program), ofBackup);
        EXPECT_EQ(Six(c->backup), ofBackup);
    }
}

}  // namespace
