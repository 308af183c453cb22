/*
 * Builds the prefix award file from the member files. Each member line with a qualifying contact
 * gets a prefix, cut from its callsign by its letter and digit shape. PrefixEntries then decides
 * which member stands for that prefix. The finished entries are sorted, numbered and given a
 * running point total, and the heading lines are put above them. getPrefix and
 * QualifyPrefixContact each read one member line on their own, and BuildPrefixEntries drives them
 * over the member files. SortAndNumberPrefixEntries must run on the finished list, because it
 * writes into columns that the entry lines leave blank.
 */
#include "awards/geo/PrefixAward.h"

#include "db/ExchangeSort.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

#include <algorithm>
#include <array>
#include <limits>

namespace zelk {

namespace {

// "L" for A-Z, "N" for 0-9, 0 for anything else.
char Mark(char c)
{
    if (c >= 'A' && c <= 'Z') return 'L';
    if (c >= '0' && c <= '9') return 'N';
    return 0;
}

// A letter and digit pattern of a callsign's first characters, and how many of those characters
// form the prefix.
struct ShapeRow {
    std::string_view shape;
    std::size_t length;
};
// Every shape here is five marks long, so a call with another character in positions 1-3 has a
// shorter shape that matches no row. Example: "W1AW" reads LNLLL, because the position past its
// end counts as L, so its prefix is "W1". "AA1B" reads LLNLL, giving "AA1".
constexpr std::array<ShapeRow, 9> PrefixShapes{{{"LNLLL", 2},
                                                {"LNNLL", 3},
                                                {"LNNNL", 4},
                                                {"LNNNN", 5},
                                                {"LLNLL", 3},
                                                {"LLNNL", 4},
                                                {"NLNLL", 3},
                                                {"NLNNL", 4},
                                                {"NLNNN", 5}}};
// The length counts the "/" as well, so a strip removes the portable prefix and its slash.
// Example: "VE3/W1AW" reads LLN/, length 4, and becomes "W1AW".
constexpr std::array<ShapeRow, 7> PortableShapes{
    {{"LN/", 3}, {"LNN/", 4}, {"LNNN/", 5}, {"LLN/", 4}, {"LLNN/", 5}, {"NLN/", 4}, {"NLNN/", 5}}};

// A shape that is not in the table gives 0, which callers read as no prefix or nothing to strip.
std::size_t LengthOf(std::string_view shape, const auto& table)
{
    for (const ShapeRow& row : table)
        if (row.shape == shape) return row.length;
    return 0;
}

// Positions 1-5; a character that is neither letter nor digit gives no mark in positions 1-3 and
// "L" in 4-5, and a position past the end counts as such a character.
std::string CallShape(std::string_view call)
{
    std::string shape;
    for (std::size_t pos = 1; pos <= 5; ++pos) {
        char mark = pos <= call.size() ? Mark(call[pos - 1]) : 0;
        if (mark == 0 && pos >= 4) mark = 'L';
        if (mark != 0) shape += mark;
    }
    return shape;
}

// Position 1's mark, then positions 2-5 until the first "/", which ends the shape.
std::string PortableShape(std::string_view call)
{
    std::string shape;
    for (std::size_t pos = 1; pos <= 5 && pos <= call.size(); ++pos) {
        const char c = call[pos - 1];
        // A "/" in position 1 does not end the shape; it has no mark and is passed over.
        if (pos >= 2 && c == '/') {
            shape += '/';
            break;
        }
        if (const char mark = Mark(c)) shape += mark;
    }
    return shape;
}

const char* BandLabel(int band)  // 0 = 160M .. 11 = 2M
{
    static constexpr const char* labels[BandCount] = {"160", "80", "40", "30", "20", "17",
                                                      "15",  "12", "10", "60", "6",  "2"};
    return labels[band];
}

// Any band choice outside 1..13 is taken as 1, all bands, so titles, file names and band ranges
// stay inside the band tables.
int Clamp(int bandIndex) { return bandIndex >= 1 && bandIndex <= 13 ? bandIndex : 1; }

// A YYMMDD text as a number: digits only, blanks allowed around them.
std::optional<long> AsNumber(std::string_view text)
{
    const std::string t = Trim(text);
    if (!AllDigits(t)) return std::nullopt;
    return std::stol(t);
}

bool BandsBlank(std::string_view line)
{
    // A line too short to reach the band columns counts as having no dates.
    const std::size_t first = member::Bands.col - 1;
    if (line.size() <= first) return true;
    return IsBlank(line.substr(first, member::Bands.width));
}

// The cutoff as a year-first number, compared with band dates once they are reordered and read as
// numbers.
constexpr std::int64_t PrefixStartDate = 130101;
// These are entry-line columns as PrefixEntryLine lays them out. Seven blanks and the 10-character
// date fill columns 1-17, and three blanks follow, so the callsign starts at 21. The member number
// starts at 35, and the running total is written at 77, inside the trailing blanks.
constexpr std::size_t CallColumn = 21;
constexpr std::size_t NumberColumn = 35;
constexpr std::size_t PointsColumn = 77;

}  // namespace

std::string StripPortablePrefix(std::string_view workCall)
{
    const std::size_t removed = LengthOf(PortableShape(workCall), PortableShapes);
    return std::string(workCall.substr(std::min(removed, workCall.size())));
}

std::string getPrefix(std::string_view memberLine)
{
    // The call is trimmed and upper-cased first, so that lower-case letters, which Mark gives no
    // mark, still get a shape.
    std::string work = Upper(Trim(Col(memberLine, member::Call.col, member::Call.width)));
    // The loop goes on over the shortened call after a strip, so a later "/" can strip again.
    for (std::size_t pos = 1; pos <= 12; ++pos)
        if (pos <= work.size() && work[pos - 1] == '/') work = StripPortablePrefix(work);
    // Example: "VE3/W1AW/P" is stripped to "W1AW/P" at its first "/". The later "/" reads LNLL/,
    // which is no portable shape, so nothing more is stripped. The "/" in position 5 then counts
    // as L, giving LNLLL and the prefix "W1".
    const std::size_t length = LengthOf(CallShape(work), PrefixShapes);
    // A single blank rather than an empty text; Add then looks entries up by that blank as a
    // one-character beginning.
    return length == 0 ? std::string(" ") : work.substr(0, length);
}

std::optional<PrefixContact> QualifyPrefixContact(std::string_view line, int bandIndex)
{
    bandIndex = Clamp(bandIndex);
    // The join date as year-first text, from columns 231-232, 227-228 and 229-230, so it compares
    // in the same order as the reordered band dates.
    const std::string joinKey = Col(line, 231, 2) + Col(line, 227, 2) + Col(line, 229, 2);
    // Choice 1 walks every band; a choice of 2..13 looks only at band choice-2, so 2 means index
    // 0.
    const int first = bandIndex == 1 ? 0 : bandIndex - 2;
    const int last = bandIndex == 1 ? BandCount - 1 : bandIndex - 2;
    for (int band = first; band <= last; ++band) {
        const std::size_t col = BandColumns[static_cast<std::size_t>(band)];
        const std::string d = Col(line, col, 6);
        if (d == "      ") continue;
        // Band dates are MMDDYY and are reordered to YYMMDD so that text order follows date order.
        // Example: "021513" becomes "130215".
        std::string date = d.substr(4, 2) + d.substr(0, 2) + d.substr(2, 2);
        // Equal texts are not less, so a contact on the join date itself passes.
        if (date < joinKey) continue;  // made before the member joined
        const std::optional<long> value = AsNumber(date);
        if (!value) return std::nullopt;  // no date: the member's qualification ends here
        // A date after the cutoff counts on any band, but one equal to it counts only for the band
        // whose date sits at column 62. The first band to pass, in BandColumns order, gives the
        // contact.
        if (*value > PrefixStartDate || (col == 62 && *value == PrefixStartDate))
            return PrefixContact{std::move(date), BandLabel(band)};
    }
    return std::nullopt;
}

std::string PrefixFileName(int bandIndex) { return "ZELKPFX" + BandSuffix(Clamp(bandIndex)) + ".TXT"; }

std::string PrefixBandTitle(int bandIndex)
{
    bandIndex = Clamp(bandIndex);
    if (bandIndex == 1) return "ZELK PREFIX ALL BAND AWARD APPLICATION";
    return std::string("ZELK PREFIX ") + BandLabel(bandIndex - 2) + " METER AWARD APPLICATION";
}

std::string PrefixEntryLine(std::string_view line, const PrefixContact& contact, std::string_view prefix)
{
    // Padding to six keeps the substr calls below in range for a short date. Example: "130215"
    // shows as "2013-02-15".
    const std::string date = PadRight(contact.date, 6);
    std::string e;
    e.reserve(PrefixEntryWidth);
    // These seven blanks leave room for the entry number that SortAndNumberPrefixEntries later
    // writes over columns 1-5.
    e.append(7, ' ');
    e.append("20").append(date, 0, 2).append("-").append(date, 2, 2).append("-").append(date, 4, 2);
    e.append(3, ' ');
    e += Col(line, member::Call.col, member::Call.width);
    e.append(3, ' ');
    e += Col(line, member::Number.col, member::Number.width);
    e.append(3, ' ');
    e += Col(line, member::Name.col, member::Name.width);
    e.append(3, ' ');
    // The prefix is padded to 13 and the band to 6, then 12 blanks follow, which receive the
    // running total.
    e += PadRight(prefix, 13);
    e += PadRight(contact.band, 6);
    e.append(12, ' ');
    return e;
}

std::int64_t LeadingNumber(std::string_view number)
{
    std::size_t i = 0;
    while (i < number.size() && number[i] == ' ') ++i;
    std::int64_t value = 0;
    // At most 18 digits are read, so the value stays below 10^18 and fits. Reading stops at the
    // first other character, so "  1234D" gives 1234.
    for (std::size_t digits = 0; i < number.size() && number[i] >= '0' && number[i] <= '9' && digits < 18; ++i, ++digits)
        value = value * 10 + (number[i] - '0');
    return value;
}

PrefixEntries::Key PrefixEntries::KeyOf(std::string_view text, std::size_t length)
{
    // The count sits in the low byte and up to five bytes above it, so beginnings of different
    // lengths never share a key. text must hold at least length characters.
    Key key = length;
    for (std::size_t i = 0; i < length; ++i) key |= Key{static_cast<unsigned char>(text[i])} << (8 * (i + 1));
    return key;
}

void PrefixEntries::Index(std::size_t entry)
{
    // The keys come from the callsign as written in the entry line, with its blanks, and not from
    // the entry's prefix.
    const std::string_view call = std::string_view(lines_[entry]).substr(CallColumn - 1);
    for (std::size_t length = 1; length <= 5; ++length) {
        std::vector<std::size_t>& at = byBeginning_[KeyOf(call, length)];
        // Sorted insertion keeps each list in entry order, even when a replaced entry is
        // re-indexed in the middle.
        at.insert(std::lower_bound(at.begin(), at.end(), entry), entry);
    }
}

void PrefixEntries::Unindex(std::size_t entry)
{
    // This must run while lines_[entry] still holds the old line, because the keys come from its
    // callsign.
    const std::string_view call = std::string_view(lines_[entry]).substr(CallColumn - 1);
    for (std::size_t length = 1; length <= 5; ++length) {
        std::vector<std::size_t>& at = byBeginning_[KeyOf(call, length)];
        at.erase(std::lower_bound(at.begin(), at.end(), entry));
    }
}

void PrefixEntries::Add(std::string_view memberLine, const PrefixContact& contact, const std::string& prefix)
{
    // The number decides replacement; a number such as "1234D" counts as 1234.
    const std::int64_t number = LeadingNumber(Col(memberLine, member::Number.col, member::Number.width));
    const std::size_t length = std::min<std::size_t>(prefix.size(), 5);
    if (length > 0) {
        // The prefix is used as a callsign beginning of up to five characters, so "W1" finds every
        // entry whose callsign starts with "W1".
        const auto found = byBeginning_.find(KeyOf(prefix, length));
        // A list that earlier Unindex calls have emptied counts as no match, and the member then
        // gets a new entry.
        if (found != byBeginning_.end() && !found->second.empty()) {
            for (const std::size_t entry : found->second) {
                // Example: an entry numbered 500 under W1 is replaced by a member numbered 900,
                // while a member numbered 300 adds nothing.
                if (numbers_[entry] >= number) continue;
                Unindex(entry);  // invalidates the list walked: stop right after
                lines_[entry] = PrefixEntryLine(memberLine, contact, prefix);
                numbers_[entry] = number;
                Index(entry);
                return;
            }
            return;  // matched, but every match holds an equal or higher number
        }
    }
    // New entries go at the end, which keeps lines_ and numbers_ parallel, so the new entry's
    // index is the last position.
    lines_.push_back(PrefixEntryLine(memberLine, contact, prefix));
    numbers_.push_back(number);
    Index(lines_.size() - 1);
}

std::int64_t PrefixPoints(std::string_view entry)
{
    std::string number = Trim(Col(entry, NumberColumn, member::Number.width));
    if (!number.empty() && number.back() == 'V') number.pop_back();
    if (!number.empty() && number.back() == 'D') number.pop_back();
    return LeadingNumber(number);
}

std::int64_t SortAndNumberPrefixEntries(std::vector<std::string>& entries)
{
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    // The key is columns 20-30, the blank before the callsign and its first ten characters, so the
    // order follows the callsigns.
    for (const std::string& e : entries) keys.push_back(Col(e, 20, 11));
    ExchangeSortByKeys(entries, keys);
    std::int64_t total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::string& e = entries[i];
        const std::string n = std::to_string(i + 1);
        // Four digits or fewer keep a leading blank; five fill the column.
        e.replace(0, 5, n.size() < 5 ? std::string(5 - n.size(), ' ') + n : n);
        total += PrefixPoints(e);
        const std::string digits = std::to_string(total);
        // The total overwrites the trailing blanks from column 77, cut to the room the line has;
        // an 87-column entry leaves 11. Example: points of 500 and then 900 write "500" and then
        // "1400".
        const std::size_t room = e.size() >= PointsColumn ? e.size() - (PointsColumn - 1) : 0;
        const std::size_t n2 = std::min(digits.size(), room);
        e.replace(PointsColumn - 1, n2, digits, 0, n2);
    }
    return total;
}

