// The catalog chooser control: a windowed ActiveX control that is also a toolkit module and data source.
#pragma once

#include "ButtonHelper.h"
#include "CatalogForwarder.h"
#include "GdiHolders.h"
#include "IndexMap.h"
#include "InterfaceHolder.h"
#include "Quorvine.h"
#include "platform/Ole.h"

#include <memory>

namespace quorvine {

// Declared ahead so ChildList can point back at the control that owns it.
class CULQ4Quorvine;

// The child ListBox or ComboBox: its window, the standard class it is built on with that class's own
// procedure, and the control whose message map 1 sees the child's messages first.
struct ChildList {
    // A plain pointer: the child record holds no reference on the control.
    CULQ4Quorvine* control = nullptr;
    // Null until the child window is made. HasListWindow also checks that a non-null handle still
    // names a live window.
    HWND hwnd = nullptr;
    std::u16string className;
    WNDPROC classProc = nullptr;
};

// One object carries every interface by multiple inheritance, so each interface pointer is a
// different address inside it. Compare identities through Unknown, not through raw interface
// pointers. The class is final, so nothing derives from it.
class CULQ4Quorvine final : public IULQQuorvine,
                            public IULQModule,
                            public IULQDataSource,
                            public ICatalogClient,
                            public IViewObjectEx,
                            public IOleInPlaceObjectWindowless,
                            public IOleInPlaceActiveObject,
                            public IOleControl,
                            public IOleObject,
                            public IObjectSafety,
                            public IQuickActivate,
                            public IPersistStorage,
                            public IPersistPropertyBag,
                            public IPersistStreamInit,
                            public ISpecifyPropertyPages,
                            public IDataObject,
                            public IProvideClassInfo2,
                            public IConnectionPointContainer {
public:
    // The reference count starts at 1, so the new object comes with one reference already held by
    // its creator.
    CULQ4Quorvine();
    // Copying is removed because the object has one identity, one count and its own window and
    // interface holdings.
    CULQ4Quorvine(const CULQ4Quorvine&) = delete;
    CULQ4Quorvine& operator=(const CULQ4Quorvine&) = delete;

    // The cast to the first base picks one IUnknown out of the many inherited ones. Every caller
    // therefore gets the same pointer for this object, whichever interface it came in through.
    IUnknown* Unknown() { return static_cast<IULQQuorvine*>(this); }
    // Tells every connected `_QuorvineEvents` sink, in connection order, that an item was clicked.
    void FireOnClick(int32_t catalogIndex);

    // IUnknown
    HRESULT QueryInterface(REFIID iid, void** out) override;
    // These adjust refs_. The destructor is private, so Release is the only way the object can be
    // destroyed.
    ULONG AddRef() override;
    ULONG Release() override;

    // IDispatch
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override;
    HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    // The IDispatch entry point through which scripts reach the IULQQuorvine properties and
    // methods declared below.
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                   EXCEPINFO* exception, UINT* argError) override;

    // IULQQuorvine
    HRESULT get_WorkflowID(BSTR* pVal) override;
    // Each property's get and put pair reads and writes the field of the same name below, such as
    // workflowId_ here.
    HRESULT put_WorkflowID(BSTR value) override;
    HRESULT get_WorkflowStep(int32_t* pVal) override;
    HRESULT put_WorkflowStep(int32_t value) override;
    HRESULT get_CurrentSelection(int32_t* pVal) override;
    HRESULT put_CurrentSelection(int32_t value) override;
    HRESULT get_UpdateFieldName(BSTR* pVal) override;
    HRESULT put_UpdateFieldName(BSTR value) override;
    HRESULT get_UpdateStep(int32_t* pVal) override;
    HRESULT put_UpdateStep(int32_t value) override;
    HRESULT get_UpdateInterface(BSTR* pVal) override;
    HRESULT put_UpdateInterface(BSTR value) override;
    HRESULT get_ObjectName(BSTR* pVal) override;
    HRESULT put_ObjectName(BSTR value) override;
    HRESULT get_IsComboBox(int32_t* pVal) override;
    // isComboBox_ is an int32_t, and its default of 0 goes with the get and put here.
    HRESULT put_IsComboBox(int32_t value) override;
    HRESULT get_UpdateWorkflowID(BSTR* pVal) override;
    HRESULT put_UpdateWorkflowID(BSTR value) override;
    HRESULT get_EditBackgroundDisplayIndex(int32_t* pVal) override;
    HRESULT put_EditBackgroundDisplayIndex(int32_t value) override;
    HRESULT get_SelectionMode(int16_t* pVal) override;
    // Stored in selectionMode_, a 16-bit field starting at 0.
    HRESULT put_SelectionMode(int16_t value) override;
    HRESULT get_HideProperties(int16_t* pVal) override;
    HRESULT put_HideProperties(int16_t value) override;
    HRESULT get_ShowFileMoniker(int16_t* pVal) override;
    HRESULT put_ShowFileMoniker(int16_t value) override;
    HRESULT get_Count(int16_t* pVal) override;
    HRESULT get_ReadyState(int32_t* ReadyState) override;
    HRESULT put_ReadyState(int32_t value) override;
    // Takes a catalog index and a user field name, and returns the value through the BSTR pointer.
    HRESULT GetItemUserField(int32_t Index, BSTR UserField, BSTR* pValue) override;
    HRESULT DoClick(int32_t Index) override;
    HRESULT ForceSelection(int32_t Index) override;
    HRESULT get_EditorType(int32_t* pVal) override;
    HRESULT put_EditorType(int32_t value) override;

