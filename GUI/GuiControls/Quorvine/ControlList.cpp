// The child list: its two kinds built on superclasses of the standard ListBox and ComboBox, message map 1,
// the toolkit font, the registration under ObjectName, and the placeholder painted at design time.
#include "CULQ4Quorvine.h"

#include "AnsiUnicode.h"
#include "FontDescription.h"
#include "Module.h"

#include <map>

namespace quorvine {

namespace {

constexpr DWORD ComboBoxStyle = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS;
constexpr DWORD ListBoxStyle =
    WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
constexpr int ComboBoxId = 12;
constexpr int ComboBoxDropHeight = 200;

// Which child record each superclass window belongs to. A window is tied to the record whose creation is
// under way when its first message arrives.
// Both tables are made on first use and freed as the module unregisters its classes, from its own
// record's destructor: static tables could already be gone by then.
std::map<HWND, ChildList*>* ties = nullptr;
std::map<std::u16string, WNDPROC>* procedures = nullptr;

std::map<HWND, ChildList*>& Ties() {
    if (!ties) ties = new std::map<HWND, ChildList*>;
    return *ties;
}
ChildList* pendingChild = nullptr;

// The standard classes' own procedures, by superclass name, for a window whose record is gone.
std::map<std::u16string, WNDPROC>& BaseProcedures() {
    if (!procedures) procedures = new std::map<std::u16string, WNDPROC>;
    return *procedures;
}

WNDPROC BaseProcedureOf(HWND hwnd) {
    char16_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    auto found = BaseProcedures().find(name);
    return found == BaseProcedures().end() ? nullptr : found->second;
}

LRESULT ChildWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    auto& ties = Ties();
    auto tie = ties.find(hwnd);
    if (tie == ties.end() && pendingChild) {
        pendingChild->hwnd = hwnd;
        tie = ties.emplace(hwnd, pendingChild).first;
    }
    LRESULT result = 0;
    if (tie != ties.end()) {
        ChildList& child = *tie->second;
        if (!child.control || !child.control->ChildMessage(child, msg, wParam, lParam, result))
            result = CallWindowProcW(child.classProc, hwnd, msg, wParam, lParam);
    } else if (WNDPROC base = BaseProcedureOf(hwnd)) {
        result = CallWindowProcW(base, hwnd, msg, wParam, lParam);
    } else {
        result = DefWindowProcW(hwnd, msg, wParam, lParam);
    }
    if (msg == WM_NCDESTROY) ties.erase(hwnd);
    return result;
}

// "ATL:" and the standard class's name, registered once per load of the module as a copy of that class.
const char16_t* Superclass(ChildList& child) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (!GetClassInfoExW(nullptr, child.className.c_str(), &wc) &&
        !GetClassInfoExW(ModuleInstance(), child.className.c_str(), &wc))
        return nullptr;
    child.classProc = wc.lpfnWndProc;
    const std::u16string name = u"ATL:" + child.className;
    auto& procedures = BaseProcedures();
    auto found = procedures.find(name);
    if (found == procedures.end()) {
        WNDCLASSEXW copy = wc;
        copy.style &= ~CS_GLOBALCLASS;
        copy.hInstance = ModuleInstance();
        copy.lpfnWndProc = ChildWindowProc;
        copy.lpszClassName = name.c_str();
        if (!RegisterClassExW(&copy)) return nullptr;
        found = procedures.emplace(name, wc.lpfnWndProc).first;
    }
    return found->first.c_str();
}

}  // namespace

void UnregisterChildListClasses() {
    if (procedures)
        for (auto& [name, procedure] : *procedures) UnregisterClassW(name.c_str(), ModuleInstance());
    delete procedures;
    procedures = nullptr;
    delete ties;
    ties = nullptr;
}

bool CULQ4Quorvine::ChildMessage(ChildList& child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    switch (msg) {
    case WM_COMMAND:
        OnSelectionChange(HiWord(wParam), lParam);
        result = 0;
        return true;
    case WM_NCDESTROY:
        result = CallWindowProcW(child.classProc, child.hwnd, msg, wParam, lParam);
        return true;
    default:
        return false;
    }
}

HWND CULQ4Quorvine::CreateChild(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, HMENU id) {
    const char16_t* className = Superclass(*childList_);
    if (!className) return nullptr;
    ChildList* before = pendingChild;
    pendingChild = childList_.get();
    HWND hwnd = CreateWindowExW(exStyle, className, u"", style, rect.left, rect.top, rect.right - rect.left,
                                rect.bottom - rect.top, parent, id, ModuleInstance(), nullptr);
    pendingChild = before;
    if (hwnd) childList_->hwnd = hwnd;
    return hwnd;
}

void CULQ4Quorvine::CreateComboBoxChild() {
    if (!childList_) return;
    RECT rect = position_;
    rect.bottom += ComboBoxDropHeight;
    HWND parent = nullptr;
    if (inPlaceSite_) inPlaceSite_->GetWindow(&parent);
    CreateChild(0, ComboBoxStyle, rect, parent, reinterpret_cast<HMENU>(intptr_t(ComboBoxId)));
}

