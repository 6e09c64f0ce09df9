#!/usr/bin/python3
"""Writes tests/sky/rise_set_reference.csv: rise, transit and set times from PyEphem (libastro)
for random sites and nights, the second reference of the rise and set search.

    /usr/bin/python3 tests/sky/make_rise_set_reference.py     # needs Debian's python3-ephem

Run it with the system's /usr/bin/python3: another python3 first on the PATH may lack
Debian's modules. The random choices are seeded, so the table is the same every run.

Each case is a site (|latitude| up to 70 degrees) and a 24-hour window starting at a random
moment from 1950 to 2099, with PyEphem's horizon and refraction set to the definitions of
the search (no refraction: pressure 0; the horizon is the centre's altitude):

    star      a random fixed place: centre at -0:34; its apparent place of date at the
              middle of the window is written, the place the search is given
    planet    Mercury to Pluto, one at random: centre at -0:34
    sun       centre at -0.8333 (upper limb with a 16' semidiameter and 34' of refraction)
    civil, nautical, astronomical   the Sun's centre at -6, -12, -18
    moon      upper limb at -0:34, topocentric (as the geocentric 0.7275 x parallax - 34')

Rows: case number, kind, body number (-1 for the star), latitude and longitude west in
degrees, window start (Julian day, UT), the star's right ascension (hours) and declination
(degrees) or empty, then the event: r rise, t transit, s set, its Julian day (UT), and the
geometric altitude at a transit (degrees; empty otherwise). A kind with no rise, transit or
set in its window has one row with the event n (none) at the window's start.
"""
import math
import os
import random

import ephem

DJD_OFFSET = 2415020.0  # PyEphem's Dublin Julian day 0 is JD 2415020.0
CASES = 160
PLANETS = {1: ephem.Mercury, 2: ephem.Venus, 4: ephem.Mars, 5: ephem.Jupiter,
           6: ephem.Saturn, 7: ephem.Uranus, 8: ephem.Neptune, 9: ephem.Pluto}
HORIZONS = [('sun', 0, '-0.8333', True), ('civil', 0, '-6', True),
            ('nautical', 0, '-12', True), ('astronomical', 0, '-18', True),
            ('moon', 3, '-0:34', False)]


def observer(lat, lon_west, date, horizon):
    o = ephem.Observer()
    o.lat = str(lat)
    o.lon = str(-lon_west)
    o.elevation = 0
    o.pressure = 0
    o.horizon = horizon
    o.date = date
    o.epoch = date
    return o


def events(make, lat, lon_west, start, horizon, use_center):
    """Every rise, transit and set from start to start + 1 day, in time order."""
    end = start + 1
    found = []
    for kind in ('r', 's', 't'):
        date = start
        while True:
            o = observer(lat, lon_west, date, horizon)
            body = make()
            try:
                if kind == 'r':
                    when = o.next_rising(body, use_center=use_center)
                elif kind == 's':
                    when = o.next_setting(body, use_center=use_center)
                else:
                    when = o.next_transit(body)
            except (ephem.AlwaysUpError, ephem.NeverUpError):
                break
            if when >= end:
                break
            altitude = ''
            if kind == 't':
                o = observer(lat, lon_west, when, horizon)
                body = make()
                body.compute(o)
                altitude = '%.5f' % math.degrees(body.alt)
            found.append((float(when), kind, altitude))
            date = ephem.Date(when + ephem.minute)
    return sorted(found)


def main():
    rng = random.Random(24)
    lines = ['# case,kind,body,latitude_deg,longitude_west_deg,start_jd,star_ra_hours,'
             'star_dec_degrees,event,event_jd,transit_altitude_deg',
             '# written by tests/sky/make_rise_set_reference.py with PyEphem ' +
             ephem.__version__]
    first = ephem.Date('1950/1/1')
    last = ephem.Date('2099/12/30')
    for case in range(CASES):
        lat = rng.uniform(-70, 70)
        lon_west = rng.uniform(-180, 180)
        start = ephem.Date(first + rng.uniform(0, last - first))
        site = '%.4f,%.4f' % (lat, lon_west)
        start_jd = float(start) + DJD_OFFSET

        def row(kind, body, star, event):
            return '%d,%s,%d,%s,%.6f,%s,%s,%.6f,%s' % (
                case, kind, body, site, start_jd, star, event[1], event[0] + DJD_OFFSET,
                event[2])

        # A star: its declination spread so some never set and some never rise.
        star = ephem.FixedBody()
        star._ra = rng.uniform(0, 2 * math.pi)
        star._dec = math.asin(rng.uniform(-1, 1))
        star._epoch = ephem.J2000
        star.compute(observer(lat, lon_west, start + 0.5, '0'))
        place = '%.9f,%.8f' % (math.degrees(star.ra) / 15, math.degrees(star.dec))

        def make_star():
            s = ephem.FixedBody()
            s._ra, s._dec, s._epoch = star._ra, star._dec, star._epoch
            return s

        def add(kind, body, star_place, found):
            # A kind with no rise, set or transit in the window still gets a row, 'n'.
            if not found:
                found = [(float(start), 'n', '')]
            for event in found:
                lines.append(row(kind, body, star_place, event))

        add('star', -1, place, events(make_star, lat, lon_west, start, '-0:34', True))
        number = rng.choice(sorted(PLANETS))
        add('planet', number, ',', events(PLANETS[number], lat, lon_west, start, '-0:34', True))
        for kind, body, horizon, use_center in HORIZONS:
            make = ephem.Moon if body == 3 else ephem.Sun
            found = events(make, lat, lon_west, start, horizon, use_center)
            if kind in ('civil', 'nautical', 'astronomical'):
                found = [e for e in found if e[1] != 't']  # the Sun's transit, as for 'sun'
            add(kind, body, ',', found)
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), 'rise_set_reference.csv')
    with open(path, 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
