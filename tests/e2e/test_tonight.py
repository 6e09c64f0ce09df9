"""The tonight screen on a real terminal: M31 from New York on 2026-10-15 with the clock
standing at 21:00 local, its altitude chart, and the Sun-only page without an object; each
screen read whole against its golden file (NOCTARIS_UPDATE_GOLDEN=1 rewrites them)."""
import math
import os
import re
import sys

from tmux_harness import SOURCE, Pane, run_tests, site_folder

BINARY = sys.argv[1]
# New York: 40 43' N, 74 00' W, 4 hours behind GMT in October; the machine's zone agrees.
NEW_YORK = {"latitude": math.radians(40 + 43 / 60), "longitude": math.radians(74),
            "hours_behind": 4, "background": 0}
ENV = {"TZ": "America/New_York"}
STANDING_CLOCK = "2026-10-15 21:00:00"  # no "@": the clock stands still there
GOLDEN = os.path.join(SOURCE, "tests", "golden")

# PyEphem's times under the same definitions, local time, seconds after the first midnight
# (tests/sky/night_events_test.cpp holds the same figures).
DAY = 86400


def clock(h, m, s=0):
    return h * 3600 + m * 60 + s


EXPECTED = {
    "M31 RISES": clock(14, 39, 10), "M31 TRANSIT": DAY + clock(0, 1, 27),
    "M31 SETS": DAY + clock(9, 23, 45), "SUN SETS": clock(18, 15, 35),
    "SUN RISES": DAY + clock(7, 8, 22), "MOON RISES": clock(12, 21, 31),
    "MOON SETS": clock(21, 2, 6),
}
TWILIGHT = [clock(18, 43, 9), DAY + clock(6, 40, 44), clock(19, 14, 52), DAY + clock(6, 8, 57),
            clock(19, 46, 31), DAY + clock(5, 37, 15)]


def matches_golden(rows, name):
    """The pane's 25 rows against a golden screen; the screens the same as in memory share
    their file with tests/tonight/tonight_test.cpp."""
    path = os.path.join(GOLDEN, name + ".txt")
    text = "\n".join(rows[:25]) + "\n"
    if os.environ.get("NOCTARIS_UPDATE_GOLDEN") == "1":
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    with open(path, encoding="utf-8") as f:
        expected = f.read()
    assert text == expected, "screen differs from %s:\n%s" % (path, text)


def seconds_of(text, evening_from=12):
    """"HH:MM" as seconds after the night's first midnight (morning hours the next day)."""
    h, m = int(text[:2]), int(text[3:5])
    return clock(h, m) + (DAY if h < evening_from else 0)


def within_a_minute(shown, expected, what):
    assert abs(seconds_of(shown) - expected) <= 60, (what, shown, expected)


def open_tonight(pane, with_m31):
    pane.wait_for("EXIT PROGRAM")
    if with_m31:
        pane.keys("f")
        pane.type("M31")
        pane.wait_for("OBJECT NAME = M31")
        pane.wait_for("EXIT PROGRAM")
    pane.keys("n")
    pane.wait_for("ANY OTHER KEY RETURNS")


def test_m31_from_new_york_and_its_chart():
    with Pane(BINARY, folder=site_folder("tonight", catalogue=True, **NEW_YORK),
              faketime=STANDING_CLOCK, env=ENV) as pane:
        open_tonight(pane, True)
        rows = pane.rows()
        assert rows[12] == "  TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4)"
        m31 = re.match(r"  M31       RISES (\d\d:\d\d) AZ  28\u00b0   TRANSIT (\d\d:\d\d) ALT 89\u00b0"
                       r"   SETS (\d\d:\d\d) AZ 332\u00b0$", rows[13])
        assert m31, rows[13]
        for name, shown in zip(["M31 RISES", "M31 TRANSIT", "M31 SETS"], m31.groups()):
            within_a_minute(shown, EXPECTED[name], name)
        sun = re.match(r"  SUN       SETS (\d\d:\d\d)   RISES (\d\d:\d\d)$", rows[14])
        within_a_minute(sun.group(1), EXPECTED["SUN SETS"], "sunset")
        within_a_minute(sun.group(2), EXPECTED["SUN RISES"], "sunrise")
        twilight = re.findall(r"(\d\d:\d\d)-(\d\d:\d\d)", rows[15])
        assert rows[15].startswith("  TWILIGHT  CIVIL ") and len(twilight) == 3, rows[15]
        for shown, expected in zip([t for pair in twilight for t in pair], TWILIGHT):
            within_a_minute(shown, expected, "twilight")
        moon = re.match(r"  MOON      RISES (\d\d:\d\d)   SETS (\d\d:\d\d)   28% LIT, 120\u00b0 FROM M31$",
                        rows[16])
        assert moon, rows[16]
        within_a_minute(moon.group(1), EXPECTED["MOON RISES"], "moonrise")
        within_a_minute(moon.group(2), EXPECTED["MOON SETS"], "moonset")
        dark = re.match(r"  DARK WITH M31 ABOVE 30\u00b0: (\d\d:\d\d)-(\d\d:\d\d) \(9\.8 H\)$", rows[17])
        assert dark, rows[17]
        within_a_minute(dark.group(1), clock(19, 46, 31), "dark from")
        within_a_minute(dark.group(2), DAY + clock(5, 32, 53), "dark until")
        matches_golden(rows, "tonight_tmux_m31")

        pane.keys("Space")
        pane.wait_for("ANY KEY RETURNS")
        chart = pane.rows()
        matches_golden(chart, "tonight_chart_m31")
        # The hour labels give the columns' times; the object's highest cells hold its transit.
        labels = {int(m.group(1)): m.start() + 1 for m in re.finditer(r"(\d\d)", chart[22])}
        columns_per_hour = labels[20] - labels[19]
        minutes_per_column = 60 // columns_per_hour
        top = next(r for r in range(2, 21) if "\u2588" in chart[r][5:])
        highest = [i + 1 for i, ch in enumerate(chart[top]) if ch == "\u2588" and i >= 5]
        transit_minutes = (EXPECTED["M31 TRANSIT"] - clock(19, 0)) / 60
        transit_column = labels[19] + int(transit_minutes // minutes_per_column)
        assert transit_column in highest, (transit_column, highest)
        # The clock's moment, 21:00, is marked in the column that starts then.
        assert chart[5][labels[21] - 1] == "\u2502", chart[5]
        pane.keys("q")
        pane.wait_for("SELECT OPTION:")


def test_sun_only_without_an_object():
    with Pane(BINARY, folder=site_folder("tonight", **NEW_YORK), faketime=STANDING_CLOCK,
              env=ENV) as pane:
        open_tonight(pane, False)
        rows = pane.rows()
        assert rows[13].startswith("  SUN       SETS "), rows[13]
        assert rows[15].startswith("  MOON      RISES ") and rows[15].endswith("28% LIT"), rows[15]
        assert rows[16] == "  SPACE: ALTITUDE CHART   ANY OTHER KEY RETURNS"
        matches_golden(rows, "tonight_sun_only")
        pane.keys("x")
        pane.wait_for("SELECT OPTION:")


run_tests([test_m31_from_new_york_and_its_chart, test_sun_only_without_an_object])
