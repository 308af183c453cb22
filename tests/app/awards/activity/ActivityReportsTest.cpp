/*
 * Tests the activity reports built from the numbered member files ZELKDB*.TXT. The core tests call
 * the string builders directly on lines made by MemberLineOf: the all-contacts table row and head,
 * the row sort, the per-member band line and the written band-QSO report. The page tests drive
 * frmTotalBandQsos, frmListQSOs and frmZELKMbrsWorked through the app fixture. They write member
 * files and ZELK.CFG into a temporary folder, click option controls and settle the event loop,
 * then read back the files, labels, list rows, messages and scripted printer. Each report must be
 * created with Option1 before it can be viewed or printed.
 */
#include "App.h"
#include "awards/activity/ActivityReports.h"
#include "awards/activity/AllContacts.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <limits>
#include <random>
#include <sys/stat.h>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// Band indices as MemberLineOf takes them. Only the bands these tests use are named; BandLine
// loops over all twelve, 0 to 11.
constexpr int B160 = 0, B80 = 1, B40 = 2, B20 = 4, B10 = 8, B60 = 9, B6 = 10, B2 = 11;

// A member with four dated bands. Its row is W1awRow, and its band count of 4 comes from those
// four dates.
std::string W1aw()
{
    return MemberLineOf({.call = "W1AW", .number = "0001", .name = "HIRAM", .qth = "NEWINGTON", .state = "CT",
                         .bands = {{B160, "061309"}, {B80, "061409"}, {B60, "062509"}, {B20, "071009"}}});
}
// A member with a single dated band, 40M by default, so it adds one worked member and one
// band-QSO.
std::string Worked(const std::string& call, int band = B40)
{
    return MemberLineOf({.call = call, .number = "0100", .name = "N" + call, .bands = {{band, "010203"}}});
}
// A member with an age but no band date, so it is left out of every worked count below.
std::string Unworked(const std::string& call) { return MemberLineOf({.call = call, .number = "0200", .age = "12"}); }

// The call is padded to 11 characters and the number to 9, then twelve cells of "| " plus 8
// characters plus a space, in display order. 60M is the third cell although its band index is 9.
const char* const W1awRow = "W1AW       0001     | 06-13-09 | 06-14-09 | 06-25-09 |          |          | 07-10-09 |          |"
                            "          |          |          |          |          | 4  |";

TEST(AllContactsCore, RowOfAMemberLinesUpWithTheHead)
{
    std::int32_t count = 0;
    const std::string row = AllContactsRow(ReorderedLine(W1aw()), count);
    EXPECT_EQ(row, W1awRow);
    // 158 = 20 for call and number, plus 12 cells of 11 characters, plus "| 4  |" for the count.
    EXPECT_EQ(row.size(), 158u);
    EXPECT_EQ(count, 4);
    const std::string head = AllContactsHead();
    // Checks 13 bars at 1-based columns 21, 32, ... 153, in both row and head, so every cell of
    // the row sits under its heading; col - 1 converts to a 0-based index.
    for (std::size_t col = 21; col <= 153; col += 11) {
        EXPECT_EQ(row[col - 1], '|') << col;
        EXPECT_EQ(head[col - 1], '|') << col;
    }
    // The reordered member line is 133 characters, the width of the member line whose last date
    // sits in columns 128-133.
    EXPECT_EQ(ReorderedLine(W1aw()).size(), 133u);
}

// Each case gives the dated bands, the display cells expected to hold a date, and the count. For
// example, B60 lands in cell 2 and B10 in cell 9, so the count is 2.
TEST(AllContactsCore, CellsAndCounts)
{
    struct Case {
        std::vector<std::pair<int, std::string>> bands;
        std::vector<int> cells;  // 0-based cells holding a date, in display order
        int count;
    };
    const Case cases[] = {
        {{{B60, "010203"}, {B10, "020304"}}, {2, 9}, 2},
        {{{B2, "121224"}, {B6, "111111"}}, {10, 11}, 2},
        {{{B40, " 12345"}}, {}, 0},  // a group whose first column is blank stays empty
    };
    for (const Case& c : cases) {
        std::int32_t count = 0;
        const std::string row = AllContactsRow(ReorderedLine(MemberLineOf({.call = "K1X", .bands = c.bands})), count);
        EXPECT_EQ(count, c.count);
        for (int cell = 0; cell < 12; ++cell) {
            const bool dated = std::find(c.cells.begin(), c.cells.end(), cell) != c.cells.end();
            // Cell k's 8 date characters start at 22 + 11k: 20 for call and number plus "| ". For
            // cell 2 that is offset 44.
            EXPECT_EQ(row.substr(22 + 11 * static_cast<std::size_t>(cell), 8) != "        ", dated) << cell;
        }
    }
}

