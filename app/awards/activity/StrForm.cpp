/*
 * Formats numbers for the activity award files. Integers get a blank in place of the sign.
 * Single-precision values are rounded once to seven significant digits, then written plainly or,
 * outside that range, in exponent form.
 */
#include "awards/activity/StrForm.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace zelk {

std::string StrForm(long value)
{
    if (value < 0) return "-" + std::to_string(-static_cast<long long>(value));
    return " " + std::to_string(value);
}

std::string NumberItem(long value) { return StrForm(value) + " "; }

std::string SingleDigits(float value)
{
    if (value == 0.0f || std::isnan(value)) return "0";
    if (std::isinf(value)) return value < 0 ? "-1.#INF" : "1.#INF";
    const std::string sign = value < 0 ? "-" : "";
    // Seven significant digits, rounded once, as "d.dddddde+XX".
    char buf[48];
    // At this precision buf reads "d.dddddde+XX": the first digit at 0, six more from 2 and the
    // signed exponent from 9.
    std::snprintf(buf, sizeof buf, "%.6e", std::fabs(static_cast<double>(value)));
    std::string digits;
    digits += buf[0];
    digits.append(buf + 2, 6);
    const int exponent = std::atoi(buf + 9);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // For example, 15000000 gives "1.500000e+07", digits "15" and exponent 7, so "1.5E+07". 0.001
    // gives exponent -3 and ".001". 120 gives digits "12" over three whole places, so "120".
    if (exponent >= 7 || exponent < -5) {
        std::string mantissa = digits.substr(0, 1);
        if (digits.size() > 1) mantissa += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return sign + mantissa + exp;
    }
    if (exponent < 0) return sign + "." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string StrFormSingle(float value)
{
    const std::string digits = SingleDigits(value);
    return digits[0] == '-' ? digits : " " + digits;
}

}  // namespace zelk
