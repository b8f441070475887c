// The main window's position: moved just enough to lie on the screen.
#include <gtest/gtest.h>

#include "window_placement.h"

namespace zelvoth::test {
namespace {

// ScreenRect reads as left, top, right, bottom edges, and a window may touch an edge. Past the
// right edge, 600 + 930 = 1530 > 1280 gives x = 1280 - 930 = 350. With an area whose right and
// bottom edges are 1000 and 700, a 200 by 100 window lands at 800, 600. A window larger than the
// area goes to the area's top-left corner.
TEST(WindowPlacement, MovesTheWindowJustEnoughToLieInTheArea) {
    struct Case {
        const char* what;
        WindowPosition wanted;
        int width, height;
        ScreenRect area;
        WindowPosition expected;
    };
    const Case cases[] = {
        {"fits: stays", {400, 250}, 636, 439, {0, 0, 2560, 1400}, {400, 250}},
        {"fits exactly at the corner", {400, 250}, 880, 774, {0, 0, 1280, 1024}, {400, 250}},
        {"past the right edge", {600, 375}, 930, 600, {0, 0, 1280, 1024}, {350, 375}},
        {"past the bottom edge (task bar)", {600, 375}, 946, 645, {0, 0, 1920, 1008}, {600, 363}},
        {"past both", {600, 375}, 946, 645, {0, 0, 1366, 728}, {420, 83}},
        {"larger than the area: top-left on the area",
         {600, 375},
         946,
         645,
         {0, 0, 800, 600},
         {0, 0}},
        {"area not at the origin", {10, 10}, 200, 100, {50, 40, 1000, 700}, {50, 40}},
        {"area not at the origin, past its far edges",
         {900, 650},
         200,
         100,
         {50, 40, 1000, 700},
         {800, 600}},
    };
    for (const Case& c : cases) {
        const WindowPosition got = tk::fit_in_area(c.wanted, c.width, c.height, c.area);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
    }
}

TEST(WindowPlacement, TheSystemsMenuBarIsPartOfTheFrame) {
    // The argument says whether the window carries a menu bar. Outside Windows the top margin is
    // the same either way, and on every platform the bottom and left margins match.
    const ScreenRect plain = window_frame_margins(false);
    const ScreenRect with_menu = window_frame_margins(true);
#ifdef _WIN32
    // Windows draws the menu bar below the title bar, above the content.
    EXPECT_GT(with_menu.top, plain.top);
#else
    EXPECT_EQ(with_menu.top, plain.top);
#endif
    EXPECT_EQ(with_menu.bottom, plain.bottom);
    EXPECT_EQ(with_menu.left, plain.left);
}

}  // namespace
}  // namespace zelvoth::test
