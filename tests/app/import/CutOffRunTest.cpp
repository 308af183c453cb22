// A run that replaces several member files, killed between two replacements: the next start names it
// and says what to do, and doing that completes it.
#include "App.h"
#include "db/Backup.h"
#include "store/FileError.h"
#include "store/RunMarker.h"
#include "store/Files.h"
#include "store/FileRead.h"
#include "store/ReplaceHook.h"
#include "store/MemberLine.h"
#include "store/ProcessStat.h"
#include "store/Text.h"
#include "import/AdifLog.h"
#include "import/CabrilloLog.h"
#include "import/CarryOver.h"
#include "import/FileConverter.h"
#include "import/RankDates.h"
#include "import/RosterData.h"
#include "import/RosterList.h"
#include "db/EraseQsos.h"
#include "db/MemberSort.h"
#include "testkit/Fixtures.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <thread>
#include <fstream>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <tuple>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::Six;
using testkit::TempFolder;
using testkit::WriteSix;

namespace {

// Member files 2 and 4, each holding a member the run changes.
void WriteMembers(const TempFolder& dir, std::size_t width = 244)
{
    dir.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1AA", .number = "0001", .width = width})});
    dir.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1BB", .number = "0002", .width = width})});
}

// An older set whose band dates COPY FILES carries into the blank ones of WriteMembers' files.
void WriteOlderSet(const TempFolder& dir)
{
    dir.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1AA", .bands = {{4, "031512"}}})});
    dir.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1BB", .bands = {{4, "031512"}}})});
}

bool HoldsTemporaries(const TempFolder& dir)
{
    for (const std::string& name : testkit::FolderNames(dir.Path()))
        if (name.find(".zelk-") != std::string::npos) return true;
    return false;
}

// Runs run in a child killed right after ZELKDB2.TXT is replaced.
void KilledAfterTheFirstReplacement(const std::function<void()>& run)
{
    const pid_t child = ::fork();
    if (child == 0) {
        AfterReplace = [](const std::string& target) {
            if (target.ends_with("/ZELKDB2.TXT")) ::kill(::getpid(), SIGKILL);
        };
        run();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

struct CutRun {
    const char* name;
    std::function<void(const TempFolder& dir)> setUp;
    std::function<void(const std::string& folder)> run;
    std::string told;                                        // in the message at the next start
    std::function<void(const TempFolder& dir)> undo = {};    // what the message says to do before running again
};

class CutOffRuns : public testkit::AppFixture {
protected:
    // The messages of a start on folder; beforeStart runs once the program is made, before its start check.
    QStringList Start(const std::string& folder, const std::function<void()>& beforeStart = {})
    {
        app.reset();  // the scripted services go with it
        Settle();
        app = std::make_unique<App>(folder, testkit::MakeScriptedServices(&scripted));
        if (beforeStart) beforeStart();
        app->Start();
        return scripted.messages->Texts();
    }
};

TEST_F(CutOffRuns, AKilledMultiFileRunIsReportedAtTheNextStartAndCompletedAsTold)
{
    TempFolder inputs;
    const std::string cab = inputs.File("log.cbr"), adi = inputs.File("log.adi"), data = inputs.File("zelkdata.txt"),
                      list = inputs.File("zelklist.txt"), vald = inputs.File("valdorianlist.txt");
    inputs.WriteLines("log.cbr", {"QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     K1AA          599 NH",
                                  "QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     W1BB          599 NH"});
    inputs.Write("log.adi", "<EOH><CALL:4>K1AA<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20120315<EOR>"
                            "<CALL:4>W1BB<BAND:3>20M<MODE:2>CW<QSO_DATE:8>20120315<EOR>");
    inputs.Write("zelkdata.txt", "1|K1AA|Al|Town|MA||||05-JAN-2009|10-FEB-2010|||\r\n"
                                 "2|W1BB|Bo|City|NH||||05-JAN-2009|10-FEB-2010|||\r\n");
    inputs.Write("zelklist.txt", "1|K1AA|Al|Town|MA|\r\n2|W1BB|Bo|City|NH|\r\n3|W2NEW|Cy|Port|NY|\r\n");
    inputs.Write("valdorianlist.txt", "1|K1AA|x|x|x|x|05-JAN-2008|\r\n2|W1BB|x|x|x|x|05-JAN-2008|\r\n");
    TempFolder older;
    WriteOlderSet(older);

    const std::string also = ": that completes it.";
    const CutRun runs[] = {
        {"Cabrillo", [](const TempFolder& d) { WriteMembers(d); },
         [&](const std::string& f) { RunCabrillo(f, cab, CabrilloRun{}); },
         "Run ADD QSOS from a Cabrillo log again with " + cab + also},
        {"ADIF", [](const TempFolder& d) { WriteMembers(d); },
         [&](const std::string& f) { RunAdifLog(f, inputs.Read("log.adi"), AdifRun{.logPath = adi}); },
         "Run ADD QSOS from an ADIF log again with " + adi + also},
        {"roster data list", [](const TempFolder& d) { WriteMembers(d); },
         [&](const std::string& f) { ReadRosterData(f, data); },
         "Run ADD MBRS from the roster data list again with " + data + also},
        {"roster list", [](const TempFolder& d) { WriteMembers(d, 200); },
         [&](const std::string& f) { AddRosterMembers(f, list); },
         "Run ADD MBRS from the roster list again with " + list + also},
        {"Valdorian list", [](const TempFolder& d) { WriteMembers(d); },
         [&](const std::string& f) { ReadRankDates(f, vald, RankList::Valdorian); },
         "Run ADD DATES from the Valdorian list again with " + vald + also},
        {"COPY FILES", [](const TempFolder& d) { WriteMembers(d); },
         [&](const std::string& f) { ASSERT_TRUE(MergeOldFiles(older.Path(), f, Ver5CarryMap()).ok); },
         "Run COPY FILES from the older set again with " + older.Path() + also},
        {"sort",
         [](const TempFolder& d) {
             for (auto [n, a, b] : {std::tuple{2, "W2BB", "K2AA"}, std::tuple{4, "W4BB", "K4AA"}})
                 d.WriteLines(MemberFileName(n), {MemberLineOf({.call = a}), MemberLineOf({.call = b})});
         },
         [](const std::string& f) { SortMemberFiles(f, SortKind::ByCall); },
         "Run ALPHABETIZE BY CALLSIGNS again: that completes it."},
        {"erase", [](const TempFolder& d) { WriteOlderSet(d); },
         [](const std::string& f) { ASSERT_TRUE(EraseAllQsos(f).ok); },
         "Run ERASE ALL QSO RECORDS again on the CONFIGURATION PAGE to erase the rest"},
        {"CONVERT FILES",
         [](const TempFolder& d) {
             // Age and notes where the older layout had them: the conversion moves them.
             for (auto [n, call] : {std::pair{2, "K1AA"}, std::pair{4, "W1BB"}}) {
                 std::string line = MemberLineOf({.call = call, .number = "0001", .width = 214});
                 SetCol(line, 128, 2, "45");
                 SetCol(line, 135, 5, "NOTES");
                 d.WriteLines(MemberFileName(n), {line});
             }
         },
         [](const std::string& f) { ASSERT_TRUE(ConvertVer4Files(f).ok); },
         "rename each back to its name (ZELKDB1.TXT to ZELKDB5.TXT), then run CONVERT FILES again.",
         [](const TempFolder& d) {
             for (int n : {2, 4})
                 ASSERT_EQ(std::rename(d.File(Ver4CopyName(n)).c_str(), d.File(MemberFileName(n)).c_str()), 0);
         }},
    };
    for (const CutRun& r : runs) {
        SCOPED_TRACE(r.name);
        TempFolder done, work;
        r.setUp(done);
        r.run(done.Path());
        r.setUp(work);
        const std::string before4 = work.Read("ZELKDB4.TXT");
        ASSERT_NE(done.Read("ZELKDB2.TXT"), work.Read("ZELKDB2.TXT"));
        ASSERT_NE(done.Read("ZELKDB4.TXT"), before4);

        ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement([&] { r.run(work.Path()); }));
        // Cut off between the two: the first replaced, the second as it was.
        EXPECT_EQ(work.Read("ZELKDB2.TXT"), done.Read("ZELKDB2.TXT"));
        EXPECT_EQ(work.Read("ZELKDB4.TXT"), before4);

        QStringList shown = Start(work.Path());
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].contains("was interrupted before it had replaced every member file"))
            << shown[0].toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromStdString(r.told))) << shown[0].toStdString();

        if (r.undo) r.undo(work);
        r.run(work.Path());
        for (int n : {2, 4}) EXPECT_EQ(work.Read(MemberFileName(n)), done.Read(MemberFileName(n))) << n;
        EXPECT_FALSE(work.Exists(RestoreMarkerName));
        EXPECT_TRUE(Start(work.Path()).isEmpty());
    }
}

