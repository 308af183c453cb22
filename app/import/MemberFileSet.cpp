#include "import/MemberFileSet.h"

#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

namespace zelk {

MemberFileSet::MemberFileSet(std::string folder) : folder_(std::move(folder)) {}

std::string MemberFileSet::PathOf(int fileNo) const { return FindFile(folder_, MemberFileName(fileNo)); }

MemberFileSet::File& MemberFileSet::Load(int fileNo)
{
    File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (f.loaded) return f;
    f.lines = ReadTextLinesOrEmpty(PathOf(fileNo));
    f.firstLine.reserve(f.lines.size());
    for (std::size_t i = 0; i < f.lines.size(); ++i) {
        std::string call = Col(f.lines[i], 1, 11);
        if (!IsBlankCall(call)) f.firstLine.emplace(std::move(call), i);
    }
    f.loaded = true;
    return f;
}

std::vector<std::string>& MemberFileSet::Lines(int fileNo) { return Load(fileNo).lines; }

std::optional<std::size_t> MemberFileSet::Find(int fileNo, std::string_view call11)
{
    if (call11.size() != 11 || IsBlankCall(call11)) return std::nullopt;
    File& f = Load(fileNo);
    auto it = f.firstLine.find(std::string(call11));
    if (it == f.firstLine.end()) return std::nullopt;
    return it->second;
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
