// The pages when files are not what they should be: LF line ends, line breaks pasted into boxes,
// files that exist but cannot be read, a full disk, files the user may not write, a backup folder that
// is the program folder, a restore cut off midway, temporaries of a killed run.
#include "store/RunMarker.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "entry/frmCorrect.h"
#include "platform/ActionOption.h"
#include "testkit/Fixtures.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

const std::vector<std::string> Cfg = {"W1OP", "0123V", "OP NAME", "1 MAIN ST", "01-05-2007", "", "FTdx5000",
                                      "com3", "03-04-1999", "None", "57600", "", ""};
const std::string W9 = MemberLineOf({.call = "W9ZZ", .number = "0300", .bands = {{2, "010224"}}, .notes = "NOTE"});
const std::string W1 = MemberLineOf({.call = "W1BB", .number = "0100", .bands = {{4, "020324"}}});
const std::string W5 = MemberLineOf({.call = "W5CC", .number = "0200", .width = 232});

bool IsCrLfText(const std::string& bytes, std::size_t lines)
{
    std::size_t crlf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
        if (bytes[i] == '\n') ++crlf;
    }
    return crlf == lines && (bytes.empty() || bytes.back() == '\n');
}

class FileTrouble : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        folder.WriteLines("ZELK.CFG", Cfg);
        folder.WriteLines("ZELKDB4.TXT", {W9, W1, W5});
        app->Start();
    }
    QString Label(const char* page, const char* name) { return Control<QLabel>(page, name)->text(); }
    QLineEdit* Box(const char* page, const char* name) { return Control<QLineEdit>(page, name); }
    void CloseAll()
    {
        for (Page* p : app->forms().OpenPages()) p->close();
        Settle();
        scripted.messages->shown.clear();
    }
    void Search(const QString& text)
    {
        if (!Window("frmZELKStart")) app->forms().Show(QStringLiteral("frmZELKStart"));
        Box("frmZELKStart", "Text1")->setText(text);
        Click("frmZELKStart", "Command2");
        Settle();
    }
    // From the main window to the page behind the button.
    void Go(const char* mainButton)
    {
        if (!Window("frmZELKStart")) app->forms().Show(QStringLiteral("frmZELKStart"));
        Click("frmZELKStart", mainButton);
        Settle();
    }
    void SaveContact(const char* call)
    {
        Go("Command6");
        Box("frmCorrect", "Text12")->setText(QString::fromLatin1(call));
        Click("frmCorrect", "Command3");
        Click("frmCorrect", "Command2");
    }
    void DeleteMember(const char* call)
    {
        Go("Command5");
        Box("frmDelete", "Text1")->setText(QString::fromLatin1(call));
        Click("frmDelete", "Command2");
        Click("frmDelete", "Command3");
    }
    void EraseAll()
    {
        Go("Command9");
        Control<ActionOption>("frmConfig", "Option1")->click();
        Click("frmWARNING", "Command2");  // YES, then OK
    }
    void Restore(const std::string& from)
    {
        Go("Command8");
        Box("frmBackup", "Text1")->setText(QString::fromStdString(from));
        Click("frmBackup", "Command2");
    }
    QString Messages() { return scripted.messages->Texts().join(QStringLiteral(" | ")); }
};

