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
import bisect
import json
import math
import os
import re
import sys
import unicodedata

import catalog_line
import name_match
from catalog_line import UNKNOWN_MAGNITUDE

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
    return (lon % 360.0) / 15.0


def magnitude(value):
    """The visual magnitude, or 99 where the source has none (blank, or its 999)."""
    try:
        mag = float(value)
    except (TypeError, ValueError):
        return UNKNOWN_MAGNITUDE
    return UNKNOWN_MAGNITUDE if mag >= 99 or mag != mag else mag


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


class Entry:
    """One object before its line is written. names: its designations, the preferred first
    name first, each as (name field form before cutting to 8, full text); common: its
    common name."""

    def __init__(self, source, names, lon, lat, kind, mag, common="", order=()):
        self.source = source
        self.names = [(n, full) for n, full in names if n]
        self.lon, self.lat = lon, lat
        self.kind = kind
        self.mag = mag
        self.common = common
        self.order = order
        self.constellation = ""
        self.line = None


# Galactic designations such as "SNR G 263.9-03.0" or "PN G 247.8+04.9" carry their position
# (longitude and latitude to 0.1 degree).
GALACTIC = re.compile(r"^(SNR|PN) ?G ?(\d{3}\.\d)([+-]\d{2}\.\d)")
GALACTIC_KINDS = {"SNR": "snr", "PN": "pn"}
POSITION_TOLERANCE = 2.0  # degrees between the source's position and its designation's
DEC_TOLERANCE = 1.0


def galactic_to_equatorial(l, b):
    """J2000 right ascension and declination (degrees) of galactic longitude and latitude."""
    ra_pole, dec_pole, l_pole = map(math.radians, (192.85948, 27.12825, 122.93192))
    l, b = math.radians(l), math.radians(b)
    sin_dec = (math.sin(dec_pole) * math.sin(b)
               + math.cos(dec_pole) * math.cos(b) * math.cos(l_pole - l))
    dec = math.asin(max(-1.0, min(1.0, sin_dec)))
    y = math.cos(b) * math.sin(l_pole - l)
    x = (math.cos(dec_pole) * math.sin(b)
         - math.sin(dec_pole) * math.cos(b) * math.cos(l_pole - l))
    return math.degrees(ra_pole + math.atan2(y, x)) % 360.0, math.degrees(dec)


def separation(lon1, lat1, lon2, lat2):
    lon1, lat1, lon2, lat2 = map(math.radians, (lon1, lat1, lon2, lat2))
    c = (math.sin(lat1) * math.sin(lat2)
         + math.cos(lat1) * math.cos(lat2) * math.cos(lon1 - lon2))
    return math.degrees(math.acos(max(-1.0, min(1.0, c))))


def dso_position(ident, props, lon, lat, report):
    """The position and type of a deep-sky record. A few records of galactic designation are
    broken in the source: shifted by one field (the declination where the right ascension
    belongs, the size where the declination belongs, the type "oc"), or with a right ascension
    off by hours. Where the designation's position agrees with the declination the record
    still holds, that position is used; where nothing agrees the record is left out (None)."""
    kind = props.get("type", "")
    match = GALACTIC.match(ident.upper()) or GALACTIC.match(props.get("desig", "").upper())
    if match:
        ra, dec = galactic_to_equatorial(float(match.group(2)), float(match.group(3)))
        if -90 <= lat <= 90 and separation(lon, lat, ra, dec) <= POSITION_TOLERANCE:
            return lon, lat, kind
        if abs(lat - dec) <= DEC_TOLERANCE or abs(lon - dec) <= DEC_TOLERANCE:
            report.append("%s: source position (%g, %g) read as RA %.4f h, Dec %.3f from its "
                          "designation" % (ident, lon, lat, ra / 15.0, dec))
            return ra, dec, GALACTIC_KINDS[match.group(1)]
        report.append("%s: left out, source position (%g, %g) disagrees with its designation "
                      "(RA %.4f h, Dec %.3f)" % (ident, lon, lat, ra / 15.0, dec))
        return None
    if not -90 <= lat <= 90:
        report.append("%s: left out, declination %g" % (ident, lat))
        return None
    return lon, lat, kind


def number_key(designation):
    """("NGC", 224, "") for "NGC 224": a family and its number, so NGC224 sorts before NGC2240."""
    match = re.match(r"([A-Za-z0-9]*?)\s*(\d+)(.*)", designation)
    if not match:
        return (designation, 0, "")
    return (match.group(1).upper(), int(match.group(2)), match.group(3))


