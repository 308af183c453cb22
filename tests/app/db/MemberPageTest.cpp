/*
 * Tests the member view: first its pure helpers (date and band-box text, the not-found line,
 * member-number reduction and the fallback number scan across the ZELKDB files), then the
 * frmOneMember page driven through the app fixture. The fixture writes ZELKDB4 and ZELKDB5 before
 * the app starts. Each test then either hands a search over from the main window or opens the page
 * and types into Text1 before clicking Command2. Command3 clears the page, Command1 exits, and
 * Command4 adds a QSO by opening frmCorrect. Here frmCorrect is replaced by FakeCorrect, which
 * records what the shared store held when it loaded.
 */
#include "store/Files.h"
#include "db/MemberView.h"
#include "db/frmOneMember.h"
#include "platform/Page.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// W1AW is filled in at bands 0, 4, 9 and 11. No Dessane date is given, and the join field holds
// the literal MMDDYY, so both must show as blank labels.
const std::string W1AW = MemberLineOf({.call = "W1AW",
                                       .number = "0123H",
                                       .name = "HIRAM",
                                       .qth = "NEWINGTON",
                                       .state = "CT",
                                       .bands = {{0, "010224"}, {4, "061524"}, {9, "123123"}, {11, "070423"}},
                                       .age = "88-2024",
                                       .notes = "FIRST NOTE",
                                       .valdorian = "030321",
                                       .joined = "MMDDYY",
                                       .halvern = "111122"});

TEST(MemberView, ShowsDatesAndBandBoxes)
{
    // A stored MMDDYY date is split into MM-DD-YY, so "030321" becomes "03-03-21".
    EXPECT_EQ(DateLabelText(W1AW, member::ValdorianDate), "03-03-21");
    EXPECT_EQ(DateLabelText(W1AW, member::DessaneDate), " ");    // blank date
    EXPECT_EQ(DateLabelText(W1AW, member::JoinDate), " ");       // the literal MMDDYY
    // A line cut to 232 characters must give a blank Halvern label rather than fail.
    EXPECT_EQ(DateLabelText(W1AW.substr(0, 232), member::HalvernDate), " ");  // a new member's short line
    // Band 4 holds "061524", shown as "06-15-24". Band 1 is unset and gives eight blanks, the
    // width of a formatted date.
    EXPECT_EQ(BandBoxText(W1AW, 4), "06-15-24");
    EXPECT_EQ(BandBoxText(W1AW, 1), "        ");
    // The not-found line drops the callsign's padding and centres the message between 20 blanks on
    // each side.
    EXPECT_EQ(NotFoundLine("K9ZZ       "),
              std::string(20, ' ') + "<<< K9ZZ is not in the files! >>>" + std::string(20, ' '));
}

TEST(MemberView, ReducesMemberNumbersForTheFallbackScan)
{
    // Leading blanks and zeros are dropped, then only the leading run of digits is kept. "0001V"
    // gives "1" and "7a" gives "7". Input of all zeros or with no digit gives "".
    const std::pair<const char*, const char*> cases[] = {
        {"0123H", "123"}, {" 0012 ", "12"}, {"0001V", "1"}, {"000", ""},  {"0", ""},
        {"12", "12"},     {"123", "123"},   {"A", ""},      {"7a", "7"}, {"0100", "100"},
    };
    // The streamed number names the failing case in the test output.
    for (auto [number, reduced] : cases) EXPECT_EQ(ReduceMemberNumber(number), reduced) << number;
}

