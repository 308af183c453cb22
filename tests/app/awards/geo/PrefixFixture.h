/*
 * Gives the prefix award tests a club written into a temporary folder, the exact all-bands file
 * that club must produce, and a reference build to compare results against. WriteClub must run
 * first, because PlainPrefixEntries reads the five member files it writes. ClubAllBands is fixed
 * data. PlainPrefixEntries returns only the numbered and totalled entry lines, without the eight
 * heading lines of a real file.
 */
#pragma once
// A small club for the prefix award tests, the file its all-bands build gives, and the plain
// procedure the indexed build must agree with.
#include "awards/geo/PrefixAward.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "testkit/Fixtures.h"

#include <string>
#include <vector>

namespace zelk::prefixfixture {

// Band columns of a member line, in order, with 60M placed after 10M. On the award pages, box n
// stands for value n - 2: box 6 is B20 = 4, box 11 is B60 = 9 and box 13 is B2 = 11. Box 1 means
// all bands.
enum Band { B160 = 0, B80, B40, B30, B20, B17, B15, B12, B10, B60, B6, B2 };

inline void WriteClub(const testkit::TempFolder& folder)
{
    using testkit::MemberLineOf;
    // The configuration lines supply the applicant's call, number, name, address and joined date
    // that appear in the application's header.
    folder.WriteLines("ZELK.CFG", {"W9ZZZ", "9999V", "JOHN SMITH", "12 MAIN ST, ANYTOWN, IL", "", "", "None", "None",
                                   "01-01-2010", "None", "None", "", ""});
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AA1B", .number = "1200V", .name = "ANN", .state = "CT",
                                                    .bands = {{B20, "030213"}}})});
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "3500", .name = "BEN", .state = "MA",
                                                    .bands = {{B20, "030213"}}})});
    // This member has no number, name, state or band dates, and it never appears in the expected
    // file.
    folder.WriteLines("ZELKDB3.TXT", {MemberLineOf({.call = "N0DATE"})});
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW", .number = "0017", .name = "HQ", .state = "CT",
                                                    .bands = {{B20, "030213"}}})});
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "VE3ABC", .number = "0200", .name = "GUS", .state = "ON",
                                                    .bands = {{B40, "061512"}}})});
}

// A member's number counts as its points, so the running total grows 1200, then 1200 + 3500 =
// 4700, then 4700 + 17 = 4717. A date of 030213 reads back as 2013-03-02, and the rows come sorted
// by call.
inline std::vector<std::string> ClubAllBands()
{
    // The member in ZELKDB5, whose only contact is on 40M, is not among the expected rows.
    return {
        std::string(36, ' ') + "W9ZZZ - PFX AWARD",
        std::string(25, ' ') + "ZELK PREFIX ALL BAND AWARD APPLICATION",
        "                       *******************************************",
        "  NAME: JOHN SMITH    CALL: W9ZZZ   ZELK#: 9999V   JOINED-DATE: 01-01-2010",
        "  ADDRESS: 12 MAIN ST, ANYTOWN, IL",
        "  I JOHN SMITH Certify That these contacts were made as stated. Date: 06-15-2024",
        "QSO#   DATE         CALL          ZELK#    NAME         PREFIX       BAND   TOTAL POINTS",
        "-----  ----------   -----------   ------   ----------   ----------   ----   ------------",
        "    1  2013-03-02   AA1B          1200V    ANN          AA1          20     1200       ",
        "    2  2013-03-02   K1ABC         3500     BEN          K1           20     4700       ",
        "    3  2013-03-02   W1AW          0017     HQ           W1           20     4717       ",
    };
}

// The build as the plain procedure does it: every qualified member compared with every entry, the
// first lower-numbered match replaced, a pairwise exchange sort, then numbers and running totals.
inline std::vector<std::string> PlainPrefixEntries(const std::string& folder, int bandIndex)
{
    std::vector<std::string> entries;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        for (const std::string& line : ReadTextLinesOrEmpty(JoinPath(folder, MemberFileName(fileNo)))) {
            // Lines whose field at 62, 72 is blank are dropped before any qualification check is
            // made.
            if (IsBlank(Col(line, 62, 72))) continue;
            const auto contact = QualifyPrefixContact(line, bandIndex);
            if (!contact) continue;
            const std::string prefix = getPrefix(line);
            // The member's points are the leading digits of its number field, so 1200V gives 1200
            // and 0017 gives 17.
            const std::int64_t number = LeadingNumber(Col(line, 12, 6));
            bool matched = false;
            for (std::string& entry : entries) {
                // Offset 20 is where the CALL column starts in the heading. An entry therefore
                // matches when its call begins with this member's prefix.
                if (entry.compare(20, prefix.size(), prefix) != 0) continue;
                matched = true;
                // A match is replaced only when its stored number is below this member's. A match
                // that is not lower lets the search go on to later entries.
                if (LeadingNumber(Col(entry, 35, 6)) < number) {
                    entry = PrefixEntryLine(line, *contact, prefix);
                    break;
                }
            }
            // Any match, replaced or not, stops this member from adding an entry of its own.
            if (!matched) entries.push_back(PrefixEntryLine(line, *contact, prefix));
        }
    }
    // Exchange sort on the 11-character call field: whenever a later entry compares lower, it
    // swaps into position i. After each outer pass, position i holds the smallest of the rest.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (Col(entries[j], 20, 11) < Col(entries[i], 20, 11)) std::swap(entries[i], entries[j]);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // QSO numbers are right-aligned in five characters, so 3 becomes four blanks followed by
        // 3. They overwrite the first five characters of the line.
        std::string n = std::to_string(i + 1);
        while (n.size() < 5) n.insert(0, " ");
        entries[i].replace(0, 5, n);
        total += PrefixPoints(entries[i]);
        const std::string t = std::to_string(total);
        // The running total overwrites the TOTAL POINTS column at offset 76, using only as many
        // characters as it has digits. So 4717 takes four characters and the blanks after it stay.
        entries[i].replace(76, t.size(), t);
    }
    return entries;
}

}  // namespace zelk::prefixfixture
