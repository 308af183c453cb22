#include "store/MemberLine.h"

#include "store/FileError.h"
#include "store/LineTable.h"
#include "store/Text.h"

#include <cstring>

namespace zelk {

std::string BandSuffix(int bandIndex)
{
    static constexpr std::array<const char*, 13> suffix = {"",   "160", "80", "40", "30", "20", "17",
                                                           "15", "12",  "10", "60", "6",  "2"};
    if (bandIndex < 1 || bandIndex > 13) return "";
    return suffix[static_cast<std::size_t>(bandIndex - 1)];
}

std::string Get(std::string_view line, Field f) { return Col(line, f.col, f.width); }
std::string GetTrim(std::string_view line, Field f) { return Trim(Col(line, f.col, f.width)); }
void Put(std::string& line, Field f, std::string_view text) { SetCol(line, f.col, f.width, text); }

int MemberFileNumber(std::string_view call)
{
    if (call.empty()) return 5;
    switch (call.front()) {
    case 'A': return 1;
    case 'K': return 2;
    case 'N': return 3;
    case 'W': return 4;
    default: return 5;
    }
}

std::string NotMemberLine(std::string_view line)
{
    if (line.size() > LongestMemberLine)
        return "longer than " + std::to_string(LongestMemberLine) + " characters (" + std::to_string(line.size()) + ")";
    if (line.find('\0') != std::string_view::npos) return "it holds NUL bytes";
    return {};
}

namespace {
[[noreturn]] void RefuseLine(const std::string& path, std::size_t index, const std::string& why)
{
    throw FileError(FileError::Kind::NotMemberFile, path,
                    "line " + std::to_string(index + 1) + " is not a member line: " + why + ".");
}

template <class Lines>
void CheckEach(const std::string& path, const Lines& lines)
{
    std::size_t i = 0;
    for (const auto& line : lines) {
        if (std::string why = NotMemberLine(line); !why.empty()) RefuseLine(path, i, why);
        ++i;
    }
}
}  // namespace

void CheckMemberLines(const std::string& path, std::span<const std::string_view> lines) { CheckEach(path, lines); }
void CheckMemberLines(const std::string& path, const std::vector<std::string>& lines) { CheckEach(path, lines); }

void CheckMemberLines(const std::string& path, const LineTable& lines)
{
    // The lengths from the table, the NUL bytes in one sweep of the whole file: a sort checks every file.
    const std::string_view bytes = lines.Bytes();
    const bool nul = !bytes.empty() && std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    std::size_t i = 0;
    for (const std::string_view line : lines) {
        if (line.size() > LongestMemberLine || (nul && line.find('\0') != std::string_view::npos))
            RefuseLine(path, i, NotMemberLine(line));
        ++i;
    }
}

std::string MemberFileName(int fileNo) { return "ZELKDB" + std::to_string(fileNo) + ".TXT"; }

std::string CallKey(std::string_view call) { return PadRight(Trim(Upper(call)), 11); }

bool IsAwardLetter(char c) { return c == 'V' || c == 'D' || c == 'H'; }

std::string BareNumber(std::string_view number)
{
    std::string n = Trim(number);
    if (!n.empty() && IsAwardLetter(n.back())) n.pop_back();
    return n;
}

std::string ShowBandDate(std::string_view d)
{
    std::string s = PadRight(d, 6);
    return s.substr(0, 2) + "-" + s.substr(2, 2) + "-" + s.substr(4, 2);
}

}  // namespace zelk
