/*
 * Provides a small COM runtime on a dlopen-based platform. GUIDs convert to and from the
 * 38-character braced form, and QueryInterfaceTable answers QueryInterface from a list of rows. A
 * process-wide table under one mutex holds the class factories registered in-process and the
 * libraries loaded as in-process servers. CoGetClassObject looks in the registrations first;
 * otherwise it loads the library named by the class's InprocServer32 key and calls its
 * DllGetClassObject. CoCreateInstance builds on it, CLSIDFromProgID resolves names through the
 * registry, and CoFreeUnusedLibraries closes libraries whose DllCanUnloadNow agrees.
 */
#include "Com.h"

#include "Registry.h"
#include "Text.h"

#include <dlfcn.h>

#include <map>
#include <mutex>
#include <vector>

namespace quorvine {

namespace {

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// The caller keeps at plus digits within text. The first character that is not a hex digit fails
// the read; HexValue gives -1 for it.
bool ReadHex(std::u16string_view text, size_t at, int digits, uint64_t& out) {
    out = 0;
    for (int i = 0; i < digits; ++i) {
        int v = HexValue(text[at + i]);
        if (v < 0) return false;
        out = out * 16 + uint64_t(v);
    }
    return true;
}

struct RegisteredClass {
    CLSID clsid;
    ComPtr<IUnknown> factory;
};

struct LoadedServer {
    void* handle;
    DllCanUnloadNowFn canUnload;
};

// Cookies are handed out from 1 upward. Servers are keyed by the UTF-8 path that was passed to
// dlopen.
struct ClassTable {
    std::mutex lock;
    std::map<DWORD, RegisteredClass> registered;
    DWORD nextCookie = 1;
    std::map<std::string, LoadedServer> servers;
};

ClassTable& Table() {
    static ClassTable* table = new ClassTable;  // outlives every static destructor that might still release objects
    return *table;
}

// Reads the default value of HKCR\CLSID\{clsid}\InprocServer32.
HRESULT InprocServerPath(REFCLSID clsid, std::u16string& path) {
    std::u16string key = u"CLSID\\" + GuidToString(clsid) + u"\\InprocServer32";
    HKEY hkey = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return REGDB_E_CLASSNOTREG;
    std::u16string value;
    LONG rc = RegQueryStringValue(hkey, u"", value);
    RegCloseKey(hkey);
    // A missing key, a failed read and an empty default value all read as an unregistered class.
    if (rc != ERROR_SUCCESS || value.empty()) return REGDB_E_CLASSNOTREG;
    path = value;
    return S_OK;
}

}  // namespace

std::u16string GuidToString(const GUID& g) {
    static const char digits[] = "0123456789ABCDEF";
    std::u16string s = u"{";
    // Writes n uppercase hex digits, most significant first: put(0x1A, 8) gives "0000001A".
    auto put = [&](uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i) s += char16_t(digits[(v >> (4 * i)) & 0xF]);
    };
    put(g.Data1, 8); s += u'-';
    put(g.Data2, 4); s += u'-';
    put(g.Data3, 4); s += u'-';
    // The first two bytes of Data4 form the fourth group and the other six the fifth. This gives
    // groups of 8-4-4-4-12 digits, 38 characters with the braces.
    put(g.Data4[0], 2); put(g.Data4[1], 2); s += u'-';
    for (int i = 2; i < 8; ++i) put(g.Data4[i], 2);
    s += u'}';
    return s;
}

std::optional<GUID> GuidFromString(std::u16string_view t) {
    // Only that exact layout is accepted, with hex digits in either case.
    if (t.size() != 38 || t[0] != u'{' || t[37] != u'}' || t[9] != u'-' || t[14] != u'-' || t[19] != u'-' || t[24] != u'-')
        return std::nullopt;
    GUID g{};
    uint64_t v;
    if (!ReadHex(t, 1, 8, v)) return std::nullopt;
    g.Data1 = uint32_t(v);
    if (!ReadHex(t, 10, 4, v)) return std::nullopt;
    g.Data2 = uint16_t(v);
    if (!ReadHex(t, 15, 4, v)) return std::nullopt;
    g.Data3 = uint16_t(v);
    // The offset of each Data4 byte, stepping over the dash at 24.
    const size_t at[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadHex(t, at[i], 2, v)) return std::nullopt;
        g.Data4[i] = uint8_t(v);
    }
    return g;
}

int StringFromGUID2(const GUID& g, OLECHAR* buffer, int chars) {
    std::u16string s = GuidToString(g);
    // Needs room for 38 characters plus the terminator, so 39. Returns the count written including
    // the terminator, or 0 with the buffer untouched.
    if (!buffer || chars < int(s.size()) + 1) return 0;
    std::copy(s.begin(), s.end(), buffer);
    buffer[s.size()] = 0;
    return int(s.size()) + 1;
}

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* out) {
    if (!out) return E_POINTER;
    *out = GUID_NULL;
    auto g = GuidFromString(U16View(text));
    if (!g) return CO_E_CLASSSTRING;
    *out = *g;
    return S_OK;
}

HRESULT QueryInterfaceTable(std::initializer_list<InterfaceRow> rows, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    bool first = true;
    for (const InterfaceRow& row : rows) {
        // Only the first row answers IID_IUnknown, so every IUnknown query returns the same
        // pointer, as COM identity requires. The match is AddRef'd before it is handed out.
        if (*row.iid == iid || (first && iid == IID_IUnknown)) {
            row.itf->AddRef();
            *out = row.itf;
            return S_OK;
        }
        first = false;
    }
    return E_NOINTERFACE;
}

