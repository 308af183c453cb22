/*
 * Tests adding and deleting members in the ZELKDB*.TXT member files, first through the plain
 * functions and then through the add and delete windows, driven by simulated clicks, typing and
 * pasting. The AddPage fixture opens frmAddMember from the main window with Command4. DeletePage
 * writes three members into ZELKDB4.TXT before the app starts, then opens frmDelete with Command5.
 * Window tests check both the status label and the bytes on disk: a refusal must leave the file as
 * it was, and an add must append one 232-column line ended by CRLF. As these tests show, W calls
 * go to ZELKDB4.TXT, K calls to ZELKDB2.TXT and calls starting with a digit to ZELKDB5.TXT.
 */
#include "store/FileError.h"
#include "db/MemberEdit.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <set>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// Six digits are taken with or without '-' or '/' between the pairs, so "01/05/24" gives "010524".
// Anything else, including the MM-DD-YY hint or "01-05-2" with only five digits, gives six spaces.
TEST(NewMember, JoinDateIsSixDigitsOrBlank)
{
    const std::pair<const char*, const char*> cases[] = {
        {"MM-DD-YY", "      "}, {"01-05-24", "010524"}, {"010524", "010524"}, {"01-0A-24", "      "},
        {"01/05/24", "010524"}, {"01-05-2", "      "},  {"", "      "},       {"0105 4", "      "},
        {"01-05-", "      "},   {"MMDDYY", "      "},
    };
    // Streaming the typed text names the input whose case failed.
    for (auto [typed, stored] : cases) EXPECT_EQ(JoinDateField(typed), stored) << typed;
}

TEST(NewMember, BoxTextIsUpperCasedTrimmedAndOnOneLine)
{
    // Each CR and each LF becomes its own space, so an inner "\r\n" gives two spaces ("TWO
    // LINES"). A trailing "\r\n" is trimmed away together with the outer blanks.
    const std::pair<const char*, const char*> cases[] = {
        {" w1abc ", "W1ABC"}, {"w1abc\r\n", "W1ABC"}, {"two\r\nlines", "TWO  LINES"}, {"a\rb\nc", "A B C"}, {"", ""},
    };
    for (auto [typed, stored] : cases) EXPECT_EQ(NewMemberBoxText(typed), stored) << typed;
}

// The layout is: call 0-10 (11 columns), number 11-16 (6), name 17-26 (10), QTH 27-50 (24), state
// 51-60 (10), blank 61-139 (79), notes 140-213 (74), blank 214-225 (12), join date 226-231 (6).
// The total is 232.
TEST(NewMember, LineHas232ColumnsInTheirPlaces)
{
    std::string line = NewMemberLine({"W1ABC", "123", "JOHN", "BOSTON", "MA", "01-05-24", "NEW MEMBER"});
    ASSERT_EQ(line.size(), 232u);
    // "W1ABC" is padded to the 11 call columns, then "123" to the 6 number columns.
    EXPECT_EQ(line.substr(0, 17), "W1ABC      123   ");
    EXPECT_EQ(line.substr(17, 10), "JOHN      ");
    EXPECT_EQ(line.substr(27, 24), std::string("BOSTON").append(18, ' '));
    EXPECT_EQ(line.substr(51, 10), "MA        ");
    EXPECT_EQ(line.substr(61, 79), std::string(79, ' '));  // band dates and age
    EXPECT_EQ(line.substr(140, 74), std::string("NEW MEMBER").append(64, ' '));
    // The typed join date "01-05-24" is stored as its six digits, right after 12 blank columns.
    EXPECT_EQ(line.substr(214, 18), std::string(12, ' ') + "010524");
}

TEST(NewMember, AddMemberAppendsOnceAndCreatesTheFile)
{
    testkit::TempFolder dir;
    const std::string path = dir.File("ZELKDB4.TXT");
    const NewMemberFields w1abc{"W1ABC", "123", "", "", "", "MM-DD-YY", ""};
    // AddMember creates the file when it is missing and writes the line followed by CRLF.
    auto added = AddMember(path, w1abc);  // the file does not exist yet
    EXPECT_EQ(added.outcome, AddOutcome::Added);
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), NewMemberLine(w1abc) + "\r\n");
    // Adding the same call again is reported as Duplicate, and the file keeps its single line.
    EXPECT_EQ(AddMember(path, w1abc).outcome, AddOutcome::Duplicate);
    EXPECT_EQ(dir.Read("ZELKDB4.TXT"), NewMemberLine(w1abc) + "\r\n");

    // A last line without its line end keeps it: the new member gets a line of its own.
    dir.Write("ZELKDB2.TXT", "K1AA");
    // The file ends in "K1AA" with no line end, so AddMember must add a CRLF before the new line;
    // otherwise the two members would run together on one line.
    AddMember(dir.File("ZELKDB2.TXT"), {"K2BB", "9", "", "", "", "", ""});
    auto lines = dir.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "K1AA");
    EXPECT_EQ(lines[1].substr(0, 4), "K2BB");
}

