/*
 * Drives the awards menu through the app fixture. Each test starts the app and clicks the main
 * window's Command3 button to reach the frmGenerateReports window. The tests then check its
 * labels, option captions, enabling and layout, and what choosing an option or leaving does to the
 * open windows and to the shared BandIndex in app->M(). An option is enabled only when the form
 * registry knows its page name, so registering a page type before the menu opens changes what can
 * be chosen. Window returns null for a window that is not open, which is how the tests tell which
 * window is showing.
 */
#include "App.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace zelk;

namespace {

// Stands in for an award page that another part of the program builds.
class StandInWASPage : public Page {
public:
    // Option8 looks this name up, so registering this class is what enables and opens that option.
    static constexpr const char* Name = "frmWASpage";
    explicit StandInWASPage(App& app) : Page(app, Name, QStringLiteral("W.A.S."), 3000, 2000) {}
    // Setting BandIndex to 6 on Load lets a test see that the menu loaded this page and did not
    // only enable its option.
    void Load() override { m().BandIndex = 6; }
};

class AwardMenu : public testkit::AppFixture {
protected:
    void OpenMenu()
    {
        // Settle after the click lets the window change finish before a test inspects windows.
        app->Start();
        Click("frmZELKStart", "Command3");
        Settle();
    }
    // Tests check the result against nullptr before they use it.
    QRadioButton* Option(const char* name) { return Control<QRadioButton>("frmGenerateReports", name); }
};

TEST_F(AwardMenu, MainWindowOpensItAndItShowsEveryChoice)
{
    OpenMenu();
    QWidget* menu = Window("frmGenerateReports");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isVisible());
    // The main window is closed while the menu shows.
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(menu->windowTitle(), "GENERATE REPORTS");
    // Opening the menu sets BandIndex to 1, all bands; the second test checks this again after a
    // page has changed it.
    EXPECT_EQ(app->M().BandIndex, 1);
    EXPECT_EQ(Control<QLabel>("frmGenerateReports", "Label1")->text(), "ZELK  AWARDS");
    EXPECT_EQ(Control<QLabel>("frmGenerateReports", "Label2")->text(),
              "Generate e-mailable text-files for the ZELK awards");
    EXPECT_EQ(Control<QLabel>("frmGenerateReports", "Label3")->text(), "Click on Selection");

    // Each tuple holds the option's object name, its exact caption with any trailing spaces, and
    // the page window name whose registration decides whether the option is enabled.
    const std::tuple<const char*, const char*, const char*> options[] = {
        {"Option1", "VALDORIAN AWARDS", "frmValdPage"},
        {"Option2", "DESSANE AWARDS", "frmDessPage"},
        {"Option13", "HALVERN AWARD", "frmHalvernPage"},
        {"Option8", "ZELK W.A.S. AWARDS", "frmWASpage"},
        {"Option5", "VE -  OMBEL LEAF  ", "frmVEAward"},
        {"Option9", "PREFIX AWARDS", "frmPFX"},
        {"Option4", "DX COUNTRY AWARD", "frmDXZELK"},
        {"Option6", "DX QSO AWARD", "frmDXQSOs"},
        {"Option12", "QRP AWARDS", "frmQRPselect"},
        {"Option11", "LONGARRA AWARD", "frmLongarra"},
        {"Option3", "KESTLING AWARD", "frmKestling"},
        {"Option7", "LIST ALL QSOS", "frmQSOS"},
        {"Option16", "LIST ALL-BAND QSOS", "frmTotalBandQsos"},
        {"Option17", "LIST OF MBR QSOS", "frmZELKMbrsWorked"}};
    for (auto [name, caption, page] : options) {
        ASSERT_NE(Option(name), nullptr) << name;
        EXPECT_EQ(Option(name)->text(), caption);
        // Only the pages that exist can be chosen.
        EXPECT_EQ(Option(name)->isEnabled(), app->forms().Known(QString::fromLatin1(page))) << name;
    }
    // Option1 must be enabled with the plain fixture, so frmValdPage is registered without extra
    // setup; ChoosingOpensThePageOverTheMenuOnce relies on that.
    EXPECT_TRUE(Option("Option1")->isEnabled());
    // Layout rule: every button lies inside the menu's rect and no two buttons overlap. The
    // pairwise loop checks each pair in both orders.
    auto controls = menu->findChildren<QAbstractButton*>();
    for (auto* a : controls) {
        EXPECT_TRUE(menu->rect().contains(a->geometry())) << a->objectName().toStdString();
        for (auto* b : controls) {
            if (a != b) {
                EXPECT_FALSE(a->geometry().intersects(b->geometry())) << a->objectName().toStdString();
            }
        }
    }
}

TEST_F(AwardMenu, ChoosingOpensThePageOverTheMenuOnce)
{
    OpenMenu();
    Click("frmGenerateReports", "Option1");
    QWidget* page = Window("frmValdPage");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    // Choosing clears the check, so the same option can be clicked again.
    EXPECT_FALSE(Option("Option1")->isChecked());
    app->M().BandIndex = 6;  // the page's state stays when it is chosen again
    Click("frmGenerateReports", "Option1");
    // A second choice brings back the same window object, not a new one.
    EXPECT_EQ(Window("frmValdPage"), page);
    EXPECT_EQ(app->M().BandIndex, 6);
    EXPECT_FALSE(Option("Option1")->isChecked());
    // The menu stays open under the page.
    EXPECT_NE(Window("frmGenerateReports"), nullptr);

    // EXIT shows the main window; the award page stays open.
    Click("frmGenerateReports", "Command1");
    Settle();
    EXPECT_EQ(Window("frmGenerateReports"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
    EXPECT_EQ(Window("frmValdPage"), page);

    // Opening the menu again chooses all bands, although the page set another band.
    Click("frmZELKStart", "Command3");
    EXPECT_EQ(app->M().BandIndex, 1);
}

TEST_F(AwardMenu, PagesBuiltElsewhereAreEnabledAndOpenedByName)
{
    // The page is registered before the menu opens.
    app->forms().Register<StandInWASPage>();
    OpenMenu();
    ASSERT_TRUE(Option("Option8")->isEnabled());
    Click("frmGenerateReports", "Option8");
    ASSERT_NE(Window("frmWASpage"), nullptr);
    EXPECT_TRUE(Window("frmWASpage")->isVisible());
    // The 6 comes from StandInWASPage::Load, which shows that the page was loaded by its name.
    EXPECT_EQ(app->M().BandIndex, 6);
}

TEST_F(AwardMenu, EscLeavesOnlyWhileExitIsEnabled)
{
    OpenMenu();
    QWidget* menu = Window("frmGenerateReports");
    auto* exit = Control<QPushButton>("frmGenerateReports", "Command1");
    exit->setEnabled(false);  // as the low-power chooser does while it is open
    // While Exit is disabled, Esc leaves the menu open and the main window closed.
    QTest::keyClick(menu, Qt::Key_Escape);
    Settle();
    ASSERT_EQ(Window("frmGenerateReports"), menu);
    EXPECT_EQ(Window("frmZELKStart"), nullptr);
    exit->setEnabled(true);
    // Once Exit is enabled, Esc acts like Exit: the menu closes and the main window returns.
    QTest::keyClick(menu, Qt::Key_Escape);
    Settle();
    EXPECT_EQ(Window("frmGenerateReports"), nullptr);
    EXPECT_NE(Window("frmZELKStart"), nullptr);
}

}  // namespace
