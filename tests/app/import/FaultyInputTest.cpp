// Logs from other logging programs and hand-made faulty files: only calendar dates reach a member's
// band columns, and every record or list line passed over is counted with its reason, in the core and
// on the pages.
#include "store/MemberLine.h"
#include "store/Text.h"
#include "import/AdifLog.h"
#include "import/CabrilloLog.h"
#include "import/RankDates.h"
#include "import/RosterData.h"
#include "import/RosterList.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

const std::string Member = MemberLineOf({.call = "K1ABC", .number = "0123V", .name = "JOHN", .qth = "BOSTON", .state = "MA"});

// A "QSO:" line of the standard layout, the call at column 56.
std::string Qso(const std::string& freq, const std::string& date, const std::string& call = "K1ABC")
{
    std::string line = "QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     K1ABC         599 NH";
    SetCol(line, 6, 5, freq);
    SetCol(line, 15, 10, date);
    SetCol(line, 56, 11, call);
    return line;
}

// A date in another form than YYYY-MM-DD: no line of the log holds a date.
std::string OtherDateQso() { return Qso("14045", "03/15/2012"); }

std::string AdifField(const std::string& name, const std::string& value)
{
    return "<" + name + ":" + std::to_string(value.size()) + ">" + value + " ";
}

std::string AdifRecord(const std::string& date, const std::string& band = "20M", const std::string& call = "K1ABC")
{
    std::string r = AdifField("CALL", call) + AdifField("BAND", band) + AdifField("MODE", "CW");
    if (!date.empty()) r += AdifField("QSO_DATE", date);
    return r + "<EOR>\r\n";
}

class FaultyInput : public ::testing::Test {
protected:
    testkit::TempFolder folder;
};

// Each date in the log's date columns: a calendar date is recorded in the band's column, anything else
// is counted as skipped and writes nothing.
TEST_F(FaultyInput, CabrilloRecordsOnlyACalendarDate)
{
    struct Case {
        std::string line;
        std::size_t column;  // the band's column
        const char* stored;  // nothing: refused
    } cases[] = {
        {Qso("14045", "2012-03-15"), 86, "031512"},
        {Qso("14045", "15-03-2012"), 86, nullptr},  // was written as "-212-0"
        {Qso(" 7030", "2012-XX-15"), 74, nullptr},  // was written as "XX1512"
        {Qso("14045", "2012-02-29"), 86, "022912"},
        {Qso("14045", "2000-02-29"), 86, "022900"},
        {Qso("14045", "2000-01-01"), 86, "010100"},
        {Qso("14045", "2012-12-31"), 86, "123112"},
        {Qso("14045", "2011-02-29"), 86, nullptr},
        {Qso("14045", "1900-02-29"), 86, nullptr},
        {Qso("14045", "2012-04-31"), 86, nullptr},
        {Qso("14045", "2012-13-01"), 86, nullptr},
        {Qso("14045", "2012-00-10"), 86, nullptr},
        {Qso("14045", "2012-03-00"), 86, nullptr},
        {Qso("14045", "2012/03/15"), 86, nullptr},
        {Qso("14045", "2012-3-15 "), 86, nullptr},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const std::string before = folder.Read("ZELKDB2.TXT");
        folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", c.line, "END-OF-LOG:"});
        const CabrilloResult r = RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{});
        if (c.stored) {
            EXPECT_EQ(r.qsoCount, 1) << c.line;
            EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], c.column, 6), c.stored) << c.line;
            EXPECT_TRUE(r.skipped.empty()) << c.line;
        } else {
            EXPECT_EQ(r.qsoCount, 0) << c.line;
            EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before) << c.line;
            EXPECT_EQ(r.skipped.Of(skip::NoDate), 1) << c.line;
        }
    }
}

