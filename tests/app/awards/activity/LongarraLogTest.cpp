/*
 * Checks the Longarra log from end to end. Typed boxes are normalised and laid into a fixed-column
 * record, and columns one to eleven of each line serve as the duplicate key. An entry is checked
 * before it is added, and the log file is opened, created or appended to. Records built by
 * LongarraRecord over NormaliseLongarraBoxes feed both the duplicate tests and the file tests, so
 * a change to the record layout shows in each.
 */
#include "awards/activity/LongarraLog.h"
#include "store/Files.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

// Boxes in record order: call, number, date, two times, frequency and mode; only call and
// frequency vary here.
LongarraBoxes Contact(std::string call = "k1abc", std::string freq = "7.030")
{
    return {std::move(call), "567", "12-25-2023", "14:00", "15:05", std::move(freq), "CW"};
}

TEST(LongarraLog, RecordsInTheirColumns)
{
    // Widths read from these records: call 11, number 6, date 10, each time 5 and frequency 6,
    // with two blanks between fields and three before the mode.
    const std::pair<LongarraBoxes, const char*> cases[] = {
        {Contact(), "K1ABC        567     12-25-2023  14:00  15:05   7.030   CW"},
        {Contact("k1abc", "14.050"), "K1ABC        567     12-25-2023  14:00  15:05  14.050   CW"},
        // Only call and number upper-cased; the mode as typed, trimmed.
        {{" w2xyz ", " 89a ", " 1-2-2024 ", "9:00", "10:00 ", " 3.5 ", " ssb "},
         "W2XYZ        89A     1-2-2024    9:00   10:00  3.5      ssb"},
        // Texts longer than their fields are cut to them.
        {{"k1abcdefghij", "1234567", "12-25-20234", "14:000", "15:055", "14.0505", "CW"},
         "K1ABCDEFGHI  123456  12-25-2023  14:00  15:05  14.050   CW"},
        // A number and no call: eleven blanks.
        {{"", "567", "12-25-2023", "14:00", "15:05", "7.030", "CW"},
         "             567     12-25-2023  14:00  15:05   7.030   CW"},
    };
    for (const auto& [boxes, expected] : cases) EXPECT_EQ(LongarraRecord(NormaliseLongarraBoxes(boxes)), expected);
    // 11+2+6+2+10+2+5+2+5+2+6+3 puts the mode at column 57, so the two letters of CW end the
    // record at 58.
    EXPECT_EQ(std::string(LongarraRecord(NormaliseLongarraBoxes(Contact()))).size(), 58u);
}

TEST(LongarraLog, DuplicateTestOnColumnsOneToElevenHeaderIncluded)
{
    std::vector<std::string> log = LongarraHeader();
    log.push_back(LongarraRecord(NormaliseLongarraBoxes(Contact())));
    EXPECT_TRUE(IsLongarraDuplicate(log, LongarraCallKey(" k1abc ")));
    EXPECT_FALSE(IsLongarraDuplicate(log, LongarraCallKey("k1ab")));
    // A blank call box names no member: neither the second header line nor a contact logged by number.
    EXPECT_EQ(LongarraCallKey(""), std::string(11, ' '));
    // This record starts with eleven blanks, the same text as a blank call's key, yet it must not
    // count as a match.
    log.push_back(LongarraRecord(NormaliseLongarraBoxes({"", "567", "12-25-2023", "14:00", "15:05", "7.030", "CW"})));
    // Blank texts of any length, twelve blanks included, yield a key that matches no line.
    for (const char* blank : {"", " ", "           ", "            "})
        EXPECT_FALSE(IsLongarraDuplicate(log, LongarraCallKey(blank))) << "[" << blank << "]";
    EXPECT_FALSE(IsLongarraDuplicate(log, std::string(11, ' ')));
    // One character is a call.
    EXPECT_TRUE(IsLongarraDuplicate({"K            1"}, LongarraCallKey("k")));
    // A line shorter than eleven columns cannot match, even when its text equals the trimmed call.
    EXPECT_FALSE(IsLongarraDuplicate({"K1ABC"}, LongarraCallKey("k1abc")));
}

