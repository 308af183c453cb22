/*
 * WriteClub places a configuration, the country table and five member files in a folder, and
 * ClubAllBands is the worked list Calculate must return for that club on all bands. ScanEntry
 * matches one entry to one line, and ReferenceRun repeats the whole run with ScanEntry, checking
 * duplicates against the whole list and using an exchange sort. Tests compare Calculate with
 * ReferenceRun.
 */
#pragma once
// A small country table and a club across the five member files, shared by the DX country tests, and the
// character-by-character procedure the faster matcher and run must agree with.
#include "awards/dx/CountryTable.h"
#include "awards/dx/DxCountries.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "testkit/Fixtures.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelk::dxfixture {

// Band indices in the order that selects BandColumns and BandNames; 60M, 6M and 2M follow 10M.
enum Band { B160 = 0, B80, B40, B30, B20, B17, B15, B12, B10, B60, B6, B2 };

// Besides plain entries, the table holds a quoted entry containing a comma, an empty line, and one
// line with two entries separated by a comma.
inline const std::string CountryDat =
    "K-W-N-A-<United States>\r\nKL7-AL-NL-WL-<Alaska>\r\nKH6-<Hawaii>\r\nVE-VE1-VA-VO-VY-<Canada>\r\n"
    "\"G-M-<England, Scotland>\"\r\n\r\nF-<France>,DL-<Germany>\r\n";

inline void WriteClub(const testkit::TempFolder& folder)
{
    using testkit::MemberLineOf;
    // The first four lines are call, club number, name and address, which the application page
    // shows.
    folder.WriteLines("ZELK.CFG", {"W9ZZZ", "9999V", "JOHN SMITH", "12 MAIN ST, ANYTOWN, IL", "", "", "None", "None",
                                   "01-01-2010", "None", "None", "", ""});
    folder.Write("country.dat", CountryDat);
    // AL7AB gives both United States (A) and Alaska (AL); N0OLD and G3XYZ are dated 121809, the
    // day before the cut-off; W0ZZ has no band dates; VE1ABC and F5AB fall back past 2008 dates to
    // 2M and 60M.
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AL7AB", .number = "0300", .name = "AL", .state = "AK",
                                                    .bands = {{B20, "051510"}}})});
    folder.WriteLines("ZELKDB2.TXT",
                      {MemberLineOf({.call = "K1ABC", .number = "1000", .name = "BEN", .state = "MA", .bands = {{B20, "010210"}}}),
                       MemberLineOf({.call = "KL7AA", .number = "1001", .name = "CY", .state = "AK", .bands = {{B40, "050510"}}}),
                       MemberLineOf({.call = "KH6XX", .number = "1002", .name = "DEE", .state = "CA", .bands = {{B20, "010510"}}})});
    folder.WriteLines("ZELKDB3.TXT", {MemberLineOf({.call = "N0OLD", .number = "1003", .name = "EVE", .state = "MN",
                                                    .bands = {{B20, "121809"}}})});
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W0ZZ", .number = "1004", .name = "FAY", .state = "IA"})});
    folder.WriteLines("ZELKDB5.TXT",
                      {MemberLineOf({.call = "VE1ABC", .number = "1005", .name = "GUS", .state = "NS",
                                     .bands = {{B160, "010108"}, {B2, "121909"}}}),
                       MemberLineOf({.call = "G3XYZ", .number = "1006", .name = "HAL", .state = "EN", .bands = {{B20, "121809"}}}),
                       MemberLineOf({.call = "F5AB", .number = "1007", .name = "IVO", .state = "FR",
                                     .bands = {{B10, "010108"}, {B60, "020210"}}})});
}

// Sorted on the six-column prefix, so A precedes AL, which precedes F and VE.
inline const std::vector<std::string> ClubAllBands = {
    "A     United States           AL7AB      0300    AL          05-15-10    20M",
    "AL    Alaska                  AL7AB      0300    AL          05-15-10    20M",
    "F     France                  F5AB       1007    IVO         02-02-10    60M",
    "VE    Canada                  VE1ABC     1005    GUS         12-19-09     2M",
};

