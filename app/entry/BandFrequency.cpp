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
    // A whole number of megahertz comes without a point ("7", "14" from a radio's shortest text):
    // read it as that number with its point, as "7.000" would be.
    std::string whole;
    if (!f.empty() && f.find_first_not_of("0123456789") == std::string_view::npos) {
        const std::size_t first = f.find_first_not_of('0');
        whole = std::string(first == std::string_view::npos ? "0" : f.substr(first)) + ".";
        f = whole;
    }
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
