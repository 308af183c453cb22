#include "import/RosterText.h"

#include "store/Files.h"
#include "store/Text.h"
#include "store/TextFiles.h"
#include "import/Skipped.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace zelk {

std::string DownloadAddress(std::string_view path) { return "https://" + std::string(RosterHost) + std::string(path); }

namespace {

// The UTF-16 text of valid UTF-8 (a character beyond the 16-bit range becomes "?", which has no
// Windows-1252 code either); nothing when the bytes are not valid UTF-8.
std::optional<std::u16string> DecodeUtf8(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        if (b < 0x80) {
            out += static_cast<char16_t>(b);
            ++i;
            continue;
        }
        std::size_t n;
        char32_t cp;
        char32_t least;
        if ((b & 0xE0) == 0xC0) n = 2, cp = b & 0x1F, least = 0x80;
        else if ((b & 0xF0) == 0xE0) n = 3, cp = b & 0x0F, least = 0x800;
        else if ((b & 0xF8) == 0xF0) n = 4, cp = b & 0x07, least = 0x10000;
        else return std::nullopt;
        if (i + n > s.size()) return std::nullopt;
        for (std::size_t k = 1; k < n; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out += cp > 0xFFFF ? u'?' : static_cast<char16_t>(cp);
        i += n;
    }
    return out;
}

bool AllAscii(std::string_view s)
{
    unsigned char any = 0;  // no early exit, so the loop vectorises
    for (char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

}  // namespace

std::string ListText(std::string_view bytes)
{
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    if (AllAscii(bytes)) return std::string(bytes);
    if (auto text = DecodeUtf8(bytes)) return Cp1252FromUtf16(*text);
    return std::string(bytes);
}

ListLines ReadListLines(const std::string& path)
{
    ListLines list;
    list.read.Load(path, LineEnds::Outside, std::numeric_limits<std::size_t>::max());
    const std::string_view bytes = list.read.Bytes();
    if (AllAscii(bytes)) {
        list.lines = list.read.Views();
    } else {
        list.converted = std::make_unique<std::string>(ListText(bytes));
        SplitLineViews(*list.converted, LineEnds::Outside, list.lines);
    }
    return list;
}

std::string ListPath(const std::string& programFolder, const std::string& typed, const std::string& defaultName)
{
    if (typed == JoinPath(programFolder, defaultName)) return FindFile(programFolder, defaultName);
    return TypedPath(programFolder, typed);
}

Bars BarPositions(std::string_view line, std::size_t most)
{
    Bars bars;
    most = std::min(most, Bars::MaxBars);
    const char* begin = line.data();
    const char* end = begin + std::min(line.size(), BarWindow);
    for (const char* p = begin; p != end && bars.count < most; ++p) {
        p = static_cast<const char*>(std::memchr(p, '|', static_cast<std::size_t>(end - p)));
        if (!p) break;
        bars.at[bars.count++] = static_cast<std::size_t>(p - begin) + 1;
    }
    return bars;
}

std::string_view FieldOf(std::string_view line, const Bars& bars, std::size_t k)
{
    const std::size_t start = k == 1 ? 0 : bars[k - 2];
    return line.substr(start, bars[k - 1] - 1 - start);
}

std::string_view BarsRefusal(std::string_view line)
{
    if (line.find_first_not_of(" |") == std::string_view::npos) return {};
    return line.size() > BarWindow ? skip::TooLong : skip::TooFewBars;
}

bool HasControlBytes(std::string_view text)
{
    bool any = false;  // no early exit, so the loop vectorises
    for (char c : text) any |= static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
    return any;
}

bool IsDataListHeader(std::string_view line)
{
    return line.empty() || line.substr(0, 7) == "ZELKNR|" || line.substr(0, 7) == "zelknr|";
}

bool IsRosterListHeader(std::string_view line)
{
    return line == "zelknr|call|name|city|state|lknr" || line.substr(0, 4) == "ZELK" || line.substr(0, 4) == "zelk";
}

std::string FixSlashedZero(std::string_view call)
{
    std::string out(call);
    for (std::size_t i = 0; i < 11 && i < out.size(); ++i) {
        if (out[i] != SlashedZero) continue;
        out[i] = '0';
        out = TrimRight(out);
    }
    return out;
}

namespace {
// Where the cut falls: the first cut character among characters 1-30, or the end.
std::size_t CutCallSuffixAt(std::string_view call, std::string_view cutSet)
{
    const std::size_t end = std::min<std::size_t>(call.size(), 30);
    for (std::size_t i = 0; i < end; ++i)
        if (cutSet.find(call[i]) != std::string_view::npos) return i;
    return call.size();
}

// Upper1252 as a table: it runs for every character of every list line.
const std::array<char, 256>& UpperTable()
{
    static const std::array<char, 256> table = [] {
        std::array<char, 256> t{};
        for (std::size_t i = 0; i < t.size(); ++i) t[i] = Upper1252(static_cast<char>(i));
        return t;
    }();
    return table;
}

void UpperInto(char* out, std::string_view value)
{
    const auto& upper = UpperTable();
    for (char c : value) *out++ = upper[static_cast<unsigned char>(c)];
}
}  // namespace

std::string CutCallSuffix(std::string_view call, std::string_view cutSet)
{
    return std::string(call.substr(0, CutCallSuffixAt(call, cutSet)));
}

std::string FitRosterCall(std::string_view call)
{
    if (call.size() > 10) call = call.substr(0, CutCallSuffixAt(call, RosterCutSet));
    call = call.substr(0, 11);
    call.remove_prefix(std::min(call.find_first_not_of(' '), call.size()));
    std::string out(11, ' ');
    UpperInto(out.data(), call);
    return out;
}

std::string ZeroFillNumber(std::string_view number, std::string_view awardLetters)
{
    std::string n(number);
    if (!n.empty() && awardLetters.find(n.back()) != std::string_view::npos && n.size() >= 2 && n.size() <= 4)
        n.insert(0, 5 - n.size(), '0');
    if (!n.empty() && n.size() <= 3) n.insert(0, 4 - n.size(), '0');
    return Trim(n);
}

void AppendFitted(std::string& out, std::string_view value, std::size_t width)
{
    value = value.substr(0, width);
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) value = {};
    else value = value.substr(first, value.find_last_not_of(' ') - first + 1);
    const std::size_t at = out.size();
    out.resize(at + width, ' ');
    UpperInto(out.data() + at, value);
}

std::string FitText(std::string_view value, std::size_t width)
{
    std::string out;
    out.reserve(width);
    AppendFitted(out, value, width);
    return out;
}

void MonthNumber(std::string_view text, std::string& month)
{
    static constexpr std::string_view Months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                  "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    for (int i = 0; i < 12; ++i)
        if (text == Months[i]) {
            month = {static_cast<char>('0' + (i + 1) / 10), static_cast<char>('0' + (i + 1) % 10)};
            return;
        }
}

std::optional<std::string> DataListDate(std::string_view date)
{
    if (date.size() < 6) return std::nullopt;  // characters 4-6 name no month
    std::string month;
    MonthNumber(date.substr(3, 3), month);
    if (month.empty()) return std::nullopt;
    return std::string{month[0], month[1], date[0], date[1], date[date.size() - 2], date[date.size() - 1]};
}

}  // namespace zelk
