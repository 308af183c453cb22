/*
 * Checks the correction of a QRP log line. The page title picks the times-one or times-two layout,
 * and a callsign search finds a record. Its fields are read from fixed columns, normalised and
 * rebuilt into the line, and QrpSave writes the log with a fresh total. QrpSave looks the found
 * line up again by its text, so a log changed in the meantime gets the line at its new place or
 * nothing at all.
 */
#include "awards/activity/QrpCorrection.h"
#include "awards/activity/QrpLog.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/Text.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

constexpr auto One = QrpVariant::TimesOne;
constexpr auto Two = QrpVariant::TimesTwo;

// A log made by ADD: the page's own record layouts and total line.
std::vector<std::string> Log(QrpVariant v, const std::vector<std::pair<const char*, int>>& contacts)
{
    ConfigValues c;
    c.MyName = "JOHN SMITH";
    c.MyCall = "G3XYZ";
    c.MyNumber = "4321";
    // An address long enough to reach the points columns: the header never counts.
    c.MyAddress = std::string(100, '9');
    std::vector<std::string> lines = QrpHeader(v, c, QrpHead::AtLoad);
    int n = 0;
    for (auto [call, band] : contacts)
        lines.push_back(QrpRecord(v, ++n, NormaliseQrpBoxes(v, {"12-25-2023", call, "567", "bob", "5w", "1w"}),
                                  QrpBandPoints(band)));
    lines.push_back(" ");
    lines.push_back(QrpAddTotalLine(QrpTotal(v, lines, lines.size())));
    return lines;
}

TEST(QrpCorrection, TitleChoosesTheLayoutAndFoundFieldsComeFromItsColumns)
{
    EXPECT_EQ(QrpLayoutOfTitle("MAKE CORRECTION QRPx1 FILE"), One);
    EXPECT_EQ(QrpLayoutOfTitle("MAKE CORRECTION QRPx2 FILE"), Two);
    // The empty title gives times-two.
    EXPECT_EQ(QrpLayoutOfTitle(""), Two);

    const auto one = Log(One, {{"k1abc", 0}});
    const QrpFields f1 = ReadQrpFields(One, one[8]);
    // Fields come out at their column widths: call 11, number 6, name and powers 10, band 4.
    // Times-one has no his-power column, so that field is empty.
    EXPECT_EQ(f1, (QrpFields{"12-25-2023", "K1ABC      ", "567   ", "BOB       ", "", "1W        ", "160M", "4"}));
    const auto two = Log(Two, {{"k1abc", 10}});
    const QrpFields f2 = ReadQrpFields(Two, two[8]);
    EXPECT_EQ(f2, (QrpFields{"12-25-2023", "K1ABC      ", "567   ", "BOB       ", "5W        ", "1W        ", "  6M", "5"}));
    // A short line gives what it holds.
    EXPECT_EQ(ReadQrpFields(Two, " 1     12-25").date, "12-25");
}

TEST(QrpCorrection, BandTextGivesPointsOnlyForTheExactTexts)
{
    const std::pair<const char*, const char*> cases[] = {
        {"160M", "4"}, {"80M", "3"}, {" 60M", "3"}, {"60M", "3"}, {"40M", "2"}, {" 30M", "2"}, {"20M", "1"},
        {" 17M", "1"}, {"15M", "1"}, {" 12M", "1"}, {"10M", "3"}, {"6M", "5"},  {" 6M", "5"}, {"  6M", "5"},
        {"2M", "5"},   {"  2M", "5"}};
    for (auto [band, points] : cases) EXPECT_EQ(QrpPointsOfBand(band), std::optional<std::string>(points)) << band;
    // Only the listed texts count: lower case, a fifth character or a missing M gives no points.
    for (const char* other : {"", "60m", " 160M", "160", "   2M", "6"}) EXPECT_FALSE(QrpPointsOfBand(other)) << other;
}

TEST(QrpCorrection, FindsByCallsignColumnsFromAnyLine)
{
    const auto log = Log(Two, {{"k1abc", 0}, {"w2xyz", 1}, {"k1abc", 3}});
    // The key is trimmed, upper-cased and padded to eleven columns, the width of the call field.
    const std::string key = *QrpSearchCall(" k1abc ");
    EXPECT_EQ(key, "K1ABC      ");
    EXPECT_EQ(FindQrpCall(log, key), std::optional<std::size_t>(8));
    // The start line lets a search go on past a match: from 9 it finds the third contact at 10,
    // and from 11 none is left.
    EXPECT_EQ(FindQrpCall(log, key, 9), std::optional<std::size_t>(10));
    EXPECT_FALSE(FindQrpCall(log, key, 11));
    EXPECT_FALSE(FindQrpCall(log, *QrpSearchCall("W9ZZZ")));
    // Twelve characters are more than the call field holds, so there is no key.
    EXPECT_FALSE(QrpSearchCall("ABCDEFGHIJKL"));
    EXPECT_EQ(QrpSearchCall("ABCDEFGHIJK"), "ABCDEFGHIJK");
}

