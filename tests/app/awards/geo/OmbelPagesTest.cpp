/*
 * Drives the Ombel Leaf pages through the app's form registry and checks what they show, write,
 * print and say. Before each test the configuration and member file 5 are written to the temporary
 * folder. A test then sets the module's shared band text or ticks boxes, clicks named widgets, and
 * reads back list items, written files, the scripted printer's lines and the scripted message box.
 * The list page, the writer and the display are reused when raised again, so several tests check
 * that Find returns the same form object. To reach the read-failure path, tests overwrite member
 * file 5 with 20001 lines, and the message must then name that file.
 */
#include "OmbelFixture.h"
#include "App.h"
#include "awards/geo/frmVEApplicat.h"
#include "awards/geo/frmVEApplicatDisplay.h"
#include "awards/geo/frmVEAward.h"
#include "awards/geo/frmVeDisplay.h"
#include "awards/rank/frmGenerateReports.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>

using namespace zelk;
using namespace zelk::ombelfixture;

namespace {

class OmbelPages : public testkit::AppFixture {
protected:
    // Both files are written before any form is shown, because the forms read them as they open:
    // the writer fills its boxes from ZELK.CFG at Show.
    void SetUp() override { WriteClub(folder); }
    Module1& m() { return app->M(); }
    frmVEAward& Menu() { return app->forms().Show<frmVEAward>(); }
    // The widget name is built from the number, so ClickBox(page, 15) clicks "Check15" on that
    // page.
    void ClickBox(const char* page, int n) { Click(page, qPrintable(QStringLiteral("Check%1").arg(n))); }
    // Index 0 of the box array is skipped, so the result holds box numbers that match the Check
    // names. For example, only Check[11] checked gives {11}.
    std::vector<int> Ticked(const std::vector<QCheckBox*>& boxes)
    {
        std::vector<int> out;
        for (std::size_t n = 1; n < boxes.size(); ++n)
            if (boxes[n]->isChecked()) out.push_back(static_cast<int>(n));
        return out;
    }
    static std::vector<std::string> Items(QListWidget* list)
    {
        std::vector<std::string> out;
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    // Every printed line's text is collected. The optional outputs are overwritten on each line,
    // so they end up holding the font, size and bold of the last line. With no lines they keep the
    // caller's values.
    std::vector<std::string> Printed(QString* font = nullptr, double* size = nullptr, bool* bold = nullptr)
    {
        std::vector<std::string> out;
        for (const auto& l : scripted.printer->lines) {
            out.push_back(l.text.toStdString());
            if (font) *font = l.font;
            if (size) *size = l.size;
            if (bold) *bold = l.bold;
        }
        return out;
    }
    std::string Path(const char* name) { return folder.File(name); }
    // The writer must already be open, since Find's result is dereferenced directly.
    frmVEApplicat& Writer() { return *app->forms().Find<frmVEApplicat>(); }
};

TEST_F(OmbelPages, ListPageScansTheChosenBandAgainWhenRaised)
{
    // A single blank in SelectedBand stands for all bands, so the page lists the whole club
    // exactly as AllBandsList.
    m().SelectedBand = " ";
    frmVeDisplay& page = app->forms().Show<frmVeDisplay>();
    EXPECT_EQ(page.windowTitle(), "VE PROVINCES WORKED");
    EXPECT_EQ(Items(page.List1), AllBandsList());
    EXPECT_EQ(page.List1->font().family(), VbFont(QStringLiteral("Courier New"), 14, true).family());
    EXPECT_EQ(page.List1->font().pointSizeF(), 14);
    EXPECT_TRUE(page.List1->font().bold());

    // From the menu: the band ticked there, scanned again on the open page.
    Menu();
    // Check15 is the 2M box. Option1 stores "2M" in the shared band text and rescans the page that
    // is already open instead of opening another.
    ClickBox("frmVEAward", 15);
    Click("frmVEAward", "Option1");
    EXPECT_EQ(app->forms().Find<frmVeDisplay>(), &page);
    EXPECT_EQ(m().SelectedBand, "2M");
    // There are 17 rows: four heading lines, ten province rows, the rule, a blank and the total.
    // Only the BC member has a 2M date, so the total is 1.
    ASSERT_EQ(page.List1->count(), 17);
    EXPECT_EQ(page.List1->item(12)->text(), "VE7-BC  British Columbia      VA7XX        2345D   05-01-2010  2M");
    EXPECT_EQ(page.List1->item(16)->text(), "TOTAL WORKED:  1      BY: W9ZZZ    ZELK#: 9999V");

    // A member file that cannot be read whole: said by name, nothing listed.
    folder.WriteLines("ZELKDB5.TXT", std::vector<std::string>(20001, "x"));
    Click("frmVEAward", "Option1");
    // There is exactly one message and it names the file. The list is emptied rather than keeping
    // the earlier 2M scan.
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB5.TXT"));
    EXPECT_EQ(page.List1->count(), 0);
}

TEST_F(OmbelPages, WriterOpensOnTheHandedBandAndCreatesTheApplication)
{
    m().SelectedBand = " ";
    // With a blank band only Check1 (Yellow, all bands) is ticked. The text boxes come from
    // ZELK.CFG, and the path is the folder plus call plus "YellowOmbel.TXT".
    frmVEApplicat& w = app->forms().Show<frmVEApplicat>();
    EXPECT_EQ(w.windowTitle(), "VE Ombel Leaf Application");
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{1});
    EXPECT_EQ(w.Text1->text(), "JOHN SMITH");
    EXPECT_EQ(w.Text2->text(), "W9ZZZ");
    EXPECT_EQ(w.Text3->text(), "9999V");
    EXPECT_EQ(w.Text4->text(), "12 MAIN ST, ANYTOWN, IL");
    EXPECT_EQ(w.Text5->text().toStdString(), folder.Path() + "/W9ZZZYellowOmbel.TXT");
    EXPECT_EQ(w.Label14->text(), " ");
    // Command2 is CREATE. The written file matches YellowApplication line for line, and its last
    // line ends in CRLF.
    Click("frmVEApplicat", "Command2");
    EXPECT_EQ(folder.ReadLines("W9ZZZYellowOmbel.TXT"), YellowApplication());
    EXPECT_TRUE(folder.Read("W9ZZZYellowOmbel.TXT").ends_with("9999V\r\n"));
    EXPECT_EQ(w.Label14->text(), "Done...Click EXIT");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // A level click clears the done text; Check3 then Red: the Red file lists the 80M provinces.
    ClickBox("frmVEApplicat", 3);
    EXPECT_EQ(w.Label14->text(), " ");
    // Check3 is Orange 80M, so the path switches to the 80M name. Ticking Check11 then leaves 11
    // as the only tick, but Band() keeps "80M", so the Red file lists 80M contacts under an
    // all-bands title.
    EXPECT_EQ(w.Text5->text().toStdString(), folder.Path() + "/W9ZZZOrangeOmbel80M.TXT");
    ClickBox("frmVEApplicat", 11);
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{11});
    EXPECT_EQ(w.Text5->text().toStdString(), folder.Path() + "/W9ZZZRedOmbelALL.TXT");
    EXPECT_EQ(w.OmbelLevelLine(), "            RED OMBEL LEAF - ALL BANDS/PROVINCES     ");
    EXPECT_EQ(w.Band(), "80M");
    // Another page's band choice does not change what the writer writes.
    m().SelectedBand = "2M";
    Click("frmVEApplicat", "Command2");
    auto red = folder.ReadLines("W9ZZZRedOmbelALL.TXT");
    // The file has 22 lines: seven header lines plus the list from its third line on (17 - 2 =
    // 15). No member has an 80M date, so the total is 0.
    ASSERT_EQ(red.size(), 22u);
    EXPECT_EQ(red[1], "            RED OMBEL LEAF - ALL BANDS/PROVINCES     ");
    EXPECT_EQ(red[21], "TOTAL WORKED:  0      BY: W9ZZZ    ZELK#: 9999V");
    EXPECT_EQ(m().SelectedBand, "80M");

