"""At the eyepiece: the night palette and terminals without colour (raw bytes through a
pseudo-terminal), 80 x 24 shows every screen of 80 x 25 without its blank row 2, the shell's
prompt goes below the screen however the program ends, and the idle program wakes once a
second."""
import fcntl
import glob
import os
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import termios
import time

from tmux_harness import SIDEREAL_12_SITE, Pane, home_line, run_tests

BINARY = os.path.abspath(sys.argv[1])
SOURCE = os.environ.get("NOCTARIS_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
GOLDEN = os.path.join(SOURCE, "tests", "golden")
RED_HOME = home_line(scope_type=3, port=1, background=4, **SIDEREAL_12_SITE)
SGR = re.compile(rb"\x1b\[([0-9;]*)m")


def sgr_parameters(data):
    found = set()
    for match in SGR.finditer(data):
        for part in (match.group(1) or b"0").split(b";"):
            found.add(int(part) if part else 0)
    return found


def raw_menu_bytes(term, args=()):
    """Everything the program sends up to its menu and a SIGTERM, on a pseudo-terminal."""
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-eyepiece-")
    with open(os.path.join(folder, "NX.HOM"), "wb") as f:
        f.write(RED_HOME)
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "TERM": term, "TZ": "UTC",
           "LANG": "C.UTF-8", "NOCTARIS_EPHEMERIS": "basic", "ASAN_OPTIONS": "detect_leaks=0"}
    process = subprocess.Popen([BINARY] + list(args), cwd=folder, env=env, stdin=slave,
                               stdout=slave, stderr=slave, start_new_session=True)
    os.close(slave)
    output = b""
    deadline = time.time() + 10
    try:
        while b"EXIT" not in output and time.time() < deadline:
            if select.select([master], [], [], 0.1)[0]:
                output += os.read(master, 65536)
        time.sleep(1.2)  # a panel refresh or two
        process.terminate()
        assert process.wait(timeout=10) == 128 + signal.SIGTERM
        while select.select([master], [], [], 0.3)[0]:
            try:
                data = os.read(master, 65536)
            except OSError:
                break
            if not data:
                break
            output += data
    finally:
        os.close(master)
        shutil.rmtree(folder, ignore_errors=True)
    assert b"EXIT" in output, output[-300:]
    return output


def test_night_palette_is_dim_red_on_black_over_a_red_home_file():
    sent = raw_menu_bytes("xterm-256color", ["--night"])
    parameters = sgr_parameters(sent)
    # Reset, red (31) on black (40); the end puts back the terminal's own colours (39, 49).
    assert parameters <= {0, 31, 40, 39, 49}, sorted(parameters)
    assert {31, 40} <= parameters, sorted(parameters)
    # What tmux shows: no bold, bright or reverse cell, no background but black or default.
    with Pane(BINARY, files={"NX.HOM": RED_HOME}, args=["--night"]) as pane:
        pane.wait_for("EXIT PROGRAM")
        time.sleep(0.3)
        shown = sgr_parameters(pane.colored().encode())
        assert shown <= {0, 31, 40, 39, 49}, sorted(shown)
        assert 31 in shown, sorted(shown)


def test_without_night_the_red_home_file_is_still_yellow_on_red():
    # Bright yellow: bold and yellow on 8 colours, the bright colour itself on 256.
    parameters = sgr_parameters(raw_menu_bytes("xterm"))
    assert {1, 33, 41} <= parameters, sorted(parameters)
    parameters = sgr_parameters(raw_menu_bytes("xterm-256color"))
    assert {93, 41} <= parameters, sorted(parameters)


def test_vt100_gets_no_colour():
    parameters = sgr_parameters(raw_menu_bytes("vt100"))
    colours = {p for p in parameters if 30 <= p <= 49 or 90 <= p <= 107}
    assert not colours, sorted(parameters)
    assert 1 in parameters  # bright yellow text is bold instead