TEST(QrpCorrection, FoundLinesSavedUnchangedKeepTheirColumnsAndTotal)
{
    for (QrpVariant v : {One, Two}) {
        SCOPED_TRACE(v == One ? "times-one" : "times-two");
        auto log = Log(v, {{"k1abc", 0}, {"w2xyz", 10}});
        // The points digit ends a record at column 79 or 91, so these are also the record lengths.
        const std::size_t pointsColumn = v == One ? 79 : 91;
        for (std::size_t at : {8u, 9u}) {
            const QrpFields fields = NormaliseQrpFields(ReadQrpFields(v, log[at]));
            const std::string rebuilt = QrpCorrectedLine(v, log[at], fields);
            // The same fields in the same columns, and two trailing blanks after the points digit.
            EXPECT_EQ(rebuilt, log[at] + "  ");
            EXPECT_EQ(rebuilt.size(), pointsColumn + 2);
        }
        // 4 points for 160M and 5 for 6M make 9; the correction form has no blank after the
        // number.
        const auto out = QrpSave(v, log, QrpFoundLine{9, log[9]}, NormaliseQrpFields(ReadQrpFields(v, log[9])));
        ASSERT_EQ(out.result, QrpSaveOutcome::Result::Saved);
        EXPECT_EQ(out.lines.back(), " TOTAL POINTS:  9");
        EXPECT_EQ(Col(out.lines[9], v == One ? 70 : 81, 4), "  6M");
    }
}

TEST(QrpCorrection, BoxesAreCutToTheirFieldsAndTheBandRightAligned)
{
    QrpFields typed{" 12-25-2023x ", "k1abcdefghijk", "1234567", "bartholomew", "five watts!", "one watt ok",
                    "60m", "3 "};
    const QrpFields n = NormaliseQrpFields(typed);
    // Each field is cut to its width, with text upper-cased; the band is right-aligned in four
    // columns and the points padded to three.
    EXPECT_EQ(n, (QrpFields{"12-25-2023", "K1ABCDEFGHI", "123456", "BARTHOLOME", "FIVE WATTS", "ONE WATT O", " 60M",
                            "3  "}));
    const auto log = Log(One, {{"k1abc", 0}});
    const std::string line = QrpCorrectedLine(One, log[8], n);
    EXPECT_EQ(Col(line, 70, 4), " 60M");
    EXPECT_EQ(line.size(), 81u);
    // The QSO number columns come from the old line, not from the fields.
    EXPECT_EQ(line.substr(0, 5), log[8].substr(0, 5));
}

TEST(QrpCorrection, SaveFindsItsLineAgainOrWritesNothing)
{
    const auto log = Log(One, {{"k1abc", 0}, {"w2xyz", 1}});
    QrpFields f = NormaliseQrpFields(ReadQrpFields(One, log[8]));
    f.band = " 60M";
    f.points = "3  ";

    // A line added before it meanwhile: found by its text further down.
    auto moved = log;
    // This copies another log's first record, so it also carries QSO number 1 and differs from the
    // found line only in its call.
    moved.insert(moved.begin() + 8, Log(One, {{"n3new", 0}})[8]);
    auto out = QrpSave(One, moved, QrpFoundLine{8, log[8]}, f);
    ASSERT_EQ(out.result, QrpSaveOutcome::Result::Saved);
    EXPECT_EQ(out.savedAt, std::optional<std::size_t>(9));
    EXPECT_EQ(Col(out.lines[9], 70, 4), " 60M");
    EXPECT_EQ(out.lines[8], moved[8]);
    // 4 for the new 160M contact, 3 for the corrected 60M one and 3 for w2xyz on 80M make 10.
    EXPECT_EQ(out.lines.back(), " TOTAL POINTS:  10");

    // The line is gone: nothing to write.
    auto gone = log;
    gone.erase(gone.begin() + 8);
    EXPECT_EQ(QrpSave(One, gone, QrpFoundLine{8, log[8]}, f).result, QrpSaveOutcome::Result::LineGone);

    // Without a found line only the total line changes form; a log without contacts keeps its own.
    out = QrpSave(One, log, std::nullopt, f);
    auto expected = log;
    // 4 for 160M plus 3 for 80M: the total is recomputed and written in the correction form.
    expected.back() = " TOTAL POINTS:  7";
    EXPECT_EQ(out.lines, expected);
    ConfigValues c;
    const auto empty = NewQrpLog(One, c, QrpHead::AtLoad);
    // A log with no records keeps its "TOTAL POINTS: 0" line as it stands.
    EXPECT_EQ(QrpSave(One, empty, std::nullopt, f).lines, empty);
}

TEST(QrpCorrection, SaveToFileRewritesOrRefusesAGoneLog)
{
    testkit::TempFolder dir;
    const auto log = Log(Two, {{"k1abc", 0}});
    dir.WriteLines("ZELKQRPX2.TXT", log);
    QrpFields f = NormaliseQrpFields(ReadQrpFields(Two, log[8]));
    f.name = "ROBERT    ";
    const auto out = QrpSaveToFile(Two, dir.File("ZELKQRPX2.TXT"), QrpFoundLine{8, log[8]}, f);
    ASSERT_EQ(out.result, QrpSaveOutcome::Result::Saved);
    // The file holds the returned lines joined with CRLF.
    EXPECT_EQ(dir.Read("ZELKQRPX2.TXT"), JoinCrLf(out.lines));
    EXPECT_EQ(Col(dir.ReadLines("ZELKQRPX2.TXT")[8], 47, 10), "ROBERT    ");
    // A missing log with no found line throws FileError and is not created by the save.
    EXPECT_THROW(QrpSaveToFile(Two, dir.File("GONE.TXT"), std::nullopt, f), FileError);
    EXPECT_FALSE(dir.Exists("GONE.TXT"));
}

}  // namespace
