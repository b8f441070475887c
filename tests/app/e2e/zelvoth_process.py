"""The zelvoth program running in a working directory of its own, with its
standard output and standard error collected in files."""
import os
import subprocess
import time

from x_display import POLL_SECONDS, WAIT_SECONDS


class ZelvothProcess:
    def __init__(self, program, directory, env, args=()):
        self.directory = directory
        self._out_path = os.path.join(directory, os.pardir, "stdout.txt")
        self._err_path = os.path.join(directory, os.pardir, "stderr.txt")
        with open(self._out_path, "wb") as out, open(self._err_path, "wb") as err:
            self._process = subprocess.Popen([program, *args], cwd=directory, env=env,
                                             stdin=subprocess.DEVNULL, stdout=out, stderr=err)

    def alive(self):
        return self._process.poll() is None

    def stdout(self):
        with open(self._out_path, encoding="ascii") as f:
            return f.read()

    def stderr(self):
        with open(self._err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def lines(self):
        return self.stdout().splitlines()

    def wait_for(self, condition, what, timeout=WAIT_SECONDS):
        deadline = time.monotonic() + timeout
        while not condition():
            if time.monotonic() > deadline:
                raise AssertionError("timed out waiting for %s\nstdout:\n%s\nstderr:\n%s"
                                     % (what, self.stdout(), self.stderr()))
            time.sleep(POLL_SECONDS)

    def wait_for_lines(self, count, timeout=WAIT_SECONDS):
        """Waits until standard output holds `count` lines; returns them."""
        self.wait_for(lambda: len(self.lines()) >= count, "%d console lines" % count, timeout)
        return self.lines()

    def wait_for_stderr(self, text, occurrences=1, timeout=WAIT_SECONDS):
        self.wait_for(lambda: self.stderr().count(text) >= occurrences,
                      "%r on standard error" % text, timeout)

    def wait_for_exit(self, timeout=WAIT_SECONDS):
        try:
            return self._process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError("the program did not end within %s s" % timeout)

    def stop(self):
        if self.alive():
            self._process.kill()
            self._process.wait()
