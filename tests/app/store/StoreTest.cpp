/*
 * Tests Module1's member-file store and the helpers around it. The store side covers choosing a
 * member file from the first character of KeyCall, reading and rewriting the line table with CR LF
 * ends, appending, the 20000-line cap, and the failure kinds carried by FileError. Further tests
 * check date-box forms, fixed-column reads of member lines, case and code-page conversion, and the
 * thirteen-line ZELK.CFG. The last group covers the whole-file readers, which refuse non-regular
 * files and program files past the size cap. Each file test works in its own TempFolder.
 */
#include "store/Config.h"
#include "store/Date.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "db/Module1.h"
#include "store/Text.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <QDir>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelk;
using zelk::testkit::TempFolder;

TEST(MemberStore, PicksTheMemberFileByTheExactFirstCharacter)
{
    // Each pair is a call and the member file it must pick. A leading digit, a lower-case letter
    // and an empty call all fall to file 5, so only the exact upper-case letters shown reach files
    // 1 to 4.
    const std::pair<const char*, int> cases[] = {{"AA1AA", 1}, {"K1ABC", 2}, {"N2XYZ", 3}, {"W1AW", 4},
                                                 {"VE3ABC", 5}, {"9A1A", 5},  {"aa1aa", 5}, {"", 5}};
    Module1 m("/data");
    for (auto [call, file] : cases) {
        m.KeyCall = call;
        m.PickMemberFile();
        // The path is the folder given to Module1 joined with ZELKDB<n>.TXT, so "W1AW" gives
        // /data/ZELKDB4.TXT.
        EXPECT_EQ(m.FilePath, "/data/ZELKDB" + std::to_string(file) + ".TXT") << call;
    }
}

TEST(MemberStore, ReadsAndWritesTheLineTable)
{
    TempFolder dir;
    dir.Write("ZELKDB4.TXT", "W1AW\r\nW2XX\rW3YY\nW4ZZ");  // CR LF, CR and a lone LF each end a line
    Module1 m(dir.Path());
    m.KeyCall = "W1AW";
    m.PickMemberFile();
    // LineIndex is preset to show that reading leaves it alone while writing resets it.
    m.LineIndex = 7;
    m.ReadLines();
    // Lines are indexed from 1, so four lines fill Lines[1] to Lines[4]. The last line has no end
    // of line and is still kept.
    ASSERT_EQ(m.LineCount, 4);
    EXPECT_EQ(m.Lines[3], "W3YY");
    EXPECT_EQ(m.Lines[4], "W4ZZ");
    EXPECT_EQ(m.LineIndex, 7);
    m.WriteLines();
    // Writing sets LineIndex to LineCount + 1 (4 + 1 = 5) and ends every line with CR LF, the
    // unended last line included.
    EXPECT_EQ(m.LineIndex, 5);
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), "W1AW\r\nW2XX\r\nW3YY\r\nW4ZZ\r\n");

    // With LineCount 0 the file is truncated to nothing and LineIndex becomes 1. Reading an empty
    // file then gives no lines rather than an error.
    m.LineCount = 0;
    m.WriteLines();
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), "");
    EXPECT_EQ(m.LineIndex, 1);
    m.ReadLines();
    EXPECT_EQ(m.LineCount, 0);
}

TEST(MemberStore, AppendCreatesAMissingFile)
{
    TempFolder dir;
    Module1 m(dir.Path());
    // FilePath is set directly instead of through PickMemberFile, so the file does not exist at
    // the first append.
    m.FilePath = dir.File("ZELKDB2.TXT");
    m.LineCount = 1;
    m.Lines[1] = "K1ABC";
    // AppendLine adds only Lines[LineCount]: the first call creates the file holding K1ABC, and
    // the second adds K2DEF after it.
    m.AppendLine();
    m.Lines[2] = "K2DEF";
    m.LineCount = 2;
    m.AppendLine();
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), "K1ABC\r\nK2DEF\r\n");
}

TEST(MemberStore, HoldsTwentyThousandLinesAndRefusesMore)
{
    TempFolder dir;
    std::string bytes;
    // 20000 lines, each ending CR LF, fill the table exactly to its cap.
    for (int i = 0; i < 20000; ++i) bytes += "L\r\n";
    dir.Write("ZELKDB1.TXT", bytes);
    Module1 m(dir.Path());
    m.FilePath = dir.File("ZELKDB1.TXT");
    m.ReadLines();
    EXPECT_EQ(m.LineCount, 20000);

    dir.Write("ZELKDB1.TXT", bytes + "ONE MORE");
    try {
        m.ReadLines();
        FAIL() << "line 20001 was held";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
    }
}

