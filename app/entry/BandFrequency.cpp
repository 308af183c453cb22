#include "entry/BandFrequency.h"

#include <array>

namespace zelk {

int BandFromFrequency(std::string_view f)
{
    struct Prefix {
        const char* text;
        int band;
    };
    // The prefixes exclude one another, so the order does not matter.
    static constexpr std::array<Prefix, 14> prefixes = {{{"1.", 0},
                                                          {"3.", 1},
                                                          {"7.", 2},
                                                          {"10", 3},
                                                          {"14.", 4},
                                                          {"18", 5},
                                                          {"21", 6},
                                                          {"24", 7},
                                                          {"28", 8},
                                                          {"5.", 9},
                                                          {"50", 10},
                                                          {"51", 10},
                                                          {"144", 11},
                                                          {"145", 11}}};
    for (const Prefix& p : prefixes)
        if (f.starts_with(p.text)) return p.band;
    return -1;
}

std::string ContactBandDate(std::string_view dateBox)
{
    std::string_view last2 = dateBox.size() <= 2 ? dateBox : dateBox.substr(dateBox.size() - 2);
    return std::string(dateBox.substr(0, 6)) + std::string(last2);
}

}  // namespace zelk
