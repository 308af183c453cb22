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
    File& f = Table(fileNo);
    if (!f.loaded) {
        const std::string path = PathOf(fileNo);
        f.existed = f.read.LoadOrEmpty(path);
        // Refused as it is read, so that the run stops before its first write and says which file.
        CheckMemberLines(path, f.read);
        f.lines = f.read.Views();
        f.loaded = true;
    }
    return f;
}

const std::vector<std::string_view>& MemberFileSet::Lines(int fileNo) { return Load(fileNo).lines; }

char* MemberFileSet::KeepRoom(std::size_t size)
{
    if (blocks_.empty() || blockSize_ - blockUsed_ < size) {
        // A first block of 32 KB, each next one twice the last up to 1 MB: a run that changes a few lines
        // need not take and fault in a megabyte, one that rewrites a whole file still copies into few blocks.
        const std::size_t next = blocks_.empty() ? std::size_t{32} << 10 : std::min(2 * blockSize_, std::size_t{1} << 20);
        blockSize_ = std::max(size, next);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
        blockUsed_ = 0;
    }
    char* at = blocks_.back().get() + blockUsed_;
    blockUsed_ += size;
    return at;
}

std::string_view MemberFileSet::Keep(std::string_view line)
{
    char* at = KeepRoom(line.size());
    if (!line.empty()) std::memcpy(at, line.data(), line.size());
    return {at, line.size()};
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

void MemberFileSet::Replace(int fileNo, std::size_t index, std::string_view line)
{
    File& f = Load(fileNo);
    std::string_view& old = f.lines[index];
    // A line of the same length is overwritten where it lies (the read buffer or a kept copy, both the
    // set's own): most rebuilt lines keep their length, and fresh memory for each costs more than the rebuild.
    if (old.size() == line.size()) {
        if (!line.empty()) std::memmove(const_cast<char*>(old.data()), line.data(), line.size());
        return;
    }
    old = Keep(line);
    f.moved = true;
}

void MemberFileSet::Append(int fileNo, std::string_view line)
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
    f.moved = true;
    f.changed = true;
}

bool MemberFileSet::FindsNothingFor(std::string_view call11) const
{
    return call11.size() != 11 || IsBlankCall(call11);
}

std::optional<std::size_t> MemberFileSet::Find(int fileNo, std::string_view call11)
{
    if (FindsNothingFor(call11)) return std::nullopt;
    File& f = Load(fileNo);
    if (!f.indexed) {
        // Room for the members a roster run adds without growing the table.
        f.index.Reserve(f.lines.size() + 1024);
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            if (i + IndexAhead < f.lines.size()) f.index.Prefetch(CallKeyOf(f.lines[i + IndexAhead]));
            f.index.Add(CallKeyOf(f.lines[i]), static_cast<std::uint8_t>(fileNo), i);
        }
        f.indexed = true;
    }
    const CallSlot* s = f.index.Find(CallKeyOf(call11));
    if (!s) return std::nullopt;
    return s->line - 1;
}

std::optional<MemberFileSet::Found> MemberFileSet::FindInOrder(std::string_view call11)
{
    if (FindsNothingFor(call11)) return std::nullopt;
    const auto call = CallKeyOf(call11);
    for (;;) {
        // Entries of an earlier file were added first and are never replaced, so a hit is the first.
        if (const CallSlot* s = inOrder_.Find(call)) return Found{s->fileNo, s->line - 1};
        if (inOrderFiles_ == 5) return std::nullopt;
        const int fileNo = inOrderFiles_ + 1;
        File& f = Load(fileNo);
        std::size_t entries = f.lines.size();
        for (int n = 1; n < fileNo; ++n) entries += Table(n).lines.size();
        inOrder_.Reserve(entries);
        for (std::size_t i = 0; i < f.lines.size(); ++i) {
            if (i + IndexAhead < f.lines.size()) inOrder_.Prefetch(CallKeyOf(f.lines[i + IndexAhead]));
            inOrder_.Add(CallKeyOf(f.lines[i]), static_cast<std::uint8_t>(fileNo), i);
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
    const File& f = Table(fileNo);
    if (f.indexed && call11.size() == 11) f.index.Prefetch(CallKeyOf(call11));
}

void MemberFileSet::PrefetchLine(int fileNo, std::size_t index) const
{
    const File& f = Table(fileNo);
    if (index < f.lines.size()) __builtin_prefetch(&f.lines[index]);
}

void MemberFileSet::PrefetchColumn(int fileNo, std::size_t index, std::size_t col) const
{
    const File& f = Table(fileNo);
    if (index < f.lines.size() && col >= 1) __builtin_prefetch(f.lines[index].data() + col - 1);
}

std::vector<std::string> MemberFileSet::WriteChanged()
{
    // A file the user may not write stops the run here, before any file is replaced: found only at its
    // turn, it would leave the files before it rewritten and the rest not.
    int writes = 0;
    for (int n = 1; n <= 5; ++n)
        if (Writes(Table(n))) {
            CheckReplaceable(PathOf(n));
            ++writes;
        }
    std::vector<std::string> written;
    // Each file is replaced whole, but a run cut off between two leaves some changed and some not.
    RunMarker marker(folder_, runName_, runDetail_);
    if (writes > 1) {
        try {
            marker.Begin();
        } catch (const FileError& e) {
            throw ImportWriteError(e, written);
        }
    }
    {
        FolderSyncBatch syncOnce;  // ends before the mark goes: the renames are durable first
        for (int n = 1; n <= 5; ++n) {
            const File& f = Table(n);
            if (!Writes(f)) continue;
            const std::string path = PathOf(n);
            try {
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
