// A small container for the control: a site with its own window and ambient properties, event and
// property-notification sinks that record what reaches them, and little-endian stream building.
#pragma once

#include "Quorvine.h"
#include "platform/Ole.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvine::test {

// Client site, in-place site, control site and ambient-property IDispatch on one object. The
// constructor and destructor are private, so it is made through Create and freed by its last
// Release. The destructor destroys the window, which also takes down every child window the
// controls made in it.
class ContainerSite final : public IOleClientSite, public IOleInPlaceSite, public IOleControlSite, public IDispatch {
public:
    static ComPtr<ContainerSite> Create(RECT windowRect = {0, 0, 400, 300});

    // Set by Create and handed to controls through GetWindow as the in-place parent.
    HWND window = nullptr;
    // GetWindowContext hands this rectangle out as both the position and the clip rectangle.
    RECT position{0, 0, 100, 50};
    std::optional<bool> userMode;  // no value: the ambient property is not available
    // Names of the activation, deactivation, focus and save callbacks in the order they arrive,
    // for tests that check a control's activation sequence.
    std::vector<std::string> calls;

    HRESULT QueryInterface(REFIID iid, void** out) override {
        // IID_IOleWindow maps to the IOleInPlaceSite base because that interface derives from
        // IOleWindow. Each IID gets the pointer of its own base so the vtable matches what was
        // asked for.
        return QueryInterfaceTable({{&IID_IOleClientSite, static_cast<IOleClientSite*>(this)},
                                    {&IID_IOleInPlaceSite, static_cast<IOleInPlaceSite*>(this)},
                                    {&IID_IOleWindow, static_cast<IOleInPlaceSite*>(this)},
                                    {&IID_IOleControlSite, static_cast<IOleControlSite*>(this)},
                                    {&IID_IDispatch, static_cast<IDispatch*>(this)}},
                                   iid, out);
    }
    QP7_REFCOUNTED(ContainerSite);

    HRESULT SaveObject() override { calls.push_back("SaveObject"); return S_OK; }
    // Each failing call still sets its out pointer to null, as COM expects of out parameters.
    HRESULT GetMoniker(DWORD, DWORD, IMoniker** out) override { *out = nullptr; return E_NOTIMPL; }
    HRESULT GetContainer(IOleContainer** out) override { *out = nullptr; return E_NOINTERFACE; }
    HRESULT ShowObject() override { return S_OK; }
    HRESULT OnShowWindow(BOOL) override { return S_OK; }
    HRESULT RequestNewObjectLayout() override { return E_NOTIMPL; }

    HRESULT GetWindow(HWND* out) override { *out = window; return S_OK; }
    HRESULT ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }
    HRESULT CanInPlaceActivate() override { calls.push_back("CanInPlaceActivate"); return S_OK; }
    HRESULT OnInPlaceActivate() override { calls.push_back("OnInPlaceActivate"); return S_OK; }
    HRESULT OnUIActivate() override { calls.push_back("OnUIActivate"); return S_OK; }
    // There is no frame or document window, so in-place activation has only the site's window to
    // work with.
    HRESULT GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** document, RECT* pos, RECT* clip,
                             OLEINPLACEFRAMEINFO*) override {
        *frame = nullptr;
        *document = nullptr;
        *pos = position;
        *clip = position;
        return S_OK;
    }
    HRESULT Scroll(SIZE) override { return E_NOTIMPL; }
    HRESULT OnUIDeactivate(BOOL) override { calls.push_back("OnUIDeactivate"); return S_OK; }
    HRESULT OnInPlaceDeactivate() override { calls.push_back("OnInPlaceDeactivate"); return S_OK; }
    HRESULT DiscardUndoState() override { return E_NOTIMPL; }
    HRESULT DeactivateAndUndo() override { return E_NOTIMPL; }
    HRESULT OnPosRectChange(LPCRECT) override { return S_OK; }

    HRESULT OnControlInfoChanged() override { return S_OK; }
    HRESULT LockInPlaceActive(BOOL) override { return E_NOTIMPL; }
    HRESULT GetExtendedControl(IDispatch** out) override { *out = nullptr; return E_NOTIMPL; }
    HRESULT TransformCoords(POINTL*, POINTF*, DWORD) override { return E_NOTIMPL; }
    // S_FALSE reports that the accelerator was not handled.
    HRESULT TranslateAccelerator(MSG*, DWORD) override { return S_FALSE; }
    HRESULT OnFocus(BOOL gotFocus) override { calls.push_back(gotFocus ? "OnFocus(1)" : "OnFocus(0)"); return S_OK; }
    HRESULT ShowPropertyFrame() override { return E_NOTIMPL; }

    HRESULT GetTypeInfoCount(UINT* count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override { *info = nullptr; return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*, UINT*) override {
        // Only a property get of the ambient UserMode is answered, and only while userMode holds a
        // value. Every other member is reported as not found.
        if (id != DISPID_AMBIENT_USERMODE || !(flags & DISPATCH_PROPERTYGET) || !userMode) return DISP_E_MEMBERNOTFOUND;
        VariantClear(result);
        result->vt = VT_BOOL;
        result->boolVal = *userMode ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    }

private:
    ContainerSite() = default;
    ~ContainerSite() { if (IsWindow(window)) DestroyWindow(window); }
};

