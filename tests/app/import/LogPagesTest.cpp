/*
 * Drives the two pages that add contacts from a log to the ZELK member files: the Cabrillo reading
 * page, opened from the main window, and the ADIF page it opens over itself. Each test writes
 * member files and a log into the fixture's folder, clicks the page's buttons, then checks label
 * texts, scripted messages, printed lines and the member files byte for byte. On the Cabrillo page
 * a reader option, or List1 with Option4, chooses the column where the call is read, and ADD QSOS
 * and PRINT LIST are disabled until a reader is chosen. Adding writes the contact date as MMDDYY
 * into six columns of the matching member line; printing lists the matches under a fixed heading
 * and leaves the files alone. The ADIF runs also read the join date from the ninth line of
 * ZELK.CFG and stop or ask when it is missing or no date.
 */
#include "store/MemberLine.h"
#include "store/Text.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// The call K1ABC starts at column 56, the standard reader's column; frequency 14045 and date
// 2012-03-15 give 031512 at member column 86 in the add tests.
const std::string Qso = "QSO: 14045 CW 2012-03-15 1200 W1XYZ         599 MA     K1ABC         599 NH";
// K1ABC goes into ZELKDB2.TXT here, while the A and W calls in later tests go into ZELKDB1 and
// ZELKDB4.
const std::string Member = MemberLineOf({.call = "K1ABC", .number = "0123V", .name = "JOHN", .qth = "BOSTON", .state = "MA"});
// Adding appends CLICK CANCEL TO EXIT and printing appends DO YOU WANT TO CONTINUE?, so
// expectations are this prefix plus one ending.
const QString JoinWarning = QStringLiteral(
    "THE DATE YOU JOINED ZELK SHOULD BE ENTERED ON THE CONFIG PAGE SO THAT ALL                           QSOS ADDED "
    "WILL BE VALID. . . . . . . . . . . . . . . ");

class LogPages : public testkit::AppFixture {
protected:
    QString Text(const char* page, const char* label) { return Control<QLabel>(page, label)->text(); }
    // The printer's lines in the order they were printed, without their fonts.
    QStringList Printed()
    {
        QStringList out;
        for (const auto& l : scripted.printer->lines) out << l.text;
        return out;
    }
    // Each printed line, the heading included, must be Courier New at size 10.
    void ExpectCourierTen()
    {
        for (const auto& l : scripted.printer->lines) {
            EXPECT_EQ(l.font, "Courier New");
            EXPECT_EQ(l.size, 10);
        }
    }
    // The Cabrillo page with the log path set and a reader chosen.
    void CabrilloWith(const char* option, const std::string& logName = "log.cbr")
    {
        // Reaches the page as a user does: start the app, click Command12 on the main window, and
        // settle so the page exists before its controls are looked up.
        app->Start();
        Click("frmZELKStart", "Command12");
        Settle();
        Control<QLineEdit>("frmAddCabrillo", "Text1")->setText(QString::fromStdString(folder.File(logName)));
        Click("frmAddCabrillo", option);
    }
    void Adif(const std::string& logName = "log.adi")
    {
        // Opens the reading page directly, without the main window; Option5 then opens frmADIF,
        // whose own Text1 takes the log path.
        app->forms().Show(QStringLiteral("frmAddCabrillo"));
        Click("frmAddCabrillo", "Option5");
        Control<QLineEdit>("frmADIF", "Text1")->setText(QString::fromStdString(folder.File(logName)));
    }
    // The five lines a listing starts with: blank, source path, blank, column names and dashes;
    // Cabrillo listings have STATE and FREQ columns, ADIF ones a wider QTH and a BAND column.
    std::vector<QString> Heading(const char* kind, const std::string& logName)
    {
        const bool cab = std::string(kind) == "cab";
        return {" ", QString::fromStdString("From File: " + folder.File(logName)), " ",
                cab ? "CALL       ZELK  NAME      QTH                     STATE      FREQ   MMDDYY"
                    : "CALL       ZELK  NAME      QTH                          BAND   MMDDYY",
                cab ? "---------- ----- --------- ----------------------- ---------- ------ ------"
                    : "---------- ----- --------- ---------------------------- ------ ------"};
    }
};

