#pragma once
// Reading contacts from a Cabrillo log: frequency, mode and date are the first blank-separated fields after
// "QSO:", the worked call is the field that holds the layout's column; the band by the frequency's
// kilohertz, the date into the member's band column.
#include "import/Skipped.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// How a log line becomes records: the whole line, or each comma-separated field of it.
enum class CabrilloRecords { WholeLine, CommaFields };

// The records of a log's text: lines end at CR LF, CR or LF; a comma field drops its leading blanks
// and its enclosing double quotes.
std::vector<std::string> CabrilloRecordsOf(std::vector<std::string> lines, CabrilloRecords kind);
std::vector<std::string> CommaFields(std::string_view line);

// Band of a frequency field, blanks in front or not (0 = 160M .. 11 = 2M in BandColumns order), -1 for
// none. kHz in digits, no leading zero: 1000-1999 160M, 3000-3999 80M, 5000-5999 60M, 7000-7999 40M,
// 10000-10999 30M, 14000-14999 20M, 18000-18999 17M, 21000-21999 15M, 24000-24999 12M, 28000-28999 10M,
// 50000-52999 6M, 144000-147999 2M; of the band designators VHF contests write, "50" is 6M and "144" 2M.
int CabrilloBand(std::string_view freqText);

// The columns "For any Cabrillo file:" offers: wherever a worked call can begin after the date and time.
constexpr int FirstCallColumn = 31;
constexpr int LastCallColumn = 80;

// A record's contact: only records beginning "QSO" are contacts. Loggers write the fields at different
// widths (one writes the frequency right-aligned in seven columns), so they are taken as fields; a line
// laid out as the template gives the very columns 6-10, 12-13 and 15-24.
struct CabrilloQso {
    std::string freq{};  // the first field after "QSO:", right-aligned in five columns (a wider one whole)
    std::string mode{};  // the second
    std::string date{};  // MMDDYY from the third, YYYY-MM-DD
    std::string call{};  // CallAt the call column
};
bool IsCabrilloQso(std::string_view record);
// The worked call: the blank-separated field that holds the column (1-based), or the next field where
// blanks stand there, in a member line's 11 call columns (cut or blank-padded); all blanks for a column
// below 1 or past the record's end, or with only blanks from it to the end. A log written by hand separates its fields by single blanks, and a frequency or serial
// number one digit wider or narrower moves the call by a column, so the call column need only fall
// within the call or in the blanks before it. A column in the "QSO:" tag reads the tag, no member's call.
std::string CallAt(std::string_view record, int column);
// The first three fields after the record's first (the "QSO:"), separated by blanks; empty where the
// record ends first.
std::array<std::string_view, 3> CabrilloFields(std::string_view record);
CabrilloQso ParseCabrilloQso(std::string_view record, int callColumn);
// The date field holds a calendar date YYYY-MM-DD.
bool HasCabrilloDate(std::string_view record);
// ... of a year before 2000, which a band date's two-digit year cannot rank.
bool CabrilloDateBefore2000(std::string_view record);

struct CabrilloRun {
    int callColumn = 56;
    CabrilloRecords records = CabrilloRecords::WholeLine;
    std::string myCall{};
    bool print = false;  // list what would be recorded; no member file is written
};

struct CabrilloResult {
    long long qsoCount = 0;
    long long lineCounter = 0;              // records read
    long long qsoLines = 0;                 // records beginning "QSO"
    long long cwQsos = 0;                   // QSO records with a date, a band and the mode CW
    long long cwMatched = 0;                // ... whose call at the call column is a member's
    // QSO records of any mode with no valid date or, dated from 2000 on, no band.
    long long unplaced = 0;
    // CW QSO records passed over: no valid date, dated before 2000, no band, or the last one cut off
    // before its call column (also when cut before its mode is whole); then those with a member dated
    // before the member's join date.
    Skipped skipped{};
    // Only when no CW contact matched: the column of FirstCallColumn..LastCallColumn at which the most CW
    // QSO lines, read whole, name a member other than the operator (of equals the lowest at which such a
    // call stands, not the blanks before it; else the lowest), and how many; 0 when none does. A column's
    // call is read as the run reads it, CallAt.
    int otherColumn = 0;
    long long otherColumnMatches = 0;
    std::vector<std::string> contactLines{};  // print runs: one per recorded contact
    std::vector<std::string> written{};       // add runs: the member files rewritten
};

// One run over the log at logPath against the member files of folder. progress gets the record count
// as records are read. Throws FileError (the log or a member file) or ImportWriteError.
CabrilloResult RunCabrillo(const std::string& folder, const std::string& logPath, const CabrilloRun& run,
                           const std::function<void(long long)>& progress = {});

// What the page adds after a run: the QSOs skipped and why, or that no QSO record holds a date and band
// in its fields. Empty when nothing was skipped.
std::string CabrilloSkippedText(const CabrilloResult& result);
// No QSO record of the log holds a date and band in its fields.
bool NoQsoFitsLayout(const CabrilloResult& result);
// CW contacts were read but none names a member at the call column: the call stands elsewhere, and the
// message names the column that matches, if one does.
bool NoCallMatched(const CabrilloResult& result);
std::string NoCallMatchedText(const CabrilloResult& result, int callColumn);

// The print list's heading (five lines) and its closing lines (a blank and the count).
std::vector<std::string> CabrilloPrintHeading(const std::string& logPath);
std::vector<std::string> PrintListEnd(long long qsoCount);

}  // namespace zelk
