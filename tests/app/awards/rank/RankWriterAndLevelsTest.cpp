/*
 * Drives the Halvern application writer and the Dessane and Halvern level pages through the app
 * fixture. Each test writes ZELK.CFG and member files into a temporary folder, sets the model's
 * BandIndex and shows the page by name. It then fills boxes and clicks buttons, and checks the
 * files written, the labels and boxes, and the scripted messages. Writer tests cover default and
 * typed paths, band changes after opening, date box checks, finished applications and failing
 * reads. Level tests cover the status read by Option1, which enables Option2, and the add runs
 * that grow, sort and renumber the selected file.
 */
#include "RankFixture.h"
#include "RankReference.h"
#include "App.h"
#include "store/Files.h"
#include "store/Text.h"
#include "platform/Page.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <filesystem>

using namespace zelk;
using namespace zelk::rankfixture;
using testkit::MemberLineOf;

namespace {

// Object name used both to show the writer and to find its controls.
constexpr const char* Writer = "frmCreateHalvernTextFile";

class HalvernWriter : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // Each writer test starts from the standard configuration and one member, K1ABC 0123D,
        // with 160M, 80M and 40M dates 07-31-13, 08-01-13 and 09-01-13 and a Dessane date of
        // 01-01-13.
        folder.WriteLines("ZELK.CFG", ConfigLines());
        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "0123D", .name = "JOHN", .state = "ONTARIO",
                                                         .bands = {{B160, "073113"}, {B80, "080113"}, {B40, "090113"}},
                                                         .dessane = "010113"})});
    }
    void OpenWriter(int band)
    {
        // BandIndex 1 selects all bands; other values select one band.
        app->M().BandIndex = band;
        app->forms().Show(QString::fromLatin1(Writer));
    }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>(Writer, name); }
    QString LabelText(const char* name) { return Control<QLabel>(Writer, name)->text(); }
};

TEST_F(HalvernWriter, WritesTheApplicationWithItsWarning)
{
    OpenWriter(1);
    QWidget* w = Window(Writer);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "Halvern Application");
    EXPECT_EQ(Control<QLabel>(Writer, "Label1")->text(), "CREATE A HALVERN TEXT-FILE");
    EXPECT_EQ(Control<QLabel>(Writer, "Label10")->text(), "DATE OF UR DESSANEX8:");
    EXPECT_EQ(Box("Text2")->text(), "JOHN SMITH");
    EXPECT_EQ(Box("Text7")->text(), "ALL BANDS");
    const std::string path = folder.File("K1ABC-HALVERN.TXT");
    EXPECT_EQ(Box("Text1")->text().toStdString(), path);
    EXPECT_EQ(LabelText("Label8").toStdString(), "(" + path + ")");
    EXPECT_EQ(LabelText("Label7").toStdString(),
              "This will create an e-mailable text-file named K1ABC-HALVERN.TXT from the qsos recorded in this program.  "
              "This is your standard HALVERN application.  The file is located in the ZELK Folder at:");

    // With date box 06-01-2013 the floor is 2013-08-01, so the 160M date 07-31-13 is passed over
    // and the single entry is the 80M contact. The lowercase, padded callsign is trimmed and
    // uppercased.
    Box("Text6")->setText("06-01-2013");
    Box("Text3")->setText("  k1abc");
    Click(Writer, "Command3");
    EXPECT_EQ(Box("Text3")->text(), "K1ABC");
    const auto lines = folder.ReadLines("K1ABC-HALVERN.TXT");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], std::string(17, ' ') + "ZELK HALVERN All Bands Award Application ");
    EXPECT_EQ(lines[8], "1      2013-08-01   K1ABC         0123D    JOHN         ONTARIO      80  ");
    EXPECT_EQ(lines[2], "   Name: JOHN SMITH    Call: K1ABC    ZELK#: 1234   DessaneX8-Date: ");  // as configured
    // One entry is fewer than 200, so the writer warns, though it still writes the file.
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{"THERE ARE LESS THAT 200 QSOs IN YOUR APPLICATION - DO NOT SEND IT IN YET!"});
    EXPECT_EQ(LabelText("Label8").toStdString(), "    Created:  " + path);
    EXPECT_EQ(LabelText("Label9"), "Done.....Click EXIT");
}

