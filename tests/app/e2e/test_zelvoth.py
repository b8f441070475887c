"""End-to-end tests of the zelvoth program: each starts the real program in
an empty working directory on a private X display and uses it as a person
would, with clicks, keys, the real save dialog and the window's close.

Usage: test_zelvoth.py --zelvoth PROGRAM --gcode ZELVOTH_GCODE [unittest names...]
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from form_geometry import CONTENT_HEIGHT, box, centre  # noqa: E402
from x_display import XDisplay  # noqa: E402
from zelvoth_process import ZelvothProcess  # noqa: E402

PROGRAMS = {}

MAIN_TITLE = "Zelvoth"
DIALOG_TITLE = "Save the G-code"
QUESTION_TITLE = "Unsaved changes"
OFF_BED_TITLE = "Print beyond the bed"
# The keys that press each button of the unsaved-changes question: Return
# presses the focused button, at first "Save", and Tab moves on to the next.
QUESTION_KEYS = {"Save": ["Return"], "Don't save": ["Tab", "Return"], "Cancel": ["Escape"]}
START_FAILURE_TITLE = "Cannot start Zelvoth"
NOT_READ_TITLE = "Settings not read"
MENU_ENTRY = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir, os.pardir,
                          "packaging", "zelvoth.desktop")
SETTINGS = "Zelvoth.cfg"
FACTORY_GCODE_NAME = "KF_0.0-0.2-0.01_H210-B60.gcode"

FACTORY_SETTINGS = """[Config]
# slow speed for calibration pattern
speed_slow = 20.0
# fast speed for calibrtion pattern
speed_fast = 100.0
# start values for k-factor calibration
k_start = 0.0
# stop values for k-factor calibration
k_end = 0.2
# step values for k-factor calibration
k_step = 0.01
# number of layers printed with any specific k-factor
layers_per_k = 5
# z-offset
z_offset = 0.0
# (x, y) size of the pattern
size = (140.0, 70.0)
# (length, speed) for retractions
retract = (4.0, 30.0)
# (x, y, z) size of the bed
bed_size = (235.0, 235.0, 250.0)
# (hotend, bed) temperatures
temperature = (210, 60)
# fractions for pattern parts printed with slow and fast speeds
path_spd_fractions = (0.2, 0.6, 0.2)
# retract at layer change
retract_at_layer_change = True
# print test with two perimeters instead of one
double_perimeter = True
# adds autoleveling to start g-code
use_abl = False
# gcode to start abl
abl_type = G29
# firmware type
firmware = Marlin
# kinematics type
kinematics = Cartesian
# filament diameter in mm
def_fil_dia = 1.75
# line width
def_line_width = 0.4
# layer height
def_layer = 0.2
# default printing speed (first layer, etc.)
def_speed_print = 40.0
# defauld travel speed
def_speed_travel = 160.0
# part cooling fan speed (0-100%)
def_cooling = 50

