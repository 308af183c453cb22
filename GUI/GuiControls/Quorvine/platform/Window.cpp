/*
 * Emulates a small part of the Windows window manager and GDI in memory, so controls can be
 * created, sent messages, painted and inspected without a real desktop. One process-wide manager
 * holds class registrations, window records, GDI objects and device contexts, each keyed by a
 * handle from a single counter. Messages are delivered by calling the window procedure directly,
 * so every send is synchronous and nested. Drawing calls are recorded as operations on the context
 * and, when the context belongs to a window, also on that window's paint log. Helpers at the end
 * let callers read back child lists, paint logs, invalidations and simulated user selections.
 */
#include "Window.h"

#include "System.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace quorvine {

namespace {

struct WindowClass {
    std::u16string name;
    WNDCLASSEXW wc;
    bool system;
};

// One live window; the record exists from before WM_NCCREATE until the end of Destroy.
struct Window {
    std::u16string className;
    WNDCLASSEXW wc;
    WNDPROC proc;
    DWORD style, exStyle;
    RECT rect;  // in the parent's client coordinates
    HWND parent;
    std::vector<HWND> children;
    std::u16string text;
    intptr_t id;
    LONG_PTR userData = 0;
    HRGN region = nullptr;
    HFONT font = nullptr;
    bool invalid = false;
    std::vector<DcOp> paintOps;
    // The standard lists' state.
    std::vector<std::u16string> rows;
    // Index of the selected row, or -1 when none is selected or the rows were reset.
    int current = -1;
    bool dropped = false;
    // Set on entry to Destroy so a nested call for the same window returns at once.
    bool destroying = false;
};

struct Gdi {
    enum Kind { Brush, Font, Region } kind;
    COLORREF color = 0;
    bool stock = false;
    LOGFONTA font{};
    RECT box{};
};

struct Dc {
    HWND window = nullptr;  // paint and window contexts add their calls to the window's log
    std::vector<DcOp> ops;
    COLORREF bk = 0xFFFFFF, text = 0;
    HGDIOBJ selected = nullptr;
};

struct Manager {
    std::vector<WindowClass> classes;
    std::map<uintptr_t, std::unique_ptr<Window>> windows;
    std::map<uintptr_t, std::unique_ptr<Gdi>> gdi;
    std::map<uintptr_t, std::unique_ptr<Dc>> dcs;
    uintptr_t nextHandle = 0x10;
    ATOM nextAtom = 0xC000;
    HWND focus = nullptr;
    HBRUSH sysBrushes[32] = {};
    bool systemClassesRegistered = false;
};

// The manager is created on first use and never deleted, so lookups still work while other static
// objects are being destroyed.
Manager& M() {
    static Manager* m = new Manager;
    return *m;
}

// Pre-increments, so the first handle is 0x20 and none is 0; windows, GDI objects and contexts
// share the counter, so a handle lives in at most one map and a null handle is never found.
uintptr_t NewHandle() { return M().nextHandle += 0x10; }

Window* W(HWND h) {
    auto& m = M();
    auto it = m.windows.find(reinterpret_cast<uintptr_t>(h));
    return it == m.windows.end() ? nullptr : it->second.get();
}

Gdi* G(HGDIOBJ h) {
    auto& m = M();
    auto it = m.gdi.find(reinterpret_cast<uintptr_t>(h));
    return it == m.gdi.end() ? nullptr : it->second.get();
}

Dc* D(HDC h) {
    auto& m = M();
    auto it = m.dcs.find(reinterpret_cast<uintptr_t>(h));
    return it == m.dcs.end() ? nullptr : it->second.get();
}

HGDIOBJ NewGdi(Gdi g) {
    uintptr_t h = NewHandle();
    M().gdi[h] = std::make_unique<Gdi>(g);
    return reinterpret_cast<HGDIOBJ>(h);
}

// The op is copied into the context's list before being moved into the owning window's paint log,
// so both keep the call; window-less contexts only fill their own list.
void Record(HDC dc, DcOp op) {
    Dc* d = D(dc);
    if (!d) return;
    d->ops.push_back(op);
    if (Window* w = W(d->window)) w->paintOps.push_back(std::move(op));
}

// The low word of wParam is the list's id and the high word the notification code; without a live
// parent nothing is sent and 0 is returned.
LRESULT Notify(HWND list, WORD code) {
    Window* w = W(list);
    if (!w || !W(w->parent)) return 0;
    return SendMessageW(w->parent, WM_COMMAND, MakeWParam(WORD(w->id), code), reinterpret_cast<LPARAM>(list));
}

// The standard lists keep their rows in the window record, so a superclass that passes messages on keeps them too.
LRESULT ListProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam, bool combo) {
    // Handles for the combo and list box share one body; only the message codes picked here
    // differ.
    Window* w = W(hwnd);
    if (!w) return 0;
    const UINT add = combo ? CB_ADDSTRING : LB_ADDSTRING, reset = combo ? CB_RESETCONTENT : LB_RESETCONTENT,
               setCur = combo ? CB_SETCURSEL : LB_SETCURSEL, getCur = combo ? CB_GETCURSEL : LB_GETCURSEL,
               getText = combo ? CB_GETLBTEXT : LB_GETTEXT, getLen = combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN,
               count = combo ? CB_GETCOUNT : LB_GETCOUNT;
    if (msg == add) {
        w->rows.emplace_back(U16View(reinterpret_cast<LPCOLESTR>(lParam)));
        // The index of the new row is returned, so adding to a list that already has two rows
        // returns 2.
        return LRESULT(w->rows.size() - 1);
    }
    if (msg == reset) {
        w->rows.clear();
        w->current = -1;
        return 0;
    }
    if (msg == setCur) {
        intptr_t i = intptr_t(wParam);
        // An out-of-range index, including -1 passed as wParam, clears the selection and returns
        // LB_ERR rather than keeping the old row.
        if (i < 0 || size_t(i) >= w->rows.size()) {
            w->current = -1;
            return LB_ERR;
        }
        w->current = int(i);
        return i;
    }
    if (msg == getCur) return w->current;
    if (msg == count) return LRESULT(w->rows.size());
    if (msg == getText || msg == getLen) {
        if (wParam >= w->rows.size()) return LB_ERR;
        const auto& row = w->rows[wParam];
        // The whole row and a terminator are written, so the caller's buffer must hold the
        // GETTEXTLEN result plus one character.
        if (msg == getText && lParam) {
            auto* out = reinterpret_cast<OLECHAR*>(lParam);
            std::copy(row.begin(), row.end(), out);
            out[row.size()] = 0;
        }
        return LRESULT(row.size());
    }
    if (combo && msg == CB_SHOWDROPDOWN) { w->dropped = wParam != 0; return 1; }
    if (combo && msg == CB_GETDROPPEDSTATE) return w->dropped;
    // Accepted and answered with 0 without storing anything.
    if (!combo && msg == LB_SETHORIZONTALEXTENT) return 0;
    if (msg == WM_SETFONT) { w->font = reinterpret_cast<HFONT>(wParam); return 0; }
    if (msg == WM_GETFONT) return reinterpret_cast<LRESULT>(w->font);
    // Messages the lists do not handle fall through to the default procedure, which keeps text,
    // painting and position handling.
    return DefWindowProcW(hwnd, msg, wParam, lParam);
}

