// The control as a container meets it: made through the module's class factory, driven through its
// interfaces only, in-process.
#pragma once

#include "Check.h"

#include "ControlProperties.h"
#include "Quorvine.h"
#include "QuorvineIds.h"
#include "platform/Ole.h"
#include "platform/Storage.h"

#include <cmath>
#include <cstdio>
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
// text). A stream cut short, past the version or with a bad text count is refused with E_FAIL, a type the
// form has not with DISP_E_BADVARTYPE; the values before the refusal are kept, in the form's order.
struct PlainValue {
    VARTYPE vt = VT_EMPTY;
    std::vector<BYTE> bytes;  // a fixed-size value's bytes, or a text's UTF-16 without its terminator
};
struct PlainForm {
    std::uint32_t cx = 0, cy = 0;
    std::vector<PlainValue> values;  // one per persisted property read
    HRESULT refused = S_OK;          // why the reading stopped before the last property, or S_OK
};

inline PlainForm PlainRead(const std::vector<BYTE>& b)
{
    PlainForm form;
    std::size_t at = 0;
    auto take = [&](std::size_t n, void* out) {
        if (b.size() - at < n) return false;
        if (n) std::memcpy(out, b.data() + at, n);
        at += n;
        return true;
    };
    std::uint32_t head[3];
    if (!take(sizeof head, head) || head[0] > 0x0300) {
        form.refused = E_FAIL;
        return form;
    }
    form.cx = head[1];
    form.cy = head[2];
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        PlainValue v;
        if (!take(2, &v.vt)) {
            form.refused = E_FAIL;
            return form;
        }
        std::size_t n = 0;
        switch (v.vt) {
        case VT_EMPTY: case VT_NULL: n = 0; break;
        case VT_I1: case VT_UI1: n = 1; break;
        case VT_I2: case VT_UI2: case VT_BOOL: n = 2; break;
        case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: n = 4; break;
        case VT_I8: case VT_UI8: case VT_R8: n = 8; break;
        case VT_BSTR: {
            std::uint32_t count = 0;
            if (!take(4, &count) || count % 2 != 0 || count > (1u << 20) || count > b.size() - at) {
                form.refused = E_FAIL;
                return form;
            }
            n = count;
            break;
        }
        default: form.refused = DISP_E_BADVARTYPE; return form;
        }
        v.bytes.resize(n);
        if (!take(n, v.bytes.data())) {
            form.refused = E_FAIL;
            return form;
        }
        if (v.vt == VT_BSTR && n >= 2) v.bytes.resize(n - 2);
        form.values.push_back(std::move(v));
    }
    return form;
}

// The whole form, or nothing when the reading was refused.
inline std::optional<PlainForm> PlainDecode(const std::vector<BYTE>& b)
{
    PlainForm form = PlainRead(b);
    if (Failed(form.refused)) return std::nullopt;
    return form;
}

// What a load makes of a stored value for a property of another type, as the control's variant layer
// converts, written out as tables. A number is read at any width and sign (__int128 holds them all, a
// text's too large ones are marked before they could wrap) and must fit the property's range, else
// DISP_E_OVERFLOW. A real is rounded to the nearest whole number, a half to the even one; NaN overflows.
// A text is a number when, with spaces and tabs off both ends, it is "True" (-1) or "False" (0) in any
// case, or an optional sign and at least one decimal digit and nothing else (a null character is
// something else); past 2^64 - 1 it overflows unless a non-digit follows, which makes it no number
// (DISP_E_TYPEMISMATCH). Into text, a whole number is its decimal digits, a real as "%.15g" writes it
// in the C locale, empty the empty text. Null becomes nothing (DISP_E_TYPEMISMATCH).
using PlainNumber = __int128;

struct PlainStoredInteger {
    VARTYPE vt;
    std::size_t size;
    bool isSigned;
};
inline constexpr PlainStoredInteger PlainStoredIntegers[] = {
    {VT_I1, 1, true},   {VT_UI1, 1, false}, {VT_I2, 2, true},    {VT_UI2, 2, false},
    {VT_BOOL, 2, true}, {VT_I4, 4, true},   {VT_UI4, 4, false},  {VT_INT, 4, true},
    {VT_UINT, 4, false}, {VT_ERROR, 4, true}, {VT_I8, 8, true},  {VT_UI8, 8, false},
};

// The number property types: their width and range.
struct PlainNumberType {
    VARTYPE vt;
    std::size_t size;
    long long lo, hi;
};
inline constexpr PlainNumberType PlainNumberTypes[] = {
    {VT_I2, 2, -32768, 32767},
    {VT_I4, 4, -2147483648LL, 2147483647LL},
    {VT_INT, 4, -2147483648LL, 2147483647LL},
};

struct PlainConverted {
    HRESULT hr = S_OK;
    std::vector<BYTE> bytes;  // as PlainValue holds them
};

