/*
 * Checks how member fields carry from an old set of member files into a new set: CopyBlankFields
 * on single lines, CarryLines against a plain nested search, MergeOldFiles over whole folders with
 * its refusals, and the frmGetOldFiles page that drives it. The helpers write five member files
 * per folder and snapshot them, so a refused run can be shown to leave every file exactly as it
 * was. The layout cases pit an older set (at most 232 columns, an age at 128-134) against a
 * current one (244 columns, with the 2M date where the age was) under both carry maps. The page
 * cases use the fixture's folder as the new set and read what the user is told from the scripted
 * message boxes.
 */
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
    // Every old line is matched on its first 11 columns against the new lines from the top. Only
    // the first new line with that call receives fields, so a later copy of a call among the new
    // lines keeps its blanks. A second old line with the same call goes to that same first new
    // line.
    for (const std::string& oldLine : oldLines)
        for (std::string& newLine : newLines)
            if (Col(newLine, 1, 11) == Col(oldLine, 1, 11)) {
                // Only fields that are blank in the new line are filled, so a second old line with
                // the call can fill only what the first one left blank.
                CopyBlankFields(oldLine, newLine, map);
                break;
            }
}

// Both lines are built with MemberLineOf, so each case names its fields, and the whole new line is
// compared after the copy.
std::string Carried(const MemberFields& oldFields, const MemberFields& newFields, const CarryMap& map)
{
    std::string newLine = MemberLineOf(newFields);
    CopyBlankFields(MemberLineOf(oldFields), newLine, map);
    return newLine;
}

TEST(CopyBlankFields, OnlyBlankNewFieldsReceiveFilledOldOnes)
{
    // Eighty note columns ending in "TAIL!!". The older map carries only the first 74 note
    // columns, so the expected line holds the 74 'N's and never the tail.
    const std::string notes80 = std::string(74, 'N') + "TAIL!!";
    struct Case {
        const char* what;
        MemberFields old, now;
        // The maps are taken by reference. Ver4CarryMap() and Ver5CarryMap() return lvalues, since
        // the file takes their addresses and compares them to tell which map a case uses.
        const CarryMap& map;
        MemberFields expected;
    };
    // The cases show that a date already in the new line is kept, that a blank old field leaves a
    // filled new one alone, and that the version 5 map carries neither the name and state nor band
    // indexes 9-11, x8 or the third rank date. In the last case the new dessane date 090919 stands
    // while the other rank dates come across.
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
    // Column 215 lies past the end of a 214-column line, so only the 244-column new line below
    // receives this date.
    SetCol(old4, 215, 6, "121212");
    std::string new214 = MemberLineOf({.call = "K1A", .width = 214});
    CopyBlankFields(old4, new214, Ver4CarryMap());
    EXPECT_EQ(new214, MemberLineOf({.call = "K1A", .bands = {{0, "111111"}}, .age = "45-2009",
                                    .notes = std::string(74, 'N'), .width = 214}));
    std::string new244 = MemberLineOf({.call = "K1A"});
    CopyBlankFields(old4, new244, Ver4CarryMap());
    EXPECT_EQ(Col(new244, 215, 6), "121212");
}

// CarryLines must leave exactly what PlainCarry leaves. With 8 calls spread over 12 old and 10 new
// lines, duplicates on both sides and calls present on one side only occur in most rounds.
TEST(CopyBlankFields, TheIndexMatchesThePlainSearch)
{
    std::mt19937 rng(7);
    const std::vector<std::string> calls = {"K1A", "K1B", "K1C", "K1D", "K1E", "K1F", "K1G", "K1H"};
    // Sparse lines fill about one band in four against one in two, so the new lines keep many
    // blanks that can receive old dates. A date of 100000 + rng() % 899999 always has six digits,
    // ranging from 100000 to 999998.
    auto randomLine = [&](bool sparse) {
        MemberFields f{.call = calls[rng() % calls.size()]};
        for (int b = 0; b < 12; ++b)
            if (rng() % (sparse ? 4 : 2) == 0) f.bands.push_back({b, std::to_string(100000 + rng() % 899999)});
        if (rng() % 3 == 0) f.age = "AGE" + std::to_string(rng() % 90);
        if (rng() % 3 == 0) f.notes = "NOTE" + std::to_string(rng());
        if (rng() % 3 == 0) f.joined = "0101" + std::to_string(10 + rng() % 80);
        // The width is 214 one time in four; otherwise it is 232 one time in three, else 244, so
        // all three widths meet in the same round.
        f.width = rng() % 4 == 0 ? 214 : rng() % 3 == 0 ? 232 : 244;
        return MemberLineOf(f);
    };
    for (int round = 0; round < 50; ++round) {
        std::vector<std::string> oldLines, newLines;
        for (int i = 0; i < 12; ++i) oldLines.push_back(randomLine(false));
        for (int i = 0; i < 10; ++i) newLines.push_back(randomLine(true));  // repeats, and calls only one side has
        // A bare 3-column "K1A" must still match the new lines whose call field is "K1A" padded to
        // 11.
        if (round % 5 == 0) oldLines.push_back("K1A");                        // a short line matches padded
        // Both sides start from the same copy of newLines for each map, so any difference comes
        // from the search alone.
        for (const CarryMap* map : {&Ver4CarryMap(), &Ver5CarryMap()}) {
            auto expected = newLines;
            PlainCarry(oldLines, expected, *map);
            auto got = newLines;
            CarryLines(oldLines, got, *map);
            ASSERT_EQ(got, expected) << "round " << round;
        }
    }
}

