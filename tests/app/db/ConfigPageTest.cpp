/*
 * Checks the configuration page's rules and its form together. Plain functions load ZELK.CFG into
 * ConfigValues, match stored texts to list entries, check the own-award dates, read those dates
 * from the member line, and blank the contact columns of the member files. The AppFixture tests
 * then drive frmConfig and the frmWARNING page through their buttons, option controls and scripted
 * message boxes, and read back the files they write. Each test works in its own temporary folder,
 * so every file a test expects to find is one it wrote itself.
 */
#include "db/ConfigPage.h"
#include "db/EraseQsos.h"
#include "store/Files.h"
#include "store/MemberLine.h"
#include "store/Text.h"
#include "platform/ActionOption.h"
#include "testkit/Fixtures.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelk;
using testkit::MemberLineOf;
using testkit::TempFolder;

namespace {

// Holds the thirteen lines of ZELK.CFG in file order. Index 0 is the call, 1 the member number, 2
// the name, 3 the address, 4 and 5 the Valdorian and Dessane dates, 6 the rig's stored text, 7 the
// port, 8 the join date, 9 the Icom address, 10 the baud rate, 11 the Dessane x 8 date and 12 the
// Halvern date.
const std::vector<std::string> FullConfig = {"W1AW",       "0123V",   "Hiram Maxim", "225 Main St Newington CT 06111",
                                             "01-05-2007", "",        "FTdx5000",    "com3",
                                             "03-04-1999", "Hex 6A",  "57600",       "",
                                             "11-12-2013"};

TEST(ConfigPageRules, OpensWithTheFileValuesOrEmpty)
{
    TempFolder dir;
    ConfigValues none = LoadConfigForPage(dir.Path());
    // With no file present, the page opens on thirteen empty values and does not fail.
    EXPECT_EQ(ConfigLines(none), std::vector<std::string>(13));

    // A full file is read back value for value, so loading and ConfigLines keep the same order.
    dir.WriteLines("ZELK.CFG", FullConfig);
    EXPECT_EQ(ConfigLines(LoadConfigForPage(dir.Path())), FullConfig);

    // The older layout: nine values, a blank join date, nothing after it.
    dir.WriteLines("ZELK.CFG", std::vector<std::string>(FullConfig.begin(), FullConfig.begin() + 9));
    ConfigValues old = LoadConfigForPage(dir.Path());
    EXPECT_EQ(old.MyCall, "W1AW");
    EXPECT_EQ(old.ComPort, "com3");
    // The join date of a nine-line file comes back as six blanks rather than empty, while the
    // three values that file lacks stay empty.
    EXPECT_EQ(old.MyJoinDate, "      ");
    EXPECT_EQ(old.IcomAddress, "");
    EXPECT_EQ(old.BaudRate, "");
    EXPECT_EQ(old.MyHalvernDate, "");
}

TEST(ConfigPageRules, StoredValuesSelectTheirEntries)
{
    // The index checks below depend on these table sizes and on the positions of the few entries
    // named here. Where a caption and its stored text differ, as with "Hex 04" and "Hex 4", the
    // stored text is what goes into the file.
    ASSERT_EQ(RigModelEntries().size(), 44u);
    ASSERT_EQ(IcomAddressEntries().size(), 29u);
    ASSERT_EQ(BaudRateEntries().size(), 9u);
    EXPECT_EQ(RigModelEntries()[31].caption, "IC-735");
    EXPECT_EQ(IcomAddressEntries()[20].caption, "Hex 04");
    EXPECT_EQ(IcomAddressEntries()[20].stored, "Hex 4");
    EXPECT_EQ(RigModelEntries()[43].stored, "TS-2000");

    // Each case gives the four stored texts and the indexes expected in the order rig, comPort,
    // baudRate, icomAddress; -1 means nothing is selected.
    struct Case {
        const char* rig;
        const char* icom;
        const char* baud;
        const char* com;
        ConfigSelection want;
    };
    // Matching is exact and uses the stored text, so "FTdx5000" selects 6 while its caption
    // "FTdx-5000" and "COM3" select nothing. When an Icom model's stored address matches no entry,
    // the model's own address is chosen: IC-735 with "Hex 99" gets 20, and IC-7400 with a blank
    // address gets 4.
    const Case cases[] = {
        {"FTdx5000", "", "57600", "com3", {6, 3, 2, -1}},
        {"FTdx-5000", "", "", "COM3", {-1, -1, -1, -1}},  // captions and other cases select nothing
        {"IC-735", "Hex 4", "None", "None", {31, 0, 0, 20}},
        {"IC-735", "None", "", "", {31, -1, -1, 0}},
        {"IC-735", "Hex 99", "", "", {31, -1, -1, 20}},  // the model's address stays
        {"IC-7400", "Hex 66", "", "", {15, -1, -1, 17}},  // the later of two equal entries
        {"IC-7400", "", "1200", "com10", {15, 10, 8, 4}},
    };
    // With no serial devices, the port list has eleven fixed entries; "com10" selects index 10.
    auto ports = ComPortEntries({}, "");
    ASSERT_EQ(ports.size(), 11u);
    EXPECT_EQ(ports[3].caption, "Com3");
    EXPECT_EQ(ports[3].stored, "com3");
    for (const Case& c : cases) {
        ConfigValues v;
        v.RigName = c.rig;
        v.IcomAddress = c.icom;
        v.BaudRate = c.baud;
        v.ComPort = c.com;
        ConfigSelection s = SelectEntries(v, ports);
        EXPECT_EQ(s.rig, c.want.rig) << c.rig;
        EXPECT_EQ(s.comPort, c.want.comPort) << c.com;
        EXPECT_EQ(s.baudRate, c.want.baudRate) << c.baud;
        EXPECT_EQ(s.icomAddress, c.want.icomAddress) << c.rig << " " << c.icom;
    }
}

TEST(ConfigPageRules, SerialDevicesJoinTheComPorts)
{
    // Found devices follow the eleven fixed entries in the order given. A stored device that is no
    // longer present is added after them, so it can still be selected and saved.
    auto ports = ComPortEntries({"/dev/ttyS0", "/dev/ttyUSB0"}, "/dev/ttyACM3");
    ASSERT_EQ(ports.size(), 14u);
    EXPECT_EQ(ports[11].stored, "/dev/ttyS0");
    EXPECT_EQ(ports[12].caption, "/dev/ttyUSB0");
    EXPECT_EQ(ports[13].stored, "/dev/ttyACM3");  // stored but absent now: still offered
    ConfigValues v;
    v.ComPort = "/dev/ttyUSB0";
    EXPECT_EQ(SelectEntries(v, ports).comPort, 12);
    // A stored device that is already among the found ones is not added a second time, so the list
    // has 12 entries, not 13.
    EXPECT_EQ(ComPortEntries({"/dev/ttyUSB0"}, "/dev/ttyUSB0").size(), 12u);
}

TEST(ConfigPageRules, TwoDigitYearsBlockSaving)
{
    // An empty box, a box of blanks and a full MM-DD-YYYY date all pass, including the leap day
    // 02-29-2024.
    EXPECT_FALSE(CheckOwnDates("", "", "", "", "", 2024));
    EXPECT_FALSE(CheckOwnDates("          ", "01-05-2007", "      ", "02-29-2024", "", 2024));
    // The first argument is the Valdorian box and is checked before the Dessane box, so two short
    // years report box 5. The third argument, "x", raises nothing, because only these two boxes
    // get this check.
    auto v = CheckOwnDates("01-05-07", "01-05-07", "x", "", "", 2024);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->box, 5);
    EXPECT_EQ(v->text, "The initial Valdorian Date is Incorrect. Year = 2024");
    // When the Valdorian date is full, the short Dessane year is reported for box 6, and the
    // message carries the year that was passed in.
    auto d = CheckOwnDates("01-05-2007", "01-05-07", "x", "", "", 2025);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->box, 6);
    EXPECT_EQ(d->text, "The initial Dessane Date is Incorrect.Year = 2025");
}

