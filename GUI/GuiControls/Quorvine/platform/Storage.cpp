/*
 * Implements in-memory COM objects: a growable byte stream, a storage of named streams, an error
 * log and a property bag. A MemoryStream and all its clones share one byte vector through a
 * shared_ptr while each keeps its own position, so writes through any of them reach the same
 * bytes. MemoryStorage maps upper-cased names to streams and hands callers clones, so a caller's
 * writes show in the stored stream while read positions stay separate. MemoryPropertyBag converts
 * stored values on Read, reports failures to an IErrorLog such as MemoryErrorLog, and records
 * every name read or written. Each Create attaches a fresh object's first reference to a ComPtr
 * rather than adding another one.
 */
#include "Storage.h"

#include <algorithm>
#include <cstring>

namespace quorvine {

// The bytes become the stream's contents, with the position at zero.
ComPtr<MemoryStream> MemoryStream::Create(std::vector<BYTE> bytes) {
    ComPtr<MemoryStream> s;
    s.Attach(new MemoryStream(std::make_shared<std::vector<BYTE>>(std::move(bytes))));
    return s;
}

// Both IDs answer the same object, since IStream derives from ISequentialStream.
HRESULT MemoryStream::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IStream, this}, {&IID_ISequentialStream, this}}, iid, out);
}

// Copies the smaller of the bytes left after the position and the bytes asked for, and answers
// S_OK even when fewer come back. Example: with 10 bytes and position 8, asking for 5 reads 2 and
// leaves the position at 10. A position at or past the end reads 0 bytes.
HRESULT MemoryStream::Read(void* buffer, ULONG bytes, ULONG* read) {
    if (read) *read = 0;
    if (!buffer && bytes) return STG_E_INVALIDPOINTER;
    uint64_t left = position_ < bytes_->size() ? bytes_->size() - position_ : 0;
    ULONG n = ULONG(std::min<uint64_t>(left, bytes));
    if (n) std::memcpy(buffer, bytes_->data() + position_, n);
    position_ += n;
    if (read) *read = n;
    return S_OK;
}

// Grows the shared vector so position plus count fits, and resize zero-fills any gap left by a
// seek past the end. Example: with size 4 and position 6, writing 2 bytes gives size 8, and bytes
// 4 and 5 are zero.
HRESULT MemoryStream::Write(const void* buffer, ULONG bytes, ULONG* written) {
    if (written) *written = 0;
    if (!buffer && bytes) return STG_E_INVALIDPOINTER;
    if (position_ + bytes > bytes_->size()) bytes_->resize(position_ + bytes);
    if (bytes) std::memcpy(bytes_->data() + position_, buffer, bytes);
    position_ += bytes;
    if (written) *written = bytes;
    return S_OK;
}

// An unknown origin gets base -1 and is refused. A target before zero is also refused and leaves
// the position unchanged. Seeking past the end is allowed.
HRESULT MemoryStream::Seek(int64_t move, DWORD origin, uint64_t* position) {
    int64_t base = origin == STREAM_SEEK_SET ? 0 : origin == STREAM_SEEK_CUR ? int64_t(position_)
                 : origin == STREAM_SEEK_END ? int64_t(bytes_->size()) : -1;
    if (base < 0) return STG_E_INVALIDFUNCTION;
    if (base + move < 0) return STG_E_INVALIDFUNCTION;
    position_ = uint64_t(base + move);
    if (position) *position = position_;
    return S_OK;
}

// Sizes above 2^31 bytes are refused. The position is not moved, so it can end up past the new
// end. Clones see the new size because they share the vector.
HRESULT MemoryStream::SetSize(uint64_t size) {
    if (size > (uint64_t(1) << 31)) return E_OUTOFMEMORY;
    bytes_->resize(size_t(size));
    return S_OK;
}

// Makes a single Write of at most 0xFFFFFFFF bytes, starting at the position. The position and
// *read advance by the full n, *written reports what the target accepted, and the target's result
// is answered.
HRESULT MemoryStream::CopyTo(IStream* target, uint64_t bytes, uint64_t* read, uint64_t* written) {
    if (!target) return STG_E_INVALIDPOINTER;
    uint64_t left = position_ < bytes_->size() ? bytes_->size() - position_ : 0;
    ULONG n = ULONG(std::min<uint64_t>({left, bytes, 0xFFFFFFFFu}));
    ULONG done = 0;
    HRESULT hr = target->Write(bytes_->data() + position_, n, &done);
    position_ += n;
    if (read) *read = n;
    if (written) *written = done;
    return hr;
}

// Only the type and size are set; the name stays null and the flags are ignored.
HRESULT MemoryStream::Stat(STATSTG* stat, DWORD) {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STREAM;
    stat->cbSize = bytes_->size();
    return S_OK;
}

// The clone shares the bytes and starts at this stream's position; after that, the two positions
// move independently.
HRESULT MemoryStream::Clone(IStream** out) {
    if (!out) return E_POINTER;
    auto* clone = new MemoryStream(bytes_);
    clone->position_ = position_;
    *out = clone;
    return S_OK;
}

ComPtr<MemoryStorage> MemoryStorage::Create() {
    ComPtr<MemoryStorage> s;
    s.Attach(new MemoryStorage);
    return s;
}

// Lookup uses the upper-cased name, so names differing only in the case of ASCII or Latin-1
// letters find the same stream.
const std::vector<BYTE>* MemoryStorage::StreamBytes(std::u16string_view name) const {
    auto it = streams_.find(U16ToUpper(name));
    return it == streams_.end() ? nullptr : &it->second->Bytes();
}

// Replaces any stream already under that name. Clones handed out earlier keep the old bytes.
void MemoryStorage::PutStream(std::u16string_view name, std::vector<BYTE> bytes) {
    streams_[U16ToUpper(name)] = MemoryStream::Create(std::move(bytes));
}