TEST_F(LogPages, TheMainWindowOpensTheReadingPageWithItsControls)
{
    CabrilloWith("Option2");
    QWidget* page = Window("frmAddCabrillo");
    ASSERT_NE(page, nullptr);
    // Opening the reading page closes the main window.
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(page->windowTitle(), "ADD QSOS FROM CABRILLO  OR  LOG FILE");
    const char* texts[][2] = {{"Label1", "ADD QSOS INTO THE ZELK DATA FILES"},
                              {"Label9", "CABRILLO FILES"},
                              {"Label2", "SOURCE   (CABRILLO FILE)"},
                              {"Label3", "DESTINATION  (ZELK DATABASE)  "},
                              {"Label10", "ADIF FILES"},
                              {"Label6", "Change to the count     Then click on number Blue when selected"},
                              {"Option1", "STD CABRILLO WITH RST"},
                              {"Option2", "NAQP AND NA SPRINT CABRILLO"},
                              {"Option3", "QX ZELK VIZAZUVI"},
                              {"Option4", "For any Cabrillo file:"},
                              {"Option5", "Read ADIF INTO THE ZELK FILES"},
                              {"Option6", "READ YOUR QSOs FROM OLD QX ZELK INTO NEW QX ZELK  FILES"},
                              {"Command1", "E&XIT"},
                              {"Command2", "&SEARCH"},
                              {"Command3", "&PRINT LIST"},
                              {"Command4", "ADD QSOS"}};
    // Each named control here is either a label or a button, so its text is read through the
    // matching class.
    for (auto& [name, text] : texts) {
        QWidget* w = Control(   "frmAddCabrillo", name);
        ASSERT_NE(w, nullptr) << name;
        QString shown = qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : qobject_cast<QAbstractButton*>(w)->text();
        EXPECT_EQ(shown, text) << name;
    }
    auto* list = Control<QListWidget>("frmAddCabrillo", "List1");
    // List1 holds the columns 31 to 80 as 50 items, with 56, the standard call column, selected
    // first.
    ASSERT_EQ(list->count(), 50);
    EXPECT_EQ(list->item(0)->text(), "31");
    EXPECT_EQ(list->item(49)->text(), "80");
    EXPECT_EQ(list->currentItem()->text(), "56");
    EXPECT_TRUE(Control<QWidget>("frmAddCabrillo", "Option5")->isEnabled());
    EXPECT_TRUE(Control<QWidget>("frmAddCabrillo", "Option6")->isEnabled());
    // Only named direct children are checked to lie inside the page; nested and unnamed widgets
    // are skipped.
    for (auto* w : page->findChildren<QWidget*>()) {
        if (!w->objectName().isEmpty() && w->parent() == page) {
            EXPECT_TRUE(page->rect().contains(w->geometry())) << w->objectName().toStdString();
        }
    }
    auto buttons = page->findChildren<QAbstractButton*>();
    // Each pair is compared in both orders, so one overlap fails twice.
    for (auto* a : buttons) {
        for (auto* b : buttons) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
            }
        }
    }

    // Option3 takes column 66; the ADIF choice clears every reader choice and opens over the page.
    Click("frmAddCabrillo", "Option3");
    EXPECT_EQ(list->currentItem()->text(), "66");
    Click("frmAddCabrillo", "Option5");
    ASSERT_NE(Window("frmADIF"), nullptr);
    for (const char* o : {"Option1", "Option2", "Option3", "Option4", "Option5"})
        EXPECT_FALSE(Control<QAbstractButton>("frmAddCabrillo", o)->isChecked()) << o;
    // ADD QSOS stays enabled after Option5 even though no reader is checked any more.
    EXPECT_TRUE(Control<QWidget>("frmAddCabrillo", "Command4")->isEnabled());

    // With no reader chosen ADD QSOS only shows that it works.
    Click("frmAddCabrillo", "Command4");
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), "    <<WORKING>>");

    // EXIT goes back to the main window.
    QTest::keyClick(page, Qt::Key_Escape);
    // Lets the page close and the main window return before the windows are looked up.
    Settle();
    EXPECT_EQ(Window("frmAddCabrillo"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
}

TEST_F(LogPages, RunButtonsWaitForAReaderChoice)
{
    app->forms().Show(QStringLiteral("frmAddCabrillo"));
    // Before any choice both PRINT LIST and ADD QSOS are disabled and no reader option is checked.
    EXPECT_FALSE(Control<QWidget>("frmAddCabrillo", "Command3")->isEnabled());
    EXPECT_FALSE(Control<QWidget>("frmAddCabrillo", "Command4")->isEnabled());
    for (const char* o : {"Option1", "Option2", "Option3", "Option4"})
        EXPECT_FALSE(Control<QAbstractButton>("frmAddCabrillo", o)->isChecked());
    // Option4 alone enables both buttons.
    Click("frmAddCabrillo", "Option4");
    EXPECT_TRUE(Control<QWidget>("frmAddCabrillo", "Command3")->isEnabled());
    EXPECT_TRUE(Control<QWidget>("frmAddCabrillo", "Command4")->isEnabled());
}

TEST_F(LogPages, CabrilloAddRecordsTheContact)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    std::string expected = folder.Read("ZELKDB2.TXT");
    // Offset 85 is column 86; 2012-03-15 becomes 031512 there, and every other byte of the file
    // must stay the same.
    expected.replace(85, 6, "031512");
    // The header and trailer lines are no contacts; only the QSO line is added.
    folder.WriteLines("log.cbr", {"START-OF-LOG: 3.0", Qso, "END-OF-LOG:"});
    CabrilloWith("Option1");
    Click("frmAddCabrillo", "Command4");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), expected);
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), " 1 New Ones..Click EXIT");
    EXPECT_EQ(Text("frmAddCabrillo", "Label5"), " 3");
    // A run that adds shows no message.
    EXPECT_TRUE(scripted.messages->shown.empty());
}

