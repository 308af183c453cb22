/*
 * Checks how QRP logs are built and added to. It covers the StrForm number texts, the header of
 * each variant and moment, the band table, and the fixed record columns of both variants. It also
 * covers box normalisation, the date messages, and QrpAdd, which checks an entry, refuses it or
 * appends a record and recomputes the total from the points columns. QrpAdd works on lines held in
 * memory and returns new lines only when it adds; QrpAddToFile leaves the file as it was unless
 * the result is Added.
 */
#include "awards/activity/QrpLog.h"
#include "awards/activity/StrForm.h"
#include "store/Files.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

constexpr auto One = QrpVariant::TimesOne;
constexpr auto Two = QrpVariant::TimesTwo;
using R = QrpAddOutcome::Result;

ConfigValues Config()
{
    ConfigValues c;
    c.MyCall = "G3XYZ";
    c.MyNumber = "4321";
    c.MyName = "JOHN SMITH";
    c.MyAddress = "1 HIGH ST, LONDON";
    return c;
}

QrpBoxes Contact(std::string call = "k1abc", std::string myPower = "1w")
{
    // Boxes in order: date, call, number, name, his power, my power.
    return {"12-25-2023", std::move(call), "567", "bob", "5w", std::move(myPower)};
}

TEST(StrForm, SignBlankThenDigitsAndTheNumberItemsTrailingBlank)
{
    const std::tuple<long, const char*, const char*> cases[] = {
        {0, " 0", " 0 "}, {4, " 4", " 4 "}, {12, " 12", " 12 "}, {999, " 999", " 999 "}, {-3, "-3", "-3 "}};
    for (auto [value, str, item] : cases) {
        EXPECT_EQ(StrForm(value), str);
        EXPECT_EQ(NumberItem(value), item);
    }
    // The add total uses NumberItem's trailing blank and the correction total uses StrForm; the
    // empty log's line has neither the leading blank nor the double space.
    EXPECT_EQ(QrpAddTotalLine(12), " TOTAL POINTS:  12 ");
    EXPECT_EQ(QrpCorrectionTotalLine(12), " TOTAL POINTS:  12");
    EXPECT_EQ(QrpEmptyTotalLine(), "TOTAL POINTS: 0");
}

TEST(QrpLog, HeadsAndRulesHaveTheirWidths)
{
    const std::tuple<QrpVariant, QrpHead, std::size_t, std::size_t> cases[] = {
        {Two, QrpHead::AtLoad, 95, 95}, {Two, QrpHead::AtNewFile, 93, 94},
        {One, QrpHead::AtLoad, 82, 82}, {One, QrpHead::AtNewFile, 82, 82}};
    for (auto [v, head, headWidth, ruleWidth] : cases) {
        const auto lines = NewQrpLog(v, Config(), head);
        ASSERT_EQ(lines.size(), 10u);
        EXPECT_EQ(lines[6].size(), headWidth);
        EXPECT_EQ(lines[7].size(), ruleWidth);
        EXPECT_EQ(lines[2], "    NAME: JOHN SMITH   CALL: G3XYZ    ZELK#: 4321");
        EXPECT_EQ(lines[4], "    ADDRESS: 1 HIGH ST, LONDON");
        EXPECT_EQ(lines[8], " ");
        EXPECT_EQ(lines[9], "TOTAL POINTS: 0");
    }
    EXPECT_EQ(NewQrpLog(One, Config(), QrpHead::AtLoad)[0], std::string(17, ' ') + "<<<<<< ZELK QRP TIMES ONE AWARD >>>>>>");
    EXPECT_EQ(NewQrpLog(Two, Config(), QrpHead::AtLoad)[0], std::string(17, ' ') + "<<<<<< ZELK QRP TIMES TWO AWARD >>>>>>");
}

TEST(QrpLog, BandPointsAndListTexts)
{
    const std::tuple<int, const char*, int, const char*> bands[] = {
        {0, "160M", 4, "160M"}, {1, " 80M", 3, " 80M "}, {2, " 60M", 3, " 60M"}, {3, " 40M", 2, " 40M"},
        {4, " 30M", 2, " 30M"}, {5, " 20M", 1, " 20M"},  {6, " 17M", 1, " 17M"}, {7, " 15M", 1, " 15M"},
        {8, " 12M", 1, " 12M"}, {9, " 10M", 3, " 10M"},  {10, "  6M", 5, "  6M"}, {11, "  2M", 5, "   2M"}};
    for (auto [position, label, points, oneText] : bands) {
        EXPECT_EQ(QrpBandPoints(position).label, label);
        EXPECT_EQ(QrpBandPoints(position).points, points);
        EXPECT_EQ(QrpBandListText(Two, position), label);
        EXPECT_EQ(QrpBandListText(One, position), oneText);
    }
}

