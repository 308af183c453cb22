#pragma once
// Converting the program folder's member files in place from the Ver4.xx line layout to the current one.
#include <functional>
#include <string>
#include <vector>

namespace zelk {

constexpr std::size_t Ver4LineWidth = 232;  // no Ver4.xx line is longer

// "ZELKDB1-V4.TXT" ..: the copy of a member file kept as it was before its conversion.
std::string Ver4CopyName(int fileNo);

// One line moved to the current layout: age from 128-134 to 134-140, the notes' first 74 characters
// from 135-208 to 141-214, 54-61 and 116-133 blanked. A line shorter than 214 columns that holds an age
// or notes is first blank-padded to 214 so no moved text is cut off; any other line keeps its length.
std::string ConvertVer4Line(std::string line);

struct ConvertOutcome {
    bool ok = false;
    std::string message;  // on failure: what stopped it, naming the file
};
// CONVERT FILES: reads the five files (a missing one is skipped) and refuses when a line is longer than
// a Ver4.xx line or copies from an earlier conversion exist; then copies each file beside itself and
// rewrites it converted. progress gets each file's number as it is taken.
ConvertOutcome ConvertVer4Files(const std::string& programFolder, const std::function<void(int fileNo)>& progress = {});

}  // namespace zelk
