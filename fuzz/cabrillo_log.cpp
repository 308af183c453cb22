// A Cabrillo log's lines and comma-separated records, as a contest logger or a hand edit may leave them:
// frequency, mode and date as the words after "QSO:", the call the field that holds its column or follows
// the blanks there.
#include "Check.h"
#include "PlainLogs.h"
#include "PlainText.h"
#include "PlainWords.h"

#include "import/CabrilloLog.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace zelk;

namespace {

// Column col (1-based) of a record; a record shorter than the column reads a blank there.
char At(std::string_view record, std::size_t col) { return col - 1 < record.size() ? record[col - 1] : ' '; }

std::string Word(const std::vector<std::string>& words, std::size_t n) { return n < words.size() ? words[n] : ""; }

void CheckQso(std::string_view record, int callColumn)
{
    FUZZ_REQUIRE(IsCabrilloQso(record) == (record.size() >= 3 && record.substr(0, 3) == "QSO"));
    const CabrilloQso q = ParseCabrilloQso(record, callColumn);
    const std::vector<std::string> words = fuzz::PlainWords(record);
    const std::string freq = Word(words, 1), mode = Word(words, 2), date = Word(words, 3);
    FUZZ_REQUIRE(HasCabrilloDate(record) == fuzz::PlainIsoDate(date));
    if (fuzz::PlainIsoDate(date)) FUZZ_REQUIRE(CabrilloDateBefore2000(record) == (std::stoi(date.substr(0, 4)) < 2000));
    // The frequency right-aligned in five columns, a wider one whole.
    FUZZ_REQUIRE(q.freq == (freq.size() >= 5 ? freq : std::string(5 - freq.size(), ' ') + freq));
    FUZZ_REQUIRE(q.mode == mode);
    FUZZ_REQUIRE(q.date.size() == 6);
    FUZZ_REQUIRE(q.date[0] == At(date, 6) && q.date[1] == At(date, 7));  // month
    FUZZ_REQUIRE(q.date[2] == At(date, 9) && q.date[3] == At(date, 10));  // day
    FUZZ_REQUIRE(q.date[4] == At(date, 3) && q.date[5] == At(date, 4));  // year
    FUZZ_REQUIRE(q.call == fuzz::PlainCabrilloCall(record, static_cast<std::size_t>(callColumn)));
    // The band by designator or by kilohertz, the field as written or right-aligned in five columns.
    FUZZ_REQUIRE(CabrilloBand(q.freq) == fuzz::PlainCabrilloBand(q.freq));
    FUZZ_REQUIRE(CabrilloBand(freq) == fuzz::PlainCabrilloBand(freq));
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
        const std::vector<std::string> fields = fuzz::PlainCommaFields(line);
        FUZZ_REQUIRE(CommaFields(line) == fields);
        // Whatever the rule makes of a line, its fields are the records: a line without a comma, a
        // blank or a quote in front is one record as it stands.
        expected.insert(expected.end(), fields.begin(), fields.end());
    }
    const std::vector<std::string> records = CabrilloRecordsOf(lines, CabrilloRecords::CommaFields);
    FUZZ_REQUIRE(records == expected);
    for (const std::string& r : records) CheckQso(r, callColumn);
    return 0;
}