TEST(MemberView, FallbackScanFindsTheFirstReducedNumberAcrossTheFiles)
{
    testkit::TempFolder dir;
    // ZELKDB1 and ZELKDB3 are absent, so the scan must skip missing files rather than stop.
    dir.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1AA", .number = "77"})});
    dir.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1ABC", .number = "123", .width = 232}),
                                   MemberLineOf({.call = "W2ABC", .number = "0012V"})});
    dir.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "9A1A", .number = "12"})});  // ZELKDB1 and 3 missing

    // "12" matches W2ABC's "0012V" in file 4 before 9A1A's "12" in file 5, so files are scanned in
    // number order and the first hit wins. lineIndex counts from 1, and lines holds the whole
    // matching file.
    auto hit = FallbackNumberScan(dir.Path(), "12");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->fileNo, 4);
    EXPECT_EQ(hit->lineIndex, 2);
    EXPECT_EQ(hit->lines.size(), 2u);
    EXPECT_EQ(hit->path, dir.File("ZELKDB4.TXT"));
    // The 232-character line is still matched by its number.
    EXPECT_EQ(FallbackNumberScan(dir.Path(), "123")->lineIndex, 1);
    EXPECT_EQ(FallbackNumberScan(dir.Path(), "77")->fileNo, 2);
    EXPECT_FALSE(FallbackNumberScan(dir.Path(), "A"));   // an empty key matches nothing
    EXPECT_FALSE(FallbackNumberScan(dir.Path(), "99"));
}

// Stands in for the contact page: records what it finds in the store as it opens.
class FakeCorrect : public Page {
public:
    // forms().Register<FakeCorrect>() uses this name, so the fake takes the place of the contact
    // page.
    static constexpr const char* Name = "frmCorrect";
    explicit FakeCorrect(App& app) : Page(app, Name, QStringLiteral("fake"), 3000, 3000)
    {
        // These controls mirror the ones the ADD QSO tests read back from frmCorrect.
        MakeLabel("Label1", QString(), 0, 0, 1500, 300);
        MakeButton("Command5", QStringLiteral("READ RADIO"), 0, 400, 1500, 300);
        MakeText("Text12", 0, 800, 1500, 300);
    }
    void Load() override
    {
        // Load copies the handover flag and, when it is set, the line at LineIndex from the shared
        // table. This captures what the member page left in the store when the contact page
        // opened.
        handOver = m().AddQsoHandOver;
        if (handOver) line = m().Lines[static_cast<std::size_t>(m().LineIndex)];
    }
    // Static so the values outlive the page. A test that expects no handover has to reset them
    // itself.
    static inline bool handOver = false;
    static inline std::string line;
};

class MemberPage : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // W1AW is the second line of ZELKDB4, so a hit on it sets LineIndex to 2.
        folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W0OTHER", .number = "0500"}), W1AW});
        folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "9A1A", .number = "55"})});
        app->Start();
    }
    // A search from the main window, which hands over to the member page.
    void SearchFromMainWindow(const QString& text)
    {
        Control<QLineEdit>("frmZELKStart", "Text1")->setText(text);
        Click("frmZELKStart", "Command2");
        // Settling lets the switch between windows finish before the page is inspected.
        Settle();
    }
    QString Text(const char* label) { return Control<QLabel>("frmOneMember", label)->text(); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmOneMember", name); }
    QPushButton* Button(const char* name) { return Control<QPushButton>("frmOneMember", name); }
    // The page opened on its own, for typing into its search box.
    void OpenPage()
    {
        // Opening the page directly bypasses the handover, leaving the page ready for typing.
        app->forms().Show(QStringLiteral("frmOneMember"));
    }
    void Type(const QString& text)
    {
        Box("Text1")->setText(text);
        // No settling here: the search's results are checked immediately after the click.
        Click("frmOneMember", "Command2");
    }
};

