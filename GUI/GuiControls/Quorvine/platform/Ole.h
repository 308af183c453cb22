// The OLE and ActiveX interfaces between a control and its container, and the helpers a control framework
// provides: the variant stream form, the property frame and ambient properties.
#pragma once

#include "Dispatch.h"
#include "Window.h"

namespace quorvine {

// Used below only by pointer, or defined further down, so no layout is needed at this point.
struct IMoniker;
struct IEnumOLEVERB;
struct IEnumSTATDATA;
struct IEnumFORMATETC;
struct IDropTarget;
struct IOleContainer;
struct IOleInPlaceUIWindow;
struct IOleInPlaceFrame;
struct IOleInPlaceActiveObject;
struct FORMATETC;
struct STGMEDIUM;
struct DVTARGETDEVICE;
struct LOGPALETTE;
struct MSG;
struct CONTROLINFO;
struct OLEINPLACEFRAMEINFO;
struct QACONTAINER;
struct QACONTROL;

using SIZEL = SIZE;
using RECTL = RECT;
using LPCRECT = const RECT*;
using LPCRECTL = const RECTL*;

// A counted GUID array as ISpecifyPropertyPages::GetPages fills it: cElems entries starting at
// pElems.
struct CAUUID {
    ULONG cElems;
    GUID* pElems;
};

// Verb numbers for IOleObject::DoVerb: 0 is the primary verb, and the negative values are the
// standard ones.
constexpr LONG OLEIVERB_PRIMARY = 0, OLEIVERB_SHOW = -1, OLEIVERB_OPEN = -2, OLEIVERB_HIDE = -3,
               OLEIVERB_UIACTIVATE = -4, OLEIVERB_INPLACEACTIVATE = -5, OLEIVERB_DISCARDUNDOSTATE = -6,
               OLEIVERB_PROPERTIES = -7;
// The only aspect defined here, taken by the view, extent and status calls.
constexpr DWORD DVASPECT_CONTENT = 1;
// Save options for IOleObject::Close.
constexpr DWORD OLECLOSE_SAVEIFDIRTY = 0, OLECLOSE_NOSAVE = 1, OLECLOSE_PROMPTSAVE = 2;
// Bits, so GetViewStatus can report both at once as 3.
constexpr DWORD VIEWSTATUS_OPAQUE = 1, VIEWSTATUS_SOLIDBKGND = 2;
// Bits combined in SetInterfaceSafetyOptions' mask and options and in GetInterfaceSafetyOptions'
// supported and enabled sets.
constexpr DWORD INTERFACESAFE_FOR_UNTRUSTED_CALLER = 1, INTERFACESAFE_FOR_UNTRUSTED_DATA = 2;
// The kind IProvideClassInfo2::GetGUID takes to return the default source dispatch interface.
constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;
// Bits OR-ed together for GetMiscStatus and QACONTROL::dwMiscStatus; for example INSIDEOUT with
// ACTIVATEWHENVISIBLE gives 0x180.
constexpr DWORD OLEMISC_RECOMPOSEONRESIZE = 0x1, OLEMISC_CANTLINKINSIDE = 0x10, OLEMISC_INSIDEOUT = 0x80,
                OLEMISC_ACTIVATEWHENVISIBLE = 0x100, OLEMISC_SETCLIENTSITEFIRST = 0x20000;
// Ready states run from 0 to 4; only the two ends are named here.
constexpr LONG READYSTATE_UNINITIALIZED = 0, READYSTATE_COMPLETE = 4;

using CLIPFORMAT = uint16_t;
using OLE_COLOR = uint32_t;
using HPALETTE = void*;
// Named only by pointer in QACONTAINER; IOleControlSite is defined in full further down.
struct IFont;
struct IOleUndoManager;
struct IBindHost;
struct IOleControlSite;
struct IServiceProvider;

// One data description: clipboard format, target device, aspect, index, and the media it may
// travel in.
struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;
};

