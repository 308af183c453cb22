// READ RADIO on the contact page, against a simulated K3 on a pseudo-terminal.
#include "RadioSimulator.h"
#include "RadioTestSupport.h"
#include "store/MemberLine.h"
#include "entry/frmCorrect.h"
#include "platform/Vb.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelk;
using namespace zelk::testkit;

namespace {

// Each test writes its own ZELK.CFG and member file, then starts the app and opens frmCorrect for
// member K1ABC, so Start can be called again once the previous run's windows are closed.
class ReadRadioPage : public AppFixture {
protected:
    void Start(const std::string& device, const std::string& rig = "K-3", const std::string& baud = "None",
               const std::string& icom = "None")
    {
        // The rig, device, Icom address and baud rate go on the seventh, eighth, tenth and
        // eleventh lines; the other lines hold fixed values.
        folder.WriteLines("ZELK.CFG", {"W0OP", "0999", "OP", "ADDR", "", "", rig, device, "", icom, baud, "", ""});
        folder.WriteLines("ZELKDB2.TXT", {MemberLineOf({.call = "K1ABC", .number = "1234"})});
        app->Start();
        Click("frmZELKStart", "Command10");
        page = app->forms().Find<frmCorrect>();
        ASSERT_NE(page, nullptr);
        // K1ABC matches the only member written to ZELKDB2.TXT.
        page->Text12->setText("K1ABC");
        Click("frmCorrect", "Command3");
    }
    frmCorrect* page = nullptr;
};

TEST_F(ReadRadioPage, AReadingFillsTheFrequencyDateAndBand)
{
    // A queryLength of 3 is the size of "FA;", so the one reply answers the first read.
    SimulatedRadio radio({.queryLength = 3, .replies = {"FA00014025000;"}});
    Start(radio.Device());
    ASSERT_TRUE(page->Command5->isEnabled());
    // A blank QSO DATE makes the reading fill in the scripted clock's date, shown in full here and
    // with a two-digit year in the band box.
    page->Text6->setText(QString(10, QLatin1Char(' ')));
    Click("frmCorrect", "Command5");
    EXPECT_EQ(radio.Received(), "FA;");
    EXPECT_EQ(page->FrequencyText, "14.025");
    EXPECT_EQ(page->Text7->text(), "14.025");
    EXPECT_EQ(page->Text6->text(), "06-15-2024");
    // Index 4 is the box that a 20M reading dates, which the 14 MHz cases of the next test also
    // expect.
    EXPECT_EQ(page->BandBoxes[4]->text(), "06-15-24");
    EXPECT_EQ(BackColor(page->BandBoxes[4]), LightGreen);
    EXPECT_TRUE(scripted.messages->shown.empty());
}

// A radio on a whole number of megahertz reads as "7" or "14", and that still dates its band.
TEST_F(ReadRadioPage, AReadingInWholeMegahertzDatesItsBand)
{
    const std::string icomQuery = Bytes({0xFE, 0xFE, 0x04, 0xE0, 0x03, 0xFD});
    // Only the ninth byte changes from case to case, and each case supplies it.
    auto icom = [](int mhzBcd) { return Bytes({0xFE, 0xFE, 0xE0, 0x04, 0x03, 0x00, 0x00, 0x00, mhzBcd, 0x00, 0xFD}); };
    struct Case {
        const char* rig;
        const char* baud;
        std::string query, reply;
        QString text;
        // This is the index into BandBoxes that must receive the date; every other box must stay
        // as eight blanks.
        std::size_t band;
    };
    const Case cases[] = {
        {"K-3", "None", "FA;", "FA00007000000;", "7", 2},
        {"K-3", "None", "FA;", "FA00014000000;", "14", 4},
        {"Omni7", "None", "?A\r", "A" + BigEndian32(7000000) + "\r", "7", 2},
        {"Jupiter", "None", "?A\r", "A" + BigEndian32(14000000) + "\r", "14", 4},
        {"FT-1000MP", "4800", Bytes({0, 0, 0, 2, 0x10}), "\x01" + BigEndian32(11200000) + std::string(11, '\0'), "7", 2},
        {"FT-1000MP", "4800", Bytes({0, 0, 0, 2, 0x10}), "\x01" + BigEndian32(22400000) + std::string(11, '\0'), "14", 4},
        {"IC-7300", "19200", icomQuery, icom(0x07), "7", 2},
        {"IC-7300", "19200", icomQuery, icom(0x14), "14", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rig) + " " + c.text.toStdString());
        SimulatedRadio radio({.queryLength = c.query.size(), .replies = {c.reply}});
        // Every case passes "Hex 4", which matches the 0x04 in icomQuery and in each Icom reply.
        Start(radio.Device(), c.rig, c.baud, "Hex 4");
        page->Text6->setText(QString(10, QLatin1Char(' ')));
        Click("frmCorrect", "Command5");
        EXPECT_TRUE(scripted.messages->shown.empty());
        EXPECT_EQ(radio.Received(), c.query);
        EXPECT_EQ(page->FrequencyText, c.text);
        EXPECT_EQ(page->Text7->text(), c.text);
        EXPECT_EQ(page->Text6->text(), "06-15-2024");
        for (std::size_t b = 0; b < page->BandBoxes.size(); ++b)
            EXPECT_EQ(page->BandBoxes[b]->text(), b == c.band ? "06-15-24" : QString(8, QLatin1Char(' '))) << b;
        EXPECT_EQ(BackColor(page->BandBoxes[c.band]), LightGreen);
        // Closing the page and the start form before the next case lets that case's Start open
        // them again.
        Click("frmCorrect", "Command1");
        Settle();
        app->forms().Find(QStringLiteral("frmZELKStart"))->close();
        Settle();
    }
}

