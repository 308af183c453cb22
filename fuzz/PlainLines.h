// Plain references the file targets share: the line rule one byte at a time, and inputs past the line limit.
#pragma once

#include "Check.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The lines a file may hold, written out here: a reference does not take the program's own constant.
constexpr std::size_t PlainLineLimit = 20000;

// CR LF, CR or a lone LF ends a line; a last line without an end counts. Into lines, whose memory a target
// keeps from run to run: fresh large blocks cost a run more than its checks.
inline void PlainLines(std::string_view text, std::vector<std::string_view>& lines)
{
    lines.clear();
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.push_back(text.substr(from, i - from));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        from = i + 1;
    }
    if (from < text.size()) lines.push_back(text.substr(from));
}
inline std::vector<std::string_view> PlainLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    PlainLines(text, lines);
    return lines;
}

// unit repeated until it holds more than limit lines, when that takes at most 256 KB (lines of up to 12
// bytes); otherwise unit as it is, so that the mode never makes a large input the limit does not refuse.
inline std::string Repeated(std::string_view unit, std::size_t limit)
{
    const std::size_t each = PlainLines(unit).size();
    if (each == 0) return std::string(unit);
    const std::size_t times = limit / each + 1;
    if (times > (std::size_t{1} << 18) / unit.size()) return std::string(unit);
    std::string out;
    out.reserve(times * unit.size());
    for (std::size_t k = 0; k < times; ++k) out += unit;
    return out;
}

// A target's input mode for the refusal of long files: a first byte 0xFE repeats the rest until it holds
// more than limit lines, so that inputs of a few bytes reach it. Other inputs as they are.
inline std::string_view PastLimitMode(std::string_view input, std::size_t limit, std::string& store)
{
    if (input.size() < 2 || static_cast<unsigned char>(input[0]) != 0xFE) return input;
    store = Repeated(input.substr(1), limit);
    return store;
}

// The same for a target whose long form needs the seal as well (Check.h): a first byte 0xFE, the sum last,
// and the bytes between them repeated. Other inputs as they are.
inline std::string_view SealedPastLimitMode(std::string_view input, std::size_t limit, std::string& store)
{
    if (input.size() < 3 || static_cast<unsigned char>(input[0]) != 0xFE || !Sealed(input)) return input;
    store = Repeated(input.substr(1, input.size() - 2), limit);
    return store;
}

}  // namespace fuzz
