#include "db/Backup.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/ReplaceHook.h"
#include "store/Text.h"
#include "db/frmFileFinder.h"
#include "import/CarryOver.h"
#include "import/frmGetOldFiles.h"
#include "testkit/Fixtures.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <csignal>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

const std::vector<std::string> Cfg = {"W1AW", "0123V", "Hiram", "Newington", "01-05-2007", "", "K-3",
                                      "com1", "03-04-1999", "None", "38400", "", ""};

void WriteData(const TempFolder& dir, const std::string& tag)
{
    for (int n = 1; n <= 5; ++n) {
        std::string call = std::string(1, "AKNW9"[n - 1]) + tag;
        dir.WriteLines(MemberFileName(n), {MemberLineOf({.call = call, .bands = {{n, "010124"}}}),
                                           MemberLineOf({.call = call + "Z", .width = 232})});
    }
    std::vector<std::string> cfg = Cfg;
    cfg[0] = "W1" + tag;
    dir.WriteLines("ZELK.CFG", cfg);
}

std::vector<std::string> Snapshot(const TempFolder& dir)
{
    std::vector<std::string> files;
    for (int n = 1; n <= 5; ++n) files.push_back(dir.Read(MemberFileName(n)));
    files.push_back(dir.Read("ZELK.CFG"));
    return files;
}

TEST(BackupRules, BackupAndRestoreCopyTheSixFilesExactly)
{
    TempFolder program, backup;
    WriteData(program, "OLD");
    auto original = Snapshot(program);
    std::vector<std::string> seen;
    CopyOutcome b = BackupData(program.Path(), backup.Path() + "/", [&](const std::string& f) { seen.push_back(f); });
    ASSERT_TRUE(b.ok) << b.message;
    EXPECT_EQ(Snapshot(backup), original);
    EXPECT_EQ(b.config.MyCall, "W1OLD");
    EXPECT_EQ(seen, (std::vector<std::string>{"ZELKDB1.TXT", "ZELKDB2.TXT", "ZELKDB3.TXT", "ZELKDB4.TXT", "ZELKDB5.TXT",
                                              "ZELK.CFG Config file"}));

    WriteData(program, "NEW");
    CopyOutcome r = RestoreData(backup.Path(), program.Path());
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(Snapshot(program), original);
    EXPECT_EQ(QDir(QString::fromStdString(program.Path())).entryList(QDir::Files).size(), 6);  // no staging left over
}

TEST(BackupRules, TheConfigurationIsCopiedValueByValue)
{
    TempFolder program, backup;
    WriteData(program, "X");
    program.Write("ZELK.CFG", "  W1X  \r\n0123V\r\n Hiram\r\nNewington\r\n\"01-05-2007\"\r\n\r\nK-3\r\ncom1\r\n\r\nNone\r\n"
                              "38400\r\n\r\n\r\nEXTRA\r\n");
    ASSERT_TRUE(BackupData(program.Path(), backup.Path()).ok);
    EXPECT_EQ(backup.Read("ZELK.CFG"),
              "W1X\r\n0123V\r\n Hiram\r\nNewington\r\n01-05-2007\r\n\r\nK-3\r\ncom1\r\n\r\nNone\r\n38400\r\n\r\n\r\n");
}

// Whatever is wrong with the source, no destination file changes and the file is named.
TEST(BackupRules, ACheckedFailureChangesNothing)
{
    struct Case {
        const char* what;
        std::function<void(const TempFolder&)> spoil;
        const char* named;
        bool stopsBackup = true;
    };
    std::string tooLong;
    for (int i = 0; i < 20001; ++i) tooLong += "N1X\r\n";
    const Case cases[] = {
        // A program folder's member file not made yet is backed up empty (BackupPage below).
        {"missing member file", [](const TempFolder& d) { ::unlink(d.File("ZELKDB5.TXT").c_str()); }, "ZELKDB5.TXT",
         false},
        {"too many lines", [&](const TempFolder& d) { d.Write("ZELKDB3.TXT", tooLong); }, "ZELKDB3.TXT"},
        {"missing configuration", [](const TempFolder& d) { ::unlink(d.File("ZELK.CFG").c_str()); }, "ZELK.CFG"},
        {"short configuration", [](const TempFolder& d) { d.WriteLines("ZELK.CFG", {"W1X", "1"}); }, "ZELK.CFG", false},
        {"unreadable file", [](const TempFolder& d) { ::chmod(d.File("ZELKDB1.TXT").c_str(), 0); }, "ZELKDB1.TXT"},
    };
    for (const Case& c : cases) {
        if (std::string(c.what) == "unreadable file" && ::geteuid() == 0) continue;  // root reads anything
        TempFolder program, backup;
        WriteData(program, "PRG");
        WriteData(backup, "BAK");
        c.spoil(backup);
        auto before = Snapshot(program);
        CopyOutcome r = RestoreData(backup.Path(), program.Path());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.named), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(Snapshot(program), before) << c.what;

        // The same source problem in the program folder stops a backup.
        if (!c.stopsBackup) continue;
        TempFolder target;
        WriteData(program, "PRG");
        c.spoil(program);
        CopyOutcome b = BackupData(program.Path(), target.Path());
        EXPECT_FALSE(b.ok) << c.what;
        EXPECT_NE(b.message.find(c.named), std::string::npos) << c.what;
        EXPECT_FALSE(target.Exists("ZELKDB1.TXT")) << c.what;
    }
}