// Every family's frequency text dates the band of its whole megahertz; a reading whose megahertz only begin
// like a band's (1440 like 144, 100.5 like 10) is in no band and dates none.
TEST_F(ReadRadioPage, EachFamilysReadingDatesItsBandOrNone)
{
    const QString blanks(10, QLatin1Char(' '));
    for (const Exchange& e : Exchanges()) {
        SCOPED_TRACE(e.name);
        // A new simulator is made for each exchange, so each reading sees only its own query and
        // reply.
        SimulatedRadio radio({.queryLength = e.query.size(), .replies = {e.reply}});
        Start(radio.Device(), e.config.RigName, e.config.BaudRate, e.config.IcomAddress);
        page->Text6->setText(blanks);
        Click("frmCorrect", "Command5");
        EXPECT_EQ(radio.Received(), e.query);
        EXPECT_EQ(page->FrequencyText.toStdString(), e.text);
        for (std::size_t b = 0; b < page->BandBoxes.size(); ++b)
            EXPECT_EQ(page->BandBoxes[b]->text(), BandNames[b] == e.band ? "06-15-24" : QString(8, QLatin1Char(' ')))
                << BandNames[b];
        // A frequency outside every band shows one message naming the text, and QSO DATE is left
        // blank rather than filled in.
        if (e.band.empty()) {
            EXPECT_EQ(scripted.messages->Texts(),
                      QStringList{QStringLiteral("The radio is on %1, which is in no band of this page.\n\nNo band "
                                                 "was dated.")
                                      .arg(QString::fromStdString(e.text))});
            EXPECT_EQ(page->Text6->text(), blanks);
        } else {
            EXPECT_TRUE(scripted.messages->shown.empty()) << scripted.messages->Last().toStdString();
            EXPECT_EQ(page->Text6->text(), "06-15-2024");
        }
        Click("frmCorrect", "Command1");
        Settle();
        app->forms().Find(QStringLiteral("frmZELKStart"))->close();
        Settle();
        // Messages build up across loop passes, so they are cleared before the next exchange is
        // checked.
        scripted.messages->shown.clear();
    }
}

// A QSO DATE typed with a year a band date cannot hold is refused before the reading dates a band.
TEST_F(ReadRadioPage, AQsoDateOutsideTheBandDatesYearsIsRefused)
{
    // There is one reply per click, so no reading that sends a query meets a silent radio.
    SimulatedRadio radio({.queryLength = 3, .replies = {"FA00014025000;", "FA00014025000;", "FA00014025000;"}});
    Start(radio.Device());
    const std::string before = folder.Read("ZELKDB2.TXT");
    page->Text6->setFocus();
    page->Text6->selectAll();
    // Typing replaces the selected text, the way a user overwrites the field.
    QTest::keyClicks(page->Text6, "05-20-2105");
    Click("frmCorrect", "Command5");
    EXPECT_EQ(scripted.messages->Texts(),
              QStringList{"QSO DATE: \"05-20-2105\" is no date of 2000 to 2099, the years a band date holds. Type it as "
                          "MM-DD-YYYY or MM-DD-YY.\n\nNo band was dated."});
    for (QLineEdit* b : page->BandBoxes) EXPECT_EQ(b->text(), QString(8, QLatin1Char(' ')));
    EXPECT_EQ(page->Text6->text(), "05-20-2105");

    page->Text6->selectAll();
    QTest::keyClicks(page->Text6, "05-20-2099");
    scripted.messages->shown.clear();
    Click("frmCorrect", "Command5");
    EXPECT_TRUE(scripted.messages->shown.empty());
    // The accepted year is stored in the band box with two digits.
    EXPECT_EQ(page->BandBoxes[4]->text(), "05-20-99");

    // Today's date, filled in for an empty QSO DATE, is held to the same years.
    scripted.clock->today = {2100, 1, 2};
    // Clearing both the date and the 20M box makes the third click depend on the clock's date
    // alone.
    page->Text6->setText(QString(10, QLatin1Char(' ')));
    page->BandBoxes[4]->setText(QString(8, QLatin1Char(' ')));
    Click("frmCorrect", "Command5");
    EXPECT_EQ(scripted.messages->Last(), "QSO DATE: \"01-02-2100\" is no date of 2000 to 2099, the years a band date "
                                         "holds. Type it as MM-DD-YYYY or MM-DD-YY.\n\nNo band was dated.");
    for (QLineEdit* b : page->BandBoxes) EXPECT_EQ(b->text(), QString(8, QLatin1Char(' ')));
    // Neither the refusals nor the accepted reading between them changed the member file.
    EXPECT_EQ(folder.Read("ZELKDB2.TXT"), before);
}

