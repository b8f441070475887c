// Keeping top-level windows wholly inside the screen's work area, their
// frame (title bar, borders and a system menu bar) included.
#pragma once

#include <string>

#include "screen.h"
#include "tk_command.h"
#include "tk_interp.h"

namespace zelvoth::tk {

struct WindowPosition {
    int x = 0;
    int y = 0;
};

// The position nearest `wanted` for the top-left corner of a window of
// `width` x `height` pixels (its frame included) at which the window lies
// inside `area`: moved left or up when it would reach past the right or
// bottom edge, then right or down onto the left or top edge. A window
// larger than the area keeps its top-left corner in the area.
WindowPosition fit_in_area(WindowPosition wanted, int width, int height, const ScreenRect& area);

// The part of the screen of `path` that windows may cover: the system's
// work area where it names one, else the whole screen.
ScreenRect work_area(Interp& interp, const std::string& path);

// How far the frame of the top-level window `path` reaches beyond its
// content on each side. Measured once the window manager has framed the
// mapped window (on X11 Tk's own menu bar counts as frame too); before
// that, what the system says a frame takes (nothing on X11).
ScreenRect frame_margins(Interp& interp, const std::string& path);

// The frame's position of `path` ("+X+Y" of wm geometry): where a window
// placed at it has its frame's top-left corner.
WindowPosition frame_position(Interp& interp, const std::string& path);

// Moves the top-level window `path`, with a frame of `margins`, the least
// that puts it wholly inside the work area; one not yet shown counts at
// the size it asks for. Does nothing when it is inside already.
void fit_on_screen(Interp& interp, const std::string& path, const ScreenRect& margins);

// Once the top-level window `path` is first mapped, and so framed by the
// window manager, moves it onto the screen by its measured frame. The
// binding goes with this object.
class KeepOnScreen {
public:
    KeepOnScreen(Interp& interp, std::string path);
    KeepOnScreen(const KeepOnScreen&) = delete;
    KeepOnScreen& operator=(const KeepOnScreen&) = delete;
    ~KeepOnScreen();

private:
    Interp& interp_;
    std::string path_;
    bool done_ = false;
    Command fit_;
    Command on_map_;
};

}  // namespace zelvoth::tk
