#include "OneByOne.h"
#include "store/FileError.h"
#include "store/Date.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/CabrilloLog.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using testkit::MemberFields;
using testkit::MemberLineOf;

namespace {

const std::string Qso = "QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     K1ABC         599 NH";
const std::string Member = MemberLineOf({.call = "K1ABC", .number = "0123V", .name = "JOHN", .qth = "BOSTON", .state = "MA"});

// The log line with its frequency field, mode or call replaced.
std::string QsoWith(const std::string& freq, const std::string& mode = "CW", const std::string& call = "K1ABC",
                    const std::string& date = "2012-03-15")
{
    std::string line = Qso;
    SetCol(line, 6, 5, freq);
    SetCol(line, 12, 2, mode);
    SetCol(line, 15, 10, date);
    SetCol(line, 56, 11, call);
    return line;
}

class CabrilloRunTest : public ::testing::Test {
protected:
    CabrilloResult Run(const std::vector<std::string>& log, CabrilloRun run = {})
    {
        folder.WriteLines("log.cbr", log);
        return RunCabrillo(folder.Path(), folder.File("log.cbr"), run);
    }
    testkit::TempFolder folder;
};

TEST_F(CabrilloRunTest, RecordsTheDateInTheBandColumnAndChangesNothingElse)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    const auto result = Run({"START-OF-LOG: 3.0", Qso, "END-OF-LOG:"});
    EXPECT_EQ(result.qsoCount, 1);
    EXPECT_EQ(result.lineCounter, 3);
    std::string expected = before;
    expected.replace(85, 6, "031512");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), expected);
    EXPECT_EQ(result.written, std::vector<std::string>{folder.File("ZELKDB2.TXT")});
}

TEST_F(CabrilloRunTest, BandByFrequencyFieldModeAndOwnCall)
{
    struct Case {
        std::string freq, mode, call;
        int column;  // 0: nothing recorded
    } cases[] = {
        {"10115", "CW", "K1ABC", 80},  {"14045", "CW", "K1ABC", 86}, {"14350", "CW", "K1ABC", 86},
        {" 1825", "CW", "K1ABC", 62},  {" 3550", "CW", "K1ABC", 68}, {" 7030", "CW", "K1ABC", 74},
        {" 5330", "CW", "K1ABC", 116}, {"50100", "CW", "K1ABC", 122}, {"18080", "CW", "K1ABC", 92},
        {"21050", "CW", "K1ABC", 98},  {"24900", "CW", "K1ABC", 104}, {"28050", "CW", "K1ABC", 110},
        {"14045", "cw", "K1ABC", 0},   {"14045", "PH", "K1ABC", 0},   {"14045", "CW", "K1OWN", 0},
    };
    for (const auto& c : cases) {
        const std::string own = MemberLineOf({.call = "K1OWN"});
        folder.WriteLines("ZELKDB2.TXT", {Member, own});
        CabrilloRun run;
        run.myCall = "K1OWN";
        const auto result = Run({QsoWith(c.freq, c.mode, c.call)}, run);
        const auto lines = folder.ReadLines("ZELKDB2.TXT");
        EXPECT_EQ(result.qsoCount, c.column ? 1 : 0) << c.freq << c.mode << c.call;
        EXPECT_EQ(lines, (std::vector<std::string>{
                             c.column ? [&] { std::string l = Member; SetCol(l, static_cast<std::size_t>(c.column), 6, "031512"); return l; }() : Member,
                             own}))
            << c.freq << c.mode << c.call;
    }
}

TEST_F(CabrilloRunTest, JoinDateTwoDigitYearKeysAndTheLastLineStands)
{
    struct Case {
        std::string joined;
        std::vector<std::string> dates;
        std::string stored;
        int count;
    } cases[] = {
        {"031512", {"2012-03-15"}, "031512", 1},
        {"031512", {"2012-03-14"}, "", 0},
        {"", {"2001-01-01"}, "010101", 1},
        {"010199", {"2012-03-15"}, "", 0},  // a 1999 join key is above every date of 2000 on
        {"", {"2012-07-01", "2012-05-01"}, "050112", 2},
    };
    for (const auto& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .joined = c.joined})});
        std::vector<std::string> log;
        for (const auto& d : c.dates) log.push_back(QsoWith("14045", "CW", "K1ABC", d));
        EXPECT_EQ(Run(log).qsoCount, c.count) << c.joined;
        EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 86, 6), PadRight(c.stored, 6)) << c.joined;
    }
}

