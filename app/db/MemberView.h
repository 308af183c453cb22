#pragma once
// How the member page shows a member line, and the scan it falls back on for short member numbers.
#include "store/MemberLine.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// A club date of a member line as MM-DD-YY; one blank when the field is blank, missing or "MMDDYY".
std::string DateLabelText(std::string_view line, Field date);
// A band date as the band box shows it: MM-DD-YY, or eight blanks when not worked.
std::string BandBoxText(std::string_view line, int band);
// The member page's not-found line for a callsign.
std::string NotFoundLine(std::string_view call);

// Index (1-based) of the first line whose columns 1-11 equal call11 exactly, 0 when none.
int FindCallColumns(std::span<const std::string> lines, std::string_view call11);

// A member number reduced for the fallback scan: trimmed, a final character from "A" up dropped, then
// leading zeros dropped (three or more zeros leave only the last character; then "00"; then "0").
std::string ReduceMemberNumber(std::string_view number);

struct NumberScanHit {
    int fileNo = 0;      // 1..5
    int lineIndex = 0;   // 1-based
    std::string path;
    std::vector<std::string> lines;  // the whole member file
};
// The first member, files 1 to 5 in file order, whose reduced number equals the reduced typed text.
// An empty key matches nothing; missing member files count as empty. Throws FileError.
std::optional<NumberScanHit> FallbackNumberScan(const std::string& folder, std::string_view typed);

}  // namespace zelk