// Every entry of a folder, each name with the bytes of a regular file: a folder left as it was.
std::vector<std::pair<std::string, std::string>> AllBytes(const TempFolder& dir)
{
    std::vector<std::pair<std::string, std::string>> all;
    for (const std::string& name : testkit::FolderNames(dir.Path())) {
        struct stat st {};
        ::lstat(dir.File(name).c_str(), &st);
        all.emplace_back(name, S_ISREG(st.st_mode) ? dir.Read(name) : "");
    }
    return all;
}

std::string SpelledAs(int fileNo, int spelling)
{
    const std::string name = MemberFileName(fileNo);
    if (spelling == 0) return name;
    if (spelling == 1) return Lower(name);
    return "ZelkDb" + std::to_string(fileNo) + ".tXt";
}

std::string NoMemberFileText(const std::string& entry, const std::string& what)
{
    return "Not a regular file: " + entry + " (" + what + ")\n\nNothing was copied.";
}

// A member file's name that the program folder holds, in any letter case, by anything BACKUP cannot read
// (a link into a disk not mounted) stops the backup before it writes a byte: only a name held by nothing
// at all is a member file not made yet, backed up empty.
TEST(BackupRules, AMemberFileNameHeldByNoReadableFileIsRefusedNamingIt)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder program, backup, other;
    WriteData(program, "PRG");
    WriteData(backup, "BAK");
    const std::string shut = other.File("shut");
    ASSERT_EQ(::mkdir(shut.c_str(), 0755), 0);
    other.Write("shut/ZELKDB.TXT", "W1SHUT\r\n");
    ASSERT_EQ(::mkfifo(other.File("pipe").c_str(), 0644), 0);
    testkit::GiveToUnprivilegedUser({program.Path(), backup.Path(), other.Path()});
    ASSERT_EQ(::chmod(shut.c_str(), 0), 0);
    const std::unique_ptr<const char, void (*)(const char*)> enterable(shut.c_str(), [](const char* p) {
        ::chmod(p, 0755);  // for the folder's removal, however the test ends
    });
    testkit::DropPrivileges();

    const auto link = [](const std::string& target) {
        return [target](const std::string& p) { ASSERT_EQ(::symlink(target.c_str(), p.c_str()), 0); };
    };
    struct Case {
        const char* kind;
        int spelling;  // 0 as the program names it, 1 small letters, 2 mixed
        std::function<void(const std::string& path)> make;
        std::string what;  // empty: no entry at all
    };
    const Case cases[] = {
        {"relative link to nothing", 0, link("unmounted/ZELKDB.TXT"), "a link to nothing"},
        {"absolute link to nothing", 1, link(other.File("unmounted/ZELKDB.TXT")), "a link to nothing"},
        {"link to nothing, mixed case", 2, link("../gone"), "a link to nothing"},
        {"folder", 0, [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, "a folder"},
        {"folder, small letters", 1, [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, "a folder"},
        {"named pipe", 1, [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a named pipe"},
        {"link to a named pipe", 2, link(other.File("pipe")), "a link to a named pipe"},
        {"link into a folder not entered", 0, link(other.File("shut/ZELKDB.TXT")), "a link that cannot be followed"},
        {"unreadable file", 1,
         [](const std::string& p) {
             const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0);
             ASSERT_GE(fd, 0);
             ::close(fd);
         },
         "Permission denied"},
        {"nothing", 0, [](const std::string&) {}, ""},
    };
    const auto before = AllBytes(backup);
    for (int n = 1; n <= 5; ++n) {
        for (const Case& c : cases) {
            SCOPED_TRACE(MemberFileName(n) + ": " + c.kind);
            const std::string path = program.File(SpelledAs(n, c.spelling));
            const std::string kept = program.Read(MemberFileName(n));
            ASSERT_EQ(::unlink(program.File(MemberFileName(n)).c_str()), 0);
            c.make(path);
            const auto names = testkit::FolderNames(program.Path());
            const CopyOutcome b = BackupData(program.Path(), backup.Path());
            if (c.what.empty()) {
                ASSERT_TRUE(b.ok) << b.message;
                EXPECT_EQ(backup.Read(MemberFileName(n)), "");
                WriteData(backup, "BAK");
            } else {
                EXPECT_FALSE(b.ok);
                EXPECT_EQ(b.message, c.what == "Permission denied"
                                         ? "File could not be read: " + path + " (Permission denied)\n\nNothing was copied."
                                         : NoMemberFileText(path, c.what));
            }
            EXPECT_EQ(AllBytes(backup), before);
            EXPECT_EQ(testkit::FolderNames(program.Path()), names);
            if (::rmdir(path.c_str()) != 0) ::unlink(path.c_str());
            program.Write(MemberFileName(n), kept);
        }
    }
}

// The configuration page opens a short ZELK.CFG, so a backup takes it too, lacking values empty; a
// program folder that has none is told how to make one.
TEST(BackupRules, AShortConfigurationIsBackedUpAndAMissingOneExplained)
{
    TempFolder program, backup;
    WriteData(program, "X");
    for (std::size_t count : {9u, 2u, 0u}) {
        std::vector<std::string> older(Cfg.begin(), Cfg.begin() + static_cast<std::ptrdiff_t>(count));
        program.WriteLines("ZELK.CFG", older);
        CopyOutcome b = BackupData(program.Path(), backup.Path());
        ASSERT_TRUE(b.ok) << count << ": " << b.message;
        older.resize(13);
        EXPECT_EQ(backup.ReadLines("ZELK.CFG"), older) << count;
        EXPECT_EQ(backup.Read("ZELKDB2.TXT"), program.Read("ZELKDB2.TXT"));
    }

    ::unlink(program.File("ZELK.CFG").c_str());
    CopyOutcome missing = BackupData(program.Path(), backup.Path());
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.message.find("Open the configuration page and SAVE"), std::string::npos) << missing.message;

    // A restore takes only a whole configuration and says where to find one.
    backup.WriteLines("ZELK.CFG", std::vector<std::string>(Cfg.begin(), Cfg.begin() + 9));
    CopyOutcome restore = RestoreData(backup.Path(), program.Path());
    EXPECT_FALSE(restore.ok);
    EXPECT_NE(restore.message.find("choose a folder that BACKUP wrote"), std::string::npos) << restore.message;
    EXPECT_FALSE(program.Exists("ZELK.CFG"));
}

TEST(BackupRules, AMissingDestinationIsNamed)
{
    TempFolder program;
    WriteData(program, "X");
    CopyOutcome b = BackupData(program.Path(), program.File("no/such/folder"));
    EXPECT_FALSE(b.ok);
    EXPECT_NE(b.message.find("no/such/folder"), std::string::npos) << b.message;
    EXPECT_EQ(ChosenFolder("/prog", "bak"), "/prog/bak");
    EXPECT_EQ(ChosenFolder("/prog", "/media/usb/"), "/media/usb/");
}

TEST(BackupRules, FileNamesMatchWhateverTheirCase)
{
    TempFolder program, backup;
    WriteData(program, "X");
    WriteData(backup, "Y");
    ASSERT_EQ(::rename(backup.File("ZELKDB2.TXT").c_str(), backup.File("zelkdb2.txt").c_str()), 0);
    ASSERT_TRUE(BackupData(program.Path(), backup.Path()).ok);
    EXPECT_FALSE(backup.Exists("ZELKDB2.TXT"));  // the existing file was replaced, not joined by a second
    EXPECT_EQ(backup.Read("zelkdb2.txt"), program.Read("ZELKDB2.TXT"));
}

// A folder that is not there is said to be missing, and a file or a named pipe in its place is said to be
// one, in BACKUP, RESTORE and COPY FILES (old set and new): never taken for one in use nor named by a file
// in it, and nothing is made there.
TEST(BackupRules, AMissingFolderIsNotFoundNotInUse)
{
    TempFolder program;
    WriteData(program, "X");
    ASSERT_EQ(::mkfifo(program.File("pipe").c_str(), 0644), 0);
    const auto names = testkit::FolderNames(program.Path());
    const std::pair<std::string, std::string> cases[] = {
        {program.File("gone"), "The folder " + program.File("gone") + " does not exist."},
        {program.File("gone/deeper"), "The folder " + program.File("gone/deeper") + " does not exist."},
        {program.File("ZELKDB1.TXT/deeper"), "The folder " + program.File("ZELKDB1.TXT/deeper") + " does not exist."},
        {program.File("ZELKDB1.TXT"), program.File("ZELKDB1.TXT") + " is a file, not a folder."},
        {program.File("pipe"), program.File("pipe") + " is a named pipe, not a folder."},
    };
    for (const auto& [path, said] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(BackupData(program.Path(), path).message, said + "\n\nNothing was copied.");
        EXPECT_EQ(RestoreData(path, program.Path()).message,
                  said + "\n\nNothing was restored: the program folder's files are as they were.");
        EXPECT_EQ(MergeOldFiles(path, program.Path(), Ver5CarryMap(), {}, program.Path()).message,
                  said + "\n\nNo file was changed.");
        EXPECT_EQ(MergeOldFiles(program.Path(), path, Ver5CarryMap(), {}, program.Path()).message,
                  said + "\n\nNo file was changed.");
    }
    EXPECT_EQ(testkit::FolderNames(program.Path()), names);
}

// A copy lock file that this user cannot open (another user's, left by a killed run) may be held by a run
// of that user: BACKUP and RESTORE are refused by name and write nothing.
TEST(BackupRules, ACopyLockFileThatCannotBeOpenedStopsTheRun)
{
    if (testkit::RanInChildProcess()) return;
    const bool root = ::geteuid() == 0;
    struct Case {
        mode_t mode;
        bool restore;
        TempFolder program{}, backup{};
    };
    std::vector<std::unique_ptr<Case>> cases;
    for (const mode_t mode : {0600, 0000}) {
        if (!root && mode != 0) continue;  // only root can leave a file of another user: the user's own 0600 opens
        for (const bool restore : {false, true}) cases.push_back(std::make_unique<Case>(Case{mode, restore}));
    }
    std::vector<std::string> folders;
    for (const auto& c : cases) {
        WriteData(c->program, "PRG");
        WriteData(c->backup, "BAK");
        folders.push_back(c->program.Path());
        folders.push_back(c->backup.Path());
    }
    testkit::GiveToUnprivilegedUser(folders);
    for (const auto& c : cases) {  // root's file in the user's folder
        c->backup.Write("ZELK.COPY.LOCK", "4242\n");
        ASSERT_EQ(::chmod(c->backup.File("ZELK.COPY.LOCK").c_str(), c->mode), 0);
    }
    testkit::DropPrivileges();

    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c->mode) + (c->restore ? " restore" : " backup"));
        const auto program = Snapshot(c->program), backup = Snapshot(c->backup);
        const auto programNames = testkit::FolderNames(c->program.Path()), backupNames = testkit::FolderNames(c->backup.Path());
        const CopyOutcome o = c->restore ? RestoreData(c->backup.Path(), c->program.Path())
                                         : BackupData(c->program.Path(), c->backup.Path());
        EXPECT_FALSE(o.ok);
        EXPECT_EQ(o.message, "File could not be read: " + c->backup.File("ZELK.COPY.LOCK") +
                                 " (it cannot be opened: Permission denied. It is the lock file of BACKUP, RESTORE and "
                                 "COPY FILES, so whether one of them is using the folder cannot be told: it must be "
                                 "removed once none is)\n\n" +
                                 (c->restore ? "Nothing was restored: the program folder's files are as they were."
                                             : "Nothing was copied."));
        EXPECT_EQ(Snapshot(c->program), program);
        EXPECT_EQ(Snapshot(c->backup), backup);
        EXPECT_EQ(testkit::FolderNames(c->program.Path()), programNames);
        EXPECT_EQ(testkit::FolderNames(c->backup.Path()), backupNames);
    }
}