// A VHF contest writes the band for 50 MHz and up: 6 m and 2 m have a column, no other designator has.
// A frequency is its band only within the band's kilohertz, so a microwave frequency dates no short-wave
// band; each band's first and last kilohertz and those just outside.
TEST_F(CabrilloRunTest, BandDesignatorsAndTheKilohertzOfEachBand)
{
    struct Case {
        std::string freq;
        int column;  // 0: no band
    } cases[] = {
        {"50", 122},      {"144", 128},     {"222", 0},       {"432", 0},       {"902", 0},       {"1.2G", 0},
        {"2.3G", 0},      {"3.4G", 0},      {"5.7G", 0},      {"10G", 0},       {"24G", 0},       {"47G", 0},
        {"LIGHT", 0},     {"10368000", 0},  {"24192000", 0},  {"1296000", 0},   {"5760000", 0},   {"28014.5", 0},
        {"999", 0},       {"1000", 62},     {"1999", 62},     {"2000", 0},      {"2999", 0},      {"3000", 68},
        {"3999", 68},     {"4000", 0},      {"4999", 0},      {"5000", 116},    {"5999", 116},    {"6000", 0},
        {"6999", 0},      {"7000", 74},     {"7999", 74},     {"8000", 0},      {"9999", 0},      {"10000", 80},
        {"10999", 80},    {"11000", 0},     {"13999", 0},     {"14000", 86},    {"14410", 86},    {"14999", 86},
        {"15000", 0},     {"17999", 0},     {"18000", 92},    {"18999", 92},    {"19000", 0},     {"20999", 0},
        {"21000", 98},    {"21999", 98},    {"22000", 0},     {"23999", 0},     {"24000", 104},   {"24999", 104},
        {"25000", 0},     {"27999", 0},     {"28000", 110},   {"28999", 110},   {"29000", 0},     {"49999", 0},
        {"50000", 122},   {"52999", 122},   {"53000", 0},     {"99999", 0},     {"100000", 0},    {"143999", 0},
        {"144000", 128},  {"147999", 128},  {"148000", 0},    {"999999", 0},    {"07030", 0},     {"500", 0},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const auto result = Run({PadRight("QSO: " + c.freq + " CW 2012-03-15 1200 W1XYZ 599 MA", 55) + "K1ABC"});
        EXPECT_EQ(result.qsoCount, c.column ? 1 : 0) << c.freq;
        EXPECT_EQ(result.skipped.Of(skip::NoBand), c.column ? 0 : 1) << c.freq;
        const std::string line = folder.ReadLines("ZELKDB2.TXT")[0];
        for (int b = 0; b < BandCount; ++b) {
            const auto col = static_cast<int>(BandColumns[static_cast<std::size_t>(b)]);
            EXPECT_EQ(Col(line, static_cast<std::size_t>(col), 6), col == c.column ? "031512" : "      ") << c.freq << " " << col;
        }
    }
}

