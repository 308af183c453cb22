// The module seen from a container: registration, the class object and the lock count.
#include "ModuleLibrary.h"

#include "QuorvineIds.h"
#include "platform/Registry.h"
#include "platform/Text.h"

#include <gtest/gtest.h>

#include <elf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace quorvine::test {
namespace {

std::string Utf8(const std::u16string& s) { return U16ToUtf8(s); }

// The entries of an ELF file's RUNPATH and RPATH: the folders its loader searches for the libraries it needs.
std::vector<std::string> SearchPaths(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The whole file is read into memory, and the headers are then copied out of this buffer by
    // their offsets.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> out;
    Elf64_Ehdr header{};
    // A short or non-64-bit file gives a single marker entry, which never equals {"$ORIGIN"}, so
    // the install test fails and names the file.
    if (bytes.size() < sizeof header) return {"(not an ELF file)"};
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return {"(not a 64-bit ELF file)"};
    // The index-th section header sits at e_shoff plus index times e_shentsize.
    auto section = [&](size_t index) {
        Elf64_Shdr s{};
        std::memcpy(&s, bytes.data() + header.e_shoff + index * header.e_shentsize, sizeof s);
        return s;
    };
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        // The dynamic section's sh_link names the string table that holds the text of the paths.
        const Elf64_Shdr strings = section(dynamic.sh_link);
        // The loop walks whole entries only, and stops at DT_NULL or at the end of the section.
        for (size_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag == DT_NULL) break;
            if (entry.d_tag != DT_RUNPATH && entry.d_tag != DT_RPATH) continue;
            // d_val is an offset into the string table, and the path text runs from there to the
            // first NUL.
            std::string list(bytes.data() + strings.sh_offset + entry.d_un.d_val);
            // The list is split on colons: "x:y" pushes "x", then from=2 finds no colon and pushes
            // "y". "a::b" gives an empty middle entry, and "$ORIGIN" gives itself alone.
            for (size_t from = 0;;) {
                size_t colon = list.find(':', from);
                out.push_back(list.substr(from, colon - from));
                if (colon == std::string::npos) break;
                from = colon + 1;
            }
        }
    }
    return out;
}

class ModuleTest : public ::testing::Test {
protected:
    // The registry is reset before and after each test. The failure hook is cleared after, so a
    // hook set in a failed test cannot reach the next one.
    void SetUp() override { RegistryReset(); }
    void TearDown() override {
        RegistrySetFailureHook(nullptr);
        RegistryReset();
    }

    // EXPECT is used rather than ASSERT so the helper can return a value; a failed request returns
    // an empty pointer.
    ComPtr<IClassFactory> Factory() {
        ComPtr<IClassFactory> factory;
        EXPECT_EQ(module.getClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, factory.PutVoid()), S_OK);
        return factory;
    }

    static std::vector<std::string> TopLevelKeys() {
        std::vector<std::string> keys;
        OLECHAR name[256];
        // Keys are read by index until RegEnumKeyW answers anything other than ERROR_SUCCESS,
        // which ends the list.
        for (DWORD i = 0; RegEnumKeyW(HKEY_CLASSES_ROOT, i, name, 256) == ERROR_SUCCESS; ++i) keys.push_back(U16ToUtf8(name));
        return keys;
    }

    // The module is loaded for each test. If it cannot be loaded, the constructor throws and the
    // test errors out before its body runs.
    ModuleLibrary module;
    // These string forms of the identifiers are used to build the expected dump lines.
    const std::string clsid = Utf8(GuidToString(CLSID_CULQ4Quorvine));
    const std::string libid = Utf8(GuidToString(LIBID_QUORVINELib));
    const std::string path = ModuleLibrary::Path();
};