// The exchange sort as the table's procedure states it, for reference.
void ExchangeSort(std::vector<std::string>& rows)
{
    // Only the 11-character call key is compared, and a swap happens only when a later key is
    // strictly smaller. Traced on B1, B2, A3: i=0 swaps A3 in to give A3, B2, B1, and at i=1 the
    // equal keys B1 and B2 are left alone, so equal keys end up reversed.
    for (std::size_t i = 0; i + 1 < rows.size(); ++i)
        for (std::size_t j = i + 1; j < rows.size(); ++j)
            if (rows[j].substr(0, 11) < rows[i].substr(0, 11)) std::swap(rows[i], rows[j]);
}

// SortAllContactsRows must give exactly the exchange sort's order, equal keys included, which a
// stable sort would not.
TEST(AllContactsCore, SortIsTheExchangeSortEqualKeysIncluded)
{
    std::vector<std::string> rows = {"B          1", "B          2", "A          3"};
    SortAllContactsRows(rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"A          3", "B          2", "B          1"}));

    // Padding spaces sort below digits, and digits below letters, so W1A comes before W1A1, then
    // W1AA, then W1AW.
    rows = {"W1AW       x", "W1A        x", "W1A1       x", "W1AA       x"};
    SortAllContactsRows(rows);
    EXPECT_EQ(rows, (std::vector<std::string>{"W1A        x", "W1A1       x", "W1AA       x", "W1AW       x"}));

    // A fixed seed makes every round repeatable. Five keys over 60 rows force many duplicates, and
    // the index suffix exposes the order among them.
    std::mt19937 random(7);
    const char* const keys[] = {"K1A        ", "K1B        ", "AA1A       ", "W9Z        ", "K1A1       "};
    for (int round = 0; round < 20; ++round) {
        std::vector<std::string> many;
        for (int i = 0; i < 60; ++i) many.push_back(keys[random() % 5] + std::to_string(i));
        std::vector<std::string> expected = many;
        ExchangeSort(expected);
        SortAllContactsRows(many);
        ASSERT_EQ(many, expected);
    }
}

// The line holds a 12-character call, a 7-character number, then twelve 8-character cells each
// followed by a space. A missing date shows as "  -  -  ".
TEST(ActivityReportsCore, BandLine)
{
    std::int32_t bands = 0;
    const std::string line = BandQsosLine(W1aw(), bands);
    EXPECT_EQ(line, "W1AW        0001   06-13-09 06-14-09 06-25-09   -  -     -  -   07-10-09   -  -     -  -     -  -     -  -     -  -     -  -     4");
    // After the cells come three spaces and the unpadded count, so the width grows with its
    // digits: 130 for a count of 4, 131 for 12.
    EXPECT_EQ(line.size(), 130u);
    EXPECT_EQ(bands, 4);
    std::vector<std::pair<int, std::string>> all;
    // Each date ends in its own band index, so every cell shows which band filled it. Cell 11
    // starts at 19 + 11 * 9 = 118.
    for (int b = 0; b < 12; ++b) all.push_back({b, "0102" + std::string(b < 10 ? "0" : "") + std::to_string(b)});
    const std::string every = BandQsosLine(MemberLineOf({.call = "K1ALL", .bands = all}), bands);
    EXPECT_EQ(bands, 12);
    EXPECT_EQ(every.substr(118, 8), "01-02-11");  // 2M, from columns 128-133
    EXPECT_EQ(every.substr(126), "   12");
}

