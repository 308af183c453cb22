#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/Module1.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <utility>

using namespace zelk;
using zelk::testkit::TempFolder;

namespace {

using Lines = std::vector<std::string>;

std::vector<std::string> Copied(const LineTable& t) { return {t.begin(), t.end()}; }

// The rule one byte at a time: CR LF, CR or a lone LF ends a line, a last line without an end counts.
Lines SplitByteByByte(std::string_view text)
{
    Lines lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') {
            line += text[i];
            continue;
        }
        lines.push_back(std::exchange(line, {}));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

// Every path of the splitter this processor runs, each forced in turn for as long as it is in scope.
std::vector<SplitPath> RunnablePaths()
{
    std::vector<SplitPath> paths;
    for (SplitPath p : {SplitPath::Avx512, SplitPath::Avx2, SplitPath::Sse2})
        if (SplitPathRuns(p)) paths.push_back(p);
    return paths;
}
struct ForcedPath {
    explicit ForcedPath(SplitPath p) { ForceSplitPath(p); }
    ~ForcedPath() { ForceSplitPath(SplitPath::Widest); }
};

}  // namespace

TEST(LineTable, SplitsAtEveryLineEndAsTheStringReaderDoes)
{
    struct Case {
        std::string bytes;
        Lines lines;  // by either rule: CR LF, CR or a lone LF ends a line
    };
    const Case cases[] = {
        {"", {}},
        {"A", {"A"}},
        {"A\r\n", {"A"}},
        {"A\rB\r\nC", {"A", "B", "C"}},
        {"A\nB\n", {"A", "B"}},
        {"A\r\n\r\nB\r\n", {"A", "", "B"}},
        {"\r", {""}},
        {"\n\r\n", {"", ""}},
        {"A\r\r\nB", {"A", "", "B"}},
        {"A\n\rB", {"A", "", "B"}},
        {std::string("\x80\xff\0\xe9\r\n", 6), {std::string("\x80\xff\0\xe9", 4)}},
        // Ends on both sides of the 64-byte blocks the splitter looks at together.
        {std::string(63, 'x') + "\r\n" + std::string(62, 'y') + "\n\r" + std::string(70, 'z'),
         {std::string(63, 'x'), std::string(62, 'y'), "", std::string(70, 'z')}},
    };
    TempFolder dir;
    for (const auto& c : cases) {
        dir.Write("F.TXT", c.bytes);
        for (LineEnds ends : {LineEnds::Program, LineEnds::Outside}) {
            LineTable table = ReadLineTable(dir.File("F.TXT"), ends);
            LineTable moved = std::move(table);  // the views stay on the same buffer
            EXPECT_EQ(Copied(moved), c.lines) << testing::PrintToString(c.bytes);
            EXPECT_EQ(moved.Bytes(), c.bytes);
            EXPECT_EQ(ReadTextLines(dir.File("F.TXT"), ends), c.lines);
            EXPECT_EQ(SplitLines(c.bytes, ends), c.lines);
        }
    }
}

TEST(LineTable, SplitsTheSameWhereverTheFileArrivesInParts)
{
    // Runs of lines of one length take a shorter way than the rest: ends, control bytes and a length
    // change at every place of such a run, whole 64-byte blocks among them.
    std::vector<std::string> texts;
    for (std::size_t len : {0u, 5u, 63u, 64u, 65u, 128u, 244u}) {
        const std::string line(len, 'a');
        std::string same;
        for (int k = 0; k < 6; ++k) same += line + "\r\n";
        texts.push_back(same);
        for (std::size_t at = 0; at < same.size(); at += std::max<std::size_t>(1, same.size() / 37)) {
            for (const char* put : {"\r", "\n", "\t", "\x80", "\r\n"}) {
                std::string t = same;
                t.replace(at, std::strlen(put), put);
                texts.push_back(t);
            }
        }
        texts.push_back(same + line + "\r");
        texts.push_back(same + line);
        texts.push_back(same.substr(0, same.size() - 1));  // the last line ends in a lone CR
    }
    for (SplitPath path : RunnablePaths()) {
        const ForcedPath forced(path);
        SCOPED_TRACE(static_cast<int>(path));
        for (const std::string& text : texts) {
            std::vector<std::string_view> whole;
            ASSERT_TRUE(SplitLineViews(text, LineEnds::Program, whole));
            EXPECT_EQ(Lines(whole.begin(), whole.end()), SplitByteByByte(text)) << testing::PrintToString(text);

            for (std::size_t part : {1u, 2u, 7u, 64u, 100u}) {
                LineSplitter splitter;
                std::vector<LineSpan> parts;
                for (std::size_t have = std::min(part, text.size());; have = std::min(have + part, text.size())) {
                    const bool last = have == text.size();
                    ASSERT_TRUE(splitter.Feed(text.data(), have, last, parts));
                    if (last) break;
                }
                std::vector<std::string_view> views;
                for (const LineSpan& l : parts) views.emplace_back(text.data() + l.offset, l.length);
                EXPECT_EQ(views, whole) << part << " " << testing::PrintToString(text);
            }
            // A limit stops the split at the same line however it goes.
            if (whole.size() > 2) {
                std::vector<std::string_view> cut;
                EXPECT_FALSE(SplitLineViews(text, LineEnds::Program, cut, whole.size() - 2));
                EXPECT_LE(cut.size(), whole.size() - 2);
                EXPECT_TRUE(std::equal(cut.begin(), cut.end(), whole.begin()));
            }
        }
    }
}