// A sort that refuses a file for what it holds, wherever the file stands among the five (the first is
// checked as it is sorted, the others before the first replacement), leaves every file as it was and no
// mark: running it again would refuse again, so the next start has nothing to tell. The page says so.
TEST_F(CutOffRuns, ASortRefusingAnyFileChangesNothingAndLeavesNoMark)
{
    const std::string first = MemberLineOf({.call = "N1AA", .number = "0200"});
    struct Refusal {
        const char* name;
        std::string bytes;  // after the file's own two members
        FileError::Kind kind;
    };
    const Refusal refusals[] = {
        {"over 20000 lines", JoinCrLf(std::vector<std::string>(19999, first)), FileError::Kind::TooManyLines},
        {"a line longer than a member line", std::string(401, 'N') + "\r\n", FileError::Kind::NotMemberFile},
        {"a NUL byte with no line end", std::string("N2BB\0", 5), FileError::Kind::NotMemberFile},
    };
    for (SortKind kind : {SortKind::ByNumber, SortKind::ByCall}) {
        for (const Refusal& r : refusals) {
            for (int refused = 1; refused <= 5; ++refused) {
                SCOPED_TRACE(std::string(r.name) + " in " + MemberFileName(refused) +
                             (kind == SortKind::ByNumber ? ", by number" : ", by call"));
                TempFolder work;
                std::vector<std::string> before;
                for (int n = 1; n <= 5; ++n) {
                    const std::string letter(1, "AKNW9"[n - 1]);
                    const std::string unsorted = JoinCrLf(std::vector<std::string>{
                        MemberLineOf({.call = letter + "9ZZ", .number = "0900"}),
                        MemberLineOf({.call = letter + "1AA", .number = "0100"})});
                    work.Write(MemberFileName(n), n == refused ? unsorted + r.bytes : unsorted);
                    before.push_back(work.Read(MemberFileName(n)));
                }
                const auto nothingChanged = [&] {
                    for (int n = 1; n <= 5; ++n) EXPECT_EQ(work.Read(MemberFileName(n)), before[n - 1]) << n;
                    EXPECT_FALSE(work.Exists(RestoreMarkerName));
                    EXPECT_FALSE(HoldsTemporaries(work));
                };
                std::string why;
                try {
                    SortMemberFiles(work.Path(), kind);
                    ADD_FAILURE() << "the sort took the file";
                } catch (const PartlySorted&) {
                    ADD_FAILURE() << "a file was replaced";
                } catch (const FileError& e) {
                    why = e.what();
                    EXPECT_EQ(e.kind(), r.kind);
                    EXPECT_EQ(e.path(), work.File(MemberFileName(refused)));
                }
                nothingChanged();
                const QStringList shown = Start(work.Path());
                EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();

                Click("frmZELKStart", kind == SortKind::ByNumber ? "Command14" : "Command15");
                ASSERT_EQ(scripted.messages->shown.size(), 1u);
                const auto& said = scripted.messages->shown[0];
                EXPECT_EQ(said.text.toStdString(), why + "\n\nNo member file was changed.");
                EXPECT_EQ(said.icon, Messages::Icon::Exclamation);
                nothingChanged();
            }
        }
    }
}

// COPY FILES into a folder other than the program folder, killed between two replacements: the program
// folder's start still names it, with both folders, and running it again clears both marks.
TEST_F(CutOffRuns, ACopyIntoAnotherFolderIsReportedAtTheProgramsStart)
{
    TempFolder older, elsewhere;
    WriteOlderSet(older);
    WriteMembers(elsewhere);
    ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement(
        [&] { MergeOldFiles(older.Path(), elsewhere.Path(), Ver5CarryMap(), {}, folder.Path()); }));
    ASSERT_TRUE(HoldsTemporaries(elsewhere));  // ZELKDB4.TXT staged, never put in place

    const QStringList shown = Start(folder.Path());
    EXPECT_FALSE(HoldsTemporaries(elsewhere));
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].contains(QString::fromStdString("Run COPY FILES from the older set into " + elsewhere.Path() +
                                                         " again with " + older.Path() + ": that completes it.")))
        << shown[0].toStdString();

    ASSERT_TRUE(MergeOldFiles(older.Path(), elsewhere.Path(), Ver5CarryMap(), {}, folder.Path()).ok);
    EXPECT_FALSE(folder.Exists(RestoreMarkerName));
    EXPECT_FALSE(elsewhere.Exists(RestoreMarkerName));
    EXPECT_TRUE(Start(folder.Path()).isEmpty());
}

// COPY FILES into another folder killed between two replacements, then a BACKUP into that folder that
// completes: the folder is whole again and holds no mark, so after a RESTORE from it no start names the
// copy, and the start takes its line out of the program folder's mark.
TEST_F(CutOffRuns, ACopyIntoAFolderThatABackupMadeWholeIsNotNamedAgain)
{
    TempFolder older, backup;
    WriteOlderSet(older);
    WriteSix(folder, "NOW");
    WriteMembers(backup);
    ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement(
        [&] { MergeOldFiles(older.Path(), backup.Path(), Ver5CarryMap(), {}, folder.Path()); }));
    ASSERT_TRUE(backup.Exists(RestoreMarkerName));

    ASSERT_TRUE(BackupData(folder.Path(), backup.Path()).ok);
    EXPECT_FALSE(backup.Exists(RestoreMarkerName));
    ASSERT_TRUE(folder.Exists(RestoreMarkerName));  // the copy's line, which the BACKUP's end does not touch
    ASSERT_TRUE(RestoreData(backup.Path(), folder.Path()).ok);
    const QStringList shown = Start(folder.Path());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    EXPECT_FALSE(folder.Exists(RestoreMarkerName));
}

// A BACKUP killed while it stages its files, before it marks the backup folder: nothing there was replaced,
// so the start does not name it, clears the temporaries it left there and takes its line out.
TEST_F(CutOffRuns, ABackupKilledBeforeItMarkedItsFolderIsNotNamedAndItsTemporariesGo)
{
    TempFolder backup;
    WriteSix(backup, "OLD");
    WriteSix(folder, "NEW");
    const auto older = Six(backup);
    static std::string third;
    third = backup.File("ZELKDB3.TXT.zelk-tmp-");
    const pid_t child = ::fork();
    if (child == 0) {
        TemporaryCreated = [](const std::string& temp) {
            if (temp.starts_with(third)) ::kill(::getpid(), SIGKILL);
        };
        BackupData(folder.Path(), backup.Path());
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(HoldsTemporaries(backup));
    ASSERT_TRUE(folder.Exists(RestoreMarkerName));
    EXPECT_FALSE(backup.Exists(RestoreMarkerName));
    EXPECT_EQ(Six(backup), older);

    const QStringList shown = Start(folder.Path());
    EXPECT_TRUE(shown.isEmpty()) << shown.join(" | ").toStdString();
    EXPECT_FALSE(HoldsTemporaries(backup));
    EXPECT_FALSE(folder.Exists(RestoreMarkerName));
}

// Two program folders backing up into one folder. A BACKUP from one, killed there, is named at its start
// while the backup folder's own mark holds the line it left there, or while that folder cannot be read.
// Once a BACKUP from the other has made the folder whole, or the mark there holds only another run's
// line, it is settled: not named, and its line is taken out of its program folder's mark.
TEST_F(CutOffRuns, ABackupIntoASharedFolderIsNamedOnlyWhileThatFoldersMarkNamesIt)
{
    TempFolder a, b, backup, aside;
    WriteSix(a, "AAA");
    WriteSix(b, "BBB");
    WriteSix(backup, "OLD");
    const std::string named = "Run BACKUP into " + backup.Path() + " again";
    const auto startNames = [&](const TempFolder& program) {
        const QStringList shown = Start(program.Path());
        EXPECT_LE(shown.size(), 1) << shown.join(" | ").toStdString();
        return !shown.isEmpty() && shown[0].contains(QString::fromStdString(named));
    };
    ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement([&] { BackupData(b.Path(), backup.Path()); }));
    EXPECT_TRUE(startNames(b));

    // The backup folder not to be read: the line stands, named.
    const std::string path = backup.Path(), moved = aside.File("moved"), mark = backup.File(RestoreMarkerName);
    const auto move = [](const std::string& from, const std::string& to) {
        ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0) << from;
    };
    struct Unread {
        const char* what;
        std::function<void()> make, undo;
    };
    const Unread unread[] = {
        {"no folder there", [&] { move(path, moved); }, [&] { move(moved, path); }},
        {"a file in its place",
         [&] {
             move(path, moved);
             std::ofstream(path) << "not a folder\r\n";
         },
         [&] {
             std::filesystem::remove(path);
             move(moved, path);
         }},
        {"its mark empty",
         [&] {
             move(mark, moved);
             std::ofstream(mark).close();
         },
         [&] { move(moved, mark); }},
        {"its mark a folder",
         [&] {
             move(mark, moved);
             ASSERT_EQ(::mkdir(mark.c_str(), 0755), 0);
         },
         [&] {
             std::filesystem::remove(mark);
             move(moved, mark);
         }},
    };
    for (const Unread& u : unread) {
        SCOPED_TRACE(u.what);
        u.make();
        EXPECT_TRUE(startNames(b));
        u.undo();
    }
    EXPECT_TRUE(startNames(b));

    ASSERT_TRUE(BackupData(a.Path(), backup.Path()).ok);
    EXPECT_FALSE(backup.Exists(RestoreMarkerName));
    EXPECT_FALSE(startNames(b));
    EXPECT_FALSE(b.Exists(RestoreMarkerName));

    // Killed from both, the backup made whole by a's in between: the mark there holds a's line only.
    ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement([&] { BackupData(b.Path(), backup.Path()); }));
    ASSERT_TRUE(BackupData(a.Path(), backup.Path()).ok);
    ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement([&] { BackupData(a.Path(), backup.Path()); }));
    ASSERT_EQ(MarkedRuns(backup.Path()).size(), 1u);
    EXPECT_FALSE(startNames(b));
    EXPECT_FALSE(b.Exists(RestoreMarkerName));
    EXPECT_TRUE(startNames(a));
    EXPECT_TRUE(a.Exists(RestoreMarkerName));
}

