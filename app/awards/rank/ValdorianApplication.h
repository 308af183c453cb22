#pragma once
// The first-rank (Valdorian) application: which contacts count, the entries, their sorts and the
// whole text of the application file.
#include "store/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr std::size_t ValdorianMaxEntries = 110;

// What the writer shows and writes for a band (BandIndex 1 = all bands .. 13 = 2M).
struct ValdorianBand {
    const char* boxText;  // "ALL BAND", "160M", ..
    const char* word;     // "standard", "160M", .. in the explanation
    const char* label;    // "160", "80 ", .. in an entry; "" for all bands (the column taken decides)
};
const ValdorianBand& ValdorianBandOf(int bandIndex);

// YYMMDD keys, compared as text: the operator's join date (MM-DD-YYYY) and a band date (MMDDYY).
std::string ValdorianJoinKey(std::string_view myJoinDate);
std::string ValdorianContactKey(std::string_view bandDate);
// The special stations count only inside their date windows; matched on the first characters of the call.
bool ValdorianSpecialStationPasses(std::string_view call, std::string_view contactKey);
bool ValdorianContactCounts(std::string_view call, std::string_view bandDate, std::string_view joinKey);

// The member's entry without its number (63 characters), or none. All bands: the first counting band
// in member-line order.
std::optional<std::string> QualifyValdorian(std::string_view memberLine, int bandIndex, std::string_view joinKey);
// The first 110 qualifying member lines of ZELKDB1-5, in file order. Throws FileError.
std::vector<std::string> SelectValdorianEntries(const std::string& folder, int bandIndex, std::string_view joinKey);

enum class ValdorianSort { ByDate, ByCall, ByNumber };
// The exchange sort on the chosen key, with its exact order for equal keys.
void SortValdorianEntries(std::vector<std::string>& entries, ValdorianSort sort);

// The boxes of the writer as they stand when the file is created.
struct ValdorianForm {
    std::string name;
    std::string call;
    std::string number;
    std::string address;
    std::string bandText;  // the band named in the title line
};
// Every line of the application file, heading, numbered entries and closing lines.
std::vector<std::string> ValdorianApplicationLines(const ValdorianForm& form, std::string_view myJoinDate,
                                                   const std::vector<std::string>& sortedEntries, const Date& today);
// The whole application from the member files and ZELK.CFG (read now; missing gives empty values).
std::vector<std::string> BuildValdorianApplication(const std::string& folder, const ValdorianForm& form, int bandIndex,
                                                   ValdorianSort sort, const Date& today);

// The writer's explanation of the file it will write.
std::string ValdorianExplanation(const std::string& folder, int bandIndex);
// The award-file dialog's title for the band: " VALDORIAN TEXT-FILE", " VALDORIAN160M TEXT-FILE", ..
std::string ValdorianFileTitle(int bandIndex);

}  // namespace zelk
