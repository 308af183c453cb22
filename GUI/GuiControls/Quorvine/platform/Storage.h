// Streams, storages, property bags and the error log, with memory-backed implementations.
#pragma once

#include "Variant.h"

#include <map>
#include <memory>
#include <vector>

namespace quorvine {

// The Stat record. The memory classes zero it, then set only type, plus cbSize for a stream or
// clsid for a storage; names and times stay zero.
struct STATSTG {
    LPOLESTR pwcsName;
    DWORD type;
    uint64_t cbSize;
    int64_t mtime, ctime, atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};
// MemoryStorage::Stat reports STGTY_STORAGE and MemoryStream::Stat reports STGTY_STREAM.
constexpr DWORD STGTY_STORAGE = 1;
constexpr DWORD STGTY_STREAM = 2;
// The memory classes ignore these flags and never fill pwcsName.
constexpr DWORD STATFLAG_DEFAULT = 0;
constexpr DWORD STATFLAG_NONAME = 1;
// Seek measures from zero, from the current position or from the end of the bytes; any other
// origin gets STG_E_INVALIDFUNCTION.
constexpr DWORD STREAM_SEEK_SET = 0;
constexpr DWORD STREAM_SEEK_CUR = 1;
constexpr DWORD STREAM_SEEK_END = 2;
// Of these mode bits, MemoryStorage acts only on STGM_CREATE. With it, CreateStream replaces an
// existing stream instead of failing with STG_E_FILEALREADYEXISTS.
constexpr DWORD STGM_READ = 0x0;
constexpr DWORD STGM_WRITE = 0x1;
constexpr DWORD STGM_READWRITE = 0x2;
constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x10;
constexpr DWORD STGM_CREATE = 0x1000;

// Plain byte reads and writes. MemoryStream answers this ID with the same object as IStream.
struct ISequentialStream : IUnknown {
    virtual HRESULT Read(void* buffer, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) = 0;
};

// Adds seeking, resizing, copying, region locks and cloning to the byte calls, with 64-bit
// positions and sizes.
struct IStream : ISequentialStream {
    virtual HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) = 0;
    virtual HRESULT SetSize(uint64_t size) = 0;
    virtual HRESULT CopyTo(IStream* target, uint64_t bytes, uint64_t* read, uint64_t* written) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT LockRegion(uint64_t offset, uint64_t bytes, DWORD type) = 0;
    virtual HRESULT UnlockRegion(uint64_t offset, uint64_t bytes, DWORD type) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
    virtual HRESULT Clone(IStream** out) = 0;
};

// Only declared. MemoryStorage::EnumElements answers E_NOTIMPL and never hands one out.
struct IEnumSTATSTG;
using SNB = OLECHAR**;

// MemoryStorage implements only the stream part of this interface; calls for child storages answer
// E_NOTIMPL.
struct IStorage : IUnknown {
    virtual HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** out) = 0;
    virtual HRESULT OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** out) = 0;
    virtual HRESULT CreateStorage(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStorage** out) = 0;
    virtual HRESULT OpenStorage(LPCOLESTR name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved, IStorage** out) = 0;
    virtual HRESULT CopyTo(DWORD excludeCount, const IID* exclude, SNB excludeNames, IStorage* target) = 0;
    virtual HRESULT MoveElementTo(LPCOLESTR name, IStorage* target, LPCOLESTR newName, DWORD flags) = 0;
    virtual HRESULT Commit(DWORD flags) = 0;
    virtual HRESULT Revert() = 0;
    virtual HRESULT EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3, IEnumSTATSTG** out) = 0;
    virtual HRESULT DestroyElement(LPCOLESTR name) = 0;
    virtual HRESULT RenameElement(LPCOLESTR oldName, LPCOLESTR newName) = 0;
    virtual HRESULT SetElementTimes(LPCOLESTR name, const int64_t* created, const int64_t* accessed, const int64_t* modified) = 0;
    virtual HRESULT SetClass(REFCLSID clsid) = 0;
    virtual HRESULT SetStateBits(DWORD bits, DWORD mask) = 0;
    virtual HRESULT Stat(STATSTG* stat, DWORD flags) = 0;
};

