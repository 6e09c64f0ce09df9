#!/usr/bin/env python3
"""Builds data/FULL.CAT, the default catalogue, from the data files of the npm package
d3-celestial (BSD-3-Clause, by Olaf Frohn; see README.md for its sources), and its name table
data/NAMES.TXT (see importer/name_table.py). The Caldwell numbers, the showpieces' common
names and the objects the source lacks (with their public sources) are in
data/build/observer_names.py, beside this file.

    cd data/build && npm pack d3-celestial@0.7.35 && mkdir -p node_modules/d3-celestial \
        && tar xzf d3-celestial-0.7.35.tgz -C node_modules/d3-celestial --strip-components=1
    python3 data/build/build_full_cat.py       # writes data/FULL.CAT and data/NAMES.TXT

Only the standard library is used. The lines, in this order: the Messier objects M1 to M110,
the stars to magnitude 6.5 (brightest first), the NGC objects, the IC objects and the other
deep-sky objects of the 14th-magnitude set, each group by number. Columns (from 1):

    1-8, 9-16, 17-24   three names, upper case: the one an observer types first, then others
    26-37              right ascension, decimal hours (J2000)
    40-52              declination, decimal degrees, south negative
    53-88              free text: type, constellation, common name
    92-96              visual magnitude (99 where none is known)
    97-100             epoch, 2000
"""
import bisect
import json
import math
import os
import re
import sys
import unicodedata

# This folder, and the import tool's line writer, name matcher and name table in importer/.
HERE = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "importer"))
import catalog_line  # noqa: E402
import name_match  # noqa: E402
import name_table  # noqa: E402
import observer_names  # noqa: E402
from catalog_line import UNKNOWN_MAGNITUDE  # noqa: E402

DATA = os.path.join(HERE, "node_modules", "d3-celestial", "data")
OUTPUT = os.path.join(HERE, "..", "FULL.CAT")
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
    """Upper-case ASCII: Greek letters in their three-letter forms ("ω Cen Cluster" ->
    "OME CEN CLUSTER"), accents dropped, other non-ASCII characters removed."""
    text = unicodedata.normalize("NFKD", text or "")
    text = "".join(GREEK.get(ch.lower(), ch) for ch in text)
    text = "".join(ch for ch in text if 32 <= ord(ch) < 127)
    return " ".join(text.upper().split())


def name_field(text):
    """A common name as it goes into a name field (cut to 8 there): letters, digits, blanks
    and - + only, without a leading "THE" ("The Garnet Star" -> "GARNET STAR")."""
    name = " ".join(re.sub(r"[^A-Z0-9 +\-]", "", ascii_upper(text)).split())
    if name.startswith("THE "):
        name = name[4:]
    return name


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
        self.commons = set()  # the names that are common names, not designations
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
        entry = Entry(feature["id"], names, lon, lat, p.get("type", ""), mag, common,
                      number_key(feature["id"]))
        entry.commons = {name_field(short), name_field(common)}
        entries.append(entry)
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
        commons = [common] if common else []
        for more in observer_names.MORE_NAMES.get(compact(ident), []):
            if more.upper() == more:
                names.append((compact(more), ascii_upper(more)))
            else:
                commons.append(more)
        names += [(name_field(c), "") for c in commons]
        family = ident.split(" ")[0]
        group = {"NGC": 0, "IC": 1}.get(family, 2)
        # A dark nebula's figure in the source is its opacity class (1 to 6), not a
        # brightness: written as unknown, so that no magnitude limit or ranking takes it
        # for a bright object.
        mag = UNKNOWN_MAGNITUDE if kind == "dn" else magnitude(p.get("mag"))
        entry = Entry(ident, names, lon, lat, kind, mag,
                      commons[0] if commons else "", (group,) + number_key(ident))
        entry.commons = {name_field(c) for c in commons}
        entries.append(entry)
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
    for source, name, bayer, constellation, hd, ra, dec, mag in observer_names.ADDED_STARS:
        lon = 15.0 * (ra[0] + ra[1] / 60.0 + ra[2] / 3600.0)
        lat = math.copysign(abs(dec[0]) + dec[1] / 60.0 + dec[2] / 3600.0, dec[0])
        # Known by its Bayer name first; the common name goes into the free text.
        entry = Entry(source, [], lon, lat, "star", mag, name)
        entry.info = {"name": "", "bayer": bayer, "c": constellation, "hd": hd}
        entries.append(entry)
    entries.sort(key=lambda e: e.mag)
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
    entry.commons = {name_field(info.get("name", ""))} - {""}
    entry.bayer = ascii_upper(bayer)
    return names