TEST_F(ReadRadioPage, ASilentRadioSaysSoAndChangesNothing)
{
    // With no replies, the simulator reads the query and stays silent, so the program never gets
    // an answer.
    SimulatedRadio radio({.queryLength = 3, .replies = {}});
    Start(radio.Device());
    page->Text7->setText("7.025");
    std::vector<QString> before;
    for (QLineEdit* b : page->BandBoxes) before.push_back(b->text());
    Click("frmCorrect", "Command5");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Critical);
    EXPECT_EQ(page->Text7->text(), "7.025");
    for (std::size_t i = 0; i < page->BandBoxes.size(); ++i) EXPECT_EQ(page->BandBoxes[i]->text(), before[i]);
    // Busy must be false again after the failed reading.
    EXPECT_FALSE(page->Busy());
}

TEST_F(ReadRadioPage, AMissingDeviceGivesOnlyItsMessage)
{
    // folder.File names a path in the test folder that is never created.
    Start(folder.File("no-such-tty"));
    Click("frmCorrect", "Command5");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // Only the number of messages and that the text is not empty are checked, not the wording.
    EXPECT_FALSE(scripted.messages->Last().isEmpty());
    EXPECT_EQ(page->FrequencyText, "");
}

TEST_F(ReadRadioPage, ReadRadioIsEnabledOnlyWithARadioAndAPort)
{
    struct Case {
        const char* rig;
        const char* port;
        bool enabled;
    };
    // an empty value is a configuration saved with no list chosen
    const Case cases[] = {{"K-3", "com3", true},  {"K-3", "COM3", true},  {"K-3", "None", false},
                          {"None", "com3", false}, {"K-3", "", false},     {"", "com3", false}};
    // No simulator is needed, since only the button's enabled state is checked; the port name
    // matches in either letter case, and "None" or an empty rig or port disables the button.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rig) + " on " + c.port);
        Start(c.port, c.rig);
        EXPECT_EQ(page->Command5->isEnabled(), c.enabled);
        Click("frmCorrect", "Command1");
        Settle();

        // the member page's ADD QSO applies the same rule
        Control<QLineEdit>("frmZELKStart", "Text1")->setText("K1ABC");
        Click("frmZELKStart", "Command2");
        Click("frmOneMember", "Command4");
        page = app->forms().Find<frmCorrect>();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->Command5->isEnabled(), c.enabled);
        Click("frmCorrect", "Command1");
        Settle();
        app->forms().Find(QStringLiteral("frmZELKStart"))->close();
        Settle();
    }
}

}  // namespace

// A stray byte after the K-2's FT0; once moved VFO A's digits: 14.070 showed as 1.407 and dated 160M.
TEST_F(ReadRadioPage, AReplyWithAStrayByteIsRefusedAndDatesNoBand)
{
    // A queryLength of 12 is the size of "FT;FA;FB;MD;"; the 'X' right after FT0; is the stray
    // byte.
    SimulatedRadio radio({.queryLength = 12, .replies = {"FT0;XFA00014070000;FB00007040000;MD3;"}});
    Start(radio.Device(), "K-2");
    page->Text6->setText(QString(10, QLatin1Char(' ')));
    page->Text7->setText("7.025");
    std::vector<QString> before;
    for (QLineEdit* b : page->BandBoxes) before.push_back(b->text());
    Click("frmCorrect", "Command5");
    EXPECT_EQ(radio.Received(), "FT;FA;FB;MD;");
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    // The reply is refused with a single Critical message, and the page keeps its earlier
    // frequency, date and band boxes.
    EXPECT_EQ(scripted.messages->Last(), " Com Port Not Read ");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Critical);
    EXPECT_EQ(page->FrequencyText, "");
    EXPECT_EQ(page->Text7->text(), "7.025");
    EXPECT_EQ(page->Text6->text(), QString(10, QLatin1Char(' ')));
    for (std::size_t i = 0; i < page->BandBoxes.size(); ++i) EXPECT_EQ(page->BandBoxes[i]->text(), before[i]) << i;
}