// The call where no layout of the list's standard readers has it: the page says how many CW contacts were
// read, where it looked for the call and at which column of the list the calls name members, not " 0 New
// Ones" alone; that column of the list reads them.
TEST_F(LogPages, CabrilloCallAtAnotherColumnIsToldAndReadFromTheList)
{
    // Case one puts the call at column 50, after W9ZZZ, 599 and 15; case two, with single blanks,
    // at 43. Both use 2025-03-08 and frequencies 28014 and 28023, whose date lands at column 110.
    struct Case {
        const char* what;
        std::string line;  // for each member, the field at callAt replaced by its call
        std::size_t callAt;
        std::size_t bandColumn;
        const char* told;
    } cases[] = {
        {"after a short exchange", "QSO: 28014 CW 2025-03-08 1216 W9ZZZ   599 15     K1ABC          599 11", 50, 110,
         "None of the 2 CW QSO lines read matched a member with the call at column 56. At column 50, 2 CW QSO lines "
         "name a member: choose \"For any Cabrillo file:\" and column 50."},
        // Written by hand: the fields separated by single blanks, the exchange right after the call.
        {"single blanks", "QSO: 28023 CW 2025-03-08 2058 N0LMQ 599 4 K1ABC 599 12 0", 43, 110,
         "None of the 2 CW QSO lines read matched a member with the call at column 56. At column 43, 2 CW QSO lines "
         "name a member: choose \"For any Cabrillo file:\" and column 43."},
    };
    CabrilloWith("Option1");
    for (const Case& c : cases) {
        std::vector<std::string> members, log{"START-OF-LOG: 3.0"};
        for (const char* call : {"K1AB", "K1AC"}) {
            members.push_back(MemberLineOf({.call = call}));
            std::string line = c.line;
            // Replaces the template call K1ABC, from callAt up to the next blank, with the member
            // call, so each log call matches one member exactly.
            line.replace(c.callAt - 1, line.find(' ', c.callAt - 1) - (c.callAt - 1), call);
            log.push_back(line);
        }
        folder.WriteLines("ZELKDB2.TXT", members);
        const std::string before = folder.Read("ZELKDB2.TXT");
        log.push_back("END-OF-LOG:");
        folder.WriteLines("log.cbr", log);
        scripted.messages->shown.clear();
        // Option1 is clicked again for each case because the case before ended on Option4 with its
        // own column.
        Click("frmAddCabrillo", "Option1");
        Click("frmAddCabrillo", "Command4");
        // The standard reader at column 56 finds no member: it adds none, names the column that
        // would match, and leaves the file unchanged.
        EXPECT_EQ(Text("frmAddCabrillo", "Label4"), " 0 New Ones..Click EXIT") << c.what;
        EXPECT_EQ(scripted.messages->Texts(), QStringList{c.told}) << c.what;
        EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before) << c.what;

        scripted.messages->shown.clear();
        Click("frmAddCabrillo", "Option4");
        auto* list = Control<QListWidget>("frmAddCabrillo", "List1");
        // The list item whose text is the case's column; exactly one must exist.
        const auto items = list->findItems(QString::number(c.callAt), Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1) << c.what;
        list->setCurrentItem(items.front());
        Click("frmAddCabrillo", "Command4");
        EXPECT_EQ(Text("frmAddCabrillo", "Label4"), " 2 New Ones..Click EXIT") << c.what;
        EXPECT_TRUE(scripted.messages->shown.empty()) << c.what;
        // 2025-03-08 becomes 030825 in each member's line.
        for (const auto& line : folder.ReadLines("ZELKDB2.TXT")) EXPECT_EQ(Col(line, c.bandColumn, 6), "030825") << c.what;
    }
}

