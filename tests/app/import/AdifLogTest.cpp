/*
 * Checks the ADIF import end to end. ReadAdifRecords tokenizes log text into records of call,
 * band, frequency, mode and date. AdifBandOf picks the band from FREQ or else BAND. RunAdif then
 * looks up each call in the member files ZELKDB1..5 of a temporary folder and writes newer contact
 * dates into that band's six-character MMDDYY field, or in print mode only lists them. A seeded
 * random run checks that RunAdifLog on raw text matches onebyone::Adif on the same members and
 * records.
 */
#include "OneByOne.h"
#include "store/FileError.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/AdifLog.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>
#include <random>

using namespace zelk;
using testkit::MemberFields;
using testkit::MemberLineOf;

namespace {

// Fields are joined with '|' so empty ones stay visible, e.g. a record with only a call reads
// "K1ABC||||".
std::string Fields(const AdifRecord& r) { return r.call + "|" + r.band + "|" + r.freq + "|" + r.mode + "|" + r.date; }

std::vector<std::string> FieldsOf(std::string_view log)
{
    std::vector<std::string> out;
    for (const auto& r : ReadAdifRecords(log)) out.push_back(Fields(r));
    return out;
}

// The expected results show the tokenizer's rules. The length in the tag, not the next '<', ends a
// value, so tag text inside a COMMENT or application field is swallowed. Fields before <EOH> are
// dropped. Call, band and mode are upper-cased and blanks trimmed. A later field replaces an
// earlier one. A date survives only as eight digits. A record with no <EOR> is dropped. A length
// running past the end, even a huge one, yields no record.
TEST(AdifTokenizer, ReadsRecordsWhereverTheyStand)
{
    struct Case {
        const char* what;
        std::string log;
        std::vector<std::string> records;
    } cases[] = {
        {"record over three lines",
         "<ADIF_VER:5>3.1.0\r\n<EOH>\r\n<CALL:5>K1ABC\r\n<BAND:3>40M <MODE:2>CW\r\n<QSO_DATE:8>20120701 <EOR>\r\n",
         {"K1ABC|40M||CW|20120701"}},
        {"ten-character call read whole", "<EOH><CALL:10>K1ABC/QRPP<EOR>", {"K1ABC/QRPP||||"}},
        {"LF-only, no header", "<CALL:5>K1ABC\n<MODE:2>cw\n<EOR>\n<CALL:4>W9XY<EOR>\n",
         {"K1ABC|||CW|", "W9XY||||"}},
        {"two-digit FREQ length", "<EOH><FREQ:10>14.0500000<EOR>", {"||14.0500000||"}},
        {"data type", "<eoh><CALL:5:S>K1ABC<qso_date:8:d>20120701<eor>", {"K1ABC||||20120701"}},
        {"tag text inside a value", "<EOH><CALL:5>K1ABC<COMMENT:13><CALL:5>W9XYZ<EOR>", {"K1ABC||||"}},
        {"tag text inside an application field", "<EOH><CALL:5>K1ABC<APP_X-LOG.NOTE:13><CALL:5>W9XYZ<EOR>",
         {"K1ABC||||"}},
        {"two records on one line", "<EOH><CALL:5>K1ABC<EOR><CALL:5>W9XYZ<EOR>", {"K1ABC||||", "W9XYZ||||"}},
        {"header fields dropped", "<CALL:5>HDRXX<PROGRAMID:3>ABC<EOH><MODE:2>CW<EOR>", {"|||CW|"}},
        {"lower case, blanks trimmed", "\xEF\xBB\xBF<call:7> k1abc <band:3>20m<eor>", {"K1ABC|20M|||"}},
        {"later field replaces", "<EOH><CALL:5>K1ABC<CALL:5>W9XYZ<EOR>", {"W9XYZ||||"}},
        {"date only as eight digits", "<EOH><QSO_DATE:6>120701<EOR><QSO_DATE:8>2012070A<EOR>", {"||||", "||||"}},
        {"stray < and broken specifiers", "a < b <CALL> <CALL:> <CALL:x> <:5>abcde <CALL:5>K1ABC<EOR>",
         {"K1ABC||||"}},
        {"last record without EOR", "<EOH><CALL:5>K1ABC<EOR><CALL:5>W9XYZ", {"K1ABC||||"}},
        {"value clipped at the end", "<EOH><CALL:99999999999999999999999>K1<EOR>", {}},
        {"length 0", "<EOH><CALL:0><MODE:2>CW<EOR>", {"|||CW|"}},
        {"empty log", "", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(FieldsOf(c.log), c.records) << c.what;
}

TEST(AdifTokenizer, BandFromFrequencyElseBandField)
{
    struct Case {
        const char *freq, *band, *expected;
    } cases[] = {
        {"14.050", "40M", "20M"}, {"14050", "40M", "40M"}, {"14.0500000", "", "20M"}, {"1.830", "", "160M"},
        {"10.120", "", "30M"},    {"144.1", "", "2M"},     {"147.0", "", "2M"},        {"51.0", "", "6M"},
        {"5.3", "", "60M"},       {"", "70CM", "70CM"},    {"432.1", "70CM", "70CM"},  {"", "", ""},
        // Whole megahertz, as a logger writes FREQ when it gives no BAND.
        {"14", "", "20M"},        {"14", "40M", "20M"},    {"1", "", "160M"},          {"28", "", "10M"},
        {"52", "", "6M"},         {"53", "", ""},          {"144", "", "2M"},          {"147", "", "2M"},
        {"148", "2M", "2M"},      {"0014", "", "20M"},     {"0", "20M", "20M"},        {"432", "70CM", "70CM"},
    };
    for (const auto& c : cases) {
        AdifRecord r{.band = c.band, .freq = c.freq};
        EXPECT_EQ(AdifBandOf(r), c.expected) << c.freq << " " << c.band;
    }
    // Band numbers index the member line's date fields: 2M is 11, and 70CM has none (-1), so a
    // 70CM contact has no field to write.
    EXPECT_EQ(BandNumberOf("2M"), 11);
    EXPECT_EQ(BandNumberOf("70CM"), -1);
}

class AdifRunTest : public ::testing::Test {
protected:
    AdifResult Run(const std::string& log, AdifRun run = {})
    {
        // Tokenizes first, so each run also goes through ReadAdifRecords.
        return RunAdif(folder.Path(), ReadAdifRecords(log), run);
    }
    // Lengths come from the values' sizes, so any call, band or mode gives a well-formed record;
    // QSO_DATE is always eight characters.
    static std::string Record(const std::string& call, const std::string& date, const std::string& band = "20M",
                              const std::string& mode = "CW")
    {
        return "<CALL:" + std::to_string(call.size()) + ">" + call + " <BAND:" + std::to_string(band.size()) + ">" +
               band + " <MODE:" + std::to_string(mode.size()) + ">" + mode + " <QSO_DATE:8>" + date + " <EOR>\r\n";
    }
    // The 20M field (band 4) holds an MMDDYY date. Col is given 86 for the field that the
    // raw-string replace in the next test reaches at offset 85.
    std::string TwentyMetres(int fileNo = 2, std::size_t index = 0)
    {
        return Col(folder.ReadLines(MemberFileName(fileNo))[index], 86, 6);
    }
    testkit::TempFolder folder;
};

// FREQ 14.050 sends the contact to 20M despite BAND 40M. Its date 20120701 is newer than the
// stored 060112, so it is written as 070112, and only those six bytes of the file change.
TEST_F(AdifRunTest, WritesTheNewerDateOnTheFrequencysBand)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .bands = {{4, "060112"}}})});
    const std::string before = folder.Read("ZELKDB2.TXT");
    const auto result = Run("<ADIF_VER:5>3.1.0\r\n<EOH>\r\n<CALL:5>K1ABC <BAND:3>40M <FREQ:6>14.050 <MODE:2>cw "
                            "<QSO_DATE:8>20120701 <EOR>\r\n",
                            AdifRun{"K1OWN", "01-01-2010"});
    EXPECT_EQ(result.qsoCount, 1);
    std::string expected = before;
    expected.replace(85, 6, "070112");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), expected);
}

