/*
 * Answers the version query with a fixed record and counts every call. It also keeps the
 * process-wide switch that makes the wide calls fail; both are atomics, so any thread may set or
 * read them.
 */
#include "System.h"

#include <atomic>
#include <cstring>

namespace quorvine {

namespace {
std::atomic<bool> wideStubbed{false};
// Counted before any check, so rejected calls count too.
std::atomic<int> versionCalls{0};
}  // namespace

BOOL GetVersionExW(OSVERSIONINFOW* info) {
    ++versionCalls;
    if (wideStubbed) {
        SetLastError(ERROR_CALL_NOT_IMPLEMENTED);
        return FALSE;
    }
    if (!info) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (info->dwOSVersionInfoSize != sizeof(OSVERSIONINFOW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    // Zeroes everything after the size field, which leaves the CSD text empty.
    std::memset(reinterpret_cast<char*>(info) + sizeof(DWORD), 0, sizeof(OSVERSIONINFOW) - sizeof(DWORD));
    info->dwMajorVersion = 5;
    info->dwMinorVersion = 1;
    info->dwBuildNumber = 2600;
    info->dwPlatformId = VER_PLATFORM_WIN32_NT;
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}

void SetWideCallsStubbed(bool stubbed) { wideStubbed = stubbed; }
bool WideCallsStubbed() { return wideStubbed; }
int GetVersionExCalls() { return versionCalls; }

}  // namespace quorvine
