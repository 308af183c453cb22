/*
 * Checks that ExchangeSortOrder and SortLines put items in exactly the order that an in-place
 * exchange sort gives, ties included, by comparing both with a reference copy of that sort. Inputs
 * are random, sorted, reversed and tie-heavy, with number keys and callsign keys. The
 * SortMemberFiles tests write member files into a temporary folder, run the sort, and read the
 * files back. They also cover the error paths: a file that cannot be read stops the run before
 * anything is written, and a failed write leaves the files before it sorted.
 */
#include "store/FileError.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/RunMarker.h"
#include "db/MemberSort.h"
#include "testkit/Fixtures.h"

#include <csignal>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>

using namespace zelk;

namespace {

// The sort as the member files have always been sorted: an exchange sort in place.
template <class Key>
std::vector<std::size_t> ReferenceExchangeSort(const std::vector<Key>& keys)
{
    // Only an index permutation is built and returned, and the keys are never moved, so callers
    // can apply it to the lines or compare it directly.
    std::vector<std::size_t> idx(keys.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Each pass i swaps in every later key that is strictly smaller, which moves earlier items
    // behind others and makes the sort unstable. For example, keys {2, 2, 1} give {2, 1, 0}, with
    // the second 2 ahead of the first, so the tests compare exact orders rather than just checking
    // that the result is sorted.
    for (std::size_t i = 0; i + 1 < idx.size(); ++i)
        for (std::size_t j = i + 1; j < idx.size(); ++j)
            if (keys[idx[i]] > keys[idx[j]]) std::swap(idx[i], idx[j]);
    return idx;
}

// The ranks are uniform in 0 to distinct - 1. A distinct of 1 makes every key equal, the heaviest
// tie case, and the callers never pass 0.
std::vector<std::uint32_t> RandomRanks(std::mt19937& rng, std::size_t n, std::uint32_t distinct)
{
    std::uniform_int_distribution<std::uint32_t> d(0, distinct - 1);
    std::vector<std::uint32_t> r(n);
    for (auto& v : r) v = d(rng);
    return r;
}

// Builds a member line with only the callsign and number columns filled.
std::string Line(const std::string& call, const std::string& number)
{
    return testkit::MemberLineOf({.call = call, .number = number});
}

}  // namespace

TEST(ExchangeSortOrder, MatchesTheExchangeSortOnRandomFiles)
{
    std::mt19937 rng(20261214);
    // The sizes include the empty and one-item cases, and distinct runs from all-equal keys to
    // nearly unique ones.
    for (std::size_t n : {0u, 1u, 2u, 3u, 5u, 8u, 13u, 40u, 200u, 1500u}) {
        for (std::uint32_t distinct : {1u, 2u, 3u, 7u, 50u, 100000u}) {
            for (int round = 0; round < 6; ++round) {
                auto ranks = RandomRanks(rng, n, distinct);
                ASSERT_EQ(ExchangeSortOrder(ranks), ReferenceExchangeSort(ranks)) << "n=" << n << " distinct=" << distinct;
            }
        }
    }
}

TEST(ExchangeSortOrder, MatchesOnSortedAndReversedFilesWithRuns)
{
    for (std::size_t n : {10u, 301u, 2000u}) {
        std::vector<std::uint32_t> up(n), down(n), runs(n);
        for (std::size_t i = 0; i < n; ++i) {
            // Ascending runs of three equal keys, e.g. n = 10 gives 0,0,0,1,1,1,2,2,2,3.
            up[i] = static_cast<std::uint32_t>(i / 3);
            // Descending runs, e.g. n = 10 gives 2,2,2,1,1,1,1,0,0,0.
            down[i] = static_cast<std::uint32_t>((n - i) / 4);
            // Short repeating ties with extra zeros, e.g. n = 10 gives 0,1,2,0,1,0,0,1,2,0.
            runs[i] = static_cast<std::uint32_t>(i % 5 == 0 ? 0 : i % 3);
        }
        EXPECT_EQ(ExchangeSortOrder(up), ReferenceExchangeSort(up));
        EXPECT_EQ(ExchangeSortOrder(down), ReferenceExchangeSort(down));
        EXPECT_EQ(ExchangeSortOrder(runs), ReferenceExchangeSort(runs));
    }
}

TEST(MemberSort, ByNumberUsesTheLeadingDigits)
{
    std::vector<std::string> lines = {Line("K1A", "0012"), Line("K1B", "0003V"), Line("K1C", "0100"),
                                      Line("K1D", ""),     Line("K1E", "1 2H"),  Line("K1F", "X9")};
    // These keys show that a blank among the digits is passed over ("1 2H" gives 12) and that a
    // leading letter gives 0.
    EXPECT_EQ(NumberSortKey(lines[4]), 12);
    EXPECT_EQ(NumberSortKey(lines[5]), 0);
    // The unsorted copy is kept so that the keys and the expected order come from the input and
    // not from the result.
    auto keysBefore = lines;
    SortLines(lines, SortKind::ByNumber);
    std::vector<std::int64_t> keys;
    for (const auto& l : keysBefore) keys.push_back(NumberSortKey(l));
    std::vector<std::string> expected;
    for (std::size_t i : ReferenceExchangeSort(keys)) expected.push_back(keysBefore[i]);
    EXPECT_EQ(lines, expected);
    // These spot checks pin the smallest nonzero key to index 2 and the largest to the end, apart
    // from the equality check above.
    EXPECT_EQ(GetTrim(lines[2], member::Number), "0003V");
    EXPECT_EQ(GetTrim(lines[5], member::Number), "0100");
}

TEST(MemberSort, ByCallComparesByteCodes)
{
    std::vector<std::string> lines = {Line("W1AW", "1"), Line("9A1A", "2"), Line("w1aw", "3"), Line("W1A", "4"),
                                      "K\xd8" "1A"};
    SortLines(lines, SortKind::ByCall);
    std::vector<std::string> calls;
    for (const auto& l : lines) calls.push_back(GetTrim(l, member::Call));
    // Upper case comes before lower case, and a callsign that is a prefix of another sorts first.
    EXPECT_EQ(calls, (std::vector<std::string>{"9A1A", "K\xd8" "1A", "W1A", "W1AW", "w1aw"}));
}

TEST(MemberSort, RewritesTheFilesAndSkipsMissingOnes)
{
    testkit::TempFolder dir;
    dir.WriteLines("ZELKDB2.TXT", {Line("K3C", "0300"), Line("K1A", "0100")});
    dir.Write("ZELKDB4.TXT", "");
    dir.Write("ZELKDB5.TXT", "ONLY ONE");
    std::vector<int> seen;
    SortMemberFiles(dir.Path(), SortKind::ByNumber, [&](int f) { seen.push_back(f); });
    // The callback receives every file number from 1 to 5, including files that do not exist.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{Line("K1A", "0100"), Line("K3C", "0300")}));
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), "");
    // A file that is rewritten gains a CRLF after its last line, even when it holds just one line.
    EXPECT_EQ(dir.Read("ZELKDB5.TXT"), "ONLY ONE\r\n");
    // A missing member file is skipped and never created.
    EXPECT_FALSE(dir.Exists("ZELKDB1.TXT"));
}