LRESULT ListBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ListProc(h, m, w, l, false); }
LRESULT ComboBoxProc(HWND h, UINT m, WPARAM w, LPARAM l) { return ListProc(h, m, w, l, true); }

void RegisterSystemClasses() {
    auto& m = M();
    // The flag is set before the classes are added, so repeated calls from FindClass and
    // RegisterClassExW register them once.
    if (m.systemClassesRegistered) return;
    m.systemClassesRegistered = true;
    auto add = [&](const char16_t* name, WNDPROC proc, UINT style) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = style | CS_GLOBALCLASS;
        wc.lpfnWndProc = proc;
        wc.hbrBackground = nullptr;
        m.classes.push_back({name, wc, true});
        m.classes.back().wc.lpszClassName = m.classes.back().name.c_str();
    };
    add(u"ListBox", ListBoxProc, CS_DBLCLKS);
    add(u"ComboBox", ComboBoxProc, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

// Local classes of the instance first, then global ones, then the system's.
WindowClass* FindClass(HINSTANCE instance, std::u16string_view name, bool systemOnly) {
    RegisterSystemClasses();
    auto& m = M();
    // When systemOnly is set, application classes are skipped entirely and only the built-in list
    // and combo classes can match.
    if (!systemOnly) {
        for (auto& c : m.classes)
            if (!c.system && c.wc.hInstance == instance && U16EqualNoCase(c.name, name)) return &c;
        for (auto& c : m.classes)
            if (!c.system && (c.wc.style & CS_GLOBALCLASS) && U16EqualNoCase(c.name, name)) return &c;
    }
    for (auto& c : m.classes)
        if (c.system && U16EqualNoCase(c.name, name)) return &c;
    return nullptr;
}

void SendWindowPosChanged(HWND hwnd, UINT flags) {
    Window* w = W(hwnd);
    if (!w) return;
    // Built from the current rect, so receivers see the position and size after any change
    // SetWindowPos made.
    WINDOWPOS pos{hwnd, nullptr, w->rect.left, w->rect.top, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top, flags};
    SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

void Destroy(HWND hwnd) {
    Window* w = W(hwnd);
    if (!w || w->destroying) return;
    w->destroying = true;
    // Clearing focus before WM_DESTROY means handlers no longer see the dying window as focused.
    if (M().focus == hwnd) M().focus = nullptr;
    // The parent gets WM_DESTROY before its children, and WM_NCDESTROY after all of them.
    SendMessageW(hwnd, WM_DESTROY, 0, 0);
    // Iterates over a copy because each child's Destroy erases itself from this list.
    for (HWND child : std::vector<HWND>(w->children)) Destroy(child);
    SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
    // Looked up again because handlers ran in between; if the record is gone, the cleanup below is
    // skipped.
    if ((w = W(hwnd)) == nullptr) return;
    if (Window* p = W(w->parent)) std::erase(p->children, hwnd);
    if (w->region) DeleteObject(w->region);
    M().windows.erase(reinterpret_cast<uintptr_t>(hwnd));
}

}  // namespace

ATOM RegisterClassExW(const WNDCLASSEXW* wc) {
    // A class needs both a name and a procedure; either missing fails with
    // ERROR_INVALID_PARAMETER.
    if (!wc || !wc->lpszClassName || !wc->lpfnWndProc) { SetLastError(ERROR_INVALID_PARAMETER); return 0; }
    RegisterSystemClasses();
    auto& m = M();
    // Only an application class with the same instance and a name equal ignoring case counts as a
    // duplicate, so a built-in name can be registered and then shadows the built-in class in
    // FindClass.
    for (auto& c : m.classes)
        if (!c.system && c.wc.hInstance == wc->hInstance && U16EqualNoCase(c.name, U16View(wc->lpszClassName))) {
            SetLastError(ERROR_CLASS_ALREADY_EXISTS);
            return 0;
        }
    m.classes.push_back({std::u16string(U16View(wc->lpszClassName)), *wc, false});
    m.classes.back().wc.lpszClassName = m.classes.back().name.c_str();
    m.classes.back().wc.lpszMenuName = nullptr;
    // Atoms count up from 0xC000, one per successful registration, and are never reused after
    // unregistering.
    return m.nextAtom++;
}

BOOL GetClassInfoExW(HINSTANCE instance, LPCOLESTR name, WNDCLASSEXW* wc) {
    if (!wc || !name) { SetLastError(ERROR_INVALID_PARAMETER); return 0; }
    // A null instance restricts the lookup to the built-in classes.
    WindowClass* c = FindClass(instance, U16View(name), instance == nullptr);
    if (!c) { SetLastError(ERROR_CLASS_DOES_NOT_EXIST); return 0; }
    *wc = c->wc;
    return 1;
}

BOOL UnregisterClassW(LPCOLESTR name, HINSTANCE instance) {
    auto& m = M();
    // Only application classes of the given instance can be removed; built-in ones are never
    // erased.
    for (auto it = m.classes.begin(); it != m.classes.end(); ++it)
        if (!it->system && it->wc.hInstance == instance && U16EqualNoCase(it->name, U16View(name))) {
            m.classes.erase(it);
            return 1;
        }
    SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
    return 0;
}

int GetClassNameW(HWND hwnd, LPOLESTR buffer, int chars) {
    Window* w = W(hwnd);
    if (!w || !buffer || chars <= 0) return 0;
    // Truncates to leave room for the terminator: with chars 5 and the class "ComboBox" it writes
    // "Comb" and returns 4.
    int n = std::min<int>(int(w->className.size()), chars - 1);
    std::copy_n(w->className.begin(), n, buffer);
    buffer[n] = 0;
    return n;
}

HWND CreateWindowExW(DWORD exStyle, LPCOLESTR className, LPCOLESTR text, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
    WindowClass* c = FindClass(instance, U16View(className), false);
    if (!c) { SetLastError(ERROR_CANNOT_FIND_WND_CLASS); return nullptr; }
    if (parent && !W(parent)) { SetLastError(ERROR_INVALID_WINDOW_HANDLE); return nullptr; }
    // A child style needs a parent; a top-level window without WS_CHILD may pass null.
    if ((style & WS_CHILD) && !parent) { SetLastError(ERROR_INVALID_PARAMETER); return nullptr; }
    auto& m = M();
    uintptr_t h = NewHandle();
    auto w = std::make_unique<Window>();
    w->className = c->name;
    w->wc = c->wc;
    w->proc = c->wc.lpfnWndProc;
    w->style = style;
    w->exStyle = exStyle;
    w->rect = {x, y, x + width, y + height};
    w->parent = parent;
    w->text = std::u16string(U16View(text));
    w->id = reinterpret_cast<intptr_t>(menuOrId);
    // The record is stored and linked to its parent before WM_NCCREATE, so handlers can already
    // query the handle, its rect and its parent's child list.
    m.windows[h] = std::move(w);
    HWND hwnd = reinterpret_cast<HWND>(h);
    if (Window* p = W(parent)) p->children.push_back(hwnd);
    CREATESTRUCTW cs{param, instance, menuOrId, parent, height, width, y, x, LONG(style), text, className, exStyle};
    // Refusal is WM_NCCREATE returning 0 or WM_CREATE returning -1; the window is then torn down
    // through Destroy, which still sends WM_DESTROY and WM_NCDESTROY.
    if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs)) ||
        SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Destroy(hwnd);
        return nullptr;
    }
    return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
    if (!W(hwnd)) { SetLastError(ERROR_INVALID_WINDOW_HANDLE); return 0; }
    Destroy(hwnd);
    return 1;
}