// The written report is built in one buffer that grows as members arrive: its bytes must be the lines of
// BandQsosReport with CR LF, for a short line, unworked members and more lines than the first block holds.
TEST(ActivityReportsCore, WrittenBandReportIsItsLines)
{
    testkit::TempFolder folder;
    // Seeded so the mix repeats. About one member in ten is unworked; the rest get a random band
    // from 0 to 11.
    std::mt19937 rng(7);
    for (int f = 1; f <= 5; ++f) {
        std::vector<std::string> lines;
        // Five files of 14000 members give about 63000 worked lines, hence the bound of 60000
        // checked below.
        for (int i = 0; i < 14000; ++i) {
            const std::string call = "K" + std::to_string(f) + "X" + std::to_string(i);
            if (rng() % 10 == 0) lines.push_back(Unworked(call));
            else lines.push_back(Worked(call, static_cast<int>(rng() % 12)));
        }
        // A 70-character prefix of W1aw() ends inside the 80M date. The written file must still
        // match whatever BandQsosReport makes of it.
        lines.push_back(W1aw().substr(0, 70));  // ends inside the 80M date
        folder.WriteLines("ZELKDB" + std::to_string(f) + ".TXT", lines);
    }
    ConfigValues config;
    config.MyCall = "K9OWN";
    config.MyName = "ANN OWNER";
    config.MyNumber = "777";
    // The same fixed date is passed to both calls, so their header lines agree.
    const std::vector<std::string> lines = BandQsosReport(folder.Path(), config, Date{2026, 12, 14});
    ASSERT_GT(lines.size(), 60000u);
    WriteBandQsosReport(folder.File("ZELKBANDQSOS.TXT"), folder.Path(), config, Date{2026, 12, 14});
    // Compares whole contents byte for byte against the lines joined with CR LF.
    EXPECT_TRUE(folder.Read("ZELKBANDQSOS.TXT") == JoinCrLf(lines));
}

// Writes ZELK.CFG as call, number, name and address lines, and pins the scripted clock so the DATE
// CREATED header is fixed.
class ReportPages : public testkit::AppFixture {
protected:
    ReportPages()
    {
        folder.WriteLines("ZELK.CFG", {"K9OWN", "777", "ANN OWNER", "1 MAIN ST"});
        scripted.clock->today = Date{2026, 12, 14};
    }
    // Label3 carries each page's status text.
    QString Status(const char* page) { return Control<QLabel>(page, "Label3")->text(); }
    QStringList Listed()
    {
        QStringList out;
        // l is null while frmListQSOs is not open, and then the result is empty.
        auto* l = Control<QListWidget>("frmListQSOs", "List1");
        for (int i = 0; l && i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
    void Choose(const char* page, const char* option)
    {
        // Settling after the click lets queued handlers and window changes finish before the test
        // reads results.
        Click(page, option);
        Settle();
    }
};

TEST_F(ReportPages, BandReportAndItsTable)
{
    folder.WriteLines("ZELKDB4.TXT", {Unworked("W0NONE"), W1aw()});
    app->forms().Show(QStringLiteral("frmTotalBandQsos"));
    EXPECT_EQ(Control<QLabel>("frmTotalBandQsos", "Label4")->text().toStdString(),
              "CREATES FILE NAMED:  " + folder.File("ZELKBANDQSOS.TXT"));
    // Viewing before creating only sets the status and opens no list window.
    Choose("frmTotalBandQsos", "Option2");
    EXPECT_EQ(Status("frmTotalBandQsos"), "<< The File Must First Be Created >>");
    EXPECT_EQ(Window("frmListQSOs"), nullptr);

    Choose("frmTotalBandQsos", "Option1");
    EXPECT_EQ(Status("frmTotalBandQsos"), "              DONE. . . . . . . ");
    const auto lines = folder.ReadLines("ZELKBANDQSOS.TXT");
    // 11 = 8 header lines + W1AW's line + a blank " " line + the totals line. W0NONE is unworked
    // and has no line.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines[2], "     K9OWN   ANN OWNER   ZELK#: 777");
    EXPECT_EQ(lines[4], "     DATE CREATED: 12-14-2026" + std::string(53, ' ') + "ALL DATES: MM-DD-YY");
    EXPECT_EQ(lines[8], "W1AW        0001   06-13-09 06-14-09 06-25-09   -  -     -  -   07-10-09   -  -     -  -     -  -     -  -     -  -     -  -     4");
    EXPECT_EQ(lines[9], " ");
    EXPECT_EQ(lines[10], "TOTAL MEMBERS WORKED:  1" + std::string(55, ' ') + "TOTAL BAND-QSOS:  4");

    Choose("frmTotalBandQsos", "Option2");
    ASSERT_NE(Window("frmListQSOs"), nullptr);
    EXPECT_EQ(Window("frmListQSOs")->width(), 800);
    EXPECT_EQ(Window("frmListQSOs")->height(), 600);
    QStringList listed = Listed();
    // 13 = the 11 report lines, then the table head, then W1AW's table row.
    ASSERT_EQ(listed.size(), 13);
    EXPECT_EQ(listed[8].toStdString(), lines[8]);
    EXPECT_EQ(listed[11].toStdString(), AllContactsHead());
    EXPECT_EQ(listed[12], W1awRow);
    EXPECT_EQ(Control<QLabel>("frmListQSOs", "Label2")->text(), "TOTAL QSOs: 4");
    auto* list = Control<QListWidget>("frmListQSOs", "List1");
    // The scroll range plus the visible width must reach the row's pixel width, so the whole row
    // can be scrolled into view.
    EXPECT_GE(list->horizontalScrollBar()->maximum() + list->viewport()->width(),
              list->fontMetrics().horizontalAdvance(QString::fromLatin1(W1awRow)));  // scrolls to the row's end
    Click("frmListQSOs", "Command1");
    Settle();

    // Option4 lists only the table head and rows, 2 here for one worked member.
    Choose("frmTotalBandQsos", "Option4");
    listed = Listed();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].toStdString(), AllContactsHead());
}

