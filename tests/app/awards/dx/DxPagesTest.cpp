/*
 * Checks the DX menu page reached from the report menu, its TOTAL and LIST choices (Option1 and
 * Option2), and the total and list pages they open. It also covers printing the list, what a
 * missing country table does, and an unreadable member file. Each test starts from the club that
 * WriteClub writes. Worked gives the expected text of dxWorked.TXT for that club on all bands.
 */
#include "DxFixture.h"

#include "App.h"
#include "awards/dx/frmDXDisplay.h"
#include "awards/dx/frmDXTotal.h"
#include "awards/dx/frmDXZELK.h"

#include <QAbstractButton>
#include <cstdio>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>

using namespace zelk;
using namespace zelk::dxfixture;

namespace {

class DxPages : public testkit::AppFixture {
protected:
    void SetUp() override { WriteClub(folder); }
    Module1& m() { return app->M(); }
    frmDXZELK& Menu() { return app->forms().Show<frmDXZELK>(); }
    QCheckBox* Box(int n) { return Control<QCheckBox>("frmDXZELK", qPrintable(QStringLiteral("Check%1").arg(n))); }
    QRadioButton* Option(int n) { return Control<QRadioButton>("frmDXZELK", qPrintable(QStringLiteral("Option%1").arg(n))); }
    QString Text(const char* page, const char* label) { return Control<QLabel>(page, label)->text(); }
    std::vector<int> Ticked()
    {
        std::vector<int> out;
        for (int n = 1; n <= 13; ++n)
            if (Box(n)->isChecked()) out.push_back(n);
        return out;
    }
    // The heading, then every ClubAllBands row, each ended by CR LF as the run writes them.
    std::string Worked()
    {
        std::string text = "COUNTRIES WORKED:\r\n";
        for (const auto& l : ClubAllBands) text += l + "\r\n";
        return text;
    }
};

TEST_F(DxPages, TheAwardMenuOpensTheDxMenuWithAllBandsTicked)
{
    app->forms().Show(QStringLiteral("frmGenerateReports"));
    auto* choice = Control<QRadioButton>("frmGenerateReports", "Option4");
    ASSERT_TRUE(choice->isEnabled());
    Click("frmGenerateReports", "Option4");
    QWidget* page = Window("frmDXZELK");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), "ZELK DX AWARD");
    EXPECT_EQ(Ticked(), std::vector<int>{1});
    EXPECT_EQ(Box(1)->text(), "ALL  BANDS    (Basic Award)");
    EXPECT_EQ(m().SelectedBand, " ");
    // No choice starts checked; Options 3 to 5 are enabled only when the form registry knows the
    // page each opens.
    for (int n = 1; n <= 5; ++n) EXPECT_FALSE(Option(n)->isChecked()) << n;
    EXPECT_TRUE(Option(1)->isEnabled());
    EXPECT_TRUE(Option(2)->isEnabled());
    for (int n = 3; n <= 5; ++n)
        EXPECT_EQ(Option(n)->isEnabled(),
                  app->forms().Known(QString::fromLatin1(n == 3 ? "frmDXApp" : n == 4 ? "frmDXAppDisplay" : "frmDXEditApp")));
    EXPECT_EQ(Text("frmDXZELK", "Label9"), "ONLY QSOS MADE ON OR AFTER  DECEMBER 19, 2009  COUNT FOR THESE AWARDS");
    // Colours are compared as 0xRRGGBB values.
    EXPECT_EQ(ForeColor(Control<QLabel>("frmDXZELK", "Label1")), 0x0000FFu);
    EXPECT_EQ(BackColor(Control<QWidget>("frmDXZELK", "Command1")), 0xC0C0FFu);
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Every button lies inside the page and no two buttons overlap.
    const auto controls = page->findChildren<QAbstractButton*>();
    for (auto* a : controls) {
        EXPECT_TRUE(page->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (auto* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
            }
        }
    }

    // One box at a time; unticking the ticked one leaves none, and the boxes alone choose nothing.
    Click("frmDXZELK", "Check13");
    EXPECT_EQ(Ticked(), std::vector<int>{13});
    Click("frmDXZELK", "Check13");
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(m().SelectedBand, " ");
}

