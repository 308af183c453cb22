/*
 * Builds the monthly and yearly contact lists. Each member line with some band date is tested date
 * by date against the period, and only members with at least one matching date get a line.
 * BuildContactList gathers the lines and the counts. ContactListPrintLines frames them with a
 * title, the print head and the total.
 */
#include "awards/activity/ContactList.h"

#include "awards/activity/ActivityBands.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

namespace zelk {

const char* const MonthNames[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                    "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

bool DateInPeriod(std::string_view line, std::size_t col, const ContactPeriod& period)
{
    const std::string& y = period.year;
    // The last two characters of the year are matched against the date's YY columns (col+4,
    // col+5), and the month against MM (col, col+1). For year "2009" and month "06", a date
    // "061509" matches.
    const std::string yy = y.size() > 2 ? y.substr(y.size() - 2) : y;
    if (Col(line, col + 4, 2) != yy) return false;
    return period.month.empty() || Col(line, col, 2) == period.month;
}

std::string ContactListLine(std::string_view line, const ContactPeriod& period, std::int32_t& contacts)
{
    std::string out = Col(line, 1, 17) + " |";
    bool listed = false;
    // Each band, in display order, gets an 8-character cell and a bar, so a line is 17 + 2 + 12 ×
    // 9 = 127 characters.
    for (std::size_t col : BandDisplayOrder) {
        if (DateInPeriod(line, col, period)) {
            out += ShowBandDate(Col(line, col, 6));
            ++contacts;
            listed = true;
        } else {
            out += "        ";
        }
        out += '|';
    }
    return listed ? out : std::string();
}

namespace {
const char* const MonthlyScreenHead =
    "                    160M      80M      60M      40M      30M      20M      17M      15M      12M      10M      6M       2M";
const char* const MonthlyPrintHead =
    "                    160M       80M      60M      40M      30M      20M      17M      15M      12M      10M      6M       2M";
const char* const YearlyHead =
    "                    160M      80M      60M      40M      30M      20M      17M      15M      12M      10M      6M      2M";
}  // namespace

std::string ContactListScreenHead(ContactListKind kind)
{
    return kind == ContactListKind::Yearly ? YearlyHead : MonthlyScreenHead;
}

std::string ContactListPrintHead(ContactListKind kind)
{
    return kind == ContactListKind::Yearly ? YearlyHead : MonthlyPrintHead;
}

ContactList BuildContactList(const std::string& folder, const ContactPeriod& period)
{
    ContactList list;
    ScanMemberLines(folder, [&](std::string_view line) {
        if (IsBlank(Col(line, member::Bands.col, member::Bands.width))) return true;
        // list.contacts is passed straight in, so it sums the matching dates over all members,
        // while members counts only the members listed.
        std::string listed = ContactListLine(line, period, list.contacts);
        if (!listed.empty()) {
            list.lines.push_back(std::move(listed));
            ++list.members;
        }
        return true;
    });
    return list;
}

std::vector<std::string> ContactListPrintLines(ContactListKind kind, const std::string& title,
                                               const std::vector<std::string>& lines, std::int32_t members)
{
    std::vector<std::string> out;
    // Five lines besides the member lines: the title, two empty lines, the head and the total.
    out.reserve(lines.size() + 5);
    out.push_back("ZELK MEMBERS WORKED IN " + title);
    out.push_back("");
    out.push_back(ContactListPrintHead(kind));
    out.insert(out.end(), lines.begin(), lines.end());
    out.push_back("");
    out.push_back((kind == ContactListKind::Yearly ? "TOTAL WORKED: " : "TOTAL MEMBERS WORKED: ") +
                  std::to_string(members));
    return out;
}

}  // namespace zelk
