#include "db/MemberSort.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"
#include "store/Text.h"

#include <algorithm>
#include <functional>
#include <future>
#include <utility>

namespace zelk {

namespace {

class Fenwick {
public:
    explicit Fenwick(std::size_t n) : own_(n + 1, 0), t_(own_) {}
    // Over memory kept by the caller, cleared to n + 1 zeros.
    Fenwick(std::size_t n, std::vector<int>& memory) : t_(memory) { t_.assign(n + 1, 0); }
    void Add(std::size_t i, int v)  // 0-based
    {
        for (++i; i < t_.size(); i += i & (~i + 1)) t_[i] += v;
    }
    // Every position holding 1, built in O(n).
    void Fill()
    {
        for (std::size_t i = 1; i < t_.size(); ++i) t_[i] = static_cast<int>(i & (~i + 1));
    }
    int Prefix(std::size_t n) const  // sum of [0, n)
    {
        int s = 0;
        for (; n > 0; n -= n & (~n + 1)) s += t_[n];
        return s;
    }
    // 0-based index of the (k+1)-th position holding 1, which then holds 0: one binary descent, which
    // takes one from every node it passes on the left, as those are the nodes that cover the position.
    // Branch-free, as which way it goes cannot be predicted.
    std::size_t TakeKth(int k)
    {
        std::size_t pos = 0;
        std::size_t step = 1;
        while (step * 2 < t_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            const std::size_t next = pos + step;
            if (next >= t_.size()) continue;
            const int v = t_[next];
            const bool right = v <= k;
            pos = right ? next : pos;
            k -= right ? v : 0;
            t_[next] = v - (right ? 0 : 1);
        }
        return pos;
    }

private:
    std::vector<int> own_;
    std::vector<int>& t_;
};

// The order within one group of equal keys. Appending x_k to a queue and then moving its first
// (z_k mod k) entries to the back is a cyclic sequence with a moving head: each append inserts at the
// head's index. The insertion indexes are replayed backwards to place every element in O(log c).
std::vector<std::size_t> GroupOrder(const std::vector<std::size_t>& pos, const std::vector<int>& z)
{
    const std::size_t c = pos.size();
    std::vector<std::size_t> insertAt(c);
    std::size_t head = 0;
    for (std::size_t k = 1; k <= c; ++k) {
        insertAt[k - 1] = head;
        // head < k - 1 before the append (or 0 for the first), so head + 1 needs no reduction below k.
        head = k == 1 ? 0 : head + 1;
        head += static_cast<std::size_t>(z[k - 1]) % k;
        if (head >= k) head -= k;
    }
    Fenwick free(c);
    free.Fill();
    std::vector<std::size_t> seq(c);
    for (std::size_t k = c; k-- > 0;) {
        seq[free.TakeKth(static_cast<int>(insertAt[k]))] = pos[k];
    }
    std::vector<std::size_t> out;
    out.reserve(c);
    out.insert(out.end(), seq.begin() + static_cast<std::ptrdiff_t>(head), seq.end());
    out.insert(out.end(), seq.begin(), seq.begin() + static_cast<std::ptrdiff_t>(head));
    return out;
}

// The exchange sort's result, given the positions grouped by key (smaller keys first, file order
// within a group) and where each group starts, with one entry past the last group to close the list.
// Memory the sorts reuse from file to file: fresh memory costs a page fault per 4 KB, more than the
// ranking itself.
struct Scratch {
    std::vector<std::uint64_t> numbers;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    std::vector<std::size_t> byKey, start, result, pos;
    std::vector<int> z, tree;
};

void OrderFromGroups(const std::vector<std::size_t>& byKey, const std::vector<std::size_t>& start, Scratch& s)
{
    const std::size_t n = byKey.size();
    Fenwick smaller(n, s.tree);  // positions of lines whose key is below the current group's
    std::vector<std::size_t>& result = s.result;
    result.clear();
    result.reserve(n);
    std::vector<std::size_t>& pos = s.pos;
    std::vector<int>& z = s.z;
    for (std::size_t r = 0; r + 1 < start.size(); ++r) {
        std::size_t g = start[r], e = start[r + 1];
        if (g == e) continue;
        if (e - g == 1) {  // a single line: nothing to order
            result.push_back(byKey[g]);
            smaller.Add(byKey[g], 1);
            continue;
        }
        pos.assign(byKey.begin() + static_cast<std::ptrdiff_t>(g), byKey.begin() + static_cast<std::ptrdiff_t>(e));
        z.resize(pos.size());
        for (std::size_t k = 0; k < pos.size(); ++k) {
            std::size_t until = k + 1 < pos.size() ? pos[k + 1] : n;
            z[k] = smaller.Prefix(until) - smaller.Prefix(pos[k] + 1);
        }
        auto order = GroupOrder(pos, z);
        result.insert(result.end(), order.begin(), order.end());
        for (std::size_t p : pos) smaller.Add(p, 1);
    }
}

// A column of a line, a short line reading as blank-padded.
inline std::uint64_t Byte(std::string_view line, std::size_t i)
{
    return i < line.size() ? static_cast<unsigned char>(line[i]) : std::uint64_t{' '};
}

// Columns 12-17 as NumberSortKey reads them: at most six digits.
std::uint32_t NumberKey(std::string_view line)
{
    std::uint32_t v = 0;
    for (std::size_t i = member::Number.col - 1; i < member::Number.col - 1 + member::Number.width; ++i) {
        auto c = static_cast<char>(Byte(line, i));
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        v = v * 10 + static_cast<std::uint32_t>(c - '0');
    }
    return v;
}

// Columns 1-11 packed big-endian into 88 bits (first, second), so integer order is unsigned byte order;
// the low 40 bits of second hold the line's position, which keeps equal keys in file order.
using CallEntry = std::pair<std::uint64_t, std::uint64_t>;
constexpr std::uint64_t PositionMask = (std::uint64_t{1} << 40) - 1;
bool SameKey(const CallEntry& a, const CallEntry& b) { return a.first == b.first && (a.second >> 40) == (b.second >> 40); }
static_assert(member::Call.col == 1 && member::Call.width == 11);

CallEntry CallKeyEntry(std::string_view line, std::size_t position)
{
    std::uint64_t hi = 0;
    for (std::size_t i = 0; i < 8; ++i) hi = hi << 8 | Byte(line, i);
    std::uint64_t lo = Byte(line, 8) << 56 | Byte(line, 9) << 48 | Byte(line, 10) << 40 | position;
    return {hi, lo};
}


}  // namespace

std::vector<std::size_t> ExchangeSortOrder(const std::vector<std::uint32_t>& rank)
{
    const std::size_t n = rank.size();
    // Positions grouped by rank, in file order within a group (counting sort: ranks are small).
    std::uint32_t maxRank = 0;
    for (std::uint32_t r : rank) maxRank = std::max(maxRank, r);
    std::vector<std::size_t> start(n == 0 ? 1 : maxRank + 2, 0);
    for (std::uint32_t r : rank) ++start[r + 1];
    for (std::size_t r = 1; r < start.size(); ++r) start[r] += start[r - 1];
    std::vector<std::size_t> byKey(n);
    {
        std::vector<std::size_t> next(start.begin(), start.end() - 1);
        for (std::size_t i = 0; i < n; ++i) byKey[next[rank[i]]++] = i;
    }
    Scratch s;
    OrderFromGroups(byKey, start, s);
    return std::move(s.result);
}

namespace {

// The sorted order, in s. Lines: a span of views or a line table.
template <class Lines>
const std::vector<std::size_t>& SortOrderInScratch(const Lines& lines, SortKind kind, Scratch& s)
{
    const std::size_t n = lines.size();
    // Sorting (key, position) pairs groups equal keys with their positions ascending.
    std::vector<std::size_t>& byKey = s.byKey;
    std::vector<std::size_t>& start = s.start;
    byKey.resize(n);
    start.clear();
    start.reserve(n + 1);
    if (kind == SortKind::ByNumber) {
        std::vector<std::uint64_t>& entries = s.numbers;
        entries.resize(n);
        for (std::size_t i = 0; i < n; ++i) entries[i] = std::uint64_t{NumberKey(lines[i])} << 32 | i;
        std::sort(entries.begin(), entries.end());
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 0 || (entries[i] >> 32) != (entries[i - 1] >> 32)) start.push_back(i);
            byKey[i] = static_cast<std::uint32_t>(entries[i]);
        }
    } else {
        std::vector<CallEntry>& entries = s.calls;
        entries.resize(n);
        for (std::size_t i = 0; i < n; ++i) entries[i] = CallKeyEntry(lines[i], i);
        std::sort(entries.begin(), entries.end());
        for (std::size_t i = 0; i < n; ++i) {
            if (i == 0 || !SameKey(entries[i], entries[i - 1])) start.push_back(i);
            byKey[i] = static_cast<std::size_t>(entries[i].second & PositionMask);
        }
    }
    start.push_back(n);
    OrderFromGroups(byKey, start, s);
    return s.result;
}

}  // namespace

