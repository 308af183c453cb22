/*
 * A plain calendar date, defaulting to 2000-01-01, and its three text forms.
 */
#pragma once
#include <string>

namespace zelk {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
};

std::string Mmddyy(const Date& d);      // "061524"
std::string MmDdYyyy(const Date& d);    // "06-15-2024"
std::string YyyyMmDd(const Date& d);    // "2024-06-15"

}  // namespace zelk
