#include "store/Files.h"
#include "store/ReplaceHook.h"

#include "store/FileError.h"
#include "store/Text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <utility>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <climits>
#include <cstdio>
#include <cstring>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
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

// Bytes read by one call; a part is split right after it is read, while it is still in cache. Smaller
// parts keep more of it in the closer caches, but each costs a system call and a page-cache lookup: a
// member file took about a tenth longer to read into its line table in 256 KB parts than in 2 MB ones.
constexpr std::size_t ReadPart = std::size_t{2048} << 10;

// Reads the whole file into a buffer sized from its length: one allocation at most, none when the
// buffer already holds enough, unless the file grew since. reserve(used, n) makes room for n bytes,
// keeping the first used, and returns where they start; arrived(data, used, last) is told after each
// part (last: the file has ended) and stops the read by returning false.
template <class Reserve, class Arrived>
std::size_t ReadAll(const std::string& path, Reserve reserve, Arrived arrived)
{
    std::size_t length = 0;
    int fd = OpenForReading(path, length);
    // One byte more than the length, so a file read whole ends in a read of 0 without a regrowth.
    std::size_t capacity = length + 1;
    char* data = nullptr;
    std::size_t used = 0;
    try {
        data = reserve(0, capacity);
        for (;;) {
            if (used == capacity) {
                capacity = capacity * 2 + (1 << 16);
                data = reserve(used, capacity);
            }
            ssize_t n = ::read(fd, data + used, std::min(capacity - used, ReadPart));
            if (n < 0) {
                if (errno == EINTR) continue;
                throw FileError(FileError::Kind::ReadFailed, path, std::strerror(errno));
            }
            if (n == 0) {
                arrived(data, used, true);
                break;
            }
            used += static_cast<std::size_t>(n);
            if (!arrived(data, used, false)) break;
        }
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    return used;
}

}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    std::string out;
    out.resize(ReadAll(
        path,
        [&out](std::size_t, std::size_t n) {
            out.resize(n);
            return out.data();
        },
        [](const char*, std::size_t, bool) { return true; }));
    return out;
}

namespace {

// The CRs and the LFs among 64 bytes, one bit per byte.
struct EndBytes {
    std::uint64_t cr, lf;
};

struct PlainEndBytes {
    static EndBytes At(const char* p)
    {
#if defined(__SSE2__)
        EndBytes e{0, 0};
        for (int k = 0; k < 4; ++k) {
            __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
            e.cr |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\r'))))} << (16 * k);
            e.lf |= std::uint64_t{static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_set1_epi8('\n'))))} << (16 * k);
        }
        return e;
#else
        EndBytes e{0, 0};
        for (int k = 0; k < 64; ++k) {
            e.cr |= std::uint64_t{p[k] == '\r'} << k;
            e.lf |= std::uint64_t{p[k] == '\n'} << k;
        }
        return e;
#endif
    }
};

// How the splitter records a line: as a view, or as a span of the buffer it splits.
inline void Put(std::string_view& line, const char*, const char* from, std::size_t length) { line = {from, length}; }
inline void Put(LineSpan& line, const char* data, const char* from, std::size_t length)
{
    line = {static_cast<std::uint32_t>(from - data), static_cast<std::uint32_t>(length)};
}
inline std::size_t LengthOf(std::string_view line) { return line.size(); }
inline std::size_t LengthOf(const LineSpan& line) { return line.length; }
template <class Line>
void Append(std::vector<Line>& out, const char* data, const char* from, std::size_t length)
{
    Put(out.emplace_back(), data, from, length);
}