// qsoCount counts contacts not older than the stored date, so an equal date counts but changes
// nothing. SSB, the operator's own call, 70CM, dates before 2007-03-01 or before the join date,
// and a call one letter longer than a member's are all skipped. Order matters: 0801 then 0701
// counts one, 0701 then 0801 counts two.
TEST_F(AdifRunTest, FiltersAndDateRules)
{
    struct Case {
        const char* what;
        std::string log;
        std::string join;
        std::string stored;  // 20M of K1ABC afterwards
        int count;
    } cases[] = {
        {"older than stored", Record("K1ABC", "20120501"), "", "060112", 0},
        {"same as stored", Record("K1ABC", "20120601"), "", "060112", 1},
        {"SSB", Record("K1ABC", "20120701", "20M", "SSB"), "", "060112", 0},
        {"own call", Record("K1OWN", "20120701") + Record("K1ABC", "20120702"), "", "070212", 1},
        {"before the floor", Record("K1ABC", "20070228"), "", "060112", 0},
        {"no date", "<CALL:5>K1ABC<BAND:3>20M<MODE:2>CW<EOR>", "", "060112", 0},
        {"before joining", Record("K1ABC", "20120714"), "07-15-2012", "060112", 0},
        {"on the join date", Record("K1ABC", "20120715"), "07-15-2012", "071512", 1},
        {"joined in 1999", Record("K1ABC", "20120701"), "12-31-1999", "070112", 1},
        {"later first", Record("K1ABC", "20120801") + Record("K1ABC", "20120701"), "", "080112", 1},
        {"earlier first", Record("K1ABC", "20120701") + Record("K1ABC", "20120801"), "", "080112", 2},
        {"other band", Record("K1ABC", "20120701", "70CM"), "", "060112", 0},
        {"long call", Record("K1ABCDEFGHIJ", "20120701"), "", "060112", 0},
    };
    for (const auto& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .bands = {{4, "060112"}}}),
                                          MemberLineOf({.call = "K1OWN"}), MemberLineOf({.call = "K1ABCDEFGHI"})});
        // An empty join date is passed as six blanks, which puts no join limit on the run.
        EXPECT_EQ(Run(c.log, AdifRun{"K1OWN", c.join.empty() ? "      " : c.join}).qsoCount, c.count) << c.what;
        EXPECT_EQ(TwentyMetres(), c.stored) << c.what;
        // K1OWN and K1ABCDEFGHI must keep blank 20M fields in every case.
        EXPECT_EQ(TwentyMetres(2, 1), "      ") << c.what;
        EXPECT_EQ(TwentyMetres(2, 2), "      ") << c.what;
    }
    // The floor passes 2007-03-01 itself.
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC"})});
    EXPECT_EQ(Run(Record("K1ABC", "20070301")).qsoCount, 1);
}

