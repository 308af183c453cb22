// Every action that rewrites a member file or ZELK.CFG, checked against what lies around its files:
// symbolic links, files the user may not write, their owners and modes, leftover temporaries.
#include "db/Backup.h"
#include "import/CabrilloLog.h"
#include "import/CarryOver.h"
#include "import/RosterData.h"
#include "store/RunMarker.h"
#include "store/Config.h"
#include "db/EraseQsos.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "db/MemberEdit.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "db/MemberSort.h"
#include "db/Module1.h"
#include "entry/MemberSave.h"
#include "store/ReplaceHook.h"
#include "store/Text.h"
#include "testkit/Fixtures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

const std::vector<std::string> Cfg = {"W1OP", "0123V", "OP NAME", "1 MAIN ST", "01-05-2007", "", "K-3",
                                      "com1", "03-04-1999", "None", "38400", "", ""};

std::vector<std::string> Members(int fileNo, const std::string& tag)
{
    const std::string first(1, "AKNW9"[fileNo - 1]);
    return {MemberLineOf({.call = first + "9ZZ" + tag, .number = "0300", .bands = {{2, "010224"}}, .notes = "N"}),
            MemberLineOf({.call = first + "1BB" + tag, .number = "0100", .bands = {{4, "020324"}}}),
            MemberLineOf({.call = first + "5CC" + tag, .number = "0200", .width = 232})};
}

// filler: members added after the three, to give the files a size at which a write takes a while.
void WriteData(const TempFolder& dir, const std::string& tag, int filler = 0)
{
    for (int n = 1; n <= 5; ++n) {
        auto lines = Members(n, tag);
        for (int i = 0; i < filler; ++i)
            lines.push_back(MemberLineOf({.call = std::string(1, "AKNW9"[n - 1]) + std::to_string(filler - i) + tag,
                                          .number = std::to_string(i),
                                          .bands = {{i % 12, "010203"}},
                                          .notes = "FILLER"}));
        dir.WriteLines(MemberFileName(n), lines);
    }
    std::vector<std::string> cfg = Cfg;
    cfg[0] = "W1" + tag;
    dir.WriteLines("ZELK.CFG", cfg);
}

const char* const DataFiles[] = {"ZELKDB1.TXT", "ZELKDB2.TXT", "ZELKDB3.TXT", "ZELKDB4.TXT", "ZELKDB5.TXT", "ZELK.CFG"};

std::vector<std::string> Snapshot(const std::string& folder)
{
    std::vector<std::string> files;
    for (const char* name : DataFiles) files.push_back(ReadWholeFile(JoinPath(folder, name)));
    return files;
}

std::string Failure(const std::function<void()>& act)
{
    try {
        act();
        return {};
    } catch (const FileError& e) {
        return Describe(e);
    }
}

// One rewrite of the program folder's files, as the pages run it; "" on success, else the message.
struct Action {
    const char* name;
    const char* file;  // the file it rewrites (restore, sort and erase: among others)
    std::function<std::string(const std::string& program, const std::string& backup)> run;
};

const std::vector<Action>& Actions()
{
    static const std::vector<Action> actions = {
        {"sort", "ZELKDB4.TXT",
         [](const std::string& p, const std::string&) {
             return Failure([&] { SortMemberFiles(p, SortKind::ByCall); });
         }},
        {"delete", "ZELKDB4.TXT",
         [](const std::string& p, const std::string&) {
             return Failure([&] { DeleteMember(JoinPath(p, "ZELKDB4.TXT"), "W1BBOLD"); });
         }},
        {"add", "ZELKDB4.TXT",
         [](const std::string& p, const std::string&) {
             return Failure([&] { AddMember(JoinPath(p, "ZELKDB4.TXT"), {"W7NEW", "0777", "", "", "", "", ""}); });
         }},
        {"erase", "ZELKDB4.TXT",
         [](const std::string& p, const std::string&) {
             EraseOutcome o = EraseAllQsos(p);
             return o.ok ? std::string() : o.message;
         }},
        {"contact SAVE", "ZELKDB4.TXT",
         [](const std::string& p, const std::string&) {
             std::string old = Members(4, "OLD")[1];
             std::string changed = old;
             Put(changed, BandField(0), "061524");
             return Failure([&] { SaveMember(p, {JoinPath(p, "ZELKDB4.TXT"), 2, old}, changed, nullptr); });
         }},
        {"configuration SAVE", "ZELK.CFG",
         [](const std::string& p, const std::string&) {
             return Failure([&] {
                 ConfigValues v = ParseConfig(Cfg);
                 v.MyName = "NEW NAME";
                 WriteConfigFile(p, v);
             });
         }},
        {"restore", "ZELKDB4.TXT",
         [](const std::string& p, const std::string& b) {
             CopyOutcome o = RestoreData(b, p);
             return o.ok ? std::string() : o.message;
         }},
    };
    return actions;
}

