// The control's OLE face: client site, in-place activation with its own window, verbs, view and drawing.
#include "CULQ4Quorvine.h"

#include "Module.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace quorvine {

namespace {

// A visible child of the in-place site's window; the clipping styles keep the control's painting
// off its sibling and child windows.
constexpr DWORD ControlWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;  // 0x56000000
// Reported by GetMiscStatus and QuickActivate: the container is asked to set the client site
// before loading, to activate the control in place as soon as it is visible, and to recompose it
// when it is resized.
constexpr DWORD MiscStatus = OLEMISC_SETCLIENTSITEFIRST | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_INSIDEOUT |
                             OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

// Routes each message to the CULQ4Quorvine whose pointer CreateControlWindow passed as the
// creation parameter; WM_NCCREATE carries that pointer, and it is kept in the window's user data.
LRESULT ControlWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* control = reinterpret_cast<CULQ4Quorvine*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages before WM_NCCREATE, and any after WM_NCDESTROY has zeroed the user data, find no
    // control and get default handling.
    if (!control) return DefWindowProcW(hwnd, msg, wParam, lParam);
    return control->WindowMessage(hwnd, msg, wParam, lParam);
}

// Registered once per load of the module, under a name made from the module's address.
const char16_t* RegisterControlWindowClass() {
    // The module-wide name doubles as the registered flag: empty means the class is not registered
    // yet.
    std::u16string& name = ModuleWindowClassName();
    if (!name.empty()) return name.c_str();
    char buffer[32];
    // "ATL:" plus a pointer printed in hex fits well inside the 32-byte buffer.
    std::snprintf(buffer, sizeof buffer, "ATL:%p", ModuleInstance());
    std::u16string candidate = U16FromAscii(buffer);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = ControlWindowProc;
    wc.hInstance = ModuleInstance();
    // System-colour brushes are given as the colour index plus one.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(uintptr_t(COLOR_WINDOW + 1));
    wc.lpszClassName = candidate.c_str();
    // On failure the cached name stays empty, so a later call tries to register again;
    // CreateControlWindow turns the null into E_FAIL.
    if (!RegisterClassExW(&wc)) return nullptr;
    // The name is cached only after a successful registration; until then the class name pointed
    // into the local candidate string.
    name = candidate;
    return name.c_str();
}

// The window or one of its ancestors is the given one.
bool IsWithin(HWND window, HWND ancestor) {
    // A null window yields false. WM_KILLFOCUS passes null when the focus leaves every window.
    for (HWND w = window; w; w = GetParent(w))
        if (w == ancestor) return true;
    return false;
}

bool Intersect(const RECT& a, const RECT& b, RECT& out) {
    // For a={0,0,100,50} and b={20,10,80,200} the result is {20,10,80,50}. For a={0,0,10,10} and
    // b={20,0,30,10}, left 20 >= right 10, so out is zeroed and false is returned.
    out = {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
    if (out.left >= out.right || out.top >= out.bottom) {
        out = {};
        return false;
    }
    return true;
}

}  // namespace

// The child list classes are unregistered first. An empty name means the control's class was never
// registered, so there is nothing to undo; clearing it lets a later RegisterControlWindowClass
// register again.
void UnregisterControlWindowClass() {
    UnregisterChildListClasses();
    std::u16string& name = ModuleWindowClassName();
    if (name.empty()) return;
    UnregisterClassW(name.c_str(), ModuleInstance());
    name.clear();
}

