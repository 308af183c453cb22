// BACKUP of a program folder whose disk is full, what a backup cut off there leaves, and what removes it.
// The full disk is a real one: a small tmpfs mounted on the program folder in a mount namespace of a
// forked child's own, filled to the last byte.
#include "db/Backup.h"
#include "import/CarryOver.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/ReplaceHook.h"
#include "store/RunMarker.h"
#include "testkit/Fixtures.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace zelk;
using testkit::FolderNames;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

void WriteData(const TempFolder& dir, const std::string& tag)
{
    for (int n = 1; n <= 5; ++n)
        dir.WriteLines(MemberFileName(n), {MemberLineOf({.call = std::string(1, "AKNW9"[n - 1]) + tag,
                                                         .bands = {{n, "010124"}}})});
    dir.WriteLines("ZELK.CFG", {"W1" + tag, "0123V", "Hiram", "Newington", "01-05-2007", "", "K-3", "com1",
                                "03-04-1999", "None", "38400", "", ""});
}

std::vector<std::string> Snapshot(const TempFolder& dir)
{
    std::vector<std::string> files;
    for (int n = 1; n <= 5; ++n) files.push_back(dir.Read(MemberFileName(n)));
    files.push_back(dir.Read("ZELK.CFG"));
    return files;
}

// The six names a whole set is, sorted as FolderNames sorts.
std::vector<std::string> SetNames()
{
    return {"ZELK.CFG", "ZELKDB1.TXT", "ZELKDB2.TXT", "ZELKDB3.TXT", "ZELKDB4.TXT", "ZELKDB5.TXT"};
}

bool WriteText(const char* path, const std::string& text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return ok;
}

