/*
 * Provides BSTR allocation, char16_t string helpers, UTF-8 and 8-bit conversions, and the
 * per-thread last-error slot. A BSTR points just past a 4-byte prefix holding its byte length; the
 * Sys* calls step back by PrefixBytes to read that length or free the block. The 8-bit conversions
 * map bytes 0x80..0x9F through one 32-entry table and treat every other byte as the same code
 * point. WideCharToMultiByte and MultiByteToWideChar answer the count needed when the output size
 * is zero, and set the last error only when they fail.
 */
#include "Text.h"

#include <cstdlib>
#include <cstring>

namespace quorvine {

namespace {

// The length prefix that sits in front of each BSTR.
constexpr size_t PrefixBytes = sizeof(uint32_t);

// Lays out prefix, text and padding in one malloc block. Lengths above 0x7FFFFFF0 get null, so the
// size added in malloc cannot wrap.
BSTR AllocBytes(const void* bytes, size_t byteCount) {
    if (byteCount > 0x7FFFFFF0u) return nullptr;
    // Room for the prefix, the text, a trailing odd byte and the null char16_t.
    auto* block = static_cast<char*>(std::malloc(PrefixBytes + byteCount + 3));
    if (!block) return nullptr;
    // The prefix holds the byte count, not the character count.
    uint32_t len = uint32_t(byteCount);
    std::memcpy(block, &len, PrefixBytes);
    char* text = block + PrefixBytes;
    // A null source gives zero-filled text of the requested length.
    if (bytes) std::memcpy(text, bytes, byteCount);
    else std::memset(text, 0, byteCount);
    // Three zero bytes make a whole zero char16_t even when the length is odd. Example: with 5
    // bytes, bytes 5 to 7 are zero, so the char16_t at bytes 6 and 7 ends the text.
    std::memset(text + byteCount, 0, 3);
    // The caller gets a pointer past the prefix; SysFreeString steps back to the start of the
    // block.
    return reinterpret_cast<BSTR>(text);
}

// Windows-1252 codes 0x80..0x9F; 0 marks the five codes without a character.
constexpr char16_t High1252[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t FromAnsiByte(unsigned char b) {
    // Bytes outside 0x80..0x9F map to the code point of the same value.
    if (b < 0x80 || b >= 0xA0) return b;
    char16_t c = High1252[b - 0x80];
    return c ? c : char16_t(b);  // undefined codes map through unchanged, as the system's table does
}

// The inverse of FromAnsiByte. A code point found in the table gives 0x80 plus its index, and a
// code point equal to a byte with no table entry gives that byte back, so every byte round-trips.
bool ToAnsiByte(char16_t c, char& out) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) { out = char(c); return true; }
    for (int i = 0; i < 32; ++i)
        if (High1252[i] == c || (High1252[i] == 0 && c == char16_t(0x80 + i))) { out = char(0x80 + i); return true; }
    return false;
}

// Each thread has its own slot, as GetLastError and SetLastError expect.
thread_local DWORD lastError = 0;

}  // namespace

BSTR SysAllocString(LPCOLESTR text) {
    // Null text gives a null BSTR, not an empty one.
    if (!text) return nullptr;
    // The length stops at the first zero char16_t, which is not counted.
    return SysAllocStringLen(text, UINT(U16Len(text)));
}

BSTR SysAllocStringLen(const OLECHAR* text, UINT chars) {
    return AllocBytes(text, size_t(chars) * sizeof(OLECHAR));
}

// The byte count may be odd; SysStringLen then rounds down.
BSTR SysAllocStringByteLen(const char* bytes, UINT byteCount) { return AllocBytes(bytes, byteCount); }

BOOL SysReAllocString(BSTR* target, LPCOLESTR text) {
    // A null target fails. Null text frees the old string and stores null.
    if (!target) return 0;
    BSTR fresh = SysAllocString(text);
    // If the allocation fails, *target is left untouched and 0 is answered.
    if (text && !fresh) return 0;
    SysFreeString(*target);
    *target = fresh;
    return 1;
}

