/*
 * Drives the QRP pages through the whole application. Opening frmQRPX1 or frmQRPX2 takes the
 * values from ZELK.CFG and loads or creates that page's log. Boxes Text1 to Text6 and the list
 * List1 feed ADD on Command1, Option5 starts a new file after a question, and Option3 prints the
 * log. The chooser frmQRPselect is reached from the reports page, whose exit stays disabled while
 * the chooser is open. Message boxes and printed lines are caught by the scripted services, so
 * each test checks what was said or printed and the bytes left in the folder.
 */
#include "App.h"
#include "awards/activity/frmQRPX.h"
#include "store/Files.h"
#include "store/Text.h"
#include "db/Module1.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>

using namespace zelk;

namespace {

const std::string Title2 = std::string(17, ' ') + "<<<<<< ZELK QRP TIMES TWO AWARD >>>>>>";
const char* const DateMessage2 = "The date format is not correct.  Please reenter the date.";

class QrpPages : public testkit::AppFixture {
public:
    using testkit::AppFixture::Click;
    using testkit::AppFixture::Window;

protected:
    QrpPages() { folder.WriteLines("ZELK.CFG", {"G3XYZ", "4321", "JOHN SMITH", "1 HIGH ST, LONDON"}); }

    frmQRPX& Open(const char* name)
    {
        // Both QRP pages are shown by name and handled as frmQRPX; the times-one page has no
        // Text6.
        Page* p = app->forms().Show(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return static_cast<frmQRPX&>(*p);
    }
    QLineEdit* Box(const char* page, const char* name) { return Control<QLineEdit>(page, name); }
    // Types the contact of the examples into a page's boxes and chooses the band.
    void Type(const char* page, const std::vector<const char*>& texts, int band)
    {
        for (std::size_t i = 0; i < texts.size(); ++i)
            Box(page, QStringLiteral("Text%1").arg(i + 1).toLatin1().constData())->setText(QString::fromLatin1(texts[i]));
        // List rows follow the QrpBandPoints positions: row 0 is 160M.
        Control<QListWidget>(page, "List1")->setCurrentRow(band);
    }
    void OpenChooser()
    {
        // The start page's Command3 opens the reports page, whose Option12 opens the chooser.
        app->Start();
        Click("frmZELKStart", "Command3");
        Click("frmGenerateReports", "Option12");
        Settle();
    }
    QPushButton* MenuExit() { return Control<QPushButton>("frmGenerateReports", "Command1"); }
};

TEST_F(QrpPages, TimesTwoLoadCreatesTheLogAndAddWritesTheRecord)
{
    frmQRPX& page = Open("frmQRPX2");
    EXPECT_EQ(page.windowTitle(), "QRP TIMES TWO AWARD");
    EXPECT_EQ(scripted.messages->shown.size(), 0u);
    // At load the six boxes hold one blank each and the list stands on row 2, which is 60M.
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) EXPECT_EQ(Box("frmQRPX2", box)->text(), " ");
    EXPECT_EQ(Control<QListWidget>("frmQRPX2", "List1")->currentRow(), 2);
    auto lines = folder.ReadLines("ZELKQRPX2.TXT");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], Title2);
    EXPECT_EQ(lines[2], "    NAME: JOHN SMITH   CALL: G3XYZ    ZELK#: 4321");
    EXPECT_EQ(lines[4], "    ADDRESS: 1 HIGH ST, LONDON");
    EXPECT_EQ(lines[6], "QSO#  DATE WORKED  HIS CALLSIGN   HIS ZELK#   HIS NAME   HIS POWER   MY POWER   BAND    POINTS ");
    EXPECT_EQ(lines[9], "TOTAL POINTS: 0");
    // The head line is written with its trailing blank before the CRLF.
    EXPECT_NE(folder.Read("ZELKQRPX2.TXT").find("POINTS \r\n"), std::string::npos);

    // Set to 11 so the test can see that ADD resets it to 0.
    app->M().CallerCode = 11;
    Type("frmQRPX2", {"12-25-2023", "k1abc", "567", "bob", "5w", "1w"}, 0);
    Click("frmQRPX2", "Command1");
    EXPECT_EQ(scripted.messages->shown.size(), 0u) << scripted.messages->Last().toStdString();
    lines = folder.ReadLines("ZELKQRPX2.TXT");
    ASSERT_EQ(lines.size(), 11u);
    // Row 0 is 160M, for 4 points, and the record has the times-two columns.
    EXPECT_EQ(lines[8], " 1     12-25-2023   K1ABC          567        BOB         5W         1W         160M      4");
    EXPECT_EQ(lines[9], " ");
    EXPECT_EQ(lines[10], " TOTAL POINTS:  4 ");
    EXPECT_EQ(app->M().CallerCode, 0);
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) EXPECT_EQ(Box("frmQRPX2", box)->text(), "");

    // The same call on the same band, typed otherwise: refused, boxes emptied, nothing written.
    const std::string before = folder.Read("ZELKQRPX2.TXT");
    // Another date and "  K1abc " still match the stored call on 160M, as the duplicate check uses
    // the normalised call and band.
    Type("frmQRPX2", {"12-26-2023", "  K1abc ", "567", "bob", "5w", "1w"}, 0);
    Click("frmQRPX2", "Command1");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"  THIS IS A DUPLICATE ENTRY  "});
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), before);
    for (const char* box : {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6"}) EXPECT_EQ(Box("frmQRPX2", box)->text(), "");
}

TEST_F(QrpPages, TimesOneRecordsWithoutHisPower)
{
    frmQRPX& page = Open("frmQRPX1");
    EXPECT_EQ(page.windowTitle(), "QRP TIMES ONE AWARD");
    // Times-one has no his-power box, so Text6 is null and the record has no column for it.
    EXPECT_EQ(page.Text6, nullptr);
    // The list texts follow QrpBandListText, which gives times-one " 80M " with a trailing blank.
    EXPECT_EQ(Control<QListWidget>("frmQRPX1", "List1")->item(1)->text(), " 80M ");
    Type("frmQRPX1", {"12-25-2023", "k1abc", "567", "bob", "1w"}, 0);
    Click("frmQRPX1", "Command1");
    const auto lines = folder.ReadLines("ZELKQRPX1.TXT");
    ASSERT_EQ(lines.size(), 11u);
    // 82 columns, times-one's head at load.
    EXPECT_EQ(lines[6].size(), 82u);
    EXPECT_EQ(lines[8], " 1     12-25-2023   K1ABC          567        BOB         1W         160M     4");
    EXPECT_EQ(lines[10], " TOTAL POINTS:  4 ");

    // A short call, after trimming on this page: said, box emptied, nothing written.
    Type("frmQRPX1", {"12-25-2023", " w1 ", "567", "bob", "1w"}, 3);
    Click("frmQRPX1", "Command1");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"You must enter a valid callsign"});
    EXPECT_EQ(Box("frmQRPX1", "Text2")->text(), "");
    // The file is unchanged, line for line.
    EXPECT_EQ(folder.ReadLines("ZELKQRPX1.TXT"), lines);
}

