#include "store/MemberLine.h"
#include "store/Text.h"
#include "entry/frmCorrect.h"
#include "platform/Vb.h"
#include "db/frmOneMember.h"
#include "testkit/Fixtures.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <csignal>
#include <functional>
#include <set>
#include <sys/resource.h>

using namespace zelk;
using testkit::MemberLineOf;

namespace {

// Stands in for the member page: records the hand-over's search.
class MemberPageStandIn : public Page {
public:
    static constexpr const char* Name = "frmOneMember";
    explicit MemberPageStandIn(App& app) : Page(app, Name, QStringLiteral("VIEW MEMBER DATA"), 3000, 2000)
    {
        Text1 = MakeText("Text1", 0, 0, 1500, 300);
        Command2 = MakeButton("Command2", QStringLiteral("&SEARCH"), 0, 400, 1500, 300);
        connect(Command2, &QPushButton::clicked, this, [this] { Searched.push_back(Text1->text()); });
    }
    QLineEdit* Text1;
    QPushButton* Command2;
    QStringList Searched;
};

const QString Eight(8, QLatin1Char(' '));

class ContactPage : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        WriteConfig("None", "None");
        folder.WriteLines("ZELKDB2.TXT", {first, member, last});
        app->Start();
    }
    void WriteConfig(const std::string& rig, const std::string& port)
    {
        folder.WriteLines("ZELK.CFG", {"W0OP", "0999", "OP NAME", "ADDRESS", "", "", rig, port, "", "None", "None", "",
                                       ""});
    }
    frmCorrect* Open(const char* mainButton = "Command6")
    {
        Click("frmZELKStart", mainButton);
        return app->forms().Find<frmCorrect>();
    }
    frmCorrect* OpenOn(const char* call, const char* mainButton = "Command6")
    {
        frmCorrect* p = Open(mainButton);
        p->Text12->setText(QString::fromLatin1(call));
        Click("frmCorrect", "Command3");
        return p;
    }
    Module1& m() { return app->M(); }
    QLineEdit* Box(const char* name) { return Control<QLineEdit>("frmCorrect", name); }
    QString Status() { return Control<QLabel>("frmCorrect", "Label7")->text(); }
    static QWidget* Focused(QWidget* page)
    {
        QCoreApplication::processEvents();
        return page->focusWidget();
    }

    std::string first = MemberLineOf({.call = "K1AAA", .number = "0001"});
    std::string member = MemberLineOf({.call = "K1ABC",
                                       .number = "1234D",
                                       .name = "JOHN",
                                       .qth = "SPRINGFIELD",
                                       .state = "MA",
                                       .bands = {{0, "010224"}, {9, "020324"}},
                                       .age = "42-2020",
                                       .notes = "LIKES CW",
                                       .valdorian = "010120",
                                       .dessane = "020221",
                                       .joined = "030319"});
    std::string last = MemberLineOf({.call = "K1ZZZ", .number = "0003"});
};

TEST_F(ContactPage, OpensFromTheMainWindowInTheSearchState)
{
    frmCorrect* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(p->windowTitle(), "CORRECT AN ENTRY");
    EXPECT_EQ(p->Label1->text(), "Correct");
    EXPECT_EQ(Status(), "     Enter a Callsign");
    EXPECT_TRUE(p->Text12->isEnabled());
    EXPECT_TRUE(p->Command3->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{p->Text1, p->Text8, p->Text11, p->Text21, p->Text26,
                                                      p->BandBoxes[0], p->Command2, p->Command4, p->Command5,
                                                      p->Command6, p->BandButtons[4], p->ClearOptions[4]})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(p->BandBoxes[1]->isEnabled());
    EXPECT_EQ(p->BandBoxes[4]->text(), Eight);
    EXPECT_EQ(p->Text12->text(), " ");

    const char* buttons[][3] = {{"Command3", "SEARCH", " FIRST ENTER A CALL THEN CLICK HERE "},
                                {"Command4", "ADD TODAY's &DATE", ""},
                                {"Command5", "READ   &RADIO", "ONLY WORKS IF RADIO CONNECTED"},
                                {"Command6", "RECORD &QSO", "ENTERS DATE IN BAND "},
                                {"Command2", "&SAVE", "SAVES ALL DATA ON THIS PAGE"},
                                {"Command1", "E&XIT", ""},
                                {"Command7", "160M", " ENTERS TODAY\"S DATE"},
                                {"Command16", "60M", ""},
                                {"Command11", "20M", "ENTERS TODAY\"S DATE"},
                                {"Command15", "10M", "ENTERS TODATS DATE"},
                                {"Command18", "2M", ""}};
    for (auto& [name, caption, tip] : buttons) {
        auto* b = Control<QPushButton>("frmCorrect", name);
        EXPECT_EQ(b->text(), caption) << name;
        EXPECT_EQ(b->toolTip(), tip) << name;
    }
    const char* options[][2] = {{"Option1", "CLEARS DATE"}, {"Option4", "CLEARS  DATE"}, {"Option10", ""}};
    for (auto& [name, tip] : options) EXPECT_EQ(Control<QWidget>("frmCorrect", name)->toolTip(), tip) << name;

    // Every control lies inside the window and no two controls overlap.
    QList<QWidget*> controls;
    for (QWidget* w : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!w->objectName().startsWith("Frame")) controls.push_back(w);
    for (QWidget* a : controls) {
        EXPECT_TRUE(p->rect().contains(a->geometry())) << a->objectName().toStdString();
        if (auto* label = qobject_cast<QLabel*>(a)) {
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << label->objectName().toStdString();
        }
        if (auto* button = qobject_cast<QPushButton*>(a)) {
            EXPECT_LE(button->fontMetrics().horizontalAdvance(button->text()) + 8, button->width())
                << button->objectName().toStdString();
        }
        for (QWidget* b : controls)
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                    << a->objectName().toStdString() << " / " << b->objectName().toStdString();
            }
    }
}

