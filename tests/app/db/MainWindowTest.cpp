/*
 * Tests the main form "frmZELKStart" and the number search behind it. The fixture writes two
 * member files, ZELKDB4.TXT and ZELKDB5.TXT, built with MemberLineOf, then starts the app. Type
 * puts text in the box Text1 and clicks Command2, the search button. FindCallByNumber and
 * FindMemberByNumber are also tested directly on a temporary folder. Further tests count file
 * opens with inotify, run the two sort buttons (including sorts made to fail by a file size limit
 * or by a deleted temporary file) and close the window.
 */
#include "db/MemberSearch.h"
#include "platform/Vb.h"
#include "store/MemberLine.h"
#include "store/ReplaceHook.h"
#include "store/RunMarker.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <csignal>
#include <map>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

class MainWindow : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // ZELKDB4.TXT holds two members. ZELKDB5.TXT holds one, whose number is stored as just two
        // digits.
        folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW", .number = "0123H"}),
                                          MemberLineOf({.call = "W9LONGCALL1", .number = "4567"})});
        folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "9A1A", .number = "55"})});
        app->Start();
    }
    QLineEdit* Box() { return Control<QLineEdit>("frmZELKStart", "Text1"); }
    void Type(const QString& text)
    {
        Box()->setText(text);
        Click("frmZELKStart", "Command2");
    }
};

TEST_F(MainWindow, OpensWithItsControls)
{
    QWidget* w = Window("frmZELKStart");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), "QX Vuroduz");
    EXPECT_EQ(w->size(), QSize(800, 600));
    EXPECT_EQ(Box()->text(), " ");
    EXPECT_EQ(BackColor(Box()), 0xC0FFFFu);
    EXPECT_EQ(Control<QLabel>("frmZELKStart", "Label7")->text(), "QX VURODUZ");
    EXPECT_EQ(Control<QLabel>("frmZELKStart", "Label5")->text(), "Ver. 5.38 ");
    EXPECT_EQ(Control<QPushButton>("frmZELKStart", "Command2")->toolTip(), "fIRST ENTER A CALL - THEN CLICK HERE");
    // Each expected caption keeps Qt's "&" before the button's shortcut letter.
    const char* captions[][2] = {{"Command1", "E&XIT"},
                                 {"Command3", "&ZELK  AWARDS"},
                                 {"Command12", "READ QS&Os INTO ZELK FILES"},
                                 {"Command14", "A&LPHABETIZE BY ZELK#s"},
                                 {"Command15", "ALP&HABETIZE BY CALLSIGNS"},
                                 {"Command16", "READ  THE  HELP  &FILE"}};
    for (auto& [name, caption] : captions) EXPECT_EQ(Control<QPushButton>("frmZELKStart", name)->text(), caption);
    // Every button lies inside the window and no two overlap.
    auto buttons = w->findChildren<QPushButton*>();
    // The window has 16 buttons. Each ordered pair is checked, so every overlap would be reported
    // from both buttons.
    EXPECT_EQ(buttons.size(), 16);
    for (auto* a : buttons) {
        EXPECT_TRUE(w->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (auto* b : buttons) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
            }
        }
    }
}

TEST_F(MainWindow, SearchRefusesBlankAndShortTexts)
{
    // An all-blank text is left in the box untouched, while " ab " is cleared.
    Type("   ");
    EXPECT_EQ(Box()->text(), "   ");
    Type(" ab ");
    EXPECT_EQ(Box()->text(), "");
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    Type("999");  // a number in no file empties the box, with no message
    EXPECT_EQ(Box()->text(), "");
    Box()->setText("12");  // Enter presses SEARCH
    QTest::keyClick(Box(), Qt::Key_Return);
    EXPECT_EQ(Box()->text(), "");
    EXPECT_TRUE(scripted.messages->shown.empty());
}

TEST(FindCallByNumber, LooksUpFourDigitKeysAcrossTheFiles)
{
    testkit::TempFolder dir;
    dir.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW", .number = "0123H"}),
                                   MemberLineOf({.call = "W9LONGCALL1", .number = "4567"})});
    dir.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "9A1A", .number = "55"})});
    const std::pair<const char*, const char*> cases[] = {
        {"123", "W1AW       "}, {"123V", "W1AW       "}, {"0123H", "W1AW       "}, {"4567", "W9LONGCALL1"},
        {"55", ""},            // stored with two digits, never equals the padded key
        {"9A1A", "9A1A"},      // two letters: a callsign, unchanged
        {"8", ""},
    };
    for (auto [typed, call] : cases) EXPECT_EQ(FindCallByNumber(dir.Path(), typed), call) << typed;

    // The member file the number was found in comes back read, with the member's line.
    NumberSearch found = FindMemberByNumber(dir.Path(), "4567");
    EXPECT_EQ(found.path, dir.File("ZELKDB4.TXT"));
    EXPECT_EQ(std::vector<std::string>(found.lines.begin(), found.lines.end()), dir.ReadLines("ZELKDB4.TXT"));
    EXPECT_EQ(found.lineIndex, 2);
    EXPECT_EQ(FindMemberByNumber(dir.Path(), "8").path, "");
}

