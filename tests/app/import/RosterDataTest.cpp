/*
 * Checks ReadRosterData, which merges a bar-separated member data list into the member files
 * ZELKDB1.TXT to ZELKDB5.TXT and returns how many members it added. Each test first writes member
 * files and a list into a fresh TempFolder. It then runs the import, through the fixture's Run or
 * directly, and reads the files back, comparing whole lines or single columns through Col, ColRest
 * and Get. The cases cover where a list line's fields land in a fixed-width member line, which
 * lines are skipped, and how dates become six-digit columns. They also check that a failed run
 * leaves every file as it was, and that random lists give the same files as the reference search
 * in RosterReference.h.
 */
#include "RosterReference.h"
#include "store/RunMarker.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/MemberFileSet.h"
#include "import/RosterData.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// In list order the fields are number, call, name, city, state, three unused fields, then the
// joined, Valdorian, Dessane, Dessane X8 and Halvern dates. Here joined is 05-JAN-2009, Valdorian
// 10-FEB-2010 and Dessane 31-dec-12, and the last two are empty.
const std::string K1abcLine = "123|K1ABC|John|Boston|MA||||05-JAN-2009|10-FEB-2010|31-dec-12||";
// The 61 head columns the import builds from K1abcLine, upper-cased. The call takes 11 columns,
// the number "123" zero-padded to four plus the letter D takes 6, then the name takes 10, the city
// 24 and the state 10 (11+6+10+24+10 = 61).
const std::string K1abcHead = "K1ABC      0123D JOHN      BOSTON                  MA        ";

class RosterData : public ::testing::Test {
protected:
    // Saves the list under the same name every time, so each call replaces the previous list;
    // returns ReadRosterData's count of added members.
    long Run(const std::string& list)
    {
        folder.Write("zelkdata.txt", list);
        return ReadRosterData(folder.Path(), folder.File("zelkdata.txt"));
    }
    // Snapshot of all five member files, with "-" for a missing one, so a test can prove a run
    // left both the contents and the absence of every file unchanged.
    std::vector<std::string> Files()
    {
        std::vector<std::string> out;
        for (int n = 1; n <= 5; ++n) out.push_back(folder.Exists(MemberFileName(n)) ? folder.Read(MemberFileName(n)) : "-");
        return out;
    }
    TempFolder folder;
};

TEST_F(RosterData, ANewMemberIsAppendedWithItsDates)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K9OLD", .number = "0001"})});
    // The header line adds nothing, so only K1ABC is counted.
    EXPECT_EQ(Run("ZELKNR|CALL|NAME|CITY|STATE|X|X|X|JOINED|V|D|X8|H\r\n" + K1abcLine + "\r\n"), 1);
    const auto lines = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(lines.size(), 2u);
    // Dates are written as MMDDYY whatever the year width: 10-FEB-2010 gives 021010, 31-dec-12
    // gives 123112 and 05-JAN-2009 gives 010509. They follow 153 blanks in columns 215 to 232, and
    // the empty X8 and Halvern dates leave 12 blanks, for 244 columns.
    EXPECT_EQ(lines[1], K1abcHead + std::string(153, ' ') + "021010" + "123112" + "010509" + std::string(12, ' '));
    EXPECT_EQ(lines[0], MemberLineOf({.call = "K9OLD", .number = "0001"}));  // rewritten as it was
    // A K call lands in ZELKDB2.TXT; files that were absent and get no member stay absent.
    for (int n : {1, 3, 4, 5}) EXPECT_FALSE(folder.Exists(MemberFileName(n)));  // nothing added, not created
}

TEST_F(RosterData, APresentMemberKeepsItsBandDatesAgeAndNotes)
{
    const std::string stored = MemberLineOf({.call = "K1ABC", .number = "0123", .name = "OLD", .qth = "OLDTOWN",
                                             .state = "NH", .bands = {{0, "010203"}, {11, "121212"}}, .age = "45-2009",
                                             .notes = "SOME NOTES", .valdorian = "111111", .dessane = "222222",
                                             .joined = "333333", .dessaneX8 = "444444", .halvern = "555555"});
    folder.WriteLines("ZELKDB2.TXT", {stored});
    EXPECT_EQ(Run(K1abcLine + "\r\n"), 0);
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[0];
    // For a present member the list replaces the head and all the date columns, and empty list
    // dates blank the stored X8 and Halvern dates. Columns 62 to 214, which hold the band dates,
    // age and notes, are copied from the stored line.
    EXPECT_EQ(line, K1abcHead + Col(stored, 62, 153) + "021010123112010509" + std::string(12, ' '));
    EXPECT_EQ(line.size(), 244u);
}