TEST_F(MemberPage, OpensReadyForASearch)
{
    // The flag is set before opening so the test can show that opening the page clears it.
    app->M().AddQsoHandOver = true;
    OpenPage();
    QWidget* w = Window("frmOneMember");
    EXPECT_EQ(w->windowTitle(), "VIEW MEMBER DATA");
    EXPECT_FALSE(app->M().AddQsoHandOver);
    // On opening, Text1 holds one blank and each band box holds eight.
    EXPECT_EQ(Box("Text1")->text(), " ");
    EXPECT_EQ(Box("Text3")->text(), "        ");
    for (const char* l : {"Label9", "Label23", "Label34", "Label12"}) EXPECT_EQ(Text(l), " ") << l;
    EXPECT_TRUE(Button("Command2")->isEnabled());
    EXPECT_FALSE(Button("Command3")->isEnabled());
    EXPECT_FALSE(Button("Command4")->isEnabled());
    EXPECT_EQ(Button("Command2")->toolTip(), "CLICK HERE AFTER ENTERING CALL OR ZELK#");
    EXPECT_EQ(Button("Command4")->text(), "&ADD QSO");
    EXPECT_EQ(Text("Label1"), "MEMBER DATA");
    // Nothing sticks out of the window, and no two controls overlap.
    auto controls = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Only direct children are checked. Each geometry is in the window's coordinates, so it is
    // compared with rect(), and every pair is tested both ways.
    for (QWidget* a : controls) {
        EXPECT_TRUE(w->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (QWidget* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " / " << b->objectName().toStdString();
            }
        }
    }
}

TEST_F(MemberPage, HandOverShowsTheMember)
{
    // The search is typed in lower case, but the callsign shows upper-cased and padded to eleven
    // characters.
    SearchFromMainWindow("w1aw");
    ASSERT_NE(Window("frmOneMember"), nullptr);
    EXPECT_TRUE(Window("frmOneMember")->isVisible());
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(Box("Text1")->text(), "W1AW       ");
    EXPECT_EQ(Text("Label4"), "W1AW       ");
    // The fields keep the line's widths: number 6, name 10, QTH 24, state 10, notes 74.
    EXPECT_EQ(Text("Label5"), "0123H ");
    EXPECT_EQ(Text("Label6"), "HIRAM     ");
    EXPECT_EQ(Text("Label7"), QString("NEWINGTON").leftJustified(24));
    EXPECT_EQ(Text("Label8"), QString("CT").leftJustified(10));
    EXPECT_EQ(Text("Label12"), "88-2024");
    EXPECT_EQ(Text("Label3"), QString("FIRST NOTE").leftJustified(74));
    EXPECT_EQ(Text("Label9"), "03-03-21");
    EXPECT_EQ(Text("Label23"), " ");
    EXPECT_EQ(Text("Label34"), " ");
    EXPECT_EQ(Text("Label39"), " ");
    EXPECT_EQ(Text("Label11"), "11-11-22");
    // Text3, Text7, Text12 and Text14 show bands 0, 4, 9 and 11 of W1AW. Text4 and Text13 are
    // unset bands.
    const std::pair<const char*, const char*> boxes[] = {{"Text3", "01-02-24"}, {"Text7", "06-15-24"},
                                                         {"Text12", "12-31-23"}, {"Text14", "07-04-23"},
                                                         {"Text4", "        "},  {"Text13", "        "}};
    for (auto [name, text] : boxes) {
        EXPECT_EQ(Box(name)->text(), text) << name;
        // Filled band boxes turn LightGreen, while blank ones keep the window background.
        EXPECT_EQ(BackColor(Box(name)), QString(text).trimmed().isEmpty() ? WindowBack : LightGreen) << name;
    }
    // After a hit the search is locked and only CLEAR or ADD QSO can be used.
    EXPECT_FALSE(Box("Text1")->isEnabled());
    EXPECT_FALSE(Button("Command2")->isEnabled());
    EXPECT_TRUE(Button("Command3")->isEnabled());
    EXPECT_TRUE(Button("Command4")->isEnabled());
    // LineIndex and FilePath record where the member sits in its file.
    EXPECT_EQ(app->M().LineIndex, 2);
    EXPECT_EQ(app->M().FilePath, folder.File("ZELKDB4.TXT"));
}