bool IsLink(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

TEST(SafeWrite, EveryRewriteGoesThroughALinkIntoTheLinkedFile)
{
    for (const Action& a : Actions()) {
        TempFolder program, elsewhere, backup;
        WriteData(program, "OLD");
        WriteData(backup, "BAK");
        // The member file through a relative link, the configuration through a chain of two.
        ASSERT_EQ(::rename(program.File("ZELKDB4.TXT").c_str(), elsewhere.File("DB4.TXT").c_str()), 0);
        ASSERT_EQ(::symlink(elsewhere.File("DB4.TXT").c_str(), elsewhere.File("DB4-LINK").c_str()), 0);
        std::string relative = "../" + elsewhere.Path().substr(elsewhere.Path().rfind('/') + 1) + "/DB4-LINK";
        ASSERT_EQ(::symlink(relative.c_str(), program.File("ZELKDB4.TXT").c_str()), 0);
        ASSERT_EQ(::rename(program.File("ZELK.CFG").c_str(), elsewhere.File("CFG").c_str()), 0);
        ASSERT_EQ(::symlink(elsewhere.File("CFG").c_str(), program.File("ZELK.CFG").c_str()), 0);
        const auto before = Snapshot(program.Path());

        EXPECT_EQ(a.run(program.Path(), backup.Path()), "") << a.name;
        EXPECT_TRUE(IsLink(program.File("ZELKDB4.TXT")) && IsLink(elsewhere.File("DB4-LINK"))) << a.name;
        EXPECT_TRUE(IsLink(program.File("ZELK.CFG"))) << a.name;
        const std::string target = std::string(a.file) == "ZELK.CFG" ? "CFG" : "DB4.TXT";
        EXPECT_NE(elsewhere.Read(target), before[std::string(a.file) == "ZELK.CFG" ? 5 : 3]) << a.name;
        EXPECT_EQ(testkit::FolderNames(elsewhere.Path()), (std::vector<std::string>{"CFG", "DB4-LINK", "DB4.TXT"}))
            << a.name;
        EXPECT_EQ(testkit::FolderNames(program.Path()).size(), 6u) << a.name;
    }
}

TEST(SafeWrite, ARewriteKeepsTheFilesModeOwnerAndGroup)
{
    TempFolder dir;
    dir.WriteLines("ZELKDB4.TXT", Members(4, "X"));
    const std::string path = dir.File("ZELKDB4.TXT");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), testkit::UnprivilegedUser(), 0), 0);
    }
    SortMemberFiles(dir.Path(), SortKind::ByNumber);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, testkit::UnprivilegedUser());
    }
    EXPECT_EQ(st.st_gid, root ? 0u : ::getegid());

    // A new file gets the usual mode.
    ASSERT_EQ(::chmod(dir.Path().c_str(), 0700), 0);
    AddMember(dir.File("ZELKDB2.TXT"), {"K1NEW", "1", "", "", "", "", ""});
    ASSERT_EQ(::stat(dir.File("ZELKDB2.TXT").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0600, 0600u);
}