TEST_F(RosterData, LineRulesAndDatesWithoutAMonth)
{
    const std::string stored = MemberLineOf({.call = "K2AAA", .number = "0002", .valdorian = "111111", .joined = "333333"});
    folder.WriteLines("ZELKDB2.TXT", {stored, std::string("K2SHORT    0003  SHORT")});
    folder.WriteLines("ZELKDB4.TXT", {"W1SHORT"});
    const std::string list =
        // Nine fields: the missing dates blank the member's; the unreadable Valdorian date keeps its column
        // and raises no letter.
        "2|K2AAA|n|c|s||||01-FEB-10|01-XXX-10|\n"
        // Fewer than 9 bars, a 13th bar past character 200, a number of seven characters: skipped.
        "9|K2SKIP|n|c|s|\n" +
        ("9|K2FAR|n|c|s||||" + std::string(180, 'x') + "|||||\n") + "1234567|K2LONG|n|c|s||||||||\n"
        // A short stored line: its dates land in their columns.
        "3|K2SHORT|n|c|s|||||||01-JAN-20|\n"
        // A new member with an unreadable date: six blanks; a number already six long gets no letter.
        "123456|N1NEW|n|c|s||||||xx-xxx-xx||\r"
        // A repeat: the second line rebuilds the first's line, counted once; last line without an end.
        "|A1NEW|first|c|s||||||||\n|A1NEW|second|c|s|||||01-JAN-09|||";
    // Only N1NEW and A1NEW are new. K2AAA and K2SHORT are present, and the other three lines are
    // skipped, so the count is 2.
    EXPECT_EQ(Run(list), 2);
    const auto k = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(k.size(), 2u);
    // No letter is raised, because the Dessane date is empty and the Valdorian month is
    // unreadable; the number is only zero-padded.
    EXPECT_EQ(Col(k[0], 12, 6), "0002  ");
    EXPECT_EQ(Get(k[0], member::JoinDate), "020110");
    EXPECT_EQ(Get(k[0], member::ValdorianDate), "111111");
    // From column 221: a blank Dessane date, joined 020110 from 01-FEB-10, then 12 blanks for the
    // missing X8 and Halvern fields.
    EXPECT_EQ(ColRest(k[0], 221), "      020110            ");
    EXPECT_EQ(Col(k[1], 12, 6), "0003  ");
    EXPECT_EQ(Get(k[1], member::DessaneX8Date), "010120");
    // The short stored line is padded out to 244 columns, with its X8 date in place.
    EXPECT_EQ(k[1].size(), 244u);
    const auto n = folder.ReadLines("ZELKDB3.TXT");
    ASSERT_EQ(n.size(), 1u);
    // 123456 already fills the six number columns, so it is kept unchanged.
    EXPECT_EQ(Col(n[0], 12, 6), "123456");
    EXPECT_EQ(Get(n[0], member::DessaneDate), "      ");
    const auto a = folder.ReadLines("ZELKDB1.TXT");
    ASSERT_EQ(a.size(), 1u);
    // The second A1NEW line wins. Its Valdorian date raises V after an empty number, so the number
    // columns hold "V" and five blanks.
    EXPECT_EQ(Col(a[0], 1, 27), "A1NEW      V     SECOND    ");
    EXPECT_EQ(Get(a[0], member::ValdorianDate), "010109");
    // ZELKDB4.TXT is padded to 232 although the list does not name its member.
    EXPECT_EQ(folder.ReadLines("ZELKDB4.TXT"), std::vector<std::string>{PadRight("W1SHORT", 232)});
}

TEST_F(RosterData, OnlyAnEmptyOrSixBlankDateIsEmpty)
{
    // Other blanks name no month: the stored date stays and no letter is raised.
    const std::string stored = MemberLineOf({.call = "K2AAA", .number = "0002", .valdorian = "111111",
                                             .dessane = "222222", .joined = "333333", .halvern = "555555"});
    folder.WriteLines("ZELKDB2.TXT", {stored});
    // The joined field is one blank, Valdorian eight blanks and Dessane exactly six blanks, and
    // the X8 and Halvern fields are empty.
    Run("2|K2AAA|n|c|s|||| |" + std::string(8, ' ') + "|" + std::string(6, ' ') + "|||\r\n");
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[0];
    EXPECT_EQ(Col(line, 12, 6), "0002  ");
    EXPECT_EQ(Get(line, member::JoinDate), "333333");
    EXPECT_EQ(Get(line, member::ValdorianDate), "111111");
    // Six blanks count as empty, so like the empty fields they blank the stored Dessane, X8 and
    // Halvern dates.
    EXPECT_EQ(Get(line, member::DessaneDate), "      ");
    EXPECT_EQ(Get(line, member::DessaneX8Date), "      ");
    EXPECT_EQ(Get(line, member::HalvernDate), "      ");
}