// A missing file is recorded as "-", so a refused run that created or removed a member file also
// shows up as a changed snapshot.
std::vector<std::string> Snapshot(const TempFolder& dir)
{
    std::vector<std::string> files;
    for (int n = 1; n <= 5; ++n) files.push_back(dir.Exists(MemberFileName(n)) ? dir.Read(MemberFileName(n)) : "-");
    return files;
}

// File n holds call "AKNW9"[n-1] followed by "1X", for example "N1X" in ZELKDB3.TXT, plus a second
// member found on one side only. That member must be neither matched nor added. The old set
// carries a 20M date (band index 4); the new set carries none.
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

// The old ZELKDB5.TXT is removed, so the new file 5 has nothing to receive and must stay byte for
// byte the same. The callbacks still report all five files, and 10 lines counts 5 files of 2 lines
// each, including lines that received nothing.
TEST(MergeOldFiles, CarriesEveryFileAndAddsNoMember)
{
    TempFolder oldSet, newSet;
    WriteSet(oldSet, "060112", false);
    WriteSet(newSet, "", true);
    ::unlink(oldSet.File("ZELKDB5.TXT").c_str());
    const auto newFive = newSet.Read("ZELKDB5.TXT");
    std::vector<int> files;
    long long lastCount = 0;
    // The new folder is passed with a trailing "/" here and without one below, so both forms are
    // accepted.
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

// Each case must fail, name the folder or file at fault in its message, and leave the new set's
// snapshot unchanged.
TEST(MergeOldFiles, AFolderOrFileThatCannotServeStopsItBeforeAnyWrite)
{
    TempFolder oldSet, newSet, empty;
    WriteSet(oldSet, "060112", false);
    WriteSet(newSet, "", true);
    const auto before = Snapshot(newSet);
    TempFolder big;
    WriteSet(big, "060112", false);
    // File 4 of this set is too long while files 1-3 are valid, so a merge that wrote file by file
    // before checking would already have changed the new set's files 1-3.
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

// A member of an older set: 232 columns at most, the age in 128-134 and 80 columns of notes from 135.
std::string OlderLine(const std::string& call, const std::string& age, const std::string& notes = "",
                      std::size_t width = 232)
{
    // The age and notes stand at the older columns, and the resize keeps the line at exactly the
    // requested width.
    std::string line(width, ' ');
    SetCol(line, 1, 11, call);
    SetCol(line, 86, 6, "060112");
    SetCol(line, 128, 7, age);
    SetCol(line, 135, 80, notes);
    line.resize(width);
    return line;
}

// A set of one layout in every file: the older layout's lines, or the current layout's with a 2M date and
// no age, lines of 244 columns but for file 5's, which hold only the 232 of a member the add page made.
void WriteLayoutSet(const TempFolder& dir, bool older)
{
    // File 5's current-layout lines are only 232 wide. The 2M date (band index 11) falls at column
    // 128, exactly where an older line keeps its age.
    for (int n = 1; n <= 5; ++n) {
        const std::string call = std::string(1, "AKNW9"[n - 1]) + "1X";
        dir.WriteLines(MemberFileName(n),
                       {older ? OlderLine(call, "45-2009", "OLD NOTES")
                              : MemberLineOf({.call = call, .bands = {{4, "060112"}, {11, "121219"}},
                                              .width = n == 5 ? 232u : 244u})});
    }
}

// The old set's layout against the one chosen: the other one is refused, naming the first line that shows
// it and the box to tick, with nothing written; its own is carried to the right columns.
TEST(MergeOldFiles, EachLayoutRefusesASetOfTheOtherAndCarriesItsOwn)
{
    // Carried lines are read from ZELKDB3.TXT. The refusals name ZELKDB1.TXT, the first file, at
    // its first line.
    TempFolder older, current;
    WriteLayoutSet(older, true);
    WriteLayoutSet(current, false);
    const std::string tickCurrent = "Tick the box for Ver.5.xx and COPY FILES again.\n\nNo file was changed.";
    const std::string tickOlder =
        "Tick the box for Ver.3.xx or Ver.4.xx and COPY FILES again.\n\nNo file was changed.";
    struct Case {
        const char* what;
        const TempFolder& source;
        const CarryMap& map;
        std::string refusal;  // empty: carried
    };
    const std::vector<Case> cases = {
        {"older set, older layout chosen", older, Ver4CarryMap(), ""},
        {"current set, current layout chosen", current, Ver5CarryMap(), ""},
        {"current set, older layout chosen", current, Ver4CarryMap(),
         current.File("ZELKDB1.TXT") + " holds a line longer than a line of Ver.3.xx or Ver.4.xx can be (line 1, 244 "
                                       "columns of at most 232): these member files are of Ver.5.xx. " + tickCurrent},
        {"older set, current layout chosen", older, Ver5CarryMap(),
         older.File("ZELKDB1.TXT") + " holds an age in columns 128-134 (line 1: 45-2009), where Ver.3.xx and Ver.4.xx "
                                     "keep it and Ver.5.xx keeps the 2M date: these member files are of Ver.3.xx or "
                                     "Ver.4.xx. " + tickOlder},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder into;
        WriteSet(into, "", true);
        const auto before = Snapshot(into);
        const MergeOutcome r = MergeOldFiles(c.source.Path(), into.Path(), c.map);
        if (!c.refusal.empty()) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.message, c.refusal);
            EXPECT_EQ(r.linesWritten, 0);
            EXPECT_EQ(Snapshot(into), before);
            // A refused run also leaves no ZELK.RESTORING file in the new folder.
            EXPECT_FALSE(into.Exists("ZELK.RESTORING"));
            continue;
        }
        ASSERT_TRUE(r.ok) << r.message;
        const std::string line = into.ReadLines("ZELKDB3.TXT")[0];
        EXPECT_EQ(Col(line, 86, 6), "060112");
        // The 2M date and any blank age stay where they are; an older age and notes move to theirs.
        EXPECT_EQ(Col(line, 128, 6), "      ");
        // Comparing addresses works because each map function returns the same object on every
        // call.
        EXPECT_EQ(Col(line, 134, 7), &c.map == &Ver4CarryMap() ? "45-2009" : "       ");
        EXPECT_EQ(Trim(Col(line, 141, 74)), &c.map == &Ver4CarryMap() ? "OLD NOTES" : "");
    }
}

