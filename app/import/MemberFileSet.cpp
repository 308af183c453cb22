#include "import/MemberFileSet.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"
#include "store/Text.h"

#include <algorithm>
#include <cstring>

namespace zelk {

namespace {
// Each call lands in a slot of a table larger than the caches: the slot of a call this many lines on is
// fetched while one is added.
constexpr std::size_t IndexAhead = 16;
}  // namespace

MemberFileSet::MemberFileSet(std::string folder) : folder_(std::move(folder)) {}

std::string MemberFileSet::PathOf(int fileNo) const { return FindFile(folder_, MemberFileName(fileNo)); }

MemberFileSet::File& MemberFileSet::Load(int fileNo)
{
    File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (!f.loaded) {
        f.read.LoadOrEmpty(PathOf(fileNo));
        f.lines = f.read.Views();
        f.loaded = true;
    }
    return f;
}

const std::vector<std::string_view>& MemberFileSet::Lines(int fileNo) { return Load(fileNo).lines; }

char* MemberFileSet::KeepRoom(std::size_t size)
{
    if (blocks_.empty() || blockSize_ - blockUsed_ < size) {
        blockSize_ = std::max<std::size_t>(size, std::size_t{1} << 20);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    blockUsed_ += size;
    return at;
}

void MemberFileSet::SetColumns(int fileNo, std::size_t index, std::size_t col, std::string_view text, std::size_t padTo)
{
    File& f = Load(fileNo);
    std::string_view& line = f.lines[index];
    const std::size_t width = std::max({line.size(), padTo, col == 0 ? 0 : col - 1 + text.size()});
    if (width > line.size()) {
        char* room = KeepRoom(width);
        if (!line.empty()) std::memcpy(room, line.data(), line.size());
        std::memset(room + line.size(), ' ', width - line.size());
        line = {room, width};
        f.moved = true;
    }
    // The line is the set's own memory: its bytes in the read buffer, or a kept copy.
    if (col != 0 && !text.empty()) std::memcpy(const_cast<char*>(line.data()) + col - 1, text.data(), text.size());
}

std::optional<std::size_t> MemberFileSet::Find(int fileNo, std::string_view call11)
{
    if (call11.size() != 11 || IsBlankCall(call11)) return std::nullopt;
    File& f = Load(fileNo);
    if (!f.indexed) {
        f.index.Reserve(f.lines.size());
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            if (i + IndexAhead < f.lines.size()) f.index.Prefetch(CallKeyOf(f.lines[i + IndexAhead]));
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
            if (i + IndexAhead < f.lines.size()) inOrder_.Prefetch(CallKeyOf(f.lines[i + IndexAhead]));
            const auto lineCall = CallKeyOf(f.lines[i]);
            if (!IsBlankCall(std::string_view(lineCall.data(), lineCall.size())))
                inOrder_.Add(lineCall, static_cast<std::uint8_t>(fileNo), i);
        }
        inOrderFiles_ = fileNo;
    }
}

void MemberFileSet::Prefetch(std::string_view call11) const
{
    if (call11.size() == 11) inOrder_.Prefetch(CallKeyOf(call11));
}

void MemberFileSet::Prefetch(int fileNo, std::string_view call11) const
{
    const File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (f.indexed && call11.size() == 11) f.index.Prefetch(CallKeyOf(call11));
}

void MemberFileSet::PrefetchLine(int fileNo, std::size_t index) const
{
    const File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (index < f.lines.size()) __builtin_prefetch(&f.lines[index]);
}

void MemberFileSet::PrefetchColumn(int fileNo, std::size_t index, std::size_t col) const
{
    const File& f = files_[static_cast<std::size_t>(fileNo - 1)];
    if (index < f.lines.size() && col >= 1) __builtin_prefetch(f.lines[index].data() + col - 1);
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
                const File& f = files_[static_cast<std::size_t>(n - 1)];
                if (f.moved) WriteLineViews(path, f.lines);
                else WriteLineTable(path, f.read);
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