// Looks at the 64-byte blocks of data from block up to end, ending a line at every CR and at every LF
// that does not follow a CR: one bit a line, whatever its ends. Returns where it stopped, or npos once
// out holds limit lines and another would follow. The ends of a stretch of blocks are gathered first
// and the lines made from them after, so that neither loop keeps its state in memory.
template <class Bytes, class Line>
[[gnu::always_inline]] inline std::size_t SplitBlocks(const char* data, std::size_t block, std::size_t end,
                                                      std::size_t& startAt, std::vector<Line>& out,
                                                      std::size_t limit)
{
    constexpr std::size_t Stretch = 64;  // blocks
    std::uint32_t ends[Stretch * 64];      // from the stretch's first byte
    std::uint64_t crBefore = block > 0 && data[block - 1] == '\r';
    const char* from = data + startAt;     // the line being split
    while (block + 64 <= end) {
        const char* const base = data + block;
        const std::size_t stop = std::min(end - (end - block) % 64, block + Stretch * 64);
        std::size_t n = 0;
        for (; block < stop; block += 64) {
            const EndBytes e = Bytes::At(data + block);
            std::uint64_t bits = e.cr | (e.lf & ~((e.cr << 1) | crBefore));
            crBefore = e.cr >> 63;
            const auto offset = static_cast<std::uint32_t>(data + block - base);
            for (; bits != 0; bits &= bits - 1) ends[n++] = offset + static_cast<std::uint32_t>(std::countr_zero(bits));
        }
        const std::size_t had = out.size();
        const std::size_t room = limit - std::min(limit, had);
        const bool full = n > room;
        if (full) n = room;
        out.resize(had + n);
        Line* line = out.data() + had;
        for (std::size_t k = 0; k < n; ++k) {
            // Before end, the byte after a line end is there to look at.
            const char* at = base + ends[k];
            Put(line[k], data, from, static_cast<std::size_t>(at - from));
            from = at + 1 + (at[0] == '\r' && at[1] == '\n');
        }
        startAt = static_cast<std::size_t>(from - data);
        if (full) return std::string_view::npos;
    }
    return block;
}

template <class Line>
std::size_t SplitPlain(const char* data, std::size_t block, std::size_t end, std::size_t& start,
                       std::vector<Line>& out, std::size_t limit)
{
    return SplitBlocks<PlainEndBytes>(data, block, end, start, out, limit);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZELK_SPLIT_WIDE 1
// A member file is split at close to the speed it is read: the processor's widest compare where it has one.
struct Avx512EndBytes {
    [[gnu::target("avx512bw")]] static EndBytes At(const char* p)
    {
        const __m512i x = _mm512_loadu_si512(p);
        return {_mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\r')), _mm512_cmpeq_epi8_mask(x, _mm512_set1_epi8('\n'))};
    }
};

struct Avx2EndBytes {
    [[gnu::target("avx2")]] static std::uint64_t Bits(__m256i lo, __m256i hi, char c)
    {
        const __m256i v = _mm256_set1_epi8(c);
        return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(lo, v)))} |
               std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(hi, v)))} << 32;
    }
    [[gnu::target("avx2")]] static EndBytes At(const char* p)
    {
        const __m256i lo = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i hi = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32));
        return {Bits(lo, hi, '\r'), Bits(lo, hi, '\n')};
    }
};

// The bytes up to CR (line ends and the other control bytes) among [p, q), at least 64 of them; the
// loads stay inside, and those between the first and last 64 are aligned.
[[gnu::target("avx512bw")]] std::size_t LowBytes(const char* p, const char* q)
{
    const __m512i cr = _mm512_set1_epi8('\r');
    const char* a = p + (-reinterpret_cast<std::uintptr_t>(p) & 63);
    std::size_t n = 0;
    if (a > p)
        n += static_cast<std::size_t>(std::popcount(_mm512_cmple_epu8_mask(_mm512_loadu_si512(p), cr) &
                                                    ~(~std::uint64_t{0} << (a - p))));
    // Two counts side by side: with one, each block's count waits on the one before it.
    std::size_t m = 0;
    for (; a + 128 <= q; a += 128) {
        n += static_cast<std::size_t>(std::popcount(_mm512_cmple_epu8_mask(_mm512_load_si512(a), cr)));
        m += static_cast<std::size_t>(std::popcount(_mm512_cmple_epu8_mask(_mm512_load_si512(a + 64), cr)));
    }
    n += m;
    for (; a + 64 <= q; a += 64)
        n += static_cast<std::size_t>(std::popcount(_mm512_cmple_epu8_mask(_mm512_load_si512(a), cr)));
    if (a < q)
        n += static_cast<std::size_t>(std::popcount(_mm512_cmple_epu8_mask(_mm512_loadu_si512(q - 64), cr) &
                                                    (~std::uint64_t{0} << (64 - (q - a)))));
    return n;
}

