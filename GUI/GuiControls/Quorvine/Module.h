// The module record: its instance, its path and the lock count that DllCanUnloadNow answers from.
#pragma once

#include "platform/Com.h"

#include <string>

namespace quorvine {

void ModuleLock();
void ModuleUnlock();
int32_t ModuleLockCount();
// The module's own handle (its load address) and the full path of the loaded file.
void* ModuleInstance();
const std::u16string& ModulePath();
// The control window's class name once registered; empty before.
std::u16string& ModuleWindowClassName();

// Makes one control object and queries it; the object is destroyed when the query fails.
HRESULT CreateQuorvine(REFIID iid, void** out);

}  // namespace quorvine
