#!/usr/bin/python3
"""Writes tests/sky/pyephem_reference.csv, the second reference for the precise ephemeris:
apparent right ascension and declination of date from PyEphem (libastro).

    /usr/bin/python3 tools/make_pyephem_table.py      # needs Debian's python3-ephem

Run it with the system's /usr/bin/python3: another python3 first on the PATH may lack
Debian's modules. Rows:

    pluto   every 37 days from 1950 January 1 0h UT to the end of 2099, geocentric
            (Pluto is not in ERFA, so this is the reference for it)
    fixed   a few moments for every other body: geocentric, and the Moon also topocentric
            for a site (height 0, no refraction)

Columns: body number (0 Sun .. 9 Pluto), Julian day (UT), site latitude and longitude in
degrees (west positive; empty for geocentric rows), right ascension in hours, declination
in degrees. PyEphem takes its own Delta T; Pluto moves too slowly for that to matter.
"""
import math
import os

import ephem

BODIES = [ephem.Sun, ephem.Mercury, ephem.Venus, ephem.Moon, ephem.Mars, ephem.Jupiter,
          ephem.Saturn, ephem.Uranus, ephem.Neptune, ephem.Pluto]
# Dublin Julian day (PyEphem's date) 0 is JD 2415020.0.
DJD_OFFSET = 2415020.0
FIXED_MOMENTS = ['1985/3/15 06:00', '2000/1/1 12:00', '2026/12/22 00:00', '2061/7/28 18:30',
                 '2150/10/3 03:00', '2199/12/31 23:00']
# latitude, longitude west (degrees)
SITES = [(51.4769, 0.0005), (-33.8688, -151.2093), (19.8207, 155.4681), (64.1466, 21.9426)]


def row(number, body, date, site=None):
    if site is None:
        body.compute(date)
        ra, dec = body.g_ra, body.g_dec
        where = ','
    else:
        observer = ephem.Observer()
        observer.lat = str(site[0])
        observer.lon = str(-site[1])
        observer.elevation = 0
        observer.pressure = 0
        observer.date = date
        observer.epoch = date
        body.compute(observer)
        ra, dec = body.ra, body.dec
        where = '%.4f,%.4f' % site
    jd = float(ephem.Date(date)) + DJD_OFFSET
    return '%d,%.6f,%s,%.9f,%.8f' % (number, jd, where, math.degrees(ra) / 15,
                                     math.degrees(dec))


def main():
    lines = ['# body,julian_day_ut,latitude_deg,longitude_west_deg,ra_hours,dec_degrees',
             '# written by tools/make_pyephem_table.py with PyEphem ' + ephem.__version__]
    date = ephem.Date('1950/1/1 00:00')
    end = ephem.Date('2100/1/1 00:00')
    while date < end:
        lines.append(row(9, ephem.Pluto(), date))
        date = ephem.Date(date + 37)
    for i, moment in enumerate(FIXED_MOMENTS):
        for number, make in enumerate(BODIES[:9]):
            lines.append(row(number, make(), moment))
        lines.append(row(3, ephem.Moon(), moment, SITES[i % len(SITES)]))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests', 'sky',
                        'pyephem_reference.csv')
    with open(path, 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
