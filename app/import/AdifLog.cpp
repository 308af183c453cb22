#include "import/AdifLog.h"

#include "store/Date.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"

#include <algorithm>
#include <array>
#include <optional>

namespace zelk {

namespace {

// ADIF lets a field name hold any character but these (application fields use "-", "." and more), so a
// narrower set would leave such a field's value unskipped and read tag text inside it.
bool IsNameChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u > ' ' && u != 0x7F && c != ':' && c != '<' && c != '>' && c != ',' && c != '{' && c != '}';
}

// Whether name, upper-cased, is upperName (upper-case ASCII). Upper1252 takes no byte but a-z to an ASCII
// letter, so the ASCII test alone decides, without a call per byte (every specifier passes here).
bool IsName(std::string_view name, std::string_view upperName)
{
    if (name.size() != upperName.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if ((c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) != upperName[i]) return false;
    }
    return true;
}

// Trimmed first, then upper-cased: no letter upper-cases to a blank or from one, so this is Trim(Upper(value))
// with one string built instead of three (five fields of every record pass here).
std::string Prepared(std::string_view value)
{
    const std::size_t first = value.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    std::string out(value.substr(first, value.find_last_not_of(' ') - first + 1));
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        else if (static_cast<unsigned char>(c) >= 0x80) c = Upper1252(c);
    }
    return out;
}

}  // namespace

namespace {

// cutOff is called with the open record when the text ends inside one that holds fields the reader uses.
template <class Visit, class CutOff>
void Walk(std::string_view text, Visit&& visit, CutOff&& cutOff)
{
    AdifRecord current;
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const std::size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) break;
        std::size_t p = lt + 1;
        while (p < n && IsNameChar(text[p])) ++p;
        const std::string_view name = text.substr(lt + 1, p - lt - 1);
        if (name.empty() || p >= n) {
            i = lt + 1;  // a "<" that begins no specifier
            continue;
        }
        if (text[p] == '>') {
            if (IsName(name, "EOR")) {
                visit(std::move(current));
                current = AdifRecord{};
            } else if (IsName(name, "EOH")) {
                current = AdifRecord{};
            }
            i = p + 1;
            continue;
        }
        if (text[p] != ':') {
            i = lt + 1;
            continue;
        }
        std::size_t q = p + 1;
        std::size_t length = 0;
        while (q < n && text[q] >= '0' && text[q] <= '9') {
            // Any length past the end of the text is clipped there, so saturate instead of overflowing.
            length = length > n ? length : length * 10 + static_cast<std::size_t>(text[q] - '0');
            ++q;
        }
        if (q == p + 1 || q >= n) {
            i = lt + 1;
            continue;
        }
        if (text[q] == ':') {
            ++q;
            while (q < n && IsNameChar(text[q])) ++q;
        }
        if (q >= n || text[q] != '>') {
            i = lt + 1;
            continue;
        }
        const std::size_t valueStart = q + 1;
        const std::size_t take = std::min(length, n - valueStart);
        const std::string_view value = text.substr(valueStart, take);
        std::string* field = nullptr;
        if (IsName(name, "CALL")) field = &current.call;
        else if (IsName(name, "BAND")) field = &current.band;
        else if (IsName(name, "FREQ")) field = &current.freq;
        else if (IsName(name, "MODE")) field = &current.mode;
        else if (IsName(name, "QSO_DATE")) field = &current.date;
        if (field) {
            *field = Prepared(value);
            if (field == &current.date && !(field->size() == 8 && AllDigits(*field))) field->clear();
        }
        i = valueStart + take;
    }
    if (!current.call.empty() || !current.band.empty() || !current.freq.empty() || !current.mode.empty() ||
        !current.date.empty())
        cutOff(current);
}

// KeyOfBandDate(Col(line, col, 6)) without the strings: run once per contact, they cost more than the test.
class BandDateKey {
public:
    BandDateKey(std::string_view line, std::size_t col)
    {
        char d[6];
        for (std::size_t i = 0; i < 6; ++i) d[i] = col - 1 + i < line.size() ? line[col - 1 + i] : ' ';
        key_ = {d[4], d[5], d[0], d[1], d[2], d[3]};
    }
    operator std::string_view() const { return {key_.data(), key_.size()}; }

private:
    std::array<char, 6> key_{};
};

}  // namespace

