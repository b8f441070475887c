"""A private virtual X display per test, and the user's hands on it.

Each test gets its own Xvfb server, so tests running side by side never
share the pointer or the keyboard focus. Input goes through xdotool, as
synthetic key presses and clicks; closing a window sends the message a
window manager sends when its close button is pressed.
"""
import ctypes
import ctypes.util
import os
import subprocess
import tempfile
import time

POLL_SECONDS = 0.05
# How long a wait may take before the test fails. Each wait ends as soon as
# what it waits for happens, so only a fault runs into this; it is long
# because a machine busy with other work may take that long to start a
# program or draw a window. ZELVOTH_E2E_WAIT_SECONDS sets another.
WAIT_SECONDS = float(os.environ.get("ZELVOTH_E2E_WAIT_SECONDS", "180"))


class _WindowManagerEnded(Exception):
    """Openbox ended before it managed a window."""


class XDisplay:
    def __init__(self, size=(1280, 1024), dpi=96):
        self._window_manager = None
        self._screen = ("%dx%dx24" % size, str(dpi))
        self._start_server()

    def _start_server(self):
        read_end, write_end = os.pipe()
        screen, dpi = self._screen
        self._server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-dpi", dpi, "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as announced:
            number = announced.readline().strip()
        if not number:
            self._server.kill()
            raise RuntimeError("Xvfb did not start")
        self.name = ":" + number
        self.env = dict(os.environ, DISPLAY=self.name)
        self.env.pop("XAUTHORITY", None)

    def start_window_manager(self, timeout=WAIT_SECONDS):
        """Starts openbox on the display and waits until it manages windows.

        Openbox names itself on the root window before its event loop runs,
        and a window mapped in between waits, unmapped, until some later
        event wakes openbox: a program started then may never be shown. So
        this maps a window of its own and waits until openbox manages it,
        touching a property of the root window while it waits (openbox
        watches them) so that a request already read but not yet handled
        is handled.

        While displays start and end side by side, openbox now and then
        cannot open a display that Xvfb has just announced. Such a start is
        tried again, on a new server when the display no longer opens at
        all; no program of the test runs on it before openbox manages it."""
        deadline = time.monotonic() + timeout
        for attempt in range(3):
            try:
                self._start_openbox(deadline)
                return
            except _WindowManagerEnded as ended:
                if attempt == 2:
                    raise AssertionError(str(ended))
                if not _display_opens(self.name):
                    self._server.terminate()
                    self._server.wait(timeout=10)
                    self._start_server()

    def _start_openbox(self, deadline):
        self._window_manager_log = tempfile.TemporaryFile()
        self._window_manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                                stdout=self._window_manager_log,
                                                stderr=subprocess.STDOUT)

        def check_alive():
            if self._window_manager.poll() is not None:
                self._window_manager_log.seek(0)
                ended = _WindowManagerEnded("openbox ended with %s:\n%s" % (
                    self._window_manager.returncode,
                    self._window_manager_log.read().decode(errors="replace")))
                self._window_manager_log.close()
                self._window_manager = None
                raise ended
            if time.monotonic() > deadline:
                raise AssertionError("openbox did not start within %s s" % WAIT_SECONDS)

        while not self.root_property("_NET_SUPPORTING_WM_CHECK"):
            check_alive()
            time.sleep(POLL_SECONDS)
        _wait_until_managed(self.name, check_alive)

    def root_property(self, name):
        done = subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True, text=True,
                              timeout=20)
        found = done.stdout.startswith(name) and "not found" not in done.stdout
        return done.stdout if found else ""

    def frame(self, window):
        """The window's frame on the screen, as the window manager draws it:
        (left, top, right, bottom), right and bottom just outside it."""
        info = subprocess.run(["xwininfo", "-id", str(window)], env=self.env, capture_output=True,
                              text=True, timeout=20).stdout
        def field(name):
            return int(info.split(name + ":")[1].split()[0])
        x, y = field("Absolute upper-left X"), field("Absolute upper-left Y")
        width, height = field("Width"), field("Height")
        extents = subprocess.run(["xprop", "-id", str(window), "_NET_FRAME_EXTENTS"], env=self.env,
                                 capture_output=True, text=True, timeout=20).stdout
        left, right, top, bottom = ([int(n) for n in extents.split("=")[1].split(",")]
                                    if "=" in extents else (0, 0, 0, 0))
        return (x - left, y - top, x + width + right, y + height + bottom)

    def close(self):
        if self._window_manager:
            self._window_manager.terminate()
            self._window_manager.wait(timeout=10)
            self._window_manager_log.close()
        self._server.terminate()
        self._server.wait(timeout=10)

    def xdotool(self, *args):
        done = subprocess.run(["xdotool", *map(str, args)], env=self.env,
                              capture_output=True, text=True, timeout=20)
        return done.stdout.split()

    def visible_window(self, title):
        """The id of a mapped window titled exactly `title`, or None."""
        found = self.xdotool("search", "--onlyvisible", "--name", "^%s$" % title)
        return found[0] if found else None

    def wait_for_window(self, title, timeout=WAIT_SECONDS, alive=lambda: True):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            window = self.visible_window(title)
            if window:
                return window
            if not alive():
                raise AssertionError("the program ended before the window %r appeared" % title)
            time.sleep(POLL_SECONDS)
        raise AssertionError("no window %r within %s s; the screen's windows:\n%s"
                             % (title, timeout, self.window_tree()))

    def window_tree(self):
        """Every window on the screen with its name, size and place, for a
        failure's message."""
        return subprocess.run(["xwininfo", "-root", "-tree"], env=self.env, capture_output=True,
                              text=True, timeout=20).stdout

    def wait_until_gone(self, title, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        while self.visible_window(title):
            if time.monotonic() > deadline:
                raise AssertionError("window %r still shown after %s s" % (title, timeout))
            time.sleep(POLL_SECONDS)

    def press_until_gone(self, title, key="Return", timeout=WAIT_SECONDS):
        """Presses `key` until the window `title` is gone. A key pressed
        before the window has taken the keyboard focus is lost, which on a
        busy machine may take a while after it is shown."""
        deadline = time.monotonic() + timeout
        while self.visible_window(title):
            if time.monotonic() > deadline:
                raise AssertionError("window %r still shown after %s s" % (title, timeout))
            self.key(key)
            pressed = time.monotonic()
            while self.visible_window(title) and time.monotonic() < pressed + 1:
                time.sleep(POLL_SECONDS)

    def wait_for_focus(self, window, timeout=10):
        """Waits, for at most `timeout` s, until `window` holds the keyboard
        focus: a program moves it into a window it has just shown a moment
        after the window is seen, and keys typed before then go elsewhere."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            done = subprocess.run(["xdotool", "getwindowfocus"], env=self.env, capture_output=True,
                                  text=True, timeout=20)
            if done.stdout.strip() == str(window):
                return
            time.sleep(POLL_SECONDS)

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, x, y, "click", "1")

    def type_text(self, text):
        self.xdotool("type", "--delay", "5", "--", text)

    def key(self, *keys):
        self.xdotool("key", "--", *keys)

    def replace_entry_text(self, window, centre, text):
        """Clicks an entry, selects all it holds and types `text` over it."""
        x, y = centre
        command = ["mousemove", "--window", window, x, y, "click", "1",
                   "key", "End", "shift+Home", "BackSpace"]
        if text:
            command += ["type", "--delay", "5", text]  # the last command: takes the rest
        self.xdotool(*command)

    def close_window(self, window):
        """Sends WM_DELETE_WINDOW, as the title bar's close button does."""
        _send_delete_window(self.name, int(window))

    def title(self, window):
        """The window's title as the window manager shows it: its UTF-8
        _NET_WM_NAME (xdotool's --name sees only the Latin-1 WM_NAME)."""
        return _read_utf8_property(self.name, int(window), b"_NET_WM_NAME")

    def wait_for_title(self, window, title, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        while self.title(window) != title:
            if time.monotonic() > deadline:
                raise AssertionError("window title %r, not %r, after %s s"
                                     % (self.title(window), title, timeout))
            time.sleep(POLL_SECONDS)

    def form_top(self, window, form_height, timeout=WAIT_SECONDS):
        """How far below the top of `window` its form begins: the height of
        the menu bar above the form (Tk's own on X11, the system's under
        wine), once the window has one."""
        deadline = time.monotonic() + timeout
        while True:
            height = _window_size(self.name, int(window))[1]
            if height > form_height:
                return height - form_height
            if time.monotonic() > deadline:
                raise AssertionError("no menu bar above the form after %s s" % timeout)
            time.sleep(POLL_SECONDS)

    def colours(self, window, box):
        """The set of (r, g, b) colours shown in box = (x, y, width, height)
        of the window, as the screen shows them."""
        return _read_colours(self.name, int(window), box)

    def window_class(self, window):
        """The window's WM_CLASS as (instance name, class name)."""
        return _read_class(self.name, int(window))

    def icon_sizes(self, window):
        """The (width, height) of each image in the window's _NET_WM_ICON."""
        return _read_icon_sizes(self.name, int(window))


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _ClientMessage), ("pad", ctypes.c_long * 24)]