// One bit per medium, so a FORMATETC's tymed can offer several media at once. TYMED_NULL is no bit
// at all.
constexpr DWORD TYMED_NULL = 0, TYMED_HGLOBAL = 1, TYMED_FILE = 2, TYMED_ISTREAM = 4, TYMED_ISTORAGE = 8;

// tymed selects which union member is live; with TYMED_NULL none is.
struct STGMEDIUM {
    DWORD tymed;
    union {
        void* hGlobal;
        LPOLESTR lpszFileName;
        IStream* pstm;
        IStorage* pstg;
    };
    IUnknown* pUnkForRelease;
};
// Gives back what a medium holds: its stream or storage, or the object named to release it.
void ReleaseStgMedium(STGMEDIUM* medium);

// Bits combined in the advf of IDataAdviseHolder::Advise and SendOnDataChange.
constexpr DWORD ADVF_NODATA = 1, ADVF_PRIMEFIRST = 2, ADVF_ONLYONCE = 4, ADVF_DATAONSTOP = 64;

struct IAdviseSink;

// One advise connection as an enumerator lists it; the receiver releases pAdvSink.
struct STATDATA {
    // The format the sink asked to be told about.
    FORMATETC formatetc;
    DWORD advf;
    IAdviseSink* pAdvSink;
    // The number Advise returned for this connection, which Unadvise takes back.
    DWORD dwConnection;
};

// An enumerator over advise connections; every STATDATA it hands out carries a sink reference for
// the receiver.
struct IEnumSTATDATA : IUnknown {
    virtual HRESULT Next(ULONG count, STATDATA* out, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumSTATDATA** out) = 0;
};

// Every method returns void, so a sender cannot learn that a sink failed.
struct IAdviseSink : IUnknown {
    virtual void OnDataChange(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual void OnViewChange(DWORD aspect, LONG index) = 0;
    virtual void OnRename(IMoniker* moniker) = 0;
    virtual void OnSave() = 0;
    virtual void OnClose() = 0;
};

// Adds notice of a view status change, given as VIEWSTATUS bits.
struct IAdviseSinkEx : IAdviseSink {
    virtual void OnViewStatusChange(DWORD viewStatus) = 0;
};

// The container's side of an embedding, given to the control by IOleObject::SetClientSite or in
// QACONTAINER::pClientSite.
struct IOleClientSite : IUnknown {
    virtual HRESULT SaveObject() = 0;
    virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** out) = 0;
    virtual HRESULT GetContainer(IOleContainer** out) = 0;
    virtual HRESULT ShowObject() = 0;
    virtual HRESULT OnShowWindow(BOOL show) = 0;
    virtual HRESULT RequestNewObjectLayout() = 0;
};

// The base of the in-place interfaces: it yields the window that an object or site works in.
struct IOleWindow : IUnknown {
    virtual HRESULT GetWindow(HWND* out) = 0;
    virtual HRESULT ContextSensitiveHelp(BOOL enter) = 0;
};

// A window whose border space an active object may ask for and claim.
struct IOleInPlaceUIWindow : IOleWindow {
    virtual HRESULT GetBorder(RECT* border) = 0;
    virtual HRESULT RequestBorderSpace(LPCRECT widths) = 0;
    virtual HRESULT SetBorderSpace(LPCRECT widths) = 0;
    virtual HRESULT SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) = 0;
};

// The container's top-level frame, which shares menus, status text and accelerators with an active
// object.
struct IOleInPlaceFrame : IOleInPlaceUIWindow {
    virtual HRESULT InsertMenus(HMENU shared, void* widths) = 0;
    virtual HRESULT SetMenu(HMENU shared, void* olemenu, HWND activeObject) = 0;
    virtual HRESULT RemoveMenus(HMENU shared) = 0;
    virtual HRESULT SetStatusText(LPCOLESTR text) = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;
    virtual HRESULT TranslateAccelerator(MSG* msg, WORD id) = 0;
};

