/*
 * Drives the import pages through testkit::AppFixture. These are the list menu frmSelectLists,
 * opened from the main window, the five list readers, the file finder that fills a reader's path
 * box, and the downloader started from the menu. Tests find windows and controls by form and
 * control name, press buttons with Click, and call Settle before checking which windows are open.
 * They read back what the scripted services recorded: programs the launcher started and messages
 * shown. Member files and lists are written into the fixture's folder before a reader's Command2
 * runs its import, so each test checks both the page texts and the resulting files.
 */
#include "store/MemberLine.h"
#include "store/Text.h"
#include "platform/ProgramStyle.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

class RosterPages : public testkit::AppFixture {
protected:
    // The menu, opened from the main window.
    void OpenMenu()
    {
        // The main window's Command13 opens the menu and closes the main window.
        app->Start();
        auto* button = Control<QPushButton>("frmZELKStart", "Command13");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        button->click();
        Settle();
        ASSERT_NE(Window("frmSelectLists"), nullptr);
        ASSERT_EQ(Window("frmZELKStart"), nullptr);
    }
    QString Text(const char* page, const char* name) { return Control<QLabel>(page, name)->text(); }
    // "-" marks a missing file, so an absent file is compared as well as the contents of the
    // others.
    std::vector<std::string> Files()
    {
        std::vector<std::string> out;
        for (int n = 1; n <= 5; ++n) out.push_back(folder.Exists(MemberFileName(n)) ? folder.Read(MemberFileName(n)) : "-");
        return out;
    }
    // A shell script that exits 0; when executable is false, the owner can only read it.
    void MakeDownloader(const std::string& name, bool executable = true)
    {
        folder.Write(name, "#!/bin/sh\nexit 0\n");
        std::filesystem::permissions(folder.File(name),
                                     executable ? std::filesystem::perms::owner_all : std::filesystem::perms::owner_read);
    }
};

TEST_F(RosterPages, TheMenuStartsTheDownloaderAndStaysOpen)
{
    MakeDownloader("diveriz.exe");
    OpenMenu();
    QWidget* menu = Window("frmSelectLists");
    EXPECT_EQ(menu->windowTitle(), "SELECT ZELK LIST TO READ");
    EXPECT_EQ(Text("frmSelectLists", "Label1"), "Update ZELK data files");
    EXPECT_EQ(Control<QRadioButton>("frmSelectLists", "Option3")->text(), "Download and Save all of the text files");
    // RGB 0xFF0000, red.
    EXPECT_EQ(ForeColor(Control<QLabel>("frmSelectLists", "Label6")), 0xFF0000u);

    // Two clicks show that the option can start the downloader again.
    for (int i = 0; i < 2; ++i) Click("frmSelectLists", "Option3");
    ASSERT_EQ(scripted.launcher->started.size(), 2u);
    // Both starts use the file in the program folder, with that folder as the working folder.
    for (const auto& s : scripted.launcher->started) {
        EXPECT_EQ(s.program.toStdString(), folder.File("diveriz.exe"));
        EXPECT_EQ(s.workingFolder.toStdString(), folder.Path());
    }
    EXPECT_TRUE(scripted.messages->shown.empty());
    Settle();
    EXPECT_NE(Window("frmSelectLists"), nullptr);
    // After the clicks no option is left checked.
    for (const char* o : {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6"})
        EXPECT_FALSE(Control<QRadioButton>("frmSelectLists", o)->isChecked()) << o;

    // Esc acts as EXIT.
    QTest::keyClick(menu, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmSelectLists"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
}

TEST_F(RosterPages, AMissingOrUnstartableDownloaderIsNamed)
{
    OpenMenu();
    Click("frmSelectLists", "Option3");
    // With no downloader present, the message names it in capitals.
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("DIVERIZ.EXE"));
    // The file now exists but cannot be executed, so the message names its full path.
    MakeDownloader("DIVERIZ.EXE", false);
    Click("frmSelectLists", "Option3");
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.File("DIVERIZ.EXE"))));
    MakeDownloader("DIVERIZ.EXE");
    // When the launcher refuses, its error text is shown and no start is recorded.
    scripted.launcher->fail = true;
    Click("frmSelectLists", "Option3");
    ASSERT_EQ(scripted.messages->shown.size(), 3u);
    EXPECT_TRUE(scripted.messages->Last().contains("scripted failure"));
    EXPECT_TRUE(scripted.launcher->started.empty());
    Settle();
    // None of these failures closes the menu.
    EXPECT_NE(Window("frmSelectLists"), nullptr);
}

