// The control's own COM-style base: result codes, identifiers, counted interfaces, the class table.
#pragma once

#include <atomic>
#include <initializer_list>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvine {

using HRESULT = int32_t;
using SCODE = int32_t;
using ULONG = uint32_t;
using LONG = int32_t;
using DWORD = uint32_t;
using WORD = uint16_t;
using BYTE = uint8_t;
using BOOL = int32_t;
constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
using UINT = uint32_t;
using LCID = uint32_t;
using DISPID = int32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using LRESULT = intptr_t;
using COLORREF = uint32_t;
using OLECHAR = char16_t;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;

constexpr HRESULT MakeHr(uint32_t v) { return static_cast<HRESULT>(v); }
constexpr bool Succeeded(HRESULT hr) { return hr >= 0; }
constexpr bool Failed(HRESULT hr) { return hr < 0; }
// Win32 error code carried as a result (FACILITY_WIN32).
constexpr HRESULT HresultFromWin32(LONG e) { return e <= 0 ? e : MakeHr((uint32_t(e) & 0xFFFF) | 0x80070000u); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_NOTIMPL = MakeHr(0x80004001);
constexpr HRESULT E_NOINTERFACE = MakeHr(0x80004002);
constexpr HRESULT E_POINTER = MakeHr(0x80004003);
constexpr HRESULT E_ABORT = MakeHr(0x80004004);
constexpr HRESULT E_FAIL = MakeHr(0x80004005);
constexpr HRESULT E_UNEXPECTED = MakeHr(0x8000FFFF);
constexpr HRESULT E_ACCESSDENIED = MakeHr(0x80070005);
constexpr HRESULT E_OUTOFMEMORY = MakeHr(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHr(0x80070057);
constexpr HRESULT CLASS_E_NOAGGREGATION = MakeHr(0x80040110);
constexpr HRESULT CLASS_E_CLASSNOTAVAILABLE = MakeHr(0x80040111);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHr(0x80040154);
constexpr HRESULT REGDB_E_READREGDB = MakeHr(0x80040150);
constexpr HRESULT CO_E_DLLNOTFOUND = MakeHr(0x800401F8);
constexpr HRESULT CO_E_ERRORINDLL = MakeHr(0x800401F9);
constexpr HRESULT CO_E_CLASSSTRING = MakeHr(0x800401F3);
constexpr HRESULT CONNECT_E_NOCONNECTION = MakeHr(0x80040200);
constexpr HRESULT CONNECT_E_CANNOTCONNECT = MakeHr(0x80040202);
constexpr HRESULT DISP_E_UNKNOWNINTERFACE = MakeHr(0x80020001);
constexpr HRESULT DISP_E_MEMBERNOTFOUND = MakeHr(0x80020003);
constexpr HRESULT DISP_E_PARAMNOTFOUND = MakeHr(0x80020004);
constexpr HRESULT DISP_E_TYPEMISMATCH = MakeHr(0x80020005);
constexpr HRESULT DISP_E_UNKNOWNNAME = MakeHr(0x80020006);
constexpr HRESULT DISP_E_BADVARTYPE = MakeHr(0x80020008);
constexpr HRESULT DISP_E_OVERFLOW = MakeHr(0x8002000A);
constexpr HRESULT DISP_E_BADINDEX = MakeHr(0x8002000B);
constexpr HRESULT DISP_E_BADPARAMCOUNT = MakeHr(0x8002000E);
constexpr HRESULT DISP_E_PARAMNOTOPTIONAL = MakeHr(0x8002000F);
constexpr HRESULT TYPE_E_REGISTRYACCESS = MakeHr(0x8002801C);
constexpr HRESULT TYPE_E_ELEMENTNOTFOUND = MakeHr(0x8002802B);
constexpr HRESULT STG_E_FILENOTFOUND = MakeHr(0x80030002);
constexpr HRESULT STG_E_ACCESSDENIED = MakeHr(0x80030005);
constexpr HRESULT STG_E_INVALIDFUNCTION = MakeHr(0x80030001);
constexpr HRESULT STG_E_INVALIDPOINTER = MakeHr(0x80030009);
constexpr HRESULT STG_E_READFAULT = MakeHr(0x8003001E);
constexpr HRESULT STG_E_WRITEFAULT = MakeHr(0x8003001D);
constexpr HRESULT STG_E_FILEALREADYEXISTS = MakeHr(0x80030050);
constexpr HRESULT STG_E_INVALIDPARAMETER = MakeHr(0x80030057);
constexpr HRESULT OLE_E_NOCONNECTION = MakeHr(0x80040004);
constexpr HRESULT OLE_E_NOTRUNNING = MakeHr(0x80040005);
constexpr HRESULT OLE_E_BLANK = MakeHr(0x80040007);
constexpr HRESULT OLE_E_NOEXTENT = MakeHr(0x80040012);
constexpr HRESULT OLEOBJ_E_NOVERBS = MakeHr(0x80040180);
constexpr HRESULT OLEOBJ_E_INVALIDVERB = MakeHr(0x80040181);
constexpr HRESULT DV_E_FORMATETC = MakeHr(0x80040064);
constexpr HRESULT DV_E_LINDEX = MakeHr(0x80040068);
constexpr HRESULT DV_E_DVASPECT = MakeHr(0x8004006B);
constexpr HRESULT OLE_S_USEREG = MakeHr(0x00040000);

struct GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
    friend bool operator==(const GUID& a, const GUID& b) = default;
};
using IID = GUID;
using CLSID = GUID;
using REFIID = const IID&;
using REFCLSID = const CLSID&;
inline constexpr GUID GUID_NULL{};

// "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}", upper-case hex as the registry writes it.
std::u16string GuidToString(const GUID& g);
std::optional<GUID> GuidFromString(std::u16string_view text);
int StringFromGUID2(const GUID& g, OLECHAR* buffer, int chars);
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* out);

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** out) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
};

