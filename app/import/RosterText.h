#pragma once
// The text rules the roster list readers share: how a list file becomes lines, where a line's fields
// are, which lines are headers, how a callsign, a member number and the name fields are fitted to a
// member line, and how a list date becomes MMDDYY.
#include "store/Files.h"

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The club's server, named in one place; the program never connects to it.
constexpr const char* RosterHost = "zelk.example.org";
// "https://", the host and the path.
std::string DownloadAddress(std::string_view path);

// A list's bytes as Windows-1252 text: a UTF-8 byte-order mark is dropped, and text that is valid
// UTF-8 with non-ASCII characters is converted (a character without a code becomes "?"); anything
// else is taken as Windows-1252 already.
std::string ListText(std::string_view bytes);
// The lines of a list file: CR LF, CR or LF end a line, a last line without an end counts, and there
// is no line limit. The lines are views into the text, which the object owns. Throws FileError when the
// file cannot be read.
struct ListLines {
    LineTable read;                          // the file as read
    std::unique_ptr<std::string> converted;  // its text in Windows-1252, when it was UTF-8
    std::vector<std::string_view> lines;
};
ListLines ReadListLines(const std::string& path);
// The list a reader reads: its default name found in the program folder whatever its letter case, or a
// path as the operator typed it.
std::string ListPath(const std::string& programFolder, const std::string& typed, const std::string& defaultName);

// Only bars among the first 200 characters separate fields.
constexpr std::size_t BarWindow = 200;
// 1-based positions of the first bars among characters 1-200 (at most MaxBars).
struct Bars {
    static constexpr std::size_t MaxBars = 16;
    std::array<std::size_t, MaxBars> at{};
    std::size_t count = 0;
    std::size_t size() const { return count; }
    std::size_t operator[](std::size_t i) const { return at[i]; }
};
Bars BarPositions(std::string_view line, std::size_t most = Bars::MaxBars);
// Field k (1-based): the text between bar k-1 (or the start) and bar k. Needs k <= bars.size().
std::string_view FieldOf(std::string_view line, const Bars& bars, std::size_t k);

// Why a list line with fields too few for its reader is refused: a line past the bar window is taken
// as too long, a shorter one as lacking bars. Nothing for a blank line, which is no entry at all.
std::string_view BarsRefusal(std::string_view line);
// A byte below blank or DEL among characters 1-end: such bytes (NUL from a broken download) must not
// end up inside a member's callsign or name.
bool HasControlBytes(std::string_view text);

bool IsDataListHeader(std::string_view line);    // zelkdata.txt: empty, or "ZELKNR|" / "zelknr|" first
bool IsRosterListHeader(std::string_view line);  // zelklist.txt: the head line, or "ZELK" / "zelk" first

constexpr char SlashedZero = static_cast<char>(216);
std::string FixSlashedZero(std::string_view call);
// The text before the first cut character among characters 1-30, or the text unchanged.
std::string CutCallSuffix(std::string_view call, std::string_view cutSet);
constexpr std::string_view RosterCutSet = " /-";
constexpr std::string_view RankCutSet = " /";

// Roster readers: cut when longer than 10, then to 11, leading blanks off, upper-cased, padded to 11.
std::string FitRosterCall(std::string_view call);
// The zero fill: a number ending in one of awardLetters and 2-4 characters long is filled to 5, then a
// number of 1-3 characters to 4; trimmed. Not padded, not upper-cased.
std::string ZeroFillNumber(std::string_view number, std::string_view awardLetters);
// A name, location or state: cut to width, trimmed, upper-cased, padded to width.
std::string FitText(std::string_view value, std::size_t width);
// The same, appended to out.
void AppendFitted(std::string& out, std::string_view value, std::size_t width);

// "JAN".."DEC" (exact letter case) to "01".."12"; month is left as it was for any other text.
void MonthNumber(std::string_view text, std::string& month);
// DD-MON-YY or DD-MON-YYYY, upper-cased by the caller, to MMDDYY; nothing when characters 4-6 name no
// month.
std::optional<std::string> DataListDate(std::string_view date);

}  // namespace zelk
