/*
 * Checks AddRosterMembers, which reads the roster list into the same five member files as the data
 * list. Its fields are number, call, name, city and state, with an optional sixth, and it carries
 * no dates. Tests run it on a fresh TempFolder and check the lines it appends and which present
 * members take a new number. They also check the padding of each file's lines, that a failed run
 * writes nothing, and that random lists match reference::RosterList.
 */
#include "RosterReference.h"
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/RosterList.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// The data list's head layout, but the letter comes from the list's own number: "123V" becomes
// "0123V".
const std::string K1abcHead = "K1ABC      0123V JOHN      BOSTON                  MA        ";

class RosterList : public ::testing::Test {
protected:
    // Saves the list under one name each time and returns AddRosterMembers' count of added
    // members.
    long Run(const std::string& list)
    {
        folder.Write("zelklist.txt", list);
        return AddRosterMembers(folder.Path(), folder.File("zelklist.txt"));
    }
    TempFolder folder;
};

TEST_F(RosterList, NewMembersAreAppendedWithoutDates)
{
    // A 150-column ZELKDB4.TXT line.
    const std::string w4 = std::string("W1OLD").append(145, ' ');
    folder.WriteLines("ZELKDB4.TXT", {w4});
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K9OLD"})});
    const std::string list =
        "zelknr|call|name|city|state|lknr\r\nZELK ROSTER\r\nzelk\r\n123V|K1ABC|John|Boston|MA|77\r\n"
        "7|7X2AB|Ann|Accra|GH\r\n123V|K1ABC|John|Boston|MA|77\r\nZelk|ZZ1A|x|y|z|\r\n"
        // Fewer than five bars, a number too long for six columns: nothing.
        "1|K2SHORT|x\r\n1234567|K2LONG|n|c|s|\r\n";
    // The count is 3: K1ABC (its repeat counted once), 7X2AB and ZZ1A. The header, the two lines
    // with no bars, the two-bar K2SHORT and the seven-character number add nothing.
    EXPECT_EQ(Run(list), 3);
    const auto k = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(k.size(), 2u);
    // A new ZELKDB2.TXT line here is the 61 head columns plus 177 blanks, 238 in all, with no date
    // filled.
    EXPECT_EQ(k[1], K1abcHead + std::string(177, ' '));
    const auto five = folder.ReadLines("ZELKDB5.TXT");
    ASSERT_EQ(five.size(), 2u);
    // Calls starting with 7 or Z land in ZELKDB5.TXT, whose lines are 232 columns; number 7
    // becomes 0007.
    EXPECT_EQ(five[0], PadRight("7X2AB      0007  ANN       ACCRA                   GH", 232));
    EXPECT_EQ(Col(five[1], 1, 17), "ZZ1A       ZELK  ");  // "Zelk" is a member line
    // The file 4 line the list does not name comes back 232 columns long.
    EXPECT_EQ(folder.ReadLines("ZELKDB4.TXT"), std::vector<std::string>{PadRight(w4, 232)});
    // Files that were absent and get no new member stay absent.
    for (const char* name : {"ZELKDB1.TXT", "ZELKDB3.TXT"}) EXPECT_FALSE(folder.Exists(name)) << name;
}

TEST_F(RosterList, APresentMemberGetsTheNumberOnlyWithADate)
{
    const std::string undated = MemberLineOf({.call = "K1ABC", .number = "0001", .halvern = "121212"});
    const std::string dated = MemberLineOf({.call = "K1DAT", .number = "0001", .valdorian = "010101", .halvern = "121212"});
    folder.WriteLines("ZELKDB2.TXT", {undated, dated});
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "A1ABC", .number = "0001", .width = 220})});
    folder.WriteLines("ZELKDB3.TXT", {MemberLineOf({.call = "N1ABC", .number = "0001", .width = 220})});
    // Nothing is added: three calls are present, and N1ABC's line has only four bars.
    EXPECT_EQ(Run("123V|K1ABC|J|B|MA|\r\n123V|K1DAT|J|B|MA|\r\n5|A1ABC|x|y|z|\r\n5|N1ABC|x|y|z\r\n"), 0);
    const auto k = folder.ReadLines("ZELKDB2.TXT");
    // With no stored date, K1ABC keeps its line byte for byte, number included.
    EXPECT_EQ(k[0], undated);
    // With a Valdorian date stored, only columns 12 to 17 change, to the list's "0123V ".
    EXPECT_EQ(k[1], Col(dated, 1, 11) + "0123V " + ColRest(dated, 18));
    EXPECT_EQ(Get(k[1], member::HalvernDate), "121212");
    // Short lines are padded to their file's width even when nothing else changes: 238 columns for
    // ZELKDB1.TXT and 232 for ZELKDB3.TXT.
    EXPECT_EQ(folder.ReadLines("ZELKDB1.TXT")[0].size(), 238u);
    EXPECT_EQ(folder.ReadLines("ZELKDB3.TXT")[0].size(), 232u);
}