void SysFreeString(BSTR text) {
    if (text) std::free(reinterpret_cast<char*>(text) - PrefixBytes);
}

// Reads the stored byte count instead of scanning, so embedded zero characters are counted. Null
// gives 0.
UINT SysStringByteLen(BSTR text) {
    if (!text) return 0;
    uint32_t len;
    std::memcpy(&len, reinterpret_cast<char*>(text) - PrefixBytes, PrefixBytes);
    return len;
}

// Example: a 5-byte BSTR reports 2 characters.
UINT SysStringLen(BSTR text) { return SysStringByteLen(text) / sizeof(OLECHAR); }

size_t U16Len(const char16_t* text) {
    size_t n = 0;
    if (text) while (text[n]) ++n;
    return n;
}

std::u16string_view U16View(const char16_t* text) { return text ? std::u16string_view(text, U16Len(text)) : std::u16string_view(); }

// Each char is converted to char16_t directly; no code page is applied.
std::u16string U16FromAscii(std::string_view ascii) { return std::u16string(ascii.begin(), ascii.end()); }

// Raises ASCII a..z, and Latin-1 0xE0..0xFE except 0xF7, by 32; example: 0xE9 becomes 0xC9. Every
// other code unit, 0xFF included, is returned unchanged.
char16_t U16Upper(char16_t c) {
    if (c >= u'a' && c <= u'z') return char16_t(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return char16_t(c - 32);
    return c;
}

std::u16string U16ToUpper(std::u16string_view text) {
    std::u16string out(text);
    for (auto& c : out) c = U16Upper(c);
    return out;
}

bool U16EqualNoCase(std::u16string_view a, std::u16string_view b) {
    // Lengths are compared first, because case folding here never changes a length.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (U16Upper(a[i]) != U16Upper(b[i])) return false;
    return true;
}

std::u16string U16FromInt(int64_t value) { return U16FromAscii(std::to_string(value)); }

// A high surrogate followed by a low one is combined first. Example: D83D DE00 gives 0x10000 +
// (0x3D << 10) + 0x200 = 0x1F600, written as 4 bytes. A lone surrogate is written as a 3-byte form
// of its own value.
std::string U16ToUtf8(std::u16string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) out += char(c);
        else if (c < 0x800) { out += char(0xC0 | (c >> 6)); out += char(0x80 | (c & 0x3F)); }
        else if (c < 0x10000) { out += char(0xE0 | (c >> 12)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
        else { out += char(0xF0 | (c >> 18)); out += char(0x80 | ((c >> 12) & 0x3F)); out += char(0x80 | ((c >> 6) & 0x3F)); out += char(0x80 | (c & 0x3F)); }
    }
    return out;
}

// A strtok-style splitter. Non-null text starts a new scan; null text resumes from *state.
// Separators before a token are skipped, the separator that ends it is overwritten with 0, and
// *state points after it. Example: "a,,b" split on "," gives "a", then "b", then null. At the end,
// *state rests on the terminator, so later calls keep answering null.
char16_t* U16Tok(char16_t* text, const char16_t* separators, char16_t** state) {
    if (!state) return nullptr;
    char16_t* p = text ? text : *state;
    if (!p || !separators) return nullptr;
    auto isSeparator = [separators](char16_t c) {
        for (const char16_t* s = separators; *s; ++s)
            if (*s == c) return true;
        return false;
    };
    while (*p && isSeparator(*p)) ++p;
    if (!*p) {
        *state = p;
        return nullptr;
    }
    char16_t* token = p;
    while (*p && !isSeparator(*p)) ++p;
    if (*p) *p++ = 0;
    *state = p;
    return token;
}

// Skips space and tab through carriage return, takes one sign, then reads digits; no digits gives
// 0.
int32_t U16LeadingInt(const char16_t* text) {
    if (!text) return 0;
    const char16_t* p = text;
    while (*p == u' ' || (*p >= u'\t' && *p <= u'\r')) ++p;
    bool negative = false;
    if (*p == u'+' || *p == u'-') negative = *p++ == u'-';
    int64_t value = 0;
    constexpr int64_t Limit = int64_t(INT32_MAX) + 1;
    for (; *p >= u'0' && *p <= u'9'; ++p)
        if (value < Limit) value = value * 10 + (*p - u'0');
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int32_t(value);
}

std::u16string U16FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte sets how many continuation bytes follow; -1 marks a byte that cannot start
        // a sequence.
        const int extra = lead < 0x80 ? 0 : (lead & 0xE0) == 0xC0 ? 1 : (lead & 0xF0) == 0xE0 ? 2 : (lead & 0xF8) == 0xF0 ? 3 : -1;
        uint32_t c = extra == 0 ? lead : extra == 1 ? (lead & 0x1Fu) : extra == 2 ? (lead & 0x0Fu) : (lead & 0x07u);
        bool valid = extra >= 0;
        for (int k = 1; valid && k <= extra; ++k) {
            // Too few bytes left counts as invalid.
            if (i + size_t(k) >= text.size()) { valid = false; break; }
            const auto next = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((next & 0xC0) != 0x80) valid = false;
            else c = (c << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        static constexpr uint32_t least[] = {0, 0x80, 0x800, 0x10000};
        // least is indexed only when valid, so extra is never -1 here. Example: E2 82 AC builds 2,
        // then 0x82, then 0x20AC, which is valid. C0 80 builds 0, which is below 0x80 and so
        // invalid.
        if (valid && (c < least[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))) valid = false;
        if (!valid) {
            out += u'\uFFFD';
            // Each bad sequence yields one U+FFFD and skips just its lead byte, so the bytes after
            // it are read again as new leads.
            ++i;
            continue;
        }
        // Values above U+FFFF are written as a surrogate pair.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += char16_t(0xD800 + (c >> 10));
            out += char16_t(0xDC00 + (c & 0x3FF));
        } else {
            out += char16_t(c);
        }
        i += size_t(extra) + 1;
    }
    return out;
}

