#pragma once
// The low-power award logs ZELKQRPX1.TXT (times-one) and ZELKQRPX2.TXT (times-two): header, records,
// band points, the duplicate test, the total and the ADD pipeline.
#include "store/Config.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

enum class QrpVariant { TimesOne, TimesTwo };

// The times-two page writes a longer head when its load creates a log than when the operator starts a
// new one; the times-one page has one head.
enum class QrpHead { AtLoad, AtNewFile };

constexpr std::size_t QrpHeaderLines = 8;
constexpr std::size_t QrpMaxLines = 8000;  // what the page holds of a log
constexpr int QrpMaxContacts = 999;        // the contact number has three digits
constexpr int QrpBandCount = 12;

const char* QrpLogFileName(QrpVariant v);

std::vector<std::string> QrpHeader(QrpVariant v, const ConfigValues& config, QrpHead head);
// A log with no contact: the header, " " and "TOTAL POINTS: 0".
std::vector<std::string> NewQrpLog(QrpVariant v, const ConfigValues& config, QrpHead head);

struct QrpBand {
    std::string label;  // BandLabel, e.g. " 80M"
    int points;
};
// The band at a position (0..11) of the band list.
QrpBand QrpBandPoints(int position);
// The band list's text at a position; the times-one list shows 80M and 2M differently.
std::string QrpBandListText(QrpVariant v, int position);

// The texts of the page's boxes (the times-one page has no his-power box: hisPower is unused there).
struct QrpBoxes {
    std::string date, call, number, name, hisPower, myPower;
    bool operator==(const QrpBoxes&) const = default;
};

// The boxes as ADD writes them back and records them.
QrpBoxes NormaliseQrpBoxes(QrpVariant v, QrpBoxes boxes);
std::string QrpRecord(QrpVariant v, int contactNumber, const QrpBoxes& normalised, const QrpBand& band);

// Any of lines (headers included) holding call at columns 21-31 and the band label at 81-84 (times-one
// 70-73), compared exactly.
bool IsQrpDuplicate(QrpVariant v, const std::vector<std::string>& lines, std::size_t count, std::string_view call,
                    std::string_view label);
// The sum of the points digits (column 91, times-one 79) of the lines after the header; a line too
// short or without a digit there counts 0.
long QrpTotal(QrpVariant v, const std::vector<std::string>& lines, std::size_t count);

std::string QrpEmptyTotalLine();                // "TOTAL POINTS: 0"
std::string QrpAddTotalLine(long total);        // " TOTAL POINTS: " + number item
std::string QrpCorrectionTotalLine(long total); // " TOTAL POINTS: " + StrForm

// The date check on a trimmed date box: the messages it shows, in order (none for a good date). The
// times-two check stops at the first failing test; the times-one check empties the box at each failure
// and goes on, so the later tests fail too. A box of the form that names no calendar day gets one
// message naming what it holds.
std::vector<std::string> QrpDateMessages(QrpVariant v, std::string_view trimmedDate);
std::string QrpDateMessage(QrpVariant v);
std::string QrpProblemMessage(QrpVariant v);
// What follows it: the file and the reason it could not be read (why), or that it is too short.
std::string QrpProblemDetail(const std::string& path, const std::string& why);

// What ADD did.
struct QrpAddOutcome {
    enum class Result { Added, ShortCall, BadDate, Problem, Duplicate, Full };
    enum class Focus { Date, Call };
    Result result = Result::Problem;
    std::vector<std::string> lines;  // Added: the whole new log
    std::string message;             // every refusal's message
    QrpBoxes boxes;                  // the boxes' texts afterwards
    Focus focus = Focus::Date;
};

// ADD on the log as read (nullopt: the read failed) with the boxes and the band list's position.
QrpAddOutcome QrpAdd(QrpVariant v, const std::optional<std::vector<std::string>>& log, QrpBoxes boxes,
                     int bandPosition);
// Reads the log at path, adds and rewrites it atomically when added. Throws FileError when the rewrite fails.
QrpAddOutcome QrpAddToFile(QrpVariant v, const std::string& path, const QrpBoxes& boxes, int bandPosition);

}  // namespace zelk