// A replacement that fails among the others (ZELKDB4.TXT turned into a folder once ZELKDB2.TXT is in
// place): the run names the file and says what is already replaced, leaves no staged copy, and keeps its
// mark, so the next start still reports the mix.
TEST(FailedReplacement, TheRunSaysWhatIsAlreadyReplacedAndKeepsItsMark)
{
    TempFolder older, backup;
    WriteOlderSet(older);
    for (int n = 1; n <= 5; ++n)
        backup.WriteLines(MemberFileName(n), {MemberLineOf({.call = "K" + std::to_string(n) + "BAK"})});
    backup.WriteLines("ZELK.CFG", {"W1AW", "0123V", "Hiram", "Newington", "01-05-2007", "", "K-3", "com1",
                                   "03-04-1999", "None", "38400", "", ""});
    struct Case {
        const char* name;
        std::function<std::string(const std::string& folder)> run;  // the message the run gives
        std::function<std::string(const TempFolder& dir)> said;
    };
    const Case cases[] = {
        {"COPY FILES",
         [&](const std::string& f) {
             const MergeOutcome o = MergeOldFiles(older.Path(), f, Ver5CarryMap());
             EXPECT_FALSE(o.ok);
             return o.message;
         },
         [](const TempFolder& d) { return "Already carried over:\n" + d.File("ZELKDB2.TXT"); }},
        {"CONVERT FILES",
         [](const std::string& f) {
             const ConvertOutcome o = ConvertVer4Files(f);
             EXPECT_FALSE(o.ok);
             return o.message;
         },
         [](const TempFolder&) { return std::string("The copies ZELKDB1-V4.TXT to ZELKDB5-V4.TXT hold the files as they were."); }},
        {"RESTORE",
         [&](const std::string& f) {
             const CopyOutcome o = RestoreData(backup.Path(), f);
             EXPECT_FALSE(o.ok);
             return o.message;
         },
         [](const TempFolder&) { return std::string("the files before it were already replaced"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder work;
        WriteMembers(work, c.name == std::string("CONVERT FILES") ? 214 : 244);
        if (c.name == std::string("RESTORE")) {
            for (int n : {1, 3, 5}) work.WriteLines(MemberFileName(n), {});
            work.WriteLines("ZELK.CFG", {"W1OLD"});
        }
        static std::string spoiled;
        spoiled = work.File("ZELKDB4.TXT");
        AfterReplace = [](const std::string& target) {
            if (!target.ends_with("/ZELKDB2.TXT")) return;
            std::remove(spoiled.c_str());
            ::mkdir(spoiled.c_str(), 0755);
        };
        const std::string message = c.run(work.Path());
        AfterReplace = nullptr;
        EXPECT_NE(message.find(work.File("ZELKDB4.TXT")), std::string::npos) << message;
        EXPECT_NE(message.find(c.said(work)), std::string::npos) << message;
        EXPECT_TRUE(work.Exists(RestoreMarkerName));
        for (const std::string& name : testkit::FolderNames(work.Path()))
            EXPECT_EQ(name.find(".zelk-"), std::string::npos) << name;
    }
}

// A run cut off is still told after another run has come and gone, and one marker holds both.
TEST_F(CutOffRuns, AnotherRunDoesNotTakeAwayTheMarkOfOneCutOff)
{
    RunMarker cut(folder.Path(), "ADD QSOS from a Cabrillo log", "/logs/a.cbr");
    cut.Begin();  // never ended: as a killed run leaves it
    RunMarker other(folder.Path(), "ADD DATES from the Halvern list", "/lists/halvern.txt");
    other.Begin();
    ASSERT_EQ(InterruptedRuns(folder.Path()).size(), 2u);
    other.End();
    const auto runs = InterruptedRuns(folder.Path());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].name, "ADD QSOS from a Cabrillo log");
    EXPECT_EQ(runs[0].detail, "/logs/a.cbr");
    const QStringList shown = Start(folder.Path());
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains("Run ADD QSOS from a Cabrillo log again with /logs/a.cbr: that completes it."));
}

// BACKUP killed after its second replacement: the backup folder holds two new files and four older ones.
// RESTORE refuses it, naming it, until a backup is made again; the program's start names the cut-off
// backup and clears the temporaries it left in the backup folder.
TEST_F(CutOffRuns, ABackupCutOffIsRefusedByRestoreUntilMadeAgain)
{
    TempFolder backup;
    WriteSix(backup, "OLD");
    WriteSix(folder, "NEW");
    const auto older = Six(backup), newer = Six(folder);
    ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement([&] { BackupData(folder.Path(), backup.Path()); }));
    EXPECT_EQ(backup.Read("ZELKDB2.TXT"), newer[1]);
    EXPECT_EQ(backup.Read("ZELKDB3.TXT"), older[2]);
    ASSERT_TRUE(HoldsTemporaries(backup));

    WriteSix(folder, "NOW");
    const auto now = Six(folder);
    const CopyOutcome refused = RestoreData(backup.Path(), folder.Path());
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.message.find("The backup in " + backup.Path() + " was cut off"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("The backup must be made again"), std::string::npos) << refused.message;
    EXPECT_NE(refused.message.find("Nothing was restored"), std::string::npos) << refused.message;
    EXPECT_EQ(Six(folder), now);

    const QStringList shown = Start(folder.Path());
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].contains(QString::fromStdString("Run BACKUP into " + backup.Path() + " again")))
        << shown[0].toStdString();
    EXPECT_FALSE(HoldsTemporaries(backup));

    ASSERT_TRUE(BackupData(folder.Path(), backup.Path()).ok);
    EXPECT_FALSE(backup.Exists(RestoreMarkerName));
    EXPECT_FALSE(folder.Exists(RestoreMarkerName));
    WriteSix(folder, "LATER");
    ASSERT_TRUE(RestoreData(backup.Path(), folder.Path()).ok);
    EXPECT_EQ(Six(folder), now);
    EXPECT_TRUE(Start(folder.Path()).isEmpty());
}

