/*
 * Formats a Date as zero-padded digit text in three layouts.
 */
#include "db/Date.h"

#include <cstdio>

namespace zelk {

namespace {
std::string Two(int v)
{
    char buf[8];
    // Keeps only the last two digits and folds negatives into 0..99, so 2024 gives "24" and -5
    // gives "95".
    std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
    return buf;
}
std::string Four(int v)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}
}  // namespace

std::string Mmddyy(const Date& d) { return Two(d.month) + Two(d.day) + Two(d.year); }
std::string MmDdYyyy(const Date& d) { return Two(d.month) + "-" + Two(d.day) + "-" + Four(d.year); }
std::string YyyyMmDd(const Date& d) { return Four(d.year) + "-" + Two(d.month) + "-" + Two(d.day); }

}  // namespace zelk
