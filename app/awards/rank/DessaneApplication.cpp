/*
 * Builds the text of a Dessane award application. Every member line whose number ends in an award
 * letter is tested by QualifyDessane. A line qualifies on one band or on any band by comparing its
 * contact dates with the operator's join date, a fixed start key, the operator's Valdorian date
 * and the member's own Valdorian date. At most DessaneSlots entries are kept; they are sorted by
 * date and laid out under a heading in numbered slots. Helpers turn the several date formats into
 * comparable YYYYMMDD keys and check whether an application file already holds enough entries.
 */
#include "awards/rank/DessaneApplication.h"

#include "awards/rank/RankFiles.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <array>

namespace zelk {

namespace {

constexpr std::array<DessaneBand, 13> Bands = {{
    {"ALL BANDS", "standard", "All Bands", ""},
    {"DESS 160M", "160M", "160M", "160 "},
    {"DESS 80M", "80M", "80M", "80  "},
    {"DESS 40M", "40M", "40M", "40  "},
    {"DESS 30M", "30M", "30M", "30  "},
    {"DESS 20M", "20M", "20M", "20  "},
    {"DESS 17M", "17M", "17M", "17  "},
    {"DESS 15M", "15M", "15M", "15  "},
    {"DESS 12M", "12M", "12M", "12  "},
    {"DESS 10M", "10M", "10M", "10  "},
    {"DESS 60M", "60M", "60M", "60  "},
    {"DESS 6M", "6M", "6M", "6   "},
    {"DESS 2M", "2M", "2M", "2   "},
}};

// Any index outside 1 to 13, such as 0 or 14, falls back to 1, the all-bands row of the table.
int Clamp(int bandIndex) { return bandIndex < 1 || bandIndex > 13 ? 1 : bandIndex; }

constexpr std::size_t NumberInEntry = 28;  // the member number field of an unnumbered entry

bool Listed(std::string_view line, const std::vector<std::string>& listed)
{
    // Numbers are compared through MemberKey, so 12 and 0012 count as the same member already
    // listed.
    const std::string key = MemberKey(Get(line, member::Number));
    for (const std::string& entry : listed)
        if (MemberKey(Col(entry, NumberInEntry, 6)) == key) return true;
    return false;
}

bool BeforeLimits(std::string_view key, const DessaneRules& rules)
{
    // The keys are YYYYMMDD strings of equal width, so string order is date order. Falling before
    // either the join key or the start key rejects the contact.
    return key < std::string_view(rules.joinKey) || key < std::string_view(DessaneStartKey);
}

bool HoldsAwardLetter(std::string_view line)
{
    // True only when the trimmed member number is not empty and its last character is an award
    // letter.
    std::string number = GetTrim(line, member::Number);
    return !number.empty() && IsAwardLetter(number.back());
}

}  // namespace

std::string RankEntryText(std::string_view line, std::string_view bandDate, std::string_view state, std::string_view label)
{
    std::string d = PadRight(bandDate, 6);
    // An MMDDYY band date, padded to six characters, becomes 20YY-MM-DD; for example, 031510 gives
    // 2010-03-15.
    std::string date = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
    return date + "   " + Get(line, member::Call) + "   " + Get(line, member::Number) + "   " + Get(line, member::Name) +
           "   " + PadRight(state, 10) + "   " + PadRight(label, 4);
}

const DessaneBand& DessaneBandOf(int bandIndex) { return Bands[static_cast<std::size_t>(Clamp(bandIndex) - 1)]; }

// With Mid counting from 1, an MM/DD/YYYY date gives 20 + YY + MM + DD, so 03/15/2010 becomes
// 20100315.
std::string DessaneJoinKey(std::string_view d) { return "20" + Mid(d, 9, 2) + Mid(d, 1, 2) + Mid(d, 4, 2); }

std::string DessaneValdorianKey(std::string_view box)
{
    // Takes the last four characters as the year, so 03/15/2010 gives 20100315. A box shorter than
    // four characters is used whole as the year.
    std::string year = box.size() >= 4 ? std::string(box.substr(box.size() - 4)) : std::string(box);
    return year + Mid(box, 1, 2) + Mid(box, 4, 2);
}

std::string DessaneContactKey(std::string_view bandDate)
{
    std::string d = PadRight(bandDate, 6);
    return "20" + d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
}

bool DessaneSpecialStationPasses(std::string_view call, std::string_view key)
{
    // Two call prefixes are held to fixed date windows; every other call passes.
    if (call.substr(0, 5) == "K9QVN") return key <= std::string_view("20081101");
    if (call.substr(0, 3) == "K2Q") return key.substr(0, 6) == "200801";
    return true;
}

bool ValdorianHolderOnDate(std::string_view line, std::string_view contactKey)
{
    const std::string d = Get(line, member::ValdorianDate);
    // The placeholder MMDDYY means the member has no Valdorian date, so no contact counts.
    if (d == "MMDDYY") return false;
    // The member counts as a holder when the contact is on or after their own Valdorian date.
    return contactKey >= std::string_view("20" + d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2));
}

