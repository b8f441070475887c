"""The packages that scripts/package.sh makes, taken as a user gets them.

The Debian package is checked (lintian, its menu entry, its manual pages),
installed with apt-get, and its programs run from /usr/bin: the generator
must write what the build's generator writes, and the window must open in
an empty folder, write Zelvoth.cfg there and close; started as the menu
starts it, it works in the documents folder.
The Windows ZIP is unpacked into an empty folder (with a blank in its path)
and run under wine with no Tcl, Tk or wine path variables set; its
programs' subsystems and resources (icon, version, manifest) are checked.
The Windows installer runs silently in the same wine prefix: install,
start from the Start menu, install again, uninstall.

Usage: test_packages.py --gcode BUILD/src/app/zelvoth-gcode --version X.Y.Z
                        [--deb FILE.deb] [--zip FILE.zip --work DIR [--setup SETUP.exe]]
The Debian tests need root, for apt-get; the package is removed afterwards
unless it was installed before.
"""
import argparse
import gzip
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zipfile
from xml.etree import ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "app", "e2e"))
from x_display import XDisplay  # noqa: E402
from zelvoth_process import ZelvothProcess  # noqa: E402

ARGS = None
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, os.pardir)
WINDOW_TITLE = "Zelvoth"

# Settings beside the factory ones, so that a difference in reading --set
# or in a branch of the generator shows too.
GCODE_CASES = [
    ("factory", []),
    ("Klipper, short K range", ["--set", "firmware=Klipper", "--set", "k_end=0.05"]),
    ("Delta, one perimeter, autoleveling",
     ["--set", "kinematics=Delta", "--set", "double_perimeter=False", "--set", "use_abl=True"]),
]


def run(command, **kwargs):
    return subprocess.run(command, capture_output=True, timeout=kwargs.pop("timeout", 120), **kwargs)


