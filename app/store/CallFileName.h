#pragma once
// The operator's call as the start of the award files' names, which every award folder shares.
#include <string>
#include <string_view>

namespace zelk {

// A "/" or "\" becomes "_", so a portable call never names a folder that does not exist.
std::string CallForFileName(std::string_view myCall);

}  // namespace zelk
