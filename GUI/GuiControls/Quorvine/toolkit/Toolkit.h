// The catalog toolkit's interfaces that the control's type library declares.
#pragma once

#include "../QuorvineIds.h"
#include "../platform/Variant.h"

namespace quorvine {

// These are declared ahead because the argument table and the smart generator refer to each other
// and to IULQVariantSource before their definitions.
struct IULQDataSource;
struct IULQSmartArgGenerator;
struct IULQVariantSource;

// Objects are kept by class id. The button helper keeps the table it is given and reaches the
// named-object table from it by QueryInterface.
struct IULQObjectTable : IUnknown {
    virtual HRESULT GetObject(GUID* classId, IUnknown** object) = 0;
    virtual HRESULT ReleaseObject(GUID* classId) = 0;
    virtual HRESULT InsertObject(GUID* classId, IUnknown* object) = 0;
};

// Each property has a setter and a getter. The optional flag's pair is declared getter first,
// unlike the others, and must keep that slot order.
struct IULQDataSourceArgDesc : IUnknown {
    virtual HRESULT SetDataType(GUID* typeGuid) = 0;
    virtual HRESULT GetDataType(GUID* typeGuid) = 0;
    virtual HRESULT SetDataContext(BSTR context) = 0;
    virtual HRESULT GetDataContext(BSTR* context) = 0;
    virtual HRESULT SetMinValue(VARIANT value) = 0;
    virtual HRESULT GetMinValue(VARIANT* value) = 0;
    virtual HRESULT SetMaxValue(VARIANT value) = 0;
    virtual HRESULT GetMaxValue(VARIANT* value) = 0;
    virtual HRESULT SetDefaultValue(VARIANT value) = 0;
    virtual HRESULT GetDefaultValue(VARIANT* value) = 0;
    virtual HRESULT GetOptionalFlag(int32_t* optional) = 0;
    virtual HRESULT SetOptionalFlag(int32_t optional) = 0;
    virtual HRESULT SetControlType(GUID* controlGuid) = 0;
    virtual HRESULT GetControlType(GUID* controlGuid) = 0;
};

struct IULQDataSourceArgTable : IUnknown {
    // InitArray takes the number of argument slots. Each slot pairs an interface with a prodIndex,
    // the same index that IULQVariantSource's queries take.
    virtual HRESULT InitArray(int32_t count) = 0;
    virtual HRESULT SetArgument(int32_t index, IUnknown* ifc, int32_t prodIndex) = 0;
    virtual HRESULT GetArgument(int32_t index, IUnknown** ifc, int32_t* prodIndex) = 0;
    virtual HRESULT GetCount(int32_t* count) = 0;
    virtual HRESULT SetDataSource(IULQDataSource* ifc) = 0;
    virtual HRESULT GetDataSource(IULQDataSource** ifc) = 0;
    virtual HRESULT GetSmartArgGenerator(IULQSmartArgGenerator** ifc) = 0;
    virtual HRESULT SetSmartArgGenerator(IULQSmartArgGenerator* ifc) = 0;
    virtual HRESULT GetRealParent(int32_t index, IUnknown** ifc, int32_t* prodIndex) = 0;
    virtual HRESULT GetArgumentHandle(int32_t index, uint32_t* handle) = 0;
    virtual HRESULT SetArgumentHandle(int32_t index, uint32_t handle) = 0;
};

struct IULQSmartArgGenerator : IUnknown {
    // Once bound to a data source, the generator hands out one value source per argument index.
    virtual HRESULT SetDataSource(IULQDataSource* dataSource) = 0;
    virtual HRESULT GetGenerator(int32_t argIndex, IULQVariantSource** generator) = 0;
};

struct IULQVariantSource : IUnknown {
    // Every query takes a prodIndex, and the limits come back as two VARIANTs in one call.
    virtual HRESULT GetValue(int32_t prodIndex, VARIANT* value) = 0;
    virtual HRESULT GetFormattedString(int32_t prodIndex, BSTR* text) = 0;
    virtual HRESULT GetType(int32_t prodIndex, GUID* varType) = 0;
    virtual HRESULT GetLimits(int32_t prodIndex, VARIANT* min, VARIANT* max) = 0;
};

QP7_INTERFACE_ID(IULQObjectTable, IID_IULQObjectTable);
QP7_INTERFACE_ID(IULQDataSourceArgDesc, IID_IULQDataSourceArgDesc);
QP7_INTERFACE_ID(IULQDataSourceArgTable, IID_IULQDataSourceArgTable);
QP7_INTERFACE_ID(IULQSmartArgGenerator, IID_IULQSmartArgGenerator);
QP7_INTERFACE_ID(IULQVariantSource, IID_IULQVariantSource);

}  // namespace quorvine
