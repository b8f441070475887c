#!/usr/bin/env python3
"""zelvoth-gcode --write-k on Klipper configurations, checked by Klipper itself.

Usage: write_k_runs.py ZELVOTH_GCODE KLIPPER_DIR

For each case, a printer.cfg made from Klipper's test printers
(KLIPPER_DIR/printers) gets a K by --write-k; Klipper's host in batch mode
then answers SET_PRESSURE_ADVANCE (no arguments) with that K, and runs a
calibration program of Zelvoth's clean on the changed printer. The cases:
pressure_advance set nowhere, set in an [include]d file, and a SAVE_CONFIG
block holding other sections (kept byte for byte) or holding
pressure_advance itself. Every file that should not change stays as it was.

Exits 77 (skipped) when KLIPPER_DIR or what klippy needs is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from klipper_runs import programs_from_arguments  # noqa: E402

HEADER = ("#*# <---------------------- SAVE_CONFIG ---------------------->\n"
          "#*# DO NOT EDIT THIS BLOCK OR BELOW. The contents are auto-generated.\n"
          "#*#\n")
PID_LINES = ["control: pid\n", "pid_Kp: 21.527\n", "pid_Ki: 1.063\n", "pid_Kd: 108.982\n"]
# What SAVE_CONFIG writes after PID_CALIBRATE and a Z endstop calibration:
# the extruder's PID values and stepper_z's endstop.
OTHER_SECTIONS = ("#*# [extruder]\n#*# control = pid\n#*# pid_kp = 21.527\n#*# pid_ki = 1.063\n"
                  "#*# pid_kd = 108.982\n#*#\n#*# [stepper_z]\n#*# position_endstop = 0.0\n")


def read(path):
    with open(path, newline="") as f:
        return f.read()


def write(path, text):
    with open(path, "w", newline="") as f:
        f.write(text)


def inline_common(printers):
    """cartesian.cfg with common.inc in place of its include."""
    common = read(os.path.join(printers, "common.inc"))
    return read(os.path.join(printers, "cartesian.cfg")).replace("[include common.inc]\n", common)


def case_nowhere(printers, folder):
    shutil.copy(os.path.join(printers, "cartesian.cfg"), folder)
    shutil.copy(os.path.join(printers, "common.inc"), folder)
    return "cartesian.cfg", {"common.inc": "added"}


def case_include(printers, folder):
    shutil.copy(os.path.join(printers, "cartesian.cfg"), folder)
    common = read(os.path.join(printers, "common.inc"))
    write(os.path.join(folder, "common.inc"),
          common.replace("max_temp: 250\n", "max_temp: 250\npressure_advance: 0.02\n", 1))
    return "cartesian.cfg", {"common.inc": "changed"}


def case_save_config(printers, folder, block):
    text = inline_common(printers)
    for line in PID_LINES:
        text = text.replace(line, "", 1)
    text = text.replace("position_endstop: 0.0\n", "", 1)
    write(os.path.join(folder, "printer.cfg"), text + "\n" + HEADER + block)
    return "printer.cfg", {"printer.cfg": "changed"}


CASES = [
    ("pressure_advance set nowhere", case_nowhere, "0.045"),
    ("pressure_advance set in an included file", case_include, "0.037"),
    ("a SAVE_CONFIG block holding other sections",
     lambda p, f: case_save_config(p, f, OTHER_SECTIONS), "0.052"),
    ("a SAVE_CONFIG block holding pressure_advance",
     lambda p, f: case_save_config(
         p, f, OTHER_SECTIONS.replace("pid_kd = 108.982\n", "pid_kd = 108.982\n"
                                      "#*# pressure_advance = 0.1\n")), "0.061"),
]


def save_config_block(text):
    at = text.find("\n" + HEADER)
    return text[at:] if at >= 0 else ""


def main():
    zelvoth, klipper = programs_from_arguments(
        __doc__, "--write-k is not checked with Klipper")
    printers = os.path.join(klipper, "printers")
    run_batch = os.path.join(klipper, "run-batch")
    failures = []
    with tempfile.TemporaryDirectory() as top:
        program = os.path.join(top, "calibration.gcode")
        subprocess.run([zelvoth, "--set", "firmware=Klipper", "-o", program], cwd=top,
                       check=True, capture_output=True)
        query = os.path.join(top, "query.gcode")
        write(query, "SET_PRESSURE_ADVANCE\n")
        for number, (name, make, k) in enumerate(CASES):
            folder = os.path.join(top, "case%d" % number)
            os.mkdir(folder)
            printer, expected = make(printers, folder)
            before = {f: read(os.path.join(folder, f)) for f in os.listdir(folder)}
            done = subprocess.run([zelvoth, "--write-k", printer, "--k", k], cwd=folder,
                                  capture_output=True, text=True)
            print("== %s: --write-k %s --k %s (exit %d)\n%s%s" % (
                name, printer, k, done.returncode, done.stdout, done.stderr))
            if done.returncode != 0:
                failures.append(name + ": --write-k failed")
                continue
            for f, text in before.items():
                now = read(os.path.join(folder, f))
                if (now != text) != (f in expected):
                    failures.append("%s: %s %s" % (name, f, "changed" if now != text else
                                                   "did not change"))
                if f in expected and read(os.path.join(folder, f + ".bak")) != text:
                    failures.append("%s: %s.bak is not the file before" % (name, f))
                if save_config_block(text) and "holding other" in name and \
                        save_config_block(now) != save_config_block(text):
                    failures.append(name + ": the SAVE_CONFIG block changed")
            answer = subprocess.run([run_batch, query, printer, os.path.join(folder, "q")],
                                    capture_output=True, text=True, cwd=folder)
            reported = re.search(r"pressure_advance: ([0-9.]+)", answer.stdout)
            print("Klipper answers: " + (reported.group(0) if reported else answer.stdout))
            if answer.returncode != 0 or not reported or float(reported.group(1)) != float(k):
                failures.append("%s: Klipper reports %s, not %s" % (
                    name, reported.group(1) if reported else "nothing", k))
            run = subprocess.run([run_batch, program, printer, os.path.join(folder, "p")],
                                 capture_output=True, text=True, cwd=folder)
            if run.returncode != 0:
                failures.append("%s: the program does not run clean:\n%s" % (name, run.stdout))
    for failure in failures:
        print("FAILED: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