UNTRACED inline HRESULT PlainTextToNumber(const std::vector<BYTE>& utf16, PlainNumber& out)
{
    std::u16string t;
    for (std::size_t i = 0; i + 1 < utf16.size(); i += 2) t += char16_t(utf16[i] | utf16[i + 1] << 8);
    while (!t.empty() && (t.front() == u' ' || t.front() == u'\t')) t.erase(0, 1);
    while (!t.empty() && (t.back() == u' ' || t.back() == u'\t')) t.pop_back();
    std::u16string lower = t;
    for (char16_t& c : lower)
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    if (lower == u"true" || lower == u"false") {
        out = lower == u"true" ? -1 : 0;
        return S_OK;
    }
    std::size_t p = t.empty() || (t[0] != u'-' && t[0] != u'+') ? 0 : 1;
    if (p == t.size()) return DISP_E_TYPEMISMATCH;
    const PlainNumber max = PlainNumber(~std::uint64_t(0));
    PlainNumber value = 0;
    bool over = false;
    for (std::size_t i = p; i < t.size(); ++i) {
        if (t[i] < u'0' || t[i] > u'9') return DISP_E_TYPEMISMATCH;
        if (over) continue;
        value = value * 10 + (t[i] - u'0');
        over = value > max;
    }
    if (over) return DISP_E_OVERFLOW;
    out = p == 1 && t[0] == u'-' ? -value : value;
    return S_OK;
}

UNTRACED inline PlainConverted PlainConvert(const PlainValue& v, VARTYPE to)
{
    if (v.vt == VT_NULL) return {DISP_E_TYPEMISMATCH, {}};
    if (to == VT_BSTR) {
        if (v.vt == VT_BSTR) return {S_OK, v.bytes};
        std::string text;
        if (v.vt == VT_R8) {
            double r;
            std::memcpy(&r, v.bytes.data(), 8);
            char buf[64];
            std::snprintf(buf, sizeof buf, "%.15g", r);
            text = buf;
        }
        for (const PlainStoredInteger& s : PlainStoredIntegers) {
            if (s.vt != v.vt) continue;
            std::uint64_t raw = 0;
            std::memcpy(&raw, v.bytes.data(), s.size);
            const unsigned shift = unsigned(64 - 8 * s.size);
            text = s.isSigned ? std::to_string(std::int64_t(raw << shift) >> shift) : std::to_string(raw);
        }
        PlainConverted out;
        for (char c : text) out.bytes.insert(out.bytes.end(), {BYTE(c), 0});
        return out;  // empty: the empty text
    }
    PlainNumber n = 0;
    if (v.vt == VT_BSTR) {
        if (HRESULT hr = PlainTextToNumber(v.bytes, n); Failed(hr)) return {hr, {}};
    } else if (v.vt == VT_R8) {
        double r;
        std::memcpy(&r, v.bytes.data(), 8);
        if (!(r > -4e18 && r < 4e18)) return {DISP_E_OVERFLOW, {}};  // far past every property's range
        const double whole = std::floor(r), part = r - whole;
        n = PlainNumber(static_cast<long long>(whole));
        if (part > 0.5 || (part == 0.5 && n % 2 != 0)) ++n;
    } else {
        for (const PlainStoredInteger& s : PlainStoredIntegers) {
            if (s.vt != v.vt) continue;
            std::uint64_t raw = 0;
            std::memcpy(&raw, v.bytes.data(), s.size);
            const unsigned shift = unsigned(64 - 8 * s.size);
            n = s.isSigned ? PlainNumber(std::int64_t(raw << shift) >> shift) : PlainNumber(raw);
        }
    }
    for (const PlainNumberType& t : PlainNumberTypes) {
        if (t.vt != to) continue;
        if (n < t.lo || n > t.hi) return {DISP_E_OVERFLOW, {}};
        PlainConverted out;
        for (std::size_t i = 0; i < t.size; ++i) out.bytes.push_back(BYTE(std::uint64_t(n) >> (8 * i)));
        return out;
    }
    FUZZ_REQUIRE(!"a property type the conversion table has");
    return {};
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

// A load reads each persisted property and converts it to the property's type before the next is read;
// the first refusal, of the reading or of a conversion, is the load's result. A load that succeeds takes
// the extent and each converted value as the control keeps it (the read-only count is read past): the
// control then saves those.
inline void CheckAgainstForm(HRESULT hr, const std::vector<BYTE>& input, const std::vector<BYTE>& before,
                             const std::vector<BYTE>& after)
{
    const PlainForm form = PlainRead(input);
    HRESULT want = S_OK;
    std::vector<std::vector<BYTE>> kept;
    std::size_t i = 0;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        if (i == form.values.size()) {
            want = form.refused;
            break;
        }
        if (p.put) {
            PlainConverted c = PlainConvert(form.values[i], p.vt);
            if (Failed(c.hr)) {
                want = c.hr;
                break;
            }
            kept.push_back(Kept(p, std::move(c.bytes)));
        }
        ++i;
    }
    FUZZ_REQUIRE(hr == want);
    if (Failed(want)) return;  // CheckLoad found the state as it was
    const std::optional<PlainForm> saved = PlainDecode(after), old = PlainDecode(before);
    FUZZ_REQUIRE(saved && old && saved->cx == form.cx && saved->cy == form.cy);
    i = 0;
    std::size_t k = 0;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        const std::vector<BYTE>& value = p.put ? kept[k++] : old->values[i].bytes;
        const PlainValue& got = saved->values[i];
        FUZZ_REQUIRE(got.vt == p.vt);
        if (p.vt == VT_BSTR) FUZZ_REQUIRE(Shown(got.bytes) == Shown(value));
        else FUZZ_REQUIRE(got.bytes == value);
        ++i;
    }
}

}  // namespace fuzz
