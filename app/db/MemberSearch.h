#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The callsign for a typed member number, read straight from the five member files: a text with two
// or more letters is a callsign and comes back unchanged; a number not found gives "". A key of 1-3
// characters is zero-padded to 4, so it only matches numbers stored with four digits or more.
// Missing member files count as empty. Throws FileError for an unreadable file.
std::string FindCallByNumber(const std::string& folder, std::string_view text);

// Visits the lines of ZELKDB1-5 in file order until visit returns false. A missing member file counts
// as empty; an unreadable one, or one over 20000 lines, throws FileError.
void ForEachMemberLine(const std::string& folder, const std::function<bool(const std::string&)>& visit);

// Index (1-based) of the first line whose columns 1-11 equal CallKey(call), 0 when none.
int FindMemberLine(const std::vector<std::string>& lines, std::string_view call);

}  // namespace zelk