def test_row_2_is_blank_on_every_recorded_screen():
    # Every golden screen and every screen of the replayed sessions: a screen that wrote on
    # row 2 would lose that text on a terminal of 24 rows.
    for path in glob.glob(os.path.join(GOLDEN, "*.txt")):
        if "24_rows" in path:
            continue  # drawn without row 2
        with open(path, encoding="utf-8") as f:
            rows = f.read().split("\n")
        assert rows[1].strip() == "", "%s: row 2 is %r" % (path, rows[1])
    transcripts = glob.glob(os.path.join(SOURCE, "tests", "replay", "transcripts", "*.txt"))
    assert transcripts
    for path in transcripts:
        with open(path, encoding="latin-1") as f:
            for line in f:
                if line.startswith(" row 02|"):
                    assert line[8:].strip() == "", "%s: %r" % (path, line)


def folder_with_catalogue():
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-24-")
    shutil.copy(os.path.join(SOURCE, "data", "FULL.CAT"), os.path.join(folder, "FULL.CAT"))
    with open(os.path.join(folder, "NX.HOM"), "wb") as f:
        f.write(RED_HOME)
    return folder


# Rows whose text follows the running clock (date and time, sidereal time, altitude and
# azimuth), counted in the 25-row layout; in the 24-row one each is a row higher.
CLOCK_ROWS = (5, 6, 11)


def without_clock(rows):
    """rows: 25 rows of the 25-row layout or 24 of the 24-row one."""
    skipped = CLOCK_ROWS if len(rows) == 25 else tuple(r - 1 for r in CLOCK_ROWS)
    return [row for number, row in enumerate(rows, 1) if number not in skipped]


def as_24_rows(rows25):
    """What a 24-row terminal must show of a 25-row screen: all but row 2."""
    return [rows25[0]] + rows25[2:25]


def settled(pane, rows):
    """The pane's rows once they stop changing (the clock rows aside)."""
    last = None
    deadline = time.time() + 8
    while time.time() < deadline:
        now = pane.rows()[:rows]
        if last is not None and without_clock(now) == without_clock(last):
            return now
        last = now
        time.sleep(0.25)
    return last


def same_on_both(tall, short, what):
    """The 24-row pane shows the 25-row pane's screen without row 2, which is blank."""
    deadline = time.time() + 8
    while True:
        rows25 = settled(tall, 25)
        rows24 = settled(short, 24)
        want = as_24_rows(rows25)
        if rows25[1] == "" and without_clock(want) == without_clock(rows24[:24]):
            return rows24
        if time.time() > deadline:
            raise AssertionError("%s:\n80 x 25:\n%s\n80 x 24:\n%s"
                                 % (what, "\n".join(rows25), "\n".join(rows24)))
        time.sleep(0.3)


# Each step: "!k" presses the key k ("!Space" the space bar), "?text" waits for the text (a
# message's pause to end), anything else is a typed line.
SESSION = [
    # S: a typed position, each question in turn.
    "!s", "12", "30", "-12", "24", "TEST", "2000",
    # W: where am I.
    "!w", "45", "30", "180", "0",
    # F, then M with the result prompt, its next match, and back.
    "!f", "M31",
    "!m", "M1*", "n", "n", "!n", "!r",
    # P: the planets' menu and Mars.
    "!p", "4",
    # G, refused: no port behind COM1 here.
    "!g", "?EXIT PROGRAM",
    # O: observing notes.
    "!o", "CLEAR SKY", "", "?EXIT PROGRAM",
    # C: change catalogue, no name given.
    "!c", "", "?EXIT PROGRAM",
    # T and D, then R back to real time.
    "!t", "21", "5", "!d", "2024", "6", "15", "!r",
    # L: the whole options dialog, nothing changed.
    "!l", "n", "", "", "", "", "", "", "", "",
    # N: tonight, its chart, back.
    "!n", "!Space", "!x",
]


def send(pane, step):
    if step.startswith("?"):
        pane.wait_for(step[1:], timeout=15)
    elif step.startswith("!"):
        pane.keys(step[1:], literal=len(step) == 2)
    else:
        pane.type(step)