TEST_F(HalvernWriter, OneBandReadsTheJoinDateWhenItActsAndFollowsTheBand)
{
    OpenWriter(1);
    std::vector<std::string> config = ConfigLines();
    // The join date at index 8 of the configuration and the band change are both made after the
    // page opened, and the click still uses them.
    config[8] = "01-01-2012";
    folder.WriteLines("ZELK.CFG", config);
    app->M().BandIndex = 4;
    Box("Text6")->setText("06-01-2013");
    Click(Writer, "Command3");
    EXPECT_EQ(Box("Text7")->text(), "HALVERN 40M");
    EXPECT_TRUE(Box("Text1")->text().endsWith("K1ABC-HALVERN40.TXT"));
    const auto lines = folder.ReadLines("K1ABC-HALVERN40.TXT");
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], std::string(17, ' ') + "ZELK HALVERN 40M Award Application ");
    // One band writes a two-character state, ON, where all bands wrote ONTARIO; the file name
    // gains the band, and no all-bands file appears.
    EXPECT_EQ(lines[8], "1      2013-09-01   K1ABC         0123D    JOHN         ON           40  ");
    EXPECT_FALSE(folder.Exists("K1ABC-HALVERN.TXT"));

    // A typed path stays when the band changes again.
    Box("Text1")->setText(QString::fromStdString(folder.File("mine.txt")));
    app->M().BandIndex = 3;
    Click(Writer, "Command3");
    EXPECT_EQ(Box("Text7")->text(), "HALVERN 80M");
    EXPECT_EQ(folder.ReadLines("mine.txt")[0], std::string(17, ' ') + "ZELK HALVERN 80M Award Application ");
}

TEST_F(HalvernWriter, TheBandFollowsWithTheCallsignReadOnOpening)
{
    OpenWriter(1);
    // The configuration turns unreadable (a folder in its place) after the writer opened.
    std::remove(folder.File("ZELK.CFG").c_str());
    ASSERT_TRUE(std::filesystem::create_directory(folder.File("ZELK.CFG")));
    app->M().BandIndex = 4;
    Box("Text6")->setText("06-01-2013");
    Click(Writer, "Command3");
    // The title and default path still follow the new band, using the callsign read when the page
    // opened. The write fails on the unreadable configuration and leaves no file.
    EXPECT_EQ(Box("Text7")->text(), "HALVERN 40M");
    EXPECT_EQ(Box("Text1")->text().toStdString(), folder.File("K1ABC-HALVERN40.TXT"));
    EXPECT_TRUE(scripted.messages->Last().endsWith("No application file was written."));
    EXPECT_FALSE(folder.Exists("K1ABC-HALVERN40.TXT"));
}

TEST_F(HalvernWriter, RefusesABadDateBoxAndAFinishedApplication)
{
    OpenWriter(1);
    // Each form is rejected: single-digit fields, year first, month 13, and a non-digit in the
    // year.
    for (const char* box : {"6-1-2013", "2014-01-05", "13-01-2013", "06-01-20x3"}) {
        Box("Text6")->setText(box);
        Click(Writer, "Command3");
        EXPECT_EQ(scripted.messages->Last(), " There must be a valid date in the  'DATE OF UR DessaneX8'  date box! ") << box;
        EXPECT_FALSE(folder.Exists("K1ABC-HALVERN.TXT")) << box;
    }
    EXPECT_EQ(Window(Writer)->focusWidget(), Control<QWidget>(Writer, "Command1"));

    // A heading with a comma-separated address and 200 entries counts as finished: the writer
    // refuses, leaves the file byte for byte, and closes once events are processed.
    std::vector<std::string> finished = HalvernHeading("All Bands");
    finished[3] = "        Address: 1 MAIN ST, TOWN, ST, 12345";
    for (int k = 1; k <= 200; ++k) finished.push_back(EntryLine(k, "2013-09-01", "W1A", "0100D", "X", "ON", "20"));
    folder.WriteLines("K1ABC-HALVERN.TXT", finished);
    const std::string before = folder.Read("K1ABC-HALVERN.TXT");
    Box("Text6")->setText("06-01-2013");
    Click(Writer, "Command3");
    EXPECT_EQ(scripted.messages->Last(), "THIS FILE HAS ALREADY BEEN CREATED!");
    EXPECT_EQ(folder.Read("K1ABC-HALVERN.TXT"), before);
    Settle();
    EXPECT_EQ(Window(Writer), nullptr);

    // 198 entries under an address with commas: not finished, written anew.
    finished.resize(8 + 198);
    folder.WriteLines("K1ABC-HALVERN.TXT", finished);
    OpenWriter(1);
    Box("Text6")->setText("06-01-2013");
    Click(Writer, "Command3");
    // The file is rewritten with the heading and K1ABC's one entry.
    EXPECT_EQ(folder.ReadLines("K1ABC-HALVERN.TXT").size(), 9u);
}

