#include "store/FileError.h"
#include "store/Files.h"
#include "store/Text.h"
#include "import/RosterText.h"
#include "import/Skipped.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

TEST(RosterText, CallsignsAreCleanedAndFitted)
{
    EXPECT_EQ(FixSlashedZero("K\xD8XYZ"), "K0XYZ");
    EXPECT_EQ(FixSlashedZero("\xD8\xD8\xD8"), "000");
    EXPECT_EQ(FixSlashedZero("W1ABC"), "W1ABC");
    EXPECT_EQ(FixSlashedZero("K1ABC  \xD8 "), "K1ABC  0");  // trailing blanks go with a replacement
    EXPECT_EQ(FixSlashedZero("k\xF8xyz"), "k0xyz");                   // a small one too
    // Blanks and non-breaking spaces around a call are no part of it; one inside is a blank.
    EXPECT_EQ(ListCall("\xA0K\xF8XYZ\xA0"), "K0XYZ");
    EXPECT_EQ(ListCall(" \xA0 VE3XYZ/QRPP\xA0 "), "VE3XYZ/QRPP");
    EXPECT_EQ(ListCall("  K2PLAIN   "), "K2PLAIN");
    EXPECT_EQ(ListCall(" W1\xA0XYZ\xD8 "), "W1 XYZ0");
    EXPECT_EQ(ListCall(" \xA0\xA0 "), "");
    // A call as kept names no member when it is blank or holds a blank; padding is no part of it.
    const std::pair<const char*, std::string_view> kept[] = {
        {"", skip::NoCall},   {"           ", skip::NoCall}, {"K1 INS", skip::BlankInCall},
        {"K1 INS     ", skip::BlankInCall}, {"K1INS      ", {}},          {"K1INS", {}},
    };
    for (auto [call, why] : kept) EXPECT_EQ(CallRefusal(call), why) << call;

    struct Case {
        const char* raw;
        const char* roster;  // the roster readers' 11 columns
        const char* rank;    // the rank-date readers' cut
    };
    const Case cases[] = {
        {"W1XYZ/QRP", "W1XYZ/QRP  ", "W1XYZ/QRP"},
        {"VE3XYZ/QRPP", "VE3XYZ     ", "VE3XYZ/QRPP"},
        {"G3XYZ/P 1234", "G3XYZ      ", "G3XYZ"},
        {"w1abc-12345", "W1ABC      ", "w1abc-12345"},
        {"  K1ABC", "K1ABC      ", "  K1ABC"},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJK", "ABCDEFGHIJKLMNOP"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitRosterCall(c.raw), c.roster) << c.raw;
        const std::string raw = c.raw;
        EXPECT_EQ(raw.size() > 11 ? CutCallSuffix(raw, RankCutSet) : raw, c.rank) << c.raw;
    }
    // Only characters 1-30 are looked at.
    EXPECT_EQ(CutCallSuffix(std::string(30, 'A') + "/P", RankCutSet), std::string(30, 'A') + "/P");
}

TEST(RosterText, NumbersGetTheirZeroFill)
{
    struct Case {
        const char* raw;
        const char* letters;
        const char* fitted;
    };
    const Case cases[] = {
        {"12", "VDH", "0012  "},   {"7D", "VDH", "0007D "},  {"123V", "VDH", "0123V "}, {"12345", "VDH", "12345 "},
        {"12H", "VD", "012H  "},   {"12H", "VDH", "0012H "}, {"", "VDH", "      "},    {"1", "VDH", "0001  "},
        {"1234V", "VDH", "1234V "}, {"V", "VDH", "000V  "},
    };
    for (const Case& c : cases) EXPECT_EQ(PadRight(ZeroFillNumber(c.raw, c.letters), 6), c.fitted) << c.raw;
    EXPECT_EQ(FitText("  John  ", 10), "JOHN      ");
    EXPECT_EQ(FitText("Massachusetts", 10), "MASSACHUSE");
}

TEST(RosterText, MonthsAndDates)
{
    std::string month = "xx";
    MonthNumber("Jan", month);
    EXPECT_EQ(month, "xx");
    MonthNumber("JAN", month);
    EXPECT_EQ(month, "01");
    MonthNumber("DEC", month);
    EXPECT_EQ(month, "12");

    EXPECT_EQ(DataListDate("05-JAN-09"), "010509");
    EXPECT_EQ(DataListDate("05-JAN-2009"), "010509");
    EXPECT_EQ(DataListDate(Upper("31-dec-12")), "123112");
    EXPECT_EQ(DataListDate("31-dec-12"), std::nullopt);
    EXPECT_EQ(DataListDate("5-JAN-09"), std::nullopt);
    EXPECT_EQ(DataListDate("XYZ"), std::nullopt);
}

