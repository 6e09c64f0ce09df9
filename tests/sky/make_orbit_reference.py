#!/usr/bin/python3
"""Writes tests/sky/orbit_reference.csv: apparent places and magnitudes of comets and minor
planets from PyEphem (libastro) for the same osculating elements, the reference of the
two-body places.

    /usr/bin/python3 tests/sky/make_orbit_reference.py     # needs Debian's python3-ephem

Run it with the system's /usr/bin/python3. The random choices are seeded, so the table is
the same every run.

60 orbits, 20 of each of PyEphem's forms:

    e   elliptic: 10 minor planets (H, G; e 0 to 0.4) and 10 comets (g, k; e 0.5 to 0.999,
        four of them within 0.01 of 1)
    p   parabolic (e = 1)
    h   hyperbolic (e 1.0001 to 1.2, five of them within 0.01 of 1)

with inclinations 0 to 170 degrees, each seen from a random site (latitude -60 to 60, any
longitude) at a random moment within 5 years of its epoch (the elliptic form's epoch of the
mean anomaly, the others' perihelion), with PyEphem's pressure 0 and height 0.

PyEphem keeps elements as 32-bit floats: every element is rounded to one before it is written
to PyEphem's line and to the table, so both sides start from the same numbers. The moments of
the table are the ones PyEphem read back from its line.

PyEphem's own forms are not always right, so each row also carries the heliocentric distance
from a numerical integration of the same orbit (fourth-order Runge-Kutta from perihelion,
steps of at most 0.05 d), at the moment (taken as TT) and at PyEphem's own moment (TT by its
Delta T, less its light time). A row whose PyEphem distance is more than 1e-4 of itself off
the integrated one is marked: PyEphem's solution is wrong there (it happens for an ellipse of
e 0.99 far from perihelion and a hyperbola of e 1.04 a year and a half from it). PyEphem's
parabolic form differs from its own hyperbolic form at e = 1 + 1e-7 by about an annual
aberration (20"), while that form agrees with everything else: the place of each parabolic
row is therefore also taken from the hyperbolic form with e = 1.0000001 (a 32-bit 1.00000012).

Rows: kind (e, p, h), format (m minor planet, c comet), q (AU), e, i, Omega, omega (degrees),
a (AU, elliptic only, else 0), M (degrees, elliptic only), epoch of M (Julian day TT,
elliptic only), perihelion time (Julian day TT, p and h; for e the time the mean anomaly
gives), H or g, G or k, latitude (degrees north), longitude (degrees east), moment (Julian
day UT), PyEphem's right ascension (hours) and declination (degrees), magnitude, distance
from the Earth (AU); the integrated distance from the Sun at the moment (AU); 1 where PyEphem's
solution is wrong, else 0; for parabolic rows the right ascension and declination of PyEphem's
hyperbolic form (else empty).
"""
import math
import os
import random
import struct

import ephem

DUBLIN = 2415020.0
K_DEG = 0.9856076686  # PyEphem's Gaussian constant, degrees a day


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


def date_text(jd):
    """PyEphem's M/D.dddd/Y form of a Julian day."""
    d = ephem.Date(jd - DUBLIN)
    y, m, day = d.triple()
    return "%d/%.10f/%d" % (m, day, y)


MU = 0.01720209895 ** 2


def integrated_distance(q, e, dt):
    """r after dt days from perihelion by fourth-order Runge-Kutta in the orbit's plane."""
    steps = max(20000, int(abs(dt) / 0.05) + 1)
    h = dt / steps
    x, y, vx, vy = q, 0.0, 0.0, math.sqrt(MU * (1 + e) / q)

    def acc(px, py):
        d3 = math.hypot(px, py) ** 3
        return -MU * px / d3, -MU * py / d3

    for _ in range(steps):
        a1 = acc(x, y)
        a2 = acc(x + h / 2 * vx, y + h / 2 * vy)
        v2x, v2y = vx + h / 2 * a1[0], vy + h / 2 * a1[1]
        a3 = acc(x + h / 2 * v2x, y + h / 2 * v2y)
        v3x, v3y = vx + h / 2 * a2[0], vy + h / 2 * a2[1]
        a4 = acc(x + h * v3x, y + h * v3y)
        v4x, v4y = vx + h * a3[0], vy + h * a3[1]
        x += h / 6 * (vx + 2 * v2x + 2 * v3x + v4x)
        y += h / 6 * (vy + 2 * v2y + 2 * v3y + v4y)
        vx += h / 6 * (a1[0] + 2 * a2[0] + 2 * a3[0] + a4[0])
        vy += h / 6 * (a1[1] + 2 * a2[1] + 2 * a3[1] + a4[1])
    return math.hypot(x, y)


def since_perihelion(row, tt):
    """Days from the perihelion nearest before or after, for the integration."""
    dt = tt - row["T"]
    if row["e"] < 1:
        a = row["q"] / (1 - row["e"])
        period = 360 / (K_DEG / (a * math.sqrt(a)))
        dt = math.remainder(dt, period)
    return dt


def angles(rng):
    return f32(rng.uniform(0, 170)), f32(rng.uniform(0, 360)), f32(rng.uniform(0, 360))


