#pragma once
// The DX contacts: every member line matched against the country table, one line for each country entry
// it matches, the exact repeats dropped, the list sorted by prefix; and the application written from it.
#include "awards/dx/CountryTable.h"
#include "awards/dx/DxApplication.h"
#include "awards/dx/DxCountries.h"

#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The contact pages open the table under this spelling; it is found whatever the letter case.
constexpr const char* QsoCountryFileName = "Country.dat";
constexpr const char* DxQsoFileSuffix = "DxQsoAward.TXT";
// A contact counts when "20YY-MM-DD" sorts after this day.
constexpr const char* DxQsoStartKey = "2009-06-13";

// The list page's line (prefix 6, country 24, ..., 3 blanks, band: 78 columns) or the application's
// (country 30, 2 blanks before the band: 83 columns).
enum class DxQsoLayout { List, Application };
std::size_t DxQsoLineWidth(DxQsoLayout layout);

// The country name of the last entry whose token begins myCall, "" when none does.
std::string FindOwnCountry(const CountryTable& table, std::string_view myCall);

// The band (0..11, column order) whose date first counts, and that date as "20YY-MM-DD"; band -1 when none.
struct DxQsoDate {
    int band = -1;
    std::string key;
};
DxQsoDate FirstCountingDate(std::string_view line);

// The list: lines of one width, one after another in one buffer.
class DxQsoLines {
public:
    DxQsoLines() = default;
    DxQsoLines(std::string bytes, std::size_t width) : bytes_(std::move(bytes)), width_(width) {}
    std::size_t size() const { return width_ == 0 ? 0 : bytes_.size() / width_; }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const { return std::string_view(bytes_).substr(i * width_, width_); }
    std::vector<std::string> Strings() const;

private:
    std::string bytes_;
    std::size_t width_ = 0;
};

// The sorted list from ZELKDB1-5 in folder (a missing or empty file adds nothing) against the table, which
// must be in the application variant. No line names ownCountry (an empty one skips nothing). Throws
// FileError for a member file that cannot be read whole.
DxQsoLines DxQsoList(const std::string& folder, const CountryTable& table, std::string_view ownCountry,
                     DxQsoLayout layout, const DxProgress& progress = {});

// Why a country table cannot serve a run: missing, unreadable or empty; "" when it holds entries.
// The entries are read into entries.
std::string LoadQsoCountryTable(const std::string& folder, std::vector<std::string>& entries);

// The application file's bytes: nine heading lines with the box texts as they stand, then the list's
// lines numbered from 1, the number left-aligned in five columns; each line ends in CR LF.
std::string DxQsoApplicationText(const DxApplicant& applicant, const DxQsoLines& list);

// "G3XYZDxQsoAward.TXT", the call as the rank award files take it.
std::string DxQsoFileName(std::string_view myCall);

// The lines the print of the list sends.
std::vector<std::string> DxQsoPrintLines(const DxQsoLines& list);

}  // namespace zelk
