/*
 * Drives the Dessane and Halvern award pages through the app fixture, starting from the club's
 * configuration with operator K1ABC. The tests cover the layout and captions, how the thirteen
 * band boxes set the shared BandIndex, which file DISPLAY proposes, and how PRINT hands a file to
 * the scripted printer. Open first sets BandIndex to 7, so each page must set its own band when it
 * is shown.
 */
#include "RankFixture.h"
#include "App.h"
#include "store/Files.h"
#include "platform/Page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>

using namespace zelk;
using namespace zelk::rankfixture;

namespace {

class RankPages : public testkit::AppFixture {
protected:
    void SetUp() override { folder.WriteLines("ZELK.CFG", ConfigLines()); }
    void Open(const char* page)
    {
        app->M().BandIndex = 7;  // whatever another page left
        app->forms().Show(QString::fromLatin1(page));
    }
    // Box n is named CheckN for n from 1 to 13, and the tests show that ticking box n sets
    // BandIndex to n.
    void ClickBox(const char* page, int n) { Click(page, qPrintable(QStringLiteral("Check%1").arg(n))); }
    // Ticked returns the ticked box numbers in ascending order.
    std::vector<int> Ticked(const char* page)
    {
        std::vector<int> out;
        for (int n = 1; n <= 13; ++n)
            if (Control<QCheckBox>(page, qPrintable(QStringLiteral("Check%1").arg(n)))->isChecked()) out.push_back(n);
        return out;
    }
    QString Caption(const char* page, const char* control) { return Control<QAbstractButton>(page, control)->text(); }
};

TEST_F(RankPages, EachPageOpensOnAllBandsWithItsOwnCaptions)
{
    struct Design {
        const char* page;
        const char* caption;
        int width;
        const char* title;
        const char* box1;
        const char* box11;
        const char* option1;
        const char* option4;
    };
    const Design designs[] = {
        {"frmDessPage", "Dessane Page", 11880, "DESSANE PAGE", "DESSANE ON ALL BANDS", "DESS 60M",
         "DESSANE APPLICATION TEXT-FILE  (1st)", "ADDITIONAL DESSANEx APPLICATIONS"},
        {"frmHalvernPage", "Halvern Award", 12000, "HALVERN PAGE", "HALVERN ON ALL BANDS", "HALVERN 60M",
         "HALVERN APPLICATION TEXT-FILE  (1st)", "ADDITIONAL HALVERNx APPLLICATIONS"},
    };
    for (const Design& d : designs) {
        // Opening a page must tick only box 1 and bring BandIndex back from 7 to 1.
        Open(d.page);
        QWidget* page = Window(d.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->windowTitle(), d.caption);
        EXPECT_EQ(page->width(), Px(d.width));
        EXPECT_EQ(Ticked(d.page), std::vector<int>{1});
        EXPECT_EQ(app->M().BandIndex, 1);
        EXPECT_EQ(Control<QLabel>(d.page, "Label1")->text(), d.title);
        EXPECT_EQ(Control<QLabel>(d.page, "Label2")->text(), "Select Band First");
        EXPECT_EQ(Caption(d.page, "Check1"), d.box1);
        EXPECT_EQ(Caption(d.page, "Check11"), d.box11);
        EXPECT_EQ(Caption(d.page, "Option1"), d.option1);
        EXPECT_EQ(Caption(d.page, "Option4"), d.option4);
        // Each of the 18 buttons must lie inside the page and overlap no other button.
        auto controls = page->findChildren<QAbstractButton*>();
        EXPECT_EQ(controls.size(), 18);
        for (auto* a : controls) {
            EXPECT_TRUE(page->rect().contains(a->geometry())) << d.page << a->objectName().toStdString();
            for (auto* b : controls)
                if (a != b) {
                    EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
                }
        }
    }
    EXPECT_EQ(Caption("frmDessPage", "Option2"), "DISPLAY DESSANE TEXT-FILE");
    EXPECT_EQ(Caption("frmHalvernPage", "Option3"), "PRINT HALVERN TEXT-FILE");
    EXPECT_EQ(Control<QLabel>("frmHalvernPage", "Label3")->text(), "ONLY QSOs FROM  1 AUGUST 2013  COUNT FOR THIS AWARD");
    EXPECT_EQ(Control<QLabel>("frmDessPage", "Label3"), nullptr);

    // The award menu's two choices are enabled and open the pages.
    app->Start();
    Click("frmZELKStart", "Command3");
    Settle();
    for (const char* option : {"Option2", "Option13"})
        EXPECT_TRUE(Control<QAbstractButton>("frmGenerateReports", option)->isEnabled()) << option;
}

TEST_F(RankPages, BandBoxesSetTheBandAndTheWriterFallsBackToAllBands)
{
    Open("frmDessPage");
    ClickBox("frmDessPage", 4);
    EXPECT_EQ(Ticked("frmDessPage"), std::vector<int>{4});
    EXPECT_EQ(app->M().BandIndex, 4);
    ClickBox("frmDessPage", 11);
    EXPECT_EQ(Ticked("frmDessPage"), std::vector<int>{11});
    EXPECT_EQ(app->M().BandIndex, 11);
    // Clicking the ticked box again unticks it, yet BandIndex keeps 11.
    ClickBox("frmDessPage", 11);
    EXPECT_TRUE(Ticked("frmDessPage").empty());
    EXPECT_EQ(app->M().BandIndex, 11);

    // With no box ticked, Option1 falls back to all bands by ticking box 1. The option itself does
    // not stay checked afterwards, so it acts as a command.
    Click("frmDessPage", "Option1");
    EXPECT_EQ(Ticked("frmDessPage"), std::vector<int>{1});
    EXPECT_EQ(app->M().BandIndex, 1);
    ASSERT_NE(Window("frmCreateDESSText"), nullptr);
    EXPECT_TRUE(Window("frmCreateDESSText")->isVisible());
    EXPECT_FALSE(Control<QAbstractButton>("frmDessPage", "Option1")->isChecked());

    // A ticked one-band box stays; the Halvern writer opens on its band.
    Open("frmHalvernPage");
    ClickBox("frmHalvernPage", 3);
    Click("frmHalvernPage", "Option1");
    EXPECT_EQ(Ticked("frmHalvernPage"), std::vector<int>{3});
    ASSERT_NE(Window("frmCreateHalvernTextFile"), nullptr);
    // Box 3 is 80M, and the Halvern writer shows that band in Text7.
    EXPECT_EQ(Control<QLineEdit>("frmCreateHalvernTextFile", "Text7")->text(), "HALVERN 80M");

    Click("frmHalvernPage", "Option4");
    ASSERT_NE(Window("frmHalvernLevels"), nullptr);
    EXPECT_TRUE(Window("frmHalvernLevels")->isVisible());
    Click("frmDessPage", "Option4");
    EXPECT_NE(Window("frmDessLevels"), nullptr);
}

TEST_F(RankPages, DisplayProposesTheFileOfTheCurrentBand)
{
    Open("frmDessPage");
    Open("frmHalvernPage");
    // File names are the call, the rank and the band's metres, with no band part for all bands.
    // The label titles follow RankFileTitle's spacing.
    const std::tuple<const char*, int, const char*, const char*> cases[] = {
        {"frmDessPage", 1, " DESSANE TEXT-FILE", "K1ABC-DESSANE.TXT"},
        {"frmDessPage", 2, " DESSANE160M TEXT-FILE", "K1ABC-DESSANE160.TXT"},
        {"frmDessPage", 11, " DESSANE 60M TEXT-FILE", "K1ABC-DESSANE60.TXT"},
        {"frmHalvernPage", 3, " HALVERN 80M TEXT-FILE", "K1ABC-HALVERN80.TXT"},
        {"frmHalvernPage", 13, " HALVERN 2M TEXT-FILE", "K1ABC-HALVERN2.TXT"},
    };
    for (auto [page, band, title, file] : cases) {
        app->M().BandIndex = band;  // chosen on any award page
        Click(page, "Option2");
        EXPECT_EQ(Control<QLabel>("frmFindValdorianFile", "Label2")->text(), title);
        EXPECT_EQ(Control<QLineEdit>("frmFindValdorianFile", "Text1")->text().toStdString(), folder.File(file));
    }
    // A changed MyCall counts at the next DISPLAY.
    std::vector<std::string> config = ConfigLines();
    config[0] = "W9NEW";
    folder.WriteLines("ZELK.CFG", config);
    Click("frmHalvernPage", "Option2");
    EXPECT_EQ(Control<QLineEdit>("frmFindValdorianFile", "Text1")->text().toStdString(), folder.File("W9NEW-HALVERN2.TXT"));
}

TEST_F(RankPages, PrintSendsTheFileAsEachPageDoes)
{
    // The printer gets an empty first line and then each file line indented by two spaces. Dessane
    // keeps its empty line as "  ", while Halvern drops the lines of three characters or fewer ("
    // " and "abc"). Only lines after the first are checked for Courier New at size 12.
    folder.WriteLines("K1ABC-DESSANE.TXT", {"A", "", "XYZ"});
    folder.WriteLines("K1ABC-HALVERN.TXT", {"abcd", " ", "abc", "abcde"});
    const std::pair<const char*, std::vector<const char*>> cases[] = {
        {"frmDessPage", {"", "  A", "  ", "  XYZ"}},
        {"frmHalvernPage", {"", "  abcd", "  abcde"}},
    };
    for (const auto& [page, expected] : cases) {
        Open(page);
        scripted.printer->lines.clear();
        scripted.messages->shown.clear();
        Click(page, "Option3");
        const auto& lines = scripted.printer->lines;
        ASSERT_EQ(lines.size(), expected.size()) << page;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, expected[i]) << page << i;
            if (i > 0) {
                EXPECT_EQ(lines[i].font, "Courier New");
                EXPECT_EQ(lines[i].size, 12);
            }
        }
        EXPECT_EQ(scripted.messages->Texts(), QStringList{"The File has been sent to the Printer!"});
        EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
    }
    // Each page's PRINT produced exactly one printer document.
    EXPECT_EQ(scripted.printer->documents, 2);

    // Missing: the message and nothing printed; empty: nothing at all; a failed printer: no success.
    scripted.messages->shown.clear();
    // Band 4 is 40M, and K1ABC-HALVERN40.TXT does not exist yet.
    app->M().BandIndex = 4;
    Click("frmHalvernPage", "Option3");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"  THIS FILE HAS NOT YET BEEN CREATED!                "});
    // An empty file adds no message and no printer document.
    folder.Write("K1ABC-HALVERN40.TXT", "");
    Click("frmHalvernPage", "Option3");
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.printer->documents, 2);
    // With the printer failing, a second message is shown, and it is not the success text.
    scripted.printer->fail = true;
    app->M().BandIndex = 1;
    Click("frmDessPage", "Option3");
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_FALSE(scripted.messages->Last().contains("sent to the Printer"));
}

}  // namespace
