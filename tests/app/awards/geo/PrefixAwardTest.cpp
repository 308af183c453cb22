/*
 * Tests the prefix award build: parsing a callsign's prefix, choosing the contact that qualifies a
 * member on a band, the written application lines, keeping one member per prefix with running
 * points, numbering, and point formatting. A club is written into a temporary folder. The build
 * functions take that folder, a band index and a fixed day, and index 1 gives the all-bands file.
 * The last test builds random member files and requires the indexed build to match the plain
 * procedure exactly.
 */
#include "PrefixFixture.h"
#include "awards/geo/PrefixAward.h"
#include "store/FileError.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using namespace zelk::prefixfixture;
using testkit::MemberLineOf;

namespace {

// A fixed day keeps the built files independent of when the test runs.
const Date Today{2024, 6, 15};

ConfigValues Config()
{
    ConfigValues c;
    c.MyCall = "W9ZZZ";
    c.MyNumber = "9999V";
    c.MyName = "JOHN SMITH";
    c.MyAddress = "12 MAIN ST, ANYTOWN, IL";
    c.MyJoinDate = "01-01-2010";
    return c;
}

// getPrefix reads a whole member line, so each callsign is wrapped in a line whose other fields
// are left unset.
std::string CallLine(const std::string& call) { return MemberLineOf({.call = call}); }

TEST(PrefixAward, PrefixOfACallsign)
{
    const struct {
        const char* call;
        const char* prefix;
    } cases[] = {
        {"W1AW", "W1"},       {"K12AB", "K12"},     {"N123A", "N123"},     {"K1234", "K1234"},   {"KA1ABC", "KA1"},
        {"DL10A", "DL10"},    {"4X4AB", "4X4"},     {"9A12A", "9A12"},     {"4X123", "4X123"},   {"VE3/K1ABC", "K1"},
        {"W1/KA2XYZ", "KA2"}, {"4X4/W1AW", "W1"},   {"K1ABC/P", "K1"},     {"K1ABC/VE3", "K1"},  {"VE3/K1ABC/P", "K1"},
        {"K1A", "K1"},        {"1A1AB", "1A1"},     {"K/W1AW", " "},       {"K1", " "},          {"KKK1A", " "},
        {"DL100", " "},       {"", " "},            {"w1aw", "W1"},        {"  K1ABC", "K1"},    {"K-1AB", " "},
        {"K1-AB", " "},       {"K1A-B", "K1"},      {"W1/", " "},        {"\xC9" "1AB", " "},
    };
    // Examples: "K12AB" gives "K12"; "K1234" with no following letter keeps all digits;
    // "VE3/K1ABC" uses the home call "K1". Lower case is upper-cased and leading blanks are
    // skipped. A call that fits no shape ("KKK1A", "DL100", "") gives the single blank.
    for (const auto& c : cases) EXPECT_EQ(getPrefix(CallLine(c.call)), c.prefix) << c.call;

    // Only a shape of the portable table before the "/" strips it; the count removed is the row's.
    EXPECT_EQ(StripPortablePrefix("VE3/K1ABC"), "K1ABC");
    EXPECT_EQ(StripPortablePrefix("K/W1AW"), "K/W1AW");
    EXPECT_EQ(StripPortablePrefix("K1ABC/P"), "K1ABC/P");
    EXPECT_EQ(StripPortablePrefix("K1-1/AB"), "/AB");  // "-" shortens the shape, not the call
}

TEST(PrefixAward, WhichContactQualifiesAMember)
{
    const struct {
        const char* what;
        testkit::MemberFields member;
        int bandIndex;
        std::optional<PrefixContact> expected;
    } cases[] = {
        {"first band after the start", {.bands = {{B40, "061512"}, {B20, "030213"}}}, 1, PrefixContact{"130302", "20"}},
        {"160M counts from the start day", {.bands = {{B160, "010113"}}}, 1, PrefixContact{"130101", "160"}},
        {"160M alone", {.bands = {{B160, "010113"}}}, 2, PrefixContact{"130101", "160"}},
        {"other bands after it", {.bands = {{B80, "010113"}, {B40, "010213"}}}, 1, PrefixContact{"130102", "40"}},
        {"80M on the start day", {.bands = {{B80, "010113"}}}, 3, std::nullopt},
        {"before joining", {.bands = {{B20, "051913"}}, .joined = "052013"}, 6, std::nullopt},
        {"on the join day", {.bands = {{B20, "052013"}}, .joined = "052013"}, 6, PrefixContact{"130520", "20"}},
        {"no date ends the search", {.bands = {{B80, "XX0113"}, {B40, "010213"}}}, 1, std::nullopt},
        {"60M after 10M", {.bands = {{B60, "020213"}, {B10, "030313"}}}, 1, PrefixContact{"130303", "10"}},
        {"60M alone", {.bands = {{B60, "020213"}, {B10, "030313"}}}, 11, PrefixContact{"130202", "60"}},
        {"another band only", {.bands = {{B20, "030213"}}}, 4, std::nullopt},
        {"year 99 is early", {.bands = {{B2, "010199"}}}, 1, PrefixContact{"990101", "2"}},
    };
    // The member line's MMDDYY date comes back as YYMMDD, for example "030213" becomes "130302",
    // and the band label has no "M". On the start day 160M qualifies but 80M does not, and an
    // unreadable date stops the search before later bands.
    for (const auto& c : cases) {
        const auto got = QualifyPrefixContact(MemberLineOf(c.member), c.bandIndex);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(got->date, c.expected->date) << c.what;
            EXPECT_EQ(got->band, c.expected->band) << c.what;
        }
    }
}