TEST(NewMember, AFullFileIsRefused)
{
    testkit::TempFolder dir;
    std::string full;
    // 20000 lines is the limit. A file already at it gets FileFull, and its bytes are left
    // untouched.
    for (int i = 0; i < 20000; ++i) full += "K\r\n";
    dir.Write("ZELKDB2.TXT", full);
    EXPECT_EQ(AddMember(dir.File("ZELKDB2.TXT"), {"K1NEW", "1", "", "", "", "", ""}).outcome, AddOutcome::FileFull);
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), full);
    // At 20001 lines the file is past the limit, and AddMember throws FileError instead of
    // returning an outcome.
    dir.Write("ZELKDB2.TXT", full + "K\r\n");
    EXPECT_THROW(AddMember(dir.File("ZELKDB2.TXT"), {"K1NEW", "1", "", "", "", "", ""}), FileError);
}

TEST(DeleteRules, MatchTrimmedCallsignsAndRewriteTheRest)
{
    testkit::TempFolder dir;
    // The third line has a leading space in its call column and is 232 wide, so matching must trim
    // before comparing.
    const std::vector<std::string> lines = {MemberLineOf({.call = "W1AA"}), MemberLineOf({.call = "W1AAB"}),
                                            MemberLineOf({.call = " W1AB", .width = 232})};
    // The result is a 1-based line number, with 0 meaning no match. "W1A" matches neither "W1AA"
    // nor "W1AAB": the whole trimmed call must be equal, not a prefix.
    EXPECT_EQ(FindMemberToDelete(lines, "W1AB"), 3);  // trimmed on both sides
    EXPECT_EQ(FindMemberToDelete(lines, "W1A"), 0);
    // The first summary line pads the call to 13, then "ZELK#: ", the number padded to 10 and the
    // 10-column name. The second is the trimmed QTH, ", " and the 10-column state field.
    auto [first, second] = DeleteSummary(MemberLineOf({.call = "W1AA", .number = "12", .name = "JO", .qth = " TOWN ", .state = "CT"}));
    EXPECT_EQ(first, "W1AA         ZELK#: 12        JO        ");
    EXPECT_EQ(second, "TOWN, CT        ");

    dir.WriteLines("ZELKDB4.TXT", lines);
    // An unknown call deletes nothing. Deleting "W1AAB" then drops only the second line and
    // rewrites the other two.
    EXPECT_FALSE(DeleteMember(dir.File("ZELKDB4.TXT"), "W9ZZ").deleted);
    EXPECT_TRUE(DeleteMember(dir.File("ZELKDB4.TXT"), "W1AAB").deleted);
    EXPECT_EQ(dir.ReadLines("ZELKDB4.TXT"), (std::vector<std::string>{lines[0], lines[2]}));
    dir.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ONLY"})});
    // Deleting the only member leaves an empty file, not a lone CRLF.
    EXPECT_TRUE(DeleteMember(dir.File("ZELKDB2.TXT"), "K1ONLY").deleted);
    EXPECT_EQ(dir.Read("ZELKDB2.TXT"), "");
    // A file that is missing is not created just to find nothing in it.
    EXPECT_FALSE(DeleteMember(dir.File("ZELKDB1.TXT"), "A1A").deleted);  // missing file: nothing created
    EXPECT_FALSE(dir.Exists("ZELKDB1.TXT"));
}

class AddPage : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // Settle lets the switch from the main window to the add window finish before any control
        // is looked up.
        app->Start();
        Click("frmZELKStart", "Command4");
        Settle();
    }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmAddMember", name); }
    // Label13 carries every Done, duplicate and refusal message of the add page.
    QString Status() { return Control<QLabel>("frmAddMember", "Label13")->text(); }
    QPushButton* Add() { return Control<QPushButton>("frmAddMember", "Command2"); }
};

