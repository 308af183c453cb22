#include "import/MemberFileSet.h"

#include "db/Backup.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <algorithm>

namespace zelk {

MemberFileSet::MemberFileSet(std::string folder) : folder_(std::move(folder)) {}

std::string MemberFileSet::PathOf(int fileNo) const { return FindFile(folder_, MemberFileName(fileNo)); }

MemberFileSet::File& MemberFileSet::Load(int fileNo)
{
    File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (!f.loaded) {
        f.lines = ReadTextLinesOrEmpty(PathOf(fileNo));
        f.loaded = true;
    }
    return f;
}

std::vector<std::string>& MemberFileSet::Lines(int fileNo) { return Load(fileNo).lines; }

std::optional<std::size_t> MemberFileSet::Find(int fileNo, std::string_view call11)
{
    if (call11.size() != 11 || IsBlankCall(call11)) return std::nullopt;
    File& f = Load(fileNo);
    if (!f.indexed) {
        f.index.Reserve(f.lines.size());
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            const auto call = CallKeyOf(f.lines[i]);
            if (!IsBlankCall(std::string_view(call.data(), call.size())))
                f.index.Add(call, static_cast<std::uint8_t>(fileNo), i);
        }
        f.indexed = true;
    }
    const CallSlot* s = f.index.Find(CallKeyOf(call11));
    if (!s) return std::nullopt;
    return s->line - 1;
}

std::optional<MemberFileSet::Found> MemberFileSet::FindInOrder(std::string_view call11)
{
    if (call11.size() != 11 || IsBlankCall(call11)) return std::nullopt;
    const auto call = CallKeyOf(call11);
    for (;;) {
        // Entries of an earlier file were added first and are never replaced, so a hit is the first.
        if (const CallSlot* s = inOrder_.Find(call)) return Found{s->fileNo, s->line - 1};
        if (inOrderFiles_ == 5) return std::nullopt;
        const int fileNo = inOrderFiles_ + 1;
        File& f = Load(fileNo);
        std::size_t entries = f.lines.size();
        for (int n = 1; n < fileNo; ++n) entries += files_[static_cast<std::size_t>(n - 1)].lines.size();
        inOrder_.Reserve(entries);
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            const auto lineCall = CallKeyOf(f.lines[i]);
            if (!IsBlankCall(std::string_view(lineCall.data(), lineCall.size())))
                inOrder_.Add(lineCall, static_cast<std::uint8_t>(fileNo), i);
        }
        inOrderFiles_ = fileNo;
    }
}

std::vector<std::string> MemberFileSet::WriteChanged()
{
    std::vector<std::string> written;
    // Each file is replaced whole, but a run cut off between two leaves some changed and some not.
    RunMarker marker(folder_, runName_, runDetail_);
    if (std::count(changed_.begin(), changed_.end(), true) > 1) {
        try {
            marker.Begin();
        } catch (const FileError& e) {
            throw ImportWriteError(e, written);
        }
    }
    {
        FolderSyncBatch syncOnce;  // ends before the mark goes: the renames are durable first
        for (int n = 1; n <= 5; ++n) {
            if (!changed_[static_cast<std::size_t>(n - 1)]) continue;
            const std::string path = PathOf(n);
            try {
                WriteTextLines(path, files_[static_cast<std::size_t>(n - 1)].lines);
            } catch (const FileError& e) {
                // Nothing replaced yet: the folder is as it was. Otherwise the mark stays with the mix.
                if (written.empty()) marker.End();
                throw ImportWriteError(e, written);
            }
            written.push_back(path);
        }
    }
    marker.End();
    return written;
}

std::string KeyOfBandDate(std::string_view mmddyy)
{
    std::string d = PadRight(mmddyy, 6);
    return d.substr(4, 2) + d.substr(0, 4);
}

}  // namespace zelk