TEST_F(ContactPage, SearchFillsEveryBoxFromTheMembersLine)
{
    frmCorrect* p = OpenOn("  k1abc ");
    EXPECT_EQ(p->Text12->text(), "K1ABC      ");
    EXPECT_FALSE(p->Text12->isEnabled());
    EXPECT_FALSE(p->Command3->isEnabled());
    EXPECT_EQ(Status(), "    Make Corrections");
    EXPECT_EQ(m().LineIndex, 2);
    const std::pair<const char*, QString> want[] = {
        {"Text1", "K1ABC      "}, {"Text2", "1234D "},   {"Text3", "JOHN      "},
        {"Text4", QString("SPRINGFIELD").leftJustified(24)},  {"Text5", "MA        "},
        {"Text10", "42-2020"},    {"Text11", QString("LIKES CW").leftJustified(74)},
        {"Text8", "01-01-20"},    {"Text21", "02-02-21"}, {"Text22", "03-03-19"},
        {"Text27", Eight},        {"Text26", Eight},      {"Text6", QString(10, ' ')},
        {"Text7", QString(6, ' ')}, {"Text9", "01-02-24"}, {"Text23", "02-03-24"},
        {"Text16", Eight}};
    for (const auto& [name, text] : want) EXPECT_EQ(Box(name)->text(), text) << name;
    EXPECT_EQ(BackColor(p->BandBoxes[0]), LightGreen);
    EXPECT_EQ(BackColor(p->BandBoxes[9]), LightGreen);
    EXPECT_EQ(BackColor(p->BandBoxes[4]), WindowBack);
    for (QWidget* w : std::initializer_list<QWidget*>{p->Text1, p->Text26, p->Command2, p->Command6, p->Command4,
                                                      p->BandButtons[11], p->ClearOptions[11]})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(p->Command5->isEnabled());  // no transceiver configured
}

TEST_F(ContactPage, AddQsoModeAndFailedSearches)
{
    frmCorrect* p = Open("Command10");
    EXPECT_EQ(p->Label1->text(), "ADD QSO");
    p->Text12->setText("k9");  // fewer than three characters: nothing happens
    Click("frmCorrect", "Command3");
    EXPECT_EQ(Status(), "     Enter a Callsign");
    p->Text12->setText("k9zzz");
    Click("frmCorrect", "Command3");
    EXPECT_EQ(Status(), "K9ZZZ is not in the file");
    EXPECT_FALSE(p->Command2->isEnabled());
    EXPECT_TRUE(p->Command3->isEnabled());
    EXPECT_EQ(Focused(p), p->Command1);
    p->Text12->setText("W1AW");  // its member file does not exist
    Click("frmCorrect", "Command3");
    EXPECT_EQ(Status(), "W1AW is not in the file");
    EXPECT_TRUE(scripted.messages->shown.empty());

    // RECORD QSO on the blank page dates the band box but cannot save.
    p->Text6->setText("06-15-2024");
    p->Text7->setText("14.050");
    Click("frmCorrect", "Command6");
    EXPECT_EQ(Box("Text16")->text(), "06-15-24");

    p->Text12->setText("k1abc");
    Click("frmCorrect", "Command3");
    EXPECT_EQ(Status(), "        Add a QSO");
}

TEST_F(ContactPage, RecordQsoDatesTheBandOfTheFrequency)
{
    frmCorrect* p = OpenOn("K1ABC");
    p->Text6->setText("06-15-2024");
    p->Text7->setText("14.050");
    Click("frmCorrect", "Command6");
    EXPECT_EQ(Box("Text16")->text(), "06-15-24");
    EXPECT_EQ(BackColor(Box("Text16")), LightGreen);
    EXPECT_EQ(p->FrequencyText, "14.050");
    EXPECT_EQ(Focused(p), p->Command2);

    p->Text7->setText("7.030");  // five characters gain a blank in the box only
    Click("frmCorrect", "Command6");
    EXPECT_EQ(p->Text7->text(), "7.030 ");
    EXPECT_EQ(p->FrequencyText, "7.030");
    EXPECT_EQ(Box("Text14")->text(), "06-15-24");

    p->Text7->setText("7.03");
    Click("frmCorrect", "Command6");
    EXPECT_EQ(p->Text7->text(), "7.03");
    EXPECT_EQ(p->FrequencyText, "7.03");

    p->Text6->setText("");  // an emptied date box is no date: nothing recorded, the focus goes there
    p->Text7->setText("21.030");
    Click("frmCorrect", "Command6");
    EXPECT_EQ(Box("Text18")->text(), Eight);
    EXPECT_EQ(Focused(p), p->Text6);

    p->Text6->setText(QString(10, ' '));  // no date: nothing recorded, the focus goes to the date box
    p->Text7->setText("28.060");
    Click("frmCorrect", "Command6");
    EXPECT_EQ(Box("Text20")->text(), Eight);
    EXPECT_EQ(Focused(p), p->Text6);

    Click("frmCorrect", "Command4");  // ADD TODAY's DATE
    EXPECT_EQ(p->Text6->text(), "06-15-2024");
}

TEST_F(ContactPage, BandButtonsClearOptionsAndTypingAids)
{
    frmCorrect* p = OpenOn("K1ABC");
    scripted.clock->today = {2025, 3, 9};
    Click("frmCorrect", "Command7");  // 160M already dated: replaced by today
    EXPECT_EQ(p->BandBoxes[0]->text(), "03-09-25");
    Click("frmCorrect", "Command18");  // 2M
    EXPECT_EQ(p->BandBoxes[11]->text(), "03-09-25");
    EXPECT_EQ(BackColor(p->BandBoxes[11]), LightGreen);

    Click("frmCorrect", "Option1");
    EXPECT_EQ(p->BandBoxes[0]->text(), Eight);
    EXPECT_EQ(BackColor(p->BandBoxes[0]), WindowBack);
    EXPECT_FALSE(p->ClearOptions[0]->isChecked());
    EXPECT_EQ(Focused(p), p->BandBoxes[0]);

    p->Text22->clear();
    QTest::keyClicks(p->Text22, "0315");
    EXPECT_EQ(p->Text22->text(), "03-15-");
    QTest::keyClicks(p->Text22, "25");
    EXPECT_EQ(p->Text22->text(), "03-15-25");
    p->Text8->clear();
    QTest::keyClicks(p->Text8, "03");
    EXPECT_EQ(p->Text8->text(), "03-");
    EXPECT_EQ(p->Text8->cursorPosition(), 3);

    // Typed as the hint shows it, dashes and all, or pasted whole: one dash each time.
    for (QLineEdit* d : {p->Text8, p->Text21, p->Text22, p->Text27, p->Text26}) {
        for (const char* input : {"03-15-25", "031525"}) {
            for (const bool paste : {false, true}) {
                SCOPED_TRACE(d->objectName().toStdString() + (paste ? " pasted " : " typed ") + input);
                d->clear();
                if (paste) {
                    QGuiApplication::clipboard()->setText(QString::fromLatin1(input));
                    QTest::keyClick(d, Qt::Key_V, Qt::ControlModifier);
                } else {
                    QTest::keyClicks(d, input);
                }
                EXPECT_EQ(d->text(), "03-15-25");
            }
        }
    }

    p->Text10->clear();
    QTest::keyClicks(p->Text10, "42");
    EXPECT_EQ(p->Text10->text(), "42-2025");

    p->BandBoxes[7]->setText("06-15-24");
    p->BandBoxes[7]->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(p->BandBoxes[7]->selectedText(), "06-15-24");
}