// Takes up to count lines from start on while each is len bytes and then CR LF with no byte up to CR in
// it (those take the long way). Returns where the lines taken end.
template <class Line>
[[gnu::target("avx512bw")]] std::size_t SameLengthOneByOne(const char* data, std::size_t start, std::size_t len,
                                                           std::size_t count, std::vector<Line>& out)
{
    const std::size_t step = len + 2;
    const std::size_t whole = len / 64;
    const __mmask64 tail = len % 64 == 0 ? 0 : ~std::uint64_t{0} >> (64 - len % 64);
    const __m512i cr = _mm512_set1_epi8('\r');
    for (std::size_t n = 0; n < count; ++n) {
        const char* p = data + start;
        if (p[len] != '\r' || p[len + 1] != '\n') break;
        __mmask64 low = _mm512_mask_cmple_epu8_mask(tail, _mm512_maskz_loadu_epi8(tail, p + whole * 64), cr);
        for (std::size_t k = 0; k < whole; ++k)
            low = _kor_mask64(low, _mm512_cmple_epu8_mask(_mm512_loadu_si512(p + k * 64), cr));
        if (low != 0) break;
        Append(out, data, p, len);
        start += step;
    }
    return start;
}

// Records the count lines of len bytes and CR LF each from p on as spans of data, and tells whether
// every one of them ends in CR LF where it should.
template <class Line>
[[gnu::target("avx512bw,avx512vl,avx2")]] bool PutSameLength(const char* data, const char* p, std::size_t len,
                                                             std::size_t count, Line* line)
{
    constexpr std::uint16_t CrLf = 0x0A0D;  // as a little-endian load sees it
    const std::size_t step = len + 2;
    bool wrong = false;
    std::size_t n = 0;
    if constexpr (std::is_same_v<Line, LineSpan>) {
        if (len >= 2 && step < (std::size_t{1} << 27)) {
            // Eight lines at a time: the four bytes ending in each line's end in one gather, the eight
            // spans in one store.
            const __m256i lanes = _mm256_mullo_epi32(_mm256_set_epi32(7, 6, 5, 4, 3, 2, 1, 0),
                                                     _mm256_set1_epi32(static_cast<int>(step)));
            __m512i spans = _mm512_add_epi64(
                _mm512_set1_epi64(static_cast<long long>(static_cast<std::uint64_t>(p - data) | std::uint64_t{len} << 32)),
                _mm512_maskz_cvtepu32_epi64(0xFF, lanes));
            const __m512i eightSteps = _mm512_set1_epi64(static_cast<long long>(8 * step));
            __m256i ends = _mm256_setzero_si256();
            for (; n + 8 <= count; n += 8, p += 8 * step) {
                const __m256i last4 = _mm256_i32gather_epi32(reinterpret_cast<const int*>(p + len - 2), lanes, 1);
                ends = _mm256_or_si256(ends, _mm256_xor_si256(_mm256_srli_epi32(last4, 16), _mm256_set1_epi32(CrLf)));
                _mm512_storeu_si512(line + n, spans);
                spans = _mm512_add_epi64(spans, eightSteps);
            }
            wrong = !_mm256_testz_si256(ends, ends);
        }
    }
    for (; n < count; ++n, p += step) {
        std::uint16_t end;
        std::memcpy(&end, p + len, 2);
        wrong |= end != CrLf;
        Put(line[n], data, p, len);
    }
    return !wrong;
}

