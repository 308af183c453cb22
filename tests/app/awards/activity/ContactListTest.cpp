/*
 * Tests the member contact list for a chosen month or year. DateInPeriod decides whether the date
 * at a member-line column falls in the period. ContactListLine builds a row of twelve band cells
 * in display order and adds its dated cells to a running contact count. The frmQSOS and
 * frmQSOsYear pages preselect the clock's month and year, build the list with SHOW LIST
 * (Command2), and enable PRINT (Command3) only after that; printing closes the page.
 */
#include "App.h"
#include "awards/activity/ContactList.h"
#include "awards/activity/frmQSOS.h"
#include "store/MemberLine.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// Band indices as MemberLineOf takes them.
constexpr int B160 = 0, B80 = 1, B40 = 2, B20 = 4, B60 = 9, B2 = 11;

// W1AW of the examples: 160M, 80M and 60M in June 2009, 20M in July 2009.
std::string W1aw()
{
    return MemberLineOf({.call = "W1AW", .number = "0001", .name = "HIRAM", .qth = "NEWINGTON", .state = "CT",
                         .bands = {{B160, "061309"}, {B80, "061409"}, {B60, "062509"}, {B20, "071009"}}});
}

TEST(ContactListCore, PeriodTest)
{
    // The cases show the 40M date at column 74 and the 2M date at column 128; column 80 holds no
    // date in this line.
    const std::string line = MemberLineOf({.call = "K1A", .bands = {{B40, "061409"}, {B2, "061410"}}});
    struct Case {
        std::size_t col;
        const char* month;
        const char* year;
        bool in;
    };
    // An empty month matches any month, but an empty year matches nothing. The year is matched on
    // its last two digits only, so 1909 matches the same date as 2009. A blank column is never in
    // period.
    const Case cases[] = {
        {74, "06", "2009", true},  {74, "07", "2009", false}, {74, "", "2009", true},   {74, "06", "1909", true},
        {128, "06", "2009", false}, {128, "06", "2010", true}, {74, "06", "", false},   {80, "06", "2009", false},
        {80, "", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DateInPeriod(line, c.col, {c.month, c.year}), c.in) << c.col << " " << c.month << " " << c.year;
}

TEST(ContactListCore, LineHasACellPerBandInDisplayOrder)
{
    std::int32_t contacts = 0;
    // contacts carries over between calls: 3 for June, unchanged by a year with no match (which
    // returns ""), then 4 more for all of 2009, giving 7.
    const std::string june = ContactListLine(W1aw(), {"06", "2009"}, contacts);
    EXPECT_EQ(june, "W1AW       0001   |06-13-09|06-14-09|06-25-09|        |        |        |        |        |        |"
                    "        |        |        |");
    // 127 = 18 for call and number + twelve cells of a bar and 8 characters + the closing bar.
    EXPECT_EQ(june.size(), 127u);
    EXPECT_EQ(contacts, 3);
    EXPECT_EQ(ContactListLine(W1aw(), {"06", "2010"}, contacts), "");
    EXPECT_EQ(contacts, 3);
    const std::string year = ContactListLine(W1aw(), {"", "2009"}, contacts);
    EXPECT_EQ(year.substr(19, 36), "06-13-09|06-14-09|06-25-09|        |");
    // The 20M date fills cell 5, starting at 18 + 5 * 9 + 1 = 64.
    EXPECT_EQ(year.substr(64, 9), "07-10-09|");
    EXPECT_EQ(contacts, 7);
}

class ContactListPages : public testkit::AppFixture {
protected:
    // The pinned clock makes the pages preselect JUN and 2009.
    ContactListPages() { scripted.clock->today = Date{2009, 6, 20}; }
    QListWidget* List(const char* page, const char* name) { return Control<QListWidget>(page, name); }
    QString Text(const char* page, const char* label) { return Control<QLabel>(page, label)->text(); }
    QStringList Listed(const char* page)
    {
        QStringList out;
        QListWidget* l = List(page, "List1");
        for (int i = 0; i < l->count(); ++i) out << l->item(i)->text();
        return out;
    }
};

TEST_F(ContactListPages, MonthlyListOfOneMember)
{
    // W2NONE has no dates and W3LATER's only date is in 2010, so only W1AW is listed for the
    // month.
    folder.WriteLines("ZELKDB4.TXT", {W1aw(), MemberLineOf({.call = "W2NONE", .age = "10"}),
                                      MemberLineOf({.call = "W3LATER", .bands = {{B40, "061410"}}})});
    app->forms().Show(QStringLiteral("frmQSOS"));
    EXPECT_EQ(List("frmQSOS", "List2")->currentItem()->text(), "JUN");
    EXPECT_EQ(List("frmQSOS", "List3")->currentItem()->text(), "2009");
    EXPECT_FALSE(Control<QPushButton>("frmQSOS", "Command3")->isEnabled());
    Click("frmQSOS", "Command2");
    const QStringList listed = Listed("frmQSOS");
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].toStdString(), ContactListScreenHead(ContactListKind::Monthly));
    EXPECT_EQ(listed[1], "W1AW       0001   |06-13-09|06-14-09|06-25-09|        |        |        |        |        |"
                         "        |        |        |        |");
    EXPECT_EQ(Text("frmQSOS", "Label13"), "MEMBERS WORKED: 1");
    EXPECT_EQ(Text("frmQSOS", "Label15"), "     QSOs MADE: 3");
    EXPECT_TRUE(Control<QPushButton>("frmQSOS", "Command3")->isEnabled());

    // The print holds what SHOW LIST built, under the print head, and closes the page.
    Click("frmQSOS", "Command3");
    const auto& printed = scripted.printer->lines;
    ASSERT_EQ(printed.size(), 6u);
    EXPECT_EQ(printed[0].text, "ZELK MEMBERS WORKED IN JUN, 2009");
    EXPECT_EQ(printed[1].text, "");
    EXPECT_EQ(printed[2].text.toStdString(), ContactListPrintHead(ContactListKind::Monthly));
    EXPECT_EQ(printed[3].text, listed[1]);
    EXPECT_EQ(printed[4].text, "");
    EXPECT_EQ(printed[5].text, "TOTAL MEMBERS WORKED: 1");
    // The monthly print uses size 8 and not bold; the yearly print below uses size 9.
    EXPECT_EQ(printed[0].size, 8);
    EXPECT_FALSE(printed[0].bold);
    EXPECT_EQ(scripted.messages->Last(), "LIST HAS BEEN SENT TO PRINTER. . . .");
    Settle();
    EXPECT_EQ(Window("frmQSOS"), nullptr);
}