namespace {

// Lines whose keys collide often: few callsigns and numbers, blanks, lower case, bytes above 127 and
// lines too short to hold the key columns.
std::vector<std::string> CollidingLines(std::mt19937& rng, std::size_t n)
{
    const char* calls[] = {"W1AW", "K1A", "w1aw", "K\xd8" "1A", "", "9A1A", "W1AW       X", "\xff", "K1A\x80"};
    const char* numbers[] = {"0012", "0003V", "", " 12", "X9", "1 2H", "999999", "0012D", "00 3"};
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < n; ++i) {
        // The small pools make equal keys common, so the tie order of the exchange sort is
        // exercised.
        std::string line = Line(calls[rng() % std::size(calls)], numbers[rng() % std::size(numbers)]);
        line.replace(40, 4, std::to_string(i));  // tells equal-key lines apart
        // About one line in seven is cut to under 16 characters, too short to hold the key
        // columns.
        if (rng() % 7 == 0) line.resize(rng() % 16);
        lines.push_back(line);
    }
    return lines;
}

// Reorders the lines by the reference permutation of the keys that SortLines would use for this
// kind.
std::vector<std::string> ByReference(const std::vector<std::string>& lines, SortKind kind)
{
    std::vector<std::size_t> order;
    if (kind == SortKind::ByNumber) {
        std::vector<std::int64_t> keys;
        for (const auto& l : lines) keys.push_back(NumberSortKey(l));
        order = ReferenceExchangeSort(keys);
    } else {
        std::vector<std::string> keys;  // compared as unsigned bytes
        for (const auto& l : lines) keys.push_back(CallSortKey(l));
        order = ReferenceExchangeSort(keys);
    }
    std::vector<std::string> out;
    for (std::size_t i : order) out.push_back(lines[i]);
    return out;
}

}  // namespace