// A member file or ZELK.CFG saved by a Linux editor reads line by line, and every rewrite gives CR LF.
TEST_F(FileTrouble, LfLineEndsReadAsLinesAndRewritesEndInCrLf)
{
    struct Case {
        const char* action;
        std::function<void()> run;
        std::size_t lines;  // in ZELKDB4.TXT afterwards
    };
    const Case cases[] = {
        {"SEARCH", [&] { Search("W5CC"); }, 3},
        {"contact SAVE", [&] { SaveContact("W5CC"); }, 3},
        {"DELETE", [&] { DeleteMember("W1BB"); }, 2},
        {"ERASE ALL", [&] { EraseAll(); }, 3},
        {"sort by number", [&] { Go("Command14"); }, 3},
        {"sort by callsign", [&] { Go("Command15"); }, 3},
    };
    for (const Case& c : cases) {
        CloseAll();
        folder.Write("ZELKDB4.TXT", W9 + "\n" + W1 + "\n" + W5 + "\n");
        c.run();
        Settle();
        const std::string bytes = folder.Read("ZELKDB4.TXT");
        if (std::string(c.action) == "SEARCH") {
            EXPECT_EQ(Label("frmOneMember", "Label4").trimmed(), "W5CC");
            continue;
        }
        EXPECT_TRUE(IsCrLfText(bytes, c.lines)) << c.action;
        for (const char* call : {"W9ZZ", "W5CC"})
            EXPECT_NE(bytes.find(call), std::string::npos) << c.action << ": " << call << " was lost";
        EXPECT_FALSE(Messages().contains("File")) << c.action << ": " << Messages().toStdString();
    }

    // The configuration: each value on its own line, and SAVE writes CR LF.
    folder.Write("ZELK.CFG", "W1LF\n0999\nLF NAME\n2 LF ST\n\n\nFTdx5000\ncom3\n\nNone\n57600\n\n\n");
    Go("Command9");
    EXPECT_EQ(Box("frmConfig", "Text2")->text(), "W1LF");
    EXPECT_EQ(Box("frmConfig", "Text4")->text(), "2 LF ST");
    EXPECT_EQ(Control<QComboBox>("frmConfig", "Combo1")->currentText(), "FTdx-5000");
    Click("frmConfig", "Command2");
    EXPECT_TRUE(IsCrLfText(folder.Read("ZELK.CFG"), 13));
    EXPECT_EQ(folder.ReadLines("ZELK.CFG")[6], "FTdx5000");
}

TEST_F(FileTrouble, ALineBreakPastedIntoAConfigurationBoxBecomesABlank)
{
    Go("Command9");
    Box("frmConfig", "Text1")->setText("JOHN\r\nSMITH\r\n");  // copied with its line end
    Box("frmConfig", "Text4")->setText("1 MAIN ST\nTOWN");
    Box("frmConfig", "Text8")->setText("01-01-2020");
    Click("frmConfig", "Command2");
    auto lines = folder.ReadLines("ZELK.CFG");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[2], "JOHN SMITH");
    EXPECT_EQ(lines[3], "1 MAIN ST TOWN");
    EXPECT_EQ(lines[6], "FTdx5000");  // later values stay in their places
    EXPECT_EQ(lines[12], "01-01-2020");
    EXPECT_EQ(Box("frmConfig", "Text1")->text(), "JOHN SMITH");
    EXPECT_EQ(Label("frmConfig", "Label14"), "Done...Click EXIT");
}

