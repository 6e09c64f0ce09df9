"""The best-tonight list on a real terminal: New York on 2026-10-15 with the clock standing
at 21:00 local; its rows against the night's darkness, the 30-degree limit and PyEphem's
Moon distances; each filter; Enter, G to the telescope simulator, N and Esc; a horizon file
that hides the south, a bad horizon line, a catalogue of a million lines stopped by a key,
80 x 24 and the night palette."""
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

from tmux_harness import SOURCE, Pane, run_tests, site_folder

BINARY = sys.argv[1]
SIMULATOR = os.path.join(SOURCE, "tools", "telescope_simulator.py")
NEW_YORK = {"latitude": math.radians(40 + 43 / 60), "longitude": math.radians(74),
            "hours_behind": 4, "background": 0}
ENV = {"TZ": "America/New_York"}
STANDING_CLOCK = "2026-10-15 21:00:00"
DEGREE = "\u00b0"
# Astronomical darkness that night, local time (PyEphem: 19:46:31 to 05:37:15).
DARK = ("19:46", "05:38")
# PyEphem's distance of the Moon (topocentric) at each row's best moment, degrees.
MOON_DISTANCE = {"M31": 120.30, "M110": 119.97, "M32": 120.20, "URANUS": 157.65,
                 "SATURN": 105.14, "NEPTUNE": 97.65, "MARS": 137.96, "JUPITER": 126.20}
ROW = re.compile(r"(?P<name>\S+) +(?P<type>.{16}) (?P<mag>.{5}) (?P<hours>[ \d]\d\.\dH) "
                 r"(?P<best>\d\d:\d\d) (?P<alt>[ \d]\d)\u00b0 (?P<moon>[ \d]{3})\u00b0")
SGR = re.compile(rb"\x1b\[([0-9;]*)m")


def minutes_of(text):
    """Local "HH:MM" as minutes after the night's first noon."""
    h, m = int(text[:2]), int(text[3:5])
    return (h - 12) % 24 * 60 + m


def open_best(pane):
    pane.wait_for("EXIT PROGRAM")
    pane.keys("b")
    pane.wait_for("ESC RETURN", timeout=60)
    return pane.rows()


def object_rows(rows):
    """The object rows of the list (rows 15 to 23), parsed."""
    return [m for m in (ROW.match(r) for r in rows[14:23]) if m]


def check_rows(rows):
    """Every row: at least 30 up at its best, within the dark hours, the Moon's distance
    within a degree of PyEphem's where known."""
    for row in object_rows(rows):
        assert int(row["alt"]) >= 30, row.group(0)
        best = minutes_of(row["best"])
        assert minutes_of(DARK[0]) <= best <= minutes_of(DARK[1]), row.group(0)
        if row["name"] in MOON_DISTANCE:
            assert abs(int(row["moon"]) - MOON_DISTANCE[row["name"]]) <= 1, row.group(0)