def elliptic(rng, n):
    minor = n < 10
    if minor:
        a, e = f32(rng.uniform(1.0, 5.0)), f32(rng.uniform(0, 0.4))
        mag = (f32(rng.uniform(3, 16)), f32(rng.uniform(0, 0.5)))
    else:
        e = f32(rng.uniform(0.99, 0.999) if n >= 16 else rng.uniform(0.5, 0.97))
        a = f32(rng.uniform(0.4, 3.0) / (1 - e))
        mag = (f32(rng.uniform(4, 12)), f32(rng.uniform(2, 5)))
    i, node, peri = angles(rng)
    m = f32(rng.uniform(-20, 20) if not minor else rng.uniform(0, 360))
    epoch = float(rng.randint(int(2458849.5), int(2462502.5))) + 0.5  # 2020-2030, 0h
    magtext = ("H%.9g,%.9g" if minor else "g%.9g,%.9g") % mag
    line = "X,e,%.9g,%.9g,%.9g,%.9g,0,%.9g,%.9g,%s,2000,%s" % (
        i, node, peri, a, e, m, date_text(epoch), magtext)
    body = ephem.readdb(line)
    epoch = float(body._epoch_M) + DUBLIN
    n_deg = K_DEG / (a * math.sqrt(a))
    mm = m if m <= 180 else m - 360
    t = epoch - mm / n_deg
    row = dict(kind="e", format="m" if minor else "c", q=a * (1 - e), e=e, i=i, node=node,
               peri=peri, a=a, M=m, epoch=epoch, T=t, mag=mag)
    return body, row


def open_orbit(rng, n, kind):
    if kind == "p":
        e = 1.0
    else:
        e = f32(rng.uniform(1.0001, 1.01) if n < 5 else rng.uniform(1.01, 1.2))
    q = f32(rng.uniform(0.3, 4.0))
    i, node, peri = angles(rng)
    t = rng.uniform(2458849.5, 2462502.5)
    mag = (f32(rng.uniform(4, 12)), f32(rng.uniform(2, 5)))
    if kind == "p":
        line = "X,p,%s,%.9g,%.9g,%.9g,%.9g,2000,%.9g,%.9g" % (
            date_text(t), i, peri, q, node, mag[0], mag[1])
    else:
        line = "X,h,%s,%.9g,%.9g,%.9g,%.9g,%.9g,2000,%.9g,%.9g" % (
            date_text(t), i, node, peri, e, q, mag[0], mag[1])
    body = ephem.readdb(line)
    t = float(body._epoch_p) + DUBLIN
    row = dict(kind=kind, format="c", q=q, e=e, i=i, node=node, peri=peri, a=0.0, M=0.0,
               epoch=0.0, T=t, mag=mag)
    return body, row


def main():
    rng = random.Random(35)
    out = []
    cases = [elliptic(rng, n) for n in range(20)]
    cases += [open_orbit(rng, n, "p") for n in range(20)]
    cases += [open_orbit(rng, n, "h") for n in range(20)]
    for body, row in cases:
        reference = row["epoch"] if row["kind"] == "e" else row["T"]
        while True:
            moment = reference + rng.uniform(-5 * 365.25, 5 * 365.25)
            obs = ephem.Observer()
            obs.lat = str(rng.uniform(-60, 60))
            obs.lon = str(rng.uniform(-180, 180))
            obs.elevation = 0
            obs.pressure = 0
            obs.date = moment - DUBLIN
            body.compute(obs)
            if body.earth_distance > 0.05:
                break
        moment = float(obs.date) + DUBLIN
        r_moment = integrated_distance(row["q"], row["e"], since_perihelion(row, moment))
        own_tt = moment + ephem.delta_t(obs.date) / 86400 - body.earth_distance * 0.0057755183
        r_own = integrated_distance(row["q"], row["e"], since_perihelion(row, own_tt))
        wrong = abs(body.sun_distance - r_own) > 1e-4 * r_own
        as_hyperbola = ["", ""]
        if row["kind"] == "p":
            h = ephem.readdb("X,h,%s,%.9g,%.9g,%.9g,1.0000001,%.9g,2000,%.9g,%.9g" % (
                date_text(row["T"]), row["i"], row["node"], row["peri"], row["q"],
                row["mag"][0], row["mag"][1]))
            h.compute(obs)
            as_hyperbola = ["%.12f" % (float(h.ra) * 12 / math.pi),
                            "%.12f" % math.degrees(float(h.dec))]
        out.append(",".join([
            row["kind"], row["format"], "%.17g" % row["q"], "%.17g" % row["e"],
            "%.17g" % row["i"], "%.17g" % row["node"], "%.17g" % row["peri"],
            "%.17g" % row["a"], "%.17g" % row["M"], "%.17g" % row["epoch"],
            "%.17g" % row["T"], "%.17g" % row["mag"][0], "%.17g" % row["mag"][1],
            "%.12g" % math.degrees(obs.lat), "%.12g" % math.degrees(obs.lon),
            "%.17g" % (float(obs.date) + DUBLIN),
            "%.12f" % (float(body.ra) * 12 / math.pi), "%.12f" % math.degrees(float(body.dec)),
            "%.2f" % body.mag, "%.9g" % body.earth_distance, "%.12g" % r_moment,
            "1" if wrong else "0"] + as_hyperbola))
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "orbit_reference.csv")
    with open(path, "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