def running_programs(ending):
    """The programs of this machine's processes (their first word, a Windows
    or a Unix path as wine was given it) that end in `ending`, a path with
    "/" between its parts (any case)."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                program = f.read().split(b"\0")[0].decode(errors="replace")
        except OSError:
            continue
        if program.replace("\\", "/").lower().endswith(ending.lower()):
            found.append(program)
    return found


def uninstaller_copies():
    """The processes run with the argument "_?=" that an NSIS uninstaller
    gives the copy of itself it goes on from."""
    found = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                words = f.read().split(b"\0")
        except OSError:
            continue
        if any(word.startswith(b"_?=") for word in words):
            found.append(pid)
    return found


def run_detaching(command, cwd, env, timeout=120):
    """Runs a command that may leave processes behind (wine's services)
    with its output in files, so that waiting for it never waits for what
    it left running."""
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        done = subprocess.run(command, cwd=cwd, env=env, stdin=subprocess.DEVNULL, stdout=out,
                              stderr=err, timeout=timeout)
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(command, done.returncode, out.read(), err.read())


def reference_gcode(args):
    """The G-code that the build's own zelvoth-gcode writes for `args`:
    the file name it chooses and the bytes."""
    with tempfile.TemporaryDirectory() as work:
        done = run([ARGS.gcode, *args], cwd=work)
        if done.returncode != 0:
            raise AssertionError("the build's zelvoth-gcode failed: %s" % done.stderr.decode())
        (name,) = os.listdir(work)
        with open(os.path.join(work, name), "rb") as f:
            return name, f.read()


def reference_settings_text():
    """The factory Zelvoth.cfg, as the build's zelvoth-gcode prints it."""
    with tempfile.TemporaryDirectory() as work:
        return run([ARGS.gcode, "--print-config"], cwd=work, check=True).stdout


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


def desktop_entry(path):
    """The keys of a desktop entry file."""
    with open(path, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line and line[0] != "#")


def only_entry(directory):
    entries = os.listdir(directory)
    if len(entries) != 1:
        raise AssertionError("expected one file in %s, found %s" % (directory, entries))
    return entries[0]


class DebianPackage(unittest.TestCase):
    PROGRAMS = ["/usr/bin/zelvoth", "/usr/bin/zelvoth-gcode"]
    FILES = PROGRAMS + [
        "/usr/share/applications/zelvoth.desktop",
        "/usr/share/doc/zelvoth/changelog.Debian.gz",
        "/usr/share/doc/zelvoth/copyright",
        "/usr/share/icons/hicolor/scalable/apps/zelvoth.svg",
        "/usr/share/icons/hicolor/16x16/apps/zelvoth.png",
        "/usr/share/icons/hicolor/32x32/apps/zelvoth.png",
        "/usr/share/icons/hicolor/48x48/apps/zelvoth.png",
        "/usr/share/icons/hicolor/128x128/apps/zelvoth.png",
        "/usr/share/lintian/overrides/zelvoth",
        "/usr/share/man/man1/zelvoth.1.gz",
        "/usr/share/man/man1/zelvoth-gcode.1.gz",
    ]

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="zelvoth-deb-")
        cls.addClassCleanup(shutil.rmtree, cls.tmp, ignore_errors=True)
        cls.unpacked = os.path.join(cls.tmp, "unpacked")
        subprocess.run(["dpkg-deb", "-x", ARGS.deb, cls.unpacked], check=True)
        if not cls.installed():
            cls.addClassCleanup(cls.apt_get, "remove", "zelvoth")
        done = cls.apt_get("install", "--reinstall", os.path.abspath(ARGS.deb))
        if done.returncode != 0:
            raise AssertionError("apt-get install failed:\n%s%s"
                                 % (done.stdout.decode(), done.stderr.decode()))

    @staticmethod
    def apt_get(*args):
        # Waits for the package database while another apt-get holds it.
        return run(["apt-get", "-y", "-o", "DPkg::Lock::Timeout=600", *args],
                   env=dict(os.environ, DEBIAN_FRONTEND="noninteractive"), timeout=900)

    @staticmethod
    def installed():
        done = run(["dpkg-query", "-W", "-f=${Status}", "zelvoth"])
        return done.returncode == 0 and done.stdout.decode().endswith(" installed")

    def control(self, field):
        return run(["dpkg-deb", "-f", ARGS.deb, field], check=True).stdout.decode().strip()

    def workdir(self, name):
        path = os.path.join(self.tmp, name)
        os.makedirs(path)
        return path

    def test_control_fields(self):
        self.assertEqual(self.control("Package"), "zelvoth")
        # The project's version and a Debian revision, as the changelog's
        # latest entry names them.
        version = self.control("Version")
        self.assertRegex(version, r"^%s-\d+$" % re.escape(ARGS.version))
        changelog = self.gunzipped("usr/share/doc/zelvoth/changelog.Debian.gz").decode("utf-8")
        self.assertTrue(changelog.startswith("zelvoth (%s) " % version), changelog)
        arch = run(["dpkg", "--print-architecture"], check=True).stdout.decode().strip()
        self.assertEqual(self.control("Architecture"), arch)
        self.assertEqual(os.path.basename(ARGS.deb), "zelvoth_%s_%s.deb" % (version, arch))
        self.assertRegex(self.control("Maintainer"), r"^[^<]+ <[^@>\s]+@[^>\s]+>$")
        depends = [d.split()[0] for d in self.control("Depends").split(", ")]
        for package in ("libtcl8.6", "libtk8.6", "libhpdf-2.3.0", "libstdc++6", "libc6"):
            self.assertIn(package, depends)
        description = self.control("Description").splitlines()
        self.assertTrue(description[0].strip(), "no summary line")
        self.assertGreater(len(description), 2, "no long description")
        # No maintainer scripts: installing and removing touch only the
        # package's own files, never the user's settings or G-code.
        members = run(["tar", "-t"], input=run(["dpkg-deb", "--ctrl-tarfile", ARGS.deb], check=True).stdout,
                      check=True).stdout.decode().split()
        self.assertEqual(sorted(members), ["./control", "./md5sums"])

    def test_holds_exactly_the_programs_menu_entry_icon_and_manual_pages(self):
        listed = run(["dpkg-deb", "-c", ARGS.deb], check=True).stdout.decode().splitlines()
        files = {line.split()[-1].lstrip(".") for line in listed if not line.startswith("d")}
        self.assertEqual(files, set(self.FILES))
        for line in listed:
            self.assertIn(" root/root ", line)

    def gunzipped(self, path):
        """The content of a gzipped file of the package, which must carry
        neither a file name nor a time stamp (gzip -n)."""
        packed = read_bytes(os.path.join(self.unpacked, path))
        self.assertEqual(packed[:2], b"\x1f\x8b", path)
        self.assertEqual(packed[3] & 0x08, 0, "%s: gzip stored a file name (use gzip -n)" % path)
        self.assertEqual(packed[4:8], b"\0\0\0\0", "%s: gzip stored a time stamp (use gzip -n)" % path)
        return gzip.decompress(packed)

    def test_lintian_finds_no_error_warning_or_missing_hardening(self):
        # Missing fortified functions and bind-now relocations are only
        # "info" to lintian, so its infos are read too.
        done = run(["lintian", "--display-info", "--fail-on", "error,warning", ARGS.deb], timeout=600)
        report = [line for line in done.stdout.decode().splitlines()
                  if line[:2] in ("E:", "W:") or " hardening-" in line]
        self.assertEqual((done.returncode, report), (0, []), done.stdout.decode())

    def test_manual_pages(self):
        for program in ("zelvoth", "zelvoth-gcode"):
            with self.subTest(program=program):
                page = "usr/share/man/man1/%s.1.gz" % program
                text = self.gunzipped(page).decode("ascii")
                self.assertRegex(text, r'(?m)^\.TH %s 1 .*"Zelvoth %s"'
                                 % (re.escape(program.upper()), re.escape(ARGS.version)))
                groff = run(["groff", "-man", "-Tutf8", "-ww", "-z"], input=text.encode())
                self.assertEqual((groff.returncode, groff.stderr.decode()), (0, ""))
                shown = run(["man", "-P", "cat", program], env=dict(os.environ, MANWIDTH="80"))
                self.assertEqual(shown.returncode, 0, shown.stderr.decode())
                self.assertIn("Zelvoth.cfg", shown.stdout.decode())

    def test_menu_entry_and_icon(self):
        entry = os.path.join(self.unpacked, "usr/share/applications/zelvoth.desktop")
        done = run(["desktop-file-validate", entry])
        self.assertEqual((done.returncode, done.stdout.decode()), (0, ""))
        keys = desktop_entry(entry)
        self.assertEqual(keys["Name"], "Zelvoth")
        self.assertEqual(keys["Terminal"], "false")
        self.assertEqual(keys["Icon"], "zelvoth")
        self.assertIn("Utility", keys["Categories"].split(";"))
        self.assertIn("zelvoth", keys["Exec"])

        icon = os.path.join(self.unpacked, "usr/share/icons/hicolor/scalable/apps/zelvoth.svg")
        self.assertEqual(run(["xmllint", "--noout", icon]).returncode, 0)
        png = os.path.join(self.tmp, "icon.png")
        done = run(["rsvg-convert", "-w", "48", "-h", "48", icon, "-o", png])
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertGreater(os.path.getsize(png), 500)

    def test_programs_find_their_libraries_and_name_the_version(self):
        for program in self.PROGRAMS:
            with self.subTest(program=program):
                self.assertTrue(os.access(program, os.X_OK))
                ldd = run(["ldd", program], check=True).stdout.decode()
                self.assertNotIn("not found", ldd)
                done = run([program, "--version"], env={"PATH": "/usr/bin:/bin"})
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertIn("Zelvoth v%s " % ARGS.version, done.stdout.decode())

    def test_generator_writes_what_the_build_writes(self):
        for name, args in GCODE_CASES:
            with self.subTest(name):
                expected_name, expected = reference_gcode(args)
                work = self.workdir("gcode " + name)
                done = run(["/usr/bin/zelvoth-gcode", *args], cwd=work)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(only_entry(work), expected_name)
                written = read_bytes(os.path.join(work, expected_name))
                self.assertEqual(written, expected)
                self.assertTrue(written.startswith(b";Generated with Zelvoth v%s " % ARGS.version.encode()))

    def test_window_opens_in_an_empty_folder_writes_the_settings_and_closes(self):
        work = self.workdir("window/work")
        display = XDisplay()
        self.addCleanup(display.close)
        zelvoth = ZelvothProcess("/usr/bin/zelvoth", work, display.env)
        self.addCleanup(zelvoth.stop)
        window = display.wait_for_window(WINDOW_TITLE, timeout=20, alive=zelvoth.alive)
        self.assertEqual(os.listdir(work), ["Zelvoth.cfg"])
        self.assertEqual(read_bytes(os.path.join(work, "Zelvoth.cfg")), reference_settings_text())
        self.assertEqual(zelvoth.lines()[0], "Configuration saved")
        display.close_window(window)
        self.assertEqual(zelvoth.wait_for_exit(), 0, zelvoth.stderr())

    def test_menu_entry_works_in_the_documents_folder(self):
        # The entry's command as a desktop runs it: the Exec line of the
        # installed entry, started in whatever folder the launcher is in.
        keys = desktop_entry("/usr/share/applications/zelvoth.desktop")
        self.assertNotIn("%", keys["Exec"], "no field codes expected")
        command = shlex.split(keys["Exec"])
        home = self.workdir("menu/home")
        elsewhere = self.workdir("menu/elsewhere")
        display = XDisplay()
        self.addCleanup(display.close)
        env = dict(display.env, HOME=home)
        env.pop("XDG_CONFIG_HOME", None)
        zelvoth = ZelvothProcess(command[0], elsewhere, env, args=command[1:])
        self.addCleanup(zelvoth.stop)
        window = display.wait_for_window(WINDOW_TITLE, timeout=20, alive=zelvoth.alive)
        self.assertEqual(os.listdir(elsewhere), [])
        self.assertEqual(os.listdir(os.path.join(home, "Documents", "Zelvoth")), ["Zelvoth.cfg"])
        # The desktop knows the window as the entry's.
        self.assertEqual(display.window_class(window)[1], keys["StartupWMClass"])
        display.close_window(window)
        self.assertEqual(zelvoth.wait_for_exit(), 0, zelvoth.stderr())


