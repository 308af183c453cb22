/*
 * Tests the DX award application: the path helpers that find a call's band file whatever the
 * letter case on disk, the line helpers for search, field edit and delete with renumbering, and
 * the display and editor pages driven through the app fixture. The pages read
 * G3XYZDXCountryAllBands.TXT built by Application(37), and the editor writes its result to a
 * separate G3XYZDXCOUNTRY.TXT, leaving the band file as it was. Scripted message and printer
 * doubles record what the pages show and print.
 */
#include "DxFixture.h"

#include "App.h"
#include "awards/dx/DxApplication.h"
#include "awards/dx/DxApplicationEdit.h"
#include "awards/dx/frmDXAppDisplay.h"
#include "awards/dx/frmDXEditApp.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <cstdio>

using namespace zelk;
using namespace zelk::dxfixture;

namespace {

// A numbered line in the fixed-column layout, placed first so searches, edits and prints can be
// checked against a known text.
const std::string W1aw = "1    W     United States           W1AW       0001    HIRAM       06-14-10    80M";

// Nine heading lines and count numbered lines, the first of them W1AW's; the second in lower case.
std::vector<std::string> Application(int count)
{
    std::vector<std::string> countries;
    for (int i = 2; i <= count; ++i) {
        const std::string n = std::to_string(i);
        // Each field is padded to its column so the line lines up with W1aw; the call is lower
        // case, k<n>abc, so exact and upper-cased searches can be told apart.
        countries.push_back(PadRight("P" + n, 6) + PadRight("country " + n, 24) + PadRight("k" + n + "abc", 11) +
                            PadRight(n, 6) + "  " + PadRight("name", 10) + "  " + "01-02-10" + "   " + " 20M");
    }
    std::vector<std::string> lines = DxApplicationLines({"John", "G3XYZ", "1006", "Main st"}, countries);
    // DxApplicationLines numbers its lines from 1; overwriting the five-column number with i - 7
    // makes index 9 read 2, so after W1AW goes in as 1 the numbers run 1 to count.
    for (std::size_t i = 9; i < lines.size(); ++i) lines[i] = PadRight(std::to_string(i - 7), 5) + lines[i].substr(5);
    lines.insert(lines.begin() + 9, W1aw);
    return lines;
}

std::vector<std::string> Numbers(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    // The trimmed five-column number of every line after the nine heading lines.
    for (std::size_t i = 9; i < lines.size(); ++i) out.push_back(Trim(lines[i].substr(0, 5)));
    return out;
}

TEST(DxApplicationEditing, PathsFoundWhateverTheCaseOfTheWrittenName)
{
    testkit::TempFolder folder;
    folder.Write("G3XYZDXCountryAllBands.TXT", "x\r\n");
    folder.Write("G3XYZDXCountry160M.TXT", "x\r\n");
    folder.Write("W1_PDXCountry2M.TXT", "x\r\n");
    const std::string f = folder.Path() + "/";
    struct Case {
        const char* call;
        const char* band;
        DxApplicationReader reader;
        std::string path;
    };
    // An existing file is returned with its case on disk; otherwise Display builds
    // "DXCOUNTRYALLBANDS" and Editor "DXCOUNTRYAllBands". A blank or unknown band such as "XX"
    // means all bands, and "/" in the call becomes "_".
    for (const Case& c : {Case{"G3XYZ", " ", DxApplicationReader::Display, f + "G3XYZDXCountryAllBands.TXT"},
                          Case{"G3XYZ", " ", DxApplicationReader::Editor, f + "G3XYZDXCountryAllBands.TXT"},
                          Case{"G3XYZ", "XX", DxApplicationReader::Display, f + "G3XYZDXCountryAllBands.TXT"},
                          Case{"G3XYZ", "160M", DxApplicationReader::Editor, f + "G3XYZDXCountry160M.TXT"},
                          Case{"W1/P", "2M", DxApplicationReader::Display, f + "W1_PDXCountry2M.TXT"},
                          Case{"K1ABC", " ", DxApplicationReader::Display, f + "K1ABCDXCOUNTRYALLBANDS.TXT"},
                          Case{"K1ABC", " ", DxApplicationReader::Editor, f + "K1ABCDXCOUNTRYAllBands.TXT"}})
        EXPECT_EQ(DxApplicationPath(folder.Path(), c.call, c.band, c.reader), c.path) << c.call << " '" << c.band << "'";
    // With no output file present the edited path is the call plus upper-case "DXCOUNTRY.TXT",
    // with no band.
    EXPECT_EQ(EditedDxApplicationPath(folder.Path(), "G3XYZ"), f + "G3XYZDXCOUNTRY.TXT");
}

TEST(DxApplicationEditing, SearchEditAndDeleteWithRenumbering)
{
    std::vector<std::string> lines = Application(20);
    // Application(20) has 29 lines: W1AW at index 9, k12abc at 9 + 11 = 20; the partial "W1A"
    // finds W1AW.
    EXPECT_EQ(FindDxCall(lines, "W1A"), std::optional<std::size_t>(9));
    EXPECT_EQ(FindDxCall(lines, "k12abc"), std::optional<std::size_t>(20));
    EXPECT_EQ(FindDxCall(lines, "K12ABC"), std::nullopt);  // the core compares exactly; the editor upper-cases
    EXPECT_EQ(FindDxCall(lines, "Qso#"), std::nullopt);  // the heading takes no part
    EXPECT_EQ(FindDxCall(lines, ""), std::nullopt);

    // Fields cut to their width, the band trimmed on the right only.
    std::string line = W1aw, call = " w1a ";
    // The country of 30 characters is cut to 24 and upper-cased, the call trimmed and upper-cased,
    // and the band " 80M  " trimmed on the right only, keeping its leading blank.
    DxEditFields f{"  w  ", "a country name of thirty chars", "0001", "hiram", "06-14-10", " 80M  "};
    // The cut values are written back into f and call as well as into the line.
    ApplyDxEdit(line, call, f);
    EXPECT_EQ(line, "1    W     A COUNTRY NAME OF THIRTYW1A        0001    HIRAM       06-14-10    80M");
    EXPECT_EQ(f.country, "A COUNTRY NAME OF THIRTY");
    EXPECT_EQ(f.band, " 80M");
    EXPECT_EQ(call, "W1A");

    std::vector<std::string> deleted = lines;
    // Index 20 is number 20 - 9 + 1 = 12; afterwards 28 lines remain, numbered 1 to 19.
    DeleteDxLine(deleted, 20);  // the twelfth of twenty
    ASSERT_EQ(deleted.size(), 28u);
    std::vector<std::string> expected;
    for (int i = 1; i <= 19; ++i) expected.push_back(std::to_string(i));
    EXPECT_EQ(Numbers(deleted), expected);
    // The line moved up keeps everything past its number column and its length of 81.
    EXPECT_EQ(deleted[20].substr(5), lines[21].substr(5));
    EXPECT_EQ(deleted[20].size(), 81u);
    deleted = lines;
    // Deleting the last line leaves every other line as it was.
    DeleteDxLine(deleted, lines.size() - 1);
    EXPECT_EQ(std::vector<std::string>(deleted.begin(), deleted.end()),
              std::vector<std::string>(lines.begin(), lines.end() - 1));

    // Lines without a number (a hand edit's blank or note lines) are not numbered "-1".
    deleted = lines;
    // Two unnumbered lines follow the last numbered one; deleting that one keeps them unchanged at
    // the end.
    deleted.insert(deleted.end(), {"", "  SIGNED K1ABC"});
    DeleteDxLine(deleted, lines.size() - 1);
    ASSERT_EQ(deleted.size(), lines.size() + 1);
    EXPECT_EQ(deleted[deleted.size() - 2], "");
    EXPECT_EQ(deleted.back(), "  SIGNED K1ABC");
}

class DxApplicationPages : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        WriteClub(folder);
        // The configuration holds the call G3XYZ, which the application files below are named
        // after.
        folder.WriteLines("ZELK.CFG", {"G3XYZ", "1006", "HAL", "1 HIGH ST", "", "", "None", "None", "", "None", "None", "", ""});
        folder.WriteLines("G3XYZDXCountryAllBands.TXT", Application(37));
    }
    Module1& m() { return app->M(); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmDXEditApp", name); }
    // The pages are reached the way a user reaches them, through an option on the DX menu.
    void OpenFromMenu(const char* option)
    {
        app->forms().Show(QStringLiteral("frmDXZELK"));
        Click("frmDXZELK", option);
    }
};