TEST_F(AddPage, OpensFromTheMainWindow)
{
    QWidget* w = Window("frmAddMember");
    ASSERT_NE(w, nullptr);
    // While the add page is open, the main window is gone.
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(w->windowTitle(), "ADD MEMBER TO DATA BASE");
    // Each box's limit equals the width of its column in the 232-column line.
    const std::pair<const char*, int> lengths[] = {{"Text1", 11}, {"Text2", 6},  {"Text3", 10}, {"Text4", 24},
                                                   {"Text5", 10}, {"Text11", 74}};
    for (auto [name, length] : lengths) EXPECT_EQ(Box(name)->maxLength(), length) << name;
    EXPECT_EQ(Box("Text1")->text(), " ");
    EXPECT_EQ(Box("Text6")->text(), "MM-DD-YY");
    EXPECT_TRUE(Add()->isEnabled());
    // DATE JOINED, MM-DD-YY, has room to type a four-digit year out, and no more: its typing aid keeps it to ten.
    Box("Text6")->selectAll();
    // Eleven characters are typed, and the box keeps the first ten.
    QTest::keyClicks(Box("Text6"), "05-20-19999");
    EXPECT_EQ(Box("Text6")->text(), "05-20-1999");
    // Escape acts as EXIT: the add window closes and the main window comes back.
    QTest::keyClick(w, Qt::Key_Escape);  // EXIT
    Settle();
    EXPECT_EQ(Window("frmAddMember"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
}

TEST_F(AddPage, AddsOnceThenRefusesTheDuplicate)
{
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW", .number = "0001"})});
    const std::string before = folder.Read("ZELKDB4.TXT");
    // Lower case and outer blanks are typed so the test can check that the boxes show the stored,
    // upper-cased and trimmed text afterwards.
    Box("Text1")->setText("w1abc");
    Box("Text2")->setText("123");
    Box("Text3")->setText(" john ");
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Box("Text1")->text(), "W1ABC");
    EXPECT_EQ(Box("Text3")->text(), "JOHN");
    EXPECT_EQ(Status(), "        Done...Click CLEAR");
    // After a successful add, Add stays disabled until CLEAR (Command3), so one click cannot add
    // the member twice.
    EXPECT_FALSE(Add()->isEnabled());
    // Only the bytes appended after the existing W1AW line are compared.
    const std::string line = folder.Read("ZELKDB4.TXT").substr(before.size());
    EXPECT_EQ(line, NewMemberLine({"W1ABC", "123", "JOHN", "", "", "MM-DD-YY", ""}) + "\r\n");
    EXPECT_EQ(line.substr(0, 20), "W1ABC      123   JOH");

    Click("frmAddMember", "Command3");  // CLEAR
    EXPECT_EQ(Box("Text1")->text(), "");
    EXPECT_EQ(Box("Text6")->text(), "MM-DD-YY");
    EXPECT_EQ(Status(), "");
    EXPECT_TRUE(Add()->isEnabled());

    const std::string after = folder.Read("ZELKDB4.TXT");
    // A duplicate refusal leaves Add enabled, so the test tries twice and checks that neither
    // attempt touches the file.
    for (int i = 0; i < 2; ++i) {
        Box("Text1")->setText("W1ABC");
        Click("frmAddMember", "Command2");
        EXPECT_EQ(Status(), "THIS IS A DUPLICATE..Click CLEAR");
        EXPECT_TRUE(Add()->isEnabled());
    }
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), after);
}

TEST_F(AddPage, PlainLettersAreStoredAndAQuestionMarkIsTold)
{
    Box("Text1")->setText("W1ABC");
    // Letters outside plain ASCII are folded to their base letter: Ł to L, Č to C, Ő to O. 中 has
    // no such letter and is stored as "?".
    Box("Text3")->setText(QStringLiteral("\u0141ukasz"));
    Box("Text4")->setText(QStringLiteral("\u010Capek \u0150r"));
    Box("Text11")->setText(QStringLiteral("\u4E2D"));
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Status(), "        Done...Click CLEAR");
    EXPECT_EQ(Box("Text3")->text(), "LUKASZ");  // the boxes show what was stored
    EXPECT_EQ(Box("Text11")->text(), "?");
    const std::string line = folder.ReadLines("ZELKDB4.TXT")[0];
    EXPECT_EQ(Get(line, member::Name), "LUKASZ    ");
    EXPECT_EQ(Get(line, member::Qth), PadRight("CAPEK OR", 24));
    // Only Text11 lost a character, so exactly one message is shown, counting one box.
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "1 box lost a character that the member files cannot hold: it is stored as \"?\".");
}