BOOL IsWindow(HWND hwnd) { return W(hwnd) != nullptr; }

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = W(hwnd);
    if (!w) { SetLastError(ERROR_INVALID_WINDOW_HANDLE); return 0; }
    // Calls whichever procedure is current, so a procedure replaced through GWLP_WNDPROC takes
    // effect on the next message.
    return w->proc(hwnd, msg, wParam, lParam);
}

LRESULT SendMessageA(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case LB_ADDSTRING: case CB_ADDSTRING: case WM_SETTEXT: {
        // Text-carrying messages are converted to UTF-16 first, with a null pointer treated as
        // empty text.
        std::u16string wide = U16FromAnsi(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return SendMessageW(hwnd, msg, wParam, reinterpret_cast<LPARAM>(wide.c_str()));
    }
    case LB_GETTEXT: case CB_GETLBTEXT: {
        // Gets the row's length first, so the wide buffer holds the row and its terminator; LB_ERR
        // from an unknown row is passed straight back.
        LRESULT len = SendMessageW(hwnd, msg == LB_GETTEXT ? LB_GETTEXTLEN : CB_GETLBTEXTLEN, wParam, 0);
        if (len < 0) return len;
        std::u16string wide(size_t(len) + 1, u'\0');
        SendMessageW(hwnd, msg, wParam, reinterpret_cast<LPARAM>(wide.data()));
        std::string ansi = AnsiFromU16(std::u16string_view(wide.data(), size_t(len)));
        // The caller's buffer must hold the converted text plus its terminator; the result counts
        // converted chars, which may differ from the UTF-16 length.
        if (lParam) std::memcpy(reinterpret_cast<char*>(lParam), ansi.c_str(), ansi.size() + 1);
        return LRESULT(ansi.size());
    }
    default: return SendMessageW(hwnd, msg, wParam, lParam);
    }
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Window* w = W(hwnd);
    if (!w) return 0;
    switch (msg) {
    case WM_NCCREATE: return 1;
    case WM_SETTEXT: w->text = std::u16string(U16View(reinterpret_cast<LPCOLESTR>(lParam))); return 1;
    case WM_GETTEXTLENGTH: return LRESULT(w->text.size());
    case WM_GETTEXT: {
        if (!lParam || wParam == 0) return 0;
        // Truncates to wParam-1 characters: for "Hello" with wParam 4 it writes "Hel" and returns
        // 3.
        size_t n = std::min<size_t>(w->text.size(), wParam - 1);
        auto* out = reinterpret_cast<OLECHAR*>(lParam);
        std::copy_n(w->text.begin(), n, out);
        out[n] = 0;
        return LRESULT(n);
    }
    case WM_ERASEBKGND: {
        // Without a class brush nothing is drawn and 0 reports the background as not erased.
        if (!w->wc.hbrBackground) return 0;
        RECT r;
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, w->wc.hbrBackground);
        return 1;
    }
    case WM_PAINT: {
        // Opening and closing a paint context clears the window's invalid flag even though nothing
        // is drawn.
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<const WINDOWPOS*>(lParam);
        if (pos && !(pos->flags & SWP_NOMOVE)) SendMessageW(hwnd, WM_MOVE, 0, 0);
        if (pos && !(pos->flags & SWP_NOSIZE))
            SendMessageW(hwnd, WM_SIZE, 0, LPARAM(WORD(pos->cx)) | (LPARAM(WORD(pos->cy)) << 16));
        return 0;
    }
    default: return 0;
    }
}

