#include "store/MemberLine.h"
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
#include <QTest>
#include <random>
#include <sys/stat.h>

using namespace zelk;
using testkit::MemberFields;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// The search the carry-over is defined by: each old line against the new lines from the top.
void PlainCarry(const std::vector<std::string>& oldLines, std::vector<std::string>& newLines, const CarryMap& map)
{
    for (const std::string& oldLine : oldLines)
        for (std::string& newLine : newLines)
            if (Col(newLine, 1, 11) == Col(oldLine, 1, 11)) {
                CopyBlankFields(oldLine, newLine, map);
                break;
            }
}

std::string Carried(const MemberFields& oldFields, const MemberFields& newFields, const CarryMap& map)
{
    std::string newLine = MemberLineOf(newFields);
    CopyBlankFields(MemberLineOf(oldFields), newLine, map);
    return newLine;
}

TEST(CopyBlankFields, OnlyBlankNewFieldsReceiveFilledOldOnes)
{
    const std::string notes80 = std::string(74, 'N') + "TAIL!!";
    struct Case {
        const char* what;
        MemberFields old, now;
        const CarryMap& map;
        MemberFields expected;
    };
    const std::vector<Case> cases = {
        {"old 20M date fills a blank new field", {.call = "K1A", .bands = {{4, "060112"}}}, {.call = "K1A"},
         Ver5CarryMap(), {.call = "K1A", .bands = {{4, "060112"}}}},
        {"a new date stays", {.call = "K1A", .bands = {{4, "060112"}}}, {.call = "K1A", .bands = {{4, "070112"}}},
         Ver5CarryMap(), {.call = "K1A", .bands = {{4, "070112"}}}},
        {"a blank old field never blanks a new one", {.call = "K1A"},
         {.call = "K1A", .bands = {{0, "010101"}}, .age = "50", .valdorian = "020202"}, Ver5CarryMap(),
         {.call = "K1A", .bands = {{0, "010101"}}, .age = "50", .valdorian = "020202"}},
        {"60M, 6M, 2M, x8 and third-rank dates and the head fields stay",
         {.call = "K1A", .name = "OLDNAME", .state = "MA", .bands = {{9, "010101"}, {10, "020202"}, {11, "030303"}},
          .dessaneX8 = "040404", .halvern = "050505"},
         {.call = "K1A"}, Ver5CarryMap(), {.call = "K1A"}},
        {"version 5: age, notes and the three rank dates",
         {.call = "K1A", .age = "45-2009", .notes = "OLD NOTES", .valdorian = "010111", .dessane = "020212",
          .joined = "030313"},
         {.call = "K1A", .dessane = "090919"}, Ver5CarryMap(),
         {.call = "K1A", .age = "45-2009", .notes = "OLD NOTES", .valdorian = "010111", .dessane = "090919",
          .joined = "030313"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Carried(c.old, c.now, c.map), MemberLineOf(c.expected)) << c.what;

    // Version 3/4: the age from 128-134, the first 74 of the 80 note columns; a 214-column new line
    // holds no rank columns and receives none.
    std::string old4(232, ' ');
    SetCol(old4, 1, 11, "K1A");
    SetCol(old4, 62, 6, "111111");
    SetCol(old4, 116, 6, "999999");  // not carried
    SetCol(old4, 128, 7, "45-2009");
    SetCol(old4, 135, 80, notes80);
    SetCol(old4, 215, 6, "121212");
    std::string new214 = MemberLineOf({.call = "K1A", .width = 214});
    CopyBlankFields(old4, new214, Ver4CarryMap());
    EXPECT_EQ(new214, MemberLineOf({.call = "K1A", .bands = {{0, "111111"}}, .age = "45-2009",
                                    .notes = std::string(74, 'N'), .width = 214}));
    std::string new244 = MemberLineOf({.call = "K1A"});
    CopyBlankFields(old4, new244, Ver4CarryMap());
    EXPECT_EQ(Col(new244, 215, 6), "121212");
}

TEST(CopyBlankFields, TheIndexMatchesThePlainSearch)
{
    std::mt19937 rng(7);
    const std::vector<std::string> calls = {"K1A", "K1B", "K1C", "K1D", "K1E", "K1F", "K1G", "K1H"};
    auto randomLine = [&](bool sparse) {
        MemberFields f{.call = calls[rng() % calls.size()]};
        for (int b = 0; b < 12; ++b)
            if (rng() % (sparse ? 4 : 2) == 0) f.bands.push_back({b, std::to_string(100000 + rng() % 899999)});
        if (rng() % 3 == 0) f.age = "AGE" + std::to_string(rng() % 90);
        if (rng() % 3 == 0) f.notes = "NOTE" + std::to_string(rng());
        if (rng() % 3 == 0) f.joined = "0101" + std::to_string(10 + rng() % 80);
        f.width = rng() % 4 == 0 ? 214 : rng() % 3 == 0 ? 232 : 244;
        return MemberLineOf(f);
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> oldLines, newLines;
        for (int i = 0; i < 12; ++i) oldLines.push_back(randomLine(false));
        for (int i = 0; i < 10; ++i) newLines.push_back(randomLine(true));  // repeats, and calls only one side has
        if (round % 5 == 0) oldLines.push_back("K1A");                        // a short line matches padded
        for (const CarryMap* map : {&Ver4CarryMap(), &Ver5CarryMap()}) {
            auto expected = newLines;
            PlainCarry(oldLines, expected, *map);
            auto got = newLines;
            CarryLines(oldLines, got, *map);
            ASSERT_EQ(got, expected) << "round " << round;
        }
    }
}

std::vector<std::string> Snapshot(const TempFolder& dir)
{
    std::vector<std::string> files;
    for (int n = 1; n <= 5; ++n) files.push_back(dir.Exists(MemberFileName(n)) ? dir.Read(MemberFileName(n)) : "-");
    return files;
}

void WriteSet(const TempFolder& dir, const std::string& date, bool blankDates)
{
    for (int n = 1; n <= 5; ++n) {
        const std::string call = std::string(1, "AKNW9"[n - 1]) + "1X";
        const std::vector<std::pair<int, std::string>> bands =
            blankDates ? std::vector<std::pair<int, std::string>>{} : std::vector<std::pair<int, std::string>>{{4, date}};
        dir.WriteLines(MemberFileName(n), {MemberLineOf({.call = call, .bands = bands}),
                                           MemberLineOf({.call = call + "ONLY" + (blankDates ? "NEW" : "OLD")})});
    }
}

TEST(MergeOldFiles, CarriesEveryFileAndAddsNoMember)
{
    TempFolder oldSet, newSet;
    WriteSet(oldSet, "060112", false);
    WriteSet(newSet, "", true);
    ::unlink(oldSet.File("ZELKDB5.TXT").c_str());
    const auto newFive = newSet.Read("ZELKDB5.TXT");
    std::vector<int> files;
    long long lastCount = 0;
    MergeOutcome r = MergeOldFiles(oldSet.Path(), newSet.Path() + "/", Ver5CarryMap(),
                                   {[&](int n) { files.push_back(n); }, [&](long long w) { lastCount = w; }});
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(files, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(r.linesWritten, 10);
    EXPECT_EQ(lastCount, 10);
    for (int n = 1; n <= 4; ++n) {
        const std::string call = std::string(1, "AKNW9"[n - 1]) + "1X";
        EXPECT_EQ(newSet.ReadLines(MemberFileName(n)),
                  (std::vector<std::string>{MemberLineOf({.call = call, .bands = {{4, "060112"}}}),
                                            MemberLineOf({.call = call + "ONLYNEW"})}));
    }
    EXPECT_EQ(newSet.Read("ZELKDB5.TXT"), newFive);

    // A member file missing from the new folder is not created.
    ::unlink(newSet.File("ZELKDB2.TXT").c_str());
    ASSERT_TRUE(MergeOldFiles(oldSet.Path(), newSet.Path(), Ver5CarryMap()).ok);
    EXPECT_FALSE(newSet.Exists("ZELKDB2.TXT"));
}

TEST(MergeOldFiles, AFolderOrFileThatCannotServeStopsItBeforeAnyWrite)
{
    TempFolder oldSet, newSet, empty;
    WriteSet(oldSet, "060112", false);
    WriteSet(newSet, "", true);
    const auto before = Snapshot(newSet);
    TempFolder big;
    WriteSet(big, "060112", false);
    big.WriteLines("ZELKDB4.TXT", std::vector<std::string>(20001, MemberLineOf({.call = "W1X"})));
    struct Case {
        const char* what;
        std::string oldFolder, newFolder, named;
    };
    const std::vector<Case> cases = {
        {"old folder missing", oldSet.Path() + "/nothing", newSet.Path(), oldSet.Path() + "/nothing"},
        {"new folder missing", oldSet.Path(), newSet.Path() + "/nothing/", newSet.Path() + "/nothing/"},
        {"old folder without member files", empty.Path(), newSet.Path(), empty.Path()},
        {"an oversized old file", big.Path(), newSet.Path(), big.File("ZELKDB4.TXT")},
    };
    for (const Case& c : cases) {
        MergeOutcome r = MergeOldFiles(c.oldFolder, c.newFolder, Ver5CarryMap());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.message.find(c.named), std::string::npos) << c.what << ": " << r.message;
        EXPECT_EQ(Snapshot(newSet), before) << c.what;
    }
}

class OldFilesPage : public testkit::AppFixture {
protected:
    frmGetOldFiles& Open() { return app->forms().Show<frmGetOldFiles>(); }
};

TEST_F(OldFilesPage, TheVersionBoxesChooseTheMapAndCopyFilesCarries)
{
    TempFolder oldSet;
    WriteSet(oldSet, "060112", false);
    WriteSet(folder, "", true);
    frmGetOldFiles& page = Open();
    EXPECT_EQ(page.windowTitle(), "COPY OLD FILES INTO A NEW SET OF FILES.");
    EXPECT_EQ(page.Text1->text(), QDir::homePath() + "/");
    EXPECT_EQ(page.Text2->text().toStdString(), folder.Path() + "/");
    EXPECT_FALSE(page.Command2->isEnabled());

    page.Check1->click();
    EXPECT_EQ(page.Label2->text(), "READING VERSION 4.xx OR EARLIER");
    page.Text1->setText("/elsewhere/");
    page.Check2->click();
    EXPECT_FALSE(page.Check1->isChecked());
    EXPECT_EQ(page.Label2->text(), " READING VERSION 5.xx OR LATER ");
    EXPECT_EQ(page.Text1->text(), QDir::homePath() + "/");
    EXPECT_TRUE(page.Command2->isEnabled());

    // The picker delivers the old folder into Text1.
    page.Command3->click();
    EXPECT_EQ(app->M().CallerCode, 10);
    auto* picker = app->forms().Find<frmFileFinder>();
    ASSERT_NE(picker, nullptr);
    picker->ChangeFolder(QString::fromStdString(oldSet.Path()));
    Click("frmFileFinder", "Command1");
    Settle();
    EXPECT_EQ(page.Text1->text().toStdString(), oldSet.Path() + "/");
    page.Text1->setText(QString::fromStdString(oldSet.Path()));

    page.Command2->click();
    EXPECT_EQ(page.Label5->text(), "DONE.....CLICK EXIT");
    for (QLabel* l : {page.Label6, page.Label7, page.Label9}) EXPECT_EQ(l->text(), "");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB3.TXT")[0], 86, 6), "060112");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Unticking leaves COPY FILES enabled; with neither box ticked it does nothing.
    const auto after = Snapshot(folder);
    page.Check2->click();
    EXPECT_TRUE(page.Command2->isEnabled());
    WriteSet(oldSet, "070707", false);
    WriteSet(folder, "", true);
    const auto blank = Snapshot(folder);
    page.Command2->click();
    EXPECT_EQ(Snapshot(folder), blank);
    EXPECT_NE(blank, after);

    // A missing folder is said, naming it.
    page.Check2->click();
    page.Text1->setText(QString::fromStdString(oldSet.Path() + "/gone"));
    page.Command2->click();
    EXPECT_EQ(Snapshot(folder), blank);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(oldSet.Path() + "/gone")));
    EXPECT_NE(page.Label5->text(), "DONE.....CLICK EXIT");
}

