// The character scan the DX award has always made of a country table entry for a callsign, kept as the
// reference the matchers are held to.
#pragma once

#include "awards/dx/CountryTable.h"

#include <optional>
#include <string>
#include <utility>

namespace fuzz {

// The characters of an entry each page looks at, written out here: the menu 200, the application page 110.
inline std::size_t PlainScanWidth(zelk::DxVariant v) { return v == zelk::DxVariant::Menu ? 200 : 110; }

// length characters from 1-based position start; nothing from a start past the end.
inline std::string PlainMidOf(const std::string& s, std::size_t start, std::size_t length)
{
    return start >= 1 && start <= s.size() ? s.substr(start - 1, length) : std::string();
}

UNTRACED inline std::optional<std::pair<std::string, std::string>> ReferenceScan(const std::string& entry, const std::string& line,
                                                                       zelk::DxVariant v)
{
    std::size_t tokenStart = 1, nameStart = 0, nameEnd = 0;
    bool matched = false;
    std::string prefx;
    // Past the entry's end the scan meets nothing it acts on.
    for (std::size_t p = 1; p <= PlainScanWidth(v) && p <= entry.size(); ++p) {
        const char c = entry[p - 1];
        if (c == '-' && (v == zelk::DxVariant::Application || !matched)) {
            const std::size_t length = p - tokenStart;  // the token: positions tokenStart..p-1
            if (line.size() >= length && line.compare(0, length, entry, tokenStart - 1, length) == 0) {
                prefx = PlainMidOf(entry, tokenStart, length);
                matched = true;
            }
            tokenStart = p + 1;
        } else if (c == '<' && matched) {
            nameStart = p + 1;
        } else if (c == '>' && matched) {
            nameEnd = p;
            break;
        }
    }
    if (!matched || nameStart == 0 || nameEnd == 0) return std::nullopt;
    return std::make_pair(prefx, PlainMidOf(entry, nameStart, nameEnd - nameStart));
}

}  // namespace fuzz
