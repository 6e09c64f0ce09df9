#!/usr/bin/python3
"""Writes tests/fixtures/pyephem_apparent_places.csv: what the precise (default) mode must
show, from PyEphem (libastro), for catalogue stars, typed positions and every solar-system
body, at sites in all four quadrants, 1950 to 2099.

    /usr/bin/python3 tools/make_apparent_table.py      # needs Debian's python3-ephem

Run it with the system's /usr/bin/python3: another python3 first on the PATH may lack
Debian's modules. Each row is one object at one moment for one site:

    kind      catalog (a FULL.CAT line, found by its first name), typed (a position typed
              with "S"), body (the program's body number, 0 Sun .. 9 Pluto)
    name      the catalogue name, the typed position's label, or the body number
    source    right ascension (hours), declination (degrees) and epoch (Julian years) of a
              catalogue or typed object, as the program reads them; empty for a body
    moment    the UTC date "MM-DD-YYYY" and time "HH:MM:SS" (the site is set 0 hours
              behind GMT, so these are also its clock's texts)
    site      latitude (north positive) and longitude (west positive), degrees
    apparent  right ascension (hours) and declination (degrees) of date, topocentric,
              with pressure 0 so that they carry no refraction
    horizon   altitude and azimuth (degrees, azimuth from north through east) with
              PyEphem's refraction for 1010 mbar and 15 C

Stars have no proper motion (FULL.CAT has none): PyEphem is given the same J2000 place.
"""
import datetime
import math
import os
import random

import ephem

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..')
DJD_OFFSET = 2415020.0  # Dublin Julian day (PyEphem's date) 0 is JD 2415020.0
J2000 = 2451545.0

# latitude, longitude west (degrees)
SITES = [('SYDNEY', -33.8667, -151.2167), ('CAPE TOWN', -33.9249, -18.4241),
         ('SANTIAGO', -33.4489, 70.6693), ('REYKJAVIK', 64.1466, 21.9426),
         ('QUITO', -0.1807, 78.4678), ('NEAR 0 0', 0.5, -0.3)]
CATALOG_NAMES = ['ACHERNAR', 'POLARIS', 'SIRIUS', 'CANOPUS', 'VEGA', 'BETELGEU', 'ACRUX',
                 'SIG OCT']
# label, right ascension (hours), declination (degrees), epoch (Julian years): typed as
# hours, minutes, degrees and minutes, so the values are those the minutes give.
TYPED = [('POLE 2000', 0.0, 89 + 59.99 / 60, 2000), ('SOUTH 1950', 12.0, -(89 + 30 / 60), 1950),
         ('ORION 2025', 5 + 35.3 / 60, -(5 + 23.5 / 60), 2025)]
BODIES = [ephem.Sun, ephem.Mercury, ephem.Venus, ephem.Moon, ephem.Mars, ephem.Jupiter,
          ephem.Saturn, ephem.Uranus, ephem.Neptune, ephem.Pluto]
MOMENTS_PER_SITE = 12


def catalogue_places():
    """The first name, right ascension and declination of each named FULL.CAT line, read
    from the columns the program reads (25-37 and 39-52)."""
    places = {}
    with open(os.path.join(ROOT, 'data', 'FULL.CAT'), encoding='latin-1') as f:
        for line in f:
            name = line[0:8].strip()
            if name in CATALOG_NAMES and name not in places:
                places[name] = (float(line[24:37].split()[0]), float(line[38:52].split()[0]))
    return places


def julian_epoch_date(epoch):
    return ephem.Date(J2000 + (epoch - 2000) * 365.25 - DJD_OFFSET)


def observe(body, site, date, pressure):
    observer = ephem.Observer()
    observer.lat = str(site[1])
    observer.lon = str(-site[2])
    observer.elevation = 0
    observer.pressure = pressure
    observer.temp = 15
    observer.date = date
    observer.epoch = date
    body.compute(observer)
    return body


def fixed_body(ra, dec, epoch):
    star = ephem.FixedBody()
    star._ra = math.radians(ra * 15)
    star._dec = math.radians(dec)
    star._epoch = julian_epoch_date(epoch)
    return star


def row(kind, name, source, make, site, date):
    apparent = observe(make(), site, ephem.Date(date), 0)
    horizon = observe(make(), site, ephem.Date(date), 1010)
    text = date.strftime('%m-%d-%Y,%H:%M:%S')
    src = '%.9f,%.9f,%g' % source if source else ',,'
    return '%s,%s,%s,%s,%.4f,%.4f,%.9f,%.8f,%.6f,%.6f' % (
        kind, name, src, text, site[1], site[2], math.degrees(apparent.ra) / 15,
        math.degrees(apparent.dec), math.degrees(horizon.alt), math.degrees(horizon.az))


def main():
    random.seed(21)
    stars = catalogue_places()
    lines = ['# kind,name,source_ra_hours,source_dec_degrees,source_epoch,date,time_utc,'
             'latitude_deg,longitude_west_deg,ra_hours,dec_degrees,altitude_deg,azimuth_deg',
             '# written by tools/make_apparent_table.py with PyEphem ' + ephem.__version__]
    start = datetime.datetime(1950, 1, 1)
    span = int((datetime.datetime(2099, 12, 31) - start).total_seconds())
    for site in SITES:
        for _ in range(MOMENTS_PER_SITE):
            # Whole seconds, so that the clock's texts are the moment exactly.
            date = start + datetime.timedelta(seconds=random.randrange(span))
            for name in CATALOG_NAMES:
                ra, dec = stars[name]
                lines.append(row('catalog', name, (ra, dec, 2000),
                                 lambda: fixed_body(ra, dec, 2000), site, date))
            for label, ra, dec, epoch in TYPED:
                lines.append(row('typed', label, (ra, dec, epoch),
                                 lambda: fixed_body(ra, dec, epoch), site, date))
            for number, make in enumerate(BODIES):
                lines.append(row('body', str(number), None, make, site, date))
    path = os.path.join(ROOT, 'tests', 'fixtures', 'pyephem_apparent_places.csv')
    with open(path, 'w') as out:
        out.write('\n'.join(lines) + '\n')


if __name__ == '__main__':
    main()