TEST_F(DxApplicationPages, DisplayShowsCountsAndPrintsTheApplication)
{
    OpenFromMenu("Option4");
    auto* page = app->forms().Find<frmDXAppDisplay>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "ZELK DX AWARD APPLICATION");
    EXPECT_EQ(page->Text1->text().toStdString(), folder.File("G3XYZDXCountryAllBands.TXT"));
    // Nine heading lines plus 37 countries make 46 list lines; the count label shows " 37".
    EXPECT_EQ(page->List1->count(), 46);
    EXPECT_EQ(page->List1->item(9)->text().toStdString(), W1aw);
    EXPECT_EQ(page->Label4->text(), " 37");
    EXPECT_TRUE(scripted.messages->shown.empty());

    Click("frmDXAppDisplay", "Command2");
    // The print is a leading " " line then the 46 list lines, so W1AW sits at index 10, in
    // 11-point Courier New, not bold.
    ASSERT_EQ(scripted.printer->lines.size(), 47u);
    EXPECT_EQ(scripted.printer->lines[0].text, " ");
    EXPECT_EQ(scripted.printer->lines[10].text.toStdString(), W1aw);
    EXPECT_EQ(scripted.printer->lines[0].font, "Courier New");
    EXPECT_EQ(scripted.printer->lines[0].size, 11);
    EXPECT_FALSE(scripted.printer->lines[0].bold);
    EXPECT_EQ(scripted.messages->Last(), "THE DX LIST HAS BEEN SENT TO THE PRINTER");
    // Command1 closes the display and returns to the menu; Settle lets the close take effect.
    Click("frmDXAppDisplay", "Command1");
    Settle();
    EXPECT_EQ(Window("frmDXAppDisplay"), nullptr);
    EXPECT_NE(Window("frmDXZELK"), nullptr);
}