TEST_F(ReportPages, NothingWorked)
{
    // With nothing worked, the report keeps its 8 header lines, the blank line and zero totals,
    // and the table is its head alone.
    folder.WriteLines("ZELKDB1.TXT", {Unworked("AA1A")});
    app->forms().Show(QStringLiteral("frmTotalBandQsos"));
    Choose("frmTotalBandQsos", "Option1");
    const auto lines = folder.ReadLines("ZELKBANDQSOS.TXT");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[9], "TOTAL MEMBERS WORKED:  0" + std::string(55, ' ') + "TOTAL BAND-QSOS:  0");
    Choose("frmTotalBandQsos", "Option4");
    EXPECT_EQ(Listed(), QStringList{QString::fromStdString(AllContactsHead())});
    EXPECT_EQ(Control<QLabel>("frmListQSOs", "Label2")->text(), "TOTAL QSOs: 0");

    app->forms().Show(QStringLiteral("frmZELKMbrsWorked"));
    Choose("frmZELKMbrsWorked", "Option1");
    // 8 lines: the members-worked report's header with no member lines.
    EXPECT_EQ(folder.ReadLines("ZELKMBRSWORKED.TXT").size(), 8u);
}

// Worked members are numbered from 1 across ZELKDB1 to ZELKDB4 in file order, with unworked AA1B
// skipped. That makes N1F the 6th and W1AW the 7th, and 15 lines = 8 header lines + 7 members.
TEST_F(ReportPages, MembersReportNumbersAcrossTheFiles)
{
    folder.WriteLines("ZELKDB1.TXT", {Worked("AA1A"), Unworked("AA1B"), Worked("AB1C", B2)});
    folder.WriteLines("ZELKDB2.TXT", {Worked("K1D", B6), Worked("K1G")});
    folder.WriteLines("ZELKDB3.TXT", {Worked("N1E", B60), Worked("N1F")});
    folder.WriteLines("ZELKDB4.TXT", {W1aw()});
    app->forms().Show(QStringLiteral("frmZELKMbrsWorked"));
    EXPECT_EQ(Control<QLabel>("frmZELKMbrsWorked", "Label4")->text().toStdString(),
              "CREATES TEXT-FILE:  " + folder.File("ZELKMBRSWORKED.TXT"));
    for (const char* option : {"Option2", "Option3"}) {
        // The label is cleared first, so the expected status must come from this click.
        Control<QLabel>("frmZELKMbrsWorked", "Label3")->clear();
        Choose("frmZELKMbrsWorked", option);
        EXPECT_EQ(Status("frmZELKMbrsWorked"), "<< The File Must First Be Created >>") << option;
    }
    EXPECT_EQ(scripted.printer->documents, 0);
    EXPECT_EQ(Window("frmlistValdText"), nullptr);

    Choose("frmZELKMbrsWorked", "Option1");
    const auto lines = folder.ReadLines("ZELKMBRSWORKED.TXT");
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[4], "     DATE CREATED: 12-14-2026");
    EXPECT_EQ(lines[8].substr(0, 18), " 1     AA1A       ");
    EXPECT_EQ(lines[13].substr(0, 18), " 6     N1F        ");
    EXPECT_EQ(lines[14], " 7     W1AW        0001   HIRAM      NEWINGTON                CT        ");

    Choose("frmZELKMbrsWorked", "Option2");
    ASSERT_NE(Window("frmlistValdText"), nullptr);
    EXPECT_EQ(Control<QListWidget>("frmlistValdText", "List1")->count(), 15);

    // The printer holds another font first. Only the leading blank line keeps it; Option3 sets
    // Courier New 12 for every file line.
    scripted.printer->SetFont(QStringLiteral("Arial"), 10, true);  // whatever font the printer holds
    Choose("frmZELKMbrsWorked", "Option3");
    const auto& printed = scripted.printer->lines;
    // 16 = one blank line + the 15 file lines.
    ASSERT_EQ(printed.size(), 16u);
    EXPECT_EQ(printed[0].text, "");
    EXPECT_EQ(printed[0].font, "Arial");
    for (std::size_t i = 1; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].text.toStdString(), lines[i - 1]);
        EXPECT_EQ(printed[i].font, "Courier New");
        EXPECT_EQ(printed[i].size, 12);
    }
    EXPECT_EQ(scripted.messages->Last(), "The File has been sent to the Printer!");
}

