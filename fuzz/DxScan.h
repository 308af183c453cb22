// The character scan the DX award has always made of a country table entry for a callsign, kept as the
// reference the matchers are held to.
#pragma once

#include "awards/dx/CountryTable.h"
#include "store/Text.h"

#include <optional>
#include <string>
#include <utility>

namespace fuzz {

inline std::optional<std::pair<std::string, std::string>> ReferenceScan(const std::string& entry, const std::string& line,
                                                                       zelk::DxVariant v)
{
    std::size_t tokenStart = 1, nameStart = 0, nameEnd = 0;
    bool matched = false;
    std::string prefx;
    for (std::size_t p = 1; p <= zelk::ScanWidth(v); ++p) {
        const char c = p <= entry.size() ? entry[p - 1] : '\0';
        if (c == '-' && (v == zelk::DxVariant::Application || !matched)) {
            const std::string token = zelk::Mid(entry, tokenStart, p - tokenStart);
            if (line.compare(0, token.size(), token) == 0) {
                prefx = token;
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
    return std::make_pair(prefx, zelk::Mid(entry, nameStart, nameEnd - nameStart));
}

}  // namespace fuzz
