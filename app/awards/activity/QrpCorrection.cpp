/*
 * Corrects one contact record of a low-power log kept as fixed-column text lines. ReadQrpFields
 * cuts a found line into fields at the 1-based columns QrpRecord writes. NormaliseQrpFields brings
 * edited fields back to those widths, and QrpCorrectedLine puts them behind the line's first five
 * characters. QrpSave looks the found line up again in the log as it now stands, replaces it and
 * recomputes the total. QrpSaveToFile reads the file first and writes it back only on Saved.
 */
#include "awards/activity/QrpCorrection.h"

#include "awards/activity/StrForm.h"
#include "store/Files.h"
#include "store/Text.h"

#include <algorithm>

namespace zelk {

namespace {

bool One(QrpVariant v) { return v == QrpVariant::TimesOne; }

std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// Trimmed, upper case, cut and padded to width.
std::string Field(std::string_view box, std::size_t width) { return PadRight(Upper(Trim(box)), width); }

}  // namespace

QrpVariant QrpLayoutOfTitle(std::string_view title)
{
    // Mid positions are 1-based. In the page's own title "MAKE CORRECTION QRPx2 FILE", characters
    // 17-21 are "QRPx2", which gives TimesTwo; any text there other than "QRPx1" also gives
    // TimesTwo.
    return Mid(title, 17, 5) == "QRPx1" ? QrpVariant::TimesOne : QrpVariant::TimesTwo;
}

QrpFields ReadQrpFields(QrpVariant v, std::string_view line)
{
    QrpFields f;
    f.date = Mid(line, 8, 10);
    f.call = Mid(line, 21, 11);
    f.number = Mid(line, 36, 6);
    f.name = Mid(line, 47, 10);
    // Times-one records have no his-power field, so my power starts at 59 and band and points sit
    // at 70 and 79 instead of 81 and 91. Points is read as the single digit QrpTotal sums.
    if (One(v)) {
        f.myPower = Mid(line, 59, 10);
        f.band = Mid(line, 70, 4);
        f.points = Mid(line, 79, 1);
    } else {
        f.hisPower = Mid(line, 59, 10);
        f.myPower = Mid(line, 70, 10);
        f.band = Mid(line, 81, 4);
        f.points = Mid(line, 91, 1);
    }
    return f;
}

std::optional<std::string> QrpPointsOfBand(std::string_view band)
{
    struct Row {
        std::string_view texts[6];
        const char* points;
    };
    static const Row rows[] = {
        {{"160M"}, "4"},
        {{"80M", " 80M", "60M", " 60M", "10M", " 10M"}, "3"},
        {{"40M", " 40M", "30M", " 30M"}, "2"},
        {{"20M", " 20M", "17M", " 17M", "15M", " 15M"}, "1"},
        {{"12M", " 12M"}, "1"},
        {{"6M", " 6M", "  6M", "2M", " 2M", "  2M"}, "5"},
    };
    // Rows with fewer than six texts leave empty views, and the empty test skips them, so an empty
    // band box gives nothing. Matching is exact: "80M" and " 80M" give "3", while "  80M" or "80m"
    // give nothing.
    for (const Row& row : rows)
        for (std::string_view text : row.texts)
            if (!text.empty() && text == band) return std::string(row.points);
    return std::nullopt;
}

std::optional<std::string> QrpSearchCall(std::string_view box)
{
    const std::string call = Upper(Trim(box));
    if (call.size() > 11) return std::nullopt;
    // Padding to 11 lets the text be compared whole with the call field at columns 21-31; for
    // example, "w1aw" becomes "W1AW" plus seven blanks.
    return PadRight(call, 11);
}

std::optional<std::size_t> FindQrpCall(const std::vector<std::string>& lines, std::string_view call, std::size_t from)
{
    for (std::size_t i = from; i < lines.size(); ++i)
        if (Mid(lines[i], 21, 11) == call) return i;
    return std::nullopt;
}

QrpFields NormaliseQrpFields(QrpFields f)
{
    f.date = Field(f.date, 10);
    f.call = Field(f.call, 11);
    f.number = Field(f.number, 6);
    f.name = Field(f.name, 10);
    f.hisPower = Field(f.hisPower, 10);
    f.myPower = Field(f.myPower, 10);
    // The band is cut to four and right-aligned rather than padded, so "80m" becomes " 80M", the
    // label form of the band table. The subtraction cannot wrap, because Left keeps at most four
    // characters.
    const std::string band = Left(Upper(Trim(f.band)), 4);
    f.band = std::string(4 - band.size(), ' ') + band;
    // Padded to three, the points digit stays at column 79 or 91, where QrpTotal reads it: "3"
    // becomes "3  ".
    f.points = Field(f.points, 3);
    return f;
}

std::string QrpCorrectedLine(QrpVariant v, std::string_view found, const QrpFields& f)
{
    // The first five characters keep the record's contact number and its blank. The separators
    // give QrpRecord's columns: date 8, call 21, number 36, name 47, powers from 59.
    std::string line = PadRight(Left(found, 5), 5) + "  " + f.date + "   " + f.call + "    " + f.number + "     " + f.name +
                       "  ";
    if (One(v)) return line + f.myPower + " " + f.band + "     " + f.points;
    return line + f.hisPower + " " + f.myPower + " " + f.band + "      " + f.points;
}

void SetQrpCorrectionTotal(QrpVariant v, std::vector<std::string>& lines)
{
    // The "TOTAL POINTS: 0" line of a new log has no leading blank, so it fails this test and
    // stays as it is.
    if (lines.empty() || Mid(lines.back(), 1, 14) != " TOTAL POINTS:") return;
    lines.back() = QrpCorrectionTotalLine(QrpTotal(v, lines, lines.size()));
}

QrpSaveOutcome QrpSave(QrpVariant v, std::vector<std::string> lines, const std::optional<QrpFoundLine>& found,
                       const QrpFields& normalised)
{
    QrpSaveOutcome out;
    if (found) {
        std::optional<std::size_t> at;
        // The stored index is tried first so that, among equal lines, the one found is the one
        // corrected. If the file has changed, the first equal line anywhere takes its place.
        if (found->index < lines.size() && lines[found->index] == found->text)
            at = found->index;
        else if (auto same = std::find(lines.begin(), lines.end(), found->text); same != lines.end())
            at = static_cast<std::size_t>(same - lines.begin());
        if (!at) {
            out.result = QrpSaveOutcome::Result::LineGone;
            return out;
        }
        lines[*at] = QrpCorrectedLine(v, lines[*at], normalised);
        out.savedAt = at;
    }
    SetQrpCorrectionTotal(v, lines);
    out.lines = std::move(lines);
    return out;
}

QrpSaveOutcome QrpSaveToFile(QrpVariant v, const std::string& path, const std::optional<QrpFoundLine>& found,
                             const QrpFields& normalised)
{
    QrpSaveOutcome out = QrpSave(v, ReadTextLines(path), found, normalised);
    if (out.result == QrpSaveOutcome::Result::Saved) WriteTextLines(path, out.lines);
    return out;
}

}  // namespace zelk