// The new set is another copy's program folder: refused while that copy runs, carried once it has ended.
TEST_F(OldFilesPage, CopyFilesIntoAFolderAnotherCopyRunsOnIsRefused)
{
    TempFolder oldSet, newSet;
    WriteSet(oldSet, "060112", false);
    WriteSet(newSet, "", true);
    const auto before = Snapshot(newSet);
    testkit::Scripted otherScripted{};
    std::unique_ptr<App> other = App::Open(newSet.Path(), testkit::MakeScriptedServices(&otherScripted));
    ASSERT_NE(other, nullptr);
    frmGetOldFiles& page = Open();
    page.Check2->click();
    page.Text1->setText(QString::fromStdString(oldSet.Path()));
    page.Text2->setText(QString::fromStdString(newSet.Path()));
    page.Command2->click();
    EXPECT_EQ(Snapshot(newSet), before);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().startsWith(
        QString::fromStdString("The folder " + newSet.Path() + " is the program folder of a copy of the program "
                                                                "that is running (process ")));
    EXPECT_TRUE(scripted.messages->Last().endsWith("No file was changed."));
    EXPECT_EQ(page.Label5->text(), "");

    other.reset();
    Settle();
    page.Command2->click();
    EXPECT_EQ(page.Label5->text(), "DONE.....CLICK EXIT");
    EXPECT_EQ(Col(newSet.ReadLines("ZELKDB3.TXT")[0], 86, 6), "060112");
}

