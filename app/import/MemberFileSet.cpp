#include "import/MemberFileSet.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

#include <algorithm>
#include <cstring>

namespace zelk {

MemberFileSet::MemberFileSet(std::string folder) : folder_(std::move(folder)) {}

std::string MemberFileSet::PathOf(int fileNo) const { return FindFile(folder_, MemberFileName(fileNo)); }

namespace {

std::array<char, 11> CallOf(std::string_view line)
{
    std::array<char, 11> call;
    call.fill(' ');
    std::memcpy(call.data(), line.data(), std::min<std::size_t>(line.size(), 11));
    return call;
}

std::size_t HashOf(const std::array<char, 11>& call)
{
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : call) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
}

}  // namespace

MemberFileSet::File& MemberFileSet::Load(int fileNo)
{
    File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (f.loaded) return f;
    f.lines = ReadTextLinesOrEmpty(PathOf(fileNo));
    std::size_t capacity = 16;
    while (capacity < 2 * f.lines.size()) capacity *= 2;
    f.index.assign(capacity, Slot{});
    const std::size_t mask = capacity - 1;
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        const auto call = CallOf(f.lines[i]);
        if (IsBlankCall(std::string_view(call.data(), call.size()))) continue;
        for (std::size_t s = HashOf(call) & mask;; s = (s + 1) & mask) {
            if (f.index[s].line == 0) {
                f.index[s] = Slot{call, static_cast<std::uint32_t>(i + 1)};
                break;
            }
            if (f.index[s].call == call) break;  // a later line of a callsign already indexed
        }
    }
    f.loaded = true;
    return f;
}

std::vector<std::string>& MemberFileSet::Lines(int fileNo) { return Load(fileNo).lines; }

std::optional<std::size_t> MemberFileSet::Find(int fileNo, std::string_view call11)
{
    if (call11.size() != 11 || IsBlankCall(call11)) return std::nullopt;
    File& f = Load(fileNo);
    const auto call = CallOf(call11);
    const std::size_t mask = f.index.size() - 1;
    for (std::size_t s = HashOf(call) & mask; f.index[s].line != 0; s = (s + 1) & mask)
        if (f.index[s].call == call) return f.index[s].line - 1;
    return std::nullopt;
}

std::vector<std::string> MemberFileSet::WriteChanged()
{
    std::vector<std::string> written;
    for (int n = 1; n <= 5; ++n) {
        if (!changed_[static_cast<std::size_t>(n - 1)]) continue;
        const std::string path = PathOf(n);
        try {
            WriteTextLines(path, files_[static_cast<std::size_t>(n - 1)].lines);
        } catch (const FileError& e) {
            throw ImportWriteError(e, written);
        }
        written.push_back(path);
    }
    return written;
}

std::string KeyOfBandDate(std::string_view mmddyy)
{
    std::string d = PadRight(mmddyy, 6);
    return d.substr(4, 2) + d.substr(0, 4);
}

}  // namespace zelk