"""

INJECTION_TEXTS = ["[exec touch pwned]", "$tcl_version", "{", "}", "\\"]


def shows_red(colours):
    """Whether `colours` hold the form's red: a pixel of full red with
    little else, as the smoothed edges of short texts may leave no pixel of
    pure red."""
    return any(r == 255 and g == b and g <= 40 for r, g, b in colours)


def settings_with(*replacements):
    """The factory settings text with whole lines replaced ("old", "new");
    a new line of None drops the line and the comment before it."""
    lines = FACTORY_SETTINGS.split("\n")
    for old, new in replacements:
        at = lines.index(old)
        if new is None:
            del lines[at - 1:at + 1]
        else:
            lines[at] = new
    return "\n".join(lines)


class ZelvothTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="zelvoth-e2e-")
        self.addCleanup(shutil.rmtree, self.root, True)
        self.work = os.path.join(self.root, "work")
        os.mkdir(self.work)
        self.display = XDisplay()
        self.addCleanup(self.display.close)

    # --- the working directory ---------------------------------------------

    def path(self, *names):
        return os.path.join(self.work, *names)

    def read_bytes(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def read(self, name):
        return self.read_bytes(name).decode("ascii")

    def write_settings(self, text):
        with open(self.path(SETTINGS), "w", encoding="ascii", newline="") as f:
            f.write(text)

    def assertNothingExecuted(self):
        self.assertEqual([n for n in os.listdir(self.work) if n.startswith("pwned")], [])
        self.assertEqual([n for n in os.listdir(self.root) if n.startswith("pwned")], [])

    def expected_gcode(self, *settings):
        args = [PROGRAMS["gcode"], "--config", SETTINGS, "--output", "-"]
        for setting in settings:
            args += ["--set", setting]
        done = subprocess.run(args, cwd=self.work, capture_output=True, check=True, timeout=60)
        return done.stdout.decode("ascii")

    # --- the program ----------------------------------------------------------

    def start(self, *args, env=None):
        self.app = ZelvothProcess(PROGRAMS["zelvoth"], self.work, env or self.display.env, args)
        self.addCleanup(self.app.stop)
        return self.app

    def wait_for_main_window(self):
        """Waits for the main window and its menu bar, below which the form
        begins `form_top` pixels down."""
        self.window = self.display.wait_for_window(MAIN_TITLE, alive=self.app.alive)
        self.form_top = self.display.form_top(self.window, CONTENT_HEIGHT)

    def documents_env(self, setting):
        """An environment with a home folder of its own, whose user-dirs.dirs
        sets XDG_DOCUMENTS_DIR to `setting`; returns it and the home folder."""
        home = os.path.join(self.root, "home")
        config = os.path.join(self.root, "config")
        os.makedirs(home)
        os.makedirs(config)
        with open(os.path.join(config, "user-dirs.dirs"), "w", encoding="utf-8") as f:
            f.write('XDG_DOCUMENTS_DIR="%s"\n' % setting)
        return dict(self.display.env, HOME=home, XDG_CONFIG_HOME=config), home

    def open_window(self):
        """Starts zelvoth and waits for its window and its start-up lines."""
        self.start()
        self.wait_for_main_window()
        return self.app.wait_for_lines(3)

    def assertStartupLines(self, lines, first, after=()):
        """The console of a start-up: `first` (None for a settings file that
        did not read whole), the two informational lines, then `after`."""
        if first is not None:
            self.assertEqual(lines[0], first)
            lines = lines[1:]
        self.assertRegex(lines[0], r"^C\+\+ runtime: \S")
        self.assertRegex(lines[1], r"^Tcl/Tk 8\.6\.\d+$")
        self.assertEqual(lines[2:], list(after))

    def open_window_on_lines_that_do_not_read(self, settings, *notes):
        """Starts zelvoth on the settings file `settings` (bytes), waits for
        the box that names its lines that do not read, each note also on
        standard error, dismisses it and checks that the file is as it was."""
        with open(self.path(SETTINGS), "wb") as f:
            f.write(settings)
        self.start()
        self.wait_for_main_window()
        self.display.wait_for_window(NOT_READ_TITLE, alive=self.app.alive)
        for note in notes:
            self.app.wait_for_stderr("%s: %s" % (SETTINGS, note))
        self.display.key("Return")
        self.display.wait_until_gone(NOT_READ_TITLE)
        self.assertStartupLines(self.app.wait_for_lines(2), None)
        self.assertEqual(self.read_bytes(SETTINGS), settings)

    def edit(self, member, text):
        self.display.replace_entry_text(self.window, centre(member, self.form_top), text)

    def press(self, member):
        self.display.click(self.window, *centre(member, self.form_top))

    def press_save(self):
        """Presses "Save configuration" and waits for its console line."""
        saved = self.app.lines().count("Configuration saved")
        self.press("btn_SaveConfig")
        self.app.wait_for(lambda: self.app.lines().count("Configuration saved") > saved,
                          "Configuration saved")

    def press_generate_and_wait_for_dialog(self):
        self.press("btn_Generate")
        return self.display.wait_for_window(DIALOG_TITLE, alive=self.app.alive)

    def save_in_dialog(self, typed_name=None):
        """Generates through the dialog, optionally typing a file name over
        the suggested one, and waits for the end of the command."""
        stopped = self.app.lines().count("stopped creategcode")
        dialog = self.press_generate_and_wait_for_dialog()
        self.display.wait_for_focus(dialog)
        if typed_name is not None:
            self.display.type_text(typed_name)
        self.display.press_until_gone(DIALOG_TITLE)
        self.app.wait_for(lambda: self.app.lines().count("stopped creategcode") > stopped,
                          "stopped creategcode")

    def answer_question(self, button):
        """Waits for the unsaved-changes question and presses `button`."""
        self.display.wait_for_window(QUESTION_TITLE, alive=self.app.alive)
        self.display.key(*QUESTION_KEYS[button])
        self.display.wait_until_gone(QUESTION_TITLE)

    def close_and_wait(self, answer=None):
        """Closes the window, answering the unsaved-changes question with
        `answer` when one is given, and waits for the program's end."""
        self.display.close_window(self.window)
        if answer is not None:
            self.answer_question(answer)
        self.assertEqual(self.app.wait_for_exit(), 0)

    def assertErrorBoxShownAndDismissed(self, title, cause):
        """The refusal's box is shown, and its cause is a plain note on
        standard error, with nothing there that reads like a crash."""
        box_window = self.display.wait_for_window(title, alive=self.app.alive)
        self.app.wait_for_stderr(cause)
        self.assertNotIn("Exception", self.app.stderr())
        self.assertNotEqual(box_window, self.window)
        self.display.press_until_gone(title)

    def shows_red(self, member):
        """Whether the widget shows text in the form's red."""
        return shows_red(self.display.colours(self.window, box(member, self.form_top)))


