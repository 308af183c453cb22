// The registry stand-in and the registrar: the semantics registration and the toolkit readers rely on.
#include "platform/Registry.h"
#include "platform/Text.h"
#include "platform/TypeLib.h"

#include <gtest/gtest.h>

#include <cstring>

namespace quorvine {
namespace {

class RegistryTest : public ::testing::Test {
protected:
    // The reset comes first so keys left by an earlier test cannot change dumps, dispositions or
    // lookups here.
    void SetUp() override { RegistryReset(); }
    // The failure hook is cleared before the checks. Requiring zero open handles makes a leaked
    // HKEY fail this test and not a later one, and the final reset leaves nothing for the next
    // test.
    void TearDown() override {
        RegistrySetFailureHook(nullptr);
        EXPECT_EQ(RegistryOpenHandles(), 0);
        RegistryReset();
    }
    // Creates or opens a key with full access through the wide call. A failing call is recorded as
    // a test failure, and the helper then returns whatever the call left in the key, which is
    // nullptr if the call never set it.
    static HKEY Create(HKEY root, const char16_t* path) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr), ERROR_SUCCESS);
        return key;
    }
};

TEST_F(RegistryTest, KeyNamesIgnoreCaseAndKeepTheirSpelling) {
    DWORD disposition = 0;
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Ulq\\Toolkit", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    RegSetStringValue(key, u"Path", u"C:\\x");
    RegCloseKey(key);

    // The key is opened through the narrow call in a different case, so path lookup ignores case,
    // and the value name below is matched the same way.
    ASSERT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "software\\ULQ\\TOOLKIT", 0, KEY_READ, &key), ERROR_SUCCESS);
    std::u16string value;
    EXPECT_EQ(RegQueryStringValue(key, u"PATH", value), ERROR_SUCCESS);
    EXPECT_EQ(value, u"C:\\x");
    RegCloseKey(key);
    // The dump keeps the spelling used at creation ("Ulq", "Toolkit"), not the spelling used to
    // open the key. The "software" prefix is matched without regard to case. Value lines show the
    // key, then Name="text".
    EXPECT_EQ(RegistryDump(HKEY_LOCAL_MACHINE, u"software"),
              (std::vector<std::string>{"HKLM\\SOFTWARE", "HKLM\\SOFTWARE\\Ulq", "HKLM\\SOFTWARE\\Ulq\\Toolkit",
                                        "HKLM\\SOFTWARE\\Ulq\\Toolkit Path=\"C:\\x\""}));
    // A failed open returns the error code, nulls the out-handle and also sets the thread's last
    // error.
    EXPECT_EQ(RegOpenKeyExW(HKEY_LOCAL_MACHINE, u"SOFTWARE\\Other", 0, KEY_READ, &key), LONG(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, QueriesAnswerSizesTypesAndNarrowText) {
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"K");
    RegSetStringValue(key, u"Text", u"caf\u00E9");
    const DWORD number = 0x1234;
    RegSetValueExW(key, u"Number", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number), 4);

    DWORD type = 0, size = 0;
    // With a null data pointer the call only fills in the type and the byte size.
    EXPECT_EQ(RegQueryValueExW(key, u"Text", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 10u);  // four wide characters and the terminator
    BYTE small[4];
    size = sizeof small;
    // A 4-byte buffer cannot hold 10 bytes, so the call fails with ERROR_MORE_DATA but still
    // writes the needed size back.
    EXPECT_EQ(RegQueryValueExW(key, u"Text", nullptr, &type, small, &size), LONG(ERROR_MORE_DATA));
    EXPECT_EQ(size, 10u);

    char narrow[16] = {};
    size = sizeof narrow;
    // The narrow query converts to the ANSI code page, where é is the single byte 0xE9. The size
    // is therefore 4 bytes plus the terminator, 5, against 10 for the wide form. The lowercase
    // value name still matches.
    EXPECT_EQ(RegQueryValueExA(key, "text", nullptr, &type, reinterpret_cast<BYTE*>(narrow), &size), ERROR_SUCCESS);
    EXPECT_EQ(size, 5u);
    EXPECT_STREQ(narrow, "caf\xE9");

    DWORD read = 0;
    size = 4;
    // A REG_DWORD is binary data, so the narrow call hands back its 4 bytes unchanged, with no
    // text conversion.
    EXPECT_EQ(RegQueryValueExA(key, "Number", nullptr, &type, reinterpret_cast<BYTE*>(&read), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(read, number);
    // A missing value name gives the same ERROR_FILE_NOT_FOUND as a missing key.
    EXPECT_EQ(RegQueryValueExW(key, u"Missing", nullptr, &type, nullptr, &size), LONG(ERROR_FILE_NOT_FOUND));

    // An 8-bit write is kept as wide text.
    RegSetValueExA(key, "Euro", 0, REG_SZ, reinterpret_cast<const BYTE*>("\x80"), 2);
    std::u16string euro;
    EXPECT_EQ(RegQueryStringValue(key, u"Euro", euro), ERROR_SUCCESS);
    // The byte 0x80 maps to U+20AC, so the stored wide text is one character.
    EXPECT_EQ(euro, u"\u20AC");
    RegCloseKey(key);
}

TEST_F(RegistryTest, DeletingKeys) {
    // Three nested keys are created and that handle is closed at once, so only the handle opened
    // next stays open.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, u"A\\B\\C"));
    HKEY stale = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, u"A\\B", 0, KEY_READ, &stale), ERROR_SUCCESS);

    // The refused delete leaves the whole tree in place, so the open handle still points at a live
    // key.
    EXPECT_EQ(RegDeleteKeyW(HKEY_CLASSES_ROOT, u"A\\B"), LONG(ERROR_ACCESS_DENIED));  // it has a subkey
    // The tree delete finds "A" through the lowercase name and removes it together with all its
    // descendants. A second tree delete then has nothing to find.
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"a"), ERROR_SUCCESS);
    EXPECT_TRUE(RegistryDump(HKEY_CLASSES_ROOT, u"A").empty());
    EXPECT_EQ(RegDeleteTreeW(HKEY_CLASSES_ROOT, u"A"), LONG(ERROR_FILE_NOT_FOUND));

    // A handle to a deleted key stays a handle, but to nothing.
    EXPECT_EQ(RegSetStringValue(stale, u"x", u"y"), LONG(ERROR_KEY_DELETED));
    // Closing a handle whose key was deleted still succeeds once. After that the handle is gone,
    // so a second close reports ERROR_INVALID_HANDLE.
    EXPECT_EQ(RegCloseKey(stale), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(stale), LONG(ERROR_INVALID_HANDLE));
}