// A backup only reads the program folder: one the user may not write is backed up, marked in the backup
// folder only, so that a backup cut off there is still refused by RESTORE. A mark that fails for another
// reason still stops it.
TEST(BackupRules, AProgramFolderTheUserMayNotWriteIsBackedUp)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder program, backup, cut, other, markless;
    WriteData(program, "PRG");
    WriteData(cut, "CUT");
    WriteData(other, "OTH");
    WriteData(markless, "MRK");
    ASSERT_EQ(::mkdir(markless.File("ZELK.RESTORING").c_str(), 0755), 0);
    testkit::GiveToUnprivilegedUser({program.Path(), backup.Path(), cut.Path(), other.Path(), markless.Path()});
    ASSERT_EQ(::chmod(program.Path().c_str(), 0555), 0);
    const std::unique_ptr<const char, void (*)(const char*)> writableAgain(program.Path().c_str(), [](const char* p) {
        ::chmod(p, 0755);  // for the folder's removal, however the test ends
    });
    testkit::DropPrivileges();
    const auto names = testkit::FolderNames(program.Path());

    const CopyOutcome b = BackupData(program.Path(), backup.Path());
    ASSERT_TRUE(b.ok) << b.message;
    EXPECT_EQ(Snapshot(backup), Snapshot(program));
    EXPECT_EQ(testkit::FolderNames(backup.Path()), names);
    EXPECT_EQ(testkit::FolderNames(program.Path()), names);

    // Killed between two replacements: the backup folder's mark stays, and RESTORE refuses the mix.
    const pid_t child = ::fork();
    if (child == 0) {
        AfterReplace = [](const std::string& target) {
            if (target.ends_with("/ZELKDB2.TXT")) ::kill(::getpid(), SIGKILL);
        };
        (void)BackupData(program.Path(), cut.Path());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_TRUE(cut.Exists("ZELK.RESTORING"));
    EXPECT_EQ(testkit::FolderNames(program.Path()), names);
    const auto before = Snapshot(other);
    const CopyOutcome r = RestoreData(cut.Path(), other.Path());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message.find(cut.File("ZELK.RESTORING")), std::string::npos) << r.message;
    EXPECT_EQ(Snapshot(other), before);

    const CopyOutcome refused = BackupData(markless.Path(), backup.Path());
    EXPECT_EQ(refused.message, "File could not be written: " + markless.File("ZELK.RESTORING") +
                                   " (is a folder)\n\nNothing was copied.");
    EXPECT_EQ(Snapshot(backup), Snapshot(program));
}

