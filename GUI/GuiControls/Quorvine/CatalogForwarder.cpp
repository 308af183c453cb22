/*
 * Keeps one display together with its frame and overlay faces as three references, and forwards
 * the control's display calls to them. SetTarget binds a given display and CreateTarget makes a
 * stand-alone one. Both begin with ClearTarget, and both clear all three again if any query fails
 * or leaves a face null, so either all three are held or none is. QueryInterface hands out the
 * forwarder's own faces, except for the display face: for that it hands out the held display
 * itself, creating one first if none is held.
 */
#include "CatalogForwarder.h"

namespace quorvine {

CatalogForwarder::~CatalogForwarder() {
    // The faces are dropped before the display they were queried from, the reverse of the order in
    // which SetTarget and CreateTarget take them.
    overlay_.Reset();
    frame_.Reset();
    target_.Reset();
}

HRESULT CatalogForwarder::QueryInterface(REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (iid == IID_IUnknown) {
        *out = static_cast<IULQDisplay*>(this);
    } else if (iid == IID_IULQDisplayFrame) {
        *out = static_cast<IULQDisplayFrame*>(this);
    } else if (iid == IID_IULQDisplayOverlay) {
        *out = static_cast<IULQDisplayOverlay*>(this);
    } else if (iid == IID_IULQDisplay) {
        // The reference returned belongs to the target, not to the forwarder. A failed creation
        // returns its own code and leaves *out null.
        if (!target_)
            if (HRESULT hr = CreateTarget(); Failed(hr)) return hr;
        return target_.CopyTo(reinterpret_cast<IULQDisplay**>(out));
    } else {
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

HRESULT CatalogForwarder::SetTarget(IUnknown* display) {
    ClearTarget();
    if (!display) return E_INVALIDARG;
    HRESULT hr = display->QueryInterface(IID_IULQDisplay, target_.PutVoid());
    if (Succeeded(hr)) hr = target_->QueryInterface(IID_IULQDisplayFrame, frame_.PutVoid());
    if (Succeeded(hr)) hr = target_->QueryInterface(IID_IULQDisplayOverlay, overlay_.PutVoid());
    if (Succeeded(hr) && (!target_ || !frame_ || !overlay_)) hr = E_NOINTERFACE;
    if (Failed(hr)) ClearTarget();
    return hr;
}

HRESULT CatalogForwarder::CreateTarget() {
    ClearTarget();
    HRESULT hr = CoCreateInstance(CLSID_ULQStandaloneDisplay, nullptr, CLSCTX_INPROC_SERVER, IID_IULQDisplay,
                                  target_.PutVoid());
    if (Succeeded(hr) && target_) hr = target_->QueryInterface(IID_IULQDisplayFrame, frame_.PutVoid());
    if (Succeeded(hr) && target_) hr = target_->QueryInterface(IID_IULQDisplayOverlay, overlay_.PutVoid());
    if (Succeeded(hr) && (!target_ || !frame_ || !overlay_)) hr = E_NOINTERFACE;
    if (Failed(hr)) ClearTarget();
    return hr;
}

void CatalogForwarder::ClearTarget() {
    target_.Reset();
    frame_.Reset();
    overlay_.Reset();
}

HRESULT CatalogForwarder::GetColourState(int32_t* state) {
    // With no display held, the state reads 0 and the call succeeds and Display2 does nothing,
    // while GetColour fails with E_UNEXPECTED. None of the three creates a display.
    if (!target_) {
        if (state) *state = 0;
        return S_OK;
    }
    return target_->GetColourState(state);
}

HRESULT CatalogForwarder::Display2() { return target_ ? target_->Display2() : S_OK; }

HRESULT CatalogForwarder::GetColour(intptr_t a1, intptr_t a2, COLORREF* colour) {
    if (!target_) return E_UNEXPECTED;
    return target_->GetColour(a1, a2, colour);
}

void RegistrationToken::Release() {
    if (source) {
        // A cookie of -1 means nothing was taken from the manager. The source is dropped either
        // way, so a second call gives nothing back.
        if (cookie != -1) source->ReleaseDisplay(cookie);
        source.Reset();
    }
    sink.Reset();
    name.Reset();
}

}  // namespace quorvine