// Every path of the splitter the processor runs is forced in turn: a machine otherwise only takes its widest.
// A member file is thousands of lines of one length, taken many at a time: a stray byte or a line end out
// of place anywhere among them (in the first line, across a 64-byte block, at a read's edge) must split
// as the byte-by-byte rule does, and so must every line after it.
TEST(LineTable, LongRunsOfOneLengthSplitAsTheByteByByteRule)
{
    const std::string line = std::string(243, 'M') + "\x93";
    std::string clean;
    for (int i = 0; i < 3000; ++i) clean += line + "\r\n";  // about three reads' worth
    std::vector<std::string> texts{clean, clean.substr(1), clean + "tail"};
    const std::string puts[] = {"\t", "\r", "\n", "\n\r", std::string(1, '\0'), "\x0c"};
    for (std::size_t at : {std::size_t{0}, std::size_t{244}, std::size_t{245}, std::size_t{246} * 63 + 10,
                           std::size_t{246} * 64 + 244, std::size_t{262144}, std::size_t{246} * 2999 + 100})
        for (const std::string& put : puts) {
            std::string t = clean;
            t.replace(at, put.size(), put);
            texts.push_back(t);
        }
    for (std::size_t at : {std::size_t{246} * 100 + 7, std::size_t{246} * 1500}) {
        texts.push_back(std::string(clean).erase(at, 1));   // one line a byte shorter
        texts.push_back(std::string(clean).insert(at, "+"));  // one a byte longer
    }
    TempFolder dir;
    LineTable table;
    for (SplitPath path : RunnablePaths()) {
        const ForcedPath forced(path);
        SCOPED_TRACE(static_cast<int>(path));
        for (const std::string& text : texts) {
            const Lines expected = SplitByteByByte(text);
            dir.Write("ZELKDB1.TXT", text);
            table.Load(dir.File("ZELKDB1.TXT"));
            ASSERT_EQ(Copied(table), expected) << text.size();
            std::vector<std::string_view> views;
            ASSERT_TRUE(SplitLineViews(text, LineEnds::Program, views));
            ASSERT_EQ(Lines(views.begin(), views.end()), expected) << text.size();
        }
    }
}

// A file too large for the table's 32-bit spans is refused before any of it is read.
TEST(LineTable, RefusesAFileTooLargeForItsSpans)
{
    TempFolder dir;
    const std::string path = dir.File("HUGE.TXT");
    dir.Write("HUGE.TXT", "");
    ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(MaxSplitBytes) + 1), 0);  // sparse: no disk used
    try {
        ReadLineTable(path);
        FAIL() << "a file past the spans' reach was read";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::ReadFailed);
        EXPECT_EQ(e.path(), path);
    }
}

