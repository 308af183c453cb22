/*
 * Sorts items by key ranks: each key becomes its position among the sorted distinct keys, and the
 * order ExchangeSortOrder gives for those ranks is applied.
 */
#include "db/ExchangeSort.h"

#include "db/MemberSort.h"

#include <algorithm>
#include <cstdint>

namespace zelk {

void ExchangeSortByKeys(std::vector<std::string>& items, const std::vector<std::string>& keys)
{
    std::vector<std::string> distinct = keys;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::uint32_t> rank;
    rank.reserve(keys.size());
    for (const std::string& k : keys)
        rank.push_back(static_cast<std::uint32_t>(std::lower_bound(distinct.begin(), distinct.end(), k) - distinct.begin()));
    std::vector<std::string> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : ExchangeSortOrder(rank)) sorted.push_back(std::move(items[i]));
    items = std::move(sorted);
}

}  // namespace zelk