    // A call typed into Text2 goes into line 4 only.
    ClickBox("frmVEApplicat", 15);
    w.Text2->setText(QStringLiteral("VE3/W9ZZZ"));
    Click("frmVEApplicat", "Command2");
    auto two = folder.ReadLines("W9ZZZOrangeOmbel2M.TXT");
    EXPECT_EQ(two[3], "Name: JOHN SMITH     Call: VE3/W9ZZZ     ZELK#: 9999V");
    EXPECT_EQ(two[17], "VE7-BC  British Columbia      VA7XX        2345D   05-01-2010  2M");
    EXPECT_EQ(two[21], "TOTAL WORKED:  1      BY: W9ZZZ    ZELK#: 9999V");
    w.close();
    // Settle lets the close finish, so the next Show opens the writer anew and reads the band text
    // again.
    Settle();

    // A band text that names no box: Yellow, and the band becomes all bands.
    m().SelectedBand = "ZZ";
    // "ZZ" matches no band box, so the writer falls back to Yellow and rewrites the shared band as
    // the all-bands blank.
    frmVEApplicat& again = app->forms().Show<frmVEApplicat>();
    EXPECT_EQ(Ticked(again.Check), std::vector<int>{1});
    EXPECT_EQ(m().SelectedBand, " ");
    // Enter in a text box presses EXIT.
    again.Text1->setFocus();
    // Return in a text box acts as EXIT. After Settle the writer is gone from the registry.
    QTest::keyClick(again.Text1, Qt::Key_Return);
    Settle();
    EXPECT_EQ(app->forms().Find<frmVEApplicat>(), nullptr);
}

