/*
 * Google Test and Qt tests that drive the low-power log pages (times one and times two) and the
 * one-hour Longarra log through the running app, as an operator would. Each test writes files into
 * the fixture folder, opens pages by object name through app->forms(), fills boxes and clicks
 * buttons. It then checks the files on disk, the messages and printer lines captured by scripted,
 * focus and CallerCode. The fixture writes ZELK.CFG before each test, so every page finds a
 * configuration. Pages stay open across steps, so several tests check how one page reacts to
 * another page acting in between.
 */
#include "App.h"
#include "awards/activity/LongarraLog.h"
#include "awards/activity/QrpLog.h"
#include "awards/activity/frmCorrectQRP.h"
#include "awards/activity/frmLongarra.h"
#include "awards/activity/frmLongarraDisplay.h"
#include "awards/activity/frmLongarraInfo.h"
#include "awards/activity/frmQRPDisplay.h"
#include "db/Module1.h"
#include "store/Text.h"
#include "db/frmFileFinder.h"
#include "testkit/Fixtures.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace zelk;

namespace {

std::vector<std::string> Numbered(int n)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= n; ++i) lines.push_back("LINE " + std::to_string(i));
    return lines;
}

class ActivityLogPages : public testkit::AppFixture {
protected:
    // Four configuration lines, written before any page is opened, so pages that read the
    // applicant at start find them.
    ActivityLogPages() { folder.WriteLines("ZELK.CFG", {"G3XYZ", "4321", "JOHN SMITH", "1 HIGH ST, LONDON"}); }

    // Shows the page registered under that object name and returns it; the failure message names
    // the page.
    Page& Open(const char* name)
    {
        Page* p = app->forms().Show(QString::fromLatin1(name));
        EXPECT_NE(p, nullptr) << name;
        return *p;
    }
    QLineEdit* Box(const char* page, const char* name) { return Control<QLineEdit>(page, name); }
    // Boxes are set in the order listed, which matters where setting one box changes what another
    // shows.
    void Set(const char* page, const std::vector<std::pair<const char*, const char*>>& boxes)
    {
        for (auto [name, text] : boxes) Box(page, name)->setText(QString::fromLatin1(text));
    }
    // Adds a contact on a low-power page as the operator does.
    void AddQrp(const char* page, const char* call, int band)
    {
        // Only the times-two page is given a Text6 value; the times-one page is filled with Text1
        // to Text5 alone.
        const bool one = std::string(page) == "frmQRPX1";
        Set(page, {{"Text1", "12-25-2023"}, {"Text2", call}, {"Text3", "567"}, {"Text4", "bob"}, {"Text5", "5w"}});
        if (!one) Set(page, {{"Text6", "1w"}});
        // The list row picks the band: the tests use row 0 for 160M and row 10 for 6M.
        Control<QListWidget>(page, "List1")->setCurrentRow(band);
        Click(page, "Command1");
    }
    frmCorrectQRP& Correct(const char* page)
    {
        // Option4 opens the correction page, which is then looked up by type in the forms
        // registry.
        Click(page, "Option4");
        auto* p = app->forms().Find<frmCorrectQRP>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    void Find(frmCorrectQRP& p, const char* call)
    {
        // FIND reads the call from Text2, so it is typed before Command3 is clicked.
        p.Text2->setText(QString::fromLatin1(call));
        p.Command3->click();
    }
    void MoveInto(QWidget* box, Qt::FocusReason reason = Qt::TabFocusReason)
    {
        // Sends only the focus-in event, without moving the focus itself. The reason lets a test
        // tell a move by hand (Tab, the default) from the focus coming back when a window becomes
        // active.
        QFocusEvent in(QEvent::FocusIn, reason);
        QCoreApplication::sendEvent(box, &in);
    }
    std::vector<std::string> Lines(const char* name) { return folder.ReadLines(name); }
};

// The 1-based numbers of the first and last lines shown, e.g. {1, 27} for a full first page.
std::pair<int, int> Range(const PagedTextView* v) { return {v->First(), v->Last()}; }

TEST_F(ActivityLogPages, LowPowerDisplayTurnsPagesOf27)
{
    folder.WriteLines("ZELKQRPX1.TXT", Numbered(28));
    Open("frmQRPX1");
    Click("frmQRPX1", "Option1");
    auto* d = app->forms().Find<frmQRPDisplay>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "DISPLAY QRP FILE");
    // Code 10 marks the times-one log as the display's caller.
    EXPECT_EQ(app->M().CallerCode, 10);
    EXPECT_GE(d->Surface->LinesThatFit(), 27);
    EXPECT_EQ(Range(d->Surface), std::pair(1, 27));
    EXPECT_EQ(d->Surface->Shown().front(), "LINE 1");
    EXPECT_EQ(d->focusWidget(), d->Command2);
    Click("frmQRPDisplay", "Command2");
    EXPECT_EQ(d->Surface->Shown(), QStringList{"LINE 28"});
    Click("frmQRPDisplay", "Command3");
    EXPECT_EQ(Range(d->Surface), std::pair(1, 27));
    Click("frmQRPDisplay", "Command3");
    EXPECT_EQ(Range(d->Surface), std::pair(1, 27));