    // IULQModule
    HRESULT Init(IULQObjectTable* otIfc) override;
    HRESULT GetULQType(uint32_t* typeID) override;
    HRESULT GetULQName(BSTR* bstrName) override;
    HRESULT TestMethods(int32_t hFileResult, int32_t hFileStatistic) override;

    // IULQDataSource
    HRESULT QueryProducts(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) override;
    HRESULT QueryRequirements(int32_t* argCount, IULQDataSourceArgDesc** argDescVect) override;
    // Paired with GetArgTable over the argTable_ field.
    HRESULT SetArgTable(IULQDataSourceArgTable* ifc) override;
    HRESULT GetArgTable(IULQDataSourceArgTable** ifc) override;
    HRESULT SetHandle(uint32_t dataSrcHandle) override;
    HRESULT SetDirty(int32_t argIndex, int32_t nEnumIndex, _BroadcastPackage* pBPPackage) override;

    // ICatalogClient
    HRESULT AttachCatalog(IUnknown* catalog) override;
    HRESULT RefreshList() override;
    HRESULT DetachCatalog() override;
    HRESULT Reserved4(int32_t ignored) override;

    // IViewObject, IViewObject2, IViewObjectEx
    HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDc, HDC drawDc,
                 LPCRECTL bounds, LPCRECTL metafileBounds, ContinueFn shouldContinue, uintptr_t continueArg) override;
    HRESULT GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDc,
                        LOGPALETTE** colors) override;
    HRESULT Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) override;
    HRESULT Unfreeze(DWORD freeze) override;
    // Paired with GetAdvise over adviseSink_.
    HRESULT SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) override;
    HRESULT GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) override;
    HRESULT GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, SIZEL* size) override;
    HRESULT GetRect(DWORD aspect, RECTL* rect) override;
    HRESULT GetViewStatus(DWORD* status) override;
    HRESULT QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location, LONG closeHint, DWORD* hitResult) override;
    HRESULT QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG closeHint, DWORD* hitResult) override;
    HRESULT GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, HDC targetDc, void* extentInfo,
                             SIZEL* size) override;

    // IOleWindow, IOleInPlaceObject, IOleInPlaceObjectWindowless, IOleInPlaceActiveObject
    HRESULT GetWindow(HWND* out) override;
    HRESULT ContextSensitiveHelp(BOOL enter) override;
    HRESULT InPlaceDeactivate() override;
    HRESULT UIDeactivate() override;
    HRESULT SetObjectRects(LPCRECT position, LPCRECT clip) override;
    HRESULT ReactivateAndUndo() override;
    // The windowless path for window messages. WindowMessage serves the same role when the control
    // has its own window.
    HRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    HRESULT GetDropTarget(IDropTarget** out) override;
    HRESULT TranslateAccelerator(MSG* msg) override;
    HRESULT OnFrameWindowActivate(BOOL activate) override;
    HRESULT OnDocWindowActivate(BOOL activate) override;
    HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) override;
    HRESULT EnableModeless(BOOL enable) override;

    // IOleControl
    HRESULT GetControlInfo(CONTROLINFO* info) override;
    HRESULT OnMnemonic(MSG* msg) override;
    HRESULT OnAmbientPropertyChange(DISPID id) override;
    HRESULT FreezeEvents(BOOL freeze) override;

    // IOleObject
    HRESULT SetClientSite(IOleClientSite* site) override;
    HRESULT GetClientSite(IOleClientSite** out) override;
    HRESULT SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObject) override;
    HRESULT Close(DWORD saveOption) override;
    HRESULT SetMoniker(DWORD which, IMoniker* moniker) override;
    HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** out) override;
    HRESULT InitFromData(IUnknown* data, BOOL creation, DWORD reserved) override;
    HRESULT GetClipboardData(DWORD reserved, IUnknown** out) override;
    HRESULT DoVerb(LONG verb, MSG* msg, IOleClientSite* activeSite, LONG index, HWND parent, LPCRECT position) override;
    HRESULT EnumVerbs(IEnumOLEVERB** out) override;
    HRESULT Update() override;
    HRESULT IsUpToDate() override;
    HRESULT GetUserClassID(CLSID* out) override;
    HRESULT GetUserType(DWORD form, LPOLESTR* out) override;
    HRESULT SetExtent(DWORD aspect, SIZEL* size) override;
    HRESULT GetExtent(DWORD aspect, SIZEL* size) override;
    // Uses oleAdviseHolder_, which EnsureOleAdviseHolder creates at the first such call.
    HRESULT Advise(IAdviseSink* sink, DWORD* connection) override;
    HRESULT Unadvise(DWORD connection) override;
    HRESULT EnumAdvise(IEnumSTATDATA** out) override;
    HRESULT GetMiscStatus(DWORD aspect, DWORD* status) override;
    HRESULT SetColorScheme(LOGPALETTE* palette) override;

    // IObjectSafety
    HRESULT GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) override;
    HRESULT SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD options) override;

    // IQuickActivate
    HRESULT QuickActivate(QACONTAINER* container, QACONTROL* control) override;
    HRESULT SetContentExtent(SIZEL* size) override;
    HRESULT GetContentExtent(SIZEL* size) override;

    // IPersist and the three persistence interfaces
    HRESULT GetClassID(CLSID* out) override;
    HRESULT IsDirty() override;
    HRESULT InitNew() override;
    HRESULT Load(IStream* stream) override;
    HRESULT Save(IStream* stream, BOOL clearDirty) override;
    HRESULT GetSizeMax(uint64_t* size) override;
    HRESULT InitNew(IStorage* storage) override;
    HRESULT Load(IStorage* storage) override;
    HRESULT Save(IStorage* storage, BOOL sameAsLoad) override;
    HRESULT SaveCompleted(IStorage* storage) override;
    HRESULT HandsOffStorage() override;
    HRESULT Load(IPropertyBag* bag, IErrorLog* log) override;
    HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) override;

    // ISpecifyPropertyPages
    HRESULT GetPages(CAUUID* pages) override;

    // IDataObject
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    // Uses dataAdviseHolder_, which EnsureDataAdviseHolder creates at the first such call.
    HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) override;
    HRESULT DUnadvise(DWORD connection) override;
    HRESULT EnumDAdvise(IEnumSTATDATA** out) override;

    // IProvideClassInfo, IProvideClassInfo2
    HRESULT GetClassInfo(ITypeInfo** out) override;
    HRESULT GetGUID(DWORD kind, GUID* out) override;

    // IConnectionPointContainer
    HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) override;
    // Looks among the two connection points, propertyNotify_ and events_.
    HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** out) override;

    // The control window's procedure: message map 0.
    LRESULT WindowMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    // Message map 1, the child's: false for a message the map does not take.
    bool ChildMessage(ChildList& child, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The catalog input and the child list, reachable for the tests that drive the control's logic directly.
    HRESULT LoadCatalogInput();
    HRESULT ActivateList();
    void UnloadCatalogInput();
    HRESULT ConnectWorkflow();
    HRESULT ResolveUpdateTarget();
    void CreateChildList();
    void DestroyChildList();
    bool IsListLive() const;
    // True while objectTable_ holds an interface.
    bool HasObjectTable() const { return bool(objectTable_); }
    bool InputLoaded() const { return inputLoaded_; }
    HRESULT RegisterObjectName();
    HRESULT RevokeObjectName();
    HRESULT RebuildList();
    HRESULT ApplySelection();
    int32_t FindPreferredItem();
    // The list's background from the display EditBackgroundDisplayIndex names.
    HRESULT AttachBackgroundDisplay();
    void TakeBackgroundColour();
    CatalogForwarder& Forwarder() { return forwarder_; }
    const RegistrationToken& DisplayBinding() const { return displayBinding_; }
    // Tests only: an object table held while the input is not loaded, as no container can arrange it.
    void AdoptObjectTableForTests(IULQObjectTable* table) { objectTable_ = table; }
    IndexMap& Positions() { return indexMap_; }
    int32_t CurrentSelection() const { return currentSelection_; }
    // Looks in buttonHelpers_, which holds one slot per list position.
    ButtonHelper* HelperAt(int32_t position) const;
    // Keeps only the low bit, so 2 becomes 0 and 3 becomes 1. Enabled therefore only ever returns
    // 0 or 1 for values set here.
    void SetEnabled(int32_t state) { enabled_ = state & 1; }
    int32_t Enabled() const { return enabled_; }
    HRESULT ReadEnabledState(IUnknown* object);
    // Null when no child list exists. Unlike HasListWindow, it does not ask whether the window
    // still exists.
    HWND ChildWindow() const { return childList_ ? childList_->hwnd : nullptr; }
    COLORREF BackgroundColour() const { return backgroundColour_; }
    // The handle the brush holder currently keeps. BackgroundColour gives the colour kept beside
    // it.
    HBRUSH BackgroundBrush() const { return backgroundBrush_.Handle(); }
    uint32_t LinkHandle() const { return linkHandle_; }
    // Returns the raw pointer catalog_ holds. It is valid only while catalog_ keeps it.
    IULQCatalog* Catalog() const { return catalog_.Get(); }
    IULQValueTarget* UpdateTarget() const { return updateTarget_.Get(); }

private:
    // Private, so the object cannot live on the stack or be deleted from outside. Only Release can
    // end it.
    ~CULQ4Quorvine();

    // Framework steps.
    HRESULT InPlaceActivate(LONG verb, LPCRECT position);
    // Builds the control window inside the given parent at the given position. Its handle goes in
    // hwnd_.
    HRESULT CreateControlWindow(HWND parent, const RECT& position);
    HRESULT ShowPropertyFrame(HWND parent);
    void FireViewChange();
    HRESULT EnsureOleAdviseHolder();
    HRESULT EnsureDataAdviseHolder();
    HRESULT OnDraw(HDC dc, const RECT& bounds);

    void CreateComboBoxChild();
    void CreateListBoxChild();
    // The shared window-creation step beneath CreateComboBoxChild and CreateListBoxChild.
    HWND CreateChild(DWORD exStyle, DWORD style, const RECT& rect, HWND parent, HMENU id);
    void DrawDesignPlaceholder(HDC dc, const RECT& bounds);

    // The list fill and the selection.
    void AddItemRow(IULQCatalogItem* item);
    bool IsItemHidden(IULQCatalogItem* item);
    void SelectAfterRebuild(int32_t count);
    void OnSelectionChange(WORD code, LPARAM lParam);
    HRESULT CarrySelection(int32_t old, int32_t catalogIndex);
    HRESULT FollowCatalogSelection();
    HRESULT Click(int32_t index, bool asClick);
    void DiscardButtonHelpers();
    int16_t CountShownItems();
    // Sends one message to the child list, the ComboBox's or the ListBox's form of it; 0 without a list.
    LRESULT SendToList(UINT comboMessage, UINT listMessage, WPARAM wParam, LPARAM lParam, bool narrow = false);
    // Three checks in order: a child record exists, it has a handle, and IsWindow still accepts
    // that handle. A window destroyed without DestroyChildList therefore reads as no list.
    bool HasListWindow() const { return childList_ && childList_->hwnd && IsWindow(childList_->hwnd); }

    // The hand-over of a chosen item, and the recorded choice found again.
    HRESULT HandOverMoniker(const Variant& moniker);
    HRESULT RunPlugIn(const GUID& classId, const char16_t* name, const IID& iid, std::u16string_view argument);


    // A fixed bit value, 1u << 30, defined beside the reference count.
    static constexpr ULONG DestroyingRefs = 1u << 30;
    // Atomic, so AddRef and Release may run on different threads without losing counts.
    std::atomic<ULONG> refs_{1};

    // Framework part.
    ComPtr<IOleInPlaceSite> inPlaceSite_;
    ComPtr<IDataAdviseHolder> dataAdviseHolder_;  // made at the first data-advise call
    ComPtr<IOleAdviseHolder> oleAdviseHolder_;    // made at the first advise call
    ComPtr<IOleClientSite> clientSite_;
    ComPtr<IAdviseSink> adviseSink_;
    // OLE extents are in HIMETRIC units. Both the natural extent and the current one start at 5080
    // by 5080.
    SIZEL naturalExtent_{5080, 5080};
    SIZEL extent_{5080, 5080};
    RECT position_{};
    // Null until CreateControlWindow makes the window.
    HWND hwnd_ = nullptr;
    // The state that get_ReadyState reports until it changes.
    int32_t readyState_ = READYSTATE_UNINITIALIZED;
    bool windowless_ = false;
    // windowless_ and windowOnly_ start opposite: false and true.
    bool windowOnly_ = true;
    bool inPlaceActive_ = false;
    bool uiActive_ = false;
    bool requiresSave_ = false;
    // A count rather than a flag, unlike the bools around it.
    int freezeEvents_ = 0;

    // Own state.
    int32_t editorType_ = -1;
    // Owned here, and null whenever no child list exists. ChildWindow and HasListWindow test it
    // first.
    std::unique_ptr<ChildList> childList_;
    ComPtr<IULQCatalog> catalog_;
    ComPtr<IULQObjectTable> objectTable_;
    ComPtr<IULQDataSourceArgTable> argTable_;
    ComPtr<IULQDataSourceArgDesc> argDesc_;
    GUID workflowClassIds_[2] = {};  // each workflow is closed with the class it was opened with
    // Two slots, paired by index with workflowClassIds_, both starting at 0.
    uint32_t workflowHandles_[2] = {0, 0};
    uint32_t linkHandle_ = 0;
    Bstr workflowId_;
    Bstr updateWorkflowId_;
    int32_t workflowStep_ = -1;
    int32_t currentSelection_ = -1;
    // COLORREF white, until TakeBackgroundColour or the background display sets another colour.
    COLORREF backgroundColour_ = 0xFFFFFF;
    Bstr updateFieldName_;
    int32_t updateStep_ = -1;
    Bstr updateInterface_;
    Bstr objectName_;
    int32_t isComboBox_ = 0;
    // The starting value of EditBackgroundDisplayIndex, which AttachBackgroundDisplay reads.
    int32_t editBackgroundDisplayIndex_ = 30;
    int16_t selectionMode_ = 0;
    int16_t hideProperties_ = 0;
    bool showFileMoniker_ = false;
    ErrorLogHolder errorLog_;
    bool registeredByName_ = false;
    Bstr registeredName_;  // the name the registration holds, whatever ObjectName says now
    // Starts at 1. SetEnabled only ever stores 0 or 1 here.
    int32_t enabled_ = 1;
    BrushHolder backgroundBrush_;
    CatalogForwarder forwarder_;
    RegistrationToken displayBinding_;
    ComPtr<IULQValueTarget> updateTarget_;
    bool hasButtonHelpers_ = false;
    // A bool for rebuilds, while clickRunning_ below is an int32_t.
    bool rebuildRunning_ = false;
    int32_t clickRunning_ = 0;
    FontHolder listFont_;
    IndexMap indexMap_;
    std::vector<std::unique_ptr<ButtonHelper>> buttonHelpers_;  // one slot per list position
    // Reported by InputLoaded. listCreated_ below is a separate flag for the list.
    bool inputLoaded_ = false;
    bool listCreated_ = false;

    // The two connection points, property notification first; they share the control's reference count.
    ConnectionPoint propertyNotify_;
    ConnectionPoint events_;
};

// Unregisters the control window's class and the child lists' superclasses; the module calls it as it unloads.
void UnregisterControlWindowClass();
// A module-wide teardown beside UnregisterControlWindowClass, covering the child lists'
// superclasses.
void UnregisterChildListClasses();

}  // namespace quorvine