TEST_F(AddPage, AMemberAddedWithAShortNumberIsFoundByIt)
{
    Box("Text1")->setText("W1ABC");
    Box("Text2")->setText("123");
    Click("frmAddMember", "Command2");
    // Command1 leaves the add page, so the member lookup window runs against the file as written.
    Click("frmAddMember", "Command1");
    Settle();
    app->forms().Show(QStringLiteral("frmOneMember"));
    Control<QLineEdit>("frmOneMember", "Text1")->setText("123");
    Click("frmOneMember", "Command2");  // the number lookup misses "123"; the fallback scan finds it
    EXPECT_EQ(Control<QLabel>("frmOneMember", "Label4")->text(), "W1ABC      ");
}

// A call is counted as it is stored: " W" is one letter, a member the main window's search could not find.
TEST_F(AddPage, ShortOrBlankCallsignsAddNothing)
{
    // Every one of these is refused by the length of its stored, trimmed call: " W", "w  " and "
    // K " each keep one letter.
    for (const char* call : {" ", "W", "  ", " W", "w  ", "   K "}) {
        Box("Text1")->setText(call);
        Click("frmAddMember", "Command2");
        EXPECT_EQ(Status(), "A CALLSIGN HAS 2 CHARACTERS AT LEAST..NOT ADDED") << call;
        EXPECT_TRUE(Add()->isEnabled());
    }
    // A refused call must not create the file it would go to.
    EXPECT_FALSE(folder.Exists("ZELKDB2.TXT"));
    EXPECT_FALSE(folder.Exists("ZELKDB5.TXT"));
    EXPECT_FALSE(folder.Exists("ZELKDB4.TXT"));
    // " W1 " trims to two characters, which is enough; it is stored padded to the 11 call columns.
    Box("Text1")->setText(" W1 ");
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Status(), "        Done...Click CLEAR");
    EXPECT_EQ(Get(folder.ReadLines("ZELKDB4.TXT")[0], member::Call), "W1         ");
}

// %1 is filled with the text the date box shows at the moment ADD TO FILE is clicked.
const QString NoJoinDate = QStringLiteral("DATE JOINED \"%1\" IS NO DATE: TYPE MM-DD-YY OR LEAVE IT BLANK..NOT ADDED");
const QString JoinDateOutsideYears =
    QStringLiteral("DATE JOINED \"%1\" IS NO DATE OF 2000 TO 2099: TYPE MM-DD-YY OR LEAVE IT BLANK..NOT ADDED");

