#include "AnsiUnicode.h"

#include "platform/System.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>

namespace quorvine {

namespace {

// -1 undecided, 1 the wide calls work, 0 they are stubs. Every thread that writes it writes the same value.
std::atomic<int> platformState{-1};

// A zero-filled 8-bit buffer; null when it cannot be had.
std::unique_ptr<char[]> AllocateBytes(size_t bytes) { return std::unique_ptr<char[]>(new (std::nothrow) char[std::max<size_t>(bytes, 1)]()); }

// The 8-bit copy of a terminated wide text, terminator included; null when it cannot be allocated.
std::unique_ptr<char[]> NarrowCopy(LPCOLESTR text) {
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return nullptr;
    auto copy = AllocateBytes(size_t(bytes));
    if (copy) WideCharToMultiByte(CP_ACP, 0, text, -1, copy.get(), bytes, nullptr, nullptr);
    return copy;
}

}  // namespace

bool IsWindowsNT() {
    int state = platformState;
    if (state >= 0) return state != 0;
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    if (GetVersionExW(&info)) {
        platformState = state = 1;
    } else if (GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) {
        platformState = state = 0;
    }
    return state != 0;
}

void ResetWindowsNTStateForTests() { platformState = -1; }

int DrawTextAW(HDC dc, LPCOLESTR text, int count, RECT* rect, UINT format) {
    if (int height = DrawTextW(dc, text, count, rect, format)) return height;
    if (GetLastError() != ERROR_CALL_NOT_IMPLEMENTED || !text) return 0;
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, count, nullptr, 0, nullptr, nullptr);
    auto narrow = AllocateBytes(size_t(std::max(bytes, 0)));
    if (!narrow) return 0;
    if (bytes > 0) WideCharToMultiByte(CP_ACP, 0, text, count, narrow.get(), bytes, nullptr, nullptr);
    return DrawTextA(dc, narrow.get(), count == -1 ? -1 : bytes, rect, format);
}

LONG RegOpenKeyExAW(HKEY key, LPCOLESTR subKey, DWORD options, DWORD access, HKEY* result) {
    if (IsWindowsNT()) return RegOpenKeyExW(key, subKey, options, access, result);
    std::unique_ptr<char[]> narrow;
    if (subKey) {
        narrow = NarrowCopy(subKey);
        if (!narrow) return ERROR_NOT_ENOUGH_MEMORY;
    }
    return RegOpenKeyExA(key, narrow.get(), options, access, result);
}

LONG RegQueryValueExAW(HKEY key, LPCOLESTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize) {
    DWORD localType = REG_NONE;
    if (!type) type = &localType;
    if (IsWindowsNT()) return RegQueryValueExW(key, valueName, reserved, type, data, dataSize);

    std::unique_ptr<char[]> name;
    if (valueName) {
        name = NarrowCopy(valueName);
        if (!name) return ERROR_NOT_ENOUGH_MEMORY;
    }
    std::unique_ptr<char[]> buffer;
    DWORD size = 0;
    if (dataSize) {
        size = *dataSize;
        if (data) {
            buffer = AllocateBytes(size);
            if (!buffer) return ERROR_NOT_ENOUGH_MEMORY;
        }
    }
    LONG rc = RegQueryValueExA(key, name.get(), reserved, type, reinterpret_cast<BYTE*>(buffer.get()),
                               dataSize ? &size : nullptr);
    if (rc == ERROR_MORE_DATA && dataSize) {
        *dataSize = *type == REG_SZ ? size * 2 : size;
        return rc;
    }
    if (rc != ERROR_SUCCESS) return rc;
    if (*type == REG_SZ) {
        if (buffer) {
            // Exactly the bytes the 8-bit call gave, one trailing terminator dropped, then terminated here:
            // a value stored without its terminator is never read past its end.
            DWORD bytes = size;
            if (bytes > 0 && buffer[bytes - 1] == 0) --bytes;
            DWORD room = *dataSize / 2;
            if (bytes + 1 > room) {
                *dataSize = (bytes + 1) * 2;
                return ERROR_MORE_DATA;
            }
            std::u16string wide(bytes + 1, u'\0');
            if (bytes) MultiByteToWideChar(CP_ACP, 0, buffer.get(), int(bytes), wide.data(), int(bytes));
            std::memcpy(data, wide.data(), wide.size() * 2);  // the caller's buffer need not be aligned
            *dataSize = DWORD(wide.size() * 2);
        } else if (dataSize) {
            *dataSize = size * 2;
        }
    } else {
        if (buffer) std::memcpy(data, buffer.get(), size);
        if (dataSize) *dataSize = size;
    }
    return rc;
}

}  // namespace quorvine