// A completed RESTORE replaced every file a cut-off run over the program folder's own files wrote, so it
// settles those; a copy cut off in another folder is still a mix there, and its line stays.
TEST_F(CutOffRuns, ARestoreSettlesOnlyTheRunsOverTheFilesItReplaced)
{
    TempFolder backup, elsewhere;
    WriteSix(backup, "BAK");
    WriteSix(folder, "NOW");
    RunMarker(folder.Path(), EraseRunName, "").Begin();  // never ended: as a killed run leaves it
    RunMarker(folder.Path(), "COPY FILES from the older set into " + elsewhere.Path(), "/old", elsewhere.Path()).Begin();
    RunMarker(elsewhere.Path(), "COPY FILES from the older set", "/old").Begin();  // its line there, by this writer
    std::ofstream(folder.File(RestoreMarkerName), std::ios::app)
        << "ADD QSOS from a Cabrillo log\t/logs/a.cbr\r\n"          // lines of an earlier version
        << "/backups/earlier\r\n"
        << "COPY FILES from the older set into /mnt/other\t/old\r\n";
    ASSERT_EQ(InterruptedRuns(folder.Path()).size(), 5u);

    ASSERT_TRUE(RestoreData(backup.Path(), folder.Path()).ok);
    const auto runs = InterruptedRuns(folder.Path());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].target, elsewhere.Path());
    EXPECT_EQ(runs[1].target, "/mnt/other");
    const QStringList shown = Start(folder.Path());
    ASSERT_EQ(shown.size(), 2) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].contains(QString::fromStdString("Run COPY FILES from the older set into " + elsewhere.Path())));
    EXPECT_TRUE(shown[1].contains("Run COPY FILES from the older set into /mnt/other again with /old"));
}

// Two copies of the program on two program folders, backing up into one shared folder: while one backs up,
// a second run into that folder (BACKUP, COPY FILES, RESTORE from it) is refused at once, naming the first,
// and writes nothing. The first, stopped between two of its replacements as long as the others try,
// then completes and leaves its whole set; killed there instead, it leaves the lock free, and the next
// backup writes a whole set of its own.
TEST(OneRunAtATime, RunsIntoAFolderABackupIsWritingAreRefusedAndLeaveNoMix)
{
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "the first killed" : "the first completing");
        TempFolder one, two, backup, older;
        WriteSix(one, "ONE");
        WriteSix(two, "TWO");
        WriteSix(backup, "OLD");
        WriteOlderSet(older);
        const auto ofTwo = Six(two);
        static int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        const pid_t first = ::fork();
        if (first == 0) {
            AfterReplace = [](const std::string& target) {
                if (!target.ends_with("/ZELKDB1.TXT")) return;
                char c = 'x';
                if (::write(ready[1], &c, 1) == 1) (void)!::read(hold[0], &c, 1);
            };
            ::_exit(BackupData(one.Path(), backup.Path()).ok ? 0 : 1);
        }
        char c = 0;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        const std::string busy = "The folder " + backup.Path() +
                                 " is in use by another BACKUP, RESTORE or COPY FILES (process " +
                                 std::to_string(first) +
                                 "), which writes or reads its files: two at once would mix them. Run this one "
                                 "again once that has finished.\n\n";
        const CopyOutcome second = BackupData(two.Path(), backup.Path());
        EXPECT_FALSE(second.ok);
        EXPECT_EQ(second.message, busy + "Nothing was copied.");
        const MergeOutcome copy = MergeOldFiles(older.Path(), backup.Path(), Ver5CarryMap(), {}, two.Path());
        EXPECT_FALSE(copy.ok);
        EXPECT_EQ(copy.message, busy + "No file was changed.");
        const CopyOutcome restore = RestoreData(backup.Path(), two.Path());
        EXPECT_FALSE(restore.ok);
        EXPECT_EQ(restore.message, busy + "Nothing was restored: the program folder's files are as they were.");
        EXPECT_EQ(Six(two), ofTwo);
        EXPECT_FALSE(two.Exists(RestoreMarkerName));

        if (killed) ::kill(first, SIGKILL);
        else ASSERT_EQ(::write(hold[1], &c, 1), 1);
        int status = 0;
        ::waitpid(first, &status, 0);
        for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            EXPECT_EQ(Six(backup), Six(one));
            EXPECT_FALSE(backup.Exists(RestoreMarkerName));
            EXPECT_EQ(testkit::FolderNames(backup.Path()),
                      (std::vector<std::string>{"ZELK.CFG", "ZELKDB1.TXT", "ZELKDB2.TXT", "ZELKDB3.TXT", "ZELKDB4.TXT",
                                                "ZELKDB5.TXT"}));
        } else {
            EXPECT_TRUE(WIFSIGNALED(status));
            EXPECT_TRUE(backup.Exists(RestoreMarkerName));  // a mix, and said so
            const CopyOutcome again = BackupData(two.Path(), backup.Path());
            ASSERT_TRUE(again.ok) << again.message;
            EXPECT_EQ(Six(backup), ofTwo);
            EXPECT_FALSE(backup.Exists(RestoreMarkerName));
        }
        WriteSix(two, "NOW");
        ASSERT_TRUE(RestoreData(backup.Path(), two.Path()).ok);
        EXPECT_EQ(Six(two), killed ? ofTwo : Six(one));
    }
}

// A RESTORE reads the six files one by one: a backup into its source folder meanwhile would have it put a
// mix in place as a whole set. It is refused until the restore has read them.
TEST(OneRunAtATime, ABackupIntoAFolderBeingRestoredFromIsRefused)
{
    TempFolder program, backup, other;
    WriteSix(program, "NOW");
    WriteSix(backup, "BAK");
    WriteSix(other, "OTH");
    const auto ofBackup = Six(backup);
    CopyOutcome during;
    const CopyOutcome restored = RestoreData(backup.Path(), program.Path(), [&](const std::string& file) {
        if (file == "ZELKDB3.TXT") during = BackupData(other.Path(), backup.Path());
    });
    ASSERT_TRUE(restored.ok) << restored.message;
    EXPECT_FALSE(during.ok);
    EXPECT_EQ(during.message, "The folder " + backup.Path() +
                                  " is in use by another BACKUP, RESTORE or COPY FILES, which writes or reads its "
                                  "files: two at once would mix them. Run this one again once that has "
                                  "finished.\n\nNothing was copied.");
    EXPECT_EQ(Six(program), ofBackup);
    EXPECT_EQ(Six(backup), ofBackup);
    EXPECT_FALSE(backup.Exists("ZELK.COPY.LOCK"));
    EXPECT_FALSE(program.Exists("ZELK.COPY.LOCK"));
}

// The pipe ends a held sort (ForkHeldSort) writes to and waits on.
int heldSortReady = -1, heldSortHold = -1;

// A sort of folder's member files by call in a child process: once it has replaced ZELKDB2.TXT it writes a
// byte to ready and waits for one on hold before it goes on.
pid_t ForkHeldSort(const std::string& folder, int ready, int hold)
{
    heldSortReady = ready;
    heldSortHold = hold;
    const pid_t child = ::fork();
    if (child == 0) {
        AfterReplace = [](const std::string& target) {
            if (!target.ends_with("/ZELKDB2.TXT")) return;
            char x = 'x';
            if (::write(heldSortReady, &x, 1) == 1) (void)!::read(heldSortHold, &x, 1);
        };
        SortMemberFiles(folder, SortKind::ByCall);
        ::_exit(0);
    }
    return child;
}

// A sort by call of a folder in a child process, held after ZELKDB2.TXT until RESTORE or a start reads that
// folder's mark: EndAt, as a mark hook, lets it go on and reaps it there. Static, for the hooks are plain
// functions.
struct SortEndingAtTheMark {
    static inline int ready[2], hold[2];
    static inline pid_t sorter = 0;
    static inline std::string mark;

    static void Begin(const TempFolder& source)
    {
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        mark = source.File(RestoreMarkerName);
        sorter = ForkHeldSort(source.Path(), ready[1], hold[0]);
        char c = 'x';
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
    }
    static void EndAt(const std::string& marker)
    {
        if (marker != mark || sorter == 0) return;
        char x = 'x';
        ASSERT_EQ(::write(hold[1], &x, 1), 1);
        ::waitpid(sorter, nullptr, 0);
        sorter = 0;
    }
    // Whether it ended at the mark. One never let go is killed: it would hold its pipe to the test's output
    // open for ever.
    static bool Ended()
    {
        for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
        if (sorter == 0) return true;
        ::kill(sorter, SIGKILL);
        ::waitpid(sorter, nullptr, 0);
        sorter = 0;
        return false;
    }
};

