// A run that would replace several member files, one of them a file the user may not write: it is refused
// by name before any file is replaced, and leaves no mark of a run cut off.
#include "db/Backup.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/CarryOver.h"
#include "import/FileConverter.h"
#include "platform/Forms.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QLineEdit>
#include <functional>
#include <sys/stat.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// One member in each member file, so that a run touching all five would replace all five.
const char* const Calls[] = {"A1ABC", "K1ABC", "N1ABC", "W1ABC", "V1ABC"};

void WriteMembers(const TempFolder& dir, std::size_t width = 244)
{
    for (int n = 1; n <= 5; ++n)
        dir.WriteLines(MemberFileName(n), {MemberLineOf({.call = Calls[n - 1], .number = "0123", .width = width})});
}

std::vector<std::string> Snapshot(const TempFolder& dir)
{
    std::vector<std::string> files;
    for (int n = 1; n <= 5; ++n) files.push_back(dir.Read(MemberFileName(n)));
    return files;
}

class UnwritableMemberFile : public testkit::AppFixture {
protected:
    void CloseAll()
    {
        for (Page* p : app->forms().OpenPages()) p->close();
        Settle();
        scripted.messages->shown.clear();
    }
    void SetPath(const char* page, const std::string& name)
    {
        Control<QLineEdit>(page, "Text1")->setText(QString::fromStdString(folder.File(name)));
    }

    struct Case {
        const char* run;
        std::function<void()> go;
    };
    // Every log and roster reader, through its page, over lists that change a member of every file.
    std::vector<Case> Imports()
    {
        folder.WriteLines("ZELK.CFG", {"K1OWN", "", "", "", "", "", "", "", "01-01-2010"});
        std::vector<std::string> cabrillo, adif{"<EOH>"}, data, list, halvern;
        for (const char* call : Calls) {
            std::string qso = "QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     K1ABC         599 NH";
            SetCol(qso, 56, 5, call);
            cabrillo.push_back(qso);
            adif.push_back("<CALL:5>" + std::string(call) + " <BAND:3>20M <MODE:2>CW <QSO_DATE:8>20120701 <EOR>");
            data.push_back("123|" + std::string(call) + "|John|Boston|MA||||05-JAN-2009|10-FEB-2010|31-dec-12||");
            list.push_back("123V|" + std::string(call) + "|John|Boston|MA|77");
            halvern.push_back("1|" + std::string(call) + "|x|x|x|x|1/5/2008|");
        }
        folder.WriteLines("log.cbr", cabrillo);
        folder.WriteLines("log.adi", adif);
        folder.WriteLines("zelkdata.txt", data);
        folder.WriteLines("zelklist.txt", list);
        folder.WriteLines("halvern.txt", halvern);
        return {
            {"Cabrillo ADD QSOS",
             [this] {
                 app->forms().Show(QStringLiteral("frmAddCabrillo"));
                 SetPath("frmAddCabrillo", "log.cbr");
                 Click("frmAddCabrillo", "Option1");
                 Click("frmAddCabrillo", "Command4");
             }},
            {"ADIF ADD QSOS",
             [this] {
                 app->forms().Show(QStringLiteral("frmAddCabrillo"));
                 Click("frmAddCabrillo", "Option5");
                 SetPath("frmADIF", "log.adi");
                 Click("frmADIF", "Command2");
             }},
            {"roster data list", [this] { app->forms().Show(QStringLiteral("frmTextFileReader")); Click("frmTextFileReader", "Command2"); }},
            {"roster list", [this] { app->forms().Show(QStringLiteral("frmZelkListReader")); Click("frmZelkListReader", "Command2"); }},
            {"Halvern list", [this] { app->forms().Show(QStringLiteral("frmHalvernReadList")); Click("frmHalvernReadList", "Command2"); }},
        };
    }
    // Each run says once what stopped it, naming the file, and leaves every member file as it was, no
    // mark and nothing staged.
    void ExpectEachRefused(const std::vector<Case>& cases, const std::string& why)
    {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.run);
            CloseAll();
            const std::vector<std::string> before = Snapshot(folder);
            const std::vector<std::string> names = testkit::FolderNames(folder.Path());
            c.go();
            Settle();
            const QStringList said = scripted.messages->Texts();
            ASSERT_EQ(said.size(), 1) << said.join(" | ").toStdString();
            EXPECT_TRUE(said[0].contains(QString::fromStdString(why))) << said[0].toStdString();
            EXPECT_TRUE(said[0].contains("No member file was changed.")) << said[0].toStdString();
            EXPECT_EQ(Snapshot(folder), before);
            EXPECT_EQ(testkit::FolderNames(folder.Path()), names);
        }
    }
};