TEST_F(DxApplicationPages, DisplayOfAMissingEmptyOrUnreadableFileHoldsNothingToPrint)
{
    folder.Write("G3XYZDXCountry2M.TXT", "");
    // 20001 lines, which the page treats as unreadable and names in its message.
    folder.WriteLines("G3XYZDXCountry6M.TXT", std::vector<std::string>(20001, "x"));
    struct Case {
        const char* band;
        const char* message;  // a text the message holds; nullptr: no message
    };
    // No 160M file says it is not yet created, the empty 2M file says nothing, and the 6M file
    // names itself; each leaves an empty list, a blank count and a print that does nothing.
    for (const Case& c : {Case{"160M", "  THIS FILE HAS NOT YET BEEN CREATED"}, Case{"2M", nullptr},
                          Case{"6M", "G3XYZDXCountry6M.TXT"}}) {
        scripted.messages->shown.clear();
        m().SelectedBand = c.band;
        auto& page = app->forms().Show<frmDXAppDisplay>();
        EXPECT_EQ(page.List1->count(), 0) << c.band;
        EXPECT_EQ(page.Label4->text(), " ") << c.band;
        if (c.message) {
            ASSERT_EQ(scripted.messages->shown.size(), 1u) << c.band;
            EXPECT_TRUE(scripted.messages->Last().contains(QString::fromLatin1(c.message))) << c.band;
        } else {
            EXPECT_TRUE(scripted.messages->shown.empty()) << c.band;
        }
        scripted.messages->shown.clear();
        Click("frmDXAppDisplay", "Command2");
        EXPECT_TRUE(scripted.printer->lines.empty());
        EXPECT_TRUE(scripted.messages->shown.empty());
        page.close();
        Settle();
    }
    // A file cut short in its heading counts no country.
    folder.WriteLines("G3XYZDXCountry10M.TXT", {"a", "b", "c"});
    m().SelectedBand = "10M";
    EXPECT_EQ(app->forms().Show<frmDXAppDisplay>().Label4->text(), " 0");
}

