"""End-to-end tests of the Windows programs under wine, against the Linux
build: zelvoth-gcode.exe writes the Linux program's bytes with CR LF line
endings, also at a path with letters outside ASCII; the window starts, its
"Save configuration" writes a CR LF settings file that the Linux build
reads back to the same record, and "Generate G-code" writes the file
through the real Windows save dialog; the menus' shortcuts open and save
settings files through the Windows dialogs, and the title names the file;
the Calibration and Help menus refine the K series, set the acceleration
and show Reading the print; a start that fails shows Windows' error box.

Run by scripts/test-windows.sh, which sets up wine (WINEPREFIX, the DLLs on
WINEPATH, TCL_LIBRARY) and the X display that every test here shares.

Usage: test_zelvoth_windows.py --zelvoth ZELVOTH.EXE --gcode ZELVOTH-GCODE.EXE
       --linux-gcode ZELVOTH-GCODE [unittest names...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import test_zelvoth as linux_e2e  # noqa: E402
from form_geometry import CONTENT_HEIGHT, box, centre  # noqa: E402
from x_display import WAIT_SECONDS, XDisplay  # noqa: E402
from zelvoth_process import ZelvothProcess  # noqa: E402

PROGRAMS = {}
NON_ASCII_FOLDER = "Prüfdrucke"
NON_ASCII_NAME = "Ölflüssig ×2.gcode"
WHITE = (255, 255, 255)  # an entry's field


def crlf(text):
    return text.replace("\n", "\r\n")


def windows_path(path):
    """A Unix path as wine's programs name it: drive Z: is the root."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class SessionDisplay(XDisplay):
    """The display of the wine session: every wine program of the run shows
    its windows there, so the tests share it and run one after another."""

    def __init__(self):  # pylint: disable=super-init-not-called
        self.name = os.environ["DISPLAY"]
        self.env = dict(os.environ)

    def close(self):
        pass


class WindowsTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zelvoth-wine-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.work = os.path.join(self.root, "work")
        os.mkdir(self.work)
        self.display = SessionDisplay()

    def path(self, *names):
        return os.path.join(self.work, *names)

    def read_bytes(self, *names):
        with open(self.path(*names), "rb") as f:
            return f.read()

    def linux_gcode(self, *args):
        """What the Linux zelvoth-gcode writes for `args`, as bytes."""
        done = subprocess.run([PROGRAMS["linux_gcode"], *args, "--output", "-"], cwd=self.work,
                              capture_output=True, check=True, timeout=60)
        return done.stdout

    def windows_gcode(self, *args):
        done = subprocess.run(["wine", PROGRAMS["gcode"], *args], cwd=self.work,
                              capture_output=True, timeout=120)
        return done.returncode, done.stdout.decode("utf-8"), done.stderr.decode("utf-8")


class GcodeProgram(WindowsTest):
    def check_written_like_linux(self, settings, output):
        """zelvoth-gcode.exe with `settings` writes `output` (a path relative to
        the working directory, Windows separators allowed): the Linux bytes
        with CR LF, and reports the bytes it wrote."""
        status, out, err = self.windows_gcode(*settings, "--output", output)
        self.assertEqual(status, 0, err)
        expected = self.linux_gcode(*settings).replace(b"\n", b"\r\n")
        written = self.read_bytes(*output.split("\\"))
        self.assertEqual(written, expected)
        self.assertEqual(out, "")
        self.assertRegex(err, r'^zelvoth-gcode: wrote "%s" \(\d+ lines, %d bytes\)\r\n$'
                         % (output.replace("\\", "\\\\"), len(written)))

    def test_factory_record_at_a_path_outside_ascii(self):
        os.mkdir(self.path(NON_ASCII_FOLDER))
        self.check_written_like_linux([], NON_ASCII_FOLDER + "\\" + NON_ASCII_NAME)

    def test_delta_record(self):
        delta = ["--set", "kinematics=Delta", "--set", "bed_size=(200.0, 200.0, 300.0)",
                 "--set", "firmware=Klipper", "--set", "use_abl=True"]
        self.check_written_like_linux(delta, "delta.gcode")

    def test_settings_file_is_read_from_a_path_outside_ascii(self):
        os.mkdir(self.path(NON_ASCII_FOLDER))
        settings = linux_e2e.settings_with(("k_end = 0.2", "k_end = 0.05"))
        with open(self.path(NON_ASCII_FOLDER, "Öl.cfg"), "wb") as f:
            f.write(crlf(settings).encode("ascii"))
        status, out, err = self.windows_gcode("--config", NON_ASCII_FOLDER + "/Öl.cfg",
                                              "--print-config")
        self.assertEqual(status, 0, err)
        self.assertEqual(out, crlf(settings))


