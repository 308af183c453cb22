/*
 * Tests the Dessane award rules and the application file built from them. Key helpers turn
 * MM-DD-YYYY and MMDDYY dates into YYYYMMDD keys and turn member numbers into four-digit keys.
 * QualifyDessane takes one member line, the rules (band index, join key, own Valdorian key) and
 * the entries already listed, and returns a 66-character entry or nothing. BuildDessaneApplication
 * reads the club files in a temporary folder and returns an 8-line heading plus 55 numbered slots,
 * filled with at most 55 members in file order and sorted by date. DessaneAlreadyCreated looks at
 * an existing file, and DessaneExplanation gives the text for a band.
 */
#include "RankFixture.h"
#include "awards/rank/DessaneApplication.h"
#include "store/Files.h"

#include <cstdio>
#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::rankfixture;
using testkit::MemberLineOf;

namespace {

// A fixed date keeps builds independent of the clock.
const Date Today{2024, 6, 15};
// The last field is the operator's own Valdorian date, in MM-DD-YYYY.
const DessaneForm Form{"JOHN SMITH", "K1ABC", "1234", "1 MAIN ST, TOWN, ST 12345", "01-15-2008"};

TEST(DessaneRules, KeysAndMemberKey)
{
    // MM-DD-YYYY is reordered to YYYYMMDD, so "06-15-2007" becomes "20070615"; an empty date
    // leaves only "20".
    EXPECT_EQ(DessaneJoinKey("06-15-2007"), "20070615");
    EXPECT_EQ(DessaneJoinKey(""), "20");
    EXPECT_EQ(DessaneValdorianKey("01-15-2008"), "20080115");
    // A six-digit MMDDYY contact date gets a "20" century: "063008" becomes "20080630".
    EXPECT_EQ(DessaneContactKey("063008"), "20080630");
    // MemberKey drops a letter suffix and leading spaces and pads to four digits: "123D" gives
    // "0123", "7" gives "0007", and "" or "V" give "0000". Five digits stay as they are.
    const std::pair<const char*, const char*> keys[] = {{"123D", "0123"}, {"0123V", "0123"}, {" 1234H", "1234"},
                                                        {"7", "0007"},    {"", "0000"},      {"V", "0000"},
                                                        {"12345", "12345"}};
    for (auto [number, key] : keys) EXPECT_EQ(MemberKey(number), key) << number;
}

// Rules of one line: join 01-01-2007, the operator's Valdorian 01-15-2008.
struct LineCase {
    const char* what;
    testkit::MemberFields member;
    // 1 means all bands; any other value picks one band, as 3 gives the 80M label, 6 the 20M label
    // and 11 60M in the cases below.
    int band;
    const char* date;  // "" when no entry
    // The band name padded to four characters, which ends the entry.
    const char* label;
};

TEST(DessaneRules, WhichContactsCount)
{
    // Every member has number 0100V and state ONTARIO. The optional valdorian is that member's own
    // Valdorian date in MMDDYY, and the text "MMDDYY" gives no entry.
    const auto line = [](const char* call, std::vector<std::pair<int, std::string>> bands, const char* valdorian = "") {
        return testkit::MemberFields{.call = call, .number = "0100V", .name = "X", .state = "ONTARIO",
                                   .bands = std::move(bands), .valdorian = valdorian};
    };
    // Trace of the first case: 160M on 12-31-06 is before the 2007-01-01 join, so the 40M contact
    // of 03-01-08 gives date 2008-03-01 and label "40  ". A contact on the operator's own
    // Valdorian date counts on all bands but not on one band, and a day later it counts on one
    // band too. K9QVN counts only up to 11-01-08, and a late 160M contact keeps his all-bands line
    // out. K2QXY counts in January 2008 but not in February.
    const LineCase cases[] = {
        {"160M before join, 40M after", line("W1A", {{B160, "123106"}, {B40, "030108"}}), 1, "2008-03-01", "40  "},
        {"20M first in the line", line("W1A", {{B20, "031510"}, {B60, "030108"}}), 1, "2010-03-15", "20  "},
        {"before the start date", line("W1A", {{B20, "022807"}}), 1, "", ""},
        {"on the own Valdorian date, all bands", line("W1A", {{B20, "011508"}}), 1, "2008-01-15", "20  "},
        {"on the own Valdorian date, one band", line("W1A", {{B20, "011508"}}), 6, "", ""},
        {"a day after it, one band", line("W1A", {{B20, "011608"}}), 6, "2008-01-16", "20  "},
        {"before the member's Valdorian", line("W1A", {{B20, "050108"}}, "050208"), 1, "", ""},
        {"on the member's Valdorian", line("W1A", {{B20, "050208"}}, "050208"), 1, "2008-05-02", "20  "},
        {"placeholder Valdorian date", line("W1A", {{B20, "050208"}}, "MMDDYY"), 1, "", ""},
        {"K9QVN on the last day", line("K9QVN", {{B20, "110108"}}), 1, "2008-11-01", "20  "},
        {"K9QVN a day late", line("K9QVN", {{B20, "110208"}}), 1, "", ""},
        {"K9QVN late on 160M keeps the line out", line("K9QVN", {{B160, "110208"}, {B80, "100108"}}), 1, "", ""},
        {"K9QVN one band inside", line("K9QVN", {{B160, "110208"}, {B80, "100108"}}), 3, "2008-10-01", "80  "},
        {"K2Q in January 2008", line("K2QXY", {{B20, "012008"}}), 1, "2008-01-20", "20  "},
        {"K2Q in February", line("K2QXY", {{B20, "020108"}}), 1, "", ""},
        {"60M is band 11", line("W1A", {{B60, "030108"}}), 11, "2008-03-01", "60  "},
    };
    // Band 1, join 2007-01-01, own Valdorian 2008-01-15; each case copies these and changes only
    // the band.
    const DessaneRules all{1, DessaneJoinKey("01-01-2007"), DessaneValdorianKey("01-15-2008")};
    for (const LineCase& c : cases) {
        DessaneRules rules = all;
        rules.bandIndex = c.band;
        // An empty listed set means nothing has been taken yet.
        auto entry = QualifyDessane(MemberLineOf(c.member), rules, {});
        if (*c.date == 0) {
            EXPECT_FALSE(entry) << c.what;
            continue;
        }
        ASSERT_TRUE(entry) << c.what;
        // Entry layout: date at offsets 0-9, state column at 49-58, band label at 62-65, 66
        // characters in all.
        EXPECT_EQ(entry->size(), 66u) << c.what;
        EXPECT_EQ(entry->substr(0, 10), c.date) << c.what;
        EXPECT_EQ(entry->substr(62), c.label) << c.what;
        // One band writes two state columns only.
        EXPECT_EQ(entry->substr(49, 10), c.band == 1 ? "ONTARIO   " : "ON        ") << c.what;
    }
    // The start date alone: with no join date and an early Valdorian date.
    const DessaneRules early{1, DessaneJoinKey(""), "20000101"};
    EXPECT_FALSE(QualifyDessane(MemberLineOf(line("W1A", {{B20, "022807"}})), early, {}));
    EXPECT_TRUE(QualifyDessane(MemberLineOf(line("W1A", {{B20, "030107"}})), early, {}));
    // A member whose key is already listed gives no entry.
    const std::string listed = *QualifyDessane(MemberLineOf(line("W1A", {{B20, "030108"}})), all, {});
    testkit::MemberFields again = line("W9Z", {{B20, "030108"}});
    again.number = "100D";
    EXPECT_FALSE(QualifyDessane(MemberLineOf(again), all, {listed}));
}

TEST(DessaneApplication, AllBandsAndOneBandFromTheFiveFilesLineForLine)
{
    testkit::TempFolder folder;
    WriteClub(folder);
    // Band 1 is compared line for line with the fixture's DessaneAllBands text.
    DessaneApplication app = BuildDessaneApplication(folder.Path(), Form, 1, Today);
    EXPECT_EQ(app.lines, DessaneAllBands());
    // 63 lines with only 5 entries: the 8 heading lines plus all 55 slots, including the empty
    // ones.
    EXPECT_EQ(app.lines.size(), 63u);
    EXPECT_EQ(app.entries, 5u);
    app = BuildDessaneApplication(folder.Path(), Form, 6, Today);
    // Band 6 is compared with the fixture's Dessane20 text.
    EXPECT_EQ(app.lines, Dessane20());
    EXPECT_EQ(app.entries, 2u);
    // The heading's first line is 64 characters for all bands; every slot line of an entry 73.
    EXPECT_EQ(DessaneAllBands()[0].size(), 64u);
    EXPECT_EQ(DessaneAllBands()[8].size(), 73u);
}

TEST(DessaneApplication, FiftyFiveSlotsAtMostInFileOrderThenByDate)
{
    testkit::TempFolder folder;
    folder.WriteLines("ZELK.CFG", ConfigLines());
    std::vector<std::string> lines;
    // For i=0 the date is "120114" (month 12, year 14); for i=59 it is "010110". Later lines
    // therefore carry earlier dates.
    for (int i = 0; i < 60; ++i) {  // dates run backwards, so the sort has work to do
        char date[8];
        std::snprintf(date, sizeof date, "%02d01%02d", (59 - i) % 12 + 1, 10 + (59 - i) / 12);
        lines.push_back(MemberLineOf({.call = "K" + std::to_string(100 + i), .number = std::to_string(1000 + i) + "V",
                                      .bands = {{B40, date}}}));
    }
    folder.WriteLines("ZELKDB2.TXT", lines);
    DessaneApplication app = BuildDessaneApplication(folder.Path(), Form, 1, Today);
    // Only the first 55 members in file order, K100 to K154, are kept; K155 to K159 are left out,
    // although their dates are earlier.
    ASSERT_EQ(app.entries, 55u);
    ASSERT_EQ(app.lines.size(), 63u);
    // The slot number is left-justified in four characters.
    EXPECT_EQ(app.lines[8].substr(0, 4), "1   ");
    // K154 (i=54) has 06-01-10, the earliest date among those kept, so it takes slot 1; K100's
    // 12-01-14 takes slot 55.
    EXPECT_EQ(app.lines[8].substr(20, 4), "K154");  // the latest member found comes first by date
    EXPECT_EQ(app.lines[62].substr(0, 4), "55  ");
    EXPECT_EQ(app.lines[62].substr(20, 4), "K100");
}

TEST(DessaneApplication, AlreadyCreatedLooksAtTheFiftiethSlot)
{
    testkit::TempFolder folder;
    // Only the path is made here; the file is not written yet.
    const std::string path = folder.File("K1ABC-DESSANE.TXT");
    EXPECT_FALSE(DessaneAlreadyCreated(path));  // missing
    // Builds a full application text with n filled slots, each number padded to four characters.
    auto withEntries = [](std::size_t n) {
        std::vector<std::string> filled;
        for (std::size_t k = 1; k <= n; ++k)
            filled.push_back(std::to_string(k) + std::string(4 - std::to_string(k).size(), ' ') +
                            "   2008-01-15   VE3XX         0300V    PIERRE       ONTARIO      6   ");
        return DessaneApplicationOf("All Bands", filled);
    };
    // The heading's address holds commas, which no longer move the test.
    WriteTextLines(path, withEntries(49));
    // 49 filled slots give false and 50 give true: the check reads the fiftieth slot.
    EXPECT_FALSE(DessaneAlreadyCreated(path));
    WriteTextLines(path, withEntries(50));
    EXPECT_TRUE(DessaneAlreadyCreated(path));
    WriteTextLines(path, withEntries(55));
    EXPECT_TRUE(DessaneAlreadyCreated(path));
    // A file too short to reach that slot gives false.
    WriteTextLines(path, {"short", "file"});
    EXPECT_FALSE(DessaneAlreadyCreated(path));
}

TEST(DessaneApplication, ExplanationFollowsTheBand)
{
    EXPECT_EQ(DessaneExplanation("K1ABC", 1),
              "This will create an e-mailable text-file named K1ABC-DESSANE.TXT from the qsos recorded in this program.  "
              "This is your standard Dessane application.  The file is located in the ZELK Folder at:");
    // Band 2 gives the 160M text, matched character for character.
    EXPECT_EQ(DessaneExplanation("K1ABC", 2),
              "This will create an e-mailable text-file namedK1ABC- DESSANE160.TXT from the qsos recorded in this program.  "
              "This is your 160M Dessane application.  The file is located in the ZELK Folder at:");
    // A slash in the call becomes an underscore in the file name, and band 11 names 60M.
    EXPECT_NE(DessaneExplanation("VE3/K1ABC", 11).find("named VE3_K1ABC-DESSANE60.TXT from"), std::string::npos);
    EXPECT_NE(DessaneExplanation("K1ABC", 11).find("your 60M Dessane"), std::string::npos);
}

}  // namespace
