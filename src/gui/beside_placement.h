// Where a window that goes with the main window opens: beside it when the
// work area has room, otherwise over it at the work area's edge, always
// wholly inside the work area.
#pragma once

#include "screen.h"
#include "tk_interp.h"
#include "window_placement.h"

namespace zelvoth {

// The top-left corner of the frame of a window whose frame is `width` x
// `height` pixels, next to `owner` (the owner's frame): to its right when
// the area has room there, else to its left, else over it against the
// area's right edge. The top is the owner's, moved to lie in the area. A
// window larger than the area keeps its top-left corner in it.
WindowPosition beside_or_over(const ScreenRect& owner, int width, int height,
                              const ScreenRect& area);

// The screen's work area as windows may cover it: the system's, or the
// whole screen of `path` where the system names none.
ScreenRect work_area_of(tk::Interp& tk, const std::string& path);

// How far the frame around the mapped top-level window `path` reaches
// beyond its content: measured where the system shows it, and never less
// than the system's frame of a window without a menu bar. The bottom and
// sides are taken as thick as the left border.
ScreenRect frame_of(tk::Interp& tk, const std::string& path);

}  // namespace zelvoth