// DATE JOINED takes MM-DD-YY, a four-digit year typed or pasted as its last two digits; anything else but
// the hint or blank is refused with the file untouched.
TEST_F(AddPage, AJoinDateThatIsNoDateIsRefused)
{
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW"})});
    const std::string before = folder.Read("ZELKDB4.TXT");
    QLineEdit* date = Box("Text6");
    // A year outside 2000-2099 is not cut to two digits: it stays, and is named with the years the box holds.
    const std::pair<const char*, bool> bads[] = {{"5-20-15", false},   {"02-30-15", false},   {"13-01-15", false},
                                                 {"5-20-2015", false}, {"05-20-1", false},    {"JAN 2015", false},
                                                 {"05-20-2105", true}, {"05201999", true}};
    for (auto [bad, outsideYears] : bads) {
        Box("Text1")->setText("W1NEW");
        date->setFocus();
        date->clear();
        QTest::keyClicks(date, bad);
        Click("frmAddMember", "Command2");
        // A single-digit month, February 30, month 13, a short year and words all get NoJoinDate.
        // Only a whole date with a four-digit year outside 2000-2099 gets the years message.
        EXPECT_EQ(Status(), (outsideYears ? JoinDateOutsideYears : NoJoinDate).arg(date->text())) << bad;
        // After a refusal the focus goes back to the date box so the user can correct it.
        EXPECT_EQ(Window("frmAddMember")->focusWidget(), date) << bad;
        EXPECT_EQ(folder.Read("ZELKDB4.TXT"), before) << bad;
        EXPECT_TRUE(Add()->isEnabled()) << bad;
    }
    // A four-digit year of 2015 ends up as "15", whether it is typed with dashes, pasted without
    // them, or pasted with them.
    const std::pair<const char*, bool> good[] = {{"05-20-2015", false}, {"05202015", true}, {"05-20-2015", true}};
    for (auto [input, paste] : good) {
        SCOPED_TRACE(std::string(paste ? "pasted " : "typed ") + input);
        date->setFocus();
        date->clear();
        if (paste) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(input));
            QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(date, input);
        }
        EXPECT_EQ(date->text(), "05-20-15");
    }
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Status(), "        Done...Click CLEAR");
    // Line [1] is the new member, after the W1AW line written first.
    EXPECT_EQ(Get(folder.ReadLines("ZELKDB4.TXT")[1], member::JoinDate), "052015");

    // An edit inside the date is the user's and stays as made; ADD TO FILE takes a whole date of 2000-2099 so made
    // as that date, and names any other year, or a day the month lacks, as it names them typed at the end.
    struct Mend {
        const char* shown;
        const char* typed;  // after Home and six times Right
        const char* made;
        const QString* refusal;  // none: added
    };
    // Each edit inserts two digits after "05-20-", turning the year into four digits. 1615, 2115
    // and 1915 fall outside 2000-2099, and "02-30-2015" names a day February lacks.
    const Mend mends[] = {{"05-20-15", "16", "05-20-1615", &JoinDateOutsideYears},
                          {"05-20-15", "21", "05-20-2115", &JoinDateOutsideYears},
                          {"05-20-15", "19", "05-20-1915", &JoinDateOutsideYears},
                          {"02-30-15", "20", "02-30-2015", &NoJoinDate},
                          {"03-04-16", "20", "03-04-2016", nullptr}};
    for (const Mend& mend : mends) {
        SCOPED_TRACE(mend.made);
        // CLEAR before each round re-enables Add, which the previous success would otherwise have
        // disabled.
        Click("frmAddMember", "Command3");
        Box("Text1")->setText("W4NEW");
        date->setFocus();
        date->selectAll();
        QTest::keyClicks(date, mend.shown);
        QTest::keyClick(date, Qt::Key_Home);
        for (int i = 0; i < 6; ++i) QTest::keyClick(date, Qt::Key_Right);
        QTest::keyClicks(date, mend.typed);
        ASSERT_EQ(date->text(), mend.made);
        const std::string added = folder.Read("ZELKDB4.TXT");
        Click("frmAddMember", "Command2");
        if (mend.refusal) {
            EXPECT_EQ(Status(), mend.refusal->arg(mend.made));
            EXPECT_EQ(Window("frmAddMember")->focusWidget(), date);
            EXPECT_EQ(folder.Read("ZELKDB4.TXT"), added);
            EXPECT_TRUE(Add()->isEnabled());
            continue;
        }
        EXPECT_EQ(Status(), "        Done...Click CLEAR");
        // The accepted "03-04-2016" is cut back to two year digits in the box, and its digits are
        // stored in columns 226-231.
        EXPECT_EQ(date->text(), "03-04-16");
        const std::string line = folder.ReadLines("ZELKDB4.TXT").back();
        EXPECT_EQ(line.substr(0, 5), "W4NEW");
        EXPECT_EQ(line.substr(226, 6), "030416");  // the join date's columns
    }

    Click("frmAddMember", "Command3");  // the hint and a blank box add a member without a join date
    for (const char* blank : {"MM-DD-YY", ""}) {
        // Two different calls are used so the second add is not refused as a duplicate.
        Box("Text1")->setText(blank[0] ? "W2NEW" : "W3NEW");
        date->setText(blank);
        Click("frmAddMember", "Command2");
        EXPECT_EQ(Status(), "        Done...Click CLEAR") << blank;
        EXPECT_EQ(Get(folder.ReadLines("ZELKDB4.TXT").back(), member::JoinDate), "      ") << blank;
        Click("frmAddMember", "Command3");
    }
}

