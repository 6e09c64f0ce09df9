"""The name table (data/NAMES.TXT) and the short forms of names that do not fit a name field;
shared by data/build/build_full_cat.py, which writes both, and importer/noctaris-import.

The table holds the names observers type that the catalogue's three 8-character name fields
cannot all hold: one alias a line, the catalogue name it stands for in columns 1-8 (a name
field of the object's line, which "F" finds there), a blank, then the alias from column 10.
Lines starting with "#" and blank lines are comments; lines end in CR LF.

    NGC5139  OMEGA CENTAURI
    RIGIL KE ALF CEN

An alias is looked up by its key (name_key): letter case, blanks and apostrophes do not
matter, and a leading Greek letter may be spelt out or in its three-letter form, so
"OMEGA CEN", "OME CEN" and "omegacen" are one key.
"""
import os
import re

TARGET_WIDTH = 8
ALIAS_COLUMN = 10  # from 1

# The spelt-out Greek letters and the three-letter forms of the star names (LAMDA is the
# IAU's spelling of lambda).
GREEK_LONG = {
    "ALPHA": "ALF", "BETA": "BET", "GAMMA": "GAM", "DELTA": "DEL", "EPSILON": "EPS",
    "ZETA": "ZET", "ETA": "ETA", "THETA": "THE", "IOTA": "IOT", "KAPPA": "KAP",
    "LAMBDA": "LAM", "LAMDA": "LAM", "MU": "MU", "NU": "NU", "XI": "XI", "OMICRON": "OMI",
    "PI": "PI", "RHO": "RHO", "SIGMA": "SIG", "TAU": "TAU", "UPSILON": "UPS", "PHI": "PHI",
    "CHI": "CHI", "PSI": "PSI", "OMEGA": "OME",
}
_GREEK_FIRST = sorted(GREEK_LONG, key=len, reverse=True)  # THETA before ETA


def name_key(text):
    """The key an alias is found by: ASCII letters upper-cased, blanks (and tabs) and
    apostrophes dropped, a spelt-out Greek letter at the start in its three-letter form."""
    key = "".join(chr(ord(ch) - 32) if "a" <= ch <= "z" else ch
                  for ch in text if ch not in " \t'")
    for long_form in _GREEK_FIRST:
        if key.startswith(long_form):
            return GREEK_LONG[long_form] + key[len(long_form):]
    return key


# Designations longer than a name field, and the short form each family takes: cut to 8,
# HIP 104382 would read as HIP10438, another star, and SNR G 263.9-03.0 as every SNR G 263.x.
# The forms cannot be read as another family's names: no other name is six bare digits, P
# and digits, E and digits, or digits with a sign inside.
_SHORT_FORMS = (
    (re.compile(r"^HIP(\d{6})$"), r"\1"),                       # HIP 104382 -> 104382
    (re.compile(r"^PGC(\d{6,7})$"), r"P\1"),                    # PGC 1234567 -> P1234567
    # supernova remnants and planetary nebulae by galactic longitude and latitude, without
    # the points: SNR G 263.9-03.0 -> 2639-030
    (re.compile(r"^(?:SNR|PN)G(\d{3})\.(\d)([+-]\d{2})\.(\d)$"), r"\1\2\3\4"),
    (re.compile(r"^PK(\d{3}[+-]\d{2}\.\d)$"), r"\1"),            # PK 123+45.6 -> 123+45.6
    (re.compile(r"^ESO(\d{1,3}-\d{1,3})$"), r"E\1"),             # ESO 56-102 -> E56-102
)


def short_form(name):
    """The form of a blank-free designation longer than 8 characters that its family takes
    in a name field, or None when it has none (the name is then cut, when the cut is no
    other object's name)."""
    for pattern, form in _SHORT_FORMS:
        if pattern.match(name):
            return pattern.sub(form, name)
    return None


def format_entry(target, alias):
    if not target or len(target) > TARGET_WIDTH or target != target.strip():
        raise ValueError("target %r does not fit columns 1-8" % target)
    return target.ljust(TARGET_WIDTH) + " " + alias


def parse_table(text):
    """{key: target} of a table's text; the first line of a key holds."""
    table = {}
    for line in text.splitlines():
        if not line.strip() or line.startswith("#"):
            continue
        target = line[:TARGET_WIDTH].strip()
        alias = line[ALIAS_COLUMN - 1:].strip()
        if target and alias:
            table.setdefault(name_key(alias), target)
    return table


def read_table(path):
    with open(path, "rb") as f:
        return parse_table(f.read().decode("latin-1"))


def table_beside(folder, name="NAMES.TXT"):
    """The path of the table in the folder (its name in any letter case), or None."""
    try:
        entries = os.listdir(folder or ".")
    except OSError:
        return None
    if name in entries:
        return os.path.join(folder, name)
    matches = [e for e in entries if e.upper() == name.upper()]
    return os.path.join(folder, matches[0]) if len(matches) == 1 else None
