/*
 * Runs SaveMember against real member files in a temporary folder and checks which file and line a
 * saved member ends up on. Each test starts from ZELKDB2.TXT holding three K callsigns. A
 * MemberRef names the file, the one-based line and the line text the page read, and SaveMember
 * finds that text again before it writes. The callback records each callsign it is asked about and
 * gives the test's chosen answer. Each result reports a status and, for a saved member, the file
 * and line where it now stands.
 */
#include "store/FileError.h"
#include "store/MemberLine.h"
#include "entry/MemberSave.h"
#include "testkit/Fixtures.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

class MemberSaveTest : public ::testing::Test {
protected:
    void SetUp() override { dir.WriteLines("ZELKDB2.TXT", {a, b, c}); }
    // The index is one-based: b is the second line of the file, so its ref is (2, b).
    MemberRef RefTo(int index, const std::string& line) { return {dir.File("ZELKDB2.TXT"), index, line}; }
    SaveResult Save(const MemberRef& ref, const std::string& line, bool answer = true)
    {
        // The callback records every callsign it is asked about and returns the test's answer, so
        // a test can check both that a question came and what a refusal does.
        return SaveMember(dir.Path(), ref, line, [&](const std::string& call) {
            asked.push_back(call);
            return answer;
        });
    }

    testkit::TempFolder dir;
    std::string a = MemberLineOf({.call = "K1AAA", .number = "1"});
    std::string b = MemberLineOf({.call = "K1ABC", .number = "2"});
    std::string c = MemberLineOf({.call = "K1ZZZ", .number = "3"});
    // This is b with a 20 m band date added, the edit most saves write.
    std::string bNew = MemberLineOf({.call = "K1ABC", .number = "2", .bands = {{4, "061524"}}});
    std::vector<std::string> asked;
};

TEST_F(MemberSaveTest, ReplacesOnlyTheMembersLine)
{
    SaveResult r = Save(RefTo(2, b), bNew);
    EXPECT_EQ(r.status, SaveResult::Status::Saved);
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{a, bNew, c}));
    EXPECT_EQ(r.lineIndex, 2);
    EXPECT_EQ(r.filePath, dir.File("ZELKDB2.TXT"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(MemberSaveTest, FindsTheMemberAgainWhenTheFileChangedMeanwhile)
{
    std::string other = MemberLineOf({.call = "K0NEW"});
    dir.WriteLines("ZELKDB2.TXT", {other, a, b, c});  // a member added before ours since the page filled
    SaveResult r = Save(RefTo(2, b), bNew);
    EXPECT_EQ(r.status, SaveResult::Status::Saved);
    EXPECT_EQ(r.lineIndex, 3);
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{other, a, bNew, c}));
}

TEST_F(MemberSaveTest, WritesNothingWhenTheMemberIsGone)
{
    dir.WriteLines("ZELKDB2.TXT", {a, c});
    const std::string before = dir.Read("ZELKDB2.TXT");
    // With b gone, the file is left byte for byte as it was.
    EXPECT_EQ(Save(RefTo(2, b), bNew).status, SaveResult::Status::NotFound);
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), before);

    // A missing member file is thrown as FileError rather than reported as NotFound.
    MemberRef missing{dir.File("ZELKDB4.TXT"), 1, MemberLineOf({.call = "W1AW"})};
    EXPECT_THROW(Save(missing, MemberLineOf({.call = "W1AW"})), FileError);
}

// Another program changed the member's line after the page read it: writing the page's line would undo
// that change, so nothing is written, whether or not the line also moved.
TEST_F(MemberSaveTest, WritesNothingWhenAnotherProgramChangedTheMembersLine)
{
    const std::string dated = MemberLineOf({.call = "K1ABC", .number = "2", .bands = {{7, "070124"}}});
    const std::string added = MemberLineOf({.call = "K0NEW"});
    // The stored line differs from b in each layout: in place, pushed down by an added line, and
    // moved to the end.
    const std::vector<std::string> others[] = {{a, dated, c}, {added, a, dated, c}, {a, c, dated}};
    for (const auto& lines : others) {
        const std::string bytes = testkit::JoinedInStyle(lines, 1);  // as an editor left it, LF ends
        dir.Write("ZELKDB2.TXT", bytes);
        SaveResult r = Save(RefTo(2, b), bNew);
        EXPECT_EQ(r.status, SaveResult::Status::Changed);
        EXPECT_EQ(r.filePath, dir.File("ZELKDB2.TXT"));
        // The raw bytes, LF ends included, must match, so the file was not rewritten at all.
        EXPECT_EQ(dir.Read("ZELKDB2.TXT"), bytes);
    }
    // A callsign change too: nothing reaches the other file either.
    dir.WriteLines("ZELKDB2.TXT", {a, dated, c});
    // The edit would move the member to the W file, but the changed-line check comes first, so
    // neither file is touched and no duplicate question is asked.
    EXPECT_EQ(Save(RefTo(2, b), MemberLineOf({.call = "W1ABC", .number = "2"})).status, SaveResult::Status::Changed);
    EXPECT_FALSE(dir.Exists("ZELKDB4.TXT"));
    EXPECT_TRUE(asked.empty());
}

