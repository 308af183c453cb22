/*
 * Drives the prefix award page through the application fixture: opening it from the award menu,
 * CREATE writing one file per band, DISPLAY filling the list form, and PRINT sending a file to the
 * scripted printer. Every test starts from the club that WriteClub puts in the temporary folder.
 * After the clicks, the tests check files, labels, the shared Module1 band index and the scripted
 * messages. Several tests overwrite m().BandIndex between clicks to show that the page keeps its
 * own band choice and ignores another page's stored value.
 */
#include "PrefixFixture.h"
#include "App.h"
#include "awards/geo/frmPFX.h"
#include "awards/geo/frmPFXList.h"
#include "awards/rank/frmGenerateReports.h"
#include "platform/Vb.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <filesystem>

using namespace zelk;
using namespace zelk::prefixfixture;

namespace {

// This is the exact stop message, blanks included, shown when a file is missing or empty.
const char* const NotCreated = "  You must first CREATE the text-file.  ";

class PrefixPages : public testkit::AppFixture {
protected:
    // Each test writes the club fresh, so files changed by earlier steps are restored only by
    // calling WriteClub again.
    void SetUp() override { WriteClub(folder); }
    Module1& m() { return app->M(); }
    frmPFX& Page() { return app->forms().Show<frmPFX>(); }
    frmPFXList* List() { return app->forms().Find<frmPFXList>(); }
    QCheckBox* Box(int n) { return Control<QCheckBox>("frmPFX", qPrintable(QStringLiteral("Check%1").arg(n))); }
    void ClickBox(int n) { Click("frmPFX", qPrintable(QStringLiteral("Check%1").arg(n))); }
    // Returns the ticked box numbers from 1 to 13 in order. Box 1 is all bands and boxes 2 to 13
    // are the single bands.
    std::vector<int> Ticked()
    {
        std::vector<int> out;
        for (int n = 1; n <= 13; ++n)
            if (Box(n)->isChecked()) out.push_back(n);
        return out;
    }
    std::vector<std::string> ListLines()
    {
        std::vector<std::string> out;
        for (int i = 0; i < List()->List1->count(); ++i) out.push_back(List()->List1->item(i)->text().toStdString());
        return out;
    }
};

TEST_F(PrefixPages, TheAwardMenuOpensThePageOnAllBands)
{
    app->forms().Show<frmGenerateReports>();
    m().BandIndex = 4;  // another award page's choice
    ASSERT_TRUE(Control<QWidget>("frmGenerateReports", "Option9")->isEnabled());
    Click("frmGenerateReports", "Option9");
    frmPFX* p = app->forms().Find<frmPFX>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "PREFIX AWARDS -  PFX");
    // Opening the page ticks box 1 and sets the shared band index back to 1, whatever was stored
    // before.
    EXPECT_EQ(Ticked(), std::vector<int>{1});
    EXPECT_EQ(m().BandIndex, 1);
    EXPECT_EQ(p->Label1->text(), "ZELK PREFIX AWARDS");
    EXPECT_EQ(p->Label1->font().pointSizeF(), 36);
    EXPECT_EQ(ForeColor(p->Label1), 0x000080u);
    EXPECT_EQ(p->Label3->text(), "Selecrt Band First");
    EXPECT_TRUE(p->Label3->font().italic());
    EXPECT_EQ(p->Label2->text(), " ");
    EXPECT_EQ(ForeColor(p->Label2), 0x0000FFu);
    EXPECT_EQ(Box(1)->text(), "PFX ON ALL BANDS");
    EXPECT_EQ(Box(11)->text(), "PFX 60M");
    EXPECT_EQ(Box(13)->text(), "PFX 2M");
    EXPECT_EQ(ForeColor(Box(5)), 0x800000u);
    EXPECT_EQ(p->Option1->text(), "CREATE  PFX  AWARD  TEXT-FILE");
    EXPECT_EQ(p->Option2->text(), "DISPLAY PFX AWARD TEXT-FILE");
    EXPECT_EQ(p->Option3->text(), "PRINT PFX AWARD TEXT-FILE");
    EXPECT_EQ(p->Option3->font().pointSizeF(), 20.25);
    EXPECT_EQ(p->Command1->text(), "E&XIT");
    EXPECT_EQ(BackColor(p->Command1), 0xC0C0FFu);