TEST_F(HalvernWriter, FailuresSayWhyAndLeaveTheFile)
{
    // Without a configuration, the callsign and date boxes open empty.
    std::remove(folder.File("ZELK.CFG").c_str());
    OpenWriter(1);
    EXPECT_EQ(Box("Text3")->text(), "");
    EXPECT_EQ(Box("Text6")->text(), "");
    Box("Text6")->setText("06-01-2013");
    // A path into a missing folder is reported by name, and no Done status appears.
    Box("Text1")->setText(QString::fromStdString(folder.File("no such folder/x.txt")));
    Click(Writer, "Command3");
    EXPECT_TRUE(scripted.messages->Last().contains("no such folder/x.txt"));
    EXPECT_TRUE(LabelText("Label9").isEmpty());

    folder.WriteLines("old.txt", {"old"});
    Box("Text1")->setText(QString::fromStdString(folder.File("old.txt")));
    // With ZELKDB5.TXT holding 20001 lines of "9", the failure names that file and the existing
    // output keeps its content, CRLF line end included.
    folder.WriteLines("ZELKDB5.TXT", std::vector<std::string>(20001, "9"));
    Click(Writer, "Command3");
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB5.TXT"));
    EXPECT_EQ(folder.Read("old.txt"), "old\r\n");
}

constexpr const char* DessLevels = "frmDessLevels";
constexpr const char* HalvernLevels = "frmHalvernLevels";

class LevelPages : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        std::vector<std::string> config = ConfigLines();
        config[4] = "01-01-2010";
        folder.WriteLines("ZELK.CFG", config);
    }
    void OpenLevels(const char* page, int band)
    {
        app->M().BandIndex = band;
        app->forms().Show(QString::fromLatin1(page));
    }
    QString Box(const char* page, const char* name) { return Control<QLineEdit>(page, name)->text(); }
    QString LabelText(const char* page, const char* name) { return Control<QLabel>(page, name)->text(); }
    QListWidget* List(const char* page) { return Control<QListWidget>(page, "List1"); }
};

// Builds a Dessane application with 2012 dates, so every newer contact sorts after them. Entry 7
// has number 0123V, which matches member 0123D in the add run test and blocks it. Bare numbered
// slots follow when requested.
std::vector<std::string> FirstDessane(int entries, int bare = 0)
{
    std::vector<std::string> filled;
    for (int k = 1; k <= entries; ++k) {
        char date[16];
        std::snprintf(date, sizeof date, "2012-%02d-%02d", 1 + (k % 12), 1 + (k % 28));
        filled.push_back(EntryLine(k, date, "KX" + std::to_string(k), k == 7 ? "0123V" : std::to_string(900 + k) + "V",
                                   "OLD", "TX", "20"));
    }
    std::vector<std::string> lines = DessaneHeading("All Bands");
    lines.insert(lines.end(), filled.begin(), filled.end());
    for (int k = entries + 1; k <= entries + bare; ++k) lines.push_back(std::to_string(k));
    return lines;
}