    // The page keeps the lines it shows whatever is read meanwhile, and paints them.
    folder.WriteLines("ZELKQRPX1.TXT", Numbered(5));
    // Both the file and the shared table change under the open page, but PAGE DOWN still shows the
    // 28th line read at opening.
    app->M().SetTable(Numbered(2));
    Click("frmQRPDisplay", "Command2");
    EXPECT_EQ(d->Surface->Shown(), QStringList{"LINE 28"});
    const QImage shot = d->Surface->grab().toImage();
    EXPECT_FALSE(shot.isNull());
    bool inked = false;
    // Looks for any black pixel in the top-left 60 by 20 pixels, where the first shown line is
    // painted.
    for (int y = 0; y < 20 && !inked; ++y)
        for (int x = 0; x < 60 && !inked; ++x) inked = shot.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_TRUE(inked);
    Click("frmQRPDisplay", "Command1");
    Settle();

    // Exactly one page: PAGE DOWN only moves the focus to EXIT. The times-two log by code 11.
    folder.WriteLines("ZELKQRPX2.TXT", Numbered(27));
    Open("frmQRPX2");
    Click("frmQRPX2", "Option1");
    d = app->forms().Find<frmQRPDisplay>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->focusWidget(), d->Command2);
    // With exactly 27 lines there is no second page: the range stays 1 to 27 and only the focus
    // moves.
    Click("frmQRPDisplay", "Command2");
    EXPECT_EQ(Range(d->Surface), std::pair(1, 27));
    EXPECT_EQ(d->focusWidget(), d->Command1);
}

TEST_F(ActivityLogPages, CorrectingATimesOneLineRecomputesPointsAndTotal)
{
    Open("frmQRPX1");
    AddQrp("frmQRPX1", "k1abc", 0);  // 160M, 4 points
    AddQrp("frmQRPX1", "w2xyz", 10); // 6M, 5 points
    frmCorrectQRP& p = Correct("frmQRPX1");
    EXPECT_EQ(p.windowTitle(), "MAKE CORRECTION IN QRP FILE");
    // Text1 starts on the times-one log's path; SAVE and FIND NEXT stay disabled until a FIND
    // succeeds.
    EXPECT_EQ(p.Label1->text(), "MAKE CORRECTION QRPx1 FILE");
    EXPECT_EQ(p.Text1->text().toStdString(), folder.File("ZELKQRPX1.TXT"));
    EXPECT_FALSE(p.Command5->isEnabled());
    EXPECT_FALSE(p.Command4->isEnabled());

    Find(p, "k1abc");
    // A found line fills the boxes: the call comes back uppercased and padded to 11 characters,
    // the band as stored and the points for that band.
    EXPECT_EQ(p.Label11->text(), "        MAKE CORRECTIONS");
    EXPECT_FALSE(p.Text7->isEnabled());
    EXPECT_EQ(p.Text2->text(), "K1ABC      ");
    EXPECT_EQ(p.Text9->text(), "160M");
    EXPECT_EQ(p.Text10->text(), "4");
    EXPECT_FALSE(p.Command3->isEnabled());
    EXPECT_TRUE(p.Command5->isEnabled());

    p.Text9->clear();
    // Typed keys, not setText, so the page's editing handler uppercases the band and recomputes
    // the points, 60M giving 3.
    QTest::keyClicks(p.Text9, QStringLiteral("60m"));
    EXPECT_EQ(p.Text9->text(), "60M");
    EXPECT_EQ(p.Text10->text(), "3");
    p.Command4->click();
    EXPECT_EQ(p.Label11->text(), "     Done...Click  EXIT");
    auto lines = Lines("ZELKQRPX1.TXT");
    // Each save rewrites the whole log: 8 lines ahead of the contacts, the two contacts at indexes
    // 8 and 9, and the total at index 11.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(Col(lines[8], 70, 4), " 60M");
    EXPECT_EQ(lines[8][78], '3');
    // Total 8 is the corrected 3 for 60M plus the untouched 5 for 6M.
    EXPECT_EQ(lines[11], " TOTAL POINTS:  8");
    // After SAVE the band box shows the stored, right-aligned four-column form.
    EXPECT_EQ(p.Text9->text(), " 60M");

    // FIND NEXT walks on; the 6M line saved unchanged keeps its band and its points still count.
    p.Text2->setText(QStringLiteral("W2XYZ      "));
    // FIND NEXT searches on for the padded call in Text2.
    p.Command5->click();
    EXPECT_EQ(p.Text9->text(), "  6M");
    EXPECT_EQ(p.Text10->text(), "5");
    p.Command4->click();
    lines = Lines("ZELKQRPX1.TXT");
    EXPECT_EQ(Col(lines[9], 70, 4), "  6M");
    EXPECT_EQ(lines[9][78], '5');
    // Saving the 6M line unchanged keeps its band text and its 5 points, so the total stays 3 + 5
    // = 8.
    EXPECT_EQ(lines[11], " TOTAL POINTS:  8");
}

