// The log readers' rules more than one target holds them to, written out plainly: the Cabrillo call and the
// band of a frequency field, the ADIF band of a record, a calendar date, a date box's MM-DD-YYYY, and which reason
// a passed-over contact is told with (only a contact the reader would have taken, a CW one, is ever told as
// skipped).
// Whole in itself: the targets take their text rules from PlainText.h or PlainFiles.h, which cannot meet.
#pragma once

#include <string>
#include <string_view>

namespace fuzz {

namespace logs {
inline bool Digits(std::string_view s)
{
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}
// 11 characters, blank-padded or cut: the width of a member line's call.
inline std::string Call11(std::string_view s)
{
    std::string out(s.substr(0, 11));
    out.resize(11, ' ');
    return out;
}
}  // namespace logs

// The worked call of a Cabrillo record: of its blank-separated fields, the first that ends after column col
// (1-based), so the one holding it or, on blanks, the one after them; none when col is 0 or past the
// record's end, or only blanks follow it. Its first 11 characters, blank-padded to 11.
inline std::string PlainCabrilloCall(std::string_view record, std::size_t col)
{
    if (col == 0 || col > record.size()) return logs::Call11("");
    std::size_t start = 0;
    for (std::size_t i = 0; i <= record.size(); ++i) {
        if (i < record.size() && record[i] != ' ') continue;
        // [start, i) is a field when it is not empty.
        if (i > start && i >= col) return logs::Call11(record.substr(start, i - start));
        start = i + 1;
    }
    return logs::Call11("");
}

// Year, month and day in digits naming a day of the calendar: 29 February in leap years only.
inline bool PlainCalendarDate(std::string_view y, std::string_view m, std::string_view d)
{
    if (y.empty() || m.empty() || d.empty() || !logs::Digits(y) || !logs::Digits(m) || !logs::Digits(d)) return false;
    const int year = std::stoi(std::string(y)), month = std::stoi(std::string(m)), day = std::stoi(std::string(d));
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap);
}

// YYYY-MM-DD naming a day of the calendar, as a Cabrillo QSO line dates its contact.
inline bool PlainIsoDate(std::string_view iso)
{
    return iso.size() == 10 && iso[4] == '-' && iso[7] == '-' &&
           PlainCalendarDate(iso.substr(0, 4), iso.substr(5, 2), iso.substr(8, 2));
}

// A date as the date boxes, the logs they feed and READ QSOs's join date take it: MM-DD-YYYY, two digits, a
// dash, two digits, a dash and four digits, naming a day of the calendar.
inline bool PlainMmDdYyyyDate(std::string_view t)
{
    return t.size() == 10 && t[2] == '-' && t[5] == '-' && PlainCalendarDate(t.substr(6, 4), t.substr(0, 2), t.substr(3, 2));
}

// The band (0 = 160M .. 11 = 2M, date columns 62, 68, .. 128) of a Cabrillo frequency field, with or
// without blanks in front: of the band designators only "50" (6M) and "144" (2M); otherwise kilohertz in
// digits without a leading zero, inside a band's range; -1 for anything else.
inline int PlainCabrilloBand(std::string_view field)
{
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    if (field == "50") return 10;
    if (field == "144") return 11;
    if (field.empty() || field.size() > 6 || field.front() == '0' || !logs::Digits(field)) return -1;
    const long khz = std::stol(std::string(field));
    static const struct {
        long low, high;
        int band;
    } bands[] = {
        {1000, 1999, 0},    {3000, 3999, 1},    {7000, 7999, 2},    {10000, 10999, 3},
        {14000, 14999, 4},  {18000, 18999, 5},  {21000, 21999, 6},  {24000, 24999, 7},
        {28000, 28999, 8},  {5000, 5999, 9},    {50000, 52999, 10}, {144000, 147999, 11},
    };
    for (const auto& b : bands)
        if (khz >= b.low && khz <= b.high) return b.band;
    return -1;
}

// A mode cut off at the end of a log, read as far as it goes: it may have been CW while it is empty,
// "C" or "CW".
inline bool PlainMayBeCw(std::string_view mode) { return mode.empty() || mode == "C" || mode == "CW"; }

// The ADIF band of a record: a FREQ beginning with one of these megahertz names that band (digits alone
// are whole megahertz, the number without leading zeros and its point), else the BAND field.
inline std::string PlainAdifBand(const std::string& freqField, const std::string& bandField)
{
    std::string freq = freqField;
    if (!freq.empty() && logs::Digits(freq)) {
        while (freq.size() > 1 && freq[0] == '0') freq.erase(0, 1);
        freq += ".";
    }
    static const char* const plan[][2] = {
        {"1.", "160M"}, {"3.", "80M"}, {"5.", "60M"}, {"7.", "40M"}, {"10.", "30M"}, {"14.", "20M"},
        {"18.", "17M"}, {"21.", "15M"}, {"24.", "12M"}, {"28.", "10M"}, {"50.", "6M"}, {"51.", "6M"},
        {"52.", "6M"}, {"144.", "2M"}, {"145.", "2M"}, {"146.", "2M"}, {"147.", "2M"}};
    for (const auto& [mhz, band] : plan)
        if (freq.rfind(mhz, 0) == 0) return band;
    return bandField;
}

inline int PlainBandNumber(const std::string& band)
{
    static const char* const order[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                        "15M",  "12M", "10M", "60M", "6M",  "2M"};
    for (int b = 0; b < 12; ++b)
        if (band == order[b]) return b;
    return -1;
}

// The operator's join date MM-DD-YYYY as the number YYYYMMDD; 0 for anything else (blanks included), which
// lets every date through.
inline long PlainJoinDay(const std::string& join)
{
    if (!PlainMmDdYyyyDate(join)) return 0;
    return std::stol(join.substr(6, 4)) * 10000 + std::stol(join.substr(0, 2)) * 100 + std::stol(join.substr(3, 2));
}

// What an ADIF record (fields upper-cased and trimmed, a date kept only as eight digits) is told as
// before any member file is looked at: a reason, or "" when it goes on to the lookup (take) or is passed
// over untold. Only a CW record is ever told: no calendar date, a year before 2000, no band (told once),
// or, with a call a member could have, not the operator's, a date before 2007-03-01, or from then on
// before the operator's join date (the reason names it as given).
struct PlainAdifStep {
    std::string reason;
    bool take = false;
};
inline PlainAdifStep PlainAdifSkip(const std::string& call, const std::string& freq, const std::string& band,
                                   const std::string& mode, const std::string& date, const std::string& myCall,
                                   const std::string& joinDate)
{
    const bool cw = mode == "CW";
    if (date.size() != 8 || !PlainCalendarDate(date.substr(0, 4), date.substr(4, 2), date.substr(6, 2)))
        return {cw ? "with no valid date" : "", false};
    if (std::stoi(date.substr(0, 4)) < 2000) return {cw ? "dated before 2000" : "", false};
    if (!cw) return {};
    const bool banded = PlainBandNumber(PlainAdifBand(freq, band)) >= 0;
    const std::string noBand = banded ? "" : "with no band";
    if (call.empty() || call.size() > 11) return {noBand, false};
    if (!myCall.empty() && logs::Call11(call) == logs::Call11(myCall)) return {noBand, false};
    if (std::stoi(date) < 20070301) return {banded ? "dated before 2007-03-01" : noBand, false};
    if (std::stol(date) < PlainJoinDay(joinDate))
        return {banded ? "dated before your join date " + joinDate : noBand, false};
    return {noBand, true};
}

}  // namespace fuzz
