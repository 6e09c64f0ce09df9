"""Drives the real binary in an 80 x 25 tmux pane: type keys, read the screen back."""
import glob
import os
import shutil
import subprocess
import tempfile
import time
import uuid

FAKETIME_LIBRARY = (glob.glob("/usr/lib/*/faketime/libfaketime.so.1") + [""])[0]
SOURCE = os.environ.get("NOCTARIS_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))

# Latitude 40 N and longitude 100 27.79' W (radians): the local sidereal time is 12 h at
# 2000-01-01 12:00 GMT, so an object at 12 h right ascension culminates then.
SIDEREAL_12_SITE = {"latitude": 0.6981317, "longitude": 1.753404}


def plain_form(value):
    """A number as the program writes it: sign or blank, up to 7 digits, no 0 before the
    point, a blank after (0.5 -> " .5 ")."""
    text = "%.7g" % value
    sign = "-" if text.startswith("-") else " "
    text = text.lstrip("-")
    if text.startswith("0."):
        text = text[1:]
    return sign + text + " "


def home_line(latitude=0.0, longitude=0.0, hours_behind=0, background=4, scope_type=0,
              port=0, spare=0):
    """The home file's line: latitude and longitude in radians (north and west positive),
    hours behind GMT, background (4 red, 0 black), scope type, port, spare value, in zones of
    14 columns, as the program saves it."""
    line = ""
    values = [latitude, longitude, hours_behind, background, scope_type, port, spare]
    for i, value in enumerate(values):
        line += plain_form(value)
        if i + 1 < len(values):
            line += " " * (14 - len(line) % 14)
    return (line + "\r\n").encode("ascii")


def site_folder(prefix="site", catalogue=False, **home):
    """A new folder with a home file of home_line(**home), and the default catalogue when
    asked."""
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-%s-" % prefix)
    with open(os.path.join(folder, "NX.HOM"), "wb") as f:
        f.write(home_line(**home))
    if catalogue:
        shutil.copy(os.path.join(SOURCE, "data", "FULL.CAT"), os.path.join(folder, "FULL.CAT"))
    return folder


class Pane:
    """One program run in its own tmux server and a temporary working folder."""

    def __init__(self, binary, folder=None, env=None, faketime=None, width=80, height=25,
                 files=None, record_stty=False, args=None):
        """files: {name: bytes} written into the folder before the program starts; args: the
        program's command-line arguments."""
        self.socket = "noctaris-" + uuid.uuid4().hex[:10]
        self.folder = folder or tempfile.mkdtemp(prefix="noctaris-e2e-")
        self.own_folder = folder is None
        for name, data in (files or {}).items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        self.binary = os.path.abspath(binary)
        arguments = "".join(" '%s'" % a for a in (args or []))
        # faketime preloads a library; ASan must not insist on coming first.
        # A UTF-8 locale, whatever the caller's: the program sends "°" as UTF-8 only then.
        # TZ=UTC unless a test sets its own: it agrees with the sites 0 hours behind GMT that
        # most tests use, whatever the machine's zone, so no time-zone warning holds them up.
        # NOCTARIS_EPHEMERIS=basic unless a test sets its own ("" for the default mode): the
        # places most tests check are the basic model's worked values.
        command_env = {"TERM": "screen", "LANG": "C.UTF-8", "LC_ALL": "", "LC_CTYPE": "",
                       "TZ": "UTC", "NOCTARIS_EPHEMERIS": "basic",
                       "ASAN_OPTIONS": "detect_leaks=0:verify_asan_link_order=0"}
        if env:
            command_env.update(env)
        if faketime is not None:
            # libfaketime, preloaded directly: "@YYYY-MM-DD hh:mm:ss" starts a running clock at
            # that moment, without "@" the clock stands still. (The faketime wrapper would
            # leave a shared-memory object behind each time tmux kills it.)
            command_env["LD_PRELOAD"] = FAKETIME_LIBRARY
            command_env["FAKETIME"] = faketime
            command_env["FAKETIME_DONT_FAKE_MONOTONIC"] = "1"
        exports = " ".join("%s='%s'" % (k, v) for k, v in command_env.items())
        self.status_file = os.path.join(self.folder, ".exit-status")
        command = "cd '%s' && env %s '%s'%s; echo $? > '%s'; sleep 600" % (
            self.folder, exports, self.binary, arguments, self.status_file)
        if record_stty:
            # The terminal modes of the pane before the program starts and after it ends,
            # read by the same shell (stty_before and stty_after).
            self.stty_files = (os.path.join(self.folder, ".stty-before"),
                               os.path.join(self.folder, ".stty-after"))
            command = ("cd '%s' && stty -g > '%s'; env %s '%s'%s; status=$?; stty -g > '%s'; "
                       "echo $status > '%s'; sleep 600") % (
                self.folder, self.stty_files[0], exports, self.binary, arguments,
                self.stty_files[1], self.status_file)
        self._tmux("new-session", "-d", "-s", "main", "-x", str(width), "-y", str(height),
                   "bash", "-c", command)
        self._tmux("set-option", "-g", "status", "off")
        self._tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    def _tmux(self, *args, check=True):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), check=check,
                              capture_output=True, text=True)

    def pid(self):
        out = self._tmux("list-panes", "-t", "main", "-F", "#{pane_pid}").stdout.strip()
        return int(out) if out else None

    def program_pid(self, timeout=5.0):
        """The program's own process: the child of the pane's shell."""
        deadline = time.time() + timeout
        while time.time() < deadline:
            out = subprocess.run(["pgrep", "-P", str(self.pid())], capture_output=True,
                                 text=True).stdout.split()
            if out:
                return int(out[0])
            time.sleep(0.05)
        raise AssertionError("the program is not running")

    def stty(self):
        """The modes recorded before and after the run (record_stty)."""
        with open(self.stty_files[0]) as before, open(self.stty_files[1]) as after:
            return before.read().strip(), after.read().strip()

    def tty_modes(self):
        """The pane terminal's modes now, as stty -g gives them."""
        tty = self._tmux("display-message", "-p", "-t", "main", "#{pane_tty}").stdout.strip()
        return subprocess.run(["stty", "-g", "-F", tty], capture_output=True, text=True,
                              check=True).stdout.strip()

    def keys(self, *keys, literal=False):
        """Send keys: tmux key names ("Enter", "Up", "S-F5") or, with literal, text."""
        for key in keys:
            if literal:
                self._tmux("send-keys", "-t", "main", "-l", "--", key)
            else:
                self._tmux("send-keys", "-t", "main", key)
            time.sleep(0.03)

    def type(self, text, enter=True):
        if text:
            self.keys(text, literal=True)
        if enter:
            self.keys("Enter")

    def resize(self, width, height):
        self._tmux("resize-window", "-t", "main", "-x", str(width), "-y", str(height))

    def rows(self):
        out = self._tmux("capture-pane", "-p", "-t", "main").stdout
        lines = out.split("\n")
        while len(lines) < 25:
            lines.append("")
        return [line.rstrip() for line in lines]

    def screen(self):
        return "\n".join(self.rows())

    def colored(self):
        """The screen with its escape sequences for colours (capture-pane -e)."""
        return self._tmux("capture-pane", "-p", "-e", "-t", "main").stdout

    def row(self, number):
        """Row 1 to 25, trailing blanks removed."""
        return self.rows()[number - 1]

    def at(self, row, column, length=None):
        text = self.rows()[row - 1]
        text = text[column - 1:] if length is None else text[column - 1:column - 1 + length]
        return text.rstrip()

    def wait_for(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            screen = self.screen()
            if text in screen:
                return screen
            time.sleep(0.05)
        raise AssertionError("timed out waiting for %r; screen:\n%s" % (text, self.screen()))

    def exit_status(self, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(self.status_file):
                with open(self.status_file) as f:
                    content = f.read().strip()
                if content:
                    return int(content)
            time.sleep(0.05)
        raise AssertionError("the program did not end; screen:\n%s" % self.screen())

    def close(self):
        self._tmux("kill-server", check=False)
        if self.own_folder:
            shutil.rmtree(self.folder, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


# The exit code of a test script that could not run a test: ctest shows it as skipped
# (SKIP_RETURN_CODE in cmake/tests.cmake).
SKIP_EXIT = 77


class Skipped(Exception):
    """Raised by a test that cannot run here (a tool or locale the machine lacks)."""


def run_tests(tests):
    """Runs each test function, prints one line each and a closing count; exits 1 on a failure,
    else SKIP_EXIT when a test could not run, else 0."""
    import sys
    import traceback
    passed = failed = skipped = 0
    for test in tests:
        try:
            test()
            passed += 1
            print("ok   %s" % test.__name__)
        except Skipped as reason:
            skipped += 1
            print("SKIP %s: %s" % (test.__name__, reason))
        except Exception:  # noqa: BLE001 - report every failure and go on
            failed += 1
            print("FAIL %s" % test.__name__)
            traceback.print_exc()
    print("%d passed, %d failed, %d skipped" % (passed, failed, skipped))
    sys.exit(1 if failed else SKIP_EXIT if skipped else 0)
