#pragma once
#include "store/Files.h"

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

// FindCallByNumber's answer with the member file it was found in, read once and kept for the member
// page, so showing the member needs no second read.
struct NumberSearch {
    std::string call;   // as FindCallByNumber gives it
    std::string path;   // the file holding the number; empty when no file was searched or none holds it
    LineTable lines;    // that file's lines
    int lineIndex = 0;  // 1-based line of the member in it
};
NumberSearch FindMemberByNumber(const std::string& folder, std::string_view text);

// Visits the lines of ZELKDB1-5 in file order until visit returns false. A missing member file counts
// as empty; an unreadable one, or one over 20000 lines, throws FileError. The line passed lives only
// for the call.
void ForEachMemberLine(const std::string& folder, const std::function<bool(const std::string&)>& visit);
// The same, as views into each file's buffer.
void ScanMemberLines(const std::string& folder, const std::function<bool(std::string_view)>& visit);

// Index (1-based) of the first line whose columns 1-11 equal CallKey(call), 0 when none.
int FindMemberLine(const std::vector<std::string>& lines, std::string_view call);

}  // namespace zelk