// Takes the lines from start on while each is len bytes and then CR LF, with no CR, LF or other control
// byte up to CR in it, at most room of them, none ending past end. Returns where the lines taken end.
// A run of such lines is taken a batch at a time: its bytes up to CR are counted in one aligned sweep,
// and when that is two a line and every line ends in CR LF, no line holds a line end.
template <class Line>
[[gnu::target("avx512bw,avx512vl,avx2")]] std::size_t SplitSameLength(const char* data, std::size_t start,
                                                                      std::size_t end, std::size_t len,
                                                                      std::size_t room, std::vector<Line>& out)
{
    constexpr std::size_t Batch = 64;  // lines: a member file's batch stays in the first-level cache
    const std::size_t step = len + 2;
    for (std::size_t fit = std::min((end - std::min(end, start)) / step, room); fit > 0;) {
        const std::size_t want = std::min(fit, Batch);
        const std::size_t bytes = want * step;
        const std::size_t had = out.size();
        out.resize(had + want);
        // The sweep first: it leaves the batch in cache for the checks of the line ends.
        if (bytes < 64 || LowBytes(data + start, data + start + bytes) != 2 * want ||
            !PutSameLength(data, data + start, len, want, out.data() + had)) {
            out.resize(had);
            return SameLengthOneByOne(data, start, len, want, out);
        }
        fit -= want;
        start += bytes;
    }
    return start;
}

template <class Line>
[[gnu::target("avx512bw,avx512vl,avx2")]] std::size_t SplitAvx512(const char* data, std::size_t block,
                                                                  std::size_t end, std::size_t& startAt,
                                                                  std::vector<Line>& out, std::size_t limit)
{
    // The lines of a member file are mostly as long as the one before: a run of them is tested in a few
    // compares a line, and the blocks only looked at one by one where that fails.
    constexpr std::size_t Probe = 4 * 64;
    for (;;) {
        if (startAt >= block && !out.empty()) {
            startAt = SplitSameLength(data, startAt, end, LengthOf(out.back()), limit - std::min(limit, out.size()), out);
            block = startAt;
        }
        if (block + 64 > end) return block;
        const std::size_t next = SplitBlocks<Avx512EndBytes>(data, block, std::min(end, block + Probe), startAt, out, limit);
        if (next == std::string_view::npos) return next;
        block = next;
    }
}

template <class Line>
[[gnu::target("avx2")]] std::size_t SplitAvx2(const char* data, std::size_t block, std::size_t end,
                                              std::size_t& start, std::vector<Line>& out, std::size_t limit)
{
    return SplitBlocks<Avx2EndBytes>(data, block, end, start, out, limit);
}
#endif

template <class Line>
using SplitFn = std::size_t (*)(const char*, std::size_t, std::size_t, std::size_t&, std::vector<Line>&, std::size_t);

bool Runs(SplitPath path)
{
#if defined(ZELK_SPLIT_WIDE)
    __builtin_cpu_init();
    if (path == SplitPath::Avx512) return __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vl");
    if (path == SplitPath::Avx2) return __builtin_cpu_supports("avx2");
#else
    if (path == SplitPath::Avx512 || path == SplitPath::Avx2) return false;
#endif
    return true;
}

template <class Line>
SplitFn<Line> SplitFor(SplitPath path)
{
    switch (path) {
#if defined(ZELK_SPLIT_WIDE)
    case SplitPath::Avx512: return SplitAvx512<Line>;
    case SplitPath::Avx2: return SplitAvx2<Line>;
#endif
    case SplitPath::Sse2: return SplitPlain<Line>;
    default: break;
    }
    if (Runs(SplitPath::Avx512)) return SplitFor<Line>(SplitPath::Avx512);
    if (Runs(SplitPath::Avx2)) return SplitFor<Line>(SplitPath::Avx2);
    return SplitPlain<Line>;
}

std::atomic<SplitPath> forcedPath{SplitPath::Widest};