TEST_F(MemberSaveTest, MovesACallsignThatNowBelongsToAnotherFile)
{
    std::string w = MemberLineOf({.call = "W1XYZ", .number = "9"});
    dir.WriteLines("ZELKDB4.TXT", {w});
    std::string moved = MemberLineOf({.call = "W1ABC", .number = "2"});
    // W1ABC belongs in ZELKDB4.TXT, so the line leaves ZELKDB2.TXT and is appended after the W
    // line already there, at index 2.
    SaveResult r = Save(RefTo(2, b), moved);
    EXPECT_EQ(r.status, SaveResult::Status::Saved);
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{a, c}));
    EXPECT_EQ(dir.ReadLines("ZELKDB4.TXT"), (std::vector<std::string>{w, moved}));
    EXPECT_EQ(r.filePath, dir.File("ZELKDB4.TXT"));
    EXPECT_EQ(r.lineIndex, 2);

    // A member file that does not exist yet is created.
    std::string dx = MemberLineOf({.call = "9A1A", .number = "2"});
    // The ref now points at the moved line in ZELKDB4.TXT. The file for 9A1A, ZELKDB5.TXT, does
    // not exist yet and is created holding only that line.
    r = Save({dir.File("ZELKDB4.TXT"), 2, moved}, dx);
    EXPECT_EQ(r.status, SaveResult::Status::Saved);
    EXPECT_EQ(dir.ReadLines("ZELKDB5.TXT"), (std::vector<std::string>{dx}));
    EXPECT_EQ(dir.ReadLines("ZELKDB4.TXT"), (std::vector<std::string>{w}));
}

TEST_F(MemberSaveTest, AMoveWhoseOldFileCannotBeWrittenKeepsTheMemberInBoth)
{
    std::vector<std::string> many(30, c);
    many[0] = b;
    dir.WriteLines("ZELKDB2.TXT", many);
    const std::string before = dir.Read("ZELKDB2.TXT");
    std::string moved = MemberLineOf({.call = "W1ABC", .number = "2"});
    // A file-size limit lets the one-line new file be written but not the rewrite of the old one.
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the test
    // process.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    SaveResult r = Save(RefTo(1, b), moved);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // OldFileKept means the new file got the line but the old file could not be rewritten, so the
    // member stands in both files and an error text comes back.
    EXPECT_EQ(r.status, SaveResult::Status::OldFileKept);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(dir.ReadLines("ZELKDB4.TXT"), std::vector<std::string>{moved});
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), before);
}

TEST_F(MemberSaveTest, AsksBeforeSavingACallsignAnotherLineHolds)
{
    const std::string before = dir.Read("ZELKDB2.TXT");
    std::string renamed = MemberLineOf({.call = "K1ZZZ", .number = "2"});
    // K1ZZZ is already c's callsign, so the callback is asked about it; answering no writes
    // nothing.
    EXPECT_EQ(Save(RefTo(2, b), renamed, false).status, SaveResult::Status::Declined);
    EXPECT_EQ(asked, std::vector<std::string>{"K1ZZZ"});
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), before);

    // Answering yes saves the duplicate in place, which leaves two K1ZZZ lines.
    EXPECT_EQ(Save(RefTo(2, b), renamed, true).status, SaveResult::Status::Saved);
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{a, renamed, c}));

    // The same question for a callsign already in the file it moves to.
    dir.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1ABC"})});
    asked.clear();
    // Renaming a to W1ABC would move it to ZELKDB4.TXT, where W1ABC already stands, so the same
    // question comes.
    EXPECT_EQ(Save(RefTo(1, a), MemberLineOf({.call = "W1ABC"}), false).status, SaveResult::Status::Declined);
    EXPECT_EQ(asked, std::vector<std::string>{"W1ABC"});
}

}  // namespace
