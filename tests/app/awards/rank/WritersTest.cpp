/*
 * Tests the two application writers, frmCreateVALDText and frmCreateDESSText. They fill their
 * boxes from ZELK.CFG and the shared band index, write the file on Command3, and report through
 * their labels and the scripted message service. The Valdorian writer is opened from the page's
 * Option1, while the Dessane writer is shown directly once BandIndex is set. Expected file
 * contents come from RankFixture line lists joined with CRLF. Two tests build their own App: one
 * checks pasted line breaks in both writers, the other checks folders whose names go beyond ASCII.
 * The tests also cover refusals: bad dates, unwritable paths, unreadable member files and an
 * already finished Dessane application.
 */
#include "RankFixture.h"
#include "App.h"
#include "store/Files.h"
#include "store/Text.h"
#include "platform/Page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <sys/stat.h>

using namespace zelk;
using namespace zelk::rankfixture;

namespace {

// WriteClub supplies the configuration and member files, and the Valdorian page is opened so its
// Option1 and band boxes can drive the writer.
class ValdorianWriter : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        WriteClub(folder);
        app->forms().Show(QStringLiteral("frmValdPage"));
    }
    void OpenWriter() { Click("frmValdPage", "Option1"); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmCreateVALDText", name); }
    QString LabelText(const char* name) { return Control<QLabel>("frmCreateVALDText", name)->text(); }
    QCheckBox* Sort(const char* name) { return Control<QCheckBox>("frmCreateVALDText", name); }
    // Clicking a page band box sets the shared band index that the writer reads.
    void ChooseBand(int n) { Click("frmValdPage", qPrintable(QStringLiteral("Check%1").arg(n))); }
};

TEST_F(ValdorianWriter, OpensFilledFromTheConfiguration)
{
    OpenWriter();
    QWidget* w = Window("frmCreateVALDText");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "CREATE A VALDORIAN TEXT-FILE");
    // Text2 to Text5 hold name, call, number and address from the configuration, and Text6 holds
    // the band text. Text1 holds the proposed path in the program folder.
    EXPECT_EQ(Box("Text2")->text(), "JOHN SMITH");
    EXPECT_EQ(Box("Text3")->text(), "K1ABC");
    EXPECT_EQ(Box("Text4")->text(), "1234");
    EXPECT_EQ(Box("Text5")->text(), "1 MAIN ST, TOWN, ST 12345");
    EXPECT_EQ(Box("Text6")->text(), "ALL BAND");
    EXPECT_EQ(Box("Text1")->text().toStdString(), folder.File("K1ABC-VALDORIAN.TXT"));
    EXPECT_TRUE(LabelText("Label3").startsWith("This will create an e-mailable text-file named VALDORIAN.TXT from"));
    // Check3, the date sort, starts ticked, and Label7 to Label9 stay empty until a file is
    // created.
    EXPECT_TRUE(Sort("Check3")->isChecked());
    EXPECT_FALSE(Sort("Check2")->isChecked());
    EXPECT_FALSE(Sort("Check1")->isChecked());
    EXPECT_EQ(Control<QPushButton>("frmCreateVALDText", "Command3")->text(), "&CREATE FILE");
    for (const char* l : {"Label7", "Label8", "Label9"}) EXPECT_TRUE(LabelText(l).isEmpty());
}