TEST_F(ActivityLogPages, CorrectionFindFailuresAndSavingAfterAnAddMeanwhile)
{
    Open("frmQRPX2");
    AddQrp("frmQRPX2", "k1abc", 0);
    frmCorrectQRP& p = Correct("frmQRPX2");
    // Snapshot for byte-for-byte comparison, since no SAVE below may write.
    const std::string before = folder.Read("ZELKQRPX2.TXT");

    // SAVE before any FIND cannot be clicked and changes nothing.
    p.Command4->click();
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), before);

    // A short callsign only takes the focus back.
    Find(p, "k1");
    EXPECT_TRUE(p.Label11->text().isEmpty());

    Find(p, "W9ZZZ");
    EXPECT_EQ(p.Label11->text(), "    W9ZZZ IS NOT IN THE FILE");
    // After a failed find, FIND and Text7 are enabled again for another try.
    EXPECT_TRUE(p.Command3->isEnabled());
    EXPECT_TRUE(p.Text7->isEnabled());

    // The path in Text1 is what FIND reads, so pointing it at a missing file gives the not-created
    // message, blanks the call box and creates no file.
    p.Text1->setText(QString::fromStdString(folder.File("NOSUCH.TXT")));
    Find(p, "K1ABC");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "  THIS FILE HAS NOT BEEN CREATED YET!  ");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
    EXPECT_EQ(p.Text2->text(), QString(11, QLatin1Char(' ')));
    EXPECT_FALSE(folder.Exists("NOSUCH.TXT"));

    // Found, then a contact is added on the low-power page before SAVE: both are in the log.
    p.Text1->setText(QString::fromStdString(folder.File("ZELKQRPX2.TXT")));
    Find(p, "k1abc");
    // Row 3 on the times-two page; the total of 6 below is this contact's points plus the 4 of the
    // 160M contact.
    AddQrp("frmQRPX2", "n3new", 3);
    p.Text6->setText(QStringLiteral("robert"));
    // SAVE writes the found line in the log as it is now, so the contact added meanwhile stays at
    // index 9 and the changed name lands at index 8.
    p.Command4->click();
    const auto lines = Lines("ZELKQRPX2.TXT");
    ASSERT_EQ(lines.size(), 12u);
    // The name is stored uppercased and padded to ten columns.
    EXPECT_EQ(Col(lines[8], 47, 10), "ROBERT    ");
    EXPECT_EQ(Col(lines[9], 21, 11), "N3NEW      ");
    EXPECT_EQ(lines[11], " TOTAL POINTS:  6");

    // The corrected line removed meanwhile: said, and nothing written.
    folder.WriteLines("ZELKQRPX2.TXT", {lines[0], lines[9], lines[10], lines[11]});
    const std::string kept = folder.Read("ZELKQRPX2.TXT");
    p.Command4->click();
    EXPECT_TRUE(scripted.messages->Last().contains("no longer in the file"));
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), kept);
}