TEST_F(QrpPages, StartANewFileAsksFirst)
{
    Open("frmQRPX2");
    Type("frmQRPX2", {"12-25-2023", "k1abc", "567", "bob", "5w", "1w"}, 0);
    Click("frmQRPX2", "Command1");
    const std::string kept = folder.Read("ZELKQRPX2.TXT");

    // The next question is answered No, so the old log must survive.
    scripted.messages->Answer(false);
    Click("frmQRPX2", "Option5");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->shown[0].text, "ARE YOU SURE YOU WANT TO ERASE THE OLD FILE AND START NEW?");
    EXPECT_EQ(scripted.messages->shown[0].title, "WARNING!");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::None);
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), kept);

    // This time the question is answered OK, so the log is replaced by a new-file header without
    // records.
    Click("frmQRPX2", "Option5");
    const auto lines = folder.ReadLines("ZELKQRPX2.TXT");
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0], Title2);
    // The new-file head has no trailing blank after POINTS, and its rule is 94 columns.
    EXPECT_EQ(lines[6], "QSO#  DATE WORKED  HIS CALLSIGN   HIS ZELK#   HIS NAME   HIS POWER   MY POWER   BAND   POINTS");
    EXPECT_EQ(lines[7].size(), 94u);
    EXPECT_EQ(lines[9], "TOTAL POINTS: 0");

    Open("frmQRPX1");
    scripted.messages->shown.clear();
    Click("frmQRPX1", "Option5");
    // Times-one titles the question "Warning!", while times-two uses "WARNING!".
    EXPECT_EQ(scripted.messages->shown.at(0).title, "Warning!");
}

