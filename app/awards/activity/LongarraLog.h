#pragma once
// The one-hour-contact log ZELKLONGARRA.TXT: four header lines, then one record per contact in the
// order added, no total line.
#include "store/FileError.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

constexpr const char* LongarraFileName = "ZELKLONGARRA.TXT";
constexpr std::size_t LongarraHeaderLines = 4;
constexpr std::size_t LongarraMaxLines = 20000;  // what the page holds of a log

const std::vector<std::string>& LongarraHeader();

// The boxes of the one-hour page.
struct LongarraBoxes {
    std::string call, number, date, start, end, freq, mode;
    bool operator==(const LongarraBoxes&) const = default;
};

// The boxes as ADD writes them back: callsign and number upper case, every field trimmed and cut to
// and padded to its width (a frequency of five characters gets a blank in front first); the mode
// trimmed only.
LongarraBoxes NormaliseLongarraBoxes(LongarraBoxes boxes);
std::string LongarraRecord(const LongarraBoxes& normalised);

// The callsign box as the duplicate test compares it: trimmed, upper case, cut and padded to 11.
std::string LongarraCallKey(std::string_view callBox);
// Whether any line, the header included, holds key in columns 1-11; never for a blank key, which names no
// member.
bool IsLongarraDuplicate(const std::vector<std::string>& lines, std::string_view key);

// What ADD asks of the boxes as typed; NotADate: every box filled, the date trimmed no MM-DD-YYYY day.
enum class LongarraEntry { NoCallNoNumber, Incomplete, NotADate, Complete };
LongarraEntry CheckLongarraEntry(const LongarraBoxes& typed);

// The count the page shows: " " until the log has been read, else lines - 4 in StrForm.
std::string LongarraCountText(std::size_t lines);
// The display page's status after n lines drawn so far.
std::string LongarraWorkedText(int drawnSoFar);

// The log as the page opens it: a missing or empty log is given its header (written, so created);
// a log that cannot be read leaves failure set.
struct LongarraOpened {
    std::vector<std::string> lines;
    bool created = false;              // the header was written now
    std::optional<FileError> failure;  // the log could not be read (or created)
};
LongarraOpened OpenLongarraLog(const std::string& path);

// Appends one record; a last line without its line end gets one first. Throws FileError.
void AppendLongarraRecord(const std::string& path, std::string_view record);

}  // namespace zelk
