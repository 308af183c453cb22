/*
 * Checks Calculate, which reads the five member files against a CountryTable and returns the
 * worked rows and text. The cases cover the band filter, the December 19, 2009 cut-off, the order
 * among equal prefixes, where the Menu and Application variants differ, and the error on an
 * overlong member file. A last test compares Calculate with ReferenceRun on random clubs and
 * tables.
 */
#include "DxFixture.h"

#include "store/FileError.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <random>

using namespace zelk;
using namespace zelk::dxfixture;
using testkit::MemberLineOf;

namespace {

class DxCountriesRun : public ::testing::Test {
protected:
    void SetUp() override { WriteClub(folder); }
    // Reads country.dat anew on each call, so a test that rewrites the table sees its change; the
    // variant defaults to Menu.
    DxCountries Run(const std::string& band, DxVariant v = DxVariant::Menu)
    {
        CountryTable table(ReadCountryFile(folder.File("country.dat")), v);
        return Calculate(folder.Path(), table, band);
    }
    testkit::TempFolder folder;
};

TEST_F(DxCountriesRun, CountsTheFirstMemberOfEachCountryOnItsFirstCountingBand)
{
    std::vector<std::pair<int, int>> progress;
    CountryTable table(ReadCountryFile(folder.File("country.dat")), DxVariant::Menu);
    const DxCountries all = Calculate(folder.Path(), table, " ", [&](int f, int l) { progress.emplace_back(f, l); });
    EXPECT_EQ(all.lines, ClubAllBands);
    EXPECT_EQ(all.Count(), 4);
    std::string text = "COUNTRIES WORKED:\r\n";
    for (const auto& l : ClubAllBands) text += l + "\r\n";
    EXPECT_EQ(all.workedText, text);
    // Every worked row is padded to the same fixed width.
    for (const auto& l : all.lines) EXPECT_EQ(l.size(), WorkedLineWidth);
    EXPECT_EQ(progress.front(), std::make_pair(1, 0));
    EXPECT_EQ(progress.back(), std::make_pair(5, 3));

    WriteWorkedFile(folder.Path(), all);
    EXPECT_EQ(folder.Read("dxWorked.TXT"), text);
    EXPECT_EQ(ReadWorkedRows(folder.Path()), ClubAllBands);

    // Only VE1ABC has a counting 2M date and only F5AB a 60M one, so each band keeps a single
    // country.
    EXPECT_EQ(Run("2M").lines, std::vector<std::string>{ClubAllBands[3]});
    EXPECT_EQ(Run("60M").lines, std::vector<std::string>{ClubAllBands[2]});
    // A band text that names no band records nothing; the worked list is the heading alone.
    const DxCountries none = Run("");
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.workedText, "COUNTRIES WORKED:\r\n");
    WriteWorkedFile(folder.Path(), none);
    EXPECT_TRUE(ReadWorkedRows(folder.Path()).empty());
}

TEST_F(DxCountriesRun, TheApplicationVariantKeepsTheLastMatchingPrefix)
{
    const DxCountries app = Run(" ", DxVariant::Application);
    ASSERT_EQ(app.Count(), 4);
    // VE1ABC matches both VE and VE1 in the Canada entry; the Application variant keeps the later
    // VE1, where Menu stops at VE.
    EXPECT_EQ(app.lines[3].substr(0, 30), "VE1   Canada                  ");
}

TEST_F(DxCountriesRun, EmptyOrMissingFilesAddNothingAndAnOverlongOneStopsTheRun)
{
    // With ZELKDB1 empty, AL7AB is gone and United States and Alaska come from K1ABC and KL7AA in
    // ZELKDB2; a missing ZELKDB3 is skipped.
    folder.Write("ZELKDB1.TXT", "");
    std::remove(folder.File("ZELKDB3.TXT").c_str());
    const DxCountries rest = Run(" ");
    ASSERT_EQ(rest.Count(), 4);
    EXPECT_EQ(rest.lines[1].substr(0, 41), "K     United States           K1ABC      ");
    EXPECT_EQ(rest.lines[2].substr(0, 41), "KL7   Alaska                  KL7AA      ");

    // 20001 lines in ZELKDB4 stop the whole run with a TooManyLines error whose description names
    // the file.
    std::vector<std::string> many(20001, MemberLineOf({.call = "ZZ1ZZ"}));
    folder.WriteLines("ZELKDB4.TXT", many);
    try {
        Run(" ");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.kind(), FileError::Kind::TooManyLines);
        EXPECT_NE(Describe(e).find("ZELKDB4.TXT"), std::string::npos);
    }
}