HRESULT MemoryStorage::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IStorage, this}}, iid, out);
}

HRESULT MemoryStorage::CreateStream(LPCOLESTR name, DWORD mode, DWORD, DWORD, IStream** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!name || !*name) return STG_E_INVALIDPARAMETER;
    // operator[] inserts an empty slot for a new name, so the slot is non-null only when the name
    // was already present.
    auto& slot = streams_[U16ToUpper(U16View(name))];
    // Replacing an existing stream needs STGM_CREATE. The caller gets a clone that shares the
    // stored stream's bytes, so its writes show through StreamBytes.
    if (slot && !(mode & STGM_CREATE)) return STG_E_FILEALREADYEXISTS;
    slot = MemoryStream::Create();
    return slot->Clone(out);
}

HRESULT MemoryStorage::OpenStream(LPCOLESTR name, void*, DWORD, DWORD, IStream** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    auto it = streams_.find(U16ToUpper(U16View(name)));
    if (it == streams_.end()) return STG_E_FILENOTFOUND;
    // A fresh opening starts at the beginning.
    if (HRESULT hr = it->second->Clone(out); Failed(hr)) return hr;
    // The clone copies the stored stream's position, so it is moved back to zero here.
    return (*out)->Seek(0, STREAM_SEEK_SET, nullptr);
}

HRESULT MemoryStorage::CreateStorage(LPCOLESTR, DWORD, DWORD, DWORD, IStorage** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    // No nested storages are kept. *out is cleared before the E_NOTIMPL answer.
    return E_NOTIMPL;
}

HRESULT MemoryStorage::OpenStorage(LPCOLESTR, IStorage*, DWORD, SNB, DWORD, IStorage** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT MemoryStorage::EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) {
    if (!out) return E_POINTER;
    *out = nullptr;
    return E_NOTIMPL;
}

HRESULT MemoryStorage::DestroyElement(LPCOLESTR name) {
    // Removes only the map entry. Streams already opened keep their bytes alive through the shared
    // vector.
    return streams_.erase(U16ToUpper(U16View(name))) ? S_OK : STG_E_FILENOTFOUND;
}

HRESULT MemoryStorage::Stat(STATSTG* stat, DWORD) {
    if (!stat) return STG_E_INVALIDPOINTER;
    *stat = STATSTG{};
    stat->type = STGTY_STORAGE;
    // The CLSID last given to SetClass, or all zeros before any call.
    stat->clsid = clsid_;
    return S_OK;
}

ComPtr<MemoryErrorLog> MemoryErrorLog::Create() {
    ComPtr<MemoryErrorLog> log;
    log.Attach(new MemoryErrorLog);
    return log;
}

HRESULT MemoryErrorLog::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IErrorLog, this}}, iid, out);
}

HRESULT MemoryErrorLog::AddError(LPCOLESTR property, EXCEPINFO* info) {
    // A null info is recorded as E_FAIL, and a null property as an empty name.
    entries_.push_back({std::u16string(U16View(property)), info ? info->scode : E_FAIL});
    return S_OK;
}

ComPtr<MemoryPropertyBag> MemoryPropertyBag::Create() {
    ComPtr<MemoryPropertyBag> bag;
    bag.Attach(new MemoryPropertyBag);
    return bag;
}

void MemoryPropertyBag::Put(std::u16string_view name, const Variant& value) {
    // A case-insensitive match replaces the value but keeps the first spelling of the name; the
    // search is linear.
    for (auto& [n, v] : values_)
        if (U16EqualNoCase(n, name)) { v = value; return; }
    values_.emplace_back(std::u16string(name), value);
}

const Variant* MemoryPropertyBag::Find(std::u16string_view name) const {
    for (auto& [n, v] : values_)
        if (U16EqualNoCase(n, name)) return &v;
    return nullptr;
}

HRESULT MemoryPropertyBag::QueryInterface(REFIID iid, void** out) {
    return QueryInterfaceTable({{&IID_IPropertyBag, this}}, iid, out);
}

HRESULT MemoryPropertyBag::Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) {
    if (!name || !value) return E_POINTER;
    // The name is recorded before the lookup, so failed reads also appear in ReadNames.
    reads_.emplace_back(U16View(name));
    const Variant* stored = Find(U16View(name));
    HRESULT hr = E_INVALIDARG;
    if (stored) {
        Variant converted;
        // A caller variant of VT_EMPTY takes the stored type unchanged. Any other type asks
        // VariantChangeType for that type.
        VARTYPE wanted = value->vt == VT_EMPTY ? stored->vt : value->vt;
        hr = VariantChangeType(&converted, stored, 0, wanted);
        if (Succeeded(hr)) {
            // The caller's old value is cleared only after the conversion succeeds; on failure
            // *value is left as it was passed.
            VariantClear(value);
            VariantCopy(value, &converted);
            return S_OK;
        }
    }
    // A missing name arrives here with E_INVALIDARG, and a failed conversion with
    // VariantChangeType's error. Both are logged under the name and answered.
    if (log) {
        EXCEPINFO info{};
        info.scode = hr;
        log->AddError(name, &info);
    }
    return hr;
}

HRESULT MemoryPropertyBag::Write(LPCOLESTR name, VARIANT* value) {
    if (!name || !value) return E_POINTER;
    // The name is recorded before the copy, so a failed copy still appears in WrittenNames even
    // though nothing is stored.
    writes_.emplace_back(U16View(name));
    Variant copy;
    if (HRESULT hr = VariantCopy(&copy, value); Failed(hr)) return hr;
    Put(U16View(name), copy);
    return S_OK;
}

}  // namespace quorvine