// The roster list's calls and names by the same rules as the data list's; a "?" is counted only where it
// is stored: a present member without a date takes nothing of its line.
TEST_F(RosterList, NamesAndCallsAsTheListBringsThem)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K3NBSP", .number = "0003"}),
                                      MemberLineOf({.call = "K0XYZ", .number = "0001", .valdorian = "010101"})});
    folder.Write("zelklist.txt",
                 "1|\xC2\xA0K3NBSP|\xE4\xB8\xAD|x|s\r\n"      // found, undated: nothing stored
                 "9\xE4\xB8\xAD|k\xC3\xB8xyz|n|x|s\r\n"       // found, dated: its number lost a character
                 "2|K1ABC|\xC5\x81ukasz|\xC4\x8C" "apek|s\r\n"  // new, plain letters
                 "3|K2CUT|JOS\xC3|x|s\r\n"                    // cut mid-character: Windows-1252
                 "4|K4NEW|\xE4\xB8\xAD|x|s\r\n");                // new, with a "?"
    long lost = 0;
    RosterRunProgress progress;
    progress.lostLines = &lost;
    // Three members are added: K1ABC, K2CUT and K4NEW.
    EXPECT_EQ(AddRosterMembers(folder.Path(), folder.File("zelklist.txt"), progress), 3);
    // Two lines lost a character: the dated K0XYZ's number and K4NEW's name. The undated K3NBSP
    // stores nothing of its line, so its lost character is not counted.
    EXPECT_EQ(lost, 2);
    const auto k = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(k.size(), 5u);
    EXPECT_EQ(Col(k[0], 1, 17), "K3NBSP     0003  ");
    // The number "9" plus the lost character becomes "9?", zero-padded to "009?", with no letter.
    EXPECT_EQ(Col(k[1], 1, 17), "K0XYZ      009?  ");
    EXPECT_EQ(Col(k[2], 1, 61), PadRight("K1ABC      0002  LUKASZ    CAPEK                   S", 61));
    EXPECT_EQ(Col(k[3], 1, 61), PadRight("K2CUT      0003  JOS\xC3      X                       S", 61));
    EXPECT_EQ(Col(k[4], 1, 61), PadRight("K4NEW      0004  ?         X                       S", 61));
}

TEST_F(RosterList, AFailedRunWritesNothing)
{
    std::vector<std::string> full(MaxLines, MemberLineOf({.call = "K1FULL"}));
    folder.WriteLines("ZELKDB2.TXT", full);
    const std::string before = folder.Read("ZELKDB2.TXT");
    // zelklist.txt does not exist yet, so this run fails on the missing list.
    EXPECT_THROW(AddRosterMembers(folder.Path(), folder.File("zelklist.txt")), FileError);
    try {
        // The only new member would go to the full ZELKDB2.TXT.
        Run("1|K2NEW|x|y|z|\r\n");
        FAIL() << "a full table must stop the run";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), folder.File("ZELKDB2.TXT"));
    }
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_FALSE(folder.Exists("ZELKDB1.TXT"));
}

TEST_F(RosterList, GivesTheFilesOfThePlainSearch)
{
    // Seed 21. Calls may start with a lower-case z, stored lines are randomly dated or undated and
    // 150 to 249 columns wide. Numbers may end in a lower-case v, and list lines may carry a sixth
    // field and end in CRLF or LF.
    std::mt19937 rng(21);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    auto call = [&] { return std::string(1, "AKNW7z"[pick(6)]) + static_cast<char>('0' + pick(3)) + static_cast<char>('A' + pick(3)); };
    for (int round = 0; round < 20; ++round) {
        TempFolder a, b;
        for (int f = 1; f <= 5; ++f) {
            if (pick(5) == 0) continue;
            std::vector<std::string> lines;
            for (int i = pick(10); i > 0; --i)
                lines.push_back(MemberLineOf({.call = call(), .number = "0001", .valdorian = pick(2) ? "010101" : "",
                                              .width = static_cast<std::size_t>(150 + pick(100))}));
            a.WriteLines(MemberFileName(f), lines);
            b.WriteLines(MemberFileName(f), lines);
        }
        std::string list = "zelknr|call|name|city|state|lknr\r\n";
        for (int i = pick(30); i > 0; --i)
            list += std::to_string(pick(300)) + (pick(3) ? "" : "v") + "|" + call() + "|n|c|s" + (pick(2) ? "|9\r\n" : "\n");
        a.Write("zelklist.txt", list);
        b.Write("zelklist.txt", list);
        // Both folders get the same input and must agree on the count and on every member file's
        // presence and bytes.
        EXPECT_EQ(AddRosterMembers(a.Path(), a.File("zelklist.txt")), reference::RosterList(b.Path(), b.File("zelklist.txt")));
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
