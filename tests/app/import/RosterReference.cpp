/*
 * Applies a roster list to the five member files by searching each file's lines from the top for
 * the list entry's callsign. RosterData and RosterList read all five files into Table entries
 * first, update or append lines in memory, and write the files only after the whole list is
 * handled. Both return how many members were appended. RankDates instead reads and rewrites one
 * member file for each list line whose callsign it finds.
 */
#include "RosterReference.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"
#include "import/RosterData.h"
#include "import/RosterList.h"
#include "import/RosterText.h"

#include <array>
#include <vector>

namespace zelk::reference {

namespace {
// One member file held in memory; existed and appended together decide whether WriteTables writes
// it back.
struct Table {
    std::string path;
    bool existed;
    bool appended = false;
    std::vector<std::string> lines;
};

// Entry n-1 holds member file n; a missing file gives empty lines and existed false.
std::array<Table, 5> ReadTables(const std::string& folder)
{
    std::array<Table, 5> t;
    for (int n = 1; n <= 5; ++n) {
        Table& table = t[static_cast<std::size_t>(n - 1)];
        table.path = FindFile(folder, MemberFileName(n));
        table.existed = FileExists(table.path);
        table.lines = ReadTextLinesOrEmpty(table.path);
    }
    return t;
}

// A file that did not exist and gained no member is skipped, so a run never creates an empty
// member file.
void WriteTables(const std::array<Table, 5>& tables)
{
    for (const Table& t : tables)
        if (t.existed || t.appended) WriteTextLines(t.path, t.lines);
}

// Index of the first line with the callsign, searched from the top; lines.size() when none.
std::size_t Search(const std::vector<std::string>& lines, const std::string& call)
{
    std::size_t i = 0;
    while (i < lines.size() && Col(lines[i], 1, 11) != call) ++i;
    return i;
}
}  // namespace

long RosterData(const std::string& folder, const std::string& listPath)
{
    auto tables = ReadTables(folder);
    // The fourth table's lines are blank-padded to 232 characters before any search, so an
    // existing fourth file is written back with every line at least that long, touched or not.
    for (std::string& line : tables[3].lines)
        if (line.size() < 232) line.resize(232, ' ');
    long added = 0;
    const ListLines list = ReadListLines(listPath);
    for (std::string_view listLine : list.lines) {
        auto entry = ParseRosterDataLine(listLine);
        if (!entry) continue;
        Table& t = tables[static_cast<std::size_t>(MemberFileNumber(entry->call) - 1)];
        const std::size_t at = Search(t.lines, entry->call);
        if (at < t.lines.size()) {
            const std::string_view stored = t.lines[at];
            t.lines[at] = RosterDataLine(*entry, &stored);
        } else {
            // The throw comes before WriteTables, so a list that overfills any table leaves every
            // member file unwritten.
            if (t.lines.size() >= MaxLines) throw FileError(FileError::Kind::TooManyLines, t.path);
            t.lines.push_back(RosterDataLine(*entry, nullptr));
            // Marks the table for writing even when its file did not exist.
            t.appended = true;
            ++added;
        }
    }
    // Each file is written once, after every list line is applied.
    WriteTables(tables);
    return added;
}

long RosterList(const std::string& folder, const std::string& listPath)
{
    auto tables = ReadTables(folder);
    for (std::string& line : tables[3].lines)
        if (line.size() < 232) line.resize(232, ' ');
    long added = 0;
    const ListLines list = ReadListLines(listPath);
    for (std::string_view listLine : list.lines) {
        auto entry = ParseRosterListLine(listLine);
        if (!entry) continue;
        const int fileNo = MemberFileNumber(entry->call);
        Table& t = tables[static_cast<std::size_t>(fileNo - 1)];
        const std::size_t at = Search(t.lines, entry->call);
        if (at < t.lines.size()) {
            // The found line is changed in place, with the width FoundWidth gives for that file
            // number.
            RefreshRosterMember(t.lines[at], *entry, FoundWidth(fileNo));
        } else {
            if (t.lines.size() >= MaxLines) throw FileError(FileError::Kind::TooManyLines, t.path);
            t.lines.push_back(NewRosterMember(*entry, fileNo));
            t.appended = true;
            ++added;
        }
    }
    WriteTables(tables);
    return added;
}

void RankDates(const std::string& folder, const std::string& listPath, RankList list)
{
    const ListLines read = ReadListLines(listPath);
    for (std::string_view listLine : read.lines) {
        std::string line(listLine);
        // The bar is added before parsing when the list's facts call for it.
        if (FactsOf(list).barAppended) line += '|';
        auto entry = ParseRankDateLine(line, list);
        if (!entry) continue;
        const std::string path = FindFile(folder, MemberFileName(entry->fileNo));
        std::vector<std::string> lines = ReadTextLinesOrEmpty(path);
        const std::size_t at = Search(lines, entry->call);
        // A callsign no line holds is skipped, and its file is not rewritten.
        if (at == lines.size()) continue;
        lines[at] = AddRankDate(lines[at], list, entry->date, entry->dx8);
        WriteTextLines(path, lines);
    }
}

}  // namespace zelk::reference
