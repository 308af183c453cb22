/*
 * Tests the Kestling award. StrFormSingle prints a float with seven significant digits and no
 * leading zero. KestlingAge reads a member's age field, and each member with a band date and a
 * nonzero age adds 1/age to a single-precision score, with one point as the goal. KestlingRecord
 * formats one line of the application. The frmKestling page calculates (Command2), creates the
 * text file (Command4), prints (Command3) and displays (Command5), reading the numbered member
 * files and ZELK.CFG.
 */
#include "App.h"
#include "awards/activity/Kestling.h"
#include "awards/activity/StrForm.h"
#include "store/MemberLine.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>
#include <sys/stat.h>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// Band indices as MemberLineOf takes them.
constexpr int B160 = 0, B80 = 1, B40 = 2, B20 = 4, B60 = 9, B2 = 11;

// A member line with only call, number, bands and age set. The number defaults to "0001".
std::string Member(const std::string& call, const std::string& age, std::vector<std::pair<int, std::string>> bands,
                   const std::string& number = "0001")
{
    return MemberLineOf({.call = call, .number = number, .bands = std::move(bands), .age = age});
}

TEST(StrFormSingle, SevenDigitsNoLeadingZero)
{
    struct Case {
        float value;
        const char* text;
    };
    // Non-negatives get a leading space and negatives a minus. A leading zero is dropped and seven
    // significant digits are kept, so 1/3 prints " .3333333". Above seven digits it switches to E
    // notation, e.g. 12345678 gives " 1.234568E+07".
    const Case cases[] = {
        {1.0f, " 1"},          {1.0f / 3, " .3333333"},  {0.5f, " .5"},         {0.1f, " .1"},
        {1.0f / 99, " .01010101"}, {13.0f / 12, " 1.083333"}, {100.0f, " 100"},    {0.0f, " 0"},
        {-2.5f, "-2.5"},       {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+07"},
    };
    for (const Case& c : cases) EXPECT_EQ(StrFormSingle(c.value), c.text) << c.value;
    // SingleDigits is the same text without the sign space.
    EXPECT_EQ(SingleDigits(1.0f / 3), ".3333333");
    EXPECT_EQ(SingleDigits(-0.25f), "-.25");
}

TEST(KestlingRule, AgeIsTheLeadingNumberRoundedHalfToEven)
{
    struct Case {
        const char* age;
        int expected;
    };
    // The leading number is read with its sign and stops at the first non-number character. A
    // fraction is rounded half to even, so ".5" gives 0 and ".6" gives 1, while "AB" gives 0.
    const Case cases[] = {{"01", 1}, {"12", 12}, {" 7", 7}, {"7 ", 7}, {"00", 0}, {" 0", 0}, {".4", 0}, {".5", 0},
                          {".6", 1}, {"1.", 1},  {"1-", 1}, {"-1", -1}, {"+3", 3}, {"AB", 0}, {"1E", 1}, {"3A", 3}};
    for (const Case& c : cases) EXPECT_EQ(KestlingAge(Member("W1AW", c.age, {{B40, "070110"}})), c.expected) << c.age;
}

TEST(KestlingRule, WhichMembersAreLookedAtAndCounted)
{
    struct Case {
        const char* age;
        bool dates;
        bool lookedAt;
        bool counted;
    };
    // A member is looked at only with a band date and a non-blank age. It is counted only when the
    // rounded age is nonzero, so ".5" is looked at but not counted, while "1." counts.
    const Case cases[] = {
        {"01", true, true, true},   {"1.", true, true, true},   {"1-", true, true, true},
        {"00", true, true, false},  {" 0", true, true, false},  {".4", true, true, false},
        {".5", true, true, false},  {"  ", true, false, false}, {"12", false, false, false},
    };
    for (const Case& c : cases) {
        const std::string line =
            Member("W1AW", c.age, c.dates ? std::vector<std::pair<int, std::string>>{{B2, "010203"}} : std::vector<std::pair<int, std::string>>{});
        EXPECT_EQ(KestlingLookedAt(line), c.lookedAt) << c.age;
        if (!c.lookedAt) continue;
        KestlingTally tally;
        float points = 0;
        EXPECT_EQ(CountKestlingMember(tally, line, points), c.counted) << c.age;
        EXPECT_EQ(tally.count, c.counted ? 1 : 0);
    }
}

TEST(KestlingRule, ScoreAddsInSinglePrecision)
{
    struct Case {
        int age;
        int members;
        float score;
        bool reached;
    };
    // Adding float(1/age) age times: twelve twelfths end one ulp below 1 and miss the point, while
    // ten tenths end one ulp above and reach it.
    const Case cases[] = {
        {1, 1, 1.0f, true},
        {2, 2, 1.0f, true},
        {3, 3, 1.0f, true},
        {12, 12, 1.0f - std::ldexp(1.0f, -23), false},
        {10, 10, 1.0f + std::ldexp(1.0f, -23), true},
    };
    for (const Case& c : cases) {
        KestlingTally tally;
        const std::string line = Member("W1AW", std::to_string(c.age), {{B20, "010203"}});
        for (int i = 0; i < c.members; ++i) {
            float points = 0;
            ASSERT_TRUE(CountKestlingMember(tally, line, points));
            EXPECT_EQ(points, static_cast<float>(1.0 / c.age));
        }
        EXPECT_EQ(tally.score, c.score) << c.age;
        EXPECT_EQ(KestlingReached(tally.score), c.reached) << c.age;
        EXPECT_EQ(tally.count, c.members);
    }
}

TEST(KestlingRule, RecordTakesTheFirstDateInColumnOrder)
{
    // 40M comes before 60M in the member line, though the lists show 60M first.
    EXPECT_EQ(FirstWorkedDate(Member("W1AW", "01", {{B60, "061409"}, {B40, "070110"}})), "07-01-10");
    // A member whose only date is 2M still yields that date.
    EXPECT_EQ(FirstWorkedDate(Member("W1AW", "01", {{B2, "121224"}})), "12-12-24");
    // The record holds the count padded to 4, the first date, call, number, the age as typed, then
    // the points and running total through StrFormSingle. It is 82 characters.
    const std::string record = KestlingRecord(1, Member("W1AW", "01", {{B60, "061409"}, {B40, "070110"}}), 1.0f, 1.0f);
    EXPECT_EQ(record, "   1     07-01-10        W1AW          0001     01    1              1            ");
    EXPECT_EQ(record.size(), 82u);
    // The typed age " 3" keeps its leading space, and 1/3 points print as ".3333333" after the
    // sign space.
    const std::string third = KestlingRecord(12, Member("K1ABC", " 3", {{B80, "010199"}}, "123V"), 1.0f / 3, 1.0f);
    EXPECT_EQ(third, "   12    01-01-99        K1ABC         123V      3    .3333333       1            ");
}

class KestlingPage : public testkit::AppFixture {
protected:
    KestlingPage()
    {
        folder.WriteLines("ZELK.CFG", {"K9OWN", "777", "ANN OWNER", "1 MAIN ST, TOWN"});
        // Every test starts with frmKestling already shown.
        app->forms().Show(QStringLiteral("frmKestling"));
    }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmKestling", name); }
    QString Status() { return Control<QLabel>("frmKestling", "Label5")->text(); }
    // The default Kestling file, ZELKQJ.TXT in the program folder.
    std::string DefaultPath() { return folder.File("ZELKQJ.TXT"); }
};

TEST_F(KestlingPage, CalculateAndCreateForOneYoungMember)
{
    // W2OLD has a blank age and is not looked at, so only W1AW scores its 1/1 point.
    folder.WriteLines("ZELKDB4.TXT", {Member("W1AW", "01", {{B40, "070110"}, {B60, "061409"}}),
                                      Member("W2OLD", "", {{B40, "070110"}})});
    EXPECT_EQ(Box("Text1")->text().toStdString(), DefaultPath());
    EXPECT_EQ(Box("Text2")->text(), " ");
    Click("frmKestling", "Command2");
    // Text3 shows the score and Text2 the member count, both through StrFormSingle-style text.
    EXPECT_EQ(Box("Text3")->text(), "1");
    EXPECT_EQ(Box("Text2")->text(), " 1");
    EXPECT_EQ(Status(), "You have reached One point!" + QString(30, ' ') + "Create a text-file and send it in.");

    // A bare file name is created inside the folder. After creation, Text1 goes back to the
    // default path.
    Box("Text1")->setText("MINE.TXT");
    Click("frmKestling", "Command4");
    ASSERT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    const auto lines = folder.ReadLines("MINE.TXT");
    // 9 = 8 header lines + one record.
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], std::string(22, ' ') + std::string(36, '*'));
    EXPECT_EQ(lines[2], "             Name: ANN OWNER    Call: K9OWN    ZELK#: 777");
    EXPECT_EQ(lines[4], "      Address: 1 MAIN ST, TOWN");
    EXPECT_EQ(lines[8], "   1     07-01-10        W1AW          0001     01    1              1            ");
    EXPECT_FALSE(folder.Exists("ZELKQJ.TXT"));
    EXPECT_EQ(Box("Text1")->text().toStdString(), DefaultPath());
    EXPECT_EQ(Status().toStdString(), "An e-mailable text-file named ZELKQJ.TXT has been created." + std::string(62, ' ') +
                                          "It is located in the ZELK folder: " + std::string(16, ' ') + DefaultPath());
}

