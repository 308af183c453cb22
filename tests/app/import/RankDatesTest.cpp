/*
 * Tests the reader that copies rank dates from Valdorian, Dessane and Halvern lists into the
 * member files. The rule tests call ListDateToMemberDate and AddRankDate directly. The fixture
 * tests write a list into a temporary folder, run ReadRankDates and read the member files back.
 * They cover call matching, character encodings, a missing list, and byte-for-byte agreement with
 * reference::RankDates on random data.
 */
#include "RosterReference.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/RankDates.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

TEST(RankDateRules, ListDatesBecomeMemberDates)
{
    // Results are mmddyy. A month-name date needs a two-digit day, the slash form takes one- or
    // two-digit month and day and a two- or four-digit year, leading blanks are skipped, and
    // anything else gives nullopt.
    const std::pair<const char*, const char*> cases[] = {
        {"05-JAN-2008", "010508"}, {"5 NOVEMBER 2009", "110509"}, {"12/25/07", "122507"}, {"12/5/08", "120508"},
        {"1/5/08", "010508"},      {"1/5/2008", "010508"},        {"    3/14/11", "031411"}, {"XYZ", nullptr},
        {"/5/08", nullptr},        {"1/5", nullptr},              {"5-JAN-2008", nullptr},  {"", nullptr},
        // A month name past character 20 is not seen; the slash form is tried.
        {"1/2/03 AAAAAAAAAAAAAAJAN", "010203"},
    };
    for (auto [text, date] : cases) {
        if (date) EXPECT_EQ(ListDateToMemberDate(text), date) << text;
        else EXPECT_EQ(ListDateToMemberDate(text), std::nullopt) << text;
    }
}

TEST(RankDateRules, TheAwardLetterFollowsTheRank)
{
    struct Case {
        const char* number;
        const char* valdorian;
        const char* dessane;
        const char* halvern;
    };
    // Number is columns 12-17. The list's letter is added to a bare number, replaces a lower
    // letter in the order V, D, H and never a higher one; an empty number gets the letter alone,
    // and a six-character number has no room and stays.
    const Case cases[] = {
        {"1234", "1234V ", "1234D ", "1234H "},  {"1234V", "1234V ", "1234D ", "1234H "},
        {"1234D", "1234D ", "1234D ", "1234H "}, {"1234H", "1234H ", "1234H ", "1234H "},
        {"", "V     ", "D     ", "H     "},      {"123456", "123456", "123456", "123456"},
    };
    for (const Case& c : cases) {
        const std::string line = MemberLineOf({.call = "K1ABC", .number = c.number, .width = 200});
        EXPECT_EQ(Get(AddRankDate(line, RankList::Valdorian, "010508"), member::Number), c.valdorian) << c.number;
        EXPECT_EQ(Get(AddRankDate(line, RankList::Dessane, "010508"), member::Number), c.dessane) << c.number;
        EXPECT_EQ(Get(AddRankDate(line, RankList::Halvern, "010508"), member::Number), c.halvern) << c.number;
    }
    // Every other column stays; a long line is cut to 244.
    const std::string full = MemberLineOf({.call = "K1ABC", .number = "1", .bands = {{3, "030303"}}, .notes = "N",
                                           .valdorian = "111111", .dessane = "222222", .joined = "333333",
                                           .dessaneX8 = "444444", .halvern = "555555", .width = 250});
    const std::string v = AddRankDate(full, RankList::Valdorian, "010508");
    // The Valdorian date lands in columns 215-220, the number becomes 1V padded to six, and the
    // 250-column line is cut at column 244.
    EXPECT_EQ(v, Col(full, 1, 11) + "1V    " + Col(full, 18, 197) + "010508" + Col(full, 221, 24));
}

class RankDates : public ::testing::Test {
protected:
    void Run(const char* name, const std::string& list, RankList kind)
    {
        folder.Write(name, list);
        ReadRankDates(folder.Path(), folder.File(name), kind);
    }
    TempFolder folder;
};

