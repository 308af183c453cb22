#pragma once
// The band order of the activity lists and reports.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace zelk {

// First columns of the twelve band dates in the order the lists show them: 160M, 80M, 60M, 40M, 30M,
// 20M, 17M, 15M, 12M, 10M, 6M, 2M (60M moves up from its place in the member line).
constexpr std::array<std::size_t, 12> BandDisplayOrder = {62, 68, 116, 74, 80, 86, 92, 98, 104, 110, 122, 128};

// The line as it reads up to column width: a shorter line is padded with blanks into pad, so the
// whole-database scans can take columns as views without a copy per field.
inline std::string_view PaddedTo(std::string_view line, std::size_t width, std::string& pad)
{
    if (line.size() >= width) return line;
    pad.assign(line);
    pad.resize(width, ' ');
    return pad;
}

// Six MMDDYY characters appended as MM-DD-YY.
inline void AppendShownDate(std::string& out, std::string_view mmddyy)
{
    out.append(mmddyy.substr(0, 2));
    out += '-';
    out.append(mmddyy.substr(2, 2));
    out += '-';
    out.append(mmddyy.substr(4, 2));
}

}  // namespace zelk