std::string AnsiFromU16(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        char b;
        // Code points with no 8-bit byte become '?'; each half of a surrogate pair does too.
        out += ToAnsiByte(c, b) ? b : '?';
    }
    return out;
}

std::u16string U16FromAnsi(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (char b : text) out += FromAnsiByte(static_cast<unsigned char>(b));
    return out;
}

int WideCharToMultiByte(UINT codePage, DWORD, const OLECHAR* text, int chars, char* out, int outBytes,
                        const char* defaultChar, BOOL* usedDefault) {
    // Only CP_ACP and CP_1252 are accepted, and both use the same table.
    if ((codePage != CP_ACP && codePage != CP_1252) || !text || outBytes < 0 || chars < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A count of -1 includes the terminator in both the work and the answer.
    size_t n = chars == -1 ? U16Len(text) + 1 : size_t(chars);
    // Cleared even for a size query.
    if (usedDefault) *usedDefault = 0;
    // Zero output bytes means a size query: the count is answered and out is not touched.
    if (outBytes == 0) return int(n);
    // An output that is too small fails before anything is written.
    if (n > size_t(outBytes)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (size_t i = 0; i < n; ++i) {
        char b;
        if (!ToAnsiByte(text[i], b)) {
            // Only the first byte of defaultChar is used.
            b = defaultChar ? *defaultChar : '?';
            if (usedDefault) *usedDefault = 1;
        }
        out[i] = b;
    }
    return int(n);
}

// Mirrors WideCharToMultiByte, except that every byte has a mapping, so no character can fail.
int MultiByteToWideChar(UINT codePage, DWORD, const char* text, int bytes, OLECHAR* out, int outChars) {
    if ((codePage != CP_ACP && codePage != CP_1252) || !text || outChars < 0 || bytes < -1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    size_t n = bytes == -1 ? std::strlen(text) + 1 : size_t(bytes);
    if (outChars == 0) return int(n);
    if (n > size_t(outChars)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    for (size_t i = 0; i < n; ++i) out[i] = FromAnsiByte(static_cast<unsigned char>(text[i]));
    return int(n);
}

DWORD GetLastError() { return lastError; }
void SetLastError(DWORD error) { lastError = error; }

}  // namespace quorvine
