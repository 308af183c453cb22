// The control's own interfaces, as a container and the toolkit see them.
#pragma once

#include "QuorvineIds.h"
#include "platform/Dispatch.h"
#include "platform/Window.h"
#include "toolkit/Toolkit.h"

namespace quorvine {

// The value of a package's bt field says which member of its union holds the details.
enum tagBroadcastType : int32_t {
    BT_IMAGEDIRTY = 1, BT_CATALOGDIRTY = 2, BT_LINKDIRTY = 3, BT_VARIANTDIRTY = 4, BT_TICKERDIRTY = 5, BT_STATEDIRTY = 6
};
// Apart from SDS_NORMAL (0), each value is a separate bit.
enum tagSetDirtySeverity : int32_t { SDS_NORMAL = 0, SDS_SEVERE = 1, SDS_CANVAS = 2, SDS_UPDATENOW = 4, SDS_BORDER = 8 };
// ReactionTo ignores CDR_NAMECHANGE, follows CDR_ITEMSELECTIONCHANGE only in selection mode 4, and
// rebuilds the list for every other reason.
enum tagCatalogDirtyReason : int32_t {
    CDR_SEVERE = 0, CDR_INSERTITEM = 1, CDR_REMOVEITEM = 2, CDR_MOVEITEM = 3, CDR_SORT = 4, CDR_NAMECHANGE = 5,
    CDR_ITEMCHANGE = 6, CDR_ITEMSELECTIONCHANGE = 7, CDR_BEGINCOMPOUNDEDACTION = 8, CDR_ENDCOMPOUNDEDACTION = 9,
    CDR_SEVEREFILECHANGE = 10, CDR_FILESAVED = 11
};

struct tagBPImageDirty { tagSetDirtySeverity severity; int32_t bUpdateRect; RECT Rect; };
struct tagBPCatalogDirty { tagCatalogDirtyReason Reason; int32_t nItemId; int32_t nMovedBeforeItemId; };
struct tagBPLinkDirty { tagSetDirtySeverity severity; };
struct tagBPVariantDirty { tagSetDirtySeverity severity; };
struct tagBPTickerDirty { int32_t nNotifyType; };
struct tagBPStateDirty { int32_t State; };

// The record that SetDirty receives. Only the union member matching bt is meaningful; ReactionTo
// reads bpCatalogDirty only after bt has been checked to be BT_CATALOGDIRTY.
struct _BroadcastPackage {
    tagBroadcastType bt;
    union {
        tagBPImageDirty bpImageDirty;
        tagBPCatalogDirty bpCatalogDirty;
        tagBPLinkDirty bpLinkDirty;
        tagBPVariantDirty bpVariantDirty;
        tagBPTickerDirty bpTickerDirty;
        tagBPStateDirty bpStateDirty;
    } uData;
};
// The largest member, the image record, takes 24 bytes with its RECT, and bt adds 4 more. A member
// that grew the union would break this shared layout and fail here at compile time.
static_assert(sizeof(_BroadcastPackage) == 28, "the library's record is 28 bytes");

// The script interface. Its slots form the vtable that clients call through, so their order must
// not change, and each property is a get_/put_ pair.
struct IULQQuorvine : IDispatch {
    virtual HRESULT get_WorkflowID(BSTR* pVal) = 0;
    virtual HRESULT put_WorkflowID(BSTR value) = 0;
    virtual HRESULT get_WorkflowStep(int32_t* pVal) = 0;
    virtual HRESULT put_WorkflowStep(int32_t value) = 0;
    virtual HRESULT get_CurrentSelection(int32_t* pVal) = 0;
    virtual HRESULT put_CurrentSelection(int32_t value) = 0;
    virtual HRESULT get_UpdateFieldName(BSTR* pVal) = 0;
    virtual HRESULT put_UpdateFieldName(BSTR value) = 0;
    virtual HRESULT get_UpdateStep(int32_t* pVal) = 0;
    virtual HRESULT put_UpdateStep(int32_t value) = 0;
    virtual HRESULT get_UpdateInterface(BSTR* pVal) = 0;
    virtual HRESULT put_UpdateInterface(BSTR value) = 0;
    virtual HRESULT get_ObjectName(BSTR* pVal) = 0;
    virtual HRESULT put_ObjectName(BSTR value) = 0;
    virtual HRESULT get_IsComboBox(int32_t* pVal) = 0;
    virtual HRESULT put_IsComboBox(int32_t value) = 0;
    virtual HRESULT get_UpdateWorkflowID(BSTR* pVal) = 0;
    virtual HRESULT put_UpdateWorkflowID(BSTR value) = 0;
    virtual HRESULT get_EditBackgroundDisplayIndex(int32_t* pVal) = 0;
    virtual HRESULT put_EditBackgroundDisplayIndex(int32_t value) = 0;
    virtual HRESULT get_SelectionMode(int16_t* pVal) = 0;
    virtual HRESULT put_SelectionMode(int16_t value) = 0;
    virtual HRESULT get_HideProperties(int16_t* pVal) = 0;
    virtual HRESULT put_HideProperties(int16_t value) = 0;
    virtual HRESULT get_ShowFileMoniker(int16_t* pVal) = 0;
    virtual HRESULT put_ShowFileMoniker(int16_t value) = 0;
    // Count has no put_ and is the only read-only property here.
    virtual HRESULT get_Count(int16_t* pVal) = 0;
    virtual HRESULT get_ReadyState(int32_t* ReadyState) = 0;
    virtual HRESULT put_ReadyState(int32_t value) = 0;
    virtual HRESULT GetItemUserField(int32_t Index, BSTR UserField, BSTR* pValue) = 0;
    virtual HRESULT DoClick(int32_t Index) = 0;
    virtual HRESULT ForceSelection(int32_t Index) = 0;
    // EditorType comes after the three methods in the vtable. Its dispatch id is 24, not the next
    // number after Count's 14.
    virtual HRESULT get_EditorType(int32_t* pVal) = 0;
    virtual HRESULT put_EditorType(int32_t value) = 0;
};

// Init receives an IULQObjectTable, the table from which the InterfaceHolder types take toolkit
// services.
struct IULQModule : IUnknown {
    virtual HRESULT Init(IULQObjectTable* otIfc) = 0;
    virtual HRESULT GetULQType(uint32_t* typeID) = 0;
    virtual HRESULT GetULQName(BSTR* bstrName) = 0;
    virtual HRESULT TestMethods(int32_t hFileResult, int32_t hFileStatistic) = 0;
};

// The data source side: SetDirty delivers change packages, and argument 0 is the catalog input
// that ReactionTo judges.
struct IULQDataSource : IUnknown {
    virtual HRESULT QueryProducts(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) = 0;
    virtual HRESULT QueryRequirements(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) = 0;
    virtual HRESULT SetArgTable(IULQDataSourceArgTable* ifc) = 0;
    virtual HRESULT GetArgTable(IULQDataSourceArgTable** ifc) = 0;
    virtual HRESULT SetHandle(uint32_t dataSrcHandle) = 0;
    virtual HRESULT SetDirty(int32_t argIndex, int32_t nEnumIndex, _BroadcastPackage* pBPPackage) = 0;
};

struct ICatalogClient : IUnknown {
    virtual HRESULT AttachCatalog(IUnknown* catalog) = 0;
    virtual HRESULT RefreshList() = 0;
    virtual HRESULT DetachCatalog() = 0;
    virtual HRESULT Reserved4(int32_t ignored) = 0;
};

// Each line pairs an interface type with its identifier, so that lookup by type, as
// InterfaceHolder does through InterfaceId, finds the right IID.
QP7_INTERFACE_ID(IULQQuorvine, IID_IULQQuorvine);
QP7_INTERFACE_ID(IULQModule, IID_IULQModule);
QP7_INTERFACE_ID(IULQDataSource, IID_IULQDataSource);
QP7_INTERFACE_ID(ICatalogClient, IID_ICatalogClient);

// Dispatch ids of the script interface and the event.
constexpr DISPID DISPID_WorkflowID = 1, DISPID_WorkflowStep = 2, DISPID_CurrentSelection = 3,
                 DISPID_UpdateFieldName = 4, DISPID_UpdateStep = 5, DISPID_UpdateInterface = 6, DISPID_ObjectName = 7,
                 DISPID_IsComboBox = 8, DISPID_UpdateWorkflowID = 9, DISPID_EditBackgroundDisplayIndex = 10,
                 DISPID_SelectionMode = 11, DISPID_HideProperties = 12, DISPID_ShowFileMoniker = 13,
                 DISPID_Count = 14, DISPID_EditorType = 24, DISPID_GetItemUserField = 0x6002001D,
                 DISPID_DoClick = 0x6002001E, DISPID_ForceSelection = 0x6002001F, DISPID_OnClick = 1;

}  // namespace quorvine