TEST_F(LevelPages, OpenOnTheRowOfTheBandWithTheirCaptions)
{
    // Band 11 opens on row 3, the 60M file; Option2 stays disabled until a status has been read,
    // and the boxes hold a single space.
    OpenLevels(DessLevels, 11);
    QWidget* page = Window(DessLevels);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "ADD NEW  V  AND  D  QSOS TO THE DESSANE FILE");
    EXPECT_EQ(LabelText(DessLevels, "Label1"), "Additional  Dessane  Levels");
    EXPECT_EQ(List(DessLevels)->count(), 13);
    EXPECT_EQ(List(DessLevels)->currentRow(), 3);
    EXPECT_EQ(LabelText(DessLevels, "Label10"), "File Selected: DESSANE60.TXT");
    EXPECT_FALSE(Control<QWidget>(DessLevels, "Option2")->isEnabled());
    EXPECT_FALSE(Control<QWidget>(DessLevels, "Label4")->isEnabled());
    for (const char* box : {"Text1", "Text2", "Text3"}) EXPECT_EQ(Box(DessLevels, box), " ");
    List(DessLevels)->setCurrentRow(11);
    EXPECT_EQ(LabelText(DessLevels, "Label10"), "File Selected: DESSANE6.TXT");
    EXPECT_EQ(List(DessLevels)->currentItem()->text().toStdString(), folder.File("K1ABC-DESSANE6.TXT"));

    OpenLevels(HalvernLevels, 1);
    page = Window(HalvernLevels);
    EXPECT_EQ(page->windowTitle(), "Halvern Award Levels");
    EXPECT_EQ(page->width(), Px(12000));
    EXPECT_EQ(LabelText(HalvernLevels, "Label1"), "Additonal  Halvern  Levels");
    EXPECT_EQ(Control<QAbstractButton>(HalvernLevels, "Option2")->text(),
              "CHECK DATABASE FOR NEW  D  QSOS -  ADD QUALIFIED QSOS TO THE HALVERN FILE");
    EXPECT_EQ(LabelText(HalvernLevels, "Label10"), "File Selected: HALVERN.TXT");
    List(HalvernLevels)->setCurrentRow(12);
    EXPECT_EQ(LabelText(HalvernLevels, "Label10"), "File Selected: HALVERN2.TXT");
    // Every control placed directly on each page must lie inside that page's rectangle.
    for (const char* p : {DessLevels, HalvernLevels}) {
        auto controls = Window(p)->findChildren<QWidget*>();
        for (auto* c : controls) {
            if (c->parentWidget() == Window(p)) {
                EXPECT_TRUE(Window(p)->rect().contains(c->geometry())) << p << " " << c->objectName().toStdString();
            }
        }
    }
}