TEST_F(FaultyInput, AdifRecordsOnlyACalendarDate)
{
    struct Case {
        std::string date;
        const char* stored;
    } cases[] = {
        {"20120315", "031512"}, {"20121345", nullptr},  // was written as "134512"
        {"20120229", "022912"}, {"20110229", nullptr}, {"20120230", nullptr}, {"20120431", nullptr},
        {"20120300", nullptr},  {"2012031", nullptr},   {"", nullptr},        {"2012031A", nullptr},
        {"20121231", "123112"}, {"20080229", "022908"},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const std::string before = folder.Read("ZELKDB2.TXT");
        const AdifResult r = RunAdifLog(folder.Path(), AdifRecord(c.date), AdifRun{});
        if (c.stored) {
            EXPECT_EQ(r.qsoCount, 1) << c.date;
            EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 86, 6), c.stored) << c.date;
            EXPECT_TRUE(r.skipped.empty()) << c.date;
        } else {
            EXPECT_EQ(r.qsoCount, 0) << c.date;
            EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before) << c.date;
            EXPECT_EQ(r.skipped.Of(skip::NoDate), 1) << c.date;
        }
    }
}

// A band date keeps two digits of the year: a contact before 2000 would outrank every later one, so
// neither reader records it, and each says so. The ADIF reader's own first day is told the same way.
TEST_F(FaultyInput, NoContactBefore2000ReachesABandColumn)
{
    struct Case {
        bool cabrillo;
        std::string date;  // YYYY-MM-DD
        const char* stored;
        std::string_view reason;
    } cases[] = {
        {true, "1997-11-01", nullptr, skip::Before2000},   {true, "1999-12-31", nullptr, skip::Before2000},
        {true, "0001-01-01", nullptr, skip::Before2000},   {true, "2000-01-01", "010100", {}},
        {false, "1997-11-01", nullptr, skip::Before2000},  {false, "1999-12-31", nullptr, skip::Before2000},
        {false, "2000-01-01", nullptr, skip::BeforeAdifStart}, {false, "2007-02-28", nullptr, skip::BeforeAdifStart},
        {false, "2007-03-01", "030107", {}},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const std::string before = folder.Read("ZELKDB2.TXT");
        Skipped skipped;
        long long count = 0;
        if (c.cabrillo) {
            folder.WriteLines("log.cbr", {Qso("21050", c.date)});
            const CabrilloResult r = RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{});
            skipped = r.skipped;
            count = r.qsoCount;
        } else {
            const std::string compact = c.date.substr(0, 4) + c.date.substr(5, 2) + c.date.substr(8, 2);
            const AdifResult r = RunAdifLog(folder.Path(), AdifRecord(compact, "15M"), AdifRun{});
            skipped = r.skipped;
            count = r.qsoCount;
        }
        if (c.stored) {
            EXPECT_EQ(count, 1) << c.date;
            EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 98, 6), c.stored) << c.date;
            EXPECT_TRUE(skipped.empty()) << c.date;
        } else {
            EXPECT_EQ(count, 0) << c.date;
            EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before) << c.date;
            EXPECT_EQ(skipped.Text("QSO", "QSOs"), "1 QSO skipped: 1 " + std::string(c.reason)) << c.date;
        }
    }
    // A record without a band is told once, for its band.
    const AdifResult r = RunAdifLog(folder.Path(), AdifRecord("20050101", "70CM"), AdifRun{});
    EXPECT_EQ(AdifSkippedText(r), "1 QSO skipped: 1 with no band");
}

