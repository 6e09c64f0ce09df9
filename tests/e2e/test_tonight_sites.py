"""The tonight page at sites typed into the first-run dialog as a user types them (degrees
with the sign, minutes without), south and east of 0 as well as north and west: its sunset
and sunrise against PyEphem for the same place, within a minute; and a planet chosen from
the "P" menu as the object, its rise, transit and set against PyEphem's."""
import json
import re
import subprocess
import sys

from tmux_harness import Pane

BINARY = sys.argv[1]
DATE = "2026-03-20"
STANDING_CLOCK = DATE + " 21:00:00"  # local time; the clock stands still there

# name, the four answers, hours behind GMT on the date, the machine's zone.
SITES = [
    ("SYDNEY", ("-33", "52", "-151", "13"), -11, "Australia/Sydney"),
    ("QUITO", ("-0", "13", "78", "30"), 5, "America/Guayaquil"),
    ("REYKJAVIK", ("64", "9", "21", "56"), 0, "Atlantic/Reykjavik"),
    ("TOKYO", ("35", "41", "-139", "41"), -9, "Asia/Tokyo"),
    ("LE HAVRE", ("49", "29", "-0", "6"), -1, "Europe/Paris"),  # 0 6' east
]

# PyEphem runs under the system's Python (Debian's python3-ephem), whatever python3 runs
# this file. The USNO horizon: the Sun's centre 50' below it, no refraction model beyond
# that (pressure 0). Prints the sunset after local noon and the sunrise after it, as local
# seconds after the date's midnight.
PYEPHEM = r"""
import ephem, json, math, sys
latitude, longitude_west, hours_behind, date = sys.argv[1:]
o = ephem.Observer()
o.lat, o.lon = math.radians(float(latitude)), -math.radians(float(longitude_west))
o.pressure, o.horizon = 0, "-0:50"
behind = float(hours_behind)
midnight_utc = ephem.Date(ephem.Date(date.replace("-", "/")) + behind / 24)
o.date = ephem.Date(midnight_utc + 0.5)
sun = ephem.Sun()
sets = o.next_setting(sun, use_center=True)
o.date = sets
rises = o.next_rising(sun, use_center=True)
print(json.dumps([(float(t) - float(midnight_utc)) * 86400 for t in (sets, rises)]))
"""


# A planet's first rise, transit and set after local noon, as for the Sun but with the page's
# horizon for a planet: its centre at -0:34, no refraction.
PYEPHEM_PLANET = r"""
import ephem, json, math, sys
latitude, longitude_west, hours_behind, date, name = sys.argv[1:]
o = ephem.Observer()
o.lat, o.lon = math.radians(float(latitude)), -math.radians(float(longitude_west))
o.pressure, o.horizon = 0, "-0:34"
midnight_utc = ephem.Date(ephem.Date(date.replace("-", "/")) + float(hours_behind) / 24)
found = {}
for kind, step in (("RISES", o.next_rising), ("TRANSIT", o.next_transit),
                   ("SETS", o.next_setting)):
    o.date = ephem.Date(midnight_utc + 0.5)
    body = getattr(ephem, name.capitalize())()
    when = step(body) if kind == "TRANSIT" else step(body, use_center=True)
    found[kind] = (float(when) - float(midnight_utc)) * 86400
print(json.dumps(found))
"""


def angle(degrees, minutes):
    size = abs(float(degrees)) + float(minutes) / 60
    return -size if degrees.startswith("-") else size