def test_80_by_24_shows_every_screen_of_80_by_25_without_row_2():
    folders = [folder_with_catalogue(), folder_with_catalogue()]
    try:
        with Pane(BINARY, folder=folders[0], faketime="@2000-01-01 12:00:00") as tall, \
                Pane(BINARY, folder=folders[1], faketime="@2000-01-01 12:00:00",
                     height=24) as short:
            tall.wait_for("EXIT PROGRAM")
            short.wait_for("EXIT PROGRAM")
            same_on_both(tall, short, "the menu")
            for number, step in enumerate(SESSION):
                send(tall, step)
                send(short, step)
                same_on_both(tall, short, "after step %d (%r)" % (number, step))
            for pane in (tall, short):
                pane.keys("x")
                assert pane.exit_status() == 0
    finally:
        for folder in folders:
            shutil.rmtree(folder, ignore_errors=True)


def test_golden_menu_of_24_rows():
    with Pane(BINARY, files={"NX.HOM": RED_HOME}, faketime="2000-01-01 12:00:00",
              height=24) as pane:
        pane.wait_for("EXIT PROGRAM")
        time.sleep(0.5)
        rows = pane.rows()[:24]
        path = os.path.join(GOLDEN, "menu_24_rows_tmux.txt")
        text = "\n".join(rows) + "\n"
        if os.environ.get("NOCTARIS_UPDATE_GOLDEN") == "1":
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        with open(path, encoding="utf-8") as f:
            assert text == f.read(), "screen differs from %s:\n%s" % (path, text)
        pane.keys("x")
        assert pane.exit_status() == 0


def cursor(pane):
    out = pane._tmux("display-message", "-p", "-t", "main", "#{cursor_y} #{cursor_x}").stdout
    row, column = out.split()
    return int(row) + 1, int(column) + 1


def ending(how, pane):
    if how == "x":
        pane.keys("x")
    elif how == "C-c":
        pane.keys("C-c")
    else:
        os.kill(pane.program_pid(), how)


def test_every_way_of_ending_leaves_the_screen_and_a_line_below_it():
    for height in (25, 24):
        for how in ("x", "C-c", signal.SIGTERM, signal.SIGHUP):
            with Pane(BINARY, files={"NX.HOM": RED_HOME}, faketime="2000-01-01 12:00:00",
                      height=height) as pane:
                pane.wait_for("EXIT PROGRAM")
                if how != "x":
                    pane.keys("s")  # in a question, half an answer typed
                    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION")
                    pane.type("1", enter=False)
                time.sleep(0.4)
                before = pane.rows()[:height]
                ending(how, pane)
                pane.exit_status()
                time.sleep(0.2)
                after = pane.rows()[:height]
                what = "%s in %d rows:\n%s" % (how, height, "\n".join(after))
                # Scrolled up by one line at most, the cursor on the new line below it.
                assert cursor(pane) == (height, 1), what
                assert after[:height - 1] == before[1:height], what
                assert after[height - 1] == "", what


