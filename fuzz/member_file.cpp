// A member file as any editor or copy may leave it: its lines on every processor path of the splitter,
// the file's line table and every field of a line, each against a plain reference written here.
// A first byte 0xFE with the seal (Check.h) repeats the rest past the line limit (PlainLines.h).
#include "Check.h"
#include "PlainLines.h"

#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/MemberSearch.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace zelk;

namespace {

using Lines = std::vector<std::string_view>;

// A member line's columns, 1-based first column and width, written out once more here.
struct Column {
    Field field;
    std::size_t col, width;
};
const Column Columns[] = {
    {member::Call, 1, 11},           {member::Number, 12, 6},       {member::Name, 18, 10},
    {member::Qth, 28, 24},           {member::State, 52, 10},       {member::Bands, 62, 72},
    {member::Age, 134, 7},           {member::Notes, 141, 74},      {member::ValdorianDate, 215, 6},
    {member::DessaneDate, 221, 6},   {member::JoinDate, 227, 6},    {member::DessaneX8Date, 233, 6},
    {member::HalvernDate, 239, 6},
};

// Columns col.. of a line, blanks where it is short.
std::string Cols(std::string_view line, std::size_t col, std::size_t width)
{
    std::string out(width, ' ');
    for (std::size_t k = 0; k < width; ++k)
        if (col - 1 + k < line.size()) out[k] = line[col - 1 + k];
    return out;
}

void CheckFields(const Lines& lines)
{
    // The first lines are enough: each line's fields are read alone, and a run stays fast.
    for (std::size_t i = 0; i < lines.size() && i < 64; ++i) {
        const std::string_view line = lines[i];
        for (const Column& c : Columns) {
            const std::string expected = Cols(line, c.col, c.width);
            FUZZ_REQUIRE(Get(line, c.field) == expected);
            std::size_t a = 0, b = expected.size();
            while (a < b && expected[a] == ' ') ++a;
            while (b > a && expected[b - 1] == ' ') --b;
            FUZZ_REQUIRE(GetTrim(line, c.field) == expected.substr(a, b - a));
            // A field written with other text changes its columns only, a short line padded with blanks.
            if (i >= 8) continue;
            std::string copy(line);
            const std::string text(c.width, static_cast<char>('a' + i % 26));
            Put(copy, c.field, text);
            std::string expectedCopy(line);
            expectedCopy.resize(std::max(line.size(), c.col - 1 + c.width), ' ');
            expectedCopy.replace(c.col - 1, c.width, text);
            FUZZ_REQUIRE(copy == expectedCopy);
        }
        // The twelve band dates from column 62, six columns each, shown as MM-DD-YY.
        for (int band = 0; band < BandCount; ++band) {
            const std::string d = Cols(line, 62 + 6 * static_cast<std::size_t>(band), 6);
            FUZZ_REQUIRE(Get(line, BandField(band)) == d);
            FUZZ_REQUIRE(ShowBandDate(d) == d.substr(0, 2) + "-" + d.substr(2, 2) + "-" + d.substr(4, 2));
        }
        const std::string call = Cols(line, 1, 11);
        const char first = call[0];
        FUZZ_REQUIRE(MemberFileNumber(call) == (first == 'A' ? 1 : first == 'K' ? 2 : first == 'N' ? 3 : first == 'W' ? 4 : 5));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static std::string repeated;  // kept from run to run, see PlainLines
    const std::string_view text =
        fuzz::SealedPastLimitMode({reinterpret_cast<const char*>(data), size}, fuzz::PlainLineLimit, repeated);
    static Lines expected, whole, cut;  // kept from run to run, see PlainLines
    static std::vector<LineSpan> parts;
    fuzz::PlainLines(text, expected);

    // Every processor path, whole and as the parts of a read arrive, and a limit stops each at its line.
    // (A file past the line limit is split whole on every path, then only refused.)
    const bool tooLong = expected.size() > fuzz::PlainLineLimit;
    const std::size_t part = size > 0 ? 1 + data[size - 1] % 97 : 1;
    for (SplitPath path : {SplitPath::Avx512, SplitPath::Avx2, SplitPath::Sse2}) {
        if (!SplitPathRuns(path)) continue;
        ForceSplitPath(path);
        whole.clear();
        FUZZ_REQUIRE(SplitLineViews(text, LineEnds::Program, whole));
        FUZZ_REQUIRE(whole == expected);
        if (tooLong) {
            cut.clear();
            FUZZ_REQUIRE(!SplitLineViews(text, LineEnds::Program, cut, fuzz::PlainLineLimit) &&
                         cut.size() == fuzz::PlainLineLimit);
            continue;
        }
        LineSplitter splitter;
        parts.clear();
        for (std::size_t have = std::min(part, text.size());; have = std::min(have + part, text.size())) {
            FUZZ_REQUIRE(splitter.Feed(text.data(), have, have == text.size(), parts));
            if (have == text.size()) break;
        }
        FUZZ_REQUIRE(parts.size() == expected.size());
        for (std::size_t i = 0; i < parts.size(); ++i)
            FUZZ_REQUIRE(text.data() + parts[i].offset == expected[i].data() && parts[i].length == expected[i].size());
        if (!expected.empty()) {
            cut.clear();
            FUZZ_REQUIRE(!SplitLineViews(text, LineEnds::Program, cut, expected.size() - 1));
            FUZZ_REQUIRE(cut.size() == expected.size() - 1 && std::equal(cut.begin(), cut.end(), expected.begin()));
        }
    }
    ForceSplitPath(SplitPath::Widest);

    // The file reads as the reference splits it; past the line limit it is refused, never cut, and every
    // scan refuses it too.
    const std::string& folder = fuzz::ScratchFolder();
    const std::string path = JoinPath(folder, MemberFileName(1));
    fuzz::WritePlain(path, text);
    try {
        const LineTable table = ReadLineTable(path);
        FUZZ_REQUIRE(!tooLong);
        FUZZ_REQUIRE(table.Views() == expected);
    } catch (const FileError& e) {
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && tooLong);
    }
    std::size_t visited = 0;
    try {
        ForEachMemberLine(folder, [&](const std::string& line) {
            FUZZ_REQUIRE(visited < expected.size() && line == expected[visited]);
            ++visited;
            return true;
        });
        FUZZ_REQUIRE(!tooLong && visited == expected.size());
    } catch (const FileError& e) {
        FUZZ_REQUIRE(e.kind() == FileError::Kind::TooManyLines && tooLong && visited == 0);
    }
    if (tooLong) return 0;

    // Written back: each line and CR LF, nothing else.
    const std::string copyPath = JoinPath(folder, "COPY.TXT");
    WriteTextLines(copyPath, std::vector<std::string>(expected.begin(), expected.end()));
    std::string crlf;
    for (std::string_view line : expected) (crlf += line) += "\r\n";
    FUZZ_REQUIRE(ReadWholeFile(copyPath) == crlf);
    CheckFields(expected);
    return 0;
}