def test_new_york_list_and_filters():
    with Pane(BINARY, folder=site_folder("best", catalogue=True, **NEW_YORK),
              faketime=STANDING_CLOCK, env=ENV) as pane:
        rows = open_best(pane)
        assert rows[12].startswith("BEST TONIGHT  ALT 30  TYPES ALL  MAG ANY  MOON ANY"), rows[12]
        assert rows[14].startswith("SUN      SUN                    SETS 18:16  DARK 19:47-05:37"), rows[14]
        assert rows[14].endswith("<"), rows[14]
        check_rows(rows)
        for _ in range(3):
            pane.keys("PgDn")
            time.sleep(0.3)
            check_rows(pane.rows())
        # T: galaxies only, M31 first of them.
        pane.keys("t")
        pane.wait_for("TYPES (G C N P D S)")
        pane.type("x")
        pane.wait_for("NOT A TYPE LETTER: x (G C N P D S)")
        pane.type("g")
        pane.wait_for("TYPES G ")
        rows = pane.rows()
        galaxies = [r for r in object_rows(rows) if r["type"].strip() == "GALAXY"]
        assert galaxies[0]["name"] == "M31", rows
        assert galaxies[0]["hours"] == "10.0H", rows
        check_rows(rows)
        # A: refused above 89, then 60; L: 4; D: 125 leaves M31 (120 from the Moon) out.
        for key, refused, reason, answer, shown in [
                ("a", "95", "FROM 0 TO 89, PLEASE", "60", "ALT 60"),
                ("l", "x", "A NUMBER, PLEASE", "9", "MAG 9"),
                ("d", "200", "FROM 0 TO 180 DEGREES, PLEASE", "125", "MOON 125" + DEGREE)]:
            pane.keys(key)
            pane.type(refused)
            pane.wait_for(reason)
            pane.type(answer)
            pane.wait_for(shown)
        rows = pane.rows()
        assert all(int(r["alt"]) >= 60 and int(r["moon"]) >= 125 for r in object_rows(rows)), rows
        assert all(r["name"] != "M31" for r in object_rows(rows)), rows
        assert all(float(r["mag"]) <= 9 for r in object_rows(rows) if r["mag"].strip()), rows
        # Kept for the run: Esc, and B again shows them.
        pane.keys("Escape")
        pane.wait_for("SELECT OPTION:")
        pane.keys("b")
        pane.wait_for("ESC RETURN", timeout=60)
        assert pane.row(13).startswith("BEST TONIGHT  ALT 60  TYPES G  MAG 9  MOON 125"), pane.row(13)
        pane.keys("Escape")
        pane.wait_for("SELECT OPTION:")


def mark_m31(pane):
    """Galaxies only; the mark on M31 (below the Sun and the planets)."""
    pane.keys("t")
    pane.type("g")
    pane.wait_for("TYPES G ")
    for _ in range(20):
        if pane.at(pane_row_of(pane, "M31"), 80) == "<":
            return
        pane.keys("Down")
        time.sleep(0.1)
    raise AssertionError(pane.screen())


def pane_row_of(pane, name):
    for number, row in enumerate(pane.rows(), 1):
        if row.startswith(name + " "):
            return number
    raise AssertionError("%s not listed:\n%s" % (name, pane.screen()))


def test_enter_g_n_and_esc():
    simulator = subprocess.Popen([sys.executable, SIMULATOR], stdout=subprocess.PIPE, text=True)
    try:
        port = simulator.stdout.readline().strip().split("=", 1)[1]
        folder = site_folder("best-goto", catalogue=True, scope_type=3, port=1, **NEW_YORK)
        # A running clock: the GO-TO's message pause waits for its seconds.
        with Pane(BINARY, folder=folder, faketime="@" + STANDING_CLOCK,
                  env=dict(ENV, NOCTARIS_COM1=port)) as pane:
            open_best(pane)
            pane.keys("Escape")  # changes nothing: no object on the panel
            pane.wait_for("SELECT OPTION:")
            assert "OBJECT NAME" not in pane.screen()
            pane.keys("b")
            pane.wait_for("ESC RETURN", timeout=60)
            mark_m31(pane)
            pane.keys("n")
            pane.wait_for("ANY OTHER KEY RETURNS")
            assert pane.row(14).startswith("  M31       RISES 14:39"), pane.row(14)
            pane.keys("q")
            pane.wait_for("ESC RETURN", timeout=60)
            pane.keys("g")
            pane.wait_for("ESC RETURN", timeout=30)
            assert simulator.stdout.readline().startswith("?")
            line = simulator.stdout.readline()
            assert "RA 0h 4" in line and "DEC +41d" in line, line
            pane.keys("Enter")
            pane.wait_for("SELECT OPTION:")
            assert "OBJECT NAME = M31" in pane.screen(), pane.screen()
    finally:
        simulator.terminate()
        simulator.wait()


SOUTHERN = ("SOUTHRN                   1.0           -15.0                    "
            "OPEN CLUSTER CET                          7\r\n")
