#pragma once
// Bringing the roster list (zelklist.txt) into the member files: new members are added without dates;
// a present member who holds a rank or join date gets the list's number.
#include "import/RosterData.h"

#include <optional>
#include <string>
#include <string_view>

namespace zelk {

constexpr const char* RosterListName = "zelklist.txt";

// One list line fitted: callsign (11) and the 61 head columns.
struct RosterListEntry {
    std::string call;
    std::string head;
};
// Nothing for a header, a line with fewer than five bars within its first 200 characters (its closing
// bar counted), a control byte in a field, a callsign that fitted is blank or holds a blank
// (CallRefusal), or a number that does not fit six columns; refused, when given, is set to the reason
// for every line but a header or a blank one.
std::optional<RosterListEntry> ParseRosterListLine(std::string_view line, std::string_view* refused = nullptr);
// A found member line: padded to width (238 in ZELKDB1.TXT, 232 in the others); when it holds a first-
// or second-rank, joined or Dessane x8 date, columns 12-17 take the list's number.
void RefreshRosterMember(std::string& line, const RosterListEntry& entry, std::size_t width);
// A new member's line: the head fields and blanks to width (238 in files 1 to 4, 232 in file 5).
std::string NewRosterMember(const RosterListEntry& entry, int fileNo);
std::size_t FoundWidth(int fileNo);

// ADD MBRS: reads the five member files and the list, merges every entry, then writes all five files
// (a missing one only when members were added to it; lines of ZELKDB4.TXT padded to 232). Returns the
// count of members added. Throws FileError before anything is written (a missing list, an unreadable
// member file, a table that would pass 20000 lines), ImportWriteError when a write fails.
long AddRosterMembers(const std::string& folder, const std::string& listPath, const RosterRunProgress& progress = {});

}  // namespace zelk