TEST_F(OmbelPages, WriterQrpMarkFollowsTheBox)
{
    m().SelectedBand = " ";
    frmVEApplicat& w = app->forms().Show<frmVEApplicat>();
    const std::string at = folder.Path() + "/W9ZZZ";
    auto path = [&] { return w.Text5->text().toStdString(); };
    // Check12 is QRP. Ticking it inserts "QRP" before ".TXT" and unticking removes it, while the
    // level tick is left alone. For example, YellowOmbel.TXT becomes YellowOmbelQRP.TXT.
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(path(), at + "YellowOmbelQRP.TXT");
    EXPECT_TRUE(w.QrpInName());
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(path(), at + "YellowOmbel.TXT");
    EXPECT_FALSE(w.QrpInName());
    ClickBox("frmVEApplicat", 12);
    // Moving to Orange 160M (Check2) keeps QRP ticked, so the new name is built with the QRP mark
    // already in it.
    ClickBox("frmVEApplicat", 2);
    EXPECT_EQ(path(), at + "OrangeOmbel160MQRP.TXT");
    EXPECT_TRUE(w.Check[12]->isChecked());
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(path(), at + "OrangeOmbel160M.TXT");
    EXPECT_EQ(w.OmbelLevelLine(), "                   ORANGE OMBEL LEAF - 160 METERS    ");

    // The QRP mark and a typed path name another file than the one CREATE wrote: the done text goes.
    for (const char* change : {"qrp", "typed"}) {
        Click("frmVEApplicat", "Command2");
        ASSERT_EQ(w.Label14->text(), "Done...Click EXIT") << change;
        if (std::string_view(change) == "qrp") {
            ClickBox("frmVEApplicat", 12);
            ClickBox("frmVEApplicat", 12);
        } else {
            QTest::keyClick(w.Text5, Qt::Key_X);
            w.Text5->setText(QString::fromStdString(at + "OrangeOmbel160M.TXT"));
        }
        EXPECT_EQ(w.Label14->text(), " ") << change;
    }

    // A typed path only gains or loses "QRP" before a final ".TXT".
    w.Text5->setText(QStringLiteral("apps/mine.txt"));
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(path(), "apps/mine" "QRP.txt");
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(path(), "apps/mine.txt");
    w.Text5->setText(QStringLiteral("apps/x"));
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(path(), "apps/x");
    EXPECT_TRUE(w.QrpInName());

    // With no level box ticked, unticking QRP ticks Yellow.
    ClickBox("frmVEApplicat", 2);
    EXPECT_TRUE(Ticked(w.Check) == std::vector<int>{12});
    ClickBox("frmVEApplicat", 12);
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{1});
    EXPECT_EQ(path(), at + "YellowOmbel.TXT");
}

