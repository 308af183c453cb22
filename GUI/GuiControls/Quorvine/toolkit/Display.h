// A toolkit display and its two companions: every argument is pointer-sized, so a wrapper can pass any
// call on unchanged; the control itself reads only the colour state and the colour.
#pragma once

#include "ToolkitIds.h"

namespace quorvine {

// Slot order is the contract here: every operation sits where the toolkit expects it, so none may
// be moved, removed or inserted. Only slots 1 and 25 take typed arguments. Every other slot's
// argument count must match its QP7_DISPLAY_OPS entry, so Display3 takes nine, as X(Display3, 9,
// 1) states.
struct IULQDisplay : IUnknown {
    virtual HRESULT GetColourState(int32_t* state) = 0;  // not 0: the colour is to be taken
    virtual HRESULT Display2() = 0;
    // Display3 to Display7 are the first run that QP7_DISPLAY_OPS marks as needing a display
    // before they run. From Display8 on the slots are unmarked until Display20.
    virtual HRESULT Display3(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9) = 0;
    virtual HRESULT Display4(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    virtual HRESULT Display5(intptr_t a1, intptr_t a2) = 0;
    virtual HRESULT Display6(intptr_t a1) = 0;
    virtual HRESULT Display7(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5) = 0;
    virtual HRESULT Display8(intptr_t a1, intptr_t a2) = 0;
    virtual HRESULT Display9() = 0;
    virtual HRESULT Display10(intptr_t a1, intptr_t a2) = 0;
    virtual HRESULT Display11() = 0;
    virtual HRESULT Display12(intptr_t a1) = 0;
    virtual HRESULT Display13(intptr_t a1) = 0;
    virtual HRESULT Display14(intptr_t a1) = 0;
    virtual HRESULT Display15(intptr_t a1) = 0;
    virtual HRESULT Display16(intptr_t a1) = 0;
    virtual HRESULT Display17(intptr_t a1) = 0;
    virtual HRESULT Display18(intptr_t a1) = 0;
    virtual HRESULT Display19(intptr_t a1, intptr_t a2) = 0;
    // QP7_DISPLAY_OPS marks this slot as needing a display first, as it does Display43, the last
    // slot.
    virtual HRESULT Display20(intptr_t a1, intptr_t a2) = 0;
    virtual HRESULT Display21(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8) = 0;
    virtual HRESULT Display22(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8) = 0;
    virtual HRESULT Display23(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8) = 0;
    virtual HRESULT Display24(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    // Slot 25 is the second typed operation, and the colour comes back through the COLORREF
    // pointer. The table leaves it out, so its entries go from Display24 straight to Display26.
    virtual HRESULT GetColour(intptr_t a1, intptr_t a2, COLORREF* colour) = 0;
    virtual HRESULT Display26(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) = 0;
    virtual HRESULT Display27(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) = 0;
    virtual HRESULT Display28(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6) = 0;
    virtual HRESULT Display29(intptr_t a1, intptr_t a2) = 0;
    // Display30, Display31 and Display34 take twelve arguments, the most of any slot. That is as
    // far as the QP7_ARGS_ and QP7_NAMES_ macros go.
    virtual HRESULT Display30(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11, intptr_t a12) = 0;
    virtual HRESULT Display31(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11, intptr_t a12) = 0;
    virtual HRESULT Display32(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8) = 0;
    virtual HRESULT Display33(intptr_t a1, intptr_t a2) = 0;
    virtual HRESULT Display34(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11, intptr_t a12) = 0;
    virtual HRESULT Display35(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11) = 0;
    virtual HRESULT Display36(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9, intptr_t a10, intptr_t a11) = 0;
    virtual HRESULT Display37(intptr_t a1, intptr_t a2) = 0;
    virtual HRESULT Display38(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    virtual HRESULT Display39(intptr_t a1) = 0;
    virtual HRESULT Display40(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6) = 0;
    virtual HRESULT Display41(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7) = 0;
    virtual HRESULT Display42(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) = 0;
    virtual HRESULT Display43(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
};

// The ten operations match QP7_DISPLAY_FRAME_OPS one for one in name and argument count. None is
// marked as needing a display first, and because every argument is pointer-sized, a wrapper can
// forward each call unchanged.
struct IULQDisplayFrame : IUnknown {
    virtual HRESULT Frame1() = 0;
    virtual HRESULT Frame2(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6) = 0;
    virtual HRESULT Frame3(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5) = 0;
    virtual HRESULT Frame4(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7) = 0;
    virtual HRESULT Frame5(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8, intptr_t a9) = 0;
    virtual HRESULT Frame6(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    virtual HRESULT Frame7(intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) = 0;
    virtual HRESULT Frame8(intptr_t a1) = 0;
    virtual HRESULT Frame9(intptr_t a1) = 0;
    virtual HRESULT Frame10(intptr_t a1, intptr_t a2) = 0;
};

// Four operations of three pointer-sized arguments each, matching QP7_DISPLAY_OVERLAY_OPS. The
// slots must stay in the declared order.
struct IULQDisplayOverlay : IUnknown {
    virtual HRESULT Overlay1(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    virtual HRESULT Overlay2(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    virtual HRESULT Overlay3(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
    virtual HRESULT Overlay4(intptr_t a1, intptr_t a2, intptr_t a3) = 0;
};

QP7_INTERFACE_ID(IULQDisplay, IID_IULQDisplay);
QP7_INTERFACE_ID(IULQDisplayFrame, IID_IULQDisplayFrame);
QP7_INTERFACE_ID(IULQDisplayOverlay, IID_IULQDisplayOverlay);

}  // namespace quorvine