TEST_F(ContactPage, SaveRebuildsOnlyTheMembersLineAndHandsOverToTheMemberPage)
{
    app->forms().Register<MemberPageStandIn>();
    frmCorrect* p = OpenOn("K1ABC");
    p->Text6->setText("06-15-2024");
    p->Text7->setText("14.050");
    Click("frmCorrect", "Command6");
    p->Text26->setText("07-04-24");
    p->Text3->setText(" john\nq ");
    Click("frmCorrect", "Command2");

    std::vector<std::string> lines = folder.ReadLines("ZELKDB2.TXT");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], first);
    EXPECT_EQ(lines[2], last);
    std::string want = member;
    Put(want, BandField(4), "061524");
    Put(want, member::HalvernDate, "070424");
    Put(want, member::Number, "1234H");
    Put(want, member::Name, "JOHN Q");
    EXPECT_EQ(lines[1], want);
    EXPECT_EQ(lines[1].size(), 244u);
    EXPECT_EQ(m().MyCall, "W0OP");  // the operator's values are left alone

    Settle();
    EXPECT_EQ(Window("frmCorrect"), nullptr);
    auto* memberPage = app->forms().Find<MemberPageStandIn>();
    ASSERT_NE(memberPage, nullptr);
    EXPECT_EQ(memberPage->Searched, QStringList{"K1ABC"});
    EXPECT_TRUE(memberPage->isVisible());
}

// Letters the member files lack are saved as their plain letters; a character with none is saved as "?"
// and the page says in how many boxes.
TEST_F(ContactPage, SaveStoresPlainLettersAndTellsOfEachQuestionMark)
{
    frmCorrect* p = OpenOn("K1ABC");
    p->Text3->setText(QStringLiteral("\u0141ukasz"));
    p->Text4->setText(QStringLiteral("\u010Cesk\u00E9 Bud\u011Bjovice"));
    p->Text5->setText(QStringLiteral("\u4E2D"));
    p->Text11->setText(QStringLiteral("\U0001F600 ok"));
    const std::size_t shown = scripted.messages->shown.size();
    Click("frmCorrect", "Command2");
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[1];
    EXPECT_EQ(Get(line, member::Name), "LUKASZ    ");
    EXPECT_EQ(Trim(Get(line, member::Qth)), "CESK\xC9 BUDEJOVICE");
    EXPECT_EQ(Trim(Get(line, member::State)), "?");
    ASSERT_EQ(scripted.messages->shown.size(), shown + 1);
    EXPECT_EQ(scripted.messages->Last(), "2 boxes lost a character that the member files cannot hold: it is stored as \"?\".");
}

TEST_F(ContactPage, SaveShowsTheMemberPageWithTheNewDates)
{
    frmCorrect* p = OpenOn("K1ABC");
    p->Text6->setText("06-15-2024");
    p->Text7->setText("14.050");
    Click("frmCorrect", "Command6");
    Click("frmCorrect", "Command2");
    Settle();
    EXPECT_EQ(Window("frmCorrect"), nullptr);
    auto* memberPage = app->forms().Find<frmOneMember>();
    ASSERT_NE(memberPage, nullptr);
    EXPECT_TRUE(memberPage->isVisible());
    EXPECT_EQ(memberPage->Text1->text().trimmed(), "K1ABC");
    EXPECT_EQ(memberPage->BandBoxes[5]->text(), "06-15-24");  // 20M, the sixth box on that page
    EXPECT_EQ(BackColor(memberPage->BandBoxes[5]), LightGreen);
}

TEST_F(ContactPage, AnUneditedSaveLeavesTheFileByteIdentical)
{
    OpenOn("K1ABC");
    const std::string before = folder.Read("ZELKDB2.TXT");
    Click("frmCorrect", "Command2");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    Settle();
    EXPECT_NE(app->forms().Find<frmOneMember>(), nullptr);
}

TEST_F(ContactPage, SaveGoesToThePagesOwnMemberWhateverTheTableHoldsNow)
{
    frmCorrect* p = OpenOn("K1ABC");
    // Another page lists a file meanwhile, and a member is added before ours.
    m().FilePath = folder.File("ZELKDB4.TXT");
    m().SetTable({MemberLineOf({.call = "W1AW"})});
    m().LineIndex = 1;
    std::string added = MemberLineOf({.call = "K0NEW"});
    folder.WriteLines("ZELKDB2.TXT", {added, first, member, last});
    p->BandBoxes[4]->setText("06-15-24");
    Click("frmCorrect", "Command2");
    EXPECT_FALSE(folder.Exists("ZELKDB4.TXT"));
    std::string want = member;
    Put(want, BandField(4), "061524");
    EXPECT_EQ(folder.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{added, first, want, last}));
}

