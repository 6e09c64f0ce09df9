"""SIGTERM, SIGINT and SIGHUP end the program with the terminal's own modes put back."""
import os
import signal
import subprocess
import sys
import time

from tmux_harness import SIDEREAL_12_SITE, Pane, home_line, run_tests

BINARY = sys.argv[1]
SIGNALS = [signal.SIGTERM, signal.SIGINT, signal.SIGHUP]
HOME = {"NX.HOM": home_line(scope_type=3, port=1, **SIDEREAL_12_SITE)}


def ended_by(pane, sig):
    """Send the signal to the program itself and check how it ended and what it left."""
    os.kill(pane.program_pid(), sig)
    assert pane.exit_status() == 128 + sig, pane.screen()
    before, after = pane.stty()
    assert before == after, "modes before %s, after %s" % (before, after)


def signal_at(place, sig, reach):
    with Pane(BINARY, record_stty=True, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        reach(pane)
        time.sleep(0.2)
        try:
            ended_by(pane, sig)
        except AssertionError as failure:
            raise AssertionError("%s at %s: %s" % (signal.Signals(sig).name, place, failure))


def at_menu(pane):
    pass


def test_signals_at_the_menu():
    for sig in SIGNALS:
        signal_at("the menu", sig, at_menu)


def in_a_dialog(pane):
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION")
    pane.type("12", enter=False)  # half an answer typed


def in_the_options_dialog(pane):
    pane.keys("l")
    pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE")


def test_signals_in_a_dialog():
    for sig in SIGNALS:
        signal_at("the S dialog", sig, in_a_dialog)
        signal_at("the options dialog", sig, in_the_options_dialog)


def during_a_pause(pane):
    # No object yet: "G" shows NO OBJECT SELECTED and pauses five seconds.
    pane.keys("g")
    pane.wait_for("NO OBJECT SELECTED")


def test_signals_during_a_pause():
    for sig in SIGNALS:
        signal_at("a pause", sig, during_a_pause)


# A catalogue in which no name matches; the shim built beside the program makes every read
# of it sleep, so that the search lasts seconds at any speed of machine or build.
BIG_CATALOG = b"".join(b"N%07d NGC%05d OTHER     12.345       -45.678" % (i, i % 99999) +
                       b" " * 42 + b"5.5\r\n" for i in range(40000))
SLOW_READS = {"LD_PRELOAD": os.path.join(os.path.dirname(os.path.abspath(BINARY)),
                                         "libslow_catalogue_read.so"),
              "NOCTARIS_SLOW_READ_MILLIS": "50"}


def during_a_search(pane):
    pane.keys("f")
    pane.wait_for("ENTER NAME")
    pane.type("ZZZZ")
    pane.wait_for("SEARCHING")


def test_signals_during_a_search():
    assert os.path.exists(SLOW_READS["LD_PRELOAD"]), "no shim at " + SLOW_READS["LD_PRELOAD"]
    for sig in SIGNALS:
        with Pane(BINARY, record_stty=True, env=SLOW_READS,
                  files=dict(HOME, **{"FULL.CAT": BIG_CATALOG})) as pane:
            pane.wait_for("EXIT PROGRAM")
            during_a_search(pane)
            try:
                ended_by(pane, sig)
            except AssertionError as failure:
                raise AssertionError("%s during a search: %s" % (signal.Signals(sig).name, failure))
            assert "NOT FOUND" not in pane.screen(), "the search had ended already"


def test_the_slowed_search_still_ends():
    # The shim only slows the reads: the same search runs to its message.
    with Pane(BINARY, env=dict(SLOW_READS, NOCTARIS_SLOW_READ_MILLIS="1"),
              files=dict(HOME, **{"FULL.CAT": BIG_CATALOG})) as pane:
        pane.wait_for("EXIT PROGRAM")
        during_a_search(pane)
        pane.wait_for("OBJECT ZZZZ NOT FOUND IN CATALOG", timeout=30)


def test_terminal_modes_change_while_running():
    # The check above means something only if the program does change the modes.
    with Pane(BINARY, record_stty=True, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        assert pane.tty_modes() != open(pane.stty_files[0]).read().strip()
        pane.keys("x")
        assert pane.exit_status() == 0
        before, after = pane.stty()
        assert before == after


def program_under(root):
    """The process below root (at any depth) that runs BINARY."""
    binary = os.path.realpath(BINARY)
    pending = [root]
    while pending:
        children = subprocess.run(["pgrep", "-P", str(pending.pop())], capture_output=True,
                                  text=True).stdout.split()
        for child in children:
            try:
                if os.path.realpath("/proc/%s/exe" % child) == binary:
                    return int(child)
            except OSError:
                pass
            pending.append(int(child))
    raise AssertionError("the program is not running")


def test_stopped_and_continued_the_program_takes_its_terminal_back():
    # Job control in an interactive shell: a stop gives the shell its own modes; "fg" puts the
    # program's modes back and redraws the whole screen, so the next key acts without Enter.
    with Pane("/bin/bash", files=HOME, args=["--norc", "--noprofile", "-i"]) as pane:
        pane.type("PS1='$ '; '%s'" % os.path.abspath(BINARY))
        pane.wait_for("EXIT PROGRAM")
        # The whole screen but the rows that run with the clock (date, times, altitude).
        def steady(rows):
            return rows[:4] + rows[6:10] + rows[11:]
        whole = steady(pane.rows())
        raw = pane.tty_modes()
        pid = program_under(pane.pid())  # this pane's program, not another test's
        for stop in (signal.SIGTSTP, signal.SIGSTOP):
            os.kill(pid, stop)
            pane.wait_for("Stopped")
            assert pane.tty_modes() != raw, signal.Signals(stop).name
            pane.type("clear; fg")
            pane.wait_for("X   - EXIT PROGRAM")
            time.sleep(0.3)
            assert pane.tty_modes() == raw, signal.Signals(stop).name
            assert steady(pane.rows()) == whole, pane.screen()
        pane.keys("l")  # no Enter: the program's modes are back
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE?", timeout=3)


run_tests([test_stopped_and_continued_the_program_takes_its_terminal_back,
           test_signals_at_the_menu, test_signals_in_a_dialog, test_signals_during_a_pause,
           test_signals_during_a_search, test_the_slowed_search_still_ends,
           test_terminal_modes_change_while_running])
