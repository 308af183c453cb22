#pragma once
// A member file 5 with Canadian members in three provinces (one of them worked only before the award's
// start day, beside a later member of the same province), a foreign member and a member whose province
// code is none of the table's, and the operator's configuration.
#include "testkit/Fixtures.h"

#include <string>
#include <vector>

namespace zelk::ombelfixture {

enum Band { B160 = 0, B80, B40, B30, B20, B17, B15, B12, B10, B60, B6, B2 };

inline std::vector<std::string> Club()
{
    using testkit::MemberLineOf;
    return {
        MemberLineOf({.call = "VE3ABC", .number = "1111", .name = "GUS", .state = "ON",
                      .bands = {{B160, "081509"}, {B40, "100109"}}}),
        MemberLineOf({.call = "VA7XX", .number = "2345D", .name = "HAL", .state = "BC", .bands = {{B2, "050110"}}}),
        MemberLineOf({.call = "VE1OLD", .number = "0777", .name = "IAN", .state = "NS", .bands = {{B20, "083109"}}}),
        MemberLineOf({.call = "VE1NEW", .number = "0888", .name = "JIM", .state = "NS", .bands = {{B20, "090109"}}}),
        MemberLineOf({.call = "G3XYZ", .number = "0999", .name = "KEN", .state = "EN", .bands = {{B20, "010110"}}}),
        MemberLineOf({.call = "VE2QQ", .number = "0101", .name = "LOU", .state = "PQ", .bands = {{B20, "010110"}}}),
    };
}

inline void WriteClub(const testkit::TempFolder& folder)
{
    folder.WriteLines("ZELK.CFG", {"W9ZZZ", "9999V", "JOHN SMITH", "12 MAIN ST, ANYTOWN, IL", "", "", "None", "None",
                                   "01-01-2010", "None", "None", "", ""});
    folder.WriteLines("ZELKDB5.TXT", Club());
}

// The provinces-worked list of that club on all bands, contacts from 09-01-2009 on.
inline std::vector<std::string> AllBandsList()
{
    return {
        "          ........CANADIAN ZELK PROVINCES WORKED........         ",
        " ",
        "PREFIX  PROVINCE              CALLSIGN     ZELK    DATE        BAND",
        "------- --------------------  -----------  ------  ----------  -----",
        "VE1-NS  Novia Scotia          VE1NEW       0888    09-01-2009   20M",
        "VO1-NL  Newfoundland-Labador",
        "VE2-QC  Quebec              ",
        "VY2-PE  Prince Edward Island",
        "VE3-ON  Ontario               VE3ABC       1111    10-01-2009   40M",
        "VE4-MB  Manitoba            ",
        "VE5-SK  Saskatchewan        ",
        "VE6-AB  Alberta             ",
        "VE7-BC  British Columbia      VA7XX        2345D   05-01-2010   2M",
        "VE9-NB  New Brunswick       ",
        "--------------------------------------------------------------------",
        " ",
        "TOTAL WORKED:  3      BY: W9ZZZ    ZELK#: 9999V",
    };
}

// The Yellow application of that club.
inline std::vector<std::string> YellowApplication()
{
    std::vector<std::string> lines = {
        "                  ZELK OMBEL LEAF AWARD APPLICATION                 ",
        "                   YELLOW OMBEL LEAF - ALL BANDS     ",
        " ",
        "Name: JOHN SMITH     Call: W9ZZZ     ZELK#: 9999V",
        " ",
        "Address: 12 MAIN ST, ANYTOWN, IL",
        " ",
    };
    const auto list = AllBandsList();
    lines.insert(lines.end(), list.begin() + 2, list.end());
    return lines;
}

}  // namespace zelk::ombelfixture
