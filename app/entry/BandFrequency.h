#pragma once
// Which band a contact's frequency names, and the date a contact puts into that band's box.
#include <string>
#include <string_view>

namespace zelk {

// The band (0 = 160M .. 11 = 2M, in BandColumns order) whose prefix the frequency text in MHz starts
// with, such as "14.050" or "7.025 MHz"; -1 when none does. The decimal sign must be "."; digits alone
// are whole megahertz ("14" as "14.").
int BandFromFrequency(std::string_view frequencyText);

// The contact date box (MM-DD-YYYY) cut to MM-DD-YY: its first six and its last two characters.
std::string ContactBandDate(std::string_view dateBox);

}  // namespace zelk
