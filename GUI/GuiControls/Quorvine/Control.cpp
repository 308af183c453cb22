#include "Module.h"

#include <new>

namespace quorvine {

namespace {

// The control object; for now it answers IUnknown and holds its module lock for its lifetime.
class CULQ4Quorvine final : public IUnknown {
public:
    CULQ4Quorvine() { ModuleLock(); }
    HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceTable({{&IID_IUnknown, this}}, iid, out); }
    QP7_REFCOUNTED(CULQ4Quorvine);

private:
    ~CULQ4Quorvine() { ModuleUnlock(); }
};

}  // namespace

HRESULT CreateQuorvine(REFIID iid, void** out) {
    auto* control = new (std::nothrow) CULQ4Quorvine;
    if (!control) return E_OUTOFMEMORY;
    HRESULT hr = control->QueryInterface(iid, out);
    control->Release();
    return hr;
}

}  // namespace quorvine