// A read-only file and another user's file are refused by name before anything is written: renaming
// over them needs only the folder's permission, so the file's own is asked first.
TEST(SafeWrite, AFileTheUserMayNotWriteIsNotReplaced)
{
    if (testkit::RanInChildProcess()) return;
    struct Run {
        bool othersFile;
        const Action* action;
        std::unique_ptr<TempFolder> program = std::make_unique<TempFolder>();
        std::unique_ptr<TempFolder> backup = std::make_unique<TempFolder>();
        std::vector<std::string> before{};
    };
    // Privileges once dropped stay dropped: every folder is made first.
    std::vector<Run> runs;
    const bool root = ::geteuid() == 0;
    for (bool othersFile : {false, true}) {
        if (othersFile && !root) continue;  // only root can give a file to another user
        for (const Action& a : Actions()) runs.push_back(Run{othersFile, &a});
    }
    std::vector<std::string> folders;
    for (Run& r : runs) {
        WriteData(*r.program, "OLD");
        WriteData(*r.backup, "BAK");
        folders.push_back(r.program->Path());
        folders.push_back(r.backup->Path());
    }
    testkit::GiveToUnprivilegedUser(folders);
    for (Run& r : runs) {
        const std::string file = r.program->File(r.action->file);
        if (r.othersFile) {
            ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
            ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
        } else {
            ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
        }
        r.before = Snapshot(r.program->Path());
    }
    testkit::DropPrivileges();

    for (Run& r : runs) {
        const std::string what = std::string(r.action->name) + (r.othersFile ? ", another user's file" : ", read-only");
        const std::string message = r.action->run(r.program->Path(), r.backup->Path());
        EXPECT_NE(message.find(r.program->File(r.action->file) + " (Permission denied)"), std::string::npos)
            << what << ": " << message;
        EXPECT_EQ(Snapshot(r.program->Path()), r.before) << what;
        EXPECT_EQ(testkit::FolderNames(r.program->Path()).size(), 6u) << what;  // nothing staged is left
    }
}

TEST(SafeWrite, TemporariesAreKnownByTheirNameAndRemovedWhenTheirProcessIsGone)
{
    const std::pair<const char*, long> names[] = {
        {"ZELKDB1.TXT.zelk-tmp-4242-7", 4242}, {"ZELK.CFG.zelk-tmp-4242", 4242}, {"ZELKDB2.TXT.zelk-copy-99", 99},
        {"ZELKDB1.TXT", 0}, {"ZELKDB1.TXT.zelk-tmp-", 0}, {"ZELKDB1.TXT.zelk-tmp-12a", 0}, {".zelk-tmp-5", 0},
        {"ZELKDB1.TXT.zelk-tmp-5-", 0}, {"NOTES.zelk-tmp-0", 0},
    };
    for (auto [name, owner] : names) EXPECT_EQ(TemporaryOwner(name), owner) << name;

    TempFolder dir;
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone), alive = std::to_string(::getppid());
    const std::string self = std::to_string(::getpid());
    for (const std::string& name : {"ZELKDB1.TXT.zelk-tmp-" + dead + "-1", "ZELK.CFG.zelk-copy-" + dead,
                                    "ZELKDB2.TXT.zelk-tmp-" + self, "ZELKDB3.TXT.zelk-tmp-" + alive + "-2",
                                    std::string("ZELKDB1.TXT")})
        dir.Write(name, "X");
    ::mkdir(dir.File("OLD.zelk-tmp-" + dead).c_str(), 0700);  // not a file: not ours to remove
    RemoveStaleTemporaries(dir.Path());
    EXPECT_EQ(testkit::FolderNames(dir.Path()),
              (std::vector<std::string>{"OLD.zelk-tmp-" + dead, "ZELKDB1.TXT",
                                        "ZELKDB3.TXT.zelk-tmp-" + alive + "-2"}));
}