class StartUp(ZelvothTest):
    def test_first_start_writes_and_shows_the_factory_settings(self):
        lines = self.open_window()
        self.assertStartupLines(lines, "Configuration saved")
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)

        # The form holds exactly the factory values: saving it changes nothing.
        self.press_save()
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.close_and_wait()
        self.assertEqual(self.app.stderr(), "")

    def test_missing_key_is_named_and_the_file_kept_until_saved(self):
        self.open_window_on_lines_that_do_not_read(
            settings_with(("speed_slow = 20.0", "speed_slow = 25.0"),
                          ("def_cooling = 50", None)).encode("ascii"),
            "def_cooling: missing from [Config]; using 50")
        self.press_save()
        self.assertEqual(self.read(SETTINGS),
                         settings_with(("speed_slow = 20.0", "speed_slow = 25.0")))
        self.close_and_wait()

    def test_an_extra_that_does_not_read_is_told_in_a_box_and_kept(self):
        self.write_settings(FACTORY_SETTINGS + "[Extras]\nband_marks = ON\nmeasured_height = 4,5 mm\n")
        lines = self.open_window()
        self.assertStartupLines(lines, "Configuration loaded")
        self.display.wait_for_window("Settings kept as written", alive=self.app.alive)
        self.app.wait_for_stderr("line 53: measured_height: \"4,5 mm\" does not read")
        self.display.key("Return")
        self.display.wait_until_gone("Settings kept as written")
        self.press_save()
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS + "[Extras]\n"
                         "# marks on the wall that tell the k levels apart\nband_marks = True\n"
                         "# height in mm measured on the printed wall, which gives this "
                         "filament's k-factor\nmeasured_height = 4,5 mm\n\n")
        self.close_and_wait()

    def test_a_line_that_does_not_read_costs_only_its_setting(self):
        # A hand-kept Klipper printer with a 300 mm bed, PETG at 240/80.
        petg = [("bed_size = (235.0, 235.0, 250.0)", "bed_size = (300.0, 300.0, 300.0)"),
                ("temperature = (210, 60)", "temperature = (240, 80)"),
                ("firmware = Marlin", "firmware = Klipper"),
                ("def_layer = 0.2", "def_layer = 0.3")]
        extras = ("[Extras]\n# height in mm measured on the printed wall, which gives this "
                  "filament's k-factor\nmeasured_height = 9.0\n\n")
        self.open_window_on_lines_that_do_not_read(
            (settings_with(("speed_fast = 100.0", "speed_fast = 120 ; my fast"), *petg)
             + extras).encode("ascii"),
            'line 5: speed_fast: "120 ; my fast" is not a number; using 100.0')
        self.assertTrue(self.shows_red("ent_FastSpeed"))
        self.assertFalse(self.shows_red("ent_SlowSpeed"))

        # Every other setting of the file is in the form.
        self.press_save()
        self.assertEqual(self.read(SETTINGS), settings_with(*petg) + extras)
        self.close_and_wait()

    def test_bed_size_too_short_for_the_form_costs_only_the_bed(self):
        self.open_window_on_lines_that_do_not_read(
            settings_with(("speed_slow = 20.0", "speed_slow = 25.0"),
                          ("bed_size = (235.0, 235.0, 250.0)", "bed_size = (300.0, 300.0)"),
                          ("firmware = Marlin", "firmware = Klipperr")).encode("ascii"),
            'line 21: bed_size: "(300.0, 300.0)" holds 2 of the 3 numbers it needs; using '
            "(235.0, 235.0, 250.0)",
            'line 35: firmware: "Klipperr" is not one of Marlin, Klipper, RepRapFirmware; '
            "using Marlin")
        self.press_save()
        self.assertEqual(self.read(SETTINGS), settings_with(("speed_slow = 20.0", "speed_slow = 25.0")))
        self.close_and_wait()

    def test_a_byte_order_mark_is_passed_over_and_not_saved(self):
        klipper = settings_with(("firmware = Marlin", "firmware = klipper"))
        with open(self.path(SETTINGS), "wb") as f:
            f.write(b"\xef\xbb\xbf" + klipper.encode("ascii"))
        self.assertStartupLines(self.open_window(), "Configuration loaded")
        self.press_save()
        self.assertEqual(self.read(SETTINGS), settings_with(("firmware = Marlin", "firmware = Klipper")))
        self.close_and_wait()
        self.assertEqual(self.app.stderr(), "")

    def test_settings_folder_in_the_way_stops_before_any_window(self):
        os.mkdir(self.path(SETTINGS))
        self.start()
        # The reason goes to standard error and into an error box of its own.
        self.app.wait_for_stderr(SETTINGS)
        self.display.wait_for_window(START_FAILURE_TITLE, alive=self.app.alive)
        self.assertIsNone(self.display.visible_window(MAIN_TITLE))
        self.display.press_until_gone(START_FAILURE_TITLE)
        self.assertEqual(self.app.wait_for_exit(), 1)
        self.assertRegex(self.app.stderr(), r"^zelvoth: cannot start: .*%s" % SETTINGS)
        self.assertEqual(self.app.stdout(), "")
        self.assertTrue(os.path.isdir(self.path(SETTINGS)))

    def test_window_carries_the_menu_entrys_class_and_the_icon(self):
        with open(MENU_ENTRY, encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.open_window()
        self.assertEqual(self.display.window_class(self.window)[1], entry["StartupWMClass"])
        self.assertLessEqual({(16, 16), (32, 32), (48, 48), (128, 128)},
                             set(self.display.icon_sizes(self.window)))
        self.close_and_wait()

    def test_documents_option_works_in_the_documents_folder(self):
        env, home = self.documents_env("$HOME/My Papers")
        documents = os.path.join(home, "My Papers", "Zelvoth")
        self.start("--documents", env=env)
        self.wait_for_main_window()
        self.assertStartupLines(self.app.wait_for_lines(3), "Configuration saved")
        self.assertEqual(os.listdir(documents), [SETTINGS])
        self.save_in_dialog()  # the dialog opens in the documents folder
        self.assertEqual(sorted(os.listdir(documents)), [FACTORY_GCODE_NAME, SETTINGS])
        self.assertEqual(os.listdir(self.work), [])
        self.close_and_wait()

    def test_documents_folder_that_cannot_be_made_is_named_in_an_error_box(self):
        env, home = self.documents_env("$HOME/blocked")
        open(os.path.join(home, "blocked"), "w").close()
        self.start("--documents", env=env)
        self.display.wait_for_window(START_FAILURE_TITLE, alive=self.app.alive)
        self.display.press_until_gone(START_FAILURE_TITLE)
        self.assertEqual(self.app.wait_for_exit(), 1)
        self.assertIn('"%s"' % os.path.join(home, "blocked", "Zelvoth"), self.app.stderr())
        self.assertEqual(self.app.stdout(), "")
        self.assertEqual(os.listdir(self.work), [])
        self.assertIsNone(self.display.visible_window(MAIN_TITLE))

    def test_arguments_are_refused_but_the_options_and_one_settings_file(self):
        self.start("--help")
        self.assertEqual(self.app.wait_for_exit(), 0)
        self.assertTrue(self.app.stdout().startswith("Usage: zelvoth [--documents] [SETTINGS-FILE]\n"))
        self.assertEqual(self.app.stderr(), "")
        self.start("--version")
        self.assertEqual(self.app.wait_for_exit(), 0)
        self.assertRegex(self.app.stdout(), r"^zelvoth from Zelvoth v\d")
        for args, refused in ((("--bogus",), "--bogus"), (("a.cfg", "b.cfg"), "b.cfg")):
            self.start(*args)
            self.assertEqual(self.app.wait_for_exit(), 2)
            self.assertEqual(self.app.stdout(), "")
            self.assertEqual(self.app.stderr(),
                             'zelvoth: unexpected argument "%s"\nTry \'zelvoth --help\'.\n' % refused)
        self.assertEqual(os.listdir(self.work), [])
        self.assertIsNone(self.display.visible_window(MAIN_TITLE))

    def test_a_settings_file_on_the_command_line_is_opened(self):
        # Relative to where zelvoth starts, also when --documents moves it.
        env, home = self.documents_env("$HOME/Docs")
        with open(self.path("petg.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(settings_with(("speed_slow = 20.0", "speed_slow = 35.0")))
        self.start("--documents", "petg.cfg", env=env)
        self.window = self.display.wait_for_window(r"Zelvoth.*petg\.cfg", alive=self.app.alive)
        self.display.wait_for_title(self.window, "Zelvoth \u2014 petg.cfg")
        self.form_top = self.display.form_top(self.window, CONTENT_HEIGHT)
        self.app.wait_for(lambda: self.app.lines()[3:] == ["Configuration loaded"], "Configuration loaded")
        self.edit("ent_FastSpeed", "120")
        self.press_save()
        self.assertEqual(self.read("petg.cfg"),
                         settings_with(("speed_slow = 20.0", "speed_slow = 35.0"),
                                       ("speed_fast = 100.0", "speed_fast = 120.0")))
        self.assertEqual(os.listdir(os.path.join(home, "Docs", "Zelvoth")), [SETTINGS])
        self.close_and_wait()

        # One that does not read is reported as File > Open reports it; the
        # window goes on with the working directory's settings file.
        self.start("missing.cfg")
        self.wait_for_main_window()
        self.assertErrorBoxShownAndDismissed("Cannot open the settings", "missing.cfg")
        self.close_and_wait()


class Commands(ZelvothTest):
    def test_save_writes_the_edited_form(self):
        self.open_window()
        self.edit("ent_FastSpeed", "120")
        self.edit("ent_NozzleTemp", "215")
        self.press_save()
        self.assertEqual(self.read(SETTINGS),
                         settings_with(("speed_fast = 100.0", "speed_fast = 120.0"),
                                       ("temperature = (210, 60)", "temperature = (215, 60)")))
        self.close_and_wait()

    def test_save_and_generate_keep_the_extras_of_the_settings_file(self):
        extras = ("[Extras]\n"
                  "# printing acceleration in mm/s2 set at the start, 0 keeps the printer's own\n"
                  "acceleration = 1500.0\n"
                  "# start g-code in place of heating, homing and leveling; {bed} and {hotend} "
                  "become the temperatures\n"
                  "start_gcode = PRINT_START BED={bed}\n"
                  "    ; purge line\n"
                  "future_key = kept as read\n"
                  "\n")
        self.write_settings(FACTORY_SETTINGS + extras)
        lines = self.open_window()
        self.assertStartupLines(lines, "Configuration loaded")
        self.edit("ent_FastSpeed", "120")
        self.press_save()
        self.assertEqual(self.read(SETTINGS),
                         settings_with(("speed_fast = 100.0", "speed_fast = 120.0")) + extras)

        self.save_in_dialog()
        gcode = self.read(FACTORY_GCODE_NAME)
        self.assertEqual(gcode, self.expected_gcode())
        self.assertIn("\nPRINT_START BED=60\n; purge line\nM204 P1500 T1500\nG90\n", gcode)
        self.close_and_wait()
        self.assertEqual(self.app.stderr(), "")

    def test_closing_after_an_edit_and_not_saving_saves_nothing(self):
        self.open_window()
        self.edit("ent_FastSpeed", "120")
        self.close_and_wait("Don't save")
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.assertEqual(len(self.app.lines()), 3)

    def test_generate_writes_the_program_through_the_dialog(self):
        self.open_window()
        self.save_in_dialog()  # the suggested name, as offered
        self.assertEqual(self.read(FACTORY_GCODE_NAME), self.expected_gcode())

        self.edit("ent_StopK", "0.1")
        self.save_in_dialog("mine")  # typed over the suggestion, extension added
        self.assertEqual(self.read("mine.gcode"), self.expected_gcode("k_end=0.1"))

        self.assertEqual(self.app.lines()[3:], ["started creategcode", "stopped creategcode"] * 2)
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.close_and_wait("Don't save")  # generating saved nothing

    def test_cancelled_dialog_writes_nothing(self):
        self.open_window()
        self.press_generate_and_wait_for_dialog()
        self.display.key("Escape")
        self.display.wait_until_gone(DIALOG_TITLE)
        self.press_save()  # the window answers again
        self.assertEqual(self.app.lines()[3:], ["started creategcode", "Configuration saved"])
        self.assertEqual(sorted(os.listdir(self.work)), [SETTINGS])
        self.close_and_wait()

    def test_unreadable_number_stops_generate_and_the_window_carries_on(self):
        self.open_window()
        self.edit("ent_SlowSpeed", ".")
        self.press("btn_Generate")
        self.assertErrorBoxShownAndDismissed("Cannot generate the G-code",
                                             'Nothing written: Slow speed: "." is not a number')
        self.assertIsNone(self.display.visible_window(DIALOG_TITLE))
        self.assertEqual(len(self.app.lines()), 3)

        self.edit("ent_SlowSpeed", "30")
        self.press_save()
        self.assertEqual(self.read(SETTINGS), settings_with(("speed_slow = 20.0", "speed_slow = 30.0")))
        self.assertEqual(sorted(os.listdir(self.work)), [SETTINGS])
        self.close_and_wait()

    def test_a_print_beyond_the_bed_is_written_only_on_yes(self):
        self.open_window()
        self.edit("ent_PatternXsize", "228")
        self.press_save()
        # No has the focus: Return, like Escape, writes nothing and opens no save dialog.
        for keys in (["Escape"], ["Return"]):
            self.press("btn_Generate")
            self.display.wait_for_window(OFF_BED_TITLE, alive=self.app.alive)
            self.display.key(*keys)
            self.display.wait_until_gone(OFF_BED_TITLE)
            self.press_save()  # the window answers again
        self.assertIsNone(self.display.visible_window(DIALOG_TITLE))
        self.assertEqual(sorted(os.listdir(self.work)), [SETTINGS])

        self.press("btn_Generate")
        self.display.wait_for_window(OFF_BED_TITLE, alive=self.app.alive)
        self.display.key("Tab", "Return")  # Yes
        self.display.wait_until_gone(OFF_BED_TITLE)
        self.display.wait_for_window(DIALOG_TITLE, alive=self.app.alive)
        self.display.key("Return")
        self.app.wait_for(lambda: "stopped creategcode" in self.app.lines(), "stopped creategcode")
        done = subprocess.run([PROGRAMS["gcode"], "--config", SETTINGS, "--allow-off-bed", "--output", "-"],
                              cwd=self.work, capture_output=True, check=True, timeout=60)
        self.assertEqual(self.read(FACTORY_GCODE_NAME), done.stdout.decode("ascii"))
        self.assertEqual(self.app.lines()[3:], ["Configuration saved"] + ["started creategcode", "Configuration saved"] * 2
                         + ["started creategcode", "stopped creategcode"])
        self.close_and_wait()

    def test_closing_the_window_while_the_save_dialog_is_open_ends_cleanly(self):
        self.open_window()
        self.press_generate_and_wait_for_dialog()
        self.display.close_window(self.window)
        self.assertEqual(self.app.wait_for_exit(), 0)
        self.assertEqual(self.app.stderr(), "")
        self.assertEqual(self.app.lines()[3:], ["started creategcode"])
        self.assertEqual(sorted(os.listdir(self.work)), [SETTINGS])
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)


class Faults(ZelvothTest):
    """What a person sees when a command fails: the report on standard
    error is for developers, the window itself shows where the fault is."""

    def test_unreadable_field_is_focused_selected_and_red_until_edited(self):
        self.open_window()
        # "+" is the start of a number that the key filter lets through.
        cases = [("btn_Generate", "Cannot generate the G-code", "ent_SlowSpeed",
                  'Nothing written: Slow speed: "+" is not a number',
                  "speed_slow = 20.0", "speed_slow = 30.0"),
                 ("btn_SaveConfig", "Cannot save the configuration", "ent_StopK",
                  'Nothing saved: To K: "+" is not a number', "k_end = 0.2", "k_end = 30.0")]
        for button, title, field, cause, old, new in cases:
            with self.subTest(button=button, field=field):
                self.edit(field, "+")
                self.assertFalse(self.shows_red(field))
                self.press(button)
                # A message box, then the field marked for typing over.
                self.assertErrorBoxShownAndDismissed(title, cause)
                self.app.wait_for(lambda: self.shows_red(field), "the field in red")
                self.assertIsNone(self.display.visible_window(DIALOG_TITLE))

                # Typed without a click: the field has the focus, and its
                # whole text is selected, so the keys replace it.
                self.display.type_text("30")
                self.app.wait_for(lambda: not self.shows_red(field), "the red to go")
                self.press_save()
                self.assertEqual(self.read(SETTINGS), settings_with((old, new)))
                self.edit(field, "0.2" if field == "ent_StopK" else "20")
        self.assertEqual(self.app.lines()[3:], ["Configuration saved"] * 2)
        self.close_and_wait("Don't save")

    def test_program_that_cannot_be_built_opens_an_error_box(self):
        self.open_window()
        self.edit("ent_LayersPerK", "1000000000")
        self.press("btn_Generate")
        self.assertErrorBoxShownAndDismissed("Cannot generate the G-code",
                                             "more than the limit of 50000000")
        self.assertEqual(sorted(os.listdir(self.work)), [SETTINGS])

        # The window answers again.
        self.edit("ent_LayersPerK", "5")
        self.save_in_dialog()
        self.assertEqual(self.read(FACTORY_GCODE_NAME), self.expected_gcode())
        self.close_and_wait()

    def test_settings_file_that_cannot_be_written_opens_an_error_box(self):
        self.open_window()
        os.remove(self.path(SETTINGS))
        os.mkdir(self.path(SETTINGS))
        self.press("btn_SaveConfig")
        self.assertErrorBoxShownAndDismissed("Cannot save the configuration", SETTINGS)
        self.assertEqual(self.app.lines()[3:], [])

        os.rmdir(self.path(SETTINGS))
        self.press_save()
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.close_and_wait()


class SettingsFiles(ZelvothTest):
    """One settings file per filament: the File menu and its shortcuts, the
    title that names the open file, and the question before unsaved
    changes would be lost."""

    def open_in_dialog(self, name):
        """Ctrl+O, then `name` typed into the open dialog."""
        self.display.key("ctrl+o")
        dialog = self.display.wait_for_window("Open settings", alive=self.app.alive)
        self.display.wait_for_focus(dialog)
        self.display.type_text(name)
        self.display.key("Return")
        self.display.wait_until_gone("Open settings")

    def test_save_as_names_the_file_and_closing_asks_before_edits_are_lost(self):
        self.open_window()
        self.edit("ent_FastSpeed", "120")

        # File > Save settings as..., chosen from the menu bar above the
        # form by its underlined letter; ".cfg" is added to the typed name.
        self.display.key("alt+f")
        self.display.key("a")
        self.display.wait_for_window("Save settings as", alive=self.app.alive)
        self.display.type_text("petg")
        self.display.key("Return")
        self.app.wait_for(lambda: self.app.lines()[3:] == ["Configuration saved"],
                          "Configuration saved")
        petg = settings_with(("speed_fast = 100.0", "speed_fast = 120.0"))
        self.assertEqual(self.read("petg.cfg"), petg)
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.display.wait_for_title(self.window, "Zelvoth \u2014 petg.cfg")

        # Saved: closing would ask nothing. After an edit it asks, and
        # Cancel keeps the window with the edit.
        self.edit("ent_NozzleTemp", "240")
        self.display.close_window(self.window)
        self.answer_question("Cancel")
        self.assertTrue(self.app.alive())
        self.assertEqual(self.read("petg.cfg"), petg)

        # Ctrl+Q asks again; Save writes the open file, then the window goes.
        self.display.key("ctrl+q")
        self.answer_question("Save")
        self.assertEqual(self.app.wait_for_exit(), 0)
        self.assertEqual(self.read("petg.cfg"),
                         settings_with(("speed_fast = 100.0", "speed_fast = 120.0"),
                                       ("temperature = (210, 60)", "temperature = (240, 60)")))
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.assertEqual(self.app.lines()[3:], ["Configuration saved"] * 2)
        self.assertEqual(self.app.stderr(), "")

    def test_open_fills_the_form_and_a_broken_file_changes_nothing(self):
        abs_settings = settings_with(("speed_slow = 20.0", "speed_slow = 35.0"),
                                     ("bed_size = (235.0, 235.0, 250.0)", "bed_size = (300.0, 300.0, 400.0)"))
        with open(self.path("abs.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(abs_settings)
        with open(self.path("broken.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(settings_with(("k_step = 0.01", "k_step 0.01")))
        self.open_window()
        self.edit("ent_FastSpeed", "120")

        # A file whose structure does not read: an error naming it and its
        # line, and neither the form nor the open file changes.
        self.open_in_dialog("broken.cfg")
        self.assertErrorBoxShownAndDismissed("Cannot open the settings",
                                             "broken.cfg\": line 11: a key line needs")
        self.display.key("ctrl+s")
        self.app.wait_for(lambda: self.app.lines()[3:] == ["Configuration saved"],
                          "Configuration saved")
        self.assertEqual(self.read(SETTINGS), settings_with(("speed_fast = 100.0", "speed_fast = 120.0")))
        self.assertEqual(self.display.title(self.window), MAIN_TITLE)

        # A good one fills the form, which then belongs to it: Ctrl+S saves
        # it there unchanged, and closing asks nothing.
        self.open_in_dialog("abs.cfg")
        self.display.wait_for_title(self.window, "Zelvoth \u2014 abs.cfg")
        self.display.key("ctrl+s")
        self.app.wait_for(lambda: self.app.lines()[3:] == ["Configuration saved", "Configuration loaded",
                                                           "Configuration saved"],
                          "the second Configuration saved")
        self.assertEqual(self.read("abs.cfg"), abs_settings)
        self.assertEqual(self.read(SETTINGS), settings_with(("speed_fast = 100.0", "speed_fast = 120.0")))
        self.close_and_wait()

    def test_import_from_slicer_fills_the_form_once_applied(self):
        # The block PrusaSlicer 2.5 ends its G-code with (real output is
        # imported in the command-line tests).
        with open(self.path("cube.gcode"), "w", encoding="ascii", newline="") as f:
            f.write("; generated by PrusaSlicer 2.5.0 on 2026-12-17 at 18:35:42 UTC\nG1 X1\n"
                    "; prusaslicer_config = begin\n"
                    "; bed_shape = 0x0,250x0,250x210,0x210\n; max_print_height = 220\n"
                    "; first_layer_temperature = 220\n; first_layer_bed_temperature = 65\n"
                    "; gcode_flavor = klipper\n; layer_height = 0.3\n"
                    "; prusaslicer_config = end\n")
        self.open_window()

        def choose_file(name):
            self.display.key("alt+f")
            self.display.key("i")
            self.display.wait_for_window("Import from slicer", alive=self.app.alive)
            self.display.type_text(name)
            self.display.key("Return")
            self.display.wait_until_gone("Import from slicer")

        def import_file():
            choose_file("cube.gcode")
            self.display.wait_for_window("Settings from the slicer", alive=self.app.alive)

        # A file without a slicer's settings is named in an error box.
        with open(self.path("plain.gcode"), "w", encoding="ascii", newline="") as f:
            f.write("G28\nG1 X10\n")
        choose_file("plain.gcode")
        self.assertErrorBoxShownAndDismissed("Cannot import from the slicer",
                                             "plain.gcode\" holds no slicer settings")

        # Cancel changes nothing: closing asks nothing.
        import_file()
        self.display.key("Escape")
        self.display.wait_until_gone("Settings from the slicer")
        self.press_save()
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)

        # Apply fills the form, an unsaved change until saved.
        import_file()
        self.display.key("Return")
        self.display.wait_until_gone("Settings from the slicer")
        self.close_and_wait("Save")
        self.assertEqual(self.read(SETTINGS), settings_with(
            ("bed_size = (235.0, 235.0, 250.0)", "bed_size = (250.0, 210.0, 220.0)"),
            ("temperature = (210, 60)", "temperature = (220, 65)"),
            ("firmware = Marlin", "firmware = Klipper"),
            ("def_layer = 0.2", "def_layer = 0.3")))

    def test_open_names_a_line_that_does_not_read_and_takes_the_rest(self):
        stepped = settings_with(("speed_slow = 20.0", "speed_slow = 35.0"),
                                ("k_step = 0.01", "k_step = 0.02 ; step"))
        with open(self.path("stepped.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(stepped)
        self.open_window()
        self.open_in_dialog("stepped.cfg")
        self.display.wait_for_window(NOT_READ_TITLE, alive=self.app.alive)
        self.app.wait_for_stderr('stepped.cfg: line 11: k_step: "0.02 ; step" is not a number; '
                                 "using 0.01")
        self.display.key("Return")
        self.display.wait_until_gone(NOT_READ_TITLE)
        self.display.wait_for_title(self.window, "Zelvoth \u2014 stepped.cfg")
        self.assertTrue(self.shows_red("ent_StepK"))
        self.assertEqual(self.read("stepped.cfg"), stepped)

        self.display.key("ctrl+s")
        self.app.wait_for(lambda: self.app.lines()[3:] == ["Configuration saved"],
                          "Configuration saved")
        self.assertEqual(self.read("stepped.cfg"), settings_with(("speed_slow = 20.0", "speed_slow = 35.0")))
        self.close_and_wait()

    def test_open_tells_of_an_extra_that_does_not_read_and_save_keeps_its_line(self):
        kept = FACTORY_SETTINGS + "[Extras]\nacceleration = fast\n"
        with open(self.path("fast.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(kept)
        self.open_window()
        self.open_in_dialog("fast.cfg")
        box_window = self.display.wait_for_window("Settings kept as written", alive=self.app.alive)
        self.assertNotEqual(box_window, self.window)
        self.app.wait_for_stderr("fast.cfg: [Extras] line 52: acceleration: \"fast\" does not read")
        self.display.key("Return")
        self.display.wait_until_gone("Settings kept as written")
        self.display.wait_for_title(self.window, "Zelvoth \u2014 fast.cfg")

        # The form holds nothing unsaved; a save writes the line back as it was.
        self.display.key("ctrl+s")
        self.app.wait_for(lambda: self.app.lines()[3:] == ["Configuration loaded",
                                                           "Configuration saved"],
                          "Configuration saved")
        self.assertEqual(self.read("fast.cfg"),
                         FACTORY_SETTINGS + "[Extras]\n# printing acceleration in mm/s2 set at the "
                         "start, 0 keeps the printer's own\nacceleration = fast\n\n")
        self.close_and_wait()

    def test_opening_another_file_asks_first_and_save_as_starts_in_its_folder(self):
        os.mkdir(self.path("filaments"))
        abs_settings = settings_with(("speed_slow = 20.0", "speed_slow = 35.0"))
        with open(self.path("filaments", "abs.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(abs_settings)
        self.open_window()
        self.edit("ent_FastSpeed", "120")
        self.open_in_dialog("filaments/abs.cfg")
        self.answer_question("Don't save")
        self.display.wait_for_title(self.window, "Zelvoth \u2014 abs.cfg")
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)

        # Ctrl+Shift+S starts in the folder of the open file.
        self.display.key("ctrl+shift+s")
        self.display.wait_for_window("Save settings as", alive=self.app.alive)
        self.display.type_text("abs-copy")
        self.display.key("Return")
        self.display.wait_for_title(self.window, "Zelvoth \u2014 abs-copy.cfg")
        self.assertEqual(self.read(os.path.join("filaments", "abs-copy.cfg")), abs_settings)
        self.close_and_wait()
        self.assertEqual(self.app.lines()[3:], ["Configuration loaded", "Configuration saved"])


class Workbench(ZelvothTest):
    """The Calibration and Help menus, and the measured height kept with
    the settings as the filament's result."""

    def expected_settings(self, *settings):
        """The factory settings file with `settings` ("key=value") set."""
        args = [PROGRAMS["gcode"], "--config", "factory.cfg", "--print-config"]
        for setting in settings:
            args += ["--set", setting]
        with open(self.path("factory.cfg"), "w", encoding="ascii", newline="") as f:
            f.write(FACTORY_SETTINGS)
        done = subprocess.run(args, cwd=self.work, capture_output=True, check=True, timeout=60)
        os.remove(self.path("factory.cfg"))
        return done.stdout.decode("ascii")

    def save_with_ctrl_s(self):
        saved = self.app.lines().count("Configuration saved")
        self.display.key("ctrl+s")
        self.app.wait_for(lambda: self.app.lines().count("Configuration saved") > saved,
                          "Configuration saved")

    def calibration(self, letter):
        """Chooses an entry of the Calibration menu by its underlined letter."""
        self.display.key("alt+c")
        self.display.key(letter)

    def test_kept_height_fills_the_calculator_and_refine_narrows_the_series(self):
        # 5 mm on the factory wall is level 6, K 0.05.
        self.write_settings(self.expected_settings("measured_height=5"))
        self.open_window()
        self.calibration("r")
        # The new series replaces the old one's K fields; the height of the
        # coarser print goes, and with it the kept result.
        self.save_with_ctrl_s()
        self.assertEqual(self.read(SETTINGS),
                         self.expected_settings("k_start=0.03", "k_end=0.07", "k_step=0.002"))

        # With no height there is no K to refine around: an error box says so.
        self.calibration("r")
        self.assertErrorBoxShownAndDismissed("Cannot refine the K-factor series",
                                             "type the height you measured")
        self.close_and_wait()
        self.assertEqual(self.read(SETTINGS),
                         self.expected_settings("k_start=0.03", "k_end=0.07", "k_step=0.002"))

    def test_put_k_writes_the_calculated_k_into_the_chosen_file_once_shown(self):
        # 5 mm on the factory wall is level 6, K 0.05.
        self.write_settings(self.expected_settings("measured_height=5"))
        with open(self.path("config.g"), "w", encoding="ascii", newline="") as f:
            f.write("M92 X80\nM572 D0 S0.02 ; pressure advance\n")
        self.open_window()

        def put_k_into(name):
            self.calibration("p")
            self.display.wait_for_window("Put K into", alive=self.app.alive)
            self.display.type_text(name)
            self.display.key("Return")
            self.display.wait_until_gone("Put K into")

        # Cancel at the change writes nothing.
        put_k_into("config.g")
        self.display.wait_for_window("Write K into the file", alive=self.app.alive)
        self.display.key("Escape")
        self.display.wait_until_gone("Write K into the file")
        self.assertEqual(self.read("config.g"), "M92 X80\nM572 D0 S0.02 ; pressure advance\n")

        # OK writes it, the file before kept beside it.
        put_k_into("config.g")
        self.display.wait_for_window("Write K into the file", alive=self.app.alive)
        self.display.key("Return")
        # The backup is written before the file itself: wait for the file.
        written = "M92 X80\nM572 D0 S0.05 ; pressure advance\n"
        self.app.wait_for(lambda: self.read("config.g") == written, "K written into config.g")
        self.assertEqual(self.read("config.g.bak"), "M92 X80\nM572 D0 S0.02 ; pressure advance\n")

        # A file of no known kind is refused in an error box.
        with open(self.path("notes.txt"), "w", encoding="ascii", newline="") as f:
            f.write("hello\n")
        put_k_into("notes.txt")
        self.assertErrorBoxShownAndDismissed("Cannot put K into the file", "notes.txt")

        # The settings keep the last file K went into.
        self.save_with_ctrl_s()
        self.assertEqual(self.read(SETTINGS), self.expected_settings(
            "measured_height=5", "k_file=" + self.path("config.g")))
        self.close_and_wait()
        self.assertEqual(self.app.stderr().count("Traceback"), 0)

    def test_calibration_options_are_checked_kept_and_counted_as_changes(self):
        self.open_window()
        self.edit("ent_Hmeasured", "7.5")
        self.calibration("b")

        # A value that does not read is named in the dialog, which stays.
        self.calibration("a")
        self.display.wait_for_window("Acceleration", alive=self.app.alive)
        self.display.key("End", "shift+Home", "BackSpace")
        self.display.type_text("fast")
        self.display.key("Return")
        self.assertIsNotNone(self.display.visible_window("Acceleration"))
        self.display.key("End", "shift+Home", "BackSpace")
        self.display.type_text("300")
        self.display.key("Return")
        self.display.wait_until_gone("Acceleration")
        # 300 mm/s2 does not take the factory pattern's 28 mm stretches up
        # to 100 mm/s: the fast speed shows red, as a pattern that does not fit.
        self.app.wait_for(lambda: self.shows_red("ent_FastSpeed"), "the fast speed in red")

        # Unsaved: closing asks, and Save keeps all of it in [Extras].
        self.close_and_wait("Save")
        self.assertEqual(self.read(SETTINGS),
                         self.expected_settings("band_marks=True", "acceleration=300",
                                                "measured_height=7.5"))
        self.assertEqual(self.app.stderr(), "")

    def test_reading_the_print_and_the_printable_preview(self):
        self.open_window()
        self.display.key("alt+h")
        self.display.key("r")
        self.display.wait_for_window("Reading the print", alive=self.app.alive)
        self.display.key("Escape")
        self.display.wait_until_gone("Reading the print")

        self.display.key("alt+f")
        self.display.key("p")
        self.display.wait_for_window("Save printable preview", alive=self.app.alive)
        self.display.key("Return")
        self.display.wait_until_gone("Save printable preview")
        # PDF pages first, on the locale's paper as zelvoth-gcode takes it.
        self.app.wait_for(lambda: os.path.exists(self.path("Zelvoth preview.pdf")), "the preview")
        subprocess.run([PROGRAMS["gcode"], "--config", SETTINGS, "--preview", "expected.pdf"],
                       cwd=self.work, capture_output=True, check=True, timeout=60)
        self.assertEqual(self.read_bytes("Zelvoth preview.pdf"), self.read_bytes("expected.pdf"))
        self.close_and_wait()  # neither counts as a change
        self.assertEqual(self.app.stderr(), "")


class TclInjection(ZelvothTest):
    def test_typed_texts_never_reach_the_form(self):
        """The key filter of every entry refuses each key of the texts: the
        fields stay empty, which Save writes as 0 and no height."""
        self.open_window()
        for text in INJECTION_TEXTS:
            self.edit("ent_SlowSpeed", text)
            self.edit("ent_PatternXsize", text)  # watched by a live check
            self.edit("ent_Hmeasured", text)     # the K calculator
        self.press_save()
        self.assertEqual(self.read(SETTINGS), settings_with(("speed_slow = 20.0", "speed_slow = 0.0"),
                                                            ("size = (140.0, 70.0)", "size = (0.0, 70.0)")))
        self.assertNothingExecuted()
        self.close_and_wait()
        self.assertEqual(self.app.stderr(), "")

    def test_texts_in_the_settings_file_are_data(self):
        # The choices do not read, and the box that names them shows them.
        self.open_window_on_lines_that_do_not_read(
            ("[exec touch pwned]\nnote = [exec touch pwned]\n\n" + settings_with(
                ("abl_type = G29", "abl_type = [exec touch pwned]"),
                ("firmware = Marlin", "firmware = $tcl_version"),
                ("kinematics = Cartesian", "kinematics = {"),
                ("use_abl = False", "use_abl = } \\"))).encode("ascii"),
            'line 36: abl_type: "[exec touch pwned]" is not one of G29, M83; using G29',
            'line 38: firmware: "$tcl_version" is not one of Marlin, Klipper, RepRapFirmware; '
            "using Marlin",
            'line 40: kinematics: "{" is not one of Cartesian, Delta; using Cartesian')
        self.press_save()
        self.assertEqual(self.read(SETTINGS), FACTORY_SETTINGS)
        self.assertNothingExecuted()
        self.close_and_wait()

    def test_chosen_path_is_used_as_given(self):
        self.open_window()
        name = "a [exec touch pwned2] $x {b}"
        self.save_in_dialog(name)
        self.assertEqual(self.read(name + ".gcode"), self.expected_gcode())
        self.assertNothingExecuted()
        self.close_and_wait()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zelvoth", required=True)
    parser.add_argument("--gcode", required=True)
    options, rest = parser.parse_known_args()
    PROGRAMS["zelvoth"] = os.path.abspath(options.zelvoth)
    PROGRAMS["gcode"] = os.path.abspath(options.gcode)
    unittest.main(argv=[sys.argv[0], *rest], verbosity=2)


if __name__ == "__main__":
    main()
