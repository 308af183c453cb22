#include "import/CabrilloLog.h"

#include "store/Date.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>

namespace zelk {

std::vector<std::string> CommaFields(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && line[i] == ' ') ++i;
        std::size_t comma;
        if (i < line.size() && line[i] == '"') {
            std::size_t close = line.find('"', i + 1);
            fields.emplace_back(line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
            // Text after the closing quote up to the comma is not part of the field.
            comma = close == std::string_view::npos ? std::string_view::npos : line.find(',', close + 1);
        } else {
            comma = line.find(',', i);
            fields.emplace_back(line.substr(i, comma == std::string_view::npos ? std::string_view::npos : comma - i));
        }
        if (comma == std::string_view::npos) break;
        i = comma + 1;
    }
    return fields;
}

std::vector<std::string> CabrilloRecordsOf(std::vector<std::string> lines, CabrilloRecords kind)
{
    if (kind == CabrilloRecords::WholeLine) return lines;
    std::vector<std::string> records;
    records.reserve(lines.size());
    for (auto& line : lines) {
        if (line.find(',') == std::string::npos && (line.empty() || (line.front() != ' ' && line.front() != '"'))) {
            records.push_back(std::move(line));
            continue;
        }
        for (auto& f : CommaFields(line)) records.push_back(std::move(f));
    }
    return records;
}

int CabrilloBand(std::string_view freqText)
{
    const std::size_t first = freqText.find_first_not_of(' ');
    const std::string_view f = first == std::string_view::npos ? std::string_view() : freqText.substr(first);
    // VHF contests write the band, not the frequency, from 50 MHz up; only 6 m and 2 m have a column.
    if (f == "50") return 10;
    if (f == "144") return 11;
    if (f.empty() || f.size() > 6 || f.front() == '0' || !AllDigits(f)) return -1;
    long kHz = 0;
    for (char c : f) kHz = kHz * 10 + (c - '0');
    // The bands as the frequency's leading digits have always read them, closed at their kilohertz, so a
    // microwave frequency or a band name does not date a short-wave band.
    static constexpr struct {
        long low, high;
        int band;
    } plan[] = {{1000, 1999, 0},     {3000, 3999, 1},     {5000, 5999, 9},     {7000, 7999, 2},
                {10000, 10999, 3},   {14000, 14999, 4},   {18000, 18999, 5},   {21000, 21999, 6},
                {24000, 24999, 7},   {28000, 28999, 8},   {50000, 52999, 10},  {144000, 147999, 11}};
    for (const auto& p : plan)
        if (kHz >= p.low && kHz <= p.high) return p.band;
    return -1;
}

bool IsCabrilloQso(std::string_view record) { return record.substr(0, 3) == "QSO"; }

std::array<std::string_view, 3> CabrilloFields(std::string_view record)
{
    std::array<std::string_view, 3> fields{};
    std::size_t i = record.find(' ');
    for (auto& field : fields) {
        if (i == std::string_view::npos) break;
        i = record.find_first_not_of(' ', i);
        if (i == std::string_view::npos) break;
        const std::size_t end = std::min(record.find(' ', i), record.size());
        field = record.substr(i, end - i);
        i = end;
    }
    return fields;
}

std::string CallAt(std::string_view record, int column)
{
    std::string call(11, ' ');
    if (column < 1 || static_cast<std::size_t>(column) > record.size()) return call;
    std::size_t i = static_cast<std::size_t>(column - 1);
    if (record[i] == ' ') {
        // Only blanks to the end leave i past it, and the call blank.
        i = record.find_first_not_of(' ', i);
    } else {
        while (i > 0 && record[i - 1] != ' ') --i;
    }
    for (std::size_t k = 0; k < call.size() && i < record.size() && record[i] != ' '; ++k, ++i) call[k] = record[i];
    return call;
}

CabrilloQso ParseCabrilloQso(std::string_view record, int callColumn)
{
    const auto [freq, mode, date] = CabrilloFields(record);
    CabrilloQso q;
    q.freq = freq.size() < 5 ? std::string(5 - freq.size(), ' ') + std::string(freq) : std::string(freq);
    q.mode = mode;
    q.date = Col(date, 6, 2) + Col(date, 9, 2) + Col(date, 3, 2);
    q.call = CallAt(record, callColumn);
    return q;
}

bool HasCabrilloDate(std::string_view record) { return IsIsoDate(CabrilloFields(record)[2]); }

bool CabrilloDateBefore2000(std::string_view record) { return CabrilloFields(record)[2].substr(0, 4) < "2000"; }

bool NoQsoFitsLayout(const CabrilloResult& result) { return result.qsoLines > 0 && result.unplaced == result.qsoLines; }

bool NoCallMatched(const CabrilloResult& result) { return result.cwQsos > 0 && result.cwMatched == 0; }

