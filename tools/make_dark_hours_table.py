#!/usr/bin/python3
"""Writes tests/fixtures/pyephem_dark_hours.csv, PyEphem's figures for the best-tonight list:
for random sites (latitude up to 65 degrees either side) and nights from 1980 to 2099, 200
objects of data/FULL.CAT each, the hours the object stands above 30 degrees while the Sun's
centre is below -18 degrees (geometric altitudes, no refraction), and its highest altitude
within those hours.

    /usr/bin/python3 tools/make_dark_hours_table.py      # needs Debian's python3-ephem

The night is the one that holds 22:00 local time on the date (local noon to noon), local
time being GMT less round(east longitude / 15) hours. Crossings come from samples every
5 minutes and at each transit, each refined by bisection to under a second.

Columns: case, latitude, longitude (degrees, west positive), year, month, day, hours behind
GMT, the catalogue line number (from 1), the dark hours above 30, the highest altitude
(degrees; empty without hours).
"""
import math
import os
import random

import ephem

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CATALOG = os.path.join(ROOT, "data", "FULL.CAT")
OUT = os.path.join(ROOT, "tests", "fixtures", "pyephem_dark_hours.csv")
DJD_OFFSET = 2415020.0  # PyEphem's Dublin Julian day 0 is JD 2415020.0
CASES = 12
OBJECTS = 200
LIMIT = 30.0
DARK = -18.0
STEP = 5 / 1440.0


def usable_lines():
    lines = []
    with open(CATALOG, encoding="latin-1") as f:
        for number, line in enumerate(f, 1):
            try:
                ra, dec = float(line[24:37]), float(line[38:52])
            except ValueError:
                continue
            if 0 <= ra < 24 and -90 <= dec <= 90:
                lines.append((number, ra, dec))
    return lines


def observer_at(lat, lon_west):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(-lon_west)
    o.elevation, o.pressure = 0, 0
    return o


def altitude(o, body, jd):
    o.date = ephem.Date(jd - DJD_OFFSET)
    body.compute(o)
    return math.degrees(float(body.alt))


def intervals_where(f, start, end, extra):
    """The stretches of [start, end] where f(t) >= 0, from samples and bisection."""
    times = sorted(set([start + i * STEP for i in range(int((end - start) / STEP) + 1)] + [end]
                       + [t for t in extra if start < t < end]))
    values = [f(t) for t in times]
    out, opened = [], (start if values[0] >= 0 else None)
    for (a, fa), (b, fb) in zip(zip(times, values), zip(times[1:], values[1:])):
        if (fa >= 0) == (fb >= 0):
            continue
        lo, hi = a, b
        while hi - lo > 1e-6:
            mid = (lo + hi) / 2
            if (f(mid) >= 0) == (fa >= 0):
                lo = mid
            else:
                hi = mid
        edge = (lo + hi) / 2
        if fb >= 0:
            opened = edge
        else:
            out.append((opened, edge))
    if values[-1] >= 0:
        out.append((opened, end))
    return out


def overlap(a, b):
    return [(max(x0, y0), min(x1, y1)) for x0, x1 in a for y0, y1 in b if min(x1, y1) > max(x0, y0)]


def transits(o, body, start, end):
    found, t = [], start
    while True:
        o.date = ephem.Date(t - DJD_OFFSET)
        nxt = float(o.next_transit(body)) + DJD_OFFSET
        if nxt > end:
            return found
        found.append(nxt)
        t = nxt + 0.01


def main():
    rng = random.Random(1980_2099)
    lines = usable_lines()
    rows = []
    for case in range(CASES):
        lat = rng.uniform(-65, 65)
        lon_west = rng.uniform(-180, 180)
        year, month, day = rng.randint(1980, 2099), rng.randint(1, 12), rng.randint(1, 28)
        behind = round(lon_west / 15)
        noon = ephem.julian_date(ephem.Date("%d/%d/%d 12:00" % (year, month, day))) + behind / 24.0
        start, end = noon, noon + 1
        o = observer_at(lat, lon_west)
        sun = ephem.Sun()
        dark = intervals_where(lambda t: DARK - altitude(o, sun, t), start, end, [])
        for number, ra, dec in rng.sample(lines, OBJECTS):
            star = ephem.FixedBody()
            star._ra, star._dec, star._epoch = math.radians(ra * 15), math.radians(dec), ephem.J2000
            peaks = transits(o, star, start, end)
            up = intervals_where(lambda t: altitude(o, star, t) - LIMIT, start, end, peaks)
            pieces = overlap(dark, up)
            hours = sum(b - a for a, b in pieces) * 24
            moments = [t for a, b in pieces for t in [a, b] + [p for p in peaks if a <= p <= b]]
            best = max((altitude(o, star, t) for t in moments), default=None)
            rows.append("%d,%.4f,%.4f,%d,%d,%d,%d,%d,%.5f,%s" % (
                case, lat, lon_west, year, month, day, behind, number, hours,
                "" if best is None else "%.4f" % best))
    with open(OUT, "w") as f:
        f.write("\n".join(rows) + "\n")


if __name__ == "__main__":
    main()
