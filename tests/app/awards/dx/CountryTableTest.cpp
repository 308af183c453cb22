/*
 * Tests the country table: reading club entries split by line ends, commas and quotes, matching
 * member lines against each entry's dash-separated prefixes and bracketed name, the per-variant
 * entity state rules, and the report of entries that break the format. Member lines come from the
 * fixture's MemberLineOf, and the table's callback matches are compared with the per-entry
 * ScanEntry over random tables.
 */
#include "DxFixture.h"

#include "store/FileError.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using namespace zelk::dxfixture;

namespace {

// The items CountryDat must parse into, in file order, including the one empty item; the matching
// test reuses them as a table.
const std::vector<std::string> ClubEntries = {
    "K-W-N-A-<United States>", "KL7-AL-NL-WL-<Alaska>", "KH6-<Hawaii>", "VE-VE1-VA-VO-VY-<Canada>",
    "G-M-<England, Scotland>", "", "F-<France>", "DL-<Germany>"};

// The search resumes after the inserted text, so a replacement that contains from is not replaced
// again; e.g. "\r\n" to "\n" on "a\r\nb" gives "a\nb".
std::string Replace(std::string s, const std::string& from, const std::string& to)
{
    for (std::size_t p = 0; (p = s.find(from, p)) != std::string::npos; p += to.size()) s.replace(p, from.size(), to);
    return s;
}

std::string Member(const std::string& call, const std::string& state)
{
    // One 20 m band entry is enough for a line the table can match; the band string is passed
    // through as it stands.
    return testkit::MemberLineOf({.call = call, .state = state, .bands = {{B20, "010110"}}});
}

// Every (prefix, name) the table gives a line, in table order.
std::vector<std::pair<std::string, std::string>> Matches(const CountryTable& table, const std::string& line)
{
    std::vector<std::pair<std::string, std::string>> out;
    // Matches are collected in callback order, which the tests compare as table order.
    table.MatchCountry(line, [&](const CountryMatch& m) { out.emplace_back(m.prefx, m.name); });
    return out;
}

TEST(CountryTable, ReadsItemsByLineCommaAndQuoteWhateverTheLineEnds)
{
    // CountryDat uses "\r\n"; the same items must come out when that is swapped for "\n" or a lone
    // "\r".
    EXPECT_EQ(ParseCountryItems(CountryDat), ClubEntries);
    EXPECT_EQ(ParseCountryItems(Replace(CountryDat, "\r\n", "\n")), ClubEntries);
    EXPECT_EQ(ParseCountryItems(Replace(CountryDat, "\r\n", "\r")), ClubEntries);
    EXPECT_TRUE(ParseCountryItems("").empty());
    // Blanks before an item are skipped; a quoted item keeps its commas and drops what follows its quote.
    EXPECT_EQ(ParseCountryItems("  X-<A>  ,  \"Y-<B, C>\" junk,Z-<D>\nlast-<E>"),
              (std::vector<std::string>{"X-<A>  ", "Y-<B, C>", "Z-<D>", "last-<E>"}));
    // A comma followed by a line end yields an empty item, and an unclosed quote runs to the end
    // of the text.
    EXPECT_EQ(ParseCountryItems("A-<X>,\r\n\"open"), (std::vector<std::string>{"A-<X>", "", "open"}));

    testkit::TempFolder folder;
    folder.Write("Country.DAT", CountryDat);
    // The file written as "Country.DAT" must be found by FindFile under CountryFileName, and a
    // missing file throws FileError rather than reading as empty.
    EXPECT_EQ(ReadCountryFile(FindFile(folder.Path(), CountryFileName)), ClubEntries);
    EXPECT_THROW(ReadCountryFile(folder.File("none.dat")), FileError);
}

TEST(CountryTable, TheTwoVariantsKeepTheirOwnPrefixAndEveryEntryIsTried)
{
    // The same entry yields "VE" under Menu but "VE1" under Application for VE1ABC, so the
    // reported prefix depends on the variant.
    CountryTable menu(ClubEntries, DxVariant::Menu), application(ClubEntries, DxVariant::Application);
    using Found = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(Matches(menu, Member("VE1ABC", "NS")), (Found{{"VE", "Canada"}}));
    EXPECT_EQ(Matches(application, Member("VE1ABC", "NS")), (Found{{"VE1", "Canada"}}));
    // No longest prefix: a KL7 call is both a K and a KL7.
    EXPECT_EQ(Matches(menu, Member("KL7AA", "AK")), (Found{{"K", "United States"}, {"KL7", "Alaska"}}));
    // G3XYZ matches the G token only, and the name keeps its comma because it is read between the
    // brackets.
    EXPECT_EQ(Matches(menu, Member("G3XYZ", "EN")), (Found{{"G", "England, Scotland"}}));

    // A lower-case token, an empty token from "--", an unclosed name and a ">" ahead of the "<"
    // are each tried against real calls.
    CountryTable odd({"ve-<X>", "--<Everyone>", "K-<Broken", "K->Y<Late>", "DL-<Germany>"}, DxVariant::Menu);
    // Only the empty token matches; the lower-case "ve" does not match VE1ABC.
    EXPECT_EQ(Matches(odd, Member("VE1ABC", "NS")), (Found{{"", "Everyone"}}));
    // The ">" before the "<" ends the scan with no complete name.
    EXPECT_EQ(Matches(odd, Member("K1ABC", "MA")), (Found{{"", "Everyone"}}));
    // An empty line still matches the entry whose token is empty.
    EXPECT_EQ(Matches(odd, ""), (Found{{"", "Everyone"}}));
}

TEST(CountryTable, EntityRulesHoldOutlyingPrefixesToTheirStateField)
{
    struct Case {
        const char* call;
        const char* state;
        bool menu, application;
    };
    // Each case is call, state field, and the expected result under Menu and Application; KL0AB in
    // WA is the one case where the variants differ, and a bare "KH" with a blank state passes
    // both.
    const Case cases[] = {
        {"KH6XX", "CA", false, false}, {"KH6XX", "HI", true, true},  {"KL0AB", "WA", true, false},
        {"KL7AB", "WA", false, false}, {"KL7AB", "AK", true, true},  {"AL7AB", "AK", true, true},
        {"WL7AB", "OR", false, false}, {"WP4AB", "VI", true, true},  {"WP4AB", "PR", true, true},
        {"WP4AB", "NY", false, false}, {"KP4AB", "VI", false, false}, {"KC4AAA", "AN", true, true},
        {"KG6AB", "GU", true, true},   {"NH2X", "CA", false, false}, {"K1ABC", "MA", true, true},
        {"KH", "  ", true, true},
    };
    for (const Case& c : cases) {
        // Call and state are streamed so a failing case names itself.
        EXPECT_EQ(PassesEntityStateRules(Member(c.call, c.state), DxVariant::Menu), c.menu) << c.call << " " << c.state;
        EXPECT_EQ(PassesEntityStateRules(Member(c.call, c.state), DxVariant::Application), c.application)
            << c.call << " " << c.state;
    }
}

TEST(CountryTable, ReportsEntriesThatBreakTheFormat)
{
    // A 120-character token ahead of the name; Menu reports it.
    const std::string far = std::string(120, 'X') + "-<Far>";
    // A token with a small letter (Windows-1252's too) matches no member line; a name may hold them.
    const std::vector<std::string> entries = {"K-<United States>", "", "KL7-<Alaska", "TOOLONG7-<X>",
                                              "A-<A name of twenty-five chs>", far, "plain", "ve-<Canada>",
                                              "VE-Ve1-<Canada>", "VE-<canada>", "\xC9-\xD6-<Capitals>",
                                              "\xE9-<Small e acute>", "\xFF-<Small y diaeresis>"};
    // Reported: an unclosed name, an over-long token, a 25-character name, the far token, an entry
    // with no name, lower-case tokens and the two bytes treated as small letters. The empty entry,
    // the lower-case name and the capital bytes are not reported.
    EXPECT_EQ(MalformedEntries(entries, DxVariant::Menu),
              (std::vector<std::string>{"KL7-<Alaska", "TOOLONG7-<X>", "A-<A name of twenty-five chs>", far, "plain",
                                        "ve-<Canada>", "VE-Ve1-<Canada>", "\xE9-<Small e acute>",
                                        "\xFF-<Small y diaeresis>"}));
    // 150 blanks before "<X>" breaks the Application format but not the Menu one, so the limits
    // differ by variant.
    EXPECT_EQ(MalformedEntries({std::string(150, ' ') + "<X>"}, DxVariant::Application).size(), 1u);
    EXPECT_EQ(MalformedEntries({std::string(150, ' ') + "<X>"}, DxVariant::Menu).size(), 0u);
    // The text names the file, puts each entry on its own line and asks for upper-case prefixes;
    // an empty list gives an empty text.
    const std::string text = MalformedEntriesText(MalformedEntries(entries, DxVariant::Menu));
    EXPECT_NE(text.find("country.dat"), std::string::npos);
    EXPECT_NE(text.find("TOOLONG7-<X>"), std::string::npos);
    EXPECT_NE(text.find("\nve-<Canada>"), std::string::npos);
    EXPECT_NE(text.find("PREFIXES IN UPPER CASE"), std::string::npos);
    EXPECT_EQ(MalformedEntriesText({}), "");
}

// Random tables over a small alphabet, so tokens, brackets and dashes collide often, against the scan.
TEST(CountryTable, MatchesAsTheCharacterScanOnRandomTables)
{
    // A fixed seed, so every run checks the same 300 tables and a failure repeats.
    std::mt19937 rng(7);
    auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
    const std::vector<std::string> fragments = {"K", "KL", "KL7", "VE", "VE1", "W", "", "A", "AL", "k", "<", ">", "X-Y"};
    const std::vector<std::string> calls = {"K1ABC", "KL7AA", "VE1X", "W", "AL7AB", "KL", "", "<X", "X", "VE"};
    for (int round = 0; round < 300; ++round) {
        std::vector<std::string> entries;
        // One to twelve entries of up to four tokens, sometimes a run of up to 219 Q's, each
        // bracket left out one time in eight, sometimes a dashed fragment inside the name and a
        // second prefix-and-name tail.
        const std::size_t count = 1 + pick(12);
        for (std::size_t e = 0; e < count; ++e) {
            std::string entry;
            const std::size_t tokens = pick(5);
            for (std::size_t t = 0; t < tokens; ++t) entry += fragments[pick(fragments.size())] + "-";
            if (pick(6) == 0) entry += std::string(pick(220), 'Q');
            if (pick(8) != 0) entry += "<";
            entry += std::string(pick(6), 'n') + (pick(3) == 0 ? "-" + fragments[pick(fragments.size())] + "-" : "");
            if (pick(8) != 0) entry += ">";
            if (pick(4) == 0) entry += fragments[pick(fragments.size())] + "-<Z>";
            entries.push_back(entry);
        }
        for (DxVariant v : {DxVariant::Menu, DxVariant::Application}) {
            CountryTable table(entries, v);
            for (const std::string& call : calls) {
                // The empty call and "X" are used as whole lines with no member layout; every
                // other call becomes a member line with state AK.
                const std::string line = call.empty() || call == "X" ? call : Member(call, "AK");
                std::vector<std::pair<std::string, std::string>> expected;
                // Every entry's ScanEntry result in table order, so the table may neither drop,
                // reorder nor add a match.
                for (const std::string& entry : entries)
                    if (auto m = ScanEntry(entry, line, v)) expected.push_back(*m);
                ASSERT_EQ(Matches(table, line), expected) << "call " << call << " variant " << static_cast<int>(v);
            }
        }
    }
}

}  // namespace