std::string NoCallMatchedText(const CabrilloResult& result, int callColumn)
{
    std::string text = "None of the " + std::to_string(result.cwQsos) +
                       (result.cwQsos == 1 ? " CW QSO line" : " CW QSO lines") +
                       " read matched a member with the call at column " + std::to_string(callColumn) + ".";
    if (result.otherColumn == 0)
        return text + " No CW QSO line names a member at any other column from " + std::to_string(FirstCallColumn) +
               " to " + std::to_string(LastCallColumn) + " either.";
    const std::string column = std::to_string(result.otherColumn);
    return text + " At column " + column + ", " + std::to_string(result.otherColumnMatches) +
           (result.otherColumnMatches == 1 ? " CW QSO line names" : " CW QSO lines name") +
           " a member: choose \"For any Cabrillo file:\" and column " + column + ".";
}

std::string CabrilloSkippedText(const CabrilloResult& result)
{
    if (NoQsoFitsLayout(result))
        return "None of the " + std::to_string(result.qsoLines) + (result.qsoLines == 1 ? " QSO line" : " QSO lines") +
               " of this log holds a frequency of a band and a date (YYYY-MM-DD) as its first and third "
               "fields after \"QSO:\", so nothing was added.";
    return result.skipped.Text("QSO", "QSOs");
}

namespace {

// What "For any Cabrillo file:" would match at each of its columns, over the CW QSO lines it would read.
// Run only when nothing matched, so it costs a normal run nothing. A member file that cannot be read
// names no member here: the run itself did not need it. A column in the blanks before a call reads that
// call too, so among columns of equal matches the lowest at which a matched call stands is named, as the
// user sees it in the log; the lowest of all where none does.
void FindOtherCallColumn(const std::vector<std::string_view>& lines, MemberFileSet& members,
                         const std::optional<std::string>& ownCall, CabrilloResult& result)
{
    std::array<long long, LastCallColumn + 1> matches{};
    std::array<bool, LastCallColumn + 1> onCall{};
    std::array<bool, 5> unreadable{};
    for (const std::string_view line : lines) {
        if (!IsCabrilloQso(line) || !HasCabrilloDate(line) || CabrilloDateBefore2000(line)) continue;
        const auto fields = CabrilloFields(line);
        if (fields[1] != "CW" || CabrilloBand(fields[0]) < 0) continue;
        for (int c = FirstCallColumn; c <= LastCallColumn; ++c) {
            const std::string call = CallAt(line, c);
            if (ownCall && call == *ownCall) continue;
            const int fileNo = MemberFileNumber(std::string_view(call).substr(0, 1));
            bool& bad = unreadable[static_cast<std::size_t>(fileNo - 1)];
            if (bad) continue;
            try {
                if (members.Find(fileNo, call)) {
                    ++matches[static_cast<std::size_t>(c)];
                    const auto at = static_cast<std::size_t>(c - 1);
                    if (at < line.size() && line[at] != ' ') onCall[static_cast<std::size_t>(c)] = true;
                }
            } catch (const FileError&) {
                bad = true;
            }
        }
    }
    for (int c = FirstCallColumn; c <= LastCallColumn; ++c) {
        if (matches[static_cast<std::size_t>(c)] > result.otherColumnMatches) {
            result.otherColumn = c;
            result.otherColumnMatches = matches[static_cast<std::size_t>(c)];
        }
    }
    if (result.otherColumn == 0 || onCall[static_cast<std::size_t>(result.otherColumn)]) return;
    for (int c = result.otherColumn + 1; c <= LastCallColumn; ++c) {
        if (matches[static_cast<std::size_t>(c)] == result.otherColumnMatches && onCall[static_cast<std::size_t>(c)]) {
            result.otherColumn = c;
            return;
        }
    }
}

}  // namespace