TEST(MemberStore, MissingFilesFailWithTheirKind)
{
    TempFolder dir;
    Module1 m(dir.Path());
    // A missing file in an existing folder fails with NotFound.
    m.FilePath = dir.File("ZELKDB3.TXT");
    try {
        m.ReadLines();
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::NotFound);
    }
    // A missing folder fails with PathNotFound instead.
    m.FilePath = dir.File("NOFOLDER/ZELKDB3.TXT");
    try {
        m.ReadLines();
        FAIL();
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::PathNotFound);
    }
    // ReadTextLinesOrEmpty turns the missing file into an empty list instead of throwing.
    EXPECT_TRUE(ReadTextLinesOrEmpty(dir.File("ZELKDB3.TXT")).empty());
}

TEST(MemberStore, FindsFilesWhateverTheLetterCase)
{
    TempFolder dir;
    // Only a lower-case name exists on disk, so the lookup must match it case-insensitively and
    // return the name as stored.
    dir.Write("zelkdb2.txt", "K1ABC\r\n");
    Module1 m(dir.Path());
    m.KeyCall = "K1ABC";
    m.PickMemberFile();
    EXPECT_EQ(m.FilePath, dir.File("zelkdb2.txt"));
    // When no file matches, FindFile returns the requested name inside the folder.
    EXPECT_EQ(FindFile(dir.Path(), "ZELKDB1.TXT"), dir.File("ZELKDB1.TXT"));  // new files get the name as given
}

TEST(MemberStore, AtomicRewriteLeavesTheOldFileWholeWhenTheWriteFails)
{
    TempFolder dir;
    dir.Write("ZELKDB4.TXT", "W1AW\r\n");
    // A file-size limit makes the write itself fail part-way, as a full disk would.
    struct rlimit old {};
    // The current limit is saved first so that it can be restored once the write has failed.
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // SIGXFSZ is ignored so that passing the limit makes the write return an error instead of
    // ending the process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // 1000 lines of 244 bytes plus CR LF come to 246000 bytes, far past the 4096-byte limit.
    std::vector<std::string> big(1000, std::string(244, 'X'));
    EXPECT_THROW(WriteTextLines(dir.File("ZELKDB4.TXT"), big), FileError);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // The old content survives the failed rewrite.
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), "W1AW\r\n");
    // Only the target file is left in the folder, so nothing partial remains beside it.
    EXPECT_EQ(QDir(QString::fromStdString(dir.Path())).entryList(QDir::Files), QStringList{"ZELKDB4.TXT"});
    // A rewrite into a folder that does not exist also throws FileError.
    EXPECT_THROW(WriteTextLines(dir.File("NOFOLDER/ZELKDB4.TXT"), {"X"}), FileError);
}

TEST(Dates, TheTwoDigitYearFormNamesADayOf20YY)
{
    // Each box pairs a text with its validity. The year is read as 20YY, so 02-29-00 and 02-29-24
    // are leap days while 02-29-23 is not. Any other length, separator or a trailing blank fails.
    const std::pair<const char*, bool> boxes[] = {
        {"05-20-15", true},  {"12-31-99", true},  {"01-01-00", true},   {"02-29-24", true},  {"02-29-00", true},
        {"02-29-23", false}, {"02-30-15", false}, {"04-31-15", false},  {"13-01-15", false}, {"00-10-15", false},
        {"01-00-15", false}, {"5-20-15", false},  {"5-20-215", false},  {"05-20-2015", false}, {"05/20/15", false},
        {"05-20-1a", false}, {"  -  -  ", false}, {"", false},          {"05-20-15 ", false}};
    for (auto [box, valid] : boxes) EXPECT_EQ(IsMmDdYyDate(box), valid) << box;
}