// W9XYZ is in files 1 and 4, but only file 1 is updated. Files are searched by number, not by the
// call's first letter, so W1AW is still found as the second line of file 4.
TEST_F(AdifRunTest, LooksInTheFilesInOrderWhateverTheFirstLetter)
{
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "W9XYZ"})});
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W9XYZ"}), MemberLineOf({.call = "W1AW"})});
    const std::string fourBefore = folder.Read("ZELKDB4.TXT");
    Run(Record("W9XYZ", "20120701"));
    EXPECT_EQ(TwentyMetres(1), "070112");
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), fourBefore);
    Run(Record("W1AW", "20120702"));
    EXPECT_EQ(TwentyMetres(4, 1), "070212");
}

// Print mode lists every contact found in order, 70CM included. The 20120501 contact is left out,
// being older than the stored 060112. 070112 is still listed after 080112 because nothing is
// written, so the stored date stays 060112. Only the two 20M contacts are counted, and BAND stands
// at column 56 in both the lines and the heading.
TEST_F(AdifRunTest, PrintListsEveryFoundContactAndCountsOnlyTheBands)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "0123V", .name = "JOHN",
                                                    .qth = "BOSTON", .state = "MA", .bands = {{4, "060112"}}})});
    const std::string before = folder.Read("ZELKDB2.TXT");
    const auto result = Run(Record("K1ABC", "20120701", "70CM") + Record("K1ABC", "20120801") +
                                Record("K1ABC", "20120701") + Record("K1ABC", "20120501"),
                            AdifRun{.print = true});
    const std::string head = "K1ABC      0123V JOHN      BOSTON                  MA   ";
    EXPECT_EQ(result.contactLines, (std::vector<std::string>{head + "70CM    070112", head + "20M    080112",
                                                              head + "20M    070112"}));
    EXPECT_EQ(result.contactLines[0].find("70CM"), 56u);
    EXPECT_EQ(result.qsoCount, 2);
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_EQ(AdifPrintHeading("x")[3].find("BAND"), 56u);
}