TEST(ConfigPageRules, OwnDatesComeFromTheMemberLine)
{
    // Member-line dates are stored as MMDDYY and expanded to MM-DD-20YY, so "010507" becomes
    // "01-05-2007". A date column left empty comes back as ten blanks.
    OwnDates d = OwnDatesFromLine(MemberLineOf({.call = "W1AW", .valdorian = "010507", .joined = "123199",
                                                .dessaneX8 = "020310", .halvern = "111213"}));
    EXPECT_EQ(d.valdorian, "01-05-2007");
    EXPECT_EQ(d.dessane, std::string(10, ' '));
    EXPECT_EQ(d.joined, "12-31-2099");  // the century is always 20
    EXPECT_EQ(d.dessaneX8, "02-03-2010");
    EXPECT_EQ(d.halvern, "11-12-2013");

    // In a 232-column line, the Dessane x 8 and Halvern columns are missing, so both read as ten
    // blanks while the Dessane date is still found.
    OwnDates shortLine = OwnDatesFromLine(MemberLineOf({.call = "W1AW", .dessane = "060124", .width = 232}));
    EXPECT_EQ(shortLine.dessane, "06-01-2024");
    EXPECT_EQ(shortLine.dessaneX8, std::string(10, ' '));
    EXPECT_EQ(shortLine.halvern, std::string(10, ' '));

    TempFolder dir;
    dir.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AWX"}), MemberLineOf({.call = "W1AW", .number = "7"})});
    // The call is matched after trimming and without regard to case, and "W1AWX" does not match
    // "W1AW". The W1AW line is the one returned, as its member number 7 shows.
    auto line = FindOwnLine(dir.Path(), "w1aw ");
    ASSERT_TRUE(line);
    EXPECT_EQ(GetTrim(*line, member::Number), "7");
    EXPECT_FALSE(FindOwnLine(dir.Path(), "W1AWXYZ12345"));  // longer than a callsign column
    EXPECT_FALSE(FindOwnLine(dir.Path(), "K1ABC"));         // missing member file
}

