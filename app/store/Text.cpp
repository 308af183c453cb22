/*
 * Column and text helpers for fixed-width 8-bit lines: reading and writing 1-based columns with
 * blank padding, trimming blanks, changing letter case, and converting between Windows-1252 and
 * UTF-16. Both conversions go through one 32-entry table for the codes 0x80-0x9F. The column
 * readers take column 0 as naming nothing and columns past a line's end as blanks, so callers
 * never index out of range.
 */
#include "store/Text.h"

#include <algorithm>
#include <array>

namespace zelk {

std::string Col(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    // Column 0 would make col - 1 wrap to a huge start, so it reads as all blanks; otherwise
    // Col("AB", 2, 3) gives "B  ".
    if (col == 0) return out;
    std::size_t start = col - 1;
    for (std::size_t i = 0; i < width && start + i < line.size(); ++i) out[i] = line[start + i];
    return out;
}

std::string Mid(std::string_view s, std::size_t start, std::size_t length)
{
    // Unlike Col, the result is not padded: Mid("ABC", 2, 5) gives "BC", since substr stops at the
    // end.
    if (start < 1 || start > s.size()) return {};
    return std::string(s.substr(start - 1, length));
}

std::string ColRest(std::string_view line, std::size_t col)
{
    if (col == 0 || col > line.size()) return {};
    return std::string(line.substr(col - 1));
}

void SetCol(std::string& line, std::size_t col, std::size_t width, std::string_view text)
{
    if (col == 0) return;
    // The line is widened with blanks first, so replace always finds width characters to overwrite
    // and the line's length past the field is kept: "AB" with "X" at column 4, width 2, becomes
    // "AB X ".
    std::size_t end = col - 1 + width;
    if (line.size() < end) line.resize(end, ' ');
    line.replace(col - 1, width, PadRight(text, width));
}

std::string PadRight(std::string_view s, std::size_t width)
{
    std::string out(s.substr(0, width));
    out.resize(width, ' ');
    return out;
}

void AppendPadded(std::string& out, std::string_view s, std::size_t width)
{
    const std::size_t n = std::min(s.size(), width);
    out.append(s.data(), n);
    out.append(width - n, ' ');
}

void AppendCol(std::string& out, std::string_view line, std::size_t col, std::size_t width)
{
    // A column at or past the line's end appends width blanks, as Col reads it.
    AppendPadded(out, col >= 1 && col - 1 < line.size() ? line.substr(col - 1) : std::string_view(), width);
}

std::string TrimLeft(std::string_view s)
{
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

bool IsBlank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

char Upper1252(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16);  // š œ ž
    if (u == 0xFF) return static_cast<char>(0x9F);                             // ÿ
    // Codes 0xE0-0xFE other than 0xF7 lie 32 above their capitals, so 0xE9 becomes 0xC9; 0xFF's
    // capital is not 32 below it and is handled on its own above.
    if (u >= 0xE0 && u != 0xF7) return static_cast<char>(u - 32);               // à..þ except ÷
    return c;
}

char Lower1252(char c)
{
    auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return static_cast<char>(u + 32);
    if (u == 0x8A || u == 0x8C || u == 0x8E) return static_cast<char>(u + 16);
    if (u == 0x9F) return static_cast<char>(0xFF);
    // The mirror of Upper1252: 0xC0-0xDE other than 0xD7 move up by 32.
    if (u >= 0xC0 && u <= 0xDE && u != 0xD7) return static_cast<char>(u + 32);
    return c;
}

std::string Upper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = Upper1252(c);
    return out;
}

std::string Lower(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = Lower1252(c);
    return out;
}

namespace {
// 0x80-0x9F of Windows-1252; 0 marks the five undefined codes.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

std::u16string Utf16From1252(std::string_view s)
{
    std::u16string out;
    out.reserve(s.size());
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 && u <= 0x9F) {
            // u - 0x80 is 0 to 31 here, always inside the table.
            char16_t w = kHigh[u - 0x80];
            out.push_back(w ? w : static_cast<char16_t>(u));  // undefined codes pass through as C1
        } else {
            out.push_back(static_cast<char16_t>(u));
        }
    }
    return out;
}

std::string Cp1252FromUtf16(std::u16string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        char16_t w = s[i];
        // Codes below 0x80 and from 0xA0 to 0xFF are the same in both encodings and pass as one
        // byte. Any other unit is searched in the table, whose zero entries never match, and
        // becomes "?" when it is not there.
        if (w < 0x80 || (w >= 0xA0 && w <= 0xFF)) {
            out.push_back(static_cast<char>(w));
            continue;
        }
        char mapped = '?';
        for (std::size_t k = 0; k < kHigh.size(); ++k) {
            if (kHigh[k] && kHigh[k] == w) {
                mapped = static_cast<char>(0x80 + k);
                break;
            }
        }
        // A surrogate pair is one character, so its low half is skipped: it gives one "?", not
        // two.
        if (w >= 0xD800 && w <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) ++i;
        out.push_back(mapped);
    }
    return out;
}

bool AllDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string OneLine(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c == '\r' || c == '\n') c = ' ';
    return out;
}

}  // namespace zelk