class BackupPage : public testkit::AppFixture {
protected:
    void Open(bool restore)
    {
        app->M().RestoreMode = restore;
        app->forms().Show(QStringLiteral("frmBackup"));
    }
    QString Text(const char* name) { return Control<QLabel>("frmBackup", name)->text(); }
    QLineEdit* Folder() { return Control<QLineEdit>("frmBackup", "Text1"); }
};

TEST_F(BackupPage, ShowsTheTextsOfItsDirection)
{
    Open(false);
    EXPECT_EQ(Window("frmBackup")->windowTitle(), "BACKUP  DATA");
    EXPECT_EQ(Text("Label1"), "BACKUP DATA");
    EXPECT_EQ(Text("Label2"), "DESTINATION OF THE BACKUP");
    EXPECT_EQ(Control<QPushButton>("frmBackup", "Command2")->text(), "&BACKUP");
    EXPECT_EQ(Folder()->text(), QDir::homePath());
    EXPECT_TRUE(Control<QPushButton>("frmBackup", "Command4")->isEnabled());  // the ADIF writer is registered
    Click("frmBackup", "Command1");
    Settle();
    EXPECT_EQ(Window("frmBackup"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);

    Open(true);
    EXPECT_EQ(Text("Label1"), "RESTORE DATA");
    EXPECT_EQ(Text("Label3"), "This routine will restore your data from Source location.");
    EXPECT_EQ(Text("Label2"), "SOURCE (The Backup Disk)");
    EXPECT_EQ(Control<QPushButton>("frmBackup", "Command2")->text(), "&RESTORE");
}

TEST_F(BackupPage, BacksUpAndRestoresThroughThePage)
{
    TempFolder backup;
    WriteData(folder, "OLD");
    auto original = Snapshot(folder);
    Open(false);
    Folder()->setText(QString::fromStdString(backup.Path() + "/"));
    Click("frmBackup", "Command2");
    EXPECT_EQ(Text("Label4"), "The backup was successfully completed  -  Click EXIT.");
    EXPECT_EQ(Text("Label5"), " ");
    EXPECT_EQ(Snapshot(backup), original);
    EXPECT_TRUE(scripted.messages->shown.empty());
    Click("frmBackup", "Command1");
    Settle();

    WriteData(folder, "NEW");
    Open(true);
    Folder()->setText(QString::fromStdString(backup.Path()));
    Click("frmBackup", "Command2");
    EXPECT_EQ(Text("Label4"), "The data was restored successfully - Click EXIT");
    EXPECT_EQ(Snapshot(folder), original);
    EXPECT_EQ(app->M().MyCall, "W1OLD");
}

TEST_F(BackupPage, ARestoreFromAnIncompleteFolderChangesNothing)
{
    TempFolder backup;
    WriteData(backup, "BAK");
    ::unlink(backup.File("ZELKDB4.TXT").c_str());
    WriteData(folder, "PRG");
    auto before = Snapshot(folder);
    Open(true);
    Folder()->setText(QString::fromStdString(backup.Path()));
    Click("frmBackup", "Command2");
    EXPECT_EQ(Snapshot(folder), before);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB4.TXT"));
    EXPECT_EQ(Text("Label4"), "");
    EXPECT_EQ(Text("Label5"), " ");
}

// Members added one by one may leave a member file not made yet: it holds no member, so BACKUP writes it
// empty over the older backup's, and RESTORE brings back the five files with it.
TEST_F(BackupPage, AMemberFileNotMadeYetIsBackedUpEmptyAndRestoredSo)
{
    TempFolder backup;
    WriteData(backup, "BAK");
    WriteData(folder, "OLD");
    ASSERT_EQ(::unlink(folder.File("ZELKDB1.TXT").c_str()), 0);
    std::vector<std::string> set{""};
    for (int n = 2; n <= 5; ++n) set.push_back(folder.Read(MemberFileName(n)));
    set.push_back(folder.Read("ZELK.CFG"));

    Open(false);
    Folder()->setText(QString::fromStdString(backup.Path()));
    Click("frmBackup", "Command2");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{});
    EXPECT_EQ(Text("Label4"), "The backup was successfully completed  -  Click EXIT.");
    EXPECT_EQ(Snapshot(backup), set);
    EXPECT_FALSE(folder.Exists("ZELKDB1.TXT"));  // a backup only reads the program folder
    Click("frmBackup", "Command1");
    Settle();

    WriteData(folder, "NEW");
    Open(true);
    Folder()->setText(QString::fromStdString(backup.Path()));
    Click("frmBackup", "Command2");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{});
    EXPECT_EQ(Text("Label4"), "The data was restored successfully - Click EXIT");
    EXPECT_EQ(Snapshot(folder), set);
    EXPECT_EQ(app->M().MyCall, "W1OLD");
}