TEST_F(QrpPages, ChooserHoldsTheMenuExitUntilItCloses)
{
    // Each way the chooser closes, then whether the menu's EXIT works again.
    const std::vector<std::pair<const char*, std::function<void(QrpPages&)>>> ways = {
        {"times-one", [](QrpPages& t) { t.Click("frmQRPselect", "Option1"); }},
        {"times-two", [](QrpPages& t) { t.Click("frmQRPselect", "Option2"); }},
        {"exit", [](QrpPages& t) { t.Click("frmQRPselect", "Command1"); }},
        {"window frame", [](QrpPages& t) { t.Window("frmQRPselect")->close(); }},
    };
    for (const auto& [way, close] : ways) {
        SCOPED_TRACE(way);
        // A fresh App for each way, so nothing from an earlier close carries over.
        app = std::make_unique<App>(folder.Path(), testkit::MakeScriptedServices(&scripted));
        Settle();
        OpenChooser();
        QWidget* chooser = Window("frmQRPselect");
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->windowTitle(), "QRP SELECT AWARD");
        // Opening the chooser sets CallerCode to 10.
        EXPECT_EQ(app->M().CallerCode, 10);
        ASSERT_FALSE(MenuExit()->isEnabled());
        // With exit disabled, neither Escape nor a click on exit leaves the reports page, and the
        // start page stays hidden.
        QTest::keyClick(Window("frmGenerateReports"), Qt::Key_Escape);
        MenuExit()->click();
        Settle();
        ASSERT_NE(Window("frmGenerateReports"), nullptr);
        EXPECT_EQ(Window("frmZELKStart"), nullptr);

        close(*this);
        Settle();
        EXPECT_EQ(Window("frmQRPselect"), nullptr);
        // Times-one leaves CallerCode at 10, while times-two sets it to 11.
        if (std::string(way) == "times-one") {
            EXPECT_NE(Window("frmQRPX1"), nullptr);
            EXPECT_EQ(app->M().CallerCode, 10);
        }
        if (std::string(way) == "times-two") {
            EXPECT_NE(Window("frmQRPX2"), nullptr);
            EXPECT_EQ(app->M().CallerCode, 11);
        }
        // Once the chooser is gone, exit is enabled again and Escape goes back to the start page.
        ASSERT_TRUE(MenuExit()->isEnabled());
        QTest::keyClick(Window("frmGenerateReports"), Qt::Key_Escape);
        Settle();
        EXPECT_EQ(Window("frmGenerateReports"), nullptr);
        EXPECT_NE(Window("frmZELKStart"), nullptr);
    }
}

TEST_F(QrpPages, DateCheckWhenTheCallBoxIsEntered)
{
    struct Case {
        const char* page;
        const char* date;
        int messages;
    };
    // Times-one gives one message per failed test, up to three here, and times-two at most one. An
    // in-form date that is no day gives one message on both, and blanks around a good date pass.
    const Case cases[] = {{"frmQRPX2", "12/25/2023", 1}, {"frmQRPX2", " 12-25-2023 ", 0}, {"frmQRPX1", "12/25/2023", 3},
                          {"frmQRPX1", "12-25/2023", 2},  {"frmQRPX1", "12-25-23", 1},      {"frmQRPX1", "02-30-2015", 1},
                          {"frmQRPX2", "13-01-2015", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.page) + " " + c.date);
        Open(c.page);
        scripted.messages->shown.clear();
        // setText alone starts nothing; the focus event on Text2 runs the check.
        Box(c.page, "Text1")->setText(QString::fromLatin1(c.date));
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(Box(c.page, "Text2"), &in);
        EXPECT_EQ(scripted.messages->shown.size(), static_cast<std::size_t>(c.messages));
        // After a message the date box is emptied; otherwise it holds the trimmed date.
        EXPECT_EQ(Box(c.page, "Text1")->text(), c.messages ? QString() : QString::fromLatin1(c.date).trimmed());
        // The focus coming back when a message closes does not start the check again.
        Box(c.page, "Text1")->setText(QStringLiteral("bad"));
        // A focus given because the window became active, as when a message box closes, must not
        // repeat the check, even with "bad" in the box.
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(Box(c.page, "Text2"), &back);
        EXPECT_EQ(scripted.messages->shown.size(), static_cast<std::size_t>(c.messages));
    }

    // ADD repeats the tests on the trimmed box and writes nothing for a bad date.
    const std::string before = folder.Read("ZELKQRPX2.TXT");
    scripted.messages->shown.clear();
    Type("frmQRPX2", {"12-25-23", "k1abc", "567", "bob", "5w", "1w"}, 0);
    // Set so the test can see that a refused ADD still resets CallerCode to 0.
    app->M().CallerCode = 11;
    Click("frmQRPX2", "Command1");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{DateMessage2});
    EXPECT_EQ(app->M().CallerCode, 0);
    EXPECT_EQ(Box("frmQRPX2", "Text1")->text(), "");
    EXPECT_EQ(Box("frmQRPX2", "Text2")->text(), "k1abc");  // the other boxes are kept for a retry
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), before);
}

