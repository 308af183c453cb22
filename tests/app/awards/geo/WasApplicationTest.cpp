/*
 * Checks the worked-all-states application text built straight from the member files, without any
 * forms. SelectWasStates picks at most one member per state for an award and band.
 * WasApplicationLines then lays those out under the applicant's details, using a fixed date. The
 * tests compare whole files and single lines, run a table of member lines through WasStateLine,
 * and check file names, band titles and the FileError raised for an oversized member file.
 */
#include "WasFixture.h"
#include "awards/geo/WasApplication.h"
#include "store/FileError.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::wasfixture;
using testkit::MemberLineOf;

namespace {

// A fixed date, so the certification date line is always 06-15-2024.
const Date Today{2024, 6, 15};
const WasForm Form{"JOHN SMITH", "W9ZZZ", "9999V", "12 MAIN ST, ANYTOWN, IL"};

// Band 1 means all bands. Other bands follow the page boxes: 2 is 160M, 6 is 20M and 12 is 6M.
std::vector<std::string> Application(const testkit::TempFolder& folder, WasAward award, int band)
{
    return WasApplicationLines(award, Form, SelectWasStates(folder.Path(), award, band), Today);
}

TEST(WasApplication, AllBandsFileLineForLine)
{
    testkit::TempFolder folder;
    WriteClub(folder);
    const auto lines = Application(folder, WasAward::Was, 1);
    const auto expected = WasAllBands();
    // 62 lines: seven heading lines, one line per state for the 50 codes, then a blank, the worked
    // count, a blank, the certification and the date.
    ASSERT_EQ(lines.size(), 62u);
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    // Trailing blanks are kept. Index 10 is AZ's dotted line of 26 characters.
    EXPECT_EQ(lines[0].size(), 99u);
    EXPECT_EQ(lines[6].size(), 74u);
    EXPECT_EQ(lines[7].size(), 67u);
    EXPECT_EQ(lines[10].size(), 26u);
}

TEST(WasApplication, OneBandAndTheRankedForm)
{
    testkit::TempFolder folder;
    WriteClub(folder);
    auto was20 = Application(folder, WasAward::Was, 6);
    // On 20M the AK line carries the 20M date 010508 as 01-05-08. TX's member has no 20M date, so
    // TX is dotted.
    EXPECT_EQ(was20[7], " AK       AA1AA        1234V     ALAN          01-05-08         20 ");
    EXPECT_EQ(was20[49], " TX   . . . . . . . . . . ");
    // AK, GA and NY count on 20M; TX drops out.
    EXPECT_EQ(was20[58], " WORKED  3 ZELK STATES ");

    // WASV: ranked members only, contacts from 2011-06-12 on; 160M of 05-01-11 is passed over for 80M.
    auto wasv = Application(folder, WasAward::Wasv, 1);
    EXPECT_EQ(wasv[0], "    <<<<<<<<<<<<<  ZELK WORKED ALL STATES VALDORIAN APPLICATION  >>>>>>>>>>>>>                           ");
    EXPECT_EQ(wasv[0].size(), 105u);
    EXPECT_EQ(wasv[5], "STATE    CALLSIGN     ZELK#     NAME       DATE MM-DD-YY      BAND");
    EXPECT_EQ(wasv[7], " AK       AA1AA        1234V     ALAN          03-02-12        160 ");
    // GA's only contact, 06-11-11, is one day before the WASV start.
    EXPECT_EQ(wasv[16], " GA   . . . . . . . . . . ");
    EXPECT_EQ(wasv[49], " TX       K5ABC        2222D     CARL          07-01-11         80 ");
    EXPECT_EQ(wasv[58], " WORKED  3 ZELK STATES ");

    // On 20M the AK member of 2008 is too early and the next AK member holds no rank.
    auto wasv20 = Application(folder, WasAward::Wasv, 6);
    EXPECT_EQ(wasv20[7], " AK   . . . . . . . . . . ");
    EXPECT_EQ(wasv20[58], " WORKED  1 ZELK STATES ");
}

TEST(WasApplication, WhoCountsForAState)
{
    struct Case {
        const char* what;
        WasAward award;
        testkit::MemberFields member;
        int band;
        const char* line;  // nullptr: not listed
    };
    // Each case builds one member line and expects a state line or none. In the band-order case,
    // 10M (B10 = 8) comes before 60M (B60 = 9) in the line, so 10M's 2020 date is shown instead of
    // 60M's 2001.
    const Case cases[] = {
        {"state with blank after code", WasAward::Was, {.call = "K1A", .state = "AK", .bands = {{B2, "010199"}}}, 1,
         " AK       K1A                                  01-01-99         2  "},
        {"state written out", WasAward::Was, {.call = "K1A", .state = "ALASKA", .bands = {{B20, "010110"}}}, 1, nullptr},
        {"code with a dot", WasAward::Was, {.call = "K1A", .state = "AK.", .bands = {{B20, "010110"}}}, 1, nullptr},
        {"lower-case code", WasAward::Was, {.call = "K1A", .state = "Ak", .bands = {{B20, "010110"}}}, 1, nullptr},
        {"not a state", WasAward::Was, {.call = "K1A", .state = "DC", .bands = {{B20, "010110"}}}, 1, nullptr},
        {"no dates", WasAward::Was, {.call = "K1A", .state = "AK"}, 1, nullptr},
        {"WAS all bands: band order, not earliest", WasAward::Was,
         {.call = "K1A", .state = "WY", .bands = {{B60, "010101"}, {B10, "010120"}}}, 1,
         " WY       K1A                                  01-01-20         10 "},
        {"WAS one band without its date", WasAward::Was, {.call = "K1A", .state = "AK", .bands = {{B40, "010110"}}}, 6,
         nullptr},
        {"WASV without award letter", WasAward::Wasv,
         {.call = "K1A", .number = "1234", .state = "AK", .bands = {{B20, "010120"}}}, 1, nullptr},
        {"WASV letter after blanks", WasAward::Wasv,
         {.call = "K1A", .number = " 12H", .state = "AK", .bands = {{B20, "010120"}}}, 6,
         " AK       K1A           12H                    01-01-20         20 "},
        {"WASV 06-11-11 is too early", WasAward::Wasv,
         {.call = "K1A", .number = "1V", .state = "AK", .bands = {{B20, "061111"}}}, 1, nullptr},
        {"WASV 06-12-11 counts on its band", WasAward::Wasv,
         {.call = "K1A", .number = "1V", .state = "AK", .bands = {{B20, "061211"}}}, 6,
         " AK       K1A          1V                      06-12-11         20 "},
        {"WASV year 99 counts as later", WasAward::Wasv,
         {.call = "K1A", .number = "1D", .state = "AK", .bands = {{B6, "010199"}}}, 1,
         " AK       K1A          1D                      01-01-99         6  "},
        {"WASV year 99 on one band", WasAward::Wasv,
         {.call = "K1A", .number = "1D", .state = "AK", .bands = {{B6, "010199"}}}, 12,
         " AK       K1A          1D                      01-01-99         6  "},
        // An editor that drops trailing blanks can cut a date short: it still counts, blank-padded.
        {"date cut off by the line's end", WasAward::Was,
         {.call = "K1A", .state = "AK", .bands = {{B160, "0105"}}, .width = 65}, 1,
         " AK       K1A                                  01-05-          160 "},
    };
    for (const Case& c : cases) {
        // The band column shows metres: B2 appears as 2 and B160 as 160, each left in a
        // fixed-width field.
        auto line = WasStateLine(c.award, MemberLineOf(c.member), c.band);
        if (!c.line) {
            EXPECT_FALSE(line.has_value()) << c.what;
        } else {
            ASSERT_TRUE(line.has_value()) << c.what;
            EXPECT_EQ(*line, c.line) << c.what;
        }
    }
    // A short line that ends after the state code reads as blank-padded.
    EXPECT_EQ(StateNumber(MemberLineOf({.state = "WY", .width = 53})), 50);
}

TEST(WasApplication, FileOrderWinsAndUnreadableFilesStop)
{
    testkit::TempFolder folder;
    // Only ZELKDB5 and ZELKDB2 exist: the others count as empty; ZELKDB2 comes first whatever the dates.
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "9A1", .state = "HI", .bands = {{B160, "010101"}}})});
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1A", .state = "HI", .bands = {{B160, "010120"}}}),
                                      MemberLineOf({.call = "K1B", .state = "HI", .bands = {{B160, "010102"}}})});
    // Files are read in number order and the first qualifying line for a state is kept. So
    // ZELKDB2's first HI line beats both the earlier-dated K1B and the ZELKDB5 member.
    WasStates states = SelectWasStates(folder.Path(), WasAward::Was, 1);
    EXPECT_EQ(states.worked, 1);
    // states.lines holds one line per state in StateCodes order: index 10 is HI, and offset 10 is
    // where the call starts.
    EXPECT_EQ(states.lines[10].substr(10, 3), "K1A");

    // 20001 lines is over the limit, so reading this file throws a FileError whose description
    // names it.
    folder.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, "x"));
    try {
        SelectWasStates(folder.Path(), WasAward::Was, 1);
        FAIL() << "a member file over 20000 lines was read";
    } catch (const FileError& e) {
        EXPECT_NE(Describe(e).find("ZELKDB3.TXT"), std::string::npos);
    }
}