// No CW contact names a member at the run's column: the column of the list at which the most CW lines
// name a member (the operator's own call not counted) is found for the message. The blanks before a call
// read it too, so of equals the lowest at which a matched call stands is named, else the lowest.
TEST_F(CabrilloRunTest, NoMatchFindsTheColumnWhereTheCallsStand)
{
    // K1ABC at 50-54, read from 45 (the blanks after "15" at 43-44) to 54.
    const std::string issueLine = "QSO: 28014 CW 2025-03-08 1216 W9ZZZ   599 15     K1ABC          599 11";
    // K1ABC at 60-64, read from 59 only: a field of 13 characters stands at 46-58.
    const std::string late = "QSO: 28014 CW 2025-03-08 1216 W9ZZZ   599 15 123456789ABCD K1ABC 599 11";
    // K1ABC at 49-53: a column earlier, as a field one character narrower before it leaves it.
    const std::string early = "QSO: 28014 CW 2025-03-08 1216 W9ZZZ   599 15    K1ABC           599 11";
    std::string ownAlone = issueLine;
    SetCol(ownAlone, 36, 14, "");
    std::string phone = issueLine;
    SetCol(phone, 12, 2, "PH");
    struct Case {
        const char* what;
        std::vector<std::string> log;
        std::string myCall;
        int column;
        long long matches;
    } cases[] = {
        {"call at column 50, also read from the blanks before it", {issueLine}, "", 50, 1},
        {"own call at 31 is no member worked", {issueLine, issueLine}, "W9ZZZ", 50, 2},
        {"own call alone in its eleven columns", {ownAlone, ownAlone}, "W9ZZZ", 50, 2},
        {"single blanks", {"QSO: 28023 CW 2025-03-08 2058 N0LMQ 599 4 K1ABC 599 12 0"}, "", 43, 1},
        // The run's column 56 reads the "599" at 76-78 from the blanks before it.
        {"a member at the last column",
         {PadRight(PadRight(issueLine.substr(0, 44), 75) + "599", 79) + "K1ABC 599 11"}, "", 80, 1},
        {"the most matches", {late, issueLine, issueLine}, "", 50, 2},
        {"the lowest of equals", {late, issueLine}, "", 50, 1},
        {"calls a column apart", {issueLine, early}, "", 49, 2},
        // Column 44 is the second line's first character and the first line's blank before its call.
        {"single blanks on two bands", {"QSO: 14025 CW 2019-05-01 1200 W9ZZZ 599 001 K1ABC 599 002",
                                        "QSO: 7030 CW 2019-05-02 1300 W9ZZZ 599 003 K1ABC 599 004"}, "", 44, 2},
        {"a call past the last column, read from the blanks before it",
         {PadRight(PadRight(issueLine.substr(0, 44), 57) + "599", 80) + "K1ABC 599 11"}, "", 61, 1},
        {"a phone line is no CW line", {phone, std::string(issueLine).replace(49, 5, "K9NON")}, "", 0, 0},
        {"no column", {std::string(issueLine).replace(49, 5, "K9NON")}, "", 0, 0},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        // The operator's call, at the sent call's column, is a member only when it is the own call.
        folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = c.myCall.empty() ? "W9OTHER" : "W9ZZZ"})});
        const auto result = Run(c.log, CabrilloRun{.callColumn = 56, .myCall = c.myCall});
        ASSERT_TRUE(NoCallMatched(result)) << c.what;
        EXPECT_EQ(result.otherColumn, c.column) << c.what;
        EXPECT_EQ(result.otherColumnMatches, c.matches) << c.what;
        const std::string first = "None of the " + std::to_string(result.cwQsos) +
                                  (result.cwQsos == 1 ? " CW QSO line" : " CW QSO lines") +
                                  " read matched a member with the call at column 56.";
        EXPECT_EQ(NoCallMatchedText(result, 56),
                  c.column ? first + " At column " + std::to_string(c.column) + ", " + std::to_string(c.matches) +
                                 (c.matches == 1 ? " CW QSO line names" : " CW QSO lines name") +
                                 " a member: choose \"For any Cabrillo file:\" and column " + std::to_string(c.column) + "."
                           : first + " No CW QSO line names a member at any other column from 31 to 80 either.")
            << c.what;
    }
    // One line is told as one.
    const auto one = Run({issueLine}, CabrilloRun{.callColumn = 56});
    EXPECT_EQ(NoCallMatchedText(one, 56),
              "None of the 1 CW QSO line read matched a member with the call at column 56. At column 50, 1 CW QSO line "
              "names a member: choose \"For any Cabrillo file:\" and column 50.");
}

