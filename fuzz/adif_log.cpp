// An ADIF (ADI) log as any logging program or a hand edit may leave it, read against a plain tokenizer
// written here, and the band of each record against the band plan.
#include "Check.h"
#include "PlainLogs.h"
#include "PlainText.h"

#include "import/AdifLog.h"

#include <cstdint>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

using namespace zelk;

namespace {

bool Same(const AdifRecord& a, const AdifRecord& b)
{
    return a.call == b.call && a.band == b.band && a.freq == b.freq && a.mode == b.mode && a.date == b.date;
}

bool Same(const std::vector<AdifRecord>& a, const std::vector<AdifRecord>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!Same(a[i], b[i])) return false;
    return true;
}

// Any byte above the blank may be in a field name but DEL and the ADI punctuation.
bool NameByte(char c)
{
    const auto u = static_cast<unsigned char>(c);
    if (u <= ' ' || u == 0x7F) return false;
    return std::string_view(":<>,{}").find(c) == std::string_view::npos;
}

bool PlainDate(const std::string& d) { return d.size() == 8 && fuzz::PlainDigits(d); }

// The ADI rules one byte at a time: "<NAME>" alone, or "<NAME:LENGTH>" or "<NAME:LENGTH:TYPE>" followed by
// exactly LENGTH bytes of value (fewer at the end of the text). A "<" that begins none of these is text.
// open, when given, gets the fields read after the last <EOR> or <EOH>.
std::vector<AdifRecord> PlainRecords(std::string_view text, AdifRecord* open = nullptr)
{
    std::vector<AdifRecord> out;
    AdifRecord r;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        std::size_t p = i + 1;
        std::string name;
        while (p < text.size() && NameByte(text[p])) name += fuzz::PlainUpper(text[p++]);
        if (name.empty() || p == text.size() || (text[p] != '>' && text[p] != ':')) {
            ++i;
            continue;
        }
        if (text[p] == '>') {
            if (name == "EOR") {
                out.push_back(r);
                r = AdifRecord{};
            } else if (name == "EOH") {
                r = AdifRecord{};
            }
            i = p + 1;
            continue;
        }
        std::string digits;
        for (++p; p < text.size() && text[p] >= '0' && text[p] <= '9'; ++p) digits += text[p];
        if (digits.empty() || p == text.size()) {
            ++i;
            continue;
        }
        if (text[p] == ':')
            for (++p; p < text.size() && NameByte(text[p]); ++p) {
            }
        if (p == text.size() || text[p] != '>') {
            ++i;
            continue;
        }
        // A length longer than the rest of the text takes the rest.
        std::size_t length = 0;
        for (char d : digits) {
            length = length * 10 + std::size_t(d - '0');
            if (length > text.size()) break;
        }
        const std::size_t start = p + 1;
        const std::size_t end = start + std::min(length, text.size() - start);
        const std::string value = fuzz::PlainTrim(fuzz::PlainUpper(text.substr(start, end - start)));
        if (name == "CALL") r.call = value;
        else if (name == "BAND") r.band = value;
        else if (name == "FREQ") r.freq = value;
        else if (name == "MODE") r.mode = value;
        else if (name == "QSO_DATE") r.date = PlainDate(value) ? value : std::string();
        i = end;
    }
    if (open) *open = r;
    return out;
}

// What a run tells as skipped, with no member file to find anyone in: by reason, in the order first met.
std::vector<std::pair<std::string, long long>> PlainSkipped(const std::vector<AdifRecord>& records,
                                                            const AdifRecord& open, const std::string& join)
{
    std::vector<std::pair<std::string, long long>> tally;
    const auto add = [&](const std::string& reason) {
        for (auto& [r, n] : tally)
            if (r == reason) {
                ++n;
                return;
            }
        tally.emplace_back(reason, 1);
    };
    for (const AdifRecord& r : records) {
        const fuzz::PlainAdifStep step = fuzz::PlainAdifSkip(r.call, r.freq, r.band, r.mode, r.date, "", join);
        if (!step.reason.empty()) add(step.reason);
    }
    const bool fields = !(open.call + open.band + open.freq + open.mode + open.date).empty();
    if (fields && fuzz::PlainMayBeCw(open.mode)) add("cut off at the end of the file");
    return tally;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Read straight from libFuzzer's buffer of exactly size bytes, so a read past the text is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<AdifRecord> records = ReadAdifRecords(text);
    FUZZ_REQUIRE(Same(records, PlainRecords(text)));

    std::vector<AdifRecord> visited;
    ForEachAdifRecord(text, [&](const AdifRecord& r) { visited.push_back(r); });
    FUZZ_REQUIRE(Same(visited, records));

    for (const AdifRecord& r : records) {
        const std::string band = AdifBandOf(r);
        FUZZ_REQUIRE(band == fuzz::PlainAdifBand(r.freq, r.band));
        FUZZ_REQUIRE(BandNumberOf(band) == fuzz::PlainBandNumber(band));
    }

    // Only a contact the reader would take, a CW one, is told as skipped, and each for one reason. A text
    // led by "JOIN:" gives the operator's join date in its next ten bytes, whatever they are (the reader
    // reads them as any other text): only a calendar date MM-DD-YYYY holds a contact back.
    AdifRecord open;
    const std::vector<AdifRecord> plain = PlainRecords(text, &open);
    static const std::string folder = fuzz::ScratchSubfolder("adif_log");
    const std::string join = text.starts_with("JOIN:") ? std::string(text.substr(5, 10)) : std::string();
    const AdifResult run = RunAdifLog(folder, text, AdifRun{"", join});
    FUZZ_REQUIRE(run.records == static_cast<long long>(plain.size()));
    FUZZ_REQUIRE(run.qsoCount == 0 && run.written.empty());
    FUZZ_REQUIRE(run.skipped.Reasons() == PlainSkipped(plain, open, join));

    // A specifier's value is exactly LENGTH bytes, whatever they hold (tags included), or clipped at
    // the end of the text. The bytes after the value hold no tag, so only the closing <EOR> counts.
    if (size > 0) {
        const std::size_t length = data[0] % 64;
        std::string rest(text.substr(1));
        for (std::size_t i = length; i < rest.size(); ++i)
            if (rest[i] == '<') rest[i] = ' ';
        const std::string one = "<CALL:" + std::to_string(length) + ">" + rest + "<EOR>";
        const std::vector<AdifRecord> got = ReadAdifRecords(one);
        if (length <= rest.size()) {
            FUZZ_REQUIRE(got.size() == 1);
            FUZZ_REQUIRE(got[0].call == fuzz::PlainTrim(fuzz::PlainUpper(rest.substr(0, length))));
        } else {
            FUZZ_REQUIRE(got.empty());  // the value ran to the end and took the <EOR> with it
        }
    }
    return 0;
}
