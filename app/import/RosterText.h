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
#include <utility>
#include <vector>

namespace zelk {

// The club's server, named in one place; the program never connects to it.
constexpr const char* RosterHost = "zelk.example.org";
// "https://", the host and the path.
std::string DownloadAddress(std::string_view path);

// One line of a list as Windows-1252 text, decided line by line since one line cut or saved by another
// editor must not turn the rest: a UTF-8 byte-order mark at its start (a file's own, or that of a file
// joined on) is dropped; a line that is then valid UTF-8 is converted by the member files' rule
// (Cp1252Writer: a letter the code page lacks becomes its plain letter, anything else "?"); any other
// line is Windows-1252 already. A line of ASCII reads the same either way. lostAt, when given, gets the
// index in the result of every "?" that stands for a character.
std::string ListLineText(std::string_view line, std::vector<std::size_t>* lostAt = nullptr);
// The lines of a list file: CR LF, CR or LF end a line, a last line without an end counts, and there
// is no line limit. Each line is read by ListLineText. The lines are views into the text, which the
// object owns. Throws FileError when the file cannot be read.
struct ListLines {
    LineTable read;                          // the file as read
    std::unique_ptr<std::string> converted;  // the lines that were UTF-8, in Windows-1252, one after another
    std::vector<std::string_view> lines;
    // Where a character the member files cannot hold became "?": the line's index and the index in it.
    std::vector<std::pair<std::size_t, std::size_t>> lostAt;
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
    // 0-based place of the first byte below blank or DEL met on the way (at least up to the last bar
    // found); the window's end when none.
    std::size_t firstControl = BarWindow;
    std::size_t size() const { return count; }
    std::size_t operator[](std::size_t i) const { return at[i]; }
    // Whether characters 1 to bar k (1-based) hold such a byte, as HasControlBytes tells.
    bool ControlBefore(std::size_t k) const { return firstControl < at[k - 1]; }
};
Bars BarPositions(std::string_view line, std::size_t most = Bars::MaxBars);
// Field k (1-based): the text between bar k-1 (or the start) and bar k. Needs k <= bars.size().
inline std::string_view FieldOf(std::string_view line, const Bars& bars, std::size_t k)
{
    const std::size_t start = k == 1 ? 0 : bars[k - 2];
    return line.substr(start, bars[k - 1] - 1 - start);
}

// Why a list line with fields too few for its reader is refused: a line past the bar window is taken
// as too long, a shorter one as lacking bars. Nothing for a blank line, which is no entry at all.
std::string_view BarsRefusal(std::string_view line);
// A byte below blank or DEL among characters 1-end: such bytes (NUL from a broken download) must not
// end up inside a member's callsign or name.
bool HasControlBytes(std::string_view text);

bool IsDataListHeader(std::string_view line);    // zelkdata.txt: empty, or "ZELKNR|" / "zelknr|" first
bool IsRosterListHeader(std::string_view line);  // zelklist.txt: the head line, or "ZELK" / "zelk" first

// Ø and ø, which some lists use for the digit zero in callsigns.
constexpr char SlashedZero = static_cast<char>(216);
constexpr char SmallSlashedZero = static_cast<char>(248);
std::string FixSlashedZero(std::string_view call);
// A list's callsign field as the readers take it: blanks and non-breaking spaces (pasted from a web page)
// around it are no part of it, one inside is a blank; then FixSlashedZero.
std::string ListCall(std::string_view field);
// Why a callsign as a reader keeps it (after its cut, blank-padded or not) names no member: nothing is
// left, or a blank stands inside (stored, "K1 INS" would be a second member beside K1INS). Empty when it
// names one.
std::string_view CallRefusal(std::string_view kept);
// The line with every "?" that stands for a lost character (the list's lostAt for line i, from next on,
// which is moved past them) replaced by "#"; nothing when the line lost none. A reader that parses both
// sees whether a lost character reached what it stores: "?" and "#" mean nothing to any list rule.
std::optional<std::string> LostMarked(const ListLines& list, std::size_t i, std::size_t& next);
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
// The same of a date field as the list holds it: only the characters the date takes are upper-cased.
std::optional<std::string> DataListDateOfField(std::string_view field);

}  // namespace zelk
