#include "import/MemberTables.h"

#include "store/MemberLine.h"
#include "store/RunMarker.h"

#include <algorithm>
#include <cstring>

namespace zelk {

MemberTables::MemberTables(std::string folder) : folder_(std::move(folder)) {}

std::string MemberTables::PathOf(int fileNo) const { return FindFile(folder_, MemberFileName(fileNo)); }

MemberTables::File& MemberTables::Load(int fileNo)
{
    File& f = Table(fileNo);
    if (!f.loaded) {
        f.existed = f.read.LoadOrEmpty(PathOf(fileNo));
        f.lines = f.read.Views();
        f.loaded = true;
    }
    return f;
}

const std::vector<std::string_view>& MemberTables::Lines(int fileNo) { return Load(fileNo).lines; }

std::optional<std::size_t> MemberTables::Find(int fileNo, std::string_view call11)
{
    File& f = Load(fileNo);
    if (!f.indexed) {
        f.index.Reserve(f.lines.size() + 1024);
        for (std::size_t i = 0; i < f.lines.size(); ++i)
            f.index.Add(CallKeyOf(f.lines[i]), static_cast<std::uint8_t>(fileNo), i);
        f.indexed = true;
    }
    const CallSlot* s = f.index.Find(CallKeyOf(call11));
    if (!s) return std::nullopt;
    return s->line - 1;
}

std::string_view MemberTables::Keep(std::string_view line)
{
    if (blocks_.empty() || blockSize_ - blockUsed_ < line.size()) {
        // A first block of 32 KB, each next one twice the last up to 1 MB: a run that changes a few lines
        // need not take and fault in a megabyte, one that rewrites a whole file still copies into few blocks.
        const std::size_t next = blocks_.empty() ? std::size_t{32} << 10 : std::min(2 * blockSize_, std::size_t{1} << 20);
        blockSize_ = std::max(line.size(), next);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    blockUsed_ += line.size();
    return {at, line.size()};
}

void MemberTables::Replace(int fileNo, std::size_t index, std::string_view line)
{
    File& f = Load(fileNo);
    std::string_view& old = f.lines[index];
    const std::string_view bytes = f.read.Bytes();
    // A line of the same length that still lies in the file's own buffer is overwritten there: most
    // rebuilt lines keep their length, and fresh memory for each costs more than the rebuild.
    if (old.size() == line.size() && !line.empty() && old.data() >= bytes.data() &&
        old.data() + old.size() <= bytes.data() + bytes.size()) {
        std::memmove(const_cast<char*>(old.data()), line.data(), line.size());
        return;
    }
    old = Keep(line);
}

void MemberTables::Append(int fileNo, std::string_view line)
{
    File& f = Load(fileNo);
    if (f.lines.size() >= MaxLines)
        throw FileError(FileError::Kind::TooManyLines, PathOf(fileNo), "with the new members");
    const std::string_view kept = Keep(line);
    if (f.indexed) {
        f.index.Reserve(f.lines.size() + 1);
        f.index.Add(CallKeyOf(kept), static_cast<std::uint8_t>(fileNo), f.lines.size());
    }
    f.lines.push_back(kept);
    f.appended = true;
    f.changed = true;
}

std::vector<std::string> MemberTables::WriteChanged()
{
    int writes = 0;
    for (int n = 1; n <= 5; ++n)
        if (Writes(Table(n))) {
            CheckReplaceable(PathOf(n));
            ++writes;
        }
    std::vector<std::string> written;
    // Each file is replaced whole, but a run cut off between two leaves some changed and some not.
    RunMarker marker(folder_, runName_, runDetail_);
    if (writes > 1) marker.Begin();
    {
        FolderSyncBatch syncOnce;  // ends before the mark goes: the renames are durable first
        for (int n = 1; n <= 5; ++n) {
            const File& f = Table(n);
            if (!Writes(f)) continue;
            const std::string path = PathOf(n);
            try {
                WriteLineViews(path, f.lines);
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

}  // namespace zelk