TEST_F(ValdorianWriter, CreateFileWritesTheApplicationAndSaysWhere)
{
    OpenWriter();
    // The name has blanks on both sides, and the call has a leading blank and lower case.
    Box("Text2")->setText("  JOHN SMITH  ");
    Box("Text3")->setText(" k1abc");
    Click("frmCreateVALDText", "Command3");
    // Only leading blanks are cut from the name, so "JOHN SMITH  " keeps its two trailing blanks.
    // The call is trimmed and upper-cased.
    EXPECT_EQ(Box("Text2")->text(), "JOHN SMITH  ");
    EXPECT_EQ(Box("Text3")->text(), "K1ABC");
    std::vector<std::string> expected = ValdorianAllBands();
    expected[2] = " Name: JOHN SMITH    Call: K1ABC  ZELK#: 1234  Joined-Date: 01-01-2007";
    EXPECT_EQ(folder.Read("K1ABC-VALDORIAN.TXT"), JoinCrLf(expected));
    EXPECT_EQ(LabelText("Label7"), " DONE...");
    EXPECT_EQ(LabelText("Label8").toStdString(), "    Created:  " + folder.File("K1ABC-VALDORIAN.TXT"));
    EXPECT_EQ(LabelText("Label9"), "Click EXIT");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Esc leaves the writer; the page stays.
    QTest::keyClick(Window("frmCreateVALDText"), Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmCreateVALDText"), nullptr);
    EXPECT_NE(Window("frmValdPage"), nullptr);
}

TEST_F(ValdorianWriter, RaisedAgainAfterTheBandChangedItFollowsTheNewBand)
{
    OpenWriter();
    ChooseBand(2);
    // Raising the writer again after ChooseBand(2) refreshes its band box, its path and its
    // explanation to 160M.
    OpenWriter();
    EXPECT_EQ(Box("Text6")->text(), "160M");
    EXPECT_EQ(Box("Text1")->text().toStdString(), folder.File("K1ABC-VALDORIAN160.TXT"));
    EXPECT_TRUE(LabelText("Label3").contains("named VALDORIAN160.TXT from"));
    EXPECT_TRUE(LabelText("Label3").contains("your 160M Valdorian"));
    Click("frmCreateVALDText", "Command3");
    EXPECT_EQ(folder.Read("K1ABC-VALDORIAN160.TXT"), JoinCrLf(Valdorian160()));
    // Only the 160M file is written, and the all-band file is never created.
    EXPECT_FALSE(folder.Exists("K1ABC-VALDORIAN.TXT"));

    // A band chosen without raising the writer is taken up when the file is created; a typed path stays.
    Box("Text1")->setText(QString::fromStdString(folder.File("mine.txt")));
    // The band is changed on the page without raising the writer. Create takes up band 1 again, so
    // Text6 returns to "ALL BAND", but the output still goes to the typed mine.txt.
    ChooseBand(1);
    Click("frmCreateVALDText", "Command3");
    EXPECT_EQ(Box("Text6")->text(), "ALL BAND");
    EXPECT_EQ(folder.Read("mine.txt"), JoinCrLf(ValdorianAllBands()));
}

TEST_F(ValdorianWriter, SortBoxesKeepExactlyOneTicked)
{
    OpenWriter();
    // Collects the names of the ticked sort boxes, so the test can check that exactly one stays
    // ticked.
    auto ticked = [&] {
        std::string out;
        for (const char* n : {"Check1", "Check2", "Check3"})
            if (Sort(n)->isChecked()) out += n;
        return out;
    };
    Click("frmCreateVALDText", "Check3");  // unticking the date sort ticks callsigns
    EXPECT_EQ(ticked(), "Check2");
    // Ticking one sort box unticks the others.
    Click("frmCreateVALDText", "Check1");
    EXPECT_EQ(ticked(), "Check1");
    Click("frmCreateVALDText", "Check3");
    EXPECT_EQ(ticked(), "Check3");
    Click("frmCreateVALDText", "Check2");
    Click("frmCreateVALDText", "Check2");  // unticking callsigns ticks dates
    EXPECT_EQ(ticked(), "Check3");

    Click("frmCreateVALDText", "Check2");
    // With the call sort ticked, the first and the 13th entry lines are 9Z9Z and W4MM. Column 23
    // from the page test becomes offset 22 here.
    Click("frmCreateVALDText", "Command3");
    auto lines = folder.ReadLines("K1ABC-VALDORIAN.TXT");
    EXPECT_EQ(lines[8].substr(22, 11), "9Z9Z       ");
    EXPECT_EQ(lines[20].substr(22, 11), "W4MM       ");
}

TEST_F(ValdorianWriter, ReadsTheConfigurationWhenItActs)
{
    OpenWriter();
    std::vector<std::string> config = ConfigLines();
    config[8] = "01-01-2010";
    folder.WriteLines("ZELK.CFG", config);
    // The writer reads ZELK.CFG again when CREATE is clicked, so this value has no effect.
    app->M().MyJoinDate = "01-01-1999";  // another page's scratch value is not used
    Click("frmCreateVALDText", "Command3");
    auto lines = folder.ReadLines("K1ABC-VALDORIAN.TXT");
    EXPECT_EQ(lines[2], " Name: JOHN SMITH  Call: K1ABC  ZELK#: 1234  Joined-Date: 01-01-2010");
    // 13 lines are the 8 heading lines, 2 entries and 3 closing lines. Each entry line starts with
    // an 8-character row number, so its date begins at offset 8.
    ASSERT_EQ(lines.size(), 8u + 2u + 3u);  // only the contacts from 2010 on
    EXPECT_EQ(lines[8].substr(8, 10), "2010-03-15");
    EXPECT_EQ(lines[9].substr(8, 10), "2010-08-15");
}

TEST_F(ValdorianWriter, AnUnwritablePathSaysWhyAndLeavesNoDoneText)
{
    OpenWriter();
    // The path names a folder that does not exist, so the file cannot be written.
    Box("Text1")->setText(QString::fromStdString(folder.File("no such folder/x.txt")));
    Click("frmCreateVALDText", "Command3");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // The single message names the path, and the done labels stay empty.
    EXPECT_TRUE(scripted.messages->Last().contains("no such folder/x.txt"));
    EXPECT_TRUE(LabelText("Label7").isEmpty());
    EXPECT_TRUE(LabelText("Label9").isEmpty());

    // A member file that cannot be scanned: the old application stays as it was.
    folder.WriteLines("K1ABC-VALDORIAN.TXT", {"old"});
    Box("Text1")->setText(QString::fromStdString(folder.File("K1ABC-VALDORIAN.TXT")));
    // ZELKDB5.TXT with 20001 lines makes the member scan fail.
    folder.WriteLines("ZELKDB5.TXT", std::vector<std::string>(20001, "9"));
    Click("frmCreateVALDText", "Command3");
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    // The scan fails before anything is written, so the old file keeps its single line.
    EXPECT_EQ(folder.Read("K1ABC-VALDORIAN.TXT"), "old\r\n");
    EXPECT_TRUE(LabelText("Label7").isEmpty());
}

TEST_F(ValdorianWriter, WithoutAConfigurationTheValuesAreEmpty)
{
    // Deleting ZELK.CFG leaves the call empty, so the proposed name is "-VALDORIAN.TXT".
    std::remove(folder.File("ZELK.CFG").c_str());
    OpenWriter();
    EXPECT_EQ(Box("Text3")->text(), "");
    EXPECT_EQ(Box("Text1")->text().toStdString(), folder.File("-VALDORIAN.TXT"));
    Click("frmCreateVALDText", "Command3");
    auto lines = folder.ReadLines("-VALDORIAN.TXT");
    EXPECT_EQ(lines[2], " Name:   Call:   ZELK#:   Joined-Date: ");
    // 25 lines hold 14 entries, one more than the configured join date allowed in the all-band
    // build.
    EXPECT_EQ(lines.size(), 8u + 14u + 3u);  // a blank join date lets every dated contact count
}

class DessaneWriter : public testkit::AppFixture {
protected:
    void SetUp() override { WriteClub(folder); }
    void OpenWriter(int band)
    {
        // The band index is set before Show, because the writer reads it when it is shown.
        app->M().BandIndex = band;
        app->forms().Show(QStringLiteral("frmCreateDESSText"));
    }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmCreateDESSText", name); }
    QString LabelText(const char* name) { return Control<QLabel>("frmCreateDESSText", name)->text(); }
};

TEST_F(DessaneWriter, OpensFilledAndWritesTheApplicationWithItsWarning)
{
    OpenWriter(1);
    QWidget* w = Window("frmCreateDESSText");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "CREATE A DESSANE TEXT-FILE");
    EXPECT_EQ(Box("Text2")->text(), "JOHN SMITH");
    // Text6 holds the Valdorian date and Text7 holds the band text, "ALL BANDS" for band 1.
    EXPECT_EQ(Box("Text6")->text(), "01-15-2008");
    EXPECT_EQ(Box("Text8")->text(), "");
    EXPECT_EQ(Box("Text7")->text(), "ALL BANDS");
    const std::string path = folder.File("K1ABC-DESSANE.TXT");
    EXPECT_EQ(Box("Text1")->text().toStdString(), path);
    // Before a file is created, Label8 shows the path in parentheses. Unlike the Valdorian
    // explanation, Label7 names the file with its call prefix.
    EXPECT_EQ(LabelText("Label8").toStdString(), "(" + path + ")");
    EXPECT_EQ(LabelText("Label7").toStdString(),
              "This will create an e-mailable text-file named K1ABC-DESSANE.TXT from the qsos recorded in this program.  "
              "This is your standard Dessane application.  The file is located in the ZELK Folder at:");
    EXPECT_EQ(Control<QPushButton>("frmCreateDESSText", "Command3")->text(), "CREATE FILE");

    Box("Text2")->setText("  JOHN SMITH  ");
    Click("frmCreateDESSText", "Command3");
    std::vector<std::string> expected = DessaneAllBands();
    expected[2] = "   Name: JOHN SMITH      Call: K1ABC    ZELK#: 1234   Valdorian-Date: 01-15-2008";
    EXPECT_EQ(folder.Read("K1ABC-DESSANE.TXT"), JoinCrLf(expected));
    // The file is still written, and the warning about fewer than 50 entries follows.
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{"THERE ARE LESS THAT 50 QSOs IN YOUR APPLICATION - DO NOT SEND IT IN YET!"});
    // After creation, Label8 changes from the parenthesized path to "Created:" and Label9 shows
    // the done text.
    EXPECT_EQ(LabelText("Label8").toStdString(), "    Created:  " + path);
    EXPECT_EQ(LabelText("Label9"), "Done.....Click EXIT");

    // An application of fewer than 50 entries is written anew; the address's commas do not matter.
    Click("frmCreateDESSText", "Command3");
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_NE(Window("frmCreateDESSText"), nullptr);

    // A path that cannot be written: the reason, and no done text left from before.
    Box("Text1")->setText(QString::fromStdString(folder.File("missing/x.txt")));
    Click("frmCreateDESSText", "Command3");
    EXPECT_TRUE(scripted.messages->Last().contains("missing/x.txt"));
    EXPECT_FALSE(LabelText("Label8").contains("Created"));
    EXPECT_TRUE(LabelText("Label9").isEmpty());
}

