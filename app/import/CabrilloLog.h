#pragma once
// Reading contacts from a Cabrillo log: fixed columns of the "QSO:" line, the band by the frequency's
// first characters, the date into the member's band column.
#include "import/Skipped.h"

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

// Band of a five-character frequency field (0 = 160M .. 11 = 2M in BandColumns order), -1 for none.
int CabrilloBand(std::string_view freqText);

// A record's contact: only records beginning "QSO" are contacts.
struct CabrilloQso {
    std::string freq{};  // columns 6-10
    std::string mode{};  // columns 12-13
    std::string date{};  // MMDDYY from the YYYY-MM-DD of columns 15-24
    std::string call{};  // 11 columns from the call column
};
bool IsCabrilloQso(std::string_view record);
CabrilloQso ParseCabrilloQso(std::string_view record, int callColumn);
// Columns 15-24 hold a calendar date YYYY-MM-DD: a record without one is not a contact of this layout
// (a mode wider than its column shifts the date out of place).
bool HasCabrilloDate(std::string_view record);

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
    // QSO records passed over: no valid date, no band, or the last one cut off before its call column.
    Skipped skipped{};
    std::vector<std::string> contactLines{};  // print runs: one per recorded contact
    std::vector<std::string> written{};       // add runs: the member files rewritten
};

// One run over the log at logPath against the member files of folder. progress gets the record count
// as records are read. Throws FileError (the log or a member file) or ImportWriteError.
CabrilloResult RunCabrillo(const std::string& folder, const std::string& logPath, const CabrilloRun& run,
                           const std::function<void(long long)>& progress = {});

// What the page adds after a run: the QSOs skipped and why, or, when no QSO record fits the layout,
// that another layout should be chosen. Empty when nothing was skipped.
std::string CabrilloSkippedText(const CabrilloResult& result);
// No QSO record of the log holds a date and band where this layout has them.
bool NoQsoFitsLayout(const CabrilloResult& result);

// The print list's heading (five lines) and its closing lines (a blank and the count).
std::vector<std::string> CabrilloPrintHeading(const std::string& logPath);
std::vector<std::string> PrintListEnd(long long qsoCount);

}  // namespace zelk