def blank_free(text):
    return text.replace(" ", "")


def field_form(name, common):
    """The form a name takes in a name field, and how: "whole" when it fits; a designation
    longer than 8 characters takes its family's short form ("short", HIP 104382 -> 104382);
    any other name is cut to 8 ("cut")."""
    if len(name) <= catalog_line.NAME_WIDTH:
        return name, "whole"
    short = None if common else name_table.short_form(blank_free(name))
    if short:
        return short, "short"
    return name[:catalog_line.NAME_WIDTH].rstrip(), "cut"


class NameIndex:
    """Every name of every entry, blank-free, with the entries that hold it and how ("whole",
    "short" for a short form, "long" for a designation longer than a field, "common" for a
    longer common name): who would be found by a name field, as "F" matches a typed name."""

    def __init__(self, entries):
        self.owners = {}
        for entry in entries:
            for name, _ in entry.names:
                common = name in entry.commons
                how = ("whole" if len(name) <= catalog_line.NAME_WIDTH
                       else "common" if common else "long")
                self.owners.setdefault(blank_free(name), {}).setdefault(id(entry), how)
                form, kind = field_form(name, common)
                if kind == "short":
                    self.owners.setdefault(form, {}).setdefault(id(entry), "short")
        self.keys = sorted(self.owners)

    def readers(self, entry, field):
        """{entry id: how} of the other entries with a name that "F" with that name stops at
        the field for: the field's own name and, for a field that fills its 8 columns (a name
        used up is still a match), every longer name it begins."""
        key = blank_free(field)
        found = dict(self.owners.get(key, {}))
        if len(field) == catalog_line.NAME_WIDTH:
            at = bisect.bisect_left(self.keys, key)
            while at < len(self.keys) and self.keys[at].startswith(key):
                for owner, how in self.owners[self.keys[at]].items():
                    found.setdefault(owner, how)
                at += 1
        found.pop(id(entry), None)
        return found


def usable_form(index, entry, name):
    """The field a name gives the entry, or None where the field could be read as another
    object's name: a short form or a cut of a designation that another object's name would
    find, or a cut common name that another object's name or designation would find. A cut
    common name that only longer common names of other objects also begin (ANDROMED) is
    used; the name table says which object each of those names means."""
    common = name in entry.commons
    form, kind = field_form(name, common)
    preferred = observer_names.PREFERRED.get(form)
    if preferred and preferred not in {blank_free(n) for n, _ in entry.names}:
        return None  # the name means another object
    if not form or kind == "whole":
        return form or None
    readers = index.readers(entry, form)
    if kind == "cut" and common:
        if any(how != "common" for how in readers.values()):
            return None
        return form
    if kind == "short":
        # Two objects of one designation (PN G and SNR G 332.5-05.6): the first keeps it.
        return None if any(how != "short" for how in readers.values()) else form
    return None if readers else form


