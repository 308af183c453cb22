/*
 * Builds the list font's LOGFONTA from three numbered toolkit strings read through the object
 * table given by SetObjectTable. Each read takes the string service in a holder, looks up one
 * string through the service's lookup interface, and gives the service back when the holder goes.
 * Without a table, every read comes back empty, so each field is left 0 or empty.
 */
#include "FontDescription.h"

#include "InterfaceHolder.h"

#include <algorithm>
#include <cstring>

namespace quorvine {

HRESULT LoadToolkitString(IULQStringTable* service, int32_t number, Bstr& text) {
    if (!service) return E_INVALIDARG;
    ComPtr<IULQStringLookup> lookup;
    if (HRESULT hr = service->QueryInterface(IID_IULQStringLookup, lookup.PutVoid()); Failed(hr)) return hr;
    if (!lookup) return E_NOINTERFACE;
    if (HRESULT hr = lookup->GetString(number, text.Put()); Failed(hr)) return hr;
    return S_OK;
}

namespace {

// The string's text, the service taken for it and given back; empty when it cannot be read.
std::u16string ReadString(IULQObjectTable* table, int32_t number) {
    StringServiceHolder service;
    service.Acquire(table);
    Bstr text;
    // A failed lookup and a null BSTR both give empty text.
    if (Failed(LoadToolkitString(service.Get(), number, text)) || !text.Get()) return {};
    return std::u16string(text.View());
}

int32_t NumberOf(const std::u16string& text) { return text.empty() ? 0 : U16LeadingInt(text.c_str()); }

}  // namespace

void FontDescription::BuildLogFont(LOGFONTA& font) const {
    std::memset(&font, 0, sizeof font);
    font.lfHeight = NumberOf(ReadString(table_, HeightString));
    font.lfWeight = 400;
    // Only the low byte of the number is kept: 0x1A2 becomes 0xA2.
    font.lfCharSet = BYTE(NumberOf(ReadString(table_, CharSetString)) & 0xFF);
    font.lfPitchAndFamily = 0x20;
    const std::string face = AnsiFromU16(ReadString(table_, FaceNameString));
    // One byte of the fixed field is kept for the terminator. A 40-byte face name in the 32-byte
    // field keeps its first 31 bytes.
    const size_t length = std::min(face.size(), sizeof font.lfFaceName - 1);
    std::memcpy(font.lfFaceName, face.data(), length);
    font.lfFaceName[length] = 0;
}

}  // namespace quorvine