TEST_F(ModuleTest, RegisterWritesTheClassProgIdsAndTypeLibrary) {
    ASSERT_EQ(module.registerServer(), S_OK);

    const std::string k = "HKCR\\CLSID\\" + clsid;
    // Each key's path appears as its own line, followed by one line per value. "@" marks the
    // default value.
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"CLSID"), (std::vector<std::string>{
        "HKCR\\CLSID",
        k, k + " @=\"ULQQuorvine Class\"",
        k + "\\Control",
        k + "\\InprocServer32", k + "\\InprocServer32 @=\"" + path + "\"",
        k + "\\InprocServer32 ThreadingModel=\"Apartment\"",
        k + "\\MiscStatus", k + "\\MiscStatus @=\"0\"",
        k + "\\MiscStatus\\1", k + "\\MiscStatus\\1 @=\"131473\"",
        k + "\\ProgID", k + "\\ProgID @=\"ULQQuorvine.CULQ4Quorvine.1\"",
        k + "\\Programmable",
        k + "\\ToolboxBitmap32", k + "\\ToolboxBitmap32 @=\"" + path + ", 1\"",
        k + "\\TypeLib", k + "\\TypeLib @=\"" + libid + "\"",
        k + "\\Version", k + "\\Version @=\"1.0\"",
        k + "\\VersionIndependentProgID", k + "\\VersionIndependentProgID @=\"ULQQuorvine.CULQ4Quorvine\"",
    }));
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"ULQQuorvine.CULQ4Quorvine.1"), (std::vector<std::string>{
        "HKCR\\ULQQuorvine.CULQ4Quorvine.1", "HKCR\\ULQQuorvine.CULQ4Quorvine.1 @=\"ULQQuorvine Class\"",
        "HKCR\\ULQQuorvine.CULQ4Quorvine.1\\CLSID", "HKCR\\ULQQuorvine.CULQ4Quorvine.1\\CLSID @=\"" + clsid + "\"",
    }));
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"ULQQuorvine.CULQ4Quorvine"), (std::vector<std::string>{
        "HKCR\\ULQQuorvine.CULQ4Quorvine", "HKCR\\ULQQuorvine.CULQ4Quorvine @=\"ULQQuorvine Class\"",
        "HKCR\\ULQQuorvine.CULQ4Quorvine\\CurVer", "HKCR\\ULQQuorvine.CULQ4Quorvine\\CurVer @=\"ULQQuorvine.CULQ4Quorvine.1\"",
    }));
    const std::string t = "HKCR\\TypeLib\\" + libid;
    // HELPDIR is the module's folder with its trailing slash: "/x/QP7Quorvine.so" gives "/x/".
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"TypeLib"), (std::vector<std::string>{
        "HKCR\\TypeLib", t, t + "\\1.0", t + "\\1.0 @=\"Quorvine 1.0 Type Library\"",
        t + "\\1.0\\409", t + "\\1.0\\409\\win32", t + "\\1.0\\409\\win32 @=\"" + path + "\"",
        t + "\\1.0\\FLAGS", t + "\\1.0\\FLAGS @=\"0\"",
        t + "\\1.0\\HELPDIR", t + "\\1.0\\HELPDIR @=\"" + path.substr(0, path.rfind('/') + 1) + "\"",
    }));
    // The script interface and the event interface are reachable through the automation marshaller.
    auto iface = RegistryDump(HKEY_CLASSES_ROOT, u"Interface\\" + GuidToString(IID_IULQQuorvine));
    // Only the default-name line of the script interface's key is checked, not the rest of that
    // key.
    EXPECT_NE(std::find(iface.begin(), iface.end(), "HKCR\\Interface\\" + Utf8(GuidToString(IID_IULQQuorvine)) + " @=\"IULQQuorvine\""), iface.end());
    EXPECT_FALSE(RegistryDump(HKEY_CLASSES_ROOT, u"Interface\\" + GuidToString(DIID__QuorvineEvents)).empty());
    // The data source interface gets no registration at all.
    EXPECT_TRUE(RegistryDump(HKEY_CLASSES_ROOT, u"Interface\\" + GuidToString(IID_IULQDataSource)).empty());

    // Registration adds no other top-level keys.
    EXPECT_EQ(TopLevelKeys(), (std::vector<std::string>{"CLSID", "Interface", "TypeLib", "ULQQuorvine.CULQ4Quorvine",
                                                        "ULQQuorvine.CULQ4Quorvine.1"}));
    // Every key handle opened while registering has been closed again.
    EXPECT_EQ(RegistryOpenHandles(), 0);
}

TEST_F(ModuleTest, RegisterDeletesAStaleClassKeyWhole) {
    HKEY stale = nullptr;
    // A subkey that registration never writes stands in for leftovers under the class key.
    std::u16string key = u"CLSID\\" + GuidToString(CLSID_CULQ4Quorvine) + u"\\Implemented Categories\\{00000000-0000-0000-0000-000000000001}";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &stale, nullptr), ERROR_SUCCESS);
    RegSetStringValue(stale, u"", u"old");
    RegCloseKey(stale);

    ASSERT_EQ(module.registerServer(), S_OK);
    auto dump = RegistryDump(HKEY_CLASSES_ROOT, u"CLSID");
    // No line mentions the stale subkey, so the class key is removed whole before it is written
    // afresh.
    for (auto& line : dump) EXPECT_EQ(line.find("Implemented Categories"), std::string::npos) << line;
}