// A member file kept on a disk not mounted through a link (a link to nothing, named in any letter case) is
// refused, naming it, and last week's backup stays as it was; once the name is gone altogether the file
// is one not made yet, and backed up empty.
TEST_F(BackupPage, AMemberFileThatIsALinkToNothingLeavesTheBackupAsItWas)
{
    TempFolder backup, disk;
    WriteData(folder, "PRG");
    WriteData(backup, "BAK");
    const auto program = testkit::FolderNames(folder.Path());
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(MemberFileName(n));
        const std::string link = folder.File(SpelledAs(n, n % 3));
        const std::string target = n % 2 ? disk.File("unmounted/" + MemberFileName(n)) : "unmounted/ZELKDB.TXT";
        const std::string kept = folder.Read(MemberFileName(n));
        ASSERT_EQ(::unlink(folder.File(MemberFileName(n)).c_str()), 0);
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        const auto before = AllBytes(backup);
        scripted.messages->shown.clear();
        Open(false);
        Folder()->setText(QString::fromStdString(backup.Path()));
        Click("frmBackup", "Command2");
        EXPECT_EQ(scripted.messages->Texts(), QStringList{QString::fromStdString(NoMemberFileText(link, "a link to nothing"))});
        EXPECT_EQ(Text("Label4"), "");
        EXPECT_EQ(Text("Label5"), " ");
        EXPECT_EQ(AllBytes(backup), before);

        ASSERT_EQ(::unlink(link.c_str()), 0);
        scripted.messages->shown.clear();
        Click("frmBackup", "Command2");
        EXPECT_EQ(scripted.messages->Texts(), QStringList{});
        EXPECT_EQ(Text("Label4"), "The backup was successfully completed  -  Click EXIT.");
        EXPECT_EQ(backup.Read(MemberFileName(n)), "");
        Click("frmBackup", "Command1");
        Settle();
        folder.Write(MemberFileName(n), kept);
        EXPECT_EQ(testkit::FolderNames(folder.Path()), program);
        WriteData(backup, "BAK");
    }
}