// Frequency, mode and date are the fields after "QSO:", whatever their widths; the call stays at the
// layout's column.
TEST_F(CabrilloRunTest, FieldsOfOtherWidthsAreRead)
{
    struct Case {
        const char* what;
        std::string line;
        int callColumn;
        std::size_t column;  // the band's column; 0: nothing recorded
        const char* stored;
    } cases[] = {
        {"seven-wide frequency", "QSO:   28010 CW 2025-03-08 1224 ZW8T          599  11   K1ABC         599  20", 57,
         110, "030825"},
        {"frequency flush left", PadRight("QSO: 7030  CW 2012-03-15 1200 W1XYZ 599 MA", 55) + "K1ABC", 56, 74, "031512"},
        {"six-digit frequency", PadRight("QSO: 144050 CW 2012-03-15 1200 W1XYZ 599 MA", 55) + "K1ABC", 56, 128, "031512"},
        {"band designator", PadRight("QSO:    432 CW 2012-03-15 1200 W1XYZ 599 MA", 55) + "K1ABC", 56, 0, nullptr},
        {"mode wider than its column", "QSO: 14045 CW/Digital 2012-03-15 1200 W1XYZ 599 K1ABC", 50, 0, nullptr},
        {"led by a byte-order mark", "\xEF\xBB\xBF" + PadRight("QSO: 14045 CW 2012-03-15 1200 W1XYZ 599 MA", 55) + "K1ABC",
         56, 86, "031512"},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const auto result = Run({c.line}, CabrilloRun{.callColumn = c.callColumn});
        EXPECT_EQ(result.qsoCount, c.stored ? 1 : 0) << c.what;
        // A band designator in the frequency field names no band, and is told.
        EXPECT_EQ(result.skipped.Total(), result.skipped.Of(skip::NoBand)) << c.what;
        EXPECT_EQ(result.skipped.Of(skip::NoBand), std::string(c.what) == "band designator" ? 1 : 0) << c.what;
        const std::string line = folder.ReadLines("ZELKDB2.TXT")[0];
        for (int b = 0; b < BandCount; ++b) {
            const std::size_t col = BandColumns[static_cast<std::size_t>(b)];
            EXPECT_EQ(Col(line, col, 6), col == c.column ? c.stored : "      ") << c.what << col;
        }
    }
}

// The worked call is the whole blank-separated field that holds the call column, or the field after the
// blanks the column falls on, kept to the eleven call columns: a log whose fields are separated by single
// blanks names its member wherever the column falls within the call or the blanks before it.
TEST(CabrilloCallAt, TheFieldThatHoldsTheColumn)
{
    // Columns: N0LMQ 31-35, 599 37-39, 4 41, K1ABC 43-47, 599 49-51, 12 53-54, 0 56 (the last).
    const std::string singleBlanks = "QSO: 28023 CW 2025-03-08 2058 N0LMQ 599 4 K1ABC 599 12 0";
    // W1XYZ 31-35, blanks 36-44, 599 45-47, MA 49-50, blanks 51-55, K1ABC 56-60, blanks 61-69, 599 70-72.
    const std::string aligned = Qso;
    struct Case {
        const char* what;
        std::string line;
        int column;
        const char* call;
    } cases[] = {
        {"the field's first character", singleBlanks, 43, "K1ABC      "},
        {"inside the field", singleBlanks, 44, "K1ABC      "},
        {"the field's last character", singleBlanks, 47, "K1ABC      "},
        {"the single blank before it", singleBlanks, 42, "K1ABC      "},
        {"the blank after it reads the next field", singleBlanks, 48, "599        "},
        {"a one-character field", singleBlanks, 41, "4          "},
        {"the line's last character", singleBlanks, 56, "0          "},
        {"just past the line's end", singleBlanks, 57, "           "},
        {"far past the line's end", singleBlanks, 200, "           "},
        {"trailing blanks at the line's end", singleBlanks + "   ", 57, "           "},
        {"the last trailing blank", singleBlanks + "   ", 59, "           "},
        {"aligned, at the call", aligned, 56, "K1ABC      "},
        {"aligned, the first of the blanks before it", aligned, 51, "K1ABC      "},
        {"aligned, the last of the blanks before it", aligned, 55, "K1ABC      "},
        {"aligned, the call's last character", aligned, 60, "K1ABC      "},
        {"aligned, the blanks after it", aligned, 61, "599        "},
        {"eleven long, from its last character", "QSO: 14045 CW 2012-03-15 1200 W1XYZ 599 K1ABC/QRPXY 599", 51,
         "K1ABC/QRPXY"},
        {"ten long", "QSO: 14045 CW 2012-03-15 1200 W1XYZ 599 K1ABC/QRPX 599", 45, "K1ABC/QRPX "},
        {"twelve long keeps its first eleven", "QSO: 14045 CW 2012-03-15 1200 W1XYZ 599 K1ABC/QRPXYZ 599", 52,
         "K1ABC/QRPXY"},
        {"the line ends in the call", "QSO: 14045 CW 2012-03-15 1200 W1XYZ 599 K1A", 43, "K1A        "},
        // The fields are blank-separated, as the frequency, mode and date are read: a tab is part of one.
        {"a tab inside a field", "QSO: 14045 CW 2012-03-15 1200 W1XYZ 599\tK1ABC 599", 41, "599\tK1ABC  "},
        // Only a column before any the page offers can fall in the tag; it names no member.
        {"the tag's first character", singleBlanks, 1, "QSO:       "},
        {"the tag's colon", singleBlanks, 4, "QSO:       "},
        {"the blank after the tag", singleBlanks, 5, "28023      "},
        {"no column", singleBlanks, 0, "           "},
        {"before the first column", singleBlanks, -3, "           "},
        {"an empty record", "", 1, "           "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallAt(c.line, c.column), c.call) << c.what;
        EXPECT_EQ(ParseCabrilloQso(c.line, c.column).call, c.call) << c.what;
    }
}