TEST_F(FaultyInput, TheLogReadersCountWhatTheyPassOverByReason)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    // Whatever the call: a CW contact's date or band the reader cannot place is a fault of the log. The
    // last line, without its line end, breaks off before the call.
    folder.Write("log.cbr", "START-OF-LOG: 3.0\r\n" + Qso("14045", "2012-03-15") + "\r\n" + Qso("14045", "2012-3-1") +
                                "\r\n" + Qso(" 1.2G", "2012-03-16") + "\r\n" + Qso("14045", "15-03-2012", "K9OTHER") +
                                "\r\n" + Qso("21050", "2012-03-17").substr(0, 40));
    CabrilloResult cab = RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{});
    EXPECT_EQ(cab.qsoCount, 1);
    EXPECT_EQ(cab.qsoLines, 5);
    EXPECT_EQ(CabrilloSkippedText(cab),
              "4 QSOs skipped: 2 with no valid date, 1 with no band, 1 cut off at the end of the file");

    // The same line with its line end is whole.
    folder.Write("log.cbr", Qso("21050", "2012-03-17").substr(0, 40) + "\r\n");
    EXPECT_TRUE(RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{}).skipped.empty());

    // No QSO line holds a date and band: the page is told so, not that nothing was new; every layout
    // reads the same fields, so it is not sent to another.
    folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", OtherDateQso(), OtherDateQso(), "END-OF-LOG:"});
    cab = RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{});
    EXPECT_TRUE(NoQsoFitsLayout(cab));
    EXPECT_NE(CabrilloSkippedText(cab).find("None of the 2 QSO lines"), std::string::npos);
    EXPECT_EQ(CabrilloSkippedText(cab).find("layout"), std::string::npos);
    // Lines of a year the band dates cannot rank are not lines of another layout.
    folder.WriteLines("log.cbr", {Qso("14045", "1997-11-01")});
    cab = RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{});
    EXPECT_FALSE(NoQsoFitsLayout(cab));
    EXPECT_EQ(CabrilloSkippedText(cab), "1 QSO skipped: 1 dated before 2000");

    const std::string adif = "Header <ADIF_VER:5>3.1.0 <EOH>\r\n" + AdifRecord("20120315") + AdifRecord("20121345") +
                             AdifRecord("20120316", "70CM") + AdifRecord("20120317", "20M", "K9NONE") +
                             "<CALL:5>K1ABC <BAND:3>20M <QSO_DATE:8>2012";
    const AdifResult r = RunAdifLog(folder.Path(), adif, AdifRun{});
    EXPECT_EQ(r.records, 4);
    EXPECT_EQ(AdifSkippedText(r), "3 QSOs skipped: 1 with no valid date, 1 with no band, 1 cut off at the end of the file");
}

// A contact from before joining is no ZELK contact: ADIF holds a record back by the operator's join date
// (any call but the operator's, as the 2007-03-01 floor), Cabrillo by the worked member's, told after the
// reasons the lines give. Each is counted by its own reason, in add and print runs alike; the day of
// joining itself is taken.
TEST_F(FaultyInput, AContactFromBeforeJoiningIsCountedByItsOwnReason)
{
    // 160M is band 0: the count of one held back there must not take it for no band.
    const std::string adif = "<EOH>\r\n" + AdifRecord("20120715") + AdifRecord("20120714") +
                             AdifRecord("20120714", "20M", "W9NONE") + AdifRecord("20120714", "70CM") +
                             AdifRecord("20070228") + AdifRecord("20120714", "20M", "K1OWN") +
                             AdifRecord("20120714", "160M");
    // The contacts of no member between them fill more than one batch of lookups.
    std::vector<std::string> cabrillo = {Qso("14045", "2012-07-14")};
    cabrillo.insert(cabrillo.end(), 40, Qso("21050", "2012-07-14", "W9NONE"));
    cabrillo.insert(cabrillo.end(), {Qso("14045", "2012-7-14"), Qso(" 7030", "2012-07-15")});
    for (bool print : {false, true}) {
        SCOPED_TRACE(print ? "PRINT LIST" : "ADD QSOS");
        folder.WriteLines("ZELKDB2.TXT", {Member, MemberLineOf({.call = "K1OWN"})});
        const AdifResult a = RunAdifLog(folder.Path(), adif, AdifRun{"K1OWN", "07-15-2012", print});
        EXPECT_EQ(a.qsoCount, 1);
        EXPECT_EQ(AdifSkippedText(a),
                  "5 QSOs skipped: 3 dated before your join date 07-15-2012, 1 with no band, 1 dated before 2007-03-01");

        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .joined = "071512"})});
        folder.WriteLines("log.cbr", cabrillo);
        CabrilloRun run;
        run.print = print;
        const CabrilloResult c = RunCabrillo(folder.Path(), folder.File("log.cbr"), run);
        EXPECT_EQ(c.qsoCount, 1);
        EXPECT_EQ(CabrilloSkippedText(c), "2 QSOs skipped: 1 with no valid date, 1 dated before the member's join date");
    }
}

