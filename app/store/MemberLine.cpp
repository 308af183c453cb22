/*
 * Knows the fixed-column member line: picks one of five member files from a callsign, reads and
 * writes fields by column, and reduces calls, numbers and dates for comparison and display. Before
 * any rewrite, the CheckMemberLines overloads refuse lines longer than LongestMemberLine or
 * holding NUL bytes in lines already in memory. CheckMemberFile applies the same test while
 * streaming a file in fixed parts. Each reports only the first refused line, numbered from 1.
 */
#include "store/MemberLine.h"

#include "store/FileError.h"
#include "store/FileReadParts.h"
#include "store/LineTable.h"
#include "store/Text.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <unistd.h>
#include <utility>

namespace zelk {

std::string BandSuffix(int bandIndex)
{
    static constexpr std::array<const char*, 13> suffix = {"",   "160", "80", "40", "30", "20", "17",
                                                           "15", "12",  "10", "60", "6",  "2"};
    // Index 1 gives the empty suffix (all bands), 2 gives "160" and 13 gives "2"; anything outside
    // 1..13 also gives empty, so it is never used as an index into the array.
    if (bandIndex < 1 || bandIndex > 13) return "";
    return suffix[static_cast<std::size_t>(bandIndex - 1)];
}

std::string Get(std::string_view line, Field f) { return Col(line, f.col, f.width); }
std::string GetTrim(std::string_view line, Field f) { return Trim(Col(line, f.col, f.width)); }
void Put(std::string& line, Field f, std::string_view text) { SetCol(line, f.col, f.width, text); }

int MemberFileNumber(std::string_view call)
{
    // Only the first character counts and case matters: "k1abc" and "" both fall to file 5.
    if (call.empty()) return 5;
    switch (call.front()) {
    case 'A': return 1;
    case 'K': return 2;
    case 'N': return 3;
    case 'W': return 4;
    default: return 5;
    }
}

namespace {
std::string WhyNotMemberLine(std::size_t length, bool nul)
{
    if (length > LongestMemberLine)
        return "longer than " + std::to_string(LongestMemberLine) + " characters (" + std::to_string(length) + ")";
    if (nul) return "it holds NUL bytes";
    return {};
}
}  // namespace

std::string NotMemberLine(std::string_view line)
{
    return WhyNotMemberLine(line.size(), line.find('\0') != std::string_view::npos);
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
    // The per-line find runs only when the whole file holds a NUL, so a clean file costs one
    // memchr plus a length comparison per line.
    const bool nul = !bytes.empty() && std::memchr(bytes.data(), '\0', bytes.size()) != nullptr;
    std::size_t i = 0;
    for (const std::string_view line : lines) {
        if (line.size() > LongestMemberLine || (nul && line.find('\0') != std::string_view::npos))
            RefuseLine(path, i, NotMemberLine(line));
        ++i;
    }
}

void CheckMemberFile(const std::string& path)
{
    std::size_t length = 0, limit = 0;
    const int fd = OpenForReading(path, length, limit);
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // A part small enough to stay in cache between the read and the split.
    constexpr std::size_t Part = std::size_t{256} << 10;
    const auto buffer = std::make_unique_for_overwrite<char[]>(Part);
    std::vector<std::string_view> views;
    std::size_t lines = 0, total = 0;
    std::size_t open = 0;  // bytes of a line a part ended inside
    bool openNul = false;
    bool afterCr = false;  // the last part ended in CR: an LF first in the next one completes its CR LF
    std::optional<std::pair<std::size_t, std::string>> refused;  // the first line no member file holds
    // Counts each completed line. The first refused line is only remembered, with its zero-based
    // index, so a TooManyLines, TooLarge or read error later in the file still wins, as it would
    // when the whole file is read before its lines are checked.
    const auto line = [&](std::size_t bytes, bool nul) {
        // The table's read stops at the line past the limit, before any line is looked at.
        if (++lines > MaxLines) throw FileError(FileError::Kind::TooManyLines, path);
        if (!refused && (bytes > LongestMemberLine || nul)) refused.emplace(lines - 1, WhyNotMemberLine(bytes, nul));
    };
    for (;;) {
        const ssize_t n = ::read(fd, buffer.get(), Part);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError(FileError::Kind::ReadFailed, path, std::strerror(errno));
        }
        if (n == 0) break;
        total += static_cast<std::size_t>(n);
        if (total > limit) throw TooLargeError(path, limit);  // it grew while being read
        std::string_view text(buffer.get(), static_cast<std::size_t>(n));
        // A CR LF split across two parts: the LF is dropped so that it does not end a second,
        // empty line. A part that held only that LF is then empty and skipped.
        if (afterCr && text.front() == '\n') text.remove_prefix(1);
        afterCr = false;
        if (text.empty()) continue;
        afterCr = text.back() == '\r';
        // When the part does not end on a line end, its last view is the start of a line that goes
        // on in the next part. Its length and NUL flag are carried in open and openNul and added
        // to that line's first view.
        const bool ended = afterCr || text.back() == '\n';
        const bool nul = std::memchr(text.data(), '\0', text.size()) != nullptr;
        views.clear();
        SplitLineViews(text, LineEnds::Program, views);
        for (std::size_t k = 0; k < views.size(); ++k) {
            const bool viewNul = nul && views[k].find('\0') != std::string_view::npos;
            if (k + 1 == views.size() && !ended) {
                open += views[k].size();
                openNul = openNul || viewNul;
                break;
            }
            line(open + views[k].size(), openNul || viewNul);
            open = 0;
            openNul = false;
        }
    }
    // A final line without a line end is counted here; the refusal waits until the whole file has
    // been read.
    if (open > 0) line(open, openNul);
    if (refused) RefuseLine(path, refused->first, refused->second);
}

std::string MemberFileName(int fileNo) { return "ZELKDB" + std::to_string(fileNo) + ".TXT"; }

// Example: " k1abc " becomes "K1ABC" followed by six blanks, eleven characters in all.
std::string CallKey(std::string_view call) { return PadRight(Trim(Upper(call)), 11); }

bool IsAwardLetter(char c) { return c == 'V' || c == 'D' || c == 'H'; }

std::string BareNumber(std::string_view number)
{
    std::string n = Trim(number);
    // Only one trailing V, D or H is dropped: "1234V " gives "1234".
    if (!n.empty() && IsAwardLetter(n.back())) n.pop_back();
    return n;
}

std::string ShowBandDate(std::string_view d)
{
    // Padding to six keeps every substr in range: "0315" shows as "03-15-" followed by two blanks.
    // Characters past the sixth are never shown.
    std::string s = PadRight(d, 6);
    return s.substr(0, 2) + "-" + s.substr(2, 2) + "-" + s.substr(4, 2);
}

}  // namespace zelk