// Makes folder, in this process's own mount namespace, a file system of 64 KiB: as root directly, as
// another user inside a user namespace of its own, where it is root.
bool MountSmallDisk(const std::string& folder)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == 0) {
        if (::unshare(CLONE_NEWNS) != 0) return false;
    } else {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        if (!WriteText("/proc/self/setgroups", "deny") ||
            !WriteText("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
            !WriteText("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            return false;
    }
    // Nothing mounted here reaches the namespace the test runs in.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("zelk-full-disk", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0755") == 0;
}

// Takes every byte left on folder's file system, into a file of that name.
void FillDisk(const std::string& folder, const char* name = "filler")
{
    const int fd = ::open(JoinPath(folder, name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    const std::string block(512, 'x');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

// How a forked child ended after act ran with folder on a small disk of its own that act filled, and
// what act said. 77: the mount could not be made.
struct ChildEnd {
    int status = 0;
    std::string said;
    bool Mounted() const { return !(WIFEXITED(status) && WEXITSTATUS(status) == 77); }
};

ChildEnd OnSmallDisk(const std::string& folder, const std::function<std::string()>& act)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) return {};
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeFds[0]);
        if (!MountSmallDisk(folder)) ::_exit(77);
        std::string said;
        try {
            said = act();
        } catch (const std::exception& e) {
            said = std::string("threw: ") + e.what();
        }
        (void)!::write(pipeFds[1], said.data(), said.size());
        ::_exit(0);
    }
    ::close(pipeFds[1]);
    ChildEnd end;
    char buf[4096];
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) end.said.append(buf, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    ::waitpid(child, &end.status, 0);
    return end;
}

constexpr const char* CannotMount =
    "a small file system cannot be mounted here (no mount namespace of its own, as root or in a user namespace)";

// The program folder's set on a full disk: a mark there could not be written. Empty when it is so.
std::string FullProgramFolder(const TempFolder& program, const std::string& tag)
{
    WriteData(program, tag);
    FillDisk(program.Path());
    try {
        WriteFileAtomic(program.File("ZELK.RESTORING"), "BACKUP\tprobe\r\n");
        return "the disk is not full: a mark could be written";
    } catch (const FileError&) {
        return {};
    }
}

// A quota cannot be set on a small disk here: what a rewrite throws for each reason is built as it does.
TEST(FullDisk, AFailureForWantOfRoomIsToldFromOthers)
{
    struct Case {
        FileError::Kind kind;
        int error;
        bool room;
    };
    const Case cases[] = {
        {FileError::Kind::WriteFailed, ENOSPC, true},  {FileError::Kind::WriteFailed, EDQUOT, true},
        {FileError::Kind::WriteFailed, EACCES, false}, {FileError::Kind::WriteFailed, EIO, false},
        {FileError::Kind::ReadFailed, ENOSPC, false},  {FileError::Kind::TooLarge, EDQUOT, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FailedForRoom(FileError(c.kind, "/x/ZELK.RESTORING", std::strerror(c.error))), c.room)
            << std::strerror(c.error);
    EXPECT_FALSE(FailedForRoom(FileError(FileError::Kind::WriteFailed, "/x/ZELK.RESTORING", "is a folder")));
}

// A user whose disk is full backs up onto another one: the mark the program folder cannot hold is left
// out, the backup folder's own is kept, and the backup restores.
TEST(FullDisk, BackupOfAFullProgramFolderCompletesAndRestores)
{
    TempFolder program, backup, restored, expected;
    WriteData(expected, "PRG");
    WriteData(restored, "OLD");
    const ChildEnd end = OnSmallDisk(program.Path(), [&] {
        if (std::string notFull = FullProgramFolder(program, "PRG"); !notFull.empty()) return notFull;
        const auto names = FolderNames(program.Path());
        const CopyOutcome b = BackupData(program.Path(), backup.Path());
        if (!b.ok) return b.message;
        if (FolderNames(program.Path()) != names) return std::string("the program folder's names changed");
        return std::string("ok");
    });
    if (!end.Mounted()) GTEST_SKIP() << CannotMount;
    ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
    EXPECT_EQ(end.said, "ok");
    EXPECT_EQ(FolderNames(backup.Path()), SetNames());
    EXPECT_EQ(Snapshot(backup), Snapshot(expected));

    const CopyOutcome r = RestoreData(backup.Path(), restored.Path());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Snapshot(restored), Snapshot(expected));
}

// A backup of a full program folder killed between two replacements leaves its temporaries in the backup
// folder, where no start looks. The next run writing there (BACKUP, COPY FILES) removes those whose
// process is gone, and keeps those of a writer still working there.
TEST(FullDisk, TheNextWriterRemovesWhatABackupCutOffLeft)
{
    for (const bool copyFiles : {false, true}) {
        SCOPED_TRACE(copyFiles ? "COPY FILES" : "BACKUP");
        TempFolder program, backup, again, restored;
        WriteData(backup, "OLD");
        const ChildEnd end = OnSmallDisk(program.Path(), [&] {
            if (std::string notFull = FullProgramFolder(program, "CUT"); !notFull.empty()) return notFull;
            AfterReplace = [](const std::string& target) {
                if (target.ends_with("/ZELKDB2.TXT")) ::kill(::getpid(), SIGKILL);
            };
            return BackupData(program.Path(), backup.Path()).message;
        });
        if (!end.Mounted()) GTEST_SKIP() << CannotMount;
        ASSERT_TRUE(WIFSIGNALED(end.status)) << end.status << ": " << end.said;
        std::vector<std::string> left = FolderNames(backup.Path());
        std::erase_if(left, [](const std::string& name) { return TemporaryOwner(name) == 0; });
        EXPECT_EQ(left.size(), 4u);  // ZELKDB3.TXT to ZELKDB5.TXT and ZELK.CFG were staged, not yet placed
        EXPECT_TRUE(backup.Exists("ZELK.RESTORING"));

        // Another copy of the program replacing a file there, stopped while its temporary stands.
        std::fflush(nullptr);
        const pid_t writer = ::fork();
        if (writer == 0) {
            TemporaryCreated = [](const std::string&) { ::raise(SIGSTOP); };
            WriteFileAtomic(backup.File("ZELKDB3.TXT"), "written by another copy\r\n");
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, WUNTRACED), writer);
        ASSERT_TRUE(WIFSTOPPED(status));
        std::vector<std::string> live = FolderNames(backup.Path());
        std::erase_if(live, [&](const std::string& name) { return TemporaryOwner(name) != writer; });
        EXPECT_EQ(live.size(), 1u);

        bool ok = false;
        std::string message;
        if (copyFiles) {
            TempFolder older;
            for (int n = 1; n <= 5; ++n)
                older.WriteLines(MemberFileName(n), {MemberLineOf({.call = std::string(1, "AKNW9"[n - 1]) + "OLD"})});
            const MergeOutcome m = MergeOldFiles(older.Path(), backup.Path(), Ver5CarryMap());
            ok = m.ok;
            message = m.message;
        } else {
            WriteData(again, "NEW");
            const CopyOutcome b = BackupData(again.Path(), backup.Path());
            ok = b.ok;
            message = b.message;
        }
        EXPECT_TRUE(ok) << message;
        std::vector<std::string> expected = SetNames();
        if (copyFiles) expected.push_back("ZELK.RESTORING");  // COPY FILES settles only its own line
        expected.insert(expected.end(), live.begin(), live.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FolderNames(backup.Path()), expected);

        ::kill(writer, SIGKILL);
        ::waitpid(writer, &status, 0);
        if (copyFiles) continue;
        const CopyOutcome r = RestoreData(backup.Path(), restored.Path());
        ASSERT_TRUE(r.ok) << r.message;
        EXPECT_EQ(Snapshot(restored), Snapshot(again));
    }
}