// A folder's own runs take no copy lock: RESTORE and COPY FILES from a folder that its own copy of the
// program is sorting meanwhile are refused, never a mix taken as a whole set. Held between two
// replacements while RESTORE reads, the sort is still marked once the set is read; completed meanwhile,
// it has replaced a file that was read.
TEST(OneRunAtATime, ARunFromAFolderItsOwnCopyIsWritingIsRefused)
{
    for (const bool completes : {false, true}) {
        SCOPED_TRACE(completes ? "the sort completing while the set is read" : "the sort held while the set is read");
        TempFolder program, source;
        WriteSix(program, "NOW");
        WriteSix(source, "SRC");
        for (int n : {2, 4})
            source.WriteLines(MemberFileName(n), {MemberLineOf({.call = "W" + std::to_string(n) + "SRC"}),
                                                  MemberLineOf({.call = "K" + std::to_string(n) + "SRC"})});
        const auto ofProgram = Six(program);
        static int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        pid_t sorter = 0;
        char c = 'x';
        // Held: it starts before a file is read and stops after ZELKDB2.TXT. Completing: it starts once
        // ZELKDB2.TXT was read, and ends before ZELKDB4.TXT is.
        const CopyOutcome o = RestoreData(source.Path(), program.Path(), [&](const std::string& file) {
            if (file != (completes ? "ZELKDB3.TXT" : "ZELKDB1.TXT")) return;
            sorter = ForkHeldSort(source.Path(), ready[1], hold[0]);
            ASSERT_EQ(::read(ready[0], &c, 1), 1);
            if (!completes) return;
            ASSERT_EQ(::write(hold[1], &c, 1), 1);
            ::waitpid(sorter, nullptr, 0);
        });
        EXPECT_FALSE(o.ok);
        const std::string nothing = "\n\nNothing was restored: the program folder's files are as they were.";
        if (completes)
            EXPECT_EQ(o.message, "The files of " + source.Path() +
                                     " changed while RESTORE read them: a program was writing there, so what was read "
                                     "may be a mix of older and newer files. Restore once that has finished." + nothing);
        else
            EXPECT_NE(o.message.find("still running in another copy of the program"), std::string::npos) << o.message;
        EXPECT_EQ(Six(program), ofProgram);
        EXPECT_FALSE(program.Exists(RestoreMarkerName));

        if (!completes) {
            // COPY FILES from it while the sort holds: refused, writing nothing.
            const MergeOutcome copy = MergeOldFiles(source.Path(), program.Path(), Ver5CarryMap(), {}, program.Path());
            EXPECT_FALSE(copy.ok);
            EXPECT_EQ(copy.message, "The folder " + source.Path() + " is being written by ALPHABETIZE BY CALLSIGNS, "
                                    "still running in another copy of the program (its mark " +
                                        source.File(RestoreMarkerName) +
                                        " says so). Run COPY FILES again once it has finished.\n\nNo file was changed.");
            EXPECT_EQ(Six(program), ofProgram);
            ASSERT_EQ(::write(hold[1], &c, 1), 1);
            ::waitpid(sorter, nullptr, 0);
        }
        for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
        // Once the sort has ended, the whole sorted set is restored.
        const CopyOutcome again = RestoreData(source.Path(), program.Path());
        ASSERT_TRUE(again.ok) << again.message;
        EXPECT_EQ(Six(program), Six(source));
        EXPECT_EQ(program.ReadLines("ZELKDB4.TXT")[0].substr(0, 5), "K4SRC");
    }
}

// A sort of the source's own copy that ends while RESTORE looks at its mark: between the look and the read
// of it, the mark gone by then is no mark; between the read of its line and the look at the sort's process,
// the process gone with the line is of a sort that ended, not one cut off. Either way the restore takes the
// sorted set, as once the sort has ended.
TEST(OneRunAtATime, ARunEndingAsItsMarkIsReadIsNoRefusal)
{
    struct Case {
        const char* when;
        void (**hook)(const std::string& marker);
    };
    for (const Case& at : {Case{"after the look at the mark", &MarkLookedAt},
                           Case{"after the read of its lines", &MarkRead}}) {
        SCOPED_TRACE(at.when);
        TempFolder program, source;
        WriteSix(program, "NOW");
        WriteSix(source, "SRC");
        for (int n : {2, 4})
            source.WriteLines(MemberFileName(n), {MemberLineOf({.call = "W" + std::to_string(n) + "SRC"}),
                                                  MemberLineOf({.call = "K" + std::to_string(n) + "SRC"})});
        ASSERT_NO_FATAL_FAILURE(SortEndingAtTheMark::Begin(source));
        ASSERT_TRUE(source.Exists(RestoreMarkerName));
        // The sort goes on and ends there, during RESTORE.
        *at.hook = &SortEndingAtTheMark::EndAt;
        const CopyOutcome o = RestoreData(source.Path(), program.Path());
        *at.hook = nullptr;
        ASSERT_TRUE(SortEndingAtTheMark::Ended());
        ASSERT_TRUE(o.ok) << o.message;
        EXPECT_EQ(Six(program), Six(source));
        for (int n : {2, 4})
            EXPECT_EQ(program.ReadLines(MemberFileName(n))[0].substr(0, 5), "K" + std::to_string(n) + "SRC");
        EXPECT_FALSE(source.Exists(RestoreMarkerName));
        EXPECT_FALSE(program.Exists(RestoreMarkerName));
    }
}

// One mark, two runs' lines: a sort by number killed between two replacements, and a sort by call that ends
// between the read of the lines and the look at its process, taking its own line out. The mark read again
// still holds the killed sort's line: RESTORE and the start name that sort as cut off, and not the one that
// ended.
TEST_F(CutOffRuns, ARunEndingAsItsMarkIsReadLeavesAnotherRunsLineCutOff)
{
    for (const bool atStart : {false, true}) {
        SCOPED_TRACE(atStart ? "the start" : "RESTORE");
        TempFolder source;
        WriteSix(source, "SRC");
        // Each of the two sorts puts both files in another order.
        for (int n : {2, 4}) {
            const std::string k = std::to_string(n);
            source.WriteLines(MemberFileName(n), {MemberLineOf({.call = "K" + k + "SRC", .number = "0002"}),
                                                  MemberLineOf({.call = "W" + k + "SRC", .number = "0001"})});
        }
        ASSERT_NO_FATAL_FAILURE(
            KilledAfterTheFirstReplacement([&] { SortMemberFiles(source.Path(), SortKind::ByNumber); }));
        ASSERT_NO_FATAL_FAILURE(SortEndingAtTheMark::Begin(source));
        ASSERT_EQ(source.ReadLines(RestoreMarkerName).size(), 2u);
        // The sort by call goes on and ends there.
        const auto endTheSortThere = [] { MarkRead = &SortEndingAtTheMark::EndAt; };
        QStringList shown;
        CopyOutcome restored;
        if (atStart) {
            shown = Start(source.Path(), endTheSortThere);
        } else {
            endTheSortThere();
            restored = RestoreData(source.Path(), folder.Path());
        }
        MarkRead = nullptr;
        ASSERT_TRUE(SortEndingAtTheMark::Ended());
        ASSERT_EQ(source.ReadLines(RestoreMarkerName).size(), 1u);
        if (atStart) {
            ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
            EXPECT_TRUE(shown[0].contains("Run ALPHABETIZE BY ZELK#s again: that completes it.")) << shown[0].toStdString();
        } else {
            EXPECT_EQ(restored.message, "The folder " + source.Path() + " holds files of a run that was cut off "
                                        "(ALPHABETIZE BY ZELK#s), so they may be a mix of older and newer ones (its "
                                        "mark " + SortEndingAtTheMark::mark + " says so). Choose the folder that "
                                        "BACKUP wrote.\n\nNothing was restored: the program folder's files are as "
                                        "they were.");
        }
    }
}

std::string BootId()
{
    std::string id;
    std::getline(std::ifstream("/proc/sys/kernel/random/boot_id"), id);
    return id;
}

// Field k (from 3) of /proc/<pid>/stat, counted after the command name's closing parenthesis.
std::string StatField(pid_t pid, int k)
{
    std::string stat;
    std::getline(std::ifstream("/proc/" + std::to_string(pid) + "/stat"), stat);
    std::istringstream rest(stat.substr(stat.rfind(')') + 1));
    std::string field;
    for (int at = 3; at <= k; ++at) rest >> field;
    return field;
}

std::string ProcessStartTime(pid_t pid) { return StatField(pid, 22); }
std::string ProcessState(pid_t pid) { return StatField(pid, 3); }