// The lines of data[0, avail) from start on, as LineSplitter::Feed. The blocks stop before the last byte
// so far, so the byte after any line end they find is there to look at; a CR there may be the first half
// of a CR LF of the next part.
template <class Line>
bool FeedLines(const char* data, std::size_t avail, bool last, std::size_t& start, std::size_t& scanned,
               std::vector<Line>& out, std::size_t limit)
{
    const std::size_t end = avail == 0 ? 0 : avail - 1;
    static const SplitFn<Line> widest = SplitFor<Line>(SplitPath::Widest);
    const SplitPath forced = forcedPath.load(std::memory_order_relaxed);
    const SplitFn<Line> split = forced == SplitPath::Widest ? widest : SplitFor<Line>(forced);
    std::size_t block = split(data, scanned, end, start, out, limit);
    if (block == std::string_view::npos) return false;
    scanned = block;
    if (!last) return true;
    for (std::size_t i = block; i < avail; ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        if (i < start) continue;  // the LF of a CR LF already taken
        if (out.size() >= limit) return false;
        Append(out, data, data + start, i - start);
        start = i + 1 + (data[i] == '\r' && i + 1 < avail && data[i + 1] == '\n');
    }
    scanned = avail;
    if (start < avail) {
        if (out.size() >= limit) return false;
        Append(out, data, data + start, avail - start);
        start = avail;
    }
    return true;
}

}  // namespace

bool SplitPathRuns(SplitPath path) { return Runs(path); }

void ForceSplitPath(SplitPath path)
{
    if (!Runs(path)) throw std::invalid_argument("ForceSplitPath: the processor does not run this path");
    forcedPath.store(path, std::memory_order_relaxed);
}

bool LineSplitter::Feed(const char* data, std::size_t avail, bool last, std::vector<LineSpan>& out, std::size_t limit)
{
    if (avail > MaxSplitBytes) throw std::length_error("LineSplitter: more than MaxSplitBytes");
    return FeedLines(data, avail, last, start_, scanned_, out, limit);
}

bool SplitLineViews(std::string_view text, LineEnds ends, std::vector<std::string_view>& out, std::size_t limit)
{
    static_cast<void>(ends);  // one rule for every file
    std::size_t start = 0;
    std::size_t scanned = 0;
    return FeedLines(text.data(), text.size(), true, start, scanned, out, limit);
}

std::vector<std::string> SplitLines(std::string_view text, LineEnds ends)
{
    std::vector<std::string_view> views;
    SplitLineViews(text, ends, views);
    return {views.begin(), views.end()};
}

void LineTable::Load(const std::string& path, LineEnds ends, std::size_t maxLines,
                     const std::function<void(std::size_t first)>& arrived)
{
    static_cast<void>(ends);  // one rule for every file
    lines_.clear();
    bytes_ = 0;
    LineSplitter splitter;
    bool tooMany = false;
    try {
        bytes_ = ReadAll(
            path,
            [this, maxLines, &path](std::size_t used, std::size_t n) {
                if (n > MaxSplitBytes) throw FileError(FileError::Kind::ReadFailed, path, std::strerror(EFBIG));
                // Member lines are 244 columns; the guess only saves regrowing the table.
                if (used == 0) lines_.reserve(std::min(maxLines, n / 200 + 16));
                return buffer_.Reserve(used, n);
            },
            [&](const char* data, std::size_t used, bool last) {
                const std::size_t first = lines_.size();
                tooMany = !splitter.Feed(data, used, last, lines_, maxLines);
                if (!tooMany && lines_.size() > first && arrived) arrived(first);
                return !tooMany;
            });
    } catch (...) {
        lines_.clear();
        bytes_ = 0;
        throw;
    }
    if (tooMany) {
        lines_.clear();
        bytes_ = 0;
        throw FileError(FileError::Kind::TooManyLines, path);
    }
}