struct IClassFactory : IUnknown {
    virtual HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) = 0;
    virtual HRESULT LockServer(BOOL lock) = 0;
};

inline constexpr IID IID_IUnknown{0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IClassFactory{0x00000001, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

template <class T> struct InterfaceId;  // specialised with `static constexpr IID value`
#define QP7_INTERFACE_ID(T, id) \
    template <> struct InterfaceId<T> { static constexpr IID value = id; }
QP7_INTERFACE_ID(IUnknown, IID_IUnknown);
QP7_INTERFACE_ID(IClassFactory, IID_IClassFactory);

// Holds one counted reference.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(T* p) : p_(p) { if (p_) p_->AddRef(); }
    ComPtr(const ComPtr& o) : ComPtr(o.p_) {}
    ComPtr(ComPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~ComPtr() { Reset(); }
    ComPtr& operator=(const ComPtr& o) { ComPtr(o).Swap(*this); return *this; }
    ComPtr& operator=(ComPtr&& o) noexcept { ComPtr(std::move(o)).Swap(*this); return *this; }
    ComPtr& operator=(T* p) { ComPtr(p).Swap(*this); return *this; }
    void Swap(ComPtr& o) noexcept { std::swap(p_, o.p_); }
    void Reset() { if (T* p = p_) { p_ = nullptr; p->Release(); } }
    T* Get() const { return p_; }
    T* operator->() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // Out-parameter slot; whatever was held is released first.
    T** Put() { Reset(); return &p_; }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    // Adopts a reference that the caller already owns.
    void Attach(T* p) { Reset(); p_ = p; }
    T* Detach() { T* p = p_; p_ = nullptr; return p; }
    template <class U> HRESULT As(ComPtr<U>& out) const {
        if (!p_) { out.Reset(); return E_POINTER; }
        return p_->QueryInterface(InterfaceId<U>::value, out.PutVoid());
    }
    HRESULT CopyTo(T** out) const {
        if (!out) return E_POINTER;
        *out = p_;
        if (p_) p_->AddRef();
        return S_OK;
    }

private:
    T* p_ = nullptr;
};

// One QueryInterface table row: an interface identifier and the object's pointer of that interface.
struct InterfaceRow {
    const IID* iid;
    IUnknown* itf;
};
// Looks the rows up in order; the first row also answers IUnknown. Adds a reference to what it gives;
// a null out pointer answers E_POINTER, a refusal sets *out to null.
HRESULT QueryInterfaceTable(std::initializer_list<InterfaceRow> rows, REFIID iid, void** out);

// The reference count of an object made with new; the object is deleted as its most derived type.
#define QP7_REFCOUNTED(Class)                                                         \
    ULONG AddRef() override { return ++refs_; }                                         \
    ULONG Release() override {                                                          \
        ULONG n = --refs_;                                                              \
        if (n == 0) delete this;                                                        \
        return n;                                                                       \
    }                                                                                   \
    std::atomic<ULONG> refs_{1}

// Interlocked count shared by a module's objects.
using LockCount = std::atomic<int32_t>;

// Class table. A class registered here is created directly; any other class is looked up under
// HKCR\CLSID\{clsid}\InprocServer32, whose library is loaded and asked through DllGetClassObject.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;
constexpr DWORD CLSCTX_ALL = 0x17;
HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD* cookie);
HRESULT CoRevokeClassObject(DWORD cookie);
HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void* reserved, REFIID iid, void** out);
HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out);
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* out);
// Asks every library loaded for the class table whether it can go, and unloads those that answer S_OK.
void CoFreeUnusedLibraries();
// How many libraries the class table holds loaded (for tests).
int LoadedServerCount();

using DllGetClassObjectFn = HRESULT (*)(REFCLSID, REFIID, void**);
using DllCanUnloadNowFn = HRESULT (*)();
using DllRegisterServerFn = HRESULT (*)();

}  // namespace quorvine