void ForEachAdifRecord(std::string_view text, const std::function<void(const AdifRecord&)>& visit)
{
    Walk(text, [&](AdifRecord&& r) { visit(r); }, [](const AdifRecord&) {});
}

std::vector<AdifRecord> ReadAdifRecords(std::string_view text)
{
    std::vector<AdifRecord> records;
    Walk(text, [&](AdifRecord&& r) { records.push_back(std::move(r)); }, [](const AdifRecord&) {});
    return records;
}

std::string AdifBandOf(const AdifRecord& r)
{
    static const std::array<std::pair<std::string_view, const char*>, 17> prefixes = {{
        {"1.", "160M"}, {"3.", "80M"}, {"5.", "60M"}, {"7.", "40M"}, {"10.", "30M"}, {"14.", "20M"},
        {"18.", "17M"}, {"21.", "15M"}, {"24.", "12M"}, {"28.", "10M"}, {"50.", "6M"}, {"51.", "6M"},
        {"52.", "6M"}, {"144.", "2M"}, {"145.", "2M"}, {"146.", "2M"}, {"147.", "2M"},
    }};
    // A frequency without a decimal point is a whole number of megahertz ("14"), as a logger writes it
    // when it gives no BAND: read as that number with its point.
    std::string whole;
    std::string_view freq = r.freq;
    if (!freq.empty() && AllDigits(freq)) {
        const std::size_t first = freq.find_first_not_of('0');
        whole = std::string(first == std::string_view::npos ? "0" : freq.substr(first)) + ".";
        freq = whole;
    }
    // No two prefixes can both begin one text, so the first that holds is the only one.
    for (const auto& [prefix, name] : prefixes)
        if (freq.starts_with(prefix)) return name;
    return r.band;
}

int BandNumberOf(std::string_view band)
{
    for (int b = 0; b < BandCount; ++b)
        if (band == BandNames[static_cast<std::size_t>(b)]) return b;
    return -1;
}

namespace {

// A join date as a record's YYYYMMDD; empty, letting every date through, for blanks or text that is no date.
std::string CompactJoinDate(std::string_view mmDdYyyy)
{
    if (!IsMmDdYyyyDate(mmDdYyyy)) return {};
    return std::string(mmDdYyyy.substr(6, 4)) + std::string(mmDdYyyy.substr(0, 2)) + std::string(mmDdYyyy.substr(3, 2));
}

// Works records one by one against the member files held for the run. A record that may set a date
// waits in a batch: the batch's callsigns are looked up together and their lines fetched together, so
// the memory waits of one record overlap those of the others instead of following them. The batch is
// then finished in the order the records came, so every date test sees the dates the records before it
// set, as one record at a time would.
class AdifWorker {
public:
    AdifWorker(const std::string& folder, const AdifRun& run, const std::function<void(long long)>& progress)
        : run_(run), progress_(progress), members_(folder), ownCallUsable_(run.myCall.size() <= 11),
          ownCall_(PadRight(run.myCall, 11)), joinDate_(CompactJoinDate(run.myJoinDate)),
          beforeJoining_(skip::BeforeJoinDate(run.myJoinDate))
    {
        members_.NameRun("ADD QSOS from an ADIF log", run.logPath);
    }

    void Work(const AdifRecord& r);
    void CutOff(const AdifRecord& open)
    {
        if (MayBeCw(open.mode)) result_.skipped.Add(skip::CutOff);
    }
    AdifResult Finish()
    {
        FinishBatch();
        if (!run_.print) result_.written = members_.WriteChanged();
        return std::move(result_);
    }

private:
    struct Waiting {
        std::string call;     // 11 columns
        std::string qsoDate;  // MMDDYY
        std::string band;     // as listed
        int b = -1;
        std::optional<MemberFileSet::Found> found;
    };
    void FinishBatch();
    void Finish(const Waiting& w);