def assign_names(entries, report):
    """Gives every entry up to three name fields, none held by another entry: its first name
    is its first name no earlier entry holds, taking its next one where one is taken (a taken
    common name stays in the free text only). Returns the entries that could be named."""
    index = NameIndex(entries)
    taken = set()
    forms = {}
    for entry in entries:
        forms[id(entry)] = [usable_form(index, entry, name) for name, _ in entry.names]
    # A name that fits whole (or a common name cut to fit) is given out before the short and
    # cut forms of designations: HIP10723 goes to HIP 10723, whose whole name it is.
    for whole in (True, False):
        for entry in entries:
            if hasattr(entry, "fields"):
                continue
            for (name, full), field in zip(entry.names, forms[id(entry)]):
                fits = len(name) <= catalog_line.NAME_WIDTH or name in entry.commons
                if field and (fits or not whole) \
                        and blank_free(field) not in taken:
                    taken.add(blank_free(field))
                    entry.fields = [field]
                    entry.extra = full if len(name) > catalog_line.NAME_WIDTH else ""
                    break
    named = []
    for entry in entries:
        if not hasattr(entry, "fields"):
            report.append("%s: left out, every name is taken (%s)"
                          % (entry.source, ", ".join(n for n, _ in entry.names)))
            continue
        for field in forms[id(entry)]:
            if len(entry.fields) < 3 and field and blank_free(field) not in taken:
                taken.add(blank_free(field))
                entry.fields.append(field)
        named.append(entry)
    return named, index


def numbered_family(name):
    """The family and number of a designation-like first name ("HD", 172167), or None."""
    match = re.match(r"^(HD|HIP|)(\d+)$", name)  # HIP numbers of six digits stand bare
    return (match.group(1) or "HIP", int(match.group(2))) if match else None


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
        entry.index = len(lines)
        lines.append(entry.line)
    return lines


class Finder:
    """Which line "F" stops at for a search text without a star. A name field matches such a
    text only when the blank-free form of one begins with that of the other (the field's only
    when it fills all 8 columns); candidates are found that way and the matcher itself
    decides, in line order."""

    def __init__(self, lines):
        self.lines = lines
        keys = []
        self.full = {}
        for index, line in enumerate(lines):
            for column in name_match.NAME_COLUMNS:
                text = line[column - 1:column + 7].ljust(8)
                key = text.replace(" ", "")
                if key:
                    keys.append((key, index))
                    if text[7] != " ":
                        self.full.setdefault(key, []).append(index)
        keys.sort()
        self.keys = keys
        self.ordered = [k for k, _ in keys]

    def stop(self, text):
        """The index of the line "F" with the (upper-case) text stops at, or None."""
        key = text.replace(" ", "")
        if not key or "*" in key:
            raise ValueError("no search text without a star: %r" % text)
        candidates = set()
        at = bisect.bisect_left(self.ordered, key)
        while at < len(self.keys) and self.keys[at][0].startswith(key):
            candidates.add(self.keys[at][1])
            at += 1
        for length in range(1, len(key)):
            candidates.update(self.full.get(key[:length], []))
        return next((i for i in sorted(candidates)
                     if name_match.match_line(text, self.lines[i])), None)


def first_match_index(lines, finder=None):
    """For each line, the index of the line "F" with its first name stops at."""
    finder = finder or Finder(lines)
    return [finder.stop(line[0:8].rstrip()) for line in lines]


NAMES_OUTPUT = os.path.join(HERE, "..", "NAMES.TXT")
NAMES_HEADER = """\
# NOCTARIS name table: the names observers type, each with the name of FULL.CAT it stands for.
# Columns 1-8: that name (a name field of the object's line); column 10 on: the name typed.
# Letter case, blanks and apostrophes do not matter, nor a Greek letter's long or short form
# (OMEGA CEN, OME CEN, omegacen). Built by data/build/build_full_cat.py; lines starting with # are
# comments."""
SHOWPIECE, NUMBERED, CONTESTED, OTHER = range(4)