TEST(PrefixAward, ClubFileLineForLine)
{
    testkit::TempFolder folder;
    WriteClub(folder);
    // The two heading lines are 88 wide and every entry line is PrefixEntryWidth. Band 6 (20M)
    // keeps its own title; band 13 has no qualifying member and yields only the 8 heading lines.
    const auto lines = PrefixAwardFileLines(folder.Path(), Config(), 1, Today);
    EXPECT_EQ(lines, ClubAllBands());
    EXPECT_EQ(lines[6].size(), 88u);
    EXPECT_EQ(lines[7].size(), 88u);
    for (std::size_t i = 8; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), PrefixEntryWidth);

    // One band: its own title and label; no member qualifies on 2M, so the heading stands alone.
    const auto on20 = PrefixAwardFileLines(folder.Path(), Config(), 6, Today);
    EXPECT_EQ(on20[1], std::string(25, ' ') + "ZELK PREFIX 20 METER AWARD APPLICATION");
    EXPECT_EQ(on20.size(), 11u);
    EXPECT_EQ(PrefixAwardFileLines(folder.Path(), Config(), 13, Today).size(), 8u);
    EXPECT_EQ(PrefixFileName(1), "ZELKPFX.TXT");
    EXPECT_EQ(PrefixFileName(11), "ZELKPFX60.TXT");
    EXPECT_EQ(PrefixBandTitle(11), "ZELK PREFIX 60 METER AWARD APPLICATION");
    EXPECT_EQ(PrefixBandTitle(12), "ZELK PREFIX 6 METER AWARD APPLICATION");

    // A member file that cannot be read whole stops the build before anything is written.
    folder.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, "x"));
    try {
        // The FileError carries the offending path, and the award file is never created.
        WritePrefixAwardFile(folder.Path(), Config(), 1, Today);
        ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
        EXPECT_NE(e.path().find("ZELKDB3.TXT"), std::string::npos);
    }
    EXPECT_FALSE(folder.Exists("ZELKPFX.TXT"));
}

// The entries the build keeps for members given in file order (all qualifying on 20M).
std::vector<std::string> EntriesFor(const std::vector<std::pair<std::string, std::string>>& members)
{
    testkit::TempFolder folder;
    std::vector<std::string> lines;
    for (const auto& [call, number] : members)
        lines.push_back(MemberLineOf({.call = call, .number = number, .bands = {{B20, "030213"}}}));
    folder.WriteLines("ZELKDB5.TXT", lines);
    auto entries = BuildPrefixEntries(folder.Path(), 1);
    // Each build is checked against the plain procedure. Columns 21 and 77, both 11 wide, hold the
    // callsign and the running points.
    EXPECT_EQ(entries, PlainPrefixEntries(folder.Path(), 1));
    std::vector<std::string> calls;
    for (const auto& e : entries) calls.push_back(Trim(Col(e, 21, 11)) + " " + Trim(Col(e, 77, 11)));
    return calls;
}