TEST_F(MemberPage, CallsignNotInItsFile)
{
    SearchFromMainWindow("k9zz");
    EXPECT_EQ(Text("Label3"), std::string(20, ' ').append("<<< K9ZZ is not in the files! >>>").append(20, ' ').c_str());
    // A miss marks both the search box and the message label yellow.
    EXPECT_EQ(BackColor(Box("Text1")), Yellow);
    EXPECT_EQ(BackColor(Control<QLabel>("frmOneMember", "Label3")), Yellow);
    EXPECT_FALSE(Button("Command4")->isEnabled());
    EXPECT_TRUE(Button("Command3")->isEnabled());

    // CLEAR brings the page back for another search.
    Click("frmOneMember", "Command3");
    // CLEAR empties Text1 rather than restoring the single blank it had on opening, and Label3
    // goes back to ButtonFace.
    EXPECT_EQ(Box("Text1")->text(), "");
    EXPECT_EQ(Text("Label3"), "");
    EXPECT_EQ(BackColor(Box("Text1")), WindowBack);
    EXPECT_EQ(BackColor(Control<QLabel>("frmOneMember", "Label3")), ButtonFace);
    EXPECT_TRUE(Box("Text1")->isEnabled());
    EXPECT_TRUE(Button("Command2")->isEnabled());
    EXPECT_FALSE(Button("Command4")->isEnabled());
    // Blanks around the input are trimmed and its case raised before the lookup.
    Type(" 9a1a ");
    EXPECT_EQ(Text("Label4"), "9A1A       ");
    EXPECT_TRUE(Button("Command4")->isEnabled());
}

TEST_F(MemberPage, AHandedOverFileServesOneSearchOnly)
{
    OpenPage();
    auto* page = dynamic_cast<frmOneMember*>(Window("frmOneMember"));
    ASSERT_NE(page, nullptr);
    folder.WriteLines("HANDED.TXT", {MemberLineOf({.call = "W1AW", .name = "HANDED"})});
    page->TakeFile(folder.File("ZELKDB4.TXT"), ReadLineTable(folder.File("HANDED.TXT")));
    Type("W1AW");
    EXPECT_EQ(Text("Label6"), "HANDED    ");
    EXPECT_EQ(app->M().LineIndex, 1);
    Click("frmOneMember", "Command3");
    // After CLEAR the handed table is no longer used, and the file is read again.
    Type("W1AW");  // read from its file again
    EXPECT_EQ(Text("Label6"), "HIRAM     ");
    EXPECT_EQ(app->M().LineIndex, 2);

    // Lines handed over for another file than the callsign's are not used.
    page->TakeFile(folder.File("ZELKDB5.TXT"), ReadLineTable(folder.File("HANDED.TXT")));
    Click("frmOneMember", "Command3");
    Type("W1AW");
    EXPECT_EQ(Text("Label6"), "HIRAM     ");
}

