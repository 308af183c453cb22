/*
 * Builds the all-contacts table from the member lines. Each worked member's line is cut to its
 * first 61 columns, the twelve band dates are appended in display order, and AllContactsRow
 * formats the result. The member's band count is added to the total, and the rows are finally
 * sorted by callsign through SortOrder.
 */
#include "awards/activity/AllContacts.h"

#include "awards/activity/ActivityBands.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "db/MemberSort.h"
#include "store/Text.h"

#include <algorithm>

namespace zelk {

bool MemberWorked(std::string_view line)
{
    // A line that ends before the band columns has no date, so it counts as not worked.
    if (line.size() <= member::Bands.col - 1) return false;
    return !IsBlank(line.substr(member::Bands.col - 1, member::Bands.width));
}

std::string ReorderedLine(std::string_view line)
{
    return Col(line, 1, 73) + Col(line, 116, 6) + Col(line, 74, 42) + Col(line, 122, 12);
}

std::string AllContactsRow(std::string_view reordered, std::int32_t& count)
{
    std::string pad;
    const std::string_view line = PaddedTo(reordered, 133, pad);
    std::string row;
    row.reserve(158);
    row.append(line.substr(0, 17));
    row += "   | ";
    count = 0;
    for (std::size_t g = 0; g < BandDisplayOrder.size(); ++g) {
        const std::string_view group = line.substr(61 + 6 * g, 6);
        // Only a group's first column is tested, so a date whose first character is blank shows
        // empty and is not counted. Each cell is 8 characters plus " | ", giving 22 + 132 + 4 =
        // 158.
        if (group[0] == ' ') {
            row += "        ";
        } else {
            AppendShownDate(row, group);
            ++count;
        }
        row += " | ";
    }
    row += PadRight(std::to_string(count), 3);
    row += '|';
    return row;
}

std::string AllContactsHead()
{
    return "Call                |   160M   |   80M    |   60M    |   40M    |   30M    |   20M    |   17M    |   15M    |   12M    |   10M    |    6M    |    2M    | QSOs";
}

std::string AllContactsTotalText(std::int64_t total) { return "TOTAL QSOs: " + std::to_string(total); }

void SortAllContactsRows(std::vector<std::string>& rows)
{
    // A row begins with the member line's columns 1-11, so the member files' callsign sort orders it.
    std::vector<std::size_t> order;
    {
        // The views point into rows, so they are built and dropped inside this block before any
        // row is moved out.
        const std::vector<std::string_view> views(rows.begin(), rows.end());
        order = SortOrder(views, SortKind::ByCall);
    }
    std::vector<std::string> sorted;
    sorted.reserve(rows.size());
    for (std::size_t i : order) sorted.push_back(std::move(rows[i]));
    rows = std::move(sorted);
}

AllContactsTable BuildAllContactsTable(const std::string& folder)
{
    AllContactsTable table;
    std::string reordered;
    ScanMemberLines(folder, [&](std::string_view line) {
        if (!MemberWorked(line)) return true;
        // The reordered line only as far as the row reads it.
        reordered.assign(line.substr(0, std::min<std::size_t>(line.size(), 61)));
        reordered.resize(61, ' ');
        std::string pad;
        const std::string_view full = PaddedTo(line, 133, pad);
        for (std::size_t col : BandDisplayOrder) reordered.append(full.substr(col - 1, 6));
        std::int32_t count = 0;
        table.rows.push_back(AllContactsRow(reordered, count));
        table.total += count;
        return true;
    });
    SortAllContactsRows(table.rows);
    return table;
}

}  // namespace zelk