TEST_F(ModuleTest, UnregisterRemovesTheClassAndKeepsTheClsidKey) {
    // Another server's class stays untouched.
    HKEY other = nullptr;
    // A class key of another server stays under CLSID, so the test can show that unregistering
    // removes only this module's class.
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, u"CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32", 0,
                              nullptr, 0, KEY_ALL_ACCESS, nullptr, &other, nullptr), ERROR_SUCCESS);
    RegCloseKey(other);
    ASSERT_EQ(module.registerServer(), S_OK);

    EXPECT_EQ(module.unregisterServer(), S_OK);
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"CLSID"), (std::vector<std::string>{
        "HKCR\\CLSID", "HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}",
        "HKCR\\CLSID\\{11111111-2222-3333-4444-555555555555}\\InprocServer32"}));
    EXPECT_TRUE(RegistryDump(HKEY_CLASSES_ROOT, u"ULQQuorvine.CULQ4Quorvine.1").empty());
    EXPECT_TRUE(RegistryDump(HKEY_CLASSES_ROOT, u"ULQQuorvine.CULQ4Quorvine").empty());
    // The type library's registration goes too; only the shared roots stay.
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"TypeLib"), std::vector<std::string>{"HKCR\\TypeLib"});
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"Interface"), std::vector<std::string>{"HKCR\\Interface"});

    // A second unregistration with nothing left still returns S_OK and keeps the CLSID root.
    EXPECT_EQ(module.unregisterServer(), S_OK);
    EXPECT_FALSE(RegistryDump(HKEY_CLASSES_ROOT, u"CLSID").empty());
    EXPECT_EQ(RegistryOpenHandles(), 0);
}

TEST_F(ModuleTest, RegisterReportsTheFirstFailure) {
    // The hook fails only key creations whose path contains MiscStatus. Registration reports that
    // failure, converted with HresultFromWin32.
    RegistrySetFailureHook([](RegOp op, const std::u16string& path) -> LONG {
        return op == RegOp::Create && path.find(u"MiscStatus") != std::u16string::npos ? LONG(ERROR_ACCESS_DENIED) : LONG(ERROR_SUCCESS);
    });
    EXPECT_EQ(module.registerServer(), HresultFromWin32(ERROR_ACCESS_DENIED));
    RegistrySetFailureHook(nullptr);
    // Unregistration never reports one.
    RegistrySetFailureHook([](RegOp op, const std::u16string&) -> LONG {
        // Every key deletion fails, and unregistration still answers S_OK.
        return op == RegOp::DeleteKey ? LONG(ERROR_ACCESS_DENIED) : LONG(ERROR_SUCCESS);
    });
    EXPECT_EQ(module.unregisterServer(), S_OK);
}

TEST_F(ModuleTest, ClassObjectIsOnlyForTheControlClass) {
    // The out pointer is set to a non-null value first, so the check can show that a refusal
    // clears it.
    void* out = reinterpret_cast<void*>(1);
    // A module interface id is used here as a class id the module does not serve.
    EXPECT_EQ(module.getClassObject(IID_IULQModule, IID_IClassFactory, &out), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(module.getClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, nullptr), E_POINTER);

    out = reinterpret_cast<void*>(1);
    // The class object answers IClassFactory and IUnknown, but not other interfaces.
    EXPECT_EQ(module.getClassObject(CLSID_CULQ4Quorvine, IID_IULQModule, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    // One cached class object, whoever asks.
    ComPtr<IClassFactory> a = Factory(), b = Factory();
    EXPECT_EQ(a.Get(), b.Get());
    ComPtr<IUnknown> unknown;
    EXPECT_EQ(module.getClassObject(CLSID_CULQ4Quorvine, IID_IUnknown, unknown.PutVoid()), S_OK);
}

TEST_F(ModuleTest, TwoFirstRequestsMeetOnOneClassObject) {
    IClassFactory* seen[2] = {};
    // Both threads may be the first to ask for the class object, and both must get the same one.
    std::thread t1([&] { module.getClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, reinterpret_cast<void**>(&seen[0])); });
    std::thread t2([&] { module.getClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, reinterpret_cast<void**>(&seen[1])); });
    t1.join();
    t2.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    // Each successful request added a reference, so both are released before the unload check.
    seen[0]->Release();
    seen[1]->Release();
    EXPECT_EQ(module.canUnloadNow(), S_OK);
}