// ADD stores the date box only when it names a day: one of another form is told as the page always told
// it, one of the form but no day is named with what it holds. Either way the box is emptied for the date
// to be typed again and the log is not touched.
TEST_F(QrpPages, AddRefusesADateThatIsNoDay)
{
    struct Case {
        const char* date;
        bool form;  // in the form MM-DD-YYYY, so named with the text
    };
    // The first two are not in the MM-DD-YYYY form. The rest are in the form but name no day: the
    // 30th of February, month 13, the 29th of February in a year that is not a leap year, month
    // zero, and a month with a letter in it.
    const Case cases[] = {{"5-20-15", false}, {"05-20-201", false}, {"02-30-2015", true}, {"13-01-2015", true},
                          {"02-29-2023", true}, {"00-10-2015", true}, {"1a-01-2015", true}};
    for (const char* page : {"frmQRPX1", "frmQRPX2"}) {
        Open(page);
        const bool one = page == std::string("frmQRPX1");
        const char* log = one ? "ZELKQRPX1.TXT" : "ZELKQRPX2.TXT";
        const std::string before = folder.Read(log);
        const QString format = one ? QStringLiteral("The Date format is not correct.  Please reenter the date!")
                                   : QStringLiteral("The date format is not correct.  Please reenter the date.");
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(page) + " " + c.date);
            scripted.messages->shown.clear();
            // Text1 is left empty here and filled by key clicks below, as a user would type it.
            Type(page, one ? std::vector<const char*>{"", "k1abc", "567", "bob", "1w"}
                           : std::vector<const char*>{"", "k1abc", "567", "bob", "5w", "1w"}, 3);
            QTest::keyClicks(Box(page, "Text1"), QString::fromLatin1(c.date));
            Click(page, "Command1");
            EXPECT_EQ(scripted.messages->Texts(),
                      QStringList{c.form ? QStringLiteral("DATE: \"%1\" is no date. Type it as MM-DD-YYYY.").arg(c.date)
                                         : format});
            // The focus goes back to the date box for it to be typed again.
            EXPECT_EQ(Window(page)->focusWidget(), Box(page, "Text1"));
            EXPECT_EQ(Box(page, "Text1")->text(), "");
            EXPECT_EQ(folder.Read(log), before);
        }
        scripted.messages->shown.clear();
        // A leap day in a leap year passes and lands at column 8 of the first record.
        QTest::keyClicks(Box(page, "Text1"), QStringLiteral("02-29-2024"));
        Click(page, "Command1");
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        EXPECT_EQ(Col(folder.ReadLines(log).at(8), 8, 10), "02-29-2024") << page;
    }
}

TEST_F(QrpPages, BadLogsAreSaidAndNeverWritten)
{
    // An empty log at load: the problem message, the file left as it is.
    // Each message names the file and what is wrong with it.
    const QString path2 = QString::fromStdString(folder.File("ZELKQRPX2.TXT"));
    // The reason given after the problem text when a log is too short.
    const QString tooShort = path2 + " holds too few lines for a low-power log";
    folder.Write("ZELKQRPX2.TXT", "");
    Open("frmQRPX2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // The message opens with the page's problem text and a blank line, then gives the reason.
    EXPECT_TRUE(scripted.messages->Last().startsWith(" There is a problem with this file. \n\n" + tooShort));
    Type("frmQRPX2", {"12-25-2023", "k1abc", "567", "bob", "5w", "1w"}, 0);
    Click("frmQRPX2", "Command1");
    // ADD meets the same problem and writes no new log over the empty file.
    EXPECT_TRUE(scripted.messages->Last().startsWith(" There is a problem with this file. \n\n" + tooShort));
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), "");

    // A times-one log removed after the page opened is not created again by ADD.
    Open("frmQRPX1");
    // Removed after the page loaded it, so only ADD meets the missing file.
    std::remove(folder.File("ZELKQRPX1.TXT").c_str());
    Type("frmQRPX1", {"12-25-2023", "k1abc", "567", "bob", "1w"}, 0);
    Click("frmQRPX1", "Command1");
    const QString path1 = QString::fromStdString(folder.File("ZELKQRPX1.TXT"));
    // Times-one has its own problem text, and the reason is File not found with the path.
    EXPECT_TRUE(scripted.messages->Last().startsWith("  There is a problem with this file!! \n\nFile not found: " + path1))
        << scripted.messages->Last().toStdString();
    EXPECT_FALSE(folder.Exists("ZELKQRPX1.TXT"));

    // A folder of the log's name: named with the reason when the page opens and at ADD.
    for (Page* p : app->forms().OpenPages()) p->close();
    Settle();
    scripted.messages->shown.clear();
    std::remove(folder.File("ZELKQRPX2.TXT").c_str());
    // A folder with the log's name makes the read fail for a reason other than length.
    ASSERT_EQ(::mkdir(folder.File("ZELKQRPX2.TXT").c_str(), 0755), 0);
    Open("frmQRPX2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    const QString inFolder = scripted.messages->Last();
    EXPECT_TRUE(inFolder.startsWith(" There is a problem with this file. \n\n")) << inFolder.toStdString();
    // The reason names the path after a colon and is not the too-few-lines one.
    EXPECT_TRUE(inFolder.contains(": " + path2)) << inFolder.toStdString();
    EXPECT_FALSE(inFolder.contains("too few lines")) << inFolder.toStdString();
    Type("frmQRPX2", {"12-25-2023", "k1abc", "567", "bob", "5w", "1w"}, 0);
    Click("frmQRPX2", "Command1");
    // ADD shows exactly the message given at load.
    EXPECT_EQ(scripted.messages->Last(), inFolder);
}

