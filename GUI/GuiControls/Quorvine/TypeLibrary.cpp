#include "TypeLibrary.h"

#include "QuorvineIds.h"

namespace quorvine {

const TypeLibDescription& QuorvineTypeLibrary() {
    constexpr uint16_t Dual = TYPEFLAG_FDUAL | TYPEFLAG_FOLEAUTOMATION | TYPEFLAG_FDISPATCHABLE;
    static const TypeLibDescription lib{
        LIBID_QUORVINELib, u"QUORVINELib", 1, 0, 0x409, SYS_WIN32, u"Quorvine 1.0 Type Library",
        {
            {u"_QuorvineEvents", TKIND_DISPATCH, u"Event interface for the Listbox", DIID__QuorvineEvents, 0, 0, u"IDispatch", {}},
            {u"CULQ4Quorvine", TKIND_COCLASS, u"CULQ4Quorvine Class", CLSID_CULQ4Quorvine, TYPEFLAG_FCANCREATE, 0, u"",
             {{u"IULQQuorvine", IMPLTYPEFLAG_FDEFAULT},
              {u"_QuorvineEvents", IMPLTYPEFLAG_FDEFAULT | IMPLTYPEFLAG_FSOURCE},
              {u"IULQDataSource", 0},
              {u"IULQModule", 0}}},
            {u"IULQQuorvine", TKIND_INTERFACE, u"IULQQuorvine Interface", IID_IULQQuorvine, Dual, 0, u"IDispatch", {}},
            {u"IULQDataSource", TKIND_INTERFACE, u"IULQDataSource Interface", IID_IULQDataSource, 0, 0, u"IUnknown", {}},
            {u"IULQDataSourceArgDesc", TKIND_INTERFACE, u"IULQDataSourceArgDesc Interface", IID_IULQDataSourceArgDesc, 0, 0, u"IUnknown", {}},
            {u"IULQDataSourceArgTable", TKIND_INTERFACE, u"IULQDataSourceArgTable Interface", IID_IULQDataSourceArgTable, 0, 0, u"IUnknown", {}},
            {u"IULQSmartArgGenerator", TKIND_INTERFACE, u"IULQSmartArgGenerator Interface", IID_IULQSmartArgGenerator, 0, 0, u"IUnknown", {}},
            {u"IULQVariantSource", TKIND_INTERFACE, u"Methods published by any ULQ module that can output a variant.", IID_IULQVariantSource, 0, 0, u"IUnknown", {}},
            {u"_BroadcastPackage", TKIND_RECORD, u"", GUID_NULL, 0, 28, u"", {}},
            {u"tagBroadcastType", TKIND_ENUM, u"", GUID_NULL, 0, 4, u"", {}},
            {u"_BroadcastPackage_uData", TKIND_UNION, u"", GUID_NULL, 0, 24, u"", {}},
            {u"tagBPImageDirty", TKIND_RECORD, u"", GUID_NULL, 0, 24, u"", {}},
            {u"tagSetDirtySeverity", TKIND_ENUM, u"", GUID_NULL, 0, 4, u"", {}},
            {u"tagBPCatalogDirty", TKIND_RECORD, u"", GUID_NULL, 0, 12, u"", {}},
            {u"tagCatalogDirtyReason", TKIND_ENUM, u"", GUID_NULL, 0, 4, u"", {}},
            {u"tagBPLinkDirty", TKIND_RECORD, u"", GUID_NULL, 0, 4, u"", {}},
            {u"tagBPVariantDirty", TKIND_RECORD, u"", GUID_NULL, 0, 4, u"", {}},
            {u"tagBPTickerDirty", TKIND_RECORD, u"", GUID_NULL, 0, 4, u"", {}},
            {u"tagBPStateDirty", TKIND_RECORD, u"", GUID_NULL, 0, 4, u"", {}},
            {u"IULQModule", TKIND_INTERFACE, u"Generic methods common to all ULQ modules to facilitate dynamic UI building.", IID_IULQModule, 0, 0, u"IUnknown", {}},
            {u"IULQObjectTable", TKIND_INTERFACE, u"Provides access to the table of running ULQ Module objects.", IID_IULQObjectTable, 0, 0, u"IUnknown", {}},
        }};
    return lib;
}

}  // namespace quorvine