class _XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", ctypes.c_ulong), ("class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


_CLIENT_MESSAGE = 33
_Z_PIXMAP = 2
_ALL_PLANES = 0xFFFFFFFFFFFFFFFF


def _xlib():
    xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XInternAtom.restype = ctypes.c_ulong
    xlib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    xlib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                ctypes.POINTER(_XEvent)]
    xlib.XGetImage.restype = ctypes.c_void_p
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XGetPixel.restype = ctypes.c_ulong
    xlib.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
    xlib.XDestroyImage.argtypes = [ctypes.c_void_p]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    xlib.XGetClassHint.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(_XClassHint)]
    xlib.XGetWindowProperty.argtypes = [
        ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
        ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
        ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
        ctypes.POINTER(ctypes.c_void_p)]
    xlib.XFree.argtypes = [ctypes.c_void_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XCreateSimpleWindow.restype = ctypes.c_ulong
    xlib.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                         ctypes.c_uint, ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong,
                                         ctypes.c_ulong]
    xlib.XMapWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XChangeProperty.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_ulong,
                                     ctypes.c_int, ctypes.c_int, ctypes.c_char_p, ctypes.c_int]
    xlib.XFlush.argtypes = [ctypes.c_void_p]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                          ctypes.POINTER(_XWindowAttributes)]
    return xlib