TEST(QrpLog, RecordsKeepTheirColumns)
{
    const QrpBoxes two = NormaliseQrpBoxes(Two, Contact());
    const std::string r2 = QrpRecord(Two, 1, two, QrpBandPoints(0));
    // Times-two columns: QSO number from 1, date at 8, call at 21, then number, name, his power
    // and my power, band at 81 and the points digit at 91.
    EXPECT_EQ(r2, " 1     12-25-2023   K1ABC          567        BOB         5W         1W         160M      4");
    EXPECT_EQ(r2.size(), 91u);
    const std::string r1 = QrpRecord(One, 1, NormaliseQrpBoxes(One, Contact()), QrpBandPoints(0));
    EXPECT_EQ(r1, " 1     12-25-2023   K1ABC          567        BOB         1W         160M     4");
    // Times-one drops the his-power column, which shortens the record by twelve to 79.
    EXPECT_EQ(r1.size(), 79u);
    EXPECT_EQ(QrpRecord(Two, 100, two, QrpBandPoints(11)).substr(0, 5), " 100 ");
    // QSO numbers up to three digits fit the first five columns as blank, digits, blank.
    EXPECT_EQ(QrpRecord(Two, 999, two, QrpBandPoints(11)).substr(0, 5), " 999 ");
    // From column 81: the band right-aligned in four, six blanks, then the points digit.
    EXPECT_EQ(QrpRecord(Two, 7, two, QrpBandPoints(11)).substr(80), "  2M      5");
}

TEST(QrpLog, NormalisingByVariant)
{
    const QrpBoxes typed{"12-25-2023", "  k1abc  ", " 12345678", "  johnathan smith", " 100 watts output ", " qrp "};
    const QrpBoxes two = NormaliseQrpBoxes(Two, typed);
    EXPECT_EQ(two.call, "K1ABC      ");
    EXPECT_EQ(two.number, "12345 ");  // cut to six, then trimmed
    // Times-two trims the name before cutting it, so all nine letters of "johnathan" survive.
    EXPECT_EQ(two.name, "JOHNATHAN ");
    EXPECT_EQ(two.hisPower, "100 WATTS ");  // cut to the field's ten
    EXPECT_EQ(two.myPower, "QRP       ");
    const QrpBoxes one = NormaliseQrpBoxes(One, typed);
    EXPECT_EQ(one.call, "K1ABC      ");
    EXPECT_EQ(one.number, " 12345");  // times-one trims only the call
    // Untrimmed, the two leading blanks use two of the name's ten columns.
    EXPECT_EQ(one.name, "  JOHNATHA");
    EXPECT_EQ(one.myPower, " QRP      ");
}

TEST(QrpLog, DateCheckMessagesByVariant)
{
    const std::tuple<const char*, std::size_t, std::size_t> cases[] = {
        {"12-25-2023", 0, 0}, {"12/25/2023", 3, 1}, {"12-25/2023", 2, 1}, {"12-25-23", 1, 1}, {"", 3, 1}};
    for (auto [date, oneCount, twoCount] : cases) {
        const auto one = QrpDateMessages(One, date);
        const auto two = QrpDateMessages(Two, date);
        EXPECT_EQ(one.size(), oneCount) << date;
        EXPECT_EQ(two.size(), twoCount) << date;
        for (const auto& m : one) EXPECT_EQ(m, "The Date format is not correct.  Please reenter the date!");
        for (const auto& m : two) EXPECT_EQ(m, "The date format is not correct.  Please reenter the date.");
    }
    // In the form but no day: one message, naming what the box holds.
    for (QrpVariant v : {One, Two})
        EXPECT_EQ(QrpDateMessages(v, "ab-cd-efgh"),
                  std::vector<std::string>{"DATE: \"ab-cd-efgh\" is no date. Type it as MM-DD-YYYY."});
}