// An `_QuorvineEvents` sink; every sink of a test writes into one shared log, so the order shows.
struct EventCall {
    // The sink number set when the sink was made. It shows which of several sinks received the
    // call.
    int sink;
    DISPID id;
    LCID lcid;
    WORD flags;
    bool nullIid;
    // Copied in rgvarg order, so args[0] is the event's last declared argument.
    std::vector<Variant> args;
    UINT namedArgs;
};

class EventSink final : public IDispatch {
public:
    // The log is held by reference and must outlive the sink.
    EventSink(int number, std::vector<EventCall>& log) : number_(number), log_(log) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&DIID__QuorvineEvents, this}, {&IID_IDispatch, this}}, iid, out);
    }
    QP7_REFCOUNTED(EventSink);
    HRESULT GetTypeInfoCount(UINT* count) override { *count = 0; return S_OK; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override { *info = nullptr; return E_NOTIMPL; }
    HRESULT GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return DISP_E_UNKNOWNNAME; }
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*) override {
        // A null DISPPARAMS records zero arguments and zero named arguments. Each argument is
        // copied with VariantCopy so it stays valid after the caller frees its own.
        EventCall call{number_, id, lcid, flags, iid == GUID_NULL, {}, params ? params->cNamedArgs : 0};
        for (UINT i = 0; params && i < params->cArgs; ++i) {
            Variant arg;
            VariantCopy(&arg, &params->rgvarg[i]);
            call.args.push_back(arg);
        }
        log_.push_back(call);
        return S_OK;
    }

private:
    ~EventSink() = default;
    int number_;
    std::vector<EventCall>& log_;
};

class NotifySink final : public IPropertyNotifySink {
public:
    NotifySink(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    // When true, OnRequestEdit answers S_FALSE to refuse the edit.
    bool refuse = false;
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IPropertyNotifySink, this}}, iid, out);
    }
    QP7_REFCOUNTED(NotifySink);
    HRESULT OnChanged(DISPID id) override {
        log_.push_back(name_ + " changed " + std::to_string(id));
        return S_OK;
    }
    HRESULT OnRequestEdit(DISPID id) override {
        // The request is logged before it is answered, so refused requests appear in the log too.
        log_.push_back(name_ + " request " + std::to_string(id));
        return refuse ? S_FALSE : S_OK;
    }

private:
    ~NotifySink() = default;
    std::string name_;
    std::vector<std::string>& log_;
};

