// Where a window that goes with the main window opens: beside it when the
// work area has room, otherwise over it at the work area's edge, always
// wholly inside the work area.
#pragma once

#include "screen.h"
#include "window_placement.h"

namespace zelvoth {

// The top-left corner of the frame of a window whose frame is `width` x
// `height` pixels, next to `owner` (the owner's frame): to its right when
// the area has room there, else to its left, else over it against the
// area's right edge. The top is the owner's, moved to lie in the area. A
// window larger than the area keeps its top-left corner in it.
WindowPosition beside_or_over(const ScreenRect& owner, int width, int height,
                              const ScreenRect& area);

}  // namespace zelvoth