BOOL ShowWindow(HWND hwnd, int command) {
    Window* w = W(hwnd);
    if (!w) return 0;
    BOOL wasVisible = (w->style & WS_VISIBLE) != 0;
    // Every command other than SW_HIDE shows the window, and SW_SHOWNA additionally adds
    // SWP_NOACTIVATE.
    bool show = command != SW_HIDE;
    // With no change in visibility, no message is sent and the previous state is returned.
    if (show == bool(wasVisible)) return wasVisible;
    SendMessageW(hwnd, WM_SHOWWINDOW, show, 0);
    UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
    if (command == SW_SHOWNA) flags |= SWP_NOACTIVATE;
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
    return wasVisible;
}

BOOL SetWindowPos(HWND hwnd, HWND, int x, int y, int cx, int cy, UINT flags) {
    Window* w = W(hwnd);
    if (!w) return 0;
    // A move keeps the size: {10,10,110,60} moved to (50,20) becomes {50,20,150,70}.
    if (!(flags & SWP_NOMOVE)) {
        LONG width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
        w->rect = {x, y, x + width, y + height};
    }
    if (!(flags & SWP_NOSIZE)) {
        // A resize keeps the top-left corner and clamps negative sizes to 0.
        w->rect.right = w->rect.left + std::max(cx, 0);
        w->rect.bottom = w->rect.top + std::max(cy, 0);
    }
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW) w->style &= ~WS_VISIBLE;
    // The window is marked for repaint unless SWP_NOREDRAW is set; the z-order argument is
    // ignored.
    if (!(flags & SWP_NOREDRAW)) w->invalid = true;
    // WM_WINDOWPOSCHANGED is sent for every call, even when only visibility changed.
    SendWindowPosChanged(hwnd, flags);
    return 1;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    return SetWindowPos(hwnd, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND hwnd, RECT* rect) {
    Window* w = W(hwnd);
    if (!w || !rect) return 0;
    *rect = w->rect;
    // Adds each ancestor's top-left to reach screen-like coordinates: a child at (5,5) in a parent
    // at (100,50) reports (105,55).
    for (Window* p = W(w->parent); p; p = W(p->parent)) {
        rect->left += p->rect.left; rect->right += p->rect.left;
        rect->top += p->rect.top; rect->bottom += p->rect.top;
    }
    return 1;
}

