#include "RankFixture.h"
#include "RankReference.h"
#include "awards/rank/DessaneApplication.h"
#include "awards/rank/HalvernApplication.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace zelk;
using namespace zelk::rankfixture;
using testkit::MemberLineOf;

namespace {

// A fixed date keeps builds independent of the clock.
const Date Today{2024, 6, 15};
const HalvernForm Form{"JOHN SMITH", "K1ABC", "1234", "1 MAIN ST, TOWN, ST 12345"};

TEST(HalvernRules, OnlyARealDateInTheDateBox)
{
    // Only exact MM-DD-YYYY with dashes passes, with a real month and day; leap days pass in 2024
    // and 2000 but not in 2023 or 1900, and year 0000 is accepted.
    const std::pair<const char*, bool> boxes[] = {
        {"06-01-2013", true},  {"12-31-2099", true},  {"01-01-0000", true}, {"6-1-2013", false},  {"2014-01-05", false},
        {"13-01-2013", false}, {"00-10-2013", false}, {"01-32-2013", false}, {"01-00-2013", false}, {"01/01/2013", false},
        {"01-01-20a3", false}, {"", false},           {"01-01-20133", false}, {"02-29-2024", true},
        {"02-29-2000", true},  {"02-29-2023", false}, {"02-29-1900", false}, {"04-31-2024", false}, {"04-30-2024", true}};
    for (auto [box, valid] : boxes) EXPECT_EQ(IsMmDdYyyyDate(box), valid) << box;
    // The box is reordered to YYYYMMDD.
    EXPECT_EQ(DateBoxKey("06-01-2013"), "20130601");
}

// One line's rules: join 01-01-2012, the operator's Dessane x8 date as given.
TEST(HalvernRules, WhichContactsCount)
{
    struct Case {
        const char* what;
        testkit::MemberFields member;
        int band;
        // The operator's date box text, passed through DateBoxKey.
        const char* ownDate;
        const char* date;  // "" when no entry
        const char* label;
    };
    // Every member has number 0100D. The optional dessane is that member's own Dessane date in
    // MMDDYY, and the text "MMDDYY" gives no entry.
    const auto line = [](const char* call, std::vector<std::pair<int, std::string>> bands, const char* dessane = "") {
        return testkit::MemberFields{.call = call, .number = "0100D", .name = "X", .state = "ONTARIO",
                                   .bands = std::move(bands), .dessane = dessane};
    };
    // Trace: 08-01-13 counts and 07-31-13 does not, even with an own date of 01-01-2013, so the
    // start is 2013-08-01. A later own date raises that floor. In the column cases, 160M
    // (07-31-13) is below the floor and 80M (08-01-13) is taken. When the member's Dessane date of
    // 08-15-13 is after 80M, no entry comes and the later 40M column is not used. K9QVN counts on
    // all bands; K9QVNA and K3QX give nothing on one band.
    const Case cases[] = {
        {"on the start date", line("W1A", {{B20, "080113"}}), 1, "01-01-2013", "2013-08-01", "20  "},
        {"a day before it", line("W1A", {{B20, "073113"}}), 1, "01-01-2013", "", ""},
        {"on the own date after the start", line("W1A", {{B20, "090113"}}), 1, "09-01-2013", "2013-09-01", "20  "},
        {"a day before the own date", line("W1A", {{B20, "083113"}}), 1, "09-01-2013", "", ""},
        {"the first column past the floor", line("W1A", {{B160, "073113"}, {B80, "080113"}, {B40, "090113"}}, "010113"), 1,
         "06-01-2013", "2013-08-01", "80  "},
        {"his Dessane date after it: no later column", line("W1A", {{B160, "073113"}, {B80, "080113"}, {B40, "090113"}}, "081513"),
         1, "06-01-2013", "", ""},
        {"on his Dessane date", line("W1A", {{B20, "081513"}}, "081513"), 1, "", "2013-08-15", "20  "},
        {"placeholder Dessane date", line("W1A", {{B20, "081513"}}, "MMDDYY"), 1, "", "", ""},
        {"special station, all bands", line("K9QVN", {{B20, "081513"}}), 1, "", "2013-08-15", "20  "},
        {"special station, one band", line("K9QVNA", {{B20, "081513"}}), 6, "", "", ""},
        {"K3Q, one band", line("K3QX", {{B20, "081513"}}), 6, "", "", ""},
        {"one band on the own date", line("W1A", {{B40, "090113"}}), 4, "09-01-2013", "2013-09-01", "40  "},
        {"one band before the start", line("W1A", {{B40, "073113"}}), 4, "", "", ""},
        {"60M is band 11", line("W1A", {{B60, "090113"}}), 11, "", "2013-09-01", "60  "},
        {"one band, his Dessane date later", line("W1A", {{B60, "090113"}}, "100113"), 11, "", "", ""},
    };
    for (const Case& c : cases) {
        // The join key is 2012-01-01 in every case.
        const HalvernRules rules{c.band, DessaneJoinKey("01-01-2012"), DateBoxKey(c.ownDate)};
        auto entry = QualifyHalvern(MemberLineOf(c.member), rules, {});
        if (*c.date == 0) {
            EXPECT_FALSE(entry) << c.what;
            continue;
        }
        ASSERT_TRUE(entry) << c.what;
        EXPECT_EQ(entry->size(), 66u) << c.what;
        EXPECT_EQ(entry->substr(0, 10), c.date) << c.what;
        EXPECT_EQ(entry->substr(62), c.label) << c.what;
        EXPECT_EQ(entry->substr(49, 10), c.band == 1 ? "ONTARIO   " : "ON        ") << c.what;
    }
    // A join date of the 1900s reads as the 2090s: nothing counts on one band.
    const HalvernRules late{6, DessaneJoinKey("01-01-1995"), ""};
    EXPECT_FALSE(QualifyHalvern(MemberLineOf(line("W1A", {{B20, "090113"}})), late, {}));
    // A listed member gives nothing, whatever letter his number carries now.
    EXPECT_FALSE(QualifyHalvern(MemberLineOf(line("W1A", {{B20, "090113"}})), {1, "20", ""}, {"0100"}));
}

TEST(HalvernApplication, AllBandsAndOneBandFromTheFiveFilesLineForLine)
{
    testkit::TempFolder folder;
    WriteThirdRankClub(folder);
    // Date box 06-01-2013, all bands.
    HalvernApplication app = BuildHalvernApplication(folder.Path(), Form, "06-01-2013", 1, Today);
    std::vector<std::string> expected = HalvernHeading("All Bands");
    for (const char* entry : {
             "1      2014-10-05   AD4D          0700D    DORA         FL           40  ",
             "2      2015-05-01   K3QRP         0810D    QUINN        MD           20  ",
             "3      2013-08-01   K5HH          0800H    HANK         TX           80  ",
             "4      2016-02-01   VE7DX         0840D    VIC          BC           20  ",
         })
        expected.push_back(entry);
    // Entries are numbered in call order (AD4D, K3QRP, K5HH, VE7DX), and the number column keeps
    // each member's own letter, as in 0800H.
    EXPECT_EQ(app.lines, expected);
    EXPECT_EQ(app.entries, 4u);
    // The heading's first line is 58 characters.
    EXPECT_EQ(app.lines[0].size(), 58u);

    app = BuildHalvernApplication(folder.Path(), Form, "06-01-2013", 6, Today);
    expected = HalvernHeading("20M");
    for (const char* entry : {
             "1      2013-09-01   AD4D          0700D    DORA         FL           20  ",
             "2      2016-02-01   VE7DX         0840D    VIC          BC           20  ",
             "3      2015-06-01   W2DUP         0800D    HANK         TX           20  ",
         })
        expected.push_back(entry);
    EXPECT_EQ(app.lines, expected);
}

TEST(HalvernApplication, FirstTwoHundredThirteenInFileOrderOnePerMemberThenByCall)
{
    testkit::TempFolder folder;
    std::vector<std::string> lines;
    // 1234D and 1234H, 123H and 0123D are one member each: the first line counts.
    lines.push_back(MemberLineOf({.call = "ZZ1", .number = "1234D", .bands = {{B20, "090113"}}}));
    lines.push_back(MemberLineOf({.call = "ZZ2", .number = "1234H", .bands = {{B20, "090113"}}}));
    lines.push_back(MemberLineOf({.call = "ZZ3", .number = "123H", .bands = {{B20, "090113"}}}));
    lines.push_back(MemberLineOf({.call = "ZZ4", .number = "0123D", .bands = {{B20, "090113"}}}));
    lines.push_back(MemberLineOf({.call = "ZZ5", .number = "0124V", .bands = {{B20, "090113"}}}));
    lines.push_back(MemberLineOf({.call = "ZZ6", .number = "0125d", .bands = {{B20, "090113"}}}));
    // 230 more members, K1000 down to K771 with numbers 2000D to 2229D, each with one 40M contact.
    for (int i = 0; i < 230; ++i)
        lines.push_back(MemberLineOf({.call = "K" + std::to_string(1000 - i), .number = std::to_string(2000 + i) + "D",
                                      .bands = {{B40, "090113"}}}));
    folder.WriteLines("ZELKDB2.TXT", lines);
    // W1LATE sits in a later file, after the 213 limit is reached, and is left out.
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1LATE", .number = "9999D", .bands = {{B40, "090113"}}})});
    const HalvernApplication app = BuildHalvernApplication(folder.Path(), Form, "01-01-2013", 1, Today);
    ASSERT_EQ(app.entries, 213u);
    // 8 heading lines plus 213 entries.
    ASSERT_EQ(app.lines.size(), 8u + 213u);
    EXPECT_EQ(app.lines[8].substr(0, 4), "1   ");
    EXPECT_EQ(app.lines[8].substr(20, 11), "K1000      ");
    // String order puts "K790" straight after "K1000", since '1' sorts before '7'.
    EXPECT_EQ(app.lines[9].substr(20, 11), "K790       ");  // the 211th member found: K1000 .. K790
    EXPECT_EQ(app.lines[8 + 210].substr(20, 11), "K999       ");
    // ZZ1 and ZZ3 plus K1000 to K790 (211 members) make the 213. So ZZ5 (0124V) and ZZ6 (0125d)
    // gave no entry, and neither did the later duplicates ZZ2 and ZZ4.
    EXPECT_EQ(app.lines[8 + 211].substr(20, 11), "ZZ1        ");
    EXPECT_EQ(app.lines[8 + 212].substr(0, 4), "213 ");
    EXPECT_EQ(app.lines[8 + 212].substr(20, 11), "ZZ3        ");
}

TEST(HalvernApplication, CreatedOnlyWhenLine208HoldsAnEntry)
{
    testkit::TempFolder folder;
    const std::string path = folder.File("K1ABC-HALVERN.TXT");
    EXPECT_FALSE(HalvernAlreadyCreated(path));
    auto withEntries = [](int n, const std::string& address) {
        std::vector<std::string> lines = HalvernHeading("All Bands");
        lines[3] = "        Address: " + address;
        for (int k = 1; k <= n; ++k) lines.push_back(EntryLine(k, "2013-09-01", "W1A", "0100D", "X", "ON", "20"));
        return lines;
    };
    // An address with commas and one without give the same results.
    for (const char* address : {"1 MAIN ST", "1 MAIN ST, TOWN, ST 12345, USA"}) {
        WriteTextLines(path, withEntries(198, address));
        EXPECT_FALSE(HalvernAlreadyCreated(path)) << address;
        WriteTextLines(path, withEntries(199, address));
        EXPECT_FALSE(HalvernAlreadyCreated(path)) << address;
        WriteTextLines(path, withEntries(200, address));
        EXPECT_TRUE(HalvernAlreadyCreated(path)) << address;
        WriteTextLines(path, withEntries(1300, address));
        EXPECT_TRUE(HalvernAlreadyCreated(path)) << address;
    }
    std::vector<std::string> shortLine = withEntries(200, "x");
    shortLine[207] = "200";
    WriteTextLines(path, shortLine);
    EXPECT_FALSE(HalvernAlreadyCreated(path));
}

TEST(HalvernApplication, UnreadableMemberFileIsAFailureAndMissingOnesAreEmpty)
{
    testkit::TempFolder folder;
    // An empty folder, with no ZELK.CFG and no member files, gives the heading alone.
    const HalvernApplication none = BuildHalvernApplication(folder.Path(), Form, "06-01-2013", 1, Today);
    EXPECT_EQ(none.lines, HalvernHeading("All Bands"));  // no ZELK.CFG, no member files
    // A directory named ZELKDB3.TXT cannot be read as a file, and the build reports this by
    // throwing FileError.
    ASSERT_EQ(::mkdir(folder.File("ZELKDB3.TXT").c_str(), 0700), 0);
    EXPECT_THROW(BuildHalvernApplication(folder.Path(), Form, "06-01-2013", 1, Today), FileError);
}

TEST(HalvernApplication, SameEntriesAsThePlainProcedureOnRandomClubs)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        testkit::TempFolder folder;
        // Odd seeds write 60 members and even seeds 400, so both sides of the 213 limit are
        // checked.
        reference::WriteRandomClub(folder, seed, seed % 2 ? 60 : 400);  // below and beyond 213 entries
        // Every third seed joins on 06-01-2014, after both date boxes.
        const char* join = seed % 3 ? "01-01-2012" : "06-01-2014";
        // The join date is the ninth line of ZELK.CFG.
        folder.WriteLines("ZELK.CFG", {"K1ABC", "1234", "JOHN SMITH", "1 MAIN ST", "", "", "", "", join, "", "", "", ""});
        for (int band : {1, 3, 6, 11}) {
            for (const char* box : {"01-01-2012", "03-15-2014"}) {
                const HalvernApplication app = BuildHalvernApplication(folder.Path(), Form, box, band, Today);
                // The 8 heading lines are skipped, and only the entries are compared.
                const std::vector<std::string> entries(app.lines.begin() + 8, app.lines.end());
                EXPECT_EQ(entries, reference::HalvernWriter(folder.Path(), band, join, box))
                    << "seed " << seed << " band " << band << " box " << box;
            }
        }
    }
}

}  // namespace