TEST(EraseQsos, BlanksBandDatesAndNotesOnly)
{
    std::string full = MemberLineOf({.call = "W1AW", .number = "0123V", .name = "HIRAM", .qth = "NEWINGTON",
                                     .state = "CT", .bands = {{0, "010203"}, {11, "121212"}}, .age = "50-1990",
                                     .notes = "GOOD OP", .valdorian = "010507", .joined = "020304",
                                     .halvern = "111213"});
    // The erased line is always 244 columns wide, whatever the width of the input.
    std::string erased = EraseQsosFromLine(full);
    ASSERT_EQ(erased.size(), 244u);
    for (std::size_t c = 1; c <= 244; ++c) {
        // Only columns 62–133 and 141–214 (1-based) are blanked; the call, name, location, age and
        // the other columns keep their characters.
        bool cleared = (c >= 62 && c <= 133) || (c >= 141 && c <= 214);
        EXPECT_EQ(erased[c - 1], cleared ? ' ' : full[c - 1]) << "column " << c;
    }
    // An empty line becomes 244 blanks, and a 232-column line is padded to 244 after erasing.
    EXPECT_EQ(EraseQsosFromLine(""), std::string(244, ' '));
    EXPECT_EQ(EraseQsosFromLine(full.substr(0, 232)), erased.substr(0, 232) + std::string(12, ' '));
    // Characters past column 244 are dropped.
    EXPECT_EQ(EraseQsosFromLine(full + "EXTRA"), erased);
}

TEST(EraseQsos, ReadsEachFileWholeBeforeWritingIt)
{
    TempFolder dir;
    std::string k = MemberLineOf({.call = "K1ABC", .bands = {{3, "010101"}}});
    std::string w = MemberLineOf({.call = "W1AW", .bands = {{3, "010101"}}});
    dir.WriteLines("ZELKDB2.TXT", {k, ""});
    dir.WriteLines("ZELKDB4.TXT", {w});
    // Files 1, 3 and 5 do not exist in this run; they are passed over without an error.
    EraseOutcome ok = EraseAllQsos(dir.Path());
    EXPECT_TRUE(ok.ok);
    // The blank line in file 2 also comes back as 244 blanks.
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{EraseQsosFromLine(k), std::string(244, ' ')}));
    EXPECT_FALSE(dir.Exists("ZELKDB1.TXT"));  // missing files are skipped, not created

    // A file that cannot be read whole stops the run before any file is written.
    dir.WriteLines("ZELKDB2.TXT", {k});
    // File 3 gets 20001 short lines, which the whole-file read refuses. File 2 comes earlier in
    // the order and must still be unchanged afterwards, which shows that every file is read before
    // any file is written.
    dir.WriteLines("ZELKDB4.TXT", {w});
    std::string tooLong;
    for (int i = 0; i < 20001; ++i) tooLong += "N1X\r\n";
    dir.Write("ZELKDB3.TXT", tooLong);
    // The outcome names the file number and the file, so the page can report which file stopped
    // the erase.
    EraseOutcome failed = EraseAllQsos(dir.Path());
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.failedFileNo, 3);
    EXPECT_NE(failed.message.find("ZELKDB3.TXT"), std::string::npos);
    EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT")[0], k);
    EXPECT_EQ(dir.Read("ZELKDB3.TXT"), tooLong);
    EXPECT_EQ(dir.ReadLines("ZELKDB4.TXT")[0], w);
}