TEST_F(RegistryTest, InjectedFailuresReachTheCaller) {
    // The hook sees each operation with its key path, and any code other than ERROR_SUCCESS makes
    // that operation fail with that code. Only value queries under paths containing "Locked" fail
    // here, so creating the key and setting its value still succeed.
    RegistrySetFailureHook([](RegOp op, const std::u16string& path) -> LONG {
        return op == RegOp::QueryValue && path.find(u"Locked") != std::u16string::npos ? LONG(ERROR_ACCESS_DENIED) : LONG(ERROR_SUCCESS);
    });
    HKEY key = Create(HKEY_LOCAL_MACHINE, u"Locked");
    RegSetStringValue(key, u"", u"v");
    std::u16string value;
    // The injected code reaches the caller both as the return value and as the last error.
    EXPECT_EQ(RegQueryStringValue(key, u"", value), LONG(ERROR_ACCESS_DENIED));
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
    RegCloseKey(key);
}

TEST_F(RegistryTest, RegistrarHonoursRemovalModes) {
    using Mode = RegScriptKey::Mode;
    // The %MODULE% placeholder in both the default value and the named value is replaced from the
    // substitution map given to RunRegistrationScript, so here it becomes "/lib/m.so".
    RegScriptKey plain{u"Plain", Mode::Plain, true, u"%MODULE%", {{u"Where", u"in %MODULE%"}}, {}};
    RegScriptKey forced{u"Forced", Mode::ForceRemove, true, u"f", {}, {}};
    // The root is NoRemove and holds the other two keys as subkeys.
    RegScriptKey root{u"Root", Mode::NoRemove, false, u"", {}, {plain, forced}};

    // Stale content: under the forced key it goes at registration, beside the plain key it stays.
    RegCloseKey(Create(HKEY_CLASSES_ROOT, u"Root\\Forced\\Stale"));
    RegCloseKey(Create(HKEY_CLASSES_ROOT, u"Root\\Plain\\Foreign"));
    // The third argument, true, registers. The Forced key is cleared of its stale subkey before it
    // is written, while Plain keeps its foreign subkey.
    ASSERT_EQ(RunRegistrationScript(HKEY_CLASSES_ROOT, {root}, true, {{u"MODULE", u"/lib/m.so"}}), S_OK);
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"Root"),
              (std::vector<std::string>{"HKCR\\Root", "HKCR\\Root\\Forced", "HKCR\\Root\\Forced @=\"f\"",
                                        "HKCR\\Root\\Plain", "HKCR\\Root\\Plain @=\"/lib/m.so\"",
                                        "HKCR\\Root\\Plain Where=\"in /lib/m.so\"", "HKCR\\Root\\Plain\\Foreign"}));

    // The same script with false unregisters.
    EXPECT_EQ(RunRegistrationScript(HKEY_CLASSES_ROOT, {root}, false, {{u"MODULE", u"/lib/m.so"}}), S_OK);
    // The plain key keeps its foreign subkey, so it stays; the forced key goes; the root is never removed.
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT, u"Root"),
              (std::vector<std::string>{"HKCR\\Root", "HKCR\\Root\\Plain", "HKCR\\Root\\Plain @=\"/lib/m.so\"",
                                        "HKCR\\Root\\Plain Where=\"in /lib/m.so\"", "HKCR\\Root\\Plain\\Foreign"}));
}