// Another program changes the member's line while the page shows it (opened by a search, or handed over
// by the member page from the line it read): SAVE says so and leaves the file as the other program left it.
TEST_F(ContactPage, SaveAfterAnotherProgramChangedTheMembersLineWritesNothing)
{
    app->forms().Register<MemberPageStandIn>();
    std::string dated = member;
    Put(dated, BandField(7), "070124");
    const std::string bytes = testkit::JoinedInStyle({first, dated, last}, 1);
    const std::function<frmCorrect*()> opens[] = {
        [&] { return OpenOn("K1ABC"); },
        [&] {
            m().FilePath = folder.File("ZELKDB2.TXT");
            m().ReadLines();
            m().LineIndex = 2;
            m().AddQsoHandOver = true;
            app->forms().Show(QStringLiteral("frmCorrect"));
            return app->forms().Find<frmCorrect>();
        },
    };
    for (const auto& open : opens) {
        folder.WriteLines("ZELKDB2.TXT", {first, member, last});
        frmCorrect* p = open();
        ASSERT_NE(p, nullptr);
        folder.Write("ZELKDB2.TXT", bytes);
        p->BandBoxes[4]->setText("06-15-24");
        scripted.messages->shown.clear();
        Click("frmCorrect", "Command2");
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QString::fromStdString("The line of K1ABC in " + folder.File("ZELKDB2.TXT") +
                                                     " was changed by another program since this page read it.\n\n"
                                                     "Nothing was saved: open the member again.")});
        EXPECT_EQ(folder.Read("ZELKDB2.TXT"), bytes);
        Settle();
        EXPECT_EQ(Window("frmCorrect"), p);  // no hand-over: the operator opens the member again
        EXPECT_EQ(app->forms().Find<MemberPageStandIn>(), nullptr);
        Click("frmCorrect", "Command1");
        Settle();
    }
}

TEST_F(ContactPage, SaveRefusesOrAsksBeforeWriting)
{
    frmCorrect* p = OpenOn("K1ABC");
    const std::string before = folder.Read("ZELKDB2.TXT");
    p->Text1->setText("   ");  // blanks only: no callsign, nothing is written or moved
    Click("frmCorrect", "Command2");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_FALSE(folder.Exists("ZELKDB5.TXT"));
    EXPECT_TRUE(scripted.messages->shown.empty());
    EXPECT_TRUE(p->Command2->isEnabled());

    p->Text1->setText("K1ABC");
    p->Text2->setText("123456");
    p->Text26->setText("07-04-24");
    Click("frmCorrect", "Command2");
    EXPECT_TRUE(scripted.messages->Last().startsWith("The ZELK# 123456H has no room for its award letter"));
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_TRUE(p->Command2->isEnabled());

    p->Text2->setText("1234D");
    p->Text1->setText("K1ZZZ");
    scripted.messages->Answer(false);
    Click("frmCorrect", "Command2");
    EXPECT_EQ(scripted.messages->Last(), "K1ZZZ is already in the member file.\n\nSave it all the same?");
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);

    // A callsign of another member file moves the line there.
    p->Text1->setText("w1abc");
    Click("frmCorrect", "Command2");
    EXPECT_EQ(folder.ReadLines("ZELKDB2.TXT"), (std::vector<std::string>{first, last}));
    std::vector<std::string> moved = folder.ReadLines("ZELKDB4.TXT");
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(Get(moved[0], member::Call), "W1ABC      ");
    EXPECT_EQ(Get(moved[0], member::HalvernDate), "070424");
    EXPECT_EQ(m().FilePath, folder.File("ZELKDB4.TXT"));
    EXPECT_EQ(m().LineIndex, 1);
}

TEST_F(ContactPage, AFailedWriteLeavesTheFileAndSaysSo)
{
    frmCorrect* p = OpenOn("K1ABC");
    const std::string before = folder.Read("ZELKDB2.TXT");
    p->BandBoxes[4]->setText("06-15-24");
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 100;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    Click("frmCorrect", "Command2");
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(scripted.messages->Last().endsWith("\n\nNothing was saved.")) << scripted.messages->Last().toStdString();
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
    EXPECT_NE(Window("frmCorrect"), nullptr);
    EXPECT_TRUE(p->Command2->isEnabled());
}

TEST_F(ContactPage, OpensFilledFromTheMemberPagesHandOver)
{
    WriteConfig("K3", "com1");
    m().FilePath = folder.File("ZELKDB2.TXT");
    m().ReadLines();
    m().LineIndex = 2;
    m().AddQsoHandOver = true;
    Page* page = app->forms().Open(QStringLiteral("frmCorrect"));
    ASSERT_NE(page, nullptr);
    Control<QLabel>("frmCorrect", "Label1")->setText("ADD QSO");
    app->forms().Show(QStringLiteral("frmCorrect"));
    auto* p = static_cast<frmCorrect*>(page);
    EXPECT_FALSE(m().AddQsoHandOver);
    EXPECT_EQ(p->Label1->text(), "ADD QSO");
    EXPECT_EQ(Status(), "        Add a QSO");
    EXPECT_EQ(p->Text12->text(), "K1ABC      ");
    EXPECT_FALSE(p->Text12->isEnabled());
    EXPECT_EQ(p->Text1->text(), "K1ABC      ");
    EXPECT_TRUE(p->Command2->isEnabled());
}

