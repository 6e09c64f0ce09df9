#!/usr/bin/python3
"""Prints the table of tests/sky/night_events_test.cpp's planet nights: every planet's rise,
transit and set over one night (local noon to noon) at New York and at Sydney, from PyEphem
with the tonight page's definitions (the centre at -0:34, no refraction: pressure 0), and the
geometric altitude at each transit.

    /usr/bin/python3 tests/sky/make_planet_night_reference.py   # needs Debian's python3-ephem

Rows: site, body number, event (r, t, s), local seconds after the night's first midnight,
transit altitude in degrees (0 for a rise or set)."""
import math

import ephem

# name, latitude, longitude west (degrees), the local date, hours behind GMT.
SITES = [("NEW_YORK", 40 + 43 / 60, 74.0, (2026, 10, 15), 4),
         ("SYDNEY", -(33 + 52 / 60), -(151 + 13 / 60), (2026, 3, 20), -11)]
PLANETS = {1: ephem.Mercury, 2: ephem.Venus, 4: ephem.Mars, 5: ephem.Jupiter,
           6: ephem.Saturn, 7: ephem.Uranus, 8: ephem.Neptune, 9: ephem.Pluto}


def observer(lat, lon_west, date):
    o = ephem.Observer()
    o.lat, o.lon = str(lat), str(-lon_west)
    o.elevation, o.pressure, o.horizon = 0, 0, "-0:34"
    o.date = o.epoch = date
    return o


def main():
    for name, lat, lon_west, (y, m, d), behind in SITES:
        midnight = ephem.Date(ephem.Date((y, m, d)) + behind * ephem.hour)
        start, end = midnight + 0.5, midnight + 1.5
        for number, make in PLANETS.items():
            for kind in ("r", "t", "s"):
                date = start
                while True:
                    o, body = observer(lat, lon_west, date), make()
                    try:
                        when = (o.next_rising(body, use_center=True) if kind == "r" else
                                o.next_setting(body, use_center=True) if kind == "s" else
                                o.next_transit(body))
                    except (ephem.AlwaysUpError, ephem.NeverUpError):
                        break
                    if when >= end:
                        break
                    altitude = 0.0
                    if kind == "t":
                        o, body = observer(lat, lon_west, when), make()
                        body.compute(o)
                        altitude = math.degrees(body.alt)
                    seconds = (float(when) - float(midnight)) * 86400
                    print("      {%s, %d, '%s', %.0f, %.4f}," % (name, number, kind, seconds,
                                                                 altitude))
                    date = ephem.Date(when + ephem.minute)


if __name__ == "__main__":
    main()