TEST(MemberSort, BothSortsMatchTheExchangeSortOnRandomSortedAndReversedFiles)
{
    std::mt19937 rng(151214);
    for (SortKind kind : {SortKind::ByNumber, SortKind::ByCall}) {
        for (std::size_t n : {0u, 1u, 2u, 9u, 60u, 700u}) {
            auto random = CollidingLines(rng, n);
            auto sorted = ByReference(random, kind);
            // Because the reference sort is unstable, the expected result for the sorted and
            // reversed inputs is recomputed from each file rather than assumed to equal the sorted
            // one.
            auto reversed = std::vector<std::string>(sorted.rbegin(), sorted.rend());
            for (const auto& file : {random, sorted, reversed}) {
                auto lines = file;
                SortLines(lines, kind);
                ASSERT_EQ(lines, ByReference(file, kind)) << "n=" << n << " by number=" << (kind == SortKind::ByNumber);
            }
        }
    }
}

TEST(MemberSort, RewritesEveryFileWithItsOwnSortedLines)
{
    testkit::TempFolder dir;
    std::mt19937 rng(7);
    std::vector<std::vector<std::string>> files;
    for (int f = 1; f <= 5; ++f) {
        // Each file gets its own size, from 350 to 550 lines, so lines mixed up between files
        // would show.
        files.push_back(CollidingLines(rng, 300 + 50 * static_cast<std::size_t>(f)));
        dir.WriteLines(MemberFileName(f), files.back());
    }
    SortMemberFiles(dir.Path(), SortKind::ByCall);
    for (int f = 1; f <= 5; ++f)
        EXPECT_EQ(dir.Read(MemberFileName(f)), JoinCrLf(ByReference(files[f - 1], SortKind::ByCall))) << f;
}

TEST(MemberSort, ARefusedFileStopsTheRunBeforeAnyWriteAndAFailedWriteAfterTheFilesBeforeIt)
{
    const std::vector<std::string> unsorted = {Line("K3C", "0300"), Line("K1A", "0100")};
    const std::vector<std::string> sorted = {Line("K1A", "0100"), Line("K3C", "0300")};

    {  // a file that cannot be read: over 20000 lines
        testkit::TempFolder dir;
        // The files on both sides of the refused file are given content, so a write to any of them
        // would show.
        for (int f : {1, 2, 4, 5}) dir.WriteLines(MemberFileName(f), unsorted);
        dir.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, "N1A"));
        try {
            SortMemberFiles(dir.Path(), SortKind::ByNumber);
            FAIL() << "the run went on";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
            EXPECT_EQ(e.path(), dir.File("ZELKDB3.TXT"));
        }
        // Files 1 and 2, which come before the refused file, are still unsorted, which shows that
        // every file is read before any is written.
        for (int f : {1, 2, 4, 5}) EXPECT_EQ(dir.ReadLines(MemberFileName(f)), unsorted) << f;
    }
    {  // a file that cannot be written, as on a full disk, while the next one is already read and sorted
        testkit::TempFolder dir;
        for (int f : {1, 3, 4}) dir.WriteLines(MemberFileName(f), unsorted);
        std::vector<std::string> big(100, Line("K1A", "0100"));
        // A different first line makes file 2 unsorted, so the sort has to rewrite it.
        big.front() = Line("K9Z", "0900");
        dir.WriteLines("ZELKDB2.TXT", big);
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // With SIGXFSZ ignored, passing the size limit makes the write fail with an error instead
        // of ending the process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit small = old;
        // A 4096-byte cap fits the two-line files but not the hundred lines of file 2.
        small.rlim_cur = 4096;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        try {
            SortMemberFiles(dir.Path(), SortKind::ByNumber);
            // ADD_FAILURE is used rather than FAIL so the test carries on and restores the limit
            // and the signal handler below.
            ADD_FAILURE() << "the run went on";
        } catch (const FileError& e) {
            EXPECT_EQ(e.kind(), FileError::Kind::WriteFailed);
            EXPECT_EQ(e.path(), dir.File("ZELKDB2.TXT"));
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        // File 1 was written before the failure; file 2 is left as it was; files 3 and 4 are still
        // unsorted although file 3 had already been read and sorted.
        EXPECT_EQ(dir.ReadLines("ZELKDB1.TXT"), sorted);
        EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), big);
        EXPECT_EQ(dir.ReadLines("ZELKDB3.TXT"), unsorted);
        EXPECT_EQ(dir.ReadLines("ZELKDB4.TXT"), unsorted);
        EXPECT_TRUE(dir.Exists(RestoreMarkerName));  // running the sort again completes it
    }
}