// A line no member file holds would be cut to the member width and lost: the erase refuses the file,
// naming it and the line, and writes no file.
TEST(EraseQsos, RefusesAFileHoldingALineThatIsNoMemberLine)
{
    // Each case puts a good file 2 beside a bad file 3, so an unchanged file 2 shows that the
    // refusal came before any write.
    const std::string k = MemberLineOf({.call = "K1ABC", .bands = {{3, "010101"}}});
    const struct {
        const char* what;
        std::string bytes;
        const char* where;
    } cases[] = {
        {"one line of 1 MB", std::string(1 << 20, 'K'), "line 1 is not a member line: longer than 400"},
        {"49000 NUL bytes", std::string(49000, '\0'), "line 1 is not a member line: longer than 400"},
        {"a NUL byte in a member line", k + "\r\n" + k.substr(0, 20) + '\0' + k.substr(21) + "\r\n",
         "line 2 is not a member line: it holds NUL bytes"},
        {"a line of 401 characters", k + "\r\n" + k + "\r\n" + std::string(401, 'K') + "\r\n",
         "line 3 is not a member line: longer than 400"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        dir.WriteLines("ZELKDB2.TXT", {k});
        dir.Write("ZELKDB3.TXT", c.bytes);
        EraseOutcome out = EraseAllQsos(dir.Path());
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.failedFileNo, 3);
        EXPECT_NE(out.message.find(dir.File("ZELKDB3.TXT") + ": " + c.where), std::string::npos) << out.message;
        EXPECT_NE(out.message.find("Nothing was erased"), std::string::npos);
        EXPECT_EQ(dir.Read("ZELKDB3.TXT"), c.bytes);
        EXPECT_EQ(dir.ReadLines("ZELKDB2.TXT"), std::vector<std::string>{k});
    }
    // 400 characters is still a member line (a long one, cut to 244 columns).
    TempFolder dir;
    // 244 + 156 = 400 characters, which is exactly the limit, so this line is accepted and cut to
    // 244 columns.
    dir.WriteLines("ZELKDB3.TXT", {k + std::string(156, 'X')});
    EXPECT_TRUE(EraseAllQsos(dir.Path()).ok);
    EXPECT_EQ(dir.ReadLines("ZELKDB3.TXT"), std::vector<std::string>{EraseQsosFromLine(k)});
}