// A log of more than one band writes frequencies of four and five digits, and serial numbers grow past 999:
// the call moves by a column, and each column within it reads every line's call.
TEST_F(CabrilloRunTest, CallsMovedByAColumnAreAllRead)
{
    const std::vector<std::string> multiBand = {"QSO: 14025 CW 2019-05-01 1200 AA1AA 599 001 W1XYZ 599 002",
                                                "QSO: 7030 CW 2019-05-02 1300 AA1AA 599 003 N2QQ 599 004"};
    const std::vector<std::string> serials = {"QSO: 14025 CW 2019-05-01 1200 AA1AA 599 999 W1XYZ 599 002",
                                              "QSO: 7030 CW 2019-05-02 1300 AA1AA 599 1000 N2QQ 599 004"};
    for (const auto* log : {&multiBand, &serials}) {
        for (int column : {44, 45}) {
            // W1XYZ and N2QQ are in different member files.
            ASSERT_NE(MemberFileNumber("W1XYZ"), MemberFileNumber("N2QQ"));
            folder.WriteLines(MemberFileName(MemberFileNumber("W1XYZ")), {MemberLineOf({.call = "W1XYZ"})});
            folder.WriteLines(MemberFileName(MemberFileNumber("N2QQ")), {MemberLineOf({.call = "N2QQ"})});
            const auto result = Run(*log, CabrilloRun{.callColumn = column, .myCall = "AA1AA"});
            EXPECT_EQ(result.qsoCount, 2) << (*log)[1] << " at " << column;
            EXPECT_EQ(result.cwMatched, 2) << (*log)[1] << " at " << column;
            EXPECT_EQ(Col(folder.ReadLines(MemberFileName(MemberFileNumber("W1XYZ")))[0], 86, 6), "050119")
                << (*log)[1] << " at " << column;
            EXPECT_EQ(Col(folder.ReadLines(MemberFileName(MemberFileNumber("N2QQ")))[0], 74, 6), "050219")
                << (*log)[1] << " at " << column;
        }
    }

    folder.WriteLines("ZELKDB2.TXT", {Member});
    const auto result = Run(
        {"START-OF-LOG: 3.0", "QSO: 28023 CW 2025-03-08 2058 N0LMQ 599 4 K1ABC 599 12 0", "END-OF-LOG:"},
        CabrilloRun{.callColumn = 43});
    EXPECT_EQ(result.qsoCount, 1);
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 110, 6), "030825");
}

