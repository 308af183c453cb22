#include "awards/activity/StrForm.h"

namespace zelk {

std::string StrForm(long value)
{
    if (value < 0) return "-" + std::to_string(-static_cast<long long>(value));
    return " " + std::to_string(value);
}

std::string NumberItem(long value) { return StrForm(value) + " "; }

}  // namespace zelk