// A file that exists but cannot be read is said, naming it and why; a missing one still reads as empty.
TEST_F(FileTrouble, AFileThatExistsButCannotBeReadIsSaid)
{
    std::string tooLong;
    for (int i = 0; i < 20001; ++i) tooLong += "W\r\n";
    struct Spoiler {
        const char* what;
        std::function<void(const std::string& name)> spoil;
        const char* reason;
    };
    const Spoiler spoilers[] = {
        {"a folder of that name",
         [&](const std::string& name) {
             ::unlink(folder.File(name).c_str());
             ::mkdir(folder.File(name).c_str(), 0700);
         },
         "is a folder"},
        {"over 20000 lines", [&](const std::string& name) { folder.Write(name, tooLong); }, "more than 20000 lines"},
    };
    for (const Spoiler& s : spoilers) {
        // ZELK.CFG: the configuration page says so and its SAVE does not replace the file.
        CloseAll();
        ::rmdir(folder.File("ZELK.CFG").c_str());
        s.spoil("ZELK.CFG");
        struct stat before {};
        ::stat(folder.File("ZELK.CFG").c_str(), &before);
        Go("Command9");
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << s.what;
        EXPECT_TRUE(Messages().contains(QString::fromStdString(folder.File("ZELK.CFG")))) << s.what;
        EXPECT_TRUE(Messages().contains(s.reason)) << s.what << ": " << Messages().toStdString();
        Box("frmConfig", "Text2")->setText("W1NEW");
        Click("frmConfig", "Command2");
        EXPECT_EQ(scripted.messages->shown.size(), 2u) << s.what;
        EXPECT_TRUE(scripted.messages->Last().contains("not saved")) << s.what;
        EXPECT_EQ(Label("frmConfig", "Label14"), " ") << s.what;
        struct stat after {};
        ::stat(folder.File("ZELK.CFG").c_str(), &after);
        EXPECT_EQ(after.st_ino, before.st_ino) << s.what;
        EXPECT_EQ(after.st_mode, before.st_mode) << s.what;
        // The contact page, which reads the configuration as it opens.
        Click("frmConfig", "Command1");
        Go("Command6");
        EXPECT_EQ(scripted.messages->shown.size(), 3u) << s.what;
        EXPECT_TRUE(scripted.messages->Last().contains("ZELK.CFG")) << s.what;

        // A member file: the main window's searches and the member page's say so.
        CloseAll();
        ::rmdir(folder.File("ZELKDB4.TXT").c_str());
        s.spoil("ZELKDB4.TXT");
        Search("W1BB");
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << s.what;
        EXPECT_TRUE(Messages().contains(QString::fromStdString(folder.File("ZELKDB4.TXT")))) << s.what;
        EXPECT_TRUE(Messages().contains(s.reason)) << s.what;
        Click("frmOneMember", "Command1");
        Settle();
        Search("0100");  // by number: every member file is read
        ASSERT_EQ(scripted.messages->shown.size(), 2u) << s.what;
        EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB4.TXT")) << s.what;
        ::rmdir(folder.File("ZELKDB4.TXT").c_str());
        ::unlink(folder.File("ZELKDB4.TXT").c_str());
        ::rmdir(folder.File("ZELK.CFG").c_str());
        ::unlink(folder.File("ZELK.CFG").c_str());
    }

    // Missing files read as empty, without a word.
    CloseAll();
    Go("Command9");
    Click("frmConfig", "Command1");
    Settle();
    Search("W1BB");
    EXPECT_TRUE(Label("frmOneMember", "Label3").contains("W1BB is not in the files!"));
    EXPECT_EQ(Messages(), "");
}

// A full disk while adding: the member file stays as it was, and the same member can then be added.
TEST_F(FileTrouble, AnAddThatCannotBeWrittenLeavesTheMemberFileAsItWas)
{
    const std::string before = folder.Read("ZELKDB4.TXT");
    Go("Command4");
    Box("frmAddMember", "Text1")->setText("W7NEW");
    Box("frmAddMember", "Text2")->setText("0777");
    {
        testkit::FileSizeLimit full(before.size() + 100);
        Click("frmAddMember", "Command2");
    }
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), before);
    EXPECT_TRUE(Label("frmAddMember", "Label13").endsWith("(File too large)  NOT ADDED"))
        << Label("frmAddMember", "Label13").toStdString();
    EXPECT_EQ(testkit::FolderNames(folder.Path()),
              (std::vector<std::string>{"ZELK.CFG", "ZELKDB4.TXT", "ZELKHELP.TXT"}));
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Label("frmAddMember", "Label13"), "        Done...Click CLEAR");
    EXPECT_EQ(folder.ReadLines("ZELKDB4.TXT").size(), 4u);
}