    // EXIT closes the page and leaves the award menu open.
    Click("frmPFX", "Command1");
    Settle();
    EXPECT_EQ(Window("frmPFX"), nullptr);
    EXPECT_NE(Window("frmGenerateReports"), nullptr);
}

TEST_F(PrefixPages, CreateBuildsTheFileOfThePagesBand)
{
    Page();
    Click("frmPFX", "Option1");
    EXPECT_EQ(folder.ReadLines("ZELKPFX.TXT"), ClubAllBands());
    // The file ends with CRLF after its last line.
    EXPECT_EQ(folder.Read("ZELKPFX.TXT").substr(folder.Read("ZELKPFX.TXT").size() - 2), "\r\n");
    EXPECT_EQ(Page().Label2->text(), "    ---- DONE ----");
    EXPECT_FALSE(Page().Option1->isChecked());
    EXPECT_TRUE(scripted.messages->shown.empty());

    // 60M: its own file, title and band; the all-bands file stays as it was.
    const std::string allBands = folder.Read("ZELKPFX.TXT");
    // ZELKDB4's member now has only a 60M date, 070413, which reads back as 2013-07-04.
    folder.WriteLines("ZELKDB4.TXT", {testkit::MemberLineOf({.call = "W1AW", .number = "0017", .name = "HQ",
                                                             .bands = {{B60, "070413"}}})});
    ClickBox(11);
    EXPECT_EQ(Ticked(), std::vector<int>{11});
    EXPECT_EQ(m().BandIndex, 11);
    m().BandIndex = 4;  // a box clicked on another award page
    Click("frmPFX", "Option1");
    const auto on60 = folder.ReadLines("ZELKPFX60.TXT");
    // Eight heading lines plus the single 60M member.
    ASSERT_EQ(on60.size(), 9u);
    EXPECT_EQ(on60[1], std::string(25, ' ') + "ZELK PREFIX 60 METER AWARD APPLICATION");
    // The total column shows 17, because 0017 is the only number counted on this band.
    EXPECT_EQ(on60[8], "    1  2013-07-04   W1AW          0017     HQ           W1           60     17         ");
    EXPECT_EQ(folder.Read("ZELKPFX.TXT"), allBands);
    EXPECT_FALSE(folder.Exists("ZELKPFX40.TXT"));

    // Unticking the ticked box leaves none ticked; CREATE falls back to all bands.
    ClickBox(11);
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(m().BandIndex, 11);
    m().BandIndex = 4;
    Click("frmPFX", "Option1");
    EXPECT_EQ(Ticked(), std::vector<int>{1});
    EXPECT_EQ(m().BandIndex, 1);
    // Index 10 is the third entry after the eight heading lines. It now carries the 60M date, the
    // member's only band date.
    EXPECT_EQ(folder.ReadLines("ZELKPFX.TXT")[10].substr(0, 20), "    3  2013-07-04   ");
}

TEST_F(PrefixPages, CreateFailuresSayWhyAndWriteNothing)
{
    Page();
    // A member file that cannot be read whole.
    folder.WriteLines("ZELKDB4.TXT", std::vector<std::string>(20001, "x"));
    // Reading stops at the oversized member file, so the status label keeps its blank and no award
    // file appears.
    Click("frmPFX", "Option1");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB4.TXT"));
    EXPECT_FALSE(folder.Exists("ZELKPFX.TXT"));
    EXPECT_EQ(Page().Label2->text(), " ");

    // A file that cannot be replaced (a folder stands in its place): the reason, and no DONE.
    WriteClub(folder);
    std::filesystem::create_directory(folder.File("ZELKPFX.TXT"));
    scripted.messages->shown.clear();
    Click("frmPFX", "Option1");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKPFX.TXT"));
    EXPECT_NE(Page().Label2->text(), "    ---- DONE ----");
}

