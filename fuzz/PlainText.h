// Plain text rules the log and table targets hold the readers to, written out here so that a check never
// leans on the program's own helpers: Windows-1252 upper case, blank trimming, 1-based columns.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

inline char PlainUpper(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return char(u - 'a' + 'A');
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return char(u - 0x20);  // à..þ, not ÷
    switch (u) {
    case 0x9A: return char(0x8A);  // š
    case 0x9C: return char(0x8C);  // œ
    case 0x9E: return char(0x8E);  // ž
    case 0xFF: return char(0x9F);  // ÿ
    default: return c;
    }
}

inline std::string PlainUpper(std::string_view s)
{
    std::string out;
    for (char c : s) out += PlainUpper(c);
    return out;
}

// Blanks (spaces only) off both ends.
inline std::string PlainTrim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

// width characters from 1-based column col; past the end of the text a column reads as a blank.
inline std::string PlainCol(std::string_view s, std::size_t col, std::size_t width)
{
    std::string out;
    for (std::size_t c = col; c < col + width; ++c) out += c >= 1 && c <= s.size() ? s[c - 1] : ' ';
    return out;
}

// From 1-based column col, at most width characters of what the text holds (nothing past its end).
inline std::string PlainMid(std::string_view s, std::size_t col, std::size_t width)
{
    std::string out;
    for (std::size_t c = col; c < col + width && c <= s.size(); ++c) out += s[c - 1];
    return out;
}

inline bool PlainDigits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The lines of a text: CR LF, CR or LF ends one, a last line without its end counts, no text no lines.
inline std::vector<std::string> PlainLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            lines.push_back(line);
            line.clear();
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += text[i];
        }
    }
    if (!text.empty() && text.back() != '\r' && text.back() != '\n') lines.push_back(line);
    return lines;
}

inline std::string PlainCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// The comma-and-quote rule one byte at a time: blanks before a field are dropped; a field that then begins
// with a double quote runs to the next one, and what follows it up to the comma is dropped; any other
// field runs to the comma. A line always holds at least one field. (Cabrillo comma records and the
// items of a country table follow it.)
inline std::vector<std::string> PlainCommaFields(std::string_view line)
{
    enum { Lead, Bare, Quoted, AfterQuote } state = Lead;
    std::vector<std::string> fields;
    std::string field;
    for (char c : line) {
        switch (state) {
        case Lead:
            if (c == ' ') break;
            if (c == '"') {
                state = Quoted;
                break;
            }
            state = Bare;
            [[fallthrough]];
        case Bare:
            if (c == ',') {
                fields.push_back(field);
                field.clear();
                state = Lead;
            } else {
                field += c;
            }
            break;
        case Quoted:
            if (c == '"') state = AfterQuote;
            else field += c;
            break;
        case AfterQuote:
            if (c == ',') {
                fields.push_back(field);
                field.clear();
                state = Lead;
            }
            break;
        }
    }
    fields.push_back(field);
    return fields;
}

// A text made long from a short one, so that the limits on lines and sizes are reached: when the input
// begins with byte 1, the rest repeated count times.
inline std::string Repeated(std::string_view rest, std::size_t count)
{
    std::string out;
    out.reserve(rest.size() * count);
    for (std::size_t i = 0; i < count; ++i) out += rest;
    return out;
}

}  // namespace fuzz
