#!/usr/bin/env python3
"""Random settings records through zelvoth-gcode and Klipper's host software.

Usage: random_settings.py ZELVOTH_GCODE KLIPPER_DIR

Makes random settings files from a fixed seed, with firmware Klipper: a
few settings each changed from the factory record, sane or extreme (0, -0, +-inf, nan, 1e308, 5e-324,
1e-05, 1e16, negatives), and random extras (acceleration, band marks,
PRINT_START and PRINT_END texts, square_corner_velocity,
minimum_cruise_ratio). Each record must either be refused by zelvoth-gcode
(non-zero exit, a message naming a setting, no file left) or make a program
that Klipper runs clean on a printer made to fit the record: its bed
(round for Delta), speeds, acceleration, corner velocity and cruise ratio,
temperatures, retraction, and a nozzle as wide as the line.

ZELVOTH_RANDOM_RECORDS sets the number of records (40), ZELVOTH_RANDOM_SEED
the seed. Exits 77 (skipped) when KLIPPER_DIR or what klippy needs is
missing.
"""
import concurrent.futures
import math
import os
import random
import re
import subprocess
import sys
import tempfile

from klipper_runs import programs_from_arguments

RECORDS = int(os.environ.get("ZELVOTH_RANDOM_RECORDS", "40"))
SEED = int(os.environ.get("ZELVOTH_RANDOM_SEED", "2718"))
KLIPPER_TIMEOUT = 300  # seconds for one run; the programs here take a few

EXTREMES = ["0", "-0", "inf", "-inf", "nan", "1e308", "5e-324", "1e-05", "1e16"]


def real(low, high):
    """A sane value between low and high, or an extreme or negative one."""
    def pick(rng):
        roll = rng.random()
        if roll < 0.25:
            return rng.choice(EXTREMES)
        if roll < 0.35:
            return "%g" % -rng.uniform(low, high)
        return "%g" % rng.uniform(low, high)
    return pick


def integer(low, high, extremes):
    def pick(rng):
        return str(rng.choice(extremes)) if rng.random() < 0.25 else str(rng.randint(low, high))
    return pick


def items(*picks):
    def pick(rng):
        return "(" + ", ".join(p(rng) for p in picks) + ")"
    return pick


def choice(*values):
    return lambda rng: rng.choice(values)


# The settings a record may change, each with what it may take. The K
# series and the layers keep programs short enough to run through Klipper
# in a few seconds: 1e-05 or 5e-324 as k_step make a program of millions of
# lines (or one refused as too long), so k_step takes the other extremes.
SETTINGS = {
    "speed_slow": real(5, 60),
    "speed_fast": real(40, 250),
    "k_start": real(0, 0.1),
    "k_end": real(0.05, 0.3),
    "k_step": lambda rng: (rng.choice(["0", "-0", "inf", "-inf", "nan", "1e308", "1e16", "-0.01"])
                           if rng.random() < 0.25 else "%g" % rng.uniform(0.01, 0.1)),
    "layers_per_k": integer(1, 8, [0, -1, 1000000000]),
    "z_offset": real(-0.1, 0.3),
    "size": items(real(20, 200), real(20, 200)),
    "retract": items(real(0, 8), real(10, 60)),
    "bed_size": items(real(120, 300), real(120, 300), real(20, 300)),
    "temperature": items(integer(0, 260, [-1, -300]), integer(0, 110, [-1, -60])),
    "path_spd_fractions": items(real(0, 0.4), real(0, 0.8), real(0, 0.4)),
    "retract_at_layer_change": choice("True", "False"),
    "double_perimeter": choice("True", "False"),
    "kinematics": choice("Cartesian", "Cartesian", "Delta"),
    "def_fil_dia": real(1.5, 3),
    "def_line_width": real(0.3, 0.8),
    "def_layer": real(0.1, 0.35),
    "def_speed_print": real(10, 80),
    "def_speed_travel": real(50, 300),
    "def_cooling": integer(0, 100, [-1, 101]),
    "acceleration": real(200, 6000),
    "square_corner_velocity": real(1, 10),
    "minimum_cruise_ratio": real(0, 0.9),
}

# Texts and switches a record adds whole.
EXTRAS = [
    ("band_marks", "True"),
    ("start_gcode", "PRINT_START BED={bed} EXTRUDER={hotend}"),
    ("end_gcode", "PRINT_END"),
    ("use_abl", "True"),
]
# The settings of the [Extras] section; the others are in [Config].
EXTRA_KEYS = {"band_marks", "acceleration", "start_gcode", "end_gcode",
              "square_corner_velocity", "minimum_cruise_ratio"}