def catalogue_names(named):
    """{blank-free name: entry}: each name's first holder in the catalogue's priority order,
    fields first."""
    holders = {}
    for entry in named:
        for field in entry.fields:
            holders.setdefault(blank_free(field), entry)
    for entry in named:
        for name, _ in entry.names:
            holders.setdefault(blank_free(name), entry)
    return holders


def contested_names(named, index):
    """[(name, [entries])]: the names that stand on two or more objects: a whole name several
    objects hold, or a field cut from a common name that longer common names of other
    objects also begin. The entries in the catalogue's priority order."""
    by_id = {id(e): e for e in named}
    contested = {}
    for entry in named:
        for name, _ in entry.names:
            if len(name) <= catalog_line.NAME_WIDTH:
                owners = [by_id[o] for o, how in index.owners[blank_free(name)].items()
                          if how == "whole" and o in by_id]
                if len(owners) > 1:
                    contested.setdefault(blank_free(name), (name, owners))
        for field in entry.fields:
            readers = index.readers(entry, field)
            owners = [entry] + [by_id[o] for o in readers if o in by_id]
            if field not in [n for n, _ in entry.names] and len(owners) > 1:
                contested.setdefault(blank_free(field), (field, owners))
    return list(contested.values())


def name_aliases(named, index, report):
    """{key: (priority, alias, entry)}: the name table before its targets are known."""
    holders = catalogue_names(named)
    aliases = {}

    def add(priority, alias, entry):
        key = name_table.name_key(alias)
        if key not in aliases or aliases[key][0] > priority:
            aliases[key] = (priority, alias, entry)

    for alias, designation in observer_names.SHOWPIECES:
        if designation not in holders:
            report.append("showpiece %s: no object %s" % (alias, designation))
            continue
        add(SHOWPIECE, alias, holders[designation])
    for entry in named:
        if re.match(r"^M\d+$", entry.fields[0]):
            add(NUMBERED, "M " + entry.fields[0][1:], entry)
            add(NUMBERED, "MESSIER " + entry.fields[0][1:], entry)
    for number, designation in enumerate(observer_names.CALDWELL, 1):
        if designation not in holders:
            report.append("C%d: no object %s" % (number, designation))
            continue
        add(NUMBERED, "C%d" % number, holders[designation])
        add(NUMBERED, "CALDWELL %d" % number, holders[designation])
    contested = []
    for name, owners in contested_names(named, index):
        preferred = observer_names.PREFERRED.get(name)
        winner = holders.get(preferred) if preferred else None
        if winner is None:
            winner = next((e for e in owners if name in e.fields), owners[0])
        add(CONTESTED, name, winner)
        contested.append((name, winner, [e for e in owners if e is not winner]))
    taken = {blank_free(name) for name, _, _ in contested}
    for entry in named:
        for name, full in entry.names:
            whole = len(name) <= catalog_line.NAME_WIDTH
            if whole and (name in entry.fields or blank_free(name) in taken
                          or numbered_family(blank_free(name))):
                continue
            add(OTHER, full or name, entry)
        bayer = getattr(entry, "bayer", "")
        plain = re.sub(r"^([A-Z]+)\d+ ", r"\1 ", bayer)
        if bayer and plain != bayer and blank_free(plain) not in holders:
            add(OTHER, plain, entry)  # ALF CEN: the brightest of ALF1 CEN and ALF2 CEN
    return aliases, contested