// A reason counts only contacts the reader would have taken: a contact of another mode is passed over
// whatever its date or band, never told as skipped. A record cut before its mode is whole may be CW.
TEST_F(FaultyInput, OnlyACwContactIsCountedAsSkipped)
{
    const auto adif = [](const std::string& mode, const std::string& date, const std::string& band) {
        return AdifField("CALL", "K1ABC") + AdifField("BAND", band) + AdifField("MODE", mode) +
               AdifField("QSO_DATE", date) + "<EOR>\r\n";
    };
    const auto cabrillo = [](const std::string& mode, const std::string& freq, const std::string& date) {
        std::string line = Qso(freq, date);
        SetCol(line, 12, 2, mode);
        return line + "\r\n";
    };
    struct Case {
        const char* what;
        bool isCabrillo;
        std::string log;
        const char* told;  // "" nothing skipped
    } cases[] = {
        {"Cabrillo phone of 1998", true, cabrillo("PH", "14245", "1998-06-13"), ""},
        {"Cabrillo CW of 1998", true, cabrillo("CW", "14045", "1998-06-13"), "1 QSO skipped: 1 dated before 2000"},
        {"Cabrillo phone without a date", true, cabrillo("PH", "14245", "13.06.2012"), ""},
        {"Cabrillo phone without a band", true, cabrillo("PH", " 1.2G", "2012-06-13"), ""},
        {"Cabrillo phone cut off", true, "QSO: 14245 PH 2012-06-13 1200 W1", ""},
        {"Cabrillo cut inside its mode", true, "QSO: 14045 C", "1 QSO skipped: 1 cut off at the end of the file"},
        {"ADIF phone of 1998", false, adif("SSB", "19980613", "20M"), ""},
        {"ADIF CW of 1998", false, adif("CW", "19980613", "20M"), "1 QSO skipped: 1 dated before 2000"},
        {"ADIF phone without a date", false, adif("SSB", "2012061", "20M"), ""},
        {"ADIF phone without a band", false, adif("SSB", "20120613", "70CM"), ""},
        {"ADIF phone before 2007-03-01", false, adif("SSB", "20050613", "70CM"), ""},
        {"ADIF phone cut off", false, "<CALL:5>K1ABC <MODE:3>SSB <QSO_DATE:8>2012", ""},
        {"ADIF cut before its mode", false, "<CALL:5>K1ABC <QSO_DATE:8>2012", "1 QSO skipped: 1 cut off at the end of the file"},
    };
    for (const Case& c : cases) {
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const std::string before = folder.Read("ZELKDB2.TXT");
        std::string told;
        if (c.isCabrillo) {
            folder.Write("log.cbr", c.log);
            // (A log none of whose lines fits is told so instead, whatever their mode.)
            told = RunCabrillo(folder.Path(), folder.File("log.cbr"), CabrilloRun{}).skipped.Text("QSO", "QSOs");
        } else {
            told = AdifSkippedText(RunAdifLog(folder.Path(), "<EOH>\r\n" + c.log, AdifRun{}));
        }
        EXPECT_EQ(told, c.told) << c.what;
        EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before) << c.what;
    }
}