// As one contest logger writes it, the frequency right-aligned in seven columns moves the call to column
// 55: the standard layout's column 56 falls within it and reads it.
TEST_F(LogPages, CabrilloCallOneColumnEarlyIsReadByTheStandardLayout)
{
    std::vector<std::string> log{"START-OF-LOG: 3.0"};
    for (const char* call : {"K1AB", "K1AC"})
        log.push_back(PadRight("QSO:   14045 CW 2025-03-08 1224 ZW8T       599  11  ", 54) + PadRight(call, 14) +
                      "599  20");
    log.push_back("END-OF-LOG:");
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1AB"}), MemberLineOf({.call = "K1AC"})});
    folder.WriteLines("log.cbr", log);
    CabrilloWith("Option1");
    Click("frmAddCabrillo", "Command4");
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), " 2 New Ones..Click EXIT");
    EXPECT_TRUE(scripted.messages->shown.empty());
    // 14045 puts the date at column 86, as with the other 14045 contacts.
    for (const auto& line : folder.ReadLines("ZELKDB2.TXT")) EXPECT_EQ(Col(line, 86, 6), "030825");
}

TEST_F(LogPages, CabrilloCommaReadersSayAdded)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    std::string line = Qso;
    // Index 55 is column 56: ten blanks move K1ABC to column 66, Option3's column.
    line.insert(55, 10, ' ');  // the call at column 66
    // A comma and a further field follow the exchange on the line.
    folder.WriteLines("log.cbr", {line + ",X"});
    CabrilloWith("Option3");
    Click("frmAddCabrillo", "Command4");
    // This reader reports "Added  1 New Ones", not the Option1 wording.
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), "Added  1 New Ones");
    EXPECT_EQ(Text("frmAddCabrillo", "Label5"), " 2");
}

TEST_F(LogPages, CabrilloPrintListsAndChangesNothing)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    folder.WriteLines("log.cbr", {Qso});
    CabrilloWith("Option1");
    Click("frmAddCabrillo", "Command3");
    auto expected = Heading("cab", "log.cbr");
    // Member fields come from ZELKDB2, FREQ from the log and MMDDYY from the QSO date.
    expected.push_back("K1ABC      0123V JOHN      BOSTON                  MA         14045  031512");
    expected.push_back(" ");
    expected.push_back(" 1 ZELK QSOs");
    EXPECT_EQ(Printed(), QStringList(expected.begin(), expected.end()));
    ExpectCourierTen();
    // The whole listing goes out as one document.
    EXPECT_EQ(scripted.printer->documents, 1);
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), "Printed  1 New Ones");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
}

TEST_F(LogPages, CabrilloMissingLog)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    CabrilloWith("Option1", "nothing.cbr");
    Click("frmAddCabrillo", "Command4");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{" This File Was Not Found! "});
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
    // Label4 is set to eleven blanks, clearing any earlier result.
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), "           ");

    // PRINT LIST reports the missing file again but still prints the heading with a zero count.
    Click("frmAddCabrillo", "Command3");
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    auto expected = Heading("cab", "nothing.cbr");
    expected.push_back(" ");
    expected.push_back(" 0 ZELK QSOs");
    EXPECT_EQ(Printed(), QStringList(expected.begin(), expected.end()));
    EXPECT_EQ(Text("frmAddCabrillo", "Label4"), "Printed  0 New Ones");
}