// DATE JOINED shows its hint MM-DD-YY: a click anywhere in it, then a date typed or pasted (with the line
// end a copied line brings, or without), gives that date, not the date inside the hint.
TEST_F(AddPage, ADateTypedOrPastedIntoTheHintTakesItsPlace)
{
    QLineEdit* date = Box("Text6");
    std::set<int> carets;
    // Clicking near the left edge, a quarter and a half of the way in puts the caret at different
    // places inside the hint.
    for (const int x : {2, date->width() / 4, date->width() / 2}) {
        for (const char* input : {"05202015", "05-20-2015", "05-20-15"}) {
            // An empty entry means the date is typed; the other two paste it followed by a CRLF or
            // by a lone LF.
            for (const char* paste : {"", "\r\n", "\n"}) {
                SCOPED_TRACE(std::to_string(x) + " " + input + (*paste ? " pasted with its line end" : ""));
                Click("frmAddMember", "Command3");
                ASSERT_EQ(date->text(), "MM-DD-YY");
                QTest::mouseClick(date, Qt::LeftButton, Qt::NoModifier, QPoint(x, date->height() / 2));
                // processing events lets the click place the caret before its position is read.
                QCoreApplication::processEvents();
                carets.insert(date->cursorPosition());
                if (*paste) {
                    QGuiApplication::clipboard()->setText(QString::fromLatin1(input) + QString::fromLatin1(paste));
                    QTest::keyClick(date, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(date, input);
                }
                EXPECT_EQ(date->text(), "05-20-15");
            }
        }
    }
    // This check keeps the loop from passing with every click landing on the same caret position.
    EXPECT_GE(carets.size(), 2u);  // the caret stood in more than one place
    Box("Text1")->setText("W1NEW");
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Status(), "        Done...Click CLEAR");
    EXPECT_EQ(Get(folder.ReadLines("ZELKDB4.TXT")[0], member::JoinDate), "052015");
}

TEST_F(AddPage, PastedLineBreaksStayInTheMembersLine)
{
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW"})});
    // The pasted call keeps its CRLF until the add, where trimming turns it into W1AW and the
    // duplicate is found.
    QGuiApplication::clipboard()->setText("w1aw\r\n");
    Box("Text1")->clear();
    Box("Text1")->paste();
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Status(), "THIS IS A DUPLICATE..Click CLEAR");

    Click("frmAddMember", "Command3");
    Box("Text1")->setText("W2NEW");
    QGuiApplication::clipboard()->setText("FIRST LINE\r\nSECOND LINE");
    Box("Text11")->paste();
    Click("frmAddMember", "Command2");
    // The CRLF between the two pasted lines becomes two spaces, so the member stays on one
    // 232-column line.
    EXPECT_EQ(Box("Text11")->text(), "FIRST LINE  SECOND LINE");
    auto lines = folder.ReadLines("ZELKDB4.TXT");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].size(), 232u);
    EXPECT_EQ(GetTrim(lines[1], member::Notes), "FIRST LINE  SECOND LINE");
}

TEST_F(AddPage, JoinDateTypedWithItsDashes)
{
    // Both the bare six digits and the dashed form, typed or pasted, show as "01-05-24".
    for (const char* input : {"010524", "01-05-24"}) {
        for (const bool paste : {false, true}) {
            SCOPED_TRACE(std::string(paste ? "pasted " : "typed ") + input);
            Box("Text6")->clear();
            if (paste) {
                QGuiApplication::clipboard()->setText(QString::fromLatin1(input));
                QTest::keyClick(Box("Text6"), Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(Box("Text6"), input);
            }
            EXPECT_EQ(Box("Text6")->text(), "01-05-24");
        }
    }
    Box("Text1")->setText("9a1xyz");  // a digit first: the fifth file
    Click("frmAddMember", "Command2");
    auto lines = folder.ReadLines("ZELKDB5.TXT");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(226), "010524");
}

// The status names the file and its 20000-line limit, and the file is left byte for byte as it
// was.
TEST_F(AddPage, FullFileIsRefusedWithAStatus)
{
    std::string full;
    for (int i = 0; i < 20000; ++i) full += "K\r\n";
    folder.Write("ZELKDB2.TXT", full);
    Box("Text1")->setText("K1NEW");
    Click("frmAddMember", "Command2");
    EXPECT_EQ(Status(), "ZELKDB2.TXT IS FULL (20000 LINES)..NOT ADDED");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), full);
}