// The aid and the two pages' date boxes cut a year of 2000-2099 by this: only the form and the year are asked.
TEST(Dates, AFourDigitYearOf20YYHasATwoDigitForm)
{
    // Only the shape and the year range 2000-2099 are checked, so 02-30-2015 still cuts to
    // 02-30-15. A two-digit input, a fifth year digit or another separator gives nothing.
    const std::pair<const char*, const char*> dates[] = {
        {"05-20-2015", "05-20-15"}, {"01-01-2000", "01-01-00"}, {"12-31-2099", "12-31-99"}, {"02-30-2015", "02-30-15"},
        {"05-20-2100", nullptr},    {"05-20-1999", nullptr},    {"05-20-3015", nullptr},    {"05-20-20a5", nullptr},
        {"05/20/2015", nullptr},    {"5-20-2015", nullptr},     {"05-20-20155", nullptr},   {"05-20-15", nullptr},
        {"0a-20-2015", nullptr},    {"05-2a-2015", nullptr},    {"05-20/2015", nullptr},    {"", nullptr}};
    // An empty result is compared as "none", so the cases with and without a result share one
    // check.
    for (auto [date, cut] : dates) EXPECT_EQ(InTwoDigitYearForm(date).value_or("none"), cut ? cut : "none") << date;
}

TEST(MemberLine, ColumnsReadShortLinesAsBlankPadded)
{
    testkit::MemberFields fields{.call = "W1AW", .number = "0123H", .dessaneX8 = "010124", .halvern = "020224"};
    // The line is cut at 232 characters, before the dessaneX8 and halvern columns, so Get returns
    // blanks for them although fields were given.
    fields.width = 232;
    std::string line = testkit::MemberLineOf(fields);
    EXPECT_EQ(line.size(), 232u);
    EXPECT_EQ(Get(line, member::DessaneX8Date), "      ");
    EXPECT_EQ(Get(line, member::HalvernDate), "      ");
    // The call column is 11 characters wide, so "W1AW" comes back padded with seven blanks.
    EXPECT_EQ(Get(line, member::Call), "W1AW       ");
    // BareNumber turns 0123H into 0123.
    EXPECT_EQ(BareNumber(Get(line, member::Number)), "0123");
    // ShowBandDate puts dashes into a six-digit date, so 061524 becomes 06-15-24.
    EXPECT_EQ(ShowBandDate("061524"), "06-15-24");
}

TEST(Text, UpperCasesAndConvertsWindows1252)
{
    // Upper works on single-byte Windows-1252 text, so bytes above 127 are upper-cased too, not
    // just ASCII.
    EXPECT_EQ(Upper("w1aw \xe9\xff\x9a"), "W1AW \xc9\x9f\x8a");
    EXPECT_EQ(Cp1252FromUtf16(u"\u00d8K \u20ac \u4e2d"), "\xd8K \x80 ?");
    EXPECT_EQ(Utf16From1252("\x80\xd8"), u"\u20ac\u00d8");
}

TEST(Config, ReadsEachValueFromItsOwnLine)
{
    TempFolder dir;
    // Blanks around the call are trimmed but kept in the name and address. The empty sixth line
    // leaves MyDessaneDate empty. The rig name loses its quotes and everything after the comma.
    dir.WriteLines("ZELK.CFG", {"  W1AW, X ", "0123", "John, Smith ", " 1 Main St, Town", "01-05-2007", "",
                                "\"K3\", rest", "com1", "02-02-2002", "Hex 4", "57600", "03-03-2003", "04-04-2004"});
    Module1 m(dir.Path());
    m.ReadConfig();
    EXPECT_EQ(m.MyCall, "W1AW, X");
    EXPECT_EQ(m.MyNumber, "0123");
    EXPECT_EQ(m.MyName, "John, Smith ");
    EXPECT_EQ(m.MyAddress, " 1 Main St, Town");
    EXPECT_EQ(m.MyValdorianDate, "01-05-2007");
    EXPECT_EQ(m.MyDessaneDate, "");
    EXPECT_EQ(m.RigName, "K3");
    EXPECT_EQ(m.ComPort, "com1");
    EXPECT_EQ(m.MyHalvernDate, "04-04-2004");
}

TEST(Config, AShortFileLeavesTheRestEmptyAndWritesThirteenLines)
{
    TempFolder dir;
    dir.WriteLines("ZELK.CFG", {"W1AW", "0123"});
    Module1 m(dir.Path());
    // A stale value shows that ReadConfig clears the fields the short file has no line for.
    m.MyHalvernDate = "left over";
    m.ReadConfig();
    EXPECT_EQ(m.MyNumber, "0123");
    EXPECT_EQ(m.MyHalvernDate, "");

    m.RigName = "K3";
    WriteConfigFile(dir.Path(), m);
    // Thirteen CR LF lines are written, blank where a value is empty, with RigName on the seventh.
    EXPECT_EQ(dir.Read("ZELK.CFG"), "W1AW\r\n0123\r\n\r\n\r\n\r\n\r\nK3\r\n\r\n\r\n\r\n\r\n\r\n\r\n");
}