TEST_F(QrpPages, UnreadableConfigurationIsSaidAndNoLogIsWritten)
{
    // Without ZELK.CFG neither page has the values for a header.
    std::remove(folder.File("ZELK.CFG").c_str());
    folder.WriteLines("ZELKQRPX1.TXT", {"kept"});
    Open("frmQRPX2");
    Open("frmQRPX1");
    // One message per page, the first naming ZELK.CFG.
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->shown[0].text.contains("ZELK.CFG"));
    // The times-two log is not created, and times-one's file keeps its single line.
    EXPECT_FALSE(folder.Exists("ZELKQRPX2.TXT"));
    EXPECT_EQ(folder.ReadLines("ZELKQRPX1.TXT"), std::vector<std::string>{"kept"});

    Click("frmQRPX1", "Option5");  // asked, answered OK, refused while the configuration cannot be read
    // Option5 shows the same configuration message as at load and writes nothing.
    EXPECT_EQ(scripted.messages->Last(), scripted.messages->shown[0].text);
    EXPECT_EQ(folder.ReadLines("ZELKQRPX1.TXT"), std::vector<std::string>{"kept"});

    folder.WriteLines("ZELK.CFG", {"G3XYZ", "4321", "JOHN SMITH", "1 HIGH ST, LONDON"});
    Click("frmQRPX1", "Option5");
    EXPECT_EQ(folder.ReadLines("ZELKQRPX1.TXT").at(2), "    NAME: JOHN SMITH   CALL: G3XYZ    ZELK#: 4321");
}

TEST_F(QrpPages, PrintInRegularTypeOfEachPagesSize)
{
    // An earlier bold document must not make this one bold.
    scripted.printer->SetFont(QStringLiteral("Courier New"), 11, true);
    scripted.printer->PrintLine(QStringLiteral("earlier"));
    scripted.printer->EndDoc();
    scripted.printer->lines.clear();

    // Times-two prints at 10 points and times-one at 12.
    for (auto [page, size] : {std::pair{"frmQRPX2", 10.0}, std::pair{"frmQRPX1", 12.0}}) {
        SCOPED_TRACE(page);
        Open(page);
        scripted.messages->shown.clear();
        scripted.printer->lines.clear();
        Click(page, "Option3");
        const auto log = folder.ReadLines(page == std::string("frmQRPX1") ? "ZELKQRPX1.TXT" : "ZELKQRPX2.TXT");
        // One blank line first, then every line of the log in order.
        ASSERT_EQ(scripted.printer->lines.size(), log.size() + 1);
        EXPECT_EQ(scripted.printer->lines[0].text, " ");
        for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(scripted.printer->lines[i + 1].text.toStdString(), log[i]);
        for (const auto& l : scripted.printer->lines) {
            EXPECT_EQ(l.font, "Courier New");
            EXPECT_EQ(l.size, size);
            EXPECT_FALSE(l.bold);
        }
        // One message for each print.
        EXPECT_EQ(scripted.messages->Texts(), QStringList{"  The File has been sent to the Printer  "});
    }

    // With the log gone, Option3 says the file is not yet created and prints nothing.
    std::remove(folder.File("ZELKQRPX2.TXT").c_str());
    scripted.printer->lines.clear();
    Click("frmQRPX2", "Option3");
    EXPECT_EQ(scripted.messages->Last(), "  THIS FILE HAS NOT YET BEEN CREATED!                ");
    EXPECT_TRUE(scripted.printer->lines.empty());
}

}  // namespace
