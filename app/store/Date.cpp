/*
 * Formats a Date as fixed-width digit text and checks typed date text in four forms, each by
 * testing its length and dash places, reading its digit fields with DigitsAt and passing them to
 * IsCalendarDate. It also turns a four-digit-year date of 2000-2099 into its two-digit-year form,
 * and builds the two refusal messages a date box shows.
 */
#include "store/Date.h"

#include <cstdio>

namespace zelk {

namespace {
std::string Two(int v)
{
    char buf[8];
    // Keeps the last two digits and is never negative: 2024 gives "24", 7 gives "07", and -5 gives
    // -5 + 100 = 95, so "95".
    std::snprintf(buf, sizeof buf, "%02d", ((v % 100) + 100) % 100);
    return buf;
}
std::string Four(int v)
{
    char buf[16];
    // At least four digits, zero-padded: 987 gives "0987"; a longer year prints whole, as the
    // buffer holds any int.
    std::snprintf(buf, sizeof buf, "%04d", v);
    return buf;
}
}  // namespace

std::string Mmddyy(const Date& d) { return Two(d.month) + Two(d.day) + Two(d.year); }
std::string MmDdYyyy(const Date& d) { return Two(d.month) + "-" + Two(d.day) + "-" + Four(d.year); }
std::string YyyyMmDd(const Date& d) { return Four(d.year) + "-" + Two(d.month) + "-" + Two(d.day); }

bool IsCalendarDate(int year, int month, int day)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    // Gregorian rule: 2024 and 2000 are leap years and 1900 is not, so 29 February 1900 is
    // refused.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= Days[month - 1] + (month == 2 && leap ? 1 : 0);
}

namespace {
// The number of digits text[at, at + n), or -1 when any is not a digit.
int DigitsAt(std::string_view text, std::size_t at, std::size_t n)
{
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (text[i] < '0' || text[i] > '9') return -1;
        v = v * 10 + (text[i] - '0');
    }
    return v;
}
}  // namespace

bool IsIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    const int y = DigitsAt(text, 0, 4), m = DigitsAt(text, 5, 2), d = DigitsAt(text, 8, 2);
    // A field holding a non-digit gives -1. IsCalendarDate's lower bounds refuse such a month or
    // day, so only the year needs its own test.
    return y >= 0 && IsCalendarDate(y, m, d);
}

bool IsCompactDate(std::string_view text)
{
    if (text.size() != 8) return false;
    const int y = DigitsAt(text, 0, 4), m = DigitsAt(text, 4, 2), d = DigitsAt(text, 6, 2);
    return y >= 0 && IsCalendarDate(y, m, d);
}

bool IsMmDdYyyyDate(std::string_view text)
{
    if (text.size() != 10 || text[2] != '-' || text[5] != '-') return false;
    const int m = DigitsAt(text, 0, 2), d = DigitsAt(text, 3, 2), y = DigitsAt(text, 6, 4);
    return y >= 0 && IsCalendarDate(y, m, d);
}

bool IsMmDdYyDate(std::string_view text)
{
    if (text.size() != 8 || text[2] != '-' || text[5] != '-') return false;
    const int m = DigitsAt(text, 0, 2), d = DigitsAt(text, 3, 2), y = DigitsAt(text, 6, 2);
    // The two digits are read as 20YY: "02-29-24" is 29 February 2024, a leap year, and passes,
    // while "02-29-23" does not.
    return y >= 0 && IsCalendarDate(2000 + y, m, d);
}

bool InTwoDigitYears(std::string_view mmDdYyyy)
{
    return mmDdYyyy.size() == 10 && mmDdYyyy.substr(6, 2) == "20";
}

std::optional<std::string> InTwoDigitYearForm(std::string_view text)
{
    if (text.size() != 10 || text[2] != '-' || text[5] != '-' || DigitsAt(text, 0, 2) < 0 || DigitsAt(text, 3, 2) < 0 ||
        DigitsAt(text, 6, 4) < 0 || !InTwoDigitYears(text))
        return std::nullopt;
    // The month, the day and their dashes, then the year's last two digits: "06-15-2024" gives
    // "06-15-" and "24", so "06-15-24".
    return std::string(text.substr(0, 6)) + std::string(text.substr(8));
}

std::string NoDateText(std::string_view caption, std::string_view text, std::string_view form)
{
    return std::string(caption) + ": \"" + std::string(text) + "\" is no date. Type it as " + std::string(form) + ".";
}

std::string OutsideTwoDigitYearsText(std::string_view caption, std::string_view text, std::string_view holder,
                                     std::string_view form)
{
    return std::string(caption) + ": \"" + std::string(text) + "\" is no date of 2000 to 2099, the years " +
           std::string(holder) + " holds. Type it as " + std::string(form) + ".";
}

}  // namespace zelk
