// A type library as a static description, and the registry keys its registration writes.
#pragma once

#include "Com.h"

#include <string>
#include <vector>

namespace quorvine {

enum TYPEKIND { TKIND_ENUM = 0, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS, TKIND_ALIAS, TKIND_UNION };
enum SYSKIND { SYS_WIN16 = 0, SYS_WIN32, SYS_MAC, SYS_WIN64 };

constexpr uint16_t TYPEFLAG_FAPPOBJECT = 0x1;
constexpr uint16_t TYPEFLAG_FCANCREATE = 0x2;
constexpr uint16_t TYPEFLAG_FHIDDEN = 0x10;
constexpr uint16_t TYPEFLAG_FCONTROL = 0x20;
constexpr uint16_t TYPEFLAG_FDUAL = 0x40;
constexpr uint16_t TYPEFLAG_FOLEAUTOMATION = 0x100;
constexpr uint16_t TYPEFLAG_FDISPATCHABLE = 0x1000;

constexpr uint16_t IMPLTYPEFLAG_FDEFAULT = 0x1;
constexpr uint16_t IMPLTYPEFLAG_FSOURCE = 0x2;

struct ImplementedType {
    std::u16string name;
    uint16_t flags;
};

struct MemberDescription {
    std::u16string name;
    DISPID id;
    std::u16string helpString;  // empty for none
    uint16_t invokeKinds = 1;   // INVOKE_FUNC, or INVOKE_PROPERTYGET with INVOKE_PROPERTYPUT where it can be set
    std::vector<std::u16string> parameters;
};

struct TypeDescription {
    std::u16string name;
    TYPEKIND kind;
    std::u16string helpString;
    GUID guid;          // GUID_NULL for records, unions and enumerations
    uint16_t flags;     // TYPEFLAG_*
    uint32_t size;      // bytes, for records and unions
    std::u16string base;                  // the interface it derives from
    std::vector<ImplementedType> implemented;  // a coclass's interfaces
    std::vector<MemberDescription> members;    // an interface's dispatch members
};

struct TypeLibDescription {
    GUID libid;
    std::u16string name;
    uint16_t major;
    uint16_t minor;
    LCID lcid;
    SYSKIND syskind;
    std::u16string helpString;
    std::vector<TypeDescription> types;
};

// The index of the type of that name, or -1.
int FindTypeDescription(const TypeLibDescription& lib, std::u16string_view name);

// HKCR\TypeLib\{libid}\<major.minor> with its help string, FLAGS, HELPDIR and <lcid hex>\win32 = path, and
// an Interface\{iid} key for every dispinterface and dual or automation interface of the library.
HRESULT RegisterTypeLib(const TypeLibDescription& lib, std::u16string_view path, std::u16string_view helpDir);
// Removes the version's registration for that locale; the version key and the library's interface keys go
// when no locale is left under it. A locale that is not registered answers TYPE_E_REGISTRYACCESS.
HRESULT UnRegisterTypeLib(const TypeLibDescription& lib, uint16_t major, uint16_t minor, LCID lcid, SYSKIND syskind);

}  // namespace quorvine