// A large file arrives in many reads, each split as it comes: the lines must be those of the whole bytes
// split at once, a CR LF across two reads included, and a limit must stop the read cleanly.
TEST(LineTable, ALargeFileReadsToTheSameLinesAsItsBytesSplitWhole)
{
    std::string text;
    const char* const ends[] = {"\r\n", "\r", "\n", "\r\n\r\n"};
    for (std::size_t i = 0; text.size() < (std::size_t{3} << 20) + 12345; ++i)
        text += std::string(100 + i * 7 % 300, static_cast<char>('A' + i % 26)) + "\x93" + ends[i % 4];
    for (std::size_t at : {std::size_t{256} << 10, std::size_t{1} << 20, std::size_t{2} << 20}) {
        text[at - 1] = '\r';
        text[at] = '\n';
    }
    text += "no end";
    TempFolder dir;
    dir.Write("BIG.TXT", text);
    std::vector<std::string_view> whole;
    ASSERT_TRUE(SplitLineViews(text, LineEnds::Program, whole));
    ASSERT_LT(whole.size(), MaxLines);

    LineTable table;
    std::vector<std::size_t> firsts;
    for (int pass = 0; pass < 3; ++pass) {  // the table's buffer reused
        firsts.clear();
        table.Load(dir.File("BIG.TXT"), LineEnds::Program, MaxLines, [&](std::size_t first) { firsts.push_back(first); });
        EXPECT_EQ(table.Bytes(), text);
        ASSERT_EQ(table.Views(), whole);
        ASSERT_FALSE(firsts.empty());
        EXPECT_EQ(firsts.front(), 0u);
        EXPECT_TRUE(std::is_sorted(firsts.begin(), firsts.end()));
    }
    try {
        table.Load(dir.File("BIG.TXT"), LineEnds::Program, whole.size() / 3);
        FAIL() << "the limit was passed";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
        EXPECT_TRUE(table.empty());
    }
    EXPECT_EQ(ReadLineTable(dir.File("BIG.TXT")).size(), whole.size());
}

TEST(LineTable, RefusesMoreLinesThanAllowedAndReadsMissingFilesAsEmptyOnlyWhenAsked)
{
    TempFolder dir;
    dir.Write("F.TXT", "A\r\nB\r\n");
    EXPECT_EQ(ReadLineTable(dir.File("F.TXT"), LineEnds::Program, 2).size(), 2u);
    dir.Write("F.TXT", "A\r\nB\r\nC");
    try {
        ReadLineTable(dir.File("F.TXT"), LineEnds::Program, 2);
        FAIL() << "a third line was held";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
        EXPECT_EQ(e.path(), dir.File("F.TXT"));
    }
    EXPECT_TRUE(ReadLineTableOrEmpty(dir.File("NONE.TXT")).empty());
    EXPECT_THROW(ReadLineTable(dir.File("NONE.TXT")), FileError);
    EXPECT_THROW(ReadLineTableOrEmpty(dir.File("NOFOLDER/NONE.TXT")), FileError);
    EXPECT_THROW(ReadLineTableOrEmpty(dir.Path()), FileError);  // a folder is no file
}

TEST(LineTable, WritesEachLineWithCrLfAndTheSharedTableReusesItsStrings)
{
    TempFolder dir;
    // A table of CR LF lines is written as its bytes; any other end, or none, makes it be joined.
    const std::pair<std::string, std::string> cases[] = {
        {"K1LONGERLINE\rK2\nSAME\r\n\x93Q\x94\r\n", "K1LONGERLINE\r\nK2\r\nSAME\r\n\x93Q\x94\r\n"},
        {"K1\r\n\r\nK2\r\n", "K1\r\n\r\nK2\r\n"},
        {"K1\r\nK2", "K1\r\nK2\r\n"},
        {"K1\r\n\n", "K1\r\n\r\n"},
        {"", ""},
    };
    for (const auto& [bytes, written] : cases) {
        dir.Write("ZELKDB2.TXT", bytes);
        LineTable table = ReadLineTable(dir.File("ZELKDB2.TXT"));
        WriteLineTable(dir.File("OUT.TXT"), table);
        EXPECT_EQ(dir.Read("OUT.TXT"), written) << testing::PrintToString(bytes);
        FileBuffer joined;
        EXPECT_EQ(JoinCrLfInto(joined, table), written) << testing::PrintToString(bytes);
    }
    WriteLineViews(dir.File("OUT.TXT"), {});
    EXPECT_EQ(dir.Read("OUT.TXT"), "");
    dir.Write("ZELKDB2.TXT", "K1LONGERLINE\rK2\nSAME\r\n\x93Q\x94\r\n");

    Module1 m(dir.Path());
    m.FilePath = dir.File("ZELKDB2.TXT");
    m.ReadLines();
    dir.Write("ZELKDB2.TXT", "K9\r\n");  // a shorter line into a string that held a longer one
    m.ReadLines();
    ASSERT_EQ(m.LineCount, 1);
    EXPECT_EQ(m.Lines[1], "K9");
    EXPECT_EQ(Lines(m.Table().begin(), m.Table().end()), Lines{"K9"});
}

