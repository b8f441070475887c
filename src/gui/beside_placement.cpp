#include "beside_placement.h"

namespace zelvoth {

WindowPosition beside_or_over(const ScreenRect& owner, int width, int height,
                              const ScreenRect& area) {
    int x = area.right - width;  // over the owner, at the area's right edge
    if (area.right - owner.right >= width) {
        x = owner.right;
    } else if (owner.left - area.left >= width) {
        x = owner.left - width;
    }
    return tk::fit_in_area({x, owner.top}, width, height, area);
}

}  // namespace zelvoth