TEST_F(LevelPages, StatusShowsEntriesAndLevelAndAMissingFileSaysHowToCreateIt)
{
    OpenLevels(DessLevels, 1);
    // Bare slots are not counted: 52 entries plus 3 bare slots read as 52 with no level, while 55
    // entries give DESSANE.
    const std::tuple<std::vector<std::string>, const char*, const char*> cases[] = {
        {FirstDessane(55), " 55", "DESSANE"},
        {FirstDessane(52, 3), " 52", "NONE"},
    };
    for (const auto& [lines, entries, level] : cases) {
        folder.WriteLines("K1ABC-DESSANE.TXT", lines);
        Click(DessLevels, "Option1");
        EXPECT_EQ(Box(DessLevels, "Text1"), entries);
        EXPECT_EQ(Box(DessLevels, "Text2"), level);
    }
    EXPECT_TRUE(Control<QWidget>(DessLevels, "Option2")->isEnabled());
    EXPECT_EQ(Window(DessLevels)->focusWidget(), Control<QWidget>(DessLevels, "Command1"));

    // Once the file is gone, the status click explains how to create it and clears the three
    // boxes.
    std::remove(folder.File("K1ABC-DESSANE.TXT").c_str());
    Click(DessLevels, "Option1");
    EXPECT_EQ(scripted.messages->Last(),
              "This file has not yet been created     -    You must first create the file using:                      "
              "DESSANE APPLICATION TEXT-FILE (1st)   on the Dessane Page.");
    for (const char* box : {"Text1", "Text2", "Text3"}) EXPECT_EQ(Box(DessLevels, box), "");

    OpenLevels(HalvernLevels, 1);
    // RandomApplication with seed 3 is saved as the Halvern file: 205 entries reach HALVERN, and
    // 2000 reach HALVERNX10, which the label calls the last level.
    std::vector<std::string> halvern = reference::RandomApplication(3, 205);
    folder.WriteLines("K1ABC-HALVERN.TXT", halvern);
    Click(HalvernLevels, "Option1");
    EXPECT_EQ(Box(HalvernLevels, "Text1"), " 205");
    EXPECT_EQ(Box(HalvernLevels, "Text2"), "HALVERN");
    halvern = reference::RandomApplication(3, 2000);
    folder.WriteLines("K1ABC-HALVERN.TXT", halvern);
    Click(HalvernLevels, "Option1");
    EXPECT_EQ(Box(HalvernLevels, "Text2"), "HALVERNX10");
    EXPECT_EQ(LabelText(HalvernLevels, "Label7"), "HALVERNX10 IS THE LAST HALVERNx AWARD");

    // Cut to 199 entries, the file has no level; Option2 then refuses the add run and leaves the
    // file unchanged.
    halvern.resize(8 + 199);
    folder.WriteLines("K1ABC-HALVERN.TXT", halvern);
    const std::string before = folder.Read("K1ABC-HALVERN.TXT");
    Click(HalvernLevels, "Option1");
    EXPECT_EQ(Box(HalvernLevels, "Text1"), " 199");
    EXPECT_EQ(Box(HalvernLevels, "Text2"), "NONE");
    Click(HalvernLevels, "Option2");
    EXPECT_EQ(scripted.messages->Last(),
              "YOU HAVE NOT COMPLETED THIS FIRST HALVERN APPLICATION  -  RETURN TO THE HALVERN PAGE AND CREATE THIS "
              "HALVERN FILE AGAIN TO ADD ANY NEW QSOS.");
    EXPECT_EQ(folder.Read("K1ABC-HALVERN.TXT"), before);
}

TEST_F(LevelPages, AddRunGrowsTheSelectedFileOnceSortedAndRenumbered)
{
    // K1OLD shares key 0123 with entry 7 and is skipped. W1NEW's 20M date 02-01-14 is not before
    // its Valdorian date 01-01-14, so it is added. W1TWICE's 456D gives key 0456 again and is
    // skipped, so 55 entries become 56 and the file has 64 lines.
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1OLD", .number = "0123D", .name = "OLD", .state = "TX",
                                                     .bands = {{B20, "030114"}}, .valdorian = "010110"})});
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1NEW", .number = "0456V", .name = "NEW", .state = "MAINE",
                                                     .bands = {{B20, "020114"}}, .valdorian = "010114"}),
                                      MemberLineOf({.call = "W1TWICE", .number = "456D", .name = "NEW", .state = "MAINE",
                                                     .bands = {{B20, "020114"}}, .valdorian = "010114"})});
    folder.WriteLines("K1ABC-DESSANE.TXT", FirstDessane(55));
    OpenLevels(DessLevels, 1);
    Click(DessLevels, "Option1");
    Click(DessLevels, "Option2");
    const auto lines = folder.ReadLines("K1ABC-DESSANE.TXT");
    ASSERT_EQ(lines.size(), 64u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 8), DessaneHeading("All Bands"));
    // Numbers run from 1 to 56 in order, and the dates at offset 7 never decrease.
    for (std::size_t i = 8; i < lines.size(); ++i) {
        EXPECT_EQ(Trim(lines[i].substr(0, 4)), std::to_string(i - 7));
        if (i > 8) {
            EXPECT_LE(lines[i - 1].substr(7, 10), lines[i].substr(7, 10));
        }
    }
    // The new 2014 contact sorts after all the 2012 entries, so it comes last.
    EXPECT_EQ(lines[63], EntryLine(56, "2014-02-01", "W1NEW", "0456V", "NEW", "MA", "20"));
    EXPECT_EQ(Box(DessLevels, "Text1"), " 56");
    EXPECT_EQ(Box(DessLevels, "Text2"), "DESSANE");
    EXPECT_EQ(Box(DessLevels, "Text3"), " 1");
    EXPECT_EQ(LabelText(DessLevels, "Label7"), " ");

    // A second run finds every member already listed and leaves the file as it was.
    Click(DessLevels, "Option2");
    EXPECT_EQ(folder.ReadLines("K1ABC-DESSANE.TXT"), lines);
    EXPECT_EQ(Box(DessLevels, "Text3"), " 0");

    // A first application with bare slots loses them; the row's band, not BandIndex, picks the contacts.
    folder.WriteLines("K1ABC-DESSANE20.TXT", FirstDessane(50, 5));
    folder.WriteLines("K1ABC-DESSANE40.TXT", FirstDessane(50, 5));
    // BandIndex 6 is set, but the selected row decides the band.
    app->M().BandIndex = 6;
    List(DessLevels)->setCurrentRow(4);  // 40M
    Click(DessLevels, "Option2");
    // The 40M file loses its five bare slots and gains nothing, since the new contacts are on 20M:
    // 8 plus 50 lines.
    EXPECT_EQ(folder.ReadLines("K1ABC-DESSANE40.TXT").size(), 58u);
    EXPECT_EQ(Box(DessLevels, "Text3"), " 0");
    List(DessLevels)->setCurrentRow(6);  // 20M
    Click(DessLevels, "Option2");
    const auto twenty = folder.ReadLines("K1ABC-DESSANE20.TXT");
    // The 20M file also drops its bare slots and gains W1NEW as entry 51.
    ASSERT_EQ(twenty.size(), 59u);
    EXPECT_EQ(twenty[58].substr(0, 4), "51  ");
    EXPECT_EQ(Box(DessLevels, "Text3"), " 1");
}

