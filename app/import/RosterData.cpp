#include "import/RosterData.h"

#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"
#include "import/RosterText.h"

#include <algorithm>
#include <utility>

namespace zelk {

namespace {

constexpr std::size_t Zelkdb4Width = 232;

enum class Rank { None, Valdorian, Dessane, Halvern };

// The number's award letter after a date of that rank was read. A number that fills six columns has no
// room for another letter, but a replaced letter is still replaced.
void RaiseLetter(std::string& number, Rank rank)
{
    const char last = number.empty() ? '\0' : number.back();
    const bool lettered = last == 'V' || last == 'D' || last == 'H';
    const bool room = number.size() < 6;
    switch (rank) {
    case Rank::Valdorian:
        if (!lettered && room) number += 'V';
        break;
    case Rank::Dessane:
        if (last == 'V') number.back() = 'D';
        else if (!lettered && room) number += 'D';
        break;
    case Rank::Halvern:
        if (last == 'V' || last == 'D') number.back() = 'H';
        else if (!lettered && room) number += 'H';
        break;
    case Rank::None: break;
    }
}

}  // namespace

void PadLines(MemberFileSet& tables, int fileNo, std::size_t width)
{
    const auto& lines = tables.Lines(fileNo);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].size() < width) tables.Replace(fileNo, i, PadRight(lines[i], width));
}

bool ParseRosterDataLine(std::string_view read, RosterDataEntry& e, std::string_view* refused)
{
    if (IsDataListHeader(read)) return false;
    auto refuse = [&](std::string_view why) {
        if (refused) *refused = why;
        return false;
    };
    // The line as read when its own bars make the 13 (most lines): the bar the rule appends comes after
    // them and changes no field. Otherwise a copy with the bars appended.
    std::string_view line = read;
    auto bars = BarPositions(read, 13);
    if (bars.size() < 13) {
        thread_local std::string padded;  // one buffer for every line of a run
        padded.assign(read);
        padded += '|';
        line = padded;
        // Fewer than 13 bars found means every bar of the window was found: that is the count.
        bars = BarPositions(line, 13);
        if (bars.size() < 13) {
            if (bars.size() < 9) return refuse(BarsRefusal(read));
            padded.append(13 - bars.size(), '|');
            line = padded;
            bars = BarPositions(line, 13);
            if (bars.size() < 13) return refuse(skip::TooLong);  // the 13th bar lies past character 200
        }
    }
    if (bars.ControlBefore(13)) return refuse(skip::ControlBytes);

    auto field = [&](std::size_t k) { return FieldOf(line, bars, k); };
    e.call = FitRosterCall(ListCall(field(2)));
    if (const auto why = CallRefusal(e.call); !why.empty()) return refuse(why);
    std::string number = ZeroFillNumber(field(1), "VDH");
    if (number.size() > 6) return refuse(skip::LongNumber);

    // Joined, Valdorian, Dessane, Dessane x8, Halvern: the order in which the letter is raised.
    struct DateField {
        std::size_t k;
        std::optional<std::string> RosterDataEntry::*slot;
        Rank rank;
    };
    static constexpr DateField Dates[] = {{9, &RosterDataEntry::joined, Rank::None},
                                          {10, &RosterDataEntry::valdorian, Rank::Valdorian},
                                          {11, &RosterDataEntry::dessane, Rank::Dessane},
                                          {12, &RosterDataEntry::dessaneX8, Rank::None},
                                          {13, &RosterDataEntry::halvern, Rank::Halvern}};
    for (const DateField& d : Dates) {
        const std::string_view text = field(d.k);
        // Only an empty field (or one of six blanks) is an empty date; other blanks name no month.
        if (text.empty() || text == "      ") {
            e.*d.slot = "      ";
            continue;
        }
        e.*d.slot = DataListDateOfField(text);
        if (e.*d.slot) RaiseLetter(number, d.rank);
    }
    e.head.clear();  // its memory kept from the line before
    e.head += e.call;
    e.head += number;
    e.head.append(6 - number.size(), ' ');
    AppendFitted(e.head, field(3), 10);
    AppendFitted(e.head, field(4), 24);
    AppendFitted(e.head, field(5), 10);
    return true;
}

std::optional<RosterDataEntry> ParseRosterDataLine(std::string_view line, std::string_view* refused)
{
    RosterDataEntry e;
    if (!ParseRosterDataLine(line, e, refused)) return std::nullopt;
    return e;
}

