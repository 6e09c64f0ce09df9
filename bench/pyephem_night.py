#!/usr/bin/python3
"""PyEphem's time for the events of one night that the tonight screen shows: sunset and
sunrise, the three twilights, moonrise and moonset with the Moon's phase, and an object's
rise, transit and set, from local noon to the next noon.

    pyephem_night.py LATITUDE LONGITUDE_WEST MM-DD-YYYY HOURS_BEHIND_GMT BODY RUNS

BODY: 0 Sun .. 9 Pluto, -1 M31, -2 no object. Prints "median min max" in milliseconds;
exits 2 when ephem cannot be imported."""
import statistics
import sys
import time

try:
    import ephem
except ImportError:
    sys.exit(2)

BODIES = [ephem.Sun, ephem.Mercury, ephem.Venus, ephem.Moon, ephem.Mars, ephem.Jupiter,
          ephem.Saturn, ephem.Uranus, ephem.Neptune, ephem.Pluto]


def events(observer, body, use_center=False):
    found = []
    for step in (observer.next_rising, observer.next_transit, observer.next_setting):
        try:
            found.append(step(body, use_center=use_center) if step != observer.next_transit
                         else step(body))
        except (ephem.AlwaysUpError, ephem.NeverUpError):
            pass
    return found


def night(latitude, longitude_west, noon, body):
    observer = ephem.Observer()
    observer.lat, observer.lon = str(latitude), str(-longitude_west)
    observer.pressure = 0
    sun, moon = ephem.Sun(), ephem.Moon()
    observer.date, observer.horizon = noon, "-0:34"
    found = events(observer, sun)
    for depth in ("-6", "-12", "-18"):
        observer.date, observer.horizon = noon, depth
        found += events(observer, sun, use_center=True)
    observer.date, observer.horizon = noon, "-0:34"
    found += events(observer, moon)
    moon.compute(noon + 0.5)
    found.append(moon.phase)
    if body == -1:
        target = ephem.readdb("M31,f|G,0:42:44.3,41:16:9,3.4,2000")
    elif body >= 0:
        target = BODIES[body]()
    else:
        return found
    observer.date = noon
    return found + events(observer, target)


def main():
    latitude, longitude_west = float(sys.argv[1]), float(sys.argv[2])
    month, day, year = (int(x) for x in sys.argv[3].split("-"))
    behind, body, runs = float(sys.argv[4]), int(sys.argv[5]), int(sys.argv[6])
    noon = ephem.Date((year, month, day, 12)) + behind * ephem.hour
    samples = []
    for _ in range(runs):
        start = time.perf_counter()
        night(latitude, longitude_west, noon, body)
        samples.append((time.perf_counter() - start) * 1e3)
    print(f"{statistics.median(samples):.3f} {min(samples):.3f} {max(samples):.3f}")


if __name__ == "__main__":
    main()