def random_record(rng):
    """The settings one record changes, {key: text as in the file}, with
    firmware Klipper."""
    record = {"firmware": "Klipper"}
    for key in rng.sample(sorted(SETTINGS), rng.randint(1, 4)):
        record[key] = SETTINGS[key](rng)
    for key, value in EXTRAS:
        if rng.random() < 0.3:
            record[key] = value
    return record


def record_text(factory, record):
    """The settings file of `record`: the factory file with its values."""
    lines = []
    for line in factory.splitlines():
        key = line.split(" = ", 1)[0]
        lines.append("%s = %s" % (key, record[key]) if " = " in line and key in record else line)
    extras = ["%s = %s" % (key, value) for key, value in record.items() if key in EXTRA_KEYS]
    return "\n".join(lines + ["", "[Extras]"] + extras) + "\n"


def record_line(record):
    return "; ".join("%s = %s" % item for item in record.items())


def settings_of(zelvoth, folder):
    """The whole record of Zelvoth.cfg as zelvoth-gcode uses it: an extra it
    warns about is printed as written, and replaced by the value the warning
    says it uses."""
    done = subprocess.run([zelvoth, "--print-config"], cwd=folder, capture_output=True,
                          text=True, check=True)
    values = {}
    for line in done.stdout.splitlines():
        if " = " in line and not line.startswith("#"):
            key, value = line.split(" = ", 1)
            values[key] = value
    for key, value in re.findall(r"\] line \d+: (\w+): .*?; using ([^;]+);", done.stderr):
        values[key] = value
    return values


def numbers(text, count):
    """The first `count` items of a tuple as read back; a written record has
    them all."""
    return [float(item) for item in text.strip("()").split(",") if item.strip()][:count]