// A view, OLE and data advise sink; every call lands in the given log under the sink's name.
class AdviseSink final : public IAdviseSinkEx {
public:
    AdviseSink(std::string name, std::vector<std::string>& log) : name_(std::move(name)), log_(log) {}
    HRESULT QueryInterface(REFIID iid, void** out) override {
        return QueryInterfaceTable({{&IID_IAdviseSinkEx, this}, {&IID_IAdviseSink, this}}, iid, out);
    }
    QP7_REFCOUNTED(AdviseSink);
    void OnDataChange(FORMATETC* format, STGMEDIUM* medium) override {
        // A null format logs 0 and a null medium logs 99 as the tymed, so a missing pointer still
        // leaves a line in the log.
        log_.push_back(name_ + " OnDataChange " + std::to_string(format ? format->cfFormat : 0) + " tymed " +
                       std::to_string(medium ? medium->tymed : 99));
    }
    void OnViewChange(DWORD aspect, LONG) override { log_.push_back(name_ + " OnViewChange " + std::to_string(aspect)); }
    void OnRename(IMoniker*) override { log_.push_back(name_ + " OnRename"); }
    void OnSave() override { log_.push_back(name_ + " OnSave"); }
    void OnClose() override { log_.push_back(name_ + " OnClose"); }
    void OnViewStatusChange(DWORD) override { log_.push_back(name_ + " OnViewStatusChange"); }

private:
    ~AdviseSink() = default;
    std::string name_;
    std::vector<std::string>& log_;
};

// Every connection an advise enumerator lists, as (connection, sink); the references it hands out are released.
inline std::vector<std::pair<DWORD, IUnknown*>> Listed(IEnumSTATDATA* e, std::vector<FORMATETC>* formats = nullptr) {
    std::vector<std::pair<DWORD, IUnknown*>> out;
    STATDATA d{};
    ULONG fetched = 0;
    // Stops at the first result other than S_OK or when fewer than one entry is fetched. A null
    // enumerator gives an empty list. Formats are added in the same order as the pairs. The sink
    // pointers returned have already been released, so they are only for comparing identities.
    while (e && e->Next(1, &d, &fetched) == S_OK && fetched == 1) {
        out.emplace_back(d.dwConnection, d.pAdvSink);
        if (formats) formats->push_back(d.formatetc);
        if (d.pAdvSink) d.pAdvSink->Release();
    }
    return out;
}

// Little-endian bytes as the control's stream form writes them.
class Bytes {
public:
    // Copies the value's bytes as they sit in memory, which matches the little-endian stream form
    // on a little-endian host.
    Bytes& U16(uint16_t v) { return Raw(&v, 2); }
    Bytes& U32(uint32_t v) { return Raw(&v, 4); }
    Bytes& Text(std::u16string_view t) {  // a VT_BSTR value with its terminator
        // The tag is followed by the byte length including the terminator. For example, "ab"
        // writes the length 6 and takes 12 bytes in all.
        U16(VT_BSTR).U32(uint32_t((t.size() + 1) * 2));
        for (char16_t c : t) U16(c);
        return U16(0);
    }
    // A null text is a tag and a zero length with no characters, 6 bytes. An empty text writes the
    // length 2 and a terminator, 8 bytes.
    Bytes& NullText() { return U16(VT_BSTR).U32(0); }
    Bytes& I4(int32_t v) { return U16(VT_I4).U32(uint32_t(v)); }
    Bytes& Int(int32_t v) { return U16(VT_INT).U32(uint32_t(v)); }
    Bytes& I2(int16_t v) { return U16(VT_I2).U16(uint16_t(v)); }
    Bytes& Raw(const void* p, size_t n) {
        auto* b = static_cast<const BYTE*>(p);
        data.insert(data.end(), b, b + n);
        return *this;
    }
    std::vector<BYTE> data;
};

// The stream of a control with every default: 134 bytes.
inline std::vector<BYTE> DefaultControlStream() {
    Bytes b;
    // The 134 bytes add up as follows. The three header words take 12 bytes. Nine 6-byte values
    // plus the 46-byte "CULQStringGenerator" text take 100 bytes. Four 4-byte I2 values and a
    // final 6-byte I4 take 22 bytes.
    b.U32(0x0300).U32(5080).U32(5080);
    b.NullText().I4(-1).I4(-1).NullText().I4(-1).Text(u"CULQStringGenerator").NullText().Int(0).NullText().Int(30);
    b.I2(0).I2(0).I2(0).I2(0).I4(-1);
    return b.data;
}

}  // namespace quorvine::test