TEST_F(KestlingPage, NoCountedMemberGivesTheHeaderAlone)
{
    // None of these members is counted: zero or sub-half ages, a blank age, or no band date.
    folder.WriteLines("ZELKDB1.TXT", {Member("AA1A", "00", {{B160, "010101"}}), Member("AA1B", " 0", {{B80, "010101"}}),
                                      Member("AA1C", ".4", {{B80, "010101"}}), Member("AA1D", ".5", {{B80, "010101"}}),
                                      Member("AA1E", "  ", {{B80, "010101"}}), Member("AA1F", "05", {})});
    Click("frmKestling", "Command2");
    EXPECT_EQ(Box("Text2")->text(), " ");
    EXPECT_EQ(Box("Text3")->text(), " ");
    EXPECT_EQ(Status(), "You have not reached One point yet.");
    Click("frmKestling", "Command4");
    // Create still writes the 8-line header, and afterwards the member count reads " 0".
    EXPECT_EQ(folder.ReadLines("ZELKQJ.TXT").size(), 8u);
    EXPECT_EQ(Box("Text2")->text(), " 0");
}

TEST_F(KestlingPage, RecordsFollowTheFilesAndTheRunningTotal)
{
    // Records run through the files in order, and K1NONE (age "00") gets no number, so VE1C is
    // record 3. Three float thirds sum to exactly 1, printed as " 1".
    folder.WriteLines("ZELKDB1.TXT", {Member("AA1A", " 3", {{B2, "010203"}})});
    folder.WriteLines("ZELKDB2.TXT", {Member("K1B", "3", {{B20, "020304"}}), Member("K1NONE", "00", {{B20, "020304"}})});
    folder.WriteLines("ZELKDB5.TXT", {Member("VE1C", "03", {{B80, "030405"}})});
    Click("frmKestling", "Command4");
    const auto lines = folder.ReadLines("ZELKQJ.TXT");
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[8].substr(0, 36), "   1     01-02-03        AA1A       ");
    EXPECT_EQ(lines[8].substr(53), std::string(" .3333333      ") + " .3333333     ");
    EXPECT_EQ(lines[9].substr(53), std::string(" .3333333      ") + " .6666667     ");
    EXPECT_EQ(lines[10].substr(0, 9), "   3     ");
    EXPECT_EQ(lines[10].substr(53), std::string(" .3333333      ") + " 1            ");
    EXPECT_EQ(Box("Text3")->text(), "1");
    EXPECT_EQ(Box("Text2")->text(), " 3");
}