std::string MemberKey(std::string_view number)
{
    std::string key = BareNumber(number);
    // Zero-pads to at least four digits, so 7 becomes 0007; longer numbers are unchanged.
    if (key.size() < 4) key.insert(0, 4 - key.size(), '0');
    return key;
}

std::optional<std::string> QualifyDessane(std::string_view line, const DessaneRules& rules,
                                          const std::vector<std::string>& listed)
{
    if (Listed(line, listed)) return std::nullopt;
    // A line with a blank bands field is skipped before any date is read.
    if (IsBlank(Get(line, member::Bands))) return std::nullopt;
    const std::string call = Get(line, member::Call);
    const int bandIndex = Clamp(rules.bandIndex);

    if (bandIndex != 1) {
        // Band index 2 is the first band field, hence the offset of 2.
        const std::string date = Get(line, BandField(bandIndex - 2));
        if (IsBlank(date)) return std::nullopt;
        const std::string key = DessaneContactKey(date);
        if (BeforeLimits(key, rules)) return std::nullopt;
        if (!DessaneSpecialStationPasses(call, key)) return std::nullopt;
        // On one band the contact must lie strictly after the operator's own Valdorian date.
        if (key <= rules.valdorianKey) return std::nullopt;
        if (!ValdorianHolderOnDate(line, key)) return std::nullopt;
        // On one band the state is taken as two characters from the state column.
        return RankEntryText(line, date, Col(line, member::State.col, 2), DessaneBandOf(bandIndex).label);
    }

    // A special station outside its window keeps the whole line out, even when a later band is taken.
    bool excluded = false;
    // On all bands, the first contact in field order that passes decides the entry. A
    // special-station failure on an earlier field still keeps the line out.
    for (int band = 0; band < BandCount; ++band) {
        const std::string date = Get(line, BandField(band));
        if (IsBlank(date)) continue;
        const std::string key = DessaneContactKey(date);
        if (BeforeLimits(key, rules)) continue;
        if (!DessaneSpecialStationPasses(call, key)) {
            excluded = true;
            continue;
        }
        // Here a contact on the operator's Valdorian date itself is accepted (>=), unlike the
        // strict test for a single band.
        if (ValdorianHolderOnDate(line, key) && key >= rules.valdorianKey) {
            if (excluded) return std::nullopt;
            // band + 2 turns the field position back into a table index for the band label.
            return RankEntryText(line, date, Get(line, member::State), DessaneBandOf(band + 2).label);
        }
    }
    return std::nullopt;
}

std::vector<std::string> SelectDessaneEntries(const std::string& folder, const DessaneRules& rules)
{
    std::vector<std::string> entries;
    // The entries already kept double as the listed set, so each member is counted once. Returning
    // false stops the scan once DessaneSlots entries are held.
    ForEachMemberLine(folder, [&](const std::string& line) {
        if (HoldsAwardLetter(line))
            if (auto entry = QualifyDessane(line, rules, entries)) entries.push_back(std::move(*entry));
        return entries.size() < DessaneSlots;
    });
    return entries;
}