// A line break pasted into a box becomes a blank: the application keeps its lines, as if typed so.
TEST(RankWriters, PastedLineBreaksBecomeBlanksInTheApplication)
{
    // Both writers are tested in turn, each with its own folder, scripted services and App.
    for (const char* writer : {"frmCreateVALDText", "frmCreateDESSText"}) {
        testkit::TempFolder dir;
        WriteClub(dir);
        testkit::Scripted scripted{};
        App app(dir.Path(), testkit::MakeScriptedServices(&scripted));
        app.M().BandIndex = 1;
        Page* page = app.forms().Show(QString::fromLatin1(writer));
        auto box = [&](const char* name) { return page->findChild<QLineEdit*>(QString::fromLatin1(name)); };
        auto create = [&](const char* file, const QString& name, const QString& address) {
            // Text1 is the path, Text2 the name and Text5 the address.
            box("Text1")->setText(QString::fromStdString(dir.File(file)));
            box("Text2")->setText(name);
            box("Text5")->setText(address);
            page->findChild<QPushButton*>(QStringLiteral("Command3"))->click();
        };
        // "JOHN\r\nSMITH" must give the same file as "JOHN SMITH", so a CRLF pair becomes one
        // blank. A lone "\n" in the address does the same.
        create("pasted.txt", "JOHN\r\nSMITH", "1 MAIN ST\nTOWN");
        create("typed.txt", "JOHN SMITH", "1 MAIN ST TOWN");
        EXPECT_EQ(dir.Read("pasted.txt"), dir.Read("typed.txt")) << writer;
        // create ran last with the typed values, so this reads the box after the typed run.
        EXPECT_EQ(box("Text2")->text(), "JOHN SMITH") << writer;
        EXPECT_NE(dir.Read("typed.txt").find("JOHN SMITH"), std::string::npos) << writer;
    }
}