TEST(FindCallByNumber, ReadsTheNumberColumnsAsTheyStandThroughAWholeFile)
{
    testkit::TempFolder dir;
    std::vector<std::string> lines;
    for (int k = 0; k < 3000; ++k) lines.push_back(MemberLineOf({.call = "K" + std::to_string(k), .number = "1000"}));
    // The first match wins: W2FAR at index 2500 is returned rather than W2LATER, and its lineIndex
    // is 2501.
    lines[2500] = MemberLineOf({.call = "W2FAR", .number = " 0777V"});  // past the first parts of the read
    lines[2900] = MemberLineOf({.call = "W2LATER", .number = "0777"});
    lines[10] = MemberLineOf({.call = "W3GAP", .number = "0778 D"});  // a blank before the letter: not 0778
    lines[11] = "K4SHORT    0779";                                   // shorter than the number columns
    lines[12] = MemberLineOf({.call = "W5LONG", .number = "077800"});
    dir.WriteLines("ZELKDB3.TXT", lines);
    const std::pair<const char*, const char*> cases[] = {
        {"777", "W2FAR      "}, {"0778", ""}, {"779", "K4SHORT    "}, {"077800", "W5LONG     "}, {"77800", ""}, {"07780", ""}};
    for (auto [typed, call] : cases) EXPECT_EQ(FindCallByNumber(dir.Path(), typed), call) << typed;
    NumberSearch found = FindMemberByNumber(dir.Path(), "777");
    EXPECT_EQ(found.lineIndex, 2501);
    EXPECT_EQ(found.lines.size(), 3000u);
    EXPECT_EQ(found.lines[2500], lines[2500]);
}

TEST_F(MainWindow, SearchByNumberOpensEachMemberFileOnceWithTheMemberPage)
{
    // Watches the folder for opens. The non-blocking descriptor lets the opens lambda drain every
    // pending event and then return.
    int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_GE(::inotify_add_watch(fd, folder.Path().c_str(), IN_OPEN), 0);
    auto opens = [fd] {
        std::map<std::string, int> seen;
        alignas(inotify_event) char buf[4096];
        for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
            for (char* p = buf; p < buf + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                // Only events that carry a name (len > 0) are counted. Each record is a header
                // followed by len name bytes, which is how the pointer steps to the next record.
                if (e->len > 0) ++seen[e->name];
                p += sizeof(inotify_event) + e->len;
            }
        }
        return seen;
    };
    Type("999");  // held nowhere: every file read once
    // ZELKDB1 to ZELKDB3 are not in this folder, so only the two member files appear.
    EXPECT_EQ(opens(), (std::map<std::string, int>{{"ZELKDB4.TXT", 1}, {"ZELKDB5.TXT", 1}}));
    Type("4567");  // the member page shows the member from the file the search read
    Settle();
    EXPECT_EQ(Control<QLabel>("frmOneMember", "Label4")->text(), "W9LONGCALL1");
    EXPECT_EQ(app->M().LineIndex, 2);
    // Only ZELKDB4.TXT is opened, once, so the member page uses the lines the search already read.
    EXPECT_EQ(opens(), (std::map<std::string, int>{{"ZELKDB4.TXT", 1}}));
    ::close(fd);
}

