/*
 * Decides which recorded contacts count toward the first-rank award and turns them into the text
 * of its application file. BuildValdorianApplication reads the join date from the config and turns
 * it into a YYMMDD key. It then walks the member files through SelectValdorianEntries, which asks
 * QualifyValdorian about each line, which in turn asks ValdorianContactCounts about each band
 * date. The 63-character entries are sorted on one fixed column range, and
 * ValdorianApplicationLines numbers them under a fixed heading. Everywhere here, a band index
 * outside 1..13 falls back through Clamp to 1, all bands.
 */
#include "awards/rank/ValdorianApplication.h"

#include "awards/rank/RankFiles.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <array>

namespace zelk {

namespace {

// Indexed by bandIndex - 1, so row 0 is all bands, and the row for bandIndex belongs to member
// band column bandIndex - 2; QualifyValdorian relies on this when it asks for band + 2. Labels are
// padded to three characters, and Entry pads the empty all-band label the same way, so every entry
// ends at one width.
constexpr std::array<ValdorianBand, 13> Bands = {{
    {"ALL BAND", "standard", ""},
    {"160M", "160M", "160"},
    {"80M", "80M", "80 "},
    {"40M", "40M", "40 "},
    {"30M", "30M", "30 "},
    {"20M", "20M", "20 "},
    {"17M", "17M", "17 "},
    {"15M", "15M", "15 "},
    {"12M", "12M", "12 "},
    {"10M", "10M", "10 "},
    {"60M", "60M", "60 "},
    {"6M", "6M", "6  "},
    {"2M", "2M", "2  "},
}};

int Clamp(int bandIndex) { return bandIndex < 1 || bandIndex > 13 ? 1 : bandIndex; }

// The band date is MMDDYY, padded to six so substr never runs past its end; "071509" becomes
// "2009-07-15", always in the 2000s. The fields after the date keep the order of the application's
// column heading.
std::string Entry(std::string_view line, std::string_view bandDate, std::string_view label)
{
    std::string d = PadRight(bandDate, 6);
    std::string date = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
    return date + "    " + Get(line, member::Call) + "  " + Get(line, member::Number) + "  " + Get(line, member::Name) +
           "   " + Get(line, member::State) + "  " + PadRight(label, 3);
}

// Key positions in the unnumbered entry (entry columns 9-18, 23-33 and 36-41 of the numbered line).
Field SortKeyField(ValdorianSort sort)
{
    switch (sort) {
    case ValdorianSort::ByCall: return {15, 11};
    case ValdorianSort::ByNumber: return {28, 6};
    case ValdorianSort::ByDate: break;
    }
    // ByDate takes the ten-character date at the start of the entry; its YYYY-MM-DD form sorts as
    // text into date order.
    return {1, 10};
}

}  // namespace

const ValdorianBand& ValdorianBandOf(int bandIndex) { return Bands[static_cast<std::size_t>(Clamp(bandIndex) - 1)]; }

// Cuts MM-DD-YYYY by fixed position: "07-15-2009" gives "09" + "07" + "15" = "090715". The
// positions are fixed, so the text must already be in exactly that layout.
std::string ValdorianJoinKey(std::string_view myJoinDate)
{
    return Mid(myJoinDate, 9, 2) + Mid(myJoinDate, 1, 2) + Mid(myJoinDate, 4, 2);
}

// MMDDYY to YYMMDD: "071509" gives "090715", the same layout as the join key, so the two compare
// correctly as text within one century.
std::string ValdorianContactKey(std::string_view bandDate)
{
    std::string d = PadRight(bandDate, 6);
    return d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
}

// Prefixes are tried in this order, and a call matching none of them always passes. For K1Q, K2Q
// and K3Q the key's first four characters must equal the given value exactly; K9QVN passes only on
// or before the given key.
bool ValdorianSpecialStationPasses(std::string_view call, std::string_view key)
{
    if (call.substr(0, 5) == "K9QVN") return key <= std::string_view("091201");
    if (call.substr(0, 3) == "K1Q") return key.substr(0, 4) == "0701";
    if (call.substr(0, 3) == "K2Q") return key.substr(0, 4) == "0801";
    if (call.substr(0, 3) == "K3Q") return key.substr(0, 4) == "0901";
    return true;
}

bool ValdorianContactCounts(std::string_view call, std::string_view bandDate, std::string_view joinKey)
{
    // A blank band date is no contact; otherwise the key must be on or after the join key,
    // compared as text, and pass the special-station windows.
    if (IsBlank(bandDate)) return false;
    std::string key = ValdorianContactKey(bandDate);
    return key >= joinKey && ValdorianSpecialStationPasses(call, key);
}

std::optional<std::string> QualifyValdorian(std::string_view line, int bandIndex, std::string_view joinKey)
{
    const std::string call = Get(line, member::Call);
    // All bands: the first band column whose date counts wins, and its label comes from the table
    // row two past the column index. A single band looks only at column bandIndex - 2.
    if (Clamp(bandIndex) == 1) {
        for (int band = 0; band < BandCount; ++band) {
            std::string date = Get(line, BandField(band));
            if (ValdorianContactCounts(call, date, joinKey)) return Entry(line, date, ValdorianBandOf(band + 2).label);
        }
        return std::nullopt;
    }
    std::string date = Get(line, BandField(bandIndex - 2));
    if (!ValdorianContactCounts(call, date, joinKey)) return std::nullopt;
    return Entry(line, date, ValdorianBandOf(bandIndex).label);
}

std::vector<std::string> SelectValdorianEntries(const std::string& folder, int bandIndex, std::string_view joinKey)
{
    std::vector<std::string> entries;
    ForEachMemberLine(folder, [&](const std::string& line) {
        // A line with an empty band area is skipped without reading any date. Returning false ends
        // the walk, so only the first ValdorianMaxEntries qualifying lines in file order are kept.
        if (IsBlank(Get(line, member::Bands))) return true;
        if (auto entry = QualifyValdorian(line, bandIndex, joinKey)) entries.push_back(std::move(*entry));
        return entries.size() < ValdorianMaxEntries;
    });
    return entries;
}

void SortValdorianEntries(std::vector<std::string>& entries, ValdorianSort sort)
{
    // An exchange sort that swaps whenever a later entry's key is smaller. Equal keys end in the
    // order this loop leaves them; another sort algorithm could order ties differently and so
    // change the numbering.
    const Field f = SortKeyField(sort);
    for (std::size_t i = 0; i + 1 < entries.size(); ++i)
        for (std::size_t j = i + 1; j < entries.size(); ++j)
            if (Col(entries[j], f.col, f.width) < Col(entries[i], f.col, f.width)) std::swap(entries[i], entries[j]);
}

std::vector<std::string> ValdorianApplicationLines(const ValdorianForm& form, std::string_view myJoinDate,
                                                   const std::vector<std::string>& sortedEntries, const Date& today)
{
    std::vector<std::string> lines;
    lines.push_back(std::string(20, ' ') + "ZELK Valdorian " + form.bandText + " Award Application ");
    lines.push_back(std::string(17, ' ') + std::string(46, '*'));
    lines.push_back(" Name: " + form.name + "  Call: " + form.call + "  ZELK#: " + form.number +
                    "  Joined-Date: " + std::string(myJoinDate));
    lines.push_back(" ");
    lines.push_back(" Address: " + form.address);
    lines.push_back(" ");
    lines.push_back("  Qso#  Date Worked   Callsign     ZELK#   Name         State       Band    ");
    lines.push_back(" |----|-------------|------------|-------|------------|-----------|------|");
    int number = 0;
    // Numbers run from 1 in sorted order, padded to six so every entry starts in the same column.
    for (const std::string& entry : sortedEntries) lines.push_back("  " + PadRight(std::to_string(++number), 6) + entry);
    lines.push_back(" ");
    lines.push_back(" I, " + Trim(form.name) + ", certify that the above contacts were made as stated.");
    lines.push_back(" Date: " + MmDdYyyy(today));
    return lines;
}

std::vector<std::string> BuildValdorianApplication(const std::string& folder, const ValdorianForm& form, int bandIndex,
                                                   ValdorianSort sort, const Date& today)
{
    // The join date is read from the config at build time, not from the page; it serves both as
    // the cut-off key and as the date printed in the heading.
    const std::string joinDate = ReadConfigOrEmpty(folder).MyJoinDate;
    std::vector<std::string> entries = SelectValdorianEntries(folder, bandIndex, ValdorianJoinKey(joinDate));
    SortValdorianEntries(entries, sort);
    return ValdorianApplicationLines(form, joinDate, entries, today);
}

std::string ValdorianExplanation(const std::string& folder, int bandIndex)
{
    // The file name and the path shown both use the clamped band, so an out-of-range index names
    // the all-band file.
    const std::string file = "VALDORIAN" + BandSuffix(Clamp(bandIndex)) + ".TXT";
    return "This will create an e-mailable text-file named " + file +
           " from the qsos recorded in this program.  This is your " + ValdorianBandOf(bandIndex).word +
           " Valdorian application.  The file is located in the ZELK Folder at:" + std::string(27, ' ') + "(" +
           JoinPath(folder, file) + ")";
}

std::string ValdorianFileTitle(int bandIndex)
{
    // Bands 1 and 2 have fixed titles; the others take their name from BandNames at bandIndex - 2,
    // after a space.
    bandIndex = Clamp(bandIndex);
    if (bandIndex == 1) return " VALDORIAN TEXT-FILE";
    if (bandIndex == 2) return " VALDORIAN160M TEXT-FILE";
    return std::string(" VALDORIAN ") + BandNames[static_cast<std::size_t>(bandIndex - 2)] + " TEXT-FILE";
}

}  // namespace zelk