def write_name_table(aliases, finder, report):
    """Gives each alias the name field its object's line is found by and writes the table;
    returns its lines."""
    rows = []
    for key, (priority, alias, entry) in aliases.items():
        index = getattr(entry, "index", None)
        target = next((f for f in entry.fields if finder.stop(f) == index), None)
        if index is None or target is None:
            report.append("name %s: no name of %s finds its line" % (alias, entry.source))
            continue
        if name_table.name_key(target) == key and priority == OTHER:
            continue  # the name itself: "F" finds it
        rows.append((priority, index, key, name_table.format_entry(target, alias)))
    rows.sort()
    lines = NAMES_HEADER.split("\n") + [row[3] for row in rows]
    with open(NAMES_OUTPUT, "w", encoding="ascii", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")
    return lines


def add_caldwell_numbers(entries, report):
    """Puts each Caldwell number among its object's names, after the first."""
    by_name = {}
    for entry in entries:
        for name, _ in entry.names:
            by_name.setdefault(blank_free(name), entry)
    for number, designation in enumerate(observer_names.CALDWELL, 1):
        entry = by_name.get(designation)
        name = "C%d" % number
        if entry is not None and blank_free(entry.names[0][0]) != name:
            entry.names.insert(1, (name, ""))


def check_catalog(lines, finder):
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
    return [(i, found) for i, found in enumerate(first_match_index(lines, finder)) if found != i]


def main():
    if not os.path.isdir(DATA):
        sys.exit("d3-celestial is not unpacked under data/build/node_modules (see the top of this file)")
    report = []
    constellations = Constellations()
    dso_features = load("dsos.14.json")["features"]
    dso_by_id = {}
    for feature in dso_features:
        dso_by_id.setdefault(compact(feature["id"]), feature)
    dso_names = load("dsonames.json")
    for ident, common, kind, ra, dec, mag in observer_names.ADDED_DSOS:
        lon = 15.0 * (ra[0] + ra[1] / 60.0 + ra[2] / 3600.0)
        lat = math.copysign(abs(dec[0]) + dec[1] / 60.0 + dec[2] / 3600.0, dec[0])
        dso_features.append({"id": ident, "properties": {"desig": ident, "type": kind,
                                                         "mag": mag},
                             "geometry": {"coordinates": [lon, lat]}})
        if common:
            dso_names.setdefault(ident, {"name": common})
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
    add_caldwell_numbers(messier + stars + dsos, report)
    # Who keeps a contested name: Messier objects, then stars brightest first, then the rest.
    named, index = assign_names(messier + stars + dsos, report)
    # Lines in order: Messier, named stars brightest first, stars known by HD and then by HIP
    # number, then NGC, IC and the rest, each family by number (shorter designations first).
    named_stars = [e for e in named if e.kind == "star" and not numbered_family(e.fields[0])]
    numbered_stars = sorted((e for e in named if e.kind == "star" and numbered_family(e.fields[0])),
                            key=lambda e: numbered_family(e.fields[0]))
    ordered = ([e for e in named if e in messier] + named_stars + numbered_stars
               + [e for e in named if e in dsos])
    lines = write_lines(ordered, report)
    finder = Finder(lines)
    prefixed = check_catalog(lines, finder)
    with open(OUTPUT, "w", encoding="ascii", newline="") as f:
        for line in lines:
            f.write(line + "\r\n")
    aliases, contested = name_aliases([e for e in ordered if hasattr(e, "index")], index, report)
    table = write_name_table(aliases, finder, report)
    unknown = sum(1 for line in lines if catalog_line.leading_number(line[88:96]) == 99)
    for line in report:
        print(line)
    print("%d lines written to %s" % (len(lines), os.path.normpath(OUTPUT)))
    print("%d magnitudes unknown (written as 99)" % unknown)
    print("%d names in %s" % (sum(1 for l in table if not l.startswith("#")),
                              os.path.normpath(NAMES_OUTPUT)))
    print("%d names stand on two or more objects; the name table says which one each means:"
          % len(contested))
    for name, winner, others in sorted(contested, key=lambda c: c[0]):
        print("  %s: %s (not %s)" % (name, winner.source, ", ".join(e.source for e in others)))
    print("%d first names are found by \"F\" on an earlier line:" % len(prefixed))
    for index, found in prefixed:
        print("  line %d %s -> line %d %s" % (index + 1, lines[index][0:8].rstrip(), found + 1,
                                              lines[found][0:24].rstrip()))


if __name__ == "__main__":
    main()
