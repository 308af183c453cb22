/*
 * Writes a club whose members cover the cases the WAS tests rely on. These include two AK members
 * in different files, members with and without a ranked number, contacts on both sides of the WASV
 * start date, a member with no dates and a code that is not a state. WriteClub must run before any
 * application is built from the folder. WasAllBands gives the exact 62-line all-bands file
 * expected from that club.
 */
#pragma once
// A small club with members in a few states across the five member files, and the operator's
// configuration, shared by the worked-all-states tests. Today is the fixed clock's 06-15-2024.
#include "testkit/Fixtures.h"

#include <string>
#include <vector>

namespace zelk::wasfixture {

// Same column order as the prefix fixture: 60M sits after 10M, so an all-bands pick tries 10M
// before 60M.
enum Band { B160 = 0, B80, B40, B30, B20, B17, B15, B12, B10, B60, B6, B2 };

inline const std::vector<std::string> StateCodes = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
    "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY",
    "OH", "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY"};

inline void WriteClub(const testkit::TempFolder& folder)
{
    using testkit::MemberLineOf;
    folder.WriteLines("ZELK.CFG", {"W9ZZZ", "9999V", "JOHN SMITH", "12 MAIN ST, ANYTOWN, IL", "", "", "None", "None",
                                   "01-01-2010", "None", "None", "", ""});
    // AA1AA's 160M date is later than its 20M date, yet 160M wins on all bands because it comes
    // first in band order.
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AA1AA", .number = "1234V", .name = "ALAN", .state = "AK",
                                                    .bands = {{B20, "010508"}, {B160, "030212"}}})});
    // The second AK member has no number and is read after ZELKDB1, so AK stays with AA1AA. TX's
    // 160M date falls before the WASV start, but its 80M date falls after.
    folder.WriteLines("ZELKDB2.TXT",
                      {MemberLineOf({.call = "K7XYZ", .state = "AK", .bands = {{B40, "070111"}}}),
                       MemberLineOf({.call = "K5ABC", .number = "2222D", .name = "CARL", .state = "TX",
                                     .bands = {{B160, "050111"}, {B80, "070111"}}}),
                       MemberLineOf({.call = "K0NOD", .state = "CO"})});
    folder.WriteLines("ZELKDB3.TXT", {MemberLineOf({.call = "N4OLD", .number = "4444H", .name = "ED", .state = "GA",
                                                    .bands = {{B20, "061111"}}})});
    folder.WriteLines("ZELKDB4.TXT",
                      {MemberLineOf({.call = "W2NEW", .number = "0555V", .state = "NY", .bands = {{B20, "061211"}}})});
    // ON is not among the StateCodes, so this member never counts.
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "VE3ABC", .state = "ON", .bands = {{B20, "010110"}}})});
}

// The WAS application on all bands of that club.
inline std::vector<std::string> WasAllBands()
{
    std::vector<std::string> lines = {
        "        <<<<<<<<<<<<<  ZELK WORKED ALL STATES APPLICATION  >>>>>>>>>>>>>                           ",
        " ",
        "        APPLICANT: JOHN SMITH          W9ZZZ     9999V",
        "                   12 MAIN ST, ANYTOWN, IL",
        " ",
        "STATE    CALLSIGN     ZELK#     NAME          DATE            BAND",
        "------|-------------|--------|-----------|---------------|----------------",
    };
    // Every state starts as a dotted line; the four worked states are then filled in at 7 plus
    // their index.
    for (const std::string& code : StateCodes) lines.push_back(" " + code + "   . . . . . . . . . . ");
    lines[7] = " AK       AA1AA        1234V     ALAN          03-02-12        160 ";
    lines[16] = " GA       N4OLD        4444H     ED            06-11-11         20 ";
    lines[40] = " NY       W2NEW        0555V                   06-12-11         20 ";
    lines[49] = " TX       K5ABC        2222D     CARL          05-01-11        160 ";
    // AK, GA, NY and TX make four worked states.
    lines.insert(lines.end(), {" ", " WORKED  4 ZELK STATES ", " ",
                               " I, JOHN SMITH, certify that the above contacts were made as stated.", " Date: 06-15-2024"});
    return lines;
}

}  // namespace zelk::wasfixture