TEST_F(MemberPage, ShortTextsAndNumbers)
{
    OpenPage();
    // Blank-only input empties the box and leaves the page ready, with CLEAR still disabled.
    Type("   ");  // blanks only: nothing happens
    EXPECT_EQ(Box("Text1")->text(), "");
    EXPECT_TRUE(Button("Command2")->isEnabled());
    EXPECT_FALSE(Button("Command3")->isEnabled());
    Type("ab");  // too short to be a callsign
    EXPECT_EQ(Box("Text1")->text(), "");
    EXPECT_TRUE(Button("Command2")->isEnabled());

    // Digits go to the number lookup, where "123" finds the member stored as "0123H".
    Type("123");  // looked up as 0123 by the number lookup
    EXPECT_EQ(Text("Label4"), "W1AW       ");
    Click("frmOneMember", "Command3");

    // 55 is stored with two digits: the number lookup misses it, the fallback scan finds it.
    Type("55");
    EXPECT_EQ(Text("Label4"), "9A1A       ");
    // The fallback scan sets FileNo and LineIndex just as a direct hit does.
    EXPECT_EQ(app->M().FileNo, 5);
    EXPECT_EQ(app->M().LineIndex, 1);
    EXPECT_TRUE(Button("Command4")->isEnabled());
    Click("frmOneMember", "Command3");

    // A number in no file: the box stays empty and turns yellow, the focus goes to EXIT, no message.
    Window("frmOneMember")->activateWindow();
    Type("999");
    EXPECT_EQ(Box("Text1")->text(), "");
    EXPECT_EQ(BackColor(Box("Text1")), Yellow);
    EXPECT_EQ(BackColor(Control<QLabel>("frmOneMember", "Label3")), Yellow);
    EXPECT_FALSE(Button("Command4")->isEnabled());
    // Command1 is EXIT.
    EXPECT_EQ(Window("frmOneMember")->focusWidget(), Button("Command1"));
    Click("frmOneMember", "Command3");

    Type("A");  // one character beginning with A goes to the fallback scan, not to the emptying
    EXPECT_EQ(Box("Text1")->text(), "A");
    EXPECT_EQ(BackColor(Box("Text1")), Yellow);
    // No message box was shown by any of these inputs.
    EXPECT_TRUE(scripted.messages->shown.empty());
}

TEST_F(MemberPage, CallsignsTypedInAnyCase)
{
    folder.WriteLines("ZELKDB5.TXT", {MemberLineOf({.call = "VE3ABCDEFG"}), MemberLineOf({.call = "9A1ABC"})});
    OpenPage();
    for (const char* typed : {"ve3abcdefg", "9a1abc"}) {  // ten characters; a digit first with letters
        Type(typed);
        // Each result is upper-cased and padded to eleven characters. Ten-character calls and
        // calls beginning with a digit are accepted.
        EXPECT_EQ(Text("Label4"), QString(typed).toUpper().leftJustified(11)) << typed;
        Click("frmOneMember", "Command3");
    }
}

TEST_F(MemberPage, LongHandOverSearchesNothing)
{
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W1ABCDEFGHI"})});
    // A handed-over text of twelve characters is not cut to eleven. It is shown as given and
    // searches nothing.
    SearchFromMainWindow("W1ABCDEFGHIJ");  // twelve characters; the first eleven are a member
    EXPECT_EQ(Box("Text1")->text(), "W1ABCDEFGHIJ");
    EXPECT_EQ(Text("Label4"), "");
    EXPECT_FALSE(Button("Command4")->isEnabled());
    EXPECT_TRUE(Button("Command3")->isEnabled());

    // Typing stops at eleven characters.
    Click("frmOneMember", "Command3");
    // keyClicks types thirteen characters, but the box keeps eleven, so typed input is capped at
    // eleven.
    QTest::keyClicks(Box("Text1"), "w1abcdefghijk");
    EXPECT_EQ(Box("Text1")->text(), "w1abcdefghi");
    Click("frmOneMember", "Command2");
    // An eleven-character call fills Label4 with no padding.
    EXPECT_EQ(Text("Label4"), "W1ABCDEFGHI");
}

TEST_F(MemberPage, MissingOrOversizedMemberFile)
{
    OpenPage();
    Type("N1XYZ");  // ZELKDB3.TXT does not exist
    EXPECT_EQ(Text("Label3").trimmed(), "<<< N1XYZ is not in the files! >>>");
    Click("frmOneMember", "Command3");

    std::string big;
    // 20001 lines, one more than the 20000 named in the message.
    for (int i = 0; i < 20001; ++i) big += "K\r\n";
    folder.Write("ZELKDB2.TXT", big);
    Type("K1ABC");  // cannot be held: the search says so, naming the file
    // The oversized file leaves Label3 empty and raises one message box naming the file.
    EXPECT_EQ(Text("Label3"), "");
    EXPECT_FALSE(Button("Command4")->isEnabled());
    EXPECT_TRUE(Button("Command3")->isEnabled());
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last().toStdString(),
              "File holds more than 20000 lines: " + folder.File("ZELKDB2.TXT"));
}