// Fixture helpers that reach frmConfig's controls by object name; Label14 is the status label that
// reports a save.
class ConfigPage : public testkit::AppFixture {
protected:
    // Opens the page by its registered name, so the page loads ZELK.CFG from the fixture's folder.
    void Open() { app->forms().Show(QStringLiteral("frmConfig")); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmConfig", name); }
    QComboBox* List(const char* name) { return Control<QComboBox>("frmConfig", name); }
    QString Status() { return Control<QLabel>("frmConfig", "Label14")->text(); }
};

TEST_F(ConfigPage, OpensFilledAndSavesThirteenLinesInOrder)
{
    folder.WriteLines("ZELK.CFG", FullConfig);
    Open();
    EXPECT_EQ(Window("frmConfig")->windowTitle(), "Configuration Page");
    EXPECT_EQ(Box("Text1")->text(), "Hiram Maxim");
    EXPECT_EQ(Box("Text2")->text(), "W1AW");
    EXPECT_EQ(Box("Text5")->text(), "01-05-2007");
    EXPECT_EQ(Box("Text7")->text(), "03-04-1999");
    EXPECT_EQ(Box("Text8")->text(), "11-12-2013");
    EXPECT_EQ(List("Combo1")->currentText(), "FTdx-5000");
    EXPECT_EQ(List("Combo2")->currentText(), "Com3");
    EXPECT_EQ(List("Combo3")->currentText(), "57600");
    EXPECT_EQ(List("Combo4")->currentText(), "Hex 6A");
    EXPECT_EQ(Status(), " ");

    // The call and member number are upper-cased on save, but the name keeps its inner and outer
    // spaces.
    Box("Text1")->setText(" Hiram  Maxim ");  // name and address as typed
    Box("Text2")->setText("w1aw/m");
    Box("Text3")->setText("0123v");
    List("Combo1")->setCurrentIndex(7);  // FTdx-3000
    List("Combo3")->setCurrentIndex(5);  // 9600
    // Command2 saves. It writes all thirteen lines, turns the combo selections back into stored
    // texts and updates the call held in the app's memory.
    Click("frmConfig", "Command2");
    EXPECT_EQ(folder.ReadLines("ZELK.CFG"),
              (std::vector<std::string>{"W1AW/M", "0123V", " Hiram  Maxim ", "225 Main St Newington CT 06111",
                                        "01-05-2007", "", "FTdx3000", "com3", "03-04-1999", "Hex 6A", "9600", "",
                                        "11-12-2013"}));
    EXPECT_EQ(Status(), "Done...Click EXIT");
    EXPECT_EQ(app->M().MyCall, "W1AW/M");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // Command1 leaves without saving, which the unchanged name line checks, and returns to the
    // start page.
    Box("Text1")->setText("NOT SAVED");
    Click("frmConfig", "Command1");
    Settle();
    EXPECT_EQ(Window("frmConfig"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(folder.ReadLines("ZELK.CFG")[2], " Hiram  Maxim ");
}

TEST_F(ConfigPage, UnknownStoredTextsSurviveASave)
{
    std::vector<std::string> cfg = FullConfig;
    cfg[6] = "IC-735";
    cfg[7] = "COM3";  // hand-edited
    cfg[9] = "Hex 4";
    folder.WriteLines("ZELK.CFG", cfg);
    Open();
    // "COM3" matches no port entry, so Combo2 stays unselected. The save still writes the text it
    // was loaded with rather than an empty line.
    EXPECT_EQ(List("Combo2")->currentIndex(), -1);
    EXPECT_EQ(List("Combo4")->currentText(), "Hex 04");
    Click("frmConfig", "Command2");
    // Every line, the hand-edited ones included, comes back exactly as it was read.
    EXPECT_EQ(folder.ReadLines("ZELK.CFG"), cfg);
}

TEST_F(ConfigPage, ANineValueFileOpensWithoutValuesLeftInMemory)
{
    folder.WriteLines("ZELK.CFG", std::vector<std::string>(FullConfig.begin(), FullConfig.begin() + 9));
    // These values are left in memory on purpose; the page must take its values from the file and
    // not from what memory holds.
    app->M().IcomAddress = "Hex 6A";
    app->M().MyHalvernDate = "01-01-2001";
    Open();
    // Text7 shows the six blanks the loader gives a nine-line file's join date, and Text8 stays
    // empty.
    EXPECT_EQ(Box("Text7")->text(), "      ");
    EXPECT_EQ(Box("Text8")->text(), "");
    EXPECT_EQ(List("Combo4")->currentIndex(), -1);
    // Saving upgrades the file to thirteen lines, writing the missing values as empty lines.
    Click("frmConfig", "Command2");
    auto lines = folder.ReadLines("ZELK.CFG");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[8], "      ");
    EXPECT_EQ(lines[9], "");
    EXPECT_EQ(lines[12], "");
}

TEST_F(ConfigPage, ATwoDigitYearBlocksSave)
{
    Open();
    Box("Text6")->setText("01-05-07");
    Click("frmConfig", "Command2");
    // The year in the message is the one the test expects, 2024 here. The message uses the
    // critical icon, the status label stays unchanged, and no file is created.
    EXPECT_EQ(scripted.messages->Last(), "The initial Dessane Date is Incorrect.Year = 2024");
    EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Critical);
    EXPECT_FALSE(folder.Exists("ZELK.CFG"));
    EXPECT_EQ(Status(), " ");
    // The focus moves to the box that was refused, so the operator can correct it there.
    EXPECT_EQ(Window("frmConfig")->focusWidget(), Box("Text6"));

    // With both boxes short, the Valdorian box is reported, because it is checked first.
    Box("Text5")->setText("01-05-07");
    Click("frmConfig", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "The initial Valdorian Date is Incorrect. Year = 2024");
}

// Text in a date box that is no date was written as it stood, and READ QSOs then compared it as one.
TEST_F(ConfigPage, SaveRefusesADateBoxThatIsNoDate)
{
    // The file's raw bytes are kept so that each refused save can be shown to leave it byte for
    // byte unchanged.
    folder.WriteLines("ZELK.CFG", FullConfig);
    const std::string before = folder.Read("ZELK.CFG");
    Open();
    const struct {
        const char* box;
        const char* caption;
        const char* text;
    } cases[] = {
        {"Text5", "YOUR VALDORIAN AWARD", "05-2-0-20"},  // what the aid leaves of "05--2-0-20"
        {"Text5", "YOUR VALDORIAN AWARD", "00-10-2015"},
        {"Text6", "Your DESSANE AWARD", "02-30-2024"},
        {"Text6", "Your DESSANE AWARD", "2015-05-20"},
        {"Text7", "DATE YOU JOINED ZELK", "05-20-15"},  // a two-digit year has no message of its own here
        {"Text7", "DATE YOU JOINED ZELK", "13-01-2015"},
        {"Text7", "DATE YOU JOINED ZELK", "02-29-2023"},
        {"Text7", "DATE YOU JOINED ZELK", "5-20-2015"},
        {"Text7", "DATE YOU JOINED ZELK", "05.20.2015"},
        {"Text8", "YOUR HALVERN AWARD", "12-32-2020"},
        {"Text8", "YOUR HALVERN AWARD", "05-20-15"},
        {"Text9", "YOUR DESSANE X 8", "99-99-9999"},  // what the aid makes of "99999999"
        {"Text9", "YOUR DESSANE X 8", "04-31-2020"},
    };
    // Before each case, every date box is reset to a valid or blank value, so only the box under
    // test can cause the refusal.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " \"" + c.text + "\"");
        Box("Text5")->setText("02-29-2024");
        Box("Text6")->setText("");
        Box("Text7")->setText("12-31-1999");
        Box("Text8")->setText("");
        Box("Text9")->setText("");
        Box(c.box)->setText(QString::fromLatin1(c.text));
        // The focus is moved away from the date boxes, so the later check shows that the refusal
        // itself moved the focus.
        Box("Text1")->setFocus();
        scripted.messages->shown.clear();
        Click("frmConfig", "Command2");
        ASSERT_EQ(scripted.messages->shown.size(), 1u);
        // Exactly one message is shown. It gives the box's caption, quotes the text as typed, and
        // says that nothing was saved.
        EXPECT_EQ(scripted.messages->Last(), QString::fromLatin1(c.caption) + ": \"" + QString::fromLatin1(c.text) +
                                                 "\" is no date. Type it as MM-DD-YYYY, or leave the box blank.\n\n"
                                                 "The configuration was not saved.");
        EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Critical);
        EXPECT_EQ(Window("frmConfig")->focusWidget(), Box(c.box));
        EXPECT_EQ(folder.Read("ZELK.CFG"), before);
        EXPECT_EQ(Status(), " ");
    }

    // Blank boxes are no date yet, and saved as they are.
    scripted.messages->shown.clear();
    // A box that is empty or holds only blanks is accepted, and its blanks are written unchanged.
    Box("Text5")->setText("");
    Box("Text6")->setText(QString(10, ' '));
    Box("Text7")->setText(QString(6, ' '));
    Box("Text8")->setText(" ");
    Box("Text9")->setText("");
    Click("frmConfig", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    auto lines = folder.ReadLines("ZELK.CFG");
    ASSERT_EQ(lines.size(), 13u);
    EXPECT_EQ(lines[4], "");
    EXPECT_EQ(lines[5], std::string(10, ' '));
    EXPECT_EQ(lines[8], std::string(6, ' '));
    EXPECT_EQ(lines[11], "");
    EXPECT_EQ(lines[12], " ");
    EXPECT_EQ(Status(), "Done...Click EXIT");

    // Dates in the Halvern and Dessane x 8 boxes are saved as they are.
    Box("Text8")->setText("02-29-2024");
    // Both dates are valid, including the leap day 2024-02-29, so they are written as typed.
    Box("Text9")->setText("12-31-2023");
    Click("frmConfig", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    lines = folder.ReadLines("ZELK.CFG");
    EXPECT_EQ(lines[11], "12-31-2023");
    EXPECT_EQ(lines[12], "02-29-2024");
}

TEST_F(ConfigPage, AFailedSaveIsToldAndNotCalledDone)
{
    QDir(QString::fromStdString(folder.Path())).mkdir(QStringLiteral("ZELK.CFG"));  // cannot be replaced
    Open();  // nor read: said as the page opens
    Box("Text2")->setText("W1AW");
    Click("frmConfig", "Command2");
    // One message comes from opening the page and one from the save; the second names ZELK.CFG and
    // uses the critical icon.
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_TRUE(scripted.messages->Last().contains("ZELK.CFG"));
    EXPECT_EQ(scripted.messages->shown[1].icon, Messages::Icon::Critical);
    EXPECT_EQ(Status(), " ");
    // A failed save changes neither the status label nor the call held in memory.
    EXPECT_EQ(app->M().MyCall, "");
}

TEST_F(ConfigPage, DateBoxesGetTheirDashesWhileTyping)
{
    Open();
    for (const char* name : {"Text5", "Text6", "Text7", "Text8", "Text9"}) {
        QLineEdit* box = Box(name);
        box->clear();
        // After two digits the aid adds a dash on its own, which gives "01-".
        QTest::keyClicks(box, "01");
        EXPECT_EQ(box->text(), "01-") << name;
        QTest::keyClicks(box, "052007");
        EXPECT_EQ(box->text(), "01-05-2007") << name;
        QTest::keyClicks(box, "9");  // MM-DD-YYYY fills the box
        EXPECT_EQ(box->text(), "01-05-2007") << name;
    }
}

// Typed as the hint shows it, a date once gave "05--2-0-20": the typed dash was kept beside the added one
// and the full box cut the year.
TEST_F(ConfigPage, ADateTypedOrPastedWithItsDashesIsKeptOnce)
{
    // Every entry path must leave the same ten characters with the caret at the end. A pasted line
    // ending is removed, and a dash that is already present is not doubled.
    Open();
    const struct {
        const char* what;
        const char* input;
        bool paste;
    } ways[] = {{"typed with dashes", "05-20-2015", false},
                {"typed without", "05202015", false},
                {"pasted with dashes", "05-20-2015", true},
                {"pasted without", "05202015", true},
                {"pasted with CR LF", "05202015\r\n", true},
                {"pasted with LF", "05202015\n", true},
                {"pasted with dashes and CR LF", "05-20-2015\r\n", true}};
    for (const auto& w : ways) {
        for (const char* name : {"Text5", "Text6", "Text7", "Text8", "Text9"}) {
            SCOPED_TRACE(std::string(w.what) + " in " + name);
            QLineEdit* box = Box(name);
            box->clear();
            if (w.paste) {
                // Ctrl+V pastes through the system clipboard, so the pasted path goes through the
                // same aid as typing.
                QGuiApplication::clipboard()->setText(QString::fromLatin1(w.input));
                QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            } else {
                QTest::keyClicks(box, w.input);
            }
            EXPECT_EQ(box->text(), "05-20-2015");
            EXPECT_EQ(box->cursorPosition(), 10);
        }
    }
    // A dash typed where the aid has just put one adds nothing, and the caret stays after it.
    QLineEdit* box = Box("Text7");
    // Typing is done in steps so the caret position can be checked after each dash the aid adds.
    box->clear();
    QTest::keyClicks(box, "05-");
    EXPECT_EQ(box->text(), "05-");
    EXPECT_EQ(box->cursorPosition(), 3);
    QTest::keyClicks(box, "20-");
    EXPECT_EQ(box->text(), "05-20-");
    EXPECT_EQ(box->cursorPosition(), 6);
    // The leading dash lands right where the aid has already put one, so only 2015 is added.
    QTest::keyClicks(box, "-2015");
    EXPECT_EQ(box->text(), "05-20-2015");

    Click("frmConfig", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    auto lines = folder.ReadLines("ZELK.CFG");
    ASSERT_EQ(lines.size(), 13u);
    for (std::size_t i : {4, 5, 8, 11, 12}) EXPECT_EQ(lines[i], "05-20-2015") << i;
}

TEST_F(ConfigPage, AcquiresTheOwnDatesFromTheMemberLine)
{
    // The member line is only 232 columns wide, so only its Valdorian date is present.
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1AW", .valdorian = "010507", .width = 232})});
    Open();
    Box("Text2")->setText("w1aw");
    Box("Text9")->setText("typed");
    // Option2 acts as a one-shot button: clicking it fills the date boxes and leaves it unchecked.
    auto* option = Control<ActionOption>("frmConfig", "Option2");
    option->click();
    // The typed call "w1aw" still finds the W1AW line. The Dessane and Dessane x 8 boxes get ten
    // blanks, replacing what was typed in them.
    EXPECT_FALSE(option->isChecked());
    EXPECT_EQ(Box("Text5")->text(), "01-05-2007");
    EXPECT_EQ(Box("Text6")->text(), "          ");
    EXPECT_EQ(Box("Text9")->text(), "          ");

    // A call that no member line has changes no box and shows no message.
    Box("Text2")->setText("W9NONE");
    Box("Text5")->setText("kept");
    option->click();
    EXPECT_EQ(Box("Text5")->text(), "kept");
    EXPECT_TRUE(scripted.messages->shown.empty());
}

// Fixture that prepares five member files and opens the warning page from frmConfig's Option1.
class WarningPage : public ConfigPage {
protected:
    void SetUp() override
    {
        for (int n = 1; n <= 5; ++n) {
            // The nth letter of "AKNW9" starts file n's call, so file 2 holds "K1X".
            std::string call = std::string(1, "AKNW9"[n - 1]) + "1X";
            // Each file holds one 232-column line, with a date in band n ("010111" for n = 1) and
            // a note, followed by a blank line.
            folder.WriteLines(MemberFileName(n), {MemberLineOf({.call = call, .bands = {{n, "0101" + std::to_string(10 + n)}},
                                                                 .notes = "NOTE", .width = 232}),
                                                  ""});
        }
        Open();
        Control<ActionOption>("frmConfig", "Option1")->click();
        ASSERT_NE(Window("frmWARNING"), nullptr);
    }
};

TEST_F(WarningPage, YesAndOkEraseEveryContact)
{
    EXPECT_EQ(Window("frmWARNING")->windowTitle(), "WARNING!  ");
    EXPECT_NE(Window("frmConfig"), nullptr);  // stays open under the warning
    // Command2 is Yes. It asks a further OK/Cancel question, which the scripted box answers with
    // OK unless told otherwise.
    Click("frmWARNING", "Command2");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->shown[0].kind, testkit::ScriptedMessages::Kind::OkCancel);
    EXPECT_EQ(scripted.messages->shown[0].text, "ARE YOU VERY SURE YOU WANT TO ERASE ALL QSOS?");
    // Every line, the blank ones included, comes back 244 wide with both contact ranges blank. The
    // offsets 61 and 140 are the 0-based starts of columns 62 and 141.
    for (int n = 1; n <= 5; ++n) {
        for (const std::string& line : folder.ReadLines(MemberFileName(n))) {
            ASSERT_EQ(line.size(), 244u);
            EXPECT_TRUE(IsBlank(line.substr(61, 72)));
            EXPECT_TRUE(IsBlank(line.substr(140, 74)));
        }
    }
    // The call at the start of the line is kept.
    EXPECT_EQ(folder.ReadLines("ZELKDB1.TXT")[0].substr(0, 3), "A1X");
    EXPECT_EQ(Status(), "RECORDS ERASED");
    Settle();
    EXPECT_EQ(Window("frmWARNING"), nullptr);
}

TEST_F(WarningPage, CancelAndNoLeaveTheFilesAlone)
{
    std::vector<std::string> before;
    for (int n = 1; n <= 5; ++n) before.push_back(folder.Read(MemberFileName(n)));
    // The scripted confirmation answers Cancel, so Yes followed by Cancel must leave the files
    // unchanged.
    scripted.messages->Answer(false);
    Click("frmWARNING", "Command2");
    Settle();
    EXPECT_EQ(Window("frmWARNING"), nullptr);
    Control<ActionOption>("frmConfig", "Option1")->click();
    // Command1 is No, which closes the warning at once.
    Click("frmWARNING", "Command1");
    Settle();
    EXPECT_EQ(Window("frmWARNING"), nullptr);
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(folder.Read(MemberFileName(n)), before[static_cast<std::size_t>(n - 1)]);
    EXPECT_EQ(Status(), " ");
}

TEST_F(WarningPage, TheResultIsToldWhenTheConfigurationPageIsGone)
{
    // With the configuration page closed there is no status label, so the result must come as a
    // message instead.
    Window("frmConfig")->close();
    Settle();
    Click("frmWARNING", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "RECORDS ERASED");
    EXPECT_TRUE(IsBlank(folder.ReadLines("ZELKDB2.TXT")[0].substr(61, 72)));
}

TEST_F(WarningPage, AFailedFileIsNamedAndNothingIsClaimed)
{
    std::string tooLong;
    // 20001 lines make file 4 unreadable as a whole, so the erase stops and names that file.
    for (int i = 0; i < 20001; ++i) tooLong += "W1X\r\n";
    folder.Write("ZELKDB4.TXT", tooLong);
    Click("frmWARNING", "Command2");
    EXPECT_TRUE(scripted.messages->Last().contains("ZELKDB4.TXT"));
    EXPECT_EQ(Status(), " ");
    EXPECT_EQ(folder.Read("ZELKDB4.TXT"), tooLong);
}

TEST_F(WarningPage, AFileThatIsNoMemberFileIsNamedAndNothingIsErased)
{
    std::vector<std::string> before;
    // A single 1 MB line is refused as no member line, and the message gives its path and line
    // number.
    folder.Write("ZELKDB4.TXT", std::string(1 << 20, 'W'));
    for (int n = 1; n <= 5; ++n) before.push_back(folder.Read(MemberFileName(n)));
    Click("frmWARNING", "Command2");
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromStdString(folder.File("ZELKDB4.TXT")) +
                                                   QStringLiteral(": line 1 is not a member line")))
        << scripted.messages->Last().toStdString();
    EXPECT_EQ(Status(), " ");
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(folder.Read(MemberFileName(n)), before[static_cast<std::size_t>(n - 1)]);
}

}  // namespace
