/*
 * Reads one of three rank-date lists line by line and stamps each listed member's rank date, and
 * the rank's award letter, onto the first member line with that callsign. ParseRankDateLine splits
 * a list line on its bars and gets the callsign, the member file number and MMDDYY dates through
 * ListDateToMemberDate. AddRankDate rebuilds a stored line from these. ReadRankDates drives both
 * through one MemberFileSet, so each member file is read only when a line first needs it, and all
 * changes are written together at the end. FactsOf supplies each list's switches.
 */
#include "import/RankDates.h"

#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"
#include "import/RosterText.h"

namespace zelk {

const RankListFacts& FactsOf(RankList list)
{
    // The rows follow the enum's order, because FactsOf indexes them by its value, so a new list
    // needs its row at the matching place.
    static const RankListFacts facts[] = {
        {"valdorianlist.txt", false, false, 'V'},
        {"dessanelist.txt", true, false, 'D'},
        {"halvern.txt", false, true, 'H'},
    };
    return facts[static_cast<int>(list)];
}

namespace {

bool SixDigits(std::string_view s) { return s.size() == 6 && AllDigits(s); }

// Two characters trimmed, one digit getting a "0" in front.
std::string TwoDigits(std::string_view s)
{
    std::string t = Trim(s);
    return t.size() == 1 ? "0" + t : t;
}

}  // namespace

std::optional<std::string> ListDateToMemberDate(std::string_view date)
{
    static constexpr std::string_view Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    std::string result;
    // Month-name form: the first month name starting within the first 20 characters gives the
    // month, the first two characters give the day and the last two give the year, so
    // "05-JAN-2008" gives "01"+"05"+"08" = "010508" and "5 NOVEMBER 2009" gives "110509".
    for (std::size_t pos = 0; pos < 20 && pos < date.size() && result.empty(); ++pos)
        for (int m = 0; m < 12; ++m)
            if (date.substr(pos, 3) == Months[m]) {
                result = std::string{static_cast<char>('0' + (m + 1) / 10), static_cast<char>('0' + (m + 1) % 10)} +
                         TwoDigits(date.substr(0, 2)) + std::string(date.substr(date.size() >= 2 ? date.size() - 2 : 0));
                break;
            }
    if (result.empty()) {
        // Slash form: the first two slashes within 20 characters bound the day, so "1/5/2008" has
        // them at 1 and 3 and gives month "01", day "/5" made "05" and year "08".
        std::size_t first = std::string_view::npos, second = std::string_view::npos;
        for (std::size_t pos = 0; pos < 20 && pos < date.size(); ++pos) {
            if (date[pos] != '/') continue;
            if (first == std::string_view::npos) first = pos;
            else {
                second = pos;
                break;
            }
        }
        // A "/" as the first character leaves no month.
        if (second == std::string_view::npos || first == 0) return std::nullopt;
        const std::string month = TwoDigits(first == 1 ? date.substr(0, 1) : date.substr(first - 2, 2));
        std::string day = std::string(date.substr(second - 2, 2));
        day = day.front() == '/' ? "0" + day.substr(1) : Trim(day);
        // The year's last two digits, whether it has two or four.
        std::size_t end = second + 1;
        while (end < date.size() && date[end] >= '0' && date[end] <= '9') ++end;
        const std::string_view year = date.substr(second + 1, end - second - 1);
        result = month + day + std::string(year.size() >= 2 ? year.substr(year.size() - 2) : year);
    }
    // Any other result, such as a month name with no usable day or a missing year, ends up with
    // nothing here rather than in a member line.
    if (!SixDigits(result)) return std::nullopt;
    return result;
}

std::string AddRankDate(std::string_view stored, RankList list, std::string_view date, std::string_view dx8)
{
    std::string line = PadRight(stored, member::LineWidth);
    std::string number = TrimRight(Get(line, member::Number));
    const char letter = FactsOf(list).letter;
    const char last = number.empty() ? '\0' : number.back();
    // The letters rank V below D below H: a higher rank's date replaces a lower letter, while an
    // equal or higher letter already there is kept, so "1234D" stays as it is on a Valdorian date
    // and "1234" becomes "1234V".
    const bool lettered = last == 'V' || last == 'D' || last == 'H';
    const bool replaced = (list == RankList::Dessane && last == 'V') || (list == RankList::Halvern && (last == 'V' || last == 'D'));
    if (replaced) number.back() = letter;
    else if (!lettered && number.size() < 6) number += letter;  // a full number has no room for it
    Put(line, member::Number, number);
    switch (list) {
    case RankList::Valdorian: Put(line, member::ValdorianDate, date); break;
    case RankList::Dessane:
        Put(line, member::DessaneDate, date);
        Put(line, member::DessaneX8Date, dx8);
        break;
    case RankList::Halvern: Put(line, member::HalvernDate, date); break;
    }
    return line;
}

std::optional<RankDateEntry> ParseRankDateLine(std::string_view line, RankList list, std::string_view* refused)
{
    auto refuse = [&](std::string_view why) -> std::optional<RankDateEntry> {
        if (refused) *refused = why;
        return std::nullopt;
    };
    const Bars bars = BarPositions(line, 10);
    if (bars.size() < 7) return refuse(BarsRefusal(line));
    if (bars.ControlBefore(7)) return refuse(skip::ControlBytes);
    std::string call = ListCall(FieldOf(line, bars, 2));
    // Only the Halvern list upper-cases its calls, and its heading line is dropped with no reason,
    // so it is not counted as skipped.
    if (FactsOf(list).upperCall) {
        call = Upper(call);
        if (call == "CALL") return std::nullopt;
    }
    auto date = ListDateToMemberDate(Upper(FieldOf(line, bars, 7)));
    if (!date) return std::nullopt;
    RankDateEntry e;
    e.dx8 = "      ";
    // The Dx8 date follows a "*Dx8:" tag that starts 18 characters before the eighth bar; the 11
    // characters from 12 before that bar are read as a date, and six blanks are used when they
    // hold none.
    if (list == RankList::Dessane && bars.size() >= 8 && bars[7] >= 18 && line.substr(bars[7] - 18, 5) == "*Dx8:")
        e.dx8 = ListDateToMemberDate(Upper(line.substr(bars[7] - 12, 11))).value_or("      ");
    // The file number comes from the full callsign, before it is cut to 11 columns.
    e.fileNo = MemberFileNumber(call);
    if (call.size() > 11) call = CutCallSuffix(call, RankCutSet);
    if (call.size() > 11) call.resize(11);
    if (const auto why = CallRefusal(call); !why.empty()) return refuse(why);
    e.call = PadRight(call, 11);
    e.date = std::move(*date);
    return e;
}

void ReadRankDates(const std::string& folder, const std::string& listPath, RankList list, const RosterRunProgress& progress)
{
    const ListLines read = ReadListLines(listPath);
    MemberFileSet tables(folder);
    tables.NameRun(std::string("ADD DATES from the ") +
                       (list == RankList::Valdorian ? "Valdorian" : list == RankList::Dessane ? "Dessane" : "Halvern") +
                       " list",
                   listPath);
    std::string withBar;
    for (std::size_t i = 0; i < read.lines.size(); ++i) {
        if (progress.line) progress.line(i + 1);
        std::string_view line = read.lines[i];
        if (FactsOf(list).barAppended) {
            // withBar is reused for every line, and line views it only until it is parsed; the
            // entry holds its own strings.
            withBar.assign(line);
            withBar += '|';
            line = withBar;
        }
        std::string_view refused;
        auto entry = ParseRankDateLine(line, list, &refused);
        if (!entry) {
            if (progress.skipped && !refused.empty()) progress.skipped->Add(refused);
            continue;
        }
        if (auto at = tables.Find(entry->fileNo, entry->call)) {
            // AddRankDate builds its own copy of the stored line before Replace may overwrite that
            // line in place.
            tables.Replace(entry->fileNo, *at, AddRankDate(tables.Lines(entry->fileNo)[*at], list, entry->date, entry->dx8));
            // Replace does not mark the file changed, so without this call WriteChanged would
            // leave the file unwritten.
            tables.MarkChanged(entry->fileNo);
        }
    }
    if (progress.saving) progress.saving();
    // A failure while reading the list or a member file throws before this point, so the files
    // stay as they were.
    tables.WriteChanged();
}

}  // namespace zelk
