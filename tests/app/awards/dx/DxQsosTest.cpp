/*
 * Checks the DX QSO computations directly. These cover the sorted contact list from the member
 * files, the applicant's own country, the application text, the printed lines, and the loading of
 * the country table. DxQsoList is checked against ReferenceList, which works out the same list
 * step by step, on the fixture club and on a seeded random club in both layouts. Smaller tables of
 * cases pin down the band and date rule, the state rule, duplicates, sort order and field cutting.
 * Failures arrive either as a message string from LoadQsoCountryTable or as a FileError that names
 * the file.
 */
#include "DxFixture.h"
#include "DxQsoFixture.h"

#include "awards/dx/DxQsos.h"
#include "store/FileError.h"

#include <gtest/gtest.h>
#include <filesystem>
#include <random>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// All tables in these tests use the Application variant, the same one ReferenceList scans with.
CountryTable TableOf(std::vector<std::string> entries) { return CountryTable(std::move(entries), DxVariant::Application); }

// Works out the own country from myCall first, so lines of that country are left out of the list.
std::vector<std::string> ListOf(const TempFolder& folder, const std::vector<std::string>& entries, const std::string& myCall,
                             DxQsoLayout layout = DxQsoLayout::List)
{
    const CountryTable table = TableOf(entries);
    return DxQsoList(folder.Path(), table, FindOwnCountry(table, myCall), layout).Strings();
}

// The list as the award has always computed it: every line against every entry scanned character by
// character, the list searched line by line before each addition, the plain exchange sort.
std::vector<std::string> ReferenceList(const std::vector<std::vector<std::string>>& files,
                                       const std::vector<std::string>& entries, const std::string& myCall,
                                       DxQsoLayout layout)
{
    // The loop overwrites on each match, so the own country is the name of the last entry that
    // matches the call; it stays empty if none does.
    std::string own;
    for (const std::string& entry : entries)
        if (auto m = dxfixture::ScanEntry(entry, myCall, DxVariant::Application)) own = m->second;
    std::vector<std::string> list;
    for (const auto& lines : files)
        for (const std::string& line : lines) {
            // A line blank in the 66 columns from 62 is skipped before any entry is tried.
            if (IsBlank(Col(line, 62, 66))) continue;
            for (const std::string& entry : entries) {
                auto m = dxfixture::ScanEntry(entry, line, DxVariant::Application);
                // With an empty own country, no match is excluded.
                if (!m || (!own.empty() && m->second == own)) continue;
                if (!PassesEntityStateRules(line, DxVariant::Application, WpStates::PrOnly)) continue;
                std::string key;
                int band = -1;
                // Takes the first band, in enum order, with a date after 2009-06-13. With 061309
                // on 160M and 061409 on 80M, the first gives "2009-06-13", which is not later, so
                // 80M with "2009-06-14" is chosen.
                for (int b = 0; b < BandCount && band < 0; ++b) {
                    const std::string d = Col(line, BandColumns[static_cast<std::size_t>(b)], 6);
                    if (d == "      ") continue;
                    key = "20" + d.substr(4, 2) + "-" + d.substr(0, 2) + "-" + d.substr(2, 2);
                    if (key > "2009-06-13") band = b;
                }
                if (band < 0) continue;
                const std::string name = BandNames[static_cast<std::size_t>(band)];
                const bool app = layout == DxQsoLayout::Application;
                // The fields are prefix 6, country 24, call 11, number 6, two spaces, name 10, two
                // spaces, date 10, three spaces and the band right-aligned in 4, making 78
                // columns. The Application layout uses a 30-wide country and two spaces before the
                // band, making 83.
                const std::string l = PadRight(m->first, 6) + PadRight(m->second, app ? 30 : 24) + Col(line, 1, 11) +
                                      Col(line, 12, 6) + "  " + Col(line, 18, 10) + "  " + key + (app ? "  " : "   ") +
                                      std::string(4 - name.size(), ' ') + name;
                // Duplicates are judged on the whole built line, so two members with equal fields
                // give one line.
                bool repeated = false;
                for (const std::string& w : list) repeated = repeated || w == l;
                if (!repeated) list.push_back(l);
            }
        }
    // Swaps i with every later j whose prefix is smaller, which can reorder equal prefixes. W1,
    // W2, K3 becomes K3, W2, W1 after the first pass, and W1 is not smaller than W2 after that.
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
        for (std::size_t j = i + 1; j < list.size(); ++j)
            if (list[j].substr(0, 6) < list[i].substr(0, 6)) std::swap(list[i], list[j]);
    return list;
}