HRESULT CoRegisterClassObject(REFCLSID clsid, IUnknown* factory, DWORD* cookie) {
    if (!factory || !cookie) return E_INVALIDARG;
    auto& t = Table();
    std::lock_guard guard(t.lock);
    *cookie = t.nextCookie++;
    t.registered[*cookie] = {clsid, ComPtr<IUnknown>(factory)};
    return S_OK;
}

HRESULT CoRevokeClassObject(DWORD cookie) {
    ComPtr<IUnknown> factory;
    {
        auto& t = Table();
        std::lock_guard guard(t.lock);
        auto it = t.registered.find(cookie);
        if (it == t.registered.end()) return E_INVALIDARG;
        factory = std::move(it->second.factory);
        t.registered.erase(it);
    }
    return S_OK;  // the factory is released outside the lock
}

HRESULT CoGetClassObject(REFCLSID clsid, DWORD context, void*, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ComPtr<IUnknown> factory;
    {
        auto& t = Table();
        std::lock_guard guard(t.lock);
        for (auto& [cookie, entry] : t.registered)
            if (entry.clsid == clsid) { factory = entry.factory; break; }
    }
    // A registered factory is used whatever the context, and its QueryInterface runs after the
    // lock is released.
    if (factory) return factory->QueryInterface(iid, out);
    // Without the in-process context only registered factories can be found.
    if (!(context & CLSCTX_INPROC_SERVER)) return REGDB_E_CLASSNOTREG;

    std::u16string path;
    if (HRESULT hr = InprocServerPath(clsid, path); Failed(hr)) return hr;
    std::string file = U16ToUtf8(path);
    void* handle = nullptr;
    {
        auto& t = Table();
        std::lock_guard guard(t.lock);
        auto it = t.servers.find(file);
        if (it != t.servers.end()) handle = it->second.handle;
    }
    // dlopen runs without the lock held, so a library that calls into this table while loading
    // does not wait on it. A second load of the same path is undone below.
    if (!handle) {
        handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!handle) return CO_E_DLLNOTFOUND;
        // canUnload is null when the library lacks DllCanUnloadNow; CoFreeUnusedLibraries then
        // closes such a library.
        auto canUnload = reinterpret_cast<DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
        auto& t = Table();
        std::lock_guard guard(t.lock);
        auto [it, fresh] = t.servers.emplace(file, LoadedServer{handle, canUnload});
        if (!fresh) {
            dlclose(handle);  // another request loaded it meanwhile; drop our extra load count
            handle = it->second.handle;
        }
    }
    // Looked up on every call. When it is missing, the library stays loaded and recorded.
    auto get = reinterpret_cast<DllGetClassObjectFn>(dlsym(handle, "DllGetClassObject"));
    if (!get) return CO_E_ERRORINDLL;
    return get(clsid, iid, out);
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    ComPtr<IClassFactory> factory;
    // The factory is released when this function returns; outer is passed on unchanged.
    if (HRESULT hr = CoGetClassObject(clsid, context, nullptr, IID_IClassFactory, factory.PutVoid()); Failed(hr)) return hr;
    return factory->CreateInstance(outer, iid, out);
}

namespace {

// The default value of HKCR\<key>, when the key exists and holds one.
bool ReadClassesRootDefault(const std::u16string& key, std::u16string& value) {
    HKEY hkey = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, KEY_READ, &hkey) != ERROR_SUCCESS) return false;
    LONG rc = RegQueryStringValue(hkey, u"", value);
    RegCloseKey(hkey);
    return rc == ERROR_SUCCESS;
}

// A registry that names its ProgIDs in a ring must not hold the caller forever.
constexpr int MaxCurVerHops = 8;

}  // namespace

// Example: a name with no CLSID subkey but a CurVer of "Lib.Thing.2" is retried as "Lib.Thing.2",
// whose CLSID then answers. At most nine names are tried.
HRESULT CLSIDFromProgID(LPCOLESTR progId, CLSID* out) {
    if (!out || !progId) return E_POINTER;
    *out = GUID_NULL;
    std::u16string name(U16View(progId));
    // A version-independent ProgID may name its class only through CurVer, the ProgID of the current version.
    for (int hop = 0; hop <= MaxCurVerHops && !name.empty(); ++hop) {
        std::u16string value;
        if (ReadClassesRootDefault(name + u"\\CLSID", value)) {
            auto g = GuidFromString(value);
            // A CLSID value that is not a GUID ends the search without following CurVer.
            if (!g) return CO_E_CLASSSTRING;
            *out = *g;
            return S_OK;
        }
        // A missing CurVer, or one naming the same ProgID in any letter case, ends the search.
        if (!ReadClassesRootDefault(name + u"\\CurVer", value) || U16EqualNoCase(value, name)) break;
        name = std::move(value);
    }
    return CO_E_CLASSSTRING;
}

void CoFreeUnusedLibraries() {
    std::vector<void*> unload;
    {
        auto& t = Table();
        std::lock_guard guard(t.lock);
        for (auto it = t.servers.begin(); it != t.servers.end();) {
            // DllCanUnloadNow is asked while the lock is held. Entries are removed here, and their
            // libraries are closed only after the lock is released.
            if (!it->second.canUnload || it->second.canUnload() == S_OK) {
                unload.push_back(it->second.handle);
                it = t.servers.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (void* h : unload) dlclose(h);
}

// Counts the libraries currently recorded as loaded, whether or not any of their objects are
// alive.
int LoadedServerCount() {
    auto& t = Table();
    std::lock_guard guard(t.lock);
    return int(t.servers.size());
}

}  // namespace quorvine