TEST_F(LogPages, CabrilloFailuresNameTheFileOrPrinterAndWriteNothing)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    // 20001 lines of W1AAA make ZELKDB4 oversized, and the log's second contact is to W1AAA.
    folder.WriteLines("ZELKDB4.TXT", std::vector<std::string>(20001, "W1AAA"));
    const std::string before = folder.Read("ZELKDB2.TXT");
    std::string toW = Qso;
    // Columns 56 to 60 take W1AAA in place of K1ABC.
    SetCol(toW, 56, 5, "W1AAA");
    folder.WriteLines("log.cbr", {Qso, toW});
    CabrilloWith("Option1");
    Click("frmAddCabrillo", "Command4");
    // One message names ZELKDB4 and says nothing changed; the K1ABC contact, which alone would
    // add, is not written either.
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.File("ZELKDB4.TXT"))));
    EXPECT_TRUE(scripted.messages->Last().contains("No member file was changed"));
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    // PRINT LIST meets the same stop: another message and no document.
    Click("frmAddCabrillo", "Command3");
    EXPECT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_EQ(scripted.printer->documents, 0);

    // With only the K1ABC contact and a printer set to fail, the failure is reported and Label4
    // does not claim a print.
    folder.WriteLines("log.cbr", {Qso});
    scripted.printer->fail = true;
    Click("frmAddCabrillo", "Command3");
    ASSERT_EQ(scripted.messages->shown.size(), 3u);
    EXPECT_TRUE(scripted.messages->Last().startsWith("Nothing was printed"));
    EXPECT_FALSE(Text("frmAddCabrillo", "Label4").startsWith("Printed"));
}

TEST_F(LogPages, AdifPageOpensOverTheReadingPageAndExitsToTheMainWindow)
{
    Adif();
    QWidget* page = Window("frmADIF");
    EXPECT_EQ(page->windowTitle(), "READ ADIF - ADD QSOS TO ZELK");
    const char* texts[][2] = {
        {"Label1", "READ ADIF"},
        {"Label2", "ADD QSOS TO ZELK DATABASE"},
        {"Label8", "Writes the dates found in the ADIF into the ZELK database replacing existing dates."},
        {"Label7", "NOTE: This routine will read an ADIF file with up to 10,000 entries."},
        {"Label3", "SOURCE      <PATH AND FILENAME>"}};
    for (auto& [name, text] : texts) EXPECT_EQ(Text("frmADIF", name), text);
    const char* buttons[][2] = {{"Command1", "E&XIT"}, {"Command2", "&ADD QSOS"}, {"Command3", "&SEARCH"},
                                {"Command4", "&PRINT LIST "}};
    for (auto& [name, text] : buttons) EXPECT_EQ(Control<QPushButton>("frmADIF", name)->text(), text);
    EXPECT_EQ(ForeColor(Control<QLabel>("frmADIF", "Label4")), 0x0000FFu);
    // Line1 only has to exist.
    EXPECT_NE(Control<QWidget>("frmADIF", "Line1"), nullptr);
    // Escape closes only the ADIF page; the main window is shown again and the reading page stays
    // open.
    QTest::keyClick(page, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmADIF"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    EXPECT_NE(Window("frmAddCabrillo"), nullptr);
}

TEST_F(LogPages, AdifAddWritesTheNewerDate)
{
    // The ninth line is the join date 01-01-2010, earlier than the 2012 contact.
    folder.WriteLines("ZELK.CFG", {"K1OWN", "0001", "OP", "ADDR", "", "", "", "", "01-01-2010"});
    // The member already holds 060112 in band slot 4, older than the log's 2012-07-01.
    folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .bands = {{4, "060112"}}})});
    // The record says BAND 40M but FREQ 14.050; its date is still expected at column 86, where the
    // 20M contacts of the other tests land.
    folder.WriteLines("log.adi", {"<ADIF_VER:5>3.1.0", "<EOH>",
                                  "<CALL:5>K1ABC <BAND:3>40M <FREQ:6>14.050 <MODE:2>cw <QSO_DATE:8>20120701 <EOR>"});
    Adif();
    Click("frmADIF", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 86, 6), "070112");
    EXPECT_EQ(Text("frmADIF", "Label4"), "ADDED: 1");
    EXPECT_EQ(Text("frmADIF", "Label5"), "Done....Click PRINT or EXIT");
    EXPECT_EQ(Text("frmADIF", "Label6"), "1");
    // After a completed run focus moves to EXIT.
    EXPECT_EQ(Window("frmADIF")->focusWidget(), Control<QWidget>("frmADIF", "Command1"));
}