TEST_F(DxApplicationPages, EditorSavesTheSearchedLineChangedAndEveryLineUpperCased)
{
    const std::string before = folder.Read("G3XYZDXCountryAllBands.TXT");
    OpenFromMenu("Option5");
    auto* page = app->forms().Find<frmDXEditApp>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "EDIT THE DX AWRD APPLICATION");
    // Save and delete stay disabled until a search finds a line.
    EXPECT_FALSE(page->Command4->isEnabled());
    EXPECT_FALSE(page->Command5->isEnabled());

    Box("Text2")->setText(QStringLiteral("w1a"));
    // The search upper-cases the call box and fills each field at its column width, trailing
    // blanks included.
    Click("frmDXEditApp", "Command3");
    EXPECT_EQ(Box("Text2")->text(), "W1A");
    EXPECT_EQ(Box("Text3")->text(), "W     ");
    EXPECT_EQ(Box("Text4")->text(), "UNITED STATES           ");
    EXPECT_EQ(Box("Text5")->text(), "0001    ");
    EXPECT_EQ(Box("Text6")->text(), "HIRAM       ");
    EXPECT_EQ(Box("Text7")->text(), "06-14-10   ");
    EXPECT_EQ(Box("Text8")->text(), " 80M");
    EXPECT_FALSE(page->Command1->isEnabled());
    EXPECT_TRUE(page->Command4->isEnabled());

    Click("frmDXEditApp", "Command4");
    Settle();
    EXPECT_EQ(Window("frmDXEditApp"), nullptr);
    // Every line is saved upper-cased, the found line carrying the call W1A, while the band file
    // stays byte for byte.
    std::vector<std::string> expected = Application(37);
    for (std::string& l : expected) l = Upper(l);
    expected[9] = "1    W     UNITED STATES           W1A        0001    HIRAM       06-14-10    80M";
    EXPECT_EQ(folder.ReadLines("G3XYZDXCOUNTRY.TXT"), expected);
    EXPECT_EQ(folder.Read("G3XYZDXCountryAllBands.TXT"), before);

    // DELETE FROM FILE on the next opening renumbers, and replaces the output of another letter case.
    std::remove(folder.File("G3XYZDXCOUNTRY.TXT").c_str());
    // An output file already there in another letter case must be overwritten rather than joined
    // by a second file.
    folder.Write("G3XYZDxCountry.txt", "old\r\n");
    OpenFromMenu("Option5");
    Box("Text2")->setText(QStringLiteral("K3ABC"));
    Click("frmDXEditApp", "Command3");
    // K3ABC is the third country; deleting it leaves 9 + 36 = 45 lines numbered 1 to 36.
    Click("frmDXEditApp", "Command5");
    Settle();
    EXPECT_EQ(Window("frmDXEditApp"), nullptr);
    const auto written = folder.ReadLines("G3XYZDxCountry.txt");
    ASSERT_EQ(written.size(), 45u);
    std::vector<std::string> numbers;
    for (int i = 1; i <= 36; ++i) numbers.push_back(std::to_string(i));
    EXPECT_EQ(Numbers(written), numbers);
    int copies = 0;
    // Names equal to the output name when upper-cased; exactly one must exist.
    for (const std::string& name : testkit::FolderNames(folder.Path())) copies += Upper(name) == "G3XYZDXCOUNTRY.TXT";
    EXPECT_EQ(copies, 1);
}

