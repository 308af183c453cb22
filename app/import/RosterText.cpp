/*
 * Shared text rules for the roster readers. ReadListLines turns a list file into per-line views,
 * pointing into the bytes as read or, for converted lines, into one owned Windows-1252 string. It
 * also records where characters were lost, so LostMarked can replay them in line order.
 * BarPositions finds field ends in the first 200 characters and FieldOf cuts fields by them. The
 * fitting helpers then shape a callsign, a number, text fields and dates into fixed member-line
 * columns, upper-casing through one shared table.
 */
#include "import/RosterText.h"

#include "store/Files.h"
#include "store/Text.h"
#include "store/TextFiles.h"
#include "import/Skipped.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

std::string DownloadAddress(std::string_view path) { return "https://" + std::string(RosterHost) + std::string(path); }

namespace {

bool AllAscii(std::string_view s)
{
    unsigned char any = 0;  // no early exit, so the loop vectorises
    // The OR of every byte stays below 0x80 only when no byte has its high bit set.
    for (char c : s) any |= static_cast<unsigned char>(c);
    return any < 0x80;
}

constexpr std::string_view Bom = "\xEF\xBB\xBF";

// Appends the line's text to out by the rule of ListLineText; false when the line stays as it was read.
bool AppendListLine(std::string_view line, std::string& out, std::vector<std::size_t>* lostAt)
{
    const bool bom = line.substr(0, 3) == Bom;
    if (bom) line.remove_prefix(3);
    if (AppendCp1252FromUtf8(line, out, lostAt)) return true;  // ASCII is valid UTF-8 too
    // A line with a mark that is not valid UTF-8 is kept as Windows-1252 without the mark. It
    // returns true because it differs from the line as read.
    if (bom) out.append(line);
    return bom;
}

}  // namespace

std::string ListLineText(std::string_view line, std::vector<std::size_t>* lostAt)
{
    std::string out;
    if (!AppendListLine(line, out, lostAt)) out.assign(line);
    return out;
}

ListLines ReadListLines(const std::string& path)
{
    ListLines list;
    list.read.Load(path, LineEnds::Outside, std::numeric_limits<std::size_t>::max());
    list.lines = list.read.Views();
    // For pure ASCII every view stays in the read buffer, converted stays null and lostAt stays
    // empty.
    if (AllAscii(list.read.Bytes())) return list;
    // No line grows: its views stay put.
    list.converted = std::make_unique<std::string>();
    std::string& text = *list.converted;
    // Reserving the file's byte count, with no line growing, keeps this string from reallocating,
    // so views set for earlier lines stay valid.
    text.reserve(list.read.Bytes().size());
    std::vector<std::size_t> lostAt;
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        std::string_view& line = list.lines[i];
        if (AllAscii(line)) continue;
        const std::size_t at = text.size();
        lostAt.clear();
        // Invalid UTF-8 without a mark keeps its view into the read buffer, as Windows-1252.
        if (!AppendListLine(line, text, &lostAt)) continue;
        line = std::string_view(text).substr(at);
        // The indexes count in the whole converted string, so at is subtracted: a "?" at 43 in a
        // line starting at 40 is stored as 3. Lines go in order, so entries stay sorted by line.
        for (std::size_t k : lostAt) list.lostAt.emplace_back(i, k - at);
    }
    return list;
}

std::string ListPath(const std::string& programFolder, const std::string& typed, const std::string& defaultName)
{
    // Only the exact default path is looked up whatever its letter case. Any other typed path goes
    // to TypedPath.
    if (typed == JoinPath(programFolder, defaultName)) return FindFile(programFolder, defaultName);
    return TypedPath(programFolder, typed);
}

// Each position is one past the bar's 0-based index. For example, "A|BC|" gives 2 and 5, so
// FieldOf cuts field 1 as "A" and field 2 as "BC".
Bars BarPositions(std::string_view line, std::size_t most)
{
    Bars bars;
    most = std::min(most, Bars::MaxBars);
    const char* data = line.data();
    const std::size_t end = std::min(line.size(), BarWindow);
    std::size_t i = 0;
#if defined(__SSE2__)
    // Sixteen characters at a time: a line holds a dozen bars, and a search per bar costs more than its
    // few characters.
    const __m128i bar = _mm_set1_epi8('|');
    // min(x, 0x1F) equals x just for unsigned bytes 0x00-0x1F. With the DEL compare, this sets one
    // mask bit per control byte.
    const __m128i below = _mm_set1_epi8(0x1F);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; i + 16 <= end && bars.count < most; i += 16) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        auto found = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, bar)));
        const auto control = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(x, below), x), _mm_cmpeq_epi8(x, del))));
        // Only the first control byte is kept, at the offset of the lowest mask bit.
        if (control != 0 && bars.firstControl == BarWindow)
            bars.firstControl = i + static_cast<std::size_t>(std::countr_zero(control));
        // found &= found - 1 clears the lowest bar bit, so bars are taken left to right until most
        // is reached.
        for (; found != 0 && bars.count < most; found &= found - 1)
            bars.at[bars.count++] = i + static_cast<std::size_t>(std::countr_zero(found)) + 1;
    }