TEST_F(FaultyInput, TheRosterReadersRefuseAndCountLinesTheyCannotTake)
{
    const std::string nul("K1N\0L", 5);
    {
        // A line refused for its length, its bars, its bytes: none of it reaches a member file.
        const std::string list = "ZELKNR|CALL|x\r\n\r\n"
                                 "123|K1ABC|John|Boston|MA||||05-JAN-2009|10-FEB-2010|31-dec-12||\r\n" +
                                 std::string(5000, 'X') + "\r\n124|K1BBB|Ann\r\n125|" + nul +
                                 "|Bob|Town|MA||||05-JAN-2009|||\r\n126|K1CCC|Bo\tb|Town|MA||||05-JAN-2009|||\r\n";
        folder.Write("zelkdata.txt", list);
        Skipped skipped;
        RosterRunProgress progress;
        progress.skipped = &skipped;
        EXPECT_EQ(ReadRosterData(folder.Path(), folder.File("zelkdata.txt"), progress), 1);
        EXPECT_EQ(skipped.Text("list line", "list lines"),
                  "4 list lines skipped: 1 too long, 1 with too few bars, 2 with control bytes");
        EXPECT_EQ(folder.ReadLines("ZELKDB2.TXT").size(), 1u);
        EXPECT_EQ(folder.Read("ZELKDB2.TXT").find('\0'), std::string::npos);
    }
    {
        folder.Write("zelklist.txt", "zelknr|call|name|city|state|lknr\r\n123V|K1XYZ|John|Boston|MA|77\r\n" +
                                         std::string(300, 'Y') + "|\r\n9|" + nul + "|Bob|Town|MA|1\r\n1234567|K1LNG|A|B|C|\r\n");
        Skipped skipped;
        RosterRunProgress progress;
        progress.skipped = &skipped;
        EXPECT_EQ(AddRosterMembers(folder.Path(), folder.File("zelklist.txt"), progress), 1);
        EXPECT_EQ(skipped.Text("list line", "list lines"),
                  "3 list lines skipped: 1 too long, 1 with control bytes, 1 with a member number over six characters");
        EXPECT_EQ(folder.Read("ZELKDB2.TXT").find('\0'), std::string::npos);
    }
    {
        folder.Write("valdorianlist.txt", "1|K1ABC|x|x|x|x|05-JAN-2008|\r\n2|K1XYZ|x|x\r\n3|K1XYZ|x|x|x\x01|x|05-JAN-2008|\r\n");
        Skipped skipped;
        RosterRunProgress progress;
        progress.skipped = &skipped;
        ReadRankDates(folder.Path(), folder.File("valdorianlist.txt"), RankList::Valdorian, progress);
        EXPECT_EQ(skipped.Text("list line", "list lines"), "2 list lines skipped: 1 with too few bars, 1 with control bytes");
        EXPECT_EQ(Get(folder.ReadLines("ZELKDB2.TXT")[0], member::ValdorianDate), "010508");
    }
}

// A call field is read without the blanks and non-breaking spaces around it. One that is then empty, holds
// a blank inside or is cut to nothing names no member: each reader counts the line by its reason, adds
// no member and touches none (not even a line with blank callsign columns), while a present member's
// call padded past eleven columns still finds that member.
TEST_F(FaultyInput, AListLineWithoutACallAddsNothing)
{
    struct Reader {
        const char* list;
        std::string (*line)(const std::string& number, const std::string& call);
        long (*run)(const std::string& folder, const std::string& list, const RosterRunProgress& progress);
        Field updated;  // what the line with the padded call sets in K2PLAIN's line
        const char* value;
    };
    auto rank = [](const std::string& number, const std::string& call) { return number + "|" + call + "|x|x|x|x|05-JAN-2008|"; };
    const Reader readers[] = {
        {"zelkdata.txt",
         [](const std::string& number, const std::string& call) { return number + "|" + call + "|Ann|Town|MA||||05-JAN-2009||||"; },
         [](const std::string& f, const std::string& l, const RosterRunProgress& p) { return ReadRosterData(f, l, p); },
         member::Number, "0014  "},
        {"zelklist.txt", [](const std::string& number, const std::string& call) { return number + "|" + call + "|Ann|Town|MA|"; },
         [](const std::string& f, const std::string& l, const RosterRunProgress& p) { return AddRosterMembers(f, l, p); },
         member::Number, "0014  "},
        {"valdorianlist.txt", rank,
         [](const std::string& f, const std::string& l, const RosterRunProgress& p) {
             ReadRankDates(f, l, RankList::Valdorian, p);
             return 0L;
         },
         member::ValdorianDate, "010508"},
        {"dessanelist.txt", rank,
         [](const std::string& f, const std::string& l, const RosterRunProgress& p) {
             ReadRankDates(f, l, RankList::Dessane, p);
             return 0L;
         },
         member::DessaneDate, "010508"},
        {"halvern.txt", rank,
         [](const std::string& f, const std::string& l, const RosterRunProgress& p) {
             ReadRankDates(f, l, RankList::Halvern, p);
             return 0L;
         },
         member::HalvernDate, "010508"},
    };
    // Empty, blanks, non-breaking spaces in UTF-8 and in Windows-1252, a call the fit cuts at its first
    // character, a non-breaking space and a blank inside; then K2PLAIN padded to twelve columns.
    const char* const calls[] = {"",       "           ", "\xC2\xA0\xC2\xA0", " \xA0 ", "/K2PLAIN/QRPP", "K1\xC2\xA0INS",
                                 "K1 INS", "  K2PLAIN   "};
    const std::string plain = MemberLineOf({.call = "K2PLAIN", .number = "0001", .valdorian = "010101"});
    const std::string ins = MemberLineOf({.call = "K1INS", .number = "0007"});
    const std::string callless = MemberLineOf({.call = "", .number = "0099"});
    for (const Reader& r : readers) {
        folder.WriteLines("ZELKDB2.TXT", {plain, ins});
        folder.WriteLines("ZELKDB5.TXT", {callless});
        std::string list;
        for (std::size_t i = 0; i < std::size(calls); ++i) list += r.line(std::to_string(7 + i), calls[i]) + "\r\n";
        folder.Write(r.list, list);
        Skipped skipped;
        RosterRunProgress progress;
        progress.skipped = &skipped;
        EXPECT_EQ(r.run(folder.Path(), folder.File(r.list), progress), 0) << r.list;
        EXPECT_EQ(skipped.Text("list line", "list lines"), "7 list lines skipped: 5 with no call, 2 with a blank inside the call")
            << r.list;
        const auto k = folder.ReadLines("ZELKDB2.TXT");
        ASSERT_EQ(k.size(), 2u) << r.list;
        EXPECT_EQ(Get(k[0], r.updated), r.value) << r.list;
        EXPECT_EQ(k[1], ins) << r.list;
        EXPECT_EQ(folder.ReadLines("ZELKDB5.TXT"), std::vector<std::string>{callless}) << r.list;
        EXPECT_FALSE(folder.Exists("ZELKDB1.TXT")) << r.list;
    }
}

