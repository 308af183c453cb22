// What escapes a page's code (its opening step, a click, a box's handler) reaches the operator as a
// message and the program goes on: a page that cannot open does not open, an open page stays open.
#include "App.h"
#include "store/FileError.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <stdexcept>
#include <sys/stat.h>

using namespace zelk;

namespace {

// A page that never opens: its member file is a folder.
class BrokenPage : public Page {
public:
    static constexpr const char* Name = "BrokenPage";
    explicit BrokenPage(App& app) : Page(app, Name, QStringLiteral("broken"), 3000, 3000) {}
    void Load() override { throw FileError(FileError::Kind::ReadFailed, "/x/ZELKDB5.TXT", "is a folder"); }
};

// A page whose opening step, button and box fail as told.
class TroublePage : public Page {
public:
    static constexpr const char* Name = "TroublePage";
    static inline std::function<void()> onLoad;
    explicit TroublePage(App& app) : Page(app, Name, QStringLiteral("trouble"), 3000, 3000)
    {
        Command1 = MakeButton("Command1", QStringLiteral("GO"), 60, 60, 1200, 400);
        Text1 = MakeText("Text1", 60, 600, 1200, 300);
        connect(Command1, &QPushButton::clicked, this, &TroublePage::Go);
        connect(Text1, &QLineEdit::textChanged, this, [this](const QString& text) {
            if (text == QStringLiteral("bad")) throw std::logic_error("box handler broke");
            seen = text;
        });
    }
    void Load() override
    {
        if (onLoad) onLoad();
    }
    void Go()
    {
        ++goes;
        // Another page the action needs: when it cannot open, the action stops there.
        if (openOther) app().forms().Show<BrokenPage>();
        throw FileError(FileError::Kind::ReadFailed, "/x/ZELKDB2.TXT", "is a folder");
    }
    QPushButton* Command1;
    QLineEdit* Text1;
    QString seen;
    int goes = 0;
    bool openOther = false;
};

class TroubleFixture : public testkit::AppFixture {
protected:
    TroubleFixture()
    {
        app->forms().Register<TroublePage>();
        TroublePage::onLoad = nullptr;
    }
    ~TroubleFixture() override { TroublePage::onLoad = nullptr; }
};

TEST_F(TroubleFixture, AFailedOpeningIsToldAndThePageDoesNotOpen)
{
    TroublePage::onLoad = [] { throw FileError(FileError::Kind::TooManyLines, "/x/ZELK.CFG"); };
    EXPECT_EQ(app->forms().Show(QStringLiteral("TroublePage")), nullptr);
    EXPECT_THROW(app->forms().Show<TroublePage>(), PageNotOpened);
    Settle();
    EXPECT_EQ(Window("TroublePage"), nullptr);
    ASSERT_EQ(scripted.messages->shown.size(), 2u);
    EXPECT_EQ(scripted.messages->Last(), "File holds more than 20000 lines: /x/ZELK.CFG");

    // Anything else is told as unexpected; the next opening starts afresh.
    TroublePage::onLoad = [] { throw std::runtime_error("no such thing"); };
    testing::internal::CaptureStderr();
    EXPECT_EQ(app->forms().Show(QStringLiteral("TroublePage")), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("no such thing"), std::string::npos);
    EXPECT_EQ(scripted.messages->Last(), "An unexpected error stopped this action: no such thing");
    TroublePage::onLoad = nullptr;
    EXPECT_NE(app->forms().Show(QStringLiteral("TroublePage")), nullptr);
}

TEST_F(TroubleFixture, AFailedHandlerIsToldAndThePageStaysOpen)
{
    auto& page = app->forms().Show<TroublePage>();
    QTest::mouseClick(page.Command1, Qt::LeftButton);
    EXPECT_EQ(scripted.messages->Last(), "File could not be read: /x/ZELKDB2.TXT (is a folder)");
    page.Text1->setText(QStringLiteral("bad"));
    EXPECT_EQ(scripted.messages->Last(), "An unexpected error stopped this action: box handler broke");
    page.Text1->setText(QStringLiteral("good"));
    EXPECT_EQ(page.seen, "good");
    QTest::mouseClick(page.Command1, Qt::LeftButton);
    EXPECT_EQ(page.goes, 2);
    EXPECT_EQ(Window("TroublePage"), &page);
    EXPECT_EQ(scripted.messages->shown.size(), 3u);

    // A page the action needs cannot open: that is told once, and the action goes no further.
    page.openOther = true;
    QTest::mouseClick(page.Command1, Qt::LeftButton);
    EXPECT_EQ(page.goes, 3);
    EXPECT_EQ(scripted.messages->shown.size(), 4u);
    EXPECT_EQ(scripted.messages->Last(), "File could not be read: /x/ZELKDB5.TXT (is a folder)");
    EXPECT_EQ(Window("BrokenPage"), nullptr);
    EXPECT_EQ(Window("TroublePage"), &page);
}

// Found by opening the pages of spoiled program folders: the rank pages read ZELK.CFG at opening and
// let a folder of that name end the program.
TEST_F(TroubleFixture, AwardMenuGoesOnWhenZelkCfgIsAFolder)
{
    ASSERT_EQ(::mkdir(folder.File("ZELK.CFG").c_str(), 0755), 0);
    app->Start();
    Click("frmZELKStart", "Command3");
    Settle();
    ASSERT_NE(Window("frmGenerateReports"), nullptr);
    for (const char* option : {"Option2", "Option13"}) {
        scripted.messages->shown.clear();
        Click("frmGenerateReports", option);
        Settle();
        ASSERT_EQ(scripted.messages->shown.size(), 1u) << option;
        EXPECT_TRUE(scripted.messages->Last().startsWith(QStringLiteral("File could not be read: ") +
                                                         QString::fromStdString(folder.File("ZELK.CFG"))))
            << scripted.messages->Last().toStdString();
    }
    EXPECT_EQ(Window("frmDessPage"), nullptr);
    EXPECT_EQ(Window("frmHalvernPage"), nullptr);
    EXPECT_NE(Window("frmGenerateReports"), nullptr);
    EXPECT_TRUE(Control<QWidget>("frmGenerateReports", "Option7")->isEnabled());
}

}  // namespace
