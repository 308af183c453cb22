#include "db/MemberSearch.h"

#include "store/MemberLine.h"
#include "store/Text.h"

namespace zelk {

namespace {

// BareNumber of a line's number columns, as a view into the line: blank padding of a short line
// would be trimmed anyway.
std::string_view BareNumberOf(std::string_view line)
{
    std::string_view n = line.substr(std::min(line.size(), member::Number.col - 1), member::Number.width);
    while (!n.empty() && n.front() == ' ') n.remove_prefix(1);
    while (!n.empty() && n.back() == ' ') n.remove_suffix(1);
    if (!n.empty() && IsAwardLetter(n.back())) n.remove_suffix(1);
    return n;
}

// Whether a line's number columns may hold key: false only when BareNumberOf(line) != key, and cheap,
// since every line of every file meets it.
inline bool MayHoldNumber(std::string_view line, std::string_view key)
{
    constexpr std::size_t From = member::Number.col - 1, Width = member::Number.width;
    if (line.size() < From + Width) return true;
    const char* field = line.data() + From;
    std::size_t at = 0;
    while (at < Width && field[at] == ' ') ++at;
    if (Width - at < key.size()) return false;
    for (char c : key)
        if (field[at++] != c) return false;
    return true;
}

}  // namespace

NumberSearch FindMemberByNumber(const std::string& folder, std::string_view text)
{
    NumberSearch found;
    int letters = 0;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ++letters;
    if (letters >= 2) {
        found.call = std::string(text);
        return found;
    }

    std::string key = BareNumber(Upper(text));
    if (key.empty()) return found;
    if (key.size() < 4) key = std::string(4 - key.size(), '0') + key;

    LineTable lines;  // one buffer for every file
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        std::string path = FindFile(folder, MemberFileName(fileNo));
        std::size_t at = 0;  // 1-based; the first line holding the number
        // Each part of the file is searched as soon as it is split, while its bytes are in cache.
        lines.LoadOrEmpty(path, LineEnds::Program, MaxLines, [&](std::size_t first) {
            for (std::size_t i = first; at == 0 && i < lines.size(); ++i)
                if (MayHoldNumber(lines[i], key) && BareNumberOf(lines[i]) == key) at = i + 1;
        });
        if (at == 0) continue;
        found.call = Get(lines[at - 1], member::Call);
        found.path = std::move(path);
        found.lines = std::move(lines);
        found.lineIndex = static_cast<int>(at);
        return found;
    }
    return found;
}

std::string FindCallByNumber(const std::string& folder, std::string_view text)
{
    return FindMemberByNumber(folder, text).call;
}

void ScanMemberLines(const std::string& folder, const std::function<bool(std::string_view)>& visit)
{
    LineTable lines;  // one buffer for every file
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        lines.LoadOrEmpty(FindFile(folder, MemberFileName(fileNo)));
        for (std::string_view line : lines)
            if (!visit(line)) return;
    }
}

void ForEachMemberLine(const std::string& folder, const std::function<bool(const std::string&)>& visit)
{
    // One string reused for every line: its buffer grows to the longest line and is never reallocated.
    std::string line;
    ScanMemberLines(folder, [&](std::string_view view) {
        line.assign(view);
        return visit(line);
    });
}

int FindMemberLine(const std::vector<std::string>& lines, std::string_view call)
{
    std::string key = CallKey(call);
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Get(lines[i], member::Call) == key) return static_cast<int>(i + 1);
    return 0;
}

}  // namespace zelk
