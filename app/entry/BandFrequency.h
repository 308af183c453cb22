#pragma once
// Which band a contact's frequency names, and the date a contact puts into that band's box.
#include <string>
#include <string_view>

namespace zelk {

// The band (0 = 160M .. 11 = 2M, in BandColumns order) of a frequency text in MHz, such as "14.050" or
// "7.025 MHz": its whole megahertz, the digits before the "." (all of them when it has none), are 1, 3, 5,
// 7, 10, 14, 18, 21, 24, 28, 50, 51, 144 or 145; -1 for any other ("1830", "100.5"). What follows the
// point is not read.
int BandFromFrequency(std::string_view frequencyText);

// The contact date box (MM-DD-YYYY) cut to MM-DD-YY: its first six and its last two characters.
std::string ContactBandDate(std::string_view dateBox);

}  // namespace zelk