// COPY FILES into a folder that another copy of the program is still writing: a start on that folder
// does not call it interrupted, nor does RESTORE take it; once that copy is gone it is. A line naming
// a running process's id but another start time is of a process gone, whose id came round again.
TEST_F(CutOffRuns, TheMarkOfARunStillWorkingIsNotCalledInterrupted)
{
    TempFolder elsewhere, reused;
    int ready[2], hold[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(hold), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        RunMarker(elsewhere.Path(), "COPY FILES from the older set", "/old").Begin();
        char c = 'x';
        if (::write(ready[1], &c, 1) == 1) (void)::read(hold[0], &c, 1);  // until killed
        ::_exit(0);
    }
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    reused.Write(RestoreMarkerName, "COPY FILES from the older set\t/old\tprocess " + std::to_string(child) +
                                        " started 1 boot " + BootId() + "\r\n");

    EXPECT_TRUE(Start(elsewhere.Path()).isEmpty());
    const CopyOutcome o = RestoreData(elsewhere.Path(), folder.Path());
    EXPECT_FALSE(o.ok);
    EXPECT_NE(o.message.find("still running in another copy"), std::string::npos) << o.message;
    QStringList shown = Start(reused.Path());
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].contains("Run COPY FILES from the older set again with /old"));

    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    for (int fd : {ready[0], ready[1], hold[0], hold[1]}) ::close(fd);
    shown = Start(elsewhere.Path());
    ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].contains("Run COPY FILES from the older set again with /old"));
}

// /proc read from a folder laid out like it while alive: what a machine shows whose /proc hides other users'
// processes (hidepid) or is not mounted.
struct ProcFrom {
    explicit ProcFrom(const TempFolder& fake) : old(ProcFolder), path(fake.Path()) { ProcFolder = path.c_str(); }
    ~ProcFrom() { ProcFolder = old; }
    const char* old;
    std::string path;
};

// Whether a mark's writer, and a temporary's, still runs, by what /proc shows of it. Shown, /proc tells:
// running, or ended (exited, not yet collected). Not shown, only the id tells: while some process has it the
// writer may be running, for a false "still running" only delays where a false "cut off" invites a second run
// over the files it is replacing, and takes away the temporary it is about to put in place. Every writer is
// started, and its mark written, before this process drops to an unprivileged user (where tests run as root):
// the writers are then another user's, as on a shared folder, and the check of an id is refused (EPERM), not
// answered.
TEST(CutOffRunWriters, AWriterThatProcDoesNotShowRunsWhileItsIdIsInUse)
{
    if (testkit::RanInChildProcess()) return;
    enum class Proc { Real, ShowsItEnded, ShowsNothing, NotThere };
    struct Case {
        const char* what;
        Proc proc;
        bool idInUse;
        bool running;
    } cases[] = {
        {"/proc shows it running", Proc::Real, true, true},
        {"/proc shows it ended", Proc::ShowsItEnded, true, false},
        {"/proc does not show it, its id in use", Proc::ShowsNothing, true, true},
        {"/proc does not show it, its id free", Proc::ShowsNothing, false, false},
        // Nor the boot, then.
        {"no /proc, its id in use", Proc::NotThere, true, true},
        {"no /proc, its id free", Proc::NotThere, false, false},
    };
    struct Held {
        TempFolder marked, fakeProc;
        pid_t pid = 0;
        int hold = -1;  // the writer runs until this end is closed
    };
    std::vector<std::unique_ptr<Held>> held;
    TempFolder program;
    std::vector<std::string> given{program.Path()};
    for (const Case& c : cases) {
        auto& h = *held.emplace_back(std::make_unique<Held>());
        WriteSix(h.marked, "held");
        int ready[2], hold[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(hold), 0);
        h.pid = ::fork();
        if (h.pid == 0) {
            for (const auto& other : held)
                if (other->hold >= 0) ::close(other->hold);
            ::close(hold[1]);
            RunMarker(h.marked.Path(), SortByNumberRunName, h.marked.Path()).Begin();
            char b = 'x';
            if (::write(ready[1], &b, 1) == 1) (void)::read(hold[0], &b, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold[0]);
        h.hold = hold[1];
        char b = 0;
        ASSERT_EQ(::read(ready[0], &b, 1), 1);
        ::close(ready[0]);
        if (c.proc == Proc::ShowsItEnded || c.proc == Proc::ShowsNothing) {
            std::filesystem::create_directories(h.fakeProc.File("sys/kernel/random"));
            h.fakeProc.Write("sys/kernel/random/boot_id", BootId() + "\n");
        }
        if (c.proc == Proc::ShowsItEnded) {
            std::filesystem::create_directory(h.fakeProc.File(std::to_string(h.pid)));
            std::string stat = std::to_string(h.pid) + " (ZELK) Z 1";
            for (int field = 5; field <= 21; ++field) stat += " 0";
            h.fakeProc.Write(std::to_string(h.pid) + "/stat", stat + " " + ProcessStartTime(h.pid) + " 0 0\n");
        }
        if (!c.idInUse) {
            ::close(std::exchange(h.hold, -1));
            ::waitpid(h.pid, nullptr, 0);
        }
        given.push_back(h.marked.Path());
        given.push_back(h.fakeProc.Path());
    }
    testkit::GiveToUnprivilegedUser(given);
    testkit::DropPrivileges();
    for (std::size_t i = 0; i < held.size(); ++i) {
        const Case& c = cases[i];
        const Held& h = *held[i];
        SCOPED_TRACE(c.what);
        std::optional<ProcFrom> proc;
        if (c.proc != Proc::Real) proc.emplace(h.fakeProc);
        const std::vector<MarkedRun> runs = MarkedRuns(h.marked.Path());
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].running, c.running);
        const CopyOutcome o = RestoreData(h.marked.Path(), program.Path());
        EXPECT_FALSE(o.ok);
        EXPECT_NE(o.message.find(c.running ? "still running" : "was cut off"), std::string::npos) << o.message;
        EXPECT_EQ(InterruptedRuns(h.marked.Path()).size(), c.running ? 0u : 1u);
        // The start's clean-up takes a temporary only from a writer gone: a running one's rename would fail.
        const std::string temporary = "ZELKDB2.TXT.zelk-tmp-" + std::to_string(h.pid) + "-1";
        h.marked.Write(temporary, "staged");
        RemoveStaleTemporariesOfRuns(h.marked.Path());
        EXPECT_EQ(std::filesystem::exists(h.marked.File(temporary)), c.running);
    }
    for (const auto& h : held) {
        if (h->hold < 0) continue;
        ::close(h->hold);
        ::waitpid(h->pid, nullptr, 0);
    }
}

// A run killed between two replacements, its process not yet collected by the one that started it (a zombie,
// which keeps its id and start time), runs no more: RESTORE from its folder refuses it as cut off, the start
// on that folder names it and clears the temporaries it left, and running it again completes it, after which
// RESTORE takes the folder.
TEST_F(CutOffRuns, AKilledRunNotYetCollectedIsCutOff)
{
    TempFolder program, sorted, backup;
    WriteSix(program, "PRG");
    WriteSix(sorted, "SRT");
    for (int n : {2, 4})
        sorted.WriteLines(MemberFileName(n), {MemberLineOf({.call = "W" + std::to_string(n) + "SRT"}),
                                              MemberLineOf({.call = "K" + std::to_string(n) + "SRT"})});
    WriteSix(backup, "OLD");
    struct Case {
        const char* name;
        const TempFolder& marked;
        std::function<void()> run;
        bool stages;          // leaves staged files behind
        std::string refused;  // by RESTORE from the marked folder
        std::string told;     // in the start's message on it
    };
    const Case cases[] = {
        {"sort", sorted, [&] { SortMemberFiles(sorted.Path(), SortKind::ByCall); }, false,
         "The folder " + sorted.Path() + " holds files of a run that was cut off (ALPHABETIZE BY CALLSIGNS), so they "
         "may be a mix of older and newer ones (its mark " + sorted.File(RestoreMarkerName) + " says so). Choose the "
         "folder that BACKUP wrote.",
         "Run ALPHABETIZE BY CALLSIGNS again: that completes it."},
        {"backup", backup, [&] { BackupData(program.Path(), backup.Path()); }, true,
         "The backup in " + backup.Path() + " was cut off: BACKUP was interrupted there before it had replaced every "
         "file, so the folder may hold some new files and some older ones (its mark " + backup.File(RestoreMarkerName) +
         " says so). The backup must be made again: run BACKUP into that folder, then restore from it.",
         "A BACKUP from " + program.Path() + " into the program folder was interrupted before it had replaced every "
         "file"},
    };
    const std::string nothing = "\n\nNothing was restored: the program folder's files are as they were.";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const testkit::Zombie run([&] {
            AfterReplace = [](const std::string& target) {
                if (target.ends_with("/ZELKDB2.TXT")) ::kill(::getpid(), SIGKILL);
            };
            c.run();
        });
        ASSERT_EQ(run.killedBy, SIGKILL);
        ASSERT_EQ(ProcessState(run.pid), "Z");
        ASSERT_TRUE(c.marked.Exists(RestoreMarkerName));
        EXPECT_EQ(HoldsTemporaries(c.marked), c.stages);

        EXPECT_EQ(RestoreData(c.marked.Path(), folder.Path()).message, c.refused + nothing);
        const QStringList shown = Start(c.marked.Path());
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        EXPECT_TRUE(shown[0].contains(QString::fromStdString(c.told))) << shown[0].toStdString();
        EXPECT_FALSE(HoldsTemporaries(c.marked));

        c.run();
        EXPECT_FALSE(c.marked.Exists(RestoreMarkerName));
        const CopyOutcome restored = RestoreData(c.marked.Path(), folder.Path());
        EXPECT_TRUE(restored.ok) << restored.message;
        EXPECT_EQ(Six(folder), Six(c.marked));
        EXPECT_EQ(ProcessState(run.pid), "Z");
    }
}