M31_LINE = ("M31     NGC224  ANDROMED  0.712313      41.26875    SPIRAL GALAXY AND ANDROMEDA "
            "GALAXY      3.44\r\n")


def test_horizon_file_hides_the_south_and_a_bad_line_is_said():
    def listed(files):
        folder = site_folder("best-horizon", **NEW_YORK)
        with Pane(BINARY, folder=folder, faketime=STANDING_CLOCK, env=ENV, files=files) as pane:
            rows = open_best(pane)
            return rows[12], [r["name"] for r in object_rows(rows)]
    catalogue = {"FULL.CAT": (M31_LINE + SOUTHERN).encode()}
    first, names = listed(catalogue)
    assert "SOUTHRN" in names and "M31" in names, names
    first, names = listed(dict(catalogue, **{"horizon.txt": b"# trees\n90 0\n91,40\n269 40\n270 0\n"}))
    assert "SOUTHRN" not in names and "M31" in names, names
    assert "ALT 30+HORIZON" in first, first
    folder = site_folder("best-bad-horizon", **NEW_YORK)
    with Pane(BINARY, folder=folder, faketime=STANDING_CLOCK, env=ENV,
              files={"HORIZON.TXT": b"90 0\n180 forty\n"}) as pane:
        pane.wait_for("HORIZON.TXT LINE 2: NOT A NUMBER: forty - NOT USED")
        pane.keys("x")  # a key ends the message
        pane.wait_for("EXIT PROGRAM")
        with open(os.path.join(folder, "HORIZON.TXT"), "rb") as f:
            assert f.read() == b"90 0\n180 forty\n"


def test_a_million_lines_stopped_by_a_key():
    folder = site_folder("best-million", **NEW_YORK)
    with open(os.path.join(SOURCE, "data", "FULL.CAT"), "rb") as f:
        lines = f.read().splitlines(keepends=True)
    with open(os.path.join(folder, "FULL.CAT"), "wb") as f:
        for i in range(1000000 // len(lines) + 1):
            f.writelines(lines[:min(len(lines), 1000000 - i * len(lines))])
    try:
        with Pane(BINARY, folder=folder, faketime=STANDING_CLOCK, env=ENV) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("b")
            screen = pane.wait_for("PRESS ANY KEY TO STOP", timeout=30)
            pane.wait_for("RANKING THE CATALOG  -  LINE 3", timeout=60)
            pane.keys("x")
            pane.wait_for("SELECT OPTION:", timeout=10)
            count = int(re.search(r"LINE (\d+)", screen).group(1))
            assert count < 1000000, screen
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_24_rows_and_the_night_palette():
    folders = [site_folder("best-25", catalogue=True, **NEW_YORK),
               site_folder("best-24", catalogue=True, **NEW_YORK)]
    with Pane(BINARY, folder=folders[0], faketime=STANDING_CLOCK, env=ENV) as tall, \
            Pane(BINARY, folder=folders[1], faketime=STANDING_CLOCK, env=ENV, height=24) as short:
        rows25, rows24 = open_best(tall), open_best(short)
        assert rows25[1] == ""
        assert rows24[:24] == (rows25[:1] + rows25[2:])[:24]
    with Pane(BINARY, folder=site_folder("best-night", catalogue=True, **NEW_YORK),
              faketime=STANDING_CLOCK, env=ENV, args=["--night"]) as pane:
        open_best(pane)
        time.sleep(0.3)
        shown = set()
        for match in SGR.finditer(pane.colored().encode()):
            shown |= {int(p) if p else 0 for p in (match.group(1) or b"0").split(b";")}
        assert shown <= {0, 31, 40, 39, 49}, sorted(shown)


run_tests([test_new_york_list_and_filters, test_enter_g_n_and_esc,
           test_horizon_file_hides_the_south_and_a_bad_line_is_said,
           test_a_million_lines_stopped_by_a_key, test_24_rows_and_the_night_palette])