TEST_F(KestlingPage, CreateFailuresWriteNothingAndKeepThePage)
{
    folder.WriteLines("ZELKDB1.TXT", {Member("AA1A", "02", {{B2, "010203"}})});
    // The parent folder does not exist, so creation fails with a message naming it. The typed path
    // stays in Text1.
    Box("Text1")->setText(QString::fromStdString(folder.File("no-such-folder/QJ.TXT")));
    Click("frmKestling", "Command4");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("no-such-folder")) << scripted.messages->Last().toStdString();
    EXPECT_EQ(Status(), " ");
    EXPECT_TRUE(Box("Text1")->text().endsWith("no-such-folder/QJ.TXT"));

    // A member file that cannot be read stops the scan before anything is written.
    Box("Text1")->setText(QString::fromStdString(DefaultPath()));
    // A directory posing as ZELKDB3.TXT cannot be read, which stops the scan.
    ASSERT_EQ(::mkdir(folder.File("ZELKDB3.TXT").c_str(), 0755), 0);
    Click("frmKestling", "Command4");
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB3.TXT")) << scripted.messages->Last().toStdString();
    EXPECT_FALSE(folder.Exists("ZELKQJ.TXT"));
    EXPECT_EQ(Status(), " ");
}

TEST_F(KestlingPage, DisplayShowsTheDefaultFileWhateverWasTyped)
{
    // The display opens the default file even though another name was typed.
    Box("Text1")->setText("ELSEWHERE.TXT");
    Click("frmKestling", "Command5");
    ASSERT_NE(Window("frmFindValdorianFile"), nullptr);
    EXPECT_EQ(Control<QLabel>("frmFindValdorianFile", "Label2")->text(), "KESTLING TEXT-FILE");
    EXPECT_EQ(Control<QLineEdit>("frmFindValdorianFile", "Text1")->text().toStdString(), DefaultPath());
}

