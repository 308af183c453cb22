#pragma once
#include <vector>

namespace zelk {

// The name of every page that RegisterPages registers, in registration order.
std::vector<const char*> RegisteredPageNames();

}  // namespace zelk
