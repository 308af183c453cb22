// A low-power log as an editor, a copy or the correction page may leave it: ADD on it, either layout,
// against the log's columns as the award reads them.
//
// Input: the log. An input beginning with byte 1 is the rest repeated to the contact limit (the second
// byte even: to 1008 to 1011 lines, the 999th contact the last one taken when the rest is one line; odd:
// to 8001 or 8000 lines, one past the lines the page holds or all of them).
#include "Check.h"
#include "PlainLogs.h"
#include "PlainText.h"

#include "awards/activity/QrpLog.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace zelk;

namespace {

struct Band {
    const char* label;
    int points;
};
constexpr Band Bands[12] = {{"160M", 4}, {" 80M", 3}, {" 60M", 3}, {" 40M", 2}, {" 30M", 2}, {" 20M", 1},
                            {" 17M", 1}, {" 15M", 1}, {" 12M", 1}, {" 10M", 3}, {"  6M", 5}, {"  2M", 5}};

std::string Pad(std::string s, std::size_t width)
{
    s.resize(std::max(s.size(), width), ' ');
    return s;
}

// The record ADD writes, column by column: number 1-4, date 8-17, call 21-31, member number 36-41, name
// 47-56, then the powers, the band label and the points digit in the layout's columns.
std::string PlainRecord(bool one, int number, const QrpBoxes& b, const Band& band)
{
    std::string r(one ? 79 : 91, ' ');
    auto put = [&](std::size_t col, const std::string& text) { r.replace(col - 1, text.size(), text); };
    put(1, " " + std::to_string(number));
    put(8, b.date);
    put(21, fuzz::PlainUpper(b.call));
    put(36, fuzz::PlainUpper(b.number));
    put(47, fuzz::PlainUpper(b.name));
    if (one) {
        put(59, fuzz::PlainUpper(b.myPower));
        put(70, band.label);
        put(79, std::to_string(band.points));
    } else {
        put(59, fuzz::PlainUpper(b.hisPower));
        put(70, fuzz::PlainUpper(b.myPower));
        put(81, band.label);
        put(91, std::to_string(band.points));
    }
    return r;
}

// Cut to width, or padded to it with blanks.
std::string Fit(std::string s, std::size_t width)
{
    s.resize(width, ' ');
    return s;
}

// The same record field by field: each box cut to its columns.
std::string PlainJoined(bool one, int number, const QrpBoxes& b, const Band& band)
{
    std::string r = Fit(" " + std::to_string(number), 4) + "   " + Fit(b.date, 10) + "   " + Fit(b.call, 11) + "    " +
                    Fit(b.number, 6) + "     " + Fit(b.name, 10) + "  ";
    if (one) return r + Fit(b.myPower, 10) + " " + band.label + "    " + " " + std::to_string(band.points);
    return r + Fit(b.hisPower, 10) + " " + Fit(b.myPower, 10) + " " + band.label + "     " + " " + std::to_string(band.points);
}

std::string Trimmed(std::string_view s) { return fuzz::PlainTrim(s); }
std::string Left(std::string_view s, std::size_t n) { return std::string(s.substr(0, std::min(n, s.size()))); }

// The boxes as ADD records them: cut to the field, blanks after, upper case; the times-two page trims
// its name and powers first and its number once cut, both pages the callsign.
QrpBoxes PlainNormalised(bool one, QrpBoxes b)
{
    b.call = fuzz::PlainUpper(Fit(Trimmed(b.call), 11));
    if (one) {
        b.number = fuzz::PlainUpper(Fit(b.number, 6));
        b.name = fuzz::PlainUpper(Fit(b.name, 10));
        b.myPower = fuzz::PlainUpper(Fit(b.myPower, 10));
    } else {
        b.number = fuzz::PlainUpper(Fit(Trimmed(Left(b.number, 6)), 6));
        b.name = fuzz::PlainUpper(Fit(Trimmed(b.name), 10));
        b.hisPower = fuzz::PlainUpper(Fit(Trimmed(b.hisPower), 10));
        b.myPower = fuzz::PlainUpper(Fit(Trimmed(b.myPower), 10));
    }
    return b;
}

// The date box's messages: a "-" third and sixth and ten characters in all; the times-two page stops at
// the first test that fails, the times-one page empties the box and goes on, so the later tests fail too.
// A box that passes them and names no day of the calendar gets one message naming it.
std::vector<std::string> PlainDateMessages(bool one, const std::string& date)
{
    const std::string format = one ? "The Date format is not correct.  Please reenter the date!"
                                   : "The date format is not correct.  Please reenter the date.";
    const bool pass[3] = {date.size() >= 3 && date[2] == '-', date.size() >= 6 && date[5] == '-', date.size() == 10};
    for (std::size_t t = 0; t < 3; ++t)
        if (!pass[t]) return std::vector<std::string>(one ? 3 - t : 1, format);
    if (!fuzz::PlainMmDdYyyyDate(date)) return {"DATE: \"" + date + "\" is no date. Type it as MM-DD-YYYY."};
    return {};
}

// ADD on the log's lines with boxes typed from the input: every refusal with its message and the boxes
// and focus it leaves.
void CheckTyped(bool one, const std::vector<std::string>& log, QrpBoxes typed, int position)
{
    using R = QrpAddOutcome::Result;
    const QrpVariant v = one ? QrpVariant::TimesOne : QrpVariant::TimesTwo;
    const QrpAddOutcome out = QrpAdd(v, log, typed, position);
    FUZZ_REQUIRE(QrpDateMessages(v, Trimmed(typed.date)) == PlainDateMessages(one, Trimmed(typed.date)));
    QrpBoxes b = typed;
    if (one) b.call = Trimmed(b.call);
    if (b.call.size() < 3) {
        b.call = one ? "" : " ";
        FUZZ_REQUIRE(out.result == R::ShortCall && out.boxes == b && out.focus == QrpAddOutcome::Focus::Call);
        FUZZ_REQUIRE(out.message == (one ? "You must enter a valid callsign" : "You must enter a valid callsign>"));
        return;
    }
    FUZZ_REQUIRE(out.focus == QrpAddOutcome::Focus::Date);
    b.date = Trimmed(b.date);
    if (const auto said = PlainDateMessages(one, b.date); !said.empty()) {
        b.date.clear();
        FUZZ_REQUIRE(out.result == R::BadDate && out.boxes == b && out.message == said.front());
        return;
    }
    if (log.size() < 10) {
        FUZZ_REQUIRE(out.result == R::Problem && out.boxes == b);
        FUZZ_REQUIRE(out.message == (one ? "  There is a problem with this file!! " : " There is a problem with this file. "));
        return;
    }
    b = PlainNormalised(one, b);
    const std::size_t count = log.size() - 2;
    bool duplicate = false;
    for (std::size_t i = 0; i < count; ++i)
        duplicate |= fuzz::PlainMid(log[i], 21, 11) == b.call && fuzz::PlainMid(log[i], one ? 70 : 81, 4) == Bands[position].label;
    if (duplicate) {
        FUZZ_REQUIRE(out.result == R::Duplicate && out.boxes == QrpBoxes{} && out.message == "  THIS IS A DUPLICATE ENTRY  ");
    } else if (count - 8 + 1 > 999) {
        FUZZ_REQUIRE(out.result == R::Full && out.boxes == b && out.message == "The log is full (999 QSOs).");
    } else {
        FUZZ_REQUIRE(out.result == R::Added && out.boxes == QrpBoxes{} && out.message.empty());
        FUZZ_REQUIRE(out.lines.size() == count + 3 && out.lines[count] == PlainJoined(one, static_cast<int>(count - 7), b, Bands[position]));
    }
}

long PlainTotal(bool one, const std::vector<std::string>& lines)
{
    const std::size_t column = one ? 79 : 91;
    long total = 0;
    for (std::size_t i = 8; i < lines.size(); ++i)
        if (lines[i].size() >= column && lines[i][column - 1] >= '0' && lines[i][column - 1] <= '9')
            total += lines[i][column - 1] - '0';
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text(input);
    if (size >= 2 && data[0] == 1) {
        if (size > 5) return 0;  // a line of a few bytes repeated is enough to reach the limits
        text = fuzz::Repeated(input.substr(2), data[1] % 2 ? 8001 - data[1] / 2 % 2 : 1008 + data[1] / 2 % 4);
    }
    const std::vector<std::string> before = fuzz::PlainLines(text);

    // A new call on the band the input's size picks, and the call of one of the log's lines, as the
    // operator would type it, on that line's band (a duplicate when the line is a contact).
    const QrpBoxes fresh{"12-25-2023", "k1abc", "567", "bob", "5w", "1w"};
    std::optional<QrpBoxes> again;
    std::string picked;
    if (!before.empty()) {
        picked = before[size % before.size()];
        const std::string call = fuzz::PlainTrim(fuzz::PlainMid(picked, 21, 11));
        if (call.size() >= 3 && call.size() <= 11) again = QrpBoxes{"01-02-2024", call, "12", "ann", "", ""};
    }
    // The band list, row by row.
    for (int b = 0; b < 12; ++b) {
        const QrpBand band = QrpBandPoints(b);
        FUZZ_REQUIRE(band.label == Bands[b].label && band.points == Bands[b].points);
        FUZZ_REQUIRE(QrpBandListText(QrpVariant::TimesTwo, b) == Bands[b].label);
        FUZZ_REQUIRE(QrpBandListText(QrpVariant::TimesOne, b) == (b == 1 ? " 80M " : b == 11 ? "   2M" : Bands[b].label));
    }
    // Boxes typed as the picked line's columns hold them: its date, callsign, number, name and powers.
    if (!picked.empty() && before.size() <= 20)
        for (bool one : {true, false})
            CheckTyped(one, before,
                       QrpBoxes{fuzz::PlainMid(picked, 8, 12), fuzz::PlainMid(picked, 20, 13), fuzz::PlainMid(picked, 35, 8),
                                fuzz::PlainMid(picked, 46, 12), fuzz::PlainMid(picked, 58, 12), fuzz::PlainMid(picked, 69, 12)},
                       static_cast<int>(picked.size() % 12));

    for (bool one : {true, false}) {
        const QrpVariant v = one ? QrpVariant::TimesOne : QrpVariant::TimesTwo;
        const std::string path = JoinPath(fuzz::ScratchFolder(), QrpLogFileName(v));
        std::vector<std::pair<QrpBoxes, int>> contacts{{fresh, static_cast<int>(size % 12)}};
        if (again) {
            int position = static_cast<int>(size % 12);
            for (int b = 0; b < 12; ++b)
                if (fuzz::PlainMid(picked, one ? 70 : 81, 4) == Bands[b].label) position = b;
            contacts.emplace_back(*again, position);
        }
        for (const auto& [contact, position] : contacts) {
            const Band band = Bands[position];
            fuzz::WritePlain(path, text);
            const QrpAddOutcome out = QrpAddToFile(v, path, contact, position);
            const std::string after = ReadWholeFile(path);
            using R = QrpAddOutcome::Result;

            // What the log's columns say ADD must do.
            const std::string call = fuzz::PlainUpper(contact.call);
            R expected = R::Added;
            std::size_t count = before.size() - 2;
            if (before.size() > 8000 || before.size() < 10) {
                expected = R::Problem;
            } else {
                for (std::size_t i = 0; i < count && expected == R::Added; ++i)
                    if (fuzz::PlainMid(before[i], 21, 11) == Pad(call, 11) &&
                        fuzz::PlainMid(before[i], one ? 70 : 81, 4) == band.label)
                        expected = R::Duplicate;
                if (expected == R::Added && count - 8 + 1 > 999) expected = R::Full;
            }
            FUZZ_REQUIRE(out.result == expected);
            if (expected != R::Added) {
                // A refused contact leaves the log byte for byte as it was.
                FUZZ_REQUIRE(after == text);
                if (expected == R::Duplicate) FUZZ_REQUIRE(out.message == "  THIS IS A DUPLICATE ENTRY  ");
                if (expected == R::Full) FUZZ_REQUIRE(out.message == "The log is full (999 QSOs).");
                if (expected == R::Problem) {
                    const std::string problem = one ? "  There is a problem with this file!! " : " There is a problem with this file. ";
                    // Too short: that it is; too long: the reader's refusal, naming the file.
                    const std::string why = before.size() > 8000 ? "File holds more than 20000 lines: " + path
                                                                  : path + " holds too few lines for a low-power log (its 8 "
                                                                           "heading lines, a blank line and the total).";
                    FUZZ_REQUIRE(std::string_view(out.message).starts_with(problem + "\n\n" + why));
                    if (before.size() < 10) FUZZ_REQUIRE(out.message == problem + "\n\n" + why);
                }
                continue;
            }
            QrpBoxes b = contact;
            b.call = Pad(call, 11);
            b.number = Pad(contact.number, 6);
            b.name = Pad(contact.name, 10);
            b.hisPower = Pad(contact.hisPower, 10);
            b.myPower = Pad(contact.myPower, 10);
            std::vector<std::string> lines(before.begin(), before.begin() + static_cast<long>(count));
            lines.push_back(PlainRecord(one, static_cast<int>(count - 8 + 1), b, band));
            const long total = PlainTotal(one, lines);
            lines.push_back(" ");
            lines.push_back(" TOTAL POINTS:  " + std::to_string(total) + " ");  // the number with its sign blank, then a blank
            FUZZ_REQUIRE(out.lines == lines);
            FUZZ_REQUIRE(after == fuzz::PlainCrLf(lines));
        }
    }
    return 0;
}