TEST_F(RosterPages, TheDataReaderAddsMembersAndReturnsToTheMainWindow)
{
    OpenMenu();
    // Option5 closes the menu and opens the data reader.
    Click("frmSelectLists", "Option5");
    Settle();
    EXPECT_EQ(Window("frmSelectLists"), nullptr);
    QWidget* page = Window("frmTextFileReader");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "READ ZELK.TXT - ADD NEW MEMBERS TO DATABASE");
    // The default list is zelkdata.txt in the program folder, shown in both the path box and
    // Label10.
    const QString defaultPath = QString::fromStdString(folder.Path() + "/zelkdata.txt");
    EXPECT_EQ(Control<QLineEdit>("frmTextFileReader", "Text1")->text(), defaultPath);
    EXPECT_EQ(Text("frmTextFileReader", "Label10"), defaultPath);
    EXPECT_EQ(Control<QLineEdit>("frmTextFileReader", "Text3")->text(),
              "https://zelk.example.org/membership_data/software/zelkdata.txt");
    EXPECT_EQ(Text("frmTextFileReader", "Label3"), "Next save ZELKDATAT.TXT into the ZELK Folder at:");

    // A missing list: named, and no member file touched.
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K9OLD"})});
    const auto before = Files();
    // Command2 runs the import.
    Click("frmTextFileReader", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains(defaultPath));
    EXPECT_EQ(Files(), before);

    // The list saved as the pages name it, in capitals, is found.
    folder.Write("ZELKDATA.TXT", "123|K1ABC|John|Boston|MA||||05-JAN-2009|10-FEB-2010|31-dec-12||\r\n");
    Click("frmTextFileReader", "Command2");
    EXPECT_EQ(Text("frmTextFileReader", "Label5"), "DONE. . . .  1 MBRS ADDED. Click EXIT");
    EXPECT_EQ(Text("frmTextFileReader", "Label6"), " ");
    EXPECT_EQ(Text("frmTextFileReader", "Label9"), "  ");
    const auto lines = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(lines.size(), 2u);
    // K1ABC is appended to ZELKDB2.TXT with the letter D from its Dessane date.
    EXPECT_EQ(Col(lines[1], 1, 17), "K1ABC      0123D ");

    // Command4 opens frmFileConverter while the reader stays open.
    Click("frmTextFileReader", "Command4");
    Settle();
    EXPECT_NE(Window("frmFileConverter"), nullptr);
    EXPECT_NE(Window("frmTextFileReader"), nullptr);

    // Command1 goes back to the main window, not to the menu as the other readers do.
    Click("frmTextFileReader", "Command1");
    Settle();
    EXPECT_EQ(Window("frmTextFileReader"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(Window("frmSelectLists"), nullptr);
}

TEST_F(RosterPages, SearchDeliversIntoTheDataReadersPathBox)
{
    folder.Write("mylist.txt", "x");
    app->forms().Show(QStringLiteral("frmTextFileReader"));
    Click("frmTextFileReader", "Command3");
    Settle();
    ASSERT_NE(Window("frmFileFinder"), nullptr);
    // The finder's Label6 holds the chosen path, and its Command1 hands that path to the reader's
    // Text1.
    Control<QLabel>("frmFileFinder", "Label6")->setText(QString::fromStdString(folder.File("mylist.txt")));
    Click("frmFileFinder", "Command1");
    Settle();
    EXPECT_EQ(Control<QLineEdit>("frmTextFileReader", "Text1")->text().toStdString(), folder.File("mylist.txt"));
}

}  // namespace