    static constexpr std::size_t BatchSize = 32;
    const AdifRun& run_;
    const std::function<void(long long)>& progress_;
    MemberFileSet members_;
    const bool ownCallUsable_;
    const std::string ownCall_;
    // YYYYMMDD, compared with a record's date as it stands: all four digits of the year count, so a join
    // date of the 1990s holds back no contact of 2000 on.
    const std::string joinDate_;
    const std::string beforeJoining_;
    std::array<Waiting, BatchSize> batch_;
    std::size_t waiting_ = 0;
    AdifResult result_;
};

void AdifWorker::Work(const AdifRecord& r)
{
    ++result_.records;
    if (progress_) progress_(result_.records);
    // Only a contact the reader would take is told as skipped: another mode never is. Whatever its call,
    // a CW record with no date or band is a fault of the log, worth telling.
    const bool cw = r.mode == "CW";
    if (!IsCompactDate(r.date)) {
        if (cw) result_.skipped.Add(skip::NoDate);
        return;
    }
    if (r.date < "20000101") {
        if (cw) result_.skipped.Add(skip::Before2000);
        return;
    }
    std::string band = AdifBandOf(r);
    const int b = BandNumberOf(band);
    if (!cw) return;
    if (b < 0) result_.skipped.Add(skip::NoBand);
    if (r.call.size() > 11 || r.call.empty()) return;
    Waiting& w = batch_[waiting_];
    w.call = PadRight(r.call, 11);
    if (ownCallUsable_ && w.call == ownCall_) return;
    // Told once: a record without a band is counted for that already.
    if (r.date < "20070301") {
        if (b >= 0) result_.skipped.Add(skip::BeforeAdifStart);
        return;
    }
    if (r.date < joinDate_) {
        if (b >= 0) result_.skipped.Add(beforeJoining_);
        return;
    }
    w.qsoDate.assign(r.date, 4, 4);
    w.qsoDate.append(r.date, 2, 2);
    w.band = std::move(band);
    w.b = b;
    members_.Prefetch(w.call);
    if (++waiting_ == BatchSize) FinishBatch();
}

void AdifWorker::FinishBatch()
{
    for (std::size_t i = 0; i < waiting_; ++i) {
        Waiting& w = batch_[i];
        w.found = members_.FindInOrder(w.call);
        if (w.found) members_.PrefetchLine(w.found->fileNo, w.found->index);
    }
    for (std::size_t i = 0; i < waiting_; ++i) {
        const Waiting& w = batch_[i];
        if (w.found && w.b >= 0)
            members_.PrefetchColumn(w.found->fileNo, w.found->index, BandColumns[static_cast<std::size_t>(w.b)]);
    }
    for (std::size_t i = 0; i < waiting_; ++i) Finish(batch_[i]);
    waiting_ = 0;
}

void AdifWorker::Finish(const Waiting& w)
{
    if (!w.found) return;
    const std::string contactKey = KeyOfBandDate(w.qsoDate);
    const auto [fileNo, index] = *w.found;
    const std::string_view line = members_.Lines(fileNo)[index];
    if (w.b >= 0) {
        const std::size_t c = BandColumns[static_cast<std::size_t>(w.b)];
        if (std::string_view(contactKey) < std::string_view(BandDateKey(line, c))) return;
        if (!run_.print) members_.SetColumns(fileNo, index, c, w.qsoDate, member::LineWidth);
        ++result_.qsoCount;
    }
    if (run_.print) result_.contactLines.push_back(Col(line, 1, 53) + "   " + w.band + "    " + w.qsoDate);
    else members_.MarkChanged(fileNo);
}

}  // namespace

AdifResult RunAdif(const std::string& folder, const std::vector<AdifRecord>& records, const AdifRun& run,
                   const std::function<void(long long)>& progress)
{
    AdifWorker worker(folder, run, progress);
    for (const AdifRecord& r : records) worker.Work(r);
    return worker.Finish();
}

AdifResult RunAdifLog(const std::string& folder, std::string_view log, const AdifRun& run,
                      const std::function<void(long long)>& progress)
{
    AdifWorker worker(folder, run, progress);
    Walk(log, [&](AdifRecord&& r) { worker.Work(r); }, [&](const AdifRecord& open) { worker.CutOff(open); });
    return worker.Finish();
}

std::string AdifSkippedText(const AdifResult& result) { return result.skipped.Text("QSO", "QSOs"); }

std::vector<std::string> AdifPrintHeading(const std::string& logPath)
{
    return {" ", "From File: " + logPath, " ", "CALL       ZELK  NAME      QTH                          BAND   MMDDYY",
            "---------- ----- --------- ---------------------------- ------ ------"};
}

}  // namespace zelk
