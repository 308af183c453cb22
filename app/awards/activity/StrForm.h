#pragma once
// Numbers as the activity award files write them.
#include <string>

namespace zelk {

// A blank in place of the sign of a value that is not negative, then the digits: " 12", "-3".
std::string StrForm(long value);
// A number item of a file line: StrForm followed by one blank (" 12 ").
std::string NumberItem(long value);

}  // namespace zelk