TEST_F(RankDates, TheDessaneListWritesTheRankAndDx8Dates)
{
    // Stored at 230 columns, so the written line is checked against its padding to 244.
    const std::string stored = MemberLineOf({.call = "K1ABC", .number = "1234", .bands = {{0, "010101"}}, .notes = "N",
                                             .valdorian = "111111", .joined = "333333", .halvern = "555555", .width = 230});
    const std::string other = MemberLineOf({.call = "K2XYZ", .number = "0002"});
    folder.WriteLines("ZELKDB2.TXT", {stored, other});
    // Fields split on |, with the call second, the date seventh, and an eighth field holding NOTE
    // *Dx8: carrying the Dx8 date; line ends mix CRLF and LF, and K9NONE is in no member file.
    Run("dessanelist.txt",
        "1|K1ABC|x|x|x|x|05-JAN-2008|NOTE *Dx8: 12-MAR-2010\r\n"
        "2|K2XYZ|x|x|x|x|1/5/08|    3/14/11\n"
        "3|K9NONE|x|x|x|x|1/5/08|\n",
        RankList::Dessane);
    const auto lines = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(lines.size(), 2u);
    const std::string padded = PadRight(stored, 244);
    // The Dessane date goes to 221-226 and the Dx8 date to 233-238, 12-MAR-2010 becoming 031210,
    // while 227-232 and 239-244 are kept.
    EXPECT_EQ(lines[0], Col(padded, 1, 11) + "1234D " + Col(padded, 18, 203) + "010508" + Col(padded, 227, 6) + "031210" +
                            Col(padded, 239, 6));
    // Without the marker: six blanks at 233-238.
    EXPECT_EQ(ColRest(lines[1], 221), "010508" + std::string(18, ' '));
}

TEST_F(RankDates, CallsignsAreComparedAsListed)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K9ABC", .number = "9"}),
                                      MemberLineOf({.call = "K1ABC", .number = "1"})});
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "G3XYZ", .number = "5"})});
    const std::string before2 = folder.Read("ZELKDB2.TXT");
    // In this Valdorian list the lowercase call, K9ABC/P, the unparsable date and the cut-off last
    // line leave file 2 unchanged, while G3XYZ/P 1234 reaches G3XYZ in file 5.
    Run("valdorianlist.txt",
        "1|k1abc|x|x|x|x|05-JAN-2008|\r\n1|K9ABC/P|x|x|x|x|05-JAN-2008|\r\n"
        "1|K1ABC|x|x|x|x|no date|\r\n1|G3XYZ/P 1234|x|x|x|x|05-JAN-2008|\r\n1|K1ABC|x|x|x",
        RankList::Valdorian);
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before2);
    EXPECT_EQ(Get(folder.ReadLines("ZELKDB5.TXT")[0], member::ValdorianDate), "010508");

    // In the Halvern list the header line changes nothing, and the lowercase k1abc does reach
    // K1ABC.
    Run("halvern.txt", "NR|call|x|x|x|x|DATE|\r\n1|k1abc|x|x|x|x|5 NOVEMBER 2009|\r\n", RankList::Halvern);
    const auto lines = folder.ReadLines("ZELKDB2.TXT");
    // K9ABC is not listed, so its line keeps its original width with no padding.
    EXPECT_EQ(lines[0], MemberLineOf({.call = "K9ABC", .number = "9"}));
    EXPECT_EQ(Col(lines[1], 12, 6), "1H    ");
    EXPECT_EQ(Get(lines[1], member::HalvernDate), "110509");
}