TEST_F(OmbelPages, WriterFailuresSayWhyAndLeaveNoDoneText)
{
    m().SelectedBand = " ";
    frmVEApplicat& w = app->forms().Show<frmVEApplicat>();
    Click("frmVEApplicat", "Command2");
    ASSERT_EQ(w.Label14->text(), "Done...Click EXIT");
    // A folder that does not exist and a path box holding only blanks each give exactly one
    // message naming the cause. Each also clears the done text left by the earlier CREATE.
    const struct {
        const char* what;
        std::string path;
        const char* named;
    } cases[] = {
        {"missing folder", Path("nowhere/W9ZZZYellowOmbel.TXT"), "nowhere"},
        {"empty path box", "  ", "path"},
    };
    for (const auto& c : cases) {
        scripted.messages->shown.clear();
        w.Text5->setText(QString::fromStdString(c.path));
        Click("frmVEApplicat", "Command2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << c.what;
        EXPECT_TRUE(scripted.messages->Last().contains(QString::fromLatin1(c.named))) << c.what;
        EXPECT_EQ(w.Label14->text(), " ") << c.what;
    }

    // A member file that cannot be read whole: said by name, nothing written.
    folder.WriteLines("ZELKDB5.TXT", std::vector<std::string>(20001, "x"));
    // A fresh path is used so that the file's absence afterwards shows that the failed read wrote
    // nothing.
    w.Text5->setText(QString::fromStdString(Path("new.TXT")));
    scripted.messages->shown.clear();
    Click("frmVEApplicat", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB5.TXT"));
    EXPECT_FALSE(folder.Exists("new.TXT"));
    EXPECT_EQ(w.Label14->text(), " ");

    // Without ZELK.CFG or member file 5: empty boxes, ten bare rows, and the file is still written.
    std::remove(Path("ZELK.CFG").c_str());
    std::remove(Path("ZELKDB5.TXT").c_str());
    w.close();
    Settle();
    frmVEApplicat& bare = app->forms().Show<frmVEApplicat>();
    EXPECT_EQ(bare.Text2->text(), "");
    EXPECT_EQ(bare.Text5->text().toStdString(), folder.Path() + "/YellowOmbel.TXT");
    Click("frmVEApplicat", "Command2");
    auto lines = folder.ReadLines("YellowOmbel.TXT");
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[9], "VE1-NS  Novia Scotia        ");
    EXPECT_EQ(lines[21], "TOTAL WORKED:  0      BY:     ZELK#: ");
}

TEST_F(OmbelPages, MenuPrintsTheListAndHandsItsChoiceOn)
{
    app->forms().Show<frmGenerateReports>();
    // Option5 on the reports page opens the Ombel menu, which starts on Check1, the basic
    // all-bands award.
    Click("frmGenerateReports", "Option5");
    ASSERT_NE(app->forms().Find<frmVEAward>(), nullptr);
    frmVEAward& menu = Menu();
    EXPECT_EQ(menu.windowTitle(), "VE - Ombel Leaf Award");
    EXPECT_EQ(Ticked(menu.Check), std::vector<int>{1});
    EXPECT_EQ(menu.Check[1]->text(), "ALL BANDS      (Basic Award)");
    Click("frmVEAward", "Option2");
    QString font;
    double size = 0;
    bool bold = true;
    // Without the date test the first NS member, worked before the start day, is listed.
    auto printed = Printed(&font, &size, &bold);
    ASSERT_EQ(printed.size(), 17u);
    EXPECT_EQ(printed[4], "VE1-NS  Novia Scotia          VE1OLD       0777    08-31-2009   20M");
    EXPECT_EQ(printed[8], "VE3-ON  Ontario               VE3ABC       1111    08-15-2009  160M");
    EXPECT_EQ(printed[16], "TOTAL WORKED:  3      BY: W9ZZZ    ZELK#: 9999V");
    EXPECT_EQ(font, "Courier New");
    EXPECT_EQ(size, 14);
    EXPECT_FALSE(bold);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->shown[0].text, "  THE LIST WAS SENT TO THE PRINTER  ");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::None);
    EXPECT_EQ(scripted.messages->shown[0].title, "");
    EXPECT_EQ(m().SelectedBand, " ");

    // 60M and QRP: the display opens the 60M QRP application; Red alone the Red one.
    folder.WriteLines("W9ZZZOrangeOmbel60MQRP.TXT", {"sixty"});
    folder.WriteLines("W9ZZZRedOmbelALLQRP.TXT", {"red", "qrp"});
    ClickBox("frmVEAward", 13);
    ClickBox("frmVEAward", 12);
    EXPECT_EQ(Ticked(menu.Check), (std::vector<int>{12, 13}));
    Click("frmVEAward", "Option4");
    EXPECT_EQ(m().FilePath, Path("W9ZZZOrangeOmbel60MQRP.TXT"));
    frmVEApplicatDisplay& display = *app->forms().Find<frmVEApplicatDisplay>();
    EXPECT_EQ(Items(display.List1), std::vector<std::string>{"sixty"});
    ClickBox("frmVEAward", 11);
    EXPECT_EQ(Ticked(menu.Check), (std::vector<int>{11, 12}));
    Click("frmVEAward", "Option4");
    EXPECT_EQ(app->forms().Find<frmVEApplicatDisplay>(), &display);
    EXPECT_EQ(Items(display.List1), (std::vector<std::string>{"red", "qrp"}));

    // Red alone lists all bands; with nothing but QRP ticked an action first ticks Yellow.
    scripted.printer->lines.clear();
    // Red alone prints all bands, so the shared band stays the blank and all 17 lines print again.
    Click("frmVEAward", "Option2");
    EXPECT_EQ(m().SelectedBand, " ");
    EXPECT_EQ(Printed().size(), 17u);
    // Unticking Red leaves only QRP ticked. Option1 first ticks Yellow and resets the band typed
    // by another page ("40M") to all bands.
    ClickBox("frmVEAward", 11);
    m().SelectedBand = "40M";  // another page's choice
    Click("frmVEAward", "Option1");
    EXPECT_EQ(Ticked(menu.Check), (std::vector<int>{1, 12}));
    EXPECT_EQ(m().SelectedBand, " ");

    // A member file that cannot be read whole prints nothing.
    folder.WriteLines("ZELKDB5.TXT", std::vector<std::string>(20001, "x"));
    scripted.printer->lines.clear();
    scripted.messages->shown.clear();
    Click("frmVEAward", "Option2");
    EXPECT_TRUE(Printed().empty());
    // The document count stays at the two earlier prints, so the failing print opens no document.
    EXPECT_EQ(scripted.printer->documents, 2);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB5.TXT"));
}