TEST_F(FileTrouble, BackupAndRestoreRefuseTheProgramFolderAndAnEmptyBox)
{
    TempFolder elsewhere;
    const std::string link = elsewhere.File("link-to-program");
    ASSERT_EQ(::symlink(folder.Path().c_str(), link.c_str()), 0);
    const std::string name = folder.Path().substr(folder.Path().rfind('/') + 1);
    const std::pair<std::string, const char*> refused[] = {
        {"", "no folder is named"},
        {"   ", "no folder is named"},
        {folder.Path(), "program folder itself"},
        {folder.Path() + "/", "program folder itself"},
        {folder.Path() + "/../" + name, "program folder itself"},
        {link, "program folder itself"},
        {".", "program folder itself"},  // relative: from the program folder
    };
    const auto before = testkit::FolderNames(folder.Path());
    const std::string db4 = folder.Read("ZELKDB4.TXT");
    for (bool restore : {false, true}) {
        for (const auto& [typed, said] : refused) {
            CloseAll();
            app->M().RestoreMode = restore;
            app->forms().Show(QStringLiteral("frmBackup"));
            Box("frmBackup", "Text1")->setText(QString::fromStdString(typed));
            Click("frmBackup", "Command2");
            ASSERT_EQ(scripted.messages->shown.size(), 1u) << typed;
            EXPECT_TRUE(scripted.messages->Last().contains(said)) << typed << ": " << Messages().toStdString();
            EXPECT_TRUE(scripted.messages->Last().contains("folder")) << typed;
            EXPECT_EQ(Label("frmBackup", "Label4"), "") << typed;
            EXPECT_EQ(testkit::FolderNames(folder.Path()), before) << typed;
            EXPECT_EQ(folder.Read("ZELKDB4.TXT"), db4) << typed;
        }
    }
}

TEST_F(FileTrouble, AFailedBackupNamesTheReason)
{
    for (int n : {1, 2, 3, 5})
        folder.WriteLines(MemberFileName(n), {MemberLineOf({.call = std::string(1, "AKNW9"[n - 1]) + "1X"})});
    TempFolder backup;
    Go("Command7");
    Box("frmBackup", "Text1")->setText(QString::fromStdString(backup.Path()));
    {
        testkit::FileSizeLimit full(300);
        Click("frmBackup", "Command2");
    }
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(Messages().contains("ZELKDB4.TXT (File too large)")) << Messages().toStdString();
    EXPECT_TRUE(Messages().contains("Nothing was copied."));
    EXPECT_EQ(Label("frmBackup", "Label4"), "");
    EXPECT_TRUE(testkit::FolderNames(backup.Path()).empty());
}

// The restore marks the program folder while it renames; a run cut off there is reported at start
// until a restore completes.
TEST_F(FileTrouble, ARestoreCutOffMidwayIsReportedAtTheNextStart)
{
    TempFolder backup;
    for (int n = 1; n <= 5; ++n)
        backup.WriteLines(MemberFileName(n), {MemberLineOf({.call = std::string(1, "AKNW9"[n - 1]) + "9B"})});
    backup.WriteLines("ZELK.CFG", Cfg);
    // As a killed restore leaves it: its marker, and a staged file of a process that is gone.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    folder.Write(RestoreMarkerName, backup.Path() + "\r\n");
    folder.Write("ZELKDB2.TXT.zelk-tmp-" + std::to_string(gone) + "-3", "STAGED");

    app.reset();  // the scripted services go with it
    Settle();
    app = std::make_unique<App>(folder.Path(), testkit::MakeScriptedServices(&scripted));
    app->Start();
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // Killed before it put any file in place: what it left is not said to be a mix.
    EXPECT_EQ(Messages(), QString::fromStdString("A RESTORE was interrupted before it had replaced every file: the "
                                                 "program folder may hold some restored files and some old ones."
                                                 "\n\nRun RESTORE again from " + backup.Path() + "."));
    EXPECT_EQ(testkit::FolderNames(folder.Path()),
              (std::vector<std::string>{"ZELK.CFG", RestoreMarkerName, "ZELKDB4.TXT", "ZELKHELP.TXT"}));

    Restore(backup.Path());
    EXPECT_EQ(Label("frmBackup", "Label4"), "The data was restored successfully - Click EXIT");
    EXPECT_FALSE(folder.Exists(RestoreMarkerName));
    app.reset();  // the scripted services go with it
    Settle();
    app = std::make_unique<App>(folder.Path(), testkit::MakeScriptedServices(&scripted));
    app->Start();
    EXPECT_EQ(Messages(), "");
}

