// A low-power log as an editor, a copy or the correction page may leave it: ADD on it, either layout,
// against the log's columns as the award reads them.
//
// Input: the log. An input beginning with byte 1 is the rest repeated past the contact limit (the second
// byte odd: past the lines the page holds).
#include "Check.h"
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
        text = fuzz::Repeated(input.substr(2), data[1] % 2 ? 8001 : 1010);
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
            if (before.size() > QrpMaxLines || before.size() < 10) {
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
                FUZZ_REQUIRE(!out.message.empty());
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