// SAVE CHANGES writes the line only when its date, trimmed, names a day as MM-DD-YY (of 20YY).
TEST_F(DxApplicationPages, EditorRefusesADateThatIsNoDay)
{
    const std::string before = folder.Read("G3XYZDXCountryAllBands.TXT");
    OpenFromMenu("Option5");
    QWidget* page = Window("frmDXEditApp");
    Box("Text2")->setText(QStringLiteral("w1a"));
    Click("frmDXEditApp", "Command3");
    const std::vector<std::string> names = testkit::FolderNames(folder.Path());
    // A one-digit month, February 30, month 13, a one-digit year, February 29 of 2013, a
    // four-digit year and an empty date each fail.
    for (const char* date : {"5-20-15", "02-30-15", "13-01-15", "05-20-1", "02-29-13", "06-14-2010", ""}) {
        SCOPED_TRACE(date);
        scripted.messages->shown.clear();
        Box("Text7")->clear();
        QTest::keyClicks(Box("Text7"), QString::fromLatin1(date));
        Click("frmDXEditApp", "Command4");
        // The message quotes the typed text; the page stays open, focus returns to the date box,
        // no file appears and the band file is unchanged.
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("DATE: \"%1\" is no date. Type it as MM-DD-YY.\n\nNothing was saved.").arg(date)});
        ASSERT_EQ(Window("frmDXEditApp"), page);
        EXPECT_EQ(page->focusWidget(), Box("Text7"));
        EXPECT_EQ(testkit::FolderNames(folder.Path()), names);
        EXPECT_EQ(folder.Read("G3XYZDXCountryAllBands.TXT"), before);
    }
    scripted.messages->shown.clear();
    Box("Text7")->clear();
    // The trailing blank is trimmed and 2012 is a leap year, so the line is saved with its date in
    // the 11-column field at 67.
    QTest::keyClicks(Box("Text7"), QStringLiteral("02-29-12 "));
    Click("frmDXEditApp", "Command4");
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    EXPECT_EQ(Col(folder.ReadLines("G3XYZDXCOUNTRY.TXT").at(9), 67, 11), "02-29-12   ");
}

TEST_F(DxApplicationPages, EditorChangesNothingWithoutAFoundLine)
{
    OpenFromMenu("Option5");
    // Searching with an empty call box gives a message; processEvents lets the focus move back to
    // the call box.
    Click("frmDXEditApp", "Command3");
    EXPECT_EQ(scripted.messages->Last(), "   A CALL MUST BE ENTERED FIRST    ");
    QCoreApplication::processEvents();
    EXPECT_EQ(Window("frmDXEditApp")->focusWidget(), Box("Text2"));

    Box("Text2")->setText(QStringLiteral("w1a"));
    Click("frmDXEditApp", "Command3");
    // A failed search after a found one reports it in the country box and disables save and delete
    // again, so the earlier line cannot be written.
    Box("Text2")->setText(QStringLiteral("W9ZZZ"));
    Click("frmDXEditApp", "Command3");
    EXPECT_EQ(Box("Text4")->text(), "  <<<<<<<W9ZZZ IS NOT IN FILE >>>>>>");
    EXPECT_FALSE(Control<QPushButton>("frmDXEditApp", "Command4")->isEnabled());
    EXPECT_FALSE(Control<QPushButton>("frmDXEditApp", "Command5")->isEnabled());
    EXPECT_FALSE(folder.Exists("G3XYZDXCOUNTRY.TXT"));

    // A missing or empty file: said, and nothing to find.
    Click("frmDXEditApp", "Command2");
    Settle();
    // A missing 160M file and an empty 2M file give the same message, and a search in either finds
    // nothing to save.
    for (const char* band : {"160M", "2M"}) {
        if (std::string(band) == "2M") folder.Write("G3XYZDXCountry2M.TXT", "");
        scripted.messages->shown.clear();
        m().SelectedBand = band;
        app->forms().Show<frmDXEditApp>();
        EXPECT_EQ(scripted.messages->Texts(), QStringList{QStringLiteral("THIS FILE HAS NOT YET BEEN CREATED")}) << band;
        Box("Text2")->setText(QStringLiteral("W1AW"));
        Click("frmDXEditApp", "Command3");
        EXPECT_FALSE(Control<QPushButton>("frmDXEditApp", "Command4")->isEnabled());
        Click("frmDXEditApp", "Command2");
        Settle();
    }
}

}  // namespace