// As the unprivileged user: a read-only member file or ZELK.CFG stops every rewrite with a message naming
// it and why, no done text, nothing written; an unreadable one is said when it is read.
TEST_F(FileTrouble, FilesTheUserMayNotWriteOrReadAreSaidThroughThePages)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder backup;
    for (int n = 1; n <= 5; ++n)
        backup.WriteLines(MemberFileName(n), {MemberLineOf({.call = std::string(1, "AKNW9"[n - 1]) + "9B"})});
    backup.WriteLines("ZELK.CFG", Cfg);
    testkit::GiveToUnprivilegedUser({folder.Path(), backup.Path()});
    testkit::DropPrivileges();

    const std::string db4 = folder.File("ZELKDB4.TXT"), cfg = folder.File("ZELK.CFG");
    ASSERT_EQ(::chmod(db4.c_str(), 0444), 0);
    ASSERT_EQ(::chmod(cfg.c_str(), 0444), 0);
    const std::string memberBytes = folder.Read("ZELKDB4.TXT"), cfgBytes = folder.Read("ZELK.CFG");
    struct Case {
        const char* action;
        std::function<void()> run;
        std::string file;
        std::function<QString()> status;  // the page's done text stays away
        const char* done;
    };
    const Case cases[] = {
        {"sort", [&] { Go("Command14"); }, db4, [&] { return Box("frmZELKStart", "Text1")->text(); }, ""},
        {"DELETE", [&] { DeleteMember("W1BB"); }, db4, [&] { return Label("frmDelete", "Label5"); }, "DONE"},
        {"ERASE ALL", [&] { EraseAll(); }, db4, [&] { return Label("frmConfig", "Label14"); }, "RECORDS ERASED"},
        {"contact SAVE", [&] { SaveContact("W1BB"); }, db4, [&] { return Label("frmCorrect", "Label7"); }, "Done"},
        {"configuration SAVE", [&] { Go("Command9"); Click("frmConfig", "Command2"); }, cfg,
         [&] { return Label("frmConfig", "Label14"); }, "Done"},
        {"RESTORE", [&] { Restore(backup.Path()); }, db4, [&] { return Label("frmBackup", "Label4"); }, "successfully"},
    };
    for (const Case& c : cases) {
        CloseAll();
        c.run();
        const QString said = Messages() + " | " + c.status();
        EXPECT_TRUE(said.contains(QString::fromStdString(c.file + " (Permission denied)"))) << c.action << ": "
                                                                                             << said.toStdString();
        if (*c.done) {
            EXPECT_FALSE(c.status().contains(c.done)) << c.action;
        }
        EXPECT_EQ(folder.Read("ZELKDB4.TXT"), memberBytes) << c.action;
        EXPECT_EQ(folder.Read("ZELK.CFG"), cfgBytes) << c.action;
        EXPECT_EQ(testkit::FolderNames(folder.Path()).size(), 3u) << c.action;
    }

    // Unreadable: said when read, and the configuration page's SAVE does not replace it.
    CloseAll();
    ASSERT_EQ(::chmod(db4.c_str(), 0), 0);
    ASSERT_EQ(::chmod(cfg.c_str(), 0200), 0);
    Go("Command9");
    Click("frmConfig", "Command2");
    Click("frmConfig", "Command1");
    Settle();
    Search("W1BB");
    const QStringList texts = scripted.messages->Texts();
    ASSERT_EQ(texts.size(), 3) << Messages().toStdString();
    EXPECT_TRUE(texts[0].contains(QString::fromStdString(cfg + " (Permission denied)")));
    EXPECT_TRUE(texts[1].contains("not saved"));
    EXPECT_TRUE(texts[2].contains(QString::fromStdString(db4 + " (Permission denied)")));
    ASSERT_EQ(::chmod(cfg.c_str(), 0600), 0);
    EXPECT_EQ(folder.Read("ZELK.CFG"), cfgBytes);
}

}  // namespace
