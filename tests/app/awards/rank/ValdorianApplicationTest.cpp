/*
 * Tests the Valdorian award logic without any window. It covers the naming of award files, the
 * rules that decide whether one contact counts, and how a member line becomes a fixed-width entry.
 * It also checks how entries are sorted and how BuildValdorianApplication assembles the whole
 * application from the member files. The small functions are checked with case tables. The full
 * build runs over a temporary folder seeded by WriteClub, and its lines are compared with the
 * expected lists from RankFixture. The last tests cover an empty folder, the 110-entry cap and a
 * member file that raises FileError.
 */
#include "RankFixture.h"
#include "awards/rank/RankFiles.h"
#include "awards/rank/ValdorianApplication.h"
#include "store/FileError.h"
#include "store/MemberLine.h"

#include <gtest/gtest.h>

using namespace zelk;
using namespace zelk::rankfixture;
using testkit::MemberLineOf;

namespace {

// A fixed day passed to every BuildValdorianApplication call, so the built lines can be compared
// with the fixture's stored lists.
const Date Today{2024, 6, 15};
// The applicant values used by the builds. The last field is the band box text, "ALL BAND", which
// form160 replaces for the 160M build.
const ValdorianForm Form{"JOHN SMITH", "K1ABC", "1234", "1 MAIN ST, TOWN, ST 12345", "ALL BAND"};

TEST(RankAwardFileName, CallAwardAndBandSuffix)
{
    // Each case is call, award, band index and expected name. Band 1 adds no band suffix, while
    // bands 2, 11, 12 and 13 add 160, 60, 6 and 2. A '/' or '\' in the call becomes '_'. An empty
    // call still keeps the dash, giving "-VALDORIAN.TXT".
    const std::tuple<const char*, RankAward, int, const char*> cases[] = {
        {"K1ABC", RankAward::Valdorian, 1, "K1ABC-VALDORIAN.TXT"},
        {"K1ABC", RankAward::Valdorian, 2, "K1ABC-VALDORIAN160.TXT"},
        {"K1ABC", RankAward::Valdorian, 11, "K1ABC-VALDORIAN60.TXT"},
        {"K1ABC", RankAward::Dessane, 13, "K1ABC-DESSANE2.TXT"},
        {"K1ABC", RankAward::Halvern, 12, "K1ABC-HALVERN6.TXT"},
        {"VE3/K1ABC", RankAward::Valdorian, 1, "VE3_K1ABC-VALDORIAN.TXT"},
        {"K1ABC\\P", RankAward::Dessane, 6, "K1ABC_P-DESSANE20.TXT"},
        {"", RankAward::Valdorian, 1, "-VALDORIAN.TXT"},
    };
    for (auto [call, award, band, name] : cases) EXPECT_EQ(RankAwardFileName(call, award, band), name) << call << band;

    // RankAwardFilePath joins the folder and the built name. When a file already exists whose name
    // differs only in letter case, that file's path is returned instead.
    testkit::TempFolder dir;
    EXPECT_EQ(RankAwardFilePath(dir.Path(), "VE3/K1ABC", RankAward::Valdorian, 1), dir.File("VE3_K1ABC-VALDORIAN.TXT"));
    dir.Write("k1abc-valdorian.txt", "x\r\n");  // an existing file is found whatever its letter case
    EXPECT_EQ(RankAwardFilePath(dir.Path(), "K1ABC", RankAward::Valdorian, 1), dir.File("k1abc-valdorian.txt"));
}

TEST(ValdorianRules, JoinDateAndSpecialStations)
{
    // The join key reorders an MM-DD-YYYY date into YYMMDD, so "06-15-2008" gives "080615". An
    // empty date gives an empty key.
    const std::string joinKey = ValdorianJoinKey("06-15-2008");
    EXPECT_EQ(joinKey, "080615");
    EXPECT_EQ(ValdorianJoinKey(""), "");
    // Each case is call, contact date as MMDDYY, join key and whether the contact counts. A date
    // of blanks never counts. The calls K9QVN, K1Q, K2Q and K3Q count only up to the dates shown.
    // For example, K3Q counts on 013109 but not on 020109. "K3" is shorter than the special call,
    // so the blank key lets it pass.
    const std::tuple<const char*, const char*, const char*, bool> cases[] = {
        {"W1AW", "061508", "080615", true},   // on the join date
        {"W1AW", "061408", "080615", false},  // the day before
        {"W1AW", "      ", "", false},        // not worked
        {"W1AW", "123199", "", true},         // a blank join key lets every dated contact pass
        {"K9QVN", "120109", "", true},
        {"K9QVN", "120209", "", false},
        {"K9QVNX", "120209", "", false},  // a longer call beginning the same way
        {"K9QVN", "120109", "091202", false},
        {"K1Q", "013107", "", true},
        {"K1QAA", "021507", "", false},
        {"K2Q", "011508", "", true},
        {"K2QAB", "021508", "", false},
        {"K3Q", "013109", "", true},
        {"K3Q", "020109", "", false},
        {"K3", "020109", "", true},  // too short to be the special station
    };
    // The streamed call and date name the failing row.
    for (auto [call, date, key, counts] : cases)
        EXPECT_EQ(ValdorianContactCounts(call, date, key), counts) << call << " " << date;
}

TEST(ValdorianRules, AllBandsTakeTheFirstCountingColumnInLineOrder)
{
    // With band index 1, each band column of the line is tried in the line's own order. The first
    // column that counts produces the entry, even when a later column holds an earlier date.
    const std::string joinKey = ValdorianJoinKey("06-15-2008");
    // 160M before the join date, 40M after: the 40M contact.
    auto e = QualifyValdorian(MemberLineOf({.call = "N2BB", .number = "0050", .name = "NED", .state = "NY",
                                            .bands = {{B160, "061408"}, {B40, "070108"}}}),
                              1, joinKey);
    ASSERT_TRUE(e);
    // The entry layout is the date as YYYY-MM-DD at 0, then the call at 14, the number, the name
    // and the state. The band label "40 " starts at offset 60, for 63 characters in all.
    EXPECT_EQ(*e, "2008-07-01    N2BB         0050    NED          NY          40 ");
    EXPECT_EQ(e->size(), 63u);
    // 20M in 2010 comes before 60M in 2008 in the line.
    e = QualifyValdorian(MemberLineOf({.call = "W1AW", .bands = {{B20, "031510"}, {B60, "020109"}}}), 1, joinKey);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->substr(0, 10), "2010-03-15");
    EXPECT_EQ(e->substr(60), "20 ");
    // K9QVN: the first dated column lies after the window, a later one within it gives the entry.
    e = QualifyValdorian(MemberLineOf({.call = "K9QVN", .bands = {{B160, "120209"}, {B80, "110109"}}}), 1, joinKey);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->substr(60), "80 ");
    // One band: only that column; 60M is band 11 and labels "60 ".
    const std::string line = MemberLineOf({.call = "W1AW", .bands = {{B20, "031510"}, {B60, "020109"}}});
    EXPECT_EQ(QualifyValdorian(line, 11, joinKey)->substr(60), "60 ");
    // Band 2 looks only at the 160M column, and this line has none, so there is no entry. W2X's
    // only contact falls before the join date, so it gives no entry either.
    EXPECT_FALSE(QualifyValdorian(line, 2, joinKey));
    EXPECT_FALSE(QualifyValdorian(MemberLineOf({.call = "W2X", .bands = {{B40, "061408"}}}), 1, joinKey));
}