class WineSession:
    """One wine prefix, one wineserver and one virtual display for every
    Windows test of the run, in a clean environment: no TCL_LIBRARY,
    TK_LIBRARY or WINEPATH, the prefix and its home inside the work folder.
    The prefix is kept between runs, since creating it takes a while."""

    def __init__(self, work):
        self.display = XDisplay()
        self.prefix = os.path.join(work, "wine")
        home = os.path.join(work, "home")
        os.makedirs(home, exist_ok=True)
        os.makedirs(self.prefix, exist_ok=True)
        self.env = {
            "PATH": "/usr/bin:/bin",
            "HOME": home,
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win64",
            "WINEDEBUG": "-all",
            # No Mono or Gecko install prompts, no menu entries.
            "WINEDLLOVERRIDES": "mscoree,mshtml,winemenubuilder.exe=",
            "DISPLAY": self.display.name,
        }
        subprocess.run(["wineserver", "-p"], env=self.env, check=True)
        booted = run_detaching(["wine", "wineboot", "-i"], cwd=work, env=self.env, timeout=600)
        if booted.returncode != 0:
            self.close()
            raise AssertionError("wineboot failed: %s" % booted.stderr.decode(errors="replace"))

    def close(self):
        subprocess.run(["wineserver", "-k"], env=self.env, capture_output=True, timeout=60)
        subprocess.run(["wineserver", "-w"], env=self.env, capture_output=True, timeout=60)
        self.display.close()

    def run(self, *command, cwd, timeout=300):
        return run_detaching(["wine", *command], cwd=cwd, env=self.env, timeout=timeout)

    def user_profile(self):
        """The user's folder in the prefix, drive_c/users/NAME, and NAME."""
        users = os.path.join(self.prefix, "drive_c", "users")
        (name,) = [n for n in os.listdir(users) if n != "Public"]
        return os.path.join(users, name), name

    def registry_values(self, key):
        """The values of a registry key as {name: text}, or None when there
        is no such key."""
        done = run_detaching(["wine", "reg", "query", key], cwd=self.prefix, env=self.env)
        if done.returncode != 0:
            return None
        found = re.findall(r"(?m)^\s+(\S+)\s+REG_\w+\s+(.*?)\r?$", done.stdout.decode())
        return dict(found)