namespace {

TEST_F(RosterPages, EveryReaderOpensFromTheMenuAndReturnsToIt)
{
    // Option5 is left out because its reader exits to the main window.
    const std::pair<const char*, const char*> readers[] = {{"Option1", "frmZelkListReader"},
                                                           {"Option2", "frmTextValdReader"},
                                                           {"Option4", "frmTextDessReader"},
                                                           {"Option6", "frmHalvernReadList"}};
    OpenMenu();
    for (auto [option, page] : readers) {
        ASSERT_TRUE(Control<QRadioButton>("frmSelectLists", option)->isEnabled()) << option;
        Click("frmSelectLists", option);
        Settle();
        EXPECT_EQ(Window("frmSelectLists"), nullptr) << option;
        ASSERT_NE(Window(page), nullptr) << page;
        // Each reader's Command1 brings back the menu, from which the next option is clicked.
        Click(page, "Command1");
        Settle();
        EXPECT_EQ(Window(page), nullptr) << page;
        ASSERT_NE(Window("frmSelectLists"), nullptr) << page;
    }
}

TEST_F(RosterPages, SearchDeliversIntoEachReadersOwnPathBox)
{
    folder.Write("picked.txt", "x");
    const std::pair<const char*, const char*> readers[] = {{"frmZelkListReader", "Text1"},
                                                           {"frmTextValdReader", "Text2"},
                                                           {"frmTextDessReader", "Text2"},
                                                           {"frmHalvernReadList", "Text2"}};
    // All four pages are open at once, so the finder must deliver to the page that opened it, not
    // to the last one shown.
    for (auto [page, box] : readers) app->forms().Show(QString::fromLatin1(page));
    for (auto [page, box] : readers) {
        Click(page, "Command3");
        Settle();
        ASSERT_NE(Window("frmFileFinder"), nullptr) << page;
        // Adding the page name makes each delivered path distinct.
        Control<QLabel>("frmFileFinder", "Label6")->setText(QString::fromStdString(folder.File("picked.txt")) + page);
        Click("frmFileFinder", "Command1");
        Settle();
        EXPECT_EQ(Control<QLineEdit>(page, box)->text().toStdString(), folder.File("picked.txt") + page) << page;
    }
    for (auto [page, box] : readers) {
        // On the other three pages Text1 still holds the download address, untouched by the
        // finder.
        if (std::string(page) != readers[0].first) {
            EXPECT_EQ(Control<QLineEdit>(page, "Text1")->text().toStdString().find("https://zelk.example.org/"), 0u) << page;
        }
    }
}

TEST_F(RosterPages, TheRosterListReaderAddsNewMembers)
{
    app->forms().Show(QStringLiteral("frmZelkListReader"));
    QWidget* page = Window("frmZelkListReader");
    EXPECT_EQ(page->windowTitle(), "Read ZELKLIST.TXT");
    // The address in Text3 starts with a blank.
    EXPECT_EQ(Control<QLineEdit>("frmZelkListReader", "Text3")->text(), " https://zelk.example.org/search/zelklist.txt");
    folder.WriteLines("ZELKDB1.TXT", {MemberLineOf({.call = "A1OLD"})});
    folder.Write("zelklist.txt", "zelknr|call|name|city|state|lknr\r\n123V|K1ABC|John|Boston|MA|77\r\n");
    Click("frmZelkListReader", "Command2");
    EXPECT_EQ(Text("frmZelkListReader", "Label5"), "DONE. . . .  1 MBRS ADDED. Click EXIT");
    EXPECT_EQ(folder.ReadLines("ZELKDB2.TXT"),
              std::vector<std::string>{"K1ABC      0123V JOHN      BOSTON                  MA        " + std::string(177, ' ')});
    // ZELKDB1.TXT gets no member but is still rewritten by the run.
    EXPECT_EQ(folder.ReadLines("ZELKDB1.TXT")[0].size(), 244u);  // rewritten
}

TEST_F(RosterPages, TheReadersTellTheLinesThatLostACharacter)
{
    // The data list has a name the files cannot hold, a line with too few bars, and a name with
    // letters stored plain.
    folder.Write("zelkdata.txt", "1|K1ABC|\xE4\xB8\xAD|x||||||||\r\n2|K1SKIP|x\r\n3|K1PLAIN|\xC5\x81ukasz|x||||||||\r\n");
    folder.Write("zelklist.txt", "4|K2ABC|\xE4\xB8\xAD|x|s\r\n5|K2XYZ|n|\xE4\xB8\xAD|s\r\n");
    app->forms().Show(QStringLiteral("frmTextFileReader"));
    Click("frmTextFileReader", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // The data reader's message gives skipped lines with their reason, then lost ones, using
    // "line" for a count of one.
    EXPECT_EQ(scripted.messages->Last(), "1 list line skipped: 1 with too few bars.\n\n1 list line lost a character that "
                                         "the member files cannot hold: it is stored as \"?\".");
    app->forms().Show(QStringLiteral("frmZelkListReader"));
    Click("frmZelkListReader", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    // "lines" for two: K2ABC's name and K2XYZ's city.
    EXPECT_EQ(scripted.messages->Last(), "2 list lines lost a character that the member files cannot hold: it is stored as \"?\".");
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[1], 18, 10), "LUKASZ    ");
}

TEST_F(RosterPages, TheRankDateReadersShowTheirEndTexts)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "1234"})});
    // The note field also carries an X8 date after "*Dx8:".
    folder.Write("dessanelist.txt", "1|K1ABC|x|x|x|x|05-JAN-2008|NOTE *Dx8: 12-MAR-2010\r\n");
    folder.Write("VALDORIANLIST.TXT", "1|K1ABC|x|x|x|x|05-JAN-2008|\r\n2|K1XYZ|x|x|x|x|05-JAN-2008|\r\n");
    folder.Write("halvern.txt", "1|K1ABC|x|x|x|x|1/5/2008|\r\n");

    app->forms().Show(QStringLiteral("frmTextDessReader"));
    EXPECT_EQ(Window("frmTextDessReader")->windowTitle(), "Read DESSANELIST.TXT");
    Click("frmTextDessReader", "Command2");
    EXPECT_EQ(Text("frmTextDessReader", "Label8"), "Done......Click EXIT");
    EXPECT_EQ(Text("frmTextDessReader", "Label9"), " 1");
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[0];
    // The Dessane list raises D on the stored number 1234.
    EXPECT_EQ(Col(line, 12, 6), "1234D ");
    EXPECT_EQ(Get(line, member::DessaneDate), "010508");
    // 05-JAN-2008 becomes 010508 and 12-MAR-2010 becomes 031210.
    EXPECT_EQ(Get(line, member::DessaneX8Date), "031210");
    // Esc does nothing here.
    QTest::keyClick(Window("frmTextDessReader"), Qt::Key_Escape);
    Settle();
    EXPECT_NE(Window("frmTextDessReader"), nullptr);

    app->forms().Show(QStringLiteral("frmTextValdReader"));
    Click("frmTextValdReader", "Command2");
    EXPECT_EQ(Text("frmTextValdReader", "Label5"), "  Done...Click EXIT");
    // Label7 counts both list lines, K1XYZ included although it is no member.
    EXPECT_EQ(Text("frmTextValdReader", "Label7"), " 2");
    // The Valdorian run leaves the D letter in place.
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 12, 6), "1234D ");

    app->forms().Show(QStringLiteral("frmHalvernReadList"));
    Click("frmHalvernReadList", "Command2");
    EXPECT_EQ(Text("frmHalvernReadList", "Label8"), "Done......Click EXIT");
    EXPECT_EQ(Text("frmHalvernReadList", "Label9"), " ");
    // The month/day/year form 1/5/2008 becomes 010508.
    EXPECT_EQ(Get(folder.ReadLines("ZELKDB2.TXT")[0], member::HalvernDate), "010508");

    // A missing list is named and changes nothing; Esc closes the Valdorian page.
    const std::string before = folder.Read("ZELKDB2.TXT");
    // Once the file is removed, the page names the list in lower case as its box does.
    std::remove(folder.File("VALDORIANLIST.TXT").c_str());
    Click("frmTextValdReader", "Command2");
    EXPECT_TRUE(scripted.messages->Last().contains("valdorianlist.txt"));
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    QTest::keyClick(Window("frmTextValdReader"), Qt::Key_Escape);
    Settle();
    // Esc brings back the menu although this page was shown directly.
    EXPECT_EQ(Window("frmTextValdReader"), nullptr);
    EXPECT_NE(Window("frmSelectLists"), nullptr);
}

}  // namespace