TEST_F(ContactPage, ExitDropsWhatWasNotSaved)
{
    frmCorrect* p = OpenOn("K1ABC");
    const std::string before = folder.Read("ZELKDB2.TXT");
    p->Text6->setText("06-15-2024");
    p->Text7->setText("14.050");
    Click("frmCorrect", "Command6");
    QTest::keyClick(p, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmCorrect"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
}

TEST_F(ContactPage, AReadFrequencyDatesItsBand)
{
    frmCorrect* p = OpenOn("K1ABC");
    p->ApplyReadFrequency("7.025 MHz");
    EXPECT_EQ(p->FrequencyText, "7.025 MHz");
    EXPECT_EQ(p->Text7->text(), "7.025 ");
    EXPECT_EQ(p->Text6->text(), "06-15-2024");
    EXPECT_EQ(p->BandBoxes[2]->text(), "06-15-24");
    EXPECT_EQ(Focused(p), p->Command2);

    p->Text6->setText("03-15-2024");  // a date already typed stays
    p->ApplyReadFrequency("14.025");
    EXPECT_EQ(p->Text6->text(), "03-15-2024");
    EXPECT_EQ(p->BandBoxes[4]->text(), "03-15-24");
}

// A frequency in none of the bands dates no band box, so the date box stays as it was.
TEST_F(ContactPage, AReadFrequencyInNoBandLeavesTheDateBox)
{
    frmCorrect* p = OpenOn("K1ABC");
    const QString blanks(10, QLatin1Char(' '));
    p->Text6->setText(blanks);
    std::vector<QString> bands;
    for (auto* b : p->BandBoxes) bands.push_back(b->text());
    p->ApplyReadFrequency("1296.1");
    EXPECT_EQ(p->Text7->text(), "1296.1");
    EXPECT_EQ(p->Text6->text(), blanks);
    for (std::size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(p->BandBoxes[i]->text(), bands[i]) << i;
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{"The radio is on 1296.1, which is in no band of this page.\n\nNo band was dated."});
    EXPECT_EQ(Focused(p), p->Text7);

    // A QSO date typed that is none dates nothing either.
    p->Text6->setText("02-30-2024");
    p->ApplyReadFrequency("14.025");
    EXPECT_EQ(scripted.messages->Last(),
              "QSO DATE: \"02-30-2024\" is no date. Type it as MM-DD-YYYY or MM-DD-YY.\n\nNo band was dated.");
    EXPECT_EQ(Focused(p), p->Text6);
    for (std::size_t i = 0; i < bands.size(); ++i) EXPECT_EQ(p->BandBoxes[i]->text(), bands[i]) << i;
}

// What a user types into an 8-character box (MM-DD-YY) and the 10-character QSO date box (MM-DD-YYYY).
// The aid acts only on what is typed or pasted at the end of the text.
TEST_F(ContactPage, TheDateAidHelpsTypingAndLeavesEditsAlone)
{
    frmCorrect* p = OpenOn("K1ABC");
    struct Box {
        QLineEdit* box;
        QString date;  // 05-20 of 2015 as the box holds it
    };
    auto type = [](QLineEdit* box, const char* keys) {
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, keys);
    };
    auto paste = [](QLineEdit* box, const char* text) {
        box->setFocus();
        box->selectAll();
        QGuiApplication::clipboard()->setText(QString::fromLatin1(text));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    };
    for (const Box& b : {Box{p->Text8, "05-20-15"}, Box{p->Text6, "05-20-2015"}}) {
        QLineEdit* box = b.box;
        SCOPED_TRACE(box->objectName().toStdString());

        // BackSpace gets past a dash, one character a press.
        type(box, "05-2");
        EXPECT_EQ(box->text(), "05-2");
        const char* left[] = {"05-", "05", "0"};
        for (const char* want : left) {
            QTest::keyClick(box, Qt::Key_Backspace);
            EXPECT_EQ(box->text(), want);
        }

        // A day selected and retyped is that day, the dashes where they were.
        type(box, b.date.toLatin1().constData());
        ASSERT_EQ(box->text(), b.date);
        box->setSelection(3, 2);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, "21");
        EXPECT_EQ(box->text(), QString(b.date).replace(3, 2, "21"));

        // Edits inside the text: a month's digit put before the other gets no dash, a pasted day no dashes,
        // and deleting leaves what is left.
        type(box, "5");
        box->setCursorPosition(0);
        QTest::keyClicks(box, "0");
        EXPECT_EQ(box->text(), "05");
        type(box, "05");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "15");
        box->setCursorPosition(2);
        QGuiApplication::clipboard()->setText(QStringLiteral("20"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), "052015");
        type(box, "05-20-");
        box->setCursorPosition(1);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Delete);
        EXPECT_EQ(box->text(), "020-");

        type(box, "   ");  // blanks are followed by nothing
        EXPECT_EQ(box->text(), "   ");

        // Four-digit years typed or pasted, with dashes or without; pasted with the line break that ends a
        // copied line, too.
        for (const char* input : {"05-20-2015", "05202015"}) {
            type(box, input);
            EXPECT_EQ(box->text(), b.date) << "typed " << input;
            paste(box, input);
            EXPECT_EQ(box->text(), b.date) << "pasted " << input;
            for (const char* end : {"\r\n", "\n"}) {
                paste(box, (std::string(input) + end).c_str());
                EXPECT_EQ(box->text(), b.date) << "pasted " << input << " with its line end";
                EXPECT_EQ(box->cursorPosition(), b.date.size());
            }
        }
        // A year no two digits can hold stays as typed or pasted, for SAVE or RECORD QSO to name.
        for (const char* input : {"05-20-2105", "05201999"}) {
            const QString whole = QString::fromLatin1(input).size() == 8
                                      ? QStringLiteral("05-20-1999")
                                      : QString::fromLatin1(input);
            type(box, input);
            EXPECT_EQ(box->text(), whole) << "typed " << input;
            paste(box, input);
            EXPECT_EQ(box->text(), whole) << "pasted " << input;
        }
        // Over a selected date, a pasted one takes its place whatever the two have in common.
        paste(box, "05202015");
        paste(box, "05212015");
        EXPECT_EQ(box->text(), QString(b.date).replace(3, 2, "21"));
    }
    // Two-digit years stay two digits in either box; a short date stays as typed for SAVE to name.
    type(p->Text8, "05-20-15");
    EXPECT_EQ(p->Text8->text(), "05-20-15");
    type(p->Text6, "05-20-15");
    EXPECT_EQ(p->Text6->text(), "05-20-15");
    type(p->Text8, "5-20-2015");
    EXPECT_EQ(p->Text8->text(), "5-20-2015");
    // Mended inside into a whole date with a four-digit year, it stays as made too: the edit is the user's.
    p->Text8->setCursorPosition(0);
    QTest::keyClicks(p->Text8, "0");
    EXPECT_EQ(p->Text8->text(), "05-20-2015");
    // No box holds more than MM-DD-YYYY, however much is typed or pasted, at its end or inside.
    type(p->Text8, "05-20-20155");
    EXPECT_EQ(p->Text8->text(), "05-20-155");
    for (QLineEdit* box : {p->Text8, p->Text6}) {
        const char* full = box == p->Text8 ? "05-20-1999" : "05-20-2015";
        type(box, full);
        QTest::keyClicks(box, "9");
        EXPECT_EQ(box->text(), full);
        box->setCursorPosition(3);
        QTest::keyClicks(box, "1");
        EXPECT_EQ(box->text(), full);
        paste(box, (std::string(full) + " and more").c_str());
        EXPECT_EQ(box->text(), full);
    }
    type(p->Text6, "5-20-2015");
    p->Text6->setCursorPosition(0);
    QTest::keyClicks(p->Text6, "0");
    EXPECT_EQ(p->Text6->text(), "05-20-2015");
}

