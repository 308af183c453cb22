// The control as a container meets it: made through the module's class factory, driven through its
// interfaces only, in-process.
#pragma once

#include "Check.h"

#include "ControlProperties.h"
#include "Quorvine.h"
#include "QuorvineIds.h"
#include "platform/Ole.h"
#include "platform/Storage.h"

#include <cstring>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" quorvine::HRESULT DllGetClassObject(quorvine::REFCLSID clsid, quorvine::REFIID iid, void** out);

namespace fuzz {

using namespace quorvine;

// The properties in the control's order, written out here: name, type, whether the stream form holds it
// and whether a container may set it. The references below walk the control's own table, so it must be
// this one row by row.
struct PlainProperty {
    const char16_t* name;
    VARTYPE vt;
    bool persisted, settable;
};
inline constexpr PlainProperty PlainProperties[] = {
    {u"WorkflowID", VT_BSTR, true, true},        {u"WorkflowStep", VT_I4, true, true},
    {u"CurrentSelection", VT_I4, true, true},    {u"UpdateFieldName", VT_BSTR, true, true},
    {u"UpdateStep", VT_I4, true, true},          {u"UpdateInterface", VT_BSTR, true, true},
    {u"ObjectName", VT_BSTR, true, true},        {u"IsComboBox", VT_INT, true, true},
    {u"UpdateWorkflowID", VT_BSTR, true, true},  {u"EditBackgroundDisplayIndex", VT_INT, true, true},
    {u"SelectionMode", VT_I2, true, true},       {u"HideProperties", VT_I2, true, true},
    {u"ShowFileMoniker", VT_I2, true, true},     {u"Count", VT_I2, true, false},
    {u"EditorType", VT_I4, true, true},          {u"ReadyState", VT_I4, false, true},
};

inline bool SamePropertyTable()
{
    const auto table = Properties();
    if (table.size() != std::size(PlainProperties)) return false;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const PlainProperty& p = PlainProperties[i];
        if (std::u16string_view(table[i].name) != p.name || table[i].vt != p.vt || table[i].persisted != p.persisted ||
            (table[i].put != nullptr) != p.settable)
            return false;
    }
    return true;
}

inline ComPtr<IULQQuorvine> NewControl()
{
    static const bool sameTable = SamePropertyTable();
    FUZZ_REQUIRE(sameTable);
    ComPtr<IClassFactory> factory;
    FUZZ_REQUIRE(DllGetClassObject(CLSID_CULQ4Quorvine, IID_IClassFactory, factory.PutVoid()) == S_OK);
    ComPtr<IULQQuorvine> control;
    FUZZ_REQUIRE(factory->CreateInstance(nullptr, IID_IULQQuorvine, control.PutVoid()) == S_OK);
    return control;
}

template <class I> ComPtr<I> As(const ComPtr<IULQQuorvine>& control)
{
    ComPtr<I> out;
    FUZZ_REQUIRE(control.As(out) == S_OK);
    return out;
}

