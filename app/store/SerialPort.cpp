/*
 * Reads a port settings text such as "57600,n,8,1" into speed, parity letter, data bits and stop
 * bits. It splits at commas and refuses a text with the wrong number of fields, a non-numeric
 * number or a value out of range.
 */
#include "store/SerialPort.h"

#include <cctype>
#include <vector>

namespace zelk {

namespace {

// Always gives at least one part, and n commas give n+1 parts: "9600,n,8," yields four parts, the
// last one empty.
std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts(1);
    for (char c : text) {
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

std::optional<long> SmallNumber(const std::string& text)
{
    // At most seven digits keep v within long's range (the largest is 9999999); an empty field is
    // refused here, and a sign or blank is refused by the digit test below.
    if (text.empty() || text.size() > 7) return std::nullopt;
    long v = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

std::optional<PortSettings> ParsePortSettings(const std::string& text)
{
    std::vector<std::string> parts = SplitCommas(text);
    if (parts.size() != 4 || parts[1].size() != 1) return std::nullopt;
    auto baud = SmallNumber(parts[0]);
    auto data = SmallNumber(parts[2]);
    auto stop = SmallNumber(parts[3]);
    char parity = static_cast<char>(std::tolower(static_cast<unsigned char>(parts[1][0])));
    if (!baud || *baud <= 0 || !data || *data < 5 || *data > 8 || !stop || (*stop != 1 && *stop != 2)) return std::nullopt;
    if (std::string("neoms").find(parity) == std::string::npos) return std::nullopt;
    return PortSettings{static_cast<int>(*baud), parity, static_cast<int>(*data), static_cast<int>(*stop)};
}

}  // namespace zelk