// A line laid out as the template reads as the columns 6-10, 12-13 and 15-24 read it, and its call, which
// begins at column 56, as the field beginning there; the template's sample whose call begins one column
// later reads it from the blank before it.
TEST(CabrilloTemplateLines, ReadTheirFieldsAtTheTemplatesColumns)
{
    const std::string sample = "QSO:  3799 PH 1999-03-06 0711 HC8N           59  700    W1AW           59  CT     0";
    EXPECT_EQ(ParseCabrilloQso(sample, 56).call, "W1AW       ");
    std::vector<std::string> lines = {Qso, sample};
    for (const char* freq : {"10115", "14410", " 1825", " 3550", " 7030", " 5330", "50100", "   50", "  144"})
        for (const char* mode : {"CW", "cw", "PH"})
            for (const char* date : {"2012-03-15", "2012-02-30", "15-03-2012", "2012-3-15 ", "1999-12-31"})
                for (const char* call : {"K1ABC", "K1ABC/QRPXY", "9A1A"})
                    lines.push_back(QsoWith(freq, mode, call, date));
    for (const std::string& line : lines) {
        const CabrilloQso q = ParseCabrilloQso(line, 56);
        EXPECT_EQ(q.freq, Col(line, 6, 5)) << line;
        EXPECT_EQ(q.mode, Trim(Col(line, 12, 2))) << line;
        EXPECT_EQ(HasCabrilloDate(line), IsIsoDate(Col(line, 15, 10))) << line;
        if (HasCabrilloDate(line)) {
            EXPECT_EQ(q.date, Col(line, 20, 2) + Col(line, 23, 2) + Col(line, 17, 2)) << line;
        }
        if (line == sample) continue;
        const std::string call = Col(line, 56, 11);
        EXPECT_EQ(q.call, PadRight(call.substr(0, call.find(' ')), 11)) << line;
    }
}

TEST_F(CabrilloRunTest, RecordsLinesEndsCallsAndFileChoice)
{
    // A short member line is blank-filled to 244 columns when it gets its date.
    const std::string shortMember = "W9XYZ      0042 ANN";
    folder.WriteLines("ZELKDB4.TXT", {shortMember});
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "VE3AAA"}), MemberLineOf({.call = "k1abc"})});
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABCDEFGHI"})});
    // LF-only lines, a call ending its line, an over-long call, a call with a small first letter.
    const std::string log = "QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     W9XYZ\n" +
                            QsoWith(" 7030", "CW", "VE3AAA") + "\n" +
                            QsoWith("21050").substr(0, 55) + "K1ABCDEFGHIJK\n" + QsoWith("28050", "CW", "k1abc") +
                            "\rqso: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     VE3AAA";
    folder.Write("log.cbr", log);
    const auto result = RunCabrillo(folder.Path(), folder.File("log.cbr"), {});
    EXPECT_EQ(result.lineCounter, 5);
    EXPECT_EQ(result.qsoCount, 4);
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB4.TXT")[0], 86, 6), "031512");
    EXPECT_EQ(folder.ReadLines("ZELKDB4.TXT")[0].size(), 244u);
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB5.TXT")[0], 74, 6), "031512");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB5.TXT")[1], 110, 6), "031512");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 98, 6), "031512");
}

TEST_F(CabrilloRunTest, CommaFieldsAreRecordsOfTheirOwn)
{
    EXPECT_EQ(CommaFields("  a, \"b,c\" x,d"), (std::vector<std::string>{"a", "b,c", "d"}));
    EXPECT_EQ(CommaFields(""), std::vector<std::string>{""});
    folder.WriteLines("ZELKDB2.TXT", {Member});
    std::string atSixtyTwo = Qso;
    atSixtyTwo.insert(55, 6, ' ');
    const std::string twoInOne = "X," + atSixtyTwo;
    CabrilloRun naqp{.callColumn = 62, .records = CabrilloRecords::CommaFields};
    auto result = Run({twoInOne}, naqp);
    EXPECT_EQ(result.lineCounter, 2);
    EXPECT_EQ(result.qsoCount, 1);
    result = Run({twoInOne}, CabrilloRun{.callColumn = 62});
    EXPECT_EQ(result.lineCounter, 1);
    EXPECT_EQ(result.qsoCount, 0);
}

TEST_F(CabrilloRunTest, PrintListsWhatWouldBeRecordedAndWritesNothing)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    const auto result = Run({Qso, QsoWith("  432")}, CabrilloRun{.print = true});
    EXPECT_EQ(result.contactLines,
              std::vector<std::string>{"K1ABC      0123V JOHN      BOSTON                  MA         14045  031512"});
    EXPECT_EQ(result.qsoCount, 1);
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_EQ(CabrilloPrintHeading("x")[3].find("FREQ"), 62u);
    EXPECT_EQ(PrintListEnd(0), (std::vector<std::string>{" ", " 0 ZELK QSOs"}));
}