class DeletePage : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // The members are written before Start, so the delete page sees them from its first
        // search.
        folder.WriteLines("ZELKDB4.TXT", members);
        app->Start();
        Click("frmZELKStart", "Command5");
        Settle();
    }
    void Search(const QString& text)
    {
        Control<QLineEdit>("frmDelete", "Text1")->setText(text);
        Click("frmDelete", "Command2");
    }
    QString Text(const char* label) { return Control<QLabel>("frmDelete", label)->text(); }
    QPushButton* Delete() { return Control<QPushButton>("frmDelete", "Command3"); }

    // Only the third member is given width 232; the others use MemberLineOf's default width.
    const std::vector<std::string> members = {
        MemberLineOf({.call = "W1AA", .number = "0001", .notes = "FIRST"}),
        MemberLineOf({.call = "W2BB", .number = "0002", .name = "BOB", .qth = "TOWN", .state = "NY"}),
        MemberLineOf({.call = "W3CC", .number = "0003", .width = 232})};
};

TEST_F(DeletePage, DeletesTheMiddleMember)
{
    EXPECT_EQ(Window("frmDelete")->windowTitle(), "DELETE A MEMBER");
    // Delete is disabled until a search finds a member.
    EXPECT_FALSE(Delete()->isEnabled());
    const std::string before = folder.Read("ZELKDB4.TXT");
    // The search text is trimmed and upper-cased, and the box shows that cleaned form.
    Search(" w2bb");
    EXPECT_EQ(Control<QLineEdit>("frmDelete", "Text1")->text(), "W2BB");
    EXPECT_EQ(Text("Label3"), "W2BB         ZELK#: 0002      BOB       ");
    EXPECT_EQ(Text("Label4"), "TOWN, NY        ");
    ASSERT_TRUE(Delete()->isEnabled());
    Click("frmDelete", "Command3");
    EXPECT_EQ(Text("Label5"), "DONE.......Click EXIT");
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), members[0] + "\r\n" + members[2] + "\r\n");
    EXPECT_FALSE(Delete()->isEnabled());
    // The file shrank by exactly the removed line plus its 2-byte CRLF, so no other line changed.
    EXPECT_EQ(before.size(), folder.Read("ZELKDB4.TXT").size() + members[1].size() + 2);
}

TEST_F(DeletePage, NotFoundKeepsTheShownMemberButDisablesDelete)
{
    Search("W1AA");
    ASSERT_TRUE(Delete()->isEnabled());
    // A miss keeps the previous summary labels on screen but disables Delete, so the shown member
    // cannot be deleted by mistake.
    Search("w9zz");
    EXPECT_EQ(Text("Label5"), "W9ZZ is not in the file.");
    EXPECT_TRUE(Text("Label3").startsWith("W1AA"));
    EXPECT_FALSE(Delete()->isEnabled());
    // A one-character call is too short, and the click leaves the status as it was.
    Control<QLineEdit>("frmDelete", "Text1")->setText("W");  // too short: nothing happens
    Click("frmDelete", "Command2");
    EXPECT_EQ(Text("Label5"), "W9ZZ is not in the file.");
    // N1XX belongs in ZELKDB3.TXT, which does not exist, and the search does not create it.
    Search("N1XX");  // no such file: nothing is created
    EXPECT_EQ(Text("Label5"), "N1XX is not in the file.");
    EXPECT_FALSE(folder.Exists("ZELKDB3.TXT"));
}

TEST_F(DeletePage, DeleteFindsTheMemberAgainInTheFileAsItIsNow)
{
    Search("W3CC");
    // The file changed since the search, and another page loaded something else into the table.
    folder.WriteLines("ZELKDB4.TXT", {members[2], members[0]});
    app->M().SetTable({"OTHER"});
    app->M().LineIndex = 1;
    Click("frmDelete", "Command3");
    EXPECT_EQ(folder.ReadLines("ZELKDB4.TXT"), std::vector<std::string>{members[0]});

    Search("W1AA");
    // The file was emptied after the search, so Delete finds nothing, reports it, and leaves the
    // file empty.
    folder.WriteLines("ZELKDB4.TXT", {});  // gone meanwhile: nothing to delete
    Click("frmDelete", "Command3");
    EXPECT_EQ(Text("Label5"), "W1AA is not in the file.");
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), "");

    // Command1 is EXIT: the delete window closes and the main window returns.
    Click("frmDelete", "Command1");
    Settle();
    EXPECT_EQ(Window("frmDelete"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
}

}  // namespace
