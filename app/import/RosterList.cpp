/*
 * Merges the roster list into the member files. Each list line is parsed into a callsign and a
 * 61-column head, and the member file its callsign selects is searched. A found line is refreshed
 * in place and a missing one is appended. All changes stay in the one MemberFileSet until the
 * files are written at the end. A second parse of each line, with lost characters marked, counts
 * the lines where a "?" reached stored text.
 */
#include "import/RosterList.h"

#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"
#include "import/RosterText.h"

namespace zelk {

std::optional<RosterListEntry> ParseRosterListLine(std::string_view read, std::string_view* refused)
{
    if (IsRosterListHeader(read)) return std::nullopt;
    auto refuse = [&](std::string_view why) -> std::optional<RosterListEntry> {
        if (refused) *refused = why;
        return std::nullopt;
    };
    // The entry copies what it needs out of this buffer into call and head, so the next line may
    // overwrite the buffer.
    thread_local std::string line;  // one buffer for every line of a run
    line.assign(read);
    // The added bar closes the fifth field. A blank line gets one bar only, and BarsRefusal then
    // gives no reason, so it is not counted as skipped.
    if (line.empty() || line.back() != '|') line += '|';
    const auto bars = BarPositions(line, 5);
    if (bars.size() < 5) return refuse(BarsRefusal(read));
    if (bars.ControlBefore(5)) return refuse(skip::ControlBytes);
    auto field = [&](std::size_t k) { return FieldOf(line, bars, k); };
    RosterListEntry e;
    e.call = FitRosterCall(ListCall(field(2)));
    if (const auto why = CallRefusal(e.call); !why.empty()) return refuse(why);
    // Trimmed first, unlike the data list's number. For example, "12V" ends in an award letter and
    // has 2-4 characters, so it becomes "0012V", and "7" becomes "0007".
    const std::string number = Upper(ZeroFillNumber(Trim(field(1)), "VD"));
    if (number.size() > 6) return refuse(skip::LongNumber);
    e.head.reserve(61);
    e.head += e.call;
    e.head += number;
    e.head.append(6 - number.size(), ' ');
    AppendFitted(e.head, field(3), 10);
    AppendFitted(e.head, field(4), 24);
    AppendFitted(e.head, field(5), 10);
    return e;
}

std::size_t FoundWidth(int fileNo) { return fileNo == 1 ? 238 : 232; }

void RefreshRosterMember(std::string& line, const RosterListEntry& entry, std::size_t width)
{
    // Padding comes first so the 24 columns from 215 exist to be read. Head columns 12-17 (0-based
    // 11-16, the six after the callsign) are copied only when those columns are not all blank.
    if (line.size() < width) line.resize(width, ' ');
    if (!IsBlank(Col(line, 215, 24))) line.replace(11, 6, entry.head, 11, 6);
}

std::string NewRosterMember(const RosterListEntry& entry, int fileNo)
{
    return PadRight(entry.head, fileNo == 5 ? 232 : 238);
}

long AddRosterMembers(const std::string& folder, const std::string& listPath, const RosterRunProgress& progress)
{
    MemberFileSet tables(folder);
    tables.NameRun("ADD MBRS from the roster list", listPath);
    for (int n = 1; n <= 5; ++n) tables.Lines(n);
    PadLines(tables, 4, 232);
    const ListLines list = ReadListLines(listPath);

    long added = 0;
    // A cursor into list.lostAt that LostMarked only moves forward, which holds because i only
    // grows.
    std::size_t lostNext = 0;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        if (progress.line) progress.line(i + 1);
        std::string_view refused;
        auto entry = ParseRosterListLine(list.lines[i], &refused);
        if (!entry) {
            if (progress.skipped && !refused.empty()) progress.skipped->Add(refused);
            continue;
        }
        // The line again with its lost characters marked: where what it stores differs, one was stored as "?".
        std::optional<RosterListEntry> marked;
        if (auto text = LostMarked(list, i, lostNext)) marked = ParseRosterListLine(*text);
        const bool anyLost = marked.has_value();
        const int fileNo = MemberFileNumber(entry->call);
        bool lost = false;
        if (auto at = tables.Find(fileNo, entry->call)) {
            const std::string_view stored = tables.Lines(fileNo)[*at];
            // RefreshRosterMember would leave such a line as it is, so it gets no replace and is
            // never counted as lost.
            if (stored.size() >= FoundWidth(fileNo) && IsBlank(stored.substr(214, 24))) continue;  // unchanged
            std::string line(stored);
            RefreshRosterMember(line, *entry, FoundWidth(fileNo));
            // The marked entry is applied to a second copy of the stored line. Any difference
            // means a "#" reached a kept column, so a "?" was stored there.
            if (anyLost) {
                std::string other(stored);
                RefreshRosterMember(other, *marked, FoundWidth(fileNo));
                lost = other != line;
            }
            tables.Replace(fileNo, *at, std::move(line));
        } else {
            tables.Append(fileNo, NewRosterMember(*entry, fileNo));
            // A new line takes the whole head, so comparing the two heads is enough.
            lost = anyLost && marked->head != entry->head;
            ++added;
        }
        if (lost && progress.lostLines) ++*progress.lostLines;
    }
    if (progress.saving) progress.saving();
    for (int n = 1; n <= 5; ++n) tables.MarkChanged(n);
    tables.WriteChanged();
    return added;
}

}  // namespace zelk