TEST_F(CabrilloRunTest, FailuresChangeNoMemberFile)
{
    EXPECT_EQ(Run({}).qsoCount, 0);  // an empty log, and no member files at all
    EXPECT_FALSE(folder.Exists("ZELKDB2.TXT"));

    EXPECT_THROW(RunCabrillo(folder.Path(), folder.File("missing.cbr"), {}), FileError);

    folder.WriteLines("ZELKDB2.TXT", {Member});
    folder.WriteLines("ZELKDB4.TXT", std::vector<std::string>(20001, "W1AAA"));
    const std::string before = folder.Read("ZELKDB2.TXT");
    try {
        Run({Qso, QsoWith("14045", "CW", "W1AAA")});
        FAIL() << "an over-long member file must stop the run";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
        EXPECT_EQ(e.path(), folder.File("ZELKDB4.TXT"));
    }
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
}

// Random logs with repeated members, bands and dates: the fast run and the one-by-one procedure
// leave the same member files, counts and lists.
TEST(CabrilloSameAsOneByOne, OnRandomLogs)
{
    std::mt19937 rng(18);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* calls[] = {"K1ABC", "K1OWN", "W9XYZ", "N2BB", "AA1A", "VE3X", "K1ABC/QRPPXYZ", "K9NONE", "9A1A"};
    const char* freqs[] = {" 1825", " 3550", " 7030", "10115", "14045", "14410", "50100", "   50", "21050", " 5330"};
    const char* modes[] = {"CW", "CW", "CW", "PH", "cw"};
    for (int round = 0; round < 8; ++round) {
        testkit::TempFolder fast, slow;
        for (const auto* f : {&fast, &slow}) {
            std::mt19937 mrng(static_cast<unsigned>(round));
            for (int fileNo = 1; fileNo <= 5; ++fileNo) {
                std::vector<std::string> lines;
                for (const char* c : calls) {
                    if (MemberFileNumber(c) != fileNo) continue;
                    for (int copies = 1 + static_cast<int>(mrng() % 2); copies > 0; --copies) {
                        MemberFields m{.call = c, .number = "0001", .name = "NAME"};
                        if (mrng() % 3 == 0) m.joined = mrng() % 2 ? "061510" : "010199";
                        if (mrng() % 2) m.bands.push_back({4, "060111"});
                        if (mrng() % 4 == 0) m.width = 200;
                        lines.push_back(MemberLineOf(m));
                    }
                }
                if (lines.empty()) continue;
                // Files as other editors leave them: LF or CR ends, or no end after the last line.
                f->Write(MemberFileName(fileNo), testkit::JoinedInStyle(lines, round));
            }
        }
        const int column = 54 + pick(14);
        std::vector<std::string> log{"START-OF-LOG: 3.0"};
        for (int i = 0; i < 60; ++i) {
            std::string line = "QSO: " + std::string(freqs[pick(10)]) + " " + modes[pick(5)] + " 20" +
                               std::to_string(10 + pick(4)) + "-0" + std::to_string(1 + pick(9)) + "-1" +
                               std::to_string(pick(10)) + " 1200 K1OWN";
            line = PadRight(line, static_cast<std::size_t>(column - 1)) + calls[pick(9)];
            // The exchange aligned, or right after the call as a log written by hand has it.
            if (const int tail = pick(3); tail < 2) line += tail == 0 ? "   599 NH" : " 599 NH";
            if (pick(10) == 0) line += "," + line;
            log.push_back(line);
        }
        fast.WriteLines("log.cbr", log);
        for (bool print : {true, false}) {
            for (auto records : {CabrilloRecords::WholeLine, CabrilloRecords::CommaFields}) {
                CabrilloRun run{column, records, "K1OWN", print};
                const auto a = RunCabrillo(fast.Path(), fast.File("log.cbr"), run);
                const auto b = onebyone::Cabrillo(slow.Path(), fast.File("log.cbr"), run);
                EXPECT_EQ(a.qsoCount, b.qsoCount) << round;
                EXPECT_EQ(a.lineCounter, b.lineCounter) << round;
                EXPECT_EQ(a.contactLines, b.contactLines) << round;
                for (int fileNo = 1; fileNo <= 5; ++fileNo) {
                    const std::string name = MemberFileName(fileNo);
                    ASSERT_EQ(fast.Exists(name), slow.Exists(name));
                    if (fast.Exists(name)) {
                    EXPECT_EQ(fast.Read(name), slow.Read(name)) << round << name;
                }
                }
            }
        }
    }
}

}  // namespace