bool LineTable::LoadOrEmpty(const std::string& path, LineEnds ends, std::size_t maxLines,
                            const std::function<void(std::size_t first)>& arrived)
{
    try {
        Load(path, ends, maxLines, arrived);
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
constexpr std::size_t KeptBlocks = 12;  // COPY FILES holds ten member files and its output; up to ~75 MB idle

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

std::string_view ReadWholeFileInto(FileBuffer& out, const std::string& path)
{
    const std::size_t size = ReadAll(
        path, [&out](std::size_t used, std::size_t n) { return out.Reserve(used, n); },
        [](const char*, std::size_t, bool) { return true; });
    return {out.data(), size};
}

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

namespace {
template <class Lines>
std::string_view JoinInto(FileBuffer& out, const Lines& lines)
{
    std::size_t size = JoinedSize(lines);
    char* p = out.Reserve(0, size);
    JoinLinesAt(p, lines);
    return {p, size};
}
}  // namespace

std::string_view JoinCrLfInto(FileBuffer& out, std::span<const std::string_view> lines) { return JoinInto(out, lines); }
namespace {
// A table's lines and their ends are every byte it read, so when the lines joined with CR LF take as
// many bytes as were read, every line ended in CR LF and the join is those bytes as they are.
bool JoinsToItsBytes(const LineTable& lines) { return JoinedSize(lines) == lines.Bytes().size(); }
}  // namespace

std::string_view JoinCrLfInto(FileBuffer& out, const LineTable& lines)
{
    if (!JoinsToItsBytes(lines)) return JoinInto(out, lines);
    const std::string_view bytes = lines.Bytes();
    char* p = out.Reserve(0, bytes.size());
    if (!bytes.empty()) std::memcpy(p, bytes.data(), bytes.size());
    return {p, bytes.size()};
}

std::string JoinCrLf(std::span<const std::string_view> lines) { return JoinLines(lines); }

void WriteLineViews(const std::string& path, std::span<const std::string_view> lines)
{
    FileBuffer joined;  // a kept block: no fresh memory to fault in and clear for each file
    WriteFileAtomic(path, JoinCrLfInto(joined, lines));
}

void WriteLineTable(const std::string& path, const LineTable& lines)
{
    if (JoinsToItsBytes(lines)) return WriteFileAtomic(path, lines.Bytes());
    FileBuffer joined;
    WriteFileAtomic(path, JoinCrLfInto(joined, lines));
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

thread_local FolderSyncBatch* currentBatch = nullptr;

}  // namespace

FolderSyncBatch::FolderSyncBatch() : outer_(std::exchange(currentBatch, this)) {}

FolderSyncBatch::~FolderSyncBatch()
{
    currentBatch = outer_;
    for (const std::string& folder : folders_) SyncFolder(folder);
}

void FolderSyncBatch::Add(const std::string& folder)
{
    if (std::find(folders_.begin(), folders_.end(), folder) != folders_.end()) return;
    try {
        folders_.push_back(folder);
    } catch (const std::bad_alloc&) {
        SyncFolder(folder);  // a rename already made is never left unsynced
    }
}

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

void (*AfterReplace)(const std::string& target) = nullptr;

void CommitStaged(const StagedFile& staged)
{
    if (::rename(staged.temp.c_str(), staged.target.c_str()) != 0) {
        int err = errno;
        ::unlink(staged.temp.c_str());
        throw FileError(FileError::Kind::WriteFailed, staged.path, std::strerror(err));
    }
    if (FolderSyncBatch* batch = currentBatch) batch->Add(ParentOf(staged.target));
    else SyncFolder(ParentOf(staged.target));
    if (AfterReplace) AfterReplace(staged.target);
}

void DiscardStaged(const StagedFile& staged) noexcept
{
    if (!staged.temp.empty()) ::unlink(staged.temp.c_str());
}

void CommitAllStaged(const std::vector<StagedFile>& staged, std::size_t& placed)
{
    FolderSyncBatch syncOnce;
    for (placed = 0; placed < staged.size(); ++placed) {
        try {
            CommitStaged(staged[placed]);
        } catch (const FileError&) {
            for (std::size_t j = placed + 1; j < staged.size(); ++j) DiscardStaged(staged[j]);
            throw;
        }
    }
}

void WriteFileAtomic(const std::string& path, std::string_view bytes) { CommitStaged(StageFile(path, bytes)); }

void WriteTextLines(const std::string& path, const std::vector<std::string>& lines)
{
    FileBuffer joined;  // a kept block, as for a line table: fresh memory would be faulted in on every call
    WriteFileAtomic(path, JoinInto(joined, lines));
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