// A program folder whose disk has one page free: a BACKUP killed between two replacements takes that page
// for its line in the program folder's mark, so every later BACKUP completes without a mark there. The
// backup folder, whole again and unmarked, is the truth: the start does not name the cut-off backup, and
// takes its line out, the mark with it (which takes no room). A mark that names an erase cut off as well,
// on a disk filled again, cannot be rewritten: the line stays, unnamed, until the disk has room. Before the
// later BACKUP, the backup folder's mark still holding the line, the start names it.
TEST(FullDisk, ABackupCutOffIsNotNamedOnceALaterOneMadeItsFolderWhole)
{
    for (const bool erase : {false, true}) {
        SCOPED_TRACE(erase ? "an erase cut off as well" : "the backup's line alone");
        TempFolder program, backup;
        WriteData(backup, "OLD");
        const ChildEnd end = OnSmallDisk(program.Path(), [&]() -> std::string {
            if (erase) RunMarker(program.Path(), EraseRunName, "").Begin();  // never ended, as a killed run
            const std::string erased = erase ? program.Read("ZELK.RESTORING") : "";
            if (std::string notFull = FullProgramFolder(program, "PRG"); !notFull.empty()) return notFull;
            const std::string filler = program.File("filler");
            struct stat st {};
            if (::stat(filler.c_str(), &st) != 0 || ::truncate(filler.c_str(), st.st_size - 4096) != 0)
                return "no page freed";
            std::fflush(nullptr);
            const pid_t killed = ::fork();
            if (killed == 0) {
                AfterReplace = [](const std::string& target) {
                    if (target.ends_with("/ZELKDB2.TXT")) ::kill(::getpid(), SIGKILL);
                };
                BackupData(program.Path(), backup.Path());
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(killed, &status, 0);
            if (!WIFSIGNALED(status)) return "the backup was not killed";
            const std::string marked = program.Exists("ZELK.RESTORING") ? program.Read("ZELK.RESTORING") : "";
            if (marked.find(erased + "BACKUP\t\tprocess " + std::to_string(killed) + " ") != 0)
                return "marked: " + marked;
            auto runs = InterruptedRuns(program.Path());
            if (runs.empty() || runs.back().target != backup.Path()) return std::string("the cut-off backup not named");
            // The rewrite freed the page the erase's mark stood in.
            if (erase) FillDisk(program.Path(), "filler2");

            for (int k = 0; k < 2; ++k) {
                const CopyOutcome b = BackupData(program.Path(), backup.Path());
                if (!b.ok) return b.message;
                if (program.Read("ZELK.RESTORING") != marked) return std::string("the program folder marked");
            }
            if (backup.Exists("ZELK.RESTORING")) return std::string("the backup folder still marked");
            RemoveStaleTemporariesOfRuns(program.Path());
            SettleRunsElsewhere(program.Path());
            runs = InterruptedRuns(program.Path());
            if (runs.size() != (erase ? 1u : 0u) || (erase && runs[0].name != EraseRunName))
                return std::string("the settled backup named");
            if (!erase) return program.Exists("ZELK.RESTORING") ? std::string("the settled line kept") : "ok";
            if (program.Read("ZELK.RESTORING") != marked) return std::string("the mark changed on a full disk");
            std::remove(JoinPath(program.Path(), "filler2").c_str());
            SettleRunsElsewhere(program.Path());
            if (program.Read("ZELK.RESTORING") != erased) return std::string("the settled line kept where it can go");
            return std::string("ok");
        });
        if (!end.Mounted()) GTEST_SKIP() << CannotMount;
        ASSERT_TRUE(WIFEXITED(end.status)) << end.status;
        EXPECT_EQ(end.said, "ok");
    }
}

}  // namespace
