/*
 * Unpacks automation call arguments into a wanted variant type, and implements one connection
 * point with its two enumerators. DispatchArgument and DispatchPutValue find the argument in
 * DISPPARAMS and pass it to Convert, which turns every conversion failure except overflow into a
 * type mismatch. ConnectionPoint hands AddRef and Release to its owner. It stores each sink as the
 * interface it was asked for, with a cookie counted from 1, and releases a removed sink only after
 * its table has changed. Both enumerators are SnapshotEnumerator types whose Give overloads hand
 * out each element with a reference added.
 */
#include "Dispatch.h"

#include "SnapshotEnumerator.h"

namespace quorvine {

namespace {

// argError receives the slot in rgvarg, not the argument position, so an error index refers to the
// reversed array.
HRESULT Convert(const VARIANT& in, VARTYPE vt, Variant& out, UINT* argError, UINT index) {
    HRESULT hr = VariantChangeType(&out, &in, 0, vt);
    if (Failed(hr)) {
        if (argError) *argError = index;
        return hr == DISP_E_OVERFLOW ? hr : DISP_E_TYPEMISMATCH;
    }
    return S_OK;
}

void Give(const ComPtr<IConnectionPoint>& point, IConnectionPoint*& out) { point.CopyTo(&out); }

// CopyTo adds a reference, so every CONNECTDATA handed out owns its pUnk, which the receiver
// releases.
void Give(const std::pair<DWORD, ComPtr<IUnknown>>& sink, CONNECTDATA& out) {
    out.dwCookie = sink.first;
    sink.second.CopyTo(&out.pUnk);
}

using PointEnumerator = SnapshotEnumerator<IEnumConnectionPoints, IConnectionPoint*, ComPtr<IConnectionPoint>,
                                           &IID_IEnumConnectionPoints, Give>;
using ConnectionEnumerator = SnapshotEnumerator<IEnumConnections, CONNECTDATA, std::pair<DWORD, ComPtr<IUnknown>>,
                                                &IID_IEnumConnections, Give>;

}  // namespace

HRESULT DispatchArgument(const DISPPARAMS* params, UINT position, VARTYPE vt, Variant& out, UINT* argError) {
    if (!params) return DISP_E_PARAMNOTFOUND;
    // Named arguments come first in rgvarg, the positional ones after them in reverse order.
    for (UINT i = 0; i < params->cNamedArgs; ++i)
        if (params->rgdispidNamedArgs[i] == DISPID(position)) return Convert(params->rgvarg[i], vt, out, argError, i);
    // Example: with cArgs 3 and one argument named 2, that argument sits in rgvarg[0]. Position 0
    // maps to index 3-1-0 = 2, position 1 to index 1, and position 2 is found by name.
    if (position >= params->cArgs - params->cNamedArgs) return DISP_E_PARAMNOTFOUND;
    UINT index = params->cArgs - 1 - position;
    return Convert(params->rgvarg[index], vt, out, argError, index);
}

HRESULT DispatchPutValue(const DISPPARAMS* params, VARTYPE vt, Variant& out, UINT* argError) {
    // The DISPID_PROPERTYPUT name is optional: a lone positional argument is accepted as well.
    if (!params || params->cArgs != 1) return DISP_E_BADPARAMCOUNT;
    if (params->cNamedArgs > 1 || (params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_PARAMNOTFOUND;
    return Convert(params->rgvarg[0], vt, out, argError, 0);
}

std::vector<ComPtr<IUnknown>> ConnectionPoint::Sinks() const {
    std::vector<ComPtr<IUnknown>> out;
    // Each copy adds a reference, so a sink stays alive while events go to it even if it unadvises
    // meanwhile.
    for (auto& [cookie, sink] : sinks_) out.push_back(sink);
    return out;
}

void ConnectionPoint::UnadviseAll() {
    // A moved-from vector is valid but not surely empty; the clear makes it empty.
    auto sinks = std::move(sinks_);
    sinks_.clear();
    // sinks released here, after the table is empty, so a sink's release cannot reach a half-changed table
}

HRESULT ConnectionPoint::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IConnectionPoint, this}}, iid, out);
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) {
    if (!iid) return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** out) {
    if (!out) return E_POINTER;
    return owner_->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(out));
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) {
    if (!cookie) return E_POINTER;
    *cookie = 0;
    if (!sink) return E_POINTER;
    ComPtr<IUnknown> typed;
    // The stored pointer is the sink's own iid_ interface, so firing needs no further
    // QueryInterface. Every failure leaves *cookie at 0.
    if (Failed(sink->QueryInterface(iid_, typed.PutVoid()))) return CONNECT_E_CANNOTCONNECT;
    *cookie = nextCookie_++;
    sinks_.emplace_back(*cookie, std::move(typed));
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) {
    for (auto it = sinks_.begin(); it != sinks_.end(); ++it)
        if (it->first == cookie) {
            // Moving the sink out delays its Release until the function returns, after the erase
            // has finished.
            ComPtr<IUnknown> sink = std::move(it->second);
            sinks_.erase(it);
            return S_OK;
        }
    return CONNECT_E_NOCONNECTION;
}

HRESULT ConnectionPoint::EnumConnections(IEnumConnections** out) {
    if (!out) return E_POINTER;
    *out = new ConnectionEnumerator(sinks_);
    return S_OK;
}

HRESULT CreateConnectionPointEnumerator(const std::vector<IConnectionPoint*>& points, IEnumConnectionPoints** out) {
    if (!out) return E_POINTER;
    // Building each ComPtr from a raw pointer adds a reference, so the points outlive the caller's
    // vector.
    std::vector<ComPtr<IConnectionPoint>> held(points.begin(), points.end());
    *out = new PointEnumerator(std::move(held));
    return S_OK;
}

}  // namespace quorvine