TEST_F(OmbelPages, MenuRaisesTheWriterOnItsNewChoice)
{
    Menu();
    ClickBox("frmVEAward", 6);
    // Option3 opens the writer on the menu's choice. Check6 is Orange 20M, so the writer ticks 6
    // and reports "20M".
    Click("frmVEAward", "Option3");
    frmVEApplicat& w = Writer();
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{6});
    EXPECT_EQ(w.Band(), "20M");
    ClickBox("frmVEApplicat", 11);
    // The same choice again leaves the writer as the operator set it; another choice ticks its box.
    Click("frmVEAward", "Option3");
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{11});
    ClickBox("frmVEAward", 4);
    Click("frmVEAward", "Option3");
    EXPECT_EQ(&Writer(), &w);
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{4});
    EXPECT_EQ(w.Band(), "40M");
    EXPECT_EQ(w.Text5->text().toStdString(), folder.Path() + "/W9ZZZOrangeOmbel40M.TXT");
    // A choice the writer already has leaves a typed path as it is.
    ClickBox("frmVEAward", 3);
    Click("frmVEAward", "Option3");
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{3});
    ClickBox("frmVEApplicat", 4);
    w.Text5->setText(QStringLiteral("typed.TXT"));
    // The menu's new choice equals the writer's current tick (Check4), so the typed path is kept.
    // CREATE then writes there, and row 13 shows the 40M Ontario contact.
    ClickBox("frmVEAward", 4);
    Click("frmVEAward", "Option3");
    EXPECT_EQ(Ticked(w.Check), std::vector<int>{4});
    EXPECT_EQ(w.Text5->text(), "typed.TXT");
    Click("frmVEApplicat", "Command2");
    EXPECT_EQ(folder.ReadLines("typed.TXT")[13],
              "VE3-ON  Ontario               VE3ABC       1111    10-01-2009  40M");
}