// The fifth member file is read-only.
TEST_F(UnwritableMemberFile, AnImportWritesAllItsMemberFilesOrNone)
{
    if (testkit::RanInChildProcess()) return;
    WriteMembers(folder);
    const std::vector<Case> cases = Imports();
    testkit::GiveToUnprivilegedUser({folder.Path()});
    testkit::DropPrivileges();
    const std::string fifth = folder.File("ZELKDB5.TXT");
    ASSERT_EQ(::chmod(fifth.c_str(), 0444), 0);
    ExpectEachRefused(cases, fifth + " (Permission denied)");
}

// The fifth member file holds a line no member file holds: rewritten, its bytes would be left to no reader.
TEST_F(UnwritableMemberFile, AnImportRefusesAMemberFileHoldingALineNoMemberFileHolds)
{
    WriteMembers(folder);
    const std::vector<Case> cases = Imports();
    const std::string fifth = folder.File("ZELKDB5.TXT");
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "V1ABC", .number = "0123"}), std::string(401, 'L')});
    ExpectEachRefused(cases, fifth + ": line 2 is not a member line: longer than 400 characters (401).");
    folder.Write("ZELKDB5.TXT", std::string("V\0" "1\0" "A\0" "\r\0" "\n\0", 10));
    ExpectEachRefused(cases, fifth + ": line 1 is not a member line: it holds NUL bytes.");
}

// The other runs that replace several member files, at their core: COPY FILES, CONVERT FILES and BACKUP
// into a folder whose fifth file is read-only.
TEST(UnwritableMemberFileElsewhere, ARunThatReplacesSeveralFilesWritesAllOrNone)
{
    if (testkit::RanInChildProcess()) return;
    TempFolder older, carried, ver4, program, backup;
    for (int n = 1; n <= 5; ++n)
        older.WriteLines(MemberFileName(n), {MemberLineOf({.call = Calls[n - 1], .bands = {{4, "031512"}}})});
    WriteMembers(carried);
    WriteMembers(ver4, 214);
    WriteMembers(program);
    program.WriteLines("ZELK.CFG", {"W1AW", "0123V", "Hiram", "Newington", "01-05-2007", "", "K-3", "com1",
                                    "03-04-1999", "None", "38400", "", ""});
    WriteMembers(backup, 232);
    backup.WriteLines("ZELK.CFG", {"W1OLD"});
    testkit::GiveToUnprivilegedUser({older.Path(), carried.Path(), ver4.Path(), program.Path(), backup.Path()});
    testkit::DropPrivileges();

    struct Case {
        const char* run;
        const TempFolder& dir;
        std::function<std::string()> go;  // the run's message, when it failed
    };
    const Case cases[] = {
        {"COPY FILES", carried,
         [&] {
             const MergeOutcome o = MergeOldFiles(older.Path(), carried.Path(), Ver5CarryMap());
             return o.ok ? std::string() : o.message;
         }},
        {"CONVERT FILES", ver4,
         [&] {
             const ConvertOutcome o = ConvertVer4Files(ver4.Path());
             return o.ok ? std::string() : o.message;
         }},
        {"BACKUP", backup,
         [&] {
             const CopyOutcome o = BackupData(program.Path(), backup.Path());
             return o.ok ? std::string() : o.message;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.run);
        const std::string fifth = c.dir.File("ZELKDB5.TXT");
        ASSERT_EQ(::chmod(fifth.c_str(), 0444), 0);
        const std::vector<std::string> before = Snapshot(c.dir);
        const std::vector<std::string> names = testkit::FolderNames(c.dir.Path());
        const std::string message = c.go();
        EXPECT_NE(message.find(fifth + " (Permission denied)"), std::string::npos) << message;
        EXPECT_EQ(Snapshot(c.dir), before);
        EXPECT_EQ(testkit::FolderNames(c.dir.Path()), names);
    }
}

}  // namespace