def _display_opens(display_name):
    """Whether a client can open the display now."""
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if display:
        xlib.XCloseDisplay(display)
    return bool(display)


def _with_display(display_name, read):
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open display " + display_name)
    try:
        return read(xlib, display)
    finally:
        xlib.XCloseDisplay(display)


def _has_property(xlib, display, window, name):
    kind, bits, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
    data = ctypes.c_void_p()
    xlib.XGetWindowProperty(display, window, xlib.XInternAtom(display, name, 0), 0, 0, 0, 0,
                            ctypes.byref(kind), ctypes.byref(bits), ctypes.byref(count),
                            ctypes.byref(left), ctypes.byref(data))
    if data:
        xlib.XFree(data)
    return kind.value != 0


def _wait_until_managed(display_name, check_alive):
    """Maps a window and waits until the window manager has taken it in (it
    sets WM_STATE), touching a root window property at each look; then
    destroys it. `check_alive` raises when waiting makes no more sense."""
    def wait(xlib, display):
        root = xlib.XDefaultRootWindow(display)
        probe = xlib.XCreateSimpleWindow(display, root, 0, 0, 10, 10, 0, 0, 0)
        poke = xlib.XInternAtom(display, b"ZELVOTH_E2E_WAKE", 0)
        string = xlib.XInternAtom(display, b"STRING", 0)
        xlib.XMapWindow(display, probe)
        try:
            while not _has_property(xlib, display, probe, b"WM_STATE"):
                check_alive()
                xlib.XChangeProperty(display, root, poke, string, 8, 0, b"", 0)  # PropModeReplace
                xlib.XFlush(display)
                time.sleep(POLL_SECONDS)
        finally:
            xlib.XDestroyWindow(display, probe)
            xlib.XFlush(display)
    _with_display(display_name, wait)