TEST_F(OmbelPages, DisplayListsAndPrintsItsOwnLines)
{
    // The Yellow application is written first, because the display opens on the menu's default
    // Yellow choice and lists that file at size 12, bold.
    folder.WriteLines("W9ZZZYellowOmbel.TXT", YellowApplication());
    Menu();
    Click("frmVEAward", "Option4");
    frmVEApplicatDisplay& d = *app->forms().Find<frmVEApplicatDisplay>();
    EXPECT_EQ(d.windowTitle(), " ZELK Ombel Leaf Award Application");
    EXPECT_EQ(Items(d.List1), YellowApplication());
    EXPECT_EQ(d.List1->font().pointSizeF(), 12);
    EXPECT_TRUE(d.List1->font().bold());
    // What another page reads since does not change what PRINT prints.
    m().SetTable({"other"});
    Click("frmVEApplicatDisplay", "Command2");
    QString font;
    double size = 0;
    bool bold = true;
    EXPECT_EQ(Printed(&font, &size, &bold), YellowApplication());
    EXPECT_EQ(font, "Courier New");
    EXPECT_EQ(size, 12);
    EXPECT_FALSE(bold);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "  THE APPLICATION WAS SENT TO THE PRINTER  ");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::None);

    // Missing, empty: a blank page; only the missing file is said. PRINT then prints nothing.
    const QString notCreated = QStringLiteral("  THIS FILE HAS NOT YET BEEN CREATED!   << CLICK EXIT ON BLANK PAGE >> ");
    folder.Write("W9ZZZOrangeOmbel80M.TXT", "");
    const struct {
        int box;
        int said;
    } cases[] = {{2, 1}, {3, 0}};
    for (const auto& c : cases) {
        ClickBox("frmVEAward", c.box);
        scripted.messages->shown.clear();
        scripted.printer->lines.clear();
        Click("frmVEAward", "Option4");
        EXPECT_EQ(d.List1->count(), 0) << c.box;
        ASSERT_EQ(static_cast<int>(scripted.messages->shown.size()), c.said) << c.box;
        if (c.said) {
            EXPECT_EQ(scripted.messages->Last(), notCreated);
        }
        Click("frmVEApplicatDisplay", "Command2");
        EXPECT_TRUE(Printed().empty()) << c.box;
        EXPECT_EQ(scripted.messages->Last(), notCreated) << c.box;
    }
}

}  // namespace
