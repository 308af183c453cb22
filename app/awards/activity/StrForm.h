#pragma once
// Numbers as the activity award files write them.
#include <string>

namespace zelk {

// A blank in place of the sign of a value that is not negative, then the digits: " 12", "-3".
std::string StrForm(long value);
// A number item of a file line: StrForm followed by one blank (" 12 ").
std::string NumberItem(long value);

// A single-precision value as StrForm writes it: at most 7 significant digits, trailing zeros dropped,
// no zero before the point (" .3333333", " .5", " 1"); beyond that range the exponent form " 1.5E+07".
std::string StrFormSingle(float value);
// The same digits without the sign blank (".3333333", "1"; a negative value keeps its "-").
std::string SingleDigits(float value);

}  // namespace zelk
