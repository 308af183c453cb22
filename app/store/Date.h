#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace zelk {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
};

std::string Mmddyy(const Date& d);      // "061524"
std::string MmDdYyyy(const Date& d);    // "06-15-2024"
std::string YyyyMmDd(const Date& d);    // "2024-06-15"

// A day the calendar has: month 1-12, a day that month has (29 February in leap years only).
bool IsCalendarDate(int year, int month, int day);
// Four, two and two digits with one "-" between them ("2024-06-15"), naming a calendar date.
bool IsIsoDate(std::string_view text);
// Eight digits "YYYYMMDD" naming a calendar date.
bool IsCompactDate(std::string_view text);
// Two, two and four digits with one "-" between them ("06-15-2024"), naming a calendar date: the form
// of the date boxes the operator types.
bool IsMmDdYyyyDate(std::string_view text);
// Two, two and two digits with one "-" between them ("06-15-24"), naming a calendar date of 20YY: the form
// a member line's dates take on screen (the award writers read YY as 20YY).
bool IsMmDdYyDate(std::string_view text);
// A date of ten characters ("06-15-2024") whose year is one of 2000-2099, the years a two-digit year
// (a band date, a member line's dates) holds as 20YY. Only the year is looked at.
bool InTwoDigitYears(std::string_view mmDdYyyy);
// Two, two and four digits with one "-" between them, of a year of 2000-2099 ("06-15-2024"), as a box of
// two-digit years holds them ("06-15-24"); nothing for any other text. The calendar is not asked: a day the
// month lacks stays one in either form, for the date rule to name.
std::optional<std::string> InTwoDigitYearForm(std::string_view text);

// What a date box holding text that is no date tells: its caption, the text and the form to type
// ("MM-DD-YYYY"), as 'DATE: "02-30-2015" is no date. Type it as MM-DD-YYYY.'
std::string NoDateText(std::string_view caption, std::string_view text, std::string_view form);
// What a box of two-digit years holding a whole date of another year tells: as NoDateText, with what the box
// holds ("a band date"), as 'DATE: "05-20-2105" is no date of 2000 to 2099, the years a band date holds. Type
// it as MM-DD-YY.'
std::string OutsideTwoDigitYearsText(std::string_view caption, std::string_view text, std::string_view holder,
                                     std::string_view form);

}  // namespace zelk