TEST_F(ActivityLogPages, CorrectionSavesInTheLayoutOfTheLogItFound)
{
    Open("frmQRPX1");
    AddQrp("frmQRPX1", "k1abc", 0);  // 160M
    // The 160M line as first logged, to compare with what SAVE writes back.
    const std::string before = Lines("ZELKQRPX1.TXT")[8];
    frmCorrectQRP& p = Correct("frmQRPX1");
    Find(p, "k1abc");
    // CORRECT on the times-two page retitles the open page before SAVE.
    Open("frmQRPX2");
    const std::string other = folder.Read("ZELKQRPX2.TXT");
    // CORRECT on the times-two page reuses the correction page already open and only changes its
    // title.
    Correct("frmQRPX2");
    EXPECT_EQ(p.Label1->text(), "MAKE CORRECTION QRPx2 FILE");
    p.Command4->click();
    const auto lines = Lines("ZELKQRPX1.TXT");
    // SAVE goes to the log the line was found in: the times-one line comes back with two trailing
    // blanks, its total is unchanged, and the times-two file is untouched.
    EXPECT_EQ(lines[8], before + "  ");
    EXPECT_EQ(lines.back(), " TOTAL POINTS:  4");
    EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), other);
}

// SAVE writes the found line's date only when it names a day, taken as typed: cut to its ten columns,
// 05-20-20155 would be stored as 05-20-2015.
TEST_F(ActivityLogPages, CorrectionRefusesADateThatIsNoDay)
{
    Open("frmQRPX2");
    AddQrp("frmQRPX2", "k1abc", 0);
    frmCorrectQRP& p = Correct("frmQRPX2");
    // Without a found line SAVE sets the total alone: the empty date box is not written, so not asked about.
    Find(p, "W9ZZZ");
    p.Command4->click();
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    EXPECT_EQ(Lines("ZELKQRPX2.TXT").back(), " TOTAL POINTS:  4");

    Find(p, "k1abc");
    const std::string before = folder.Read("ZELKQRPX2.TXT");
    // Each is refused: a month and day without leading zeros, 30 February, month 13, a three-digit
    // year, a five-digit year, 29 February in a non-leap year, and an empty box.
    for (const char* date : {"5-20-15", "02-30-2015", "13-01-2015", "05-20-201", "05-20-20155", "02-29-2023", ""}) {
        SCOPED_TRACE(date);
        scripted.messages->shown.clear();
        p.Text3->clear();
        // Typed so that the page's editing handlers run as they would for an operator.
        QTest::keyClicks(p.Text3, QString::fromLatin1(date));
        p.Command4->click();
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("QSO DATE: \"%1\" is no date. Type it as MM-DD-YYYY.\n\nNothing was saved.")
                                  .arg(date)});
        // A refused date keeps the focus on the date box and the page in its MAKE CORRECTIONS
        // state, ready for another try.
        EXPECT_EQ(p.focusWidget(), p.Text3);
        EXPECT_EQ(folder.Read("ZELKQRPX2.TXT"), before);
        EXPECT_TRUE(p.Label11->text().contains("MAKE CORRECTIONS"));
    }
    scripted.messages->shown.clear();
    p.Text3->clear();
    // The leading blank is trimmed, and 2024 is a leap year, so the date is accepted and stored in
    // its ten columns.
    QTest::keyClicks(p.Text3, QStringLiteral(" 02-29-2024"));
    p.Command4->click();
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    EXPECT_EQ(Col(Lines("ZELKQRPX2.TXT").at(8), 8, 10), "02-29-2024");
}

TEST_F(ActivityLogPages, SearchKeepsThePickForTheCorrectionPage)
{
    folder.Write("Other.txt", "x");
    Open("frmQRPX1");
    frmCorrectQRP& p = Correct("frmQRPX1");
    p.Command2->click();
    EXPECT_EQ(app->M().CallerCode, 8);
    auto* picker = app->forms().Find<frmFileFinder>();
    ASSERT_NE(picker, nullptr);
    picker->ClickFile(QStringLiteral("Other.txt"));
    // A low-power page sets its mode code meanwhile (10 is also another page's folder code).
    Click("frmQRPX1", "Option1");
    EXPECT_EQ(app->M().CallerCode, 10);
    Click("frmFileFinder", "Command1");
    EXPECT_EQ(p.Text1->text().toStdString(), folder.Path() + "/Other.txt");

    // Another page's SEARCH while the picker is open: that page is served.
    p.Command2->click();
    auto& dialog = Open("frmFindValdorianFile");
    dialog.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
    app->forms().Find<frmFileFinder>()->ClickFile(QStringLiteral("Other.txt"));
    p.Text1->clear();
    Click("frmFileFinder", "Command1");
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->text().toStdString(), folder.Path() + "/Other.txt");
    EXPECT_TRUE(p.Text1->text().isEmpty());
}

