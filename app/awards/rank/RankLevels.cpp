/*
 * Maps the levels page's rows to band indexes and grows an existing Dessane or Halvern
 * application. RunAddRun reads the file and stops if it is missing, empty or has unfilled slots
 * among its first 50 or 200. Otherwise GrowApplication keeps the entries already there, scans
 * every member file for more, sorts old and new together and renumbers them, and RunAddRun writes
 * the result back. QualifyLevelEntry tests each member against the operator's own date, the
 * member's lower-rank date and, for Halvern, the start date. CheckLevelStatus and AddRunLevel turn
 * line and entry counts into level names.
 */
#include "awards/rank/RankLevels.h"

#include "awards/rank/DessaneApplication.h"
#include "awards/rank/RankFiles.h"
#include "db/ExchangeSort.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"
#include "store/Text.h"

#include <array>

namespace zelk {

namespace {

// Rows 0 to 12 map to band indexes 1 to 13, with band 11 (60M in the band table) placed right
// after 80M.
constexpr std::array<int, LevelRows> RowBands = {1, 2, 3, 11, 4, 5, 6, 7, 8, 9, 10, 12, 13};
constexpr std::size_t Heading = 8;
constexpr std::size_t NumberInEntry = 28;  // the member number field of an unnumbered entry
constexpr const char* HalvernStart = "20130801";
// The key DateKeyAt builds from a field that holds the letters MMDDYY; such a date counts as
// unset.
constexpr const char* PlaceholderDate = "20YYMMDD";

const char* Word(LevelRank rank) { return rank == LevelRank::Dessane ? "DESSANE" : "HALVERN"; }
// Entries per level: level k needs k times this many.
std::size_t Step(LevelRank rank) { return rank == LevelRank::Dessane ? 50 : 200; }

// The date key YYYYMMDD of the MMDDYY at column col (1-based; past the line's end reads as blanks),
// built without allocating: the add run forms it for every band of every award holder.
struct DateKey {
    std::array<char, 8> text{};
    bool blank = true;  // six blanks in the line
    std::string_view View() const { return {text.data(), text.size()}; }
};
// Reorders MMDDYY into YYYYMMDD: "031514" gives "20140315". Any non-blank character clears blank.
DateKey DateKeyAt(std::string_view line, std::size_t col)
{
    char d[6];
    DateKey key;
    for (std::size_t k = 0; k < 6; ++k) {
        const std::size_t at = col - 1 + k;
        d[k] = at < line.size() ? line[at] : ' ';
        if (d[k] != ' ') key.blank = false;
    }
    key.text = {'2', '0', d[4], d[5], d[0], d[1], d[2], d[3]};
    return key;
}

bool Considered(LevelRank rank, std::string_view line)
{
    // The member number field starts at 0-based offset 11 and is six wide; trailing spaces are
    // dropped before the last character is read.
    std::string_view number = line.size() > 11 ? line.substr(11, 6) : std::string_view();
    while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
    if (number.empty()) return false;
    const char last = number.back();
    // D and H holders are considered for both ranks, and a V holder only when a Dessane file is
    // grown.
    return last == 'D' || last == 'H' || (rank == LevelRank::Dessane && last == 'V');
}

std::string SortKey(LevelRank rank, std::string_view text)
{
    // Dessane entries begin with the YYYY-MM-DD contact date, so "2014-03-15" sorts as "20140315";
    // Halvern entries sort by the callsign field.
    if (rank == LevelRank::Dessane) return Mid(text, 1, 4) + Mid(text, 6, 2) + Mid(text, 9, 2);
    return Mid(text, 14, 11);
}

// A bare slot number, or a blank line left by hand editing, holds no entry: kept, it would sort first and
// come out as a numbered empty entry that fails the next completeness test.
bool HoldsNoEntry(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) return true;
    return AllDigits(line.substr(first, line.find_last_not_of(' ') - first + 1));  // no copy: it runs for every line
}

}  // namespace

// A row outside 0..12 maps to band 1 (all bands).
int LevelRowBand(int row) { return row >= 0 && row < LevelRows ? RowBands[static_cast<std::size_t>(row)] : 1; }

int LevelRowOfBand(int bandIndex)
{
    for (int row = 0; row < LevelRows; ++row)
        if (RowBands[static_cast<std::size_t>(row)] == bandIndex) return row;
    // A band index with no row maps to row 0.
    return 0;
}

std::string LevelRowPath(const std::string& folder, std::string_view myCall, LevelRank rank, int row)
{
    return RankAwardFilePath(folder, myCall, rank == LevelRank::Dessane ? RankAward::Dessane : RankAward::Halvern,
                             LevelRowBand(row));
}

std::string LevelRowText(LevelRank rank, int row)
{
    return std::string("File Selected: ") + Word(rank) + BandSuffix(LevelRowBand(row)) + ".TXT";
}

