#pragma once
// Adding a member to, and deleting one from, its member file.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelk {

// The typed boxes of the add page, already upper-cased and trimmed.
struct NewMemberFields {
    std::string call;
    std::string number;
    std::string name;
    std::string qth;
    std::string state;
    std::string joinDate;  // as typed: "MM-DD-YY" untouched, 01-05-24, 010524, ...
    std::string comments;
};

// A box's text as the new member's line takes it: upper-cased and trimmed. A line break (a box can
// receive one by pasting) becomes a blank first, since it would split the member's line in the file.
std::string NewMemberBoxText(std::string_view typed);
// MMDDYY from the join date box, or six blanks unless that gives exactly six digits.
std::string JoinDateField(std::string_view typed);
// The 232-column line of a new member: no contacts, age or award dates.
std::string NewMemberLine(const NewMemberFields& fields);
// Index (1-based) of the first line whose columns 1-11 equal the callsign padded to 11, 0 when none.
int FindDuplicateCall(const std::vector<std::string>& lines, std::string_view call);

enum class AddOutcome { Added, Duplicate, FileFull };
struct AddResult {
    AddOutcome outcome = AddOutcome::Added;
    std::vector<std::string> lines;  // the file's lines, with the new one when added
};
// Adds the new member's line at the end of the member file at path (an atomic rewrite) unless its
// callsign is already there or the file holds the most lines a member file may. A missing file is
// created. Throws FileError.
AddResult AddMember(const std::string& path, const NewMemberFields& fields);

// Index (1-based) of the first line whose trimmed columns 1-11 equal the trimmed callsign, 0 when none.
int FindMemberToDelete(const std::vector<std::string>& lines, std::string_view call);
// The two lines the delete page shows for a member.
std::pair<std::string, std::string> DeleteSummary(std::string_view line);

struct DeleteResult {
    bool deleted = false;
    std::vector<std::string> lines;  // the file's lines after the delete
};
// Re-reads the member file and removes the first line of the callsign; the file is rewritten
// atomically. A missing file or callsign deletes nothing. Throws FileError.
DeleteResult DeleteMember(const std::string& path, std::string_view call);

}  // namespace zelk