TEST_F(ActivityLogPages, OneHourLogIsCreatedAndContactsAppended)
{
    auto& page = static_cast<frmLongarra&>(Open("frmLongarra"));
    EXPECT_EQ(page.windowTitle(), "Longarra Award");
    // Opening the page creates the log with its header alone; the count and every box start as a
    // single blank.
    EXPECT_EQ(Lines(LongarraFileName), LongarraHeader());
    EXPECT_EQ(page.Text7->text(), " ");
    EXPECT_TRUE(scripted.messages->shown.empty());
    for (QLineEdit* b : {page.Text1, page.Text2, page.Text3, page.Text4, page.Text5, page.Text6, page.Text8})
        EXPECT_EQ(b->text(), " ");

    Set("frmLongarra", {{"Text6", "SS"}, {"Text2", "k1abc"}, {"Text8", "567"}, {"Text1", "12-25-2023"}, {"Text3", "14:00"},
                        {"Text4", "15:05"}, {"Text5", "7.030"}});
    // The mode box turns "SS" into "CW" as soon as it is set.
    EXPECT_EQ(page.Text6->text(), "CW");
    Click("frmLongarra", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    auto lines = Lines(LongarraFileName);
    // LongarraHeader() is four lines, so one contact makes five.
    ASSERT_EQ(lines.size(), 5u);
    // Fixed columns: call padded to 13, contest number to 8, date to 12, the times 7 each,
    // frequency right-aligned to 8, then the mode.
    EXPECT_EQ(lines[4], "K1ABC        567     12-25-2023  14:00  15:05   7.030   CW");
    EXPECT_EQ(page.Text7->text(), " 1");
    for (QLineEdit* b : {page.Text1, page.Text2, page.Text3, page.Text4, page.Text5, page.Text6, page.Text8})
        EXPECT_EQ(b->text(), "");
    EXPECT_EQ(page.focusWidget(), page.Text2);

    Set("frmLongarra", {{"Text2", "w2xyz"}, {"Text8", "89"}, {"Text1", "12-26-2023"}, {"Text3", "14:00"},
                        {"Text4", "15:05"}, {"Text5", "14.050"}});
    Click("frmLongarra", "Command2");
    lines = Lines(LongarraFileName);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[5], "W2XYZ        89      12-26-2023  14:00  15:05  14.050   CW");
    EXPECT_EQ(page.Text7->text(), " 2");
}

TEST_F(ActivityLogPages, OneHourDuplicateWarningAndIncompleteEntries)
{
    std::vector<std::string> log = LongarraHeader();
    log.push_back("K1ABC        567     12-25-2023  14:00  15:05   7.030   CW");
    log.push_back(log.back());
    folder.WriteLines(LongarraFileName, log);
    auto& page = static_cast<frmLongarra&>(Open("frmLongarra"));
    // The count is the number of contact lines, so two identical lines count 2.
    EXPECT_EQ(page.Text7->text(), " 2");

    Set("frmLongarra", {{"Text2", "k1abc"}, {"Text1", "12-25-2023"}, {"Text3", "14:00"}, {"Text8", "567"}});
    // Moving into START TIME tests the call against the log; a duplicate empties date, call and
    // start time but keeps the number.
    MoveInto(page.Text3);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "THIS CALL IS A DUPLICATE!   WORK EACH MEMBER ONLY ONCE!!");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
    for (QLineEdit* b : {page.Text1, page.Text2, page.Text3}) EXPECT_EQ(b->text(), "");
    EXPECT_EQ(page.Text8->text(), "567");
    // The focus coming back when the message closes starts no second test.
    page.Text2->setText(QStringLiteral("K1ABC"));
    // A focus-in caused by the window becoming active, as when the message box closes, must not
    // test the call again.
    MoveInto(page.Text3, Qt::ActiveWindowFocusReason);
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
    // The focus moved by hand into START TIME tests again.
    Set("frmLongarra", {{"Text2", "K1ABC"}, {"Text1", "12-25-2023"}, {"Text3", "14:00"}});
    // The same call with the focus moved by Tab is tested again, so a second message is shown.
    MoveInto(page.Text3);
    EXPECT_EQ(scripted.messages->shown.size(), 2u);

    // ADD does not repeat the test but asks for every box.
    Set("frmLongarra", {{"Text2", "k1abc"}, {"Text1", "12-27-2023"}, {"Text3", "14:00"}, {"Text4", "15:05"},
                        {"Text5", "7.030"}, {"Text6", ""}});
    Click("frmLongarra", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "ALL DATA MUST BE ENTERED BEFORE SAVING!");
    EXPECT_EQ(scripted.messages->shown.back().icon, Messages::Icon::Critical);
    EXPECT_EQ(Lines(LongarraFileName), log);
    // Neither call nor number: only the focus.
    Set("frmLongarra", {{"Text2", "k1"}, {"Text8", "5"}, {"Text6", "CW"}});
    Click("frmLongarra", "Command2");
    EXPECT_EQ(scripted.messages->shown.size(), 3u);
    EXPECT_EQ(Lines(LongarraFileName), log);
}

