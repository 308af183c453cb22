#include "db/Files.h"

#include "db/FileError.h"
#include "db/Text.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

namespace {

std::string ParentOf(std::string_view path)
{
    auto slash = path.find_last_of('/');
    if (slash == std::string_view::npos) return ".";
    if (slash == 0) return "/";
    return std::string(path.substr(0, slash));
}

FileError OpenError(const std::string& path, int err)
{
    if (err == ENOENT) {
        return FolderExists(ParentOf(path)) ? FileError(FileError::Kind::NotFound, path)
                                            : FileError(FileError::Kind::PathNotFound, path);
    }
    if (err == ENOTDIR) return FileError(FileError::Kind::PathNotFound, path);
    return FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
}

bool WriteAll(int fd, std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name)
{
    if (folder.empty()) return std::string(name);
    std::string out(folder);
    if (out.back() != '/') out += '/';
    out += name;
    return out;
}

std::string FindFile(std::string_view folder, std::string_view name)
{
    std::string exact = JoinPath(folder, name);
    if (FileExists(exact)) return exact;
    std::string dirPath = folder.empty() ? "." : std::string(folder);
    DIR* dir = ::opendir(dirPath.c_str());
    if (!dir) return exact;
    std::string want = Upper(name);
    std::string found;
    while (dirent* e = ::readdir(dir)) {
        if (Upper(e->d_name) == want) {
            std::string candidate = JoinPath(folder, e->d_name);
            if (FileExists(candidate)) {
                found = candidate;
                break;
            }
        }
    }
    ::closedir(dir);
    return found.empty() ? exact : found;
}

std::string ResolvePath(std::string_view path)
{
    std::string p(path);
    if (FileExists(p)) return p;
    auto slash = p.find_last_of('/');
    if (slash == std::string::npos) return FindFile("", p);
    return FindFile(p.substr(0, slash == 0 ? 1 : slash), p.substr(slash + 1));
}

bool FileExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

int OpenForReading(const std::string& path, std::size_t& size)
{
    // A read that stamps the access time dirties the inode, and a sort reading the next file while the
    // last one is being synced then waits on that sync; only the file's owner may skip the stamp.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOATIME);
    if (fd < 0 && errno == EPERM) fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw OpenError(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        int err = errno;
        ::close(fd);
        throw FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
    }
    if (S_ISDIR(st.st_mode)) {
        ::close(fd);
        throw FileError(FileError::Kind::ReadFailed, path, "is a folder");
    }
    size = st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    return fd;
}

// Reads the whole file into a buffer sized from its length: one allocation at most, none when the
// buffer already holds enough, unless the file grew since. reserve(used, n) makes room for n bytes,
// keeping the first used, and returns where they start.
template <class Reserve>
std::size_t ReadAll(const std::string& path, Reserve reserve)
{
    std::size_t length = 0;
    int fd = OpenForReading(path, length);
    // One byte more than the length, so a file read whole ends in a read of 0 without a regrowth.
    std::size_t capacity = length + 1;
    char* data = reserve(0, capacity);
    std::size_t used = 0;
    for (;;) {
        if (used == capacity) {
            capacity = capacity * 2 + (1 << 16);
            data = reserve(used, capacity);
        }
        ssize_t n = ::read(fd, data + used, capacity - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            throw FileError(FileError::Kind::ReadFailed, path, std::strerror(err));
        }
        if (n == 0) break;
        used += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return used;
}

}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::string out;
    out.resize(ReadAll(path, [&out](std::size_t, std::size_t n) {
        out.resize(n);
        return out.data();
    }));
    return out;
}

namespace {

// Where each of the 64 bytes from p equals a or b, one bit per byte.
inline std::uint64_t MatchMask(const char* p, char a, char b)
{
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    std::uint64_t mask = 0;
    for (int k = 0; k < 4; ++k) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
        auto m = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, va), _mm_cmpeq_epi8(x, vb))));
        mask |= std::uint64_t{m} << (16 * k);
    }
    return mask;
#else
    std::uint64_t mask = 0;
    for (int k = 0; k < 64; ++k)
        if (p[k] == a || p[k] == b) mask |= std::uint64_t{1} << k;
    return mask;