// Kills a child at random points of each rewrite, many times: every file is then wholly as it was or
// wholly as the action leaves it, and after the cleanup that runs at start no temporary is left.
TEST(SafeWrite, AKilledRewriteLeavesEveryFileWhollyOldOrWhollyNew)
{
    constexpr int Filler = 300;
    // Rounds per action: at least MinRounds, more while its share of the time lasts (flushes to disk set
    // the pace, and they are slow on a busy machine).
    constexpr int MinRounds = 4, MaxRounds = 16;
    constexpr auto Share = std::chrono::milliseconds(450);
    TempFolder original, backup;
    WriteData(original, "OLD", Filler);
    WriteData(backup, "BAK", Filler);
    const auto before = Snapshot(original.Path());
    auto reset = [&before](const std::string& folder) {
        for (std::size_t i = 0; i < before.size(); ++i)
            std::ofstream(JoinPath(folder, DataFiles[i]), std::ios::binary) << before[i];
    };
    std::mt19937 random(20240615);
    struct Measured {
        const Action* action;
        std::vector<std::string> after;
        std::uniform_int_distribution<long> delay;
    };
    std::vector<Measured> measured;
    for (const Action& a : Actions()) {
        TempFolder done;
        reset(done.Path());
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(a.run(done.Path(), backup.Path()), "") << a.name;
        const auto took =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        measured.push_back({&a, Snapshot(done.Path()), std::uniform_int_distribution<long>(0, took.count() * 3 / 2 + 200)});
    }

    int landedMidway = 0;
    auto killOnce = [&](Measured& m, int round) {
        const Action& a = *m.action;
        TempFolder work;
        reset(work.Path());
        const pid_t child = ::fork();
        if (child == 0) {
            a.run(work.Path(), backup.Path());
            ::_exit(0);
        }
        ::usleep(static_cast<useconds_t>(m.delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);

        const auto now = Snapshot(work.Path());
        bool changed = false, unchanged = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            EXPECT_TRUE(now[i] == before[i] || now[i] == m.after[i]) << a.name << ", round " << round << ": " << DataFiles[i];
            (now[i] == before[i] ? unchanged : changed) = true;
        }
        if (WIFSIGNALED(status) && before != m.after && changed) ++landedMidway;
        RemoveStaleTemporaries(work.Path());
        auto names = testkit::FolderNames(work.Path());
        // A restore cut off among its renames leaves its marker, for the start to report.
        if (std::string(a.name) == "restore" && changed && unchanged) {
            EXPECT_EQ(names.size(), 7u) << a.name << ", round " << round;
        }
        std::erase(names, std::string(RestoreMarkerName));
        EXPECT_EQ(names.size(), 6u) << a.name << ", round " << round << ": " << names.back();
    };
    for (Measured& m : measured) {
        const auto began = std::chrono::steady_clock::now();
        for (int round = 0; round < MaxRounds && (round < MinRounds || std::chrono::steady_clock::now() - began < Share);
             ++round)
            killOnce(m, round);
    }
    // On a busy machine the kills can all land before the child starts or after it ends: go on, a bounded
    // number of rounds, until one has landed inside the work, so that the test has shown something.
    for (int round = 0; landedMidway == 0 && round < 50 * static_cast<int>(measured.size()); ++round)
        killOnce(measured[static_cast<std::size_t>(round) % measured.size()], MaxRounds + round);
    // The kills did not all land before or after the work.
    EXPECT_GT(landedMidway, 0);
}

}  // namespace

// Several files rewritten together share one folder sync at the end; each must still be in place as its
// own rewrite returns, and a failure among them leaves the ones before it replaced and no temporaries.
TEST(SafeWrite, FilesRewrittenTogetherAreEachReplacedAsTheirRewriteReturns)
{
    TempFolder dir;
    dir.Write("A.TXT", "old a\r\n");
    dir.Write("B.TXT", "old b\r\n");
    ASSERT_EQ(::mkdir(dir.File("C.TXT").c_str(), 0755), 0);
    {
        FolderSyncBatch together;
        WriteFileAtomic(dir.File("A.TXT"), "new a\r\n");
        EXPECT_EQ(dir.Read("A.TXT"), "new a\r\n");
        {
            FolderSyncBatch inner;
            WriteLineViews(dir.File("B.TXT"), std::vector<std::string_view>{"new b"});
        }
        EXPECT_EQ(dir.Read("B.TXT"), "new b\r\n");
        EXPECT_THROW(WriteFileAtomic(dir.File("C.TXT"), "c"), FileError);
        EXPECT_EQ(dir.Read("A.TXT"), "new a\r\n");
    }
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"A.TXT", "B.TXT", "C.TXT"}));
}

