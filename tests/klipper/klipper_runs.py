#!/usr/bin/env python3
"""Zelvoth's programs run through Klipper's own host software in batch mode.

Usage: klipper_runs.py ZELVOTH_GCODE KLIPPER_DIR

Klipper reads each program of a table as a printer running it does, on the
Cartesian and on the Delta printer: every run must be clean (no error, no
unknown command, every line read). On the Cartesian printer, Klipper's
look-ahead planner must agree with --summary: the lowest top speed of the
fast stretches within 1 %, the least acceleration that reaches the fast
speed everywhere within 1 % (tried just below and just above it), and the
print time within 3 %.

Exits 77 (skipped) when KLIPPER_DIR or what klippy needs is missing.
"""
import concurrent.futures
import csv
import os
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
HERE = os.path.dirname(os.path.abspath(__file__))
# The Debian packages klippy needs, by the Python module each gives.
KLIPPY_MODULES = {
    "cffi": "python3-cffi",
    "greenlet": "python3-greenlet",
    "jinja2": "python3-jinja2",
    "serial": "python3-serial",
    "markupsafe": "python3-markupsafe",
}

FAST = 100.0  # the factory fast speed, mm/s

PRINTERS = {
    "Cartesian": os.path.join(HERE, "cartesian.cfg"),
    "Delta": os.path.join(HERE, "delta.cfg"),
}

# Each program: its name and its --set values; the Delta printer's runs add
# kinematics=Delta. A wall close to the bed's edges: the base layer's beads
# 0.7 mm inside the Cartesian bed, 1.1 mm inside the Delta's round one.
PROGRAMS = [
    ("factory settings", []),
    ("band marks", ["band_marks=True"]),
    ("acceleration 300", ["acceleration=300"]),
    ("acceleration 3000", ["acceleration=3000"]),
    ("start and end G-code", ["start_gcode=PRINT_START BED={bed} EXTRUDER={hotend}",
                              "end_gcode=PRINT_END"]),
    ("a wall close to the bed's edges", {"Cartesian": ["size=226,226"],
                                         "Delta": ["size=157,157"]}),
]

# The planner's figures are compared at these accelerations and ratios.
REACH_ACCELERATIONS = [300, 500, 700, 3000]
CRUISE_RATIOS = {
    0.5: os.path.join(HERE, "cartesian.cfg"),
    0.0: os.path.join(HERE, "cartesian_cruise0.cfg"),
}


def missing_parts(klipper):
    if not os.path.isfile(os.path.join(klipper, "run-batch")):
        return "Klipper's host software is not at %s, beside the project" % klipper
    missing = [package for module, package in KLIPPY_MODULES.items()
               if subprocess.run(["/usr/bin/python3", "-c", "import " + module],
                                 capture_output=True).returncode != 0]
    if not (shutil.which("cc") or shutil.which("gcc")):
        missing.append("a C compiler (gcc)")
    if missing:
        return "klippy needs " + ", ".join(missing) + " (scripts/install-deps.sh installs them)"
    return ""


def programs_from_arguments(doc, what):
    """Zelvoth's program and Klipper's folder from the command line. Exits
    with the usage (2) when they are not given, or with SKIPPED, saying that
    `what` is skipped and why, when Klipper lacks a part."""
    if len(sys.argv) != 3:
        print(doc)
        sys.exit(2)
    zelvoth, klipper = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    why = missing_parts(klipper)
    if why:
        print("SKIPPED: %s: %s" % (what, why))
        sys.exit(SKIPPED)
    return zelvoth, klipper


class Runs:
    def __init__(self, zelvoth, klipper, folder):
        self.zelvoth = zelvoth
        self.run_batch = os.path.join(klipper, "run-batch")
        self.folder = folder
        self.count = 0

    def program(self, name, settings):
        """Writes the program of the factory settings with firmware Klipper and
        `settings`; returns its path and its --summary."""
        self.count += 1
        path = os.path.join(self.folder, "%02d.gcode" % self.count)
        command = [self.zelvoth, "--set", "firmware=Klipper"]
        for setting in settings:
            command += ["--set", setting]
        # In an empty folder, so no Zelvoth.cfg is read.
        done = subprocess.run(command + ["--summary", "-o", path], cwd=self.folder,
                              capture_output=True, text=True)
        if done.returncode != 0:
            raise AssertionError("%s: zelvoth-gcode failed:\n%s" % (name, done.stderr))
        return path, done.stdout

    def klipper(self, gcode, printer):
        """Runs `gcode` through Klipper; returns (exit status, output, moves)."""
        out = gcode + "." + os.path.basename(printer) + ".out"
        done = subprocess.run([self.run_batch, gcode, printer, out], capture_output=True,
                              text=True)
        moves_file = os.path.join(out, "moves.csv")
        moves = []
        if os.path.exists(moves_file):
            with open(moves_file) as f:
                moves = list(csv.DictReader(f))
        return done.returncode, done.stdout + done.stderr, moves


