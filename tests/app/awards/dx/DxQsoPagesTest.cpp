/*
 * Drives the DX QSO award pages through the application fixture, the way a user would click them.
 * OpenMenu shows the report chooser and picks Option6 to reach the frmDXQSOs menu. From that menu,
 * Option1 opens the computed list, Option3 the application writer and Option4 the application
 * display. Results are checked through control texts, the files written in the folder, and the
 * scripted printer and message box. SetUp writes the club before each test, so a test that changes
 * a file does so after it and before the page that reads the file.
 */
#include "DxQsoFixture.h"

#include "App.h"
#include "awards/dx/frmDXQSOs.h"
#include "awards/dx/frmDXQsoDisplay.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <filesystem>

using namespace zelk;

namespace {

class DxQsoPages : public testkit::AppFixture {
protected:
    void SetUp() override { dxqso::WriteClub(folder); }
    // Returns the current text of the named QLabel on the named page.
    QString Text(const char* page, const char* label) { return Control<QLabel>(page, label)->text(); }
    // The menu's radio buttons are named "Option" followed by their number, so Option(4) is
    // "Option4" on frmDXQSOs.
    QRadioButton* Option(int n) { return Control<QRadioButton>("frmDXQSOs", qPrintable(QStringLiteral("Option%1").arg(n))); }
    // Copies every item of the page's List1 in order, so a whole list can be compared with a
    // fixture vector.
    std::vector<std::string> Listed(const char* page)
    {
        std::vector<std::string> out;
        auto* list = Control<QListWidget>(page, "List1");
        for (int i = 0; i < list->count(); ++i) out.push_back(list->item(i)->text().toStdString());
        return out;
    }
    // Option6 must be enabled before the click, and the click is what creates the frmDXQSOs
    // window.
    void OpenMenu()
    {
        app->forms().Show(QStringLiteral("frmGenerateReports"));
        ASSERT_TRUE(Control<QRadioButton>("frmGenerateReports", "Option6")->isEnabled());
        Click("frmGenerateReports", "Option6");
        ASSERT_NE(Window("frmDXQSOs"), nullptr);
    }
    // Option3 opens the application page and its Command2 writes the file to the path in Text5.
    void CreateFile()
    {
        Click("frmDXQSOs", "Option3");
        ASSERT_NE(Window("frmDXQSOApplicat"), nullptr);
        Click("frmDXQSOApplicat", "Command2");
    }
    // After any page opens or fails, options 1, 3 and 4 stay enabled and unchecked, and labels 3,
    // 7 and 8 hold a single space.
    void ExpectMenuReady()
    {
        for (int n : {1, 3, 4}) {
            EXPECT_TRUE(Option(n)->isEnabled()) << n;
            EXPECT_FALSE(Option(n)->isChecked()) << n;
        }
        for (const char* label : {"Label3", "Label7", "Label8"}) EXPECT_EQ(Text("frmDXQSOs", label), " ") << label;
    }
    // The club's call G3XYZ followed by "DxQsoAward.TXT", the name written to the folder by
    // default.
    std::string AppFile() { return "G3XYZDxQsoAward.TXT"; }
};

TEST_F(DxQsoPages, TheListPageComputesTheContactsAsItOpens)
{
    OpenMenu();
    EXPECT_EQ(Window("frmDXQSOs")->windowTitle(), "ZELK DX QSOs Award");
    EXPECT_EQ(Text("frmDXQSOs", "Label4"), "ONE QSO PER ZELK#   -   ONLY ONE QSO WITH YOUR OWN COUNTRY");
    ExpectMenuReady();

    // The list is computed as the display page opens, with no separate compute step.
    Click("frmDXQSOs", "Option1");
    ASSERT_NE(Window("frmDXQsoDisplay"), nullptr);
    EXPECT_TRUE(Window("frmDXQsoDisplay")->isVisible());
    EXPECT_EQ(Window("frmDXQsoDisplay")->windowTitle(), "Display  ZELK  DX  QSOs");
    EXPECT_EQ(Listed("frmDXQsoDisplay"), dxqso::ClubList);
    EXPECT_EQ(Text("frmDXQsoDisplay", "Label2"), "Members Worked:");
    EXPECT_EQ(Text("frmDXQsoDisplay", "Label3"), "3");
    EXPECT_TRUE(scripted.messages->shown.empty());
    ExpectMenuReady();

    // PRINT sends the list as computed when the page opened.
    Click("frmDXQsoDisplay", "Command2");
    // Seven lines are a heading, a blank, the three rows, a blank and the total, so the first row
    // sits at index 2 and the total at index 6.
    ASSERT_EQ(scripted.printer->lines.size(), 7u);
    EXPECT_EQ(scripted.printer->lines[2].text.toStdString(), dxqso::ClubList[0]);
    EXPECT_EQ(scripted.printer->lines[6].text, "TOTAL QSOS:  3");
    EXPECT_EQ(scripted.messages->Last(), "THE LIST HAS BEEN SENT TO THE PRINTER");
}

TEST_F(DxQsoPages, AnEmptyListPrintsItsHeadingAndTotal)
{
    // Only Canada remains, and no member has a VE or VA call, so nothing matches.
    folder.WriteLines("country.dat", {"VE-VA-<Canada>"});
    OpenMenu();
    Click("frmDXQSOs", "Option1");
    EXPECT_TRUE(Listed("frmDXQsoDisplay").empty());
    EXPECT_EQ(Text("frmDXQsoDisplay", "Label3"), "0");
    Click("frmDXQsoDisplay", "Command2");
    std::vector<QString> printed;
    for (const auto& l : scripted.printer->lines) {
        printed.push_back(l.text);
        EXPECT_EQ(l.font, "Courier New");
        EXPECT_EQ(l.size, 11);
        EXPECT_FALSE(l.bold);
    }
    // With no rows the printout is the heading, two blanks and a zero total, each in unbolded
    // 11-point Courier New, as a single document.
    EXPECT_EQ(printed, (std::vector<QString>{"   ........DX QSOS WORKED........", " ", " ", "TOTAL QSOS:  0"}));
    EXPECT_EQ(scripted.printer->documents, 1);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "THE LIST HAS BEEN SENT TO THE PRINTER");
    EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Exclamation);
}