def printer_file(values, path, klipper):
    """A printer made to fit the record of `values`, written to `path`."""
    # A Delta's record needs no bed_size item: the printer then has the
    # factory's bed.
    bed = numbers(values["bed_size"], 3)
    bed += [235.0, 235.0, 250.0][len(bed):]
    hot, bed_temperature = numbers(values["temperature"], 2)
    length, retract_speed = numbers(values["retract"], 2)
    speeds = [float(values[key]) for key in ("speed_slow", "speed_fast", "def_speed_print",
                                              "def_speed_travel")] + [retract_speed]
    acceleration = float(values.get("acceleration", "0"))
    lines = ["[include %s]" % os.path.join(klipper, "printers", "common.inc"), "",
             "[extruder]",
             "nozzle_diameter: %r" % float(values["def_line_width"]),
             "filament_diameter: %r" % float(values["def_fil_dia"]),
             "max_extrude_only_distance: %r" % max(50.0, 2 * length),
             "max_extrude_only_velocity: %r" % max(speeds[-1], 1.0),
             "max_temp: %r" % max(250.0, hot + 10), "",
             "[heater_bed]",
             "max_temp: %r" % max(130.0, bed_temperature + 10), ""]
    printer = ["[printer]",
               "max_velocity: %r" % max(speeds + [300.0]),
               "max_accel: %r" % max(acceleration, 3000.0),
               "square_corner_velocity: %r" % float(values.get("square_corner_velocity", "5")),
               "minimum_cruise_ratio: %r" % float(values.get("minimum_cruise_ratio", "0.5"))]
    if values["use_abl"] == "True":
        # A printer that levels its bed, by Klipper's own command.
        lines += ["[gcode_macro BED_MESH_CALIBRATE]", "gcode:", "  M400", ""]
    if values["kinematics"] == "Delta":
        radius = bed[0] / 2
        delta_radius = max(150.0, 1.3 * radius)
        arm = 2 * delta_radius
        # Klipper narrows a Delta's reach above the height where the arms can
        # no longer hold the carriages' full spread: that height is bed Z.
        endstop = bed[2] + arm - math.sqrt(arm * arm - delta_radius * delta_radius)
        for i, stepper in enumerate("abc"):
            lines += ["[stepper_%s]" % stepper,
                      "step_pin: gpio%d" % (4 * i), "dir_pin: gpio%d" % (4 * i + 1),
                      "enable_pin: !gpio%d" % (4 * i + 2), "microsteps: 16",
                      "rotation_distance: 40", "endstop_pin: ^gpio%d" % (4 * i + 3)]
            if stepper == "a":
                lines += ["homing_speed: 50", "position_endstop: %r" % endstop,
                          "arm_length: %r" % arm]
            lines.append("")
        lines += printer + ["kinematics: delta", "max_z_velocity: 150",
                            "delta_radius: %r" % delta_radius, "print_radius: %r" % radius]
    else:
        for i, (axis, size) in enumerate(zip("xyz", bed)):
            lines += ["[stepper_%s]" % axis,
                      "step_pin: gpio%d" % (4 * i), "dir_pin: gpio%d" % (4 * i + 1),
                      "enable_pin: !gpio%d" % (4 * i + 2), "microsteps: 16",
                      "rotation_distance: %d" % (8 if axis == "z" else 40),
                      "endstop_pin: ^gpio%d" % (4 * i + 3), "position_endstop: 0",
                      "position_max: %r" % size]
            if axis != "z":
                lines.append("homing_speed: 50")
            lines.append("")
        lines += printer + ["kinematics: cartesian", "max_z_velocity: 5", "max_z_accel: 100"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


class Trial:
    def __init__(self, zelvoth, klipper, folder, keys, factory):
        self.zelvoth = zelvoth
        self.run_batch = os.path.join(klipper, "run-batch")
        self.klipper = klipper
        self.folder = folder
        self.keys = keys
        self.factory = factory

    def __call__(self, numbered):
        """('refused' | 'clean' | 'failed', the record, what happened)."""
        try:
            return self.trial(*numbered)
        except Exception as error:  # one record's fault must not hide the others
            return "failed", numbered[1], "the test itself failed: %r" % error

    def trial(self, number, record):
        work = os.path.join(self.folder, "%04d" % number)
        os.mkdir(work)
        # The settings file zelvoth-gcode reads in the folder it runs in.
        with open(os.path.join(work, "Zelvoth.cfg"), "w") as f:
            f.write(record_text(self.factory, record))
        gcode = os.path.join(work, "out.gcode")
        done = subprocess.run([self.zelvoth, "-o", gcode], cwd=work, capture_output=True,
                              text=True)
        if done.returncode != 0:
            left = sorted(set(os.listdir(work)) - {"Zelvoth.cfg"})
            named = [key for key in self.keys if key in done.stderr]
            if left or not named:
                return "failed", record, "refused, but %s:\n%s" % (
                    "left %s" % left if left else "naming no setting", done.stderr)
            return "refused", record, done.stderr.strip()
        printer = os.path.join(work, "printer.cfg")
        printer_file(settings_of(self.zelvoth, work), printer, self.klipper)
        try:
            run = subprocess.run([self.run_batch, gcode, printer], capture_output=True,
                                 text=True, timeout=KLIPPER_TIMEOUT)
        except subprocess.TimeoutExpired:
            return "failed", record, "Klipper took over %d s" % KLIPPER_TIMEOUT
        if run.returncode != 0:
            output = run.stdout + run.stderr
            errors = [line for line in output.splitlines()
                      if "!!" in line or "Unknown command" in line]
            # A printer file Klipper refuses ends klippy before it reads a line.
            log = re.search(r"see (\S+klippy\.log)", output)
            if not errors and log and os.path.exists(log.group(1)):
                with open(log.group(1)) as f:
                    errors = f.read().strip().splitlines()[-1:]
            return "failed", record, "\n".join(errors[:5]) or output[-2000:]
        return "clean", record, ""


def setting_keys(zelvoth, folder):
    """Every key, as the refusal of an unknown one lists them."""
    done = subprocess.run([zelvoth, "--set", "no_such_key=1"], cwd=folder, capture_output=True,
                          text=True)
    listed = done.stderr.split("the keys are ", 1)[1].splitlines()[0]
    return [key.strip() for key in listed.split(",")]


def factory_text(zelvoth, folder):
    """The factory settings file, in an empty folder."""
    return subprocess.run([zelvoth, "--print-config"], cwd=folder, capture_output=True,
                          text=True, check=True).stdout


def main():
    zelvoth, klipper = programs_from_arguments(
        __doc__, "random settings are not run through Klipper")

    rng = random.Random(SEED)
    records = [random_record(rng) for _ in range(RECORDS)]
    with tempfile.TemporaryDirectory() as folder:
        trial = Trial(zelvoth, klipper, folder, setting_keys(zelvoth, folder),
                      factory_text(zelvoth, folder))
        # The first run copies klippy into the cache and builds its C helper;
        # the others then share it, two at a time.
        results = [trial((0, records[0]))]
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            results += list(pool.map(trial, enumerate(records[1:], 1)))

    counts = {"refused": 0, "clean": 0, "failed": 0}
    for outcome, record, what in results:
        counts[outcome] += 1
        if outcome == "failed":
            print("FAILED " + record_line(record) + "\n  " + what.replace("\n", "\n  "))
    print("seed %d, %d records: %d refused, %d written and clean, %d failed"
          % (SEED, len(results), counts["refused"], counts["clean"], counts["failed"]))
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main())
