/*
 * Checks the file picker, frmFileFinder, and its table of caller codes. Each code names an asking
 * page, the text box that receives the pick, whether only the folder is delivered, and whether
 * that box takes the focus. PickerTargetFor, PickedText and FolderText are tested on their own.
 * StubPage templates act as asking pages, and the fixture walks a Logs/MixedCase folder with mouse
 * clicks before OK (Command1) delivers the pick. The code is read from memory at the moment OK is
 * clicked, and a closed, unknown or frame-closed target receives nothing.
 */
#include "db/FilePicker.h"
#include "db/frmFileFinder.h"
#include "testkit/Fixtures.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

using namespace zelk;

namespace {

TEST(PickerRules, EachCodeNamesOneBox)
{
    // Each row gives the code, the page, the box, whether only the folder is delivered, and
    // whether the box takes the focus. Codes 10 and 11 share one page but fill different boxes.
    const std::tuple<int, const char*, const char*, bool, bool> rows[] = {
        {1, "frmAddCabrillo", "Text1", false, true},    {2, "frmZelkListReader", "Text1", false, true},
        {3, "frmBackup", "Text1", true, true},          {4, "frmFindValdorianFile", "Text1", false, true},
        {5, "frmTextFileReader", "Text1", false, true}, {6, "frmTextValdReader", "Text2", false, true},
        {7, "frmADIF", "Text1", false, true},           {8, "frmCorrectQRP", "Text1", false, true},
        {9, "frmTextDessReader", "Text2", false, false}, {10, "frmGetOldFiles", "Text1", true, true},
        {11, "frmGetOldFiles", "Text2", true, true},    {14, "frmHalvernReadList", "Text2", false, true},
    };
    for (auto [code, page, box, folderOnly, focus] : rows) {
        auto t = PickerTargetFor(code);
        ASSERT_TRUE(t) << code;
        EXPECT_STREQ(t->page, page);
        EXPECT_STREQ(t->box, box);
        EXPECT_EQ(t->folderOnly, folderOnly) << code;
        EXPECT_EQ(t->takesFocus, focus) << code;
        // Folder-only codes deliver just the folder; the others add the file name to the folder's
        // text.
        EXPECT_EQ(PickedText("/Data/Logs/", "My Log.adi", code), folderOnly ? "/Data/Logs/" : "/Data/Logs/My Log.adi");
    }
    // Codes with no row, 12, 13, 15 and 16 among them, give no target.
    for (int code : {0, 12, 13, 15, 16, -1, 100}) EXPECT_FALSE(PickerTargetFor(code)) << code;
    // A trailing slash is added only when one is missing, so "/" stays "/".
    EXPECT_EQ(FolderText("/"), "/");
    EXPECT_EQ(FolderText("/Home/Op"), "/Home/Op/");
    EXPECT_EQ(FolderText("/Home/Op/"), "/Home/Op/");
}

// Stands in for the asking pages that other parts of the program supply.
constexpr const char* StubNames[] = {"frmAddCabrillo",    "frmZelkListReader", "frmTextFileReader",
                                     "frmTextValdReader", "frmADIF",           "frmCorrectQRP",
                                     "frmTextDessReader", "frmGetOldFiles",    "frmHalvernReadList"};
// N indexes StubNames, so each instantiation is a distinct page type with its own registered name.
template <int N>
class StubPage : public Page {
public:
    static constexpr const char* Name = StubNames[N];
    explicit StubPage(App& app) : Page(app, Name, QString::fromLatin1(Name), 6000, 3000)
    {
        Other = MakeText("Other", 0, 0, 3000, 300);
        Text1 = MakeText("Text1", 0, 600, 3000, 300);
        Text2 = MakeText("Text2", 0, 1200, 3000, 300);
        // Only changes to Text1 and Text2 are counted. The test's own setText counts once, so a
        // count above 1 would mean something was delivered.
        for (QLineEdit* t : {Text1, Text2}) connect(t, &QLineEdit::textChanged, this, [this] { ++changes; });
    }
    QLineEdit* Other;
    QLineEdit* Text1;
    QLineEdit* Text2;
    int changes = 0;
};

class FilePicker : public testkit::AppFixture {
protected:
    void SetUp() override
    {
        // The folder and file names have mixed case and a space, to check that paths are delivered
        // exactly as listed.
        QDir(QString::fromStdString(folder.Path())).mkpath(QStringLiteral("Logs/MixedCase"));
        folder.Write("Logs/MixedCase/Contest Log.adi", "x");
        folder.Write("Logs/MixedCase/b.txt", "x");
    }
    frmFileFinder& Picker() { return app->forms().Show<frmFileFinder>(); }
    std::string Selection() { return Control<QLabel>("frmFileFinder", "Label6")->text().toStdString(); }
    // The match uses "ends with" and must find exactly one item. A double click is added when a
    // folder is to be opened.
    void ClickItem(QListWidget* list, const QString& text, bool twice = false)
    {
        auto found = list->findItems(text, Qt::MatchEndsWith);
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        QPoint at = list->visualItemRect(found[0]).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        if (twice) QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // Opens MixedCase from the folder list, as the operator would, and clicks a file.
    void PickContestLog()
    {
        frmFileFinder& p = Picker();
        p.ChangeFolder(QString::fromStdString(folder.File("Logs")));
        ClickItem(p.dirList, QStringLiteral("MixedCase"), true);
        ClickItem(p.filList, QStringLiteral("Contest Log.adi"));
    }
    std::string Logs() { return folder.File("Logs/MixedCase/"); }
};

// The picker must hide the lock files and still list real files such as ZELKHELP.TXT and the Logs
// folder.
TEST_F(FilePicker, OpensOnTheProgramFolder)
{
    // The folder lock is nothing to pick (as a killed copy leaves it, with its helper file).
    folder.Write("ZELK.LOCK", "12345\nZELK\nhost\n");
    folder.Write("ZELK.LOCK.rmlock", "");
    folder.Write("ZELK.COPY.LOCK", "12345\n");  // as a killed BACKUP leaves it in the backup folder
    frmFileFinder& p = Picker();
    EXPECT_EQ(p.filList->findItems(QStringLiteral("ZELK.LOCK"), Qt::MatchStartsWith).size(), 0);
    EXPECT_EQ(p.filList->findItems(QStringLiteral("ZELK.COPY.LOCK"), Qt::MatchExactly).size(), 0);
    EXPECT_EQ(p.windowTitle(), "SELECT A FILE");
    std::string programFolder = folder.Path() + "/";
    EXPECT_EQ(Selection(), programFolder);
    EXPECT_TRUE(p.Label6->isEnabled());
    EXPECT_TRUE(p.Label5->isEnabled());
    EXPECT_EQ(p.FolderShown().toStdString(), programFolder);
    EXPECT_EQ(p.filList->findItems(QStringLiteral("ZELKHELP.TXT"), Qt::MatchExactly).size(), 1);
    EXPECT_EQ(p.dirList->findItems(QStringLiteral("Logs"), Qt::MatchEndsWith).size(), 1);
    // The drive list offers at least the home folder and the root, and starts on the entry that
    // contains the program folder.
    EXPECT_GE(p.drvList->findData(QDir::homePath()), 0);
    EXPECT_GE(p.drvList->findData(QStringLiteral("/")), 0);
    int start = p.drvList->currentIndex();
    EXPECT_TRUE(programFolder.starts_with(p.drvList->currentData().toString().toStdString()));

    // Another drive shows its current folder; coming back finds the folder left there.
    p.drvList->setCurrentIndex(p.drvList->findData(QDir::homePath()));
    // Switching drives shows that drive's folder, and switching back restores the folder that was
    // shown before.
    p.ChangeDrive(p.drvList->currentIndex());
    EXPECT_EQ(Selection(), QDir::homePath().toStdString() + "/");
    p.drvList->setCurrentIndex(start);
    p.ChangeDrive(start);
    EXPECT_EQ(Selection(), programFolder);
}

TEST_F(FilePicker, KeepsTheRealCaseAndTheFileNameAsListed)
{
    app->M().CallerCode = 4;
    PickContestLog();
    EXPECT_EQ(Selection(), Logs() + "Contest Log.adi");
    // Under code 3 the selection label shows only the folder, even after a file is clicked,
    // because the label follows the code that is current.
    app->M().CallerCode = 3;
    ClickItem(Control<QListWidget>("frmFileFinder", "filList"), QStringLiteral("b.txt"));
    EXPECT_EQ(Selection(), Logs());
}

template <int N>
StubPage<N>& Stub(App& app)
{
    return app.forms().Show<StubPage<N>>();
}

// Each row opens its asking page and fills the box with "before". It then sets the code, picks the
// contest log and clicks OK, checking both the delivered text and the focus.
TEST_F(FilePicker, DeliversIntoTheBoxOfEachCode)
{
    struct Row {
        int code;
        std::function<Page&()> open;
        const char* box;
        bool folderOnly;
        bool focus;
    };
    const Row rows[] = {
        {1, [&]() -> Page& { return Stub<0>(*app); }, "Text1", false, true},
        {2, [&]() -> Page& { return Stub<1>(*app); }, "Text1", false, true},
        {3, [&]() -> Page& { return *app->forms().Show(QStringLiteral("frmBackup")); }, "Text1", true, true},
        {4, [&]() -> Page& { return *app->forms().Show(QStringLiteral("frmFindValdorianFile")); }, "Text1", false, true},
        {5, [&]() -> Page& { return Stub<2>(*app); }, "Text1", false, true},
        {6, [&]() -> Page& { return Stub<3>(*app); }, "Text2", false, true},
        {7, [&]() -> Page& { return Stub<4>(*app); }, "Text1", false, true},
        {8, [&]() -> Page& { return Stub<5>(*app); }, "Text1", false, true},
        {9, [&]() -> Page& { return Stub<6>(*app); }, "Text2", false, false},
        {10, [&]() -> Page& { return Stub<7>(*app); }, "Text1", true, true},
        {11, [&]() -> Page& { return Stub<7>(*app); }, "Text2", true, true},
        {14, [&]() -> Page& { return Stub<8>(*app); }, "Text2", false, true},
    };
    for (const Row& r : rows) {
        Page& page = r.open();
        auto* box = page.findChild<QLineEdit*>(QString::fromLatin1(r.box));
        ASSERT_NE(box, nullptr) << r.code;
        box->setText(QStringLiteral("before"));
        // Real pages have no "Other" box, so a button takes the focus instead. Either way the
        // focus starts away from the target box.
        QWidget* elsewhere = page.findChild<QLineEdit*>(QStringLiteral("Other"));
        if (!elsewhere) elsewhere = page.findChild<QAbstractButton*>();
        elsewhere->setFocus();
        app->M().CallerCode = r.code;
        PickContestLog();
        Click("frmFileFinder", "Command1");
        Settle();
        EXPECT_EQ(Window("frmFileFinder"), nullptr) << r.code;
        EXPECT_EQ(box->text().toStdString(), r.folderOnly ? Logs() : Logs() + "Contest Log.adi") << r.code;
        // Only code 9 leaves the focus where it was.
        EXPECT_EQ(page.focusWidget() == box, r.focus) << r.code;
        page.close();
        Settle();
    }
}

// Three ways for nothing to arrive: the picker closed by its frame, the asking page closed, and a
// code with no row.
TEST_F(FilePicker, AClosedOrUnknownTargetReceivesNothing)
{
    auto& stub = Stub<0>(*app);
    stub.Text1->setText(QStringLiteral("kept"));
    app->M().CallerCode = 1;
    PickContestLog();
    // Closed by its frame: nothing is delivered.
    Window("frmFileFinder")->close();
    Settle();
    EXPECT_EQ(stub.Text1->text(), "kept");
    // The one change counted is the test's own "kept".
    EXPECT_EQ(stub.changes, 1);

    stub.close();
    Settle();
    PickContestLog();
    // With the asking page gone, OK still closes the picker.
    Click("frmFileFinder", "Command1");  // the asking page is gone
    Settle();
    EXPECT_EQ(Window("frmFileFinder"), nullptr);

    auto& again = Stub<0>(*app);
    app->M().CallerCode = 12;  // a mode code of another page: no row
    PickContestLog();
    Click("frmFileFinder", "Command1");
    Settle();
    // The new stub's Text1 stays empty because code 12 has no row.
    EXPECT_EQ(again.Text1->text(), "");
    EXPECT_EQ(Window("frmFileFinder"), nullptr);
}

TEST_F(FilePicker, TheCodeAtReturnDecides)
{
    auto& cabrillo = Stub<0>(*app);
    auto& adif = Stub<4>(*app);
    app->M().CallerCode = 1;
    PickContestLog();
    app->M().CallerCode = 7;  // another search button while the picker is open
    // Showing the picker again raises the one already open, with its selection kept.
    app->forms().Show<frmFileFinder>();
    EXPECT_EQ(Selection(), Logs() + "Contest Log.adi");  // raised as it was
    Click("frmFileFinder", "Command1");
    // Delivery follows the code held when OK is clicked, 7, so the ADIF page receives the path and
    // the Cabrillo page does not.
    EXPECT_EQ(adif.Text1->text().toStdString(), Logs() + "Contest Log.adi");
    EXPECT_EQ(cabrillo.Text1->text(), "");
}

}  // namespace
