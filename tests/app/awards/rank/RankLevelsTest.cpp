/*
 * Tests the rank-level rules for Dessane and Halvern applications. These cover counting entries
 * and naming the level reached, mapping file-list rows to bands and file names, and judging
 * whether a first application is complete. They also cover the add run that appends qualifying
 * club members. GrowApplication works on lines in memory, while RunAddRun reads the operator's
 * file, grows it and writes it back, and leaves the file unchanged when it refuses or a member
 * file cannot be read. A seeded test compares GrowApplication with the reference procedure across
 * bands and own dates.
 */
#include "RankFixture.h"
#include "RankReference.h"
#include "awards/rank/RankLevels.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>

using namespace zelk;
using namespace zelk::rankfixture;
using testkit::MemberLineOf;

namespace {

// Seed 7 is fixed, so every case here uses the same generated entries. bareSlots are numbered
// slots without an entry, and they are not counted, as the 52-and-3 case shows.
std::vector<std::string> Application(int entries, int bareSlots = 0)
{
    return reference::RandomApplication(7, entries, bareSlots);
}

TEST(RankLevels, StatusFromTheLastLongLineAndTheLineCount)
{
    struct Case {
        LevelRank rank;
        std::vector<std::string> lines;
        int entries;
        const char* level;  // "" when the box keeps its text
    };
    std::vector<std::string> oddEnd = Application(60);
    oddEnd.push_back("abc");  // neither two characters nor an entry
    // The cases sit on level edges. For Dessane, 99 entries still give DESSANE and 100 give
    // DESSANEX2, so 499 gives X9 and 520 gives X10. For Halvern, 199 give NONE, 205 give HALVERN
    // and 1300 give X6. The file with 52 entries and 3 bare slots gives NONE although it has 55
    // numbered slots.
    const Case cases[] = {
        {LevelRank::Dessane, Application(55), 55, "DESSANE"},
        {LevelRank::Dessane, Application(52, 3), 52, "NONE"},
        {LevelRank::Dessane, Application(99), 99, "DESSANE"},
        {LevelRank::Dessane, Application(100), 100, "DESSANEX2"},
        {LevelRank::Dessane, Application(499), 499, "DESSANEX9"},
        {LevelRank::Dessane, Application(520), 520, "DESSANEX10"},
        {LevelRank::Dessane, oddEnd, 61, ""},
        {LevelRank::Halvern, Application(199), 199, "NONE"},
        {LevelRank::Halvern, Application(205), 205, "HALVERN"},
        {LevelRank::Halvern, Application(1300), 1300, "HALVERNX6"},
        {LevelRank::Halvern, Application(2000), 2000, "HALVERNX10"},
    };
    for (const Case& c : cases) {
        const LevelStatus status = CheckLevelStatus(c.rank, c.lines);
        EXPECT_EQ(status.entries, c.entries) << c.lines.size();
        EXPECT_EQ(status.level.value_or(""), c.level) << c.lines.size();
    }
    // A Halvern file counts lines of more than three characters only.
    std::vector<std::string> lines = Application(205);
    // "abc" has exactly three characters, so Halvern skips it while Dessane counts it as a 206th
    // entry.
    lines.push_back("abc");
    EXPECT_EQ(CheckLevelStatus(LevelRank::Halvern, lines).entries, 205);
    EXPECT_EQ(CheckLevelStatus(LevelRank::Dessane, lines).entries, 206);

    // The add-run numbers sit eight above the status numbers, matching the eight heading lines.
    // Dessane starts at 58 (50 entries) and reaches X2 at 108 (100 entries), and Halvern reaches
    // X2 at 408 (400 entries).
    EXPECT_EQ(AddRunLevel(LevelRank::Dessane, 57), std::nullopt);
    EXPECT_EQ(AddRunLevel(LevelRank::Dessane, 58), "DESSANE");
    EXPECT_EQ(AddRunLevel(LevelRank::Dessane, 107), "DESSANE");
    EXPECT_EQ(AddRunLevel(LevelRank::Dessane, 108), "DESSANEX2");
    EXPECT_EQ(AddRunLevel(LevelRank::Halvern, 407), "HALVERN");
    EXPECT_EQ(AddRunLevel(LevelRank::Halvern, 408), "HALVERNX2");
    EXPECT_EQ(AddRunLevel(LevelRank::Halvern, 2008), "HALVERNX10");
    // A level with no X suffix, NONE, empty text and a lone space all give 0.
    const std::pair<const char*, int> numbers[] = {{"NONE", 0}, {"DESSANE", 0}, {"", 0}, {" ", 0},
                                                   {"DESSANEX2", 2}, {"HALVERNX10", 10}};
    for (auto [text, n] : numbers) EXPECT_EQ(LevelNumber(text), n) << text;
    EXPECT_EQ(LastLevelNotice(LevelRank::Dessane), "DESSANEX10 IS THE LAST DESSANEx AWARD");
    EXPECT_EQ(LastLevelNotice(LevelRank::Halvern), "HALVERNX10 IS THE LAST HALVERNx AWARD");
}

TEST(RankLevels, FileListRowsRunWithSixtyMetresThird)
{
    // Row 0 is all bands, rows 1 and 2 are 160M and 80M, and row 3 is band 11 (60M). Bands 4 to
    // 10, 12 and 13 follow, and LevelRowOfBand must undo LevelRowBand for every row.
    const int bands[] = {1, 2, 3, 11, 4, 5, 6, 7, 8, 9, 10, 12, 13};
    for (int row = 0; row < LevelRows; ++row) {
        EXPECT_EQ(LevelRowBand(row), bands[row]);
        EXPECT_EQ(LevelRowOfBand(bands[row]), row);
    }
    // LevelRowText and LevelRowPath take a row, so row 3 gives the 60M file and row 11 gives band
    // 12, the 6M file. RankFileTitle takes a band number instead. Dessane writes 160M with no
    // space before the band, while Halvern puts a space before each band shown.
    EXPECT_EQ(LevelRowText(LevelRank::Dessane, 3), "File Selected: DESSANE60.TXT");
    EXPECT_EQ(LevelRowText(LevelRank::Halvern, 0), "File Selected: HALVERN.TXT");
    EXPECT_EQ(LevelRowPath("/z", "K1ABC", LevelRank::Halvern, 11), "/z/K1ABC-HALVERN6.TXT");
    EXPECT_EQ(RankFileTitle(LevelRank::Dessane, 1), " DESSANE TEXT-FILE");
    EXPECT_EQ(RankFileTitle(LevelRank::Dessane, 2), " DESSANE160M TEXT-FILE");
    EXPECT_EQ(RankFileTitle(LevelRank::Halvern, 3), " HALVERN 80M TEXT-FILE");
    EXPECT_EQ(RankFileTitle(LevelRank::Halvern, 11), " HALVERN 60M TEXT-FILE");
}

TEST(RankLevels, CompletenessOfTheFirstApplication)
{
    // Dessane needs 50 entries among its 55 slots. Setting index 39, entry slot 32 after the
    // heading, back to its bare number leaves a gap with entries after it, and that fails although
    // 54 entries remain. Halvern needs 200 entries.
    EXPECT_TRUE(FirstApplicationComplete(LevelRank::Dessane, Application(50, 5)));
    EXPECT_FALSE(FirstApplicationComplete(LevelRank::Dessane, Application(49, 6)));
    std::vector<std::string> gap = Application(55);
    gap[39] = "32";
    EXPECT_FALSE(FirstApplicationComplete(LevelRank::Dessane, gap));
    EXPECT_TRUE(FirstApplicationComplete(LevelRank::Halvern, Application(200)));
    EXPECT_FALSE(FirstApplicationComplete(LevelRank::Halvern, Application(199)));
}

TEST(RankLevels, HalvernAddRunOnTheClub)
{
    testkit::TempFolder folder;
    WriteThirdRankClub(folder);
    std::vector<std::string> lines = HalvernHeading("All Bands");
    for (int k = 1; k <= 200; ++k)
        lines.push_back(EntryLine(k, "2014-01-01", "KZ" + std::to_string(k), std::to_string(3000 + k) + "D", "OLD", "TX", "20"));
    lines.push_back(EntryLine(201, "2014-01-01", "W2DUP", "0840H", "VIC", "BC", "20"));  // VE7DX's number
    // Band 1 is all bands, and the empty own date applies no date limit of the operator's own.
    const LevelRules rules{LevelRank::Halvern, 1, ""};
    const AddRunResult grown = GrowApplication(folder.Path(), rules, lines);
    // AD4D's 40M, K5HH's 80M (160M was a day early) and N7LATE's 40M (80M was before his Dessane date);
    // not K3QRP and VE7DX (no Dessane date), W2DUP (K5HH's number), W6MM (placeholder date).
    EXPECT_EQ(grown.added, 3u);
    // The result is 8 heading lines plus 201 existing and 3 new entries. The new entries are not
    // simply appended: two land before the existing ones and the list is renumbered, so KZ1
    // becomes entry 3 at index 10.
    ASSERT_EQ(grown.lines.size(), 8u + 204u);
    EXPECT_EQ(grown.lines[8], EntryLine(1, "2014-10-05", "AD4D", "0700D", "DORA", "FL", "40"));
    EXPECT_EQ(grown.lines[9], EntryLine(2, "2013-08-01", "K5HH", "0800H", "HANK", "TX", "80"));
    // Column 20 is where EntryLine puts the call, 11 characters wide.
    EXPECT_EQ(grown.lines[10].substr(20, 11), "KZ1        ");
    EXPECT_EQ(grown.lines[210], EntryLine(203, "2014-03-01", "N7LATE", "0820D", "LATE", "OR", "40"));
    EXPECT_EQ(grown.lines[211].substr(20, 5), "W2DUP");

    // One band from the row: 80M gives K5HH only, with his two state columns.
    const AddRunResult eighty = GrowApplication(folder.Path(), {LevelRank::Halvern, 3, ""}, lines);
    EXPECT_EQ(eighty.added, 1u);
    // The own Dessane x8 date limits every column.
    const AddRunResult late = GrowApplication(folder.Path(), {LevelRank::Halvern, 1, "20140201"}, lines);
    EXPECT_EQ(late.added, 3u);  // AD4D's 40M, N7LATE's 40M, and W2DUP's 20M now that K5HH is not added
}

TEST(RankLevels, AddRunWritesOnceOrLeavesTheFileAsItWas)
{
    testkit::TempFolder folder;
    WriteThirdRankClub(folder);
    const std::string path = folder.File("K1ABC-HALVERN.TXT");
    const LevelRules rules{LevelRank::Halvern, 1, ""};
    // A missing file, an empty file and a file with fewer than 200 entries are refused in turn.
    // The incomplete file must be byte-for-byte unchanged after the refusal.
    EXPECT_EQ(RunAddRun(folder.Path(), path, rules).outcome, AddRunOutcome::Missing);
    folder.Write("K1ABC-HALVERN.TXT", "");
    EXPECT_EQ(RunAddRun(folder.Path(), path, rules).outcome, AddRunOutcome::Empty);
    WriteTextLines(path, Application(199));
    const std::string incomplete = folder.Read("K1ABC-HALVERN.TXT");
    EXPECT_EQ(RunAddRun(folder.Path(), path, rules).outcome, AddRunOutcome::Incomplete);
    EXPECT_EQ(folder.Read("K1ABC-HALVERN.TXT"), incomplete);

    WriteTextLines(path, Application(1300));
    const std::string before = folder.Read("K1ABC-HALVERN.TXT");
    const std::string db5 = folder.Read("ZELKDB5.TXT");
    std::remove(folder.File("ZELKDB5.TXT").c_str());
    // With a directory in place of a member file, reading it throws FileError after the earlier
    // files have already yielded members. The application file must still match its earlier
    // contents, so nothing is written partway through the run.
    ASSERT_EQ(::mkdir(folder.File("ZELKDB5.TXT").c_str(), 0700), 0);  // cannot be read, after others qualified
    EXPECT_THROW(RunAddRun(folder.Path(), path, rules), FileError);
    EXPECT_EQ(folder.Read("K1ABC-HALVERN.TXT"), before);
    ::rmdir(folder.File("ZELKDB5.TXT").c_str());
    folder.Write("ZELKDB5.TXT", db5);
    // With the member file restored, the run adds three entries, and the file on disk holds
    // exactly the lines it returned.
    const AddRun run = RunAddRun(folder.Path(), path, rules);
    ASSERT_EQ(run.outcome, AddRunOutcome::Done);
    EXPECT_EQ(run.result.added, 3u);
    EXPECT_EQ(folder.ReadLines("K1ABC-HALVERN.TXT"), run.result.lines);
    EXPECT_EQ(RunAddRun(folder.Path(), path, rules).result.added, 0u);  // a second run adds nothing
}

TEST(RankLevels, BlankLinesLeftByHandEditingAreNoEntries)
{
    // Kept, a blank line would sort first as a numbered empty entry, and the next add run would refuse the file.
    testkit::TempFolder folder;
    WriteThirdRankClub(folder);
    const std::string path = folder.File("K1ABC-HALVERN.TXT");
    const LevelRules rules{LevelRank::Halvern, 1, ""};
    std::vector<std::string> edited = Application(205);
    // clean is computed before the edits, so matching it proves that the whitespace-only line and
    // the empty last line are dropped rather than kept as entries.
    const AddRunResult clean = GrowApplication(folder.Path(), rules, edited);
    edited.insert(edited.begin() + 210, "   ");  // past the first 200 entries
    edited.push_back("");
    WriteTextLines(path, edited);
    const AddRun run = RunAddRun(folder.Path(), path, rules);
    ASSERT_EQ(run.outcome, AddRunOutcome::Done);
    EXPECT_EQ(run.result.lines, clean.lines);
    // The file written by the first run must be accepted again rather than refused.
    EXPECT_EQ(RunAddRun(folder.Path(), path, rules).outcome, AddRunOutcome::Done);
}

TEST(RankLevels, SameFilesAsThePlainProcedureOnRandomClubsAndApplications)
{
    // Four seeds each build a 150-member club. The Dessane application has 52 entries and 3 bare
    // slots, and the Halvern one has 260 entries. Each is checked on all bands, 160M, 60M and 2M,
    // with and without an own date. The where string names the failing combination.
    for (unsigned seed = 1; seed <= 4; ++seed) {
        testkit::TempFolder folder;
        reference::WriteRandomClub(folder, seed, 150);
        const std::vector<std::string> dessane = reference::RandomApplication(seed, 52, 3);
        const std::vector<std::string> halvern = reference::RandomApplication(seed + 10, 260);
        for (int band : {1, 2, 11, 13}) {
            for (const char* own : {"", "20140301"}) {
                const std::string where = "seed " + std::to_string(seed) + " band " + std::to_string(band) + " own " + own;
                EXPECT_EQ(GrowApplication(folder.Path(), {LevelRank::Dessane, band, own}, dessane).lines,
                          reference::AddRun(false, folder.Path(), dessane, band, own))
                    << where;
                EXPECT_EQ(GrowApplication(folder.Path(), {LevelRank::Halvern, band, own}, halvern).lines,
                          reference::AddRun(true, folder.Path(), halvern, band, own))
                    << where;
            }
        }
    }
}

TEST(RankLevels, OwnKeysAndMemberKeys)
{
    // MM-DD-YYYY becomes YYYYMMDD, and empty input stays empty.
    EXPECT_EQ(LevelOwnKey(LevelRank::Dessane, "01-01-2010"), "20100101");
    EXPECT_EQ(LevelOwnKey(LevelRank::Dessane, ""), "");
    EXPECT_EQ(LevelOwnKey(LevelRank::Halvern, "08-15-2014"), "20140815");
    // Dessane keys drop the suffix letter and pad the number, so "123D" and "0123H" are the same
    // member and "1234V" becomes "1234". Halvern keys keep V but treat H and D alike.
    EXPECT_EQ(LevelMemberKey(LevelRank::Dessane, "123D"), LevelMemberKey(LevelRank::Dessane, "0123H"));
    EXPECT_EQ(LevelMemberKey(LevelRank::Dessane, "1234V"), "1234");
    EXPECT_EQ(LevelMemberKey(LevelRank::Halvern, "1234V"), "1234V");
    EXPECT_EQ(LevelMemberKey(LevelRank::Halvern, "1234H"), LevelMemberKey(LevelRank::Halvern, "1234D"));
}

}  // namespace
