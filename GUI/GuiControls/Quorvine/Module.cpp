#include "Module.h"

#include "CULQ4Quorvine.h"

#include "QuorvineIds.h"
#include "TypeLibrary.h"
#include "platform/Registry.h"
#include "platform/Text.h"

#include <dlfcn.h>

#include <filesystem>
#include <mutex>
#include <new>

#define QP7_EXPORT extern "C" __attribute__((visibility("default")))

namespace quorvine {

namespace {

void Attach();
void Detach();

// One per load of the module: made as the library loads (process attach) and destroyed as it unloads
// (process detach). Everything the detach step touches lives here, so nothing it needs is gone before it.
struct ModuleRecord {
    ModuleRecord() { Attach(); }
    ~ModuleRecord() { Detach(); }
    void* instance = nullptr;
    std::u16string path;
    LockCount lockCount{0};
    std::mutex classObjectGuard;
    IClassFactory* classObject = nullptr;  // the class table's own reference
    std::u16string windowClassName;
};

ModuleRecord record;

ModuleRecord& Record() { return record; }

class ClassFactory final : public IClassFactory {
public:
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IClassFactory, this}}, iid, out);
    }
    // Held by anybody besides the class table, the class object keeps the module loaded.
    ULONG AddRef() override {
        ULONG n = ++refs_;
        if (n == 2) ModuleLock();
        return n;
    }
    ULONG Release() override {
        ULONG n = --refs_;
        if (n == 1) ModuleUnlock();
        if (n == 0) delete this;
        return n;
    }
    HRESULT CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
        if (!out) return E_POINTER;
        *out = nullptr;
        if (outer) return CLASS_E_NOAGGREGATION;
        return CreateQuorvine(iid, out);
    }
    HRESULT LockServer(BOOL lock) override {
        if (lock) ModuleLock();
        else ModuleUnlock();
        return S_OK;
    }

private:
    std::atomic<ULONG> refs_{1};
};

std::vector<RegScriptKey> RegistrationScript() {
    using Mode = RegScriptKey::Mode;
    auto key = [](std::u16string name, Mode mode, const char16_t* value = nullptr) {
        RegScriptKey k;
        k.name = std::move(name);
        k.mode = mode;
        k.hasDefault = value != nullptr;
        if (value) k.defaultValue = value;
        return k;
    };
    const std::u16string clsid = GuidToString(CLSID_CULQ4Quorvine);
    const std::u16string libid = GuidToString(LIBID_QUORVINELib);

    RegScriptKey progId = key(u"ULQQuorvine.CULQ4Quorvine.1", Mode::Plain, u"ULQQuorvine Class");
    progId.subkeys.push_back(key(u"CLSID", Mode::Plain, clsid.c_str()));
    RegScriptKey independent = key(u"ULQQuorvine.CULQ4Quorvine", Mode::Plain, u"ULQQuorvine Class");
    independent.subkeys.push_back(key(u"CurVer", Mode::Plain, u"ULQQuorvine.CULQ4Quorvine.1"));

    RegScriptKey classKey = key(clsid, Mode::ForceRemove, u"ULQQuorvine Class");
    classKey.subkeys.push_back(key(u"ProgID", Mode::Plain, u"ULQQuorvine.CULQ4Quorvine.1"));
    classKey.subkeys.push_back(key(u"VersionIndependentProgID", Mode::Plain, u"ULQQuorvine.CULQ4Quorvine"));
    RegScriptKey inproc = key(u"InprocServer32", Mode::Plain, u"%MODULE%");
    inproc.values.push_back({u"ThreadingModel", u"Apartment"});
    classKey.subkeys.push_back(inproc);
    classKey.subkeys.push_back(key(u"Control", Mode::ForceRemove));
    classKey.subkeys.push_back(key(u"Programmable", Mode::ForceRemove));
    classKey.subkeys.push_back(key(u"ToolboxBitmap32", Mode::ForceRemove, u"%MODULE%, 1"));
    RegScriptKey misc = key(u"MiscStatus", Mode::Plain, u"0");
    misc.subkeys.push_back(key(u"1", Mode::Plain, u"131473"));
    classKey.subkeys.push_back(misc);
    classKey.subkeys.push_back(key(u"TypeLib", Mode::Plain, libid.c_str()));
    classKey.subkeys.push_back(key(u"Version", Mode::Plain, u"1.0"));

    RegScriptKey clsidRoot = key(u"CLSID", Mode::NoRemove);
    clsidRoot.subkeys.push_back(classKey);
    return {progId, independent, clsidRoot};
}