// A file typed as a folder, with its trailing slash, is named as the file it is, and a folder behind one
// the user may not enter as one that cannot be reached, not as missing: in BACKUP, RESTORE and both boxes
// of COPY FILES, nothing written anywhere.
TEST_F(BackupPage, AFolderThatIsAFileOrCannotBeReachedIsSaidSo)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder other;
    WriteData(folder, "PRG");
    other.Write("b", "not a folder\r\n");
    ASSERT_EQ(::mkfifo(other.File("pipe").c_str(), 0644), 0);
    const std::string shut = other.File("shut");
    ASSERT_EQ(::mkdir(shut.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir(other.File("shut/backup").c_str(), 0755), 0);
    testkit::GiveToUnprivilegedUser({folder.Path(), other.Path()});
    ASSERT_EQ(::chmod(shut.c_str(), 0600), 0);  // listed, never entered
    const std::unique_ptr<const char, void (*)(const char*)> enterable(shut.c_str(), [](const char* p) {
        ::chmod(p, 0755);  // for the folder's removal, however the test ends
    });
    testkit::DropPrivileges();

    const std::pair<std::string, std::string> cases[] = {
        {other.File("b") + "/", other.File("b") + " is a file, not a folder."},
        {other.File("pipe") + "//", other.File("pipe") + " is a named pipe, not a folder."},
        {other.File("shut/backup"),
         "The folder " + other.File("shut/backup") + " cannot be reached: permission denied."},
    };
    const auto program = Snapshot(folder);
    const auto names = testkit::FolderNames(other.Path());
    for (const auto& [typed, said] : cases) {
        for (const char* action : {"BACKUP", "RESTORE", "COPY FILES from", "COPY FILES into"}) {
            SCOPED_TRACE(typed + " " + action);
            scripted.messages->shown.clear();
            const std::string what = action;
            std::string tail = "No file was changed.";
            if (what.starts_with("COPY")) {
                frmGetOldFiles& page = app->forms().Show<frmGetOldFiles>();
                if (!page.Check2->isChecked()) page.Check2->click();
                const bool from = what.ends_with("from");
                page.Text1->setText(QString::fromStdString(from ? typed : folder.Path()));
                page.Text2->setText(QString::fromStdString(from ? folder.Path() : typed));
                page.Command2->click();
                EXPECT_EQ(page.Label5->text(), "");
                page.close();
            } else {
                const bool restore = what == "RESTORE";
                tail = restore ? "Nothing was restored: the program folder's files are as they were." : "Nothing was copied.";
                Open(restore);
                Folder()->setText(QString::fromStdString(typed));
                Click("frmBackup", "Command2");
                EXPECT_EQ(Text("Label4"), "");
                Click("frmBackup", "Command1");
            }
            Settle();
            EXPECT_EQ(scripted.messages->Texts(), QStringList{QString::fromStdString(said + "\n\n" + tail)});
            EXPECT_EQ(Snapshot(folder), program);
            EXPECT_EQ(testkit::FolderNames(other.Path()), names);
        }
    }
}