TEST(DxQsos, TheClubGivesOneLinePerMatchingEntryInPrefixOrder)
{
    TempFolder folder;
    dxqso::WriteClub(folder);
    EXPECT_EQ(ListOf(folder, dxqso::CountryLines, "G3XYZ"), dxqso::ClubList);

    const CountryTable table = TableOf(dxqso::CountryLines);
    const DxQsoLines app = DxQsoList(folder.Path(), table, FindOwnCountry(table, "G3XYZ"), DxQsoLayout::Application);
    const DxApplicant applicant{"JOHN SMITH", "G3XYZ", "4321", "1 HIGH ST, LONDON"};
    const std::string text = DxQsoApplicationText(applicant, app);
    EXPECT_EQ(SplitLines(text, LineEnds::Program), dxqso::ClubApplication);
    EXPECT_EQ(text, JoinCrLf(dxqso::ClubApplication));
    // Every application row is DxQsoLineWidth wide, while the title is 55 and the column heads and
    // rule are 88.
    for (const std::string& l : app.Strings()) EXPECT_EQ(l.size(), DxQsoLineWidth(DxQsoLayout::Application));
    EXPECT_EQ(dxqso::ClubApplication[0].size(), 55u);
    EXPECT_EQ(dxqso::ClubApplication[7].size(), 88u);
    EXPECT_EQ(dxqso::ClubApplication[8].size(), 88u);
}

TEST(DxQsos, MatchesTheCharacterScanOnARandomClub)
{
    // Overlapping tokens, an empty token, names shared by two entries, over-long tokens and names, entries
    // without a complete "<...>" within 110 characters, and many lines with equal first six columns.
    const std::vector<std::string> entries = {
        "K-N-W-A-<United States>", "KH6-AH6-<Hawaii>", "K-<United States>", "KP4-WP4-WP3-<Puerto Rico>",
        "JA-JE-<Japan>", "-JE-<Everywhere>", "G-M-<England>", "KH6ABCDE-<Long Token>",
        "VE-<Canada and its very many long-named provinces>", "AL-KL-<Alaska", "VE-" + std::string(110, ' ') + "<Far>",
        "W-K-<Mixed-Up Names>", ""};
    const char* prefixes[] = {"K1", "KH6", "W", "WP4", "WP3", "JA", "JE", "VE", "G", "AL7", "KL7", "N"};
    const char* states[] = {"HI", "CA", "PR", "VI", "AK", "JA", ""};
    const char* dates[] = {"061309", "061409", "010110", "123199", "0101AB", "111111"};
    // A fixed seed makes the random club the same on every run.
    std::mt19937 rng(27);
    auto pick = [&](auto& list) { return list[rng() % std::size(list)]; };
    std::vector<std::vector<std::string>> files(5);
    TempFolder folder;
    for (int f = 0; f < 5; ++f) {
        for (int i = 0; i < 240; ++i) {  // enough distinct members for the index to grow
            testkit::MemberFields m{.call = std::string(pick(prefixes)) + std::to_string(rng() % 3),
                                    .number = std::to_string(rng() % 40),
                                    .name = rng() % 2 ? "AB" : "CD",
                                    .state = pick(states)};
            for (int b = 0; b < BandCount; ++b)
                if (rng() % 5 == 0) m.bands.push_back({b, pick(dates)});
            files[static_cast<std::size_t>(f)].push_back(MemberLineOf(m));
            // About one line in eight is written twice, to exercise duplicate removal.
            if (rng() % 8 == 0) files[static_cast<std::size_t>(f)].push_back(files[static_cast<std::size_t>(f)].back());
        }
        folder.WriteLines(MemberFileName(f + 1), files[static_cast<std::size_t>(f)]);
    }
    // A token that reaches past the name field (column 27) makes lines with equal member fields match apart.
    std::vector<std::string> longer = entries;
    // A 30-character token that matches only while column 27 onward holds spaces.
    longer.push_back("KH60" + std::string(26, ' ') + "-<Past The Name>");
    files[2].push_back(MemberLineOf({.call = "KH60", .qth = "XYZ", .state = "HI", .bands = {{dxqso::B20, "010110"}}}));
    files[2].push_back(files[2].back());
    // The copy differs from its original only in the three characters from index 27.
    files[2].back().replace(27, 3, "   ");
    folder.WriteLines(MemberFileName(3), files[2]);
    const std::vector<std::string>* tables[] = {&entries, &longer};
    // Every table runs against four calls, including an empty one and one with no country, in both
    // layouts.
    for (const auto* table : tables)
        for (const char* myCall : {"G3XYZ", "KH6ZZ", "ZZ9", ""})
            for (DxQsoLayout layout : {DxQsoLayout::List, DxQsoLayout::Application}) {
                const std::vector<std::string> got = ListOf(folder, *table, myCall, layout);
                EXPECT_EQ(got, ReferenceList(files, *table, myCall, layout)) << myCall;
                for (const std::string& l : got) EXPECT_EQ(l.size(), DxQsoLineWidth(layout));
            }
}