TEST_F(DxQsoPages, FailuresOfTheListPageLeaveTheMenuReady)
{
    // Each case breaks the folder in one way and names the file that the single error message must
    // mention.
    struct Case {
        const char* what;
        void (*spoil)(const testkit::TempFolder&);
        const char* named;
    };
    const Case cases[] = {
        {"no country table", [](const testkit::TempFolder& f) { std::filesystem::remove(f.File("country.dat")); },
         "Country.dat"},
        {"an empty country table", [](const testkit::TempFolder& f) { f.Write("country.dat", ""); }, "country.dat"},
        {"a member file that cannot be read",
         [](const testkit::TempFolder& f) { std::filesystem::create_directory(f.File("ZELKDB3.TXT")); }, "ZELKDB3.TXT"},
    };
    OpenMenu();
    for (const Case& c : cases) {
        // The folder is rebuilt each round, and ZELKDB3.TXT is removed with remove_all because an
        // earlier round may have left a directory under that name.
        dxqso::WriteClub(folder);
        std::filesystem::remove_all(folder.File("ZELKDB3.TXT"));
        c.spoil(folder);
        scripted.messages->shown.clear();
        Click("frmDXQSOs", "Option1");
        ASSERT_NE(Window("frmDXQsoDisplay"), nullptr) << c.what;
        EXPECT_TRUE(Listed("frmDXQsoDisplay").empty()) << c.what;
        EXPECT_EQ(Text("frmDXQsoDisplay", "Label3"), "0") << c.what;
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << c.what;
        EXPECT_TRUE(scripted.messages->Last().contains(QString::fromLatin1(c.named))) << c.what;
        ExpectMenuReady();
        // Clicking the display's Command1 and settling the event queue ends the round before the
        // next Option1 opens the page again.
        Click("frmDXQsoDisplay", "Command1");
        Settle();
    }
}

