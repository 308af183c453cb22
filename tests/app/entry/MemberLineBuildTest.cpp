/*
 * Checks the rules that turn a member page's boxes into a stored member line and back. The rules
 * cover which award letter a member number carries, how each band box's date is cut into six
 * stored characters, which band a frequency text names, and how BuildMemberLine cleans every box
 * to its column width. Each table row is one input traced to its wanted output, so a changed rule
 * shows up as one failing row, labelled by SCOPED_TRACE or the streamed text. BoxesFromLine feeds
 * BuildMemberLine, so a well-formed stored line read into boxes and built again must come back
 * byte for byte.
 */
#include "store/Text.h"
#include "entry/BandFrequency.h"
#include "entry/MemberBoxes.h"
#include "testkit/Fixtures.h"

#include <gtest/gtest.h>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::MemberFields;

namespace {

// Six spaces is how a cleared award or band date is stored; eight spaces is how an empty date box
// shows.
const std::string Six(6, ' ');
const std::string Eight(8, ' ');

TEST(AwardLetters, FollowHOverDOverVAndTheirDates)
{
    // The inputs are the number box and the three award date boxes; the wanted number and the
    // three stored six-character dates follow.
    struct Case {
        const char* number;
        const char* valdorian;
        const char* dessane;
        const char* halvern;
        const char* wantNumber;
        std::string wantV, wantD, wantH;
    };
    // The rows trace the priority: an H date wins over D, and D over V. The letter already on the
    // number is dropped first, so "1234V" with only a D date becomes "1234D". A date not in the
    // exact two-digit, dash form, such as "6-15-24" or the four-digit year "06-15-2024", clears
    // that date and leaves the number bare. An unknown letter such as X stays until some award
    // date replaces it. Spaces are trimmed and a lower-case v is dropped like an upper-case one. A
    // six-digit number still gains a letter here.
    const Case cases[] = {
        {"1234", "", "", "06-15-24", "1234H", Six, Six, "061524"},
        {"1234", "", "06-15-24", "", "1234D", Six, "061524", Six},
        {"1234", "06-15-24", "", "", "1234V", "061524", Six, Six},
        {"1234V", "", "06-15-24", "", "1234D", Six, "061524", Six},         // V replaced, not kept
        {"1234H", "", "06-15-24", "        ", "1234D", Six, "061524", Six},  // H removed with its date
        {"1234V", "", "", "", "1234", Six, Six, Six},
        // Under an H the lower dates are stored as taken, a leading letter included.
        {"1234H", "AB-CD-EF", "01-02-03", "06-15-24", "1234H", "ABCDEF", "010203", "061524"},
        {"1234D", "06-15-24", "01-01-20", "", "1234D", "061524", "010120", Six},
        {"1234X", "", "", "", "1234X", Six, Six, Six},
        {"1234X", "06-15-24", "", "", "1234V", "061524", Six, Six},
        {"1234H", "", "", "X6-15-24", "1234", Six, Six, Six},  // a date led by a letter clears itself and H
        {"1234H", "", "", "6-15-24", "1234", Six, Six, Six},   // a wrong date leaves the number bare
        {"1234D", "", "06-15-2024", "", "1234", Six, Six, Six},
        {" 1234v ", "", "", "", "1234", Six, Six, Six},
        {"12345V", "", "06-15-24", "", "12345D", Six, "061524", Six},
        {"", "", "", "06-15-24", "", Six, Six, "061524"},  // no number: the date is kept, no letter
        {"123456", "", "", "06-15-24", "123456H", Six, Six, "061524"},
    };
    for (const Case& c : cases) {
        // The arguments go in V, D, H order, the reverse of their priority.
        AwardDates a = ApplyAwardLetters(c.number, c.valdorian, c.dessane, c.halvern);
        // Labels each failure with the row's inputs, since the rows have no names of their own.
        SCOPED_TRACE(std::string(c.number) + " V=" + c.valdorian + " D=" + c.dessane + " H=" + c.halvern);
        EXPECT_EQ(a.number, c.wantNumber);
        EXPECT_EQ(a.valdorian, c.wantV);
        EXPECT_EQ(a.dessane, c.wantD);
        EXPECT_EQ(a.halvern, c.wantH);
    }
}

TEST(BandDates, AreTakenPieceByPieceAsEachBandDoes)
{
    // Band indices as BandFromFrequency numbers them: 0 is 160 m, 4 is 20 m, 9 is 60 m, 10 is 6 m
    // and 11 is 2 m.
    constexpr int b160 = 0, b20 = 4, b60 = 9, b6 = 10, b2 = 11;
    struct Case {
        const char* box;
        int band;
        std::string want;
    };
    // Bands cut the box differently. 160 m drops a leading space. 20 m and 60 m take characters
    // 0-1, 3-4 and 6-7 as they stand, so "6-15-24" gives "6-", "5-" and "4", padded to "6-5-4 ",
    // and "06-15-2024" gives "061520". 6 m takes characters 0-1 and 3-4 but the box's last two, so
    // "06-15-2024" still ends in "24" and " 06-15-24" gives " 0-124". A blank or empty box stores
    // six spaces.
    const Case cases[] = {
        {"06-15-24", b160, "061524"}, {"06-15-24", b60, "061524"},   {"06-15-24", b2, "061524"},
        {"6-15-24", b20, "6-5-4 "},   {"06-15-2024", b6, "061524"},  {"06-15-2024", b20, "061520"},
        {" 06-15-24", b160, "061524"}, {" 06-15-24", b60, " 0-1-2"}, {" 06-15-24", b6, " 0-124"},
        {"", b20, Six},                {"        ", b60, Six},       {"        ", b2, Six},
    };
    for (const Case& c : cases) EXPECT_EQ(BandDateFromBox(c.box, c.band), c.want) << c.box << " band " << c.band;
}

TEST(BandFromFrequency, MapsEachBandsWholeMegahertzAndNoOtherNumber)
{
    // The whole megahertz before the point must be exactly a band's: 1, 3, 5, 7, 10, 14, 18, 21,
    // 24, 28, 50, 51, 144 or 145 among these rows, and leading zeros are allowed, so "007" is band
    // 2. Everything else gives -1. That includes kilohertz such as "14025", a comma for the point,
    // a leading space, no digit before the point, a space inside the number and a number too long
    // for any band. A trailing " MHz" is accepted after a decimal part, as in "7.025 MHz", while
    // "10 MHz" gives -1.
    const std::pair<const char*, int> cases[] = {
        {"1.810", 0},    {"1.830", 0},   {"3.550", 1},     {"7.025", 2},     {"7.025 MHz", 2}, {"10.110", 3},
        {"14.050", 4},   {"14.070", 4},  {"18.080", 5},    {"21.030", 6},    {"24.900", 7},    {"28.060", 8},
        {"5.3515", 9},   {"50.090", 10}, {"51.000", 10},   {"144.050", 11},  {"145.500", 11},  {"144.200", 11},
        {"14,070", -1},  {"4.000", -1},  {"29.000", -1},   {"52.000", -1},   {"146.520", -1},  {" 7.025", -1},
        {"", -1},        {".5", -1},     {"0.5", -1},      {"7 .025", -1},
        // digits alone are whole megahertz
        {"7", 2},        {"14", 4},      {"1", 0},         {"21", 6},        {"50", 10},       {"144", 11},
        {"007", 2},      {"0", -1},      {"2", -1},        {"4", -1},        {"52", -1},       {"146", -1},
        // kHz, or megahertz that start like a band's: no band
        {"1830", -1},    {"1840", -1},   {"2100", -1},     {"1000", -1},     {"10120", -1},    {"14025", -1},
        {"7030", -1},    {"100.5", -1},  {"1440", -1},     {"1450.0", -1},   {"180", -1},      {"500.1", -1},
        {"10 MHz", -1},  {"18abc", -1},  {"99999999999999999999", -1},
    };
    for (const auto& [text, band] : cases) EXPECT_EQ(BandFromFrequency(text), band) << '"' << text << '"';
}

TEST(ContactBandDate, CutsTheFirstSixAndLastTwoCharacters)
{
    // The first six characters and the last two are joined: "03-15-2024" gives "03-15-" and "24",
    // and an eight-character date comes back unchanged. On shorter text the two pieces overlap, so
    // "x" is both pieces and comes back as "xx".
    EXPECT_EQ(ContactBandDate("03-15-2024"), "03-15-24");
    EXPECT_EQ(ContactBandDate("03-15-24"), "03-15-24");
    EXPECT_EQ(ContactBandDate(""), "");
    EXPECT_EQ(ContactBandDate("x"), "xx");
}

TEST(MemberBoxes, ShowStoredDatesAsTheBoxesHoldThem)
{
    // The line is built 232 columns wide so that the later boxes fall past its end.
    std::string line = MemberLineOf({.call = "K1ABC",
                                     .bands = {{0, "061524"}, {4, "  1524"}},
                                     .valdorian = "010203",
                                     .dessane = "  0203",
                                     .width = 232});
    MemberBoxes b = BoxesFromLine(line);
    // The callsign box keeps the stored padding to eleven columns.
    EXPECT_EQ(b.call, "K1ABC      ");
    EXPECT_EQ(b.bands[0], "06-15-24");
    EXPECT_EQ(b.bands[4], Eight);  // a blank month hides the day and year
    EXPECT_EQ(b.bands[1], Eight);
    EXPECT_EQ(b.valdorian, "01-02-03");
    // Award boxes do not hide on a blank month as band boxes do: "  0203" shows as "  -02-03".
    EXPECT_EQ(b.dessane, "  -02-03");
    EXPECT_EQ(b.joined, Eight);
    EXPECT_EQ(b.dessaneX8, Eight);  // past the end of a 232-column line
    EXPECT_EQ(b.halvern, Eight);
}

TEST(BuildMemberLine, GivesBackAWellFormedLineUnchanged)
{
    const std::string line = MemberLineOf({.call = "K1ABC",
                                           .number = "1234H",
                                           .name = "JOHN",
                                           .qth = "SPRINGFIELD",
                                           .state = "MA",
                                           .bands = {{0, "010224"}, {4, "061524"}, {9, "020324"}, {11, "123123"}},
                                           .age = "42-2020",
                                           .notes = "NOTE TEXT",
                                           .valdorian = "010101",
                                           .dessane = "020202",
                                           .joined = "030303",
                                           .dessaneX8 = "040404",
                                           .halvern = "050505"});
    // "2024" is the year added to a bare age, as the field-cleaning test shows; the age "42-2020"
    // already has a year and survives unchanged.
    BuiltLine built = BuildMemberLine(BoxesFromLine(line), "2024");
    EXPECT_FALSE(built.numberTooLong);
    EXPECT_EQ(built.line, line);

    // A new member's 232-column line comes back as 244 columns.
    std::string shortLine = MemberLineOf({.call = "K1ABC", .number = "1234", .width = 232});
    built = BuildMemberLine(BoxesFromLine(shortLine), "2024");
    EXPECT_EQ(built.line, shortLine + std::string(12, ' '));
}

TEST(BuildMemberLine, CleansEveryFieldToItsWidth)
{
    MemberBoxes b = BoxesFromLine(MemberLineOf({.call = "K1ABC", .number = "1234"}));
    b.call = " k1abc\t";
    b.name = "johnathanlongname";
    b.notes = "first line\r\nsecond\x7f" + std::string(80, 'x');
    b.age = " 15     ";
    b.qth = "caf\xe9";  // Windows-1252 letters upper-case too
    // Each box is cut or padded to its column. The name keeps its first ten letters, CR and LF
    // each become a space and DEL does too, and the notes stop at 74 columns. The age is trimmed
    // of its spaces before the dash and year are added.
    BuiltLine built = BuildMemberLine(b, "2024");
    ASSERT_EQ(built.line.size(), 244u);
    EXPECT_EQ(Get(built.line, member::Call), "K1ABC      ");
    EXPECT_EQ(Get(built.line, member::Name), "JOHNATHANL");
    EXPECT_EQ(Get(built.line, member::Notes), PadRight("FIRST LINE  SECOND " + std::string(80, 'X'), 74));
    EXPECT_EQ(Get(built.line, member::Age), "15-2024");
    EXPECT_EQ(GetTrim(built.line, member::Qth), "CAF\xc9");
    // Every byte of the built line must be at or above 0x20, so no control character from any box
    // reaches the line.
    for (char c : built.line) EXPECT_GE(static_cast<unsigned char>(c), 0x20);
}

TEST(BuildMemberLine, RefusesASixCharacterNumberThatWouldGainALetter)
{
    MemberBoxes b = BoxesFromLine(MemberLineOf({.call = "K1ABC", .number = "123456"}));
    // With an H date the six-digit number would need seven characters, so nothing is built and
    // only the flag is set.
    b.halvern = "06-15-24";
    BuiltLine built = BuildMemberLine(b, "2024");
    EXPECT_TRUE(built.numberTooLong);
    EXPECT_TRUE(built.line.empty());

    b.number = "12345V";  // the letter is replaced, so it fits
    built = BuildMemberLine(b, "2024");
    EXPECT_FALSE(built.numberTooLong);
    // The V is replaced by H rather than kept, so the number stays six characters.
    EXPECT_EQ(Get(built.line, member::Number), "12345H");
}

}  // namespace
