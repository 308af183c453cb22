#pragma once
// Reading contacts from an ADIF (ADI) log: a tokenizer over the data specifiers, the band by frequency
// or BAND field, the date into the member's band column unless a later one is recorded there.
#include "import/Skipped.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zelk {

// The fields of one record that the reader uses, upper-cased and trimmed; empty when absent.
struct AdifRecord {
    std::string call{};
    std::string band{};
    std::string freq{};
    std::string mode{};
    std::string date{};  // QSO_DATE, kept only when it is eight digits
};

// Walks an ADI text once and calls visit for each record closed by <EOR>. A specifier <NAME:LENGTH> or
// <NAME:LENGTH:TYPE> takes exactly LENGTH bytes as its value (clipped at the end of the text), so tag
// text inside a value is never read as a tag. <EOH> drops the fields read since the last record.
void ForEachAdifRecord(std::string_view text, const std::function<void(const AdifRecord&)>& visit);
std::vector<AdifRecord> ReadAdifRecords(std::string_view text);

// The band of a record: FREQ's beginning decides when it names one (a FREQ of digits alone is whole
// megahertz), else the BAND field.
std::string AdifBandOf(const AdifRecord& r);
// 0 = 160M .. 11 = 2M in BandColumns order, -1 when the text is none of the twelve.
int BandNumberOf(std::string_view band);

struct AdifRun {
    std::string myCall{};
    std::string myJoinDate{};  // MM-DD-YYYY; blanks (or text that is no date) let every date through
    bool print = false;      // judge against the files on disk and list; write nothing
    std::string logPath{};   // named in the folder's marker while the member files are replaced
};

struct AdifResult {
    long long qsoCount = 0;
    long long records = 0;
    std::vector<std::string> contactLines{};  // print runs
    std::vector<std::string> written{};       // add runs
    // CW records passed over: no QSO_DATE naming a calendar date or one before 2000 (they write nothing),
    // no band the BAND or FREQ field names (as before, listed but not recorded), dated before 2007-03-01,
    // or, from then on, before the operator's join date (any call but the operator's, as for 2007-03-01),
    // fields left open at the end of the text (also when the mode is not read whole).
    Skipped skipped{};
};

// What the page adds after a run; empty when nothing was skipped.
std::string AdifSkippedText(const AdifResult& result);

// Works the records against the member files of folder. progress gets each record's number.
// Throws FileError (a member file) or ImportWriteError.
AdifResult RunAdif(const std::string& folder, const std::vector<AdifRecord>& records, const AdifRun& run,
                   const std::function<void(long long)>& progress = {});

// The same over the records of an ADI text as the tokenizer meets them.
AdifResult RunAdifLog(const std::string& folder, std::string_view log, const AdifRun& run,
                      const std::function<void(long long)>& progress = {});

std::vector<std::string> AdifPrintHeading(const std::string& logPath);

}  // namespace zelk
