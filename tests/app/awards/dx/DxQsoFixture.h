/*
 * Builds a small club in a temporary folder: a configuration file, a country table and three
 * member files, plus the display list and application text the DX QSO award should produce from
 * them. WriteClub writes the files, and the tests then compare pages and functions against
 * ClubList and ClubApplication. Tests that need other data overwrite single files after WriteClub.
 * The expected texts leave out JA2XYZ, whose only date is on 2M, and WP4CC, whose state is VI.
 * They also leave out KH6AA, whose state is CA, and every England line, since G3XYZ's own country
 * is England.
 */
#pragma once
// A club for the DX contact award: an operator in England, members in Japan, Hawaii and Puerto Rico.
#include "store/MemberLine.h"
#include "testkit/Fixtures.h"

#include <string>
#include <vector>

namespace zelk::dxqso {

// Indexes into the band columns of a member line, in the order 160M through 10M and then 60M, 6M
// and 2M, so B60 is 9 and B2 is 11.
enum Band { B160 = 0, B80, B40, B30, B20, B17, B15, B12, B10, B60, B6, B2 };

// Each entry is dash-separated prefix tokens followed by the country name in angle brackets.
inline const std::vector<std::string> CountryLines = {
    "G-M-2E-<England>", "K-N-W-A-<United States>", "KH6-AH6-NH6-WH6-<Hawaii>", "KP4-KP3-NP3-WP3-WP4-<Puerto Rico>",
    "JA-JE-JH-<Japan>", "VE-VA-<Canada>"};

inline void WriteClub(const testkit::TempFolder& folder)
{
    using testkit::MemberLineOf;
    // The call, member number, name and address, in this order, are what fill the application's
    // Name, Call, ZELK# and Address.
    folder.WriteLines("ZELK.CFG", {"G3XYZ", "4321", "JOHN SMITH", "1 HIGH ST, LONDON"});
    folder.WriteLines("country.dat", CountryLines);
    // Only files 5, 2 and 4 are written; the list still computes, so a member file that does not
    // exist adds no lines.
    folder.WriteLines("ZELKDB5.TXT",
                      {MemberLineOf({.call = "JA1ABC", .number = "1234", .name = "TARO", .state = "JA",
                                     .bands = {{B160, "061309"}, {B80, "061409"}}}),
                       MemberLineOf({.call = "JA2XYZ", .number = "2222", .bands = {{B2, "010110"}}})});
    folder.WriteLines("ZELKDB2.TXT",
                      {MemberLineOf({.call = "KH6AA", .number = "3333", .state = "CA", .bands = {{B20, "010110"}}}),
                       MemberLineOf({.call = "KH6BB", .number = "4444", .name = "KOA", .state = "HI",
                                     .bands = {{B20, "010110"}}})});
    folder.WriteLines("ZELKDB4.TXT",
                      {MemberLineOf({.call = "WP4CC", .number = "5555", .state = "VI", .bands = {{B20, "010110"}}})});
}

// Rows are sorted on their first six columns, so "K     " comes before "KH6   " because a space
// sorts below 'H'. KH6BB is listed twice because both the K and the KH6 tokens match its call.
inline const std::vector<std::string> ClubList = {
    "JA    Japan                   JA1ABC     1234    TARO        2009-06-14    80M",
    "K     United States           KH6BB      4444    KOA         2010-01-01    20M",
    "KH6   Hawaii                  KH6BB      4444    KOA         2010-01-01    20M",
};

// Nine heading lines come before the rows. Row numbers are left-aligned in five columns, and the
// country column is 30 wide here against 24 in the list.
inline const std::vector<std::string> ClubApplication = {
    "                         ZELK DX QSO AWARD APPLICATION ",
    "                        ===============================",
    " ",
    "  Name: JOHN SMITH    Call: G3XYZ     ZELK#: 4321",
    " ",
    "  Address: 1 HIGH ST, LONDON",
    " ",
    "Qso# Prefx Country                       Call       ZELK#   Name        QSO Date    Band",
    "---- ----- -----------------------       ---------- ------- ----------- ----------  ----",
    "1    JA    Japan                         JA1ABC     1234    TARO        2009-06-14   80M",
    "2    K     United States                 KH6BB      4444    KOA         2010-01-01   20M",
    "3    KH6   Hawaii                        KH6BB      4444    KOA         2010-01-01   20M",
};

}  // namespace zelk::dxqso
