#pragma once
// The running program as pages see it: App (AppShell.h) and the subsystems' shared values it owns.
#include "AppShell.h"
#include "db/Module1.h"