TEST_F(RegistryTest, TypeLibraryRegistrationIsPerLocale) {
    // Library version 1.0 under locale 0x409. The test depends on that locale matching between
    // registering and unregistering.
    TypeLibDescription lib{GUID{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}}, u"Lib", 1, 0, 0x409, SYS_WIN32, u"Help", {}};
    TypeDescription dual;
    dual.name = u"IDual";
    dual.kind = TKIND_INTERFACE;
    dual.guid = GUID{7, 7, 7, {7, 7, 7, 7, 7, 7, 7, 7}};
    dual.flags = TYPEFLAG_FDUAL;
    lib.types.push_back(dual);
    ASSERT_EQ(RegisterTypeLib(lib, u"/lib/x.so", u"/lib/"), S_OK);
    // The whole HKCR dump is captured so that any change made by a failed unregister would show.
    const auto registered = RegistryDump(HKEY_CLASSES_ROOT);

    // The library is not registered under locale 0, so the wrong-locale unregister must leave
    // every key exactly as it was.
    EXPECT_EQ(UnRegisterTypeLib(lib, 1, 0, 0, SYS_WIN32), TYPE_E_REGISTRYACCESS);  // not registered under locale 0
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT), registered);
    EXPECT_EQ(UnRegisterTypeLib(lib, 1, 0, 0x409, SYS_WIN32), S_OK);
    // A correct unregister removes the library's keys and the dual interface's key. Only the bare
    // Interface and TypeLib parents remain.
    EXPECT_EQ(RegistryDump(HKEY_CLASSES_ROOT), (std::vector<std::string>{"HKCR", "HKCR\\Interface", "HKCR\\TypeLib"}));
}

// A ProgID without a CLSID key of its own names its class through CurVer; a broken or circular chain is no class.
TEST_F(RegistryTest, ProgIdFollowsCurVerToItsClass) {
    // Writes a key's default value, creating any missing parent keys on the way.
    auto put = [&](const char16_t* key, const char16_t* value) {
        HKEY k = Create(HKEY_CLASSES_ROOT, key);
        RegSetStringValue(k, u"", value);
        RegCloseKey(k);
    };
    const std::u16string clsid = u"{E688052F-ECC9-4421-B65E-D2E7C1E1F730}";
    put(u"Maker.Thing.2\\CLSID", clsid.c_str());
    put(u"Maker.Thing\\CurVer", u"Maker.Thing.2");
    put(u"Maker.Old\\CurVer", u"Maker.Thing");  // a chain of two steps
    put(u"Maker.Self\\CurVer", u"maker.self");
    put(u"Maker.Ring.A\\CurVer", u"Maker.Ring.B");
    put(u"Maker.Ring.B\\CurVer", u"Maker.Ring.A");
    put(u"Maker.Gone\\CurVer", u"Maker.Gone.1");
    put(u"Maker.Bad\\CLSID", u"not a class");
    put(u"Maker.Bad\\CurVer", u"Maker.Thing.2");  // its own CLSID key counts, even when unreadable
    struct Case {
        const char16_t* progId;
        HRESULT hr;
    };
    // "maker.old" resolves in two steps despite its lowercase spelling. Maker.Self points to
    // itself in another case, which counts as a loop, the same as the two-key ring. A CurVer
    // naming a missing ProgID fails, and so does a name with no key at all.
    for (const Case& c : {Case{u"Maker.Thing.2", S_OK}, Case{u"Maker.Thing", S_OK}, Case{u"maker.old", S_OK},
                          Case{u"Maker.Self", CO_E_CLASSSTRING}, Case{u"Maker.Ring.A", CO_E_CLASSSTRING},
                          Case{u"Maker.Gone", CO_E_CLASSSTRING}, Case{u"Maker.Bad", CO_E_CLASSSTRING},
                          Case{u"Maker.None", CO_E_CLASSSTRING}}) {
        // The output starts as a non-null GUID so that the test can see a failure actively write
        // GUID_NULL.
        CLSID found{1, 2, 3, {}};
        EXPECT_EQ(CLSIDFromProgID(c.progId, &found), c.hr) << U16ToUtf8(c.progId);
        // Success always gives a non-null class, and every failure leaves GUID_NULL.
        EXPECT_EQ(found == GUID_NULL, Failed(c.hr)) << U16ToUtf8(c.progId);
        if (Succeeded(c.hr)) {
            EXPECT_EQ(GuidToString(found), clsid);
        }
    }
}

}  // namespace
}  // namespace quorvine
