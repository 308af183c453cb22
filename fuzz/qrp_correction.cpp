// A low-power log the correction page is pointed at (any file the operator picks): FIND and FIND NEXT by
// a callsign that stands in it, SAVE of the found line with another line's fields, and SAVE of a line that
// has gone, against the record's columns written out here.
//
// Input: the log. An input beginning with byte 1 is the rest repeated past the lines a file may hold.
#include "Check.h"
#include "PlainText.h"

#include "awards/activity/QrpCorrection.h"
#include "awards/activity/QrpLog.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <string>
#include <vector>

using namespace zelk;

namespace {

// Trimmed, upper case, cut and padded to width.
std::string Box(std::string_view text, std::size_t width)
{
    std::string s = fuzz::PlainUpper(fuzz::PlainTrim(text));
    s.resize(width, ' ');
    return s;
}

// A line's fields by the record's columns, as the boxes show them and SAVE writes them back.
QrpFields PlainFields(bool one, std::string_view line)
{
    QrpFields f;
    f.date = fuzz::PlainMid(line, 8, 10);
    f.call = fuzz::PlainMid(line, 21, 11);
    f.number = fuzz::PlainMid(line, 36, 6);
    f.name = fuzz::PlainMid(line, 47, 10);
    if (one) {
        f.myPower = fuzz::PlainMid(line, 59, 10);
        f.band = fuzz::PlainMid(line, 70, 4);
        f.points = fuzz::PlainMid(line, 79, 1);
    } else {
        f.hisPower = fuzz::PlainMid(line, 59, 10);
        f.myPower = fuzz::PlainMid(line, 70, 10);
        f.band = fuzz::PlainMid(line, 81, 4);
        f.points = fuzz::PlainMid(line, 91, 1);
    }
    return f;
}

QrpFields PlainNormalised(QrpFields f)
{
    f.date = Box(f.date, 10);
    f.call = Box(f.call, 11);
    f.number = Box(f.number, 6);
    f.name = Box(f.name, 10);
    f.hisPower = Box(f.hisPower, 10);
    f.myPower = Box(f.myPower, 10);
    std::string band = fuzz::PlainUpper(fuzz::PlainTrim(f.band)).substr(0, 4);
    f.band = std::string(4 - band.size(), ' ') + band;
    f.points = Box(f.points, 3);
    return f;
}

// The rebuilt line: the found line's first five columns, then each field in its columns, two blanks after.
std::string PlainCorrected(bool one, std::string_view found, const QrpFields& f)
{
    std::string r(one ? 81 : 93, ' ');
    auto put = [&](std::size_t col, const std::string& text) { r.replace(col - 1, text.size(), text); };
    put(1, fuzz::PlainMid(found, 1, 5));
    put(8, f.date);
    put(21, f.call);
    put(36, f.number);
    put(47, f.name);
    if (one) {
        put(59, f.myPower);
        put(70, f.band);
        put(79, f.points);
    } else {
        put(59, f.hisPower);
        put(70, f.myPower);
        put(81, f.band);
        put(91, f.points);
    }
    return r;
}

// The total line over the lines after the eight of the header (the old total line counted as it stands).
void PlainTotal(bool one, std::vector<std::string>& lines)
{
    if (lines.empty() || fuzz::PlainMid(lines.back(), 1, 14) != " TOTAL POINTS:") return;
    const std::size_t column = one ? 79 : 91;
    long total = 0;
    for (std::size_t i = 8; i < lines.size(); ++i)
        if (lines[i].size() >= column && lines[i][column - 1] >= '0' && lines[i][column - 1] <= '9')
            total += lines[i][column - 1] - '0';
    lines.back() = " TOTAL POINTS:  " + std::to_string(total);  // the number with its sign blank
}

// A band box's points, written out here: the band's label or its name alone, exactly; other texts none.
std::optional<std::string> PlainPoints(std::string_view band)
{
    static const std::pair<const char*, const char*> Rows[] = {
        {"160M", "4"}, {"80M", "3"}, {" 80M", "3"}, {"60M", "3"}, {" 60M", "3"}, {"10M", "3"}, {" 10M", "3"},
        {"40M", "2"},  {" 40M", "2"}, {"30M", "2"}, {" 30M", "2"}, {"20M", "1"}, {" 20M", "1"}, {"17M", "1"},
        {" 17M", "1"}, {"15M", "1"}, {" 15M", "1"}, {"12M", "1"}, {" 12M", "1"}, {"6M", "5"},  {" 6M", "5"},
        {"  6M", "5"}, {"2M", "5"},  {" 2M", "5"},  {"  2M", "5"}};
    for (const auto& [text, points] : Rows)
        if (band == text) return points;
    return std::nullopt;
}

std::optional<std::size_t> PlainFind(const std::vector<std::string>& lines, const std::string& call, std::size_t from)
{
    for (std::size_t i = from; i < lines.size(); ++i)
        if (fuzz::PlainMid(lines[i], 21, 11) == call) return i;
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::string path = JoinPath(fuzz::ScratchFolder(), "PICKED.TXT");
    if (size >= 1 && data[0] == 1) {
        if (size > 4) return 0;  // a line of a few bytes repeated is enough to reach the limit
        // Past the lines a file may hold: SAVE refuses it as the page does, and writes nothing.
        const std::string text = fuzz::Repeated(input.substr(1), 20001);
        if (fuzz::PlainLines(text).size() <= 20000) return 0;
        fuzz::WritePlain(path, text);
        bool refused = false;
        try {
            QrpSaveToFile(QrpVariant::TimesOne, path, std::nullopt, QrpFields{});
        } catch (const FileError& e) {
            refused = e.kind() == FileError::Kind::TooManyLines;
        }
        FUZZ_REQUIRE(refused);
        FUZZ_REQUIRE(ReadWholeFile(path) == text);
        return 0;
    }

    const std::string_view text = input;
    const std::vector<std::string> lines = fuzz::PlainLines(text);
    if (lines.empty()) return 0;
    // The band boxes' points on every row and on each line's band columns; the layout the title names.
    for (const char* band : {"160M", "80M", " 80M", "60M", " 60M", "10M", " 10M", "40M", " 40M", "30M", " 30M", "20M",
                             " 20M", "17M", " 17M", "15M", " 15M", "12M", " 12M", "6M", " 6M", "  6M", "2M", " 2M",
                             "  2M", "", "160", "  80M", "6m"})
        FUZZ_REQUIRE(QrpPointsOfBand(band) == PlainPoints(band));
    for (const std::string& line : lines) {
        FUZZ_REQUIRE(QrpPointsOfBand(fuzz::PlainMid(line, 70, 4)) == PlainPoints(fuzz::PlainMid(line, 70, 4)));
        FUZZ_REQUIRE(QrpPointsOfBand(fuzz::PlainMid(line, 81, 4)) == PlainPoints(fuzz::PlainMid(line, 81, 4)));
        FUZZ_REQUIRE(QrpLayoutOfTitle(line) ==
                     (fuzz::PlainMid(line, 17, 5) == "QRPx1" ? QrpVariant::TimesOne : QrpVariant::TimesTwo));
    }
    for (bool one : {true, false}) {
        const QrpVariant v = one ? QrpVariant::TimesOne : QrpVariant::TimesTwo;
        fuzz::WritePlain(path, text);
        for (const std::string& line : lines) FUZZ_REQUIRE(ReadQrpFields(v, line) == PlainFields(one, line));

        // FIND with the callsign of one of the lines, as the operator would type it, then FIND NEXT.
        const std::size_t pick = size % lines.size();
        const std::string typed = fuzz::PlainTrim(fuzz::PlainMid(lines[pick], 21, 11));
        if (typed.find_first_of("\r\n") != std::string::npos) continue;
        const auto call = QrpSearchCall(typed);
        FUZZ_REQUIRE(call && *call == Box(typed, 11));
        const auto found = FindQrpCall(lines, *call);
        FUZZ_REQUIRE(found == PlainFind(lines, *call, 0));
        if (!found) continue;
        FUZZ_REQUIRE(FindQrpCall(lines, *call, *found + 1) == PlainFind(lines, *call, *found + 1));

        // A line that is no longer there: nothing is written.
        const QrpFoundLine gone{*found, lines[*found] + "\x01"};
        if (std::find(lines.begin(), lines.end(), gone.text) == lines.end()) {
            FUZZ_REQUIRE(QrpSaveToFile(v, path, gone, PlainNormalised(PlainFields(one, lines[*found]))).result ==
                         QrpSaveOutcome::Result::LineGone);
            FUZZ_REQUIRE(ReadWholeFile(path) == text);
        }

        // SAVE without a line found: only the total line is set.
        {
            std::vector<std::string> totalled = lines;
            PlainTotal(one, totalled);
            const QrpSaveOutcome only = QrpSaveToFile(v, path, std::nullopt, QrpFields{});
            FUZZ_REQUIRE(only.result == QrpSaveOutcome::Result::Saved && !only.savedAt && only.lines == totalled);
            FUZZ_REQUIRE(ReadWholeFile(path) == fuzz::PlainCrLf(totalled));
            fuzz::WritePlain(path, text);
        }

        // SAVE with the fields of another line: the found line rebuilt, the total line set, the rest kept.
        const QrpFields fields = PlainNormalised(PlainFields(one, lines[(pick + 1) % lines.size()]));
        FUZZ_REQUIRE(NormaliseQrpFields(PlainFields(one, lines[(pick + 1) % lines.size()])) == fields);
        const QrpSaveOutcome out = QrpSaveToFile(v, path, QrpFoundLine{*found, lines[*found]}, fields);
        std::vector<std::string> expected = lines;
        expected[*found] = PlainCorrected(one, lines[*found], fields);
        PlainTotal(one, expected);
        FUZZ_REQUIRE(out.result == QrpSaveOutcome::Result::Saved && out.savedAt == found);
        // The line moved on by one since FIND: found again at its index when it stands there, else the
        // first equal line.
        const std::size_t moved = *found + 1;
        const std::size_t again = moved < lines.size() && lines[moved] == lines[*found] ? moved : *found;
        FUZZ_REQUIRE(QrpSave(v, lines, QrpFoundLine{moved, lines[*found]}, fields).savedAt == again);
        FUZZ_REQUIRE(out.lines == expected);
        FUZZ_REQUIRE(ReadWholeFile(path) == fuzz::PlainCrLf(expected));
    }
    return 0;
}
