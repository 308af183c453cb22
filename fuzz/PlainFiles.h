// Plain references for the targets that read member files and what the program makes of them: written
// byte by byte here, so that a check never compares the program's code with itself.
#pragma once

#include "Check.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fuzz {

// CR LF, CR or a lone LF ends a line; a last line without its end counts.
inline std::vector<std::string> PlainLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t ends = 0;
    for (char c : text) ends += c == '\n' || c == '\r';
    lines.reserve(ends + 1);  // one allocation: the inputs at the line limit hold 20000 lines
    std::string line;
    bool open = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            open = false;
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            line += c;
            open = true;
        }
    }
    if (open) lines.push_back(line);
    return lines;
}

inline std::string PlainCrLf(const std::vector<std::string>& lines)
{
    std::string out;
    for (const std::string& l : lines) out += l + "\r\n";
    return out;
}

// Columns col..col+width-1 (1-based) of a line that reads as blanks past its end.
inline std::string PlainCol(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out;
    for (std::size_t c = col; c < col + width; ++c) out += c <= line.size() ? line[c - 1] : ' ';
    return out;
}

inline void PlainSetCol(std::string& line, std::size_t col, std::size_t width, std::string_view text)
{
    while (line.size() < col + width - 1) line += ' ';
    for (std::size_t k = 0; k < width; ++k) line[col - 1 + k] = k < text.size() ? text[k] : ' ';
}

inline std::string PlainPad(std::string_view s, std::size_t width) { return PlainCol(s, 1, width); }

inline std::string PlainTrim(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ') ++b;
    while (e > b && s[e - 1] == ' ') --e;
    return std::string(s.substr(b, e - b));
}

// Windows-1252 upper case: a-z, the accented small letters but the division sign, and the four letters
// whose capitals sit in 0x80-0x9F.
inline char PlainUpper(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7)) return static_cast<char>(u - 0x20);
    if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 0x10);
    if (u == 0xFF) return static_cast<char>(0x9F);
    return c;
}

inline std::string PlainUpper(std::string_view s)
{
    std::string out(s);
    for (char& c : out) c = PlainUpper(c);
    return out;
}

inline bool PlainDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

// The text split at every separator byte.
inline std::vector<std::string_view> PlainParts(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= text.size(); ++i)
        if (i == text.size() || text[i] == separator) {
            parts.push_back(text.substr(from, i - from));
            from = i + 1;
        }
    return parts;
}

// A file's bytes as they stand; none when it cannot be opened.
inline std::optional<std::string> PlainRead(const std::string& path)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buf[65536];
    for (std::size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) bytes.append(buf, got);
    std::fclose(f);
    return bytes;
}

inline void PlainRemove(const std::string& path) { ::unlink(path.c_str()); }

// The member file a callsign belongs in: its first character A, K, N, W, else file 5.
inline int PlainFileOf(std::string_view call)
{
    if (call.empty()) return 5;
    switch (call[0]) {
    case 'A': return 1;
    case 'K': return 2;
    case 'N': return 3;
    case 'W': return 4;
    default: return 5;
    }
}

inline std::string PlainMemberName(int n) { return "ZELKDB" + std::to_string(n) + ".TXT"; }

// The text followed by blank lines, past the 20000 lines a file may hold. Blank lines keep such an
// input as quick to write and read as a short one.
inline std::string PlainPastLimit(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
    out.reserve(out.size() + 2 * 20001);
    for (int k = 0; k <= 20000; ++k) out += "\r\n";
    return out;
}

// The first line no member file holds (more than 400 bytes, or a NUL byte among them), as the refusal
// words it: "line 3 is not a member line: it holds NUL bytes."; empty when every line may be a member's.
inline std::string PlainNotMemberLine(const std::vector<std::string>& lines)
{
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        std::string why;
        if (line.size() > 400) why = "longer than 400 characters (" + std::to_string(line.size()) + ")";
        for (char c : line)
            if (why.empty() && c == '\0') why = "it holds NUL bytes";
        if (!why.empty()) return "line " + std::to_string(k + 1) + " is not a member line: " + why + ".";
    }
    return {};
}

// The text followed by blank lines up to exactly the 20000 lines a file may hold (a longer text as it is).
inline std::string PlainAtLimit(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out.back() != '\n' && out.back() != '\r') out += "\r\n";
    for (std::size_t n = PlainLines(out).size(); n < 20000; ++n) out += "\r\n";
    return out;
}

}  // namespace fuzz