TEST_F(DessaneWriter, RefusesAFinishedApplicationAndABadDateBox)
{
    // Band 11 gives the "DESS 60M" band text and the DESSANE60 file name.
    OpenWriter(11);
    EXPECT_EQ(Box("Text7")->text(), "DESS 60M");
    EXPECT_TRUE(Box("Text1")->text().endsWith("-DESSANE60.TXT"));

    // "1-1-2008" is not MM-DD-YYYY, so the writer shows the message, writes no file and puts focus
    // back on the date box.
    Box("Text6")->setText("1-1-2008");
    Click("frmCreateDESSText", "Command3");
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{"DATE OF UR VALDORIAN: \"1-1-2008\" is no date. Type it as MM-DD-YYYY.\n\n"
                          "No application file was written."});
    EXPECT_FALSE(folder.Exists("K1ABC-DESSANE60.TXT"));
    EXPECT_EQ(Window("frmCreateDESSText")->focusWidget(), Box("Text6"));

    std::vector<std::string> finished;
    // Builds 50 numbered entry lines, each with a 4-character number, and wraps them in a full
    // application. 50 entries count as a finished file.
    for (int k = 1; k <= 50; ++k)
        finished.push_back(PadRight(std::to_string(k), 4) +
                           "   2008-03-01   W1A           0100V    X            ON           60  ");
    finished = DessaneApplicationOf("60M", finished);
    folder.WriteLines("K1ABC-DESSANE60.TXT", finished);
    Box("Text6")->setText("01-15-2008");
    // A finished file is refused and left unchanged, and after Settle the writer has closed
    // itself.
    Click("frmCreateDESSText", "Command3");
    EXPECT_EQ(scripted.messages->Last(), "THIS FILE HAS ALREADY BEEN CREATED!");
    EXPECT_EQ(folder.ReadLines("K1ABC-DESSANE60.TXT"), finished);
    Settle();
    EXPECT_EQ(Window("frmCreateDESSText"), nullptr);
}