TEST_F(MemberPage, AddQsoHandsTheMemberToTheContactPage)
{
    app->forms().Register<FakeCorrect>();
    // The seventh configuration line names a radio, which leaves READ RADIO enabled. With "None"
    // at that line, it is disabled.
    folder.WriteLines("ZELK.CFG", {"W9ME", "0001", "ME", "HOME", "", "", "IC-7300", "com1", "", "", "", "", ""});
    SearchFromMainWindow("W1AW");
    // Another page reads a file into the shared table meanwhile; the member file also changed.
    app->M().SetTable({"SOMETHING ELSE"});
    app->M().LineIndex = 1;
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W5NEW"}), MemberLineOf({.call = "W0OTHER"}), W1AW});
    app->M().ReadConfig();

    Click("frmOneMember", "Command4");
    Settle();
    EXPECT_EQ(Window("frmOneMember"), nullptr);
    ASSERT_NE(Window("frmCorrect"), nullptr);
    // The fake saw the handover flag set and W1AW's line at its new index.
    EXPECT_TRUE(FakeCorrect::handOver);
    EXPECT_EQ(FakeCorrect::line, W1AW);
    EXPECT_EQ(app->M().LineIndex, 3);
    EXPECT_EQ(app->M().FilePath, folder.File("ZELKDB4.TXT"));
    // The contact page is retitled ADD QSO and receives the padded callsign.
    EXPECT_EQ(Control<QLabel>("frmCorrect", "Label1")->text(), "ADD QSO");
    EXPECT_EQ(Control<QLineEdit>("frmCorrect", "Text12")->text(), "W1AW       ");
    EXPECT_TRUE(Control<QPushButton>("frmCorrect", "Command5")->isEnabled());
}

TEST_F(MemberPage, AddQsoWithoutRadioOrMember)
{
    app->forms().Register<FakeCorrect>();
    folder.WriteLines("ZELK.CFG", {"W9ME", "0001", "ME", "HOME", "", "", "None", "com1", "", "", "", "", ""});
    app->M().ReadConfig();
    SearchFromMainWindow("W1AW");
    Click("frmOneMember", "Command4");
    Settle();
    EXPECT_FALSE(Control<QPushButton>("frmCorrect", "Command5")->isEnabled());
    // The contact page is closed and the app started again, so a fresh search can follow.
    app->forms().Find(QStringLiteral("frmCorrect"))->close();
    Settle();

    // The member was deleted since the search: nothing is handed over.
    FakeCorrect::handOver = false;
    app->Start();
    SearchFromMainWindow("W1AW");
    // The member is removed after the search and before ADD QSO. The page then stays open, shows
    // the not-found line and disables Command4.
    folder.WriteLines("ZELKDB4.TXT", {MemberLineOf({.call = "W0OTHER"})});
    Click("frmOneMember", "Command4");
    Settle();
    EXPECT_EQ(Window("frmCorrect"), nullptr);
    EXPECT_FALSE(FakeCorrect::handOver);
    EXPECT_FALSE(Button("Command4")->isEnabled());
    EXPECT_EQ(Text("Label3").trimmed(), "<<< W1AW is not in the files! >>>");
}

TEST_F(MemberPage, ExitReturnsToTheMainWindow)
{
    SearchFromMainWindow("W1AW");
    // EXIT closes the member page and shows the main window again.
    Click("frmOneMember", "Command1");
    Settle();
    EXPECT_EQ(Window("frmOneMember"), nullptr);
    ASSERT_NE(Window("frmZELKStart"), nullptr);
    EXPECT_TRUE(Window("frmZELKStart")->isVisible());
}

}  // namespace