#endif
}

}  // namespace

bool SplitLineViews(std::string_view text, LineEnds ends, std::vector<std::string_view>& out, std::size_t limit)
{
    static_cast<void>(ends);  // one rule for every file
    // Every byte that may end a line is found 64 at a time, and only those are looked at one by one:
    // a member file is split at close to the speed it is read.
    const char* const data = text.data();
    const std::size_t size = text.size();
    const char lf = '\n';
    std::size_t start = 0;
    auto endAt = [&](std::size_t i) {
        if (i < start) return true;  // the LF of a CR LF already taken
        if (out.size() >= limit) return false;
        out.emplace_back(data + start, i - start);
        start = i + 1;
        if (data[i] == '\r' && start < size && data[start] == '\n') ++start;
        return true;
    };
    std::size_t block = 0;
    for (; block + 64 <= size; block += 64) {
        for (std::uint64_t mask = MatchMask(data + block, '\r', lf); mask != 0; mask &= mask - 1)
            if (!endAt(block + static_cast<std::size_t>(std::countr_zero(mask)))) return false;
    }
    for (std::size_t i = block; i < size; ++i)
        if ((data[i] == '\r' || data[i] == lf) && !endAt(i)) return false;
    if (start < size) {
        if (out.size() >= limit) return false;
        out.emplace_back(data + start, size - start);
    }
    return true;
}

std::vector<std::string> SplitLines(std::string_view text, LineEnds ends)
{
    std::vector<std::string_view> views;
    SplitLineViews(text, ends, views);
    return {views.begin(), views.end()};
}

void LineTable::Load(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    lines_.clear();
    bytes_ = 0;
    bytes_ = ReadAll(path, [this](std::size_t used, std::size_t n) { return buffer_.Reserve(used, n); });
    // Member lines are 244 columns; the guess only saves regrowing the table.
    lines_.reserve(std::min(maxLines, bytes_ / 200 + 16));
    if (!SplitLineViews(Bytes(), ends, lines_, maxLines)) {
        lines_.clear();
        bytes_ = 0;
        throw FileError(FileError::Kind::TooManyLines, path);
    }
}

bool LineTable::LoadOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    try {
        Load(path, ends, maxLines);
        return true;
    } catch (const FileError& e) {
        if (e.kind() != FileError::Kind::NotFound) throw;
        lines_.clear();
        bytes_ = 0;
        return false;
    }
}

LineTable ReadLineTable(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    LineTable table;
    table.Load(path, ends, maxLines);
    return table;
}

LineTable ReadLineTableOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    LineTable table;
    table.LoadOrEmpty(path, ends, maxLines);
    return table;
}

std::vector<std::string> ReadTextLines(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    return ReadLineTable(path, ends, maxLines).Strings();
}

std::vector<std::string> ReadTextLinesOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines)
{
    return ReadLineTableOrEmpty(path, ends, maxLines).Strings();
}

namespace {

constexpr std::size_t HugePage = std::size_t{2} << 20;
constexpr std::size_t MaxKeptBlock = std::size_t{32} << 20;
constexpr std::size_t KeptBlocks = 3;  // a sort holds one file read and two written

struct Block {
    char* data = nullptr;
    std::size_t capacity = 0;
};

std::mutex keptMutex;
std::array<Block, KeptBlocks> kept;

// A kept block of at least n bytes (the smallest such), or none.
Block TakeKept(std::size_t n)
{
    std::lock_guard lock(keptMutex);
    Block* best = nullptr;
    for (Block& b : kept)
        if (b.data && b.capacity >= n && (!best || b.capacity < best->capacity)) best = &b;
    if (!best) return {};
    return std::exchange(*best, Block{});
}

void Release(Block block)
{
    if (!block.data) return;
    if (block.capacity >= HugePage && block.capacity <= MaxKeptBlock) {
        std::lock_guard lock(keptMutex);
        Block* slot = nullptr;  // an empty place, else the smallest block kept
        for (Block& b : kept) {
            if (!b.data) {
                slot = &b;
                break;
            }
            if (!slot || b.capacity < slot->capacity) slot = &b;
        }
        if (!slot->data || slot->capacity < block.capacity) std::swap(*slot, block);  // keep the larger
    }
    std::free(block.data);
}

Block Allocate(std::size_t n)
{
    if (n >= HugePage / 2) {
        if (Block b = TakeKept(n); b.data) return b;
        Block b;
        b.capacity = (n + HugePage - 1) / HugePage * HugePage;
        void* p = nullptr;
        if (::posix_memalign(&p, HugePage, b.capacity) != 0) throw std::bad_alloc();
        ::madvise(p, b.capacity, MADV_HUGEPAGE);  // a hint: without huge pages it is plain memory
        b.data = static_cast<char*>(p);
        return b;
    }
    void* p = std::malloc(n > 0 ? n : 1);
    if (!p) throw std::bad_alloc();
    return {static_cast<char*>(p), n};
}

}  // namespace