const QString NoDate = QStringLiteral("%1: \"%2\" is no date. Type it as MM-DD-YY, or leave the box blank.\n\n"
                                      "Nothing was saved.");
const QString OutsideYears = QStringLiteral("%1: \"%2\" is no date of 2000 to 2099, the years this box holds. Type it "
                                            "as MM-DD-YY, or leave the box blank.\n\nNothing was saved.");

// A date box leaves an edit inside its date as made: 05-20-15, Home, six times Right and 20 typed give 05-20-2015.
// SAVE takes a whole date of 2000-2099 so made as that date, as if its year had been typed at the end, and names
// any other year, or a day the month lacks, writing nothing. A band box has no aid: ten characters are no date.
TEST_F(ContactPage, AYearMendedInsideTheDateIsTakenOrNamedBySave)
{
    app->forms().Register<MemberPageStandIn>();
    const std::string before = folder.Read("ZELKDB2.TXT");
    struct Mend {
        const char* shown;
        const char* typed;  // after Home and six times Right
        const char* made;
        const QString* refusal;  // none: saved
    };
    const Mend mends[] = {{"05-20-15", "16", "05-20-1615", &OutsideYears},
                          {"05-20-15", "21", "05-20-2115", &OutsideYears},
                          {"05-20-15", "19", "05-20-1915", &OutsideYears},
                          {"02-30-15", "20", "02-30-2015", &NoDate},
                          {"05-20-15", "20", "05-20-2015", nullptr}};  // last: it saves
    const std::tuple<const char*, const char*, Field> boxes[] = {
        {"Text22", "JOINED DATE", member::JoinDate},       {"Text8", "VALD DATE", member::ValdorianDate},
        {"Text21", "DESS DATE", member::DessaneDate},      {"Text27", "DESS X8 DATE", member::DessaneX8Date},
        {"Text26", "HALVERN DATE", member::HalvernDate},   {"Text16", "20M", BandField(4)}};
    for (auto [name, caption, field] : boxes) {
        SCOPED_TRACE(name);
        const bool band = field.col < member::ValdorianDate.col;
        frmCorrect* p = OpenOn("K1ABC");
        QLineEdit* box = Box(name);
        for (const Mend& mend : mends) {
            SCOPED_TRACE(mend.made);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, mend.shown);
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i < 6; ++i) QTest::keyClick(box, Qt::Key_Right);
            QTest::keyClicks(box, QString::fromLatin1(mend.typed).left(1));
            EXPECT_EQ(box->text(), QString::fromLatin1(mend.made).remove(7, 1));  // not the old year back
            QTest::keyClicks(box, QString::fromLatin1(mend.typed).mid(1));
            ASSERT_EQ(box->text(), mend.made);
            EXPECT_EQ(box->cursorPosition(), 8);
            scripted.messages->shown.clear();
            Click("frmCorrect", "Command2");
            const QString* refusal = band ? &NoDate : mend.refusal;
            if (!refusal) {
                EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
                const std::vector<std::string> lines = folder.ReadLines("ZELKDB2.TXT");
                ASSERT_EQ(lines.size(), 3u);
                EXPECT_EQ(Get(lines[1], field), "052015");
                EXPECT_EQ(lines[0], first);
                EXPECT_EQ(lines[2], last);
                break;  // the page is handed over to the member page
            }
            ASSERT_EQ(scripted.messages->Texts(), QStringList{refusal->arg(QString::fromLatin1(caption), mend.made)});
            EXPECT_EQ(Focused(p), box);
            EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
            EXPECT_TRUE(p->Command2->isEnabled());
        }
        folder.WriteLines("ZELKDB2.TXT", {first, member, last});
        Settle();
        app->forms().Show(QStringLiteral("frmZELKStart"));
    }
}

// An empty member date box holds eight blanks and a click into it selects nothing: the date typed or pasted
// there takes the blanks' place wherever the caret stands, and SAVE stores it.
TEST_F(ContactPage, ADateTypedOrPastedIntoAnEmptyDateBoxTakesTheBlanksPlace)
{
    app->forms().Register<MemberPageStandIn>();
    frmCorrect* p = OpenOn("K1ABC");
    std::set<int> carets;
    for (QLineEdit* box : {p->Text27, p->Text26}) {
        for (const int x : {2, box->width() / 2, box->width() - 2}) {
            for (const char* input : {"05202015", "05-20-2015", "052015", "05-20-15"}) {
                for (const char* paste : {"", "\r\n", "\n"}) {
                    SCOPED_TRACE(box->objectName().toStdString() + " at " + std::to_string(x) + " " + input +
                                 (*paste ? " pasted with its line end" : ""));
                    box->setText(Eight);
                    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(x, box->height() / 2));
                    QCoreApplication::processEvents();
                    ASSERT_EQ(box->selectedText(), "");
                    carets.insert(box->cursorPosition());
                    if (*paste) {
                        QGuiApplication::clipboard()->setText(QString::fromLatin1(input) + QString::fromLatin1(paste));
                        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
                    } else {
                        QTest::keyClicks(box, input);
                    }
                    EXPECT_EQ(box->text(), "05-20-15");
                    EXPECT_EQ(box->cursorPosition(), 8);
                }
            }
        }
        // a blank typed into the blanks is no date: the box stays blank
        box->setText(Eight);
        box->setCursorPosition(3);
        QTest::keyClick(box, Qt::Key_Space);
        EXPECT_EQ(box->text(), QString(9, QLatin1Char(' ')));
    }
    EXPECT_TRUE(carets.contains(0));
    EXPECT_TRUE(carets.contains(8));
    p->Text26->setText(Eight);
    QTest::mouseClick(p->Text26, Qt::LeftButton, Qt::NoModifier, QPoint(2, p->Text26->height() / 2));
    QTest::keyClicks(p->Text26, "06212016");
    Click("frmCorrect", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[1];
    EXPECT_EQ(Get(line, member::HalvernDate), "062116");
    EXPECT_EQ(Get(line, member::DessaneX8Date), "      ");
}

