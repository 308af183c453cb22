/*
 * Writes and removes the registry entries that announce a type library under HKEY_CLASSES_ROOT.
 * Registration builds the version key from the library GUID and a hex major.minor, then fills its
 * FLAGS, HELPDIR and locale\platform subkeys. It then adds an Interface key for each dispinterface
 * and each dual or automation interface. Unregistration removes one locale and platform, and
 * clears the version, library and interface keys only once no locale is left.
 */
#include "TypeLib.h"

#include "Registry.h"
#include "Text.h"

#include <cstdio>

namespace quorvine {

namespace {

// Lower-case hex without leading zeros: 1 gives "1", 10 gives "a", 0x409 gives "409".
std::u16string Hex(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%x", v);
    return U16FromAscii(buf);
}

// E.g. version 1.10 gives "TypeLib\{libid}\1.a", while the Version value under an Interface key is
// written in decimal as "1.10".
std::u16string VersionKey(const GUID& libid, uint16_t major, uint16_t minor) {
    return u"TypeLib\\" + GuidToString(libid) + u"\\" + Hex(major) + u"." + Hex(minor);
}

const char16_t* SysName(SYSKIND k) {
    switch (k) {
    case SYS_WIN16: return u"win16";
    case SYS_WIN32: return u"win32";
    case SYS_MAC: return u"mac";
    case SYS_WIN64: return u"win64";
    }
    // A value outside the enumeration falls back to the win32 name.
    return u"win32";
}

bool RegistersInterfaceKey(const TypeDescription& t) {
    return t.kind == TKIND_DISPATCH ||
           (t.kind == TKIND_INTERFACE && (t.flags & (TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION)));
}

// Creates or opens the full path, then writes the default value (empty name) and each named value,
// stopping at the first failure. An opened key is always closed, and the first error code is
// returned.
LONG WriteKey(const std::u16string& path, const std::u16string* defaultValue,
              std::initializer_list<std::pair<const char16_t*, std::u16string>> values = {}) {
    HKEY key = nullptr;
    LONG rc = RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    if (rc != ERROR_SUCCESS) return rc;
    if (defaultValue) rc = RegSetStringValue(key, u"", *defaultValue);
    for (auto& [name, value] : values)
        if (rc == ERROR_SUCCESS) rc = RegSetStringValue(key, name, value);
    RegCloseKey(key);
    return rc;
}

}  // namespace

int FindTypeDescription(const TypeLibDescription& lib, std::u16string_view name) {
    for (size_t i = 0; i < lib.types.size(); ++i)
        if (lib.types[i].name == name) return int(i);
    return -1;
}

HRESULT RegisterTypeLib(const TypeLibDescription& lib, std::u16string_view path, std::u16string_view helpDir) {
    const std::u16string version = VersionKey(lib.libid, lib.major, lib.minor);
    // With no library help string, the library name becomes the version key's default value.
    const std::u16string help = lib.helpString.empty() ? lib.name : lib.helpString;
    const std::u16string zero = u"0", file(path), dir(helpDir);
    LONG rc = WriteKey(version, &help);
    if (rc == ERROR_SUCCESS) rc = WriteKey(version + u"\\FLAGS", &zero);
    if (rc == ERROR_SUCCESS) rc = WriteKey(version + u"\\HELPDIR", &dir);
    if (rc == ERROR_SUCCESS) rc = WriteKey(version + u"\\" + Hex(lib.lcid) + u"\\" + SysName(lib.syskind), &file);
    // A failed write stops registration here; keys written before it stay in place.
    if (rc != ERROR_SUCCESS) return TYPE_E_REGISTRYACCESS;

    const std::u16string libid = GuidToString(lib.libid);
    const std::u16string versionText = U16FromInt(lib.major) + u"." + U16FromInt(lib.minor);
    for (const auto& t : lib.types) {
        if (!RegistersInterfaceKey(t)) continue;
        const std::u16string key = u"Interface\\" + GuidToString(t.guid);
        // Dispatch-only interfaces go through the automation marshaller's dispatch proxy, duals through its
        // vtable proxy.
        const std::u16string proxy = t.kind == TKIND_DISPATCH ? u"{00020420-0000-0000-C000-000000000046}"
                                                               : u"{00020424-0000-0000-C000-000000000046}";
        rc = WriteKey(key, &t.name);
        if (rc == ERROR_SUCCESS) rc = WriteKey(key + u"\\ProxyStubClsid", &proxy);
        if (rc == ERROR_SUCCESS) rc = WriteKey(key + u"\\ProxyStubClsid32", &proxy);
        if (rc == ERROR_SUCCESS) rc = WriteKey(key + u"\\TypeLib", &libid, {{u"Version", versionText}});
        if (rc != ERROR_SUCCESS) return TYPE_E_REGISTRYACCESS;
    }
    return S_OK;
}

HRESULT UnRegisterTypeLib(const TypeLibDescription& lib, uint16_t major, uint16_t minor, LCID lcid, SYSKIND syskind) {
    const std::u16string version = VersionKey(lib.libid, major, minor);
    const std::u16string locale = version + u"\\" + Hex(lcid);
    // Fails when that locale and platform are not registered, before anything else is touched.
    if (RegDeleteTreeW(HKEY_CLASSES_ROOT, (locale + u"\\" + SysName(syskind)).c_str()) != ERROR_SUCCESS)
        return TYPE_E_REGISTRYACCESS;
    // The locale key goes only if no other platform remains under it.
    if (!RegHasSubkeys(HKEY_CLASSES_ROOT, locale.c_str())) RegDeleteKeyW(HKEY_CLASSES_ROOT, locale.c_str());
    HKEY key = nullptr;
    // Any locale left keeps the version registered.
    bool localeLeft = false;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, version.c_str(), 0, KEY_READ, &key) == ERROR_SUCCESS) {
        OLECHAR name[64];
        for (DWORD i = 0; RegEnumKeyW(key, i, name, 64) == ERROR_SUCCESS; ++i) {
            std::u16string_view n = U16View(name);
            if (!U16EqualNoCase(n, u"FLAGS") && !U16EqualNoCase(n, u"HELPDIR")) localeLeft = true;
        }
        RegCloseKey(key);
    }
    if (localeLeft) return S_OK;
    // The results of the deletions from here on are not checked; S_OK answers once the locale
    // itself was removed.
    RegDeleteTreeW(HKEY_CLASSES_ROOT, version.c_str());
    const std::u16string libKey = u"TypeLib\\" + GuidToString(lib.libid);
    // The library's GUID key goes only when no other version remains under it.
    if (!RegHasSubkeys(HKEY_CLASSES_ROOT, libKey.c_str())) RegDeleteKeyW(HKEY_CLASSES_ROOT, libKey.c_str());
    for (const auto& t : lib.types)
        if (RegistersInterfaceKey(t)) RegDeleteTreeW(HKEY_CLASSES_ROOT, (u"Interface\\" + GuidToString(t.guid)).c_str());
    return S_OK;
}

}  // namespace quorvine
