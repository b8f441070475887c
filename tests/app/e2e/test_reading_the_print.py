"""End-to-end tests of Help > Reading the print: on screens of every size
and resolution it opens wholly inside the screen, title bar included,
beside the main window when there is room and over it at the screen's edge
otherwise, and it follows the form while it is open.

Usage: test_reading_the_print.py --zelvoth PROGRAM --gcode ZELVOTH_GCODE [unittest names...]
"""
import os
import shutil
import subprocess
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_zelvoth  # noqa: E402
from test_zelvoth import FACTORY_SETTINGS, PROGRAMS, SETTINGS, ZelvothTest  # noqa: E402
from x_display import XDisplay  # noqa: E402

READING_TITLE = "Reading the print"
HEIGHT_RED = (0xC0, 0x00, 0x00)  # the measured height's line
BAND_BLUE = (0xB8, 0xD0, 0xEC)  # every other band of the wall

# (screen width, height, dots per inch)
SCREENS = [(w, h, dpi) for (w, h) in [(1280, 720), (1366, 768), (1920, 1080)] for dpi in (96, 120, 144)]


def overlap(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class ReadingThePrint(ZelvothTest):
    def with_height(self, height):
        done = subprocess.run([PROGRAMS["gcode"], "--print-config", "--set", "measured_height=" + height],
                              cwd=self.work, capture_output=True, check=True, timeout=60)
        self.write_settings(done.stdout.decode("ascii"))

    def open_reading(self):
        self.display.key("alt+h")
        self.display.key("r")
        return self.display.wait_for_window(READING_TITLE, alive=self.app.alive)

    def shows(self, window, colour):
        """Whether the top left of the window, where the picture lies, shows `colour`."""
        return colour in self.display.colours(window, (0, 0, 200, 200))

    def test_on_every_screen_it_lies_inside_beside_or_over_the_form(self):
        if not shutil.which("openbox"):
            self.skipTest("openbox missing")
        self.display.close()  # each screen gets a display of its own
        for width, height, dpi in SCREENS:
            with self.subTest(screen="%dx%d at %d dpi" % (width, height, dpi)):
                self.display = XDisplay((width, height), dpi)
                try:
                    self.check_placement(width, height)
                finally:
                    self.app.stop()
                    self.display.close()

    def check_placement(self, width, height):
        self.display.start_window_manager()
        self.with_height("7.5")
        self.start()
        main = self.display.wait_for_window(test_zelvoth.MAIN_TITLE, alive=self.app.alive)
        self.app.wait_for_lines(3)
        reading = self.open_reading()
        frame = self.display.frame(reading)
        main_frame = self.display.frame(main)
        if os.environ.get("ZELVOTH_SHOW_FRAMES"):
            print(width, height, "reading", frame, "main", main_frame)
        # Wholly on the screen, title bar and Close button included.
        self.assertGreaterEqual(frame[0], 0)
        self.assertGreaterEqual(frame[1], 0)
        self.assertLessEqual(frame[2], width)
        self.assertLessEqual(frame[3], height)
        reading_width = frame[2] - frame[0]
        if width - main_frame[2] >= reading_width or main_frame[0] >= reading_width:
            self.assertFalse(overlap(frame, main_frame), (frame, main_frame))
        else:
            self.assertEqual(frame[2], width, (frame, main_frame))
        # The picture shows the wall and the typed height's line.
        self.app.wait_for(lambda: self.shows(reading, HEIGHT_RED), "the height's line")
        self.assertTrue(self.shows(reading, BAND_BLUE))
        self.display.close_window(reading)
        self.display.wait_until_gone(READING_TITLE)
        self.window = main
        self.close_and_wait()

    def test_it_follows_the_form_while_open(self):
        self.open_window()
        reading = self.open_reading()
        self.assertFalse(self.shows(reading, HEIGHT_RED))
        self.edit("ent_Hmeasured", "7.5")
        self.app.wait_for(lambda: self.shows(reading, HEIGHT_RED), "the height's line")
        # A field that does not read: a note, not a stale wall.
        self.edit("ent_StopK", ".")
        self.app.wait_for(lambda: not self.shows(reading, BAND_BLUE), "the wall gone")
        self.edit("ent_StopK", "0.1")
        self.app.wait_for(lambda: self.shows(reading, BAND_BLUE), "the wall back")
        self.display.close_window(reading)
        self.display.wait_until_gone(READING_TITLE)
        self.close_and_wait("Don't save")
        self.assertEqual(self.app.stderr(), "")


if __name__ == "__main__":
    test_zelvoth.main()