LevelStatus CheckLevelStatus(LevelRank rank, const std::vector<std::string>& lines)
{
    // The last line longer than this many characters marks where the entries end.
    const std::size_t longer = rank == LevelRank::Dessane ? 2 : 3;
    LevelStatus status;
    std::size_t last = 0;
    for (std::size_t i = lines.size(); i > 0; --i)
        if (lines[i - 1].size() > longer) {
            last = i;
            break;
        }
    // This is negative when the file is shorter than its heading.
    status.entries = static_cast<int>(last) - static_cast<int>(Heading);
    const std::string word = Word(rank);
    if (rank == LevelRank::Dessane) {
        const std::size_t lastSize = lines.empty() ? 0 : lines.back().size();
        // Dessane sets its level from the last line's length and the total line count: a last line
        // of length 2 gives NONE and one over 57 gives the bare word. A total of 158 lines reaches
        // 8 + 3 × 50 and gives DESSANEX3.
        if (lastSize == 2) status.level = "NONE";
        if (lastSize > 57) status.level = word;
        for (std::size_t k = 2; k <= 10; ++k)
            if (lines.size() >= Heading + k * Step(rank)) status.level = word + "X" + std::to_string(k);
    } else {
        status.level = "NONE";
        // Halvern goes by the entry count: 450 entries pass 200 and 400, giving HALVERNX2.
        for (std::size_t k = 1; k <= 10; ++k)
            if (status.entries >= static_cast<int>(k * Step(rank))) status.level = k == 1 ? word : word + "X" + std::to_string(k);
    }
    return status;
}

std::optional<std::string> AddRunLevel(LevelRank rank, std::size_t lineCount)
{
    std::optional<std::string> level;
    const std::string word = Word(rank);
    for (std::size_t k = 1; k <= 10; ++k)
        if (lineCount >= Heading + k * Step(rank)) level = k == 1 ? word : word + "X" + std::to_string(k);
    return level;
}

int LevelNumber(std::string_view text)
{
    // Reads digits from character 9 of a level name: "HALVERNX10" gives 10 and "DESSANEX3" gives
    // 3. A non-digit first character gives 0.
    const std::string digits = TrimLeft(Mid(text, 9, 2));
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') break;
        n = n * 10 + (c - '0');
    }
    return n;
}

std::string LastLevelText(LevelRank rank) { return std::string(Word(rank)) + "X10"; }

std::string LastLevelNotice(LevelRank rank)
{
    return LastLevelText(rank) + " IS THE LAST " + Word(rank) + "x AWARD";
}

bool FirstApplicationComplete(LevelRank rank, const std::vector<std::string>& lines)
{
    // Every slot of the first step must hold more than a bare number: a padded slot "12  " is four
    // characters and fails.
    const std::size_t through = Heading + Step(rank);
    if (lines.size() < through) return false;
    for (std::size_t i = Heading; i < through; ++i)
        if (lines[i].size() < 5) return false;
    return true;
}

std::string LevelOwnKey(LevelRank rank, std::string_view d)
{
    // Dessane takes the ten-character box by position: "03-15-2014" gives "20140315".
    if (rank == LevelRank::Dessane) return Mid(d, 7, 4) + Mid(d, 1, 2) + Mid(d, 4, 2);
    // Halvern takes the year from the last four characters instead, so a ten-character box gives
    // the same key.
    const std::string year = d.size() >= 4 ? std::string(d.substr(d.size() - 4)) : std::string(d);
    return year + Mid(d, 1, 2) + Mid(d, 4, 2);
}

std::string LevelMemberKey(LevelRank rank, std::string_view number)
{
    if (rank == LevelRank::Dessane) return MemberKey(number);
    std::string key = Trim(number);
    // Only one trailing D or H is dropped, and zeros then pad to four: "123D" gives "0123" and
    // "12345H" gives "12345".
    if (!key.empty() && (key.back() == 'D' || key.back() == 'H')) key.pop_back();
    if (key.size() < 4) key.insert(0, 4 - key.size(), '0');
    return key;
}