LRESULT CULQ4Quorvine::WindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_DROPFILES:
        // Dropped files are swallowed without any default handling.
        return 0;
    case WM_PAINT: {
        PAINTSTRUCT ps{};
        // A caller that passes its own DC in wParam is drawn into directly. BeginPaint and
        // EndPaint run only when no DC was given.
        HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        OnDraw(dc, client);
        if (!wParam) EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // The in-place active control tells its container's site where the focus is; focus moving into the
        // control's own ListBox leaves the control focused.
        if (inPlaceActive_ && clientSite_ &&
            (msg == WM_SETFOCUS || !IsWithin(reinterpret_cast<HWND>(wParam), hwnd))) {
            ComPtr<IOleControlSite> site;
            if (Succeeded(clientSite_->QueryInterface(IID_IOleControlSite, site.PutVoid())) && site)
                site->OnFocus(msg == WM_SETFOCUS);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_SHOWWINDOW:
        // The show message is handed straight to the list's stored class procedure for the list
        // window. The control's own message returns 0 without default handling.
        if (IsListLive()) CallWindowProcW(childList_->classProc, childList_->hwnd, msg, wParam, lParam);
        return 0;
    case WM_ERASEBKGND:
        // For a ComboBox, returning 1 claims the background is erased, so nothing is erased.
        // Otherwise 0 leaves it marked unerased for painting.
        return isComboBox_ ? 1 : 0;
    case WM_WINDOWPOSCHANGED:
        // The list window follows the control's hide and show. SW_SHOWNA shows it without
        // activating it.
        if (IsListLive() && lParam) {
            const UINT flags = reinterpret_cast<const WINDOWPOS*>(lParam)->flags;
            if (flags & SWP_HIDEWINDOW) ShowWindow(childList_->hwnd, SW_HIDE);
            if (flags & SWP_SHOWWINDOW) ShowWindow(childList_->hwnd, SW_SHOWNA);
        }
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_COMMAND:
        // The notification code in the high word and the sending child's window in lParam go to
        // OnSelectionChange.
        OnSelectionChange(HiWord(wParam), lParam);
        return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
        // Edit and list children paint on the control's background colour. The returned brush is
        // owned by backgroundBrush_, which must outlive the child.
        SetBkColor(reinterpret_cast<HDC>(wParam), backgroundColour_);
        return reinterpret_cast<LRESULT>(backgroundBrush_.Handle());
    case WM_NCDESTROY:
        // hwnd_ is cleared only when it names this window. The user data is zeroed so any later
        // message goes to DefWindowProcW.
        if (hwnd == hwnd_) hwnd_ = nullptr;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    default:
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    }
}

// At design time, without an object table, the placeholder; otherwise the child paints itself.
HRESULT CULQ4Quorvine::OnDraw(HDC dc, const RECT& bounds) {
    // Always succeeds, whichever branch is taken.
    if (!HasObjectTable()) DrawDesignPlaceholder(dc, bounds);
    return S_OK;
}

HRESULT CULQ4Quorvine::CreateControlWindow(HWND parent, const RECT& position) {
    const char16_t* className = RegisterControlWindowClass();
    if (!className) return E_FAIL;
    // this becomes lpCreateParams, which ControlWindowProc stores at WM_NCCREATE. position is in
    // the parent's client coordinates, as GetWindowContext gives it.
    HWND hwnd = CreateWindowExW(0, className, nullptr, ControlWindowStyle, position.left, position.top,
                                position.right - position.left, position.bottom - position.top, parent, nullptr,
                                ModuleInstance(), this);
    if (!hwnd) return E_FAIL;
    // hwnd_ is set only after creation returns, so messages sent during creation see it null.
    hwnd_ = hwnd;
    return S_OK;
}