HRESULT UpdateRegistry(bool doRegister) {
    return RunRegistrationScript(HKEY_CLASSES_ROOT, RegistrationScript(), doRegister, {{u"MODULE", ModulePath()}});
}

std::u16string Folder(const std::u16string& path) {
    size_t slash = path.find_last_of(u"/\\");
    return slash == std::u16string::npos ? std::u16string() : path.substr(0, slash + 1);
}

void Attach() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&Attach), &info) && info.dli_fname) {
        record.instance = info.dli_fbase;
        // The loader keeps the name it was given, which may be relative to the folder the process was in;
        // registration needs the full path, in the UTF-8 of file names. No lexical clean-up: through a linked
        // folder "x/.." need not lead back where it started.
        std::error_code ignored;
        std::filesystem::path file = std::filesystem::absolute(info.dli_fname, ignored);
        record.path = U16FromUtf8(file.empty() ? std::string(info.dli_fname) : file.string());
    }
}

void Detach() {
    IClassFactory* cached = nullptr;
    {
        std::lock_guard guard(record.classObjectGuard);
        std::swap(cached, record.classObject);
    }
    if (cached) cached->Release();
    UnregisterControlWindowClass();
}

}  // namespace

void ModuleLock() { ++Record().lockCount; }
void ModuleUnlock() { --Record().lockCount; }
int32_t ModuleLockCount() { return Record().lockCount.load(); }
void* ModuleInstance() { return Record().instance; }
const std::u16string& ModulePath() { return Record().path; }
std::u16string& ModuleWindowClassName() { return Record().windowClassName; }

}  // namespace quorvine

using namespace quorvine;

// Internal, and not reachable through the loader: tests check that it stays hidden.
extern "C" int32_t QuorvineModuleLockCount() { return ModuleLockCount(); }

QP7_EXPORT HRESULT DllCanUnloadNow() { return ModuleLockCount() == 0 ? S_OK : S_FALSE; }

QP7_EXPORT HRESULT DllGetClassObject(REFCLSID clsid, REFIID iid, void** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (clsid != CLSID_CULQ4Quorvine) return CLASS_E_CLASSNOTAVAILABLE;
    IClassFactory* factory = nullptr;
    {
        std::lock_guard guard(Record().classObjectGuard);
        if (!Record().classObject) Record().classObject = new (std::nothrow) ClassFactory;
        factory = Record().classObject;
        if (!factory) return E_OUTOFMEMORY;
        factory->AddRef();  // keeps it alive while it is queried outside the lock
    }
    HRESULT hr = factory->QueryInterface(iid, out);
    factory->Release();
    return hr;
}

QP7_EXPORT HRESULT DllRegisterServer() {
    if (HRESULT hr = UpdateRegistry(true); Failed(hr)) return hr;
    return RegisterTypeLib(QuorvineTypeLibrary(), ModulePath(), Folder(ModulePath()));
}

QP7_EXPORT HRESULT DllUnregisterServer() {
    UpdateRegistry(false);
    // The library registers under its own locale (0x409); unregistering under locale 0 would leave its keys,
    // and the path to this file, behind.
    const TypeLibDescription& lib = QuorvineTypeLibrary();
    UnRegisterTypeLib(lib, lib.major, lib.minor, lib.lcid, lib.syskind);
    return S_OK;
}