namespace {
// Runs act and returns the kind of the FileError it throws. If nothing is thrown it records a
// failure and returns ReadFailed only so the caller gets a value.
FileError::Kind KindOf(const std::function<void()>& act)
{
    try {
        act();
    } catch (const FileError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "nothing was refused";
    return FileError::Kind::ReadFailed;
}

// Every whole-file read, as the member files, the roster lists and the logs are read.
const std::vector<std::pair<const char*, std::function<void(const std::string&)>>>& Reads()
{
    // Lists every whole-file reader so each SafeRead case runs them all on the same file. The log
    // form's size_t(-1) argument lets it return 2 * MaxLines lines further down.
    static const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> reads = {
        {"lines", [](const std::string& p) { ReadTextLines(p); }},
        {"line table of a log", [](const std::string& p) { ReadLineTable(p, LineEnds::Outside, std::size_t(-1)); }},
        {"bytes", [](const std::string& p) { ReadWholeFile(p); }},
        {"bytes into a buffer", [](const std::string& p) {
             FileBuffer buffer;
             ReadWholeFileInto(buffer, p);
         }},
    };
    return reads;
}
}  // namespace

// A named pipe with no writer held the read in its open for ever; a link to a device that never ends was
// read until memory ran out.
TEST(SafeRead, OnlyARegularFileIsRead)
{
    TempFolder dir;
    // The names of a member file and a roster list are reused, so the refusal is checked on names
    // the program actually reads.
    const std::string fifo = dir.File("ZELKDB1.TXT"), device = dir.File("ROSTER.TXT");
    // A FIFO with no writer would block in open.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // A link to /dev/zero never reaches end of file.
    ASSERT_EQ(::symlink("/dev/zero", device.c_str()), 0);
    for (const auto& [name, read] : Reads()) {
        FileError::Kind kind{};
        // The read must return with NotRegularFile instead of waiting on the FIFO.
        EXPECT_FALSE(testkit::WaitedOn({fifo}, [&] { kind = KindOf([&] { read(fifo); }); })) << name;
        EXPECT_EQ(kind, FileError::Kind::NotRegularFile) << name;
        try {
            read(device);
            ADD_FAILURE() << name << ": the device was read";
        } catch (const FileError& e) {
            // The message gives the link's own path, then the kind of file that was found.
            EXPECT_STREQ(e.what(), ("Not a regular file: " + device + " (a device)").c_str()) << name;
        }
    }
}

// A member file, ZELK.CFG and the run marker are refused past what a member file can hold before they
// are read; any other file is read whatever its size.
TEST(SafeRead, TheProgramsOwnFilesAreRefusedPastTheLargestMemberFile)
{
    EXPECT_EQ(MaxMemberFileBytes, 20000u * 402u);
    TempFolder dir;
    std::string full;
    for (std::size_t i = 0; i < MaxLines; ++i) full += std::string(LongestMemberLine, 'X') + "\r\n";
    // MaxLines lines of LongestMemberLine characters plus CR LF add up exactly to the cap, so full
    // sits right at the limit.
    ASSERT_EQ(full.size(), MaxMemberFileBytes);
    // Upper- and lower-case member names, the config file and the run marker are all held to the
    // cap.
    for (const char* name : {"ZELKDB3.TXT", "zelkdb5.txt", "ZELK.CFG", "ZELK.RESTORING"}) {
        dir.Write(name, full);
        EXPECT_EQ(ReadLineTable(dir.File(name)).size(), MaxLines) << name;
        // One byte over the cap makes every reader throw TooLarge.
        dir.Write(name, full + "X");
        for (const auto& [how, read] : Reads())
            EXPECT_EQ(KindOf([&] { read(dir.File(name)); }), FileError::Kind::TooLarge) << name << ", " << how;
    }
    // A log twice the cap is read whole by both readers, so the cap applies only to the program's
    // own file names.
    dir.Write("LOG.ADI", full + full);
    EXPECT_EQ(ReadWholeFile(dir.File("LOG.ADI")).size(), 2 * MaxMemberFileBytes);
    EXPECT_EQ(ReadLineTable(dir.File("LOG.ADI"), LineEnds::Outside, std::size_t(-1)).size(), 2 * MaxLines);
}
