#include "db/MemberSort.h"

#include "db/FileError.h"
#include "db/Files.h"
#include "db/MemberLine.h"
#include "db/Text.h"

#include <algorithm>
#include <numeric>

namespace zelk {

namespace {

class Fenwick {
public:
    explicit Fenwick(std::size_t n) : t_(n + 1, 0) {}
    void Add(std::size_t i, int v)  // 0-based
    {
        for (++i; i < t_.size(); i += i & (~i + 1)) t_[i] += v;
    }
    int Prefix(std::size_t n) const  // sum of [0, n)
    {
        int s = 0;
        for (; n > 0; n -= n & (~n + 1)) s += t_[n];
        return s;
    }
    // 0-based index of the (k+1)-th position holding 1 (binary descent).
    std::size_t FindKth(int k) const
    {
        std::size_t pos = 0;
        std::size_t step = 1;
        while (step * 2 < t_.size()) step *= 2;
        for (; step > 0; step /= 2) {
            if (pos + step < t_.size() && t_[pos + step] <= k) {
                pos += step;
                k -= t_[pos];
            }
        }
        return pos;
    }

private:
    std::vector<int> t_;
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
        head = (head + 1) % k;
        head = (head + static_cast<std::size_t>(z[k - 1]) % k) % k;
    }
    Fenwick free(c);
    for (std::size_t i = 0; i < c; ++i) free.Add(i, 1);
    std::vector<std::size_t> seq(c);
    for (std::size_t k = c; k-- > 0;) {
        std::size_t slot = free.FindKth(static_cast<int>(insertAt[k]));
        seq[slot] = pos[k];
        free.Add(slot, -1);
    }
    std::vector<std::size_t> out;
    out.reserve(c);
    for (std::size_t i = 0; i < c; ++i) out.push_back(seq[(head + i) % c]);
    return out;
}

template <class Key>
std::vector<std::uint32_t> Ranks(const std::vector<Key>& keys)
{
    std::vector<std::size_t> idx(keys.size());
    std::iota(idx.begin(), idx.end(), std::size_t{0});
    std::sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    std::vector<std::uint32_t> rank(keys.size());
    std::uint32_t r = 0;
    for (std::size_t i = 0; i < idx.size(); ++i) {
        if (i > 0 && keys[idx[i - 1]] < keys[idx[i]]) ++r;
        rank[idx[i]] = r;
    }
    return rank;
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

    Fenwick smaller(n);  // positions of lines whose key is below the current group's
    std::vector<std::size_t> result;
    result.reserve(n);
    std::vector<std::size_t> pos;
    std::vector<int> z;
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
    return result;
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
    std::vector<std::uint32_t> rank;
    if (kind == SortKind::ByNumber) {
        std::vector<std::int64_t> keys;
        keys.reserve(lines.size());
        for (const auto& l : lines) keys.push_back(NumberSortKey(l));
        rank = Ranks(keys);
    } else {
        // std::string compares as unsigned char through char_traits<char>::compare (memcmp).
        std::vector<std::string> keys;
        keys.reserve(lines.size());
        for (const auto& l : lines) keys.push_back(CallSortKey(l));
        rank = Ranks(keys);
    }
    auto order = ExchangeSortOrder(rank);
    std::vector<std::string> sorted;
    sorted.reserve(lines.size());
    for (std::size_t i : order) sorted.push_back(std::move(lines[i]));
    lines = std::move(sorted);
}

void SortMemberFiles(const std::string& folder, SortKind kind, const std::function<void(int)>& progress)
{
    // A file the user may not write stops the sort before any file is rewritten.
    for (int fileNo = 1; fileNo <= 5; ++fileNo) CheckReplaceable(FindFile(folder, MemberFileName(fileNo)));
    for (int fileNo = 1; fileNo <= 5; ++fileNo) {
        if (progress) progress(fileNo);
        std::string path = FindFile(folder, MemberFileName(fileNo));
        if (!FileExists(path)) continue;
        auto lines = ReadTextLines(path);
        SortLines(lines, kind);
        WriteTextLines(path, lines);
    }
}

}  // namespace zelk