def summary_figures(summary):
    """The lowest peak (the fast speed when reached), the least acceleration
    and the print time in seconds, as --summary gives them."""
    peak = re.search(r"peaks at ([0-9.]+) mm/s", summary)
    least = re.search(r"([0-9.]+) mm/s2 (?:reaches it on every one|is the least)", summary)
    time = re.search(r"print time +(?:([0-9]+) h )?(?:([0-9]+) min )?([0-9]+) s", summary)
    if not least or not time:
        raise AssertionError("no reach or time in the summary:\n" + summary)
    seconds = sum(int(part or 0) * unit for part, unit in zip(time.groups(), (3600, 60, 1)))
    return (float(peak.group(1)) if peak else FAST), float(least.group(1)), seconds


def planner_figures(moves, gcode):
    """The lowest cruise speed of Klipper's fast stretches, and its planned
    time of every move but homing."""
    with open(gcode) as f:
        homing = [str(n) for n, line in enumerate(f, 1) if line.strip() == "G28"]
    fast = [float(m["cruise_v"]) for m in moves if abs(float(m["req_v"]) - FAST) < 1e-6]
    if not fast:
        raise AssertionError("Klipper planned no fast stretch for " + gcode)
    seconds = sum(float(m["time"]) for m in moves if m["line"] not in homing)
    return min(fast), seconds


def main():
    zelvoth, klipper = programs_from_arguments(
        __doc__, "Zelvoth's programs are not run through Klipper")

    failures = []
    with tempfile.TemporaryDirectory() as folder:
        runs = Runs(zelvoth, klipper, folder)
        jobs = []  # (what, gcode, printer, check of the moves or None)
        for name, settings in PROGRAMS:
            for printer, cfg in PRINTERS.items():
                own = settings[printer] if isinstance(settings, dict) else settings
                extra = ["kinematics=Delta"] if printer == "Delta" else []
                gcode, _ = runs.program(name, own + extra)
                jobs.append(("%s on the %s printer" % (name, printer), gcode, cfg, None))

        def reach_check(what, summary, gcode):
            def check(moves):
                peak, _, seconds = summary_figures(summary)
                cruise, planned = planner_figures(moves, gcode)
                print("%s: lowest fast peak %.3f mm/s (Klipper %.4f); print time %d s "
                      "(Klipper %.1f s)" % (what, peak, cruise, seconds, planned))
                problems = []
                if abs(peak - cruise) > 0.01 * cruise:
                    problems.append("lowest fast peak %.3f mm/s, Klipper's %.4f mm/s"
                                    % (peak, cruise))
                if abs(seconds - planned) > 0.03 * planned:
                    problems.append("print time %d s, Klipper's %.1f s" % (seconds, planned))
                return problems
            return check

        def least_check(what, reaches):
            def check(moves):
                cruise = min(float(m["cruise_v"]) for m in moves
                             if abs(float(m["req_v"]) - FAST) < 1e-6)
                print("%s: Klipper's lowest fast peak %.4f mm/s" % (what, cruise))
                if (cruise >= FAST - 1e-3) != reaches:
                    return ["Klipper's lowest fast peak is %.4f mm/s" % cruise]
                return []
            return check

        for ratio, cfg in CRUISE_RATIOS.items():
            least = None
            for a in REACH_ACCELERATIONS:
                settings = ["acceleration=%d" % a, "minimum_cruise_ratio=%g" % ratio]
                gcode, summary = runs.program("reach", settings)
                least = summary_figures(summary)[1]
                what = "acceleration %d, minimum_cruise_ratio %g" % (a, ratio)
                jobs.append((what, gcode, cfg, reach_check(what, summary, gcode)))
            # Klipper reaches the fast speed on every fast stretch just above
            # the least acceleration the summary gives, and not just below it.
            for factor, reaches in ((0.99, False), (1.01, True)):
                a = least * factor
                gcode, _ = runs.program("least", ["acceleration=%.3f" % a,
                                                  "minimum_cruise_ratio=%g" % ratio,
                                                  "k_end=0.01"])
                what = "%.3f mm/s2 = %g x the least acceleration %.3f, minimum_cruise_ratio %g" % (
                    a, factor, least, ratio)
                jobs.append((what, gcode, cfg, least_check(what, reaches)))

        def run(job):
            what, gcode, cfg, check = job
            status, output, moves = runs.klipper(gcode, cfg)
            problems = [] if status == 0 else ["not a clean run:\n" + output]
            if check and moves:
                problems += check(moves)
            return what, problems

        # The first run copies klippy into the cache and builds its C helper;
        # the others then share it, two at a time.
        results = [run(jobs[0])]
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            results += list(pool.map(run, jobs[1:]))
        for what, problems in results:
            print("%s: %s" % (what, "FAILED" if problems else "passed"))
            if problems:
                failures.append("%s: %s" % (what, "\n".join(problems)))

    for failure in failures:
        print("FAILED " + failure)
    print("%d passed, %d failed" % (len(results) - len(failures), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
