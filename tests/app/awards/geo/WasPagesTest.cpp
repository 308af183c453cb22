/*
 * Exercises the WAS page, its WASV counterpart, the writer forms that create the application files
 * and the viewer that pages through them, all through clicks on the application fixture. Each page
 * keeps its own band choice and hands it to the writer or viewer when CREATE or DISPLAY is
 * clicked. Several tests therefore change the shared Module1 band indices between clicks to show
 * that the forms do not read them later. Every test starts from the club WriteClub writes, then
 * checks files, labels, focus, scripted messages and printer output.
 */
#include "WasFixture.h"
#include "App.h"
#include "awards/geo/frmListZELKWAS.h"
#include "awards/geo/frmWASpage.h"
#include "awards/geo/frmZELKWAS.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelk;
using namespace zelk::wasfixture;

namespace {

class WasPages : public testkit::AppFixture {
protected:
    void SetUp() override { WriteClub(folder); }
    Module1& m() { return app->M(); }
    frmWASpage& WasPage() { return app->forms().Show<frmWASpage>(); }
    // Check boxes are found on the named page by object name, Check1 to Check13.
    QCheckBox* Box(const char* page, int n) { return Control<QCheckBox>(page, qPrintable(QStringLiteral("Check%1").arg(n))); }
    void ClickBox(const char* page, int n) { Click(page, qPrintable(QStringLiteral("Check%1").arg(n))); }
    std::vector<int> Ticked(const char* page)
    {
        std::vector<int> out;
        for (int n = 1; n <= 13; ++n)
            if (Box(page, n)->isChecked()) out.push_back(n);
        return out;
    }
    frmZELKWAS* Writer() { return app->forms().Find<frmZELKWAS>(); }
    frmListZELKWAS* Viewer() { return app->forms().Find<frmListZELKWAS>(); }
    // Pending events are processed first, so the focus widget reflects the last click.
    static QWidget* Focused(QWidget* page)
    {
        QCoreApplication::processEvents();
        return page->focusWidget();
    }
    std::vector<std::string> Numbered(int count)
    {
        std::vector<std::string> lines;
        for (int i = 1; i <= count; ++i) lines.push_back("line " + std::to_string(i));
        return lines;
    }
};

TEST_F(WasPages, WritersCreateTheFileOfTheBandTheirPageHandsOver)
{
    WasPage();
    Click("frmWASpage", "Option1");
    ASSERT_NE(Writer(), nullptr);
    frmZELKWAS& w = *Writer();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "ZELK WORKED ALL STATES");
    EXPECT_EQ(w.Text1->text(), "JOHN SMITH");
    EXPECT_EQ(w.Text2->text(), "W9ZZZ");
    EXPECT_EQ(w.Text3->text(), "9999V");
    EXPECT_EQ(w.Text4->text(), "12 MAIN ST, ANYTOWN, IL");
    EXPECT_EQ(w.Text6->text(), "WAS ALL BANDS");
    EXPECT_EQ(w.Text5->text().toStdString(), folder.File("ZELKWAS.TXT"));
    EXPECT_EQ(w.Label4->text().toStdString(),
              "This will create a text-file named ZELKWAS.TXT from the qsos recorded in the program.  The file is "
              "located in the ZELK folder at:  (" + folder.File("ZELKWAS.TXT") + ")");
    // Command2 runs the create step of the writer.
    Click("frmZELKWAS", "Command2");
    EXPECT_EQ(folder.ReadLines("ZELKWAS.TXT"), WasAllBands());
    // The 99-character first line is followed directly by CRLF, so its trailing blanks are written
    // as they are.
    EXPECT_EQ(folder.Read("ZELKWAS.TXT").substr(0, 101).substr(99), "\r\n");
    EXPECT_EQ(w.Label6->text(), " WORKED  4 ZELK STATES");
    EXPECT_EQ(w.Label5->text(), "DONE........Click EXIT");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // A band chosen and CREATE again: the open writer takes it, so title, path and entries agree.
    ClickBox("frmWASpage", 6);
    EXPECT_EQ(w.Text6->text(), "WAS ALL BANDS");  // a click alone leaves the writer as it is
    Click("frmWASpage", "Option1");
    EXPECT_EQ(Writer(), &w);
    EXPECT_EQ(w.Text6->text(), "WAS 20M BAND ");
    EXPECT_EQ(w.Text5->text().toStdString(), folder.File("ZELKWAS20.TXT"));
    m().BandIndex = 2;  // another award page's click
    Click("frmZELKWAS", "Command2");
    auto lines = folder.ReadLines("ZELKWAS20.TXT");
    ASSERT_EQ(lines.size(), 62u);
    EXPECT_EQ(lines[7], " AK       AA1AA        1234V     ALAN          01-05-08         20 ");
    EXPECT_EQ(lines[49], " TX   . . . . . . . . . . ");
    // AK, GA and NY on 20M.
    EXPECT_EQ(lines[58], " WORKED  3 ZELK STATES ");
    EXPECT_FALSE(folder.Exists("ZELKWAS160.TXT"));