TEST(WasApplication, NamesAndTitlesByBand)
{
    struct Case {
        WasAward award;
        int band;
        const char* file;
        const char* title;
    };
    const Case cases[] = {
        {WasAward::Was, 1, "ZELKWAS.TXT", "WAS ALL BANDS"},      {WasAward::Was, 2, "ZELKWAS160.TXT", "WAS 160M BAND"},
        {WasAward::Was, 6, "ZELKWAS20.TXT", "WAS 20M BAND "},    {WasAward::Was, 13, "ZELKWAS2.TXT", "WAS 2M BAND "},
        {WasAward::Wasv, 1, "ZELKWASV.TXT", "WASV ALL BANDS"},   {WasAward::Wasv, 2, "ZELKWASV160.TXT", "WASV 160M BAND"},
        {WasAward::Wasv, 11, "ZELKWASV60.TXT", "WASV 60M BAND "}, {WasAward::Wasv, 12, "ZELKWASV6.TXT", "WASV 6M BAND "},
    };
    // Band 1 adds nothing to the file name; other bands add their metres, so 2 gives 160 and 13
    // gives 2. The one- and two-digit band titles end in a blank, while the 160M title does not.
    for (const Case& c : cases) {
        EXPECT_EQ(WasFileName(c.award, c.band), c.file);
        EXPECT_EQ(WasBandTitle(c.award, c.band), c.title);
    }
    EXPECT_EQ(WasExplanation(WasAward::Was, "/z", 2),
              "This will create a text-file named ZELKWAS160.TXT from the qsos recorded in the program.  The file is "
              "located in the ZELK folder at:  (/z/ZELKWAS160.TXT)");
    // The worked text has no trailing blank; the file line built from it gets one.
    EXPECT_EQ(WasWorkedText(0), " WORKED  0 ZELK STATES");
}

}  // namespace
