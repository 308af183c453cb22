#include "db/LinePager.h"

#include <gtest/gtest.h>

using namespace zelk;

namespace {

using F = LinePager::Focus;

struct At {
    int first, last;
    F focus;
    bool operator==(const At&) const = default;
};
At Now(const LinePager& p) { return {p.First(), p.Last(), p.FocusTo()}; }

TEST(LinePager, PagesOf27AsTheLowPowerViewerTurnsThem)
{
    LinePager p(27);
    p.Start(28);
    EXPECT_EQ(Now(p), (At{1, 27, F::PageDown}));
    p.PageDown();
    EXPECT_EQ(Now(p), (At{28, 28, F::Exit}));
    p.PageDown();  // on the last page: only the focus moves
    EXPECT_EQ(Now(p), (At{28, 28, F::Exit}));
    p.PageUp();
    EXPECT_EQ(Now(p), (At{1, 27, F::PageDown}));
    p.PageUp();  // before the first page: the first page again
    EXPECT_EQ(Now(p), (At{1, 27, F::PageDown}));

    // A full page that ends on the last line keeps the focus on PAGE DOWN, which then moves it on.
    p.Start(27);
    EXPECT_EQ(Now(p), (At{1, 27, F::PageDown}));
    p.PageDown();
    EXPECT_EQ(Now(p), (At{1, 27, F::Exit}));

    // Nothing to show: nothing drawn, PAGE DOWN goes to EXIT.
    p.Start(0);
    EXPECT_EQ(p.Drawn(), 0);
    EXPECT_LT(p.Last(), p.First());
    p.PageDown();
    EXPECT_EQ(p.FocusTo(), F::Exit);
    EXPECT_LT(p.Last(), p.First());
}

TEST(LinePager, TheStatusFollowsTheLinesDrawnSoFarBothWays)
{
    LinePager p(30, [](int soFar) { return std::to_string(soFar - 4); });
    p.Start(65);
    EXPECT_EQ(Now(p), (At{1, 30, F::PageDown}));
    EXPECT_EQ(p.Status(), "26");
    p.PageDown();
    EXPECT_EQ(p.Status(), "56");
    p.PageDown();
    EXPECT_EQ(Now(p), (At{61, 65, F::Exit}));
    EXPECT_EQ(p.Status(), "61");
    p.PageUp();
    EXPECT_EQ(Now(p), (At{31, 60, F::PageDown}));
    EXPECT_EQ(p.DrawnSoFar(), 60);
    p.PageUp();
    p.PageUp();
    EXPECT_EQ(Now(p), (At{1, 30, F::PageDown}));
    EXPECT_EQ(p.DrawnSoFar(), 30);

    // 31 lines: the second page holds line 31 alone and counts 27 contacts.
    p.Start(31);
    p.PageDown();
    EXPECT_EQ(Now(p), (At{31, 31, F::Exit}));
    EXPECT_EQ(p.Status(), "27");
}

}  // namespace
