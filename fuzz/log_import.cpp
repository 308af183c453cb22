// A contact log applied to a member set: an ADIF or Cabrillo run over member files as an editor or an
// older folder may leave them, against a plain record-by-record update written here.
//
// The input: a first byte of flags, then the log, then up to five member files, each part after a form
// feed. Flags: 1 Cabrillo (else ADIF), 2 a print run, 4 an own call, 8 an ADIF join date, and with 128
// set, bits 16-64 name a member file (1-5) whose lines are repeated past the 20000 a file may hold;
// without 128, bits 16-64 pick the Cabrillo layout (call column and record rule) and, for ADIF, 16 leaves
// the last record open at the end of the text.
// The Cabrillo log is taken as it stands; the ADIF log is written here from lines of comma-separated
// CALL, BAND, FREQ, MODE and QSO_DATE values, so its reference needs no tokenizer of its own.
#include "Check.h"
#include "PlainFiles.h"
#include "PlainLogs.h"
#include "PlainWords.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "import/AdifLog.h"
#include "import/CabrilloLog.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace zelk;

namespace {

constexpr std::size_t JoinCol = 227;
constexpr std::size_t LineWidth = 244;

// Band names in the order of their date columns, 62, 68, .. 128.
constexpr std::array<const char*, 12> Bands = {"160M", "80M", "40M", "30M", "20M", "17M",
                                               "15M",  "12M", "10M", "60M", "6M",  "2M"};
std::size_t BandCol(int b) { return 62 + 6 * static_cast<std::size_t>(b); }

int BandByName(const std::string& name)
{
    for (int b = 0; b < 12; ++b)
        if (name == Bands[static_cast<std::size_t>(b)]) return b;
    return -1;
}

// "MMDDYY" compared by year first.
std::string Key(const std::string& mmddyy)
{
    const std::string d = fuzz::PlainPad(mmddyy, 6);
    return d.substr(4, 2) + d.substr(0, 4);
}

// The reference met a member file past the limit, or one holding a line no member file holds (why).
struct Refused {
    int fileNo;
    std::string why;
};

struct Members {
    std::array<std::optional<std::string>, 5> bytes;  // none: no such file
    std::array<bool, 5> over{};
    std::array<bool, 5> loaded{};
    std::array<bool, 5> changed{};
    std::array<std::vector<std::string>, 5> lines;