TEST(LongarraLog, AddAsksForACallOrNumberThenEveryOtherBox)
{
    // A call of three characters or a number of two is enough on its own, and "k1" with "5" has
    // neither; any other box blank or short, such as a one-character end time, makes the entry
    // incomplete.
    const std::pair<LongarraBoxes, LongarraEntry> cases[] = {
        {Contact(), LongarraEntry::Complete},
        {{"k1", "5", "12-25-2023", "14:00", "15:05", "7.030", "CW"}, LongarraEntry::NoCallNoNumber},
        {{"k1a", "", "12-25-2023", "14:00", "15:05", "7.030", "CW"}, LongarraEntry::Complete},
        {{"", "56", "12-25-2023", "14:00", "15:05", "7.030", "CW"}, LongarraEntry::Complete},
        {{"k1abc", "567", "12-25-2023", "14:00", "15:05", "7.030", ""}, LongarraEntry::Incomplete},
        {{"k1abc", "567", " ", "14:00", "15:05", "7.030", "CW"}, LongarraEntry::Incomplete},
        {{"k1abc", "567", "12-25-2023", "14:00", "1", "7.030", "CW"}, LongarraEntry::Incomplete},
        {{"k1abc", "567", " 02-29-2024 ", "14:00", "15:05", "7.030", "CW"}, LongarraEntry::Complete},
        {{"k1abc", "567", "02-29-2023", "14:00", "15:05", "7.030", "CW"}, LongarraEntry::NotADate},
        {{"k1abc", "567", "12", "14:00", "1", "7.030", "CW"}, LongarraEntry::Incomplete},
    };
    // Incompleteness is reported ahead of the date: the last case's "12" is no date, but the short
    // end time decides. " 02-29-2024 " passes after trimming as a leap day, while 02-29-2023 does
    // not.
    for (const auto& [boxes, expected] : cases) EXPECT_EQ(CheckLongarraEntry(boxes), expected) << boxes.call << boxes.date;
    // Both texts take a line count and subtract the four header lines: 5 lines give " 1" and 31
    // give 27.
    EXPECT_EQ(LongarraCountText(4), " 0");
    EXPECT_EQ(LongarraCountText(5), " 1");
    EXPECT_EQ(LongarraWorkedText(31), "Worked:  27");
}

TEST(LongarraLog, OpeningCreatesMissingOrEmptyLogsAndAppendEndsALastLineFirst)
{
    testkit::TempFolder dir;
    const std::string path = dir.File(LongarraFileName);
    // A missing file and then an empty one are each replaced by the header and reported as
    // created.
    for (bool empty : {false, true}) {
        if (empty) dir.Write(LongarraFileName, "");
        const LongarraOpened opened = OpenLongarraLog(path);
        EXPECT_TRUE(opened.created);
        EXPECT_FALSE(opened.failure);
        EXPECT_EQ(opened.lines, LongarraHeader());
        EXPECT_EQ(dir.ReadLines(LongarraFileName), LongarraHeader());
    }
    // A log kept: read, not written.
    dir.Write(LongarraFileName, JoinCrLf(LongarraHeader()) + "K1ABC");
    LongarraOpened opened = OpenLongarraLog(path);
    EXPECT_FALSE(opened.created);
    EXPECT_EQ(opened.lines.size(), 5u);
    AppendLongarraRecord(path, "W2XYZ");
    EXPECT_EQ(dir.Read(LongarraFileName), JoinCrLf(LongarraHeader()) + "K1ABC\r\nW2XYZ\r\n");

    // A log that cannot be read: a failure, and nothing written over it.
    std::string big;
    for (std::size_t i = 0; i <= LongarraMaxLines; ++i) big += "L\r\n";
    dir.Write(LongarraFileName, big);
    opened = OpenLongarraLog(path);
    ASSERT_TRUE(opened.failure);
    EXPECT_EQ(opened.failure->kind(), FileError::Kind::TooManyLines);
    // The file keeps the same bytes: a failed open writes no header over it.
    EXPECT_EQ(dir.Read(LongarraFileName), big);
}

}  // namespace
