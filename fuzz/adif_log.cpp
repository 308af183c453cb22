// An ADIF (ADI) log as any logging program or a hand edit may leave it, read against a plain tokenizer
// written here, and the band of each record against the band plan.
#include "Check.h"
#include "PlainText.h"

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
std::vector<AdifRecord> PlainRecords(std::string_view text)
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
    return out;
}

// The band plan in megahertz: a frequency whose text begins with one of these names that band; digits
// alone are whole megahertz, the number (no leading zeros) with its point.
std::string PlainBand(const AdifRecord& r)
{
    std::string freq = r.freq;
    if (!freq.empty() && fuzz::PlainDigits(freq)) {
        while (freq.size() > 1 && freq[0] == '0') freq.erase(0, 1);
        freq += ".";
    }
    static const char* const plan[][2] = {
        {"1.", "160M"}, {"3.", "80M"}, {"5.", "60M"}, {"7.", "40M"}, {"10.", "30M"}, {"14.", "20M"},
        {"18.", "17M"}, {"21.", "15M"}, {"24.", "12M"}, {"28.", "10M"}, {"50.", "6M"}, {"51.", "6M"},
        {"52.", "6M"}, {"144.", "2M"}, {"145.", "2M"}, {"146.", "2M"}, {"147.", "2M"}};
    for (const auto& [mhz, band] : plan)
        if (freq.rfind(mhz, 0) == 0) return band;
    return r.band;
}

int PlainBandNumber(const std::string& band)
{
    static const char* const order[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                        "15M",  "12M", "10M", "60M", "6M",  "2M"};
    for (int b = 0; b < 12; ++b)
        if (band == order[b]) return b;
    return -1;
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
        FUZZ_REQUIRE(band == PlainBand(r));
        FUZZ_REQUIRE(BandNumberOf(band) == PlainBandNumber(band));
    }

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