// The pages tell what was passed over when the run ends.
class FaultyInputPages : public testkit::AppFixture {
protected:
    QString Label(const char* page, const char* name) { return Control<QLabel>(page, name)->text(); }
};

// The operator's join date from ZELK.CFG on the ADIF page, the member's on the Cabrillo page: ADD QSOS and
// PRINT LIST both tell the contacts they held back.
TEST_F(FaultyInputPages, BothLogPagesTellTheContactsFromBeforeJoining)
{
    folder.WriteLines("ZELK.CFG", {"W1OP", "0123V", "OP NAME", "1 MAIN ST", "", "", "", "", "07-15-2012", "None",
                                   "", "", ""});
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .joined = "071512"})});
    folder.Write("log.adi", "<EOH>" + AdifRecord("20120714") + AdifRecord("20120715"));
    folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", Qso("14045", "2012-07-14"), Qso(" 7030", "2012-07-15"),
                                  "END-OF-LOG:"});
    app->Start();
    struct Run {
        const char* page;
        const char* button;
        const char* told;
    } runs[] = {
        {"frmADIF", "Command4", "1 QSO skipped: 1 dated before your join date 07-15-2012."},
        {"frmADIF", "Command2", "1 QSO skipped: 1 dated before your join date 07-15-2012."},
        {"frmAddCabrillo", "Command3", "1 QSO skipped: 1 dated before the member's join date."},
        {"frmAddCabrillo", "Command4", "1 QSO skipped: 1 dated before the member's join date."},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(std::string(run.page) + "." + run.button);
        scripted.messages->shown.clear();
        app->forms().Show(QString::fromLatin1(run.page));
        const bool adif = std::string_view(run.page) == "frmADIF";
        Control<QLineEdit>(run.page, "Text1")->setText(QString::fromStdString(folder.File(adif ? "log.adi" : "log.cbr")));
        if (!adif) Click(run.page, "Option1");
        Click(run.page, run.button);
        EXPECT_TRUE(scripted.messages->Texts().contains(QString::fromLatin1(run.told)))
            << scripted.messages->Texts().join(" | ").toStdString();
    }
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 86, 6), "071512");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 74, 6), "071512");
}