TEST(RosterText, FieldsHeadersAndAddresses)
{
    const std::string line = "1|K1ABC||x|";
    const auto bars = BarPositions(line);
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_EQ(FieldOf(line, bars, 1), "1");
    EXPECT_EQ(FieldOf(line, bars, 2), "K1ABC");
    EXPECT_EQ(FieldOf(line, bars, 3), "");
    EXPECT_EQ(FieldOf(line, bars, 4), "x");
    // A bar at character 201 separates nothing.
    EXPECT_EQ(BarPositions(std::string(199, 'a') + "||").size(), 1u);
    EXPECT_EQ(BarPositions("||||||", 3).size(), 3u);

    for (const char* h : {"", "ZELKNR|CALL", "zelknr|call"}) EXPECT_TRUE(IsDataListHeader(h)) << h;
    for (const char* d : {"Zelknr|x", " ZELKNR|", "123|K1ABC"}) EXPECT_FALSE(IsDataListHeader(d)) << d;
    for (const char* h : {"zelknr|call|name|city|state|lknr", "ZELK list", "zelk"}) EXPECT_TRUE(IsRosterListHeader(h)) << h;
    for (const char* d : {"Zelk|K1ABC", "", "123|ZELK"}) EXPECT_FALSE(IsRosterListHeader(d)) << d;

    EXPECT_EQ(DownloadAddress("/halvern.txt"), "https://zelk.example.org/halvern.txt");
}

TEST(RosterText, EachLineIsDecidedOnItsOwn)
{
    struct Case {
        const char* bytes;
        const char* text;
        std::vector<std::size_t> lostAt;
    };
    const Case cases[] = {
        // UTF-8, a byte-order mark off; a slashed zero, the euro sign; a character without a code.
        {"\xEF\xBB\xBF" "K\xC3\x98XYZ \xE2\x82\xAC \xE2\x9C\x93", "K\xD8XYZ \x80 ?", {8}},
        {"\xEF\xBB\xBFplain", "plain", {}},
        {"JOS\xC3\xA9", "JOS\xE9", {}},
        // Letters the code page lacks: their plain letter; a combining mark joins its letter where it can.
        {"\xC5\x81ukasz \xC4\x8C" "apek G\xC5\x91z", "Lukasz Capek Goz", {}},
        {"e\xCC\x81 C\xCC\x8C \xC7\x98", "\xE9 C \xFC", {}},
        {"\xF0\x9F\x98\x80x\xE4\xB8\xAD", "?x?", {0, 2}},  // a 4-byte form, a letter with no plain form
        // Not valid UTF-8: Windows-1252 already (cut mid-character, a lone continuation byte, an overlong
        // form, an encoded surrogate, a code past U+10FFFF).
        {"JOS\xC3", "JOS\xC3", {}},
        {"K\xD8XYZ", "K\xD8XYZ", {}},
        {"\xA9 2020", "\xA9 2020", {}},
        {"\xC0\x80", "\xC0\x80", {}},
        {"\xED\xA0\x80", "\xED\xA0\x80", {}},
        {"\xF4\x90\x80\x80", "\xF4\x90\x80\x80", {}},
        // A mark that opened a line joined on is dropped whatever the rest.
        {"\xEF\xBB\xBF" "M\xDCLLER", "M\xDCLLER", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::size_t> lostAt;
        EXPECT_EQ(ListLineText(c.bytes, &lostAt), c.text) << c.bytes;
        EXPECT_EQ(lostAt, c.lostAt) << c.bytes;
    }

    // One line cut mid-character turns no other line: each is read by its own bytes.
    testkit::TempFolder folder;
    folder.Write("mixed.txt", "\xEF\xBB\xBF" "1|JOS\xC3\xA9\r\n2|JOS\xC3\r\n3|K\xC3\x98\xE4\xB8\xAD\r\n4|M\xFCller\r\n5|ascii\r\n");
    const ListLines mixed = ReadListLines(folder.File("mixed.txt"));
    EXPECT_EQ(mixed.lines, (std::vector<std::string_view>{"1|JOS\xE9", "2|JOS\xC3", "3|K\xD8?", "4|M\xFCller", "5|ascii"}));
    EXPECT_EQ(mixed.lostAt, (std::vector<std::pair<std::size_t, std::size_t>>{{2, 4}}));
    std::size_t next = 0;
    EXPECT_EQ(LostMarked(mixed, 1, next), std::nullopt);
    EXPECT_EQ(LostMarked(mixed, 2, next), "3|K\xD8#");
    EXPECT_EQ(LostMarked(mixed, 3, next), std::nullopt);
}

TEST(RosterText, ListFilesBecomeLines)
{
    testkit::TempFolder folder;
    folder.Write("list.txt", "a|b\r\nc\rd\n\ne");
    EXPECT_EQ(ReadListLines(folder.File("list.txt")).lines, (std::vector<std::string_view>{"a|b", "c", "d", "", "e"}));
    std::string many;
    for (int i = 0; i < 20005; ++i) many += "x\n";
    folder.Write("many.txt", many);
    EXPECT_EQ(ReadListLines(folder.File("many.txt")).lines.size(), 20005u);
    EXPECT_THROW(ReadListLines(folder.File("none.txt")), FileError);

    // The default name is found whatever its letter case; a typed path is used as typed.
    folder.Write("ZELKDATA.TXT", "x");
    EXPECT_EQ(ListPath(folder.Path(), JoinPath(folder.Path(), "zelkdata.txt"), "zelkdata.txt"), folder.File("ZELKDATA.TXT"));
    EXPECT_EQ(ListPath(folder.Path(), "/elsewhere/list.txt", "zelkdata.txt"), "/elsewhere/list.txt");
}

}  // namespace