TEST_F(KestlingPage, PrintSendsTheFileOrSaysItIsMissing)
{
    Click("frmKestling", "Command3");
    EXPECT_EQ(scripted.messages->Last(), "  THIS FILE HAS NOT YET BEEN CREATED!   ");
    // An empty file counts as not created, just like a missing one.
    folder.Write("ZELKQJ.TXT", "");
    Click("frmKestling", "Command3");
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_EQ(scripted.messages->Last(), "  THIS FILE HAS NOT YET BEEN CREATED!   ");
    EXPECT_EQ(scripted.printer->documents, 0);

    folder.WriteLines("ZELKDB1.TXT", {Member("AA1A", "02", {{B2, "010203"}})});
    Click("frmKestling", "Command4");
    Click("frmKestling", "Command3");
    EXPECT_EQ(scripted.printer->documents, 1);
    const auto& printed = scripted.printer->lines;
    // 10 = a leading " " line + the 9 file lines, all in Courier New 12.
    ASSERT_EQ(printed.size(), 10u);
    EXPECT_EQ(printed[0].text, " ");
    EXPECT_EQ(printed[9].text.toStdString(), folder.ReadLines("ZELKQJ.TXT")[8]);
    for (const auto& line : printed) {
        EXPECT_EQ(line.font, "Courier New");
        EXPECT_EQ(line.size, 12);
    }
    EXPECT_EQ(Status(), "Done......The file is being printed.");

    // An application of more records than a member file has lines is printed whole.
    folder.WriteLines("BIG.TXT", std::vector<std::string>(20001, "   1"));
    Box("Text1")->setText("BIG.TXT");
    Click("frmKestling", "Command3");
    EXPECT_EQ(scripted.printer->documents, 2);
    // The printer's lines accumulate across documents: the 10 from before, plus a leading line,
    // plus all 20001 lines of BIG.TXT.
    EXPECT_EQ(scripted.printer->lines.size(), 10u + 1u + 20001u);
}

}  // namespace
