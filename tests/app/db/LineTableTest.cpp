/*
 * Tests the line reading and writing helpers. ReadLineTable keeps a file's bytes in one buffer
 * with a view for each line, which ReadTextLines and SplitLines must match. A line limit and
 * missing files are reported through FileError, except when ReadLineTableOrEmpty is used for a
 * missing file. WriteLineViews writes views back with CR LF, and Module1 rereads its file into the
 * strings it already holds.
 */
#include "db/FileError.h"
#include "db/Files.h"
#include "db/Module1.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

using namespace zelk;
using zelk::testkit::TempFolder;

namespace {

using Lines = std::vector<std::string>;

// Copies the table's views into owned strings so they compare against a vector of expected lines.
std::vector<std::string> Copied(const LineTable& t) { return {t.begin(), t.end()}; }

}  // namespace

TEST(LineTable, SplitsAtEveryLineEndAsTheStringReaderDoes)
{
    struct Case {
        std::string bytes;
        Lines lines;  // by either rule: CR LF, CR or a lone LF ends a line
    };
    // A final line without an end still counts, and an empty file has no lines. For example,
    // "A\r\r\nB" gives "A", then an empty line ended by CR LF, then "B". Bytes such as NUL pass
    // through unchanged.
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
        // Both LineEnds rules must give the same lines, and the same bytes back, for every case.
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

TEST(LineTable, RefusesMoreLinesThanAllowedAndReadsMissingFilesAsEmptyOnlyWhenAsked)
{
    TempFolder dir;
    dir.Write("F.TXT", "A\r\nB\r\n");
    // Two lines fit a limit of 2. In the second file, "C" with no line end is a third line, so the
    // read throws TooManyLines carrying the path.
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
    // Only a missing file in an existing folder reads as empty; a missing folder, or a path naming
    // a folder, still throws.
    EXPECT_THROW(ReadLineTableOrEmpty(dir.File("NOFOLDER/NONE.TXT")), FileError);
    EXPECT_THROW(ReadLineTableOrEmpty(dir.Path()), FileError);  // a folder is no file
}

TEST(LineTable, WritesEachLineWithCrLfAndTheSharedTableReusesItsStrings)
{
    TempFolder dir;
    // Mixed CR, LF and CR LF ends are all written back as CR LF, with the non-ASCII bytes kept as
    // they are. An empty set of views writes an empty file.
    dir.Write("ZELKDB2.TXT", "K1LONGERLINE\rK2\nSAME\r\n\x93Q\x94\r\n");
    LineTable table = ReadLineTable(dir.File("ZELKDB2.TXT"));
    WriteLineViews(dir.File("OUT.TXT"), table.Lines());
    EXPECT_EQ(dir.Read("OUT.TXT"), "K1LONGERLINE\r\nK2\r\nSAME\r\n\x93Q\x94\r\n");
    WriteLineViews(dir.File("OUT.TXT"), {});
    EXPECT_EQ(dir.Read("OUT.TXT"), "");

    Module1 m(dir.Path());
    m.FilePath = dir.File("ZELKDB2.TXT");
    m.ReadLines();
    dir.Write("ZELKDB2.TXT", "K9\r\n");  // a shorter line into a string that held a longer one
    m.ReadLines();
    // After the reread only the new line remains: Lines is indexed from 1 and Table matches it.
    ASSERT_EQ(m.LineCount, 1);
    EXPECT_EQ(m.Lines[1], "K9");
    EXPECT_EQ(Lines(m.Table().begin(), m.Table().end()), Lines{"K9"});
}
