// Persistence of the property map over a stream, a storage's "Contents" stream and a property bag.
#include "ControlProperties.h"

#include <utility>
#include <vector>

namespace quorvine {

namespace {

// Written first by Save. Load accepts any version up to this one and reads it with the same
// layout.
constexpr uint32_t StreamVersion = 0x0300;
constexpr const char16_t* ContentsStream = u"Contents";

}  // namespace

HRESULT CULQ4Quorvine::GetClassID(CLSID* out) {
    if (!out) return E_POINTER;
    *out = CLSID_CULQ4Quorvine;
    return S_OK;
}

// S_OK means the control needs saving.
HRESULT CULQ4Quorvine::IsDirty() { return requiresSave_ ? S_OK : S_FALSE; }

HRESULT CULQ4Quorvine::InitNew() { return S_OK; }

HRESULT CULQ4Quorvine::Save(IStream* stream, BOOL clearDirty) {
    if (!stream) return E_POINTER;
    // The stream holds three 32-bit words (version, cx, cy), then each persisted property in map
    // order. Load depends on that same order.
    const uint32_t head[3] = {StreamVersion, uint32_t(extent_.cx), uint32_t(extent_.cy)};
    if (HRESULT hr = WriteExact(stream, head, sizeof head); Failed(hr)) return hr;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        Variant value;
        if (HRESULT hr = p.get(this, &value); Failed(hr)) return hr;
        if (HRESULT hr = WriteVariantToStream(stream, value); Failed(hr)) return hr;
    }
    // The dirty flag clears only after a complete save, and only when asked.
    if (clearDirty) requiresSave_ = false;
    return S_OK;
}

HRESULT CULQ4Quorvine::Load(IStream* stream) {
    if (!stream) return E_POINTER;
    uint32_t version = 0;
    if (HRESULT hr = ReadExact(stream, &version, sizeof version); Failed(hr)) return hr;
    // Only a newer stream is refused. Older versions are read with the current layout.
    if (version > StreamVersion) return E_FAIL;
    uint32_t size[2] = {};
    if (HRESULT hr = ReadExact(stream, size, sizeof size); Failed(hr)) return hr;
    // Everything is read and converted before anything is applied: a stream refused part way, cut short
    // or holding a value of the wrong kind, leaves the control as it was.
    std::vector<std::pair<const PropertyEntry*, Variant>> values;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        Variant stored;
        if (HRESULT hr = ReadVariantFromStream(stream, &stored); Failed(hr)) return hr;
        if (!p.put) continue;  // Count is read past, never applied
        Variant value;
        // Each value is converted to the entry's own type before it is kept.
        if (HRESULT hr = VariantChangeType(&value, &stored, 0, p.vt); Failed(hr)) return hr;
        values.emplace_back(&p, value);
    }
    extent_ = {LONG(size[0]), LONG(size[1])};
    for (const auto& [p, value] : values)
        if (HRESULT hr = p->put(this, value); Failed(hr)) return hr;
    return S_OK;
}

HRESULT CULQ4Quorvine::GetSizeMax(uint64_t* size) {
    if (!size) return E_POINTER;
    // The size is measured by saving into memory without clearing the dirty flag, so it is exact.
    auto stream = MemoryStream::Create();
    if (HRESULT hr = Save(stream.Get(), FALSE); Failed(hr)) return hr;
    *size = stream->Bytes().size();
    return S_OK;
}

HRESULT CULQ4Quorvine::InitNew(IStorage*) { return S_OK; }

HRESULT CULQ4Quorvine::Load(IStorage* storage) {
    if (!storage) return E_POINTER;
    ComPtr<IStream> stream;
    // A storage without a "Contents" stream fails the load with the storage's error.
    if (HRESULT hr = storage->OpenStream(ContentsStream, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, stream.Put()); Failed(hr))
        return hr;
    return Load(stream.Get());
}

HRESULT CULQ4Quorvine::Save(IStorage* storage, BOOL) {
    if (!storage) return E_POINTER;
    ComPtr<IStream> stream;
    // STGM_CREATE replaces any existing stream. The dirty flag is always cleared, whatever the
    // same-as-load argument says.
    if (HRESULT hr = storage->CreateStream(ContentsStream, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0,
                                           stream.Put());
        Failed(hr))
        return hr;
    return Save(stream.Get(), TRUE);
}

// The container's save is complete: whoever watches the object hears that it was saved.
HRESULT CULQ4Quorvine::SaveCompleted(IStorage*) {
    if (oleAdviseHolder_) oleAdviseHolder_->SendOnSave();
    return S_OK;
}
HRESULT CULQ4Quorvine::HandsOffStorage() { return S_OK; }

HRESULT CULQ4Quorvine::Save(IPropertyBag* bag, BOOL clearDirty, BOOL) {
    if (!bag) return E_POINTER;
    // The extent is written under _cx and _cy as UI4, then each persisted property under its map
    // name.
    Variant cx = Variant::UI4(uint32_t(extent_.cx)), cy = Variant::UI4(uint32_t(extent_.cy));
    if (HRESULT hr = bag->Write(u"_cx", &cx); Failed(hr)) return hr;
    if (HRESULT hr = bag->Write(u"_cy", &cy); Failed(hr)) return hr;
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted) continue;
        Variant value;
        if (HRESULT hr = p.get(this, &value); Failed(hr)) return hr;
        if (HRESULT hr = bag->Write(p.name, &value); Failed(hr)) return hr;
    }
    if (clearDirty) requiresSave_ = false;
    return S_OK;
}

HRESULT CULQ4Quorvine::Load(IPropertyBag* bag, IErrorLog* log) {
    if (!bag) return E_POINTER;
    // Each extent key is optional. One that is missing or not convertible to UI4 keeps the current
    // value.
    for (LONG* field : {&extent_.cx, &extent_.cy}) {
        Variant value = Variant::UI4(0);
        if (Succeeded(bag->Read(field == &extent_.cx ? u"_cx" : u"_cy", &value, log)) &&
            Succeeded(VariantChangeType(&value, &value, 0, VT_UI4)))
            *field = LONG(value.ulVal);
    }
    for (const PropertyEntry& p : Properties()) {
        if (!p.persisted || !p.put) continue;
        // Asked in the type of the present value, so the bag converts a page's text into a number.
        Variant present;
        if (HRESULT hr = p.get(this, &present); Failed(hr)) return hr;
        Variant value;
        value.vt = present.vt;
        if (Failed(bag->Read(p.name, &value, log))) continue;  // a name the bag cannot give changes nothing
        Variant typed;
        // A value present but not convertible ends the load with its error; properties before it
        // stay applied.
        if (HRESULT hr = VariantChangeType(&typed, &value, 0, p.vt); Failed(hr)) return hr;
        if (HRESULT hr = p.put(this, typed); Failed(hr)) return hr;
    }
    // The control counts as clean after a bag load. LoadCatalogInput's result becomes the load's
    // result.
    requiresSave_ = false;
    return LoadCatalogInput();
}

}  // namespace quorvine