// One entry scanned character by character up to the scan width, as the award has always read it; an
// entry that matches without a complete "<...>" after the match records nothing.
inline std::optional<std::pair<std::string, std::string>> ScanEntry(const std::string& entry, const std::string& line,
                                                                    DxVariant variant)
{
    // Positions run 1-based up to the scan width; past the entry's end the character reads as NUL,
    // so a token, "<" or ">" beyond the width is never seen.
    const std::size_t width = ScanWidth(variant);
    std::size_t tokenStart = 1, nameStart = 0, nameEnd = 0;
    bool matched = false;
    std::string prefx;
    for (std::size_t p = 1; p <= width; ++p) {
        const char c = p <= entry.size() ? entry[p - 1] : '\0';
        // Menu stops testing tokens after its first match; Application keeps testing, so a later
        // matching token replaces prefx.
        if (c == '-' && (variant == DxVariant::Application || !matched)) {
            const std::string token = Mid(entry, tokenStart, p - tokenStart);
            // A token matches when the line starts with it.
            if (line.substr(0, token.size()) == token) {
                prefx = token;
                matched = true;
            }
            tokenStart = p + 1;
        } else if (c == '<' && matched) {
            nameStart = p + 1;
        } else if (c == '>' && matched) {
            nameEnd = p;
            break;
        }
    }
    // No match, or no "<" or ">" within the width, records nothing.
    if (!matched || nameStart == 0 || nameEnd == 0) return std::nullopt;
    return std::make_pair(prefx, Mid(entry, nameStart, nameEnd - nameStart));
}

// The whole run as the award has always made it: every line against every entry, the worked list
// re-read for each duplicate test, the exchange sort.
inline std::vector<std::string> ReferenceRun(const std::vector<std::vector<std::string>>& files,
                                             const std::vector<std::string>& entries, const std::string& band,
                                             DxVariant variant)
{
    // The heading sits first so the duplicate test reads it like any row; it is removed before
    // sorting.
    std::vector<std::string> worked{WorkedHeading};
    // b is AllDxBands for every band, a band index, or negative when the text names no band.
    const int b = DxBandOf(band);
    for (const auto& lines : files)
        for (const std::string& line : lines) {
            // For all bands the line needs something in columns 62 to 72; for a band, a date in
            // its column; an unknown band never passes.
            const bool gate = b == AllDxBands ? !IsBlank(Col(line, 62, 72))
                                              : b >= 0 && !IsBlank(Col(line, BandColumns[static_cast<std::size_t>(b)], 6));
            if (!gate) continue;
            for (const std::string& entry : entries) {
                auto m = ScanEntry(entry, line, variant);
                if (!m || !PassesEntityStateRules(line, variant)) continue;
                int counted = -1;
                // Takes the first band, in index order, whose date is past the cut-off; with a
                // named band only that one is tried.
                for (int k = 0; k < BandCount; ++k) {
                    if (b >= 0 && k != b) continue;
                    const std::string d = Col(line, BandColumns[static_cast<std::size_t>(k)], 6);
                    if (IsBlank(d)) continue;
                    // MMDDYY becomes 20YYMMDD compared as text, so 121909 gives "20091219",
                    // greater than "20091218".
                    if ("20" + d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2) > "20091218") {
                        counted = k;
                        break;
                    }
                }
                if (counted < 0) continue;
                const std::string d = Col(line, BandColumns[static_cast<std::size_t>(counted)], 6);
                const std::string name = BandNames[static_cast<std::size_t>(counted)];
                // Prefix in 6 columns, country in 24, call from columns 1 to 11, number 12 to 17,
                // name 18 to 27, date as MM-DD-YY, band right-aligned in 4.
                const std::string l = PadRight(m->first, 6) + PadRight(m->second, 24) + Col(line, 1, 11) +
                                      Col(line, 12, 6) + "  " + Col(line, 18, 10) + "  " + d.substr(0, 2) + "-" +
                                      d.substr(2, 2) + "-" + d.substr(4, 2) + "   " + std::string(4 - name.size(), ' ') + name;
                bool duplicate = false;
                // A row is a duplicate when its 24-column country name equals that of any earlier
                // row, so two countries sharing a prefix both count.
                for (const std::string& w : worked) duplicate = duplicate || Mid(w, 6, 24) == Mid(l, 6, 24);
                if (!duplicate) worked.push_back(l);
            }
        }
    worked.erase(worked.begin());
    // Swaps whenever a later prefix is smaller; the order this leaves among equal prefixes is what
    // Calculate must match.
    for (std::size_t i = 0; i + 1 < worked.size(); ++i)
        for (std::size_t j = i + 1; j < worked.size(); ++j)
            if (worked[j].substr(0, 6) < worked[i].substr(0, 6)) std::swap(worked[i], worked[j]);
    return worked;
}

}  // namespace zelk::dxfixture
