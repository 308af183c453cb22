// The one enumerator the layer's IEnumXxx interfaces share: it walks a snapshot taken when it was made, so
// changes to what it was taken from do not disturb a walk. `Give` hands one item out with its own reference.
#pragma once

#include "Com.h"

#include <algorithm>
#include <vector>

namespace quorvine {

template <class Interface, class Out, class Held, const IID* Iid, void (*Give)(const Held&, Out&)>
class SnapshotEnumerator final : public Interface {
public:
    explicit SnapshotEnumerator(std::vector<Held> items) : items_(std::move(items)) {}
    HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceTable({{Iid, this}}, iid, out); }
    QP7_REFCOUNTED(SnapshotEnumerator);
    HRESULT Next(ULONG count, Out* out, ULONG* fetched) override {
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        ULONG n = 0;
        for (; n < count && at_ < items_.size(); ++n, ++at_) Give(items_[at_], out[n]);
        if (fetched) *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        size_t left = items_.size() - at_;
        at_ += std::min<size_t>(left, count);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        at_ = 0;
        return S_OK;
    }
    HRESULT Clone(Interface** out) override {
        if (!out) return E_POINTER;
        auto* copy = new SnapshotEnumerator(items_);
        copy->at_ = at_;
        *out = copy;
        return S_OK;
    }

private:
    std::vector<Held> items_;
    size_t at_ = 0;
};

}  // namespace quorvine
