// BSTR on char16_t and the text helpers: u16 strings and the 8-bit ANSI code page (Windows-1252).
#pragma once

#include "Com.h"

#include <string>
#include <string_view>

namespace quorvine {

// A BSTR points at the text; the 32-bit byte length sits just before it and a null char16_t after it.
// Embedded nulls are kept.
using BSTR = OLECHAR*;

BSTR SysAllocString(LPCOLESTR text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT chars);
// Byte-counted: an odd count keeps its last byte, and two null bytes end the text.
BSTR SysAllocStringByteLen(const char* bytes, UINT byteCount);
BOOL SysReAllocString(BSTR* target, LPCOLESTR text);
void SysFreeString(BSTR text);
UINT SysStringLen(BSTR text);
UINT SysStringByteLen(BSTR text);

// Owns one BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(std::u16string_view text) : s_(SysAllocStringLen(text.data(), UINT(text.size()))) {}
    explicit Bstr(LPCOLESTR text) : s_(SysAllocString(text)) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    Bstr(Bstr&& o) noexcept : s_(o.s_) { o.s_ = nullptr; }
    Bstr& operator=(Bstr&& o) noexcept { if (this != &o) { Reset(); s_ = o.s_; o.s_ = nullptr; } return *this; }
    ~Bstr() { Reset(); }
    void Reset() { SysFreeString(s_); s_ = nullptr; }
    BSTR Get() const { return s_; }
    BSTR* Put() { Reset(); return &s_; }
    BSTR Detach() { BSTR s = s_; s_ = nullptr; return s; }
    void Attach(BSTR s) { Reset(); s_ = s; }
    UINT Length() const { return SysStringLen(s_); }
    std::u16string_view View() const { return s_ ? std::u16string_view(s_, Length()) : std::u16string_view(); }

private:
    BSTR s_ = nullptr;
};

// u16 helpers for null-terminated texts (a null pointer is the empty text).
size_t U16Len(const char16_t* text);
std::u16string_view U16View(const char16_t* text);
std::u16string U16FromAscii(std::string_view ascii);
// Upper-casing for ASCII and Latin-1 letters, as the registry compares key names.
char16_t U16Upper(char16_t c);
std::u16string U16ToUpper(std::u16string_view text);
bool U16EqualNoCase(std::u16string_view a, std::u16string_view b);
// Decimal text of a number.
std::u16string U16FromInt(int64_t value);
// The standard wide tokenizer on u16 text: a text of null continues where `state` stopped; runs of separator
// characters count as one, so no token is empty; each token is cut off in place with a terminator.
char16_t* U16Tok(char16_t* text, const char16_t* separators, char16_t** state);
// The leading decimal number of a text, as the standard wide reader takes it: leading blanks, a sign, then
// digits up to the first other character; 0 without digits; clamped to the 32-bit range.
int32_t U16LeadingInt(const char16_t* text);
// UTF-8, the form of file names and of text for test messages. A byte that starts no valid sequence
// becomes U+FFFD.
std::string U16ToUtf8(std::u16string_view text);
std::u16string U16FromUtf8(std::string_view text);

// The ANSI code page: Windows-1252. Characters it has no code for become "?".
constexpr UINT CP_ACP = 0;
constexpr UINT CP_1252 = 1252;
std::string AnsiFromU16(std::u16string_view text);
std::u16string U16FromAnsi(std::string_view text);
// The conversion calls with their size-query and count -1 (terminator included) conventions.
int WideCharToMultiByte(UINT codePage, DWORD flags, const OLECHAR* text, int chars, char* out, int outBytes,
                        const char* defaultChar, BOOL* usedDefault);
int MultiByteToWideChar(UINT codePage, DWORD flags, const char* text, int bytes, OLECHAR* out, int outChars);

// The thread's last error, as the 8-bit and wide system calls set it.
DWORD GetLastError();
void SetLastError(DWORD error);
constexpr DWORD ERROR_SUCCESS = 0;
constexpr DWORD ERROR_FILE_NOT_FOUND = 2;
constexpr DWORD ERROR_ACCESS_DENIED = 5;
constexpr DWORD ERROR_INVALID_HANDLE = 6;
constexpr DWORD ERROR_NOT_ENOUGH_MEMORY = 8;
constexpr DWORD ERROR_INVALID_PARAMETER = 87;
constexpr DWORD ERROR_CALL_NOT_IMPLEMENTED = 120;
constexpr DWORD ERROR_INSUFFICIENT_BUFFER = 122;
constexpr DWORD ERROR_MORE_DATA = 234;
constexpr DWORD ERROR_NO_MORE_ITEMS = 259;
constexpr DWORD ERROR_KEY_DELETED = 1018;
constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;
constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
constexpr DWORD ERROR_CLASS_DOES_NOT_EXIST = 1411;
constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;

}  // namespace quorvine