// Whether act opened the named pipe fifo for reading: a writer waiting on it would have been let through.
bool OpensForReading(const std::string& fifo, const std::function<void()>& act)
{
    std::atomic<bool> through{false};
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY | O_CLOEXEC);  // waits for a reader
        through = true;
        if (fd >= 0) ::close(fd);
    });
    act();
    for (int k = 0; k < 100 && !through; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool opened = through;
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);  // lets the writer go
    writer.join();
    if (reader >= 0) ::close(reader);
    return opened;
}

// A marker that names no run: the start and RESTORE say so, naming the file, why and what to do, never
// that a RESTORE was interrupted. One a run can replace, the next RESTORE takes away; one it cannot (a
// named pipe, a folder) must be removed first, and is looked at without being opened.
TEST_F(CutOffRuns, AMarkThatNamesNoRunIsToldAsSuchWithWhatToDo)
{
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> make;
        std::string why;
        bool mustRemove = false;
    };
    const auto bytes = [](std::string text) { return [text](const std::string& p) { std::ofstream(p) << text; }; };
    const std::string controls = "it holds NUL bytes or other control characters, which no mark holds";
    const std::string lines20001 = [] {
        std::string t;
        for (int k = 0; k < 20001; ++k) t += "RESTORE\t/b\r\n";
        return t;
    }();
    const Case cases[] = {
        {"empty", bytes(""), "it is empty"},
        {"blank lines", bytes("\r\n  \r\n\t \t\n"), "it holds only blank lines"},
        {"NUL bytes after a mark", bytes(std::string("BACKUP\t/from\r\n\0\0\0\0", 18)), controls},
        {"binary bytes", bytes("\x7f" "ELF\x02\x01\x01\xff\xfe\r\n"), controls},
        {"one line too many", bytes(lines20001), "it holds more than 20000 lines"},
        {"one byte over the cap",
         [](const std::string& p) {
             std::ofstream(p).close();
             ASSERT_EQ(::truncate(p.c_str(), static_cast<off_t>(MaxMemberFileBytes + 1)), 0);
         },
         "it holds more than " + std::to_string(MaxMemberFileBytes) + " bytes"},
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
         "it is a named pipe, not a file", true},
        {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, "it is a folder, not a file",
         true},
    };
    TempFolder backup;
    WriteSix(backup, "BAK");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string mark = folder.File(RestoreMarkerName), inBackup = backup.File(RestoreMarkerName);
        c.make(mark);
        QStringList shown;
        const auto start = [&] { shown = Start(folder.Path()); };
        if (c.what == std::string("a named pipe")) {
            EXPECT_FALSE(OpensForReading(mark, start));
        } else {
            start();
        }
        ASSERT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        const std::string said = "The mark " + mark + " holds no marks: " + c.why +
                                 ". A run that replaces several files may have been cut off in the program folder, and "
                                 "the mark does not say which, so its files may be a mix of older and newer ones.\n\n" +
                                 (c.mustRemove ? "No run can mark the folder while it stands there: remove " + mark +
                                                     ", then RESTORE a backup to have every file whole again."
                                               : std::string("RESTORE a backup to have every file whole again: that "
                                                             "also takes the mark away."));
        EXPECT_EQ(shown[0].toStdString(), said);

        c.make(inBackup);
        const CopyOutcome refused = RestoreData(backup.Path(), folder.Path());
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message,
                  "The mark " + inBackup + " holds no marks: " + c.why + ". A run may have been cut off in " +
                      backup.Path() + ", and the mark does not say which, so the folder may hold a mix of older and "
                      "newer files. " +
                      (c.mustRemove ? "Remove the mark, then run BACKUP into that folder again and restore from it."
                                    : "Run BACKUP into that folder again, then restore from it.") +
                      "\n\nNothing was restored: the program folder's files are as they were.");
        std::filesystem::remove(inBackup);

        if (c.mustRemove) std::filesystem::remove(mark);
        const CopyOutcome restored = RestoreData(backup.Path(), folder.Path());
        EXPECT_TRUE(restored.ok) << restored.message;
        EXPECT_FALSE(folder.Exists(RestoreMarkerName));
        EXPECT_TRUE(Start(folder.Path()).isEmpty());
    }
}

// A line's writer that is not a process of this boot known by its id and start time (process 0, or an id
// without its start time, where the id may be anyone's by now, or no one's) is of a run cut off, not one still
// working: RESTORE refuses the folder only until a BACKUP into it is made again. Its fields stay apart.
TEST_F(CutOffRuns, AWriterNotKnownAsALiveProcessOfThisBootIsOfARunCutOff)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string live = std::to_string(::getppid()), gone = std::to_string(child), boot = BootId();
    const std::string writers[] = {
        "process 0 started 1 boot " + boot,
        "process " + live + " started 0 boot " + boot,
        "process " + gone + " started 0 boot " + boot,
        "process " + live + " boot " + boot,
        "process " + live,
    };
    TempFolder backup;
    for (const std::string& writer : writers) {
        SCOPED_TRACE(writer);
        WriteSix(folder, "NOW");
        backup.Write(RestoreMarkerName, "BACKUP\t" + folder.Path() + "\t" + writer + "\r\n");
        const auto runs = MarkedRuns(backup.Path());
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].name, BackupRunName);
        EXPECT_EQ(runs[0].detail, folder.Path());
        EXPECT_EQ(runs[0].target, "");
        EXPECT_FALSE(runs[0].running);
        const CopyOutcome refused = RestoreData(backup.Path(), folder.Path());
        EXPECT_FALSE(refused.ok);
        EXPECT_EQ(refused.message.find("The backup in " + backup.Path() + " was cut off"), 0u) << refused.message;
        ASSERT_TRUE(BackupData(folder.Path(), backup.Path()).ok);
        EXPECT_FALSE(backup.Exists(RestoreMarkerName));
        EXPECT_TRUE(RestoreData(backup.Path(), folder.Path()).ok);
    }
}

// A line that names no folder, or no run, is said as such: no message holds an empty name.
TEST_F(CutOffRuns, ALineWithoutItsFolderOrNameIsSaidWithoutAnEmptyName)
{
    const std::string mark = folder.File(RestoreMarkerName);
    folder.Write(RestoreMarkerName, "BACKUP\t\tprocess 0 started 1 boot x\t \r\n"
                                    "\t/logs/a.cbr\tprocess 0 started 1 boot x\r\n"
                                    "COPY FILES from the older set into \t/old\r\n");
    const QStringList shown = Start(folder.Path());
    ASSERT_EQ(shown.size(), 3) << shown.join(" | ").toStdString();
    EXPECT_TRUE(shown[0].startsWith(QString::fromStdString(
        "A BACKUP was interrupted before it had replaced every file, and its line in the mark " + mark +
        " does not name the folder it wrote into:")))
        << shown[0].toStdString();
    EXPECT_TRUE(shown[0].endsWith("Run BACKUP again into the folder it was writing: that completes it."));
    EXPECT_TRUE(shown[1].startsWith(QString::fromStdString("A run was interrupted before it had replaced every member "
                                                           "file, and its line in the mark " + mark +
                                                           " does not name it (it read /logs/a.cbr):")))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[2].endsWith("Run COPY FILES from the older set into a folder its line does not name again with "
                                  "/old: that completes it."))
        << shown[2].toStdString();
    for (const QString& text : shown) EXPECT_FALSE(text.contains("  ")) << text.toStdString();

    TempFolder backup;
    WriteSix(backup, "BAK");
    backup.Write(RestoreMarkerName, "\t/logs/a.cbr\tprocess 0 started 1 boot x\r\n");
    const CopyOutcome refused = RestoreData(backup.Path(), folder.Path());
    EXPECT_EQ(refused.message.find("The folder " + backup.Path() +
                                   " holds files of a run that was cut off (a run its line does not name), so"),
              0u)
        << refused.message;

    // An older copy's name that ends before the folder it wrote into, first or listed, in each layout.
    const std::string nameless = "COPY FILES from the older set into a folder its line does not name";
    const std::string tail = "\n\nNothing was restored: the program folder's files are as they were.";
    const std::pair<std::string, std::string> older[] = {
        {"COPY FILES from the older set into \t/old\r\n",
         "The folder " + backup.Path() + " holds files of a run that was cut off (" + nameless +
             "), so they may be a mix of older and newer ones (its mark " + backup.File(RestoreMarkerName) +
             " says so). Choose the folder that BACKUP wrote." + tail},
        {"COPY FILES from the older set into\t/old\tprocess " + std::to_string(::getppid()) + " started " +
             ProcessStartTime(::getppid()) + " boot " + BootId() + "\r\n",
         "The folder " + backup.Path() + " is being written by " + nameless +
             ", still running in another copy of the program (its mark " + backup.File(RestoreMarkerName) +
             " says so). Restore once it has finished." + tail},
        {"RESTORE\t/b1\r\nCOPY FILES from the older set into \t/old\tprocess 0 started 1 boot x\r\n",
         "The folder " + backup.Path() + " holds files of a run that was cut off (RESTORE), so they may be a mix "
         "of older and newer ones (its mark " + backup.File(RestoreMarkerName) + " says so). Choose the folder "
         "that BACKUP wrote. The mark also names " + nameless + " with /old." + tail},
    };
    for (const auto& [mark, told] : older) {
        backup.Write(RestoreMarkerName, mark);
        EXPECT_EQ(RestoreData(backup.Path(), folder.Path()).message, told);
    }
}