    // A name box under two characters: nothing written, nothing changed, nothing said.
    folder.Write("ZELKWAS20.TXT", "old");
    w.Text1->setText(QStringLiteral("J"));
    Click("frmZELKWAS", "Command2");
    EXPECT_EQ(folder.Read("ZELKWAS20.TXT"), "old");
    // The labels still show the previous run's results.
    EXPECT_EQ(w.Label6->text(), " WORKED  3 ZELK STATES");
    EXPECT_EQ(w.Label5->text(), "DONE........Click EXIT");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // The WASV writer reads its own band.
    m().WASVBandIndex = 6;
    frmZELKWASV& v = app->forms().Show<frmZELKWASV>();
    EXPECT_EQ(v.windowTitle(), "ZELK WAS Valdorian");
    EXPECT_EQ(v.Label1->text(), "ZELK  WAS  Valdorian");
    EXPECT_EQ(v.Text6->text(), "WASV 20M BAND ");
    Click("frmZELKWASV", "Command2");
    // Only NY counts for WASV on 20M: the first AK member's date is too early and the second has
    // no rank.
    EXPECT_EQ(folder.ReadLines("ZELKWASV20.TXT")[58], " WORKED  1 ZELK STATES ");
}

TEST_F(WasPages, WriterFailuresSayWhyAndWriteNothing)
{
    frmZELKWAS& w = app->forms().Show<frmZELKWAS>();
    const struct {
        const char* what;
        std::string path;
        const char* named;
    } cases[] = {
        {"missing folder", folder.File("nowhere/ZELKWAS.TXT"), "nowhere"},
        {"empty path box", "  ", "path"},
    };
    for (const auto& c : cases) {
        scripted.messages->shown.clear();
        w.Text5->setText(QString::fromStdString(c.path));
        Click("frmZELKWAS", "Command2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << c.what;
        EXPECT_TRUE(scripted.messages->Last().contains(QString::fromLatin1(c.named))) << c.what;
        // On failure the worked label is reset to a blank and the status label is emptied.
        EXPECT_EQ(w.Label6->text(), " ") << c.what;
        EXPECT_EQ(w.Label5->text(), "") << c.what;
    }

    // A member file that cannot be read whole stops the run before anything is written.
    folder.WriteLines("ZELKDB4.TXT", std::vector<std::string>(20001, "x"));
    w.Text5->setText(QString::fromStdString(folder.File("ZELKWAS.TXT")));
    scripted.messages->shown.clear();
    Click("frmZELKWAS", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB4.TXT"));
    EXPECT_FALSE(folder.Exists("ZELKWAS.TXT"));
    EXPECT_EQ(w.Label5->text(), "");

    // A path the operator typed stays when the page hands over another band.
    w.Text5->setText(QStringLiteral("mine.txt"));
    WasPage();
    ClickBox("frmWASpage", 2);
    // CREATE with box 2 hands 160M to the open writer, which changes only the title and keeps the
    // typed path.
    Click("frmWASpage", "Option1");
    EXPECT_EQ(w.Text6->text(), "WAS 160M BAND");
    EXPECT_EQ(w.Text5->text(), "mine.txt");
    // Emptying ZELKDB4 removes the oversized file, so this run succeeds.
    folder.WriteLines("ZELKDB4.TXT", {});
    Click("frmZELKWAS", "Command2");
    // The typed name is read back from the test folder, holding the full 62 lines.
    EXPECT_EQ(folder.ReadLines("mine.txt").size(), 62u);

    // Without ZELK.CFG the boxes are empty and the run still works.
    std::remove(folder.File("ZELK.CFG").c_str());
    frmZELKWASV& v = app->forms().Show<frmZELKWASV>();
    EXPECT_EQ(v.Text1->text(), "");
    EXPECT_EQ(v.Text5->text().toStdString(), folder.File("ZELKWASV.TXT"));
    v.Text1->setText(QStringLiteral("JO"));
    Click("frmZELKWASV", "Command2");
    // Two characters is enough for the name, and the applicant line pads it with blanks.
    EXPECT_EQ(folder.ReadLines("ZELKWASV.TXT")[2], "        APPLICANT: JO               ");
}

TEST_F(WasPages, ViewerTurnsPagesOf27LinesAndEnterWalksThrough)
{
    folder.WriteLines("ZELKWAS.TXT", Numbered(62));
    WasPage();
    Click("frmWASpage", "Option2");
    ASSERT_NE(Viewer(), nullptr);
    frmListZELKWAS& v = *Viewer();
    EXPECT_TRUE(v.isVisible());
    EXPECT_EQ(v.windowTitle(), "ZELK WORKED ALL STATES TEXT-FILE");
    // Twenty-seven lines fit above the buttons.
    EXPECT_LE(27 * QFontMetrics(VbFont(QStringLiteral("Courier New"), 12, true)).height(), v.Command2->y());

    // at() gives the first and last line numbers shown.
    auto at = [&] { return std::pair{v.FirstLine(), v.LastLine()}; };
    // 62 lines page as 1-27, 28-54 and 55-62, with the focus starting on PAGE DOWN.
    EXPECT_EQ(at(), std::pair(1, 27));
    EXPECT_EQ(Focused(&v), v.Command2);
    Click("frmListZELKWAS", "Command2");
    EXPECT_EQ(at(), std::pair(28, 54));
    Click("frmListZELKWAS", "Command2");
    EXPECT_EQ(at(), std::pair(55, 62));
    // Reaching the last page moves the focus to Command1, the button whose Enter closes the viewer
    // below.
    EXPECT_EQ(Focused(&v), v.Command1);
    v.Command3->setFocus();
    // PAGE DOWN on the last page keeps the page and takes the focus back to Command1, even from
    // Command3.
    Click("frmListZELKWAS", "Command2");
    EXPECT_EQ(at(), std::pair(55, 62));
    EXPECT_EQ(Focused(&v), v.Command1);
    // Command3 pages back by 27 lines and stops at the first page.
    Click("frmListZELKWAS", "Command3");
    EXPECT_EQ(at(), std::pair(28, 54));
    Click("frmListZELKWAS", "Command3");
    Click("frmListZELKWAS", "Command3");
    EXPECT_EQ(at(), std::pair(1, 27));

    // The painted surface shows the page's lines in blue.
    const QImage shot = v.grab().toImage();
    bool blue = false;
    // Scans the top-left 80 by 20 pixels for pure blue from the painted text.
    for (int y = 0; y < 20 && !blue; ++y)
        for (int x = 0; x < 80 && !blue; ++x) blue = shot.pixelColor(x, y) == QColor(0, 0, 255);
    EXPECT_TRUE(blue);

    // DISPLAY again reads the file afresh and starts on its first page; Enter turns pages, then closes.
    folder.WriteLines("ZELKWAS.TXT", Numbered(62));
    Click("frmWASpage", "Option2");
    EXPECT_EQ(Viewer(), &v);
    EXPECT_EQ(at(), std::pair(1, 27));
    v.activateWindow();
    // Enter acts on the focused button. On the first two pages that is Command2, so Enter turns
    // the page.
    for (auto expected : {std::pair(28, 54), std::pair(55, 62)}) {
        QTest::keyClick(Focused(&v), Qt::Key_Return);
        EXPECT_EQ(at(), expected);
    }
    // On the last page the focus is on Command1, so Enter closes the viewer.
    QTest::keyClick(Focused(&v), Qt::Key_Return);
    Settle();
    EXPECT_EQ(Viewer(), nullptr);

    // Exactly one page: PAGE DOWN only moves the focus to EXIT.
    folder.WriteLines("ZELKWAS.TXT", Numbered(27));
    Click("frmWASpage", "Option2");
    frmListZELKWAS& one = *Viewer();
    EXPECT_EQ(Focused(&one), one.Command2);
    Click("frmListZELKWAS", "Command2");
    // A file of exactly 27 lines has no second page.
    EXPECT_EQ(std::pair(one.FirstLine(), one.LastLine()), std::pair(1, 27));
    EXPECT_EQ(Focused(&one), one.Command1);
}

TEST_F(WasPages, WasPageBandBoxesAndActions)
{
    m().BandIndex = 4;
    frmWASpage& p = WasPage();
    EXPECT_EQ(p.windowTitle(), "ZELK WAS PAGE");
    // Opening the page ticks box 1 and resets the shared band index from 4 to 1.
    EXPECT_EQ(Ticked("frmWASpage"), std::vector<int>{1});
    EXPECT_EQ(m().BandIndex, 1);
    EXPECT_EQ(Focused(&p), p.Command1);
    EXPECT_EQ(p.Label2->text(), "Selecrt Band First");
    EXPECT_EQ(Box("frmWASpage", 1)->text(), "WAS ON ALL BANDS");
    EXPECT_EQ(Box("frmWASpage", 11)->text(), "WAS 60M");
    EXPECT_EQ(p.Option4->text(), "WAS - Valdorian  Award ");
    auto controls = p.findChildren<QAbstractButton*>();
    // All 18 buttons lie inside the page and none overlaps another.
    EXPECT_EQ(controls.size(), 18);
    for (auto* a : controls) {
        EXPECT_TRUE(p.rect().contains(a->geometry())) << a->objectName().toStdString();
        for (auto* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
            }
        }
    }

    ClickBox("frmWASpage", 6);
    EXPECT_EQ(Ticked("frmWASpage"), std::vector<int>{6});
    EXPECT_EQ(m().BandIndex, 6);
    // Unticking leaves no box ticked, but 20M stays as the page's choice.
    ClickBox("frmWASpage", 6);
    EXPECT_TRUE(Ticked("frmWASpage").empty());
    EXPECT_EQ(m().BandIndex, 6);

    // DISPLAY takes this page's band, whatever another page stored meanwhile.
    folder.WriteLines("ZELKWAS20.TXT", Numbered(3));
    m().BandIndex = 13;
    // DISPLAY still opens the 20M file although no box is ticked and the shared index says 13. It
    // also writes 6 back to that index.
    Click("frmWASpage", "Option2");
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->Path(), folder.File("ZELKWAS20.TXT"));
    EXPECT_EQ(m().BandIndex, 6);
    EXPECT_FALSE(m().WASVMode);
    // The DISPLAY option is unchecked again after it acts.
    EXPECT_FALSE(p.Option2->isChecked());

    // CREATE with no box ticked falls back to all bands.
    Click("frmWASpage", "Option1");
    EXPECT_EQ(Ticked("frmWASpage"), std::vector<int>{1});
    EXPECT_EQ(m().BandIndex, 1);
    ASSERT_NE(Writer(), nullptr);
    EXPECT_EQ(Writer()->Text6->text(), "WAS ALL BANDS");

    // Missing and empty files alike: the not-created message and no viewer.
    Viewer()->close();
    Settle();
    // Box 13 picks 2M, whose file is missing. Box 1 then picks the all-bands file, emptied above.
    ClickBox("frmWASpage", 13);
    folder.Write("ZELKWAS.TXT", "");
    for (int box : {13, 1}) {
        if (box == 1) ClickBox("frmWASpage", 1);
        scripted.messages->shown.clear();
        Click("frmWASpage", "Option2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << box;
        EXPECT_EQ(scripted.messages->Last(), "  THIS FILE HAS NOT YET BEEN CREATED!                ");
        EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
        // The message is shown without a title.
        EXPECT_TRUE(scripted.messages->shown[0].title.isEmpty());
        EXPECT_EQ(Viewer(), nullptr);
    }
}

TEST_F(WasPages, PrintSendsTheProgramFolderFileIndented)
{
    const auto file = WasAllBands();
    folder.WriteLines("ZELKWAS.TXT", file);
    WasPage();
    Click("frmWASpage", "Option3");
    const auto& printed = scripted.printer->lines;
    // One printed line per file line, with no blank or total lines around them.
    ASSERT_EQ(printed.size(), 62u);
    for (std::size_t i = 0; i < printed.size(); ++i) {
        // Every line is indented by two blanks.
        EXPECT_EQ(printed[i].text.toStdString(), "  " + file[i]);
        EXPECT_EQ(printed[i].font, "Courier New");
        EXPECT_EQ(printed[i].size, 12);
        EXPECT_FALSE(printed[i].bold);
    }
    EXPECT_EQ(scripted.printer->documents, 1);
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"The File has been sent to the Printer!"});

    // Not created, unreadable, or a printer that fails: no success claimed.
    scripted.messages->shown.clear();
    ClickBox("frmWASpage", 2);
    Click("frmWASpage", "Option3");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"  THIS FILE HAS NOT YET BEEN CREATED!                "});
    // A file over 20000 lines cannot be read, so the message names it.
    folder.WriteLines("ZELKWAS160.TXT", std::vector<std::string>(20001, "a"));
    Click("frmWASpage", "Option3");
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKWAS160.TXT"));
    folder.WriteLines("ZELKWAS160.TXT", {"a"});
    scripted.printer->fail = true;
    Click("frmWASpage", "Option3");
    EXPECT_FALSE(scripted.messages->Last().contains("sent to the Printer"));
    // Only the first print reached the printer.
    EXPECT_EQ(scripted.printer->documents, 1);
}

