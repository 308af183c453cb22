// Member file 5 as any editor or copy may leave it: the Canadian-provinces scan on every band choice,
// against a search of the lines for each province written here. A first byte 0xFE repeats the rest past
// the line limit (PlainLines.h).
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
constexpr const char* Codes[] = {"NS", "NL", "QC", "PE", "ON", "MB", "SK", "AB", "BC", "NB"};
constexpr const char* Canadian[] = {"VA", "VB", "VC", "VD", "VE", "VF", "VG", "VO", "VY", "VX", "CF", "CG",
                                    "CH", "CI", "CJ", "CK", "CY", "CZ", "XJ", "XK", "XL", "XM", "XN", "XO"};
constexpr const char* Bands[] = {"160M", "80M", "40M", "30M", "20M", "17M", "15M", "12M", "10M", "60M", "6M", "2M"};

std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

// The list as a search of the lines for each province in turn: the first Canadian member of the province
// with a date that counts on the band (all bands: the first band in column order that has one).
std::vector<std::string> PlainList(const std::vector<std::string_view>& lines, std::string_view band, bool dateTest, int& count)
{
    std::vector<std::string> list;
    count = 0;
    for (int p = 1; p <= ProvinceCount; ++p) {
        std::string row(ProvinceRow(p));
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

void CheckList(const ProvincesWorked& w, const std::vector<std::string_view>& lines, std::string_view band, bool dateTest)
{
    int count = 0;
    const std::vector<std::string> rows = PlainList(lines, band, dateTest, count);
    FUZZ_REQUIRE(w.count == count);
    FUZZ_REQUIRE(w.list.size() == ProvincesWorkedLines);
    FUZZ_REQUIRE(std::equal(rows.begin(), rows.end(), w.list.begin() + 4));
    FUZZ_REQUIRE(w.list[16] == "TOTAL WORKED:  " + std::to_string(count) + "      BY: K1ABC    ZELK#: 1234");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string repeated;  // kept from run to run, see PlainLines
    const std::string_view text = fuzz::PastLimitMode({reinterpret_cast<const char*>(data), size}, MaxLines, repeated);
    static std::vector<std::string_view> lines;  // kept from run to run, see PlainLines
    fuzz::PlainLines(text, lines);
    const std::string& folder = fuzz::ScratchFolder();
    fuzz::WritePlain(JoinPath(folder, MemberFileName(5)), text);
    if (lines.size() > MaxLines) {
        // Past the line limit member file 5 is refused, never scanned in part.
        try {
            (void)ScanProvincesIn(folder, " ", true);
            FUZZ_REQUIRE(!"a member file past the line limit was scanned");
        } catch (const FileError& e) {
            FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines);
        }
        return 0;
    }

    for (const char* band : {" ", "160M", "80M", "60M", "6M", "2M", "", "2m"})
        for (bool dateTest : {true, false}) CheckList(ScanProvinces(lines, band, dateTest, "K1ABC", "1234"), lines, band, dateTest);

    // Member file 5 of a folder without ZELK.CFG: the same list, no name or number.
    int count = 0;
    const ProvincesWorked fromFile = ScanProvincesIn(folder, " ", true);
    FUZZ_REQUIRE(fromFile.count == (PlainList(lines, " ", true, count), count));
    FUZZ_REQUIRE(fromFile.list[16] == "TOTAL WORKED:  " + std::to_string(count) + "      BY:     ZELK#: ");
    return 0;
}
