/*
 * Builds the first Halvern (third-rank) application. Member lines of D and H holders are scanned
 * in file order, and QualifyHalvern tests each against the join, own-date and start keys; the
 * first 213 unnumbered 66-character entries are kept. The reduced member keys of the entries taken
 * so far travel with the scan, so a member appears once. The kept entries are exchange-sorted by
 * callsign, numbered from 1 and placed under eight heading lines. HalvernAlreadyCreated reads a
 * written file back and counts it as created once the line of entry 200 holds an entry.
 */
#include "awards/rank/HalvernApplication.h"

#include "awards/rank/DessaneApplication.h"
#include "awards/rank/RankFiles.h"
#include "db/ExchangeSort.h"
#include "store/Config.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

#include <array>

namespace zelk {

namespace {

// Indexed by band index minus one: index 1 is all bands and 2 to 13 are the single bands, so index
// 11 is 60M and 13 is 2M.
constexpr std::array<HalvernBand, 13> Bands = {{
    {"ALL BANDS", "standard", "All Bands", ""},
    {"HALVERN 160M", "160M", "160M", "160 "},
    {"HALVERN 80M", "80M", "80M", "80  "},
    {"HALVERN 40M", "40M", "40M", "40  "},
    {"HALVERN 30M", "30M", "30M", "30  "},
    {"HALVERN 20M", "20M", "20M", "20  "},
    {"HALVERN 17M", "17M", "17M", "17  "},
    {"HALVERN 15M", "15M", "15M", "15  "},
    {"HALVERN 12M", "12M", "12M", "12  "},
    {"HALVERN 10M", "10M", "10M", "10  "},
    {"HALVERN 60M", "60M", "60M", "60  "},
    {"HALVERN 6M", "6M", "6M", "6   "},
    {"HALVERN 2M", "2M", "2M", "2   "},
}};

// Any band index outside 1..13 falls back to 1 (all bands), so a table lookup never leaves the
// array.
int Clamp(int bandIndex) { return bandIndex < 1 || bandIndex > 13 ? 1 : bandIndex; }

constexpr std::size_t NumberInEntry = 28;  // the member number field of an unnumbered entry
constexpr std::size_t CallInEntry = 14;    // the callsign field of an unnumbered entry

// The other member held the Dessane rank on the day of the contact (no recorded date passes).
bool DessaneHolderOnDate(std::string_view line, std::string_view contactKey)
{
    // Keys are YYYYMMDD text, so string comparison orders the dates, and a contact on the very day
    // of the Dessane date passes.
    return contactKey >= std::string_view(DessaneContactKey(Get(line, member::DessaneDate)));
}

bool HoldsSecondOrThirdRank(std::string_view line)
{
    const std::string number = GetTrim(line, member::Number);
    // Only a trimmed member number ending in D or H passes; an empty number never does.
    return !number.empty() && (number.back() == 'D' || number.back() == 'H');
}

// Compares the call's first five or first three characters with two fixed prefixes; only the
// single-band path below applies this test.
bool SpecialStation(std::string_view call) { return call.substr(0, 5) == "K9QVN" || call.substr(0, 3) == "K3Q"; }

}  // namespace

const HalvernBand& HalvernBandOf(int bandIndex) { return Bands[static_cast<std::size_t>(Clamp(bandIndex) - 1)]; }

// Takes the box apart by 1-based position: "03-15-2014" gives 2014 from columns 7-10, then 03 and
// 15, so "20140315".
std::string DateBoxKey(std::string_view box) { return Mid(box, 7, 4) + Mid(box, 1, 2) + Mid(box, 4, 2); }

std::optional<std::string> QualifyHalvern(std::string_view line, const HalvernRules& rules,
                                          const std::unordered_set<std::string>& listedKeys)
{
    // A member with no band dates at all is refused before any key is built.
    if (IsBlank(Get(line, member::Bands))) return std::nullopt;
    const int bandIndex = Clamp(rules.bandIndex);
    const auto listed = [&] { return listedKeys.count(MemberKey(Get(line, member::Number))) != 0; };

    // Single band: only that band's column counts, and each failed test below refuses the member
    // outright.
    if (bandIndex != 1) {
        const std::string date = Get(line, BandField(bandIndex - 2));
        if (IsBlank(date)) return std::nullopt;
        const std::string key = DessaneContactKey(date);
        // The contact must fall on or after both the join date and the Halvern start; a key equal
        // to either passes.
        if (key < rules.joinKey || key < HalvernStartKey) return std::nullopt;
        if (SpecialStation(Get(line, member::Call))) return std::nullopt;
        if (key < rules.ownKey) return std::nullopt;
        if (listed()) return std::nullopt;
        if (!DessaneHolderOnDate(line, key)) return std::nullopt;
        // The single-band entry takes two state columns and the chosen band's fixed label.
        return RankEntryText(line, date, Col(line, member::State.col, 2), HalvernBandOf(bandIndex).label);
    }

    if (listed()) return std::nullopt;
    // The floor is the later of the own key and the start key as YYYYMMDD text: an own key of
    // "20120101" gives "20130801".
    const std::string floor = rules.ownKey >= HalvernStartKey ? rules.ownKey : std::string(HalvernStartKey);
    for (int band = 0; band < BandCount; ++band) {
        const std::string date = Get(line, BandField(band));
        const std::string key = DessaneContactKey(date);
        if (key < floor) continue;
        // The first column past the floor decides: a later band is not tried.
        if (!DessaneHolderOnDate(line, key)) return std::nullopt;
        // The band label comes from table row band + 2, so the column that passed names the band.
        return RankEntryText(line, date, Get(line, member::State), HalvernBandOf(band + 2).label);
    }
    return std::nullopt;
}

std::vector<std::string> SelectHalvernEntries(const std::string& folder, const HalvernRules& rules)
{
    std::vector<std::string> entries;
    std::unordered_set<std::string> keys;
    ForEachMemberLine(folder, [&](const std::string& line) {
        if (HoldsSecondOrThirdRank(line))
            if (auto entry = QualifyHalvern(line, rules, keys)) {
                // The key is taken back from the entry's member number field, so later members are
                // compared in the same reduced form.
                keys.insert(MemberKey(Col(*entry, NumberInEntry, 6)));
                entries.push_back(std::move(*entry));
            }
        // Answers false once HalvernCap entries are held, which ends the selection at the first
        // 213.
        return entries.size() < HalvernCap;
    });
    return entries;
}

void AlphaByCall(std::vector<std::string>& entries)
{
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    // The 11-character callsign field from column 14 of each unnumbered entry is the whole sort
    // key.
    for (const std::string& e : entries) keys.push_back(Mid(e, CallInEntry, 11));
    ExchangeSortByKeys(entries, keys);
}

std::vector<std::string> HalvernApplicationLines(const HalvernForm& form, int bandIndex, std::string_view myDessaneX8Date,
                                                 const std::vector<std::string>& sortedEntries, const Date& today)
{
    std::vector<std::string> lines;
    lines.reserve(HalvernHeadingLines + sortedEntries.size());
    // The eight lines pushed before the entries match HalvernHeadingLines, which the created check
    // counts from.
    lines.push_back(std::string(17, ' ') + "ZELK HALVERN " + HalvernBandOf(bandIndex).titleBand + " Award Application ");
    lines.push_back(std::string(16, ' ') + std::string(45, '*'));
    lines.push_back("   Name: " + form.name + "    Call: " + form.call + "    ZELK#: " + form.number +
                    "   DessaneX8-Date: " + std::string(myDessaneX8Date));
    lines.push_back("        Address: " + form.address);
    lines.push_back("I " + Trim(form.name) + " certify that these contacts were made as stated. Date:" + MmDdYyyy(today));
    lines.push_back(" ");
    lines.push_back("Qso#   Qso Date     Callsign      ZELK#    Name         State        Band");
    lines.push_back("----   ----------   -----------   ------   ----------   ----------   ----");
    for (std::size_t k = 0; k < sortedEntries.size(); ++k)
        lines.push_back(PadRight(std::to_string(k + 1), 4) + "   " + sortedEntries[k]);
    return lines;
}

HalvernApplication BuildHalvernApplication(const std::string& folder, const HalvernForm& form, std::string_view dateBox,
                                           int bandIndex, const Date& today)
{
    const ConfigValues config = ReadConfigOrEmpty(folder);
    const HalvernRules rules{bandIndex, DessaneJoinKey(config.MyJoinDate), DateBoxKey(dateBox)};
    std::vector<std::string> entries = SelectHalvernEntries(folder, rules);
    AlphaByCall(entries);
    // Sorting happens before numbering, so slot numbers follow callsign order, not file order.
    return {HalvernApplicationLines(form, bandIndex, config.MyDessaneX8Date, entries, today), entries.size()};
}

bool HalvernAlreadyCreated(const std::string& path)
{
    // 8 heading lines + 200 entries = 208, so lines[207] is the line of entry 200.
    constexpr std::size_t line200 = HalvernHeadingLines + HalvernEnoughEntries;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(ResolvePath(path), LineEnds::Program, static_cast<std::size_t>(-1));
    } catch (const std::exception&) {
        // Any read failure counts as not created.
        return false;
    }
    // An entry line is 73 characters; its number alone, or a stray short line, is not an entry.
    return lines.size() >= line200 && TrimLeft(lines[line200 - 1]).size() >= 6;
}

std::string HalvernExplanation(std::string_view myCall, int bandIndex)
{
    // Clamped once, so the file name and the band word name the same band.
    bandIndex = Clamp(bandIndex);
    return "This will create an e-mailable text-file named " + RankAwardFileName(myCall, RankAward::Halvern, bandIndex) +
           " from the qsos recorded in this program.  This is your " + HalvernBandOf(bandIndex).word +
           " HALVERN application.  The file is located in the ZELK Folder at:";
}

}  // namespace zelk