TEST_F(AdifRunTest, AnUnreadableMemberFileStopsBeforeAnyWrite)
{
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AA1A"})});
    // 20001 lines is more than a member file may hold, so reading this file raises FileError.
    folder.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, "N1X"));
    // A file is read only when the files before it lack the call.
    EXPECT_EQ(Run(Record("AA1A", "20120601")).qsoCount, 1);
    const std::string before = folder.Read("ZELKDB1.TXT");
    try {
        // W1AW is not in file 1, which forces file 3 to be read. The error comes before any write,
        // so even AA1A's newer date in file 1 is not written.
        Run(Record("AA1A", "20120701") + Record("W1AW", "20120701"));
        FAIL() << "an over-long member file must stop the run";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), folder.File("ZELKDB3.TXT"));
    }
    EXPECT_EQ(folder.Read("ZELKDB1.TXT"), before);
}

// Fixed seeds make every round repeatable.
TEST(AdifSameAsOneByOne, OnRandomLogs)
{
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const char* calls[] = {"K1ABC", "K1OWN", "W9XYZ", "N2BB", "AA1A", "VE3X", "K9NONE", "", "K1ABC/QRPPXY"};
    const char* bands[] = {"20M", "40M", "70CM", "160M", "2M", ""};
    const char* freqs[] = {"", "", "14.050", "7.030", "432.1", "14050"};
    const char* modes[] = {"CW", "CW", "CW", "SSB"};
    for (int round = 0; round < 8; ++round) {
        testkit::TempFolder fast, slow;
        for (const auto* f : {&fast, &slow}) {
            // Both folders reseed with the round number, so they get identical member files.
            std::mt19937 mrng(static_cast<unsigned>(round));
            for (int fileNo = 1; fileNo <= 5; ++fileNo) {
                std::vector<std::string> lines;
                for (const char* c : calls) {
                    if (*c == '\0' || mrng() % 3 == 0) continue;  // members spread over files 1-5 at random
                    // Each member goes into a random file or its own MemberFileNumber file.
                    if (static_cast<int>(mrng() % 5) + 1 != fileNo && MemberFileNumber(c) != fileNo) continue;
                    MemberFields m{.call = c, .number = "0001"};
                    if (mrng() % 2) m.bands.push_back({4, "060111"});
                    if (mrng() % 2) m.bands.push_back({2, "010113"});
                    if (mrng() % 4 == 0) m.width = 150;
                    lines.push_back(MemberLineOf(m));
                }
                if (lines.empty()) continue;
                // Files as other editors leave them: LF or CR ends, or no end after the last line.
                f->Write(MemberFileName(fileNo), testkit::JoinedInStyle(lines, round));
            }
        }
        std::string log = "<EOH>\n";
        for (int i = 0; i < 60; ++i) {
            // The date is "20" + 10..13 + "0" + 1..9 + "1" + 0..9, so picks 2, 4 and 5 give
            // 20120515: years 2010–2013, months 01–09, days 10–19.
            AdifRecord r{calls[pick(9)], bands[pick(6)], freqs[pick(6)], modes[pick(4)],
                         "20" + std::to_string(10 + pick(4)) + "0" + std::to_string(1 + pick(9)) + "1" +
                             std::to_string(pick(10))};
            // About one in twenty falls before the 2007-03-01 floor.
            if (pick(20) == 0) r.date = "20061231";
            // Empty values are still written, as <BAND:0>, so the tokenizer's zero-length case is
            // exercised too.
            for (auto [name, value] : {std::pair{"CALL", r.call}, {"BAND", r.band}, {"FREQ", r.freq},
                                       {"MODE", r.mode}, {"QSO_DATE", r.date}})
                log += "<" + std::string(name) + ":" + std::to_string(value.size()) + ">" + value + " ";
            log += "<EOR>\n";
        }
        const auto records = ReadAdifRecords(log);
        ASSERT_EQ(records.size(), 60u);
        // A 2014 join date excludes every date generated, since the latest year is 2013.
        const std::string joins[] = {"      ", "06-15-2011", "01-01-2014"};
        for (bool print : {true, false}) {
            AdifRun run{"K1OWN", joins[round % 3], print};
            // The fast path gets raw text and the slow one pre-read records, so the tokenizer is
            // compared as well.
            const auto a = RunAdifLog(fast.Path(), log, run);
            const auto b = onebyone::Adif(slow.Path(), records, run);
            EXPECT_EQ(a.qsoCount, b.qsoCount) << round;
            EXPECT_EQ(a.contactLines, b.contactLines) << round;
            for (int fileNo = 1; fileNo <= 5; ++fileNo) {
                const std::string name = MemberFileName(fileNo);
                ASSERT_EQ(fast.Exists(name), slow.Exists(name));
                if (fast.Exists(name)) {
                    EXPECT_EQ(fast.Read(name), slow.Read(name)) << round << name;
                }
            }
        }
    }
}

}  // namespace
