#include "db/MemberLine.h"
#include "db/Text.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QLabel>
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
    std::vector<std::string> Files()
    {
        std::vector<std::string> out;
        for (int n = 1; n <= 5; ++n) out.push_back(folder.Exists(MemberFileName(n)) ? folder.Read(MemberFileName(n)) : "-");
        return out;
    }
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
    EXPECT_EQ(ForeColor(Control<QLabel>("frmSelectLists", "Label6")), 0xFF0000u);

    for (int i = 0; i < 2; ++i) Click("frmSelectLists", "Option3");
    ASSERT_EQ(scripted.launcher->started.size(), 2u);
    for (const auto& s : scripted.launcher->started) {
        EXPECT_EQ(s.program.toStdString(), folder.File("diveriz.exe"));
        EXPECT_EQ(s.workingFolder.toStdString(), folder.Path());
    }
    EXPECT_TRUE(scripted.messages->shown.empty());
    Settle();
    EXPECT_NE(Window("frmSelectLists"), nullptr);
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
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains("DIVERIZ.EXE"));
    MakeDownloader("DIVERIZ.EXE", false);
    Click("frmSelectLists", "Option3");
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.File("DIVERIZ.EXE"))));
    MakeDownloader("DIVERIZ.EXE");
    scripted.launcher->fail = true;
    Click("frmSelectLists", "Option3");
    ASSERT_EQ(scripted.messages->shown.size(), 3u);
    EXPECT_TRUE(scripted.messages->Last().contains("scripted failure"));
    EXPECT_TRUE(scripted.launcher->started.empty());
    Settle();
    EXPECT_NE(Window("frmSelectLists"), nullptr);
}

TEST_F(RosterPages, TheDataReaderAddsMembersAndReturnsToTheMainWindow)
{
    OpenMenu();
    Click("frmSelectLists", "Option5");
    Settle();
    EXPECT_EQ(Window("frmSelectLists"), nullptr);
    QWidget* page = Window("frmTextFileReader");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->windowTitle(), "READ ZELK.TXT - ADD NEW MEMBERS TO DATABASE");
    const QString defaultPath = QString::fromStdString(folder.Path() + "/zelkdata.txt");
    EXPECT_EQ(Control<QLineEdit>("frmTextFileReader", "Text1")->text(), defaultPath);
    EXPECT_EQ(Text("frmTextFileReader", "Label10"), defaultPath);
    EXPECT_EQ(Control<QLineEdit>("frmTextFileReader", "Text3")->text(),
              "https://zelk.example.org/membership_data/software/zelkdata.txt");
    EXPECT_EQ(Text("frmTextFileReader", "Label3"), "Next save ZELKDATAT.TXT into the ZELK Folder at:");

    // A missing list: named, and no member file touched.
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K9OLD"})});
    const auto before = Files();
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
    EXPECT_EQ(Col(lines[1], 1, 17), "K1ABC      0123D ");

    Click("frmTextFileReader", "Command4");
    Settle();
    EXPECT_NE(Window("frmFileConverter"), nullptr);
    EXPECT_NE(Window("frmTextFileReader"), nullptr);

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
    Control<QLabel>("frmFileFinder", "Label6")->setText(QString::fromStdString(folder.File("mylist.txt")));
    Click("frmFileFinder", "Command1");
    Settle();
    EXPECT_EQ(Control<QLineEdit>("frmTextFileReader", "Text1")->text().toStdString(), folder.File("mylist.txt"));
}

}  // namespace