// A blank call names no member, though eleven blanks stand in the second header line and in a contact
// logged by its number alone: moving into START TIME says nothing and empties no box, and the box keeps
// what was typed, so ADD still finds the call missing where no number is given either.
TEST_F(ActivityLogPages, OneHourBlankCallIsNoDuplicate)
{
    std::vector<std::string> log = LongarraHeader();
    log.push_back("             567     12-25-2023  14:00  15:05   7.030   CW");
    log.push_back("K            1       12-25-2023  15:00  16:05   7.030   CW");
    folder.WriteLines(LongarraFileName, log);
    auto& page = static_cast<frmLongarra&>(Open("frmLongarra"));
    // An empty call, one and two blanks, and eleven blanks, which match the blank call fields in
    // the log.
    for (const char* call : {"", " ", "  ", "           "}) {
        SCOPED_TRACE(std::string("[") + call + "]");
        Set("frmLongarra", {{"Text2", call}, {"Text8", " "}, {"Text1", "12-26-2023"}, {"Text3", "16:00"},
                            {"Text4", "17:05"}, {"Text5", "7.030"}, {"Text6", "CW"}});
        MoveInto(page.Text3);
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        EXPECT_EQ(page.Text1->text(), "12-26-2023");
        EXPECT_EQ(page.Text2->text(), QString::fromLatin1(call));
        EXPECT_EQ(page.Text3->text(), "16:00");
        // ADD needs three characters, blanks included, to count as a call; longer blank calls are
        // only checked on focus.
        if (std::string(call).size() > 2) continue;  // ADD takes three characters, blanks too, for a call
        // Text1 takes the focus first so that ADD can be seen moving it to the call box when the
        // call is missing.
        page.Text1->setFocus();
        Click("frmLongarra", "Command2");
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        EXPECT_EQ(page.focusWidget(), page.Text2);
        EXPECT_EQ(Lines(LongarraFileName), log);
    }
    // With a number, the contact goes in under it, and the next blank call is still no duplicate.
    Set("frmLongarra", {{"Text2", " "}, {"Text8", "89"}});
    MoveInto(page.Text3);
    // With a number the contact is logged with a blank call field of 13 columns.
    Click("frmLongarra", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    log.push_back("             89      12-26-2023  16:00  17:05   7.030   CW");
    EXPECT_EQ(Lines(LongarraFileName), log);
    Set("frmLongarra", {{"Text2", " "}, {"Text1", "12-27-2023"}, {"Text3", "18:00"}});
    MoveInto(page.Text3);
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    EXPECT_EQ(page.Text1->text(), "12-27-2023");
    // A call of one character is a call: tested against the log like any other.
    Set("frmLongarra", {{"Text2", "k"}});
    MoveInto(page.Text3);
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"THIS CALL IS A DUPLICATE!   WORK EACH MEMBER ONLY ONCE!!"});
    for (QLineEdit* b : {page.Text1, page.Text2, page.Text3}) EXPECT_EQ(b->text(), "");
}