// The container's in-place side. GetWindowContext returns the frame and document window together
// with the position and clip rectangles the control should use.
struct IOleInPlaceSite : IOleWindow {
    virtual HRESULT CanInPlaceActivate() = 0;
    virtual HRESULT OnInPlaceActivate() = 0;
    virtual HRESULT OnUIActivate() = 0;
    virtual HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* position,
                                     RECT* clip, OLEINPLACEFRAMEINFO* info) = 0;
    virtual HRESULT Scroll(SIZE extent) = 0;
    virtual HRESULT OnUIDeactivate(BOOL undoable) = 0;
    virtual HRESULT OnInPlaceDeactivate() = 0;
    virtual HRESULT DiscardUndoState() = 0;
    virtual HRESULT DeactivateAndUndo() = 0;
    virtual HRESULT OnPosRectChange(LPCRECT position) = 0;
};

// TransformCoords moves points between the himetric POINTL and the container's POINTF.
struct POINTL { LONG x, y; };
struct POINTF { float x, y; };

// The container's side of a control's site: where a control tells of its focus, among other things.
struct IOleControlSite : IUnknown {
    virtual HRESULT OnControlInfoChanged() = 0;
    virtual HRESULT LockInPlaceActive(BOOL lock) = 0;
    virtual HRESULT GetExtendedControl(IDispatch** out) = 0;
    virtual HRESULT TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) = 0;
    virtual HRESULT TranslateAccelerator(MSG* msg, DWORD modifiers) = 0;
    virtual HRESULT OnFocus(BOOL gotFocus) = 0;
    virtual HRESULT ShowPropertyFrame() = 0;
};

// The control's main embedding interface: site, verbs, extent, misc status and view advises.
struct IOleObject : IUnknown {
    virtual HRESULT SetClientSite(IOleClientSite* site) = 0;
    virtual HRESULT GetClientSite(IOleClientSite** out) = 0;
    virtual HRESULT SetHostNames(LPCOLESTR containerApp, LPCOLESTR containerObject) = 0;
    virtual HRESULT Close(DWORD saveOption) = 0;
    virtual HRESULT SetMoniker(DWORD which, IMoniker* moniker) = 0;
    virtual HRESULT GetMoniker(DWORD assign, DWORD which, IMoniker** out) = 0;
    virtual HRESULT InitFromData(IUnknown* data, BOOL creation, DWORD reserved) = 0;
    virtual HRESULT GetClipboardData(DWORD reserved, IUnknown** out) = 0;
    // verb is one of the OLEIVERB numbers or a control's own positive verb; parent and position
    // say where to show it.
    virtual HRESULT DoVerb(LONG verb, MSG* msg, IOleClientSite* activeSite, LONG index, HWND parent, LPCRECT position) = 0;
    virtual HRESULT EnumVerbs(IEnumOLEVERB** out) = 0;
    virtual HRESULT Update() = 0;
    virtual HRESULT IsUpToDate() = 0;
    virtual HRESULT GetUserClassID(CLSID* out) = 0;
    virtual HRESULT GetUserType(DWORD form, LPOLESTR* out) = 0;
    virtual HRESULT SetExtent(DWORD aspect, SIZEL* size) = 0;
    virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) = 0;
    // Connections made here are numbered as Advise returns them, and the same number is passed to
    // Unadvise.
    virtual HRESULT Advise(IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT Unadvise(DWORD connection) = 0;
    virtual HRESULT EnumAdvise(IEnumSTATDATA** out) = 0;
    virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) = 0;
    virtual HRESULT SetColorScheme(LOGPALETTE* palette) = 0;
};

// The control's in-place side, which the container uses to move, clip or deactivate it.
struct IOleInPlaceObject : IOleWindow {
    virtual HRESULT InPlaceDeactivate() = 0;
    virtual HRESULT UIDeactivate() = 0;
    virtual HRESULT SetObjectRects(LPCRECT position, LPCRECT clip) = 0;
    virtual HRESULT ReactivateAndUndo() = 0;
};