// A backup disk that is another copy's program folder: the copy running there would not see its files
// change, so the backup is refused until it ends.
TEST_F(BackupPage, ABackupIntoAFolderAnotherCopyRunsOnIsRefused)
{
    TempFolder backup;
    WriteData(backup, "BAK");
    WriteData(folder, "PRG");
    const auto before = Snapshot(backup);
    testkit::Scripted otherScripted{};
    std::unique_ptr<App> other = App::Open(backup.Path(), testkit::MakeScriptedServices(&otherScripted));
    ASSERT_NE(other, nullptr);
    Open(false);
    Folder()->setText(QString::fromStdString(backup.Path()));
    Click("frmBackup", "Command2");
    EXPECT_EQ(Snapshot(backup), before);
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{QString::fromStdString("The folder " + backup.Path() +
                                                 " is the program folder of a copy of the program that is running "
                                                 "(process " + std::to_string(::getpid()) +
                                                 "), which would not see its files change. Close that copy first, "
                                                 "or choose another folder.\n\nNo file was changed.")});
    EXPECT_EQ(Text("Label4"), "");

    other.reset();
    Settle();
    Click("frmBackup", "Command2");
    EXPECT_EQ(Text("Label4"), "The backup was successfully completed  -  Click EXIT.");
    EXPECT_EQ(Snapshot(backup), Snapshot(folder));
}