class Window(WindowsTest):
    def open_window(self):
        self.app = ZelvothProcess("wine", self.work, self.display.env, [PROGRAMS["zelvoth"]])
        self.addCleanup(self.app.stop)
        self.window = self.display.wait_for_window(linux_e2e.MAIN_TITLE,
                                                   alive=self.app.alive)
        # The system's menu bar lies above the form.
        self.form_top = self.display.form_top(self.window, CONTENT_HEIGHT)
        return self.app.wait_for_lines(3)

    def close_and_wait(self):
        self.display.close_window(self.window)
        self.assertEqual(self.app.wait_for_exit(), 0)

    def edit(self, member, text):
        # Wine shows the window before Tk has drawn what it holds; a click
        # there before the entry is drawn would miss it.
        area = box(member, self.form_top)
        self.app.wait_for(lambda: WHITE in self.display.colours(self.window, area),
                          member + " drawn")
        self.display.replace_entry_text(self.window, centre(member, self.form_top), text)

    def wait_for_console(self, line, count):
        self.app.wait_for(lambda: self.app.lines().count(line) >= count, line)

    def test_start_save_and_generate(self):
        lines = self.open_window()
        # Console lines arrive on standard output, as on Linux.
        self.assertEqual(lines[0], "Configuration saved")
        self.assertRegex(lines[1], r"^C\+\+ runtime: \S")
        self.assertRegex(lines[2], r"^Tcl/Tk 8\.6\.\d+$")
        self.assertEqual(self.read_bytes(linux_e2e.SETTINGS),
                         crlf(linux_e2e.FACTORY_SETTINGS).encode("ascii"))

        # "Save configuration": a CR LF file that the Linux build reads back
        # to the record the form holds.
        self.edit("ent_FastSpeed", "120")
        self.edit("ent_NozzleTemp", "215")
        self.display.click(self.window, *centre("btn_SaveConfig", self.form_top))
        self.wait_for_console("Configuration saved", 2)
        edited = linux_e2e.settings_with(("speed_fast = 100.0", "speed_fast = 120.0"),
                                         ("temperature = (210, 60)", "temperature = (215, 60)"))
        self.assertEqual(self.read_bytes(linux_e2e.SETTINGS), crlf(edited).encode("ascii"))
        read_back = subprocess.run(
            [PROGRAMS["linux_gcode"], "--config", linux_e2e.SETTINGS, "--print-config"],
            cwd=self.work, capture_output=True, text=True, check=True, timeout=60)
        self.assertEqual(read_back.stdout, edited)

        # "Generate G-code" through the Windows save dialog, typing a full
        # path into a folder whose name is outside ASCII.
        os.mkdir(self.path(NON_ASCII_FOLDER))
        self.display.click(self.window, *centre("btn_Generate", self.form_top))
        self.display.wait_for_window(linux_e2e.DIALOG_TITLE, alive=self.app.alive)
        self.wait_for_console("started creategcode", 1)
        # xdotool cannot type letters outside ASCII into wine; they come
        # through the clipboard, as a pasted name would.
        target = windows_path(self.path(NON_ASCII_FOLDER, NON_ASCII_NAME))
        clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "1"],
                                     stdin=subprocess.PIPE, env=self.display.env)
        clipboard.communicate(target.encode("utf-8"), timeout=10)
        self.display.key("End", "shift+Home", "BackSpace", "ctrl+v", "Return")
        self.wait_for_console("stopped creategcode", 1)
        self.assertEqual(self.read_bytes(NON_ASCII_FOLDER, NON_ASCII_NAME),
                         self.linux_gcode("--config", linux_e2e.SETTINGS).replace(b"\n", b"\r\n"))

        self.close_and_wait()
        self.assertEqual(self.app.lines()[3:], ["Configuration saved", "started creategcode",
                                                "stopped creategcode"])
        self.assertEqual(self.app.stderr(), "")

    def test_menu_shortcuts_open_and_save_settings_files(self):
        abs_settings = crlf(linux_e2e.settings_with(("speed_slow = 20.0", "speed_slow = 35.0")))
        self.open_window()
        with open(self.path("abs.cfg"), "wb") as f:
            f.write(abs_settings.encode("ascii"))

        # The system's open dialog, in the folder of the open file.
        self.display.key("ctrl+o")
        self.display.wait_for_window("Open settings", alive=self.app.alive)
        self.display.type_text("abs.cfg")
        self.display.key("Return")
        self.display.wait_for_title(self.window, "Zelvoth \u2014 abs.cfg")

        # Save as adds ".cfg" to a name without one.
        self.display.key("ctrl+shift+s")
        self.display.wait_for_window("Save settings as", alive=self.app.alive)
        self.display.key("End", "shift+Home", "BackSpace")  # the open file's name, offered
        self.display.type_text("petg")
        self.display.key("Return")
        self.display.wait_for_title(self.window, "Zelvoth \u2014 petg.cfg")
        self.assertEqual(self.read_bytes("petg.cfg"), abs_settings.encode("ascii"))

        self.close_and_wait()  # nothing changed: no question
        self.assertEqual(self.app.lines()[3:], ["Configuration loaded", "Configuration saved"])
        self.assertEqual(self.app.stderr(), "")

    def test_calibration_menu_refines_and_keeps_the_options(self):
        def settings(*sets):
            args = ["--config", "factory.cfg", "--print-config"]
            for setting in sets:
                args += ["--set", setting]
            return crlf(subprocess.run([PROGRAMS["linux_gcode"], *args], cwd=self.work,
                                       capture_output=True, text=True, check=True,
                                       timeout=60).stdout)

        with open(self.path("factory.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(linux_e2e.FACTORY_SETTINGS)
        # A kept height of 5 mm: K 0.05 on the factory wall.
        with open(self.path(linux_e2e.SETTINGS), "w", encoding="ascii", newline="") as f:
            f.write(settings("measured_height=5"))
        self.open_window()
        self.edit("ent_NozzleTemp", "210")  # waits until the form is drawn

        # Calibration > Refine, from the system's menu bar by its letters.
        self.display.key("alt+c")
        self.display.key("r")
        self.display.key("ctrl+s")
        self.wait_for_console("Configuration saved", 1)  # the start loaded the file
        refined = ("k_start=0.03", "k_end=0.07", "k_step=0.002")
        self.app.wait_for(lambda: self.read_bytes(linux_e2e.SETTINGS).decode("ascii")
                          == settings(*refined), "the refined settings")

        # Calibration > Acceleration..., then Help > Reading the print.
        self.display.key("alt+c")
        self.display.key("a")
        dialog = self.display.wait_for_window("Acceleration", alive=self.app.alive)
        # Keys typed before Tk has drawn the dialog, and so put the focus in
        # its field, may be lost under wine: wait for the field's white.
        self.app.wait_for(lambda: WHITE in self.display.colours(dialog, (0, 0, 300, 80)),
                          "the acceleration field drawn")
        self.display.type_text("300")
        self.display.key("Return")
        self.display.wait_until_gone("Acceleration")
        # Not reached at 300 mm/s2: the fast speed shows red.
        fast_speed = box("ent_FastSpeed", self.form_top)
        self.app.wait_for(lambda: linux_e2e.shows_red(self.display.colours(self.window, fast_speed)),
                          "the fast speed in red")
        self.display.key("alt+h")
        self.display.key("r")
        self.display.wait_for_window("Reading the print", alive=self.app.alive)
        self.display.key("Escape")
        self.display.wait_until_gone("Reading the print")

        # The acceleration is a change: closing asks, and Save keeps it.
        self.display.close_window(self.window)
        self.display.wait_for_window(linux_e2e.QUESTION_TITLE, alive=self.app.alive)
        self.display.key("Return")
        self.assertEqual(self.app.wait_for_exit(), 0)
        self.assertEqual(self.read_bytes(linux_e2e.SETTINGS).decode("ascii"),
                         settings(*refined, "acceleration=300"))
        self.assertEqual(self.app.stderr(), "")


class SmallHighResolutionScreen(WindowsTest):
    """At 144 dpi on a 1366 x 768 screen the window and Start and end
    G-code... open wholly on the screen, Windows' own title bars included.
    Wine's screen is the display of the whole session, which
    scripts/test-windows.sh starts at that size for this test; the
    resolution is the wine prefix's, set for this test only."""

    SIZE = (1366, 768)

    def set_dpi(self, dpi):
        key = r"HKCU\Control Panel\Desktop"
        if dpi is None:
            args = ["reg", "delete", key, "/v", "LogPixels", "/f"]
        else:
            args = ["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"]
        subprocess.run(["wine", *args], capture_output=True, timeout=60, check=dpi is not None)

    def assertInsideScreen(self, display, title):
        window = display.wait_for_window(title, alive=self.app.alive)
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            rect = _window_rect(display, window)
            if rect[0] >= 0 and rect[1] >= 0 and rect[2] <= self.SIZE[0] and rect[3] <= self.SIZE[1]:
                return window
            if time.monotonic() > deadline:
                self.fail("%s at %s on a %dx%d screen" % (title, rect, *self.SIZE))
            time.sleep(0.2)

    def test_window_and_start_and_end_gcode_fit_the_screen(self):
        display = self.display
        root = _window_rect(display, "root")
        if root[2:] != self.SIZE:
            self.skipTest("the session's screen is %dx%d" % root[2:])
        self.set_dpi(144)
        self.addCleanup(self.set_dpi, None)
        self.app = ZelvothProcess("wine", self.work, display.env, [PROGRAMS["zelvoth"]])
        self.addCleanup(self.app.stop)
        main = self.assertInsideScreen(display, linux_e2e.MAIN_TITLE)
        self.app.wait_for_lines(3)
        display.key("alt+c")
        display.key("s")
        self.assertInsideScreen(display, "Start and end G-code")
        display.key("Escape")
        display.wait_until_gone("Start and end G-code")
        display.close_window(main)
        self.assertEqual(self.app.wait_for_exit(), 0)


def _window_rect(display, window):
    """(left, top, right, bottom) of the X window ("root": the screen),
    which under wine without a window manager holds the title bar Windows
    draws."""
    where = ["-root"] if window == "root" else ["-id", str(window)]
    done = subprocess.run(["xwininfo", *where], env=display.env, capture_output=True,
                          text=True, timeout=30)
    info = dict(line.strip().split(":", 1) for line in done.stdout.splitlines() if ":" in line)
    x, y = int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"])
    return x, y, x + int(info["Width"]), y + int(info["Height"])


class StartFailure(WindowsTest):
    def test_settings_folder_in_the_way_shows_an_error_box(self):
        os.mkdir(self.path(linux_e2e.SETTINGS))
        app = ZelvothProcess("wine", self.work, self.display.env, [PROGRAMS["zelvoth"]])
        self.addCleanup(app.stop)
        # The reason goes to standard error and into Windows' own error box.
        app.wait_for_stderr(linux_e2e.SETTINGS)
        self.display.wait_for_window(linux_e2e.START_FAILURE_TITLE, alive=app.alive)
        self.assertIsNone(self.display.visible_window(linux_e2e.MAIN_TITLE))
        self.display.key("Return")
        self.assertEqual(app.wait_for_exit(), 1)
        self.assertRegex(app.stderr(), r"^zelvoth: cannot start: .*%s" % linux_e2e.SETTINGS)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zelvoth", required=True)
    parser.add_argument("--gcode", required=True)
    parser.add_argument("--linux-gcode", required=True)
    options, rest = parser.parse_known_args()
    PROGRAMS["zelvoth"] = os.path.abspath(options.zelvoth)
    PROGRAMS["gcode"] = os.path.abspath(options.gcode)
    PROGRAMS["linux_gcode"] = os.path.abspath(options.linux_gcode)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
