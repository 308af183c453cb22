#pragma once
// The first third-rank (Halvern) application: which contacts count, the entries (213 at most, by
// callsign) and the whole text of the application file that the Halvern levels page later grows.
#include "store/Date.h"

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zelk {

constexpr std::size_t HalvernCap = 213;
constexpr std::size_t HalvernHeadingLines = 8;
constexpr std::size_t HalvernEnoughEntries = 200;
constexpr const char* HalvernStartKey = "20130801";  // earlier contacts never count

struct HalvernBand {
    const char* boxText;    // "ALL BANDS", "HALVERN 160M", ..
    const char* word;       // "standard", "160M", .. in the explanation
    const char* titleBand;  // "All Bands", "160M", .. in the title line
    const char* label;      // "160 ", "80  ", .. in an entry; "" for all bands (the column taken decides)
};
const HalvernBand& HalvernBandOf(int bandIndex);

// YYYYMMDD from a ten-character MM-DD-YYYY box, taken apart by position.
std::string DateBoxKey(std::string_view box);

struct HalvernRules {
    int bandIndex = 1;
    std::string joinKey;  // from MyJoinDate (DessaneJoinKey)
    std::string ownKey;   // from the Dessane x8 date box (DateBoxKey)
};
// The member's entry without its number (66 characters), or none. listedKeys: the MemberKeys of the
// entries so far; a member among them gives none.
std::optional<std::string> QualifyHalvern(std::string_view memberLine, const HalvernRules& rules,
                                          const std::unordered_set<std::string>& listedKeys);
// The first 213 qualifying second- and third-rank holders of ZELKDB1-5, in file order. Throws FileError.
std::vector<std::string> SelectHalvernEntries(const std::string& folder, const HalvernRules& rules);
// The exchange sort of unnumbered entries by their whole callsign field.
void AlphaByCall(std::vector<std::string>& entries);

struct HalvernForm {
    std::string name;
    std::string call;
    std::string number;
    std::string address;
};
std::vector<std::string> HalvernApplicationLines(const HalvernForm& form, int bandIndex, std::string_view myDessaneX8Date,
                                                 const std::vector<std::string>& sortedEntries, const Date& today);

struct HalvernApplication {
    std::vector<std::string> lines;
    std::size_t entries = 0;
};
// The whole application from the member files and ZELK.CFG (read now; missing gives empty values).
// dateBox: the operator's Dessane x8 date as typed, already checked with IsMmDdYyyyDate.
HalvernApplication BuildHalvernApplication(const std::string& folder, const HalvernForm& form, std::string_view dateBox,
                                           int bandIndex, const Date& today);

// An application whose line of entry 200 (line 208) holds an entry counts as created. A missing or
// unreadable file does not.
bool HalvernAlreadyCreated(const std::string& path);

std::string HalvernExplanation(std::string_view myCall, int bandIndex);

}  // namespace zelk