TEST(ValdorianApplication, AllBandsFromTheFiveFilesLineForLine)
{
    // WriteClub fills the folder with the configuration and member files that produce the
    // fixture's expected lines.
    testkit::TempFolder folder;
    WriteClub(folder);
    EXPECT_EQ(BuildValdorianApplication(folder.Path(), Form, 1, ValdorianSort::ByDate, Today), ValdorianAllBands());

    ValdorianForm form160 = Form;
    // The 160M build also needs the form's band text taken from ValdorianBandOf(2), or
    // line-for-line equality with Valdorian160 would not hold.
    form160.bandText = ValdorianBandOf(2).boxText;
    EXPECT_EQ(BuildValdorianApplication(folder.Path(), form160, 2, ValdorianSort::ByDate, Today), Valdorian160());
}

TEST(ValdorianApplication, SortChoicesGiveTheirOrders)
{
    testkit::TempFolder folder;
    WriteClub(folder);
    // The helper drops the first 8 heading lines and the last 3 closing lines, then cuts a 1-based
    // column of the given width from each entry line.
    auto column = [&](ValdorianSort sort, std::size_t col, std::size_t width) {
        std::vector<std::string> out;
        auto lines = BuildValdorianApplication(folder.Path(), Form, 1, sort, Today);
        for (std::size_t i = 8; i + 3 < lines.size(); ++i) out.push_back(lines[i].substr(col - 1, width));
        return out;
    };
    // Sorting by call compares text, so "9Z9Z" comes before "AA1A".
    EXPECT_EQ(column(ValdorianSort::ByCall, 23, 11),
              (std::vector<std::string>{"9Z9Z       ", "AA1A       ", "AB2B       ", "K1QXYZ     ", "K2QAA      ",
                                        "K3ZZ       ", "K9QVN      ", "N2BB       ", "N5OP       ", "VE3XX      ",
                                        "W1AW       ", "W3ZZ       ", "W4MM       "}));
    // Member numbers compare as text: 1234V before 123D, and 1234D before 1234V.
    EXPECT_EQ(column(ValdorianSort::ByNumber, 36, 6),
              (std::vector<std::string>{"0001  ", "0009V ", "0050  ", "0077D ", "0100V ", "0123V ", "0200  ", "0300V ",
                                        "0400H ", "0500  ", "1234D ", "1234V ", "123D  "}));
    // Numbering follows the sorted order.
    EXPECT_EQ(column(ValdorianSort::ByNumber, 1, 8).front(), "  1     ");
    EXPECT_EQ(column(ValdorianSort::ByNumber, 1, 8).back(), "  13    ");
}