TEST(DxQsos, EdgeCasesOfTheRecordStep)
{
    using dxqso::B160, dxqso::B80, dxqso::B20, dxqso::B2, dxqso::B6;
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::vector<testkit::MemberFields> members;  // in this order in ZELKDB1.TXT
        std::vector<std::string> list;                // columns 1-12, the call, the date and band
    };
    const Case cases[] = {
        {"the first band after 2009-06-13 counts",
         {"JA-<Japan>"},
         {{.call = "JA1A", .bands = {{B160, "061309"}, {B80, "061409"}}}},
         {"JA    Japan |JA1A|2009-06-14 80M"}},
        {"a 2M date alone never passes the gate", {"JA-<Japan>"}, {{.call = "JA1A", .bands = {{B2, "010110"}}}}, {}},
        {"a 2M date counts behind an old one", {"JA-<Japan>"},
         {{.call = "JA1A", .bands = {{B6, "010108"}, {B2, "010110"}}}}, {"JA    Japan |JA1A|2010-01-01  2M"}},
        {"WP4 needs PR", {"WP4-<Puerto Rico>"},
         {{.call = "WP4A", .state = "VI", .bands = {{B20, "010110"}}}, {.call = "WP4B", .state = "PR", .bands = {{B20, "010110"}}}},
         {"WP4   Puerto|WP4B|2010-01-01 20M"}},
        {"an empty token matches every line", {"-JA-<X>"},
         {{.call = "ZZ1", .bands = {{B20, "010110"}}}, {.call = "JA1A", .bands = {{B20, "010110"}}}},
         {"      X     |ZZ1|2010-01-01 20M", "JA    X     |JA1A|2010-01-01 20M"}},
        {"the same line twice is one line", {"JA-<Japan>"},
         {{.call = "JA1A", .bands = {{B20, "010110"}}}, {.call = "JA1A", .bands = {{B20, "010110"}}}},
         {"JA    Japan |JA1A|2010-01-01 20M"}},
        {"equal prefixes keep the exchange sort's order", {"W-<A>", "K-<B>"},
         {{.call = "W1", .number = "1", .bands = {{B20, "010110"}}}, {.call = "W2", .number = "2", .bands = {{B20, "010110"}}},
          {.call = "K3", .number = "3", .bands = {{B20, "010110"}}}},
         {"K     B     |K3|2010-01-01 20M", "W     A     |W2|2010-01-01 20M", "W     A     |W1|2010-01-01 20M"}},
        {"no complete <...> records nothing", {"JA-<Japan", "JA-Japan>"}, {{.call = "JA1A", .bands = {{B20, "010110"}}}}, {}},
        {"the own country records nothing", {"G-<England>", "G-<England>"}, {{.call = "G4AA", .bands = {{B20, "010110"}}}}, {}},
        {"a long token and name are cut", {"JA1ABCDEF-<A Name Of More Than Thirty Characters>"},
         {{.call = "JA1ABCDEF", .bands = {{B20, "010110"}}}}, {"JA1ABCA Name|JA1ABCDEF|2010-01-01 20M"}},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::vector<std::string> lines;
        for (const auto& m : c.members) lines.push_back(MemberLineOf(m));
        folder.WriteLines("ZELKDB1.TXT", lines);
        std::vector<std::string> entries = c.entries;
        // Every case also gets England, so G3XYZ always has an own country whose entries record
        // nothing.
        entries.push_back("G-<England>");
        std::vector<std::string> shown;
        for (const std::string& l : ListOf(folder, entries, "G3XYZ")) {
            EXPECT_EQ(l.size(), 78u) << c.what;
            // Shortens each line to its first 12 columns, the trimmed call from index 30, the
            // 10-character date from 61 and the band from 74.
            shown.push_back(l.substr(0, 12) + "|" + TrimRight(l.substr(30, 11)) + "|" + l.substr(61, 10) + l.substr(74));
        }
        EXPECT_EQ(shown, c.list) << c.what;
    }
}

