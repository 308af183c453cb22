#pragma once
// The DX contact list as a page computes it: the country table read anew, the operator's own country,
// the member files, with the progress in two labels.
#include "awards/dx/DxQsos.h"

#include <functional>
#include <optional>
#include <string>

class QLabel;

namespace zelk {

class Page;

// The sorted list for myCall; none after a message naming what failed (country table, member file).
// The labels show " n" (file number) and " n" (line number), repainted through letPaint a few times a
// second; the caller holds the pages busy, so no click can start a second run meanwhile.
std::optional<DxQsoLines> RunDxQsos(Page& page, const std::string& myCall, DxQsoLayout layout,
                                                  QLabel* fileNo, QLabel* lineNo, const std::function<void()>& letPaint);

}  // namespace zelk