namespace {

// n bytes of whole lines of at most 14 bytes.
std::string WholeLines(std::size_t n)
{
    const std::string unit = "0123456789AB\r\n";
    std::string out;
    const std::size_t head = n % unit.size();
    if (head == 1) out = "\n";
    else if (head > 1) out = std::string(head - 2, 'h') + "\r\n";
    while (out.size() < n) out += unit;
    return out;
}

// What the whole file's read and check say of a member file: "" when they take it.
std::string WholeFileVerdict(const std::string& path)
{
    try {
        CheckMemberLines(path, ReadLineTable(path));
        return "";
    } catch (const FileError& e) {
        return std::to_string(static_cast<int>(e.kind())) + " " + e.detail();
    }
}

}  // namespace

// The check a part at a time says what the whole file's read and check say, whatever falls across the
// boundary between two parts: a CR LF, a line too long, a NUL byte, the 20000th line, a last line of one byte.
TEST(LineTable, AMemberFileCheckedInPartsIsRefusedAsWhenReadWhole)
{
    constexpr std::size_t Part = std::size_t{256} << 10;
    TempFolder dir;
    const std::string path = dir.File("ZELKDB3.TXT");
    std::vector<std::string> files;
    for (const std::string& across : {std::string("\r\n"), std::string("\r"), std::string("\n"), std::string("\r\r\n"),
                                     std::string(400, 'L'), std::string(398, 'L'), std::string("x\0y", 3),
                                     std::string(1, '\0')}) {
        for (std::size_t at = Part - 3; at <= Part + 3; ++at) {
            files.push_back(WholeLines(at - 1) + "a" + across + "b\r\nEND");
            files.push_back(WholeLines(at - 1) + "a" + across);  // the file ends with it
        }
    }
    // A last line of a single byte, last in the first part or alone in the second, with and without its end.
    for (const std::string& last : {std::string(1, '\0'), std::string("\0\r\n", 3), std::string("\0\r", 2),
                                    std::string("x"), std::string("x\r\n")})
        for (std::size_t at = Part - 3; at <= Part + 3; ++at) files.push_back(WholeLines(at) + last);
    // 20000 and 20001 lines, a CR LF across the boundary and the last line with and without its end, also
    // as a single byte.
    const std::string head = WholeLines(Part - 1) + "\r\n";
    const std::size_t headLines = SplitByteByByte(head).size();
    for (std::size_t lines : {MaxLines, MaxLines + 1}) {
        std::string more;
        for (std::size_t k = headLines; k < lines; ++k) more += "0123456789AB\r\n";
        files.push_back(head + more);
        files.push_back(head + more.substr(0, more.size() - 2));
        files.push_back(head + more.substr(0, more.size() - 14) + "x");
        files.push_back(head + more.substr(0, more.size() - 14) + "x\r\n");
    }
    std::size_t refused = 0;
    for (const std::string& bytes : files) {
        dir.Write("ZELKDB3.TXT", bytes);
        std::string parts;
        try {
            CheckMemberFile(path);
        } catch (const FileError& e) {
            parts = std::to_string(static_cast<int>(e.kind())) + " " + e.detail();
            EXPECT_EQ(e.path(), path);
        }
        ASSERT_EQ(parts, WholeFileVerdict(path)) << "at " << bytes.size();
        refused += !parts.empty();
    }
    // The lines of 401 and 402 bytes, "x\0y" and the NUL; the single NUL byte three ways; 20001 lines four ways.
    EXPECT_EQ(refused, 2 * 7 * 3 + 7 * 3 + 4u);
    dir.Write("ZELKDB3.TXT", "");
    EXPECT_NO_THROW(CheckMemberFile(path));
    std::remove(path.c_str());
    EXPECT_THROW(CheckMemberFile(path), FileError);
}