TEST_F(RosterData, AFailedRunWritesNothing)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1OLD"})});
    const auto before = Files();
    // No list has been written yet, so the run must throw before any member file changes.
    try {
        ReadRosterData(folder.Path(), folder.File("zelkdata.txt"));
        FAIL() << "a missing list must stop the run";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::NotFound);
        EXPECT_EQ(e.path(), folder.File("zelkdata.txt"));
    }
    EXPECT_EQ(Files(), before);

    // A table that would pass 20000 lines.
    std::vector<std::string> full(MaxLines, MemberLineOf({.call = "N1FULL"}));
    folder.WriteLines("ZELKDB3.TXT", full);
    const auto full3 = Files();
    try {
        // K1ABC would go to ZELKDB2.TXT and N2NEW to the full ZELKDB3.TXT. The error names
        // ZELKDB3.TXT, and ZELKDB2.TXT gains nothing either, so the line limit is checked before
        // any file is written.
        Run(K1abcLine + "\n1|N2NEW|n|c|s||||||||\n");
        FAIL() << "a full table must stop the run";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
        EXPECT_EQ(e.path(), folder.File("ZELKDB3.TXT"));
    }
    EXPECT_EQ(Files(), full3);
}

TEST_F(RosterData, AFailedWriteNamesTheFilesAlreadyWritten)
{
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "A1OLD"})});
    folder.WriteLines("ZELKDB2.TXT", std::vector<std::string>(40, MemberLineOf({.call = "K1OLD"})));
    const std::string before = folder.Read("ZELKDB2.TXT");
    folder.Write("zelkdata.txt", "1|K1NEW|n|c|s||||||||\r\n");
    try {
        // The limit leaves ZELKDB2.TXT 100 bytes of room, less than one more 244-column line, so
        // its write fails after ZELKDB1.TXT has been replaced.
        testkit::FileSizeLimit full(before.size() + 100);
        ReadRosterData(folder.Path(), folder.File("zelkdata.txt"));
        FAIL() << "the write must fail";
    } catch (const ImportWriteError& e) {
        // written() names the files replaced before the failure; ZELKDB1.TXT is among them
        // although the list adds nothing to it.
        EXPECT_EQ(e.path(), folder.File("ZELKDB2.TXT"));
        EXPECT_EQ(e.written(), std::vector<std::string>{folder.File("ZELKDB1.TXT")});
    }
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    // One file replaced and one not: the marker stays, so the next start names the run to finish.
    EXPECT_EQ(testkit::FolderNames(folder.Path()),
              (std::vector<std::string>{"ZELK.RESTORING", "ZELKDB1.TXT", "ZELKDB2.TXT", "zelkdata.txt"}));
    // The marker left in the folder yields one interrupted run, whose detail is the list that was
    // being read.
    ASSERT_EQ(InterruptedRuns(folder.Path()).size(), 1u);
    EXPECT_EQ(InterruptedRuns(folder.Path())[0].detail, folder.File("zelkdata.txt"));
}

// A list in UTF-8 with one line cut mid-character (an interrupted download): every other line is still
// UTF-8, letters the member files lack are stored plain, calls with a slashed zero or a non-breaking space
// find their members, and the lines that stored a "?" are counted.
TEST_F(RosterData, NamesAndCallsAsTheListBringsThem)
{
    // Three present members whose calls the list spells differently.
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K0XYZ", .number = "0001"}),
                                      MemberLineOf({.call = "K3NBSP", .number = "0003"}),
                                      MemberLineOf({.call = "K40XY", .number = "0004"})});
    const std::string list =
        "\xEF\xBB\xBFZELKNR|CALL|NAME|CITY|STATE|A|B|C|JOINED|V|D|X8|H|\r\n"
        "1|K\xC3\x98XYZ|Jos\xC3\xA9|S\xC3\xA3o Paulo|SP||||||||\r\n"
        "2|K1ABC|\xC5\x81ukasz|\xC4\x8C" "esk\xC3\xA9 Bud\xC4\x9Bjovice|\xC5\x90r||||||||\r\n"
        "3|K2CUT|JOS\xC3|x||||||||\r\n"
        "4|\xC2\xA0K3NBSP\xC2\xA0|Ann|x||||||||\r\n"
        "5|k4\xC3\xB8xy|Bo|x||||||||\r\n"
        "6|K5LOST|\xE4\xB8\xAD|x||||||||\r\n"
        "7|K6LOST|n|x|s|\xE4\xB8\xAD|||||||\r\n";  // in a field no member line takes: nothing lost
    folder.Write("zelkdata.txt", list);
    long lost = 0;
    RosterRunProgress progress;
    progress.lostLines = &lost;
    // Four members are added: K1ABC, K2CUT, K5LOST and K6LOST. The byte-order mark and header add
    // nothing, and the other three lines find present members.
    EXPECT_EQ(ReadRosterData(folder.Path(), folder.File("zelkdata.txt"), progress), 4);
    // Only K5LOST's name held a character the member files cannot hold; K6LOST's is in an unused
    // field.
    EXPECT_EQ(lost, 1);
    const auto k = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(k.size(), 7u);
    // Present members take the list's zero-padded number and its upper-cased name and city. New
    // members are appended after them in list order.
    EXPECT_EQ(Col(k[0], 1, 61), PadRight("K0XYZ      0001  JOS\xC9      S\xC3O PAULO               SP", 61));
    EXPECT_EQ(Col(k[1], 1, 61), PadRight("K3NBSP     0004  ANN       X", 61));
    EXPECT_EQ(Col(k[2], 1, 61), PadRight("K40XY      0005  BO        X", 61));
    EXPECT_EQ(Col(k[3], 1, 61), PadRight("K1ABC      0002  LUKASZ    CESK\xC9 BUDEJOVICE        OR", 61));
    // Only the line with the broken sequence is read as Windows-1252, and its byte is stored
    // unchanged.
    EXPECT_EQ(Col(k[4], 1, 61), PadRight("K2CUT      0003  JOS\xC3      X", 61));  // Windows-1252 as it was
    EXPECT_EQ(Col(k[5], 1, 61), PadRight("K5LOST     0006  ?         X", 61));
    EXPECT_EQ(Col(k[6], 1, 61), PadRight("K6LOST     0007  N         X                       S", 61));
}