TEST_F(DxPages, TotalCountsTheTickedBandAndLeavesTheMenuReady)
{
    Menu();
    Click("frmDXZELK", "Option1");
    // TOTAL writes dxWorked.TXT for the ticked band before showing the count.
    EXPECT_EQ(folder.Read("dxWorked.TXT"), Worked());
    ASSERT_NE(Window("frmDXTotal"), nullptr);
    EXPECT_EQ(Window("frmDXTotal")->windowTitle(), "TOTAL DX COUNTRIES WORKED");
    EXPECT_EQ(Text("frmDXTotal", "Label3"), "4");
    EXPECT_EQ(Text("frmDXTotal", "Label5"), "All Bands");
    EXPECT_EQ(m().ListCount, 4);
    // CallerCode is 0 after a run that found countries and 1 after an empty one, as checked below.
    EXPECT_EQ(m().CallerCode, 0);
    // The menu labels are blanked and both choices left enabled and unchecked, so the menu can run
    // again at once.
    for (const char* label : {"Label3", "Label2", "Label4"}) EXPECT_EQ(Text("frmDXZELK", label), " ") << label;
    for (int n = 1; n <= 2; ++n) {
        EXPECT_TRUE(Option(n)->isEnabled()) << n;
        EXPECT_FALSE(Option(n)->isChecked()) << n;
    }
    EXPECT_EQ(m().SelectedBand, " ");

    // With the total page still open, TOTAL on 2M refills it.
    Click("frmDXZELK", "Check13");
    Click("frmDXZELK", "Option1");
    EXPECT_EQ(m().SelectedBand, "2M");
    EXPECT_EQ(Text("frmDXTotal", "Label3"), "1");
    EXPECT_EQ(Text("frmDXTotal", "Label5"), "2M");
    EXPECT_EQ(folder.ReadLines("dxWorked.TXT"), (std::vector<std::string>{"COUNTRIES WORKED:", ClubAllBands[3]}));

    // No box ticked: the band stands; one that names no band finds nothing.
    Click("frmDXZELK", "Check13");
    // With no box ticked SelectedBand is left as set, so the empty text reaches the run and
    // matches no band.
    m().SelectedBand = "";
    Click("frmDXZELK", "Option1");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "THIS FILE CONTAINS NO QSOS");
    EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Exclamation);
    EXPECT_TRUE(scripted.messages->shown.back().title.isEmpty());
    EXPECT_EQ(m().CallerCode, 1);
    EXPECT_EQ(m().ListCount, 0);
    EXPECT_EQ(Text("frmDXTotal", "Label3"), "0");
    EXPECT_EQ(folder.Read("dxWorked.TXT"), "COUNTRIES WORKED:\r\n");

    // The list page then opens empty with blank labels.
    Click("frmDXZELK", "Option2");
    ASSERT_NE(Window("frmDXDisplay"), nullptr);
    EXPECT_EQ(Control<QListWidget>("frmDXDisplay", "List1")->count(), 0);
    EXPECT_EQ(Text("frmDXDisplay", "Label3"), " ");
    EXPECT_EQ(Text("frmDXDisplay", "Label5"), " ");
}