TEST_F(DxQsoPages, CreateFileWritesTheApplicationAndTheDisplayListsIt)
{
    OpenMenu();
    CreateFile();
    EXPECT_EQ(Window("frmDXQSOApplicat")->windowTitle(), "DX QSO AWARD");
    EXPECT_EQ(Control<QLineEdit>("frmDXQSOApplicat", "Text1")->text(), "JOHN SMITH");
    // The path box starts as the program folder joined with the default file name.
    EXPECT_EQ(Control<QLineEdit>("frmDXQSOApplicat", "Text5")->text().toStdString(), folder.File(AppFile()));
    EXPECT_EQ(folder.ReadLines(AppFile()), dxqso::ClubApplication);
    EXPECT_EQ(Text("frmDXQSOApplicat", "Label10"), "<<DONE>>");
    EXPECT_EQ(Text("frmDXQSOApplicat", "Label9"), " ");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Clicked again on unchanged files, the same bytes.
    const std::string first = folder.Read(AppFile());
    Click("frmDXQSOApplicat", "Command2");
    EXPECT_EQ(folder.Read(AppFile()), first);

    Click("frmDXQSOs", "Option4");
    ASSERT_NE(Window("frmDXQSOAppDisplay"), nullptr);
    EXPECT_EQ(Window("frmDXQSOAppDisplay")->windowTitle(), "DISPLAY DX QSO AWARD APPLICATION");
    EXPECT_EQ(Listed("frmDXQSOAppDisplay"), dxqso::ClubApplication);
    EXPECT_EQ(Control<QLineEdit>("frmDXQSOAppDisplay", "Text1")->text().toStdString(), folder.File(AppFile()));
    // ListCount follows the twelve lines of the application just displayed.
    EXPECT_EQ(app->M().ListCount, 12);
}

TEST_F(DxQsoPages, TheDisplayListsTheWholeFileWhateverItsLength)
{
    // 20005 lines, and all of them must show, with the last one checked to catch any truncation.
    std::vector<std::string> lines(20005, "x");
    lines.back() = "LAST";
    folder.WriteLines("g3xyzdxqsoaward.txt", lines);  // found whatever the letter case
    OpenMenu();
    Click("frmDXQSOs", "Option4");
    const std::vector<std::string> listed = Listed("frmDXQSOAppDisplay");
    ASSERT_EQ(listed.size(), lines.size());
    EXPECT_EQ(listed.back(), "LAST");
    EXPECT_TRUE(scripted.messages->shown.empty());
}

TEST_F(DxQsoPages, ThePathBoxChoosesWhereTheFileGoes)
{
    OpenMenu();
    const std::string other = folder.File("elsewhere");
    std::filesystem::create_directory(other);
    Click("frmDXQSOs", "Option3");
    // Whatever path is typed in Text5 is where the file goes; the default name is then not
    // written.
    Control<QLineEdit>("frmDXQSOApplicat", "Text5")->setText(QString::fromStdString(other + "/MINE.TXT"));
    Click("frmDXQSOApplicat", "Command2");
    EXPECT_EQ(folder.ReadLines("elsewhere/MINE.TXT"), dxqso::ClubApplication);
    EXPECT_FALSE(folder.Exists(AppFile()));

    // The display looks only for the default name, so a file written elsewhere counts as not
    // created.
    Click("frmDXQSOs", "Option4");
    EXPECT_TRUE(Listed("frmDXQSOAppDisplay").empty());
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "  THIS FILE HAS NOT YET BEEN CREATED");
    EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Exclamation);
}

TEST_F(DxQsoPages, AFailedCreateFileLeavesTheEarlierFileAlone)
{
    // An earlier application that neither failure below may change.
    folder.Write(AppFile(), "EARLIER\r\n");
    OpenMenu();
    Click("frmDXQSOs", "Option3");

    // A country table that cannot be read.
    std::filesystem::remove(folder.File("country.dat"));
    // A directory named Country.dat stands in the place of the table, so the table cannot be read.
    std::filesystem::create_directory(folder.File("Country.dat"));
    Click("frmDXQSOApplicat", "Command2");
    EXPECT_EQ(folder.Read(AppFile()), "EARLIER\r\n");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("Country.dat"));
    // After the failed write, labels 9, 10 and 11 are reset to a single space.
    for (const char* label : {"Label9", "Label10", "Label11"}) EXPECT_EQ(Text("frmDXQSOApplicat", label), " ") << label;

    // A path that cannot be written.
    std::filesystem::remove(folder.File("Country.dat"));
    folder.WriteLines("country.dat", dxqso::CountryLines);
    // The folders in this path do not exist, so opening the file fails; the error names the path,
    // and the page stays open.
    Control<QLineEdit>("frmDXQSOApplicat", "Text5")->setText(QString::fromStdString(folder.File("no/such/folder/A.TXT")));
    Click("frmDXQSOApplicat", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains("no/such/folder"));
    EXPECT_NE(Text("frmDXQSOApplicat", "Label10"), "<<DONE>>");
    EXPECT_EQ(folder.Read(AppFile()), "EARLIER\r\n");
    EXPECT_TRUE(Window("frmDXQSOApplicat")->isVisible());
}

}  // namespace