TEST_F(PrefixPages, PrintSendsTheFileWithItsTotal)
{
    folder.WriteLines("ZELKPFX.TXT", ClubAllBands());
    Page();
    Click("frmPFX", "Option3");
    const auto& printed = scripted.printer->lines;
    // Fourteen lines: a blank, the eleven file lines, a blank, then the total. So printed[i] is
    // file line i - 1.
    ASSERT_EQ(printed.size(), 14u);
    EXPECT_EQ(printed[0].text, "");
    for (std::size_t i = 1; i <= 11; ++i) {
        EXPECT_EQ(printed[i].text.toStdString(), ClubAllBands()[i - 1]);
        EXPECT_EQ(printed[i].font, "Courier New");
        EXPECT_EQ(printed[i].size, 11);
        EXPECT_FALSE(printed[i].bold);
    }
    EXPECT_EQ(printed[12].text, "");
    // 1200 + 3500 + 17 = 4717, shown with a thousands separator.
    EXPECT_EQ(printed[13].text, "  TOTAL POINTS: 4,717");
    EXPECT_EQ(scripted.printer->documents, 1);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "The File has been sent to the Printer!");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);

    // Not created yet (missing or empty): the stop message and nothing printed.
    ClickBox(11);
    for (bool empty : {false, true}) {
        if (empty) folder.Write("ZELKPFX60.TXT", "");
        scripted.messages->shown.clear();
        Click("frmPFX", "Option3");
        ASSERT_EQ(scripted.messages->shown.size(), 1u);
        EXPECT_EQ(scripted.messages->Last(), NotCreated);
        EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Critical);
        // The document count stays at 1 from the first print.
        EXPECT_EQ(scripted.printer->documents, 1);
    }
    // Unreadable (a folder in its place): named; a printer that fails: no success claimed.
    std::filesystem::remove(folder.File("ZELKPFX60.TXT"));
    std::filesystem::create_directory(folder.File("ZELKPFX60.TXT"));
    Click("frmPFX", "Option3");
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKPFX60.TXT"));
    EXPECT_EQ(scripted.printer->documents, 1);
    std::filesystem::remove(folder.File("ZELKPFX60.TXT"));
    folder.WriteLines("ZELKPFX60.TXT", {"a"});
    // The file is now readable, so only the printer failure is left to report.
    scripted.printer->fail = true;
    Click("frmPFX", "Option3");
    EXPECT_FALSE(scripted.messages->Last().contains("sent to the Printer"));
}