// Error detail passed to IErrorLog::AddError. MemoryPropertyBag fills only scode, and
// MemoryErrorLog reads only scode.
struct EXCEPINFO {
    WORD wCode;
    WORD wReserved;
    BSTR bstrSource;
    BSTR bstrDescription;
    BSTR bstrHelpFile;
    DWORD dwHelpContext;
    void* pvReserved;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*);
    SCODE scode;
};

// Takes a report about one named property; MemoryErrorLog keeps each report in order.
struct IErrorLog : IUnknown {
    virtual HRESULT AddError(LPCOLESTR property, EXCEPINFO* info) = 0;
};

// In MemoryPropertyBag, Read converts into the caller's variant type and Write stores a copy.
struct IPropertyBag : IUnknown {
    virtual HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) = 0;
    virtual HRESULT Write(LPCOLESTR name, VARIANT* value) = 0;
};

// The IDs that the QueryInterface tables of the memory classes below compare against.
inline constexpr IID IID_ISequentialStream{0x0c733a30, 0x2a1c, 0x11ce, {0xad, 0xe5, 0x00, 0xaa, 0x00, 0x44, 0x77, 0x3d}};
inline constexpr IID IID_IStream{0x0000000c, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IStorage{0x0000000b, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
inline constexpr IID IID_IErrorLog{0x3127ca40, 0x446e, 0x11ce, {0x81, 0x35, 0x00, 0xaa, 0x00, 0x4b, 0xb8, 0x51}};
inline constexpr IID IID_IPropertyBag{0x55272a00, 0x42cb, 0x11ce, {0x81, 0x35, 0x00, 0xaa, 0x00, 0x4b, 0xb8, 0x51}};
QP7_INTERFACE_ID(ISequentialStream, IID_ISequentialStream);
QP7_INTERFACE_ID(IStream, IID_IStream);
QP7_INTERFACE_ID(IStorage, IID_IStorage);
QP7_INTERFACE_ID(IErrorLog, IID_IErrorLog);
QP7_INTERFACE_ID(IPropertyBag, IID_IPropertyBag);

// A growable stream in memory. A read past the end gives S_OK with fewer bytes than asked, as the system's
// memory streams do; a reader that needs the bytes checks the count.
class MemoryStream final : public IStream {
public:
    // Takes the bytes as the initial contents, with the position at zero.
    static ComPtr<MemoryStream> Create(std::vector<BYTE> bytes = {});
    // The current contents, including writes made through any clone, since all clones share one
    // vector.
    const std::vector<BYTE>& Bytes() const { return *bytes_; }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_REFCOUNTED(MemoryStream);
    HRESULT Read(void* buffer, ULONG bytes, ULONG* read) override;
    HRESULT Write(const void* buffer, ULONG bytes, ULONG* written) override;
    HRESULT Seek(int64_t move, DWORD origin, uint64_t* position) override;
    HRESULT SetSize(uint64_t size) override;
    HRESULT CopyTo(IStream* target, uint64_t bytes, uint64_t* read, uint64_t* written) override;
    // Writes land in memory at once and nothing can be rolled back, so Commit and Revert succeed
    // without doing anything.
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    // Region locks are not supported; both calls answer STG_E_INVALIDFUNCTION.
    HRESULT LockRegion(uint64_t, uint64_t, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT UnlockRegion(uint64_t, uint64_t, DWORD) override { return STG_E_INVALIDFUNCTION; }
    HRESULT Stat(STATSTG* stat, DWORD flags) override;
    HRESULT Clone(IStream** out) override;

private:
    // Built only by Create, with a new vector, and by Clone, with the shared one.
    explicit MemoryStream(std::shared_ptr<std::vector<BYTE>> bytes) : bytes_(std::move(bytes)) {}
    std::shared_ptr<std::vector<BYTE>> bytes_;  // shared with clones
    // Can lie past the end after Seek or SetSize. Read then gives 0 bytes, and Write grows the
    // vector up to it.
    uint64_t position_ = 0;
};

// A storage holding named streams in memory (no nested storages).
class MemoryStorage final : public IStorage {
public:
    static ComPtr<MemoryStorage> Create();
    // The named stream's bytes, or null when it does not exist.
    const std::vector<BYTE>* StreamBytes(std::u16string_view name) const;
    // Replaces any stream under the name without the STGM_CREATE check that CreateStream makes.
    void PutStream(std::u16string_view name, std::vector<BYTE> bytes);

    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_REFCOUNTED(MemoryStorage);
    HRESULT CreateStream(LPCOLESTR name, DWORD mode, DWORD reserved1, DWORD reserved2, IStream** out) override;
    HRESULT OpenStream(LPCOLESTR name, void* reserved1, DWORD mode, DWORD reserved2, IStream** out) override;
    // Both clear *out and answer E_NOTIMPL.
    HRESULT CreateStorage(LPCOLESTR, DWORD, DWORD, DWORD, IStorage** out) override;
    HRESULT OpenStorage(LPCOLESTR, IStorage*, DWORD, SNB, DWORD, IStorage** out) override;
    HRESULT CopyTo(DWORD, const IID*, SNB, IStorage*) override { return E_NOTIMPL; }
    HRESULT MoveElementTo(LPCOLESTR, IStorage*, LPCOLESTR, DWORD) override { return E_NOTIMPL; }
    HRESULT Commit(DWORD) override { return S_OK; }
    HRESULT Revert() override { return S_OK; }
    HRESULT EnumElements(DWORD, void*, DWORD, IEnumSTATSTG** out) override;
    HRESULT DestroyElement(LPCOLESTR name) override;
    HRESULT RenameElement(LPCOLESTR, LPCOLESTR) override { return E_NOTIMPL; }
    HRESULT SetElementTimes(LPCOLESTR, const int64_t*, const int64_t*, const int64_t*) override { return E_NOTIMPL; }
    HRESULT SetClass(REFCLSID clsid) override { clsid_ = clsid; return S_OK; }
    HRESULT SetStateBits(DWORD, DWORD) override { return E_NOTIMPL; }
    HRESULT Stat(STATSTG* stat, DWORD flags) override;

private:
    MemoryStorage() = default;
    // U16ToUpper folds only ASCII and Latin-1 letters, so names differing in other letters stay
    // distinct.
    std::map<std::u16string, ComPtr<MemoryStream>> streams_;  // by upper-cased name
    // Zero until SetClass is called; Stat reports it.
    CLSID clsid_{};
};

// Records what a property bag reports.
class MemoryErrorLog final : public IErrorLog {
public:
    static ComPtr<MemoryErrorLog> Create();
    // One reported property, with the scode taken from the EXCEPINFO, or E_FAIL when none was
    // passed.
    struct Entry {
        std::u16string property;
        SCODE scode;
    };
    // Entries are in the order reported, and nothing removes them.
    const std::vector<Entry>& Entries() const { return entries_; }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_REFCOUNTED(MemoryErrorLog);
    HRESULT AddError(LPCOLESTR property, EXCEPINFO* info) override;

private:
    MemoryErrorLog() = default;
    std::vector<Entry> entries_;
};

// Named values, as an HTML page's <param> list gives them. Read converts the stored value into the type of
// the caller's variant (any type when that is VT_EMPTY); a missing name answers E_INVALIDARG.
class MemoryPropertyBag final : public IPropertyBag {
public:
    static ComPtr<MemoryPropertyBag> Create();
    // On a case-insensitive name match, the value is replaced and the first spelling is kept;
    // otherwise the pair is appended.
    void Put(std::u16string_view name, const Variant& value);
    // The stored value, or null.
    const Variant* Find(std::u16string_view name) const;
    // Names in the order they were read or written.
    const std::vector<std::u16string>& ReadNames() const { return reads_; }
    // Duplicates are kept, and calls that failed are included.
    const std::vector<std::u16string>& WrittenNames() const { return writes_; }

    HRESULT QueryInterface(REFIID iid, void** out) override;
    QP7_REFCOUNTED(MemoryPropertyBag);
    HRESULT Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) override;
    HRESULT Write(LPCOLESTR name, VARIANT* value) override;

private:
    MemoryPropertyBag() = default;
    // Kept in insertion order; lookups scan linearly and ignore ASCII and Latin-1 case.
    std::vector<std::pair<std::u16string, Variant>> values_;
    // Every Read and Write adds its name here before any check on the value.
    std::vector<std::u16string> reads_, writes_;
};

}  // namespace quorvine