namespace {

bool IsFifo(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// The actions that read a member file without rewriting it, beside those of Actions() that do.
const std::vector<Action>& Readers()
{
    static const std::vector<Action> readers = {
        {"search", "ZELKDB4.TXT",
         [](const std::string& p, const std::string&) {
             return Failure([&] { FindMemberByNumber(p, "0400"); });
         }},
        {"backup", "ZELKDB4.TXT",
         [](const std::string& p, const std::string& b) {
             CopyOutcome o = BackupData(p, b);
             return o.ok ? std::string() : o.message;
         }},
    };
    return readers;
}

}  // namespace

// A member file that is a named pipe with no writer held every action in its open, for ever.
TEST(SafeWrite, AMemberFileThatIsANamedPipeIsRefusedByNameNotWaitedOn)
{
    std::vector<const Action*> all;
    for (const Action& a : Readers()) all.push_back(&a);
    for (const Action& a : Actions())
        if (std::string(a.file) == "ZELKDB4.TXT") all.push_back(&a);
    for (const Action* a : all) {
        TempFolder program, backup;
        WriteData(program, "OLD");
        WriteData(backup, "BAK");
        const std::string fifo = program.File("ZELKDB4.TXT");
        ASSERT_EQ(::unlink(fifo.c_str()), 0);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        std::string message;
        EXPECT_FALSE(testkit::WaitedOn({fifo}, [&] { message = a->run(program.Path(), backup.Path()); })) << a->name;
        EXPECT_NE(message.find("Not a regular file: " + fifo + " (a named pipe)"), std::string::npos)
            << a->name << ": " << message;
        EXPECT_TRUE(IsFifo(fifo)) << a->name;
    }
}

// A rewrite through a link replaced whatever the link named: a named pipe became a file.
TEST(SafeWrite, ALinkToANamedPipeIsNotRewritten)
{
    for (const Action& a : Actions()) {
        TempFolder program, elsewhere, backup;
        WriteData(program, "OLD");
        WriteData(backup, "BAK");
        const std::string link = program.File(a.file), fifo = elsewhere.File("PIPE");
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        ASSERT_EQ(::unlink(link.c_str()), 0);
        ASSERT_EQ(::symlink(fifo.c_str(), link.c_str()), 0);
        std::string message;
        EXPECT_FALSE(testkit::WaitedOn({fifo}, [&] { message = a.run(program.Path(), backup.Path()); })) << a.name;
        EXPECT_NE(message.find("Not a regular file: " + link + " (a named pipe)"), std::string::npos)
            << a.name << ": " << message;
        EXPECT_TRUE(IsFifo(fifo) && IsLink(link)) << a.name;
        EXPECT_EQ(testkit::FolderNames(elsewhere.Path()), std::vector<std::string>{"PIPE"}) << a.name;
    }
}

// A link to a device that never ends: ADD read it until memory ran out. Run in a child, which a
// deadline ends.
TEST(SafeWrite, ALinkToADeviceIsRefusedWithoutReadingIt)
{
    const std::vector<std::pair<const char*, std::function<std::string(const std::string&)>>> cases = {
        {"add", [](const std::string& path) {
             return Failure([&] { AddMember(path, {"W7NEW", "0777", "", "", "", "", ""}); });
         }},
        {"delete", [](const std::string& path) { return Failure([&] { DeleteMember(path, "W1BBOLD"); }); }},
        {"whole-file read", [](const std::string& path) { return Failure([&] { ReadWholeFile(path); }); }},
    };
    for (const auto& [name, run] : cases) {
        TempFolder dir;
        const std::string path = dir.File("ZELKDB4.TXT");
        ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
        int out[2];
        ASSERT_EQ(::pipe(out), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            const std::string message = run(path);
            const bool refused = message == "Not a regular file: " + path + " (a device)";
            ::_exit(refused && ::write(out[1], message.data(), message.size()) >= 0 ? 0 : 1);
        }
        ::close(out[1]);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (::waitpid(child, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() >= deadline) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        std::string message(200, '\0');
        const ssize_t n = ::read(out[0], message.data(), message.size());
        ::close(out[0]);
        message.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << name << ": " << message;
        EXPECT_TRUE(IsLink(path)) << name;
    }
}

// SORT, ADD and DELETE rewrote a file ERASE refuses as no member file: a UTF-16 one was sorted, its bytes
// left to no reader's use, and "ok" said. The imports, COPY FILES and RESTORE (from a backup folder
// holding such a file) rewrote it too.
TEST(SafeWrite, AFileHoldingALineNoMemberFileHoldsIsNotRewritten)
{
    const std::string memberLine = Members(4, "X")[0];
    const auto utf16 = [](const std::string& text) {
        std::string bytes = "\xff\xfe";
        for (char c : text) bytes += std::string{c, '\0'};
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        std::string why;
    };
    const Case cases[] = {
        {"UTF-16", utf16(memberLine + "\r\n"), "line 1 is not a member line: longer than 400 characters (490)."},
        {"UTF-16, a short line", utf16("W1AW\r\n"), "line 1 is not a member line: it holds NUL bytes."},
        {"a long line", memberLine + "\r\n" + std::string(401, 'L') + "\r\n",
         "line 2 is not a member line: longer than 400 characters (401)."},
    };
    std::vector<Action> actions;
    for (const Action& a : Actions())
        if (std::string(a.file) == "ZELKDB4.TXT") actions.push_back(a);
    actions.push_back({"Cabrillo import", "ZELKDB4.TXT", [](const std::string& p, const std::string&) {
                           const std::string log = JoinPath(p, "contest.log");
                           std::ofstream(log, std::ios::binary)
                               << PadRight("QSO: 14045 CW 2012-03-15 1200 W1XYZ 599 MA", 55) + "W1BBOLD  599 NH\r\n";
                           return Failure([&] { RunCabrillo(p, log, CabrilloRun{}); });
                       }});
    actions.push_back({"roster read", "ZELKDB4.TXT", [](const std::string& p, const std::string&) {
                           const std::string list = JoinPath(p, "zelkdata.txt");
                           std::ofstream(list, std::ios::binary) << "1|W1BBOLD|n|c|s||||||||\r\n";
                           return Failure([&] { ReadRosterData(p, list); });
                       }});
    actions.push_back({"COPY FILES", "ZELKDB4.TXT", [](const std::string& p, const std::string& b) {
                           MergeOutcome o = MergeOldFiles(b, p, Ver5CarryMap());
                           return o.ok ? std::string() : o.message;
                       }});
    actions.push_back({"line table rewrite", "ZELKDB4.TXT", [](const std::string& p, const std::string&) {
                           return Failure([&] {
                               Module1 m(p);
                               m.FilePath = JoinPath(p, "ZELKDB4.TXT");
                               m.ReadLines();
                               m.WriteLines();
                           });
                       }});
    actions.push_back({"line table append", "ZELKDB4.TXT", [](const std::string& p, const std::string&) {
                           return Failure([&] {
                               Module1 m(p);
                               m.FilePath = JoinPath(p, "ZELKDB4.TXT");
                               m.LineCount = 1;
                               m.Lines[1] = "W7NEW";
                               m.AppendLine();
                           });
                       }});
    // A 400-character line is still a member line.
    const std::string longest = memberLine + std::string(400 - memberLine.size(), 'N');
    for (const Case& c : cases) {
        for (const Action& a : actions) {
            TempFolder program, backup;
            WriteData(program, "OLD");
            WriteData(backup, "NEW");
            // A restore would bring the file from the backup folder; every other action rewrites the program's.
            const TempFolder& holder = std::string(a.name) == "restore" ? backup : program;
            holder.Write("ZELKDB4.TXT", c.bytes);
            const std::vector<std::string> before = Snapshot(program.Path());
            const std::string message = a.run(program.Path(), backup.Path());
            EXPECT_NE(message.find(holder.File("ZELKDB4.TXT") + ": " + c.why), std::string::npos)
                << a.name << ", " << c.what << ": " << message;
            EXPECT_EQ(holder.Read("ZELKDB4.TXT"), c.bytes) << a.name << ", " << c.what;
            // SORT replaces each file as it is sorted, the ones before the refused file too, under its mark:
            // a mix of sorted files loses nothing. Every other action refuses before its first write.
            if (std::string(a.name) == "sort") continue;
            EXPECT_EQ(Snapshot(program.Path()), before) << a.name << ", " << c.what;
            EXPECT_FALSE(FileExists(program.File(RestoreMarkerName))) << a.name << ", " << c.what;
        }
    }
    for (const Action& a : actions) {
        TempFolder program, backup;
        WriteData(program, "OLD");
        WriteData(backup, "NEW");
        (std::string(a.name) == "restore" ? backup : program).WriteLines("ZELKDB4.TXT", {longest});
        EXPECT_EQ(a.run(program.Path(), backup.Path()), "") << a.name;
    }
}

// A temporary was made 0644 and given the old file's mode only then: a 0600 ZELK.CFG was readable by others
// for a moment, long enough to open it and read its bytes later.
TEST(SafeWrite, ATemporaryIsNeverReadableByMoreThanTheFileItReplaces)
{
    static std::vector<std::pair<std::string, unsigned>> seen;  // temporary, its mode as made
    TemporaryCreated = [](const std::string& temp) {
        struct stat st {};
        seen.emplace_back(temp, ::stat(temp.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777);
    };
    for (const Action& a : Actions()) {
        for (unsigned mode : {0600u, 0640u, 0604u}) {
            TempFolder program, backup;
            WriteData(program, "OLD");
            WriteData(backup, "BAK");
            const std::string file = program.File(a.file);
            ASSERT_EQ(::chmod(file.c_str(), mode), 0);
            seen.clear();
            EXPECT_EQ(a.run(program.Path(), backup.Path()), "") << a.name;
            int replacements = 0;
            for (const auto& [temp, made] : seen) {
                if (temp.rfind(file + ".zelk-tmp-", 0) != 0) continue;  // another file's
                ++replacements;
                EXPECT_EQ(made & ~mode, 0u) << a.name << std::oct << ": made " << made << " to replace " << mode;
            }
            EXPECT_EQ(replacements, 1) << a.name;
            struct stat st {};
            ASSERT_EQ(::stat(file.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode) << a.name;
        }
    }
    TemporaryCreated = nullptr;
}

// A named pipe for ZELK.CFG or the run marker held the start, or the first page that read it, for ever:
// no page could be used and EXIT did nothing.
class StartWithNamedPipes : public testkit::AppFixture {};

TEST_F(StartWithNamedPipes, TheConfigurationAndTheMarkerAreRefusedNotWaitedOn)
{
    WriteData(folder, "OLD");
    const std::vector<std::string> fifos = {folder.File("ZELK.CFG"), folder.File(RestoreMarkerName)};
    ASSERT_EQ(::unlink(fifos[0].c_str()), 0);
    for (const std::string& fifo : fifos) ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    EXPECT_FALSE(testkit::WaitedOn(fifos, [&] {
        app->Start();
        app->forms().Show(QStringLiteral("frmConfig"));
    }));
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    bool named = false;
    for (const auto& shown : scripted.messages->shown)
        named |= shown.text.contains(QString::fromStdString("Not a regular file: " + fifos[0] + " (a named pipe)"));
    EXPECT_TRUE(named) << scripted.messages->Last().toStdString();
    for (const std::string& fifo : fifos) EXPECT_TRUE(IsFifo(fifo)) << fifo;
}
