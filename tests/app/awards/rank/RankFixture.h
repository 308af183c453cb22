/*
 * Builds one small club for the rank award tests and the exact lines the award writers are
 * expected to produce for it. WriteClub writes the configuration and the five member files, and
 * WriteThirdRankClub appends later-rank members to those same files. The Valdorian, Dessane and
 * Halvern helpers return whole expected files as line vectors, so tests can compare them line for
 * line. Dessane and Halvern files are assembled from a heading plus entry lines, and EntryLine
 * pads each column to the fixed widths those files use.
 */
#pragma once
// A small club across the five member files and the operator's configuration, shared by the rank
// award tests. Today is the fixed clock's 06-15-2024.
#include "testkit/Fixtures.h"

#include <string>
#include <vector>

namespace zelk::rankfixture {

// Band numbers of MemberFields.bands.
enum Band { B160 = 0, B80, B40, B30, B20, B17, B15, B12, B10, B60, B6, B2 };

// The configuration is read by position, and the expected files show where some of these values
// go. The first line, K1ABC, names every award file (for example K1ABC-DESSANE.TXT). The fifth
// line, 01-15-2008, is the Valdorian-Date in Dessane headings, and the ninth, 01-01-2007, is the
// Joined-Date in Valdorian headings.
inline std::vector<std::string> ConfigLines()
{
    return {"K1ABC", "1234",        "JOHN SMITH", "1 MAIN ST, TOWN, ST 12345", "01-15-2008", "", "None",
            "None",  "01-01-2007", "None",       "None",                       "",           ""};
}

// Band dates here are MMDDYY, and the expected files show them as YYYY-MM-DD, so "071507" becomes
// 2007-07-15. The members are spread over all five files, so a reader must gather every file to
// rebuild the lists below. Some members never reach the expected Valdorian list: AC3C has no bands
// at all, and 9A1A has only a 2M date.
inline void WriteClub(const testkit::TempFolder& folder)
{
    using testkit::MemberLineOf;
    folder.WriteLines("ZELK.CFG", ConfigLines());
    folder.WriteLines("ZELKDB1.TXT",
                      {MemberLineOf({.call = "AA1A", .number = "0100V", .name = "ALAN", .state = "CT",
                                     .bands = {{B40, "071507"}, {B20, "050108"}}, .valdorian = "010107"}),
                       MemberLineOf({.call = "AB2B", .number = "0200", .name = "BOB", .state = "MA", .bands = {{B20, "050108"}}}),
                       MemberLineOf({.call = "AC3C", .number = "0210V", .name = "NOBANDS", .state = "ME"})});
    folder.WriteLines("ZELKDB2.TXT",
                      {MemberLineOf({.call = "K9QVN", .number = "0009V", .name = "VIC", .state = "IL",
                                     .bands = {{B160, "120209"}, {B80, "120109"}}}),
                       MemberLineOf({.call = "K2QAA", .number = "0077D", .name = "KAY", .state = "NJ", .bands = {{B160, "012008"}}}),
                       MemberLineOf({.call = "K1QXYZ", .number = "0500", .name = "KURT", .state = "CT", .bands = {{B160, "011507"}}}),
                       MemberLineOf({.call = "K3ZZ", .number = "1234V", .name = "ZED", .state = "PA", .bands = {{B15, "030108"}}})});
    folder.WriteLines("ZELKDB3.TXT",
                      {MemberLineOf({.call = "N2BB", .number = "0050", .name = "NED", .state = "NY",
                                     .bands = {{B160, "061406"}, {B40, "081510"}}}),
                       MemberLineOf({.call = "N5OP", .number = "123D", .name = "OPAL", .state = "TX",
                                     .bands = {{B30, "050108"}, {B17, "060108"}}, .valdorian = "060108"})});
    folder.WriteLines("ZELKDB4.TXT",
                      {MemberLineOf({.call = "W1AW", .number = "0001", .name = "HIRAM", .state = "CT",
                                     .bands = {{B20, "031510"}, {B60, "020108"}}}),
                       MemberLineOf({.call = "W3ZZ", .number = "1234D", .name = "ZED", .state = "PA", .bands = {{B10, "030108"}}}),
                       MemberLineOf({.call = "W4MM", .number = "0400H", .name = "MAX", .state = "GA",
                                     .bands = {{B20, "050108"}}, .valdorian = "MMDDYY"})});
    folder.WriteLines("ZELKDB5.TXT",
                      {MemberLineOf({.call = "VE3XX", .number = "0300V", .name = "PIERRE", .state = "ONTARIO",
                                     .bands = {{B6, "011508"}}}),
                       MemberLineOf({.call = "9Z9Z", .number = "0123V", .name = "ZORAN", .state = "HR",
                                     .bands = {{B20, "050108"}, {B2, "123106"}}}),
                       MemberLineOf({.call = "9A1A", .number = "0600", .name = "ANTE", .state = "HR", .bands = {{B2, "123106"}}})});
}

// The all-band Valdorian application of that club, sorted by date.
inline std::vector<std::string> ValdorianAllBands()
{
    // The title and the column row end in trailing spaces, and one- and two-digit band texts are
    // padded to three characters ("40 ", "6  ") while "160" is not. Comparisons are exact to the
    // character, so these spaces matter. Each member appears at most once, and numbering runs 1 to
    // 13 with no gaps.
    return {
        "                    ZELK Valdorian ALL BAND Award Application ",
        "                 **********************************************",
        " Name: JOHN SMITH  Call: K1ABC  ZELK#: 1234  Joined-Date: 01-01-2007",
        " ",
        " Address: 1 MAIN ST, TOWN, ST 12345",
        " ",
        "  Qso#  Date Worked   Callsign     ZELK#   Name         State       Band    ",
        " |----|-------------|------------|-------|------------|-----------|------|",
        "  1     2007-01-15    K1QXYZ       0500    KURT         CT          160",
        "  2     2007-07-15    AA1A         0100V   ALAN         CT          40 ",
        "  3     2008-01-15    VE3XX        0300V   PIERRE       ONTARIO     6  ",
        "  4     2008-01-20    K2QAA        0077D   KAY          NJ          160",
        "  5     2008-03-01    W3ZZ         1234D   ZED          PA          10 ",
        "  6     2008-03-01    K3ZZ         1234V   ZED          PA          15 ",
        "  7     2008-05-01    AB2B         0200    BOB          MA          20 ",
        "  8     2008-05-01    W4MM         0400H   MAX          GA          20 ",
        "  9     2008-05-01    N5OP         123D    OPAL         TX          30 ",
        "  10    2008-05-01    9Z9Z         0123V   ZORAN        HR          20 ",
        "  11    2009-12-01    K9QVN        0009V   VIC          IL          80 ",
        "  12    2010-03-15    W1AW         0001    HIRAM        CT          20 ",
        "  13    2010-08-15    N2BB         0050    NED          NY          40 ",
        " ",
        " I, JOHN SMITH, certify that the above contacts were made as stated.",
        " Date: 06-15-2024",
    };
}

// Only K1QXYZ and K2QAA are kept, and numbering restarts at 1. K9QVN and N2BB also have 160M dates
// but are absent here, just as they carry other bands in the all-band list.
inline std::vector<std::string> Valdorian160()
{
    return {
        "                    ZELK Valdorian 160M Award Application ",
        "                 **********************************************",
        " Name: JOHN SMITH  Call: K1ABC  ZELK#: 1234  Joined-Date: 01-01-2007",
        " ",
        " Address: 1 MAIN ST, TOWN, ST 12345",
        " ",
        "  Qso#  Date Worked   Callsign     ZELK#   Name         State       Band    ",
        " |----|-------------|------------|-------|------------|-----------|------|",
        "  1     2007-01-15    K1QXYZ       0500    KURT         CT          160",
        "  2     2008-01-20    K2QAA        0077D   KAY          NJ          160",
        " ",
        " I, JOHN SMITH, certify that the above contacts were made as stated.",
        " Date: 06-15-2024",
    };
}

// The eight heading lines of a Dessane application (title band as given) and its filled filled.
inline std::vector<std::string> DessaneHeading(const std::string& titleBand)
{
    // Unlike the Valdorian layout, the certification line sits above the column rows, and the
    // columns are separated by runs of three spaces.
    return {
        "                       ZELK Dessane " + titleBand + " Award Application ",
        "                     ********************************************",
        "   Name: JOHN SMITH    Call: K1ABC    ZELK#: 1234   Valdorian-Date: 01-15-2008",
        "        Address: 1 MAIN ST, TOWN, ST 12345",
        "I JOHN SMITH certify that these contacts were made as stated. Date:06-15-2024",
        " ",
        "Qso#   Qso Date     Callsign      ZELK#    Name         State        Band",
        "----   ----------   -----------   ------   ----------   ----------   ----",
    };
}

// The filled entries follow the heading, and each remaining slot up to 55 is written as its bare
// number. For example, 5 filled entries add the lines "6" through "55", giving 8 + 55 = 63 lines
// in all. If filled holds 55 or more entries, the loop adds no slot numbers.
inline std::vector<std::string> DessaneApplicationOf(const std::string& titleBand, const std::vector<std::string>& filled)
{
    std::vector<std::string> lines = DessaneHeading(titleBand);
    lines.insert(lines.end(), filled.begin(), filled.end());
    for (std::size_t k = filled.size() + 1; k <= 55; ++k) lines.push_back(std::to_string(k));
    return lines;
}

inline std::vector<std::string> DessaneAllBands()
{
    // Every entry here is dated on or after 2008-01-15, the configuration's Valdorian date. K1QXYZ
    // (2007-01-15) and AA1A's 40M contact (2007-07-15) are in the Valdorian list but absent here.
    // AA1A appears on 20M instead.
    return DessaneApplicationOf("All Bands",
                                {"1      2008-01-15   VE3XX         0300V    PIERRE       ONTARIO      6   ",
                                 "2      2008-01-20   K2QAA         0077D    KAY          NJ           160 ",
                                 "3      2008-03-01   K3ZZ          1234V    ZED          PA           15  ",
                                 "4      2008-05-01   AA1A          0100V    ALAN         CT           20  ",
                                 "5      2008-06-01   N5OP          123D     OPAL         TX           17  "});
}

inline std::vector<std::string> Dessane20()
{
    // Only two of the club's 20M members appear. AB2B, W4MM and W1AW also have 20M dates but are
    // absent.
    return DessaneApplicationOf("20M", {"1      2008-05-01   AA1A          0100V    ALAN         CT           20  ",
                                        "2      2008-05-01   9Z9Z          0123V    ZORAN        HR           20  "});
}

// The club with second- and third-rank members worked from 2013 on, appended to its files:
// AD4D (40M before 20M in the line), K5HH (160M a day before 2013-08-01), K3QRP (a special station,
// no Dessane date), N7LATE (80M before his Dessane date, 40M after), W2DUP (K5HH's number with "D"),
// W6MM (placeholder Dessane date) and VE7DX (no Dessane date).
inline void WriteThirdRankClub(const testkit::TempFolder& folder)
{
    using testkit::MemberLineOf;
    // The WriteClub members are written first, so every appended member below follows the original
    // lines of its file.
    WriteClub(folder);
    // Each call reads the whole file back, adds the members in the order given, and rewrites the
    // file. The five files already exist because WriteClub has just written them.
    auto add = [&](const std::string& file, const std::vector<testkit::MemberFields>& members) {
        std::vector<std::string> lines = folder.ReadLines(file);
        for (const auto& m : members) lines.push_back(MemberLineOf(m));
        folder.WriteLines(file, lines);
    };
    add("ZELKDB1.TXT", {{.call = "AD4D", .number = "0700D", .name = "DORA", .state = "FL",
                         .bands = {{B40, "100514"}, {B20, "090113"}}, .valdorian = "010110", .dessane = "010112"}});
    add("ZELKDB2.TXT", {{.call = "K5HH", .number = "0800H", .name = "HANK", .state = "TX",
                         .bands = {{B160, "073113"}, {B80, "080113"}}, .valdorian = "010110", .dessane = "060113"},
                        {.call = "K3QRP", .number = "0810D", .name = "QUINN", .state = "MD", .bands = {{B20, "050115"}}}});
    add("ZELKDB3.TXT", {{.call = "N7LATE", .number = "0820D", .name = "LATE", .state = "OR",
                         .bands = {{B80, "010114"}, {B40, "030114"}}, .valdorian = "010110", .dessane = "010214"}});
    add("ZELKDB4.TXT", {{.call = "W2DUP", .number = "0800D", .name = "HANK", .state = "TX",
                         .bands = {{B20, "060115"}}, .valdorian = "010110", .dessane = "010113"},
                        {.call = "W6MM", .number = "0830H", .name = "MOLLY", .state = "CA",
                         .bands = {{B20, "070115"}}, .valdorian = "010110", .dessane = "MMDDYY"}});
    add("ZELKDB5.TXT", {{.call = "VE7DX", .number = "0840D", .name = "VIC", .state = "BC",
                         .bands = {{B20, "020116"}}, .valdorian = "010110"}});
}

// The eight heading lines of a Halvern application for the club's operator (today 06-15-2024).
inline std::vector<std::string> HalvernHeading(const std::string& titleBand, const std::string& x8Date = "")
{
    // With the default x8Date, the third line ends in "DessaneX8-Date: " with nothing after it.
    // Because the heading is eight lines long, the entries of a full application start at index 8,
    // which RankLevelsTest relies on.
    return {
        "                 ZELK HALVERN " + titleBand + " Award Application ",
        "                *********************************************",
        "   Name: JOHN SMITH    Call: K1ABC    ZELK#: 1234   DessaneX8-Date: " + x8Date,
        "        Address: 1 MAIN ST, TOWN, ST 12345",
        "I JOHN SMITH certify that these contacts were made as stated. Date:06-15-2024",
        " ",
        "Qso#   Qso Date     Callsign      ZELK#    Name         State        Band",
        "----   ----------   -----------   ------   ----------   ----------   ----",
    };
}

// An entry line: number, date YYYY-MM-DD, call, member number, name, state, band text.
inline std::string EntryLine(int number, const std::string& date, const std::string& call, const std::string& memberNo,
                             const std::string& name, const std::string& state, const std::string& band)
{
    // resize pads short text with spaces and also cuts longer text to the width. "KZ1" in an
    // 11-wide column becomes "KZ1" plus eight spaces, while a 12-character call would lose its
    // last character.
    auto pad = [](std::string s, std::size_t w) {
        s.resize(w, ' ');
        return s;
    };
    // Fields are joined by three spaces, so the call always starts at column 4+3+10+3 = 20, which
    // is why tests read substr(20, 11) for it. Every line is 55 characters of fields plus 18 of
    // separators, 73 in all.
    return pad(std::to_string(number), 4) + "   " + pad(date, 10) + "   " + pad(call, 11) + "   " + pad(memberNo, 6) +
           "   " + pad(name, 10) + "   " + pad(state, 10) + "   " + pad(band, 4);
}

}  // namespace zelk::rankfixture