#endif
    // The characters after the last whole block of 16, or the whole window without SSE2, are
    // checked here by the same rules.
    for (; i < end && bars.count < most; ++i) {
        const auto c = static_cast<unsigned char>(data[i]);
        if ((c < 0x20 || c == 0x7F) && bars.firstControl == BarWindow) bars.firstControl = i;
        if (c == '|') bars.at[bars.count++] = i + 1;
    }
    return bars;
}

std::string_view BarsRefusal(std::string_view line)
{
    // An empty line, or one of only blanks and bars, gets no reason, so readers do not count it as
    // skipped.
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
    // Only the first 11 characters are checked. Each replacement also trims trailing blanks.
    for (std::size_t i = 0; i < 11 && i < out.size(); ++i) {
        if (out[i] != SlashedZero && out[i] != SmallSlashedZero) continue;
        out[i] = '0';
        out = TrimRight(out);
    }
    return out;
}

std::string ListCall(std::string_view field)
{
    constexpr char Nbsp = '\xA0';
    auto blank = [](char c) { return c == ' ' || c == Nbsp; };
    std::size_t first = 0, end = field.size();
    while (first < end && blank(field[first])) ++first;
    while (end > first && blank(field[end - 1])) --end;
    std::string call(field.substr(first, end - first));
    unsigned char high = 0;  // most calls are ASCII: nothing more to change
    for (char c : call) high |= static_cast<unsigned char>(c);
    // Non-breaking spaces and both slashed zeros have the high bit set, so a call without such a
    // byte needs neither step.
    if (high < 0x80) return call;
    for (char& c : call)
        if (c == Nbsp) c = ' ';
    return FixSlashedZero(call);
}

std::string_view CallRefusal(std::string_view kept)
{
    const std::size_t last = kept.find_last_not_of(' ');
    if (last == std::string_view::npos) return skip::NoCall;
    // For example, "K1 INS     " has its last non-blank at index 5, and "K1 IN" before it holds a
    // blank, so it is refused.
    if (kept.substr(0, last).find(' ') != std::string_view::npos) return skip::BlankInCall;
    return {};
}

std::optional<std::string> LostMarked(const ListLines& list, std::size_t i, std::size_t& next)
{
    while (next < list.lostAt.size() && list.lostAt[next].first < i) ++next;
    if (next == list.lostAt.size() || list.lostAt[next].first != i) return std::nullopt;
    std::string marked(list.lines[i]);
    for (; next < list.lostAt.size() && list.lostAt[next].first == i; ++next) marked[list.lostAt[next].second] = '#';
    return marked;
}

namespace {
// Where the cut falls: the first cut character among characters 1-30, or the end.
std::size_t CutCallSuffixAt(std::string_view call, std::string_view cutSet)
{
    const std::size_t end = std::min<std::size_t>(call.size(), 30);
    for (std::size_t i = 0; i < end; ++i)
        if (cutSet.find(call[i]) != std::string_view::npos) return i;
    // With no cut character in the first 30, the whole length is returned and nothing is cut.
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
    // For example, "DL1ABC/MM123" has 12 characters, so it is cut at the slash and padded to
    // "DL1ABC     ". A call of up to 10 characters keeps its slash or dash.
    if (call.size() > 10) call = call.substr(0, CutCallSuffixAt(call, RosterCutSet));
    call = call.substr(0, 11);
    // A call of only blanks gives npos, and the min removes everything, leaving 11 blanks.
    call.remove_prefix(std::min(call.find_first_not_of(' '), call.size()));
    std::string out(11, ' ');
    UpperInto(out.data(), call);
    return out;
}

std::string ZeroFillNumber(std::string_view number, std::string_view awardLetters)
{
    // The zeros counted first and the result built once: it runs for every list line.
    std::size_t zeros = 0;
    // For example, "123V" gets one zero, giving "0123V". "7" gets none here and three by the next
    // rule. An empty number stays empty.
    if (!number.empty() && awardLetters.find(number.back()) != std::string_view::npos && number.size() >= 2 &&
        number.size() <= 4)
        zeros = 5 - number.size();
    if (!number.empty() && number.size() + zeros <= 3) zeros += 4 - (number.size() + zeros);
    if (zeros == 0) {
        const std::size_t first = number.find_first_not_of(' ');
        if (first == std::string_view::npos) return {};
        return std::string(number.substr(first, number.find_last_not_of(' ') - first + 1));
    }
    std::string n(zeros, '0');  // a zero first: only the end can hold blanks to trim
    n.append(number);
    n.erase(n.find_last_not_of(' ') + 1);
    return n;
}

void AppendFitted(std::string& out, std::string_view value, std::size_t width)
{
    // The cut comes before the trim, so leading blanks count toward the width: "  smith" at width
    // 5 gives "SMI  ".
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

std::optional<std::string> DataListDateOfField(std::string_view field)
{
    if (field.size() < 6) return std::nullopt;  // characters 4-6 name no month
    const auto& upper = UpperTable();
    auto up = [&](std::size_t i) { return upper[static_cast<unsigned char>(field[i])]; };
    const char month[3] = {up(3), up(4), up(5)};
    std::string number;
    MonthNumber(std::string_view(month, 3), number);
    // number starts empty and MonthNumber leaves it so when nothing matches.
    if (number.empty()) return std::nullopt;
    // The day comes from characters 1-2 and the year from the last two, so "05-mar-1998" gives
    // "030598", as a two-digit year would. Separators are not checked.
    return std::string{number[0], number[1], up(0), up(1), up(field.size() - 2), up(field.size() - 1)};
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
