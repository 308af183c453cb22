#pragma once
// Bringing the full roster data list (zelkdata.txt) into the member files: every listed member gets
// the list's head fields and five rank and join dates, keeping its band dates, age and notes; a member
// not yet present is added.
#include "import/Skipped.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

class MemberFileSet;
// Blank-pads the lines of member file fileNo shorter than width.
void PadLines(MemberFileSet& tables, int fileNo, std::size_t width);

constexpr const char* RosterDataListName = "zelkdata.txt";

// One list line fitted to a member line: the 61 head columns and the five dates (MMDDYY, six blanks,
// or nothing where the list's date names no month).
struct RosterDataEntry {
    std::string call;  // 11 columns
    std::string head;  // columns 1-61
    std::optional<std::string> valdorian, dessane, joined, dessaneX8, halvern;
};
// Nothing for a header, a line without 13 bars within its first 200 characters (its closing bar
// counted), a control byte in a field, a callsign that fitted is blank or holds a blank (CallRefusal), or
// a number that does not fit six columns; refused, when given, is set to the reason for every line but a
// header or a blank one.
std::optional<RosterDataEntry> ParseRosterDataLine(std::string_view line, std::string_view* refused = nullptr);
// The same into e, whose memory a run keeps from line to line; false for nothing (e then undefined).
bool ParseRosterDataLine(std::string_view line, RosterDataEntry& e, std::string_view* refused = nullptr);
// The member line an entry makes of the stored line (nothing: a new member).
std::string RosterDataLine(const RosterDataEntry& entry, const std::string_view* stored);
void RosterDataLine(const RosterDataEntry& entry, const std::string_view* stored, std::string& out);

struct RosterRunProgress {
    std::function<void(std::size_t lineNo)> line;  // before each list line
    std::function<void()> saving;                   // before the files are written
    Skipped* skipped = nullptr;                     // when given, gets the lines refused and why
    // When given, gets the count of list lines that stored a "?" for a character the member files cannot hold.
    long* lostLines = nullptr;
};

// ADD MBRS: reads the five member files and the list, merges every entry, then writes all five files
// (a missing one only when members were added to it; lines of ZELKDB4.TXT padded to 232). Returns the
// count of members added. Throws FileError before anything is written (a missing list, an unreadable
// member file, a table that would pass 20000 lines), ImportWriteError when a write fails.
long ReadRosterData(const std::string& folder, const std::string& listPath, const RosterRunProgress& progress = {});

}  // namespace zelk