def test_idle_menu_wakes_once_a_second():
    with Pane(BINARY, files={"NX.HOM": RED_HOME}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pid = pane.program_pid()
        time.sleep(1)

        def switches():
            with open("/proc/%d/status" % pid) as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        return int(line.split()[1])
        first, start = switches(), time.time()
        time.sleep(5)
        rate = (switches() - first) / (time.time() - start)
        # One a second, and a few more for the sanitizers' own threads at most.
        assert 0.8 <= rate <= 1.6, rate
        pane.keys("x")
        assert pane.exit_status() == 0


def voluntary_switches(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("voluntary_ctxt_switches:"):
                return int(line.split()[1])
    raise AssertionError("no voluntary_ctxt_switches for %d" % pid)


# The other screens that keep the clock running while they wait: the keys that reach each
# from the menu (with what shows it), and the key that goes back.
IDLE_SCREENS = [
    ("tonight page", [("n", "ANY OTHER KEY RETURNS")], "Escape"),
    ("sky chart", [("v", "SKY CHART")], "Escape"),
    ("result prompt", [("m", "ENTER NAME OR CHARACTER STRING FOR SEARCH ?"),
                       ("M31\r", "SPECIFY A MINIMUM ALTITUDE?  (Y/N) ?"),
                       ("n\r", "SPECIFY A LIMITING MAGNITUDE? (Y/N) ?"),
                       ("n\r", "'N' TO FIND NEXT MATCHING OBJECT >")], "r"),
]


def test_idle_tonight_chart_and_result_prompt_wake_once_a_second():
    files = {"NX.HOM": RED_HOME}
    for name in ("FULL.CAT", "CONSTELL.TXT"):
        with open(os.path.join(SOURCE, "data", name), "rb") as f:
            files[name] = f.read()
    for screen, steps, leave in IDLE_SCREENS:
        with Pane(BINARY, files=files) as pane:
            pane.wait_for("EXIT PROGRAM")
            for keys, text in steps:
                pane.type(keys.rstrip("\r"), enter=keys.endswith("\r"))
                pane.wait_for(text, timeout=30)
            pid = pane.program_pid()
            time.sleep(1)
            first, start = voluntary_switches(pid), time.time()
            time.sleep(5)
            rate = (voluntary_switches(pid) - first) / (time.time() - start)
            # One a second, and a few more for the sanitizers' own threads at most.
            assert 0.8 <= rate <= 1.6, (screen, rate)
            assert steps[-1][1] in pane.screen(), (screen, pane.screen())
            pane.keys(leave)
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0, screen


def test_every_command_of_the_table_is_on_the_menu_of_25_and_of_24_rows():
    """Each line --list-commands gives (the program's own table) shows on the menu, at the
    row the 25-row layout gives it, one higher on 24 rows; the commands after "X" share the
    last row in their short forms ("N - TONIGHT   B - BEST TONIGHT")."""
    listing = subprocess.run([BINARY, "--list-commands"], capture_output=True, text=True,
                             env=dict(os.environ, ASAN_OPTIONS="detect_leaks=0"), check=True)
    wanted = []
    for line in listing.stdout.splitlines():
        key, text, when = line.split("\t")
        if text and when in ("always", "real-time", "home-file"):
            wanted.append((key, text + ("NX.HOM" if when == "home-file" else "")))
    keys = [key for key, _ in wanted]
    shared = keys[keys.index("X") + 1:]
    assert shared[:2] == ["N", "B"], wanted
    wanted = wanted[:keys.index("X") + 1]
    for height in (25, 24):
        with Pane(BINARY, files={"NX.HOM": RED_HOME}, faketime="2000-01-01 12:00:00",
                  height=height) as pane:
            pane.wait_for("EXIT PROGRAM")
            time.sleep(0.3)
            rows = pane.rows()[:height]
            for number, (key, text) in enumerate(wanted):
                row = 14 + number - (25 - height)
                assert rows[row - 1] == text, (height, key, row, rows)
            last = rows[height - 1]
            assert last.startswith(" " * 15) and all(" %s - " % k in " " + last for k in shared), last
            pane.keys("x")
            assert pane.exit_status() == 0


run_tests([test_night_palette_is_dim_red_on_black_over_a_red_home_file,
           test_without_night_the_red_home_file_is_still_yellow_on_red,
           test_vt100_gets_no_colour,
           test_row_2_is_blank_on_every_recorded_screen,
           test_80_by_24_shows_every_screen_of_80_by_25_without_row_2,
           test_golden_menu_of_24_rows,
           test_every_command_of_the_table_is_on_the_menu_of_25_and_of_24_rows,
           test_every_way_of_ending_leaves_the_screen_and_a_line_below_it,
           test_idle_menu_wakes_once_a_second,
           test_idle_tonight_chart_and_result_prompt_wake_once_a_second])
