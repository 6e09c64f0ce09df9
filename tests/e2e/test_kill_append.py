"""SIGKILL while the real program appends to the catalogue ("A") and to the log ("O"), again
and again: each file keeps what it held, followed only by whole lines."""
import os
import random
import signal
import sys
import time

from tmux_harness import SIDEREAL_12_SITE, Pane, home_line, run_tests

BINARY = sys.argv[1]
HOME = home_line(scope_type=3, port=1, **SIDEREAL_12_SITE)
M31 = (b"M31     NGC224  ANDROMED  .712313      41.26875                                     "
       b"       3.44")
CATALOG = M31 + b"\r\n"
KILLS = 25


def run_kills(keys_ahead, check):
    """check returns how many lines the run appended."""
    rng = random.Random(5)
    counts = []
    for kill in range(KILLS):
        with Pane(BINARY, files={"NX.HOM": HOME, "FULL.CAT": CATALOG}) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.type("f", enter=False)
            pane.wait_for("ENTER NAME")
            pane.type("M31")
            pane.wait_for("OBJECT NAME = M31")
            pid = pane.program_pid()
            pane._tmux("send-keys", "-t", "main", "-l", keys_ahead)
            time.sleep(rng.uniform(0, 0.02))
            os.kill(pid, signal.SIGKILL)
            assert pane.exit_status() == 128 + signal.SIGKILL
            counts.append(check(pane.folder, kill))
    print("%d kills; lines appended before the kill: %s" % (KILLS, sorted(counts)))
    # The kills landed among the appends, not all before or after them.
    assert max(counts) > 0 and min(counts) < max(counts)


def test_sigkill_during_catalogue_appends_leaves_whole_lines():
    def check(folder, kill):
        with open(os.path.join(folder, "FULL.CAT"), "rb") as f:
            content = f.read()
        assert content.startswith(CATALOG), "kill %d: %r" % (kill, content[:200])
        lines = content[len(CATALOG):]
        assert lines.endswith(b"\r\n") or not lines, "kill %d: half a line %r" % (kill, lines[-120:])
        for line in lines.split(b"\r\n")[:-1]:
            assert line.startswith(b"M31     NGC224  ANDROMED") and len(line) >= 96, \
                "kill %d: %r" % (kill, line)
        return lines.count(b"\r\n")
    # Two hundred "A" commands for the catalogue object, each confirmed with Y.
    run_kills("aY\r" * 200, check)


def test_sigkill_during_log_appends_leaves_whole_lines():
    def check(folder, kill):
        path = os.path.join(folder, "NXLOG.TXT")
        if not os.path.exists(path):
            return 0
        with open(path, "rb") as f:
            content = f.read()
        assert content.endswith(b"\r\n") or not content, "kill %d: %r" % (kill, content[-120:])
        for line in content.split(b"\r\n")[:-1]:
            assert line in (b"", b"  ", b"A NOTE, SEEN") or line.startswith(
                (b"OBSERVING NOTES WRITTEN ", b"LOCATION FILE: ", b"M31     ")), \
                "kill %d: %r" % (kill, line)
        return content.count(b"\r\n")
    run_kills("oA NOTE, SEEN\r\r" * 200, check)


run_tests([test_sigkill_during_catalogue_appends_leaves_whole_lines,
           test_sigkill_during_log_appends_leaves_whole_lines])
