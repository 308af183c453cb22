// A property bag as an HTML page's <param> list or another container may give it, loaded through
// IPersistPropertyBag.
//
// Input: entries of a name choice, a type choice, a length and that many bytes of value.
#include "ControlHarness.h"


#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

using namespace fuzz;

namespace {

constexpr VARTYPE Types[] = {VT_EMPTY, VT_NULL, VT_I2,   VT_I4,  VT_R8,  VT_BSTR, VT_ERROR, VT_BOOL,
                             VT_I1,    VT_UI1,  VT_UI2,  VT_UI4, VT_I8,  VT_UI8,  VT_INT,   VT_UINT,
                             VT_UNKNOWN};

std::vector<std::u16string> Names()
{
    std::vector<std::u16string> names{u"_cx", u"_cy"};
    for (const PropertyEntry& p : Properties()) names.emplace_back(p.name);
    return names;
}

std::u16string Upper(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'a' && c <= u'z') c = char16_t(c - u'a' + u'A');
    return s;
}

// What the bag holds under a name, as put: the last value put under it, whatever the case of the name.
struct Held {
    std::u16string name;  // upper case
    VARTYPE vt;
    std::vector<BYTE> bytes;  // a number's bytes as wide as its type, or a text's UTF-16
};

std::u16string Lower(std::u16string s)
{
    for (char16_t& c : s)
        if (c >= u'A' && c <= u'Z') c = char16_t(c - u'A' + u'a');
    return s;
}

Variant ValueOf(std::uint8_t typeChoice, const std::uint8_t* bytes, std::size_t length)
{
    Variant v;
    const VARTYPE vt = Types[typeChoice % (sizeof Types / sizeof Types[0])];
    if (vt == VT_BSTR) {
        std::u16string text;
        if (typeChoice & 0x80) {  // UTF-16 as stored
            for (std::size_t i = 0; i + 1 < length; i += 2) text += char16_t(bytes[i] | (bytes[i + 1] << 8));
        } else {  // one character a byte, as a page's text mostly is
            for (std::size_t i = 0; i < length; ++i) text += char16_t(bytes[i]);
        }
        return (typeChoice & 0x40) && text.empty() ? Variant::NullText() : Variant::Text(text);
    }
    v.vt = vt;
    if (vt != VT_UNKNOWN) std::memcpy(&v.llVal, bytes, std::min<std::size_t>(length, sizeof v.llVal));
    return v;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::vector<std::u16string> names = Names();
    auto bag = MemoryPropertyBag::Create();
    std::vector<Held> held;
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::uint8_t nameChoice = data[at], typeChoice = data[at + 1];
        const std::size_t length = std::min<std::size_t>(data[at + 2], size - at - 3);
        const std::uint8_t* bytes = data + at + 3;
        at += 3 + length;
        std::u16string name;
        if (nameChoice % 32 < names.size()) {
            name = names[nameChoice % 32];
            if (nameChoice & 0x80) name = Lower(name);  // names match whatever their case
        } else {
            for (std::size_t i = 0; i < length && i < 16; ++i) name += char16_t(bytes[i]);
        }
        const Variant value = ValueOf(typeChoice, bytes, length);
        bag->Put(name, value);
        Held h{Upper(name), value.vt, {}};
        if (value.vt == VT_BSTR) {
            for (std::size_t i = 0; value.bstrVal && value.bstrVal[i]; ++i) {
                h.bytes.push_back(BYTE(value.bstrVal[i] & 0xFF));
                h.bytes.push_back(BYTE(value.bstrVal[i] >> 8));
            }
        } else {
            std::uint64_t raw = 0;
            std::memcpy(&raw, bytes, std::min<std::size_t>(length, sizeof raw));
            const std::size_t width = value.vt == VT_I2 ? 2 : value.vt == VT_I4 || value.vt == VT_INT || value.vt == VT_UI4 ? 4 : 0;
            h.bytes.assign(reinterpret_cast<const BYTE*>(&raw), reinterpret_cast<const BYTE*>(&raw) + width);
        }
        bool replaced = false;
        for (Held& old : held)
            if (old.name == h.name) {
                old = h;
                replaced = true;
            }
        if (!replaced) held.push_back(h);
    }

    ComPtr<IULQQuorvine> control = ControlWithEveryPropertySet();
    const std::vector<BYTE> before = State(control);
    auto log = MemoryErrorLog::Create();
    HRESULT hr = As<IPersistPropertyBag>(control)->Load(bag.Get(), (size & 1) ? log.Get() : nullptr);
    CheckLoad(hr, control, before);

    // Where every value held under a property's name has the property's own type (the extent's: a
    // 32-bit unsigned number), the load takes them as they stand and keeps every other property.
    auto find = [&](const std::u16string& name) -> const Held* {
        for (const Held& h : held)
            if (h.name == Upper(name)) return &h;
        return nullptr;
    };
    bool exact = true;
    for (const char16_t* extent : {u"_cx", u"_cy"})
        if (const Held* h = find(extent)) exact = exact && h->vt == VT_UI4;
    for (const PropertyEntry& p : Properties())
        if (p.persisted && p.put)
            if (const Held* h = find(p.name)) exact = exact && h->vt == p.vt;
    if (exact) {
        FUZZ_REQUIRE(hr == S_OK);
        const std::optional<PlainForm> was = PlainDecode(before), now = PlainDecode(State(control));
        FUZZ_REQUIRE(was && now);
        auto extent = [&](const char16_t* name, std::uint32_t old) {
            const Held* h = find(name);
            if (!h) return old;
            std::uint32_t v = 0;
            std::memcpy(&v, h->bytes.data(), 4);
            return v;
        };
        FUZZ_REQUIRE(now->cx == extent(u"_cx", was->cx) && now->cy == extent(u"_cy", was->cy));
        std::size_t i = 0;
        for (const PropertyEntry& p : Properties()) {
            if (!p.persisted) continue;
            const Held* h = p.put ? find(p.name) : nullptr;
            const std::vector<BYTE> want = h ? Kept(p, h->bytes) : was->values[i].bytes;
            FUZZ_REQUIRE(now->values[i].vt == p.vt);
            FUZZ_REQUIRE(p.vt == VT_BSTR ? Shown(now->values[i].bytes) == Shown(want) : now->values[i].bytes == want);
            ++i;
        }
        // The error log, when one was given: each name asked that the bag does not hold, in the order
        // asked (the extent, then every property the stream form holds and a container may set).
        if (size & 1) {
            std::vector<std::u16string> missing;
            for (const char16_t* extent : {u"_cx", u"_cy"})
                if (!find(extent)) missing.emplace_back(extent);
            for (const PlainProperty& p : PlainProperties)
                if (p.persisted && p.settable && !find(p.name)) missing.emplace_back(p.name);
            const auto& entries = log->Entries();
            FUZZ_REQUIRE(entries.size() == missing.size());
            for (std::size_t k = 0; k < entries.size(); ++k)
                FUZZ_REQUIRE(entries[k].property == missing[k] && entries[k].scode == E_INVALIDARG);
        }
    }
    if (Failed(hr)) return 0;

    // Saved into a bag, the state comes back through one.
    auto saved = MemoryPropertyBag::Create();
    FUZZ_REQUIRE(As<IPersistPropertyBag>(control)->Save(saved.Get(), TRUE, TRUE) == S_OK);
    ComPtr<IULQQuorvine> again = NewControl();
    FUZZ_REQUIRE(As<IPersistPropertyBag>(again)->Load(saved.Get(), nullptr) == S_OK);
    FUZZ_REQUIRE(State(again) == State(control));
    return 0;
}
