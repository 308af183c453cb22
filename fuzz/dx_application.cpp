// A DX country application as the display and editor read it back, perhaps changed by hand: the read,
// the search, the field overwrite and the delete with renumbering, against the application's columns
// written out here.
//
// Input: the application. An input beginning with byte 1 is the rest repeated past the lines a file
// may hold.
#include "Check.h"
#include "PlainText.h"

#include "awards/dx/DxApplication.h"
#include "awards/dx/DxApplicationEdit.h"
#include "store/FileError.h"
#include "store/Files.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace zelk;

namespace {

constexpr std::size_t Heading = 9;  // the application's heading lines

// The editor's boxes by column: prefix 6-11, country 12-35, callsign 36-46, member number 47-54, name
// 55-66, date 67-77, band 78-81.
struct Box {
    std::size_t col, width;
};
constexpr Box Prefix{6, 6}, Country{12, 24}, Call{36, 11}, Number{47, 8}, Name{55, 12}, Date{67, 11}, Band{78, 4};

std::optional<std::size_t> PlainFind(const std::vector<std::string>& lines, const std::string& call)
{
    if (call.empty()) return std::nullopt;
    for (std::size_t i = Heading; i < lines.size(); ++i)
        if (fuzz::PlainMid(lines[i], Call.col, call.size()) == call) return i;
    return std::nullopt;
}

void Put(std::string& line, Box b, std::string text)
{
    text.resize(b.width, ' ');
    if (line.size() < b.col - 1 + b.width) line.resize(b.col - 1 + b.width, ' ');
    line.replace(b.col - 1, b.width, text);
}

// A number as read from the start of columns 1-5: blanks, a sign, then digits; none without a digit.
std::optional<long> PlainNumber(const std::string& field)
{
    std::size_t p = 0;
    while (p < field.size() && field[p] == ' ') ++p;
    bool negative = false;
    if (p < field.size() && (field[p] == '-' || field[p] == '+')) negative = field[p++] == '-';
    if (p == field.size() || field[p] < '0' || field[p] > '9') return std::nullopt;
    long n = 0;
    for (; p < field.size() && field[p] >= '0' && field[p] <= '9'; ++p) n = n * 10 + (field[p] - '0');
    return negative ? -n : n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The application each band's page reads (once: the names hang on no input): the call, "DXCOUNTRY" and
    // the band's name, or all bands for a blank and for a text that names no band.
    static const bool named = [] {
        const std::string folder = fuzz::ScratchFolder();
        static const char* const bands[] = {"160M", "80M", "40M", "30M", "20M", "17M",
                                            "15M",  "12M", "10M", "60M", "6M",  "2M"};
        for (const char* band : bands)
            for (auto reader : {DxApplicationReader::Display, DxApplicationReader::Editor})
                FUZZ_REQUIRE(DxApplicationPath(folder, "K1ABC", band, reader) ==
                             folder + "/K1ABCDXCOUNTRY" + band + ".TXT");
        for (const char* other : {" ", "2m", "XX"}) {
            FUZZ_REQUIRE(DxApplicationPath(folder, "K1ABC", other, DxApplicationReader::Display) ==
                         folder + "/K1ABCDXCOUNTRYALLBANDS.TXT");
            FUZZ_REQUIRE(DxApplicationPath(folder, "K1ABC", other, DxApplicationReader::Editor) ==
                         folder + "/K1ABCDXCOUNTRYAllBands.TXT");
        }
        FUZZ_REQUIRE(EditedDxApplicationPath(folder, "K1ABC") == folder + "/K1ABCDXCOUNTRY.TXT");
        return true;
    }();
    (void)named;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::string text(input);
    if (size >= 1 && data[0] == 1) {
        if (size > 4) return 0;  // a line of a few bytes repeated is enough to reach the limit
        text = fuzz::Repeated(input.substr(1), 20001);
    }
    const std::vector<std::string> plain = fuzz::PlainLines(text);
    const std::string path = JoinPath(fuzz::ScratchFolder(), "N0CALLDXCOUNTRY.TXT");
    fuzz::WritePlain(path, text);
    std::vector<std::string> lines;
    try {
        lines = ReadDxApplicationForEdit(path);
    } catch (const FileError& e) {
        // Past the lines a file may hold, the editor says so and holds nothing.
        FUZZ_REQUIRE(plain.size() > MaxLines && e.kind() == FileError::Kind::TooManyLines);
        return 0;
    }
    FUZZ_REQUIRE(plain.size() <= MaxLines && lines.size() == plain.size());
    for (std::size_t i = 0; i < lines.size(); ++i) FUZZ_REQUIRE(lines[i] == fuzz::PlainUpper(plain[i]));
    if (lines.size() > 200) return 0;

    for (std::size_t i = 0; i < lines.size() && i < 16; ++i) {
        const DxEditFields f = DxFieldsOf(lines[i]);
        FUZZ_REQUIRE(f.prefix == fuzz::PlainCol(lines[i], Prefix.col, Prefix.width));
        FUZZ_REQUIRE(f.country == fuzz::PlainCol(lines[i], Country.col, Country.width));
        FUZZ_REQUIRE(f.number == fuzz::PlainCol(lines[i], Number.col, Number.width));
        FUZZ_REQUIRE(f.name == fuzz::PlainCol(lines[i], Name.col, Name.width));
        FUZZ_REQUIRE(f.date == fuzz::PlainCol(lines[i], Date.col, Date.width));
        FUZZ_REQUIRE(f.band == fuzz::PlainCol(lines[i], Band.col, Band.width));
    }

    // Calls to look for: the start of each line's callsign field, and one that no line holds.
    std::vector<std::string> calls{"", "NOSUCHCALL"};
    for (std::size_t i = 0; i < lines.size() && calls.size() < 12; ++i)
        if (const std::string c = fuzz::PlainTrim(fuzz::PlainCol(lines[i], Call.col, Call.width)); !c.empty())
            calls.push_back(c.substr(0, 1 + i % c.size()));

    for (const std::string& call : calls) {
        const auto found = FindDxCall(lines, call);
        FUZZ_REQUIRE(found == PlainFind(lines, call));
        if (!found) continue;

        // The boxes filled from the next line (lower case, with blanks around), written over this one.
        const std::string& other = lines[(*found + 1) % lines.size()];
        auto typed = [&](Box b) { return " " + fuzz::PlainCol(other, b.col, b.width) + "x "; };
        std::string newCall = typed(Call);
        DxEditFields fields{typed(Prefix), typed(Country), typed(Number), typed(Name), typed(Date), typed(Band)};
        std::string expected = lines[*found];
        auto written = [&](Box b, bool trimLeft) {
            std::string t = fuzz::PlainUpper(typed(b));
            t = trimLeft ? fuzz::PlainTrim(t) : t.substr(0, t.find_last_not_of(' ') + 1);
            if (t.size() > b.width) t.resize(b.width);
            Put(expected, b, t);
            return t;
        };
        const std::string callWritten = written(Call, true);
        const DxEditFields fieldsWritten{written(Prefix, true), written(Country, true), written(Number, true),
                                         written(Name, true),   written(Date, true),    written(Band, false)};
        std::vector<std::string> edited = lines;
        ApplyDxEdit(edited[*found], newCall, fields);
        for (std::size_t i = 0; i < lines.size(); ++i) FUZZ_REQUIRE(edited[i] == (i == *found ? expected : lines[i]));
        FUZZ_REQUIRE(newCall == callWritten);
        FUZZ_REQUIRE(fields.prefix == fieldsWritten.prefix && fields.country == fieldsWritten.country &&
                     fields.number == fieldsWritten.number && fields.name == fieldsWritten.name &&
                     fields.date == fieldsWritten.date && fields.band == fieldsWritten.band);

        // Deleted: every later line with a number in columns 1-5 numbered one less.
        std::vector<std::string> deleted = lines;
        DeleteDxLine(deleted, *found);
        std::vector<std::string> renumbered;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == *found) continue;
            std::string l = lines[i];
            if (i > *found)
                if (const auto n = PlainNumber(fuzz::PlainCol(l, 1, 5))) Put(l, Box{1, 5}, std::to_string(*n - 1));
            renumbered.push_back(l);
        }
        FUZZ_REQUIRE(deleted == renumbered);
    }
    return 0;
}
