#pragma once
// The monthly and yearly contact lists: every member with a band date in the chosen period, one line
// each, with the dates that fall in it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The chosen period as the pages hold it: the month code "01".."12" ("" on the yearly list, where any
// month matches) and the year text, of which only the last two characters are compared ("" matches nothing).
struct ContactPeriod {
    std::string month;
    std::string year;
};

// Whether the band date whose first column is col falls in the period.
bool DateInPeriod(std::string_view line, std::size_t col, const ContactPeriod& period);

// The member's 127-character list line (callsign and number, then a cell per band in display order),
// or "" when no date falls in the period. contacts grows by the dates that do.
std::string ContactListLine(std::string_view line, const ContactPeriod& period, std::int32_t& contacts);

enum class ContactListKind { Monthly, Yearly };

// The column heads: on screen and printed (the monthly ones differ by a blank).
std::string ContactListScreenHead(ContactListKind kind);
std::string ContactListPrintHead(ContactListKind kind);

struct ContactList {
    std::vector<std::string> lines;  // one per listed member, in member-file order
    std::int32_t members = 0;
    std::int32_t contacts = 0;
};
// Lines whose band columns are all blank are not looked at. Throws FileError for an unreadable member file.
ContactList BuildContactList(const std::string& folder, const ContactPeriod& period);

// The printed list: the title, an empty line, the print head, the lines, an empty line and the total.
// title: "JUN, 2009" on the monthly list, "2009" on the yearly one.
std::vector<std::string> ContactListPrintLines(ContactListKind kind, const std::string& title,
                                               const std::vector<std::string>& lines, std::int32_t members);

// The three-letter month names, "JAN".."DEC".
extern const char* const MonthNames[12];

}  // namespace zelk