TEST_F(DxPages, ListShowsAndPrintsTheRowsOfTheRun)
{
    Menu();
    Click("frmDXZELK", "Option2");
    ASSERT_NE(Window("frmDXDisplay"), nullptr);
    auto* list = Control<QListWidget>("frmDXDisplay", "List1");
    ASSERT_EQ(list->count(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(list->item(i)->text().toStdString(), ClubAllBands[static_cast<std::size_t>(i)]);
    EXPECT_EQ(Text("frmDXDisplay", "Label3"), "4");
    EXPECT_EQ(Text("frmDXDisplay", "Label5"), "ALL BANDS");
    EXPECT_EQ(Text("frmDXZELK", "Label3"), " ");

    // Another page's reading of the shared table meanwhile changes nothing printed.
    m().SetTable({"OTHER"});
    m().ListCount = 1;
    Click("frmDXDisplay", "Command2");
    std::vector<std::string> printed;
    for (const auto& l : scripted.printer->lines) {
        EXPECT_EQ(l.font, "Courier New");
        EXPECT_EQ(l.size, 12);
        EXPECT_FALSE(l.bold);
        printed.push_back(l.text.toStdString());
    }
    std::vector<std::string> expected{"........DX COUNTRIES WORKED........", " "};
    expected.insert(expected.end(), ClubAllBands.begin(), ClubAllBands.end());
    expected.insert(expected.end(), {" ", "TOTAL COUNTRIES:  4"});
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(scripted.messages->Last(), "THE LIST HAS BEEN SENT TO THE PRINTER");

    // A printer that fails is said, not reported as printed.
    scripted.printer->fail = true;
    Click("frmDXDisplay", "Command2");
    // The failure gives a message, not the usual confirmation.
    EXPECT_NE(scripted.messages->Last(), "THE LIST HAS BEEN SENT TO THE PRINTER");

    Click("frmDXDisplay", "Command1");
    Settle();
    EXPECT_EQ(Window("frmDXDisplay"), nullptr);
    EXPECT_NE(Window("frmDXZELK"), nullptr);
}

TEST_F(DxPages, AnUnreadableMemberFileStopsTheRunAndNamesIt)
{
    Menu();
    Click("frmDXZELK", "Option1");
    Click("frmDXTotal", "Command1");
    Settle();
    const std::string before = folder.Read("dxWorked.TXT");
    // 20001 lines make ZELKDB3.TXT unreadable; both choices then name it once, open no page, leave
    // dxWorked.TXT and ListCount at nothing new, and keep TOTAL enabled.
    folder.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, testkit::MemberLineOf({.call = "N1X"})));
    for (const char* option : {"Option1", "Option2"}) {
        scripted.messages->shown.clear();
        Click("frmDXZELK", option);
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << option;
        EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB3.TXT"));
        EXPECT_EQ(m().ListCount, 0);
        EXPECT_EQ(Window("frmDXTotal"), nullptr);
        EXPECT_EQ(Window("frmDXDisplay"), nullptr);
        for (const char* label : {"Label3", "Label2", "Label4"}) EXPECT_EQ(Text("frmDXZELK", label), " ") << label;
        EXPECT_EQ(folder.Read("dxWorked.TXT"), before);
        EXPECT_TRUE(Option(1)->isEnabled());
    }
}

TEST_F(DxPages, AMissingCountryTableIsSaidAndNothingIsCounted)
{
    std::remove(folder.File("country.dat").c_str());
    Menu();
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // The one message names both the file and the club folder, and both choices stay disabled.
    EXPECT_TRUE(scripted.messages->Last().contains("country.dat"));
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.Path())));
    EXPECT_FALSE(Option(1)->isEnabled());
    EXPECT_FALSE(Option(2)->isEnabled());
    EXPECT_FALSE(folder.Exists("dxWorked.TXT"));

    // Opened again with the table in place (named in another case), the menu counts; malformed entries
    // are listed once.
    Click("frmDXZELK", "Command1");
    Settle();
    folder.Write("COUNTRY.DAT", CountryDat + "TOOLONG7-<X>\r\nnoname\r\n");
    scripted.messages->shown.clear();
    Menu();
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // Both malformed lines appear in the single message, yet the good entries still give the usual
    // four countries.
    EXPECT_TRUE(scripted.messages->Last().contains("TOOLONG7-<X>"));
    EXPECT_TRUE(scripted.messages->Last().contains("noname"));
    EXPECT_TRUE(Option(1)->isEnabled());
    Click("frmDXZELK", "Option1");
    EXPECT_EQ(Text("frmDXTotal", "Label3"), "4");
}

}  // namespace