std::vector<std::string> BuildPrefixEntries(const std::string& folder, int bandIndex)
{
    PrefixEntries entries;
    ScanMemberLines(folder, [&](std::string_view line) {
        // Members with no band date at all are skipped before any date or prefix work.
        if (BandsBlank(line)) return true;
        if (const std::optional<PrefixContact> contact = QualifyPrefixContact(line, bandIndex))
            entries.Add(line, *contact, getPrefix(line));
        // Returning true keeps the scan going to the last member line.
        return true;
    });
    std::vector<std::string> lines = entries.Take();
    // Numbers and totals depend on the final order, so they are written only after the whole
    // build.
    SortAndNumberPrefixEntries(lines);
    return lines;
}

std::vector<std::string> PrefixAwardLines(const ConfigValues& config, int bandIndex,
                                          const std::vector<std::string>& entries, const Date& today)
{
    std::vector<std::string> lines;
    lines.reserve(entries.size() + 8);
    // Eight heading lines go above the entries: the call, the title, a rule of asterisks, the
    // applicant, the address, the certification with today's date, and the column heads with their
    // rule.
    lines.push_back(std::string(36, ' ') + config.MyCall + " - PFX AWARD");
    lines.push_back(std::string(25, ' ') + PrefixBandTitle(bandIndex));
    lines.push_back(std::string(23, ' ') + std::string(43, '*'));
    lines.push_back("  NAME: " + config.MyName + "    CALL: " + config.MyCall + "   ZELK#: " + config.MyNumber +
                    "   JOINED-DATE: " + config.MyJoinDate);
    lines.push_back("  ADDRESS: " + config.MyAddress);
    lines.push_back("  I " + config.MyName + " Certify That these contacts were made as stated. Date: " +
                    MmDdYyyy(today));
    lines.push_back("QSO#   DATE         CALL          ZELK#    NAME         PREFIX       BAND   TOTAL POINTS");
    lines.push_back("-----  ----------   -----------   ------   ----------   ----------   ----   ------------");
    lines.insert(lines.end(), entries.begin(), entries.end());
    return lines;
}