// ADD appends the contact only when its date, trimmed, names a day; the boxes stay for the date to be
// put right. Taken as typed: cut to its ten columns, 05-20-20155 would be logged as 05-20-2015.
TEST_F(ActivityLogPages, OneHourRefusesADateThatIsNoDay)
{
    auto& page = static_cast<frmLongarra&>(Open("frmLongarra"));
    const std::string before = folder.Read(LongarraFileName);
    // The five refusals of the correction test, plus 1900, which is not a leap year because it is
    // a century year not divisible by 400.
    for (const char* date : {"5-20-15", "02-30-2015", "13-01-2015", "05-20-201", "05-20-20155", "02-29-1900"}) {
        SCOPED_TRACE(date);
        scripted.messages->shown.clear();
        Set("frmLongarra", {{"Text2", "k1abc"}, {"Text8", "567"}, {"Text1", ""}, {"Text3", "14:00"}, {"Text4", "15:05"},
                            {"Text5", "7.030"}});
        // The date is typed into an emptied box, so the message quotes exactly what was typed.
        QTest::keyClicks(page.Text1, QString::fromLatin1(date));
        Click("frmLongarra", "Command2");
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("QSO DATE: \"%1\" is no date. Type it as MM-DD-YYYY.\n\nThe QSO was not added.")
                                  .arg(date)});
        EXPECT_EQ(page.focusWidget(), page.Text1);
        // A refused date leaves every box as typed and the count at its opening blank, so only the
        // date needs putting right.
        EXPECT_EQ(page.Text1->text(), QString::fromLatin1(date));
        EXPECT_EQ(page.Text2->text(), "k1abc");
        EXPECT_EQ(folder.Read(LongarraFileName), before);
        EXPECT_EQ(page.Text7->text(), " ");
    }
    // Typed after the blank the box opens with.
    scripted.messages->shown.clear();
    // The box opens with a single blank; typing after it gives " 02-29-2000", which is trimmed and
    // accepted since 2000 is a leap year.
    page.Text1->setText(QStringLiteral(" "));
    page.Text1->end(false);
    QTest::keyClicks(page.Text1, QStringLiteral("02-29-2000"));
    Click("frmLongarra", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    EXPECT_EQ(Lines(LongarraFileName).at(4), "K1ABC        567     02-29-2000  14:00  15:05   7.030   CW");
}

TEST_F(ActivityLogPages, UnreadableOneHourLogIsNeverWritten)
{
    std::string big;
    // LongarraMaxLines + 1 lines, one more than the page reads; the page then shows no count.
    for (std::size_t i = 0; i <= LongarraMaxLines; ++i) big += "L\r\n";
    folder.Write(LongarraFileName, big);
    auto& page = static_cast<frmLongarra&>(Open("frmLongarra"));
    EXPECT_EQ(page.Text7->text(), " ");
    Set("frmLongarra", {{"Text2", "k1abc"}, {"Text8", "567"}, {"Text1", "12-25-2023"}, {"Text3", "14:00"},
                        {"Text4", "15:05"}, {"Text5", "7.030"}});
    // ADD reports a message naming the log and leaves the file byte for byte as it was.
    Click("frmLongarra", "Command2");
    EXPECT_TRUE(scripted.messages->Last().contains(QString::fromLatin1(LongarraFileName)));
    EXPECT_EQ(folder.Read(LongarraFileName), big);
}

TEST_F(ActivityLogPages, OneHourDisplayCountsWorkedUpToThePagesLastLine)
{
    // Missing: said, and an empty page.
    std::remove(folder.File(LongarraFileName).c_str());
    auto& d0 = static_cast<frmLongarraDisplay&>(Open("frmLongarraDisplay"));
    EXPECT_EQ(scripted.messages->Last(), "The File has not yet been created!");
    EXPECT_TRUE(d0.Surface->Shown().isEmpty());
    d0.close();
    Settle();

    std::vector<std::string> log = LongarraHeader();
    // Four header lines and 27 contacts make 31 lines.
    for (int i = 1; i <= 27; ++i) log.push_back("K" + std::to_string(i));
    folder.WriteLines(LongarraFileName, log);
    Open("frmLongarra");
    Click("frmLongarra", "Option1");
    auto* d = app->forms().Find<frmLongarraDisplay>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->windowTitle(), "DISPLAY LONGARRA FILE");
    EXPECT_EQ(app->M().FilePath, folder.File(LongarraFileName));
    EXPECT_GE(d->Surface->LinesThatFit(), 30);
    EXPECT_EQ(Range(d->Surface), std::pair(1, 30));
    EXPECT_EQ(d->Surface->Shown().front(), "   ****************  ZELK LONGARRA QSO FILE  *****************");
    EXPECT_EQ(d->Label1->text(), "Worked:  26");
    EXPECT_EQ(d->focusWidget(), d->Command3);
    Click("frmLongarraDisplay", "Command3");
    EXPECT_EQ(d->Surface->Shown(), QStringList{"   K27"});
    EXPECT_EQ(d->Label1->text(), "Worked:  27");
    EXPECT_EQ(d->focusWidget(), d->Command1);
    Click("frmLongarraDisplay", "Command2");
    EXPECT_EQ(Range(d->Surface), std::pair(1, 30));
    EXPECT_EQ(d->Label1->text(), "Worked:  26");
}