// A new set whose lock file (another copy's ZELK.LOCK, or the copy runs' own) is a named pipe: refused by
// name at once, the pipe never opened, nothing written.
TEST_F(OldFilesPage, CopyFilesIntoAFolderWhoseLockFileIsANamedPipeIsRefused)
{
    TempFolder oldSet;
    WriteSet(oldSet, "060112", false);
    for (const std::string name : {"ZELK.LOCK", "ZELK.COPY.LOCK"}) {
        SCOPED_TRACE(name);
        TempFolder newSet;
        WriteSet(newSet, "", true);
        const std::string pipe = newSet.File(name);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        const auto before = Snapshot(newSet);
        const auto names = testkit::FolderNames(newSet.Path());
        scripted.messages->shown.clear();
        frmGetOldFiles& page = Open();
        if (!page.Check2->isChecked()) page.Check2->click();
        page.Text1->setText(QString::fromStdString(oldSet.Path()));
        page.Text2->setText(QString::fromStdString(newSet.Path()));
        EXPECT_FALSE(testkit::WaitedOn({pipe}, [&] { page.Command2->click(); }));
        const std::string said =
            name == "ZELK.LOCK"
                ? "The lock file " + pipe + " is a named pipe, not a file: whether a copy of the program runs on the "
                  "folder " + newSet.Path() + " cannot be told. It must be removed before anything is written there."
                : "Not a regular file: " + pipe + " (a named pipe, where the program keeps a lock file: it must be removed)";
        EXPECT_EQ(scripted.messages->Texts(), QStringList{QString::fromStdString(said + "\n\nNo file was changed.")});
        EXPECT_EQ(Snapshot(newSet), before);
        EXPECT_EQ(testkit::FolderNames(newSet.Path()), names);
        EXPECT_EQ(page.Label5->text(), "");
    }
}

TEST_F(OldFilesPage, TheLogReadingPageOpensItOverItself)
{
    app->forms().Show(QStringLiteral("frmAddCabrillo"));
    auto* option6 = Control<QAbstractButton>("frmAddCabrillo", "Option6");
    ASSERT_TRUE(option6->isEnabled());
    option6->click();
    EXPECT_FALSE(option6->isChecked());
    ASSERT_NE(Window("frmGetOldFiles"), nullptr);
    Click("frmGetOldFiles", "Command1");
    Settle();
    EXPECT_EQ(Window("frmGetOldFiles"), nullptr);
    EXPECT_NE(Window("frmAddCabrillo"), nullptr);
}

}  // namespace