std::vector<std::string> PrefixAwardFileLines(const std::string& folder, const ConfigValues& config, int bandIndex,
                                              const Date& today)
{
    return PrefixAwardLines(config, bandIndex, BuildPrefixEntries(folder, bandIndex), today);
}

std::string WritePrefixAwardFile(const std::string& folder, const ConfigValues& config, int bandIndex,
                                 const Date& today)
{
    const std::vector<std::string> lines = PrefixAwardFileLines(folder, config, bandIndex, today);
    const std::string path = FindFile(folder, PrefixFileName(bandIndex));
    WriteTextLines(path, lines);
    return path;
}

std::string FormatPoints(std::string_view text)
{
    const std::size_t length = text.size();
    if (length < 4 || length > 12) return std::string(text);
    // first is the size of the leading group, from 1 to 3. For 7 characters, (7-1)/3 = 2 groups
    // follow and first is 1, so "1234567" becomes "1,234,567"; for 6 characters first is 3, giving
    // "123,456".
    std::size_t first = length - 3 * ((length - 1) / 3);
    std::string out(text.substr(0, first));
    for (std::size_t at = first; at < length; at += 3) out.append(",").append(text.substr(at, 3));
    return out;
}

std::vector<std::string> ReadPrefixAwardLines(const std::string& path)
{
    return ReadTextLinesOrEmpty(path, LineEnds::Program, std::numeric_limits<std::size_t>::max());
}

std::string PrefixTotalText(const std::vector<std::string>& fileLines)
{
    // With no lines there is no total; FormatPoints returns the text unchanged for any length
    // under 4.
    if (fileLines.empty()) return FormatPoints("");
    // Column 77 of the last entry holds the running total over every entry, so it is the award's
    // total.
    return FormatPoints(Trim(Col(fileLines.back(), PointsColumn, 12)));
}

}  // namespace zelk