TEST_F(LogPages, AdifOtherBandIsListedButNotCounted)
{
    folder.WriteLines("ZELK.CFG", {"K1OWN", "", "", "", "", "", "", "", "01-01-2010"});
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    // A 70CM contact gets no band here, so it is skipped and counted in the message.
    folder.WriteLines("log.adi", {"<EOH>", "<CALL:5>K1ABC <BAND:4>70CM <MODE:2>CW <QSO_DATE:8>20120701 <EOR>"});
    Adif();
    Click("frmADIF", "Command2");
    EXPECT_EQ(Text("frmADIF", "Label4"), "ADDED: 0");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"1 QSO skipped: 1 with no band."});
    scripted.messages->shown.clear();

    // The listing still shows the skipped contact with its band text, the count at its foot is 0,
    // and the skip message is shown again.
    Click("frmADIF", "Command4");
    auto expected = Heading("adif", "log.adi");
    expected.push_back("K1ABC      0123V JOHN      BOSTON                  MA   70CM    070112");
    expected.push_back(" ");
    expected.push_back(" 0 ZELK QSOs");
    EXPECT_EQ(Printed(), QStringList(expected.begin(), expected.end()));
    // Index 5 is the first line after the heading; 70CM starts at index 56, under the BAND dashes.
    EXPECT_EQ(Printed()[5].indexOf("70CM"), 56);
    ExpectCourierTen();
    EXPECT_EQ(Text("frmADIF", "Label4"), "Printed: 0");
    EXPECT_EQ(Text("frmADIF", "Label5"), "Done....Click ADD or EXIT");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"1 QSO skipped: 1 with no band."});
}

TEST_F(LogPages, AdifMissingLog)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    Adif("nothing.adi");
    Click("frmADIF", "Command2");  // no ZELK.CFG: asked about the join date first, then the log is missing
    // The run goes on past the join-date question and then reports the missing log.
    EXPECT_EQ(scripted.messages->Texts(),
              (QStringList{JoinWarning + "CLICK CANCEL TO EXIT", "This File Has Not Been Found - Please Try Again"}));
    // With a join date in place, only the not-found message is added.
    folder.WriteLines("ZELK.CFG", {"K1OWN", "", "", "", "", "", "", "", "01-01-2010"});
    Click("frmADIF", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 3u);
    EXPECT_EQ(scripted.messages->Last(), "This File Has Not Been Found - Please Try Again");
    EXPECT_EQ(scripted.messages->shown[2].icon, Messages::Icon::Exclamation);
    EXPECT_EQ(Text("frmADIF", "Label4"), " ");
    // After a missing log focus goes to SEARCH, not EXIT.
    EXPECT_EQ(Window("frmADIF")->focusWidget(), Control<QWidget>("frmADIF", "Command3"));
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_EQ(scripted.printer->documents, 0);
}

TEST_F(LogPages, AdifOversizedMemberFileStopsTheRunAndSaysSo)
{
    folder.WriteLines("ZELK.CFG", {"K1OWN", "", "", "", "", "", "", "", "01-01-2010"});
    // ZELKDB1 is oversized although the contact is to K1ABC in ZELKDB2; the run still stops before
    // writing any member file.
    folder.WriteLines("ZELKDB1.TXT", std::vector<std::string>(20001, "A1AAA"));
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    folder.WriteLines("log.adi", {"<EOH>", "<CALL:5>K1ABC <BAND:3>20M <MODE:2>CW <QSO_DATE:8>20120701 <EOR>"});
    Adif();
    Click("frmADIF", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.File("ZELKDB1.TXT"))));
    EXPECT_TRUE(scripted.messages->Last().contains("No member file was changed"));
    EXPECT_EQ(Text("frmADIF", "Label4"), " ");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
}

