"""The default (precise) mode on a real terminal against PyEphem: a star's altitude from a
southern site, the Moon over an hour of a clock run 60 times fast, and a typed object added
with "A" and found again with "F"."""
import json
import math
import re
import subprocess
import sys
import time

from tmux_harness import Pane, run_tests, site_folder

BINARY = sys.argv[1]
DEFAULT_MODE = {"TZ": "UTC", "NOCTARIS_EPHEMERIS": ""}  # no mode asked for: the default
# Sydney, 33 52' S, 151 13' E (radians, west positive), 0 hours behind GMT, so that with
# TZ=UTC the panel's date and time are UTC.
SYDNEY = {"latitude": math.radians(-(33 + 52 / 60)), "longitude": math.radians(-(151 + 13 / 60))}


# PyEphem runs under the system's Python (Debian's python3-ephem), whatever python3 runs
# this test: a body ("moon", or "star RA_HOURS DEC_DEGREES" of J2000) seen from Sydney at
# each UTC moment, pressure in mbar; prints right ascension (hours), declination and
# altitude (degrees) for each.
PYEPHEM = """
import ephem, json, math, sys
body, pressure, moments = sys.argv[1], float(sys.argv[2]), sys.argv[3:]
out = []
for moment in moments:
    o = ephem.Observer()
    o.lat, o.lon = str(-(33 + 52 / 60)), str(151 + 13 / 60)
    o.elevation, o.pressure, o.temp = 0, pressure, 15
    o.date = o.epoch = moment
    if body == "moon":
        b = ephem.Moon()
    else:
        b = ephem.FixedBody()
        ra, dec = map(float, body.split()[1:])
        b._ra, b._dec, b._epoch = math.radians(ra * 15), math.radians(dec), ephem.J2000
    b.compute(o)
    out.append([math.degrees(b.ra) / 15, math.degrees(b.dec), math.degrees(b.alt)])
print(json.dumps(out))
"""


def pyephem(body, pressure, *moments):
    result = subprocess.run(["/usr/bin/python3", "-c", PYEPHEM, body, str(pressure), *moments],
                            capture_output=True, check=True)
    return json.loads(result.stdout)


def panel_place(rows):
    """Right ascension (hours) and declination (degrees) as the panel's rows show them."""
    ra = re.search(r"R\.A\. = +(\d+)h +([\d.]+)m", rows[9])
    dec = re.search(r"DEC = +(-?\d+)\u00b0 +([\d.]+)'", rows[9])
    sign = -1 if dec.group(1).startswith("-") else 1
    return (int(ra.group(1)) + float(ra.group(2)) / 60,
            sign * (abs(int(dec.group(1))) + float(dec.group(2)) / 60))


def panel_time(rows):
    """The panel's date and time as a PyEphem date string (UTC here)."""
    date = re.search(r"DATE = (\d\d)-(\d\d)-(\d{4})", rows[4])
    clock = re.search(r"TIME = +(\d+):(\d\d):(\d\d)", rows[4])
    return "%s/%s/%s %s:%s:%s" % (date.group(3), date.group(1), date.group(2), *clock.groups())


def find(pane, name):
    pane.keys("f")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type(name)
    pane.wait_for("OBJECT NAME = " + name)
    pane.wait_for("SELECT OPTION:")


def test_achernar_altitude_matches_pyephem():
    folder = site_folder("apparent", catalogue=True, **SYDNEY)
    with Pane(BINARY, folder=folder, faketime="2026-12-22 10:00:00", env=DEFAULT_MODE) as pane:
        pane.wait_for("EXIT PROGRAM")
        find(pane, "ACHERNAR")
        shown = re.search(r"ALTITUDE = +(-?\d+)\u00b0 +(\d+)'", pane.row(11))
        altitude = int(shown.group(1)) + int(shown.group(2)) / 60
        # FULL.CAT's place of Achernar.
        reference = pyephem("star 1.628567 -57.2368", 1010, "2026/12/22 10:00:00")[0][2]
        print("Achernar: panel %.3f deg, PyEphem %.4f deg" % (altitude, reference))
        # Whole arcminutes on the panel: within 1.5' and the minute's rounding.
        assert abs(altitude - reference) * 60 < 2.5, (pane.row(11), reference)
        pane.keys("x")
        assert pane.exit_status() == 0


def test_moon_moves_over_an_hour_as_pyephem_says():
    folder = site_folder("moon", **SYDNEY)
    with Pane(BINARY, folder=folder, faketime="@2026-12-22 10:00:00 x60",
              env=DEFAULT_MODE) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("p")
        pane.wait_for("9 - PLUTO")
        pane.type("3")
        pane.wait_for("OBJECT NAME = MOON")
        pane.wait_for("SELECT OPTION:")
        # One capture for the place and the time it is shown at: each redraw, a second
        # apart, is a minute of this clock, and the place is computed again at each.
        rows = pane.rows()
        first, first_time = panel_place(rows), panel_time(rows)
        time.sleep(60)  # an hour of the program's clock
        rows = pane.rows()
        second, second_time = panel_place(rows), panel_time(rows)
        places = pyephem("moon", 0, first_time, second_time)
        moved = (second[0] - first[0]) * 60
        expected = (places[1][0] - places[0][0]) * 60
        print("Moon from %s to %s: %.2fm of R.A. on the panel, PyEphem %.2fm" %
              (first_time, second_time, moved, expected))
        assert expected > 1.5, expected  # about 2 minutes of R.A. an hour
        # The panel shows tenths of a minute, computed up to a minute (2 s of R.A.) before it
        # is read.
        assert abs(moved - expected) < 0.2, (first, second, places)
        for shown, reference in zip([first, second], places):
            assert abs(shown[1] - reference[1]) * 60 < 1.2, (shown, reference)
        pane.keys("x")
        assert pane.exit_status() == 0


def test_an_added_line_found_again_shows_the_same_place():
    folder = site_folder("added", **SYDNEY)
    with Pane(BINARY, folder=folder, faketime="2031-11-02 21:30:00", env=DEFAULT_MODE) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("s")
        for prompt, answer in [("ENTER HOURS OF RIGHT ASCENSION (0-23)", "5"),
                               ("ENTER MINUTES OF RIGHT ASCENSION", "35.3"),
                               ("ENTER DEGREES OF DECLINATION", "-5"),
                               ("ENTER MINUTES OF DECLINATION", "23.5"),
                               ("ENTER NAME OF OBJECT", "orion neb"),
                               ("ENTER EPOCH OF THESE COORDINATES (YEAR)", "2025")]:
            pane.wait_for(prompt)
            pane.type(answer)
        pane.wait_for("EXIT PROGRAM")
        typed = pane.row(10)
        pane.keys("a")
        pane.wait_for("(Y/N) ?")
        pane.type("y")
        for prompt in ["SECOND NAME", "THIRD NAME", "MAGNITUDE"]:
            pane.wait_for(prompt)
            pane.type("")
        pane.wait_for("EXIT PROGRAM")
        find(pane, "ORION NE")
        print("typed: %s\nfound: %s" % (typed.strip(), pane.row(10).strip()))
        assert pane.row(10) == typed
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_achernar_altitude_matches_pyephem, test_moon_moves_over_an_hour_as_pyephem_says,
           test_an_added_line_found_again_shows_the_same_place])
