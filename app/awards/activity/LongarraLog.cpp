/*
 * Keeps the one-hour contact log. The helpers check the typed boxes, bring them to the header's
 * column widths, spot a callsign already in the log and append a record. OpenLongarraLog reads the
 * log, or writes the four header lines when it is missing or empty.
 */
#include "awards/activity/LongarraLog.h"

#include "awards/activity/StrForm.h"
#include "store/Date.h"
#include "store/Files.h"
#include "store/Text.h"

namespace zelk {

namespace {

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }
// Trim, cut and pad: "  w1aw " at width 11 gives "w1aw" followed by seven blanks.
std::string Field(std::string_view box, std::size_t width) { return PadRight(Left(Trim(box), width), width); }

}  // namespace

const std::vector<std::string>& LongarraHeader()
{
    static const std::vector<std::string> header{
        "****************  ZELK LONGARRA QSO FILE  *****************",
        "                                Start   End",
        "Callsign     ZELK#   DATE        GMT    GMT    Freq    Mode",
        "-----------  ------  ----------  -----  -----  ------  ----",
    };
    return header;
}

LongarraBoxes NormaliseLongarraBoxes(LongarraBoxes b)
{
    b.call = Upper(Field(b.call, 11));
    b.number = Upper(Field(b.number, 6));
    std::string freq = Trim(b.freq);
    if (freq.size() == 5) freq = " " + freq;
    b.freq = PadRight(freq, 6);
    b.mode = Trim(b.mode);
    b.date = Field(b.date, 10);
    b.start = Field(b.start, 5);
    b.end = Field(b.end, 5);
    return b;
}

std::string LongarraRecord(const LongarraBoxes& b)
{
    return b.call + "  " + b.number + "  " + b.date + "  " + b.start + "  " + b.end + "  " + b.freq + "   " + b.mode;
}

// The key is built the way NormaliseLongarraBoxes builds the call, so it lines up with a record's
// columns 1-11.
std::string LongarraCallKey(std::string_view callBox) { return Upper(Field(callBox, 11)); }

bool IsLongarraDuplicate(const std::vector<std::string>& lines, std::string_view key)
{
    // A blank call names no member: it would only meet the second header line and contacts logged by number.
    if (IsBlank(key)) return false;
    for (const std::string& line : lines)
        if (Mid(line, 1, 11) == key) return true;
    return false;
}

LongarraEntry CheckLongarraEntry(const LongarraBoxes& t)
{
    // Lengths are measured on the boxes as typed, blanks included, so two blanks pass the
    // Incomplete test. The checks run in this order, and the first one that fails is returned.
    if (t.number.size() <= 1 && t.call.size() <= 2) return LongarraEntry::NoCallNoNumber;
    for (const std::string* box : {&t.mode, &t.freq, &t.end, &t.start, &t.date})
        if (box->size() < 2) return LongarraEntry::Incomplete;
    if (!IsMmDdYyyyDate(Trim(t.date))) return LongarraEntry::NotADate;
    return LongarraEntry::Complete;
}

std::string LongarraCountText(std::size_t lines)
{
    // Subtracting in signed long keeps a log shorter than its header from wrapping around; 7 lines
    // give the count 3.
    return StrForm(static_cast<long>(lines) - static_cast<long>(LongarraHeaderLines));
}

std::string LongarraWorkedText(int drawnSoFar)
{
    return "Worked: " + StrForm(drawnSoFar - static_cast<int>(LongarraHeaderLines));
}

LongarraOpened OpenLongarraLog(const std::string& path)
{
    LongarraOpened out;
    try {
        out.lines = ReadTextLines(path, LineEnds::Program, LongarraMaxLines);
        // A file that was read and has lines is returned as it is; an empty one falls through and
        // gets the header, like a missing one.
        if (!out.lines.empty()) return out;
    } catch (const FileError& e) {
        // Any read failure other than a missing file ends here, with failure set and no lines.
        if (e.kind() != FileError::Kind::NotFound) {
            out.failure = e;
            return out;
        }
    }
    out.lines = LongarraHeader();
    try {
        WriteTextLines(path, out.lines);
        out.created = true;
    } catch (const FileError& e) {
        out.failure = e;
        // The lines are cleared when the header cannot be written, so the page holds nothing that
        // is not in the file.
        out.lines.clear();
    }
    return out;
}

void AppendLongarraRecord(const std::string& path, std::string_view record) { AppendTextLine(path, record); }

}  // namespace zelk
