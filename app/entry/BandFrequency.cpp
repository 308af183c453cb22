#include "entry/BandFrequency.h"

#include <array>

namespace zelk {

int BandFromFrequency(std::string_view f)
{
    // Only the whole megahertz name the band: read as a prefix, 1830 kHz would start like 18 MHz, 1000 kHz
    // like 10 MHz, and date a band the contact was never on.
    const std::string_view whole = f.substr(0, f.find('.'));
    if (whole.empty() || whole.find_first_not_of("0123456789") != std::string_view::npos) return -1;
    int mhz = 0;
    for (char c : whole) {
        mhz = mhz * 10 + (c - '0');
        if (mhz > 145) return -1;  // above every band, however many digits follow
    }
    struct Band {
        int mhz;
        int band;
    };
    static constexpr std::array<Band, 14> bands = {{{1, 0},
                                                     {3, 1},
                                                     {7, 2},
                                                     {10, 3},
                                                     {14, 4},
                                                     {18, 5},
                                                     {21, 6},
                                                     {24, 7},
                                                     {28, 8},
                                                     {5, 9},
                                                     {50, 10},
                                                     {51, 10},
                                                     {144, 11},
                                                     {145, 11}}};
    for (const Band& b : bands)
        if (b.mhz == mhz) return b.band;
    return -1;
}

std::string ContactBandDate(std::string_view dateBox)
{
    std::string_view last2 = dateBox.size() <= 2 ? dateBox : dateBox.substr(dateBox.size() - 2);
    return std::string(dateBox.substr(0, 6)) + std::string(last2);
}

}  // namespace zelk