TEST_F(RankDates, NonBreakingSpacesAroundACallAndASmallSlashedZero)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "1"}),
                                      MemberLineOf({.call = "K0XYZ", .number = "2"})});
    // A non-breaking space in UTF-8 and in Windows-1252; a small slashed zero in Windows-1252.
    Run("valdorianlist.txt", "1|\xC2\xA0K1ABC\xC2\xA0|x|x|x|x|05-JAN-2008|\r\n2|\xA0K\xF8XYZ|x|x|x|x|06-JAN-2008|\r\n",
        RankList::Valdorian);
    const auto lines = folder.ReadLines("ZELKDB2.TXT");
    EXPECT_EQ(Get(lines[0], member::ValdorianDate), "010508");
    // Matched through the Windows-1252 slashed zero, 06-JAN-2008 giving 010608 on K0XYZ.
    EXPECT_EQ(Get(lines[1], member::ValdorianDate), "010608");
}

TEST_F(RankDates, AFailedRunWritesNothing)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
    const std::string before = folder.Read("ZELKDB2.TXT");
    try {
        // The list is never written, so the run must throw before any member file is touched.
        ReadRankDates(folder.Path(), folder.File("halvern.txt"), RankList::Halvern);
        FAIL() << "a missing list must stop the run";
    } catch (const FileError& e) {
        // The error names the list, not a member file.
        EXPECT_EQ(e.path(), folder.File("halvern.txt"));
    }
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
}

// One read and one write per member file against a reload and rewrite for every list line.
TEST_F(RankDates, GiveTheFilesOfTheLineByLineProcedure)
{
    // A fixed seed keeps every round reproducible.
    std::mt19937 rng(105);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Five first characters, one of them lowercase, three digits and two letters give few distinct
    // calls, so repeats, duplicate members and misses all occur.
    auto call = [&] { return std::string(1, "AKNWk"[pick(5)]) + static_cast<char>('0' + pick(3)) + static_cast<char>('A' + pick(2)); };
    for (RankList kind : {RankList::Valdorian, RankList::Dessane, RankList::Halvern}) {
        for (int round = 0; round < 8; ++round) {
            TempFolder a, b;
            for (int f = 1; f <= 5; ++f) {
                // About one file in four is left missing, and pick(8) can give zero lines, so
                // absent and empty files both occur.
                if (pick(4) == 0) continue;
                std::vector<std::string> lines;
                for (int i = pick(8); i > 0; --i) {
                    static const char* numbers[] = {"", "12", "0012V", "0012D", "0012H", "123456"};
                    // Widths 200-259 give lines that need padding and lines that must be cut to
                    // 244; the numbers cover bare, lettered and full-width fields.
                    lines.push_back(MemberLineOf({.call = call(), .number = numbers[pick(6)], .halvern = "090909",
                                                  .width = static_cast<std::size_t>(200 + pick(60))}));
                }
                a.WriteLines(MemberFileName(f), lines);
                b.WriteLines(MemberFileName(f), lines);
            }
            std::string list;
            // Parsable, unparsable and empty dates, each possibly followed by a Dx8 note in either
            // date form.
            static const char* dates[] = {"05-JAN-2008", "1/5/08", "XYZ", "12/25/2007", ""};
            for (int i = pick(25); i > 0; --i) {
                list += "1|" + call() + "|x|x|x|x|" + dates[pick(5)] + "|";
                if (pick(3) == 0) list += std::string("NOTE *Dx8: ") + (pick(2) ? "12-MAR-2010" : "   3/14/11") + "|";
                list += pick(2) ? "\r\n" : "\n";
            }
            const std::string name = FactsOf(kind).listName;
            a.Write(name, list);
            b.Write(name, list);
            ReadRankDates(a.Path(), a.File(name), kind);
            reference::RankDates(b.Path(), b.File(name), kind);
            for (int f = 1; f <= 5; ++f) {
                const std::string member = MemberFileName(f);
                // Existence must agree for every file before bytes are compared.
                ASSERT_EQ(a.Exists(member), b.Exists(member)) << member;
                if (a.Exists(member)) {
                    EXPECT_EQ(a.Read(member), b.Read(member)) << member << " list " << name << " round " << round;
                }
            }
        }
    }
}

}  // namespace
