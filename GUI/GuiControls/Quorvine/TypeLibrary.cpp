/*
 * Describes the QUORVINELib type library once and serves type info from it. Build assembles an
 * event dispinterface, the creatable coclass, and a dual scripting interface whose members come
 * from the property and method tables. It adds further interfaces, plus record, enum and union
 * entries that carry only a size. QuorvineTypeLibrary keeps the result for the life of the
 * process. TypeInfoOf finds a type by name and has CreateTypeInfo build its ITypeInfo from that
 * same description.
 */
#include "TypeLibrary.h"

#include "ControlProperties.h"
#include "QuorvineIds.h"
#include "platform/TypeInfo.h"

namespace quorvine {

namespace {

// Fills every scalar field of an entry; the caller adds members and implemented lists afterwards.
TypeDescription Type(std::u16string name, TYPEKIND kind, std::u16string help, const GUID& guid, uint16_t flags,
                     uint32_t size, std::u16string base) {
    TypeDescription t;
    t.name = std::move(name);
    t.kind = kind;
    t.helpString = std::move(help);
    t.guid = guid;
    t.flags = flags;
    t.size = size;
    t.base = std::move(base);
    return t;
}

// Records, enums and unions carry only name, kind and byte size: no help text, GUID_NULL and no
// flags.
TypeDescription Record(std::u16string name, TYPEKIND kind, uint32_t size) { return Type(std::move(name), kind, u"", GUID_NULL, 0, size, u""); }

TypeLibDescription Build() {
    // Used only for IULQQuorvine; every other interface gets flags 0.
    constexpr uint16_t Dual = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    TypeLibDescription lib{LIBID_QUORVINELib, u"QUORVINELib", 1, 0, 0x409, SYS_WIN32, u"Quorvine 1.0 Type Library", {}};

    TypeDescription events = Type(u"_QuorvineEvents", TKIND_DISPATCH, u"Event interface for the Listbox",
                                  DIID__QuorvineEvents, 0, 0, u"IDispatch");
    events.members.push_back({u"OnClick", DISPID_OnClick, u"", INVOKE_FUNC, {u"BtnEventID"}});

    TypeDescription coclass = Type(u"CULQ4Quorvine", TKIND_COCLASS, u"CULQ4Quorvine Class", CLSID_CULQ4Quorvine,
                                   TYPEFLAG_FCANCREATE, 0, u"");
    // IULQQuorvine is the default interface, and _QuorvineEvents is the default source that
    // carries OnClick. All four names listed here are also entries of lib.types below.
    coclass.implemented = {{u"IULQQuorvine", IMPLTYPEFLAG_FDEFAULT},
                           {u"_QuorvineEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
                           {u"IULQDataSource", 0},
                           {u"IULQModule", 0}};

    TypeDescription script = Type(u"IULQQuorvine", TKIND_INTERFACE, u"IULQQuorvine Interface", IID_IULQQuorvine, Dual, 0, u"IDispatch");
    // Each property becomes one member that can be read, and written too when p.put is set. A null
    // help pointer becomes empty text.
    for (const PropertyEntry& p : Properties())
        script.members.push_back({p.name, p.id, p.help ? p.help : u"",
                                  uint16_t(INVOKE_PROPERTYGET | (p.put ? INVOKE_PROPERTYPUT : 0)), {}});
    // Methods keep their parameter names in the order the table gives them.
    for (const MethodEntry& m : Methods())
        script.members.push_back({m.name, m.id, m.help, INVOKE_FUNC, {m.parameters.begin(), m.parameters.end()}});

    lib.types = {
        events,
        coclass,
        script,
        Type(u"IULQDataSource", TKIND_INTERFACE, u"IULQDataSource Interface", IID_IULQDataSource, 0, 0, u"IUnknown"),
        Type(u"IULQDataSourceArgDesc", TKIND_INTERFACE, u"IULQDataSourceArgDesc Interface", IID_IULQDataSourceArgDesc, 0, 0, u"IUnknown"),
        Type(u"IULQDataSourceArgTable", TKIND_INTERFACE, u"IULQDataSourceArgTable Interface", IID_IULQDataSourceArgTable, 0, 0, u"IUnknown"),
        Type(u"IULQSmartArgGenerator", TKIND_INTERFACE, u"IULQSmartArgGenerator Interface", IID_IULQSmartArgGenerator, 0, 0, u"IUnknown"),
        Type(u"IULQVariantSource", TKIND_INTERFACE, u"Methods published by any ULQ module that can output a variant.",
             IID_IULQVariantSource, 0, 0, u"IUnknown"),
        Record(u"_BroadcastPackage", TKIND_RECORD, 28),
        Record(u"tagBroadcastType", TKIND_ENUM, 4),
        Record(u"_BroadcastPackage_uData", TKIND_UNION, 24),
        Record(u"tagBPImageDirty", TKIND_RECORD, 24),
        Record(u"tagSetDirtySeverity", TKIND_ENUM, 4),
        Record(u"tagBPCatalogDirty", TKIND_RECORD, 12),
        Record(u"tagCatalogDirtyReason", TKIND_ENUM, 4),
        Record(u"tagBPLinkDirty", TKIND_RECORD, 4),
        Record(u"tagBPVariantDirty", TKIND_RECORD, 4),
        Record(u"tagBPTickerDirty", TKIND_RECORD, 4),
        Record(u"tagBPStateDirty", TKIND_RECORD, 4),
        Type(u"IULQModule", TKIND_INTERFACE, u"Generic methods common to all ULQ modules to facilitate dynamic UI building.",
             IID_IULQModule, 0, 0, u"IUnknown"),
        Type(u"IULQObjectTable", TKIND_INTERFACE, u"Provides access to the table of running ULQ Module objects.",
             IID_IULQObjectTable, 0, 0, u"IUnknown"),
    };
    return lib;
}

}  // namespace

const TypeLibDescription& QuorvineTypeLibrary() {
    // A function-local static: it is built on the first call, that initialisation runs once even
    // when threads race, and the reference stays valid afterwards.
    static const TypeLibDescription lib = Build();
    return lib;
}

HRESULT TypeInfoOf(std::u16string_view typeName, ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // An unknown name gives TYPE_E_ELEMENTNOTFOUND with *out still null. Otherwise the index found
    // is handed to CreateTypeInfo together with the same library.
    const int index = FindTypeDescription(QuorvineTypeLibrary(), typeName);
    return index < 0 ? TYPE_E_ELEMENTNOTFOUND : CreateTypeInfo(QuorvineTypeLibrary(), UINT(index), out);
}

}  // namespace quorvine
