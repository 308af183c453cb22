// The club's roster lists, as any server, editor or download may have left them. The first byte says
// which reader takes the rest: 0 the roster data list (zelkdata.txt), 1 the roster list (zelklist.txt),
// 2, 3 and 4 the Valdorian, Dessane and Halvern rank-date lists. Each run must leave the files of the
// plain procedure: a search from the top for every line (the rank-date lists: the member file reloaded
// and rewritten for every line).
#include "Check.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"
#include "import/MemberTables.h"
#include "import/RankDates.h"
#include "import/RosterData.h"
#include "import/RosterList.h"
#include "import/RosterText.h"

#include <cstdint>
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

void DataList(std::string_view bytes)
{
    const std::vector<std::string> list = SplitLines(ListText(bytes), LineEnds::Outside);
    for (const std::string& line : list) {
        auto e = ParseRosterDataLine(line);
        if (!e) continue;
        FUZZ_REQUIRE(e->call.size() == 11 && e->head.size() == 61 && e->head.compare(0, 11, e->call) == 0);
        for (const auto* d : {&e->valdorian, &e->dessane, &e->joined, &e->dessaneX8, &e->halvern})
            FUZZ_REQUIRE(!*d || (*d)->size() == 6);
        const std::string_view stored = std::string_view(line).substr(0, 300);
        const std::string rebuilt = RosterDataLine(*e, &stored);
        FUZZ_REQUIRE(rebuilt.size() == member::LineWidth);
        FUZZ_REQUIRE(Col(rebuilt, 62, 153) == Col(stored, 62, 153));
        FUZZ_REQUIRE(RosterDataLine(*e, nullptr).size() == member::LineWidth);
    }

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
