// A Cabrillo log's lines and comma-separated records, as a contest logger or a hand edit may leave them.
#include "Check.h"

#include "import/CabrilloLog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace zelk;

namespace {

// Column col (1-based) of a record; a record shorter than the column reads a blank there.
char At(std::string_view record, std::size_t col) { return col - 1 < record.size() ? record[col - 1] : ' '; }

bool Columns(const std::string& field, std::string_view record, std::size_t col, std::size_t width)
{
    if (field.size() != width) return false;
    for (std::size_t i = 0; i < width; ++i)
        if (field[i] != At(record, col + i)) return false;
    return true;
}

void CheckQso(std::string_view record, int callColumn)
{
    FUZZ_REQUIRE(IsCabrilloQso(record) == record.starts_with("QSO"));
    const CabrilloQso q = ParseCabrilloQso(record, callColumn);
    FUZZ_REQUIRE(Columns(q.freq, record, 6, 5));
    FUZZ_REQUIRE(Columns(q.mode, record, 12, 2));
    FUZZ_REQUIRE(q.date.size() == 6);
    FUZZ_REQUIRE(q.date[0] == At(record, 20) && q.date[1] == At(record, 21));  // month
    FUZZ_REQUIRE(q.date[2] == At(record, 23) && q.date[3] == At(record, 24));  // day
    FUZZ_REQUIRE(q.date[4] == At(record, 17) && q.date[5] == At(record, 18));  // year
    FUZZ_REQUIRE(Columns(q.call, record, static_cast<std::size_t>(callColumn), 11));
    const int band = CabrilloBand(q.freq);
    FUZZ_REQUIRE(band >= -1 && band <= 11);
}

// The fields written back as a log would hold them: a field holding a double quote can only have been
// read bare, any other one goes in quotes.
std::string Joined(const std::vector<std::string>& fields)
{
    std::string out;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out += ',';
        out += fields[i].find('"') == std::string::npos ? '"' + fields[i] + '"' : fields[i];
    }
    return out;
}

void CheckFields(std::string_view line)
{
    const std::vector<std::string> fields = CommaFields(line);
    FUZZ_REQUIRE(!fields.empty());
    std::size_t commas = 0;
    for (char c : line) commas += c == ',';
    FUZZ_REQUIRE(fields.size() <= commas + 1);
    for (const std::string& f : fields) {
        if (f.find('"') != std::string::npos) {
            // Only a bare field keeps a quote: it has no comma and did not begin with a blank or a quote.
            FUZZ_REQUIRE(f.find(',') == std::string::npos && f.front() != ' ' && f.front() != '"');
        }
    }
    FUZZ_REQUIRE(CommaFields(Joined(fields)) == fields);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    const int callColumn = 1 + data[0] % 96;
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

    // Lines end at CR LF, CR or LF.
    // Each line is a view of libFuzzer's buffer of exactly size bytes, so a read past the last is caught.
    std::vector<std::string_view> views;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        views.push_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) views.push_back(text.substr(start));
    const std::vector<std::string> lines(views.begin(), views.end());

    FUZZ_REQUIRE(CabrilloRecordsOf(lines, CabrilloRecords::WholeLine) == lines);
    std::vector<std::string> expected;
    for (const std::string_view line : views) {
        CheckQso(line, callColumn);
        CheckQso(std::string(line) + std::string(120, ' '), callColumn);
        CheckFields(line);
        // A line with no comma and no blank or quote in front is one record as it stands.
        if (line.find(',') == std::string::npos && (line.empty() || (line.front() != ' ' && line.front() != '"')))
            expected.emplace_back(line);
        else
            for (std::string& f : CommaFields(line)) expected.push_back(std::move(f));
    }
    const std::vector<std::string> records = CabrilloRecordsOf(lines, CabrilloRecords::CommaFields);
    FUZZ_REQUIRE(records == expected);
    for (const std::string& r : records) CheckQso(r, callColumn);
    return 0;
}
