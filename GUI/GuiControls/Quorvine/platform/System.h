// The system's version query, and the switch that makes the layer behave as a system whose wide-character
// calls are stubs: the wide registry calls, GetVersionExW and DrawTextW then fail with
// ERROR_CALL_NOT_IMPLEMENTED while the 8-bit calls keep working.
#pragma once

#include "Text.h"

namespace quorvine {

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    OLECHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276, "the system's record is 276 bytes");

constexpr DWORD VER_PLATFORM_WIN32_NT = 2;

// Fills the record when its size field is 276; otherwise ERROR_INSUFFICIENT_BUFFER.
BOOL GetVersionExW(OSVERSIONINFOW* info);

// Test support.
void SetWideCallsStubbed(bool stubbed);
bool WideCallsStubbed();
// Calls of GetVersionExW since the process started, failed ones included.
int GetVersionExCalls();

}  // namespace quorvine