void AlphaByDate(std::vector<std::string>& entries)
{
    // Swap sort on the first ten characters, the 20YY-MM-DD date, which sort in calendar order;
    // entries with equal dates may change their relative order.
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (Col(entries[j], 1, 10) < Col(entries[i], 1, 10)) std::swap(entries[i], entries[j]);
}

std::vector<std::string> DessaneApplicationLines(const DessaneForm& form, int bandIndex, std::string_view myValdorianDate,
                                                 const std::vector<std::string>& sortedEntries, const Date& today)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(23, ' ') + "ZELK Dessane " + DessaneBandOf(bandIndex).titleBand + " Award Application ");
    lines.push_back(std::string(21, ' ') + std::string(44, '*'));
    lines.push_back("   Name: " + form.name + "    Call: " + form.call + "    ZELK#: " + form.number +
                    "   Valdorian-Date: " + std::string(myValdorianDate));
    lines.push_back("        Address: " + form.address);
    lines.push_back("I " + Trim(form.name) + " certify that these contacts were made as stated. Date:" + MmDdYyyy(today));
    lines.push_back(" ");
    lines.push_back("Qso#   Qso Date     Callsign      ZELK#    Name         State        Band");
    lines.push_back("----   ----------   -----------   ------   ----------   ----------   ----");
    // Slots beyond the entries found show their number alone, so the application always has
    // DessaneSlots numbered lines.
    for (std::size_t slot = 1; slot <= DessaneSlots; ++slot) {
        if (slot <= sortedEntries.size())
            lines.push_back(PadRight(std::to_string(slot), 4) + "   " + sortedEntries[slot - 1]);
        else
            lines.push_back(std::to_string(slot));
    }
    return lines;
}

DessaneApplication BuildDessaneApplication(const std::string& folder, const DessaneForm& form, int bandIndex,
                                           const Date& today)
{
    const ConfigValues config = ReadConfigOrEmpty(folder);
    DessaneRules rules{bandIndex, DessaneJoinKey(config.MyJoinDate), DessaneValdorianKey(form.valdorianDate)};
    std::vector<std::string> entries = SelectDessaneEntries(folder, rules);
    AlphaByDate(entries);
    // Returns the lines together with the number of entries found.
    return {DessaneApplicationLines(form, bandIndex, config.MyValdorianDate, entries, today), entries.size()};
}

bool DessaneAlreadyCreated(const std::string& path)
{
    // The line that holds slot DessaneEnoughEntries, counted after the heading lines.
    constexpr std::size_t fiftiethSlotLine = DessaneHeadingLines + DessaneEnoughEntries;
    std::vector<std::string> lines;
    try {
        lines = ReadTextLines(ResolvePath(path));
    } catch (const std::exception&) {
        return false;
    }
    // A bare slot number has at most two characters; an entry is far longer.
    return lines.size() >= fiftiethSlotLine && TrimLeft(lines[fiftiethSlotLine - 1]).size() >= 3;
}

std::string DessaneExplanation(std::string_view myCall, int bandIndex)
{
    bandIndex = Clamp(bandIndex);
    std::string file = RankAwardFileName(myCall, RankAward::Dessane, bandIndex);
    std::string opening = "This will create an e-mailable text-file named ";
    // For band index 2 only, the opening loses its trailing space and a space is put after the
    // hyphen before DESSANE in the file name.
    if (bandIndex == 2) {
        opening.pop_back();
        file.insert(file.rfind("-DESSANE") + 1, " ");
    }
    return opening + file + " from the qsos recorded in this program.  This is your " + DessaneBandOf(bandIndex).word +
           " Dessane application.  The file is located in the ZELK Folder at:";
}

}  // namespace zelk
