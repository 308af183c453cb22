// A stand-in for one toolkit display, kept inside the control: its three faces pass every call on to the
// display it holds, which is the bound background display or, when a call needs one and none is held, a
// stand-alone display made on the spot. It lives and dies with the control: Release never destroys it.
#pragma once

#include "Failure.h"
#include "toolkit/Components.h"
#include "toolkit/DisplayOps.h"

namespace quorvine {

class CatalogForwarder final : public IULQDisplayFrame, public IULQDisplayOverlay, public IULQDisplay {
public:
    CatalogForwarder() = default;
    CatalogForwarder(const CatalogForwarder&) = delete;
    CatalogForwarder& operator=(const CatalogForwarder&) = delete;
    ~CatalogForwarder();

    // IUnknown, shared by the three faces; IUnknown itself is the display face.
    HRESULT QueryInterface(REFIID iid, void** out) override;
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override { return --refs_; }

    HRESULT SetTarget(IUnknown* display);
    HRESULT CreateTarget();
    void ClearTarget();
    IULQDisplay* Target() const { return target_.Get(); }
    ULONG RefCount() const { return refs_; }

    // The display's typed operations.
    HRESULT GetColourState(int32_t* state) override;
    HRESULT Display2() override;
    HRESULT GetColour(intptr_t a1, intptr_t a2, COLORREF* colour) override;

#define QP7_FORWARD_TO(member, name, count, lazy)                                    \
    HRESULT name(QP7_ARGS_##count) override {                                        \
        if (lazy && !target_)                                                        \
            if (HRESULT hr = CreateTarget(); Failed(hr)) return hr;                  \
        if (!member) return E_UNEXPECTED;                                            \
        return member->name(QP7_NAMES_##count);                                      \
    }
#define QP7_FORWARD_FRAME(name, count, lazy) QP7_FORWARD_TO(frame_, name, count, lazy)
#define QP7_FORWARD_OVERLAY(name, count, lazy) QP7_FORWARD_TO(overlay_, name, count, lazy)
#define QP7_FORWARD_DISPLAY(name, count, lazy) QP7_FORWARD_TO(target_, name, count, lazy)
    QP7_DISPLAY_FRAME_OPS(QP7_FORWARD_FRAME)
    QP7_DISPLAY_OVERLAY_OPS(QP7_FORWARD_OVERLAY)
    QP7_DISPLAY_OPS(QP7_FORWARD_DISPLAY)
#undef QP7_FORWARD_DISPLAY
#undef QP7_FORWARD_OVERLAY
#undef QP7_FORWARD_FRAME
#undef QP7_FORWARD_TO

private:
    ULONG refs_ = 1;
    ComPtr<IULQDisplay> target_;
    ComPtr<IULQDisplayFrame> frame_;
    ComPtr<IULQDisplayOverlay> overlay_;
};

// The display bound as the list's background: the display manager it came from, its index and the display.
struct RegistrationToken {
    RegistrationToken() = default;
    RegistrationToken(const RegistrationToken&) = delete;
    RegistrationToken& operator=(const RegistrationToken&) = delete;
    ~RegistrationToken() { Release(); }

    // Gives the display back to its manager; the index keeps its value.
    void Release();

    ComPtr<IULQDisplayList> source;
    int32_t cookie = -1;
    ComPtr<IULQDisplay> sink;
    Bstr name;
};

}  // namespace quorvine
