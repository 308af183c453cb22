// List positions and catalog indexes, both ways, for the list as it was last built: hidden items have no
// position, so the two differ.
#pragma once

#include <cstdint>
#include <map>

namespace quorvine {

class IndexMap {
public:
    IndexMap() = default;
    virtual ~IndexMap() = default;

    void Clear() {
        forward_.clear();
        reverse_.clear();
    }
    void Add(int32_t catalogIndex, int32_t listPosition) {
        forward_[catalogIndex] = listPosition;
        reverse_[listPosition] = catalogIndex;
    }
    // -1 for an item the list does not show.
    int32_t ListPositionOf(int32_t catalogIndex) const {
        auto found = forward_.find(catalogIndex);
        return found == forward_.end() ? -1 : found->second;
    }
    // A position the list does not have gains an entry for catalog index 0.
    int32_t CatalogIndexOf(int32_t listPosition) { return reverse_[listPosition]; }
    bool HasPosition(int32_t listPosition) const { return reverse_.count(listPosition) != 0; }

private:
    std::map<int32_t, int32_t> forward_;
    std::map<int32_t, int32_t> reverse_;
};

}  // namespace quorvine