// A folder without ZELK.CFG has no join date either: the question, not a missing file.
TEST_F(LogPages, AdifAsksForTheJoinDate)
{
    folder.WriteLines("log.adi", {"<CALL:5>K1ABC <BAND:3>20M <MODE:2>CW <QSO_DATE:8>20120701 <EOR>"});
    Adif();
    for (const bool withFile : {true, false}) {
        SCOPED_TRACE(withFile ? "a ZELK.CFG without the date" : "no ZELK.CFG");
        // Each pass starts without ZELK.CFG; the first then writes one holding only the call, so
        // it has no ninth line.
        std::filesystem::remove(folder.File("ZELK.CFG"));
        if (withFile) folder.WriteLines("ZELK.CFG", {"K1OWN"});
        folder.WriteLines("ZELKDB2.TXT", {Member});
        const std::string before = folder.Read("ZELKDB2.TXT");
        scripted.messages->shown.clear();
        scripted.printer->documents = 0;
        // Cancel on ADD QSOS: an OK/Cancel question, no file write, Label4 blank and focus on
        // EXIT.
        scripted.messages->Answer(false);
        Click("frmADIF", "Command2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u);
        EXPECT_EQ(scripted.messages->shown[0].kind, testkit::ScriptedMessages::Kind::OkCancel);
        EXPECT_EQ(scripted.messages->Last(), JoinWarning + "CLICK CANCEL TO EXIT");
        EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
        EXPECT_EQ(Text("frmADIF", "Label4"), " ");
        EXPECT_EQ(Window("frmADIF")->focusWidget(), Control<QWidget>("frmADIF", "Command1"));

        // PRINT LIST asks a Yes/No question with the other ending, and No prints nothing.
        scripted.messages->Answer(false);
        Click("frmADIF", "Command4");
        EXPECT_EQ(scripted.messages->shown[1].kind, testkit::ScriptedMessages::Kind::YesNo);
        EXPECT_EQ(scripted.messages->Last(), JoinWarning + "DO YOU WANT TO CONTINUE?");
        EXPECT_EQ(scripted.printer->documents, 0);
        EXPECT_EQ(Text("frmADIF", "Label4"), " ");

        // Yes prints the one contact.
        scripted.messages->Answer(true);
        Click("frmADIF", "Command4");
        EXPECT_EQ(scripted.messages->shown.size(), 3u);
        EXPECT_EQ(Text("frmADIF", "Label4"), "Printed: 1");

        // Accepting on ADD QSOS adds it, so 2012-07-01 lands as 070112 at column 86.
        scripted.messages->Answer(true);
        Click("frmADIF", "Command2");
        EXPECT_EQ(scripted.messages->shown.size(), 4u);
        EXPECT_EQ(Text("frmADIF", "Label4"), "ADDED: 1");
        EXPECT_EQ(Col(folder.ReadLines("ZELKDB2.TXT")[0], 86, 6), "070112");
        // The run neither creates ZELK.CFG nor removes it.
        EXPECT_EQ(folder.Exists("ZELK.CFG"), withFile);
    }
}

// A hand-edited join date that is no date was compared as text and passed contacts over by it.
TEST_F(LogPages, AdifRefusesAJoinDateThatIsNoDate)
{
    folder.WriteLines("ZELKDB2.TXT", {Member});
    const std::string before = folder.Read("ZELKDB2.TXT");
    folder.WriteLines("log.adi", {"<CALL:5>K1ABC <BAND:3>20M <MODE:2>CW <QSO_DATE:8>20120701 <EOR>"});
    Adif();
    // Each value breaks MM-DD-YYYY in its own way: misplaced digits, 30 February, a two-digit
    // year, month 13, words, and year first.
    for (const char* join : {"05--2-0-20", "02-30-2010", "05-20-10", "13-01-2010", "May 2010", "2010-05-20"}) {
        for (const char* button : {"Command2", "Command4"}) {
            SCOPED_TRACE(std::string(join) + " " + button);
            // The join date is the ninth line, as in the other ADIF tests.
            folder.WriteLines("ZELK.CFG", {"K1OWN", "", "", "", "", "", "", "", join});
            scripted.messages->shown.clear();
            Click("frmADIF", button);
            ASSERT_EQ(scripted.messages->shown.size(), 1u);
            // Only an OK message is shown, naming the file and quoting the date; neither button
            // reads a contact, prints or writes.
            EXPECT_EQ(scripted.messages->shown[0].kind, testkit::ScriptedMessages::Kind::Ok);
            EXPECT_EQ(scripted.messages->Last(),
                      QString::fromStdString("The date you joined ZELK in " + folder.File("ZELK.CFG") + ", \"" + join +
                                             "\", is no date: enter it as MM-DD-YYYY on the configuration page.\n\n"
                                             "No QSOs were read."));
            EXPECT_EQ(Text("frmADIF", "Label4"), " ");
            EXPECT_EQ(Text("frmADIF", "Label6"), " ");
            EXPECT_EQ(Window("frmADIF")->focusWidget(), Control<QWidget>("frmADIF", "Command1"));
            EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
            EXPECT_EQ(scripted.printer->documents, 0);
        }
    }
}

}  // namespace