TEST_F(DxCountriesRun, DatesFromTheNineteenthOfDecemberTwoThousandNineCount)
{
    struct Case {
        const char* date;
        bool counts;
    };
    // Dates are MMDDYY read as 20YYMMDD, so 121809 is the cut-off day and fails, 123108 is 2008,
    // 010199 becomes 2099 and counts, and a blank date never counts.
    for (const Case c : {Case{"121809", false}, Case{"121909", true}, Case{"010110", true}, Case{"123108", false},
                         Case{"010199", true}, Case{"      ", false}})
        EXPECT_EQ(CountsForDx(c.date), c.counts) << c.date;
}

TEST_F(DxCountriesRun, EqualPrefixesKeepTheExchangeLoopsOrder)
{
    folder.Write("country.dat", "B-<Bee one>\r\nB-<Bee two>\r\nA-<Ay>\r\n");
    // Empties the other four files so only the two lines below are counted.
    for (int f = 1; f <= 4; ++f) folder.Write(MemberFileName(f), "");
    // Recorded B, B, A: the loop leaves A, then the second B, then the first.
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "BA1", .bands = {{B20, "010110"}}}),
                                      MemberLineOf({.call = "A1", .bands = {{B20, "010110"}}})});
    const DxCountries run = Run(" ");
    ASSERT_EQ(run.Count(), 3);
    EXPECT_EQ(run.lines[0].substr(0, 12), "A     Ay    ");
    EXPECT_EQ(run.lines[1].substr(0, 12), "B     Bee tw");
    EXPECT_EQ(run.lines[2].substr(0, 12), "B     Bee on");
}

// Random clubs and tables against the procedure that reads every line against every entry.
TEST_F(DxCountriesRun, AgreesWithTheCharacterScanOnRandomClubsAndTables)
{
    // A fixed seed keeps every round reproducible.
    std::mt19937 rng(11);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::vector<std::string> tokens = {"K", "KL", "KL7", "KH6", "VE", "VE1", "W", "N", "A", "AL", "WP4", "", "G"};
    const std::vector<std::string> names = {"United States", "Alaska", "Hawaii", "Canada", "Puerto Rico",
                                            "A very long country name here", "Guinea-Bissau", "X"};
    const std::vector<std::string> calls = {"K1ABC", "KL7AA", "KL0B", "KH6XX", "VE1A", "VE3B", "W0ZZ", "N5X",
                                            "AL7AB", "WP4Q", "G3XYZ", "F5AB", "A1"};
    const std::vector<std::string> states = {"AK", "HI", "CA", "PR", "VI", "NS"};
    const std::vector<std::string> dates = {"121809", "121909", "010110", "050511", "010108", "063099"};
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> entries;
        for (std::size_t e = 0, n = 1 + pick(15); e < n; ++e) {
            std::string entry;
            // Entries of one to four tokens; the empty token gives an empty prefix, which matches
            // every call.
            for (std::size_t t = 0, k = 1 + pick(4); t < k; ++t) entry += tokens[pick(tokens.size())] + "-";
            // About one name in ten lacks its closing ">", which must record nothing.
            entry += "<" + names[pick(names.size())] + (pick(10) == 0 ? "" : ">");
            entries.push_back(entry);
        }
        std::vector<std::vector<std::string>> files(5);
        for (std::size_t f = 0; f < 5; ++f)
            for (std::size_t i = 0, n = pick(8); i < n; ++i) {
                testkit::MemberFields m{.call = calls[pick(calls.size())], .number = std::to_string(pick(9999)),
                                        .name = "N" + std::to_string(pick(99)), .state = states[pick(states.size())]};
                for (std::size_t b = 0, k = pick(4); b < k; ++b)
                    m.bands.emplace_back(static_cast<int>(pick(12)), dates[pick(dates.size())]);
                files[f].push_back(MemberLineOf(m));
            }
        for (std::size_t f = 0; f < 5; ++f) folder.WriteLines(MemberFileName(static_cast<int>(f + 1)), files[f]);
        for (DxVariant v : {DxVariant::Menu, DxVariant::Application})
            for (const char* band : {" ", "20M", "2M", "XX"}) {
                CountryTable table(entries, v);
                ASSERT_EQ(Calculate(folder.Path(), table, band).lines, ReferenceRun(files, entries, band, v))
                    << "round " << round << " band '" << band << "'";
            }
    }
}

}  // namespace
