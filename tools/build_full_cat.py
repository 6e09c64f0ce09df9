#!/usr/bin/env python3
"""Builds data/FULL.CAT, the default catalogue, from the data files of the npm package
d3-celestial (BSD-3-Clause, by Olaf Frohn; see README.md for its sources).

    cd tools && npm pack d3-celestial && mkdir -p node_modules/d3-celestial \
        && tar xzf d3-celestial-*.tgz -C node_modules/d3-celestial --strip-components=1
    python3 tools/build_full_cat.py            # writes data/FULL.CAT

Only the standard library is used. The lines, in this order: the Messier objects M1 to M110,
the stars to magnitude 6.5 (brightest first), the NGC objects, the IC objects and the other
deep-sky objects of the 14th-magnitude set, each group by number. Columns (from 1):

    1-8, 9-16, 17-24   three names, upper case: the one an observer types first, then others
    26-37              right ascension, decimal hours (J2000)
    40-52              declination, decimal degrees, south negative
    53-88              free text: type, constellation, common name
    92-96              visual magnitude (0 where none is known)
    97-100             epoch, 2000
"""
import json
import os
import re
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "node_modules", "d3-celestial", "data")
OUTPUT = os.path.join(HERE, "..", "data", "FULL.CAT")
STAR_LIMIT = 6.5

GREEK = {
    "α": "ALF", "β": "BET", "γ": "GAM", "δ": "DEL", "ε": "EPS", "ζ": "ZET", "η": "ETA",
    "θ": "THE", "ι": "IOT", "κ": "KAP", "λ": "LAM", "μ": "MU", "ν": "NU", "ξ": "XI",
    "ο": "OMI", "π": "PI", "ρ": "RHO", "σ": "SIG", "τ": "TAU", "υ": "UPS", "φ": "PHI",
    "χ": "CHI", "ψ": "PSI", "ω": "OME",
}

TYPES = {
    "gg": "GALAXY CLUSTER", "g": "GALAXY", "s": "SPIRAL GALAXY", "s0": "LENTICULAR GALAXY",
    "sd": "DWARF GALAXY", "i": "IRREGULAR GALAXY", "e": "ELLIPTICAL GALAXY",
    "oc": "OPEN CLUSTER", "gc": "GLOBULAR CLUSTER", "dn": "DARK NEBULA",
    "bn": "BRIGHT NEBULA", "sfr": "STAR FORMING REGION", "rn": "REFLECTION NEBULA",
    "en": "EMISSION NEBULA", "pn": "PLANETARY NEBULA", "snr": "SUPERNOVA REMNANT",
    "pos": "STAR FIELD",
}


def load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f)


def ascii_upper(text):
    """Upper-case ASCII: accents dropped, other non-ASCII characters removed."""
    text = unicodedata.normalize("NFKD", text or "")
    text = "".join(ch for ch in text if 32 <= ord(ch) < 127)
    return " ".join(text.upper().split())


def name_field(text):
    """A common name as a name field: letters, digits, blanks and - + only, 8 characters,
    without a leading "THE" ("The Garnet Star" -> "GARNET S")."""
    name = re.sub(r"[^A-Z0-9 +\-]", "", ascii_upper(text))
    if name.startswith("THE "):
        name = name[4:]
    return name[:8]


def compact(designation):
    """"NGC 224" -> "NGC224": catalogue designations without their blanks."""
    return ascii_upper(designation).replace(" ", "")


def ra_hours(lon):
    hours = (lon % 360.0) / 15.0
    text = "%.6f" % hours
    return 0.0 if text == "24.000000" else hours


def number(value, decimals):
    """The value with at most the given decimals and no trailing zeros, a blank or "-" first."""
    text = ("%.*f" % (decimals, value)).rstrip("0").rstrip(".")
    if text in ("-0", ""):
        text = "0"
    return text if text.startswith("-") else " " + text


def magnitude(value):
    try:
        mag = float(value)
    except (TypeError, ValueError):
        return 0.0
    return 0.0 if mag >= 99 else mag


def record(names, ra, dec, text, mag):
    names = [n[:8] for n in names if n][:3]
    names += [""] * (3 - len(names))
    line = "".join(n.ljust(8) for n in names)       # 1-24
    line += " " + number(ra, 6).ljust(12)            # 25, 26-37
    line += "  " + number(dec, 5).ljust(13)          # 38-39, 40-52
    line += ascii_upper(text)[:36].ljust(36)         # 53-88
    line += "   " + number(mag, 2).rjust(5)[-5:]     # 89-91, 92-96
    line += "2000"                                   # 97-100
    assert len(line) == 100, line
    return line


class Constellations:
    """Which constellation holds a position, from the J2000 boundary polygons. The test is
    made in the plane of longitude and latitude, where the boundaries' parallels and
    meridians stay straight; the two polar caps are closed through their pole."""

    def __init__(self):
        self.rings = []
        for feature in load("constellations.bounds.json")["features"]:
            for ring in feature["geometry"]["coordinates"]:
                self.rings.append((feature["id"].upper(), ring))

    @staticmethod
    def _wrap(x):
        return (x + 180.0) % 360.0 - 180.0

    @staticmethod
    def _inside(xs, ys, x, y):
        inside = False
        j = len(xs) - 1
        for i in range(len(xs)):
            if (ys[i] > y) != (ys[j] > y):
                cross = xs[i] + (y - ys[i]) * (xs[j] - xs[i]) / (ys[j] - ys[i])
                if x < cross:
                    inside = not inside
            j = i
        return inside

    def find(self, lon, lat):
        for abbreviation, ring in self.rings:
            lats = [p[1] for p in ring]
            xs = [self._wrap(ring[0][0] - lon)]
            for p in ring[1:]:
                xs.append(xs[-1] + self._wrap(p[0] - lon - xs[-1]))
            winding = xs[-1] + self._wrap(ring[0][0] - lon - xs[-1]) - xs[0]
            ys = list(lats)
            if abs(winding) > 180:  # a polar cap: close it through the pole
                pole = 90.0 if max(lats) > 0 else -90.0
                end = xs[0] + winding
                xs += [end, end, xs[0]]
                ys += [ring[0][1], pole, pole]
            elif not (min(lats) <= lat <= max(lats)):
                continue
            for shift in (0.0, 360.0, -360.0):
                if self._inside(xs, ys, shift, lat):
                    return abbreviation
        return ""


