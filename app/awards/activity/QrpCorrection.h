#pragma once
// Correcting one contact line of a low-power log: finding it by callsign, its fields, the band's
// points, the rebuilt line, the total and the rewrite.
#include "awards/activity/QrpLog.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The record layout the correction page's title names: characters 17-21 "QRPx1" are times-one.
QrpVariant QrpLayoutOfTitle(std::string_view title);

// The boxes of the correction page (hisPower unused on times-one logs).
struct QrpFields {
    std::string date, call, number, name, hisPower, myPower, band, points;
    bool operator==(const QrpFields&) const = default;
};

// The fields of a found line, each as far as the line reaches.
QrpFields ReadQrpFields(QrpVariant v, std::string_view line);

// The points a band box's exact text gives ("60M" and " 60M" give "3"); nothing for any other text.
std::optional<std::string> QrpPointsOfBand(std::string_view bandText);

// The callsign box as FIND searches with it: trimmed, upper case, blank-padded to 11. Nothing when it
// is longer than 11.
std::optional<std::string> QrpSearchCall(std::string_view box);
// The first of lines from index `from` (0-based) on whose columns 21-31 equal call, or nothing.
std::optional<std::size_t> FindQrpCall(const std::vector<std::string>& lines, std::string_view call,
                                       std::size_t from = 0);

// The boxes as SAVE writes them back: trimmed, upper case, cut to and padded to their fields' widths;
// the band right-aligned in 4 as its label, the points padded to 3.
QrpFields NormaliseQrpFields(QrpFields fields);
// The rebuilt line: the first five characters of the found line, then the normalised fields in their
// record columns, then two blanks.
std::string QrpCorrectedLine(QrpVariant v, std::string_view foundLine, const QrpFields& normalised);
// The total over the lines after the header in place of a last line " TOTAL POINTS:..."; a last
// line of another form stays.
void SetQrpCorrectionTotal(QrpVariant v, std::vector<std::string>& lines);

// The line FIND or FIND NEXT found: its index (0-based) and its text when found.
struct QrpFoundLine {
    std::size_t index;
    std::string text;
};

struct QrpSaveOutcome {
    enum class Result { Saved, LineGone };
    Result result = Result::Saved;
    std::vector<std::string> lines;      // the log as written
    std::optional<std::size_t> savedAt;  // where the corrected line now stands
};

// SAVE on the log as it is now: the found line is looked for again (its text at its index, else the
// first equal line), replaced by the rebuilt line, and the total set. Without a found line only the
// total changes. LineGone: nothing to write.
QrpSaveOutcome QrpSave(QrpVariant v, std::vector<std::string> lines, const std::optional<QrpFoundLine>& found,
                       const QrpFields& normalised);
// Reads the log at path, saves and rewrites it atomically. Throws FileError when it cannot be read or
// written; a log that has gone reads as a failure, not as an empty one.
QrpSaveOutcome QrpSaveToFile(QrpVariant v, const std::string& path, const std::optional<QrpFoundLine>& found,
                             const QrpFields& normalised);

}  // namespace zelk