// For a control without a window: the container forwards messages through OnWindowMessage and gets
// the result in *result.
struct IOleInPlaceObjectWindowless : IOleInPlaceObject {
    virtual HRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
    virtual HRESULT GetDropTarget(IDropTarget** out) = 0;
};

// Held by the frame while the control is UI-active; it gets accelerators and activation changes.
struct IOleInPlaceActiveObject : IOleWindow {
    virtual HRESULT TranslateAccelerator(MSG* msg) = 0;
    virtual HRESULT OnFrameWindowActivate(BOOL activate) = 0;
    virtual HRESULT OnDocWindowActivate(BOOL activate) = 0;
    virtual HRESULT ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frameWindow) = 0;
    virtual HRESULT EnableModeless(BOOL enable) = 0;
};

// Lets the container freeze events and pass on ambient property changes by DISPID.
struct IOleControl : IUnknown {
    virtual HRESULT GetControlInfo(CONTROLINFO* info) = 0;
    virtual HRESULT OnMnemonic(MSG* msg) = 0;
    virtual HRESULT OnAmbientPropertyChange(DISPID id) = 0;
    virtual HRESULT FreezeEvents(BOOL freeze) = 0;
};

using ContinueFn = BOOL (*)(uintptr_t);

// Draw may call shouldContinue with continueArg to ask whether to carry on, so a long drawing can
// be stopped.
struct IViewObject : IUnknown {
    virtual HRESULT Draw(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDc, HDC drawDc,
                         LPCRECTL bounds, LPCRECTL metafileBounds, ContinueFn shouldContinue, uintptr_t continueArg) = 0;
    virtual HRESULT GetColorSet(DWORD aspect, LONG index, void* aspectInfo, DVTARGETDEVICE* device, HDC targetDc,
                                LOGPALETTE** colors) = 0;
    virtual HRESULT Freeze(DWORD aspect, LONG index, void* aspectInfo, DWORD* freeze) = 0;
    virtual HRESULT Unfreeze(DWORD freeze) = 0;
    virtual HRESULT SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) = 0;
    virtual HRESULT GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) = 0;
};

struct IViewObject2 : IViewObject {
    virtual HRESULT GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, SIZEL* size) = 0;
};

// Adds view status and hit testing; QueryHitPoint and QueryHitRect report their answer through
// hitResult.
struct IViewObjectEx : IViewObject2 {
    virtual HRESULT GetRect(DWORD aspect, RECTL* rect) = 0;
    virtual HRESULT GetViewStatus(DWORD* status) = 0;
    virtual HRESULT QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT location, LONG closeHint, DWORD* hitResult) = 0;
    virtual HRESULT QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT location, LONG closeHint, DWORD* hitResult) = 0;
    virtual HRESULT GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* device, HDC targetDc, void* extentInfo,
                                     SIZEL* size) = 0;
};

// Reports and sets, per interface identifier, which INTERFACESAFE bits apply.
struct IObjectSafety : IUnknown {
    virtual HRESULT GetInterfaceSafetyOptions(REFIID iid, DWORD* supported, DWORD* enabled) = 0;
    virtual HRESULT SetInterfaceSafetyOptions(REFIID iid, DWORD mask, DWORD options) = 0;
};

// cbSize lets the receiver tell how much of the structure the caller filled in.
struct QACONTAINER {
    ULONG cbSize;
    IOleClientSite* pClientSite;
    IAdviseSinkEx* pAdviseSink;
    IPropertyNotifySink* pPropertyNotifySink;
    IUnknown* pUnkEventSink;
    DWORD dwAmbientFlags;
    OLE_COLOR colorFore;
    OLE_COLOR colorBack;
    IFont* pFont;
    IOleUndoManager* pUndoMgr;
    DWORD dwAppearance;
    LONG lcid;
    HPALETTE hpal;
    IBindHost* pBindHost;
    IOleControlSite* pOleControlSite;
    IServiceProvider* pServiceProvider;
};