TEST_F(ActivityLogPages, InformationPageForEachLogAndPrintOfTheOneHourCopy)
{
    Open("frmQRPX2");
    AddQrp("frmQRPX2", "k1abc", 0);
    AddQrp("frmQRPX2", "w2xyz", 0);
    Click("frmQRPX2", "Option2");
    // The times-two log's information page runs under code 16; its count is the two contacts
    // added.
    EXPECT_EQ(app->M().CallerCode, 16);
    auto* info = app->forms().Find<frmLongarraInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->windowTitle(), "FILE INFORMATION");
    EXPECT_EQ(info->Label2->text(), "ZELKQRPX2.TXT");
    EXPECT_EQ(info->Label4->text().toStdString(), folder.File("ZELKQRPX2.TXT"));
    EXPECT_EQ(info->Label6->text(), " 2");
    Click("frmLongarraInfo", "Command1");
    Settle();

    auto& page = static_cast<frmLongarra&>(Open("frmLongarra"));
    Set("frmLongarra", {{"Text2", "k1abc"}, {"Text8", "567"}, {"Text1", "12-25-2023"}, {"Text3", "14:00"},
                        {"Text4", "15:05"}, {"Text5", "7.030"}});
    Click("frmLongarra", "Command2");
    Click("frmLongarra", "Option3");
    // The one-hour log's information runs under code 0; the count is its one contact.
    EXPECT_EQ(app->M().CallerCode, 0);
    info = app->forms().Find<frmLongarraInfo>();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->Label2->text(), "ZELKLONGARRA.TXT");
    EXPECT_EQ(info->Label6->text(), " 1");

    // A member file shown meanwhile in the text viewer: PRINT still prints the one-hour log.
    folder.WriteLines("ZELKDB1.TXT", {"A1AAA      1"});
    // The shared FilePath now names a member file shown in the text viewer; PRINT must not take
    // it.
    app->M().FilePath = folder.File("ZELKDB1.TXT");
    app->forms().Show(QStringLiteral("frmlistValdText"));
    ASSERT_NE(Window("frmlistValdText"), nullptr);
    scripted.messages->shown.clear();
    Click("frmLongarra", "Option2");
    const auto log = Lines(LongarraFileName);
    // Every log line indented three blanks, then a blank line and the worked count, all in bold
    // 11-point Lucida Console.
    ASSERT_EQ(scripted.printer->lines.size(), log.size() + 2);
    for (std::size_t i = 0; i < log.size(); ++i) EXPECT_EQ(scripted.printer->lines[i].text.toStdString(), "   " + log[i]);
    EXPECT_EQ(scripted.printer->lines[log.size()].text, "");
    EXPECT_EQ(scripted.printer->lines.back().text, "   Worked:  1");
    for (const auto& l : scripted.printer->lines) {
        EXPECT_EQ(l.font, "Lucida Console");
        EXPECT_EQ(l.size, 11);
        EXPECT_TRUE(l.bold);
    }
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"     PRINTING IS DONE!     "});
    // The page's own copy of the log matches the file it printed.
    EXPECT_EQ(page.Log(), log);
}

TEST_F(ActivityLogPages, InformationOnAMissingOrEmptyLogSaysSo)
{
    // Codes 15, 16 and 0 pick the times-one, times-two and one-hour logs; a missing log and an
    // empty one both give the not-created message and leave the count empty.
    for (int code : {15, 16, 0}) {
        SCOPED_TRACE(code);
        const char* name = code == 15 ? "ZELKQRPX1.TXT" : code == 16 ? "ZELKQRPX2.TXT" : LongarraFileName;
        for (bool empty : {false, true}) {
            // The second pass writes an empty file, so both missing and empty are tried for each
            // code.
            if (empty) folder.Write(name, "");
            scripted.messages->shown.clear();
            app->M().CallerCode = code;
            auto& info = static_cast<frmLongarraInfo&>(Open("frmLongarraInfo"));
            EXPECT_EQ(scripted.messages->Texts(), QStringList{"The File has not yet been created!"});
            EXPECT_TRUE(info.Label6->text().isEmpty());
            info.close();
            Settle();
        }
    }
}

}  // namespace