namespace {

TEST_F(RosterPages, TheSavePathShowsWholeForALongProgramFolder)
{
    // A deep program folder, so that every save path is long.
    const std::string deep = folder.File("home/a-club-member-with-a-long-name/.local/share/zelk-logbook");
    QDir().mkpath(QString::fromStdString(deep));
    // The app is rebuilt on that folder, keeping the scripted services, before any page is shown.
    app = std::make_unique<App>(deep, MakeScriptedServices(&scripted));
    const std::pair<const char*, const char*> labels[] = {{"frmTextFileReader", "Label10"},
                                                          {"frmZelkListReader", "Label10"},
                                                          {"frmTextValdReader", "Label11"},
                                                          {"frmTextDessReader", "Label11"},
                                                          {"frmHalvernReadList", "Label11"}};
    for (auto [page, name] : labels) {
        app->forms().Show(QString::fromLatin1(page));
        auto* label = Control<QLabel>(page, name);
        ASSERT_NE(label, nullptr) << page;
        ASSERT_TRUE(label->text().startsWith(QString::fromStdString(deep))) << page;
        ASSERT_TRUE(label->wordWrap()) << page;
        const int flags = static_cast<int>(label->alignment()) | Qt::TextWordWrap;
        const QRect room = label->contentsRect();
        // The label text passed through PathBreaks, in the font FittingFont picks for the label's
        // room and flags, must fit inside the contents rectangle in both width and height.
        const QString shown = PathBreaks(label->text());
        const QFont font = FittingFont(label->font(), room, flags, shown, label);
        const QRect needed = QFontMetrics(font, label).boundingRect(room, flags, shown);
        EXPECT_LE(needed.width(), room.width()) << page;
        EXPECT_LE(needed.height(), room.height()) << page;
    }
}

TEST_F(RosterPages, AnEmptyPathBoxIsToldAndChangesNothing)
{
    // Any run pads this line to 232 columns, so an unchanged file shows that no run took place.
    folder.WriteLines("ZELKDB4.TXT", {"W1SHORT"});
    const std::pair<const char*, const char*> boxes[] = {{"frmTextFileReader", "Text1"},
                                                         {"frmZelkListReader", "Text1"},
                                                         {"frmTextValdReader", "Text2"},
                                                         {"frmTextDessReader", "Text2"},
                                                         {"frmHalvernReadList", "Text2"}};
    for (auto [page, box] : boxes) {
        app->forms().Show(QString::fromLatin1(page));
        // A box holding only blanks counts as naming no file.
        Control<QLineEdit>(page, box)->setText("  ");
        const std::size_t shown = scripted.messages->shown.size();
        Click(page, "Command2");
        // Each page shows exactly one new message.
        ASSERT_EQ(scripted.messages->shown.size(), shown + 1) << page;
        EXPECT_TRUE(scripted.messages->Last().startsWith("No list file is named.")) << page;
        EXPECT_EQ(folder.Read("ZELKDB4.TXT"), "W1SHORT\r\n") << page;
    }
}

}  // namespace