// The control's answer to QuickActivate: its misc and view status and the cookies of the
// connections it made.
struct QACONTROL {
    ULONG cbSize;
    DWORD dwMiscStatus;
    DWORD dwViewStatus;
    DWORD dwEventCookie;
    DWORD dwPropNotifyCookie;
    DWORD dwPointerActivationPolicy;
};

// Gives the control the container's sites, sinks and ambients in one call, in place of separate
// SetClientSite, Advise and ambient calls.
struct IQuickActivate : IUnknown {
    virtual HRESULT QuickActivate(QACONTAINER* container, QACONTROL* control) = 0;
    virtual HRESULT SetContentExtent(SIZEL* size) = 0;
    virtual HRESULT GetContentExtent(SIZEL* size) = 0;
};

struct IPersist : IUnknown {
    virtual HRESULT GetClassID(CLSID* out) = 0;
};

// Stream persistence with InitNew for a fresh start; clearDirty says whether Save resets IsDirty.
struct IPersistStreamInit : IPersist {
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT Load(IStream* stream) = 0;
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) = 0;
    virtual HRESULT GetSizeMax(uint64_t* size) = 0;
    virtual HRESULT InitNew() = 0;
};

// Storage persistence; after Save the storage may change, and SaveCompleted hands the object its
// storage again.
struct IPersistStorage : IPersist {
    virtual HRESULT IsDirty() = 0;
    virtual HRESULT InitNew(IStorage* storage) = 0;
    virtual HRESULT Load(IStorage* storage) = 0;
    virtual HRESULT Save(IStorage* storage, BOOL sameAsLoad) = 0;
    virtual HRESULT SaveCompleted(IStorage* storage) = 0;
    virtual HRESULT HandsOffStorage() = 0;
};

// Property bag persistence; problems while loading may be reported to log.
struct IPersistPropertyBag : IPersist {
    virtual HRESULT InitNew() = 0;
    virtual HRESULT Load(IPropertyBag* bag, IErrorLog* log) = 0;
    virtual HRESULT Save(IPropertyBag* bag, BOOL clearDirty, BOOL saveAll) = 0;
};

// Lists the property page classes through a CAUUID.
struct ISpecifyPropertyPages : IUnknown {
    virtual HRESULT GetPages(CAUUID* pages) = 0;
};

// Data transfer and data change advises, described by FORMATETC and carried in a STGMEDIUM.
struct IDataObject : IUnknown {
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) = 0;
    virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT DUnadvise(DWORD connection) = 0;
    virtual HRESULT EnumDAdvise(IEnumSTATDATA** out) = 0;
};