// The Valdorian key is cut from the date box by position: CREATE FILE takes the box only when it is a day
// as MM-DD-YYYY, exactly as it stands.
TEST_F(DessaneWriter, RefusesADateBoxThatIsNoDay)
{
    OpenWriter(1);
    const std::vector<std::string> names = testkit::FolderNames(folder.Path());
    // These are refused for wrong widths, days that do not exist (02-30, month 13, 02-29 in 2007)
    // and a leading or trailing blank.
    for (const char* date : {"5-20-15", "02-30-2015", "13-01-2015", "05-20-201", "02-29-2007", " 1-15-2008", "01-15-2008 "}) {
        SCOPED_TRACE(date);
        scripted.messages->shown.clear();
        Box("Text6")->clear();
        // keyClicks types the text as a user would, rather than calling setText.
        QTest::keyClicks(Box("Text6"), QString::fromLatin1(date));
        Click("frmCreateDESSText", "Command3");
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("DATE OF UR VALDORIAN: \"%1\" is no date. Type it as MM-DD-YYYY.\n\n"
                                             "No application file was written.")
                                  .arg(date)});
        EXPECT_EQ(Window("frmCreateDESSText")->focusWidget(), Box("Text6"));
        // An unchanged folder listing shows that no file was created on refusal.
        EXPECT_EQ(testkit::FolderNames(folder.Path()), names);
    }
    scripted.messages->shown.clear();
    Box("Text6")->clear();
    // 2008 is a leap year, so 02-29-2008 is accepted and the file is written, with only the
    // fewer-than-50 warning.
    QTest::keyClicks(Box("Text6"), QStringLiteral("02-29-2008"));
    Click("frmCreateDESSText", "Command3");
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{"THERE ARE LESS THAT 50 QSOs IN YOUR APPLICATION - DO NOT SEND IT IN YET!"});
    EXPECT_TRUE(folder.Exists("K1ABC-DESSANE.TXT"));
}

TEST_F(DessaneWriter, FollowsAChangedBandWhenRaisedOrWhenItActs)
{
    OpenWriter(1);
    Settle();
    // The page comes over the still-open writer, and the writer keeps its band 1 values.
    app->forms().Show(QStringLiteral("frmValdPage"));  // the operator works on a page under the writer
    Settle();
    ASSERT_EQ(Box("Text7")->text(), "ALL BANDS");
    // Showing the open writer again with band 11 refreshes the band box, the path and both labels.
    OpenWriter(11);  // and the open writer is shown again after the band changed
    Settle();
    EXPECT_EQ(Box("Text7")->text(), "DESS 60M");
    EXPECT_TRUE(Box("Text1")->text().endsWith("K1ABC-DESSANE60.TXT"));
    EXPECT_TRUE(LabelText("Label7").contains("K1ABC-DESSANE60.TXT from"));
    EXPECT_TRUE(LabelText("Label8").endsWith("K1ABC-DESSANE60.TXT)"));

    // The band changes without the writer being raised. CREATE still follows it, so band 6 (20M)
    // writes K1ABC-DESSANE20.TXT and not the all-band file.
    app->M().BandIndex = 6;
    Click("frmCreateDESSText", "Command3");
    EXPECT_EQ(Box("Text7")->text(), "DESS 20M");
    EXPECT_EQ(folder.ReadLines("K1ABC-DESSANE20.TXT"), Dessane20());
    EXPECT_FALSE(folder.Exists("K1ABC-DESSANE.TXT"));
    ASSERT_EQ(LabelText("Label9"), "Done.....Click EXIT");

    // Raised again for another band: the new default path, and no done text beside it.
    app->forms().Show(QStringLiteral("frmValdPage"));
    Settle();
    OpenWriter(11);
    Settle();
    EXPECT_TRUE(LabelText("Label8").endsWith("K1ABC-DESSANE60.TXT)"));
    // Raised again for band 11, Label8 shows the new default path and the done text from band 6 is
    // cleared.
    EXPECT_TRUE(LabelText("Label9").isEmpty());
}

