"""The main window and its dialogs open wholly inside the screen, title bar
and frame included, on small screens and at high resolutions, with a real
window manager (openbox) framing them.

One scenario per screen size and resolution: the main window, then
Acceleration..., Start and end G-code... (whose OK and Cancel must show)
and the unsaved-changes question, each checked while it is open.

Usage: test_zelvoth_screens.py --zelvoth ZELVOTH [unittest names...]
"""
import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from x_display import WAIT_SECONDS, XDisplay  # noqa: E402
from zelvoth_process import ZelvothProcess  # noqa: E402

PROGRAMS = {}

# (screen size, dots per inch)
SCREENS = [
    ((1280, 720), 96), ((1280, 720), 120), ((1280, 720), 144),
    ((1366, 768), 96), ((1366, 768), 120), ((1366, 768), 144),
    ((1920, 1080), 96), ((1920, 1080), 120), ((1920, 1080), 144),
]


def run(display, *args):
    return subprocess.run(args, env=display.env, capture_output=True, text=True, timeout=30).stdout


def outer_rect(display, window):
    """(left, top, right, bottom) of the window with its frame, as the
    window manager draws it; None before it has framed the window."""
    extents = run(display, "xprop", "-id", str(window), "_NET_FRAME_EXTENTS")
    if "=" not in extents:
        return None
    left, right, top, bottom = (int(n) for n in extents.split("=")[1].split(","))
    info = dict(line.strip().split(":", 1) for line in
                run(display, "xwininfo", "-id", str(window)).splitlines() if ":" in line)
    x = int(info["Absolute upper-left X"])
    y = int(info["Absolute upper-left Y"])
    width, height = int(info["Width"]), int(info["Height"])
    return x - left, y - top, x + width + right, y + height + bottom


class Screens(unittest.TestCase):
    def assertInsideScreen(self, display, title, size):
        """The window `title` appears, and lies wholly on the screen once
        placed (its program may move it after it is framed)."""
        window = display.wait_for_window(title, alive=self.app.alive)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            rect = outer_rect(display, window)
            if rect and rect[0] >= 0 and rect[1] >= 0 and rect[2] <= size[0] and rect[3] <= size[1]:
                return window
            if time.monotonic() > deadline:
                self.fail("%s at %s on a %dx%d screen" % (title, rect, *size))
            time.sleep(0.1)

    def check_screen(self, size, dpi):
        with contextlib.ExitStack() as cleanup:
            self.check_screen_with(size, dpi, cleanup.callback)

    def check_screen_with(self, size, dpi, cleanup):
        root = tempfile.mkdtemp(prefix="zelvoth-screens-")
        cleanup(shutil.rmtree, root, True)
        work = os.path.join(root, "work")
        os.mkdir(work)
        display = XDisplay(size, dpi)
        cleanup(display.close)
        display.start_window_manager()

        self.app = ZelvothProcess(PROGRAMS["zelvoth"], work, display.env)
        cleanup(self.app.stop)
        main = self.assertInsideScreen(display, "Zelvoth", size)
        for letter, title in (("a", "Acceleration"), ("s", "Start and end G-code")):
            display.key("alt+c")
            display.key(letter)
            self.assertInsideScreen(display, title, size)
            display.key("Escape")
            display.wait_until_gone(title)
        # Band marks on: a change, so that closing asks.
        display.key("alt+c")
        display.key("b")
        display.close_window(main)
        self.assertInsideScreen(display, "Unsaved changes", size)
        display.key("Tab", "Return")  # Don't save
        self.assertEqual(self.app.wait_for_exit(), 0)

    def test_every_screen(self):
        for tool in ("openbox", "xprop", "xwininfo"):
            if shutil.which(tool) is None:
                self.skipTest(tool + " is not installed")
        for size, dpi in SCREENS:
            with self.subTest(screen="%dx%d" % size, dpi=dpi):
                self.check_screen(size, dpi)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zelvoth", required=True)
    options, rest = parser.parse_known_args()
    PROGRAMS["zelvoth"] = os.path.abspath(options.zelvoth)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
