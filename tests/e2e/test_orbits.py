"""Comets and minor planets from an elements file on a real terminal: "F" for C/2023 A3 and
Ceres, the place running with the clock, "T", "D" and "R", "N" for the comet, the age
message, and "G" to the type-4 hand-controller simulator."""
import calendar
import os
import re
import subprocess
import sys
import threading
import time

from tmux_harness import Pane, run_tests, site_folder

BINARY = sys.argv[1]
SOURCE = os.environ.get("NOCTARIS_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
SIMULATOR = os.path.join(SOURCE, "tools", "telescope_simulator.py")
with open(os.path.join(SOURCE, "tests", "fixtures", "orbits", "ORBITS.TXT"), "rb") as f:
    ELEMENTS = f.read()
DEG = "\u00b0"

# 40 N, 100 27.8' W (radians), on GMT; and 35 S, 150 E.
NORTH_WEST = {"latitude": 0.6981317, "longitude": 1.753404}
SOUTH_EAST = {"latitude": -0.6108652, "longitude": -2.6179939}

# PyEphem (pressure 0) for the fixture's elements, from 40 N 100.4633 W: C/2023 A3.
COMET = {
    "2024-10-14 01:00": (14 + 39 / 60 + 32.77 / 3600, -(20 / 60 + 52.0 / 3600)),
    "2024-10-14 01:24": (14 + 39 / 60 + 54.43 / 3600, -(20 / 60 + 16.9 / 3600)),
    "2024-10-14 20:30": (14 + 56 / 60 + 52.21 / 3600, 6 / 60 + 54.2 / 3600),
    "2024-10-15 20:30": (15 + 17 / 60 + 8.67 / 3600, 38 / 60 + 37.8 / 3600),
}
# From 35 S 150 E: Ceres on 2025 January 15, 9h UT.
CERES = (21 + 16 / 60 + 48.91 / 3600, -(23 + 13 / 60 + 5.3 / 3600))


def panel_place(pane):
    """Right ascension (hours) and declination (degrees) as the panel shows them."""
    ra = re.search(r"R\.A\. = +(\d+)h +([\d.]+)m", pane.row(10))
    dec = re.search(r"DEC = +(-?\d+)\u00b0 +([\d.]+)'", pane.row(10))
    degrees = dec.group(1)
    sign = -1 if degrees.startswith("-") else 1
    return (int(ra.group(1)) + float(ra.group(2)) / 60,
            sign * (abs(int(degrees)) + float(dec.group(2)) / 60))


def near(place, expected, minutes=0.06):
    """Within the panel's rounding: minutes of time of right ascension, arcminutes of
    declination (the panel shows tenths of both)."""
    return (abs(place[0] - expected[0]) * 60 <= minutes and
            abs(place[1] - expected[1]) * 60 <= minutes)


def pane_at(moment, site, speed="", **extra):
    folder = site_folder("orbits", catalogue=True, **site, **extra.pop("home", {}))
    return Pane(BINARY, folder=folder, faketime="@" + moment + ":00" + speed,
                files={"ORBITS.TXT": ELEMENTS}, **extra)


def wait_for_clock_from(pane, minute, timeout=30.0):
    """Waits until the panel's time is 01:MM with MM at least minute; gives MM."""
    deadline = time.time() + timeout
    while time.time() < deadline:
        shown = re.search(r"TIME = 01:(\d\d):", pane.screen())
        if shown and int(shown.group(1)) >= minute:
            return int(shown.group(1))
        time.sleep(0.05)
    raise AssertionError("the clock did not reach 01:%02d; screen:\n%s" % (minute, pane.screen()))


def comet_after_one(minutes):
    """C/2023 A3's place at 01:MM, along the line through the 01:00 and 01:24 places."""
    start, later = COMET["2024-10-14 01:00"], COMET["2024-10-14 01:24"]
    return tuple(a + (b - a) * minutes / 24 for a, b in zip(start, later))


def find(pane, name):
    pane.keys("f")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type(name)


def test_comet_runs_with_the_clock_and_follows_t_d_r():
    # Two minutes of the program's clock to a second: the comet moves a tenth of a minute of
    # right ascension in twelve seconds.
    with pane_at("2024-10-14 01:00", NORTH_WEST, speed=" x120") as pane:
        pane.wait_for("EXIT PROGRAM")
        find(pane, "c/2023 a3")
        pane.wait_for("OBJECT NAME = C/2023A3")
        pane.wait_for("EXIT PROGRAM")
        assert pane.at(8, 59) == "NAME2 = TSUCHINS", pane.screen()
        assert pane.at(9, 59).startswith("MAG =  4.5"), pane.screen()
        assert near(panel_place(pane), COMET["2024-10-14 01:00"]), pane.screen()
        # On a loaded machine the start and the search can take longer than 01:24 on this
        # clock, so the place is checked at whatever minute from then on the panel shows, along
        # the comet's path between the two tabulated moments (straight over an hour).
        minutes = wait_for_clock_from(pane, 24)
        time.sleep(0.3)
        assert near(panel_place(pane), comet_after_one(minutes)), pane.screen()
        # "T" 20:30, then "D" keeps the day, then "R" goes back to the running clock.
        pane.keys("t")
        pane.wait_for("ENTER HOUR, LOCAL TIME (0-23)")
        pane.type("20")
        pane.wait_for("ENTER MINUTES")
        pane.type("30")
        pane.wait_for("EXIT PROGRAM")
        assert near(panel_place(pane), COMET["2024-10-14 20:30"]), pane.screen()
        pane.keys("d")
        for prompt, answer in [("ENTER YEAR (1980-2199)", "2024"), ("ENTER MONTH (1-12)", "10"),
                               ("ENTER DATE", "15")]:
            pane.wait_for(prompt)
            pane.type(answer)
        pane.wait_for("DATE = 10-15-2024")
        pane.wait_for("EXIT PROGRAM")
        assert near(panel_place(pane), COMET["2024-10-15 20:30"]), pane.screen()
        pane.keys("r")
        pane.wait_for("EXIT PROGRAM")
        time.sleep(1)
        place = panel_place(pane)
        assert abs(place[0] - COMET["2024-10-14 20:30"][0]) * 60 > 10, pane.screen()


def test_ceres_from_the_south_east_with_old_elements():
    with pane_at("2025-01-15 09:00", SOUTH_EAST) as pane:
        pane.wait_for("EXIT PROGRAM")
        find(pane, "(1) Ceres")
        screen = pane.wait_for("THE PLACE MAY BE OFF")
        assert pane.at(18, 10) == "ELEMENTS 110 DAYS FROM THEIR EPOCH - THE PLACE MAY BE OFF", screen
        assert "1 LINE OF ORBITS.TXT SKIPPED: NOT MPC ELEMENTS OR OUT OF RANGE" in pane.row(20)
        pane.wait_for("EXIT PROGRAM", timeout=10)
        assert pane.at(8, 32, 27).rstrip() == "OBJECT NAME = (1)", pane.screen()
        assert pane.at(8, 59) == "NAME2 = CERES", pane.screen()
        assert pane.at(9, 59) == "MAG =  9.17", pane.screen()
        assert near(panel_place(pane), CERES), pane.screen()
        # Found again: the file's skipped line is not said twice; the age is, at each "F".
        find(pane, "ceres")
        pane.wait_for("THE PLACE MAY BE OFF")
        assert "SKIPPED" not in pane.row(20), pane.screen()
        pane.wait_for("EXIT PROGRAM", timeout=10)
        # "N": its night from its track: rise, transit and set, and the Moon's distance.
        pane.keys("n")
        screen = pane.wait_for("TWILIGHT", timeout=10)
        row = pane.row(14)
        assert re.match(r"  \(1\) +RISES \d\d:\d\d AZ +\d+.   TRANSIT \d\d:\d\d ALT", row), screen
        assert "FROM (1)" in pane.row(17), screen


class Simulator:
    """tools/telescope_simulator.py --type 4; its printed exchanges are collected."""

    def __init__(self, start_utc, site):
        arguments = [sys.executable, SIMULATOR, "--type", "4", "--rate", "8", "--site=" + site,
                     "--clock-offset=%.1f" % (start_utc - time.time())]
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().strip()
        assert first.startswith("NOCTARIS_COM1=/dev/"), first
        self.device = first.split("=", 1)[1]
        self.lines = []
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.thread.join(timeout=2)


def test_goto_the_comet_with_the_hand_controller():
    start = "2024-10-14 01:00"
    start_utc = calendar.timegm(time.strptime(start, "%Y-%m-%d %H:%M"))
    simulator = Simulator(start_utc, "40.0,-100.4633")
    try:
        with pane_at(start, NORTH_WEST, home={"scope_type": 4, "port": 1},
                     env={"NOCTARIS_COM1": simulator.device}) as pane:
            pane.wait_for("EXIT PROGRAM")
            find(pane, "Tsuchinshan-ATLAS")
            pane.wait_for("OBJECT NAME = C/2023A3")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("g")
            screen = pane.wait_for("FROM THE OBJECT", timeout=30)
            state = pane.at(14, 10)
            assert state.startswith("ARRIVED, "), screen
            assert float(state[len("ARRIVED, "):-len("' FROM THE OBJECT (OF DATE)")]) <= 1.0, \
                screen
            panel_ra = pane.at(10, 31, 28).split("R.A. =")[1].strip()
            assert pane.at(16, 10).startswith("TELESCOPE  R.A. = %9s" % panel_ra), screen
    finally:
        simulator.close()


if __name__ == "__main__":
    run_tests([test_comet_runs_with_the_clock_and_follows_t_d_r,
               test_ceres_from_the_south_east_with_old_elements,
               test_goto_the_comet_with_the_hand_controller])