def messier_entries(dso_by_id, dso_names):
    entries = []
    taken = set()
    for feature in load("messier.json")["features"]:
        p = feature["properties"]
        lon, lat = feature["geometry"]["coordinates"]
        other = p.get("desig", "")
        dso = dso_by_id.get(compact(other))
        mag = magnitude(p.get("mag"))
        if dso is not None:  # the deep-sky set holds the finer position and magnitude
            lon, lat = dso["geometry"]["coordinates"]
            taken.add(compact(other))
            if magnitude(dso["properties"].get("mag")) != UNKNOWN_MAGNITUDE:
                mag = magnitude(dso["properties"].get("mag"))
        common = dso_names.get(other, {}).get("name") or p.get("alt", "")
        short = p.get("alt", "") or common
        names = [(compact(feature["id"]), ""), (compact(other), ascii_upper(other)),
                 (name_field(short), "")]
        entries.append(Entry(feature["id"], names, lon, lat, p.get("type", ""), mag, common,
                             number_key(feature["id"])))
    return entries, taken


def dso_entries(features, dso_names, taken, report):
    entries = []
    for feature in features:
        p = feature["properties"]
        ident = feature["id"]
        desig = p.get("desig", "")
        if compact(ident) in taken or compact(desig) in taken:
            continue
        if ident.startswith("M ") or desig.startswith("M "):
            continue
        lon, lat = feature["geometry"]["coordinates"]
        position = dso_position(ident, p, lon, lat, report)
        if position is None:
            continue
        lon, lat, kind = position
        common = dso_names.get(ident, {}).get("name", "")
        names = [(compact(ident), ascii_upper(ident))]
        if desig and compact(desig) != compact(ident):
            names.append((compact(desig), ascii_upper(desig)))
        if common:
            names.append((name_field(common), ""))
        family = ident.split(" ")[0]
        group = {"NGC": 0, "IC": 1}.get(family, 2)
        entries.append(Entry(ident, names, lon, lat, kind, magnitude(p.get("mag")), common,
                             (group,) + number_key(ident)))
    entries.sort(key=lambda e: e.order)
    return entries


def star_entries():
    star_names = load("starnames.json")
    stars = [f for f in load("stars.8.json")["features"]
             if magnitude(f["properties"].get("mag")) <= STAR_LIMIT]
    stars.sort(key=lambda f: (float(f["properties"]["mag"]), int(f["id"])))
    entries = []
    for feature in stars:
        lon, lat = feature["geometry"]["coordinates"]
        hip = int(feature["id"])
        info = star_names.get(str(hip), {})
        entry = Entry("HIP %d" % hip, [], lon, lat, "star",
                      magnitude(feature["properties"].get("mag")), info.get("name", ""))
        entry.info = info
        entries.append(entry)
    return entries


def star_names_of(entry, constellation):
    info = entry.info
    bayer = info.get("bayer", "")
    if bayer:
        letter = GREEK.get(bayer[0], bayer[0].upper())
        bayer = "%s%s %s" % (letter, bayer[1:], constellation)
    flamsteed = "%s %s" % (info["flam"], constellation) if info.get("flam") else ""
    variable = "%s %s" % (info["var"], constellation) if info.get("var") else ""
    hd = compact(info.get("hd", ""))
    names = [name_field(info.get("name", ""))]
    names += [ascii_upper(n) for n in (bayer, hd, flamsteed, variable)]
    names = [(n, "") for n in names if n]
    names.append((compact(entry.source), entry.source))
    return names


def assign_names(entries, report):
    """Gives every entry a first name no earlier entry holds (its 8-character form), taking the
    entry's next designation where one is taken; a taken common name stays in the free text
    only. Returns the entries that could be named."""
    taken = set()
    # A name that fits whole is given out before cut ones: HIP10723 goes to HIP 10723, not
    # to the brighter HIP 107230 whose cut name it also is.
    for whole in (True, False):
        for entry in entries:
            if hasattr(entry, "fields"):
                continue
            for name, full in entry.names:
                if len(name) <= 8 or not whole:
                    field = name[:8].rstrip()
                    if field and field not in taken:
                        taken.add(field)
                        entry.fields = [field]
                        entry.extra = full if len(name) > 8 else ""
                        break
    named = []
    for entry in entries:
        if not hasattr(entry, "fields"):
            report.append("%s: left out, every name is taken (%s)"
                          % (entry.source, ", ".join(n[:8] for n, _ in entry.names)))
            continue
        for name, _ in entry.names:
            field = name[:8].rstrip()
            if len(entry.fields) < 3 and field not in entry.fields and (
                    field not in taken or field == entry.fields[0]):
                entry.fields.append(field)
        named.append(entry)
    return named


def numbered_family(name):
    """The family and number of a designation-like first name ("HD", 172167), or None."""
    match = re.match(r"^(HD|HIP)(\d+)$", name)
    return (match.group(1), int(match.group(2))) if match else None