TEST_F(FaultyInputPages, EachReaderPageTellsWhatItSkipped)
{
    folder.WriteLines("ZELK.CFG", {"W1OP", "0123V", "OP NAME", "1 MAIN ST", "01-05-2007", "", "", "", "", "None",
                                   "", "", ""});
    folder.WriteLines("ZELKDB2.TXT", {Member});
    folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", Qso("14045", "2012-03-15"), Qso("14045", "15-03-2012"),
                                  Qso(" 1.2G", "2012-03-16"), "END-OF-LOG:"});
    app->Start();
    app->forms().Show(QStringLiteral("frmAddCabrillo"));
    Control<QLineEdit>("frmAddCabrillo", "Text1")->setText(QString::fromStdString(folder.File("log.cbr")));
    Click("frmAddCabrillo", "Option1");
    Click("frmAddCabrillo", "Command4");
    EXPECT_EQ(Label("frmAddCabrillo", "Label4"), " 1 New Ones..Click EXIT");
    EXPECT_EQ(scripted.messages->Last(), "2 QSOs skipped: 1 with no valid date, 1 with no band.");

    // A log without a date in its lines: told so, not " 0 New Ones".
    folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", OtherDateQso(), "END-OF-LOG:"});
    Click("frmAddCabrillo", "Option1");
    Click("frmAddCabrillo", "Command4");
    EXPECT_FALSE(Label("frmAddCabrillo", "Label4").contains("New Ones"));
    EXPECT_TRUE(scripted.messages->Last().contains("None of the 1 QSO line of this log holds")) << scripted.messages->Last().toStdString();
    EXPECT_FALSE(scripted.messages->Last().contains("layout"));

    // A 1997 contest log is refused, so a contact of 2025 with the member on that band is recorded after it.
    folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", Qso("21050", "1997-11-01"), "END-OF-LOG:"});
    Click("frmAddCabrillo", "Option1");
    Click("frmAddCabrillo", "Command4");
    EXPECT_EQ(scripted.messages->Last(), "1 QSO skipped: 1 dated before 2000.");
    folder.Write("log.adi", "<EOH>" + AdifRecord("20250628", "15M"));
    app->forms().Show(QStringLiteral("frmADIF"));
    Control<QLineEdit>("frmADIF", "Text1")->setText(QString::fromStdString(folder.File("log.adi")));
    Click("frmADIF", "Command2");
    EXPECT_EQ(Label("frmADIF", "Label4"), "ADDED: 1");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 98, 6), "062825");

    folder.Write("log.adi", "<EOH>" + AdifRecord("20120315") + AdifRecord("20121345"));
    app->forms().Show(QStringLiteral("frmADIF"));
    Control<QLineEdit>("frmADIF", "Text1")->setText(QString::fromStdString(folder.File("log.adi")));
    Click("frmADIF", "Command2");
    EXPECT_EQ(Label("frmADIF", "Label4"), "ADDED: 1");
    EXPECT_EQ(scripted.messages->Last(), "1 QSO skipped: 1 with no valid date.");

    folder.Write("zelkdata.txt", "123|K1ABC|John|Boston|MA||||05-JAN-2009|10-FEB-2010|31-dec-12||\r\n" +
                                     std::string(5000, 'X') + "\r\n");
    app->forms().Show(QStringLiteral("frmTextFileReader"));
    Click("frmTextFileReader", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "1 list line skipped: 1 too long.");

    folder.Write("zelklist.txt", "123V|K1ABC|John|Boston|MA|77\r\n9|" + std::string("K1\0B", 4) + "|Bob|Town|MA|1\r\n");
    app->forms().Show(QStringLiteral("frmZelkListReader"));
    Click("frmZelkListReader", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "1 list line skipped: 1 with control bytes.");
    folder.Write("zelklist.txt", "123V|K1ABC|John|Boston|MA|77\r\n9|\xC2\xA0|Bob|Town|MA|1\r\n9|K1 B|Bob|Town|MA|1\r\n");
    Click("frmZelkListReader", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "2 list lines skipped: 1 with no call, 1 with a blank inside the call.");

    folder.Write("valdorianlist.txt", "1|K1ABC|x|x|x|x|05-JAN-2008|\r\n2|K1XYZ|x|x\r\n");
    app->forms().Show(QStringLiteral("frmTextValdReader"));
    Click("frmTextValdReader", "Command2");
    EXPECT_EQ(Label("frmTextValdReader", "Label5"), "  Done...Click EXIT");
    EXPECT_EQ(scripted.messages->Last(), "1 list line skipped: 1 with too few bars.");
}

}  // namespace