// A program folder whose name holds letters beyond ASCII (the home folder of a "José" or an "Íris"):
// the proposed paths name that folder, so the files are written there and found again.
TEST(RankPagesInAnAccentedFolder, WriteAndDisplayTheFilesThere)
{
    testkit::TempFolder parent;
    // The two folder names hold bytes beyond ASCII, so each folder is created under a temporary
    // parent before an App is built on it.
    for (const char* name : {"zelk-Jos\xC3\xA9", "zelk-\xC3\x8Dris"}) {
        const std::string dir = parent.File(name);
        ASSERT_EQ(::mkdir(dir.c_str(), 0700), 0);
        WriteTextLines(JoinPath(dir, "ZELK.CFG"), ConfigLines());
        testkit::Scripted scripted{};
        App app(dir, testkit::MakeScriptedServices(&scripted));
        // Looks up a control by page and object name, giving null when the page is not open.
        auto control = [&](const char* page, const char* control) {
            QWidget* w = app.forms().Find(QString::fromLatin1(page));
            return w ? w->findChild<QWidget*>(QString::fromLatin1(control)) : nullptr;
        };
        auto click = [&](const char* page, const char* button) {
            auto* b = qobject_cast<QAbstractButton*>(control(page, button));
            // ASSERT inside the lambda ends only the lambda, so a missing button is reported and
            // the click is skipped.
            ASSERT_NE(b, nullptr) << page << " " << button;
            b->click();
        };
        auto text = [&](const char* page, const char* box) {
            return qobject_cast<QLineEdit*>(control(page, box))->text().toStdString();
        };

        app.forms().Show(QStringLiteral("frmValdPage"));
        click("frmValdPage", "Option1");
        // The proposed Valdorian path and the "Created:" label both name the non-ASCII folder, and
        // the file is actually written there.
        EXPECT_EQ(text("frmCreateVALDText", "Text1"), JoinPath(dir, "K1ABC-VALDORIAN.TXT")) << name;
        click("frmCreateVALDText", "Command3");
        EXPECT_TRUE(FileExists(JoinPath(dir, "K1ABC-VALDORIAN.TXT"))) << name;
        EXPECT_EQ(qobject_cast<QLabel*>(control("frmCreateVALDText", "Label8"))->text().toStdString(),
                  "    Created:  " + JoinPath(dir, "K1ABC-VALDORIAN.TXT"));

        click("frmValdPage", "Option2");
        EXPECT_EQ(text("frmFindValdorianFile", "Text1"), JoinPath(dir, "K1ABC-VALDORIAN.TXT")) << name;
        // Command1 on the real find dialog opens the list page frmlistValdText on the proposed
        // path.
        click("frmFindValdorianFile", "Command1");
        EXPECT_NE(app.forms().Find(QStringLiteral("frmlistValdText")), nullptr) << name;

        // The Dessane writer proposes and writes its file in the same folder and gives only the
        // fewer-than-50 warning.
        app.forms().Show(QStringLiteral("frmCreateDESSText"));
        EXPECT_EQ(text("frmCreateDESSText", "Text1"), JoinPath(dir, "K1ABC-DESSANE.TXT")) << name;
        click("frmCreateDESSText", "Command3");
        EXPECT_TRUE(FileExists(JoinPath(dir, "K1ABC-DESSANE.TXT"))) << name;
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{"THERE ARE LESS THAT 50 QSOs IN YOUR APPLICATION - DO NOT SEND IT IN YET!"})
            << name;
    }
}

}  // namespace
