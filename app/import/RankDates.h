#pragma once
// Bringing the club's rank-date lists into the member files: for every listed member found, the rank's
// date columns and the award letter behind the member number.
#include "import/RosterData.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

enum class RankList { Valdorian, Dessane, Halvern };

struct RankListFacts {
    const char* listName;  // its default name in the program folder
    bool barAppended;      // each line gets a "|" on reading
    bool upperCall;        // the callsign is upper-cased; "CALL" marks the heading line
    char letter;           // the rank's award letter
};
const RankListFacts& FactsOf(RankList list);

// A list date (upper-cased) in the month-name form (05-JAN-2008, 5 NOVEMBER 2009) or the slash form
// (12/25/07, 1/5/2008) as MMDDYY; nothing unless that gives six digits.
std::optional<std::string> ListDateToMemberDate(std::string_view date);

// The member line with the rank date (and, from the Dessane list, the Dx8 date) and the award letter:
// 244 columns, every other column kept.
std::string AddRankDate(std::string_view line, RankList list, std::string_view date, std::string_view dx8 = "      ");

// One list line read: the 11 columns the member search compares, the member file its first character
// names, and the dates. Nothing for a line with fewer than seven bars within its first 200 characters,
// the Halvern heading, or a line whose rank date is no date.
struct RankDateEntry {
    std::string call;  // 11 columns
    int fileNo;
    std::string date;
    std::string dx8;  // six blanks when the line has none
};
// A line with a control byte in its first seven fields is refused too, and a dated line whose callsign,
// cut, is blank or holds a blank (CallRefusal); refused, when given, is set to the reason for a line
// refused for its bars, bytes or callsign (a heading or a line without a date gets none).
std::optional<RankDateEntry> ParseRankDateLine(std::string_view line, RankList list,
                                               std::string_view* refused = nullptr);

// ADD DATES: every line of the list, in order, updates the first member line with its callsign. Each
// member file is read when a line first needs it and written once at the end when a member of it was
// found. Throws FileError before anything is written (a missing list, an unreadable member file),
// ImportWriteError when a write fails.
void ReadRankDates(const std::string& folder, const std::string& listPath, RankList list,
                   const RosterRunProgress& progress = {});

}  // namespace zelk
