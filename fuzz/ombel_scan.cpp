// Member file 5 as any editor or copy may leave it: the Canadian-provinces scan on every band choice,
// its whole list and count against a search of the lines for each province written here. A first byte
// 0xFE with the seal (Check.h) repeats the rest past the line limit (PlainLines.h).
#include "Check.h"
#include "PlainLines.h"

#include "awards/geo/OmbelAward.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

using namespace zelk;

namespace {

// Written out once more here: each province's state code (columns 52-53), the calls that are Canadian
// by their first two characters, and the label of each band (column 62 + 6 per band) on all bands.
constexpr const char* Rows[] = {
    "VE1-NS  Novia Scotia        ", "VO1-NL  Newfoundland-Labador", "VE2-QC  Quebec              ",
    "VY2-PE  Prince Edward Island", "VE3-ON  Ontario             ", "VE4-MB  Manitoba            ",
    "VE5-SK  Saskatchewan        ", "VE6-AB  Alberta             ", "VE7-BC  British Columbia    ",
    "VE9-NB  New Brunswick       "};
constexpr const char* Codes[] = {"NS", "NL", "QC", "PE", "ON", "MB", "SK", "AB", "BC", "NB"};
constexpr const char* Canadian[] = {"VA", "VB", "VC", "VD", "VE", "VF", "VG", "VO", "VY", "VX", "CF", "CG",
                                    "CH", "CI", "CJ", "CK", "CY", "CZ", "XJ", "XK", "XL", "XM", "XN", "XO"};
constexpr const char* Bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "60M", "6M", "2M"};

UNTRACED std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

// The list as a search of the lines for each province in turn: the first Canadian member of the province
// with a date that counts on the band (all bands: the first band in column order that has one).
UNTRACED std::vector<std::string> PlainList(const std::vector<std::string_view>& lines, std::string_view band, bool dateTest, int& count)
{
    std::vector<std::string> list;
    count = 0;
    for (int p = 1; p <= 10; ++p) {
        std::string row(Rows[p - 1]);
        for (std::string_view line : lines) {
            if (line.size() < 53 || Cols(line, 52, 2) != Codes[p - 1]) continue;
            bool canadian = false;
            for (const char* c : Canadian) canadian |= line.substr(0, 2) == c;
            if (!canadian) continue;
            bool found = false;
            for (int b = 0; b < 12 && !found; ++b) {
                if (band != " " && band != Bands[b]) continue;
                const std::string d = Cols(line, 62 + 6 * static_cast<std::size_t>(b), 6);
                if (d == "      ") continue;
                // MMDDYY from September 1st, 2009 on, the year read as 20YY
                if (dateTest && "20" + d.substr(4, 2) + d.substr(0, 4) < "20090901") continue;
                const std::string label = band == " " ? std::string(b == 0 ? "" : " ") + Bands[b] : std::string(band);
                row += "  " + Cols(line, 1, 11) + "  " + Cols(line, 12, 6) + "  " + d.substr(0, 2) + "-" + d.substr(2, 2) +
                       "-20" + d.substr(4, 2) + "  " + label;
                found = true;
            }
            if (found) {
                ++count;
                break;
            }
        }
        list.push_back(row);
    }
    return list;
}

// The whole list: title, blank, column heads and rule, a row per province, rule, blank and the total.
UNTRACED void CheckList(const ProvincesWorked& w, const std::vector<std::string_view>& lines, std::string_view band, bool dateTest,
               std::string_view by)
{
    int count = 0;
    std::vector<std::string> list = {
        "          ........CANADIAN ZELK PROVINCES WORKED........         ", " ",
        "PREFIX  PROVINCE              CALLSIGN     ZELK    DATE        BAND",
        "------- --------------------  -----------  ------  ----------  -----"};
    for (std::string& row : PlainList(lines, band, dateTest, count)) list.push_back(std::move(row));
    list.push_back(std::string(68, '-'));
    list.push_back(" ");
    list.push_back("TOTAL WORKED:  " + std::to_string(count) + "      BY: " + std::string(by));
    FUZZ_REQUIRE(w.count == count);
    FUZZ_REQUIRE(w.list == list);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string repeated;  // kept from run to run, see PlainLines
    const std::string_view text =
        fuzz::SealedPastLimitMode({reinterpret_cast<const char*>(data), size}, fuzz::PlainLineLimit, repeated);
    static std::vector<std::string_view> lines;  // kept from run to run, see PlainLines
    fuzz::PlainLines(text, lines);
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WritePlain(JoinPath(folder, MemberFileName(5)), text);
    if (lines.size() > fuzz::PlainLineLimit) {
        // Past the line limit member file 5 is refused, never scanned in part.
        try {
            (void)ScanProvincesIn(folder, " ", true);
            FUZZ_REQUIRE(!"a member file past the line limit was scanned");
        } catch (const FileError& e) {
            FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
        }
        return 0;
    }

    for (const char* band : {" ", "160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "60M", "6M", "2M", "", "2m"})
        for (bool dateTest : {true, false})
            if (dateTest || band[0] == ' ' || band[0] == '2')  // the date test is the same rule on every band
                CheckList(ScanProvinces(lines, band, dateTest, "K1ABC", "1234"), lines, band, dateTest, "K1ABC    ZELK#: 1234");

    // Member file 5 of a folder without ZELK.CFG: the same list, no name or number.
    CheckList(ScanProvincesIn(folder, " ", true), lines, " ", true, "    ZELK#: ");
    return 0;
}
