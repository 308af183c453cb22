// The catalog toolkit's components as the control reaches them: one abstract class per interface, operations
// in slot order. Slots the control never calls are kept as placeholders so the later slots stay in place.
#pragma once

#include "../Quorvine.h"
#include "Display.h"
#include "ToolkitIds.h"

namespace quorvine {

struct IULQCatalogItem;

// Running objects by name; a registered object is the registrant's own, kept until it revokes the name.
struct IULQNamedObjectTable : IUnknown {
    virtual HRESULT GetNamedObject(GUID* classId, LPCOLESTR name, IUnknown** object) = 0;
    virtual HRESULT ReleaseNamedObject(GUID* classId, LPCOLESTR name) = 0;
    virtual HRESULT RegisterNamedObject(GUID* classId, LPCOLESTR name, IUnknown* object) = 0;
    virtual HRESULT RevokeNamedObject(GUID* classId, LPCOLESTR name) = 0;
};

struct IULQObjectTableStatus : IUnknown {
    virtual HRESULT Reserved1() = 0;
    virtual HRESULT GetStatus(int32_t* status) = 0;
};

struct IULQErrorLog : IUnknown {
    virtual HRESULT LogError(HRESULT code, const char* sourceFile, int32_t line) = 0;
    virtual HRESULT LogWarning(LPCOLESTR message, int32_t severity, const char* sourceFile, int32_t line) = 0;
};

// The string service's face in the object table; its lookup is reached from it by QueryInterface.
struct IULQStringTable : IUnknown {};

struct IULQStringLookup : IUnknown {
    virtual HRESULT GetString(int32_t number, BSTR* text) = 0;
};

struct IULQPathExpander : IUnknown {
    virtual HRESULT ExpandPath(LPCOLESTR path, BSTR* expanded) = 0;
};

// Preferences, key path and value name as 8-bit text; a value not stored reads as the default.
struct IULQRegistry : IUnknown {
    virtual HRESULT ReadValue(const char* keyPath, const char* valueName, VARIANT defaultValue, VARIANT* value) = 0;
    virtual HRESULT WriteValue(const char* keyPath, const char* valueName, VARIANT value) = 0;
};

struct IULQLinkManager : IUnknown {
    virtual HRESULT AddLink(uint32_t sourceHandle, int32_t sourceIndex, IULQDataSource* dependent, int32_t dependentIndex) = 0;
    virtual HRESULT RemoveLink(uint32_t sourceHandle, int32_t sourceIndex, IULQDataSource* dependent, int32_t dependentIndex) = 0;
    virtual HRESULT GetDataSourceHandle(IULQDataSource* source, uint32_t* handle) = 0;
};

struct IULQWorkflowManager : IUnknown {
    virtual HRESULT OpenWorkflow(GUID* workflowClass, LPCOLESTR workflowId, IUnknown** workflow, uint32_t* handle) = 0;
    virtual HRESULT CloseWorkflow(GUID* workflowClass, LPCOLESTR workflowId, uint32_t handle) = 0;
};

struct IULQWorkflow : IUnknown {
    virtual HRESULT GetStep(int32_t step, IUnknown** stepObject, uint32_t* handle) = 0;
};

// One command and its state flags for QueryStatus; flags go in as 0.
struct ULQCOMMANDSTATE {
    int32_t command;
    uint32_t flags;
};
constexpr uint32_t ULQCMDF_ENABLED = 0x2;

struct IULQCommandTarget : IUnknown {
    virtual HRESULT Exec(int32_t command, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) = 0;
};

struct IULQCommandDispatcher : IUnknown {
    virtual HRESULT BroadcastCommand(int32_t command, WPARAM wParam, LPARAM lParam) = 0;
    virtual HRESULT QueryStatus(uint32_t count, ULQCOMMANDSTATE* commands) = 0;
};

constexpr uint32_t ULQITEM_SELECTED = 0x1;
constexpr uint32_t ULQITEM_CURRENT = 0x2;
constexpr uint32_t ULQITEMFLAG_HIDDEN = 0x10;

struct IULQCatalog : IUnknown {
    virtual HRESULT GetCount(int32_t* count) = 0;
    virtual HRESULT GetItem(int32_t index, IULQCatalogItem** item) = 0;
    virtual HRESULT SetItemState(int32_t index, uint32_t mark, int32_t set) = 0;
    virtual HRESULT GetItemState(int32_t index, uint32_t* state) = 0;
    virtual HRESULT Notify(_BroadcastPackage* package) = 0;
};

struct IULQCatalogItem : IUnknown {
    virtual HRESULT GetKind(int32_t* kind) = 0;
    virtual HRESULT GetFlags(uint32_t* flags) = 0;
    // S_OK with a value; another success code when the item has none.
    virtual HRESULT GetAttribute(int32_t attributeId, VARIANT* value) = 0;
    virtual HRESULT GetEditableObject(IUnknown** object) = 0;
};

struct IULQEditorModule : IUnknown {
    virtual HRESULT FindEditor(IUnknown** editor, int32_t editorType) = 0;
    virtual HRESULT OpenInEditor(IUnknown* object, int32_t a, int32_t b, int32_t c) = 0;
};

struct IULQCurrentEditor : IUnknown {
    virtual HRESULT GetCurrentEditor(IUnknown** editor, int32_t* editorType) = 0;
};

struct IULQDisplayList : IUnknown {
    virtual HRESULT GetDisplay(int32_t index, IULQDisplay** display) = 0;
    virtual HRESULT ReleaseDisplay(int32_t index) = 0;
};

// Of a source object: bit 0 of the state is the enabled flag.
struct IULQEnabledState : IUnknown {
    virtual HRESULT GetState(int32_t* state) = 0;
};

struct IULQValueTarget : IUnknown {
    virtual HRESULT SetValue(int32_t index, VARIANT value) = 0;
};

// The plug-ins take the text in place: they may put another text there, which the caller then frees.
struct IULQZorvexPlugIn : IUnknown {
    virtual HRESULT HandOver(BSTR* text) = 0;
};

struct IULQDralithPlugIn : IUnknown {
    virtual HRESULT HandOver(BSTR* text) = 0;
};

QP7_INTERFACE_ID(IULQNamedObjectTable, IID_IULQNamedObjectTable);
QP7_INTERFACE_ID(IULQObjectTableStatus, IID_IULQObjectTableStatus);
QP7_INTERFACE_ID(IULQErrorLog, IID_IULQErrorLog);
QP7_INTERFACE_ID(IULQStringTable, IID_IULQStringTable);
QP7_INTERFACE_ID(IULQStringLookup, IID_IULQStringLookup);
QP7_INTERFACE_ID(IULQPathExpander, IID_IULQPathExpander);
QP7_INTERFACE_ID(IULQRegistry, IID_IULQRegistry);
QP7_INTERFACE_ID(IULQLinkManager, IID_IULQLinkManager);
QP7_INTERFACE_ID(IULQWorkflowManager, IID_IULQWorkflowManager);
QP7_INTERFACE_ID(IULQWorkflow, IID_IULQWorkflow);
QP7_INTERFACE_ID(IULQCommandTarget, IID_IULQCommandTarget);
QP7_INTERFACE_ID(IULQCommandDispatcher, IID_IULQCommandDispatcher);
QP7_INTERFACE_ID(IULQCatalog, IID_IULQCatalog);
QP7_INTERFACE_ID(IULQCatalogItem, IID_IULQCatalogItem);
QP7_INTERFACE_ID(IULQEditorModule, IID_IULQEditorModule);
QP7_INTERFACE_ID(IULQCurrentEditor, IID_IULQCurrentEditor);
QP7_INTERFACE_ID(IULQDisplayList, IID_IULQDisplayList);
QP7_INTERFACE_ID(IULQEnabledState, IID_IULQEnabledState);
QP7_INTERFACE_ID(IULQValueTarget, IID_IULQValueTarget);
QP7_INTERFACE_ID(IULQZorvexPlugIn, IID_IULQZorvexPlugIn);
QP7_INTERFACE_ID(IULQDralithPlugIn, IID_IULQDralithPlugIn);

}  // namespace quorvine