WINE = None


def wine_session():
    global WINE
    if WINE is None:
        WINE = WineSession(os.path.abspath(ARGS.work))
    return WINE


def pe_subsystem(path):
    dump = run(["x86_64-w64-mingw32-objdump", "-p", path], check=True).stdout.decode()
    return re.search(r"(?m)^Subsystem\s+\S+\s+\((.*)\)$", dump).group(1)


def resource_types(path):
    """The type of each resource in the program, one entry per resource:
    14 icon group, 16 version, 24 manifest..."""
    listed = run(["wrestool", "-l", path], check=True).stdout.decode()
    return re.findall(r"--type=(\w+)", listed)


def resource(path, kind):
    """The resource of type `kind`: an icon group (14) as an .ico file,
    any other as its bytes."""
    raw = [] if kind == 14 else ["--raw"]
    return run(["wrestool", "-x", *raw, "--type=%s" % kind, path], check=True).stdout


VERSION_KEYS = ("CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                "OriginalFilename", "ProductName", "ProductVersion")


def version_texts(raw):
    """The texts of a version resource, {name: value}: in its UTF-16 text
    each name is followed by its value after NUL padding."""
    text = raw.decode("utf-16-le", errors="replace")
    return dict(re.findall(r"(%s)\0+([^\0]*)" % "|".join(VERSION_KEYS), text))


MANIFEST_NS = {
    "asm": "urn:schemas-microsoft-com:asm.v1",
    "asm3": "urn:schemas-microsoft-com:asm.v3",
    "compat": "urn:schemas-microsoft-com:compatibility.v1",
    "ws2005": "http://schemas.microsoft.com/SMI/2005/WindowsSettings",
    "ws2016": "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
}
WINDOWS_10_AND_11 = "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"


def manifest_facts(xml):
    """What an application manifest says about DPI, rights, systems and the
    assemblies it loads."""
    manifest = ElementTree.fromstring(xml)

    def found(path):
        return list(manifest.iterfind(path, MANIFEST_NS))
    return {
        "system DPI aware": [e.text for e in found(".//ws2005:dpiAware")],
        "per-monitor DPI awareness": [e.text for e in found(".//ws2016:dpiAwareness")],
        "execution level": [e.get("level") for e in found(".//asm3:requestedExecutionLevel")],
        "supported systems": [e.get("Id") for e in found(".//compat:supportedOS")],
        "assemblies": [(e.get("name"), e.get("version"))
                       for e in found(".//asm:dependentAssembly/asm:assemblyIdentity")],
    }


class WindowsZip(unittest.TestCase):
    PROGRAMS = ["zelvoth.exe", "zelvoth-gcode.exe"]

    @classmethod
    def setUpClass(cls):
        cls.wine = wine_session()
        cls.display = cls.wine.display
        cls.env = cls.wine.env
        cls.prefix = cls.wine.prefix
        cls.runs = os.path.join(os.path.abspath(ARGS.work), "runs")
        shutil.rmtree(cls.runs, ignore_errors=True)
        unpacked = os.path.join(cls.runs, "unpacked here")
        os.makedirs(unpacked)
        subprocess.run(["unzip", "-q", os.path.abspath(ARGS.zip), "-d", unpacked], check=True)
        cls.folder = os.path.join(unpacked, "Zelvoth-" + ARGS.version)
        with zipfile.ZipFile(ARGS.zip) as archive:
            cls.names = archive.namelist()

    def program(self, name):
        return os.path.join(self.folder, "bin", name)

    def workdir(self, name):
        path = os.path.join(self.runs, name)
        os.makedirs(path)
        return path

    def wine_program(self, program, *args, cwd):
        return self.wine.run(self.program(program), *args, cwd=cwd)

    def test_layout(self):
        top = "Zelvoth-%s/" % ARGS.version
        for name in self.names:
            self.assertTrue(name.startswith(top), "%s is outside %s" % (name, top))
        names = {n[len(top):] for n in self.names}
        for required in ["README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt", "lib/tcl8.6/init.tcl",
                         "lib/tk8.6/tk.tcl", "bin/tcl86.dll", "bin/tk86.dll", "bin/zlib1.dll",
                         "bin/libhpdf.dll"]:
            self.assertTrue(required in names, "%s is not in the ZIP" % required)
        for name in names - {""}:
            self.assertRegex(name, r"^(bin/|lib/$|lib/(tcl8\.6|tk8\.6|tcl8)/|"
                                   r"(README|LICENSE|THIRD-PARTY-NOTICES)\.txt$)")
            self.assertNotIn("/demos/", name)
        in_bin = {n[len("bin/"):] for n in names if n.startswith("bin/") and n != "bin/"}
        self.assertEqual({n for n in in_bin if n.endswith(".exe")}, set(self.PROGRAMS))
        self.assertEqual(os.path.basename(ARGS.zip), "zelvoth-%s-win64.zip" % ARGS.version)

    def test_texts(self):
        with open(os.path.join(SOURCE, "LICENSE"), "rb") as f:
            licence = f.read()
        # Each text, and what it must tell.
        for name, needed in (
                ("README.txt", [b"bin\\zelvoth.exe", b"Zelvoth.cfg", b"Documents\\Zelvoth",
                                b"zelvoth-%s-setup.exe" % ARGS.version.encode(),
                                b"Zelvoth-%s" % ARGS.version.encode(), b'"More info"', b'"Run anyway"',
                                b"Uninstall", b"LICENSE.txt", b"THIRD-PARTY-NOTICES.txt"]),
                ("LICENSE.txt", [licence.replace(b"\n", b"\r\n")]),
                ("THIRD-PARTY-NOTICES.txt", [b"Tcl", b"Tk", b"zlib", b"MinGW-w64 runtime",
                                             b"winpthreads", b"GCC RUNTIME LIBRARY EXCEPTION",
                                             b"Jean-loup Gailly", b"Regents of the University", b"libharu",
                                             b"Takeshi Kanno"])):
            with self.subTest(name):
                text = read_bytes(os.path.join(self.folder, name))
                text.decode("ascii")
                self.assertTrue(text.endswith(b"\r\n"))
                self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), "a line does not end in CR LF")
                for part in needed:
                    self.assertIn(part, text)

    def test_programs_subsystem_and_resources(self):
        icon_pngs = os.path.join(self.runs, "icon")
        os.makedirs(icon_pngs)
        drawn = os.path.join(icon_pngs, "drawn.png")
        run(["rsvg-convert", "-w", "256", "-h", "256", "-o", drawn,
             os.path.join(SOURCE, "packaging", "zelvoth.svg")], check=True)
        # zelvoth.exe opens no console; zelvoth-gcode.exe is a console program.
        for name, subsystem in (("zelvoth.exe", "Windows GUI"), ("zelvoth-gcode.exe", "Windows CUI")):
            with self.subTest(name):
                path = self.program(name)
                self.assertEqual(pe_subsystem(path), subsystem)
                types = resource_types(path)
                # One icon, one manifest and one version resource: ours, and
                # no other library's.
                self.assertEqual((types.count("14"), types.count("16"), types.count("24")), (1, 1, 1))

                icon = os.path.join(self.runs, name + ".ico")
                with open(icon, "wb") as f:
                    f.write(resource(path, 14))
                sizes = re.findall(r"--width=(\d+)", run(["icotool", "-l", icon], check=True).stdout.decode())
                self.assertEqual(sorted(map(int, sizes)), [16, 24, 32, 48, 64, 256])
                run(["icotool", "-x", "--width=256", "-o", os.path.join(icon_pngs, name + ".png"), icon],
                    check=True)
                self.assertEqual(read_bytes(os.path.join(icon_pngs, name + ".png")), read_bytes(drawn),
                                 "the 256-pixel icon is not packaging/zelvoth.svg")

                raw_version = resource(path, 16)
                self.assertNotIn("WinThreads", raw_version.decode("utf-16-le", errors="replace"))
                version = version_texts(raw_version)
                self.assertEqual({k: version.get(k) for k in
                                  ("ProductName", "ProductVersion", "FileVersion", "OriginalFilename")},
                                 {"ProductName": "Zelvoth", "ProductVersion": ARGS.version,
                                  "FileVersion": ARGS.version, "OriginalFilename": name})
                self.assertRegex(version["LegalCopyright"], r"^Copyright \(c\) \d{4} ")
                self.assertIn("Zelvoth", version["FileDescription"])

                self.assertEqual(manifest_facts(resource(path, 24)), {
                    "system DPI aware": ["true"],
                    "per-monitor DPI awareness": [],
                    "execution level": ["asInvoker"],
                    "supported systems": [WINDOWS_10_AND_11],
                    "assemblies": [("Microsoft.Windows.Common-Controls", "6.0.0.0")],
                })

    def test_every_dll_loaded_ships_or_comes_with_windows(self):
        bin_dir = os.path.join(self.folder, "bin")
        shipped = {n.lower() for n in os.listdir(bin_dir)}
        system32 = {n.lower() for n in os.listdir(os.path.join(self.prefix, "drive_c/windows/system32"))}
        for name in sorted(shipped):
            if not name.endswith((".exe", ".dll")):
                continue
            with self.subTest(name):
                dump = run(["x86_64-w64-mingw32-objdump", "-p", os.path.join(bin_dir, name)], check=True)
                imports = re.findall(r"DLL Name: (\S+)", dump.stdout.decode())
                missing = [d for d in imports if d.lower() not in shipped | system32]
                self.assertEqual(missing, [])

    def test_generator_runs_and_writes_what_the_linux_build_writes(self):
        work = self.workdir("help")
        done = self.wine_program("zelvoth-gcode.exe", "--help", cwd=work)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        self.assertIn(b"Usage: zelvoth-gcode", done.stdout)
        done = self.wine_program("zelvoth-gcode.exe", "--version", cwd=work)
        self.assertIn(b"Zelvoth v%s " % ARGS.version.encode(), done.stdout)

        for name, args in GCODE_CASES:
            with self.subTest(name):
                expected_name, expected = reference_gcode(args)
                work = self.workdir("gcode " + name)
                done = self.wine_program("zelvoth-gcode.exe", *args, cwd=work)
                self.assertEqual(done.returncode, 0, done.stderr.decode())
                self.assertEqual(only_entry(work), expected_name)
                written = read_bytes(os.path.join(work, expected_name))
                self.assertEqual(written.count(b"\n"), written.count(b"\r\n"), "lines not in CR LF")
                self.assertEqual(written.replace(b"\r\n", b"\n"), expected)

    def test_window_opens_with_no_environment_and_close(self):
        # zelvoth.exe writes the factory settings into its empty folder and
        # names the Tcl/Tk patch level it runs on: its console lines reach
        # the redirected standard output though it has no console.
        settings = reference_settings_text().replace(b"\n", b"\r\n")
        work = self.workdir("window")
        process = ZelvothProcess("wine", work, self.env, args=[self.program("zelvoth.exe")])
        self.addCleanup(process.stop)
        window = self.display.wait_for_window(WINDOW_TITLE, timeout=120, alive=process.alive)
        written = {name: read_bytes(os.path.join(work, name)) for name in os.listdir(work)}
        self.assertEqual(written, {"Zelvoth.cfg": settings})
        self.display.close_window(window)
        self.assertEqual(process.wait_for_exit(timeout=60), 0, process.stderr())
        self.assertRegex(process.stdout(), r"\b8\.6\.\d+")
        self.display.wait_until_gone(WINDOW_TITLE)


UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zelvoth"


class WindowsInstaller(unittest.TestCase):
    """The installer as a user runs it, silently (/S), in the wine prefix of
    the ZIP's tests: it installs, the Start-menu shortcut opens the window,
    a second install goes over the first, and the uninstaller removes the
    program but not the user's files."""

    @classmethod
    def setUpClass(cls):
        cls.wine = wine_session()
        cls.display = cls.wine.display
        cls.work = os.path.join(os.path.abspath(ARGS.work), "setup")
        shutil.rmtree(cls.work, ignore_errors=True)
        os.makedirs(cls.work)
        profile, cls.user = cls.wine.user_profile()
        cls.install_dir = os.path.join(profile, "AppData", "Local", "Programs", "Zelvoth")
        cls.start_menu = os.path.join(profile, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                                      "Programs", "Zelvoth.lnk")
        cls.desktop = os.path.join(profile, "Desktop", "Zelvoth.lnk")
        cls.documents = os.path.join(os.path.realpath(os.path.join(profile, "Documents")), "Zelvoth")
        # A fresh start: nothing of an earlier run's install is left.
        for path in (cls.install_dir, cls.documents):
            shutil.rmtree(path, ignore_errors=True)
        for path in (cls.start_menu, cls.desktop):
            if os.path.exists(path):
                os.remove(path)
        cls.wine.run("reg", "delete", UNINSTALL_KEY, "/f", cwd=cls.work)

        # The ZIP holds the same files, in its one folder.
        with zipfile.ZipFile(ARGS.zip) as archive:
            top = "Zelvoth-%s/" % ARGS.version
            cls.zip_files = {n[len(top):]: archive.read(n) for n in archive.namelist()
                             if not n.endswith("/")}

    def installed_files(self):
        return {os.path.relpath(os.path.join(folder, name), self.install_dir).replace(os.sep, "/")
                for folder, _, names in os.walk(self.install_dir) for name in names}

    def install(self):
        done = self.wine.run(os.path.abspath(ARGS.setup), "/S", cwd=self.work)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        self.assertEqual(self.installed_files(), set(self.zip_files) | {"Uninstall.exe"})
        self.assertTrue(os.path.isfile(self.start_menu), "no Start-menu shortcut")

    def test_install_start_install_again_and_uninstall(self):
        self.assertEqual(os.path.basename(ARGS.setup), "zelvoth-%s-setup.exe" % ARGS.version)
        # Windows starts it without asking for administrator rights.
        self.assertEqual(manifest_facts(resource(ARGS.setup, 24))["execution level"], ["asInvoker"])

        self.install()
        self.assertFalse(os.path.exists(self.desktop), "a desktop shortcut nobody asked for")
        location = "C:\\users\\%s\\AppData\\Local\\Programs\\Zelvoth" % self.user
        entry = self.wine.registry_values(UNINSTALL_KEY)
        # In KiB, each installed file counted in whole KiB.
        size = sum(-(-len(data) // 1024) for data in self.zip_files.values())
        self.assertEqual(int(entry.pop("EstimatedSize"), 16), size)
        self.assertEqual(entry, {
            "DisplayName": "Zelvoth",
            "DisplayVersion": ARGS.version,
            "Publisher": "Zelvoth developers",
            "DisplayIcon": location + "\\bin\\zelvoth.exe,0",
            "InstallLocation": location,
            "UninstallString": '"%s\\Uninstall.exe"' % location,
            "QuietUninstallString": '"%s\\Uninstall.exe" /S' % location,
            "NoModify": "0x1",
            "NoRepair": "0x1",
        })

        # The Start-menu shortcut opens the window in Documents\Zelvoth,
        # wherever it is started from.
        elsewhere = os.path.join(self.work, "elsewhere")
        os.makedirs(elsewhere)
        started = self.wine.run("start", "/unix", self.start_menu, cwd=elsewhere)
        self.assertEqual(started.returncode, 0, started.stderr.decode(errors="replace"))
        window = self.display.wait_for_window(WINDOW_TITLE, timeout=120)
        settings = reference_settings_text().replace(b"\n", b"\r\n")
        self.assertEqual(read_bytes(os.path.join(self.documents, "Zelvoth.cfg")), settings)
        self.assertEqual(os.listdir(elsewhere), [])

        # Installing while the program runs fails, silently with an exit
        # status, and removes nothing: the running program holds its file.
        program = os.path.join(self.install_dir, "bin", "zelvoth.exe")
        files = self.installed_files()
        done = self.wine.run(os.path.abspath(ARGS.setup), "/S", cwd=self.work)
        self.assertNotEqual(done.returncode, 0)
        self.assertEqual(self.installed_files(), files)
        self.assertEqual(read_bytes(program), self.zip_files["bin/zelvoth.exe"])

        # Uninstalling while it runs fails the same way and removes nothing,
        # not even the shortcut or the uninstall entry. Run in place (_?=),
        # the silent uninstaller's exit status is its own; run as "Apps &
        # features" runs it, it goes on from a copy of itself, awaited here.
        command = self.wine.registry_values(UNINSTALL_KEY)["QuietUninstallString"]
        uninstaller, option = re.fullmatch(r'"([^"]+)" (/S)', command).groups()
        done = self.wine.run(uninstaller, option, "_?=" + location, cwd=self.work)
        self.assertNotEqual(done.returncode, 0)
        done = self.wine.run(uninstaller, option, cwd=self.work)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        deadline = time.monotonic() + 120
        while uninstaller_copies():
            self.assertLess(time.monotonic(), deadline, "the uninstaller's copy still runs")
            time.sleep(0.5)
        self.assertEqual(self.installed_files(), files)
        self.assertTrue(os.path.isfile(self.start_menu), "the Start-menu shortcut went")
        self.assertEqual(self.wine.registry_values(UNINSTALL_KEY)["InstallLocation"], location)

        # The window goes before its process ends: wait for that too.
        self.assertTrue(running_programs("/bin/zelvoth.exe"), "the running zelvoth.exe is not seen")
        self.display.close_window(window)
        self.display.wait_until_gone(WINDOW_TITLE, timeout=60)
        deadline = time.monotonic() + 60
        while running_programs("/bin/zelvoth.exe"):
            self.assertLess(time.monotonic(), deadline, "zelvoth.exe still runs")
            time.sleep(0.5)

        # Installing over an earlier version replaces its program, and a file
        # it had that this version lacks goes.
        earlier = os.path.join(self.install_dir, "lib", "tcl8.6", "earlier.tcl")
        with open(earlier, "wb") as f:
            f.write(b"# from an earlier version\r\n")
        with open(os.path.join(self.install_dir, "bin", "zelvoth.exe"), "wb") as f:
            f.write(b"MZ an earlier zelvoth.exe")
        self.install()
        self.assertEqual(read_bytes(os.path.join(self.install_dir, "bin", "zelvoth.exe")),
                         self.zip_files["bin/zelvoth.exe"])
        self.assertEqual(self.wine.registry_values(UNINSTALL_KEY)["InstallLocation"], location)

        # The uninstaller, as "Apps & features" runs it for a silent removal.
        # It runs on from a copy of itself, so its end is awaited.
        command = self.wine.registry_values(UNINSTALL_KEY)["QuietUninstallString"]
        program, option = re.fullmatch(r'"([^"]+)" (/S)', command).groups()
        done = self.wine.run(program, option, cwd=self.work)
        self.assertEqual(done.returncode, 0, done.stderr.decode(errors="replace"))
        deadline = time.monotonic() + 120
        while os.path.exists(self.install_dir) or self.wine.registry_values(UNINSTALL_KEY) is not None:
            self.assertLess(time.monotonic(), deadline, "the uninstaller left %s" % self.installed_files())
            time.sleep(0.5)
        self.assertFalse(os.path.exists(self.start_menu))
        self.assertEqual(os.listdir(self.documents), ["Zelvoth.cfg"])
        self.assertEqual(read_bytes(os.path.join(self.documents, "Zelvoth.cfg")), settings)


def main():
    global ARGS
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--gcode", required=True, help="the Linux build's zelvoth-gcode")
    parser.add_argument("--version", required=True)
    parser.add_argument("--deb")
    parser.add_argument("--zip")
    parser.add_argument("--setup", help="the Windows installer; needs --zip, whose files it must install")
    parser.add_argument("--work", help="folder for the wine prefix and the unpacked ZIP")
    ARGS = parser.parse_args()
    if ARGS.zip and not ARGS.work:
        parser.error("--zip needs --work")
    if ARGS.setup and not ARGS.zip:
        parser.error("--setup needs --zip")
    suite = unittest.TestSuite()
    loader = unittest.defaultTestLoader
    if ARGS.deb:
        suite.addTests(loader.loadTestsFromTestCase(DebianPackage))
    if ARGS.zip:
        suite.addTests(loader.loadTestsFromTestCase(WindowsZip))
    if ARGS.setup:
        suite.addTests(loader.loadTestsFromTestCase(WindowsInstaller))
    if not suite.countTestCases():
        parser.error("name --deb, --zip or both")
    try:
        result = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        if WINE is not None:
            WINE.close()
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
