#pragma once
// The store's file access, for a file that wants all of it. Each part has its own header:
// Paths.h (joining paths, case-insensitive names), FileRead.h (whole-file reads), FileBuffers.h (memory
// for whole files), LineSplit.h (bytes into lines), LineTable.h (a file's lines), JoinLines.h (lines
// joined and written), AtomicWrite.h (whole-file rewrites, staged rewrites, temporaries).
#include "store/AtomicWrite.h"
#include "store/FileBuffers.h"
#include "store/FileRead.h"
#include "store/JoinLines.h"
#include "store/LineSplit.h"
#include "store/LineTable.h"
#include "store/Paths.h"

// Kept for the files that included these through the one header before it was parted.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>