// The advise holders a control framework keeps for its container: sinks in connection order, connection
// numbers from 1, each send going to a snapshot so a sink may unadvise while it is told.
struct IOleAdviseHolder : IUnknown {
    virtual HRESULT Advise(IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT Unadvise(DWORD connection) = 0;
    virtual HRESULT EnumAdvise(IEnumSTATDATA** out) = 0;
    virtual HRESULT SendOnRename(IMoniker* moniker) = 0;
    virtual HRESULT SendOnSave() = 0;
    virtual HRESULT SendOnClose() = 0;
};

// Keeps data advises for an object and sends data changes to them, following each connection's
// advf.
struct IDataAdviseHolder : IUnknown {
    virtual HRESULT Advise(IDataObject* data, FORMATETC* format, DWORD advf, IAdviseSink* sink, DWORD* connection) = 0;
    virtual HRESULT Unadvise(DWORD connection) = 0;
    virtual HRESULT EnumAdvise(IEnumSTATDATA** out) = 0;
    virtual HRESULT SendOnDataChange(IDataObject* data, DWORD reserved, DWORD advf) = 0;
};

// Each returns a new holder through out.
HRESULT CreateOleAdviseHolder(IOleAdviseHolder** out);
HRESULT CreateDataAdviseHolder(IDataAdviseHolder** out);

struct IProvideClassInfo : IUnknown {
    virtual HRESULT GetClassInfo(ITypeInfo** out) = 0;
};

struct IProvideClassInfo2 : IProvideClassInfo {
    virtual HRESULT GetGUID(DWORD kind, GUID* out) = 0;
};

// Interface identifiers. QueryInterface compares all fields through GUID's defaulted equality, so
// one wrong byte means E_NOINTERFACE.
inline constexpr IID IID_IAdviseSink{0x0000010F, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleClientSite{0x00000118, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleWindow{0x00000114, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleInPlaceUIWindow{0x00000115, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleInPlaceFrame{0x00000116, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleInPlaceSite{0x00000119, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleObject{0x00000112, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleInPlaceObject{0x00000113, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleInPlaceActiveObject{0x00000117, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleInPlaceObjectWindowless{0x1C2056CC, 0x5EF4, 0x101B, {0x8B, 0xC8, 0x00, 0xAA, 0x00, 0x3E, 0x3B, 0x29}};
inline constexpr IID IID_IOleControlSite{0xB196B289, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IOleControl{0xB196B288, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IViewObject{0x0000010D, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IViewObject2{0x00000127, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IViewObjectEx{0x3AF24292, 0x0C96, 0x11CE, {0xA0, 0xCF, 0x00, 0xAA, 0x00, 0x60, 0x0A, 0xB8}};
inline constexpr IID IID_IObjectSafety{0xCB5BDC81, 0x93C1, 0x11CF, {0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64}};
inline constexpr IID IID_IQuickActivate{0xCF51ED10, 0x62FE, 0x11CF, {0xBF, 0x86, 0x00, 0xA0, 0xC9, 0x03, 0x48, 0x36}};
inline constexpr IID IID_IPersist{0x0000010C, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistStream{0x00000109, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistStreamInit{0x7FD52380, 0x4E07, 0x101B, {0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13}};
inline constexpr IID IID_IPersistStorage{0x0000010A, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IPersistPropertyBag{0x37D84F60, 0x42CB, 0x11CE, {0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
inline constexpr IID IID_ISpecifyPropertyPages{0xB196B28B, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IDataObject{0x0000010E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IProvideClassInfo{0xB196B283, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};
inline constexpr IID IID_IProvideClassInfo2{0xA6BC3AC0, 0xDBAA, 0x11CE, {0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51}};
inline constexpr IID IID_IAdviseSinkEx{0x3AF24290, 0x0C96, 0x11CE, {0xA0, 0xCF, 0x00, 0xAA, 0x00, 0x60, 0x0A, 0xB8}};
inline constexpr IID IID_IEnumSTATDATA{0x00000105, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IOleAdviseHolder{0x00000111, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IDataAdviseHolder{0x00000110, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
// InterfaceId is only declared in general, so ComPtr::As compiles only for a type that has a row
// here.
QP7_INTERFACE_ID(IAdviseSink, IID_IAdviseSink);
QP7_INTERFACE_ID(IAdviseSinkEx, IID_IAdviseSinkEx);
QP7_INTERFACE_ID(IEnumSTATDATA, IID_IEnumSTATDATA);
QP7_INTERFACE_ID(IOleAdviseHolder, IID_IOleAdviseHolder);
QP7_INTERFACE_ID(IDataAdviseHolder, IID_IDataAdviseHolder);
QP7_INTERFACE_ID(IOleClientSite, IID_IOleClientSite);
QP7_INTERFACE_ID(IOleWindow, IID_IOleWindow);
QP7_INTERFACE_ID(IOleInPlaceUIWindow, IID_IOleInPlaceUIWindow);
QP7_INTERFACE_ID(IOleInPlaceFrame, IID_IOleInPlaceFrame);
QP7_INTERFACE_ID(IOleInPlaceSite, IID_IOleInPlaceSite);
QP7_INTERFACE_ID(IOleObject, IID_IOleObject);
QP7_INTERFACE_ID(IOleInPlaceObject, IID_IOleInPlaceObject);
QP7_INTERFACE_ID(IOleInPlaceActiveObject, IID_IOleInPlaceActiveObject);
QP7_INTERFACE_ID(IOleInPlaceObjectWindowless, IID_IOleInPlaceObjectWindowless);
QP7_INTERFACE_ID(IOleControl, IID_IOleControl);
QP7_INTERFACE_ID(IOleControlSite, IID_IOleControlSite);
QP7_INTERFACE_ID(IViewObject, IID_IViewObject);
QP7_INTERFACE_ID(IViewObject2, IID_IViewObject2);
QP7_INTERFACE_ID(IViewObjectEx, IID_IViewObjectEx);
QP7_INTERFACE_ID(IObjectSafety, IID_IObjectSafety);
QP7_INTERFACE_ID(IQuickActivate, IID_IQuickActivate);
QP7_INTERFACE_ID(IPersist, IID_IPersist);
QP7_INTERFACE_ID(IPersistStreamInit, IID_IPersistStreamInit);
QP7_INTERFACE_ID(IPersistStorage, IID_IPersistStorage);
QP7_INTERFACE_ID(IPersistPropertyBag, IID_IPersistPropertyBag);
QP7_INTERFACE_ID(ISpecifyPropertyPages, IID_ISpecifyPropertyPages);
QP7_INTERFACE_ID(IDataObject, IID_IDataObject);
QP7_INTERFACE_ID(IProvideClassInfo, IID_IProvideClassInfo);
QP7_INTERFACE_ID(IProvideClassInfo2, IID_IProvideClassInfo2);

// The automation stream form of a variant: the 16-bit type, then the value; a text as a 32-bit byte count
// including the two-byte terminator (0 for a null text) and then its bytes.
HRESULT WriteVariantToStream(IStream* stream, const VARIANT& value);
// Reading is outside input: a short read, an odd or 1-byte text count, or one above what is left of the
// stream or above 1 MiB fails with E_FAIL; a type outside the subset with DISP_E_BADVARTYPE. Texts read are
// always terminated.
HRESULT ReadVariantFromStream(IStream* stream, VARIANT* value);
// Exact reads of fixed-size values: a short read fails with E_FAIL.
HRESULT ReadExact(IStream* stream, void* buffer, ULONG bytes);
// A short write gives STG_E_WRITEFAULT, a failed Write's own result is passed on, and a null
// stream gives E_POINTER.
HRESULT WriteExact(IStream* stream, const void* buffer, ULONG bytes);

// Reads an ambient property from the site's IDispatch.
HRESULT GetAmbientProperty(IOleClientSite* site, DISPID id, Variant& value);

// The property frame: recorded, since there is no user to show it to.
struct PropertyFrameCall {
    // The owner window as it was passed.
    HWND owner;
    // The UINT position converted to int.
    int x, y;
    // A copy of the caption text.
    std::u16string caption;
    // How many objects the frame was given; the objects themselves are not kept.
    ULONG objectCount;
    // How many pages were asked for; their CLSIDs are not kept.
    ULONG pageCount;
};
// Records the call for PropertyFrameCalls instead of showing anything, and returns S_OK.
HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG objectCount, IUnknown** objects,
                               ULONG pageCount, const CLSID* pages, LCID lcid, DWORD reserved, void* reserved2);
// The recorded calls, oldest first.
std::vector<PropertyFrameCall> PropertyFrameCalls();
// Empties the log, so a check can start from none.
void ClearPropertyFrameCalls();

}  // namespace quorvine
