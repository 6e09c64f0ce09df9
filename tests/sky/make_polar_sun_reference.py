#!/usr/bin/python3
"""Writes tests/sky/polar_sun_reference.csv: the Sun's rise and set near the poles from
PyEphem (libastro), the reference of the search's Sun horizon where the Sun climbs slowest.

    /usr/bin/python3 tests/sky/make_polar_sun_reference.py     # needs Debian's python3-ephem

The condition is the search's: the Sun topocentric (sea level, no refraction: pressure 0)
with its upper limb at -0:34, PyEphem's altitude of the centre plus its radius of the moment.
Each case is a site at 88 to 90 degrees north or south and a stretch around an equinox, when
the Sun rises and sets there each day (88, 89) or once (90). Crossings are found on PyEphem's
own altitude, sampled every 10 minutes and bisected to 0.01 s, so the poles, where PyEphem's
next_rising does not converge, are covered the same way.

Rows: latitude and longitude west in degrees, stretch start and end (Julian days, UT), then
the event: r rise, s set, and its Julian day (UT).
"""
import math
import os

import ephem

DJD_OFFSET = 2415020.0  # PyEphem's Dublin Julian day 0 is JD 2415020.0
LIMB = math.radians(-34 / 60)
STEP = 10 / 1440
# latitude, longitude west, the stretch's start (UT) and its length in days
CASES = [
    (90, 0, '2019/3/16', 8), (-90, 0, '2019/9/19', 8),
    (90, 0, '2024/9/21', 8), (-90, 0, '2024/3/16', 8),
    (89, 75, '2020/3/17', 2), (89, -30, '2020/9/22', 2),
    (-89, 150, '2021/3/19', 2), (-89, -100, '2021/9/22', 2),
    (88, 10, '2022/3/18', 2), (88, -120, '2022/9/24', 1.5),
    (-88, 45, '2023/3/21', 2), (-88, -170, '2023/9/21', 1.5),
]


def limb_height(lat, lon_west, djd):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(-lon_west)
    o.elevation = 0
    o.pressure = 0
    o.date = djd
    sun = ephem.Sun()
    sun.compute(o)
    return sun.alt + sun.radius - LIMB


def crossings(lat, lon_west, start, days):
    found = []
    a = float(ephem.Date(start))
    end = a + days
    fa = limb_height(lat, lon_west, a)
    while a < end:
        b = min(a + STEP, end)
        fb = limb_height(lat, lon_west, b)
        if (fa < 0) != (fb < 0):
            lo, hi, flo = a, b, fa
            while hi - lo > 0.01 / 86400:
                mid = (lo + hi) / 2
                fmid = limb_height(lat, lon_west, mid)
                if (fmid < 0) == (flo < 0):
                    lo, flo = mid, fmid
                else:
                    hi = mid
            found.append(('r' if fb >= 0 else 's', (lo + hi) / 2))
        a, fa = b, fb
    return float(ephem.Date(start)), end, found


def main():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'polar_sun_reference.csv')
    with open(path, 'w') as out:
        out.write('# latitude,longitude west,start JD,end JD,event,JD (UT)\n')
        for lat, lon_west, start, days in CASES:
            first, end, found = crossings(lat, lon_west, start, days)
            for kind, djd in found:
                out.write('%d,%d,%.6f,%.6f,%s,%.7f\n' % (
                    lat, lon_west, first + DJD_OFFSET, end + DJD_OFFSET, kind, djd + DJD_OFFSET))


if __name__ == '__main__':
    main()