TEST(ValdorianApplication, ExchangeSortOrderForEqualKeys)
{
    // The exchange sort is not stable: for equal dates it gives this exact order.
    std::vector<std::string> entries;
    // Each entry is a 12-character tag padded with 51 blanks to the 63-character entry width. The
    // date sits at 0–9 and the letter at index 11. C has the earliest date and comes first. Of the
    // three equal dates, B ends before A and D stays last.
    for (const char* tag : {"2008-05-01 A", "2008-05-01 B", "2008-01-01 C", "2008-05-01 D"})
        entries.push_back(std::string(tag) + std::string(51, ' '));
    SortValdorianEntries(entries, ValdorianSort::ByDate);
    std::string order;
    for (const auto& e : entries) order += e[11];
    EXPECT_EQ(order, "CBAD");
}

TEST(ValdorianApplication, LimitsAndEmptyCases)
{
    // The folder starts empty, with no ZELK.CFG and no ZELKDB files.
    testkit::TempFolder folder;
    // No configuration and no member files: heading and closing lines only, empty values.
    auto lines = BuildValdorianApplication(folder.Path(), Form, 1, ValdorianSort::ByDate, Today);
    ASSERT_EQ(lines.size(), 11u);
    // With no configuration, the join date after "Joined-Date: " is empty.
    EXPECT_EQ(lines[2], " Name: JOHN SMITH  Call: K1ABC  ZELK#: 1234  Joined-Date: ");
    EXPECT_EQ(lines[8], " ");

    // 111 qualifying members in file 2 and one in file 1: the first 110 in file order.
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AZ9Z", .number = "9999", .bands = {{B20, "123123"}}})});
    std::vector<std::string> many;
    // The 111 calls run from K1000 to K1110, each with one 40M contact.
    for (int i = 0; i < 111; ++i)
        many.push_back(MemberLineOf({.call = "K" + std::to_string(1000 + i), .number = std::to_string(1000 + i),
                                     .bands = {{B40, "010110"}}}));
    folder.WriteLines("ZELKDB2.TXT", many);
    auto entries = SelectValdorianEntries(folder.Path(), 1, "");
    // File 1 is read before file 2, so AZ9Z is first. The cap then keeps 109 of file 2's lines,
    // and the last one kept is K1000+108, that is K1108.
    ASSERT_EQ(entries.size(), 110u);
    EXPECT_EQ(entries.front().substr(14, 4), "AZ9Z");
    EXPECT_EQ(entries.back().substr(14, 5), "K1108");

    // A file 3 of 20001 lines raises FileError when read. No exception here shows that the scan
    // stopped once 110 entries were reached.
    folder.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, "N"));
    EXPECT_NO_THROW(SelectValdorianEntries(folder.Path(), 1, ""));  // the visit stopped before file 3
    folder.WriteLines("ZELKDB2.TXT", {});
    // Emptying file 2 leaves the cap unreached, so the scan goes on to file 3 and raises
    // FileError.
    EXPECT_THROW(SelectValdorianEntries(folder.Path(), 1, ""), FileError);
}

TEST(ValdorianApplication, ExplanationAndDialogTitleFollowTheBand)
{
    // The explanation names the file without the call prefix, here VALDORIAN60.TXT for band 11.
    // The path follows 27 blanks in parentheses.
    EXPECT_EQ(ValdorianExplanation("/z", 11),
              "This will create an e-mailable text-file named VALDORIAN60.TXT from the qsos recorded in this program.  "
              "This is your 60M Valdorian application.  The file is located in the ZELK Folder at:" +
                  std::string(27, ' ') + "(/z/VALDORIAN60.TXT)");
    EXPECT_NE(ValdorianExplanation("/z", 1).find("named VALDORIAN.TXT from"), std::string::npos);
    EXPECT_NE(ValdorianExplanation("/z", 1).find("your standard Valdorian"), std::string::npos);
    // Only the 160M title has no blank before the band, as in "VALDORIAN160M". Band 1 carries no
    // band at all.
    const std::pair<int, const char*> titles[] = {{1, " VALDORIAN TEXT-FILE"},
                                                  {2, " VALDORIAN160M TEXT-FILE"},
                                                  {3, " VALDORIAN 80M TEXT-FILE"},
                                                  {11, " VALDORIAN 60M TEXT-FILE"},
                                                  {13, " VALDORIAN 2M TEXT-FILE"}};
    for (auto [band, title] : titles) EXPECT_EQ(ValdorianFileTitle(band), title);
}

}  // namespace
