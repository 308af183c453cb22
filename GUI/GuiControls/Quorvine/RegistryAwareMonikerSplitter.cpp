/*
 * Expands registry references written as "{:key}" inside a moniker, then hands the result to the
 * base ULQMonikerSplitter::split. split copies literal runs and each looked-up value into
 * expansion_ through append, which drops a doubled slash at a join and stops a piece at an
 * embedded null. A key with a path names its own registry key and value name. A bare key is read
 * under the toolkit's root key, as expanded by the settings service of a newly made object table.
 * Values come through reader_, which defaults to ReadRegistryText, and expansion_ is emptied after
 * every split.
 */
#include "RegistryAwareMonikerSplitter.h"

#include "AnsiUnicode.h"
#include "InterfaceHolder.h"
#include "platform/Text.h"

#include <algorithm>
#include <new>

namespace quorvine {

namespace {

// 512 bytes hold 256 UTF-16 characters, the terminator included.
constexpr DWORD ValueBufferBytes = 512;

// The toolkit's root key as the settings service completes it, from an object table made for the purpose.
std::u16string ExpandedRootKey() {
    ComPtr<IULQObjectTable> table;
    RaiseIfFailed(CoCreateInstance(CLSID_ULQObjectTable, nullptr, CLSCTX_INPROC_SERVER, IID_IULQObjectTable,
                                   table.PutVoid()));
    if (!table) Raise(E_FAIL);
    PathExpanderHolder expander;  // given back before the table goes
    expander.Acquire(table.Get());
    Bstr expanded;
    RaiseIfFailed(expander->ExpandPath(ULQRegistryAwareMonikerSplitter::ToolkitRootKey, expanded.Put()));
    return std::u16string(expanded.View());
}

}  // namespace

std::u16string ReadRegistryText(const std::u16string& subkey, const char16_t* valueName) {
    HKEY key = nullptr;
    // A key that cannot be opened reads as empty text, as does any value whose type is not REG_SZ.
    if (RegOpenKeyExAW(HKEY_LOCAL_MACHINE, subkey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return {};
    char16_t buffer[ValueBufferBytes / 2] = {};
    DWORD type = REG_NONE;
    DWORD size = ValueBufferBytes;
    LONG rc = RegQueryValueExAW(key, valueName, nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS || type != REG_SZ) return {};
    // size is in bytes, so halving it gives characters, capped at the buffer; the text is then cut
    // at its first null. 20 bytes returned give 10 characters.
    const size_t chars = std::min<size_t>(size / 2, std::size(buffer));
    const size_t end = std::u16string_view(buffer, chars).find(u'\0');
    // A value filling the whole buffer without a terminator is too large for it.
    if (end == std::u16string_view::npos && size >= ValueBufferBytes) return {};
    return std::u16string(buffer, end == std::u16string_view::npos ? chars : end);
}

ULQRegistryAwareMonikerSplitter::ULQRegistryAwareMonikerSplitter() : reader_(ReadRegistryText) {}

// An empty reader falls back to the registry reader, so reader_ can be called in every case.
ULQRegistryAwareMonikerSplitter::ULQRegistryAwareMonikerSplitter(RegistryValueReader reader)
    : reader_(reader ? std::move(reader) : RegistryValueReader(ReadRegistryText)) {}

ULQRegistryAwareMonikerSplitter::~ULQRegistryAwareMonikerSplitter() = default;

void ULQRegistryAwareMonikerSplitter::append(const char16_t* text, size_t count) {
    if (!text) return;
    // When the text so far ends in '/' and the new piece starts with one, one slash is dropped:
    // "a/" followed by "/b" gives "a/b".
    if (!expansion_.empty() && expansion_.back() == u'/' && count >= 1 && text[0] == u'/') {
        ++text;
        --count;
    }
    // count is an upper bound: an embedded null ends the piece early.
    const size_t length = std::u16string_view(text, count).find(u'\0');
    try {
        expansion_.append(text, length == std::u16string_view::npos ? count : length);
    } catch (const std::bad_alloc&) {
        throw MessageFailure("ULQRegistryAwareMonikerSplitter::append: Out of memory");
    }
}

void ULQRegistryAwareMonikerSplitter::AppendRegistryValue(const std::u16string& subkey, const char16_t* valueName) {
    std::u16string value = reader_(subkey, valueName);
    append(value.data(), value.size());
}

bool ULQRegistryAwareMonikerSplitter::split(const char16_t* text, bool withMachine) {
    if (!text) throw MessageFailure("ULQStringSplitterBase: setup NULL");
    try {
        expansion_.clear();
        expansion_.shrink_to_fit();
        // Room for the whole text is reserved up front. An expansion longer than that simply grows
        // the string.
        expansion_.reserve(U16Len(text) + 1);
    } catch (const std::bad_alloc&) {
        throw MessageFailure("ULQRegistryAwareMonikerSplitter::split: Out of memory");
    }
    size_t literal = 0;
    size_t at = 0;
    while (text[at]) {
        // Only "{:" opens a reference. Other characters stay in the literal run, which is copied
        // at the next reference or at the end.
        if (text[at] != u'{' || text[at + 1] != u':') {
            ++at;
            continue;
        }
        append(text + literal, at - literal);
        const size_t keyStart = at + 2;
        size_t keyEnd = keyStart;
        // The key ends before the first ":", or before a character directly followed by "}".
        while (text[keyEnd] && text[keyEnd] != u':' && text[keyEnd + 1] != u'}') ++keyEnd;
        if (!text[keyEnd]) {  // no end: the opening and the rest are literal text
            literal = at;
            break;
        }
        const size_t keyLength = keyEnd - keyStart;
        if (keyLength == 0) throw MessageFailure("ULQRegistryAwareMonikerSplitter::split: Key empty");
        if (keyLength >= size_t(KeyBufferChars)) throw MessageFailure("ULQRegistryAwareMonikerSplitter::split: Key too big");

        const std::u16string key(text + keyStart, keyLength);
        ULQMonikerSplitter keySplitter;
        // The key must split as a local path with no network part, no prefix and no key part;
        // anything else is refused.
        if (!keySplitter.split(key.c_str(), false) || keySplitter.isnetwork() || keySplitter.prefixindex() != -1 ||
            keySplitter.keyindex() != -1)
            throw MessageFailure("ULQRegistryAwareMonikerSplitter::split: Invalid key");
        // With a path, the directories, joined with backslashes, name the registry key and the
        // file-name part names the value.
        if (keySplitter.haspath()) {
            const std::u16string valueName = keySplitter.pfilename();
            AppendRegistryValue(keySplitter.Compose(Directories | Backslashes), valueName.c_str());
        } else {
            // Built growable: a long root key is used whole, never cut to a fixed buffer.
            std::u16string subkey = ExpandedRootKey() + u"\\";
            const std::u16string valueName = keySplitter.pfilename();
            AppendRegistryValue(subkey, valueName.c_str());
        }
        literal = text[keyEnd + 1] ? keyEnd + 2 : keyEnd + 1;  // past the closing, never past the text
        at = literal;
    }
    // What follows the last reference is copied last; after an unclosed "{:", that is everything
    // from the opening on.
    const size_t length = U16Len(text);
    if (literal < length) append(text + literal, length - literal);
    // After the base class has split the expanded text, expansion_ is emptied and shrunk, so no
    // looked-up value is kept between calls.
    bool result = ULQMonikerSplitter::split(expansion_.c_str(), withMachine);
    expansion_.clear();
    expansion_.shrink_to_fit();
    return result;
}

}  // namespace quorvine