// A backup folder whose lock file (another copy's ZELK.LOCK, or the copy runs' own) is no file is refused by
// name before anything is written, and never opened: the open of a named pipe waits for ever.
TEST_F(BackupPage, ALockFileThatIsNoFileStopsTheRunBeforeAnyWrite)
{
    WriteData(folder, "PRG");
    struct Case {
        std::string name;  // in the backup folder
        std::function<void(const std::string& path)> make;
        const char* what;
        bool restore = false;
    };
    const auto pipe = [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); };
    const Case cases[] = {
        {"ZELK.LOCK", pipe, "a named pipe"},
        {"ZELK.LOCK", [](const std::string& p) { ASSERT_EQ(::symlink("/dev/null", p.c_str()), 0); }, "a link to a device"},
        {"ZELK.COPY.LOCK", pipe, "a named pipe"},
        {"ZELK.COPY.LOCK", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, "a folder"},
        // The lock file is written: a link would have the file it leads to written.
        {"ZELK.COPY.LOCK", [&](const std::string& p) { ASSERT_EQ(::symlink(folder.File("ZELKDB1.TXT").c_str(), p.c_str()), 0); },
         "a symbolic link"},
        {"ZELK.COPY.LOCK", pipe, "a named pipe", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " " + c.what + (c.restore ? " (restore)" : ""));
        TempFolder backup;
        WriteData(backup, "BAK");
        const std::string path = backup.File(c.name);
        c.make(path);
        const auto names = testkit::FolderNames(backup.Path());
        const auto program = Snapshot(folder), before = Snapshot(backup);
        scripted.messages->shown.clear();
        Open(c.restore);
        Folder()->setText(QString::fromStdString(backup.Path()));
        EXPECT_FALSE(testkit::WaitedOn({path}, [&] { Click("frmBackup", "Command2"); }));
        const std::string said =
            c.name == "ZELK.LOCK"
                ? "The lock file " + path + " is " + c.what + ", not a file: whether a copy of the program runs on the "
                  "folder " + backup.Path() + " cannot be told. It must be removed before anything is written "
                  "there.\n\nNo file was changed."
                : "Not a regular file: " + path + " (" + c.what + ", where the program keeps a lock file: it must be "
                  "removed)\n\n" + (c.restore ? "Nothing was restored: the program folder's files are as they were."
                                              : "Nothing was copied.");
        EXPECT_EQ(scripted.messages->Texts(), QStringList{QString::fromStdString(said)});
        EXPECT_EQ(testkit::FolderNames(backup.Path()), names);
        EXPECT_EQ(Snapshot(backup), before);
        EXPECT_EQ(Snapshot(folder), program);
        Click("frmBackup", "Command1");
        Settle();
    }
}

class AdifWriterStandIn : public Page {
public:
    static constexpr const char* Name = "frmCreateADIF";
    explicit AdifWriterStandIn(App& app) : Page(app, Name, QStringLiteral("Create ADIF"), 3000, 3000) {}
};

TEST_F(BackupPage, SearchHandsOverAFolderAndAdifOpensOverThePage)
{
    app->forms().Register<AdifWriterStandIn>();
    TempFolder backup;
    WriteData(folder, "OLD");
    Open(false);
    Click("frmBackup", "Command3");
    EXPECT_EQ(app->M().CallerCode, 3);
    auto* picker = app->forms().Find<frmFileFinder>();
    ASSERT_NE(picker, nullptr);
    picker->ChangeFolder(QString::fromStdString(backup.Path()));
    Click("frmFileFinder", "Command1");
    Settle();
    EXPECT_EQ(Folder()->text().toStdString(), backup.Path() + "/");
    Click("frmBackup", "Command2");
    EXPECT_EQ(backup.Read("ZELKDB3.TXT"), folder.Read("ZELKDB3.TXT"));

    Click("frmBackup", "Command4");
    EXPECT_NE(Window("frmCreateADIF"), nullptr);
    EXPECT_NE(Window("frmBackup"), nullptr);
}

}  // namespace