TEST_F(MainWindow, SortsRewriteTheMemberFilesAndRestoreTheBox)
{
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K3C", .number = "0012"}),
                                      MemberLineOf({.call = "K1A", .number = "0003V"}),
                                      MemberLineOf({.call = "K2B", .number = "0100"}),
                                      MemberLineOf({.call = "K4D", .number = ""})});
    // Command14 sorts by number: K4D with an empty number first, then 0003V, 0012 and 0100.
    Click("frmZELKStart", "Command14");
    auto lines = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 3), "K4D");
    EXPECT_EQ(lines[1].substr(0, 3), "K1A");
    EXPECT_EQ(lines[3].substr(0, 3), "K2B");
    EXPECT_EQ(Box()->text(), " ");
    EXPECT_EQ(Control<QPushButton>("frmZELKStart", "Command2")->text(), "&SEARCH");
    EXPECT_TRUE(Control<QLabel>("frmZELKStart", "Label6")->isEnabled());
    EXPECT_EQ(app->M().FileNo, 6);

    // Command15 sorts by call, putting K1A first and K4D last. ZELKDB5.TXT still starts with 9A1A.
    Click("frmZELKStart", "Command15");
    lines = folder.ReadLines("ZELKDB2.TXT");
    EXPECT_EQ(lines[0].substr(0, 3), "K1A");
    EXPECT_EQ(lines[3].substr(0, 3), "K4D");
    EXPECT_EQ(folder.ReadLines("ZELKDB5.TXT")[0].substr(0, 4), "9A1A");
}

// A sort whose write fails (a full disk, here a file size limit; a replacement whose copy is gone) says
// whether any member file was replaced before it: the user must not take files before the failed one for
// sorted when none is. Only a mix leaves the mark.
TEST_F(MainWindow, ASortThatFailsToWriteSaysWhetherAnyMemberFileWasChanged)
{
    const std::vector<std::string> small = {MemberLineOf({.call = "K3C", .number = "0300"}),
                                            MemberLineOf({.call = "K1A", .number = "0100"})};
    // Under the 4096-byte file size limit, writing the 100-line list is the write that fails; the
    // two-line list is written without error.
    std::vector<std::string> big(100, MemberLineOf({.call = "K1A", .number = "0100"}));
    big.front() = MemberLineOf({.call = "K9Z", .number = "0900"});
    struct Case {
        const char* name;
        std::vector<std::string> first, second;
        bool sizeLimit;  // else ZELKDB1.TXT's replacement loses its copy
        const char* failed;
        const char* said;
        bool firstSorted;
    };
    const Case cases[] = {
        {"the first write", big, small, true, "ZELKDB1.TXT", "No member file was changed.", false},
        {"the first replacement", small, small, false, "ZELKDB1.TXT", "No member file was changed.", false},
        {"a write after the first replacement", small, big, true, "ZELKDB2.TXT",
         "That file and the ones after it were left as they were.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no restore marker, so the check at the end sees only what this
        // sort left.
        std::remove(folder.File(RestoreMarkerName).c_str());
        folder.WriteLines("ZELKDB1.TXT", c.first);
        folder.WriteLines("ZELKDB2.TXT", c.second);
        const std::string second = folder.Read("ZELKDB2.TXT"), fourth = folder.Read("ZELKDB4.TXT");
        scripted.messages->shown.clear();
        struct rlimit old {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
        // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the
        // process.
        auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit limited = old;
        limited.rlim_cur = 4096;
        if (c.sizeLimit) ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        else TemporaryCreated = [](const std::string& temp) {
            if (temp.find("/ZELKDB1.TXT.") != std::string::npos) ::unlink(temp.c_str());
        };
        Click("frmZELKStart", "Command14");
        // The hook, the size limit and the signal handler are restored before any assertion, since
        // a failed ASSERT would leave the loop early.
        TemporaryCreated = nullptr;
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_EQ(scripted.messages->shown.size(), 1u);
        const auto& said = scripted.messages->shown[0];
        EXPECT_TRUE(said.text.startsWith(QString::fromStdString("File could not be written: " + folder.File(c.failed))))
            << said.text.toStdString();
        EXPECT_TRUE(said.text.endsWith(QStringLiteral("\n\n") + c.said)) << said.text.toStdString();
        EXPECT_EQ(said.icon, Messages::Icon::Exclamation);
        // ZELKDB1.TXT is sorted only in the case where its replacement succeeded before
        // ZELKDB2.TXT's write failed; otherwise it keeps its first line.
        EXPECT_EQ(folder.ReadLines("ZELKDB1.TXT").front().substr(0, 3), c.firstSorted ? "K1A" : c.first.front().substr(0, 3));
        // ZELKDB2.TXT and ZELKDB4.TXT are byte-identical afterwards in every case.
        EXPECT_EQ(folder.Read("ZELKDB2.TXT"), second);
        EXPECT_EQ(folder.Read("ZELKDB4.TXT"), fourth);
        EXPECT_EQ(folder.Exists(RestoreMarkerName), c.firstSorted);  // the next start reports the mix
    }
}

TEST_F(MainWindow, ExitClosesTheWindow)
{
    // Command1, the EXIT button, closes the main window.
    Click("frmZELKStart", "Command1");
    Settle();
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
}

}  // namespace
