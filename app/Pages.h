#pragma once
#include <QString>
#include <vector>

namespace zelk {

// The name of every page that RegisterPages registers, in registration order.
std::vector<QString> RegisteredPageNames();

}  // namespace zelk
