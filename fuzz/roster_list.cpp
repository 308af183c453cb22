// The club's roster lists, as any server, editor or download may have left them. The first byte says
// which reader takes the rest: 0 the roster data list (zelkdata.txt), 1 the roster list (zelklist.txt),
// 2, 3 and 4 the Valdorian, Dessane and Halvern rank-date lists. Each run must leave the files of the
// plain procedure: a search from the top for every line (the rank-date lists: the member file reloaded
// and rewritten for every line); the fields of each roster data line must be those a plain reading
// written here finds.
#include "Check.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberTables.h"
#include "import/RankDates.h"
#include "import/RosterData.h"
#include "import/RosterList.h"
#include "import/RosterText.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace zelk;

namespace {

const std::string& Folder() { return fuzz::ScratchFolder(); }

// Member files whose callsigns the list may name: the fitted callsigns of the list's own lines (the
// first field, or the second for the rank-date lists), some lines short, so found and new members both
// occur.
void WriteMembers(const std::vector<std::string>& list, std::size_t field = 1)
{
    std::vector<std::vector<std::string>> files(5);
    for (std::size_t i = 0; i < list.size() && i < 64; i += 2) {
        std::string_view text = list[i];
        for (std::size_t k = 1; k < field && text.find('|') != std::string_view::npos; ++k) text.remove_prefix(text.find('|') + 1);
        std::string call = FitRosterCall(FixSlashedZero(text.substr(0, text.find('|'))));
        std::string line = call + std::string(member::LineWidth - 11, i % 4 == 0 ? '7' : ' ');
        if (i % 6 == 0) line.resize(100);
        files[static_cast<std::size_t>(MemberFileNumber(call) - 1)].push_back(line);
    }
    for (int n = 1; n <= 5; ++n) {
        const std::string path = JoinPath(Folder(), MemberFileName(n));
        if (n == 3 && files[2].empty()) std::remove(path.c_str());
        else WriteTextLines(path, files[static_cast<std::size_t>(n - 1)]);
    }
}

std::vector<std::string> ReadMembers()
{
    std::vector<std::string> out;
    for (int n = 1; n <= 5; ++n) {
        const std::string path = JoinPath(Folder(), MemberFileName(n));
        out.push_back(FileExists(path) ? ReadWholeFile(path) : "-");
    }
    return out;
}

// The merge as first described: a search from the top for every list line.
long PlainDataRun(const std::vector<std::string>& list, std::vector<std::vector<std::string>>& tables)
{
    for (std::string& line : tables[3])
        if (line.size() < 232) line.resize(232, ' ');
    long added = 0;
    for (const std::string& listLine : list) {
        auto e = ParseRosterDataLine(listLine);
        if (!e) continue;
        auto& t = tables[static_cast<std::size_t>(MemberFileNumber(e->call) - 1)];
        std::size_t at = 0;
        while (at < t.size() && Col(t[at], 1, 11) != e->call) ++at;
        if (at < t.size()) {
            const std::string_view stored = t[at];
            t[at] = RosterDataLine(*e, &stored);
        } else {
            t.push_back(RosterDataLine(*e, nullptr));
            ++added;
        }
    }
    return added;
}

// A roster data line as read by a plain reference written here, for lines of printable ASCII within the
// bar window (other lines are only run): nothing for a header or a line of fewer than nine fields, else
// the 61 head columns and the five dates in the order valdorian, dessane, joined, dessane x8, halvern.
struct PlainEntry {
    bool refused = false;
    std::string head;
    std::optional<std::string> dates[5];
};
std::optional<PlainEntry> PlainDataLine(std::string_view line)
{
    if (line.size() > 150) return std::nullopt;
    for (char c : line)
        if (c < ' ' || c > '~') return std::nullopt;
    PlainEntry e;
    std::vector<std::string> fields(1);
    for (char c : line) {
        if (c == '|') fields.emplace_back();
        else fields.back() += c;
    }
    auto upper = [](std::string t) {
        for (char& c : t) c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
        return t;
    };
    const bool header = line.empty() || line.starts_with("ZELKNR|") || line.starts_with("zelknr|");
    if (header || fields.size() < 9 || fields[1].size() > 10) {
        e.refused = header || fields.size() < 9;
        return e.refused ? std::optional(e) : std::nullopt;
    }
    fields.resize(std::max<std::size_t>(fields.size(), 13));
    // The number: with an award letter and 2-4 characters filled with zeros to 5, else 1-3 to 4.
    std::string number = fields[0];
    const bool lettered = !number.empty() && (number.back() == 'V' || number.back() == 'D' || number.back() == 'H');
    if (lettered && number.size() >= 2 && number.size() <= 4) number = std::string(5 - number.size(), '0') + number;
    else if (!number.empty() && number.size() <= 3) number = std::string(4 - number.size(), '0') + number;
    while (!number.empty() && number.front() == ' ') number.erase(0, 1);
    while (!number.empty() && number.back() == ' ') number.pop_back();
    if (number.size() > 6) {
        e.refused = true;
        return e;
    }
    // Dates DD-MON-YY or DD-MON-YYYY (any letter case) as MMDDYY; a date is read in the order joined,
    // valdorian, dessane, x8, halvern, and each rank date read raises the number's letter V, D, H.
    static const char* const Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    const int slotOfField[5] = {2, 0, 1, 3, 4};  // fields 9..13 into (valdorian, dessane, joined, x8, halvern)
    for (int k = 0; k < 5; ++k) {
        const std::string d = upper(fields[8 + static_cast<std::size_t>(k)]);
        std::optional<std::string>& slot = e.dates[slotOfField[k]];
        if (d.empty() || d == "      ") {
            slot = std::string(6, ' ');
            continue;
        }
        if (d.size() < 6) continue;
        for (int m = 0; m < 12; ++m)
            if (d.substr(3, 3) == Months[m])
                slot = std::string{static_cast<char>('0' + (m + 1) / 10), static_cast<char>('0' + (m + 1) % 10), d[0], d[1],
                                   d[d.size() - 2], d[d.size() - 1]};
        if (!slot) continue;
        const char last = number.empty() ? '\0' : number.back();
        const bool hasLetter = last == 'V' || last == 'D' || last == 'H';
        const bool room = number.size() < 6;
        if (k == 1 && !hasLetter && room) number += 'V';
        if (k == 2) {
            if (last == 'V') number.back() = 'D';
            else if (!hasLetter && room) number += 'D';
        }
        if (k == 4) {
            if (last == 'V' || last == 'D') number.back() = 'H';
            else if (!hasLetter && room) number += 'H';
        }
    }
    // Callsign, number, name, location and state, each cut to its columns, blanks off, upper-cased, padded.
    auto fit = [&](std::string t, std::size_t width) {
        t = t.substr(0, width);
        while (!t.empty() && t.front() == ' ') t.erase(0, 1);
        while (!t.empty() && t.back() == ' ') t.pop_back();
        t = upper(t);
        return t + std::string(width - t.size(), ' ');
    };
    e.head = fit(fields[1], 11) + number + std::string(6 - number.size(), ' ') + fit(fields[2], 10) + fit(fields[3], 24) +
             fit(fields[4], 10);
    return e;
}

void CheckDataLine(const std::string& line)
{
    const auto plain = PlainDataLine(line);
    if (!plain) return;
    const auto e = ParseRosterDataLine(line);
    FUZZ_REQUIRE(e.has_value() == !plain->refused);
    if (!e) return;
    FUZZ_REQUIRE(e->head == plain->head && e->call == plain->head.substr(0, 11));
    const std::optional<std::string>* got[5] = {&e->valdorian, &e->dessane, &e->joined, &e->dessaneX8, &e->halvern};
    for (int k = 0; k < 5; ++k) FUZZ_REQUIRE(*got[k] == plain->dates[k]);
    // A new member: the head, blanks to column 214, then the dates (blank where not read).
    std::string expected = plain->head + std::string(153, ' ');
    for (const auto& d : plain->dates) expected += d ? *d : std::string(6, ' ');
    FUZZ_REQUIRE(RosterDataLine(*e, nullptr) == expected);
    // A stored member keeps columns 62-214 and the dates not read.
    std::string stored(member::LineWidth, ' ');
    for (std::size_t k = 0; k < stored.size(); ++k) stored[k] = static_cast<char>('a' + k % 26);
    const std::string_view storedView = stored;
    expected = plain->head + stored.substr(61, 153);
    for (int k = 0; k < 5; ++k) expected += plain->dates[k] ? *plain->dates[k] : stored.substr(214 + 6 * static_cast<std::size_t>(k), 6);
    FUZZ_REQUIRE(RosterDataLine(*e, &storedView) == expected);
}

void DataList(std::string_view bytes)
{
    const std::vector<std::string> list = SplitLines(ListText(bytes), LineEnds::Outside);
    for (const std::string& line : list) CheckDataLine(line);

    WriteMembers(list);
    std::vector<std::vector<std::string>> tables;
    for (int n = 1; n <= 5; ++n) tables.push_back(ReadTextLinesOrEmpty(JoinPath(Folder(), MemberFileName(n))));
    const bool had3 = FileExists(JoinPath(Folder(), MemberFileName(3)));
    const std::string listPath = JoinPath(Folder(), "zelkdata.txt");
    WriteFileAtomic(listPath, bytes);
    const long added = ReadRosterData(Folder(), listPath);
    FUZZ_REQUIRE(PlainDataRun(list, tables) == added);
    const auto files = ReadMembers();
    for (int n = 1; n <= 5; ++n) {
        const auto& t = tables[static_cast<std::size_t>(n - 1)];
        if (n == 3 && !had3 && t.empty()) FUZZ_REQUIRE(files[2] == "-");
        else FUZZ_REQUIRE(files[static_cast<std::size_t>(n - 1)] == JoinCrLf(t));
    }
}

std::vector<std::vector<std::string>> ReadTables()
{
    std::vector<std::vector<std::string>> tables;
    for (int n = 1; n <= 5; ++n) tables.push_back(ReadTextLinesOrEmpty(JoinPath(Folder(), MemberFileName(n))));
    return tables;
}

// The files as the plain procedure left them in tables (a missing file that gained nothing stays missing).
void RequireFiles(const std::vector<std::vector<std::string>>& tables, const std::vector<bool>& existed)
{
    const auto files = ReadMembers();
    for (std::size_t n = 0; n < 5; ++n) {
        if (!existed[n] && tables[n].empty()) FUZZ_REQUIRE(files[n] == "-");
        else FUZZ_REQUIRE(files[n] == JoinCrLf(tables[n]));
    }
}

std::vector<bool> Existing()
{
    std::vector<bool> out;
    for (int n = 1; n <= 5; ++n) out.push_back(FileExists(JoinPath(Folder(), MemberFileName(n))));
    return out;
}

void RosterListRun(std::string_view bytes)
{
    const std::vector<std::string> list = SplitLines(ListText(bytes), LineEnds::Outside);
    WriteMembers(list);
    auto tables = ReadTables();
    const auto existed = Existing();
    const std::string listPath = JoinPath(Folder(), "zelklist.txt");
    WriteFileAtomic(listPath, bytes);
    const long added = AddRosterMembers(Folder(), listPath);

    for (std::string& line : tables[3])
        if (line.size() < 232) line.resize(232, ' ');
    long plainAdded = 0;
    for (const std::string& listLine : list) {
        auto e = ParseRosterListLine(listLine);
        if (!e) continue;
        FUZZ_REQUIRE(e->call.size() == 11 && e->head.size() == 61);
        const int fileNo = MemberFileNumber(e->call);
        auto& t = tables[static_cast<std::size_t>(fileNo - 1)];
        std::size_t at = 0;
        while (at < t.size() && Col(t[at], 1, 11) != e->call) ++at;
        if (at < t.size()) {
            const std::string before = t[at];
            RefreshRosterMember(t[at], *e, FoundWidth(fileNo));
            // Only the number changes, and the line only grows to its width.
            FUZZ_REQUIRE(t[at].size() == std::max(before.size(), FoundWidth(fileNo)));
            FUZZ_REQUIRE(Col(t[at], 1, 11) == Col(before, 1, 11) && ColRest(t[at], 18) == ColRest(PadRight(before, t[at].size()), 18));
        } else {
            t.push_back(NewRosterMember(*e, fileNo));
            ++plainAdded;
        }
    }
    FUZZ_REQUIRE(plainAdded == added);
    RequireFiles(tables, existed);
}

void RankDateRun(std::string_view bytes, RankList kind)
{
    const std::vector<std::string> list = SplitLines(ListText(bytes), LineEnds::Outside);
    WriteMembers(list, 2);
    auto tables = ReadTables();
    const auto existed = Existing();
    const std::string listPath = JoinPath(Folder(), FactsOf(kind).listName);
    WriteFileAtomic(listPath, bytes);
    ReadRankDates(Folder(), listPath, kind);

    for (std::string line : list) {
        if (FactsOf(kind).barAppended) line += '|';
        auto e = ParseRankDateLine(line, kind);
        if (!e) continue;
        FUZZ_REQUIRE(e->call.size() == 11 && e->date.size() == 6 && AllDigits(e->date));
        FUZZ_REQUIRE(e->dx8 == "      " || (e->dx8.size() == 6 && AllDigits(e->dx8)));
        auto& t = tables[static_cast<std::size_t>(e->fileNo - 1)];
        std::size_t at = 0;
        while (at < t.size() && Col(t[at], 1, 11) != e->call) ++at;
        if (at == t.size()) continue;
        const std::string before = PadRight(t[at], member::LineWidth);
        t[at] = AddRankDate(t[at], kind, e->date, e->dx8);
        FUZZ_REQUIRE(t[at].size() == member::LineWidth);
        FUZZ_REQUIRE(Col(t[at], 1, 11) == Col(before, 1, 11) && Col(t[at], 18, 197) == Col(before, 18, 197));
    }
    // A file in which nothing was found is not rewritten: it still holds its bytes as written.
    RequireFiles(tables, existed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0 || size > 4096) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 5) {
    case 0: DataList(bytes); break;
    case 1: RosterListRun(bytes); break;
    case 2: RankDateRun(bytes, RankList::Valdorian); break;
    case 3: RankDateRun(bytes, RankList::Dessane); break;
    case 4: RankDateRun(bytes, RankList::Halvern); break;
    }
    return 0;
}
