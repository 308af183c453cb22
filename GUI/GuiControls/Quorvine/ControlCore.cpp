// The control object: interface list, state, destruction, properties and the toolkit faces.
#include "CULQ4Quorvine.h"

#include "Module.h"
#include "TypeLibrary.h"

#include <new>

namespace quorvine {

namespace {

// A text put stores a copy up to the first null character; a null text stays null.
void StoreText(Bstr& field, BSTR value) {
    field.Reset();
    if (value) field = Bstr(U16View(value));
}

// A text get gives a new copy of the whole stored text, or null.
HRESULT CopyText(const Bstr& field, BSTR* out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // A null field gives null with S_OK rather than an empty string. Otherwise the copy is made by
    // length, so embedded nulls are kept, and a failed allocation gives E_OUTOFMEMORY.
    if (!field.Get()) return S_OK;
    *out = SysAllocStringLen(field.Get(), field.Length());
    return *out ? S_OK : E_OUTOFMEMORY;
}

template <class T> HRESULT CopyValue(T value, T* out) {
    if (!out) return E_POINTER;
    *out = value;
    return S_OK;
}

}  // namespace

// UpdateInterface starts with a default text. The two connection points serve property-change
// sinks and the event interface, and both hang off the control's IUnknown.
CULQ4Quorvine::CULQ4Quorvine()
    : updateInterface_(std::u16string_view(u"CULQStringGenerator")),
      propertyNotify_(Unknown(), IID_IPropertyNotifySink),
      events_(Unknown(), DIID__QuorvineEvents) {
    // The brush is made from the starting background colour. The module lock taken here is matched
    // by ModuleUnlock at the very end of the destructor.
    backgroundBrush_.Create(backgroundColour_);
    ModuleLock();
}

// Catalog state goes first, then drawing resources and toolkit references, then the connections,
// then the framework part; the module lock is released last of all.
CULQ4Quorvine::~CULQ4Quorvine() {
    DiscardButtonHelpers();  // while the object table they borrow is still held
    UnloadCatalogInput();
    indexMap_.Clear();
    listFont_.Delete();
    displayBinding_.Release();
    forwarder_.ClearTarget();
    backgroundBrush_.Delete();
    errorLog_.Release();
    objectName_.Reset();
    updateInterface_.Reset();
    updateFieldName_.Reset();
    updateWorkflowId_.Reset();
    workflowId_.Reset();
    argDesc_.Reset();
    argTable_.Reset();
    objectTable_.Reset();
    catalog_.Reset();
    propertyNotify_.UnadviseAll();
    events_.UnadviseAll();
    // Last the framework part, which takes the control window with it.
    if (hwnd_ && IsWindow(hwnd_)) DestroyWindow(hwnd_);
    hwnd_ = nullptr;
    adviseSink_.Reset();
    oleAdviseHolder_.Reset();
    dataAdviseHolder_.Reset();
    inPlaceSite_.Reset();
    clientSite_.Reset();
    ModuleUnlock();
}

// The caller keeps the reference the query hands out, and the Release after it ends the creator's
// hold, so after a failed query nothing keeps the object.
HRESULT CreateQuorvine(REFIID iid, void** out) {
    auto* control = new (std::nothrow) CULQ4Quorvine;
    if (!control) return E_OUTOFMEMORY;
    HRESULT hr = control->QueryInterface(iid, out);
    control->Release();
    return hr;
}

HRESULT CULQ4Quorvine::QueryInterface(REFIID iid, void** out) {
    // IDispatch is answered by the dual IULQQuorvine face. Base interfaces such as IViewObject,
    // IOleWindow, IPersist and IProvideClassInfo are answered by the derived face that carries
    // them.
    return QueryInterfaceTable(
        {
            {&IID_IULQQuorvine, static_cast<IULQQuorvine*>(this)},
            {&IID_IDispatch, static_cast<IULQQuorvine*>(this)},
            {&IID_IULQModule, static_cast<IULQModule*>(this)},
            {&IID_IULQDataSource, static_cast<IULQDataSource*>(this)},
            {&IID_ICatalogClient, static_cast<ICatalogClient*>(this)},
            {&IID_IViewObjectEx, static_cast<IViewObjectEx*>(this)},
            {&IID_IViewObject2, static_cast<IViewObjectEx*>(this)},
            {&IID_IViewObject, static_cast<IViewObjectEx*>(this)},
            {&IID_IOleInPlaceObjectWindowless, static_cast<IOleInPlaceObjectWindowless*>(this)},
            {&IID_IOleInPlaceObject, static_cast<IOleInPlaceObjectWindowless*>(this)},
            {&IID_IOleWindow, static_cast<IOleInPlaceObjectWindowless*>(this)},
            {&IID_IOleInPlaceActiveObject, static_cast<IOleInPlaceActiveObject*>(this)},
            {&IID_IOleControl, static_cast<IOleControl*>(this)},
            {&IID_IOleObject, static_cast<IOleObject*>(this)},
            {&IID_IObjectSafety, static_cast<IObjectSafety*>(this)},
            {&IID_IQuickActivate, static_cast<IQuickActivate*>(this)},
            {&IID_IPersistStorage, static_cast<IPersistStorage*>(this)},
            {&IID_IPersist, static_cast<IPersistPropertyBag*>(this)},
            {&IID_IPersistPropertyBag, static_cast<IPersistPropertyBag*>(this)},
            {&IID_IPersistStreamInit, static_cast<IPersistStreamInit*>(this)},
            {&IID_ISpecifyPropertyPages, static_cast<ISpecifyPropertyPages*>(this)},
            {&IID_IDataObject, static_cast<IDataObject*>(this)},
            {&IID_IProvideClassInfo, static_cast<IProvideClassInfo2*>(this)},
            {&IID_IProvideClassInfo2, static_cast<IProvideClassInfo2*>(this)},
            {&IID_IConnectionPointContainer, static_cast<IConnectionPointContainer*>(this)},
        },
        iid, out);
}

ULONG CULQ4Quorvine::AddRef() { return ++refs_; }

ULONG CULQ4Quorvine::Release() {
    ULONG n = --refs_;
    if (n == 0) {
        // The destruction hands the control's own interfaces to the toolkit (the unlink); references taken
        // and given back meanwhile must not destroy it a second time.
        refs_ = DestroyingRefs;
        delete this;
    }
    // n was taken before refs_ changed, so the final Release reports 0.
    return n;
}

// Properties.

HRESULT CULQ4Quorvine::get_WorkflowID(BSTR* pVal) { return CopyText(workflowId_, pVal); }
HRESULT CULQ4Quorvine::put_WorkflowID(BSTR value) { StoreText(workflowId_, value); return S_OK; }
HRESULT CULQ4Quorvine::get_WorkflowStep(int32_t* pVal) { return CopyValue(workflowStep_, pVal); }
HRESULT CULQ4Quorvine::put_WorkflowStep(int32_t value) { workflowStep_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_CurrentSelection(int32_t* pVal) { return CopyValue(currentSelection_, pVal); }
// Setting CurrentSelection only stores the position. The list and catalog stay as they are until a
// rebuild or selection change uses it.
HRESULT CULQ4Quorvine::put_CurrentSelection(int32_t value) { currentSelection_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_UpdateFieldName(BSTR* pVal) { return CopyText(updateFieldName_, pVal); }
// The same body as the catalog client's fourth operation: the value is ignored, so the property reads null.
HRESULT CULQ4Quorvine::put_UpdateFieldName(BSTR) { return S_OK; }
HRESULT CULQ4Quorvine::get_UpdateStep(int32_t* pVal) { return CopyValue(updateStep_, pVal); }
HRESULT CULQ4Quorvine::put_UpdateStep(int32_t value) { updateStep_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_UpdateInterface(BSTR* pVal) { return CopyText(updateInterface_, pVal); }
HRESULT CULQ4Quorvine::put_UpdateInterface(BSTR value) { StoreText(updateInterface_, value); return S_OK; }
HRESULT CULQ4Quorvine::get_ObjectName(BSTR* pVal) { return CopyText(objectName_, pVal); }
HRESULT CULQ4Quorvine::put_ObjectName(BSTR value) { StoreText(objectName_, value); return S_OK; }
HRESULT CULQ4Quorvine::get_IsComboBox(int32_t* pVal) { return CopyValue(isComboBox_, pVal); }
// IsComboBox decides which of the two message sets SendToList uses.
HRESULT CULQ4Quorvine::put_IsComboBox(int32_t value) { isComboBox_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_UpdateWorkflowID(BSTR* pVal) { return CopyText(updateWorkflowId_, pVal); }
HRESULT CULQ4Quorvine::put_UpdateWorkflowID(BSTR value) { StoreText(updateWorkflowId_, value); return S_OK; }
HRESULT CULQ4Quorvine::get_EditBackgroundDisplayIndex(int32_t* pVal) { return CopyValue(editBackgroundDisplayIndex_, pVal); }
HRESULT CULQ4Quorvine::put_EditBackgroundDisplayIndex(int32_t value) { editBackgroundDisplayIndex_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_SelectionMode(int16_t* pVal) { return CopyValue(selectionMode_, pVal); }
HRESULT CULQ4Quorvine::put_SelectionMode(int16_t value) { selectionMode_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_HideProperties(int16_t* pVal) { return CopyValue(hideProperties_, pVal); }
HRESULT CULQ4Quorvine::put_HideProperties(int16_t value) { hideProperties_ = value; return S_OK; }
HRESULT CULQ4Quorvine::get_ShowFileMoniker(int16_t* pVal) { return CopyValue(int16_t(showFileMoniker_ ? 1 : 0), pVal); }
// Any non-zero value turns the moniker display on, and the getter reports only 1 or 0.
HRESULT CULQ4Quorvine::put_ShowFileMoniker(int16_t value) { showFileMoniker_ = value != 0; return S_OK; }
HRESULT CULQ4Quorvine::get_EditorType(int32_t* pVal) { return CopyValue(editorType_, pVal); }
// An EditorType of -1 lets the current editor decide what IsItemHidden filters.
HRESULT CULQ4Quorvine::put_EditorType(int32_t value) { editorType_ = value; return S_OK; }

HRESULT CULQ4Quorvine::get_Count(int16_t* pVal) {
    if (!pVal) return E_POINTER;
    *pVal = inputLoaded_ ? CountShownItems() : 0;
    return S_OK;
}

HRESULT CULQ4Quorvine::get_ReadyState(int32_t* ReadyState) { return CopyValue(readyState_, ReadyState); }

HRESULT CULQ4Quorvine::put_ReadyState(int32_t value) {
    // Any property-notify sink may veto with S_FALSE before anything changes. The value is stored
    // only if none does, and every sink is told afterwards.
    for (auto& sink : propertyNotify_.Sinks())
        if (static_cast<IPropertyNotifySink*>(sink.Get())->OnRequestEdit(DISPID_READYSTATE) == S_FALSE) return S_FALSE;
    readyState_ = value;
    for (auto& sink : propertyNotify_.Sinks()) static_cast<IPropertyNotifySink*>(sink.Get())->OnChanged(DISPID_READYSTATE);
    return S_OK;
}

void CULQ4Quorvine::FireOnClick(int32_t catalogIndex) {
    // Each event sink gets one Invoke with a single VT_I4 argument, the catalog index, and no
    // named arguments. Results and failures are ignored.
    for (auto& sink : events_.Sinks()) {
        VARIANTARG arg;
        VariantInit(&arg);
        arg.vt = VT_I4;
        arg.lVal = catalogIndex;
        DISPPARAMS params{&arg, nullptr, 1, 0};
        static_cast<IDispatch*>(sink.Get())->Invoke(DISPID_OnClick, GUID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD,
                                                    &params, nullptr, nullptr, nullptr);
    }
}

// IULQModule: the control makes its own object table, so Init refuses one.
HRESULT CULQ4Quorvine::Init(IULQObjectTable*) { return E_FAIL; }

HRESULT CULQ4Quorvine::GetULQType(uint32_t* typeID) {
    // A null pointer still succeeds; otherwise the type reported is 1.
    if (typeID) *typeID = 1;
    return S_OK;
}

HRESULT CULQ4Quorvine::TestMethods(int32_t, int32_t) { return E_NOTIMPL; }

// IULQDataSource
HRESULT CULQ4Quorvine::QueryProducts(int32_t*, IULQDataSourceArgDesc**) { return S_FALSE; }

HRESULT CULQ4Quorvine::SetArgTable(IULQDataSourceArgTable* ifc) {
    if (!ifc) return E_INVALIDARG;
    // A null table is refused; any other replaces the one held.
    argTable_ = ifc;
    return S_OK;
}

HRESULT CULQ4Quorvine::SetHandle(uint32_t) { return S_FALSE; }
// ICatalogClient
HRESULT CULQ4Quorvine::Reserved4(int32_t) { return S_OK; }

// IObjectSafety: safe for any interface, and nothing to keep.
HRESULT CULQ4Quorvine::GetInterfaceSafetyOptions(REFIID, DWORD* supported, DWORD* enabled) {
    if (!supported || !enabled) return E_POINTER;
    *supported = *enabled = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;
    return S_OK;
}

HRESULT CULQ4Quorvine::SetInterfaceSafetyOptions(REFIID, DWORD, DWORD) { return S_OK; }

// IProvideClassInfo2
HRESULT CULQ4Quorvine::GetClassInfo(ITypeInfo** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return TypeInfoOf(u"CULQ4Quorvine", out);
}

HRESULT CULQ4Quorvine::GetGUID(DWORD kind, GUID* out) {
    // Only the default source dispatch kind is answered. Any other kind returns E_INVALIDARG with
    // GUID_NULL written.
    if (!out) return E_POINTER;
    *out = GUID_NULL;
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID) return E_INVALIDARG;
    *out = DIID__QuorvineEvents;
    return S_OK;
}

// IConnectionPointContainer
HRESULT CULQ4Quorvine::EnumConnectionPoints(IEnumConnectionPoints** out) {
    if (!out) return E_POINTER;
    // The enumerator lists the two points in this order: property notify, then events.
    return CreateConnectionPointEnumerator({&propertyNotify_, &events_}, out);
}

HRESULT CULQ4Quorvine::FindConnectionPoint(REFIID iid, IConnectionPoint** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    for (ConnectionPoint* point : {&propertyNotify_, &events_})
        if (point->Iid() == iid) {
            // The reference added here is the one the caller owns.
            point->AddRef();
            *out = point;
            return S_OK;
        }
    return CONNECT_E_NOCONNECTION;
}

}  // namespace quorvine