// The edges of the rule, one old line against each layout chosen: the first 233-column line of the set, in
// any file, is refused with the older layout and makes the set current; the age's pattern only refuses
// the current layout while no line is longer.
TEST(MergeOldFiles, TheLayoutRuleAtItsEdges)
{
    // The rule as these cases fix it: any line of 233 columns or more, in any file, marks the set
    // as current. An age of two digits, "-" and four digits at 128-134 marks it older, but only
    // when no line is longer than 232.
    const std::string age = OlderLine("W1X", "45-2009");
    struct Case {
        const char* what;
        std::vector<std::string> four, five;  // the lines of ZELKDB4.TXT and ZELKDB5.TXT
        bool olderRefuses, currentRefuses;
        std::string named;  // the line the refusal names
    };
    // The digit checks use '/' and ':', the characters on either side of '0'-'9', and "90-0999"
    // uses the lowest and highest digits. A current line's 2M date "121219" at 128 never has "-"
    // at 130.
    const std::vector<Case> cases = {
        {"232 columns, with an age", {age}, {}, false, true, "ZELKDB4.TXT holds an age in columns 128-134 (line 1"},
        {"233 columns, with an age", {age + "X"}, {}, true, false, "ZELKDB4.TXT holds a line longer than a line of Ver.3.xx or Ver.4.xx can be (line 1, 233 columns"},
        {"an age, and a line of 233 blanks in the next file", {age}, {std::string(233, ' ')}, true, false,
         "ZELKDB5.TXT holds a line longer than a line of Ver.3.xx or Ver.4.xx can be (line 1, 233 columns"},
        {"the age on the second line, the first line short", {"W1A", age}, {}, false, true,
         "ZELKDB4.TXT holds an age in columns 128-134 (line 2: 45-2009)"},
        {"the age's line ending at column 134", {age.substr(0, 134)}, {}, false, true, "(line 1: 45-2009)"},
        {"the age cut at 133", {age.substr(0, 133)}, {}, false, false, ""},
        {"\"-\" at 129", {OlderLine("W1X", "4-52009")}, {}, false, false, ""},
        {"\"-\" at 131", {OlderLine("W1X", "452-009")}, {}, false, false, ""},
        {"a letter in the year", {OlderLine("W1X", "45-20O9")}, {}, false, false, ""},
        {"a letter in the age", {OlderLine("W1X", "4S-2009")}, {}, false, false, ""},
        {"the characters either side of the digits", {OlderLine("W1X", "/5-200:")}, {}, false, false, ""},
        {"\":\" in the age", {OlderLine("W1X", "4:-2009")}, {}, false, false, ""},
        {"\"/\" in the year", {OlderLine("W1X", "45-/009")}, {}, false, false, ""},
        {"the lowest and highest digits", {OlderLine("W1X", "90-0999")}, {}, false, true, "(line 1: 90-0999)"},
        {"a 2M date and an age of the current layout", {MemberLineOf({.call = "W1X", .bands = {{11, "121219"}}, .age = "45-2009", .width = 232})}, {}, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder source;
        source.WriteLines("ZELKDB4.TXT", c.four);
        if (!c.five.empty()) source.WriteLines("ZELKDB5.TXT", c.five);
        // Each case is run under both maps, each time into a fresh new set, and checks that the
        // refusal names the expected file and line.
        for (const CarryMap* map : {&Ver4CarryMap(), &Ver5CarryMap()}) {
            TempFolder into;
            WriteSet(into, "", true);
            const auto before = Snapshot(into);
            const MergeOutcome r = MergeOldFiles(source.Path(), into.Path(), *map);
            const bool refuses = map == &Ver4CarryMap() ? c.olderRefuses : c.currentRefuses;
            EXPECT_EQ(r.ok, !refuses) << r.message;
            if (refuses) {
                EXPECT_NE(r.message.find(c.named), std::string::npos) << r.message;
                EXPECT_EQ(Snapshot(into), before);
            }
        }
    }
}

class OldFilesPage : public testkit::AppFixture {
protected:
    // The form is shown through the app's form list, so repeated calls within one case return the
    // page that is already open.
    frmGetOldFiles& Open() { return app->forms().Show<frmGetOldFiles>(); }
};

// Text1 starts at the home folder and Text2 at the program folder, each ending in "/". COPY FILES
// stays disabled until a box is ticked, and ticking Check2 unticks Check1 and resets Text1,
// discarding "/elsewhere/".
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
    // The picker opens with CallerCode 10, and its Command1 delivers the chosen folder back into
    // Text1 with a trailing "/".
    EXPECT_EQ(app->M().CallerCode, 10);
    auto* picker = app->forms().Find<frmFileFinder>();
    ASSERT_NE(picker, nullptr);
    picker->ChangeFolder(QString::fromStdString(oldSet.Path()));
    Click("frmFileFinder", "Command1");
    Settle();
    EXPECT_EQ(page.Text1->text().toStdString(), oldSet.Path() + "/");
    page.Text1->setText(QString::fromStdString(oldSet.Path()));

    // A successful run shows DONE, clears Labels 6, 7 and 9, and raises no message box.
    page.Command2->click();
    EXPECT_EQ(page.Label5->text(), "DONE.....CLICK EXIT");
    for (QLabel* l : {page.Label6, page.Label7, page.Label9}) EXPECT_EQ(l->text(), "");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB3.TXT")[0], 86, 6), "060112");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Unticking leaves COPY FILES enabled; with neither box ticked it does nothing.
    const auto after = Snapshot(folder);
    // Unticking Check2 leaves neither box ticked. Rewriting both sets then shows that COPY FILES
    // writes nothing, because the blank new set differs from the carried snapshot taken before.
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
    // A second App opened on newSet runs as another copy using that folder. Once it is reset and
    // the events settle, the same click carries the files.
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
    // Two lock names are tried: another copy's ZELK.LOCK and the copy run's own lock file. Each is
    // replaced by a named pipe in a fresh new set.
    TempFolder oldSet;
    WriteSet(oldSet, "060112", false);
    for (const std::string name : {"ZELK.LOCK", "ZELK.COPY.LOCK"}) {
        SCOPED_TRACE(name);
        TempFolder newSet;
        WriteSet(newSet, "", true);
        const std::string pipe = newSet.File(name);
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
        const auto before = Snapshot(newSet);
        // The folder's file names are recorded so the check below can show that no file, lock or
        // otherwise, was created or left behind.
        const auto names = testkit::FolderNames(newSet.Path());
        scripted.messages->shown.clear();
        frmGetOldFiles& page = Open();
        if (!page.Check2->isChecked()) page.Check2->click();
        page.Text1->setText(QString::fromStdString(oldSet.Path()));
        page.Text2->setText(QString::fromStdString(newSet.Path()));
        // Command2 is clicked inside WaitedOn with the pipe's path, and WaitedOn must report
        // false.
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

// Each box over a set of each layout, as a user meets them: the wrong box is said, naming the file, and
// changes nothing; the right one carries.
TEST_F(OldFilesPage, CopyFilesSaysWhichBoxASetOfTheOtherLayoutNeeds)
{
    // The steps run in order on one page over the same new set. A box is clicked only if it is
    // unticked, and ticking one unticks the other, so each step runs under exactly the box it
    // names.
    TempFolder older, current;
    WriteLayoutSet(older, true);
    WriteLayoutSet(current, false);
    WriteSet(folder, "", true);
    frmGetOldFiles& page = Open();
    auto copyFiles = [&](QCheckBox* box, const TempFolder& source) {
        if (!box->isChecked()) box->click();
        page.Text1->setText(QString::fromStdString(source.Path() + "/"));
        scripted.messages->shown.clear();
        page.Command2->click();
    };
    struct Step {
        QCheckBox* box;
        const TempFolder& source;
        std::string said;  // empty: carried
        // The age column 134-140 shows which map carried: blanks under the current map, "45-2009"
        // moved from 128 under the older one.
        std::string age;   // then the age at 134-140 of the member of ZELKDB3.TXT
    };
    const std::vector<Step> steps = {
        {page.Check1, current,
         current.File("ZELKDB1.TXT") + " holds a line longer than a line of Ver.3.xx or Ver.4.xx can be (line 1, 244 "
                                       "columns of at most 232): these member files are of Ver.5.xx. Tick the box for "
                                       "Ver.5.xx and COPY FILES again.\n\nNo file was changed.",
         ""},
        {page.Check2, current, "", "       "},
        {page.Check2, older,
         older.File("ZELKDB1.TXT") + " holds an age in columns 128-134 (line 1: 45-2009), where Ver.3.xx and Ver.4.xx "
                                     "keep it and Ver.5.xx keeps the 2M date: these member files are of Ver.3.xx or "
                                     "Ver.4.xx. Tick the box for Ver.3.xx or Ver.4.xx and COPY FILES again.\n\nNo file "
                                     "was changed.",
         ""},
        {page.Check1, older, "", "45-2009"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.box->text().toStdString() + " over " + step.source.Path());
        const auto before = Snapshot(folder);
        copyFiles(step.box, step.source);
        if (!step.said.empty()) {
            EXPECT_EQ(scripted.messages->Texts(), QStringList{QString::fromStdString(step.said)});
            EXPECT_EQ(page.Label5->text(), "");
            EXPECT_EQ(Snapshot(folder), before);
            continue;
        }
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        EXPECT_EQ(page.Label5->text(), "DONE.....CLICK EXIT");
        const std::string line = folder.ReadLines("ZELKDB3.TXT")[0];
        EXPECT_EQ(Col(line, 86, 6), "060112");
        EXPECT_EQ(Col(line, 128, 6), "      ");  // no 2M date is carried
        EXPECT_EQ(Col(line, 134, 7), step.age);
    }
}

// Clicking frmAddCabrillo's Option6 opens frmGetOldFiles over it and leaves Option6 unticked.
// Closing the copy page with Command1 leaves the log-reading page open.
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