TEST_F(ModuleTest, CreateInstanceRefusesAggregationAndBadArguments) {
    ComPtr<IClassFactory> factory = Factory();
    ComPtr<IUnknown> outer;
    // A working control is made here, to be offered below as an outer object.
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, outer.PutVoid()), S_OK);

    void* out = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->CreateInstance(outer.Get(), IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, nullptr), E_POINTER);
    out = reinterpret_cast<void*>(1);
    // The control does not answer IClassFactory, and the refused object is not left behind.
    EXPECT_EQ(factory->CreateInstance(nullptr, IID_IClassFactory, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);

    // Nothing refused above is left alive: with the one object and the factory gone the module may unload.
    outer.Reset();
    factory.Reset();
    EXPECT_EQ(module.canUnloadNow(), S_OK);
}

TEST_F(ModuleTest, CanUnloadNowFollowsTheLockCount) {
    EXPECT_EQ(module.canUnloadNow(), S_OK);
    ComPtr<IClassFactory> factory = Factory();
    // While the container holds the class object, the module must not unload.
    EXPECT_EQ(module.canUnloadNow(), S_FALSE);  // the class object is held by the container

    ComPtr<IUnknown> control;
    ASSERT_EQ(factory->CreateInstance(nullptr, IID_IUnknown, control.PutVoid()), S_OK);
    // LockServer(1) keeps the module loaded after the factory itself is released.
    ASSERT_EQ(factory->LockServer(1), S_OK);
    factory.Reset();
    EXPECT_EQ(module.canUnloadNow(), S_FALSE);  // a live object and a server lock

    control.Reset();
    EXPECT_EQ(module.canUnloadNow(), S_FALSE);  // the server lock
    factory = Factory();
    // The unlock goes through a newly requested class object, and the lock count treats it as the
    // same server's lock.
    ASSERT_EQ(factory->LockServer(0), S_OK);
    factory.Reset();
    EXPECT_EQ(module.canUnloadNow(), S_OK);
}

TEST_F(ModuleTest, OnlyTheFourEntryPointsAreVisible) {
    // The internal lock count is exported neither under a plain name nor under its mangled C++
    // name.
    EXPECT_EQ(dlsym(module.Handle(), "QuorvineModuleLockCount"), nullptr);
    EXPECT_EQ(dlsym(module.Handle(), "_ZN8quorvine15ModuleLockCountEv"), nullptr);
    for (const char* name : {"DllCanUnloadNow", "DllGetClassObject", "DllRegisterServer", "DllUnregisterServer"})
        EXPECT_NE(dlsym(module.Handle(), name), nullptr) << name;
}

TEST_F(ModuleTest, ContainerCreatesTheControlByProgIdThroughTheRegistry) {
    ASSERT_EQ(module.registerServer(), S_OK);
    CLSID clsidFound{};
    ASSERT_EQ(CLSIDFromProgID(QuorvineProgId, &clsidFound), S_OK);
    EXPECT_EQ(clsidFound, CLSID_CULQ4Quorvine);

    ComPtr<IUnknown> control;
    ASSERT_EQ(CoCreateInstance(clsidFound, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, control.PutVoid()), S_OK);
    // LoadedServerCount is 1 here because the module was loaded through the registered
    // InprocServer32 path.
    EXPECT_EQ(LoadedServerCount(), 1);
    // CoFreeUnusedLibraries asks the server whether it may unload, and keeps it because the
    // control is alive.
    CoFreeUnusedLibraries();
    EXPECT_EQ(LoadedServerCount(), 1);  // the control is alive
    control.Reset();
    CoFreeUnusedLibraries();
    EXPECT_EQ(LoadedServerCount(), 0);

    module.unregisterServer();
    // Once unregistered, the class cannot be created, and neither ProgID resolves.
    EXPECT_EQ(CoCreateInstance(CLSID_CULQ4Quorvine, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, control.PutVoid()),
              REGDB_E_CLASSNOTREG);
    for (const char16_t* progId : {QuorvineProgId, QuorvineVersionIndependentProgId})
        EXPECT_EQ(CLSIDFromProgID(progId, &clsidFound), CO_E_CLASSSTRING) << U16ToUtf8(progId);
}