// SAVE holds every date or band box changed on the page to MM-DD-YY (or blank), and writes nothing else.
TEST_F(ContactPage, SaveRefusesAChangedDateBoxThatHoldsNoDate)
{
    app->forms().Register<MemberPageStandIn>();
    const std::string before = folder.Read("ZELKDB2.TXT");
    struct Target {
        const char* box;
        const char* caption;
        Field field;
    };
    const Target targets[] = {{"Text22", "JOINED DATE", member::JoinDate},  {"Text8", "VALD DATE", member::ValdorianDate},
                              {"Text21", "DESS DATE", member::DessaneDate}, {"Text27", "DESS X8 DATE", member::DessaneX8Date},
                              {"Text26", "HALVERN DATE", member::HalvernDate}, {"Text16", "20M", BandField(4)},
                              {"Text23", "60M", BandField(9)}};
    for (const Target& t : targets) {
        SCOPED_TRACE(t.box);
        frmCorrect* p = OpenOn("K1ABC");
        QLineEdit* box = Box(t.box);
        const bool band = t.field.col < member::ValdorianDate.col;
        // A whole date of another year than 2000-2099 is named with the years a date box holds; a band box,
        // which has no aid and holds MM-DD-YY only, calls it no date.
        const std::pair<const char*, bool> bads[] = {{"5-20-15", false},  {"02-30-15", false},  {"13-01-15", false},
                                                     {"5-20-2015", false}, {"00-10-15", false}, {"05-20", false},
                                                     {"05-20-2105", true}, {"05201999", true}};
        for (auto [bad, outsideYears] : bads) {
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, bad);
            scripted.messages->shown.clear();
            Click("frmCorrect", "Command2");
            const QString shown = box->text().trimmed();
            const QString& refusal = outsideYears && !band ? OutsideYears : NoDate;
            ASSERT_EQ(scripted.messages->Texts(), QStringList{refusal.arg(QString::fromLatin1(t.caption), shown)})
                << bad;
            EXPECT_EQ(Focused(p), box) << bad;
            EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before) << bad;
            EXPECT_NE(Status(), "    Done...Click EXIT") << bad;
            EXPECT_TRUE(p->Command2->isEnabled()) << bad;
        }
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, band ? "05-20-15" : "05-20-2015");
        scripted.messages->shown.clear();
        Click("frmCorrect", "Command2");
        EXPECT_TRUE(scripted.messages->shown.empty());
        const std::string line = folder.ReadLines("ZELKDB2.TXT")[1];
        EXPECT_EQ(Get(line, t.field), "052015");
        folder.WriteLines("ZELKDB2.TXT", {first, member, last});
        Settle();
        app->forms().Show(QStringLiteral("frmZELKStart"));
    }

    // Blank clears a date: the Dessane date and its letter go.
    frmCorrect* p = OpenOn("K1ABC");
    p->Text21->clear();
    Click("frmCorrect", "Command2");
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[1];
    EXPECT_EQ(Get(line, member::DessaneDate), "      ");
    EXPECT_EQ(Get(line, member::Number), "1234V ");
}

// Dates the member file holds that are no dates are written back as stored when nobody touched their box,
// so an old file's odd date never blocks saving the rest, nor is erased by it, nor takes its award letter.
TEST_F(ContactPage, SaveWritesUntouchedOddDatesBackAsStored)
{
    app->forms().Register<MemberPageStandIn>();
    std::string odd = member;
    Put(odd, BandField(0), "  0224");  // a band date without its month shows blank
    Put(odd, BandField(2), "133024");
    Put(odd, member::JoinDate, "1 2 3 ");
    Put(odd, member::ValdorianDate, "AB0120");
    Put(odd, member::HalvernDate, "023015");
    Put(odd, member::DessaneX8Date, "  0224");  // shown as stored, its blanks no empty box's
    std::string lettered = member;
    Put(lettered, member::Number, "1234V ");
    Put(lettered, member::DessaneDate, "      ");
    Put(lettered, member::ValdorianDate, "A10120");
    std::string spaced = lettered;
    Put(spaced, member::ValdorianDate, "1 2 3 ");
    const std::pair<std::string, const char*> cases[] = {
        {odd, "1234H "},  // the Halvern date stands, odd as it is, and takes the place of the D
        {lettered, "1234V "},
        {spaced, "1234V "},
    };
    for (const auto& [line, number] : cases) {
        folder.WriteLines("ZELKDB2.TXT", {first, line, last});
        app->forms().Show(QStringLiteral("frmZELKStart"));
        frmCorrect* p = OpenOn("K1ABC");
        if (line == odd) {
            EXPECT_EQ(p->Text27->text(), "  -02-24");
        }
        p->Text3->setText("JACK");
        p->Text6->setText("05-20-2015");
        p->Text7->setText("14.050");
        Click("frmCorrect", "Command6");
        scripted.messages->shown.clear();
        Click("frmCorrect", "Command2");
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        std::string want = line;
        Put(want, member::Name, "JACK");
        Put(want, BandField(4), "052015");
        Put(want, member::Number, number);
        EXPECT_EQ(folder.ReadLines("ZELKDB2.TXT")[1], want);
        Settle();
    }
}