std::string RosterDataLine(const RosterDataEntry& e, const std::string_view* stored)
{
    std::string line;
    RosterDataLine(e, stored, line);
    return line;
}

void RosterDataLine(const RosterDataEntry& e, const std::string_view* stored, std::string& line)
{
    line.clear();
    line.reserve(member::LineWidth);
    line += e.head;
    // Columns 62-214 of the stored line, a short one read as blank-padded.
    const std::size_t kept = stored && stored->size() > 61 ? std::min<std::size_t>(stored->size() - 61, 153) : 0;
    if (kept) line.append(stored->substr(61, kept));
    line.append(153 - kept, ' ');
    auto date = [&](const std::optional<std::string>& d, Field f) {
        if (d) line += *d;
        else if (stored) AppendCol(line, *stored, f.col, f.width);
        else line.append(6, ' ');
    };
    date(e.valdorian, member::ValdorianDate);
    date(e.dessane, member::DessaneDate);
    date(e.joined, member::JoinDate);
    date(e.dessaneX8, member::DessaneX8Date);
    date(e.halvern, member::HalvernDate);
}

long ReadRosterData(const std::string& folder, const std::string& listPath, const RosterRunProgress& progress)
{
    MemberFileSet tables(folder);
    tables.NameRun("ADD MBRS from the roster data list", listPath);
    for (int n = 1; n <= 5; ++n) tables.Lines(n);
    PadLines(tables, 4, Zelkdb4Width);
    const ListLines list = ReadListLines(listPath);

    long added = 0;
    std::string built;
    std::size_t lostNext = 0;
    std::size_t next = 0;  // the next list line to read
    // The next entry, its memory kept from the line before; false at the list's end.
    auto parseNext = [&](RosterDataEntry& e) {
        for (; next < list.lines.size(); ++next) {
            if (next + 8 < list.lines.size()) __builtin_prefetch(list.lines[next + 8].data());  // the list streams
            if (progress.line) progress.line(next + 1);
            std::string_view refused;
            if (!ParseRosterDataLine(list.lines[next], e, &refused)) {
                if (progress.skipped && !refused.empty()) progress.skipped->Add(refused);
                continue;
            }
            // The line again with its lost characters marked: where its head differs, one was stored as
            // "?" (a found member takes the whole head).
            if (auto marked = LostMarked(list, next, lostNext); marked && progress.lostLines) {
                const auto other = ParseRosterDataLine(*marked);
                if (other && other->head != e.head) ++*progress.lostLines;
            }
            ++next;
            return true;
        }
        return false;
    };
    // One entry read ahead: the index slot of its callsign is fetched from memory while the one before it
    // is merged, as the slots lie far apart.
    RosterDataEntry entries[2];
    RosterDataEntry* entry = &entries[0];
    RosterDataEntry* ahead = &entries[1];
    for (bool have = parseNext(*entry); have;) {
        const bool haveAhead = parseNext(*ahead);
        if (haveAhead) tables.Prefetch(MemberFileNumber(ahead->call), ahead->call);
        const int fileNo = MemberFileNumber(entry->call);
        if (auto at = tables.Find(fileNo, entry->call)) {
            const std::string_view stored = tables.Lines(fileNo)[*at];
            if (stored.size() == member::LineWidth) {
                // Columns 62-214 and a date the list does not name stay: the rest is written where the line lies.
                tables.SetColumns(fileNo, *at, 1, entry->head, 0);
                const std::pair<const std::optional<std::string>*, Field> dates[] = {
                    {&entry->valdorian, member::ValdorianDate}, {&entry->dessane, member::DessaneDate},
                    {&entry->joined, member::JoinDate},         {&entry->dessaneX8, member::DessaneX8Date},
                    {&entry->halvern, member::HalvernDate}};
                for (const auto& [date, f] : dates)
                    if (*date) tables.SetColumns(fileNo, *at, f.col, **date, 0);
            } else {
                RosterDataLine(*entry, &stored, built);
                tables.Replace(fileNo, *at, built);
            }
        } else {
            RosterDataLine(*entry, nullptr, built);
            tables.Append(fileNo, built);
            ++added;
        }
        std::swap(entry, ahead);
        have = haveAhead;
    }
    if (progress.saving) progress.saving();
    for (int n = 1; n <= 5; ++n) tables.MarkChanged(n);
    tables.WriteChanged();
    return added;
}

}  // namespace zelk