// The indexed run against the plain search, on random lists with new, repeated and present callsigns.
TEST_F(RosterData, GivesTheFilesOfThePlainSearch)
{
    // A fixed seed, so every run checks the same 20 rounds.
    std::mt19937 rng(20);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    // Three-character calls from 6 × 3 × 3 = 54 choices, so calls repeat within a list and often
    // hit stored members.
    auto call = [&] {
        std::string c(1, "AKNWV9"[pick(6)]);
        c += static_cast<char>('0' + pick(3));
        c += static_cast<char>('A' + pick(3));
        return c;
    };
    auto date = [&]() -> std::string {
        // The forms are empty, a four-digit year, a lower-case month, an unreadable month and a
        // one-digit day.
        static const char* forms[] = {"", "05-JAN-2009", "31-dec-12", "01-XYZ-10", "7-MAR-11"};
        return forms[pick(5)];
    };
    for (int round = 0; round < 20; ++round) {
        TempFolder a, b;
        for (int f = 1; f <= 5; ++f) {
            if (pick(5) == 0) continue;  // some member files are missing
            std::vector<std::string> lines;
            // About one stored call in eight is empty, and about a third of the lines are cut to
            // 100 to 249 columns.
            for (int i = pick(12); i > 0; --i)
                lines.push_back(MemberLineOf({.call = pick(8) == 0 ? "" : call(), .number = std::to_string(pick(99)),
                                              .bands = {{pick(12), "010101"}}, .halvern = "090909",
                                              .width = static_cast<std::size_t>(pick(3) == 0 ? 100 + pick(150) : 244)}));
            a.WriteLines(MemberFileName(f), lines);
            b.WriteLines(MemberFileName(f), lines);
        }
        std::string list = "ZELKNR|x\r\n";
        for (int i = pick(40); i > 0; --i) {
            // Seven bars come before the dates, then 1 to 5 dates with a bar each, and maybe a
            // trailing bar: 8 to 13 bars, so 8-bar lines meet the fewer-than-9 rule. Some numbers
            // end in V and some calls start with a blank.
            list += std::to_string(pick(200)) + (pick(3) == 0 ? "V" : "") + "|" + (pick(10) == 0 ? " " : "") + call() +
                    "|name|city|st|||";
            for (int d = 0, n = 1 + pick(5); d < n; ++d) list += "|" + date();
            // Half the lines end in a bar and CRLF, half in LF alone.
            list += pick(2) ? "|\r\n" : "\n";
        }
        a.Write("zelkdata.txt", list);
        b.Write("zelkdata.txt", list);
        // The same input is given to both folders, and they must agree on the count and on the
        // bytes and presence of every member file.
        EXPECT_EQ(ReadRosterData(a.Path(), a.File("zelkdata.txt")), reference::RosterData(b.Path(), b.File("zelkdata.txt")));
        for (int f = 1; f <= 5; ++f) {
            const std::string name = MemberFileName(f);
            ASSERT_EQ(a.Exists(name), b.Exists(name)) << name;
            if (a.Exists(name)) {
                EXPECT_EQ(a.Read(name), b.Read(name)) << name << " round " << round;
            }
        }
    }
}

}  // namespace
