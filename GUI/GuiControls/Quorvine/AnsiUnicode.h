// Wide-text wrappers for the three system calls that some systems carry only as stubs failing with
// ERROR_CALL_NOT_IMPLEMENTED: each uses the wide call where it works and otherwise converts its texts to the
// ANSI code page, makes the 8-bit call and converts the text it gives back.
#pragma once

#include "platform/Registry.h"
#include "platform/Window.h"

namespace quorvine {

// Whether the wide calls work, decided once per process by GetVersionExW. An unexplained failure counts as
// working for this call only, and the question is asked again next time.
bool IsWindowsNT();
// Tests only: forget the decision, as at load.
void ResetWindowsNTStateForTests();

// DrawTextW, falling back to DrawTextA when the wide call is a stub; it finds out by trying.
int DrawTextAW(HDC dc, LPCOLESTR text, int count, RECT* rect, UINT format);
// RegOpenKeyExW and RegQueryValueExW, through the 8-bit calls where IsWindowsNT is false. On that path a
// REG_SZ value comes back as wide text with its size in bytes of wide text, and always terminated;
// REG_EXPAND_SZ and REG_MULTI_SZ values come back as the 8-bit call gives them.
LONG RegOpenKeyExAW(HKEY key, LPCOLESTR subKey, DWORD options, DWORD access, HKEY* result);
LONG RegQueryValueExAW(HKEY key, LPCOLESTR valueName, DWORD* reserved, DWORD* type, BYTE* data, DWORD* dataSize);

}  // namespace quorvine
