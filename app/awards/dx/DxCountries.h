#pragma once
// The countries worked: each member file scanned once, its lines matched against the country table,
// the first member found for a country kept, the list sorted by prefix as dxWorked.TXT holds it.
#include "awards/dx/CountryTable.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr const char* WorkedFileName = "dxWorked.TXT";
constexpr const char* WorkedHeading = "COUNTRIES WORKED:";
constexpr const char* NoQsosText = "THIS FILE CONTAINS NO QSOS";
// A country line: prefix 6, country 24, call 11, number 6, 2 blanks, name 10, 2 blanks, MM-DD-YY,
// 3 blanks, band 4.
constexpr std::size_t WorkedLineWidth = 76;

// A contact counts from this day on (2009-12-19): "20" + YY + MM + DD must exceed "20091218".
bool CountsForDx(std::string_view mmddyy);

// The band a run counts: -1 for all bands (SelectedBand " "), 0..11 for a band text ("160M" .. "2M"),
// -2 for any other text, which selects no band.
constexpr int AllDxBands = -1;
constexpr int NoDxBand = -2;
int DxBandOf(std::string_view selectedBand);
// "160M", " 80M" .. "  2M".
std::string DxBandLabel(int band);

// The country line of a member line L matched by an entry for a band (0..11) and its date.
std::string WorkedCountryLine(const CountryMatch& match, std::string_view line, int band);

struct DxCountries {
    std::vector<std::string> lines;  // the country lines, sorted by their first six columns
    std::string workedText;          // dxWorked.TXT: the heading and the lines, each with CR LF
    int Count() const { return static_cast<int>(lines.size()); }
};

// Called with the member file number (1-5) and line number as the run goes (line 0 as a file starts).
using DxProgress = std::function<void(int fileNo, int line)>;

// The countries worked on selectedBand, from ZELKDB1-5 in folder (an empty or missing file adds nothing)
// and the table, in its variant. Throws FileError for a member file that cannot be read whole.
DxCountries Calculate(const std::string& folder, const CountryTable& table, std::string_view selectedBand,
                      const DxProgress& progress = {});

// Writes dxWorked.TXT into the program folder atomically (found whatever the letter case of its name).
void WriteWorkedFile(const std::string& folder, const DxCountries& countries);

// The list page's rows: the lines of dxWorked.TXT after its heading (none for a heading alone or an empty
// file). Throws FileError.
std::vector<std::string> ReadWorkedRows(const std::string& folder);

}  // namespace zelk
