#pragma once
// The Canadian-provinces (Ombel) award: which provinces member file 5 shows as worked, the 17-line list
// of them, the level table the menu and the application writer share, and the application text.
#include "store/Files.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr int ProvinceCount = 10;
// The band choice (SelectedBand) for all bands: one blank.
constexpr std::string_view OmbelAllBands = " ";
// Contacts from this day on count for the list page and the application (year-first text).
constexpr std::string_view OmbelStartDate = "20090901";
constexpr int ProvincesWorkedLines = 17;

// Province 1..10, table order: "VE1-NS  Novia Scotia        " .. (28 characters).
std::string_view ProvinceRow(int province);

// The result of a scan: ProvincesWorkedList (the title, a blank line, the column heads and rule, one
// line per province in table order, the closing rule, a blank line and the total) and the count.
struct ProvincesWorked {
    std::vector<std::string> list;
    int count = 0;
};

// Each province goes to the first line, in file order, of a Canadian member of that province with a
// date on the band (" " all bands: the first band in column order whose date counts; a text naming no
// band finds nothing). With the date test a date counts from OmbelStartDate on, the year read as 20YY.
ProvincesWorked ScanProvinces(std::span<const std::string_view> memberLines, std::string_view band, bool dateTest,
                              std::string_view myCall, std::string_view myNumber);
// Member file 5 of the folder, the only one that holds Canadian calls. A missing file has no members;
// one that cannot be read whole throws FileError.
LineTable ReadProvinceMembers(const std::string& folder);
// The scan of the folder's member file 5, with MyCall and MyNumber of its ZELK.CFG as it stands (a
// missing one gives empty values). Throws FileError for a file that cannot be read.
ProvincesWorked ScanProvincesIn(const std::string& folder, std::string_view band, bool dateTest);

// A level box of the menu and the writer: the band it chooses, its application file and level line.
struct OmbelLevel {
    int box;                  // CheckN
    const char* band;         // the band choice it sets; nullptr for Red, which keeps the band chosen before
    const char* fileName;     // "YellowOmbel.TXT", "OrangeOmbel160M.TXT", .., "RedOmbelALL.TXT"
    const char* levelLine;    // line 2 of the application
};
// Yellow (Check1), Orange 160M to 10M (Check2 to Check10), 60M, 6M, 2M (Check13 to Check15), Red (Check11).
const std::array<OmbelLevel, 14>& OmbelLevels();
const OmbelLevel* OmbelLevelOfBox(int box);            // nullptr for Check12 and numbers of no box
const OmbelLevel* OmbelLevelOfBand(std::string_view band);  // Yellow or an Orange box; nullptr for no band
constexpr int OmbelQrpBox = 12;

// MyCall (a "/" or "\" made "_") and the level's file name, with "QRP" before ".TXT" for the endorsement.
std::string OmbelFileName(std::string_view myCall, const OmbelLevel& level, bool qrp);
// A path with "QRP" put before, or taken from before, a final ".TXT" (any letter case); any other path
// stays as it is.
std::string WithQrpMark(std::string_view path, bool qrp);

// The applicant's boxes as they stand when the file is created.
struct OmbelForm {
    std::string name;
    std::string call;
    std::string number;
    std::string address;
};
// The 22 lines: title, level line, the applicant, then the list from its column heads on.
std::vector<std::string> OmbelApplicationLines(const OmbelForm& form, std::string_view levelLine,
                                               const ProvincesWorked& worked);

}  // namespace zelk