    std::vector<std::string>& Load(int n)
    {
        const auto i = static_cast<std::size_t>(n - 1);
        if (!loaded[i]) {
            if (over[i]) throw Refused{n, ""};
            if (bytes[i]) lines[i] = fuzz::PlainLines(*bytes[i]);
            if (std::string why = fuzz::PlainNotMemberLine(lines[i]); !why.empty()) throw Refused{n, why};
            loaded[i] = true;
        }
        return lines[i];
    }
    std::optional<std::size_t> Find(int n, const std::string& call11)
    {
        if (fuzz::PlainTrim(call11).empty()) return std::nullopt;
        const auto& ls = Load(n);
        for (std::size_t k = 0; k < ls.size(); ++k)
            if (fuzz::PlainCol(ls[k], 1, 11) == call11) return k;
        return std::nullopt;
    }
};

using Tally = std::vector<std::pair<std::string, long long>>;

struct Outcome {
    long long qsos = 0;
    long long records = 0;
    std::vector<std::string> listed;
    Tally skipped;  // reason and count, in the order first met
    long long qsoLines = 0, cw = 0, cwMatched = 0, unplaced = 0;
    int otherColumn = 0;  // zero matches only: where the most CW lines, read whole, name a member
    long long otherColumnMatches = 0;
};

void Skip(Tally& t, const std::string& reason)
{
    for (auto& [r, n] : t)
        if (r == reason) {
            ++n;
            return;
        }
    t.emplace_back(reason, 1);
}

// "3 QSOs skipped: 2 with no valid date, 1 with no band".
std::string SkippedText(const Tally& t)
{
    long long total = 0;
    for (const auto& r : t) total += r.second;
    if (total == 0) return "";
    std::string text = std::to_string(total) + (total == 1 ? " QSO" : " QSOs") + " skipped: ";
    for (std::size_t i = 0; i < t.size(); ++i)
        text += (i ? ", " : "") + std::to_string(t[i].second) + " " + t[i].first;
    return text;
}

const std::string NoDate = "with no valid date", NoBand = "with no band", CutOff = "cut off at the end of the file",
                  Before2000 = "dated before 2000";

struct AdifIn {
    std::string call, band, freq, mode, date;
};

std::string Prepared(std::string_view v) { return fuzz::PlainTrim(fuzz::PlainUpper(v)); }

std::string AdifBand(const AdifIn& r) { return fuzz::PlainAdifBand(r.freq, r.band); }

Outcome AdifReference(Members& m, const std::vector<AdifIn>& records, const std::string& myCall,
                      const std::string& joinDate, bool print)
{
    Outcome out;
    for (const AdifIn& r : records) {
        ++out.records;
        const fuzz::PlainAdifStep step = fuzz::PlainAdifSkip(r.call, r.freq, r.band, r.mode, r.date, myCall, joinDate);
        if (!step.reason.empty()) Skip(out.skipped, step.reason);
        if (!step.take) continue;
        const std::string call = fuzz::PlainPad(r.call, 11);
        int fileNo = 0;
        std::size_t at = 0;
        for (int n = 1; n <= 5 && !fileNo; ++n)
            if (const auto k = m.Find(n, call)) fileNo = n, at = *k;
        if (!fileNo) continue;
        const std::string mmddyy = r.date.substr(4, 4) + r.date.substr(2, 2);
        const std::string band = AdifBand(r);
        const int b = BandByName(band);
        std::string& line = m.lines[static_cast<std::size_t>(fileNo - 1)][at];
        if (b >= 0) {
            if (Key(mmddyy) < Key(fuzz::PlainCol(line, BandCol(b), 6))) continue;
            if (!print) {
                while (line.size() < LineWidth) line += ' ';
                fuzz::PlainSetCol(line, BandCol(b), 6, mmddyy);
            }
            ++out.qsos;
        }
        if (print) out.listed.push_back(fuzz::PlainCol(line, 1, 53) + "   " + band + "    " + mmddyy);
        else m.changed[static_cast<std::size_t>(fileNo - 1)] = true;
    }
    return out;
}

// The words of a record, at least four: "QSO:", frequency, mode and date.
UNTRACED std::vector<std::string> Words(const std::string& record)
{
    std::vector<std::string> words = fuzz::PlainWords(record);
    words.resize(std::max<std::size_t>(words.size(), 4));
    return words;
}

// The comma-and-quote rule, byte by byte: blanks before a field dropped, a quoted field to its closing
// quote (what follows up to the comma dropped), any other to the comma.
UNTRACED std::vector<std::string> CommaRecords(const std::string& line)
{
    std::vector<std::string> out{""};
    enum { Lead, Bare, Quoted, After } state = Lead;
    for (char c : line) {
        if (state == Lead && c == ' ') continue;
        if (state == Lead && c == '"') {
            state = Quoted;
            continue;
        }
        if (state == Lead) state = Bare;
        if (state == Quoted) {
            if (c == '"') state = After;
            else out.back() += c;
        } else if (c == ',') {
            out.emplace_back();
            state = Lead;
        } else if (state == Bare) {
            out.back() += c;
        }
    }
    return out;
}

// Every column "For any Cabrillo file:" offers, 31 to 80, over the log's whole lines it would take as CW
// contacts: at which the most name a member other than the operator (the call read as the run reads it),
// of equals the lowest at which such a line has no blank, else the lowest. A member file that cannot be
// read names none.
void OtherColumn(Members& m, const std::vector<std::string>& lines, const std::string& myCall, Outcome& out)
{
    std::array<bool, 5> unreadable{};
    std::array<long long, 81> count{};
    std::array<bool, 81> onCall{};
    for (std::size_t c = 31; c <= 80; ++c) {
        long long& n = count[c];
        for (const std::string& line : lines) {
            if (line.rfind("QSO", 0) != 0) continue;
            const std::vector<std::string> words = Words(line);
            if (words[2] != "CW" || !fuzz::PlainIsoDate(words[3]) || std::stoi(words[3].substr(0, 4)) < 2000 ||
                fuzz::PlainCabrilloBand(words[1]) < 0)
                continue;
            const std::string call = fuzz::PlainCabrilloCall(line, c);
            if (!myCall.empty() && call == fuzz::PlainPad(myCall, 11)) continue;
            const int fileNo = fuzz::PlainFileOf(call);
            if (unreadable[static_cast<std::size_t>(fileNo - 1)]) continue;
            try {
                if (m.Find(fileNo, call)) {
                    ++n;
                    if (c <= line.size() && line[c - 1] != ' ') onCall[c] = true;
                }
            } catch (const Refused&) {
                unreadable[static_cast<std::size_t>(fileNo - 1)] = true;
            }
        }
    }
    const long long most = *std::max_element(count.begin(), count.end());
    if (most == 0) return;
    out.otherColumnMatches = most;
    for (std::size_t c = 31; c <= 80 && out.otherColumn == 0; ++c)
        if (count[c] == most && onCall[c]) out.otherColumn = static_cast<int>(c);
    for (std::size_t c = 31; c <= 80 && out.otherColumn == 0; ++c)
        if (count[c] == most) out.otherColumn = static_cast<int>(c);
}

struct Layout {
    int callColumn;
    bool comma;
};

Outcome CabrilloReference(Members& m, std::vector<std::string> lines, bool cutShort, const std::string& myCall,
                          bool print, Layout layout)
{
    Outcome out;
    // An editor's UTF-8 mark in front of the first line is not part of it.
    if (!lines.empty() && lines[0].rfind("\xEF\xBB\xBF", 0) == 0) lines[0].erase(0, 3);
    std::vector<std::string> log;
    for (const std::string& line : lines) {
        if (!layout.comma) log.push_back(line);
        else
            for (const std::string& f : CommaRecords(line)) log.push_back(f);
    }
    const auto col = static_cast<std::size_t>(layout.callColumn);
    long long beforeJoining = 0;  // told after every other reason
    for (std::size_t i = 0; i < log.size(); ++i) {
        const std::string& record = log[i];
        ++out.records;
        if (record.rfind("QSO", 0) != 0) continue;
        ++out.qsoLines;
        const std::vector<std::string> words = Words(record);
        const std::string freq = words[1].size() >= 5 ? words[1] : std::string(5 - words[1].size(), ' ') + words[1];
        const std::string& mode = words[2];
        const std::string& iso = words[3];
        const std::string call = fuzz::PlainCabrilloCall(record, col);
        // The last record of a log without its last line end, broken off before the call, and a record
        // without a calendar date of 2000 on or a band are passed over before any member file is read; only
        // a CW one is told (a cut one whose mode may have been CW), whatever the mode it may count as
        // holding no date or band.
        if (cutShort && i + 1 == log.size() && record.size() < col) {
            if (fuzz::PlainMayBeCw(mode)) Skip(out.skipped, CutOff);
            continue;
        }
        if (!fuzz::PlainIsoDate(iso)) {
            ++out.unplaced;
            if (mode == "CW") Skip(out.skipped, NoDate);
            continue;
        }
        if (std::stoi(iso.substr(0, 4)) < 2000) {
            if (mode == "CW") Skip(out.skipped, Before2000);
            continue;
        }
        const int b = fuzz::PlainCabrilloBand(words[1]);
        if (b < 0) {
            ++out.unplaced;
            if (mode == "CW") Skip(out.skipped, NoBand);
            continue;
        }
        const std::string date = iso.substr(5, 2) + iso.substr(8, 2) + iso.substr(2, 2);
        const int fileNo = fuzz::PlainFileOf(call);
        const auto at = m.Find(fileNo, call);
        if (mode == "CW") {
            ++out.cw;
            if (at) ++out.cwMatched;
        }
        if (!at || mode != "CW") continue;
        if (!myCall.empty() && call == fuzz::PlainPad(myCall, 11)) continue;
        std::string& line = m.lines[static_cast<std::size_t>(fileNo - 1)][*at];
        if (Key(fuzz::PlainCol(line, JoinCol, 6)) > Key(date)) {
            ++beforeJoining;
            continue;
        }
        if (print) {
            out.listed.push_back(fuzz::PlainCol(line, 1, 61) + " " + fuzz::PlainPad(freq, 6) + " " + date);
        } else {
            while (line.size() < LineWidth) line += ' ';
            fuzz::PlainSetCol(line, BandCol(b), 6, date);
            m.changed[static_cast<std::size_t>(fileNo - 1)] = true;
        }
        ++out.qsos;
    }
    if (beforeJoining > 0) out.skipped.emplace_back("dated before the member's join date", beforeJoining);
    if (out.cw > 0 && out.cwMatched == 0) OtherColumn(m, lines, myCall, out);
    return out;
}

// Tag names in any letter case, as logging programs write them.
std::string FieldTag(const char* name, std::size_t salt)
{
    std::string n(name);
    if (salt % 3 == 1) n[0] = static_cast<char>(n[0] - 'A' + 'a');
    if (salt % 3 == 2)
        for (char& c : n)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto parts = fuzz::PlainParts(rest, '\f');
    const bool cabrillo = flags & 1, print = flags & 2;
    const std::string myCall = (flags & 4) ? "K1ABC" : "";
    const std::string joinDate = (flags & 8) ? "01-15-2010" : "";
    const int pastLimit = (flags & 128) ? (flags >> 4) & 7 : 0;
    const int pick = (flags & 128) ? 0 : (flags >> 4) & 7;
    // The four layouts of the page, and the list's columns: its ends, one after a short exchange, one
    // beside the standard column.
    static const std::array<Layout, 8> layouts = {{{56, false}, {62, true}, {66, true}, {31, false}, {50, false},
                                                   {55, false}, {80, false}, {56, true}}};
    const Layout layout = layouts[static_cast<std::size_t>(pick)];
    const bool adifOpenEnd = pick & 1;

    static const std::string folder = fuzz::ScratchSubfolder("log_import");
    Members ref;
    for (int n = 1; n <= 5; ++n) {
        const std::string path = folder + "/" + fuzz::PlainMemberName(n);
        const auto i = static_cast<std::size_t>(n - 1);
        if (static_cast<std::size_t>(n) < parts.size()) {
            ref.bytes[i] = n == pastLimit ? fuzz::PlainPastLimit(parts[i + 1]) : std::string(parts[i + 1]);
            ref.over[i] = n == pastLimit;
            fuzz::WritePlain(path, *ref.bytes[i]);
        } else {
            fuzz::PlainRemove(path);
        }
    }

    std::optional<Outcome> expected;
    std::optional<CabrilloResult> cabrilloGot;
    std::optional<AdifResult> adifGot;
    std::optional<FileError> refused;
    std::optional<Refused> plainRefused;
    try {
        if (cabrillo) {
            const std::vector<std::string> log = fuzz::PlainLines(parts[0]);
            const std::string logBytes(parts[0]);
            const bool cutShort = !logBytes.empty() && logBytes.back() != '\n' && logBytes.back() != '\r';
            try {
                expected = CabrilloReference(ref, log, cutShort, myCall, print, layout);
            } catch (const Refused& r) {
                plainRefused = r;
            }
            const std::string logPath = fuzz::ScratchFolder() + "/log_import.log";
            fuzz::WritePlain(logPath, logBytes);
            CabrilloRun run;
            run.callColumn = layout.callColumn;
            run.records = layout.comma ? CabrilloRecords::CommaFields : CabrilloRecords::WholeLine;
            run.myCall = myCall;
            run.print = print;
            cabrilloGot = RunCabrillo(folder, logPath, run);
        } else {
            std::vector<AdifIn> records;
            std::string log = "made for a test\r\n<eoh>\r\n";
            std::size_t salt = 0;
            const std::vector<std::string> logLines = fuzz::PlainLines(parts[0]);
            bool cutOff = false;
            for (std::size_t n = 0; n < logLines.size(); ++n) {
                const std::string& line = logLines[n];
                const auto values = fuzz::PlainParts(line, ',');
                static const std::array<const char*, 5> names = {"CALL", "BAND", "FREQ", "MODE", "QSO_DATE"};
                AdifIn r;
                std::array<std::string*, 5> fields = {&r.call, &r.band, &r.freq, &r.mode, &r.date};
                for (std::size_t k = 0; k < values.size() && k < 5; ++k) {
                    log += "<" + FieldTag(names[k], salt++) + ":" + std::to_string(values[k].size()) + ">";
                    log += values[k];
                    log += ' ';
                    *fields[k] = Prepared(values[k]);
                }
                if (!(r.date.size() == 8 && fuzz::PlainDigits(r.date))) r.date.clear();
                // Left open, the last record is no record: told when it holds a field the reader takes
                // and its mode may be CW.
                if (adifOpenEnd && n + 1 == logLines.size()) {
                    cutOff = !(r.call + r.band + r.freq + r.mode + r.date).empty() && fuzz::PlainMayBeCw(r.mode);
                    break;
                }
                log += "<" + FieldTag("EOR", salt++) + ">\r\n";
                records.push_back(r);
            }
            try {
                expected = AdifReference(ref, records, myCall, joinDate, print);
                if (cutOff) Skip(expected->skipped, CutOff);
            } catch (const Refused& r) {
                plainRefused = r;
            }
            AdifRun run;
            run.myCall = myCall;
            run.myJoinDate = joinDate;
            run.print = print;
            adifGot = RunAdifLog(folder, log, run);
        }
    } catch (const FileError& e) {
        refused = e;
    }

    // A refusal names the member file past the limit, or the file and its line no member file holds, and
    // leaves every file as it was.
    FUZZ_REQUIRE(refused.has_value() == !expected.has_value());
    for (int n = 1; n <= 5; ++n) {
        const auto i = static_cast<std::size_t>(n - 1);
        const auto now = fuzz::PlainRead(folder + "/" + fuzz::PlainMemberName(n));
        FUZZ_REQUIRE(now.has_value() == ref.bytes[i].has_value());
        if (!now) continue;
        if (refused || print || !ref.changed[i]) FUZZ_REQUIRE(*now == *ref.bytes[i]);
        else FUZZ_REQUIRE(*now == fuzz::PlainCrLf(ref.lines[i]));
    }
    if (refused) {
        const std::string path = folder + "/" + fuzz::PlainMemberName(plainRefused->fileNo);
        FUZZ_REQUIRE(refused->path() == path);
        if (plainRefused->why.empty()) {
            FUZZ_REQUIRE(refused->kind() == FileError::Kind::TooManyLines && plainRefused->fileNo == pastLimit);
        } else {
            FUZZ_REQUIRE(refused->kind() == FileError::Kind::NotMemberFile);
            FUZZ_REQUIRE(Describe(*refused) == path + ": " + plainRefused->why);
        }
        return 0;
    }
    std::vector<std::string> written;
    for (int n = 1; n <= 5; ++n)
        if (!print && ref.changed[static_cast<std::size_t>(n - 1)]) written.push_back(folder + "/" + fuzz::PlainMemberName(n));
    if (cabrillo) {
        const CabrilloResult& got = *cabrilloGot;
        FUZZ_REQUIRE(got.qsoCount == expected->qsos);
        FUZZ_REQUIRE(got.lineCounter == expected->records);
        FUZZ_REQUIRE(got.contactLines == expected->listed);
        FUZZ_REQUIRE(got.written == written);
        FUZZ_REQUIRE(got.skipped.Reasons() == expected->skipped);
        FUZZ_REQUIRE(got.qsoLines == expected->qsoLines);
        FUZZ_REQUIRE(got.cwQsos == expected->cw && got.cwMatched == expected->cwMatched);
        // The messages: no line with a date and band, or no CW contact naming a member, with their figures.
        const bool noneFits = expected->qsoLines > 0 && expected->unplaced == expected->qsoLines;
        FUZZ_REQUIRE(NoQsoFitsLayout(got) == noneFits);
        FUZZ_REQUIRE(CabrilloSkippedText(got) ==
                     (noneFits ? "None of the " + std::to_string(expected->qsoLines) +
                                     (expected->qsoLines == 1 ? " QSO line" : " QSO lines") +
                                     " of this log holds a frequency of a band and a date (YYYY-MM-DD) as "
                                     "its first and third fields after \"QSO:\", so nothing was added."
                               : SkippedText(expected->skipped)));
        FUZZ_REQUIRE(NoCallMatched(got) == (expected->cw > 0 && expected->cwMatched == 0));
        // Where none matched, the column of the list where the calls stand, if any.
        FUZZ_REQUIRE(got.otherColumn == expected->otherColumn && got.otherColumnMatches == expected->otherColumnMatches);
        const std::string other = std::to_string(expected->otherColumn);
        FUZZ_REQUIRE(NoCallMatchedText(got, layout.callColumn) ==
                     "None of the " + std::to_string(expected->cw) + (expected->cw == 1 ? " CW QSO line" : " CW QSO lines") +
                         " read matched a member with the call at column " +
                         std::to_string(layout.callColumn) + "." +
                         (expected->otherColumn == 0
                              ? std::string(" No CW QSO line names a member at any other column from 31 to 80 either.")
                              : " At column " + other + ", " + std::to_string(expected->otherColumnMatches) +
                                    (expected->otherColumnMatches == 1 ? " CW QSO line names" : " CW QSO lines name") +
                                    " a member: choose \"For any Cabrillo file:\" and column " + other + "."));
    } else {
        FUZZ_REQUIRE(adifGot->qsoCount == expected->qsos);
        FUZZ_REQUIRE(adifGot->records == expected->records);
        FUZZ_REQUIRE(adifGot->contactLines == expected->listed);
        FUZZ_REQUIRE(adifGot->written == written);
        FUZZ_REQUIRE(adifGot->skipped.Reasons() == expected->skipped);
        FUZZ_REQUIRE(AdifSkippedText(*adifGot) == SkippedText(expected->skipped));
    }
    return 0;
}