TEST_F(LevelPages, HalvernAddRunReachesANewLevelAndNamesAnUnreadableMemberFile)
{
    // Starting from 399 Halvern entries dated 2014-01-01 with numbers 3001D to 3399D, the add run
    // takes three contacts from the fixture club, reaching 402 entries and the HALVERNX2 level.
    WriteThirdRankClub(folder);
    std::vector<std::string> lines = HalvernHeading("All Bands");
    for (int k = 1; k <= 399; ++k)
        lines.push_back(EntryLine(k, "2014-01-01", "KZ" + std::to_string(k), std::to_string(3000 + k) + "D", "OLD", "TX", "20"));
    folder.WriteLines("K1ABC-HALVERN.TXT", lines);
    OpenLevels(HalvernLevels, 1);
    Click(HalvernLevels, "Option1");
    ASSERT_EQ(Box(HalvernLevels, "Text2"), "HALVERN");
    Click(HalvernLevels, "Option2");
    EXPECT_EQ(Box(HalvernLevels, "Text1"), " 402");
    EXPECT_EQ(Box(HalvernLevels, "Text2"), "HALVERNX2");
    EXPECT_EQ(Box(HalvernLevels, "Text3"), " 3");
    EXPECT_EQ(LabelText(HalvernLevels, "Label7"), "A NEW HALVERN LEVEL HAS BEEN REACHED");
    const auto grown = folder.ReadLines("K1ABC-HALVERN.TXT");
    // Sorted by callsign, K5HH's 80M contact on 2013-08-01 lands second.
    EXPECT_EQ(grown[9], EntryLine(2, "2013-08-01", "K5HH", "0800H", "HANK", "TX", "80"));

    const std::string before = folder.Read("K1ABC-HALVERN.TXT");
    // With ZELKDB3.TXT made of 20001 lines of "N", the next run names that file and leaves both
    // the file and the entry count as they were.
    folder.WriteLines("ZELKDB3.TXT", std::vector<std::string>(20001, "N"));
    Click(HalvernLevels, "Option2");
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB3.TXT"));
    EXPECT_EQ(folder.Read("K1ABC-HALVERN.TXT"), before);
    EXPECT_EQ(Box(HalvernLevels, "Text1"), " 402");
}

}  // namespace