// Installed, the module and its layer share one folder and name each other only by $ORIGIN, so a copy of that
// folder anywhere loads in a container that links nothing of the layer and knows nothing of the build.
TEST(InstalledModuleTest, LoadsFromACopyOfItsInstalledFolder) {
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and remove_all clears anything left by an earlier
    // run.
    const fs::path root = fs::temp_directory_path() / ("quorvine-install-" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path log = root / "install.log";
    // The command installs only the Quorvine component of the build into a private prefix. Its
    // output goes to a log that is shown if the install fails.
    const std::string install = std::string("\"") + QP7_CMAKE_COMMAND + "\" --install \"" + QP7_BUILD_DIR +
                                "\" --component Quorvine --prefix \"" + (root / "prefix").string() + "\" > \"" +
                                log.string() + "\" 2>&1";
    ASSERT_EQ(std::system(install.c_str()), 0) << std::ifstream(log).rdbuf();

    const fs::path installed = root / "prefix" / QP7_INSTALL_DIR;
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(installed)) files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"QP7Quorvine.so", "libqp7plat.so"}));
    // Each installed file searches only its own folder.
    for (const char* name : {"QP7Quorvine.so", "libqp7plat.so"})
        EXPECT_EQ(SearchPaths(installed / name), std::vector<std::string>{"$ORIGIN"}) << name;

    const fs::path copy = root / "elsewhere" / "quorvine";
    fs::create_directories(copy.parent_path());
    fs::copy(installed, copy, fs::copy_options::recursive);
    // Removing the prefix means that only the copy can satisfy the loader.
    fs::remove_all(root / "prefix");  // nothing of the installed folder is left to be found instead
    // 2>&1 merges the probe's errors into the output that is compared below.
    const std::string probe = std::string("\"") + QP7_INSTALL_PROBE + "\" \"" + (copy / "QP7Quorvine.so").string() + "\" 2>&1";
    FILE* pipe = popen(probe.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[512];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = pclose(pipe);
    // The layer must be reported at the copy's own path, which shows that $ORIGIN resolved it from
    // there.
    EXPECT_EQ(output, "layer " + (copy / "libqp7plat.so").string() + "\ncreated yes\ncan unload yes\n");
    // The exit status is read through WIFEXITED and WEXITSTATUS; the probe returns 0 only if a
    // control was created and the module could unload.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    fs::remove_all(root);
}

// A copy loaded by a relative path from a folder whose name is not ASCII registers its full path, which a
// container started elsewhere loads again.
TEST(ModulePathTest, RegisteredPathIsTheFullPathOfTheLoadedFile) {
    namespace fs = std::filesystem;
    // This test does not use the fixture, so it resets the registry itself.
    RegistryReset();
    const fs::path root = fs::temp_directory_path() / ("quorvine-path-" + std::to_string(getpid()));
    const fs::path folder = root / u8"B\u00FCro \u0141\u00F3d\u017A";
    fs::create_directories(folder);
    fs::copy_file(ModuleLibrary::Path(), folder / "QP7Quorvine.so", fs::copy_options::overwrite_existing);
    const fs::path before = fs::current_path();
    // The relative path contains a slash, so dlopen resolves it against the current folder and
    // does not search for it. The folder is restored right away, so registration, which comes
    // later, cannot rely on it.
    fs::current_path(root);
    void* copy = dlopen((folder.filename() / "QP7Quorvine.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    fs::current_path(before);
    ASSERT_NE(copy, nullptr) << dlerror();
    auto registerServer = reinterpret_cast<DllRegisterServerFn>(dlsym(copy, "DllRegisterServer"));
    auto unregisterServer = reinterpret_cast<DllRegisterServerFn>(dlsym(copy, "DllUnregisterServer"));
    ASSERT_EQ(registerServer(), S_OK);

    HKEY key = nullptr;
    std::u16string value;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, (u"CLSID\\" + GuidToString(CLSID_CULQ4Quorvine) + u"\\InprocServer32").c_str(),
                            0, KEY_READ, &key), ERROR_SUCCESS);
    RegQueryStringValue(key, u"", value);
    RegCloseKey(key);
    // The registered value is the full path of the copy, not the relative name that was loaded.
    EXPECT_EQ(U16ToUtf8(value), (folder / "QP7Quorvine.so").string());

    ComPtr<IUnknown> control;
    // CoCreateInstance loads the module again through the registered full path.
    EXPECT_EQ(CoCreateInstance(CLSID_CULQ4Quorvine, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown, control.PutVoid()), S_OK);
    control.Reset();
    // Freeing unused libraries after the reset lets the registry-loaded module go before the class
    // is unregistered and the copy closed.
    CoFreeUnusedLibraries();
    unregisterServer();
    dlclose(copy);
    RegistryReset();
    fs::remove_all(root);
}

}  // namespace
}  // namespace quorvine::test