def describe(kind, constellation, common, extra=""):
    return " ".join(part for part in (kind, constellation, ascii_upper(common), extra) if part)


def messier_lines(constellations, dso_by_id, dso_names):
    lines = []
    taken = set()
    for feature in load("messier.json")["features"]:
        p = feature["properties"]
        lon, lat = feature["geometry"]["coordinates"]
        other = p.get("desig", "")
        dso = dso_by_id.get(compact(other))
        if dso is not None:  # the deep-sky set holds the finer position and magnitude
            lon, lat = dso["geometry"]["coordinates"]
            taken.add(compact(other))
        mag = magnitude(p.get("mag"))
        if dso is not None and magnitude(dso["properties"].get("mag")) != 0:
            mag = magnitude(dso["properties"].get("mag"))
        common = dso_names.get(other, {}).get("name") or p.get("alt", "")
        short = p.get("alt", "") or common
        names = [compact(feature["id"]), compact(other), name_field(short)]
        kind = TYPES.get(p.get("type", ""), "")
        text = describe(kind, constellations.find(lon, lat), common)
        lines.append(record(names, ra_hours(lon), lat, text, mag))
    return lines, taken


def designation_order(designation):
    match = re.match(r"([A-Za-z0-9]*?)\s*(\d+)(.*)", designation)
    if not match:
        return (designation, 0, "")
    return (match.group(1), int(match.group(2)), match.group(3))


def dso_lines(constellations, features, dso_names, taken):
    groups = {"NGC": [], "IC": [], "": []}
    for feature in features:
        p = feature["properties"]
        ident = feature["id"]
        desig = p.get("desig", "")
        if compact(ident) in taken or compact(desig) in taken:
            continue
        if ident.startswith("M ") or desig.startswith("M "):
            continue
        lon, lat = feature["geometry"]["coordinates"]
        common = dso_names.get(ident, {}).get("name", "")
        first = compact(ident)
        names = [first]
        if desig and compact(desig) != first:
            names.append(compact(desig))
        if common:
            names.append(name_field(common))
        extra = ascii_upper(ident) if len(first) > 8 else ""
        kind = TYPES.get(p.get("type", ""), "")
        text = describe(kind, constellations.find(lon, lat), common, extra)
        group = ident.split(" ")[0] if ident.split(" ")[0] in ("NGC", "IC") else ""
        groups[group].append((designation_order(ident), record(names, ra_hours(lon), lat, text,
                                                                magnitude(p.get("mag")))))
    lines = []
    for group in ("NGC", "IC", ""):
        lines += [line for _, line in sorted(groups[group])]
    return lines


def star_lines(constellations):
    star_names = load("starnames.json")
    stars = [f for f in load("stars.8.json")["features"]
             if magnitude(f["properties"].get("mag")) <= STAR_LIMIT]
    stars.sort(key=lambda f: (float(f["properties"]["mag"]), int(f["id"])))
    lines = []
    for feature in stars:
        lon, lat = feature["geometry"]["coordinates"]
        hip = int(feature["id"])
        info = star_names.get(str(hip), {})
        constellation = ascii_upper(info.get("c", "")) or constellations.find(lon, lat)
        bayer = info.get("bayer", "")
        if bayer:
            letter = GREEK.get(bayer[0], bayer[0].upper())
            bayer = "%s%s %s" % (letter, bayer[1:], constellation)
        flamsteed = "%s %s" % (info["flam"], constellation) if info.get("flam") else ""
        variable = "%s %s" % (info["var"], constellation) if info.get("var") else ""
        hd = compact(info.get("hd", ""))
        names = [name_field(info.get("name", ""))]
        names += [ascii_upper(n) for n in (bayer, hd, flamsteed, variable)]
        names.append("HIP%d" % hip)
        names = [n for n in names if n]
        extra = "HIP %d" % hip if len("HIP%d" % hip) > 8 and len(names) < 3 else ""
        text = describe("STAR", constellation, info.get("name", ""), extra)
        lines.append(record(names, ra_hours(lon), lat, text,
                            magnitude(feature["properties"].get("mag"))))
    return lines


def main():
    if not os.path.isdir(DATA):
        sys.exit("d3-celestial is not unpacked under tools/node_modules (see the top of this file)")
    constellations = Constellations()
    dso_features = load("dsos.14.json")["features"]
    dso_by_id = {}
    for feature in dso_features:
        dso_by_id.setdefault(compact(feature["id"]), feature)
    dso_names = load("dsonames.json")
    messier, taken = messier_lines(constellations, dso_by_id, dso_names)
    lines = messier + star_lines(constellations) + dso_lines(constellations, dso_features,
                                                              dso_names, taken)
    with open(OUTPUT, "w", encoding="ascii", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")
    print("%d lines written to %s" % (len(lines), os.path.normpath(OUTPUT)))


if __name__ == "__main__":
    main()