void ReleaseKeptFileBuffers()
{
    std::lock_guard lock(keptMutex);
    for (Block& b : kept) std::free(std::exchange(b, Block{}).data);
}

FileBuffer::FileBuffer(FileBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0))
{
}

FileBuffer& FileBuffer::operator=(FileBuffer&& other) noexcept
{
    if (this != &other) {
        Release({data_, capacity_});
        data_ = std::exchange(other.data_, nullptr);
        capacity_ = std::exchange(other.capacity_, 0);
    }
    return *this;
}

FileBuffer::~FileBuffer() { Release({data_, capacity_}); }

char* FileBuffer::Reserve(std::size_t used, std::size_t n)
{
    if (n <= capacity_) return data_;
    Block b = Allocate(n);
    if (used > 0) std::memcpy(b.data, data_, used);
    Release({data_, capacity_});
    data_ = b.data;
    capacity_ = b.capacity;
    return data_;
}

namespace {
template <class Lines>
void JoinLinesAt(char* p, const Lines& lines)
{
    for (const auto& l : lines) {
        if (!l.empty()) std::memcpy(p, l.data(), l.size());
        p += l.size();
        *p++ = '\r';
        *p++ = '\n';
    }
}

template <class Lines>
std::size_t JoinedSize(const Lines& lines)
{
    std::size_t size = 0;
    for (const auto& l : lines) size += l.size() + 2;
    return size;
}

template <class Lines>
std::string JoinLines(const Lines& lines)
{
    std::string out(JoinedSize(lines), '\0');
    JoinLinesAt(out.data(), lines);
    return out;
}
}  // namespace

std::string_view JoinCrLfInto(FileBuffer& out, std::span<const std::string_view> lines)
{
    std::size_t size = JoinedSize(lines);
    char* p = out.Reserve(0, size);
    JoinLinesAt(p, lines);
    return {p, size};
}

std::string JoinCrLf(std::span<const std::string_view> lines) { return JoinLines(lines); }

void WriteLineViews(const std::string& path, std::span<const std::string_view> lines)
{
    WriteFileAtomic(path, JoinLines(lines));
}

std::string JoinCrLf(const std::vector<std::string>& lines) { return JoinLines(lines); }

namespace {

FileError WriteError(const std::string& path, int err)
{
    if (err == ENOENT || err == ENOTDIR) return FileError(FileError::Kind::PathNotFound, path);
    return FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
}

// Makes a rename or removal in folder survive a power cut, not only a killed process.
void SyncFolder(const std::string& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Gives the new file the old one's owner, group and permission bits. The owner can only be given by a
// privileged process; the group where the user belongs to it. Owner first: a change of owner clears
// the set-id bits that the mode then puts back.
void KeepOwnerAndMode(int fd, const struct stat& old)
{
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // Another user's group: the file gets the user's own, as any new file would.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

}  // namespace

std::string WriteTarget(const std::string& path)
{
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string link(PATH_MAX + 1, '\0');
        ssize_t n = ::readlink(p.c_str(), link.data(), link.size());
        if (n < 0) throw FileError(FileError::Kind::WriteFailed, path, std::strerror(errno));
        if (static_cast<std::size_t>(n) >= link.size())
            throw FileError(FileError::Kind::WriteFailed, path, std::strerror(ENAMETOOLONG));
        link.resize(static_cast<std::size_t>(n));
        p = !link.empty() && link.front() == '/' ? link : JoinPath(ParentOf(p), link);
    }
    throw FileError(FileError::Kind::WriteFailed, path, std::strerror(ELOOP));
}

namespace {

// The checks before a rewrite; old receives the replaced file's state, when there is one.
bool CheckTarget(const std::string& path, const std::string& target, struct stat& old)
{
    if (::stat(target.c_str(), &old) != 0) return false;
    if (S_ISDIR(old.st_mode)) throw FileError(FileError::Kind::WriteFailed, path, "is a folder");
    // Renaming over a file needs only the folder's permission: the file's own is asked here.
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) throw WriteError(path, errno);
    return true;
}

}  // namespace

