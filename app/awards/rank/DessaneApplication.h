#pragma once
// The first second-rank (Dessane) application: which contacts count, the 55 slots and the whole
// text of the application file that the levels page later grows.
#include "store/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr std::size_t DessaneSlots = 55;
constexpr std::size_t DessaneHeadingLines = 8;
constexpr std::size_t DessaneEnoughEntries = 50;

struct DessaneBand {
    const char* boxText;    // "ALL BANDS", "DESS 160M", ..
    const char* word;       // "standard", "160M", .. in the explanation
    const char* titleBand;  // "All Bands", "160M", .. in the title line
    const char* label;      // "160 ", "80  ", .. in an entry; "" for all bands (the column taken decides)
};
const DessaneBand& DessaneBandOf(int bandIndex);

// YYYYMMDD keys compared as text; two-digit years are 2000-2099.
std::string DessaneJoinKey(std::string_view myJoinDate);      // from MM-DD-YYYY, only the year's last two digits
std::string DessaneValdorianKey(std::string_view dateBox);    // from the ten-character MM-DD-YYYY box
std::string DessaneContactKey(std::string_view bandDate);     // from MMDDYY
constexpr const char* DessaneStartKey = "20070301";           // earlier contacts never count
bool DessaneSpecialStationPasses(std::string_view call, std::string_view contactKey);
// The other member held the Valdorian rank on the day of the contact.
bool ValdorianHolderOnDate(std::string_view memberLine, std::string_view contactKey);

// An entry without its number (66 characters, the layout of every second- and third-rank entry): the
// contact date MMDDYY as YYYY-MM-DD, callsign, member number, name, state and band text.
std::string RankEntryText(std::string_view memberLine, std::string_view bandDate, std::string_view state,
                          std::string_view bandLabel);

// The member number reduced so that 123D, 0123V and 0123 are one member: "0123".
std::string MemberKey(std::string_view number);

struct DessaneRules {
    int bandIndex = 1;
    std::string joinKey;
    std::string valdorianKey;
};
// The member's entry without its slot number (66 characters), or none. listed: the entries so far;
// a member already among them gives none.
std::optional<std::string> QualifyDessane(std::string_view memberLine, const DessaneRules& rules,
                                          const std::vector<std::string>& listed);
// The first 55 qualifying award holders of ZELKDB1-5, in file order. Throws FileError.
std::vector<std::string> SelectDessaneEntries(const std::string& folder, const DessaneRules& rules);
// The exchange sort by contact date, with its exact order for equal dates.
void AlphaByDate(std::vector<std::string>& entries);

struct DessaneForm {
    std::string name;
    std::string call;
    std::string number;
    std::string address;
    std::string valdorianDate;  // the date box, source of the Valdorian key
};
std::vector<std::string> DessaneApplicationLines(const DessaneForm& form, int bandIndex, std::string_view myValdorianDate,
                                                 const std::vector<std::string>& sortedEntries, const Date& today);

struct DessaneApplication {
    std::vector<std::string> lines;
    std::size_t entries = 0;
};
// The whole application from the member files and ZELK.CFG (read now; missing gives empty values).
DessaneApplication BuildDessaneApplication(const std::string& folder, const DessaneForm& form, int bandIndex,
                                           const Date& today);

// An application whose slot of the fiftieth entry is filled counts as created. A missing or
// unreadable file does not.
bool DessaneAlreadyCreated(const std::string& path);

std::string DessaneExplanation(std::string_view myCall, int bandIndex);

}  // namespace zelk