def pyephem_sun(answers, hours_behind):
    latitude = angle(answers[0], answers[1])
    longitude = angle(answers[2], answers[3])
    out = subprocess.run(["/usr/bin/python3", "-c", PYEPHEM, str(latitude), str(longitude),
                          str(hours_behind), DATE], capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


def page_seconds(text, evening):
    """"HH:MM" as seconds after the date's midnight: morning hours are the next day's."""
    h, m = int(text[:2]), int(text[3:5])
    return (h * 60 + m) * 60 + (0 if evening or h >= 12 else 86400)


def first_run(pane, answers, hours_behind):
    pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
    for line in ("N", ""):
        pane.type(line)
    pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE>  0 ?")
    for line in answers:
        pane.type(line)
    pane.wait_for("HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>")
    for line in (str(hours_behind), "", ""):
        pane.type(line)
    pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
    pane.type("Y")
    pane.wait_for("SAVE AS NX.HOM:Y/N > ?")
    pane.type("Y")
    pane.wait_for("X   - EXIT PROGRAM")


def sun_row(rows):
    for row in rows:
        found = re.match(r"  SUN       SETS (\d\d:\d\d)   RISES (\d\d:\d\d)$", row)
        if found:
            return found.groups()
    raise AssertionError("no sun row:\n" + "\n".join(rows))


def test_sunset_and_sunrise_at_typed_sites():
    faults = []
    for name, answers, hours_behind, zone in SITES:
        with Pane(BINARY, faketime=STANDING_CLOCK, env={"TZ": zone}) as pane:
            first_run(pane, answers, hours_behind)
            pane.keys("n")
            pane.wait_for("ANY OTHER KEY RETURNS")
            sets, rises = sun_row(pane.rows())
            pane.keys("x")
            pane.wait_for("SELECT OPTION:")
        expected = pyephem_sun(answers, hours_behind)
        shown = [page_seconds(sets, True), page_seconds(rises, False)]
        differences = [s - e for s, e in zip(shown, expected)]
        print("%-9s sunset %s %+4.0f s, sunrise %s %+4.0f s from PyEphem" %
              (name, sets, differences[0], rises, differences[1]))
        if any(abs(d) > 60 for d in differences):
            faults.append((name, sets, rises, expected))
    assert not faults, faults


def pyephem_planet(answers, hours_behind, name):
    latitude = angle(answers[0], answers[1])
    longitude = angle(answers[2], answers[3])
    out = subprocess.run(["/usr/bin/python3", "-c", PYEPHEM_PLANET, str(latitude),
                          str(longitude), str(hours_behind), DATE, name],
                         capture_output=True, text=True, check=True)
    return json.loads(out.stdout)


# The planet, its number in the "P" menu, and the sites (north and west, south and east).
PLANET_SITES = [("JUPITER", "5", SITES[2]), ("JUPITER", "5", SITES[0]), ("MARS", "4", SITES[0])]


def test_a_planet_as_the_object_at_typed_sites():
    faults = []
    for planet, number, (name, answers, hours_behind, zone) in PLANET_SITES:
        with Pane(BINARY, faketime=STANDING_CLOCK, env={"TZ": zone}) as pane:
            first_run(pane, answers, hours_behind)
            pane.keys("p")
            pane.wait_for("9 - PLUTO")
            pane.type(number)
            pane.wait_for("OBJECT NAME = " + planet)
            pane.wait_for("SELECT OPTION:")
            pane.keys("n")
            pane.wait_for("ANY OTHER KEY RETURNS")
            rows = pane.rows()
            pane.keys("x")
            pane.wait_for("SELECT OPTION:")
        row = next((r for r in rows if r.startswith("  %-10s" % planet)), None)
        assert row, "no %s row at %s:\n%s" % (planet, name, "\n".join(rows))
        shown = dict(re.findall(r"(RISES|TRANSIT|SETS) (\d\d:\d\d)", row))
        expected = pyephem_planet(answers, hours_behind, planet)
        assert set(shown) == set(expected), (name, row, expected)
        for kind, text in shown.items():
            seconds = page_seconds(text, False)  # the morning's hours are the next day's
            print("%-9s %-7s %-7s %s %+4.0f s from PyEphem" % (name, planet, kind, text,
                                                               seconds - expected[kind]))
            if abs(seconds - expected[kind]) > 60:
                faults.append((name, planet, kind, text, expected[kind]))
    assert not faults, faults


if __name__ == "__main__":
    from tmux_harness import run_tests
    run_tests([test_sunset_and_sunrise_at_typed_sites, test_a_planet_as_the_object_at_typed_sites])
