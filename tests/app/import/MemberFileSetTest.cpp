// The member-file set the log and roster readers share: a blank call finds no member, and a run writes
// only the files it changed.
#include "import/MemberFileSet.h"
#include "store/MemberLine.h"
#include "testkit/Fixtures.h"

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

const std::string Blank11(11, ' ');

TEST(MemberFileSet, ABlankCallFindsNoMember)
{
    TempFolder dir;
    const std::string member = MemberLineOf({.call = "VE1ABC"});
    dir.WriteLines("ZELKDB5.TXT", {member, "", "           0123", member});
    MemberFileSet set(dir.Path());
    EXPECT_EQ(set.Find(5, Blank11), std::nullopt);
    EXPECT_FALSE(set.FindInOrder(Blank11).has_value());
    EXPECT_EQ(set.Find(5, "VE1ABC     "), 0u);
    // A line added in the run is found by the next search.
    set.Append(5, "VE9NEW");
    EXPECT_EQ(set.Find(5, "VE9NEW     "), 4u);
}

// Only marked files are written, a missing one only when lines were added to it; a line rebuilt at its
// own length and a line that grew both end up in the bytes written.
TEST(MemberFileSet, WritesTheMarkedFilesThatExistOrGrew)
{
    TempFolder dir;
    dir.WriteLines("ZELKDB1.TXT", {"A1AA       0001", "A2BB       0002"});
    dir.WriteLines("ZELKDB2.TXT", {"K1AA       0001"});
    MemberFileSet set(dir.Path());
    set.Replace(1, 0, "A1AA       0009");
    set.Replace(1, 1, "A2BB       0002 LONGER");
    set.MarkChanged(1);
    set.SetColumns(2, 0, 12, "7", 0);  // not marked: not written
    set.MarkChanged(3);                // missing and nothing added: not created
    set.Append(4, "W1NEW");
    EXPECT_EQ(set.WriteChanged(), (std::vector<std::string>{dir.File("ZELKDB1.TXT"), dir.File("ZELKDB4.TXT")}));
    EXPECT_EQ(dir.Read("ZELKDB1.TXT"), "A1AA       0009\r\nA2BB       0002 LONGER\r\n");
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), "K1AA       0001\r\n");
    EXPECT_FALSE(dir.Exists("ZELKDB3.TXT"));
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), "W1NEW\r\n");
    EXPECT_FALSE(dir.Exists("ZELK.RESTORING"));
}

}  // namespace
