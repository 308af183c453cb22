/*
 * Reference import of contacts into the member files, one contact at a time. Each Cabrillo or ADIF
 * record is matched by call against a member file that is read from disk for that contact alone.
 * Unless the run only prints, the whole file is written back after each recorded contact. A
 * recorded contact puts its mmddyy date in the six columns of its band and is counted, and dates
 * are compared through Key so that the year sorts first.
 */
#include "OneByOne.h"

#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"

#include <limits>

namespace zelk::onebyone {

namespace {

std::string MemberPath(const std::string& folder, int fileNo) { return FindFile(folder, MemberFileName(fileNo)); }

// First line (0-based) whose columns 1-11 equal call, -1 when none.
int Lookup(const std::vector<std::string>& lines, const std::string& call)
{
    // A call that is empty or all blanks never matches, so blank call columns in a member file are
    // never taken as a hit.
    if (call.find_first_not_of(' ') == std::string::npos) return -1;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (Col(lines[i], 1, 11) == call) return static_cast<int>(i);
    return -1;
}

// Reorders mmddyy as yymmdd so that plain string comparison follows the calendar within one
// century, e.g. 031411 becomes 110314.
std::string Key(const std::string& mmddyy) { return Col(mmddyy, 5, 2) + Col(mmddyy, 1, 4); }

}  // namespace

CabrilloResult Cabrillo(const std::string& folder, const std::string& logPath, const CabrilloRun& run)
{
    CabrilloResult result;
    auto lines = ReadTextLines(logPath, LineEnds::Outside, std::numeric_limits<std::size_t>::max());
    std::vector<std::string> records;
    for (const auto& line : lines) {
        // In comma mode each comma field of a line becomes a record of its own, so lineCounter
        // counts records rather than lines.
        if (run.records == CabrilloRecords::WholeLine) {
            records.push_back(line);
        } else {
            for (const auto& f : CommaFields(line)) records.push_back(f);
        }
    }
    for (const auto& record : records) {
        ++result.lineCounter;
        if (record.substr(0, 3) != "QSO") continue;
        // The blank-separated field that holds the call column, or the next one where blanks stand there.
        std::string call;
        if (const auto at = static_cast<std::size_t>(run.callColumn - 1); at < record.size()) {
            // On a blank the call starts at the next nonblank; otherwise it starts after the last
            // blank at or before the column, and with no such blank npos plus one wraps to 0, the
            // record's start.
            const std::size_t from =
                record[at] == ' ' ? record.find_first_not_of(' ', at) : record.find_last_of(' ', at) + 1;
            if (from != std::string::npos) call = record.substr(from, record.find(' ', from) - from);
        }
        // Cut or padded to the 11 columns Lookup compares; the first character picks the member
        // file.
        call = PadRight(call.substr(0, 11), 11);
        const std::string path = MemberPath(folder, MemberFileNumber(call.substr(0, 1)));
        auto table = ReadTextLinesOrEmpty(path);
        const int index = Lookup(table, call);
        if (index < 0) continue;
        // An unknown call, a band CabrilloBand rejects, a mode other than CW or the run's own call
        // drops the record with nothing written.
        const int band = CabrilloBand(Col(record, 6, 5));
        if (band < 0) continue;
        if (Col(record, 12, 2) != "CW") continue;
        if (run.myCall.size() <= 11 && call == PadRight(run.myCall, 11)) continue;
        // From a Cabrillo date at columns 15-24 such as 2009-05-30, columns 20-21 give 05, 23-24
        // give 30 and 17-18 give 09, so date is 053009.
        const std::string date = Col(record, 20, 2) + Col(record, 23, 2) + Col(record, 17, 2);
        std::string& line = table[static_cast<std::size_t>(index)];
        // A contact dated before the member's date in columns 227-232 is skipped.
        if (Key(Col(line, 227, 6)) > Key(date)) continue;
        // Padding to 244 makes every band column exist before SetCol writes into it.
        if (line.size() < 244) line = PadRight(line, 244);
        SetCol(line, BandColumns[static_cast<std::size_t>(band)], 6, date);
        ++result.qsoCount;
        if (run.print) {
            result.contactLines.push_back(Col(line, 1, 61) + " " + Col(record, 6, 5) + "  " + date);
        } else {
            // In print mode the changed table is discarded, so a later record for the same member
            // sees the file as it still is on disk.
            WriteTextLines(path, table);
        }
    }
    return result;
}

AdifResult Adif(const std::string& folder, const std::vector<AdifRecord>& records, const AdifRun& run)
{
    AdifResult result;
    const std::string& j = run.myJoinDate;
    // Taken with 1-based positions as mm?dd?yyyy into a yymmdd key: 03/01/2007 gives 070301.
    const std::string joinKey = Mid(j, 9, 2) + Mid(j, 1, 2) + Mid(j, 4, 2);
    for (const auto& r : records) {
        ++result.records;
        if (r.mode != "CW") continue;
        // Calls longer than 11 keep their length, so the size check below never looks them up.
        const std::string call = PadRight(r.call, std::max<std::size_t>(r.call.size(), 11));
        if (run.myCall.size() <= 11 && call == PadRight(run.myCall, 11)) continue;
        // ADIF dates are yyyymmdd, so plain string order drops contacts before 20070301.
        if (r.date < "20070301") continue;
        // Files 1 to 5 are searched in order, and the search ends at the first file that holds the
        // call.
        for (int fileNo = 1; fileNo <= 5; ++fileNo) {
            const std::string path = MemberPath(folder, fileNo);
            auto table = ReadTextLinesOrEmpty(path);
            const int index = call.size() == 11 ? Lookup(table, call) : -1;
            if (index < 0) continue;
            // yyyymmdd to mmddyy: 20090530 gives 053009.
            const std::string qsoDate = r.date.substr(4, 2) + r.date.substr(6, 2) + r.date.substr(2, 2);
            const std::string contactKey = Key(qsoDate);
            // A contact before the run's join date ends the search with nothing recorded or
            // written.
            if (joinKey > contactKey) break;
            std::string band = r.band;
            const std::pair<const char*, const char*> prefixes[] = {
                {"1.", "160M"}, {"3.", "80M"}, {"5.", "60M"}, {"7.", "40M"}, {"10.", "30M"}, {"14.", "20M"},
                {"18.", "17M"}, {"21.", "15M"}, {"24.", "12M"}, {"28.", "10M"}, {"50.", "6M"}, {"51.", "6M"},
                {"52.", "6M"}, {"144.", "2M"}, {"145.", "2M"}, {"146.", "2M"}, {"147.", "2M"}};
            // A frequency prefix overrides the BAND field, the last matching prefix winning;
            // 14.025 gives 20M.
            for (const auto& [prefix, name] : prefixes)
                if (r.freq.rfind(prefix, 0) == 0) band = name;
            std::string& line = table[static_cast<std::size_t>(index)];
            int b = -1;
            for (int k = 0; k < 12; ++k)
                if (band == BandNames[static_cast<std::size_t>(k)]) b = k;
            if (b >= 0) {
                const std::size_t c = BandColumns[static_cast<std::size_t>(b)];
                // An older contact never replaces a later date already in the band column.
                if (contactKey < Key(Col(line, c, 6))) break;
                if (line.size() < 244) line = PadRight(line, 244);
                SetCol(line, c, 6, qsoDate);
                ++result.qsoCount;
            }
            // The line is printed or the file rewritten even when the band is none of the 12 names
            // and nothing changed.
            if (run.print) result.contactLines.push_back(Col(line, 1, 53) + "   " + band + "    " + qsoDate);
            else WriteTextLines(path, table);
            break;
        }
    }
    return result;
}

}  // namespace zelk::onebyone
