#pragma once
// The all-contacts table: every worked member with the last date on each band and the member's
// number of band contacts, sorted by callsign.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// Any of the band columns 62-133 not blank.
bool MemberWorked(std::string_view line);

// The member line with the band dates moved into display order: columns 1-73, 116-121, 74-115, 122-133.
std::string ReorderedLine(std::string_view line);

// The table's row of a reordered line (158 characters); count receives the member's band contacts: the
// groups whose first column is not blank.
std::string AllContactsRow(std::string_view reordered, std::int32_t& count);

// The head line; its bars stand in the rows' columns.
std::string AllContactsHead();
std::string AllContactsTotalText(std::int64_t total);  // "TOTAL QSOs: 4"

struct AllContactsTable {
    std::vector<std::string> rows;  // sorted
    std::int64_t total = 0;
};
// The rows of the worked members of ZELKDB1-5, in the order of the exchange sort on their first 11
// characters (equal keys included). Throws FileError for an unreadable member file.
AllContactsTable BuildAllContactsTable(const std::string& folder);
// Rows in the exchange sort's order on their first 11 characters (equal keys included), in O(n log n).
void SortAllContactsRows(std::vector<std::string>& rows);

}  // namespace zelk
