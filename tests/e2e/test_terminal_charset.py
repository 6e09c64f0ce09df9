"""The locale's character set on a real terminal, read as raw bytes through a pseudo-terminal
(tmux would re-encode them): UTF-8 sends UTF-8, Latin-1 one byte per glyph, any other set
(LANG=C) printable ASCII only, with "*" for the degree sign. Typed bytes are read in the
same set."""
import fcntl
import os
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

from tmux_harness import Skipped, run_tests

BINARY = os.path.abspath(sys.argv[1])
SOURCE = os.environ.get("NOCTARIS_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
HOME_LINE = (b" .6981317      1.753404      0             4             3"
             b"             1             0 \r\n")


class RawRun:
    """The program on a pseudo-terminal of 80 x 25; everything it sends is kept in output."""

    def __init__(self, folder, env):
        self.master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        full_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": "xterm",
                    "TZ": "UTC", "ASAN_OPTIONS": "detect_leaks=0"}
        full_env.update(env)
        self.process = subprocess.Popen([BINARY], cwd=folder, env=full_env, stdin=slave,
                                        stdout=slave, stderr=slave, start_new_session=True)
        os.close(slave)
        self.output = b""

    def read(self, seconds):
        deadline = time.time() + seconds
        while time.time() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    data = os.read(self.master, 65536)
                except OSError:  # the program has closed its side
                    return
                if not data:
                    return
                self.output += data

    def wait_for(self, text, timeout=10.0, since=0):
        """Waits until text was sent (after the first since bytes). Blanks over blanks are
        not sent, so text is best a single word."""
        deadline = time.time() + timeout
        while text not in self.output[since:]:
            if time.time() > deadline:
                raise AssertionError("no %r in %r" % (text, self.output[-400:]))
            self.read(0.1)

    def type(self, data):
        os.write(self.master, data)

    def finish(self):
        self.process.terminate()
        status = self.process.wait(timeout=10)
        self.read(0.3)
        os.close(self.master)
        return status


def catalogue_folder():
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-charset-")
    shutil.copy(os.path.join(SOURCE, "data", "FULL.CAT"), os.path.join(folder, "FULL.CAT"))
    with open(os.path.join(folder, "NX.HOM"), "wb") as f:
        f.write(HOME_LINE)
    return folder


def run(env, typed):
    """Starts the program, types typed at the "F" prompt, ends it with SIGTERM; returns
    all bytes sent and those sent after typing."""
    folder = catalogue_folder()
    try:
        raw = RawRun(folder, env)
        raw.wait_for(b"EXIT")
        raw.type(b"f")
        raw.wait_for(b"OBJECT")
        raw.read(0.3)
        before = len(raw.output)
        raw.type(typed)
        raw.read(0.5)
        echoed = raw.output[before:]
        assert raw.finish() == 128 + 15  # ended by SIGTERM, terminal restored
        return raw.output, echoed
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_utf8_locale_sends_utf8():
    output, echoed = run({"LANG": "C.UTF-8"}, "\u00e9".encode())
    assert re.search(rb"\d\xc2\xb0", output), output[:600]
    assert b"\xc3\xa9" in echoed, echoed


def test_c_locale_sends_only_ascii():
    output, echoed = run({"LANG": "C"}, b"\xc3\xa9Q")
    high = sorted({b for b in output if b > 127})
    assert not high, "bytes above 127: %s" % high
    assert re.search(rb"\d\*", output), output[:600]
    assert b"Q" in echoed, echoed


def latin1_locale():
    """A folder with an ISO-8859-1 locale made by localedef (the machine has only C and
    C.UTF-8), or None when localedef or the locale sources are not installed."""
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-locale-")
    try:
        made = subprocess.run(["localedef", "-i", "en_US", "-f", "ISO-8859-1",
                               os.path.join(folder, "en_US.ISO-8859-1")], capture_output=True)
    except FileNotFoundError:
        made = None
    if made is None or made.returncode != 0 or not os.path.isdir(
            os.path.join(folder, "en_US.ISO-8859-1")):
        shutil.rmtree(folder, ignore_errors=True)
        return None
    return folder


def test_latin1_locale_sends_latin1_bytes():
    locales = latin1_locale()
    if locales is None:
        raise Skipped("localedef cannot make en_US.ISO-8859-1 (Debian package locales)")
    try:
        output, echoed = run({"LANG": "en_US.ISO-8859-1", "LOCPATH": locales}, b"\xe9")
    finally:
        shutil.rmtree(locales, ignore_errors=True)
    assert re.search(rb"\d\xb0", output), output[:600]
    assert b"\xc2\xb0" not in output
    c1 = sorted({b for b in output if 0x80 <= b < 0xA0})
    assert not c1, "C1 control bytes: %s" % c1
    assert b"\xe9" in echoed, echoed


run_tests([test_utf8_locale_sends_utf8, test_c_locale_sends_only_ascii,
           test_latin1_locale_sends_latin1_bytes])
