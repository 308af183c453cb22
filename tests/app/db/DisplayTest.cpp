/*
 * Checks the path from the start page's Command11 through the file chooser to the database view.
 * The fixture starts the app and opens the chooser. Each test then picks one of five member files
 * by its option, reads the list and count labels, and goes back with Escape or Command1. The view
 * is expected to show each line exactly as stored, size its sideways scrolling from the widest
 * line, and treat an empty, missing or oversized file without creating or counting anything.
 */
#include "db/frmViewDB.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

class Display : public testkit::AppFixture {
protected:
    // Every test starts at the chooser, reached from the start page's Command11.
    void SetUp() override
    {
        app->Start();
        Click("frmZELKStart", "Command11");
        Settle();
    }
    // Settle lets the chooser close and the view open before the test looks for either window.
    void Choose(const char* option)
    {
        Click("frmChooseDisplay", option);
        Settle();
    }
    // Collects the item texts of List1 in display order, one for each line of the file.
    QStringList Listed()
    {
        QStringList out;
        auto* list = Control<QListWidget>("frmViewDB", "List1");
        for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
        return out;
    }
    QString Count() { return Control<QLabel>("frmViewDB", "Label1")->text(); }
};

// The chooser replaces the start page, and no option is set on entry, so clicking any option opens
// a file.
TEST_F(Display, ChooserOffersTheFiveFiles)
{
    QWidget* w = Window("frmChooseDisplay");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(w->windowTitle(), "SELECT FILE TO DISPLAY");
    const std::pair<const char*, const char*> options[] = {{"Option1", "\"A\" ZELK DATABASE FILE"},
                                                           {"Option2", "\"K\" ZELK DATABASE FILE"},
                                                           {"Option3", "\"N\" ZELK DATABASE FILE"},
                                                           {"Option4", "\"W\" ZELK DATABASE FILE"},
                                                           {"Option5", "\"DX\" ZELK DATABASE FILE"}};
    for (auto [name, caption] : options) {
        EXPECT_EQ(Control<QRadioButton>("frmChooseDisplay", name)->text(), caption);
        EXPECT_FALSE(Control<QRadioButton>("frmChooseDisplay", name)->isChecked());
    }
    // Escape cancels the chooser and brings the start page back.
    QTest::keyClick(w, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmChooseDisplay"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
}

TEST_F(Display, ListsTheFileExactlyAsStored)
{
    // A line of 244 columns, a blank line, a 232-column line and a line with a non-ASCII byte
    // check that nothing is padded, dropped or trimmed.
    const std::vector<std::string> lines = {MemberLineOf({.call = "9A1A", .number = "0055"}), "",
                                            MemberLineOf({.call = "VE3NEW", .number = "123", .width = 232}),
                                            "  odd line\xE9"};
    folder.WriteLines("ZELKDB5.TXT", lines);
    Choose("Option5");
    EXPECT_EQ(Window("frmChooseDisplay"), nullptr);
    QWidget* view = Window("frmViewDB");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->windowTitle(), "View Database");
    // Choosing Option5 records file number 5 and its full path in the app's memory.
    EXPECT_EQ(app->M().FileNo, 5);
    EXPECT_EQ(app->M().FilePath, folder.File("ZELKDB5.TXT"));
    const QStringList listed = Listed();
    ASSERT_EQ(listed.size(), 4);
    EXPECT_EQ(listed[0].size(), 244);
    EXPECT_EQ(listed[2].size(), 232);
    // The single byte 0xE9 appears as é, so each byte of the file is read as one character.
    EXPECT_EQ(listed[3], QString::fromUtf8("  odd line\u00E9"));
    EXPECT_EQ(listed[0].toStdString(), lines[0]);
    // The blank line is counted too, which gives 4.
    EXPECT_EQ(Count(), "Members:  4");

    // The sideways extent: the widest line with four blanks in the page's font, plus 1360 pixels.
    const QFontMetrics page(VbFont(QStringLiteral("MS Sans Serif"), 12, true));
    int widest = 0;
    for (const QString& line : listed) widest = std::max(widest, page.horizontalAdvance(line + "    "));
    // The list's horizontal extent is the widest line plus four blanks, measured in the page's
    // font, with 1360 pixels added.
    EXPECT_EQ(static_cast<frmViewDB*>(view)->HorizontalExtent(), widest + 1360);
    auto* list = Control<QListWidget>("frmViewDB", "List1");
    list->doItemsLayout();
    // The scroll bar's maximum is the extent less the viewport width, which shows that the extent
    // was applied to the list.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), widest + 1360 - list->viewport()->width());
}

TEST_F(Display, BackToTheChooserAndAnotherFile)
{
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AA1AA"})});
    Choose("Option1");
    EXPECT_EQ(Count(), "Members:  1");
    // Escape returns to the chooser, and the option is cleared again, so the same file can be
    // chosen a second time.
    QTest::keyClick(Window("frmViewDB"), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmViewDB"), nullptr);
    ASSERT_NE(Window("frmChooseDisplay"), nullptr);
    EXPECT_FALSE(Control<QRadioButton>("frmChooseDisplay", "Option1")->isChecked());

    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "AA1AA"}), MemberLineOf({.call = "AB1AB"})});
    Choose("Option1");  // the same file again, read afresh
    EXPECT_EQ(Count(), "Members:  2");
    // Command1 also returns to the chooser.
    Click("frmViewDB", "Command1");
    Settle();

    folder.Write("ZELKDB2.TXT", "");
    Choose("Option2");  // an empty file
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Count(), "Members:  0");
    Click("frmViewDB", "Command1");
    Settle();

    Choose("Option3");  // a file that does not exist yet
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Count(), "Members:  0");
    EXPECT_FALSE(folder.Exists("ZELKDB3.TXT"));
    EXPECT_TRUE(scripted.messages->shown.empty());
}

TEST_F(Display, OversizedFileIsReportedNotCounted)
{
    std::string big;
    // 20001 lines are more than the view will load; it shows one message, lists nothing and leaves
    // the count label empty.
    for (int i = 0; i < 20001; ++i) big += "W\r\n";
    folder.Write("ZELKDB4.TXT", big);
    Choose("Option4");
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(Count(), "");
}

}  // namespace