BOOL GetClientRect(HWND hwnd, RECT* rect) {
    Window* w = W(hwnd);
    if (!w || !rect) return 0;
    *rect = {0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    return 1;
}

HWND GetParent(HWND hwnd) {
    Window* w = W(hwnd);
    return w ? w->parent : nullptr;
}

BOOL IsWindowVisible(HWND hwnd) {
    // Each ancestor must carry WS_VISIBLE; the final check makes an unknown handle report 0.
    for (Window* w = W(hwnd); w; w = W(w->parent))
        if (!(w->style & WS_VISIBLE)) return 0;
    return W(hwnd) != nullptr;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
    Window* w = W(hwnd);
    if (!w) return 0;
    BOOL wasDisabled = (w->style & WS_DISABLED) != 0;
    // A change is needed exactly when the requested state equals the current disabled flag; only
    // then is the style changed and WM_ENABLE sent.
    if (bool(enable) == bool(wasDisabled)) {
        if (enable) w->style &= ~WS_DISABLED;
        else w->style |= WS_DISABLED;
        SendMessageW(hwnd, WM_ENABLE, enable ? 1 : 0, 0);
    }
    // Returns whether the window was disabled before the call, not whether the call succeeded.
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
    Window* w = W(hwnd);
    return w && !(w->style & WS_DISABLED);
}

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
    Window* w = W(hwnd);
    if (!w) return 0;
    switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->wc.hInstance);
    case GWLP_ID: return w->id;
    case GWL_STYLE: return LONG_PTR(w->style);
    case GWL_EXSTYLE: return LONG_PTR(w->exStyle);
    case GWLP_USERDATA: return w->userData;
    default: return 0;
    }
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    Window* w = W(hwnd);
    if (!w) return 0;
    // The old value is read first; an index without a setter such as GWLP_HINSTANCE returns 0 and
    // changes nothing.
    LONG_PTR old = GetWindowLongPtrW(hwnd, index);
    switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWL_STYLE: w->style = DWORD(value); break;
    case GWL_EXSTYLE: w->exStyle = DWORD(value); break;
    case GWLP_USERDATA: w->userData = value; break;
    default: return 0;
    }
    return old;
}