TEST_F(ReportPages, FailedCreateKeepsTheOldReport)
{
    folder.WriteLines("ZELKDB4.TXT", {W1aw()});
    app->forms().Show(QStringLiteral("frmZELKMbrsWorked"));
    Choose("frmZELKMbrsWorked", "Option1");
    const std::string before = folder.Read("ZELKMBRSWORKED.TXT");
    Control<QLabel>("frmZELKMbrsWorked", "Label3")->setText(" ");
    // A directory named like a member file cannot be read as one, which makes creation fail
    // partway through the scan.
    ASSERT_EQ(::mkdir(folder.File("ZELKDB2.TXT").c_str(), 0755), 0);
    Choose("frmZELKMbrsWorked", "Option1");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB2.TXT")) << scripted.messages->Last().toStdString();
    // The failed create leaves the earlier report's bytes untouched, and the status stays as it
    // was set.
    EXPECT_EQ(folder.Read("ZELKMBRSWORKED.TXT"), before);
    EXPECT_EQ(Status("frmZELKMbrsWorked"), " ");

    // An empty report counts as missing.
    folder.Write("ZELKBANDQSOS.TXT", "");
    app->forms().Show(QStringLiteral("frmTotalBandQsos"));
    Choose("frmTotalBandQsos", "Option2");
    EXPECT_EQ(Status("frmTotalBandQsos"), "<< The File Must First Be Created >>");
    EXPECT_EQ(Window("frmListQSOs"), nullptr);

    // The table over a member file that cannot be read: said, and no total of 0 shown as a result.
    Choose("frmTotalBandQsos", "Option4");
    // The second message comes from the table scan hitting the same unreadable member file.
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB2.TXT")) << scripted.messages->Last().toStdString();
    EXPECT_EQ(Control<QLabel>("frmListQSOs", "Label2")->text(), "");
}

// A report has a line per worked member, so it passes the 20000 lines a member file may hold.
TEST_F(ReportPages, ReportsLongerThanAMemberFileAreShownAndPrinted)
{
    // 15000 + 6000 = 21000 worked members, split over two files.
    std::vector<std::string> first, second;
    for (int i = 0; i < 15000; ++i) first.push_back(Worked("AA" + std::to_string(i)));
    for (int i = 0; i < 6000; ++i) second.push_back(Worked("K" + std::to_string(i)));
    folder.WriteLines("ZELKDB1.TXT", first);
    folder.WriteLines("ZELKDB2.TXT", second);

    app->forms().Show(QStringLiteral("frmTotalBandQsos"));
    Choose("frmTotalBandQsos", "Option1");
    // Read with no line limit. 21010 = 8 header lines + 21000 member lines + blank + totals.
    ASSERT_EQ(ReadTextLines(folder.File("ZELKBANDQSOS.TXT"), LineEnds::Program, std::numeric_limits<std::size_t>::max()).size(),
              21010u);
    Choose("frmTotalBandQsos", "Option2");
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    // The report's 21010 lines, then the table head, then 21000 table rows.
    EXPECT_EQ(Listed().size(), 21010 + 1 + 21000);
    EXPECT_EQ(Control<QLabel>("frmListQSOs", "Label2")->text(), "TOTAL QSOs: 21000");

    app->forms().Show(QStringLiteral("frmZELKMbrsWorked"));
    Choose("frmZELKMbrsWorked", "Option1");
    // Too long for the shared viewer, which would list nothing: said, and PRINT offered instead.
    Choose("frmZELKMbrsWorked", "Option2");
    EXPECT_EQ(Window("frmlistValdText"), nullptr);
    // 21008 = 8 header lines + 21000 member lines.
    EXPECT_TRUE(scripted.messages->Last().contains("21008 lines")) << scripted.messages->Last().toStdString();
    Choose("frmZELKMbrsWorked", "Option3");
    EXPECT_EQ(scripted.printer->documents, 1);
    // One leading blank line, then the 21008 file lines.
    EXPECT_EQ(scripted.printer->lines.size(), 1u + 21008u);
    EXPECT_EQ(scripted.messages->Last(), "The File has been sent to the Printer!");
}

}  // namespace