TEST(PrefixAward, OneMemberForEachPrefix)
{
    using Members = std::vector<std::pair<std::string, std::string>>;
    using Calls = std::vector<std::string>;
    // The higher number stays; on equal numbers the one found first; award letters do not count.
    EXPECT_EQ(EntriesFor(Members{{"K1ABC", "1200"}, {"K1XYZ", "3500D"}, {"K1QQ", "3500"}}), Calls{"K1XYZ 3500"});
    // An entry matches when its callsign begins with the prefix: K1ZZ takes K12AB's place, or stays out.
    EXPECT_EQ(EntriesFor(Members{{"K12AB", "500"}, {"K1ZZ", "900"}}), Calls{"K1ZZ 900"});
    EXPECT_EQ(EntriesFor(Members{{"K12AB", "900"}, {"K1ZZ", "500"}}), Calls{"K12AB 900"});
    // A portable call stands under its home prefix but matches by its own beginning.
    EXPECT_EQ(EntriesFor(Members{{"VE3/K1ABC", "100"}, {"K1XYZ", "50"}}), (Calls{"K1XYZ 50", "VE3/K1ABC 150"}));
    EXPECT_EQ(EntriesFor(Members{{"VE3/K1ABC", "100"}, {"VE3XY", "300"}}), Calls{"VE3XY 300"});
    // A member enters once: it takes the first lower-numbered match only.
    EXPECT_EQ(EntriesFor(Members{{"K12AB", "100"}, {"K13AB", "200"}, {"K1ZZ", "900"}}), (Calls{"K13AB 200", "K1ZZ 1100"}));
    EXPECT_EQ(EntriesFor(Members{{"K12AB", "950"}, {"K13AB", "200"}, {"K1ZZ", "900"}}), (Calls{"K12AB 950", "K1ZZ 1850"}));
    // Callsigns without a shape each stand alone under " "; they score.
    EXPECT_EQ(EntriesFor(Members{{"KKK1A", "10"}, {"KKK1B", "20"}}), (Calls{"KKK1A 10", "KKK1B 30"}));
    // The sort key is the blank before the callsign and its first ten characters: equal keys keep order.
    EXPECT_EQ(EntriesFor(Members{{"W1AW", "17"}, {"K1ABC", "3500"}, {"AA1B", "1200V"}}),
              (Calls{"AA1B 1200", "K1ABC 4700", "W1AW 4717"}));
    // Only the first ten characters sort, and "VE3/K1ABCD" is shared, so file order decides and
    // the sum is 1 + 2 = 3.
    EXPECT_EQ(EntriesFor(Members{{"VE3/K1ABCDX", "1"}, {"VE3/K1ABCDA", "2"}}),
              (Calls{"VE3/K1ABCDX 1", "VE3/K1ABCDA 3"}));
}

TEST(PrefixAward, NumbersAndPointsOfManyEntries)
{
    std::vector<std::string> entries;
    for (int i = 0; i < 10000; ++i) {
        const std::string call = "Q" + std::to_string(100000 + i);
        entries.push_back(PrefixEntryLine(MemberLineOf({.call = call, .number = "999999"}), {"130302", "20"}, " "));
    }
    // Ten thousand entries of 999999 sum to 9999990000, beyond 32-bit range. The number column is
    // five wide and right-aligned, and the points fill the last eleven columns.
    EXPECT_EQ(SortAndNumberPrefixEntries(entries), 9999990000);
    EXPECT_EQ(entries[8].substr(0, 7), "    9  ");
    EXPECT_EQ(entries[9998].substr(0, 7), " 9999  ");
    EXPECT_EQ(entries[9999].substr(0, 7), "10000  ");
    EXPECT_EQ(entries[9999].substr(76), "9999990000 ");
    for (const auto& e : entries) ASSERT_EQ(e.size(), PrefixEntryWidth);
    // Points are read up to the award letters ("12VD" gives 12), and a bare letter gives 0.
    EXPECT_EQ(PrefixPoints("    1  2013-03-02   K1ABC         12VD     BEN"), 12);
    EXPECT_EQ(PrefixPoints("    1  2013-03-02   K1ABC         V        BEN"), 0);
}

