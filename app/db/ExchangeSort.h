#pragma once
// The exchange sort of the award applications and lists, with its exact order for equal keys.
#include <string>
#include <vector>

namespace zelk {

// Reorders items as the in-place exchange sort by keys (for i < j: swap when key(j) < key(i), keys
// compared as text by character code) leaves them, in O(n log n). keys[i] belongs to items[i].
void ExchangeSortByKeys(std::vector<std::string>& items, const std::vector<std::string>& keys);

}  // namespace zelk
