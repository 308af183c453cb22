// The registry stand-in: HKEY_CLASSES_ROOT and HKEY_LOCAL_MACHINE trees held in the process, with the
// wide and 8-bit calls, plus the registrar that runs a module's registration table.
#pragma once

#include "Com.h"

#include <functional>
#include <string>
#include <vector>

namespace quorvine {

struct RegKeyHandle;
using HKEY = RegKeyHandle*;
inline HKEY const HKEY_CLASSES_ROOT = reinterpret_cast<HKEY>(uintptr_t(0x80000000u));
inline HKEY const HKEY_LOCAL_MACHINE = reinterpret_cast<HKEY>(uintptr_t(0x80000002u));

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_EXPAND_SZ = 2;
constexpr DWORD REG_BINARY = 3;
constexpr DWORD REG_DWORD = 4;
constexpr DWORD REG_MULTI_SZ = 7;

constexpr DWORD KEY_QUERY_VALUE = 0x0001;
constexpr DWORD KEY_SET_VALUE = 0x0002;
constexpr DWORD KEY_CREATE_SUB_KEY = 0x0004;
constexpr DWORD KEY_ENUMERATE_SUB_KEYS = 0x0008;
constexpr DWORD KEY_READ = 0x20019;
constexpr DWORD KEY_WRITE = 0x20006;
constexpr DWORD KEY_ALL_ACCESS = 0xF003F;
constexpr DWORD REG_OPTION_NON_VOLATILE = 0;
constexpr DWORD REG_CREATED_NEW_KEY = 1;
constexpr DWORD REG_OPENED_EXISTING_KEY = 2;

// Every call answers a Win32 error code (ERROR_SUCCESS on success) and also leaves it as the last error.
// Key names compare without regard to letter case; "a\\b" paths open nested keys.
LONG RegCreateKeyExW(HKEY key, LPCOLESTR subKey, DWORD reserved, LPOLESTR keyClass, DWORD options, DWORD access,
                     void* security, HKEY* result, DWORD* disposition);
LONG RegCreateKeyExA(HKEY key, const char* subKey, DWORD reserved, char* keyClass, DWORD options, DWORD access,
                     void* security, HKEY* result, DWORD* disposition);
LONG RegOpenKeyExW(HKEY key, LPCOLESTR subKey, DWORD options, DWORD access, HKEY* result);
LONG RegOpenKeyExA(HKEY key, const char* subKey, DWORD options, DWORD access, HKEY* result);
LONG RegCloseKey(HKEY key);
LONG RegSetValueExW(HKEY key, LPCOLESTR name, DWORD reserved, DWORD type, const BYTE* data, DWORD bytes);
LONG RegSetValueExA(HKEY key, const char* name, DWORD reserved, DWORD type, const BYTE* data, DWORD bytes);
// data null with a size: the size is answered. A buffer that is too small: ERROR_MORE_DATA and the size needed.
LONG RegQueryValueExW(HKEY key, LPCOLESTR name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* bytes);
// The 8-bit form hands text values back as 8-bit text in the ANSI code page.
LONG RegQueryValueExA(HKEY key, const char* name, DWORD* reserved, DWORD* type, BYTE* data, DWORD* bytes);
LONG RegDeleteValueW(HKEY key, LPCOLESTR name);
// Deletes a key that has no subkeys (ERROR_ACCESS_DENIED otherwise).
LONG RegDeleteKeyW(HKEY key, LPCOLESTR subKey);
LONG RegDeleteKeyA(HKEY key, const char* subKey);
// Deletes a key with everything under it; a null subKey empties the key itself.
LONG RegDeleteTreeW(HKEY key, LPCOLESTR subKey);
LONG RegEnumKeyW(HKEY key, DWORD index, LPOLESTR name, DWORD chars);
// Whether the key at subKey exists and has subkeys.
bool RegHasSubkeys(HKEY key, LPCOLESTR subKey);

// Convenience for the layer and tests.
LONG RegQueryStringValue(HKEY key, LPCOLESTR name, std::u16string& value);
LONG RegSetStringValue(HKEY key, LPCOLESTR name, std::u16string_view value);

// Test support.
enum class RegOp { Open, Create, SetValue, QueryValue, DeleteKey, DeleteValue };
// Called before each operation with the key's full path ("HKCR\\CLSID\\..."); a result other than
// ERROR_SUCCESS makes the operation fail with it. Pass nullptr to stop injecting.
using RegFailureHook = std::function<LONG(RegOp op, const std::u16string& path)>;
void RegistrySetFailureHook(RegFailureHook hook);
void RegistryReset();
// One line per key ("HKCR\\a\\b") and one per value ("HKCR\\a\\b @=\"text\"", "... Name=dword:00000001"),
// keys in case-insensitive name order, each key's values after it.
std::vector<std::string> RegistryDump(HKEY root, std::u16string_view under = {});
// Open key handles not yet closed (for tests).
int RegistryOpenHandles();

// The registrar. A script key is written below its parent; `ForceRemove` keys are deleted whole before they
// are written and at unregistration, `NoRemove` keys are never removed (only their script subkeys are),
// plain keys lose their script subkeys and are removed when nothing else is left under them.
struct RegScriptKey {
    enum class Mode { Plain, ForceRemove, NoRemove };
    std::u16string name;
    Mode mode = Mode::Plain;
    bool hasDefault = false;
    std::u16string defaultValue;
    std::vector<std::pair<std::u16string, std::u16string>> values;  // REG_SZ values by name
    std::vector<RegScriptKey> subkeys;
};
struct RegReplacement {
    std::u16string token;  // without the percent signs, e.g. u"MODULE"
    std::u16string value;
};
// Writes or removes the script's keys under root. Register answers the first failure; unregister answers
// the first failure other than a missing key.
HRESULT RunRegistrationScript(HKEY root, const std::vector<RegScriptKey>& script, bool doRegister,
                              const std::vector<RegReplacement>& replacements);

}  // namespace quorvine