// A control whose every persisted property and extent differs from a new one's, so that a load that
// changed anything shows.
inline ComPtr<IULQQuorvine> ControlWithEveryPropertySet()
{
    ComPtr<IULQQuorvine> c = NewControl();
    Bstr workflow(u"{KEEP}Flow"), update(u"KeepUpdate"), iface(u"IKeep"), name(u"Kept \u00E9");
    FUZZ_REQUIRE(c->put_WorkflowID(workflow.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_WorkflowStep(77) == S_OK);
    FUZZ_REQUIRE(c->put_CurrentSelection(66) == S_OK);
    FUZZ_REQUIRE(c->put_UpdateStep(55) == S_OK);
    FUZZ_REQUIRE(c->put_UpdateInterface(iface.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_ObjectName(name.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_IsComboBox(1) == S_OK);
    FUZZ_REQUIRE(c->put_UpdateWorkflowID(update.Get()) == S_OK);
    FUZZ_REQUIRE(c->put_EditBackgroundDisplayIndex(44) == S_OK);
    FUZZ_REQUIRE(c->put_SelectionMode(3) == S_OK);
    FUZZ_REQUIRE(c->put_HideProperties(1) == S_OK);
    FUZZ_REQUIRE(c->put_ShowFileMoniker(1) == S_OK);
    FUZZ_REQUIRE(c->put_EditorType(33) == S_OK);
    SIZEL extent{1111, 2222};
    FUZZ_REQUIRE(As<IOleObject>(c)->SetExtent(DVASPECT_CONTENT, &extent) == S_OK);
    return c;
}

// The extent and every persisted property, as the stream form holds them.
inline std::vector<BYTE> State(const ComPtr<IULQQuorvine>& control)
{
    auto stream = MemoryStream::Create();
    FUZZ_REQUIRE(As<IPersistStreamInit>(control)->Save(stream.Get(), FALSE) == S_OK);
    return stream->Bytes();
}

// A load the control refused changed nothing; one it accepted saves to bytes that a new control
// loads to the same state.
inline void CheckLoad(HRESULT hr, const ComPtr<IULQQuorvine>& control, const std::vector<BYTE>& before)
{
    const std::vector<BYTE> after = State(control);
    if (Failed(hr)) {
        FUZZ_REQUIRE(after == before);
        return;
    }
    ComPtr<IULQQuorvine> again = NewControl();
    auto stream = MemoryStream::Create(after);
    FUZZ_REQUIRE(As<IPersistStreamInit>(again)->Load(stream.Get()) == S_OK);
    FUZZ_REQUIRE(State(again) == after);
}

// The stream form read byte by byte: a version no higher than 0x0300, the extent (two 32-bit numbers),
// then each persisted property as a 16-bit type and its value (a text as a 32-bit byte count, even, at
// most 1 MiB and no more than the stream holds, then UTF-16 with its terminator; a count of 0 is no
// text). Nothing when the stream is cut short or holds a type the form has not.
struct PlainValue {
    VARTYPE vt = VT_EMPTY;
    std::vector<BYTE> bytes;  // a fixed-size value's bytes, or a text's UTF-16 without its terminator
};
struct PlainForm {
    std::uint32_t cx = 0, cy = 0;
    std::vector<PlainValue> values;  // one per persisted property, in the form's order
};

inline std::optional<PlainForm> PlainDecode(const std::vector<BYTE>& b)
{
    std::size_t at = 0;
    auto take = [&](std::size_t n, void* out) {
        if (b.size() - at < n) return false;
        if (n) std::memcpy(out, b.data() + at, n);
        at += n;
        return true;
    };
    std::uint32_t head[3];
    if (!take(sizeof head, head) || head[0] > 0x0300) return std::nullopt;
    PlainForm form{head[1], head[2], {}};
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        PlainValue v;
        if (!take(2, &v.vt)) return std::nullopt;
        std::size_t n = 0;
        switch (v.vt) {
        case VT_EMPTY: case VT_NULL: n = 0; break;
        case VT_I1: case VT_UI1: n = 1; break;
        case VT_I2: case VT_UI2: case VT_BOOL: n = 2; break;
        case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: n = 4; break;
        case VT_I8: case VT_UI8: case VT_R8: n = 8; break;
        case VT_BSTR: {
            std::uint32_t count = 0;
            if (!take(4, &count)) return std::nullopt;
            if (count % 2 != 0 || count > (1u << 20) || count > b.size() - at) return std::nullopt;
            n = count;
            break;
        }
        default: return std::nullopt;
        }
        v.bytes.resize(n);
        if (!take(n, v.bytes.data())) return std::nullopt;
        if (v.vt == VT_BSTR && n >= 2) v.bytes.resize(n - 2);
        form.values.push_back(std::move(v));
    }
    return form;
}

// A text value as a control shows it: up to its first null character.
inline std::vector<BYTE> Shown(std::vector<BYTE> text)
{
    for (std::size_t i = 0; i + 1 < text.size(); i += 2)
        if (text[i] == 0 && text[i + 1] == 0) {
            text.resize(i);
            break;
        }
    return text;
}

// What the control keeps of a value put: ShowFileMoniker is a flag (any other number than 0 is 1), and
// UpdateFieldName takes nothing (it always reads as no text).
inline std::vector<BYTE> Kept(const PropertyEntry& p, std::vector<BYTE> bytes)
{
    if (std::u16string_view(p.name) == u"ShowFileMoniker") {
        const bool set = bytes.size() == 2 && (bytes[0] | bytes[1]) != 0;
        return {BYTE(set ? 1 : 0), 0};
    }
    if (std::u16string_view(p.name) == u"UpdateFieldName") return {};
    return bytes;
}

// A load of a well-formed stream whose every value has its property's own type takes each value as it
// stands (the read-only count is read past): the control then saves that extent and those values.
inline void CheckAgainstForm(HRESULT hr, const std::optional<PlainForm>& form, const std::vector<BYTE>& before,
                             const std::vector<BYTE>& after)
{
    if (!form) {
        FUZZ_REQUIRE(Failed(hr));
        return;
    }
    std::size_t i = 0;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        if (p.put && form->values[i].vt != p.vt) return;
        ++i;
    }
    FUZZ_REQUIRE(hr == S_OK);
    const std::optional<PlainForm> saved = PlainDecode(after), old = PlainDecode(before);
    FUZZ_REQUIRE(saved && old && saved->cx == form->cx && saved->cy == form->cy);
    i = 0;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        const std::vector<BYTE> want = p.put ? Kept(p, form->values[i].bytes) : old->values[i].bytes;
        const PlainValue& got = saved->values[i];
        FUZZ_REQUIRE(got.vt == p.vt);
        if (p.vt == VT_BSTR) FUZZ_REQUIRE(Shown(got.bytes) == Shown(want));
        else FUZZ_REQUIRE(got.bytes == want);
        ++i;
    }
}

}  // namespace fuzz
