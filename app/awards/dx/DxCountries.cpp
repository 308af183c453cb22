/*
 * Builds the list of countries worked from the five member files. Calculate keeps each line that
 * has a date on the chosen band, matches it against the country table and keeps the first line
 * found for each country, judged by columns 6-29 of its country line. It then sorts the kept lines
 * by prefix and joins them under the heading into the text of dxWorked.TXT. WriteWorkedFile stores
 * that text and ReadWorkedRows reads its rows back.
 */
#include "awards/dx/DxCountries.h"

#include "db/ExchangeSort.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace zelk {

bool CountsForDx(std::string_view d)
{
    // Padding to six keeps every substring inside the string. The key is YYYYMMDD, so a plain
    // string comparison orders dates: "121909" gives "20091219", which sorts after "20091218" and
    // counts.
    const std::string s = PadRight(d, 6);
    const std::string key = "20" + s.substr(4, 2) + s.substr(0, 2) + s.substr(2, 2);
    return key > "20091218";
}

int DxBandOf(std::string_view selectedBand)
{
    // " " is how SelectedBand holds all bands. Text matching no band name gives NoDxBand, and
    // PassesBandGate lets no line through for it.
    if (selectedBand == " ") return AllDxBands;
    for (int b = 0; b < BandCount; ++b)
        if (selectedBand == BandNames[static_cast<std::size_t>(b)]) return b;
    return NoDxBand;
}

std::string DxBandLabel(int band)
{
    std::string name = BandNames[static_cast<std::size_t>(band)];
    // Right-aligns the name in four columns, so "80M" becomes " 80M"; band must index BandNames.
    return std::string(4 - name.size(), ' ') + name;
}

std::string WorkedCountryLine(const CountryMatch& match, std::string_view line, int band)
{
    std::string out;
    out.reserve(WorkedLineWidth);
    out += PadRight(match.prefx, PrefixWidth);
    out += PadRight(match.name, CountryNameWidth);
    out += Col(line, 1, 11);
    out += Col(line, 12, 6);
    out += "  ";
    out += Col(line, 18, 10);
    out += "  ";
    // The date shown comes from the band's own date column, so band must be 0..11 and never
    // AllDxBands.
    out += ShowBandDate(Col(line, BandColumns[static_cast<std::size_t>(band)], 6));
    out += "   ";
    out += DxBandLabel(band);
    return out;
}

namespace {

bool Blank(std::string_view line, std::size_t col, std::size_t width)
{
    // col is 1-based, and columns past the line's end count as blank.
    for (std::size_t i = col - 1; i < col - 1 + width && i < line.size(); ++i)
        if (line[i] != ' ') return false;
    return true;
}

// The band whose date counts for the line: the chosen band, or on all bands the first in band order.
int CountingBand(std::string_view line, int band)
{
    // A band counts when its six date columns hold something and that date is on or after the
    // start day.
    auto counts = [&](int b) {
        const std::size_t col = BandColumns[static_cast<std::size_t>(b)];
        return !Blank(line, col, 6) && CountsForDx(Col(line, col, 6));
    };
    // With one band chosen, only its date is tried. On all bands, if band 0's date is before the
    // start day and band 1's is after it, the result is 1.
    if (band >= 0) return counts(band) ? band : -1;
    for (int b = 0; b < BandCount; ++b)
        if (counts(b)) return b;
    return -1;
}

constexpr std::size_t KeyWidth = 24;

// Columns 6-29 of the match's country line.
void DuplicateKey(const CountryMatch& match, char* key)
{
    // The key is the prefix field's last character (a blank when the prefix is shorter), then the
    // name cut to 23 characters and padded. It has no terminator and is read only as a
    // 24-character view.
    key[0] = match.prefx.size() >= PrefixWidth ? match.prefx[PrefixWidth - 1] : ' ';
    const std::size_t n = std::min(match.name.size(), KeyWidth - 1);
    std::memcpy(key + 1, match.name.data(), n);
    std::memset(key + 1 + n, ' ', KeyWidth - 1 - n);
}

struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

bool PassesBandGate(std::string_view line, int band)
{
    // On all bands a line needs something in its band field; on one band it needs something in
    // that band's date column.
    if (band == AllDxBands) return !Blank(line, member::Bands.col, member::Bands.width);
    if (band >= 0) return !Blank(line, BandColumns[static_cast<std::size_t>(band)], 6);
    return false;
}

}  // namespace

DxCountries Calculate(const std::string& folder, const CountryTable& table, std::string_view selectedBand,
                      const DxProgress& progress)
{
    const int band = DxBandOf(selectedBand);
    const DxVariant variant = table.Variant();
    DxCountries out;
    // The duplicate rule compares columns 6-29: the prefix's last column and 23 of the name's.
    std::unordered_set<std::string, KeyHash, std::equal_to<>> seen;
    // Entries whose every line would repeat a listed country: they need not be matched again.
    std::vector<char> spent(table.size(), 0);
    LineTable file;
    // Files are read 1 to 5 in order, so for a repeated country the earliest file and line win.
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        file.LoadOrEmpty(FindFile(folder, MemberFileName(fileNo)));
        if (progress) progress(fileNo, 0);
        int index = 0;
        for (std::string_view line : file) {
            ++index;
            if (progress) progress(fileNo, index);
            if (!PassesBandGate(line, band)) continue;
            int kept = -2;  // the line's own tests, made once: -2 not yet, -1 not recorded, else its band
            for (std::uint32_t e : table.Candidates(line)) {
                if (spent[e]) continue;
                const std::optional<CountryMatch> match = table.MatchEntry(e, line);
                if (!match) continue;
                // The entity-state rules and the band choice run only once some candidate matches,
                // and at most once per line.
                if (kept == -2) kept = PassesEntityStateRules(line, variant) ? CountingBand(line, band) : -1;
                if (kept < 0) continue;
                char key[KeyWidth];
                DuplicateKey(*match, key);
                const std::string_view keyView(key, KeyWidth);
                if (seen.find(keyView) == seen.end()) {
                    seen.emplace(keyView);
                    out.lines.push_back(WorkedCountryLine(*match, line, kept));
                }
                // The entry is marked only after its key is in seen, so it is skipped on later
                // lines once that country is listed.
                if (table.FixedKey(e) == keyView) spent[e] = 1;
            }
        }
    }
    std::vector<std::string> keys;
    keys.reserve(out.lines.size());
    for (const std::string& l : out.lines) keys.push_back(l.substr(0, 6));
    ExchangeSortByKeys(out.lines, keys);
    std::vector<std::string> all;
    all.reserve(out.lines.size() + 1);
    all.push_back(WorkedHeading);
    all.insert(all.end(), out.lines.begin(), out.lines.end());
    // The heading always comes first, so a run with no countries still gives the heading alone.
    out.workedText = JoinCrLf(all);
    return out;
}

void WriteWorkedFile(const std::string& folder, const DxCountries& countries)
{
    WriteFileAtomic(FindFile(folder, WorkedFileName), countries.workedText);
}

std::vector<std::string> ReadWorkedRows(const std::string& folder)
{
    std::vector<std::string> lines = ReadTextLines(FindFile(folder, WorkedFileName));
    // The first line is the heading; an empty file gives no rows.
    if (!lines.empty()) lines.erase(lines.begin());
    return lines;
}

}  // namespace zelk