TEST_F(ContactListPages, AllOpensTheYearlyList)
{
    folder.WriteLines("ZELKDB4.TXT", {W1aw()});
    app->forms().Show(QStringLiteral("frmQSOS"));
    // Row 12 is the entry after the twelve months. Choosing it closes frmQSOS and opens the yearly
    // page.
    List("frmQSOS", "List2")->setCurrentRow(12);
    Settle();
    EXPECT_EQ(Window("frmQSOS"), nullptr);
    ASSERT_NE(Window("frmQSOsYear"), nullptr);
    EXPECT_EQ(Window("frmQSOsYear")->windowTitle(), "QSOs by Year");
    EXPECT_EQ(List("frmQSOsYear", "List3")->currentItem()->text(), "2009");
    Click("frmQSOsYear", "Command2");
    const QStringList listed = Listed("frmQSOsYear");
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0].toStdString(), ContactListScreenHead(ContactListKind::Yearly));
    EXPECT_EQ(listed[1], "W1AW       0001   |06-13-09|06-14-09|06-25-09|        |        |07-10-09|        |        |"
                         "        |        |        |        |");
    EXPECT_EQ(Text("frmQSOsYear", "Label15"), "     QSOS MADE: 4");
    Click("frmQSOsYear", "Command3");
    const auto& printed = scripted.printer->lines;
    ASSERT_FALSE(printed.empty());
    EXPECT_EQ(printed.front().text, "ZELK MEMBERS WORKED IN 2009");
    EXPECT_EQ(printed.back().text, "TOTAL WORKED: 1");
    EXPECT_EQ(printed.front().size, 9);
}

TEST_F(ContactListPages, OpeningFollowsTheClock)
{
    folder.WriteLines("ZELKDB4.TXT", {W1aw()});
    scripted.clock->today = Date{2026, 3, 1};
    app->forms().Show(QStringLiteral("frmQSOS"));
    EXPECT_EQ(List("frmQSOS", "List2")->currentItem()->text(), "MAR");
    EXPECT_EQ(List("frmQSOS", "List3")->currentItem()->text(), "2026");
    // The year list is ordered so that row 25 holds the year before the current one.
    EXPECT_EQ(List("frmQSOS", "List3")->item(25)->text(), "2025");
    Click("frmQSOS", "Command1");
    Settle();

    scripted.clock->today = Date{1999, 6, 20};
    app->forms().Show(QStringLiteral("frmQSOS"));
    // With the clock in 1999 no year row is current, yet the list still has 26 rows, and SHOW LIST
    // gives only the head with zero totals.
    EXPECT_EQ(List("frmQSOS", "List3")->currentItem(), nullptr);
    EXPECT_EQ(List("frmQSOS", "List3")->count(), 26);
    Click("frmQSOS", "Command2");
    EXPECT_EQ(Listed("frmQSOS").size(), 1);
    EXPECT_EQ(Text("frmQSOS", "Label13"), "MEMBERS WORKED: 0");
    EXPECT_EQ(Text("frmQSOS", "Label15"), "     QSOs MADE: 0");

    // A year chosen afterwards serves the next SHOW LIST.
    List("frmQSOS", "List3")->setCurrentRow(9);
    Click("frmQSOS", "Command2");
    EXPECT_EQ(Listed("frmQSOS").size(), 2);
}

}  // namespace