TEST(DxQsos, TheOwnCountryIsTheLastEntryMatchingTheCall)
{
    const CountryTable table = TableOf({"K-<United States>", "KH6-<Hawaii>", "KH-<Nowhere", "JA-<Japan>"});
    // KH6AB matches both K and KH6, and KH6 is later in the table, so Hawaii wins. "KH-<Nowhere"
    // lacks its closing bracket and is never chosen.
    EXPECT_EQ(FindOwnCountry(table, "KH6AB"), "Hawaii");
    EXPECT_EQ(FindOwnCountry(table, "K1AB"), "United States");
    EXPECT_EQ(FindOwnCountry(table, "G3XYZ"), "");
    EXPECT_EQ(FindOwnCountry(table, ""), "");
}

TEST(DxQsos, ApplicationNumbersLeftAlignedAndFileName)
{
    // Twelve 83-character rows after nine heading lines make 21 lines.
    const auto lines = SplitLines(DxQsoApplicationText({"N", "C", "1", "A"}, DxQsoLines(std::string(12 * 83, 'x'), 83)),
                                  LineEnds::Program);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[9].substr(0, 6), "1    x");
    EXPECT_EQ(lines[20].substr(0, 6), "12   x");
    const auto empty = SplitLines(DxQsoApplicationText({" A ", "", "", ""}, {}), LineEnds::Program);
    ASSERT_EQ(empty.size(), 9u);
    // The boxes are copied as typed, so the name " A " keeps its spaces.
    EXPECT_EQ(empty[3], "  Name:  A     Call:      ZELK#: ");
    // Past 99999 the number takes the columns it needs.
    const std::string many = DxQsoApplicationText({}, DxQsoLines(std::string(100001, 'x'), 1));
    EXPECT_EQ(many.substr(many.size() - 26), "99999x\r\n100000x\r\n100001x\r\n");
    EXPECT_EQ(SplitLines(many, LineEnds::Program).size(), 100010u);
    // Slashes and backslashes in the call become underscores in the file name.
    EXPECT_EQ(DxQsoFileName("G3XYZ/P"), "G3XYZ_PDxQsoAward.TXT");
    EXPECT_EQ(DxQsoFileName("G3XYZ\\P"), "G3XYZ_PDxQsoAward.TXT");
}

TEST(DxQsos, PrintLinesAndCountryTableProblems)
{
    EXPECT_EQ(DxQsoPrintLines({}), (std::vector<std::string>{"   ........DX QSOS WORKED........", " ", " ", "TOTAL QSOS:  0"}));
    // Two one-character rows make a total of 2.
    EXPECT_EQ(DxQsoPrintLines(DxQsoLines("ab", 1)).back(), "TOTAL QSOS:  2");

    TempFolder folder;
    std::vector<std::string> entries;
    // The message spells the missing file "Country.dat", but a file named COUNTRY.DAT is found, so
    // the name is matched whatever its letter case.
    EXPECT_NE(LoadQsoCountryTable(folder.Path(), entries).find("Country.dat IS NOT IN THE PROGRAM FOLDER"), std::string::npos);
    folder.Write("COUNTRY.DAT", "");
    EXPECT_NE(LoadQsoCountryTable(folder.Path(), entries).find("COUNTRY.DAT IS EMPTY"), std::string::npos);
    folder.Write("COUNTRY.DAT", "JA-<Japan>\r\n");
    // An empty result string means success, and the entries are filled without their line ends.
    EXPECT_EQ(LoadQsoCountryTable(folder.Path(), entries), "");
    EXPECT_EQ(entries, std::vector<std::string>{"JA-<Japan>"});
}

TEST(DxQsos, AMemberFileThatCannotBeReadStopsTheRun)
{
    TempFolder folder;
    dxqso::WriteClub(folder);
    // A directory under a member file's name makes reading fail with a FileError that names it.
    std::filesystem::create_directory(folder.File("ZELKDB3.TXT"));
    try {
        ListOf(folder, dxqso::CountryLines, "G3XYZ");
        FAIL() << "no failure";
    } catch (const FileError& e) {
        EXPECT_NE(Describe(e).find("ZELKDB3.TXT"), std::string::npos);
    }
}

}  // namespace
