#!/usr/bin/env python3
"""Builds data/CONSTELL.TXT, the sky chart's constellation lines and names, from the data
files of the npm package d3-celestial (BSD-3-Clause, by Olaf Frohn), the same package the
default catalogue comes from (see build_full_cat.py for how to unpack it here):

    python3 data/build/build_constellations.py     # writes data/CONSTELL.TXT

Only the standard library is used. Lines of the file, J2000, fields separated by blanks:

    L ABR RA DEC RA DEC ...   one line through two or more stars: right ascension in decimal
                              hours, declination in decimal degrees
    N ABR RA DEC NAME         where the constellation's name is centred, upper case
"""
import json
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.realpath(__file__))
DATA = os.path.join(HERE, "node_modules", "d3-celestial", "data")
OUTPUT = os.path.join(HERE, "..", "CONSTELL.TXT")

HEADER = [
    "# The sky chart's constellation lines and names (J2000), from d3-celestial by Olaf",
    "# Frohn, BSD-3-Clause (see LICENSE.d3-celestial). Built by",
    "# data/build/build_constellations.py.",
    "# L ABR RA DEC RA DEC ...  a line through the stars: RA decimal hours, Dec degrees",
    "# N ABR RA DEC NAME        where the name is centred",
]


def load(name):
    with open(os.path.join(DATA, name), encoding="utf-8") as f:
        return json.load(f)


def place(point):
    """A [longitude, latitude] pair of the source (degrees, longitude -180 to 180) as the
    file's "RA DEC" text."""
    lon, lat = point
    return "%.4f %.4f" % ((lon % 360.0) / 15.0, lat)


def ascii_upper(text):
    text = unicodedata.normalize("NFKD", text)
    return " ".join("".join(ch for ch in text if 32 <= ord(ch) < 127).upper().split())


def lines_of(features):
    out = []
    for feature in sorted(features, key=lambda f: f["id"]):
        for strand in feature["geometry"]["coordinates"]:
            if len(strand) >= 2:
                out.append("L %s %s" % (feature["id"].upper(), " ".join(place(p) for p in strand)))
    return out


def names_of(features):
    out = []
    for feature in sorted(features, key=lambda f: f["id"]):
        name = ascii_upper(feature["properties"]["name"])
        out.append("N %s %s %s" % (feature["id"].upper(), place(feature["geometry"]["coordinates"]),
                                   name))
    return out


def main():
    if not os.path.isdir(DATA):
        sys.exit("d3-celestial is not unpacked in %s (see build_full_cat.py)" % DATA)
    lines = lines_of(load("constellations.lines.json")["features"])
    names = names_of(load("constellations.json")["features"])
    with open(OUTPUT, "w", encoding="ascii", newline="") as f:
        for line in HEADER + lines + names:
            f.write(line + "\r\n")
    print("%d lines, %d names -> %s" % (len(lines), len(names), os.path.normpath(OUTPUT)))


if __name__ == "__main__":
    main()
