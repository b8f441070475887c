"""Where the widgets a person uses lie in the main window.

The form is 620 x 400 pixels, `top` pixels below the top of the window,
under its menu bar. Positions are fractions of the container (the form or
a group frame, whose children are placed relative to its outer edges); a
size is a fraction (float) or pixels (int).
"""
WINDOW_SIZE = (620, 400)
# The form, then the status line below it (22 pixels at 96 dpi).
CONTENT_HEIGHT = WINDOW_SIZE[1] + 22

_FRAMES = {
    "lf_PatternConfig": (0.016, 0.001, 0.581, 0.59),
    "lf_PrintConfig": (0.613, 0.001, 0.371, 0.847),
}

_WIDGETS = {
    "ent_StopK": ("lf_PatternConfig", 0.472, 0.191, 0.153, 0.085),
    "ent_StepK": ("lf_PatternConfig", 0.831, 0.191, 0.153, 0.085),
    "ent_LayersPerK": ("lf_PatternConfig", 0.872, 0.298, 0.111, 0.085),
    "ent_FastSpeed": ("lf_PatternConfig", 0.214, 0.532, 0.139, 0.085),
    "ent_SlowSpeed": ("lf_PatternConfig", 0.722, 0.532, 0.139, 0.085),
    "ent_PatternXsize": ("lf_PatternConfig", 0.464, 0.787, 0.139, 0.085),
    "ent_NozzleTemp": ("lf_PrintConfig", 0.565, 0.059, 0.239, 0.059),
    "btn_SaveConfig": (None, 0.605, 0.852, 116, 25),
    "btn_Generate": (None, 0.798, 0.852, 116, 25),
    "ent_Hmeasured": (None, 0.283, 0.925, 50, 22),
}


def _container(frame):
    if frame is None:
        return (0, 0) + WINDOW_SIZE
    fx, fy, fw, fh = _FRAMES[frame]
    return (fx * WINDOW_SIZE[0], fy * WINDOW_SIZE[1], fw * WINDOW_SIZE[0], fh * WINDOW_SIZE[1])


def _span(origin, length, rel, size):
    start = origin + rel * length
    return start, size if isinstance(size, int) else size * length


def box(member, top):
    """The (x, y, width, height) of a widget in window coordinates."""
    frame, relx, rely, width, height = _WIDGETS[member]
    cx, cy, cw, ch = _container(frame)
    x, w = _span(cx, cw, relx, width)
    y, h = _span(cy, ch, rely, height)
    return round(x), round(y) + top, round(w), round(h)


def centre(member, top):
    """The (x, y) centre of a widget in window coordinates."""
    x, y, w, h = box(member, top)
    return x + w // 2, y + h // 2