// BACKUP marks the backup folder with the folder it read and no folder of its own, for it wrote into the
// marked folder itself: a message names it so, at the start of a program on that folder and in RESTORE's
// refusal of it, and doing what the start says settles it.
TEST_F(CutOffRuns, ABackupsLineInTheFolderItWroteIntoNamesTheFolderItRead)
{
    TempFolder backup, other;
    WriteSix(backup, "OLD");
    WriteSix(folder, "NEW");
    WriteSix(other, "OTHER");
    const std::string mark = backup.File(RestoreMarkerName);
    const auto startOnBackup = [&] {
        const QStringList shown = Start(backup.Path());
        EXPECT_EQ(shown.size(), 1) << shown.join(" | ").toStdString();
        return shown.value(0).toStdString();
    };
    const std::string cutOff = "A BACKUP from " + folder.Path() + " into the program folder was interrupted before it "
                               "had replaced every file: the program folder may hold some files of that backup and "
                               "some older ones.\n\nRun BACKUP from " + folder.Path() + " into this folder again, "
                               "which completes it, or RESTORE a backup to have every file whole again.";
    // Each of the two ways the start names completes it.
    const std::function<void()> completions[] = {
        [&] { ASSERT_TRUE(BackupData(folder.Path(), backup.Path()).ok); },
        [&] { ASSERT_TRUE(RestoreData(other.Path(), backup.Path()).ok); },
    };
    for (const auto& complete : completions) {
        ASSERT_NO_FATAL_FAILURE(KilledAfterTheFirstReplacement([&] { BackupData(folder.Path(), backup.Path()); }));
        ASSERT_EQ(MarkedRuns(backup.Path()).size(), 1u);
        EXPECT_EQ(startOnBackup(), cutOff);

        // Listed behind another run: by the folder it read and the one it wrote into.
        const auto lines = backup.ReadLines(RestoreMarkerName);
        ASSERT_EQ(lines.size(), 1u);
        const std::string line = lines[0];
        backup.Write(RestoreMarkerName, "RESTORE\t/b1\r\n" + line + "\r\nBACKUP\t \tprocess 0 started 1 boot x\r\n");
        EXPECT_EQ(RestoreData(backup.Path(), folder.Path()).message,
                  "The folder " + backup.Path() + " holds files of a run that was cut off (RESTORE), so "
                  "they may be a mix of older and newer ones (its mark " + mark + " says so). Choose the folder "
                  "that BACKUP wrote. The mark also names BACKUP from " + folder.Path() + " into " + backup.Path() +
                      "; BACKUP into " + backup.Path() + ".\n\nNothing was restored: the program folder's files "
                      "are as they were.");
        std::ofstream(mark, std::ios::app) << "ERASE ALL QSO RECORDS\t\tprocess 0 started 1 boot x\r\n";
        const QStringList many = Start(backup.Path());
        ASSERT_EQ(many.size(), 1);
        EXPECT_TRUE(many[0].startsWith(QString::fromStdString(
            "4 runs were interrupted before they had replaced every file, as the mark " + mark +
            " says: RESTORE from /b1; BACKUP from " + folder.Path() + " into " + backup.Path() + "; BACKUP into " +
            backup.Path() + "; and 1 more.")))
            << many[0].toStdString();
        backup.Write(RestoreMarkerName, line + "\r\n");

        complete();
        EXPECT_FALSE(backup.Exists(RestoreMarkerName));
        EXPECT_TRUE(Start(backup.Path()).isEmpty());
    }
    // A line that names no folder it read says so.
    backup.Write(RestoreMarkerName, "BACKUP\t\tprocess 0 started 1 boot x\r\n");
    EXPECT_EQ(startOnBackup(), "A BACKUP into the program folder was interrupted before it had replaced every file, "
                               "and its line in the mark " + mark + " does not name the folder it read: the program "
                               "folder may hold some files of that backup and some older ones.\n\nRESTORE a backup "
                               "to have every file whole again.");
}

// A marker of thousands of lines is one message at the start, naming a few runs and counting the rest,
// and RESTORE names the first, then a few more and the count; up to a few, each run is its own message.
// The largest marker that may be read (20000 lines of 400 characters) is read.
TEST_F(CutOffRuns, AMarkOfManyRunsIsOneMessageNamingAFewAndCountingTheRest)
{
    const auto Line = [](std::size_t k, std::size_t width) {
        std::string line = "ADD QSOS from a Cabrillo log\t/logs/" + std::to_string(k);
        if (line.size() < width) line += std::string(width - line.size(), 'x');
        return line;
    };
    const auto Named = [&](std::size_t k, std::size_t width) {
        return "ADD QSOS from a Cabrillo log with " + Line(k, width).substr(29);
    };
    struct Case {
        std::size_t lines, width;
    };
    TempFolder backup;
    WriteSix(backup, "BAK");
    for (const Case c : {Case{3, 0}, Case{4, 0}, Case{5000, 0}, Case{20000, 400}}) {
        SCOPED_TRACE(c.lines);
        std::vector<std::string> lines;
        for (std::size_t k = 1; k <= c.lines; ++k) lines.push_back(Line(k, c.width));
        folder.WriteLines(RestoreMarkerName, lines);
        if (c.width) {
            ASSERT_EQ(std::filesystem::file_size(folder.File(RestoreMarkerName)), MaxMemberFileBytes);
        }
        const QStringList shown = Start(folder.Path());
        if (c.lines <= 3) {
            EXPECT_EQ(shown.size(), static_cast<qsizetype>(c.lines));
        } else {
            ASSERT_EQ(shown.size(), 1);
            const std::string rest = std::to_string(c.lines - 3);
            EXPECT_EQ(shown[0].toStdString(),
                      std::to_string(c.lines) + " runs were interrupted before they had replaced every file, as the "
                      "mark " + folder.File(RestoreMarkerName) + " says: " + Named(1, c.width) + "; " +
                          Named(2, c.width) + "; " + Named(3, c.width) + "; and " + rest +
                          " more. The files they replaced may hold some of their changes and not others.\n\nRESTORE "
                          "a backup to have every file of the program folder whole again; a BACKUP cut off is "
                          "completed by running it again into its folder.");
        }
        std::filesystem::rename(folder.File(RestoreMarkerName), backup.File(RestoreMarkerName));
        const CopyOutcome refused = RestoreData(backup.Path(), folder.Path());
        const std::string others = c.lines == 3 ? Named(2, c.width) + "; " + Named(3, c.width)
                                                : Named(2, c.width) + "; " + Named(3, c.width) + "; and " +
                                                      std::to_string(c.lines - 3) + " more";
        EXPECT_EQ(refused.message, "The folder " + backup.Path() + " holds files of a run that was cut off (ADD QSOS "
                                   "from a Cabrillo log), so they may be a mix of older and newer ones (its mark " +
                                       backup.File(RestoreMarkerName) + " says so). Choose the folder that BACKUP "
                                       "wrote. The mark also names " + others +
                                       ".\n\nNothing was restored: the program folder's files are as they were.");
        std::filesystem::remove(backup.File(RestoreMarkerName));
    }
}

}  // namespace