TEST(PrefixAward, FormatPoints)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"4717", "4,717"},
        {"1234567", "1,234,567"},
        {"999", "999"},
        {"------------", "---,---,---,---"},
        {"123456789012", "123,456,789,012"},
        {"1234567890123", "1234567890123"},
        {"12345", "12,345"},
        {"", ""},
    };
    // Digits are grouped in threes up to twelve characters, so thirteen come back ungrouped.
    // Dashes are grouped like digits, and an empty text stays empty.
    for (const auto& c : cases) EXPECT_EQ(FormatPoints(c.in), c.out) << c.in;
    const auto club = ClubAllBands();
    EXPECT_EQ(PrefixTotalText(club), "4,717");
    // The first eight lines carry no entries, so the total is the dash text.
    EXPECT_EQ(PrefixTotalText({club.begin(), club.begin() + 8}), "---,---,---,---");
}

// Calls rich in shared and nested prefixes, portable calls, shapeless and lower-case ones.
std::string RandomCall(std::mt19937& rng)
{
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    static const char* heads[] = {"K1", "K12", "K123", "K1234", "KA1", "KA12", "W1", "W", "4X4", "4X12", "VE3", "N", "K"};
    static const char* portables[] = {"VE3/", "W1/", "4X4/", "K/", "KA12/", "K1-/"};
    static const char* tails[] = {"", "/P", "/VE3", "/", "/QRP"};
    std::string call = heads[pick(13)];
    for (int k = 0, n = pick(4); k < n; ++k) call += static_cast<char>(pick(6) == 0 ? '0' + pick(10) : 'A' + pick(4));
    if (pick(6) == 0) call = portables[pick(6)] + call;
    if (pick(6) == 0) call += tails[pick(5)];
    if (pick(20) == 0) call = Lower(call);
    if (pick(30) == 0) call = " " + call;
    // The cut to 11 characters matches the callsign column read in EntriesFor.
    return call.substr(0, 11);
}

TEST(PrefixAward, IndexedBuildMatchesThePlainProcedure)
{
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        testkit::TempFolder folder;
        std::vector<std::vector<std::string>> files(5);
        for (int i = 0; i < 700; ++i) {
            testkit::MemberFields m{.call = RandomCall(rng), .name = "N" + std::to_string(i)};
            const int r = pick(10);
            // One number in ten is empty and three in ten fall below 30, to force ties. The rest
            // go up to 5000, some with a V or D suffix.
            m.number = r == 0 ? "" : std::to_string(pick(r < 4 ? 30 : 5000)) + (pick(5) == 0 ? "V" : pick(5) == 0 ? "D" : "");
            for (int b = 0; b < BandCount; ++b) {
                if (pick(5) != 0) continue;
                const int q = pick(40);
                // One date in forty is unreadable and one is 01-01-13, so the early-stop and
                // start-day rules are exercised.
                m.bands.push_back({b, q == 0 ? "XX0113" : q == 1 ? "010113" : "0" + std::to_string(1 + pick(9)) + "1" +
                                                                                    std::to_string(pick(10)) + "1" +
                                                                                    std::to_string(1 + pick(5))});
            }
            if (pick(6) == 0) m.joined = "0" + std::to_string(1 + pick(9)) + "0113";
            files[static_cast<std::size_t>(pick(5))].push_back(MemberLineOf(m));
        }
        for (int f = 1; f <= 5; ++f) folder.WriteLines(MemberFileName(f), files[static_cast<std::size_t>(f - 1)]);
        // Band indexes 1, 2, 6 and 11 cover all bands, 160M, 20M and 60M. Each seed requires more
        // than 30 all-bands entries so the comparison is not trivial.
        for (int band : {1, 2, 6, 11}) {
            const auto indexed = BuildPrefixEntries(folder.Path(), band);
            ASSERT_EQ(indexed, PlainPrefixEntries(folder.Path(), band)) << "seed " << seed << " band " << band;
            if (band == 1) {
                EXPECT_GT(indexed.size(), 30u);
            }
        }
    }
}

}  // namespace
