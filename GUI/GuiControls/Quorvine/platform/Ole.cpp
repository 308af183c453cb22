/*
 * Reads and writes the variant stream form, reads ambient properties through a site's IDispatch,
 * and records property frame requests in a process-wide log. ReadExact and WriteExact turn short
 * transfers into failures. The variant functions build on them, with FixedSize deciding how many
 * value bytes follow the 16-bit type. Reading bounds a text count by 1 MiB and, when the stream
 * can tell, by what is left of it. OleCreatePropertyFrame appends to a mutex-guarded log,
 * PropertyFrameCalls copies it and ClearPropertyFrameCalls empties it.
 */
#include "Ole.h"

#include <mutex>

namespace quorvine {

namespace {

constexpr uint32_t MaxStreamText = 1u << 20;

// The number of value bytes after the type. 0 marks a type with no value (empty, null); SIZE_MAX
// marks a type the stream form does not carry.
size_t FixedSize(VARTYPE vt) {
    switch (vt) {
    case VT_EMPTY: case VT_NULL: return 0;
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: return 8;
    default: return SIZE_MAX;
    }
}

// What is left of the stream after its current position, when the stream can tell.
bool BytesLeft(IStream* stream, uint64_t& left) {
    uint64_t position = 0;
    STATSTG stat{};
    // A stream that cannot seek or stat yields false; the caller then checks only against the 1
    // MiB cap.
    if (Failed(stream->Seek(0, STREAM_SEEK_CUR, &position)) || Failed(stream->Stat(&stat, STATFLAG_NONAME))) return false;
    left = stat.cbSize > position ? stat.cbSize - position : 0;
    return true;
}

struct FrameLog {
    std::mutex lock;
    std::vector<PropertyFrameCall> calls;
};

FrameLog& Frames() {
    // Allocated once and never deleted, so it stays usable while other statics are being
    // destroyed.
    static FrameLog* log = new FrameLog;
    return *log;
}

}  // namespace

HRESULT ReadExact(IStream* stream, void* buffer, ULONG bytes) {
    if (!stream) return E_POINTER;
    ULONG read = 0;
    HRESULT hr = stream->Read(buffer, bytes, &read);
    if (Failed(hr)) return hr;
    return read == bytes ? S_OK : E_FAIL;
}

HRESULT WriteExact(IStream* stream, const void* buffer, ULONG bytes) {
    if (!stream) return E_POINTER;
    ULONG written = 0;
    HRESULT hr = stream->Write(buffer, bytes, &written);
    if (Failed(hr)) return hr;
    return written == bytes ? S_OK : STG_E_WRITEFAULT;
}

HRESULT WriteVariantToStream(IStream* stream, const VARIANT& value) {
    VARTYPE vt = value.vt;
    if (HRESULT hr = WriteExact(stream, &vt, sizeof vt); Failed(hr)) return hr;
    if (vt == VT_BSTR) {
        // Example: a two-character text has byte length 4, so 6 is written, then 6 bytes including
        // the terminator. A null text writes 0 and nothing after.
        uint32_t bytes = value.bstrVal ? SysStringByteLen(value.bstrVal) + sizeof(OLECHAR) : 0;
        if (HRESULT hr = WriteExact(stream, &bytes, sizeof bytes); Failed(hr)) return hr;
        return bytes ? WriteExact(stream, value.bstrVal, bytes) : S_OK;
    }
    size_t size = FixedSize(vt);
    if (size == SIZE_MAX) return DISP_E_BADVARTYPE;
    // Fixed values are written from the start of the value storage, size bytes wide; 1 byte for
    // VT_UI1, 8 for VT_R8.
    return size ? WriteExact(stream, &value.llVal, ULONG(size)) : S_OK;
}

HRESULT ReadVariantFromStream(IStream* stream, VARIANT* value) {
    if (!value) return E_POINTER;
    // The value is cleared before anything is read, so every failure leaves it cleared.
    VariantClear(value);
    VARTYPE vt = 0;
    if (HRESULT hr = ReadExact(stream, &vt, sizeof vt); Failed(hr)) return hr;
    if (vt == VT_BSTR) {
        uint32_t bytes = 0;
        if (HRESULT hr = ReadExact(stream, &bytes, sizeof bytes); Failed(hr)) return hr;
        if (bytes == 0) {
            value->vt = VT_BSTR;
            value->bstrVal = nullptr;
            return S_OK;
        }
        uint64_t left = 0;
        if (bytes % 2 != 0 || bytes > MaxStreamText || (BytesLeft(stream, left) && bytes > left)) return E_FAIL;
        // Example: a count of 6 allocates 2 characters; the 6 bytes read fill them and the
        // terminator slot, which index 2 then resets.
        BSTR text = SysAllocStringLen(nullptr, (bytes - sizeof(OLECHAR)) / sizeof(OLECHAR));
        if (!text) return E_OUTOFMEMORY;
        // The stored terminator lands on the one the allocation made, and is then forced back to null.
        HRESULT hr = ReadExact(stream, text, bytes);
        if (Failed(hr)) {
            SysFreeString(text);
            return hr;
        }
        text[(bytes - sizeof(OLECHAR)) / sizeof(OLECHAR)] = 0;
        value->vt = VT_BSTR;
        value->bstrVal = text;
        return S_OK;
    }
    size_t size = FixedSize(vt);
    if (size == SIZE_MAX) return DISP_E_BADVARTYPE;
    // The value is built in a local and stored into *value only after a full read succeeds.
    VARIANT read;
    VariantInit(&read);
    if (size)
        if (HRESULT hr = ReadExact(stream, &read.llVal, ULONG(size)); Failed(hr)) return hr;
    read.vt = vt;
    *value = read;
    return S_OK;
}

HRESULT GetAmbientProperty(IOleClientSite* site, DISPID id, Variant& value) {
    // The value is cleared first, so a null site or a failed query leaves it empty.
    VariantClear(&value);
    if (!site) return E_FAIL;
    ComPtr<IDispatch> ambient;
    if (HRESULT hr = site->QueryInterface(IID_IDispatch, ambient.PutVoid()); Failed(hr)) return hr;
    DISPPARAMS none{nullptr, nullptr, 0, 0};
    // No arguments, a null interface identifier and locale 0: a plain property get of id.
    return ambient->Invoke(id, GUID_NULL, 0, DISPATCH_PROPERTYGET, &none, &value, nullptr, nullptr);
}

HRESULT OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG objectCount, IUnknown**,
                               ULONG pageCount, const CLSID*, LCID, DWORD, void*) {
    auto& f = Frames();
    std::lock_guard guard(f.lock);
    // Only the owner, the position, the caption and the two counts are kept; the objects, pages
    // and locale are dropped. The result is always S_OK.
    f.calls.push_back({owner, int(x), int(y), std::u16string(U16View(caption)), objectCount, pageCount});
    return S_OK;
}

std::vector<PropertyFrameCall> PropertyFrameCalls() {
    auto& f = Frames();
    std::lock_guard guard(f.lock);
    // Returns a copy taken under the lock, so callers can read it while new calls are being
    // logged.
    return f.calls;
}

void ClearPropertyFrameCalls() {
    auto& f = Frames();
    std::lock_guard guard(f.lock);
    f.calls.clear();
}

}  // namespace quorvine
