// An ADIF (ADI) log as any logging program or a hand edit may leave it.
#include "Check.h"

#include "db/Text.h"
#include "import/AdifLog.h"

#include <cstdint>
#include <string>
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

void Append(std::string& out, const char* name, const std::string& value)
{
    if (!value.empty()) out += "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value + " ";
}

// The records as a writer would put them: each field as a specifier with its length, then <EOR>.
std::string Serialised(const std::vector<AdifRecord>& records)
{
    std::string out;
    for (const AdifRecord& r : records) {
        Append(out, "CALL", r.call);
        Append(out, "BAND", r.band);
        Append(out, "FREQ", r.freq);
        Append(out, "MODE", r.mode);
        Append(out, "QSO_DATE", r.date);
        out += "<EOR>\n";
    }
    return out;
}

bool Prepared(const std::string& v) { return Upper(v) == v && Trim(v) == v; }

bool IsEor(std::string_view five) { return Upper(five) == "<EOR>"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Read straight from libFuzzer's buffer of exactly size bytes, so a read past the text is caught.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::vector<AdifRecord> records = ReadAdifRecords(text);

    std::vector<AdifRecord> visited;
    ForEachAdifRecord(text, [&](const AdifRecord& r) { visited.push_back(r); });
    FUZZ_REQUIRE(Same(visited, records));

    for (const AdifRecord& r : records) {
        for (const std::string* v : {&r.call, &r.band, &r.freq, &r.mode, &r.date}) {
            FUZZ_REQUIRE(Prepared(*v));
            FUZZ_REQUIRE(v->size() <= size);
        }
        FUZZ_REQUIRE(r.date.empty() || (r.date.size() == 8 && AllDigits(r.date)));
        const std::string band = AdifBandOf(r);
        FUZZ_REQUIRE(band == r.band || BandNumberOf(band) >= 0);
    }
    // Every record is closed by its own <EOR>.
    std::size_t closes = 0;
    for (std::size_t at = text.find('<'); at != std::string_view::npos; at = text.find('<', at + 1))
        closes += size - at >= 5 && IsEor(text.substr(at, 5));
    FUZZ_REQUIRE(records.size() <= closes);

    // The records written out read back the same, and a log that begins with them reads them first,
    // then what the input alone reads: after <EOR> nothing of an earlier record carries on.
    const std::string written = Serialised(records);
    FUZZ_REQUIRE(Same(ReadAdifRecords(written), records));
    std::vector<AdifRecord> both = records;
    both.insert(both.end(), records.begin(), records.end());
    FUZZ_REQUIRE(Same(ReadAdifRecords(written + std::string(text)), both));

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
            FUZZ_REQUIRE(got[0].call == Trim(Upper(rest.substr(0, length))));
        } else {
            FUZZ_REQUIRE(got.empty());  // the value ran to the end and took the <EOR> with it
        }
    }
    return 0;
}