TEST(QrpAdd, FirstContactThenTotalsFromThePointsColumns)
{
    auto log = NewQrpLog(Two, Config(), QrpHead::AtLoad);
    // Band position 0 is 160M, for 4 points.
    QrpAddOutcome out = QrpAdd(Two, log, Contact(), 0);
    ASSERT_EQ(out.result, R::Added);
    ASSERT_EQ(out.lines.size(), 11u);
    EXPECT_EQ(out.lines[9], " ");
    EXPECT_EQ(out.lines[10], " TOTAL POINTS:  4 ");
    // On success the boxes come back empty and the focus returns to the date.
    EXPECT_EQ(out.boxes, QrpBoxes{});
    EXPECT_EQ(out.focus, QrpAddOutcome::Focus::Date);

    // The total is the sum of the points digits, whatever the old total line said.
    out.lines[10] = " TOTAL POINTS:  77";
    // 4 for the first contact and 5 for 6M at position 10 make 9, whatever the 77 said.
    out = QrpAdd(Two, out.lines, Contact("w2xyz"), 10);
    ASSERT_EQ(out.result, R::Added);
    // The new record takes QSO number 2 and the line after the first record.
    EXPECT_EQ(out.lines[9].substr(0, 4), " 2  ");
    ASSERT_EQ(out.lines.size(), 12u);
    EXPECT_EQ(out.lines[11], " TOTAL POINTS:  9 ");

    auto one = QrpAdd(One, NewQrpLog(One, Config(), QrpHead::AtLoad), Contact(), 2);
    // Position 2 (60M, 3 points) and position 11 (2M, 5 points) make 8 on times-one.
    one = QrpAdd(One, one.lines, Contact("w2xyz"), 11);
    ASSERT_EQ(one.result, R::Added);
    EXPECT_EQ(one.lines.back(), " TOTAL POINTS:  8 ");
}

TEST(QrpAdd, DuplicatesByNormalisedCallAndBand)
{
    for (QrpVariant v : {One, Two}) {
        auto log = QrpAdd(v, NewQrpLog(v, Config(), QrpHead::AtLoad), Contact("K1ABC"), 3).lines;
        const std::tuple<const char*, int, R> cases[] = {
            {"k1abc", 3, R::Duplicate}, {"   k1abc", 3, R::Duplicate}, {"k1abc", 4, R::Added}, {"k1abd", 3, R::Added}};
        for (auto [call, band, expected] : cases) {
            const QrpAddOutcome out = QrpAdd(v, log, Contact(call), band);
            EXPECT_EQ(out.result, expected) << call << " " << band;
            if (expected == R::Duplicate) {
                EXPECT_EQ(out.message, "  THIS IS A DUPLICATE ENTRY  ");
                EXPECT_EQ(out.boxes, QrpBoxes{});
            }
        }
    }
    // The header lines are tested too: a call and band standing in their columns there count.
    auto log = NewQrpLog(Two, Config(), QrpHead::AtLoad);
    // Twenty blanks put the call at column 21 and 49 more put the band at column 81, the record
    // columns of times-two.
    log[5] = std::string(20, ' ') + "K1ABC      " + std::string(49, ' ') + "160M";
    EXPECT_EQ(QrpAdd(Two, log, Contact(), 0).result, R::Duplicate);
}