void CULQ4Quorvine::CreateListBoxChild() {
    if (!childList_) return;
    RECT window{};
    GetWindowRect(hwnd_, &window);
    const RECT rect{0, 0, window.right - window.left, window.bottom - window.top};
    // Any identifier unique among the control window's children: the next after those it has.
    const auto id = intptr_t(ChildWindows(hwnd_).size() + 1);
    CreateChild(WS_EX_CLIENTEDGE, ListBoxStyle, rect, hwnd_, reinterpret_cast<HMENU>(id));
}

bool CULQ4Quorvine::IsListLive() const { return listCreated_ && childList_ && IsWindow(childList_->hwnd); }

void CULQ4Quorvine::CreateChildList() {
    if (IsListLive()) return;
    if (childList_ && childList_->hwnd && IsWindow(childList_->hwnd)) {
        // A window left by a failed font: it is used again rather than doubled.
    } else {
        childList_ = std::make_unique<ChildList>();
        childList_->control = this;
        childList_->className = isComboBox_ ? u"ComboBox" : u"ListBox";
        if (isComboBox_) CreateComboBoxChild();
        else CreateListBoxChild();
    }
    FontDescription description;
    description.SetObjectTable(objectTable_.Get());
    LOGFONTA font;
    description.BuildLogFont(font);
    listFont_.Create(font);
    if (childList_->hwnd) SendMessageW(childList_->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(listFont_.Handle()), 0);
    RegisterObjectName();
    listCreated_ = true;
}

void CULQ4Quorvine::DestroyChildList() {
    if (IsListLive()) {
        if (DestroyWindow(childList_->hwnd)) childList_->hwnd = nullptr;
        RevokeObjectName();
        listCreated_ = false;
    }
    if (childList_) {
        // A window that a failed font left outside the live list goes with its record all the same: a
        // ComboBox would otherwise stay in the container's window beside the next one.
        if (childList_->hwnd && IsWindow(childList_->hwnd) && DestroyWindow(childList_->hwnd)) childList_->hwnd = nullptr;
        if (childList_->hwnd) {
            // The window outlived its record: its messages now go straight to the standard class.
            Ties().erase(childList_->hwnd);
        }
        childList_.reset();
    }
}

HRESULT CULQ4Quorvine::RegisterObjectName() {
    return CatchAtEdge([&]() -> HRESULT {
        if (!objectTable_) return E_FAIL;
        if (registeredByName_) return S_FALSE;
        if (!objectName_.Get() || objectName_.Length() == 0) return S_FALSE;
        ComPtr<IULQNamedObjectTable> named;
        RaiseIfFailed(objectTable_->QueryInterface(IID_IULQNamedObjectTable, named.PutVoid()));
        if (!named) Raise(E_FAIL);
        GUID classId = CLSID_CULQ4Quorvine;
        Bstr name(objectName_.View());
        RaiseIfFailed(named->RegisterNamedObject(&classId, name.Get(), Unknown()));
        registeredName_ = std::move(name);
        registeredByName_ = true;
        return S_OK;
    });
}

HRESULT CULQ4Quorvine::RevokeObjectName() {
    return CatchAtEdge([&]() -> HRESULT {
        if (!objectTable_ || !registeredByName_) return S_OK;
        ComPtr<IULQNamedObjectTable> named;
        RaiseIfFailed(objectTable_->QueryInterface(IID_IULQNamedObjectTable, named.PutVoid()));
        if (!named) Raise(E_FAIL);
        GUID classId = CLSID_CULQ4Quorvine;
        HRESULT hr = RaiseIfFailed(named->RevokeNamedObject(&classId, registeredName_.Get()));
        registeredByName_ = false;
        registeredName_.Reset();
        return hr;
    });
}

void CULQ4Quorvine::DrawDesignPlaceholder(HDC dc, const RECT& bounds) {
    FillRect(dc, &bounds, reinterpret_cast<HBRUSH>(uintptr_t(COLOR_BTNFACE + 1)));
    const char* text = isComboBox_ ? "Quorvine(Combo)" : "Quorvine(List)";
    OLECHAR wide[32] = {};
    MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 32);
    RECT rect = bounds;
    DrawTextAW(dc, wide, -1, &rect, DT_SINGLELINE | DT_VCENTER);
}

HRESULT CULQ4Quorvine::ReadEnabledState(IUnknown* object) {
    if (!object) return S_OK;
    ComPtr<IULQEnabledState> state;
    if (Failed(object->QueryInterface(IID_IULQEnabledState, state.PutVoid())) || !state) return S_OK;
    int32_t value = 0;
    if (Failed(state->GetState(&value))) return E_FAIL;
    SetEnabled(value);
    return S_OK;
}

}  // namespace quorvine
