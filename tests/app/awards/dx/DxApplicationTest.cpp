/*
 * Checks the DX country award application in two layers. DxApplicationLines must produce a fixed
 * heading plus numbered country rows, and DxApplicationFileName must build the file name from call
 * and band. The application page, opened through the DX menu's Option3, must fill its boxes from
 * the club, follow its band boxes, write the application and worked list, and refuse a blank path,
 * an empty run or an overlong member file. Each page test starts from the club that WriteClub lays
 * in a fresh folder.
 */
#include "DxFixture.h"

#include "App.h"
#include "awards/dx/DxApplication.h"
#include "awards/dx/frmDXApp.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

using namespace zelk;
using namespace zelk::dxfixture;

namespace {

const std::vector<std::string> Heading = {
    "                       ZELK DX COUNTRY AWARD APPLICATION ",
    "                      ===================================",
    " ",
    "  Name: JOHN SMITH    Call: W9ZZZ     ZELK#: 9999V",
    " ",
    "  Address: 12 MAIN ST, ANYTOWN, IL",
    " ",
    "Qso# Prefx Country                   Call       ZELK#   Name        QSO Date   Band",
    "---- ----- -----------------------   ---------- ------- ----------- ---------- ----",
};

// Built once by an immediately invoked lambda: the heading followed by the four club countries,
// each being a ClubAllBands row behind a five-column number field such as "1    ".
const std::vector<std::string> ClubApplication = [] {
    std::vector<std::string> lines = Heading;
    lines.insert(lines.end(), {"1    A     United States           AL7AB      0300    AL          05-15-10    20M",
                               "2    AL    Alaska                  AL7AB      0300    AL          05-15-10    20M",
                               "3    F     France                  F5AB       1007    IVO         02-02-10    60M",
                               "4    VE1   Canada                  VE1ABC     1005    GUS         12-19-09     2M"});
    return lines;
}();

TEST(DxApplicationFile, HeadingAndNumberedCountryLines)
{
    const DxApplicant applicant{"JOHN SMITH", "W9ZZZ", "9999V", "12 MAIN ST, ANYTOWN, IL"};
    std::vector<std::string> countries;
    // Rows from index 9 on are country rows, and substr(5) strips their number field, giving back
    // the worked rows the function is expected to number.
    for (std::size_t i = 9; i < ClubApplication.size(); ++i) countries.push_back(ClubApplication[i].substr(5));
    const auto lines = DxApplicationLines(applicant, countries);
    EXPECT_EQ(lines, ClubApplication);
    // The title is 57 wide, the column heading 83, and each country row 81, which is the 5-column
    // number plus the 76-column worked row.
    EXPECT_EQ(lines[0].size(), 57u);
    EXPECT_EQ(lines[7].size(), 83u);
    for (std::size_t i = 9; i < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 81u);
    // An empty name leaves "Name:" followed directly by the four-space gap before "Call:", and no
    // countries still yields the heading.
    EXPECT_EQ(DxApplicationLines({"", "W9ZZZ", "9999V", ""}, {})[3], "  Name:     Call: W9ZZZ     ZELK#: 9999V");
    // Twelve rows put the twelfth at index 20 (9 heading lines plus 11), and "12" still fits a
    // five-column field as "12   ".
    EXPECT_EQ(DxApplicationLines(applicant, std::vector<std::string>(12, std::string(76, 'x')))[20].substr(0, 6), "12   x");

    struct Case {
        const char* call;
        const char* band;
        const char* name;
    };
    // A blank or empty band both give "AllBands", and both "/" and a backslash in the call become
    // "_".
    for (const Case c : {Case{"W9ZZZ", " ", "W9ZZZDXCountryAllBands.TXT"}, Case{"W9ZZZ", "160M", "W9ZZZDXCountry160M.TXT"},
                         Case{"W9ZZZ/P", "2M", "W9ZZZ_PDXCountry2M.TXT"}, Case{"VE\\X", "", "VE_XDXCountryAllBands.TXT"}})
        EXPECT_EQ(DxApplicationFileName(c.call, c.band), c.name) << c.call << " " << c.band;
}

// Addresses frmDXApp controls by object name; Ticked reports which of Check1 to Check13 are
// ticked.
class DxAppPage : public testkit::AppFixture {
protected:
    void SetUp() override { WriteClub(folder); }
    Module1& m() { return app->M(); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmDXApp", name); }
    QString Label(const char* name) { return Control<QLabel>("frmDXApp", name)->text(); }
    QCheckBox* Check(int n) { return Control<QCheckBox>("frmDXApp", qPrintable(QStringLiteral("Check%1").arg(n))); }
    std::vector<int> Ticked()
    {
        std::vector<int> out;
        for (int n = 1; n <= 13; ++n)
            if (Check(n)->isChecked()) out.push_back(n);
        return out;
    }
    // Shows the DX menu, ticks the given band box there, clicks Option3 and returns the
    // application page found by type, or null if none opened.
    frmDXApp* OpenFromMenu(int menuBox)
    {
        app->forms().Show(QStringLiteral("frmDXZELK"));
        Click("frmDXZELK", qPrintable(QStringLiteral("Check%1").arg(menuBox)));
        Click("frmDXZELK", "Option3");
        return app->forms().Find<frmDXApp>();
    }
    std::string Path(const std::string& name) { return folder.Path() + "/" + name; }
};

TEST_F(DxAppPage, OpensOnTheMenusBandAndItsBoxesChooseThePath)
{
    frmDXApp* page = OpenFromMenu(3);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_EQ(page->windowTitle(), "ZELK DX AWARD");
    EXPECT_EQ(Ticked(), std::vector<int>{3});
    // Menu box 3 is 80M, so the page opens with that band and its default path built from the
    // configured call.
    EXPECT_EQ(Box("Text6")->text(), "80M");
    EXPECT_EQ(Box("Text5")->text().toStdString(), Path("W9ZZZDXCountry80M.TXT"));
    EXPECT_EQ(Box("Text1")->text(), "JOHN SMITH");
    EXPECT_EQ(Box("Text2")->text(), "W9ZZZ");
    EXPECT_EQ(Box("Text3")->text(), "9999V");
    EXPECT_EQ(Box("Text4")->text(), "12 MAIN ST, ANYTOWN, IL");
    EXPECT_TRUE(Control<QWidget>("frmDXApp", "Command2")->isEnabled());
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Ticking a page box sets the band label, the default path and the shared SelectedBand
    // together.
    Click("frmDXApp", "Check6");
    EXPECT_EQ(Ticked(), std::vector<int>{6});
    EXPECT_EQ(Box("Text5")->text().toStdString(), Path("W9ZZZDXCountry20M.TXT"));
    EXPECT_EQ(Box("Text6")->text(), "20M");
    EXPECT_EQ(m().SelectedBand, "20M");
    // Unticking leaves the band, the path and SelectedBand as they were, with no box ticked.
    Click("frmDXApp", "Check6");
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(m().SelectedBand, "20M");
    EXPECT_EQ(Box("Text5")->text().toStdString(), Path("W9ZZZDXCountry20M.TXT"));

    // The menu's CREATE with another band raises the page on that band.
    Click("frmDXZELK", "Check1");
    Click("frmDXZELK", "Option3");
    // The same page object is raised and retuned, not a second one opened.
    EXPECT_EQ(app->forms().Find<frmDXApp>(), page);
    EXPECT_EQ(Ticked(), std::vector<int>{1});
    EXPECT_EQ(Box("Text6")->text(), "ALL BANDS");
    EXPECT_EQ(Box("Text5")->text().toStdString(), Path("W9ZZZDXCountryAllBands.TXT"));

    // EXIT closes only this page.
    Click("frmDXApp", "Command1");
    // Settle lets the close complete before the windows are looked up.
    Settle();
    EXPECT_EQ(Window("frmDXApp"), nullptr);
    EXPECT_NE(Window("frmDXZELK"), nullptr);
}

TEST_F(DxAppPage, CreateFileWritesTheApplicationAndTheWorkedList)
{
    OpenFromMenu(1);
    Click("frmDXApp", "Command2");
    EXPECT_EQ(folder.ReadLines("W9ZZZDXCountryAllBands.TXT"), ClubApplication);
    // Characters 57 and 58 follow the 57-column title, so every line ends with CR LF.
    EXPECT_EQ(folder.Read("W9ZZZDXCountryAllBands.TXT").substr(0, 59).substr(57), "\r\n");
    // Index 0 of dxWorked.TXT is its heading, so index 4 is the fourth country row without its
    // number field.
    EXPECT_EQ(folder.ReadLines("dxWorked.TXT")[4], ClubApplication[12].substr(5));
    EXPECT_EQ(Label("Label9"), " ");
    EXPECT_EQ(Label("Label10"), "<<DONE>>");
    EXPECT_EQ(Label("Label11"), " ");
    EXPECT_EQ(m().ListCount, 4);
    EXPECT_TRUE(scripted.messages->shown.empty());

    // A band chosen on another page meanwhile changes nothing of what the page writes.
    Click("frmDXApp", "Check13");
    EXPECT_EQ(Label("Label10"), " ");
    // SelectedBand is changed behind the page; CREATE still writes 2M and sets SelectedBand back
    // to 2M.
    m().SelectedBand = "20M";
    Click("frmDXApp", "Command2");
    EXPECT_EQ(m().SelectedBand, "2M");
    auto twoMetres = folder.ReadLines("W9ZZZDXCountry2M.TXT");
    // Nine heading lines plus Canada, the one club country with a counting 2M date.
    ASSERT_EQ(twoMetres.size(), 10u);
    EXPECT_EQ(twoMetres[9], "1    " + ClubApplication[12].substr(5));

    // An existing file whose name differs in letter case is replaced, not doubled.
    std::remove(folder.File("W9ZZZDXCountry2M.TXT").c_str());
    folder.Write("W9ZZZDXCOUNTRY2M.TXT", "old\r\n");
    Click("frmDXApp", "Command2");
    int copies = 0;
    for (const std::string& name : testkit::FolderNames(folder.Path())) copies += Upper(name) == "W9ZZZDXCOUNTRY2M.TXT";
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(folder.ReadLines("W9ZZZDXCOUNTRY2M.TXT").size(), 10u);
}

TEST_F(DxAppPage, ATypedPathIsUsedUntilABandIsClicked)
{
    OpenFromMenu(1);
    // A relative name lands in the club folder and replaces the default path until a band is
    // ticked again.
    Box("Text5")->setText(QStringLiteral("mine.txt"));
    Click("frmDXApp", "Command2");
    EXPECT_EQ(folder.ReadLines("mine.txt"), ClubApplication);
    EXPECT_FALSE(folder.Exists("W9ZZZDXCountryAllBands.TXT"));

    // A path into a missing subfolder fails with one message naming it, and DONE is not shown.
    Box("Text5")->setText(QString::fromStdString(folder.File("nowhere/app.txt")));
    Click("frmDXApp", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("nowhere"));
    EXPECT_NE(Label("Label10"), "<<DONE>>");

    // An empty or blank box names no file: said before anything is counted or written.
    for (const char* blank : {"", "   "}) {
        scripted.messages->shown.clear();
        const std::string worked = folder.Read("dxWorked.TXT");
        // Emptying ZELKDB5 would change dxWorked.TXT if a run took place, so an unchanged file
        // shows nothing was counted.
        folder.Write("ZELKDB5.TXT", "");
        Box("Text5")->setText(QString::fromLatin1(blank));
        Click("frmDXApp", "Command2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << '"' << blank << '"';
        EXPECT_TRUE(scripted.messages->Last().startsWith("FILE NAME AND PATH FOR YOUR TEXT-FILE: no file is named"))
            << '"' << blank << '"';
        EXPECT_NE(Label("Label10"), "<<DONE>>");
        EXPECT_EQ(folder.Read("dxWorked.TXT"), worked);
        EXPECT_FALSE(folder.Exists("   "));
        // Restores the club for the next blank case.
        WriteClub(folder);
    }

    Box("Text5")->setText(QStringLiteral("mine.txt"));
    // Check1 starts ticked, so the first click unticks it and the second ticks it again; the tick
    // rebuilds the path, discarding mine.txt.
    Click("frmDXApp", "Check1");
    Click("frmDXApp", "Check1");
    Click("frmDXApp", "Command2");
    EXPECT_EQ(folder.ReadLines("W9ZZZDXCountryAllBands.TXT"), ClubApplication);
}

TEST_F(DxAppPage, NoCountriesOrAnUnreadableMemberFileWriteNoApplication)
{
    folder.Write("W9ZZZDXCountryAllBands.TXT", "earlier\r\n");
    // The table's one entry matches no club call, so the run finds no countries and the earlier
    // application file stays as it was.
    folder.Write("country.dat", "ZZ-<Nowhere>\r\n");
    OpenFromMenu(1);
    Click("frmDXApp", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "THIS FILE CONTAINS NO QSOS");
    EXPECT_EQ(Label("Label9"), "    DONE...");
    EXPECT_EQ(Label("Label10"), "Click EXIT");
    EXPECT_EQ(Label("Label11"), " ");
    EXPECT_EQ(folder.Read("W9ZZZDXCountryAllBands.TXT"), "earlier\r\n");

    const std::string worked = folder.Read("dxWorked.TXT");
    // 20001 lines make ZELKDB2.TXT unreadable; the one message names it, the labels are blanked,
    // and neither file is touched.
    folder.WriteLines("ZELKDB2.TXT", std::vector<std::string>(20001, testkit::MemberLineOf({.call = "K1X"})));
    scripted.messages->shown.clear();
    Click("frmDXApp", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB2.TXT"));
    for (const char* l : {"Label9", "Label10", "Label11"}) EXPECT_EQ(Label(l), " ") << l;
    EXPECT_EQ(folder.Read("W9ZZZDXCountryAllBands.TXT"), "earlier\r\n");
    EXPECT_EQ(folder.Read("dxWorked.TXT"), worked);
}

TEST_F(DxAppPage, AMissingCountryTableLeavesCreateFileDisabled)
{
    std::remove(folder.File("country.dat").c_str());
    OpenFromMenu(1);  // the menu says it once, the page once
    // The menu and the page each report the missing table once with the same text.
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_EQ(scripted.messages->shown[0].text, scripted.messages->shown[1].text);
    EXPECT_FALSE(Control<QWidget>("frmDXApp", "Command2")->isEnabled());
}

}  // namespace