def write_lines(entries, report):
    lines = []
    for entry in entries:
        kind = TYPES.get(entry.kind, "") if entry.kind != "star" else "STAR"
        extra = entry.extra if entry.extra and entry.extra not in ascii_upper(entry.common) else ""
        text = describe(kind, entry.constellation, entry.common, extra)
        try:
            entry.line = catalog_line.format_line(entry.fields, ra_hours(entry.lon), entry.lat,
                                                  text, entry.mag)
        except ValueError as error:
            report.append("%s: left out, %s" % (entry.source, error))
            continue
        lines.append(entry.line)
    return lines


def first_match_index(lines):
    """For each line, the index of the line "F" with its first name stops at. Without a star,
    a name field matches a search text when the blanks-free form of one begins with that of
    the other (the field's only when it fills all 8 columns); candidates are found that way
    and the matcher itself decides, in line order."""
    keys = []
    full = {}
    for index, line in enumerate(lines):
        for column in name_match.NAME_COLUMNS:
            text = line[column - 1:column + 7].ljust(8)
            key = text.replace(" ", "")
            if key:
                keys.append((key, index))
                if text[7] != " ":
                    full.setdefault(key, []).append(index)
    keys.sort()
    ordered = [k for k, _ in keys]
    result = []
    for index, line in enumerate(lines):
        text = line[0:8].rstrip()
        key = text.replace(" ", "")
        candidates = set()
        at = bisect.bisect_left(ordered, key)
        while at < len(keys) and keys[at][0].startswith(key):
            candidates.add(keys[at][1])
            at += 1
        for length in range(1, len(key)):
            candidates.update(full.get(key[:length], []))
        found = next((i for i in sorted(candidates) if name_match.match_line(text, lines[i])),
                     None)
        if found is None:  # not reached while the reasoning above holds
            found = next(i for i, other in enumerate(lines) if name_match.match_line(text, other))
        result.append(found)
    return result


def check_catalog(lines):
    """Fails on a line the program would read out of range or a first name held twice;
    returns the lines whose first name "F" finds on an earlier line."""
    problems = []
    firsts = {}
    for number, line in enumerate(lines, 1):
        problem = catalog_line.line_problem(line)
        if problem:
            problems.append("line %d: %s" % (number, problem))
        first = line[0:8]
        if first in firsts:
            problems.append("line %d: first name %r also on line %d"
                            % (number, first.strip(), firsts[first]))
        firsts.setdefault(first, number)
        if "*" in line[0:24]:
            problems.append("line %d: a name holds a star" % number)
    if problems:
        sys.exit("FULL.CAT fails its checks:\n" + "\n".join(problems[:50]))
    return [(i, found) for i, found in enumerate(first_match_index(lines)) if found != i]


def main():
    if not os.path.isdir(DATA):
        sys.exit("d3-celestial is not unpacked under tools/node_modules (see the top of this file)")
    report = []
    constellations = Constellations()
    dso_features = load("dsos.14.json")["features"]
    dso_by_id = {}
    for feature in dso_features:
        dso_by_id.setdefault(compact(feature["id"]), feature)
    dso_names = load("dsonames.json")
    messier, taken = messier_entries(dso_by_id, dso_names)
    stars = star_entries()
    dsos = dso_entries(dso_features, dso_names, taken, report)
    for entry in messier + stars + dsos:
        if entry.kind == "star":
            entry.constellation = (ascii_upper(entry.info.get("c", ""))
                                   or constellations.find(entry.lon, entry.lat))
            entry.names = star_names_of(entry, entry.constellation)
        else:
            entry.constellation = constellations.find(entry.lon, entry.lat)
    # Who keeps a contested name: Messier objects, then stars brightest first, then the rest.
    named = assign_names(messier + stars + dsos, report)
    # Lines in order: Messier, named stars brightest first, stars known by HD and then by HIP
    # number, then NGC, IC and the rest, each family by number (shorter designations first).
    named_stars = [e for e in named if e.kind == "star" and not numbered_family(e.fields[0])]
    numbered_stars = sorted((e for e in named if e.kind == "star" and numbered_family(e.fields[0])),
                            key=lambda e: numbered_family(e.fields[0]))
    ordered = ([e for e in named if e in messier] + named_stars + numbered_stars
               + [e for e in named if e in dsos])
    lines = write_lines(ordered, report)
    prefixed = check_catalog(lines)
    with open(OUTPUT, "w", encoding="ascii", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")
    unknown = sum(1 for line in lines if catalog_line.leading_number(line[88:96]) == 99)
    for line in report:
        print(line)
    print("%d lines written to %s" % (len(lines), os.path.normpath(OUTPUT)))
    print("%d magnitudes unknown (written as 99)" % unknown)
    print("%d first names are found by \"F\" on an earlier line:" % len(prefixed))
    for index, found in prefixed:
        print("  line %d %s -> line %d %s" % (index + 1, lines[index][0:8].rstrip(), found + 1,
                                              lines[found][0:24].rstrip()))


if __name__ == "__main__":
    main()
