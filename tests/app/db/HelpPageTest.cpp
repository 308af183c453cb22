#include "store/Files.h"
#include "platform/Page.h"
#include "platform/Services.h"
#include "testkit/Fixtures.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <cstdio>

using namespace zelk;

namespace {

std::vector<std::string> Numbered(int count)
{
    std::vector<std::string> lines;
    char buf[32];
    for (int i = 1; i <= count; ++i) {
        std::snprintf(buf, sizeof buf, "HELP LINE %03d", i);
        lines.emplace_back(buf);
    }
    return lines;
}

// Open shows the form by name, and List is only meaningful after Open because it looks up "List1"
// on that form.
class HelpPage : public testkit::AppFixture {
protected:
    void Open() { app->forms().Show(QStringLiteral("frmHelp")); }
    QListWidget* List() { return Control<QListWidget>("frmHelp", "List1"); }
};

TEST_F(HelpPage, ShowsAndPrintsAtMostSixHundredLines)
{
    // 605 lines, five more than the 600 the page keeps, so the cap is visible: item 599, the
    // 600th, is the last one held.
    folder.WriteLines("ZELKHELP.TXT", Numbered(605));
    Open();
    EXPECT_EQ(Window("frmHelp")->windowTitle(), "Help File");
    ASSERT_EQ(List()->count(), 600);
    EXPECT_EQ(List()->item(599)->text(), "HELP LINE 600");
    EXPECT_EQ(List()->font().pointSizeF(), 12);
    EXPECT_TRUE(List()->font().bold());

    folder.WriteLines("ZELKHELP.TXT", {"CHANGED"});  // printed as read when the page opened
    Click("frmHelp", "Command2");
    ASSERT_EQ(scripted.printer->documents, 1);
    // The printout is capped at the same 600 lines as the list.
    ASSERT_EQ(scripted.printer->lines.size(), 600u);
    for (const auto& line : scripted.printer->lines) {
        EXPECT_EQ(line.font, "Courier New");
        EXPECT_EQ(line.size, 12);
    }
    EXPECT_EQ(scripted.printer->lines.front().text, "HELP LINE 001");
    EXPECT_EQ(scripted.printer->lines.back().text, "HELP LINE 600");
    // A successful print shows exactly one message, with the exclamation icon.
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "The HELP file was sent to the printer");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
}

TEST_F(HelpPage, EmptyMissingAndFailedPrints)
{
    // An empty file gives an empty list with no message, and printing it still counts as one
    // document sent.
    folder.Write("ZELKHELP.TXT", "");
    Open();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(scripted.messages->shown.empty());
    Click("frmHelp", "Command2");
    EXPECT_EQ(scripted.printer->documents, 1);
    EXPECT_EQ(scripted.messages->Last(), "The HELP file was sent to the printer");

    // When the printer fails, the success text is not shown and the message uses the critical
    // icon.
    scripted.printer->fail = true;
    Click("frmHelp", "Command2");
    EXPECT_FALSE(scripted.messages->Last().contains("sent to the printer"));
    EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Critical);
    Click("frmHelp", "Command1");
    Settle();
    EXPECT_EQ(Window("frmHelp"), nullptr);

    // With the file removed, opening still works, the list is empty and a message names the
    // missing file.
    std::remove(folder.File("ZELKHELP.TXT").c_str());
    Open();
    EXPECT_EQ(List()->count(), 0);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKHELP.TXT"));
}

TEST_F(HelpPage, ExitGivesTheSearchBoxTheFocus)
{
    app->Start();
    Open();
    ASSERT_NE(Window("frmZELKStart"), nullptr);
    // Focus is moved away from Text1 first, so the later check proves that exiting help is what
    // puts it back.
    Control<QWidget>("frmZELKStart", "Command3")->setFocus();
    ASSERT_NE(Window("frmZELKStart")->focusWidget(), Control<QLineEdit>("frmZELKStart", "Text1"));
    Click("frmHelp", "Command1");
    Settle();
    EXPECT_EQ(Window("frmHelp"), nullptr);
    EXPECT_EQ(Window("frmZELKStart")->focusWidget(), Control<QLineEdit>("frmZELKStart", "Text1"));

    // With the main window gone the help page still closes.
    Open();
    // The second round closes the main window before exiting help, so the exit must not depend on
    // that window.
    Window("frmZELKStart")->close();
    Settle();
    Click("frmHelp", "Command1");
    Settle();
    EXPECT_EQ(Window("frmHelp"), nullptr);
}

TEST_F(HelpPage, PrintsToAPdfWhenNoPrinterIsSetUp)
{
    folder.WriteLines("ZELKHELP.TXT", Numbered(605));
    // Real Qt services rooted at the test folder replace the scripted printer. On a machine with a
    // printer configured, the test skips itself.
    auto qt = MakeQtServices(QString::fromStdString(folder.Path()));
    app->services().printer = std::move(qt->printer);
    Open();
    Click("frmHelp", "Command2");
    QString text = scripted.messages->Last();
    if (text == "The HELP file was sent to the printer") GTEST_SKIP() << "a printer is set up on this machine";
    // nothing went to a printer: the message says so first and names the file
    const QString lead = QStringLiteral("No printer is set up: the pages were saved as ");
    ASSERT_TRUE(text.startsWith(lead)) << text.toStdString();
    QString pdf = text.mid(lead.size());
    // The saved PDF must lie inside the test folder.
    ASSERT_TRUE(pdf.startsWith(QString::fromStdString(folder.Path()))) << pdf.toStdString();

    QProcess toText;
    // pdftotext with "-" writes to standard output. If the tool cannot run, waitForFinished
    // returns false and the assertion fails.
    toText.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(toText.waitForFinished(60000));
    QString printed = QString::fromUtf8(toText.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("HELP LINE 001"));
    EXPECT_TRUE(printed.contains("HELP LINE 600"));
    EXPECT_FALSE(printed.contains("HELP LINE 601"));

    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    ASSERT_TRUE(fonts.waitForFinished(60000));
    EXPECT_TRUE(QString::fromUtf8(fonts.readAllStandardOutput()).contains("LiberationMono"));
}

// The help text shipped with the program: installed when missing, CR LF, fits the page and the paper.
TEST_F(HelpPage, TheShippedHelpTextIsInstalled)
{
    std::string bytes = folder.Read("ZELKHELP.TXT");
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    // The installed file is split with the program's line-end rule and must fit the 600-line list
    // and lines of at most 72 bytes.
    auto lines = SplitLines(bytes, LineEnds::Program);
    EXPECT_LE(lines.size(), 600u);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find('\n'), std::string::npos) << "a line feed without its carriage return";
        EXPECT_LE(line.size(), 72u) << line;
    }
    EXPECT_NE(bytes.find("ZELKDB1.TXT"), std::string::npos);
    EXPECT_NE(bytes.find("~/.local/share/zelk"), std::string::npos);

    folder.WriteLines("ZELKHELP.TXT", {"MY OWN HELP"});  // an existing file is left alone
    // A second App built on the same folder leaves an existing help file as it is. WriteLines
    // ended the line with CR LF, which is why that ending appears in the expected bytes.
    App second(folder.Path(), testkit::MakeScriptedServices(nullptr));
    EXPECT_EQ(folder.Read("ZELKHELP.TXT"), "MY OWN HELP\r\n");
}

}  // namespace