def _read_class(display_name, window):
    def read(xlib, display):
        hint = _XClassHint()
        if not xlib.XGetClassHint(display, window, ctypes.byref(hint)):
            return None
        names = tuple(ctypes.string_at(p).decode() for p in (hint.res_name, hint.res_class))
        xlib.XFree(hint.res_name)
        xlib.XFree(hint.res_class)
        return names
    return _with_display(display_name, read)


def _read_utf8_property(display_name, window, name):
    def read(xlib, display):
        kind, bits, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        xlib.XGetWindowProperty(display, window, xlib.XInternAtom(display, name, 0), 0, 4096, 0,
                                xlib.XInternAtom(display, b"UTF8_STRING", 0), ctypes.byref(kind),
                                ctypes.byref(bits), ctypes.byref(count), ctypes.byref(left),
                                ctypes.byref(data))
        if not data:
            return None
        try:
            return ctypes.string_at(data, count.value).decode("utf-8")
        finally:
            xlib.XFree(data)
    return _with_display(display_name, read)


def _window_size(display_name, window):
    def read(xlib, display):
        attributes = _XWindowAttributes()
        if not xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes)):
            raise RuntimeError("cannot read the window's size")
        return attributes.width, attributes.height
    return _with_display(display_name, read)


def _read_icon_sizes(display_name, window):
    def read(xlib, display):
        atom = xlib.XInternAtom(display, b"_NET_WM_ICON", 0)
        kind, bits, count, left = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        xlib.XGetWindowProperty(display, window, atom, 0, 1 << 24, 0, 0, ctypes.byref(kind),
                                ctypes.byref(bits), ctypes.byref(count), ctypes.byref(left),
                                ctypes.byref(data))
        if not data:
            return []
        try:
            # 32-bit items come as C longs: width, height, then the pixels.
            items = ctypes.cast(data, ctypes.POINTER(ctypes.c_long))
            sizes, at = [], 0
            while at + 2 <= count.value:
                width, height = items[at], items[at + 1]
                sizes.append((width, height))
                at += 2 + width * height
            return sizes
        finally:
            xlib.XFree(data)
    return _with_display(display_name, read)


def _read_colours(display_name, window, box):
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open display " + display_name)
    try:
        x, y, width, height = box
        image = xlib.XGetImage(display, window, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise RuntimeError("cannot read the window's pixels")
        try:
            # The display is 24 bits deep: a pixel is 0xRRGGBB.
            pixels = {xlib.XGetPixel(image, i, j) for i in range(width) for j in range(height)}
        finally:
            xlib.XDestroyImage(image)
    finally:
        xlib.XCloseDisplay(display)
    return {(p >> 16 & 0xFF, p >> 8 & 0xFF, p & 0xFF) for p in pixels}


def _send_delete_window(display_name, window):
    xlib = _xlib()
    display = xlib.XOpenDisplay(display_name.encode())
    if not display:
        raise RuntimeError("cannot open display " + display_name)
    try:
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = xlib.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = xlib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        xlib.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    finally:
        xlib.XCloseDisplay(display)  # flushes the event
