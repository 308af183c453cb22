/*
 * Checks the province award. ScanProvinces turns member lines into a 17-line list: heading lines,
 * one row per province in rows 5 through 14, and the total line last with the scanner's call and
 * number. Helpers from the Ombel fixture supply the club and its expected texts. The level table
 * maps boxes and band names to award levels, and the file names are built from a level and marked
 * with QRP on request. OmbelApplicationLines wraps a scan into the 22-line application.
 * ScanProvincesIn reads the folder's member file and turns a read failure into a FileError.
 */
#include "OmbelFixture.h"
#include "awards/geo/OmbelAward.h"
#include "store/FileError.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::ombelfixture;
using testkit::MemberLineOf;

namespace {

// Every scan here credits call W9ZZZ and number 9999V, which appear in the total line.
ProvincesWorked Scan(const std::vector<std::string>& lines, std::string_view band, bool dateTest)
{
    const std::vector<std::string_view> views(lines.begin(), lines.end());
    return ScanProvinces(views, band, dateTest, "W9ZZZ", "9999V");
}

TEST(OmbelScan, AllBandsListLineForLine)
{
    const ProvincesWorked worked = Scan(Club(), " ", true);
    EXPECT_EQ(worked.count, 3);
    const auto expected = AllBandsList();
    ASSERT_EQ(worked.list.size(), 17u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(worked.list[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(worked.list[0].size(), 65u);
    EXPECT_EQ(worked.list[3].size(), 68u);
    // The column heads stand over the columns of a province line.
    const std::string& heads = worked.list[2];
    const std::string& line = worked.list[4];
    EXPECT_EQ(heads.find("CALLSIGN"), line.find("VE1NEW"));
    EXPECT_EQ(heads.find("ZELK"), line.find("0888"));
    EXPECT_EQ(heads.find("DATE"), line.find("09-01"));
    EXPECT_EQ(heads.find("BAND"), line.find(" 20M"));
}

TEST(OmbelScan, BandsAndTheDateTest)
{
    const auto club = Club();
    struct Case {
        const char* band;
        bool dateTest;
        int count;
        std::vector<std::pair<int, std::string>> rows;  // list line (1-based) and its text
    };
    // A band that names no level, such as "", "ZZ" or "ALL BANDS", counts nothing. A blank band
    // scans all bands, and "2M" or "160M" scans that band alone.
    const Case cases[] = {
        {"2M", true, 1, {{13, "VE7-BC  British Columbia      VA7XX        2345D   05-01-2010  2M"}}},
        {"", true, 0, {{5, "VE1-NS  Novia Scotia        "}, {13, "VE7-BC  British Columbia    "}}},
        {"ZZ", false, 0, {{9, "VE3-ON  Ontario             "}}},
        {"ALL BANDS", true, 0, {}},
        // The province of the PQ member is none of the table's; the first NS member is too early.
        {"20M", true, 1, {{5, "VE1-NS  Novia Scotia          VE1NEW       0888    09-01-2009  20M"}, {7, "VE2-QC  Quebec              "}}},
        // Without the date test the first member of a province counts, and the first band with a date.
        {" ", false, 3,
         {{5, "VE1-NS  Novia Scotia          VE1OLD       0777    08-31-2009   20M"},
          {9, "VE3-ON  Ontario               VE3ABC       1111    08-15-2009  160M"}}},
        {"160M", true, 0, {{9, "VE3-ON  Ontario             "}}},
        {"160M", false, 1, {{9, "VE3-ON  Ontario               VE3ABC       1111    08-15-2009  160M"}}},
    };
    for (const Case& c : cases) {
        const ProvincesWorked worked = Scan(club, c.band, c.dateTest);
        EXPECT_EQ(worked.count, c.count) << "[" << c.band << "]";
        ASSERT_EQ(worked.list.size(), 17u);
        EXPECT_EQ(worked.list[16], "TOTAL WORKED:  " + std::to_string(c.count) + "      BY: W9ZZZ    ZELK#: 9999V");
        for (const auto& [row, text] : c.rows) EXPECT_EQ(worked.list[static_cast<std::size_t>(row - 1)], text) << "[" << c.band << "] " << row;
    }
}

TEST(OmbelScan, WhoCountsForAProvince)
{
    // Each member alone in the file, on all bands with the date test: the province row it fills, or 0.
    const struct {
        const char* what;
        testkit::MemberFields member;
        int row;
        const char* tail;  // the end of the province line
    } cases[] = {
        {"a VE call in NB, whatever its digit", {.call = "VE1XY", .state = "NB", .bands = {{B6, "120109"}}}, 14,
         "12-01-2009   6M"},
        {"the start day itself", {.call = "VO1AA", .state = "NL", .bands = {{B80, "090109"}}}, 6, "09-01-2009   80M"},
        {"a year 99 is 2099", {.call = "CF6AA", .state = "AB", .bands = {{B10, "010199"}}}, 12, "01-01-2099   10M"},
        {"the first band that counts, not the earliest date",
         {.call = "XJ4AA", .state = "MB", .bands = {{B30, "050115"}, {B60, "010110"}}}, 10, "05-01-2015   30M"},
        {"an unworked band before a worked one",
         {.call = "VY2AA", .state = "PE", .bands = {{B80, "083109"}, {B17, "010111"}}}, 8, "01-01-2011   17M"},
        {"a code in columns 52-53 with more after it", {.call = "VE5AA", .state = "SKX", .bands = {{B20, "010110"}}}, 11,
         "01-01-2010   20M"},
        {"a lower-case prefix is not Canadian", {.call = "ve3aa", .state = "ON", .bands = {{B20, "010110"}}}, 0, ""},
        {"a US call in a province", {.call = "K3AA", .state = "ON", .bands = {{B20, "010110"}}}, 0, ""},
        {"a code not in the table", {.call = "VO1AA", .state = "NF", .bands = {{B20, "010110"}}}, 0, ""},
        {"no band worked", {.call = "VE3AA", .state = "ON"}, 0, ""},
        {"only dates before the start", {.call = "VE3AA", .state = "ON", .bands = {{B20, "083109"}}}, 0, ""},
        {"a short line", {.call = "VE3AA", .state = "ON", .width = 60}, 0, ""},
    };
    for (const auto& c : cases) {
        const ProvincesWorked worked = Scan({MemberLineOf(c.member)}, " ", true);
        EXPECT_EQ(worked.count, c.row ? 1 : 0) << c.what;
        // Only the member's own row may grow; every other province row keeps its 28-character
        // unworked form.
        for (int row = 5; row <= 14; ++row) {
            const std::string& line = worked.list[static_cast<std::size_t>(row - 1)];
            if (row == c.row) {
                EXPECT_EQ(line.size(), 51 + std::string_view(c.tail).size()) << c.what;
                EXPECT_TRUE(line.ends_with(c.tail)) << c.what << ": " << line;
            } else {
                EXPECT_EQ(line.size(), 28u) << c.what << " row " << row;
            }
        }
    }

    // A line that ends inside the 2M column reads as blank-padded there.
    std::string cut = MemberLineOf({.call = "VE7AA", .state = "BC", .bands = {{B2, "0101  "}}});
    cut.resize(131);
    const ProvincesWorked worked = Scan({cut}, "2M", false);
    EXPECT_EQ(worked.list[12], "VE7-BC  British Columbia      VE7AA      " + std::string(10, ' ') + "01-01-20    2M");
}

TEST(OmbelScan, TheMemberFileOfTheFolder)
{
    testkit::TempFolder folder;
    // Missing, or empty: a file without members. No configuration: empty call and number.
    auto bare = [](const ProvincesWorked& w) {
        return w.count == 0 && w.list[4] == "VE1-NS  Novia Scotia        " && w.list[13] == "VE9-NB  New Brunswick       ";
    };
    ProvincesWorked worked = ScanProvincesIn(folder.Path(), " ", true);
    EXPECT_TRUE(bare(worked));
    // With no configuration file, the call and number in the total line are empty.
    EXPECT_EQ(worked.list[16], "TOTAL WORKED:  0      BY:     ZELK#: ");
    folder.Write("ZELKDB5.TXT", "");
    EXPECT_TRUE(bare(ScanProvincesIn(folder.Path(), " ", true)));

    WriteClub(folder);
    EXPECT_EQ(ScanProvincesIn(folder.Path(), " ", true).list, AllBandsList());
    // Found whatever the letter case of its name.
    std::rename(folder.File("ZELKDB5.TXT").c_str(), folder.File("zelkdb5.txt").c_str());
    EXPECT_EQ(ScanProvincesIn(folder.Path(), " ", true).count, 3);

    // A file that cannot be read whole is a failure that names it, not a list without members.
    folder.WriteLines("zelkdb5.txt", std::vector<std::string>(20001, "x"));
    try {
        ScanProvincesIn(folder.Path(), " ", true);
        ADD_FAILURE() << "no failure";
    } catch (const FileError& e) {
        EXPECT_NE(Describe(e).find("zelkdb5.txt"), std::string::npos) << Describe(e);
    }
}

TEST(OmbelLevels, TableNamesAndLevelLines)
{
    const auto& levels = OmbelLevels();
    ASSERT_EQ(levels.size(), 14u);
    for (const OmbelLevel& l : levels) {
        const std::string_view line = l.levelLine;
        const bool short6or2 = l.band && (std::string_view(l.band) == "6M" || std::string_view(l.band) == "2M");
        // Level lines are 53 characters, and 52 for the 6M and 2M levels.
        EXPECT_EQ(line.size(), short6or2 ? 52u : 53u) << l.fileName;
        // Looking up a level by its box or by its band returns that same table entry.
        EXPECT_EQ(OmbelLevelOfBox(l.box), &l);
        if (l.band) {
            EXPECT_EQ(OmbelLevelOfBand(l.band), &l);
        }
    }
    // Box 12 has no level, while box 15 does.
    EXPECT_EQ(OmbelLevelOfBox(12), nullptr);
    EXPECT_EQ(OmbelLevelOfBand(""), nullptr);
    EXPECT_EQ(OmbelLevelOfBand("ALL BANDS"), nullptr);
    EXPECT_EQ(OmbelLevelOfBand(" ")->box, 1);
    EXPECT_EQ(OmbelLevelOfBand("60M")->box, 13);
    EXPECT_EQ(std::string(OmbelLevelOfBox(2)->levelLine), "                   ORANGE OMBEL LEAF - 160 METERS    ");
    EXPECT_EQ(std::string(OmbelLevelOfBox(11)->levelLine), "            RED OMBEL LEAF - ALL BANDS/PROVINCES     ");

    EXPECT_EQ(OmbelFileName("W9ZZZ", *OmbelLevelOfBox(1), false), "W9ZZZYellowOmbel.TXT");
    EXPECT_EQ(OmbelFileName("W9ZZZ", *OmbelLevelOfBox(2), true), "W9ZZZOrangeOmbel160MQRP.TXT");
    EXPECT_EQ(OmbelFileName("W9ZZZ", *OmbelLevelOfBox(11), true), "W9ZZZRedOmbelALLQRP.TXT");
    // The name is call, colour and "Ombel", then the band and QRP when asked, then ".TXT", with
    // slashes and backslashes in the call made into underscores.
    EXPECT_EQ(OmbelFileName("VE3/W9ZZZ\\P", *OmbelLevelOfBox(15), false), "VE3_W9ZZZ_POrangeOmbel2M.TXT");

    const struct {
        const char* path;
        const char* marked;
        const char* unmarked;
    } paths[] = {
        {"/a/MINE.TXT", "/a/MINEQRP.TXT", "/a/MINE.TXT"},
        {"/a/mine.txt", "/a/mineQRP.txt", "/a/mine.txt"},
        {"/a/mineqrp.txt", "/a/mineqrp.txt", "/a/mine.txt"},
        {"/a/mine", "/a/mine", "/a/mine"},
        {"TXT", "TXT", "TXT"},
        {"", "", ""},
    };
    for (const auto& p : paths) {
        EXPECT_EQ(WithQrpMark(p.path, true), p.marked) << p.path;
        EXPECT_EQ(WithQrpMark(p.path, false), p.unmarked) << p.path;
    }
}

TEST(OmbelApplication, LinesForLine)
{
    // An empty member list, used below for a scan in which nothing is worked.
    const std::vector<std::string_view> views;
    const auto club = Club();
    const std::vector<std::string_view> members(club.begin(), club.end());
    const ProvincesWorked worked = ScanProvinces(members, " ", true, "W9ZZZ", "9999V");
    const OmbelForm form{"JOHN SMITH", "W9ZZZ", "9999V", "12 MAIN ST, ANYTOWN, IL"};
    const auto lines = OmbelApplicationLines(form, OmbelLevelOfBox(1)->levelLine, worked);
    const auto expected = YellowApplication();
    ASSERT_EQ(lines.size(), 22u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_EQ(lines[0].size(), 68u);

    // The boxes as they stand; line 22 keeps the configuration's call and number.
    const OmbelForm typed{" ", "VE3/W9ZZZ ", "", ""};
    const auto other = OmbelApplicationLines(typed, OmbelLevelOfBox(11)->levelLine, ScanProvinces(views, "2M", true, "W9ZZZ", "9999V"));
    EXPECT_EQ(other[3], "Name:       Call: VE3/W9ZZZ      ZELK#: ");
    EXPECT_EQ(other[5], "Address: ");
    EXPECT_EQ(other[21], "TOTAL WORKED:  0      BY: W9ZZZ    ZELK#: 9999V");
}

}  // namespace