HRESULT CULQ4Quorvine::InPlaceActivate(LONG verb, LPCRECT requested) {
    // Without a client site there is nowhere to activate, and the call reports success having done
    // nothing.
    if (!clientSite_) return S_OK;
    if (!inPlaceSite_) {
        if (HRESULT hr = clientSite_->QueryInterface(IID_IOleInPlaceSite, inPlaceSite_.PutVoid()); Failed(hr)) return hr;
    }
    if (!inPlaceActive_) {
        // Only S_OK from the site permits activation; S_FALSE refuses it. The result of
        // OnInPlaceActivate is not checked.
        if (inPlaceSite_->CanInPlaceActivate() != S_OK) return E_FAIL;
        inPlaceActive_ = true;
        inPlaceSite_->OnInPlaceActivate();
    }
    HWND parent = nullptr;
    if (HRESULT hr = inPlaceSite_->GetWindow(&parent); Failed(hr)) return hr;
    ComPtr<IOleInPlaceFrame> frame;
    ComPtr<IOleInPlaceUIWindow> document;
    RECT position{}, clip{};
    if (HRESULT hr = inPlaceSite_->GetWindowContext(frame.Put(), document.Put(), &position, &clip, nullptr); Failed(hr))
        return hr;
    // A caller's rectangle replaces the site's position, but the clip still comes from the site.
    if (requested) position = *requested;
    // The first activation creates the window at the position. Later ones only move and clip it
    // through SetObjectRects.
    if (!hwnd_) {
        // position_ is recorded first so Draw without bounds has a rectangle.
        position_ = position;
        if (HRESULT hr = CreateControlWindow(parent, position); Failed(hr)) return hr;
    } else {
        SetObjectRects(&position, &clip);
    }
    // UI activation happens once, and only for these three verbs; OLEIVERB_INPLACEACTIVATE never
    // reaches it. The site hears OnUIActivate before the focus moves, then the frame and the
    // document take this object as active.
    if ((verb == OLEIVERB_PRIMARY || verb == OLEIVERB_SHOW || verb == OLEIVERB_UIACTIVATE) && !uiActive_) {
        uiActive_ = true;
        inPlaceSite_->OnUIActivate();
        SetFocus(hwnd_);
        if (frame) frame->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
        if (document) document->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
    }
    // The window is shown on every successful pass, including re-activation.
    if (hwnd_) ShowWindow(hwnd_, SW_SHOW);
    return S_OK;
}

void CULQ4Quorvine::FireViewChange() {
    // When the control is in place with a window, it is repainted by invalidating and erasing.
    // Otherwise the view sink is told the content changed, with lindex -1 meaning the whole
    // object.
    if (inPlaceActive_ && hwnd_) InvalidateRect(hwnd_, nullptr, TRUE);
    else if (adviseSink_) adviseSink_->OnViewChange(DVASPECT_CONTENT, -1);
}

HRESULT CULQ4Quorvine::ShowPropertyFrame(HWND parent) {
    CAUUID pages{};
    if (HRESULT hr = GetPages(&pages); Failed(hr)) return hr;
    // With no parent given, the frame is owned by the in-place site's window if there is one.
    if (!parent && inPlaceSite_) inPlaceSite_->GetWindow(&parent);
    IUnknown* self = Unknown();
    // The frame shows one object, this control, with the pages GetPages lists. Here that list is
    // empty.
    HRESULT hr = OleCreatePropertyFrame(parent, 0, 0, nullptr, 1, &self, pages.cElems, pages.pElems,
                                        LOCALE_USER_DEFAULT, 0, nullptr);
    delete[] pages.pElems;
    return hr;
}