int GetDlgCtrlID(HWND hwnd) {
    Window* w = W(hwnd);
    return w ? int(w->id) : 0;
}

BOOL SetWindowTextW(HWND hwnd, LPCOLESTR text) {
    return BOOL(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)));
}

int SetWindowRgn(HWND hwnd, HRGN region, BOOL) {
    Window* w = W(hwnd);
    if (!w) return 0;
    // The window owns its region: setting a new one deletes the previous one, and Destroy deletes
    // the last.
    if (w->region && w->region != region) DeleteObject(w->region);
    w->region = region;
    return 1;
}

int GetWindowRgnBox(HWND hwnd, RECT* rect) {
    Window* w = W(hwnd);
    if (!w || !w->region) return REGION_ERROR;
    return GetRgnBox(w->region, rect);
}

namespace {
std::vector<InvalidateCall>& Invalidations() {
    static auto* calls = new std::vector<InvalidateCall>;
    return *calls;
}
}  // namespace

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    Window* w = W(hwnd);
    if (!w) return 0;
    w->invalid = true;
    // Each call is logged with whether a rect was given and the erase flag; a null rect is logged
    // as an empty RECT.
    Invalidations().push_back({hwnd, rect != nullptr, rect ? *rect : RECT{}, erase});
    return 1;
}

// Returns a copy, so later invalidations do not change a list the caller already holds.
std::vector<InvalidateCall> InvalidateCalls() { return Invalidations(); }
void ClearInvalidateCalls() { Invalidations().clear(); }

BOOL UpdateWindow(HWND hwnd) {
    Window* w = W(hwnd);
    if (!w) return 0;
    // WM_PAINT is sent only while the window is marked invalid; BeginPaint clears the mark.
    if (w->invalid) SendMessageW(hwnd, WM_PAINT, 0, 0);
    return 1;
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
    Window* w = W(hwnd);
    if (!w || !ps) return nullptr;
    w->invalid = false;
    // The context is tied to the window, so everything drawn through it also lands in the window's
    // paint log.
    HDC dc = GetDC(hwnd);
    ps->hdc = dc;
    ps->fErase = 0;
    // The paint rect is always the whole client area, whatever was invalidated.
    GetClientRect(hwnd, &ps->rcPaint);
    return dc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* ps) {
    if (!ps) return 0;
    // Releasing deletes the context, so its own op list is gone afterwards while the window's
    // paint log keeps the calls.
    return ReleaseDC(hwnd, ps->hdc);
}

