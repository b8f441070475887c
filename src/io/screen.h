// The screen as the system describes it, for placing the main window.
#pragma once

#include <optional>

namespace zelvoth {

// A rectangle of screen pixels; right and bottom lie just outside it.
struct ScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// The part of the main screen that windows may cover, the task bar left
// out, as Windows reports it at the screen's resolution; nullopt where the
// system has no such notion (X11: the window manager keeps its panels free).
std::optional<ScreenRect> screen_work_area();

// How far the frame the system draws around a top-level window of fixed
// size (title bar and borders) reaches beyond the window's content on each
// side; all zero where the window manager draws it (X11).
ScreenRect window_frame_margins();

}  // namespace zelvoth