std::vector<std::size_t> SortOrder(std::span<const std::string_view> lines, SortKind kind)
{
    Scratch s;
    return SortOrderInScratch(lines, kind, s);
}

std::int64_t NumberSortKey(std::string_view line)
{
    std::string field = Get(line, member::Number);
    std::int64_t v = 0;
    for (char c : field) {
        if (c == ' ') continue;
        if (c < '0' || c > '9') break;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string CallSortKey(std::string_view line) { return Get(line, member::Call); }

void SortLines(std::vector<std::string>& lines, SortKind kind)
{
    std::vector<std::size_t> order;
    {
        std::vector<std::string_view> views(lines.begin(), lines.end());
        order = SortOrder(views, kind);
    }
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i : order) sorted.push_back(std::move(lines[i]));
    lines = std::move(sorted);
}

void SortMemberFiles(const std::string& folder, SortKind kind, const std::function<void(int)>& progress)
{
    // A file the user may not write stops the sort before any file is rewritten.
    for (int fileNo = 1; fileNo <= 5; ++fileNo) CheckReplaceable(FindFile(folder, MemberFileName(fileNo)));
    // While this thread flushes, syncs and renames file k, a worker reads and sorts file k+1 into the other
    // output buffer: the long wait stays on this thread, so a worker slow to be scheduled costs nothing.
    // The rewrites run in file order and none follows one that failed. The memory serves every file.
    struct Prepared {
        std::string path;  // empty: no such file
        std::string_view bytes;
    };
    LineTable table;
    Scratch scratch;
    std::vector<std::string_view> sorted;
    FileBuffer bytes[2];
    auto prepare = [&](int fileNo, FileBuffer& out) {
        Prepared p;
        std::string path = FindFile(folder, MemberFileName(fileNo));
        if (!FileExists(path)) return p;
        table.Load(path);
        CheckMemberLines(path, table);
        sorted.clear();
        for (std::size_t i : SortOrderInScratch(table, kind, scratch)) sorted.push_back(table[i]);
        p.bytes = JoinCrLfInto(out, sorted);
        p.path = std::move(path);
        return p;
    };
    // Each file is replaced whole, but a sort cut off between two leaves some sorted and some not.
    int present = 0;
    for (int fileNo = 1; fileNo <= 5; ++fileNo) present += FileExists(FindFile(folder, MemberFileName(fileNo)));
    RunMarker marker(folder, kind == SortKind::ByNumber ? SortByNumberRunName : SortByCallRunName, "");
    if (progress) progress(1);
    std::future<Prepared> first = std::async(std::launch::async, prepare, 1, std::ref(bytes[0]));
    // A file the sort would refuse for what it holds stops it before the first replacement: refused after
    // one, it would leave a mark whose advice, to run the sort again, cannot work. The first file is
    // checked as it is prepared; the others a part at a time, so that no more is held at once, while the
    // first waits for the disk.
    const auto checkTheRest = [&folder] {
        for (int fileNo = 2; fileNo <= 5; ++fileNo) {
            const std::string path = FindFile(folder, MemberFileName(fileNo));
            if (FileExists(path)) CheckMemberFile(path);
        }
    };
    bool replaced = false;
    try {
        FolderSyncBatch syncOnce;  // ends before the mark goes: the renames are durable first
        Prepared current = first.get();
        std::future<void> checked = std::async(std::launch::async, checkTheRest);
        // Once every file is checked and before the first replacement; a sort's mix loses nothing, so its
        // mark need not wait for the disk.
        const auto beforeFirstReplacement = [&] {
            checked.get();
            if (present > 1) marker.BeginUnflushed();
        };
        for (int fileNo = 1; fileNo <= 5; ++fileNo) {
            std::future<Prepared> next;  // waited for even when the write below fails
            if (fileNo < 5) {
                if (progress) progress(fileNo + 1);
                next = std::async(std::launch::async, prepare, fileNo + 1, std::ref(bytes[fileNo % 2]));
            }
            if (!current.path.empty()) {
                const StagedFile staged = StageFile(current.path, current.bytes);
                if (checked.valid()) {
                    try {
                        beforeFirstReplacement();
                    } catch (...) {
                        DiscardStaged(staged);
                        throw;
                    }
                }
                CommitStaged(staged);
                replaced = true;
            }
            if (next.valid()) current = next.get();
        }
    } catch (const FileError& e) {
        if (replaced) throw PartlySorted(e);
        marker.End();  // nothing sorted yet: no mix
        throw;
    }
    marker.End();
}

}  // namespace zelk