TEST_F(WasPages, WasvPageKeepsItsOwnBandAndMode)
{
    m().BandIndex = 9;
    WasPage();
    // Opening the WAS page resets the shared index to 1.
    EXPECT_EQ(m().BandIndex, 1);
    m().BandIndex = 9;
    // Option4 closes the WAS page and opens the WASV page.
    Click("frmWASpage", "Option4");
    Settle();
    EXPECT_EQ(Window("frmWASpage"), nullptr);
    auto* p = app->forms().Find<frmWASvald>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->windowTitle(), "WAS Valdorian Award");
    EXPECT_EQ(p->Label3->text(), "VALDORIAN AWARD - WASV");
    EXPECT_EQ(Box("frmWASvald", 1)->text(), "WASV ON ALL BANDS");
    EXPECT_EQ(Ticked("frmWASvald"), std::vector<int>{1});
    EXPECT_EQ(m().WASVBandIndex, 1);
    EXPECT_TRUE(m().WASVMode);
    // The WASV page keeps its band in WASVBandIndex and leaves BandIndex at 9.
    EXPECT_EQ(m().BandIndex, 9);
    EXPECT_EQ(Focused(p), Box("frmWASvald", 1));

    ClickBox("frmWASvald", 6);
    EXPECT_EQ(m().WASVBandIndex, 6);
    EXPECT_EQ(m().BandIndex, 9);
    folder.WriteLines("ZELKWASV20.TXT", Numbered(5));
    // DISPLAY sets WASVMode again even after it was cleared, and opens the WASV 20M file.
    m().WASVMode = false;
    Click("frmWASvald", "Option2");
    EXPECT_TRUE(m().WASVMode);
    ASSERT_NE(Viewer(), nullptr);
    EXPECT_EQ(Viewer()->Path(), folder.File("ZELKWASV20.TXT"));

    // Unticking box 6 leaves none ticked, so CREATE falls back to all bands and hands that to the
    // WASV writer.
    ClickBox("frmWASvald", 6);
    m().WASVMode = false;
    Click("frmWASvald", "Option1");
    EXPECT_EQ(Ticked("frmWASvald"), std::vector<int>{1});
    EXPECT_EQ(m().WASVBandIndex, 1);
    EXPECT_TRUE(m().WASVMode);
    ASSERT_NE(app->forms().Find<frmZELKWASV>(), nullptr);
    EXPECT_EQ(app->forms().Find<frmZELKWASV>()->Text6->text(), "WASV ALL BANDS");

    Click("frmWASvald", "Command1");
    Settle();
    EXPECT_EQ(Window("frmWASvald"), nullptr);
    // EXIT on the WASV page clears WASVMode.
    EXPECT_FALSE(m().WASVMode);
}

TEST_F(WasPages, AwardMenuOpensTheWasPage)
{
    // The start form's Command3 opens the award menu.
    app->Start();
    Click("frmZELKStart", "Command3");
    Settle();
    auto* option = Control<QRadioButton>("frmGenerateReports", "Option8");
    ASSERT_TRUE(option->isEnabled());
    Click("frmGenerateReports", "Option8");
    QWidget* page = Window("frmWASpage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // After opening the page, the menu option is unchecked again and the menu stays open.
    EXPECT_FALSE(option->isChecked());
    EXPECT_NE(Window("frmGenerateReports"), nullptr);
    ClickBox("frmWASpage", 3);
    // Clicking it again while the page is open reuses the page and keeps its ticked box.
    Click("frmGenerateReports", "Option8");
    EXPECT_EQ(Window("frmWASpage"), page);
    EXPECT_EQ(Ticked("frmWASpage"), std::vector<int>{3});
    EXPECT_EQ(m().BandIndex, 3);

    Click("frmGenerateReports", "Command1");
    Settle();
    // Going back through the start form's Command3 resets the shared band index to 1.
    Click("frmZELKStart", "Command3");
    EXPECT_EQ(m().BandIndex, 1);
}

}  // namespace
