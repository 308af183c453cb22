/*
 * Drives the Valdorian page, frmValdPage, through AppFixture, with ZELK.CFG written before the
 * page is shown. It checks the page's 13 band boxes and how they set the shared band index in
 * app->M().BandIndex. It also checks the three option buttons that act on that band. Option1 opens
 * the writer frmCreateVALDText, Option2 opens the find dialog with a proposed path, and Option3
 * prints the band's file. The scripted printer and message services record what each action
 * produced, so printing and messages are checked without real output.
 */
#include "RankFixture.h"
#include "App.h"
#include "platform/Page.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zelk;

namespace {

// The award-file dialog as DISPLAY sees it: a title and a path box.
class StandInFindFile : public Page {
public:
    // Name is the window name that DISPLAY opens, so registering this class makes Option2 show it.
    // Only the title label and the path box are built, the two controls the tests read.
    static constexpr const char* Name = "frmFindValdorianFile";
    explicit StandInFindFile(App& app) : Page(app, Name, QStringLiteral(" FIND TEXT-FILE"), 6000, 2400)
    {
        MakeLabel("Label2", QString(), 120, 120, 5700, 300);
        MakeText("Text1", 120, 600, 5700, 345);
    }
};

class ValdorianPage : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // The configuration supplies MyCall, K1ABC, which appears in every proposed file name.
        folder.WriteLines("ZELK.CFG", rankfixture::ConfigLines());
        app->forms().Show(QStringLiteral("frmValdPage"));
    }
    // Check1 through Check13 are the band boxes. Box n stands for the page's band index n.
    QCheckBox* Box(int n) { return Control<QCheckBox>("frmValdPage", qPrintable(QStringLiteral("Check%1").arg(n))); }
    // Lists the numbers of the checked boxes in ascending order.
    std::vector<int> Ticked()
    {
        std::vector<int> out;
        for (int n = 1; n <= 13; ++n)
            if (Box(n)->isChecked()) out.push_back(n);
        return out;
    }
    // Click goes through the button, so the page's click handler runs just as for a user.
    void ClickBox(int n) { Click("frmValdPage", qPrintable(QStringLiteral("Check%1").arg(n))); }
    QString DialogTitle() { return Control<QLabel>("frmFindValdorianFile", "Label2")->text(); }
    QString DialogPath() { return Control<QLineEdit>("frmFindValdorianFile", "Text1")->text(); }
};

TEST_F(ValdorianPage, OpensOnAllBandsWithItsControls)
{
    QWidget* page = Window("frmValdPage");
    EXPECT_EQ(page->windowTitle(), "Valdorian Page");
    EXPECT_EQ(Ticked(), std::vector<int>{1});
    // The page opens on band 1 and sets the shared band index to match its single ticked box.
    EXPECT_EQ(app->M().BandIndex, 1);
    EXPECT_EQ(app->M().MyCall, "K1ABC");
    EXPECT_EQ(Control<QLabel>("frmValdPage", "Label1")->text(), "VALDORIAN");
    EXPECT_EQ(Control<QLabel>("frmValdPage", "Label2")->text(), "Select Band First");
    const char* captions[] = {"VALDORIAN ON ALL BANDS", "160M VALD", "80M VALD", "40M VALD", "30M VALD",
                              "20M VALD", "17M VALD", "15M VALD", "12M VALD", "10M VALD",
                              "60M VALD", "6M VALD", "2M VALD"};
    for (int n = 1; n <= 13; ++n) EXPECT_EQ(Box(n)->text(), captions[n - 1]);
    EXPECT_EQ(Control<QAbstractButton>("frmValdPage", "Option1")->text(), "VALDORIAN APPLICATION TEXT-FILE");
    EXPECT_EQ(Control<QAbstractButton>("frmValdPage", "Option2")->text(), "DISPLAY VALDORIAN  TEXT-FILE");
    EXPECT_EQ(Control<QAbstractButton>("frmValdPage", "Option3")->text(), "PRINT VALDORIAN TEXT-FILE");
    // The 17 buttons are the 13 band boxes, the three options and Command1. Each must lie inside
    // the page and overlap no other.
    auto controls = page->findChildren<QAbstractButton*>();
    EXPECT_EQ(controls.size(), 17);
    for (auto* a : controls) {
        EXPECT_TRUE(page->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (auto* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
            }
        }
    }
    // Esc does not leave the page.
    QTest::keyClick(page, Qt::Key_Escape);
    // Settle lets queued events run, so a close triggered by the key or the click has taken effect
    // before the window is looked up.
    Settle();
    EXPECT_NE(Window("frmValdPage"), nullptr);
    // Command1 is what closes the page.
    Click("frmValdPage", "Command1");
    Settle();
    EXPECT_EQ(Window("frmValdPage"), nullptr);
}

TEST_F(ValdorianPage, BandBoxesKeepOneTickAndSetTheBand)
{
    // Ticking box 6 unticks box 2, so at most one box stays ticked.
    ClickBox(2);
    ClickBox(6);
    EXPECT_EQ(Ticked(), std::vector<int>{6});
    EXPECT_EQ(app->M().BandIndex, 6);

    ClickBox(2);
    // The same holds for box 1: after two clicks no box is ticked and the band stays at 1.
    ClickBox(2);  // unticking the ticked box leaves none ticked and its band chosen
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(app->M().BandIndex, 2);

    ClickBox(1);
    ClickBox(1);
    EXPECT_TRUE(Ticked().empty());
    EXPECT_EQ(app->M().BandIndex, 1);
}

