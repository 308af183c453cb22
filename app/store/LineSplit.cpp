#include "store/LineSplit.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zelk {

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

}  // namespace zelk
