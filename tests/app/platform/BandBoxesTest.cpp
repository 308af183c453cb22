#include "App.h"
#include "platform/BandBoxes.h"
#include "platform/Page.h"
#include "testkit/Fixtures.h"

#include <QCheckBox>
#include <QTest>

using namespace zelk;

namespace {

// A page with five boxes, box 3 standing apart from the group, that records every number stored.
class BoxPage : public Page {
public:
    static constexpr const char* Name = "BoxPage";
    explicit BoxPage(App& app) : Page(app, Name, QStringLiteral("boxes"), 3000, 3000)
    {
        std::vector<QCheckBox*> boxes(6, nullptr);
        for (int n : {1, 2, 4, 5}) boxes[static_cast<std::size_t>(n)] = Box(n);
        Box(3);
        Bands = new BandBoxes(*this, boxes, [this](int n) { stored.push_back(n); });
    }
    QCheckBox* Box(int n)
    {
        const QString name = QStringLiteral("Check%1").arg(n);
        if (auto* b = findChild<QCheckBox*>(name)) return b;
        return MakeCheck(qPrintable(name), name, 60, 60 + n * 300, 1500, 285);
    }
    BandBoxes* Bands;
    std::vector<int> stored;
};

class BandBoxGroup : public testkit::AppFixture {};

TEST_F(BandBoxGroup, ClicksKeepOneTickAndStoreInClickOrder)
{
    auto& page = app->forms().Show<BoxPage>();
    auto click = [&](int n) { QTest::mouseClick(page.Box(n), Qt::LeftButton); };
    auto ticked = [&] {
        std::vector<int> out;
        for (int n = 1; n <= 5; ++n)
            if (page.Box(n)->isChecked()) out.push_back(n);
        return out;
    };

    page.Bands->Open(1);
    EXPECT_EQ(ticked(), std::vector<int>{1});
    EXPECT_EQ(page.stored, std::vector<int>{1});

    // The box the group unticks stores first, as its own click would; the clicked box's number wins.
    page.Box(3)->setChecked(true);
    page.stored.clear();
    click(4);
    EXPECT_EQ(ticked(), (std::vector<int>{3, 4}));  // box 3 stands apart
    EXPECT_EQ(page.stored, (std::vector<int>{1, 4}));
    EXPECT_EQ(page.Bands->Band(), 4);

    // Unticking leaves none ticked and the band chosen; the fall-back ticks the first box.
    click(4);
    EXPECT_EQ(ticked(), std::vector<int>{3});
    EXPECT_EQ(page.Bands->Band(), 4);
    page.stored.clear();
    EXPECT_EQ(page.Bands->Restore(), 4);
    EXPECT_TRUE(page.Bands->TickFirstWhenNoneTicked());
    EXPECT_FALSE(page.Bands->TickFirstWhenNoneTicked());
    EXPECT_EQ(ticked(), (std::vector<int>{1, 3}));
    EXPECT_EQ(page.stored, (std::vector<int>{4, 1}));
    EXPECT_EQ(page.Bands->Band(), 1);
}

}  // namespace