TEST_F(ContactPage, RecordQsoRefusesADateOrAFrequencyThatIsNone)
{
    frmCorrect* p = OpenOn("K1ABC");
    const std::string before = folder.Read("ZELKDB2.TXT");
    std::vector<QString> bands;
    for (auto* b : p->BandBoxes) bands.push_back(b->text());
    auto unchanged = [&] {
        for (std::size_t i = 0; i < bands.size(); ++i)
            if (p->BandBoxes[i]->text() != bands[i]) return false;
        return true;
    };
    for (const char* bad : {"5-20-15", "02-30-15", "13-01-15", "5-20-2015", "05-20-201", "02-29-2023"}) {
        p->Text6->setFocus();
        p->Text6->clear();
        QTest::keyClicks(p->Text6, bad);
        p->Text7->setText("14.050");
        scripted.messages->shown.clear();
        Click("frmCorrect", "Command6");
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("QSO DATE: \"%1\" is no date. Type it as MM-DD-YYYY or MM-DD-YY.\n\nNo band "
                                             "was dated.")
                                  .arg(QString::fromLatin1(bad))});
        EXPECT_EQ(Focused(p), p->Text6) << bad;
        EXPECT_TRUE(unchanged()) << bad;
    }
    // A year a band date cannot hold (it keeps two digits, read as 20YY) is named with the years it takes.
    for (const char* year : {"05-20-2105", "05-20-1999", "01-01-2100", "12-31-1900"}) {
        p->Text6->setFocus();
        p->Text6->clear();
        QTest::keyClicks(p->Text6, year);
        EXPECT_EQ(p->Text6->text(), year);
        p->Text7->setText("7.030");
        scripted.messages->shown.clear();
        Click("frmCorrect", "Command6");
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("QSO DATE: \"%1\" is no date of 2000 to 2099, the years a band date holds. "
                                             "Type it as MM-DD-YYYY or MM-DD-YY.\n\nNo band was dated.")
                                  .arg(QString::fromLatin1(year))});
        EXPECT_EQ(Focused(p), p->Text6) << year;
        EXPECT_TRUE(unchanged()) << year;
    }
    p->Text6->setText("05-20-2015");
    // Only the whole megahertz name a band: kHz, or megahertz that begin like a band's, date none.
    for (const char* far : {"14025", "7030", "29.000", "146.52", "14,025", "1830", "1840", "2100", "1000", "10120",
                            "100.5", "1440"}) {
        p->Text7->setFocus();
        p->Text7->clear();
        QTest::keyClicks(p->Text7, far);
        scripted.messages->shown.clear();
        Click("frmCorrect", "Command6");
        EXPECT_EQ(scripted.messages->Texts(),
                  QStringList{QStringLiteral("FREQ: \"%1\" is in no band of this page. Type the frequency in MHz, as "
                                             "14.025 or 7.030.\n\nNo band was dated.")
                                  .arg(QString::fromLatin1(far))});
        EXPECT_EQ(Focused(p), p->Text7) << far;
        EXPECT_TRUE(unchanged()) << far;
    }
    Click("frmCorrect", "Command1");
    Settle();
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);

    // A date of either form dates the band, and SAVE stores it.
    p = OpenOn("K1ABC");
    scripted.messages->shown.clear();
    const std::pair<const char*, const char*> good[] = {
        {"05-20-2015", "14.050"}, {"06-01-15", "7.030"}, {"01-01-2000", "3.550"}, {"12-31-2099", "28.060"}};
    for (auto [date, frequency] : good) {
        p->Text6->setFocus();
        p->Text6->clear();
        QTest::keyClicks(p->Text6, date);
        p->Text7->setText(frequency);
        Click("frmCorrect", "Command6");
    }
    EXPECT_TRUE(scripted.messages->shown.empty());
    EXPECT_EQ(p->BandBoxes[4]->text(), "05-20-15");
    EXPECT_EQ(p->BandBoxes[2]->text(), "06-01-15");
    EXPECT_EQ(p->BandBoxes[1]->text(), "01-01-00");
    EXPECT_EQ(p->BandBoxes[8]->text(), "12-31-99");
    Click("frmCorrect", "Command2");
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[1];
    EXPECT_EQ(Get(line, BandField(4)), "052015");
    EXPECT_EQ(Get(line, BandField(2)), "060115");
    EXPECT_EQ(Get(line, BandField(1)), "010100");
    EXPECT_EQ(Get(line, BandField(8)), "123199");
}

// Every band of the page, the first and the last included, is dated by a frequency typed in its megahertz,
// and by nothing else: the one box changes, and SAVE stores each.
TEST_F(ContactPage, RecordQsoDatesEveryBandOfThePage)
{
    app->forms().Register<MemberPageStandIn>();
    frmCorrect* p = OpenOn("K1ABC");
    const std::pair<const char*, int> typed[] = {
        {"1.830", 0},  {"3.550", 1},  {"7", 2},       {"7.030", 2},   {"10.120", 3},  {"14", 4},
        {"14.025", 4}, {"18.080", 5}, {"21.030", 6},  {"24.900", 7},  {"28.060", 8},  {"5.3515", 9},
        {"50.090", 10}, {"51.000", 10}, {"144.20", 11}, {"145.50", 11}};
    std::array<std::string, BandCount> stored;
    int day = 0;
    for (const auto& [frequency, band] : typed) {
        SCOPED_TRACE(frequency);
        ++day;  // a date of its own for each frequency, so that the box it dates shows which one did
        const QString date = QStringLiteral("05-%1-2015").arg(day, 2, 10, QLatin1Char('0'));
        std::vector<QString> others;
        for (QLineEdit* b : p->BandBoxes) others.push_back(b->text());
        p->Text6->setFocus();
        p->Text6->clear();
        QTest::keyClicks(p->Text6, date);
        p->Text7->setFocus();
        p->Text7->clear();
        QTest::keyClicks(p->Text7, frequency);
        Click("frmCorrect", "Command6");
        EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
        for (int b = 0; b < BandCount; ++b)
            EXPECT_EQ(p->BandBoxes[static_cast<std::size_t>(b)]->text(),
                      b == band ? date.left(6) + date.right(2) : others[static_cast<std::size_t>(b)])
                << BandNames[static_cast<std::size_t>(b)];
        stored[static_cast<std::size_t>(band)] = "05" + QString::number(day).rightJustified(2, '0').toStdString() + "15";
    }
    Click("frmCorrect", "Command2");
    EXPECT_TRUE(scripted.messages->shown.empty());
    const std::string line = folder.ReadLines("ZELKDB2.TXT")[1];
    for (int b = 0; b < BandCount; ++b)
        EXPECT_EQ(Get(line, BandField(b)), stored[static_cast<std::size_t>(b)]) << BandNames[static_cast<std::size_t>(b)];
}

}  // namespace