void CheckReplaceable(const std::string& path)
{
    struct stat old {};
    CheckTarget(path, WriteTarget(path), old);
}

StagedFile StageFile(const std::string& path, std::string_view bytes)
{
    static unsigned long sequence = 0;
    StagedFile staged{path, WriteTarget(path), {}};
    struct stat old {};
    const bool replacing = CheckTarget(path, staged.target, old);
    staged.temp = staged.target + ".zelk-tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++sequence);

    // O_EXCL: a name someone placed there (a link above all) is never written through.
    int fd = ::open(staged.temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) throw WriteError(path, errno);
    if (replacing) KeepOwnerAndMode(fd, old);
    bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(staged.temp.c_str());
        throw FileError(FileError::Kind::WriteFailed, path, std::strerror(err));
    }
    return staged;
}

void CommitStaged(const StagedFile& staged)
{
    if (::rename(staged.temp.c_str(), staged.target.c_str()) != 0) {
        int err = errno;
        ::unlink(staged.temp.c_str());
        throw FileError(FileError::Kind::WriteFailed, staged.path, std::strerror(err));
    }
    SyncFolder(ParentOf(staged.target));
}

void DiscardStaged(const StagedFile& staged) noexcept
{
    if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) { CommitStaged(StageFile(path, bytes)); }

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    WriteFileAtomic(path, JoinCrLf(lines));
}

void AppendTextLine(const std::string& path, std::string_view line)
{
    std::string bytes;
    try {
        bytes = ReadWholeFile(path);
    } catch (const FileError& e) {
        if (e.kind() != FileError::Kind::NotFound) throw;
    }
    // A last line without its line end would otherwise swallow the new one.
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n') bytes += "\r\n";
    bytes.append(line);
    bytes += "\r\n";
    WriteFileAtomic(path, bytes);
}

long TemporaryOwner(std::string_view name)
{
    for (std::string_view mark : {std::string_view(".zelk-tmp-"), std::string_view(".zelk-copy-")}) {
        auto at = name.rfind(mark);
        if (at == std::string_view::npos || at == 0) continue;
        std::string_view rest = name.substr(at + mark.size());
        auto dash = rest.find('-');
        std::string_view pid = rest.substr(0, dash);
        std::string_view seq = dash == std::string_view::npos ? std::string_view() : rest.substr(dash + 1);
        auto digits = [](std::string_view d) {
            if (d.empty() || d.size() > 10) return false;
            for (char c : d)
                if (c < '0' || c > '9') return false;
            return true;
        };
        if (!digits(pid) || (dash != std::string_view::npos && !digits(seq))) return 0;
        long owner = std::stol(std::string(pid));
        return owner > 0 && owner <= INT_MAX ? owner : 0;
    }
    return 0;
}

void RemoveStaleTemporaries(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    std::vector<std::string> stale;
    const long self = ::getpid();
    while (dirent* e = ::readdir(dir)) {
        long owner = TemporaryOwner(e->d_name);
        if (owner == 0) continue;
        // Our own id at start is a leftover of an earlier run that had the same id.
        bool running = owner != self && (::kill(static_cast<pid_t>(owner), 0) == 0 || errno == EPERM);
        if (!running) stale.push_back(JoinPath(folder, e->d_name));
    }
    ::closedir(dir);
    for (const std::string& path : stale) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    if (!stale.empty()) SyncFolder(folder);
}

}  // namespace zelk