TEST(QrpAdd, RefusalsWriteNothing)
{
    const auto log = NewQrpLog(Two, Config(), QrpHead::AtLoad);
    struct Case {
        QrpVariant v;
        QrpBoxes boxes;
        std::optional<std::vector<std::string>> log;
        R result;
        const char* message;
        QrpAddOutcome::Focus focus;
    };
    using F = QrpAddOutcome::Focus;
    auto short9 = log;
    short9.pop_back();
    // An unreadable log is passed as nullopt; a log one line short of a new log's ten is refused
    // as well.
    const Case cases[] = {
        {Two, {"12-25-2023", "k1", "", "", "", ""}, log, R::ShortCall, "You must enter a valid callsign>", F::Call},
        {One, {"12-25-2023", " k1 ", "", "", "", ""}, log, R::ShortCall, "You must enter a valid callsign", F::Call},
        {Two, {"12/25/2023", "k1abc", "", "", "", ""}, log, R::BadDate,
         "The date format is not correct.  Please reenter the date.", F::Date},
        {One, {"12-25-23", "k1abc", "", "", "", ""}, log, R::BadDate,
         "The Date format is not correct.  Please reenter the date!", F::Date},
        {Two, Contact(), std::nullopt, R::Problem, " There is a problem with this file. ", F::Date},
        {Two, Contact(), short9, R::Problem, " There is a problem with this file. ", F::Date},
        {One, Contact(), std::nullopt, R::Problem, "  There is a problem with this file!! ", F::Date},
    };
    for (const Case& c : cases) {
        const QrpAddOutcome out = QrpAdd(c.v, c.log, c.boxes, 0);
        EXPECT_EQ(out.result, c.result) << c.message;
        EXPECT_EQ(out.message, c.message);
        EXPECT_EQ(out.focus, c.focus);
        // No refusal returns lines, so there is nothing to write.
        EXPECT_TRUE(out.lines.empty());
    }
    // The refused call box comes back as one blank on times-two and empty on times-one; a bad date
    // empties the date box.
    EXPECT_EQ(QrpAdd(Two, log, {"12-25-2023", "k1", "", "", "", ""}, 0).boxes.call, " ");
    EXPECT_EQ(QrpAdd(One, log, {"12-25-2023", " k1 ", "", "", "", ""}, 0).boxes.call, "");
    EXPECT_EQ(QrpAdd(Two, log, {"12/25/2023", "k1abc", "", "", "", ""}, 0).boxes.date, "");

    // On times-two three characters pass however many are blanks, and the call is stored trimmed.
    const QrpAddOutcome letter = QrpAdd(Two, log, Contact("  k"), 0);
    ASSERT_EQ(letter.result, R::Added);
    EXPECT_EQ(letter.lines[8].substr(20, 11), "K          ");
}

TEST(QrpAdd, TheThousandthContactIsRefused)
{
    std::vector<std::string> log = QrpHeader(Two, Config(), QrpHead::AtLoad);
    for (int n = 1; n <= 998; ++n) {
        // Band position 5 is 20M for one point, so the total equals the number of records.
        QrpBoxes b = NormaliseQrpBoxes(Two, Contact("W" + std::to_string(n)));
        log.push_back(QrpRecord(Two, n, b, QrpBandPoints(5)));
    }
    log.push_back(" ");
    log.push_back(QrpAddTotalLine(998));
    QrpAddOutcome out = QrpAdd(Two, log, Contact(), 5);
    ASSERT_EQ(out.result, R::Added);
    EXPECT_EQ(out.lines[8 + 998].substr(0, 4), " 999");
    // 999 one-point records give the total 999.
    EXPECT_EQ(out.lines.back(), " TOTAL POINTS:  999 ");
    out = QrpAdd(Two, out.lines, Contact("k2abc"), 5);
    // QSO 999 is the last; the next entry is refused as Full.
    EXPECT_EQ(out.result, R::Full);
    EXPECT_EQ(out.message, "The log is full (999 QSOs).");
}

TEST(QrpAddToFile, RewritesOnlyWhenAdded)
{
    testkit::TempFolder folder;
    const std::string path = folder.File("ZELKQRPX2.TXT");
    WriteTextLines(path, NewQrpLog(Two, Config(), QrpHead::AtLoad));
    ASSERT_EQ(QrpAddToFile(Two, path, Contact(), 0).result, R::Added);
    const std::string after = folder.Read("ZELKQRPX2.TXT");
    EXPECT_EQ(folder.ReadLines("ZELKQRPX2.TXT").size(), 11u);
    // A duplicate writes nothing, and the file matches its bytes after the first add.
    EXPECT_EQ(QrpAddToFile(Two, path, Contact(), 0).result, R::Duplicate);
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), after);

    // A log emptied or removed meanwhile is not written.
    folder.Write("ZELKQRPX2.TXT", "");
    // An emptied log is a Problem and stays empty.
    EXPECT_EQ(QrpAddToFile(Two, path, Contact("w1aw"), 0).result, R::Problem);
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), "");
    // A missing log is a Problem and is not created.
    EXPECT_EQ(QrpAddToFile(Two, folder.File("ZELKQRPX1.TXT"), Contact("w1aw"), 0).result, R::Problem);
    EXPECT_FALSE(folder.Exists("ZELKQRPX1.TXT"));
}

}  // namespace
