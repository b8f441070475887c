// Where Reading the print opens next to the main window.
#include <gtest/gtest.h>

#include "beside_placement.h"

namespace zelvoth::test {
namespace {

// Each row gives the owner window and the usable area as left, top, right and bottom edges. In the
// first row 742 + 700 fits within 1920, so the window starts at the owner's right edge, 742. In
// the second row 1642 + 700 does not fit, so the window ends at the owner's left edge: 1000 - 700
// = 300.
TEST(BesidePlacement, BesideWhereThereIsRoomOtherwiseOverAtTheEdge) {
    struct Case {
        const char* what;
        ScreenRect owner;
        int width, height;
        ScreenRect area;
        WindowPosition expected;
    };
    const Case cases[] = {
        {"room on the right", {100, 50, 742, 540}, 700, 600, {0, 0, 1920, 1040}, {742, 50}},
        {"room on the left only", {1000, 50, 1642, 540}, 700, 600, {0, 0, 1920, 1040}, {300, 50}},
        {"no room: over it at the right edge", {340, 100, 982, 590}, 700, 690, {0, 0, 1366, 728},
         {666, 38}},
        {"no room, taller than the area: top-left in it",
         {340, 100, 982, 590}, 700, 800, {0, 0, 1366, 728}, {666, 0}},
        {"wider than the area", {0, 0, 900, 600}, 1400, 600, {0, 0, 1280, 720}, {0, 0}},
        {"owner partly off the area", {-200, 500, 700, 1100}, 700, 600, {0, 0, 1920, 1040},
         {700, 440}},
        {"area below a top panel", {100, 30, 742, 520}, 700, 600, {0, 30, 1280, 720}, {580, 30}},
    };
    // With no room on either side, the third row sits flush with the area's right edge, 1366 - 700
    // = 666. It is kept inside the area vertically, 728 - 690 = 38.
    for (const Case& c : cases) {
        const WindowPosition got = beside_or_over(c.owner, c.width, c.height, c.area);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
    }
}

}  // namespace
}  // namespace zelvoth::test
