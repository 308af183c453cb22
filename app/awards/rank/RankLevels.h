#pragma once
// The level core of the second and third rank: the status of an application file, and the add run that
// grows it by the contacts that newly qualify, with a Dessane and a Halvern rule set.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace zelk {

enum class LevelRank { Dessane, Halvern };

// The file list: thirteen rows, 60M third (row 3), unlike BandIndex where 60M is 11.
constexpr int LevelRows = 13;
int LevelRowBand(int row);        // the BandIndex of a row
int LevelRowOfBand(int bandIndex);
std::string LevelRowPath(const std::string& folder, std::string_view myCall, LevelRank rank, int row);
std::string LevelRowText(LevelRank rank, int row);  // "File Selected: DESSANE60.TXT"

// "DESSANE", "DESSANEX2" .. by entries shown (status) or lines held (add run); none when no rule holds.
struct LevelStatus {
    int entries = 0;                   // the last line longer than 2 (Dessane) or 3 (Halvern) characters, less 8
    std::optional<std::string> level;  // none: the level box keeps its text
};
LevelStatus CheckLevelStatus(LevelRank rank, const std::vector<std::string>& lines);
std::optional<std::string> AddRunLevel(LevelRank rank, std::size_t lineCount);
// The digits after "DESSANEX" or "HALVERNX"; 0 for "NONE", the first level and an empty box.
int LevelNumber(std::string_view levelText);
std::string LastLevelText(LevelRank rank);   // "DESSANEX10"
std::string LastLevelNotice(LevelRank rank);  // "DESSANEX10 IS THE LAST DESSANEx AWARD"

// Lines 9 to 58 (Dessane) or 9 to 208 (Halvern) each hold at least 5 characters.
bool FirstApplicationComplete(LevelRank rank, const std::vector<std::string>& lines);

struct LevelRules {
    LevelRank rank = LevelRank::Dessane;
    int bandIndex = 1;    // the band of the file's row
    std::string ownKey;   // LevelOwnKey
};
// YYYYMMDD from the operator's own date: the Valdorian date (Dessane) or the Dessane x8 date (Halvern),
// MM-DD-YYYY; an empty value gives an empty key, which limits nothing.
std::string LevelOwnKey(LevelRank rank, std::string_view myDate);
// Two numbers are one member when these agree (Halvern strips only a final "D" or "H").
std::string LevelMemberKey(LevelRank rank, std::string_view number);
// The entry without its number (66 characters) a member line gives, or none. listedKeys: LevelMemberKeys
// of the entries held.
std::optional<std::string> QualifyLevelEntry(std::string_view memberLine, const LevelRules& rules,
                                             const std::unordered_set<std::string>& listedKeys);

// The add run on a first application read whole (heading and entries): bare slot numbers dropped, the
// new entries of ZELKDB1-5 added, sorted (by date, or by callsign for Halvern) and renumbered from 1.
// Throws FileError for a member file that cannot be read.
struct AddRunResult {
    std::vector<std::string> lines;
    std::size_t added = 0;
};
AddRunResult GrowApplication(const std::string& folder, const LevelRules& rules, std::vector<std::string> lines);

// The whole add run on the file at path, written once at its end (atomically): nothing is written
// unless it is Done. Throws FileError for a file that cannot be read or written.
enum class AddRunOutcome { Done, Missing, Empty, Incomplete };
struct AddRun {
    AddRunOutcome outcome = AddRunOutcome::Done;
    AddRunResult result;
};
AddRun RunAddRun(const std::string& folder, const std::string& path, const LevelRules& rules);

// The selected application file whole, of any length. Throws FileError.
std::vector<std::string> ReadApplication(const std::string& path);

}  // namespace zelk

namespace zelk {
// The award-file dialog's title for a Dessane or Halvern file: " DESSANE TEXT-FILE", " DESSANE160M TEXT-FILE",
// " DESSANE 80M TEXT-FILE", ..
std::string RankFileTitle(LevelRank rank, int bandIndex);
}  // namespace zelk