TEST_F(PrefixPages, DisplayListsTheFileOfTheCurrentBand)
{
    folder.WriteLines("ZELKPFX.TXT", ClubAllBands());
    Page();
    Click("frmPFX", "Option2");
    ASSERT_NE(List(), nullptr);
    frmPFXList& list = *List();
    EXPECT_TRUE(list.isVisible());
    EXPECT_EQ(list.windowTitle(), "LIST PFX FILW");
    EXPECT_EQ(list.Label1->text(), "FILE:");
    EXPECT_EQ(list.Label2->text().toStdString(), folder.File("ZELKPFX.TXT"));
    EXPECT_EQ(ListLines(), ClubAllBands());
    EXPECT_EQ(list.Label3->text(), "TOTAL POINTS: ");
    EXPECT_EQ(list.Label4->text(), "4,717");
    // ListCount covers all eleven shown lines, heading lines included.
    EXPECT_EQ(m().ListCount, 11);
    EXPECT_EQ(list.List1->font().family(), VbFont(QStringLiteral("Courier New"), 9.75, true).family());
    EXPECT_EQ(ForeColor(list.List1), 0x800000u);

    // DISPLAY with the list open reads the current band's file afresh: here not created yet.
    ClickBox(6);
    Click("frmPFX", "Option2");
    // The open list form is reused; no second one is made.
    EXPECT_EQ(List(), &list);
    EXPECT_EQ(scripted.messages->Texts(), QStringList{NotCreated});
    EXPECT_EQ(list.Label2->text().toStdString(), folder.File("ZELKPFX20.TXT"));
    EXPECT_EQ(list.List1->count(), 0);
    EXPECT_EQ(list.Label3->text(), " ");
    EXPECT_EQ(list.Label4->text(), " ");
    EXPECT_EQ(m().ListCount, 0);

    // ... and after a CREATE, the new file; a file of heading lines only totals its rule line.
    Click("frmPFX", "Option1");
    Click("frmPFX", "Option2");
    EXPECT_EQ(ListLines(), folder.ReadLines("ZELKPFX20.TXT"));
    // The 20M file holds all three 20M members: eight heading lines plus three entries.
    EXPECT_EQ(m().ListCount, 11);
    ClickBox(13);
    Click("frmPFX", "Option1");
    Click("frmPFX", "Option2");
    // No member has a 2M date, so the file is just the eight heading lines.
    EXPECT_EQ(m().ListCount, 8);
    // The total comes from the rule line's last field, twelve dashes grouped in threes.
    EXPECT_EQ(list.Label4->text(), "---,---,---,---");

    // Closing the list form returns to the prefix page, which stays open.
    Click("frmPFXList", "Command1");
    Settle();
    EXPECT_EQ(List(), nullptr);
    EXPECT_NE(Window("frmPFX"), nullptr);
}

TEST_F(PrefixPages, AFileOfMoreThanTwentyThousandEntriesShowsAndPrints)
{
    // Callsigns without a shape each take an entry of their own.
    for (int f : {3, 5}) {
        std::vector<std::string> lines;
        // Each file stays at 10001 lines, within the 20000-line limit that the failure tests
        // exceed at 20001. Together the two files give 20002 calls. These writes also replace the
        // earlier contents of ZELKDB3 and ZELKDB5.
        for (int i = 0; i < 10001; ++i)
            lines.push_back(testkit::MemberLineOf({.call = "QQQ" + std::to_string(f) + std::to_string(100000 + i),
                                                   .number = "1", .bands = {{B20, "030213"}}}));
        folder.WriteLines(MemberFileName(f), lines);
    }
    Page();
    Click("frmPFX", "Option1");
    ASSERT_TRUE(scripted.messages->shown.empty());
    const auto file = ReadPrefixAwardLines(folder.File("ZELKPFX.TXT"));
    // Eight heading lines, then the 20002 new entries plus the three club entries from files 1, 2
    // and 4, for 20005 entries.
    ASSERT_EQ(file.size(), 8u + 20005u);
    // At 20005 the five-character number field is full and the two separating blanks follow it.
    EXPECT_EQ(file.back().substr(0, 7), "20005  ");

    Click("frmPFX", "Option2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    EXPECT_EQ(m().ListCount, 20013);
    EXPECT_EQ(List()->List1->count(), 20013);
    // Each new member counts 1 point: 20002 + 4717 = 24719.
    EXPECT_EQ(List()->Label4->text(), "24,719");

    Click("frmPFX", "Option3");
    EXPECT_EQ(scripted.messages->Last(), "The File has been sent to the Printer!");
    // All 20013 file lines, plus the leading blank, the trailing blank and the total line.
    ASSERT_EQ(scripted.printer->lines.size(), 20013u + 3u);
    EXPECT_EQ(scripted.printer->lines.back().text, "  TOTAL POINTS: 24,719");
}

}  // namespace