CabrilloResult RunCabrillo(const std::string& folder, const std::string& logPath, const CabrilloRun& run,
                           const std::function<void(long long)>& progress)
{
    CabrilloResult result;
    // A whole line is a record as it lies in the buffer read: a string for each would cost more than
    // the work on it.
    const LineTable log = ReadLineTable(logPath, LineEnds::Outside, std::numeric_limits<std::size_t>::max());
    std::vector<std::string> fields;
    std::vector<std::string_view> records;
    // An editor's UTF-8 mark in front would hide a first line's "QSO".
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (run.records == CabrilloRecords::WholeLine) {
        records = log.Views();
        if (!records.empty() && records.front().starts_with(Bom)) records.front().remove_prefix(Bom.size());
    } else {
        std::vector<std::string> lines = log.Strings();
        if (!lines.empty() && lines.front().starts_with(Bom)) lines.front().erase(0, Bom.size());
        fields = CabrilloRecordsOf(std::move(lines), run.records);
        records.assign(fields.begin(), fields.end());
    }
    MemberFileSet members(folder);
    // A call longer than the callsign columns can equal no 11-character call.
    const bool ownCallUsable = run.myCall.size() <= 11;
    const std::string ownCall = PadRight(run.myCall, 11);
    members.NameRun("ADD QSOS from a Cabrillo log", logPath);
    // A file cut short (a copy broken off, a disk that filled) ends without a line end.
    const std::string_view bytes = log.Bytes();
    const bool cutShort = !bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r';

    // A dated contact on a band waits in a batch: the batch's members are looked up together and their
    // lines fetched together, so that their memory waits overlap, and the batch is then finished in log
    // order, each date test seeing the dates written before it.
    struct Waiting {
        CabrilloQso q;
        int band = -1;
        int fileNo = 0;
        std::optional<std::size_t> found;
    };
    constexpr std::size_t BatchSize = 32;
    std::array<Waiting, BatchSize> batch;
    std::size_t waiting = 0;
    // Known only once a batch finds the member's line: told after the reasons the lines themselves give,
    // so that the order of the reasons does not hang on where a batch ends.
    long long beforeJoining = 0;
    const auto finish = [&](const Waiting& w) {
        if (w.q.mode == "CW") {
            ++result.cwQsos;
            if (w.found) ++result.cwMatched;
        }
        if (!w.found) return;
        if (w.q.mode != "CW") return;
        if (ownCallUsable && w.q.call == ownCall) return;
        const std::string_view line = members.Lines(w.fileNo)[*w.found];
        if (KeyOfBandDate(Col(line, member::JoinDate.col, 6)) > KeyOfBandDate(w.q.date)) {
            ++beforeJoining;
            return;
        }
        if (run.print) {
            // The date goes in past column 61, so the listed columns are the line's own.
            result.contactLines.push_back(Col(line, 1, 61) + " " + PadRight(w.q.freq, 6) + " " + w.q.date);
        } else {
            members.SetColumns(w.fileNo, *w.found, BandColumns[static_cast<std::size_t>(w.band)],
                               PadRight(w.q.date, 6), member::LineWidth);
            members.MarkChanged(w.fileNo);
        }
        ++result.qsoCount;
    };
    const auto finishBatch = [&] {
        for (std::size_t k = 0; k < waiting; ++k) {
            Waiting& w = batch[k];
            w.found = members.Find(w.fileNo, w.q.call);
            if (w.found) members.PrefetchLine(w.fileNo, *w.found);
        }
        for (std::size_t k = 0; k < waiting; ++k) {
            const Waiting& w = batch[k];
            if (!w.found) continue;
            members.PrefetchColumn(w.fileNo, *w.found, member::JoinDate.col);
            members.PrefetchColumn(w.fileNo, *w.found, BandColumns[static_cast<std::size_t>(w.band)]);
        }
        for (std::size_t k = 0; k < waiting; ++k) finish(batch[k]);
        waiting = 0;
    };

    for (std::size_t i = 0; i < records.size(); ++i) {
        const std::string_view record = records[i];
        ++result.lineCounter;
        if (progress) progress(result.lineCounter);
        if (!IsCabrilloQso(record)) continue;
        ++result.qsoLines;
        // The last record of a file without its last line end, broken off before the call: what it
        // holds is not the contact the logger wrote. Only a contact the reader would take is told as
        // skipped: another mode never is.
        if (cutShort && i + 1 == records.size() && record.size() < static_cast<std::size_t>(run.callColumn)) {
            if (MayBeCw(CabrilloFields(record)[1])) result.skipped.Add(skip::CutOff);
            continue;
        }
        if (!HasCabrilloDate(record)) {
            ++result.unplaced;
            if (CabrilloFields(record)[1] == "CW") result.skipped.Add(skip::NoDate);
            continue;
        }
        if (CabrilloDateBefore2000(record)) {
            if (CabrilloFields(record)[1] == "CW") result.skipped.Add(skip::Before2000);
            continue;
        }
        Waiting& w = batch[waiting];
        w.q = ParseCabrilloQso(record, run.callColumn);
        w.band = CabrilloBand(w.q.freq);
        if (w.band < 0) {
            ++result.unplaced;
            if (w.q.mode == "CW") result.skipped.Add(skip::NoBand);
            continue;
        }
        w.fileNo = MemberFileNumber(std::string_view(w.q.call).substr(0, 1));
        members.Prefetch(w.fileNo, w.q.call);
        if (++waiting == BatchSize) finishBatch();
    }
    finishBatch();
    if (beforeJoining > 0) result.skipped.Add(skip::BeforeMemberJoined, beforeJoining);
    if (NoCallMatched(result)) {
        std::vector<std::string_view> lines = log.Views();
        if (!lines.empty() && lines.front().starts_with(Bom)) lines.front().remove_prefix(Bom.size());
        FindOtherCallColumn(lines, members, ownCallUsable ? std::optional<std::string>(ownCall) : std::nullopt, result);
    }
    if (!run.print) result.written = members.WriteChanged();
    return result;
}

std::vector<std::string> CabrilloPrintHeading(const std::string& logPath)
{
    return {" ", "From File: " + logPath, " ",
            "CALL       ZELK  NAME      QTH                     STATE      FREQ   MMDDYY",
            "---------- ----- --------- ----------------------- ---------- ------ ------"};
}

std::vector<std::string> PrintListEnd(long long qsoCount) { return {" ", " " + std::to_string(qsoCount) + " ZELK QSOs"}; }

}  // namespace zelk