TEST_F(ValdorianPage, DisplayProposesTheFileOfTheCurrentBand)
{
    // The class must be registered before Option2 is clicked, so DISPLAY shows it under the find
    // dialog's name.
    app->forms().Register<StandInFindFile>();
    Click("frmValdPage", "Option2");
    ASSERT_NE(Window("frmFindValdorianFile"), nullptr);
    EXPECT_TRUE(Window("frmFindValdorianFile")->isVisible());
    EXPECT_EQ(DialogTitle(), " VALDORIAN TEXT-FILE");
    EXPECT_EQ(DialogPath().toStdString(), folder.File("K1ABC-VALDORIAN.TXT"));
    // Option2 unchecks itself after acting, so the next click acts again.
    EXPECT_FALSE(Control<QAbstractButton>("frmValdPage", "Option2")->isChecked());

    ClickBox(2);
    // Two clicks leave no box ticked and band 2, which is 160M, chosen.
    ClickBox(2);
    Click("frmValdPage", "Option2");
    EXPECT_EQ(DialogTitle(), " VALDORIAN160M TEXT-FILE");
    EXPECT_EQ(DialogPath().toStdString(), folder.File("K1ABC-VALDORIAN160.TXT"));

    // Another page's band wins although this page's boxes still show 20M.
    ClickBox(6);
    // The band index is set directly, without clicking a box. DISPLAY takes the shared index, 11,
    // which is 60M.
    app->M().BandIndex = 11;
    Click("frmValdPage", "Option2");
    EXPECT_EQ(DialogTitle(), " VALDORIAN 60M TEXT-FILE");
    EXPECT_EQ(DialogPath().toStdString(), folder.File("K1ABC-VALDORIAN60.TXT"));
}

TEST_F(ValdorianPage, CreateTicksAllBandsWhenNoBoxIsTicked)
{
    // Two clicks leave no box ticked.
    ClickBox(2);
    ClickBox(2);
    // CREATE first ticks box 1 and sets band 1, then opens the writer with "ALL BAND" in its band
    // box, and the page stays open.
    Click("frmValdPage", "Option1");
    EXPECT_EQ(Ticked(), std::vector<int>{1});
    EXPECT_EQ(app->M().BandIndex, 1);
    ASSERT_NE(Window("frmCreateVALDText"), nullptr);
    EXPECT_TRUE(Window("frmCreateVALDText")->isVisible());
    EXPECT_EQ(Control<QLineEdit>("frmCreateVALDText", "Text6")->text(), "ALL BAND");
    EXPECT_NE(Window("frmValdPage"), nullptr);
}

TEST_F(ValdorianPage, PrintSendsTheFileIndentedAfterAnEmptyLine)
{
    // The three lines include an empty one, to show how blank lines are indented.
    folder.WriteLines("K1ABC-VALDORIAN.TXT", {"first line", "", "  third"});
    Click("frmValdPage", "Option3");
    const auto& lines = scripted.printer->lines;
    // The printer receives a blank line first, then each file line prefixed with two blanks, in
    // 12-point Courier New. The empty file line becomes two blanks.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "");
    const char* texts[] = {"  first line", "  ", "    third"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i + 1)].text, texts[i]);
        EXPECT_EQ(lines[static_cast<std::size_t>(i + 1)].font, "Courier New");
        EXPECT_EQ(lines[static_cast<std::size_t>(i + 1)].size, 12);
    }
    // One document is sent and one exclamation message follows, and Option3 unchecks itself.
    EXPECT_EQ(scripted.printer->documents, 1);
    ASSERT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.messages->Last(), "The File has been sent to the Printer!");
    EXPECT_EQ(scripted.messages->shown[0].icon, Messages::Icon::Exclamation);
    EXPECT_FALSE(Control<QAbstractButton>("frmValdPage", "Option3")->isChecked());
}

TEST_F(ValdorianPage, PrintOfAMissingEmptyOrFailedDocumentClaimsNothing)
{
    // Band 2 selects K1ABC-VALDORIAN160.TXT, which does not exist yet. The padded message text is
    // compared exactly.
    app->M().BandIndex = 2;
    Click("frmValdPage", "Option3");
    EXPECT_EQ(scripted.messages->Texts(), QStringList{"  THIS FILE HAS NOT YET BEEN CREATED!                "});
    EXPECT_EQ(scripted.printer->documents, 0);

    // An empty file adds no message and sends nothing to the printer.
    folder.Write("K1ABC-VALDORIAN160.TXT", "");
    Click("frmValdPage", "Option3");
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.printer->documents, 0);

    // A file of 20001 lines also adds no message and sends nothing.
    folder.WriteLines("K1ABC-VALDORIAN160.TXT", std::vector<std::string>(20001, "a"));
    Click("frmValdPage", "Option3");
    EXPECT_EQ(scripted.messages->shown.size(), 1u);
    EXPECT_EQ(scripted.printer->documents, 0);

    folder.WriteLines("K1ABC-VALDORIAN160.TXT", {"a"});
    // A printer set to fail produces one message other than the success text, and no printed lines
    // are kept.
    scripted.printer->fail = true;
    Click("frmValdPage", "Option3");
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_FALSE(scripted.messages->Last().contains("sent to the Printer"));
    EXPECT_TRUE(scripted.printer->lines.empty());
}

}  // namespace