std::optional<std::string> QualifyLevelEntry(std::string_view line, const LevelRules& rules,
                                             const std::unordered_set<std::string>& listedKeys)
{
    const bool halvern = rules.rank == LevelRank::Halvern;
    if (listedKeys.count(LevelMemberKey(rules.rank, Get(line, member::Number)))) return std::nullopt;
    // The band dates start at 0-based offset 61; substr stops at the line's end, and a line whose
    // band dates are all blank is refused.
    const std::string_view bands = line.size() > 61 ? line.substr(61, 72) : std::string_view();
    if (bands.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    // This is the member's own date for the rank below: the Dessane date when Halvern grows, the
    // Valdorian date when Dessane grows.
    const DateKey his = DateKeyAt(line, halvern ? member::DessaneDate.col : member::ValdorianDate.col);
    if (his.blank || his.View() == PlaceholderDate) return std::nullopt;
    const std::string_view own = rules.ownKey;
    // A band date counts only if it is on or after the operator's own key and the member's
    // lower-rank date, and, for Halvern, on or after the start date, all compared as YYYYMMDD
    // text.
    const auto passes = [&](const DateKey& key) {
        return !key.blank && key.View() >= own && key.View() >= his.View() &&
               (!halvern || key.View() >= std::string_view(HalvernStart));
    };
    const std::string twoStateColumns = Col(line, member::State.col, 2);

    // Band indexes 2 to 13 test one column only; any other index, 1 included, tries every band.
    if (rules.bandIndex >= 2 && rules.bandIndex <= 13) {
        const int band = rules.bandIndex - 2;
        if (!passes(DateKeyAt(line, BandColumns[static_cast<std::size_t>(band)]))) return std::nullopt;
        return RankEntryText(line, Get(line, BandField(band)), twoStateColumns, DessaneBandOf(rules.bandIndex).label);
    }
    // A failing column moves on to the next, so the first passing column makes the entry.
    for (int band = 0; band < BandCount; ++band) {
        if (!passes(DateKeyAt(line, BandColumns[static_cast<std::size_t>(band)]))) continue;
        return RankEntryText(line, Get(line, BandField(band)), twoStateColumns, DessaneBandOf(band + 2).label);
    }
    return std::nullopt;
}

AddRunResult GrowApplication(const std::string& folder, const LevelRules& rules, std::vector<std::string> lines)
{
    // A first application of fewer than 55 entries ends in bare slot numbers, which are no entries.
    std::vector<std::string> texts;
    std::unordered_set<std::string> keys;
    for (std::size_t i = Heading; i < lines.size(); ++i) {
        if (HoldsNoEntry(lines[i])) continue;
        // The seven-character number prefix is dropped, and the member number then sits at column
        // 35 (7 + 28), which seeds the listed keys.
        texts.push_back(Mid(lines[i], 8, 66));
        keys.insert(LevelMemberKey(rules.rank, Col(lines[i], 35, 6)));
    }
    // Only the heading remains; every entry is renumbered below.
    lines.resize(std::min(lines.size(), Heading));

    std::size_t added = 0;
    ForEachMemberLine(folder, [&](const std::string& line) {
        if (Considered(rules.rank, line))
            if (auto entry = QualifyLevelEntry(line, rules, keys)) {
                keys.insert(LevelMemberKey(rules.rank, Col(*entry, NumberInEntry, 6)));
                texts.push_back(std::move(*entry));
                ++added;
            }
        // There is no cap, so every member line is tried.
        return true;
    });

    std::vector<std::string> sortKeys;
    sortKeys.reserve(texts.size());
    for (const std::string& t : texts) sortKeys.push_back(SortKey(rules.rank, t));
    // Old and new entries are sorted together, so a new entry can land between existing ones and
    // shift their numbers.
    ExchangeSortByKeys(texts, sortKeys);
    for (std::size_t k = 0; k < texts.size(); ++k) lines.push_back(PadRight(std::to_string(k + 1), 4) + "   " + texts[k]);
    // added counts only the entries found in this run.
    return {std::move(lines), added};
}

std::vector<std::string> ReadApplication(const std::string& path)
{
    return ReadTextLines(ResolvePath(path), LineEnds::Program, static_cast<std::size_t>(-1));
}

AddRun RunAddRun(const std::string& folder, const std::string& path, const LevelRules& rules)
{
    AddRun run;
    std::vector<std::string> lines;
    try {
        lines = ReadApplication(path);
    } catch (const FileError& e) {
        // Only a missing file or folder becomes Missing; any other read error is rethrown to the
        // caller.
        if (e.kind() != FileError::Kind::NotFound && e.kind() != FileError::Kind::PathNotFound) throw;
        run.outcome = AddRunOutcome::Missing;
        return run;
    }
    if (lines.empty()) {
        run.outcome = AddRunOutcome::Empty;
        return run;
    }
    // An application whose first 50 or 200 slots are not all filled is left untouched.
    if (!FirstApplicationComplete(rules.rank, lines)) {
        run.outcome = AddRunOutcome::Incomplete;
        return run;
    }
    run.result = GrowApplication(folder, rules, std::move(lines));
    // The grown text overwrites the file it was read from.
    WriteTextLines(ResolvePath(path), run.result.lines);
    return run;
}

}  // namespace zelk

namespace zelk {
std::string RankFileTitle(LevelRank rank, int bandIndex)
{
    if (bandIndex < 1 || bandIndex > 13) bandIndex = 1;
    const std::string word = std::string(" ") + Word(rank);
    if (bandIndex == 1) return word + " TEXT-FILE";
    const std::string band = BandNames[static_cast<std::size_t>(bandIndex - 2)];
    // Band index 2 joins its name to the word with no space, and every other band puts one
    // between.
    return word + (bandIndex == 2 ? "" : " ") + band + " TEXT-FILE";
}
}  // namespace zelk