HWND SetFocus(HWND hwnd) {
    auto& m = M();
    HWND old = m.focus;
    // An unknown non-null handle leaves the focus unchanged and returns null; a null handle clears
    // the focus.
    if (hwnd && !W(hwnd)) return nullptr;
    m.focus = hwnd;
    // The old window only gets WM_KILLFOCUS if it still exists, and neither message is sent when
    // focus stays on the same window.
    if (W(old) && old != hwnd) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    if (hwnd && old != hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND GetFocus() { return M().focus; }

COLORREF GetSysColor(int index) {
    switch (index) {
    case COLOR_WINDOW: return 0xFFFFFF;
    case COLOR_WINDOWTEXT: return 0x000000;
    case COLOR_BTNFACE: return 0xF0F0F0;
    // Any index without its own case gets one fixed fallback value.
    default: return 0x808080;
    }
}

HBRUSH GetSysColorBrush(int index) {
    auto& m = M();
    if (index < 0 || index >= 32) return nullptr;
    // Each index gets one brush on first request; marking it stock keeps DeleteObject from freeing
    // it and GdiObjectCount from counting it.
    if (!m.sysBrushes[index]) {
        Gdi g{Gdi::Brush};
        g.color = GetSysColor(index);
        g.stock = true;
        m.sysBrushes[index] = NewGdi(g);
    }
    return m.sysBrushes[index];
}

HBRUSH CreateSolidBrush(COLORREF color) {
    Gdi g{Gdi::Brush};
    g.color = color;
    return NewGdi(g);
}

HFONT CreateFontIndirectA(const LOGFONTA* font) {
    if (!font) return nullptr;
    Gdi g{Gdi::Font};
    g.font = *font;
    return NewGdi(g);
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    Gdi g{Gdi::Region};
    g.box = {left, top, right, bottom};
    return NewGdi(g);
}

BOOL DeleteObject(HGDIOBJ object) {
    Gdi* g = G(object);
    // Stock and unknown handles return 0 and stay untouched.
    if (!g || g->stock) return 0;
    M().gdi.erase(reinterpret_cast<uintptr_t>(object));
    return 1;
}

int GetRgnBox(HRGN region, RECT* rect) {
    Gdi* g = G(region);
    if (!g || g->kind != Gdi::Region || !rect) return REGION_ERROR;
    *rect = g->box;
    // A box with no width or no height is empty: {0,0,0,10} gives NULLREGION.
    return g->box.left >= g->box.right || g->box.top >= g->box.bottom ? NULLREGION : SIMPLEREGION;
}

bool BrushColor(HBRUSH brush, COLORREF& color) {
    uintptr_t v = reinterpret_cast<uintptr_t>(brush);
    if (v >= 1 && v <= 32) {  // COLOR_xxx + 1
        // A small integer brush names a system color by index plus one, so brush value 6 resolves
        // to GetSysColor(5).
        color = GetSysColor(int(v - 1));
        return true;
    }
    Gdi* g = G(brush);
    if (!g || g->kind != Gdi::Brush) return false;
    color = g->color;
    return true;
}

bool DescribeFont(HFONT font, LOGFONTA& out) {
    Gdi* g = G(font);
    if (!g || g->kind != Gdi::Font) return false;
    out = g->font;
    return true;
}

int GdiObjectCount() {
    int n = 0;
    // Stock objects are skipped, so the count covers only objects the program created and has not
    // deleted.
    for (auto& [h, g] : M().gdi) n += g->stock ? 0 : 1;
    return n;
}

HDC CreateRecordingDC() {
    uintptr_t h = NewHandle();
    M().dcs[h] = std::make_unique<Dc>();
    return reinterpret_cast<HDC>(h);
}

// Returns 1 only if the context existed; deleting twice returns 0.
BOOL DeleteDC(HDC dc) { return M().dcs.erase(reinterpret_cast<uintptr_t>(dc)) ? 1 : 0; }

HDC GetDC(HWND hwnd) {
    // A null window gives a context that records only into itself.
    if (hwnd && !W(hwnd)) return nullptr;
    HDC dc = CreateRecordingDC();
    D(dc)->window = hwnd;
    return dc;
}

int ReleaseDC(HWND, HDC dc) { return DeleteDC(dc); }

const std::vector<DcOp>& DcOps(HDC dc) {
    // An unknown context yields a shared empty list instead of failing.
    static const std::vector<DcOp> none;
    Dc* d = D(dc);
    return d ? d->ops : none;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    Dc* d = D(dc);
    // An unknown context returns an all-ones value and records nothing.
    if (!d) return 0xFFFFFFFF;
    COLORREF old = d->bk;
    d->bk = color;
    DcOp op;
    op.kind = DcOp::SetBkColor;
    op.color = color;
    Record(dc, op);
    return old;
}

COLORREF GetBkColor(HDC dc) {
    Dc* d = D(dc);
    return d ? d->bk : 0xFFFFFFFF;
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    Dc* d = D(dc);
    if (!d) return 0xFFFFFFFF;
    COLORREF old = d->text;
    d->text = color;
    DcOp op;
    op.kind = DcOp::SetTextColor;
    op.color = color;
    Record(dc, op);
    return old;
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    Dc* d = D(dc);
    if (!d) return nullptr;
    HGDIOBJ old = d->selected;
    d->selected = object;
    DcOp op;
    op.kind = DcOp::SelectObject;
    op.object = object;
    Record(dc, op);
    return old;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    COLORREF color;
    // The brush's color is resolved when drawing, so the op keeps the color even if the brush is
    // deleted later.
    if (!D(dc) || !rect || !BrushColor(brush, color)) return 0;
    DcOp op;
    op.kind = DcOp::FillRect;
    op.rect = *rect;
    op.color = color;
    op.object = brush;
    Record(dc, op);
    return 1;
}

namespace {

int RecordText(HDC dc, std::u16string text, int count, const RECT* rect, UINT format, DcOp::TextCall call,
               std::string narrow) {
    DcOp op;
    op.kind = DcOp::DrawText;
    op.rect = *rect;
    op.text = std::move(text);
    op.format = format;
    // Captures the context's current text color so the op shows what color the text was drawn
    // with.
    op.color = D(dc)->text;
    op.textCall = call;
    op.count = count;
    op.narrowText = std::move(narrow);
    Record(dc, std::move(op));
    // Every call reports the same height regardless of text or format.
    return 16;  // one line of the default font
}

}  // namespace

int DrawTextW(HDC dc, LPCOLESTR text, int count, RECT* rect, UINT format) {
    // When wide calls are stubbed, the call fails with ERROR_CALL_NOT_IMPLEMENTED before touching
    // the context.
    if (WideCallsStubbed()) { SetLastError(ERROR_CALL_NOT_IMPLEMENTED); return 0; }
    if (!D(dc) || !text || !rect) { SetLastError(ERROR_INVALID_PARAMETER); return 0; }
    // A negative count means the text is null-terminated; the original count is still recorded in
    // the op.
    std::u16string wide = count < 0 ? std::u16string(U16View(text)) : std::u16string(text, size_t(count));
    return RecordText(dc, std::move(wide), count, rect, format, DcOp::DrawTextWide, {});
}

int DrawTextA(HDC dc, const char* text, int count, RECT* rect, UINT format) {
    if (!D(dc) || !text || !rect) { SetLastError(ERROR_INVALID_PARAMETER); return 0; }
    std::string narrow = count < 0 ? std::string(text) : std::string(text, size_t(count));
    // Both the narrow text and its UTF-16 conversion are recorded, so readers can check either
    // form.
    std::u16string wide = U16FromAnsi(narrow);
    return RecordText(dc, std::move(wide), count, rect, format, DcOp::DrawTextNarrow, std::move(narrow));
}

std::vector<HWND> ChildWindows(HWND parent) {
    Window* w = W(parent);
    return w ? w->children : std::vector<HWND>{};
}

std::vector<DcOp> WindowPaintOps(HWND hwnd) {
    Window* w = W(hwnd);
    return w ? w->paintOps : std::vector<DcOp>{};
}

void UserSelectRow(HWND list, int row) {
    Window* w = W(list);
    if (!w) return;
    // A superclass keeps the system class's behaviour; its name ends with the system class's name.
    std::u16string upper = U16ToUpper(w->className);
    // The class name is matched case-insensitively on its last eight characters, so "MyComboBox"
    // is treated as a combo.
    bool combo = upper.size() >= 8 && upper.compare(upper.size() - 8, 8, u"COMBOBOX") == 0;
    // The selection is set through a message, so a superclass procedure sees it before passing it
    // on to the list procedure.
    SendMessageW(list, combo ? CB_SETCURSEL : LB_SETCURSEL, WPARAM(row), 0);
    // A combo always notifies its parent, while a list box only does so when it has LBS_NOTIFY.
    if (combo) Notify(list, CBN_SELCHANGE);
    else if (w->style & LBS_NOTIFY) Notify(list, LBN_SELCHANGE);
}

std::vector<HWND> AllWindows() {
    std::vector<HWND> out;
    // The map is ordered by handle and handles only grow, so windows come out in creation order.
    for (auto& [h, w] : M().windows) out.push_back(reinterpret_cast<HWND>(h));
    return out;
}

}  // namespace quorvine