HRESULT CULQ4Quorvine::DoVerb(LONG verb, MSG*, IOleClientSite*, LONG, HWND parent, LPCRECT position) {
    // Any exception escaping a verb becomes E_FAIL. The message, active site and index arguments
    // are not used.
    try {
        switch (verb) {
        case OLEIVERB_PRIMARY: {
            Variant userMode;
            // At design time (UserMode reads as a VT_BOOL false) the primary verb opens the
            // property frame. A failed read or a non-bool value counts as run mode.
            if (Succeeded(GetAmbientProperty(clientSite_.Get(), DISPID_AMBIENT_USERMODE, userMode)) &&
                userMode.vt == VT_BOOL && !userMode.boolVal)
                return ShowPropertyFrame(parent);
            // The primary verb in run mode passes OLEIVERB_INPLACEACTIVATE, so the control goes in
            // place without UI activation.
            HRESULT hr = InPlaceActivate(OLEIVERB_INPLACEACTIVATE, position);
            if (Succeeded(hr)) FireViewChange();
            return hr;
        }
        case OLEIVERB_SHOW:
            return InPlaceActivate(verb, position);
        case OLEIVERB_OPEN:
            return S_OK;
        case OLEIVERB_HIDE:
            // Hiding ends UI activation and hides the window, but the control stays in-place
            // active.
            UIDeactivate();
            if (hwnd_) ShowWindow(hwnd_, SW_HIDE);
            return S_OK;
        case OLEIVERB_UIACTIVATE:
            // The activation result is dropped, so this verb always reports success.
            if (!uiActive_) InPlaceActivate(verb, position);
            return S_OK;
        case OLEIVERB_INPLACEACTIVATE: {
            HRESULT hr = InPlaceActivate(verb, position);
            if (Failed(hr)) return hr;
            FireViewChange();
            // The verb's result is whatever ActivateList returns, after the view is refreshed.
            return ActivateList();
        }
        case OLEIVERB_DISCARDUNDOSTATE:
            return S_OK;
        case OLEIVERB_PROPERTIES:
            return ShowPropertyFrame(parent);
        default:
            return E_NOTIMPL;
        }
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT CULQ4Quorvine::InPlaceDeactivate() {
    HRESULT hr = S_OK;
    if (inPlaceActive_) {
        // UI deactivation comes first, while inPlaceSite_ is still held, so the frame and document
        // can drop this object as active.
        UIDeactivate();
        inPlaceActive_ = false;
        // IsWindow guards a window already destroyed with its parent. In that case WM_NCDESTROY
        // has already cleared hwnd_.
        if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
        hwnd_ = nullptr;
        // The site hears of the deactivation only after the window is gone, and its result is what
        // the call returns.
        if (inPlaceSite_) hr = inPlaceSite_->OnInPlaceDeactivate();
        inPlaceSite_.Reset();
    }
    // The child list is destroyed even when the control was not in-place active.
    DestroyChildList();
    return hr;
}

HRESULT CULQ4Quorvine::UIDeactivate() {
    if (!uiActive_) return S_OK;
    // The flag drops before the site is called, so a re-entrant call returns at once.
    uiActive_ = false;
    if (inPlaceSite_) {
        ComPtr<IOleInPlaceFrame> frame;
        ComPtr<IOleInPlaceUIWindow> document;
        RECT position{}, clip{};
        // The frame and document are fetched again, not cached, and are cleared in reverse of the
        // order activation set them.
        if (Succeeded(inPlaceSite_->GetWindowContext(frame.Put(), document.Put(), &position, &clip, nullptr))) {
            if (document) document->SetActiveObject(nullptr, nullptr);
            if (frame) frame->SetActiveObject(nullptr, nullptr);
        }
        // FALSE tells the site no undo state is kept.
        inPlaceSite_->OnUIDeactivate(FALSE);
    }
    return S_OK;
}

HRESULT CULQ4Quorvine::SetObjectRects(LPCRECT position, LPCRECT clip) {
    if (isComboBox_ && IsListLive()) {
        // The ComboBox stands in the container's window in the control's place; the control's own window
        // shrinks to nothing and keeps the position it had when the ComboBox was made.
        if (position)
            MoveWindow(childList_->hwnd, position->left, position->top, position->right - position->left,
                       position->bottom - position->top + 200, TRUE);
        if (hwnd_) SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOZORDER);
        return S_OK;
    }
    // Both rectangles are needed to place and clip the control's own window; position_ follows the
    // position.
    if (position && clip) {
        position_ = *position;
        if (hwnd_) {
            RECT visible;
            // Window regions use the window's own coordinates. For position {10,10,110,60} and
            // clip {0,0,80,100}, visible is {10,10,80,60} and the region is {0,0,70,50}. A clip
            // that misses the position entirely gives an empty region, so nothing shows.
            Intersect(*position, *clip, visible);
            if (!(visible == *position)) {
                SetWindowRgn(hwnd_, CreateRectRgn(visible.left - position->left, visible.top - position->top,
                                                  visible.right - position->left, visible.bottom - position->top), TRUE);
            } else {
                // A fully visible control drops any region it had.
                SetWindowRgn(hwnd_, nullptr, TRUE);
            }
            SetWindowPos(hwnd_, nullptr, position->left, position->top, position->right - position->left,
                         position->bottom - position->top, SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // A list that is not a ComboBox fills the control's client area from 0,0. This runs even when
    // no clip was given.
    if (!isComboBox_ && position && IsListLive())
        MoveWindow(childList_->hwnd, 0, 0, position->right - position->left, position->bottom - position->top, TRUE);
    return S_OK;
}

HRESULT CULQ4Quorvine::GetWindow(HWND* out) {
    if (!out) return E_POINTER;
    *out = hwnd_;
    return hwnd_ ? S_OK : E_FAIL;
}

HRESULT CULQ4Quorvine::ContextSensitiveHelp(BOOL) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::ReactivateAndUndo() { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::OnWindowMessage(UINT, WPARAM, LPARAM, LRESULT*) { return E_NOTIMPL; }

HRESULT CULQ4Quorvine::GetDropTarget(IDropTarget** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

// S_FALSE: the control handles no accelerators itself.
HRESULT CULQ4Quorvine::TranslateAccelerator(MSG*) { return S_FALSE; }
HRESULT CULQ4Quorvine::OnFrameWindowActivate(BOOL) { return S_OK; }
HRESULT CULQ4Quorvine::OnDocWindowActivate(BOOL) { return S_OK; }
HRESULT CULQ4Quorvine::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
HRESULT CULQ4Quorvine::EnableModeless(BOOL) { return S_OK; }

// IOleControl
HRESULT CULQ4Quorvine::GetControlInfo(CONTROLINFO*) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::OnMnemonic(MSG*) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::OnAmbientPropertyChange(DISPID) { return S_OK; }

HRESULT CULQ4Quorvine::FreezeEvents(BOOL freeze) {
    // The count nests and never goes below zero. TRUE, TRUE, FALSE leaves 1; FALSE at 0 leaves 0.
    freezeEvents_ += freeze ? 1 : (freezeEvents_ > 0 ? -1 : 0);
    return S_OK;
}

// IOleObject
HRESULT CULQ4Quorvine::SetClientSite(IOleClientSite* site) {
    // A null site releases the held one. inPlaceSite_ is left as it is.
    clientSite_ = site;
    return S_OK;
}

HRESULT CULQ4Quorvine::GetClientSite(IOleClientSite** out) {
    if (!out) return E_POINTER;
    return clientSite_.CopyTo(out);
}

HRESULT CULQ4Quorvine::SetHostNames(LPCOLESTR, LPCOLESTR) { return S_OK; }

HRESULT CULQ4Quorvine::Close(DWORD saveOption) {
    // Deactivation comes first, destroying the window and the child list.
    if (inPlaceActive_) InPlaceDeactivate();
    // The object is saved only when it is dirty and the option allows saving; OLECLOSE_NOSAVE
    // skips it. The result of SaveObject is not checked.
    if ((saveOption == OLECLOSE_SAVEIFDIRTY || saveOption == OLECLOSE_PROMPTSAVE) && requiresSave_) {
        if (clientSite_) clientSite_->SaveObject();
        if (oleAdviseHolder_) oleAdviseHolder_->SendOnSave();
    }
    adviseSink_.Reset();
    // The advise connections stay: the container ends them with Unadvise once it has heard of the close.
    if (oleAdviseHolder_) oleAdviseHolder_->SendOnClose();
    return S_OK;
}

HRESULT CULQ4Quorvine::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

HRESULT CULQ4Quorvine::GetMoniker(DWORD, DWORD, IMoniker** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::InitFromData(IUnknown*, BOOL, DWORD) { return E_NOTIMPL; }

HRESULT CULQ4Quorvine::GetClipboardData(DWORD, IUnknown** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::EnumVerbs(IEnumOLEVERB** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // OLE_S_USEREG sends the caller to the registry for the verbs.
    return OLE_S_USEREG;
}

HRESULT CULQ4Quorvine::Update() { return S_OK; }
HRESULT CULQ4Quorvine::IsUpToDate() { return S_OK; }

HRESULT CULQ4Quorvine::GetUserClassID(CLSID* out) { return GetClassID(out); }

HRESULT CULQ4Quorvine::GetUserType(DWORD, LPOLESTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // As with the verbs, the user type name is left to the registry.
    return OLE_S_USEREG;
}

HRESULT CULQ4Quorvine::SetExtent(DWORD aspect, SIZEL* size) {
    // The aspect is checked before the pointer. A size equal to the current extent sends no
    // notice.
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!size) return E_POINTER;
    const bool resized = size->cx != extent_.cx || size->cy != extent_.cy;
    extent_ = *size;
    // The control recomposes on resize, so its data watchers hear of a new size.
    if (resized && dataAdviseHolder_) dataAdviseHolder_->SendOnDataChange(static_cast<IDataObject*>(this), 0, 0);
    return S_OK;
}

HRESULT CULQ4Quorvine::GetExtent(DWORD aspect, SIZEL* size) {
    if (!size) return E_POINTER;
    // Unlike SetExtent, the pointer is checked first, and a wrong aspect gives E_FAIL.
    if (aspect != DVASPECT_CONTENT) return E_FAIL;
    *size = extent_;
    return S_OK;
}

HRESULT CULQ4Quorvine::EnsureOleAdviseHolder() {
    // The holder is made lazily on the first Advise or EnumAdvise. Unadvise never makes one.
    return oleAdviseHolder_ ? S_OK : CreateOleAdviseHolder(oleAdviseHolder_.Put());
}

HRESULT CULQ4Quorvine::EnsureDataAdviseHolder() {
    return dataAdviseHolder_ ? S_OK : CreateDataAdviseHolder(dataAdviseHolder_.Put());
}

HRESULT CULQ4Quorvine::Advise(IAdviseSink* sink, DWORD* connection) {
    if (!connection) return E_POINTER;
    *connection = 0;
    if (HRESULT hr = EnsureOleAdviseHolder(); Failed(hr)) return hr;
    return oleAdviseHolder_->Advise(sink, connection);
}

HRESULT CULQ4Quorvine::Unadvise(DWORD connection) {
    // No holder means no connection was ever made.
    return oleAdviseHolder_ ? oleAdviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT CULQ4Quorvine::EnumAdvise(IEnumSTATDATA** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (HRESULT hr = EnsureOleAdviseHolder(); Failed(hr)) return hr;
    return oleAdviseHolder_->EnumAdvise(out);
}

HRESULT CULQ4Quorvine::GetMiscStatus(DWORD, DWORD* status) {
    if (!status) return E_POINTER;
    *status = MiscStatus;
    return S_OK;
}

HRESULT CULQ4Quorvine::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// IViewObject family
HRESULT CULQ4Quorvine::Draw(DWORD aspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC drawDc, LPCRECTL bounds, LPCRECTL,
                            ContinueFn, uintptr_t) {
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    if (!drawDc) return E_INVALIDARG;
    // Bounds may be left out only while in place; position_ is then used. The target device, info
    // DC and continue callback are not used.
    if (!bounds && !inPlaceActive_) return E_INVALIDARG;
    return OnDraw(drawDc, bounds ? *bounds : position_);
}

HRESULT CULQ4Quorvine::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** colors) {
    if (colors) *colors = nullptr;
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::Freeze(DWORD, LONG, void*, DWORD* freeze) {
    if (freeze) *freeze = 0;
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::Unfreeze(DWORD) { return E_NOTIMPL; }

HRESULT CULQ4Quorvine::SetAdvise(DWORD aspects, DWORD, IAdviseSink* sink) {
    // Only the content aspect is accepted. The single sink is replaced, and null clears it; the
    // advise flags are not kept.
    if (aspects != DVASPECT_CONTENT) return DV_E_DVASPECT;
    adviseSink_ = sink;
    return S_OK;
}

HRESULT CULQ4Quorvine::GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) {
    if (aspects) *aspects = DVASPECT_CONTENT;
    if (flags) *flags = 0;
    // Succeeds even when no sink is held.
    if (sink) adviseSink_.CopyTo(sink);
    return S_OK;
}

HRESULT CULQ4Quorvine::GetExtent(DWORD aspect, LONG, DVTARGETDEVICE*, SIZEL* size) { return GetExtent(aspect, size); }

HRESULT CULQ4Quorvine::GetRect(DWORD, RECTL* rect) {
    if (rect) *rect = {};
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::GetViewStatus(DWORD* status) {
    if (!status) return E_POINTER;
    *status = VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND;
    return S_OK;
}

HRESULT CULQ4Quorvine::QueryHitPoint(DWORD, LPCRECT, POINT, LONG, DWORD* hitResult) {
    if (hitResult) *hitResult = 0;
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::QueryHitRect(DWORD, LPCRECT, LPCRECT, LONG, DWORD* hitResult) {
    if (hitResult) *hitResult = 0;
    return E_NOTIMPL;
}

HRESULT CULQ4Quorvine::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, void*, SIZEL* size) {
    if (!size) return E_POINTER;
    *size = naturalExtent_;
    return S_OK;
}

// IQuickActivate: the site, the view sink and both connection points in one call, as the separate calls
// would make them. Only the fields the caller's sizes say it has are read or written.
HRESULT CULQ4Quorvine::QuickActivate(QACONTAINER* container, QACONTROL* control) {
    if (!container || !control) return E_POINTER;
    // Every field this call reads or writes lies before these offsets, so a caller with the
    // shorter, older structures is served. A size below them is refused.
    if (container->cbSize < offsetof(QACONTAINER, dwAmbientFlags) ||
        control->cbSize < offsetof(QACONTROL, dwPointerActivationPolicy))
        return E_INVALIDARG;
    const ULONG size = control->cbSize;
    // Only up to the smaller of the caller's size and the known size is cleared, so a longer
    // caller structure keeps its tail and a shorter one is not overrun.
    std::memset(control, 0, std::min<size_t>(size, sizeof(QACONTROL)));
    control->cbSize = size;

    // The site is set first, as the misc status asks. Failures of the two connection-point Advise
    // calls are not reported; their cookies stay zero.
    SetClientSite(container->pClientSite);
    if (container->pAdviseSink) SetAdvise(DVASPECT_CONTENT, 0, container->pAdviseSink);
    if (container->pPropertyNotifySink) propertyNotify_.Advise(container->pPropertyNotifySink, &control->dwPropNotifyCookie);
    if (container->pUnkEventSink) events_.Advise(container->pUnkEventSink, &control->dwEventCookie);
    GetMiscStatus(DVASPECT_CONTENT, &control->dwMiscStatus);
    GetViewStatus(&control->dwViewStatus);
    return S_OK;
}

HRESULT CULQ4Quorvine::SetContentExtent(SIZEL* size) { return SetExtent(DVASPECT_CONTENT, size); }
HRESULT CULQ4Quorvine::GetContentExtent(SIZEL* size) { return GetExtent(DVASPECT_CONTENT, size); }

// ISpecifyPropertyPages: no property map entry names a page.
HRESULT CULQ4Quorvine::GetPages(CAUUID* pages) {
    // The frame opened by ShowPropertyFrame therefore has no pages.
    if (!pages) return E_POINTER;
    pages->cElems = 0;
    pages->pElems = nullptr;
    return S_OK;
}

// IDataObject: the control offers no data formats.
HRESULT CULQ4Quorvine::GetData(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::GetDataHere(FORMATETC*, STGMEDIUM*) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::QueryGetData(FORMATETC*) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) { return E_NOTIMPL; }
HRESULT CULQ4Quorvine::SetData(FORMATETC*, STGMEDIUM*, BOOL) { return E_NOTIMPL; }

HRESULT CULQ4Quorvine::EnumFormatEtc(DWORD, IEnumFORMATETC** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

// Data-advise connections are kept whatever format they name; a sink that wants the data itself hears of a
// change only once GetData can give it, one that asked for none (ADVF_NODATA) at every change.
HRESULT CULQ4Quorvine::DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) {
    if (!connection) return E_POINTER;
    *connection = 0;
    if (HRESULT hr = EnsureDataAdviseHolder(); Failed(hr)) return hr;
    // The holder is given this data object so it can call GetData for sinks that want data.
    return dataAdviseHolder_->Advise(static_cast<IDataObject*>(this), format, flags, sink, connection);
}

HRESULT CULQ4Quorvine::DUnadvise(DWORD connection) {
    return dataAdviseHolder_ ? dataAdviseHolder_->Unadvise(connection) : OLE_E_NOCONNECTION;
}

HRESULT CULQ4Quorvine::EnumDAdvise(IEnumSTATDATA** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (HRESULT hr = EnsureDataAdviseHolder(); Failed(hr)) return hr;
    return dataAdviseHolder_->EnumAdvise(out);
}

}  // namespace quorvine
