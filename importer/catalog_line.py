"""One catalogue line: the writer that data/build/build_full_cat.py and importer/noctaris-import
share, and the check that reads a written line back the way the program does.

The columns are those of catalog_columns.def, which the program includes too: installed
beside this module, in the source tree in src/catalog/. A line is LINE_LENGTH characters,
CR LF after each line; a field's text starts at its written-from column, the columns
before that are blank.
"""
import collections
import os
import re
import unicodedata

Field = collections.namedtuple("Field", "first last written_from")

_COLUMN_ROW = re.compile(r"^CATALOG_COLUMN\((\w+), *(\d+), *(\d+), *(\d+)\)", re.M)


def _columns_file():
    here = os.path.dirname(os.path.abspath(__file__))
    for path in (os.path.join(here, "catalog_columns.def"),
                 os.path.join(here, "..", "src", "catalog", "catalog_columns.def")):
        if os.path.isfile(path):
            return path
    raise ImportError("catalog_columns.def is neither beside %s nor in src/catalog/" % here)


def read_fields(text):
    """The fields of the description's rows, by name, in the order of the line."""
    return collections.OrderedDict(
        (name, Field(int(first), int(last), int(written)))
        for name, first, last, written in _COLUMN_ROW.findall(text))


with open(_columns_file(), encoding="ascii") as _f:
    FIELDS = read_fields(_f.read())

NAME_FIELDS = [FIELDS["NAME1"], FIELDS["NAME2"], FIELDS["NAME3"]]
NAME_WIDTH = NAME_FIELDS[0].last - NAME_FIELDS[0].first + 1
TEXT_WIDTH = FIELDS["TEXT"].last - FIELDS["TEXT"].first + 1
UNKNOWN_MAGNITUDE = 99.0
# Brighter than the Sun is a typing error; 99 stands for "no magnitude known", and "F" passes
# every magnitude up to 100.
MAGNITUDE_RANGE = (-30.0, 99.0)
EPOCH_RANGE = (1000, 3000)
LINE_LENGTH = max(field.last for field in FIELDS.values())

_NUMBER = re.compile(r"[ \t\n]*([+-]?(\d+\.?\d*|\.\d+)([eEdD][+-]?\d+)?)")


def number_text(value, decimals):
    """The value with at most the given decimals and no trailing zeros, a blank or "-" first."""
    text = ("%.*f" % (decimals, value)).rstrip("0").rstrip(".")
    if text in ("-0", "", "-"):
        text = "0"
    return text if text.startswith("-") else " " + text


def leading_number(text):
    """The number a text starts with, as the program's reader takes it; 0 when none."""
    match = _NUMBER.match(text)
    if not match:
        return 0.0
    return float(match.group(1).replace("d", "e").replace("D", "e"))


def columns(line, first, last=None):
    """Columns first to last (from 1) of the line, or the columns a field reads."""
    if isinstance(first, Field):
        first, last = first.first, first.last
    return line[first - 1:last]


def _place(fields, name, text, right=False):
    """Puts the text into the field from its written-from column, cut or padded to its end."""
    field = FIELDS[name]
    width = field.last - field.written_from + 1
    text = text[:width]
    fields[field.written_from - 1:field.last] = list(text.rjust(width) if right
                                                     else text.ljust(width))


def ascii_name(text):
    """A name as it can be typed: accents dropped, upper-case ASCII, no comma, quote or star
    (the answer to "F" ends at a comma, and a star is a wildcard there), blanks collapsed."""
    text = unicodedata.normalize("NFKD", text or "")
    text = "".join(ch for ch in text if 32 <= ord(ch) < 127 and ch not in ',"*')
    return " ".join(text.upper().split())


def cp437_text(text):
    """Text as code page 437 characters: those CP437 holds are kept, others lose their accents,
    and what is left over becomes "?". Control characters become blanks."""
    out = []
    for ch in text or "":
        if ord(ch) < 32 or ord(ch) == 127:
            out.append(" ")
            continue
        try:
            ch.encode("cp437")
            out.append(ch)
            continue
        except UnicodeEncodeError:
            pass
        plain = "".join(c for c in unicodedata.normalize("NFKD", ch)
                        if not unicodedata.combining(c))
        try:
            plain.encode("cp437")
            out.append(plain if plain else "?")
        except UnicodeEncodeError:
            out.append("?")
    return "".join(out)


def _fit(value, decimals, width):
    """The number text of the value in at most width characters (its leading blank dropped),
    with fewer decimals where needed; None when even the whole number does not fit."""
    for places in range(decimals, -1, -1):
        text = number_text(value, places).strip()
        if len(text) <= width and abs(leading_number(text) - value) <= 0.5 * 10 ** -places:
            return text
    return None


def format_line(names, ra_hours, dec_degrees, text, magnitude, epoch=2000):
    """The catalogue line for one object, without CR LF. Raises ValueError, saying which field
    is wrong, when a value cannot be written so that it reads back in its range."""
    names = [n for n in names if n]
    if not names:
        raise ValueError("no name")
    for name in names:
        if len(name) > NAME_WIDTH or not name.strip() or name != name.strip():
            raise ValueError("name %r does not fit a name field" % name)
    names = (list(names) + ["", "", ""])[:3]
    if not (0.0 <= ra_hours < 24.0):
        raise ValueError("right ascension %r is not 0 to under 24 hours" % ra_hours)
    if not (-90.0 <= dec_degrees <= 90.0):
        raise ValueError("declination %r is not -90 to 90 degrees" % dec_degrees)
    low, high = MAGNITUDE_RANGE
    if not (low <= magnitude <= high):
        raise ValueError("magnitude %r is not %g to %g" % (magnitude, low, high))
    if epoch != int(epoch) or not (EPOCH_RANGE[0] <= epoch <= EPOCH_RANGE[1]):
        raise ValueError("epoch %r is not a year from %d to %d" % ((epoch,) + EPOCH_RANGE))
    ra = number_text(ra_hours, 6)
    if leading_number(ra) >= 24.0:  # rounds up to 24 hours: that is 0 hours
        ra = number_text(0.0, 6)
    magnitude_width = FIELDS["MAGNITUDE"].last - FIELDS["MAGNITUDE"].written_from + 1
    mag = _fit(magnitude, 2, magnitude_width)
    if mag is None:
        raise ValueError("magnitude %r does not fit its %d columns" % (magnitude, magnitude_width))
    fields = [" "] * LINE_LENGTH
    for number, name in enumerate(names):
        _place(fields, "NAME%d" % (number + 1), name)
    _place(fields, "RA", ra)
    _place(fields, "DEC", number_text(dec_degrees, 5))
    _place(fields, "TEXT", text)
    _place(fields, "MAGNITUDE", mag, right=True)
    _place(fields, "EPOCH", "%d" % epoch, right=True)
    line = "".join(fields)
    problem = line_problem(line)
    if problem:
        raise ValueError(problem)
    return line


# A character the program's line cannot hold: a control byte, or one beyond a single byte.
_CONTROL_OR_WIDE = re.compile("[\x00-\x1f\u0100-\U0010ffff]")


def line_problem(line):
    """What is wrong with a written line as the program reads it, or None."""
    if len(line) != LINE_LENGTH:
        return "line is %d characters long, not %d" % (len(line), LINE_LENGTH)
    if _CONTROL_OR_WIDE.search(line):
        return "line holds a control character"
    if not columns(line, FIELDS["NAME1"]).strip():
        return "first name is blank"
    ra = leading_number(columns(line, FIELDS["RA"]))
    if not (0.0 <= ra < 24.0):
        return "right ascension %g is not 0 to under 24 hours" % ra
    dec = leading_number(columns(line, FIELDS["DEC"]))
    if not (-90.0 <= dec <= 90.0):
        return "declination %g is not -90 to 90 degrees" % dec
    magnitude_field = FIELDS["MAGNITUDE"]
    magnitude = leading_number(columns(line, magnitude_field))
    if not (MAGNITUDE_RANGE[0] <= magnitude <= MAGNITUDE_RANGE[1]):
        return "magnitude %g is not %g to %g" % ((magnitude,) + MAGNITUDE_RANGE)
    if columns(line, magnitude_field.first, magnitude_field.written_from - 1).strip():
        return "magnitude does not fit columns %d-%d" % (magnitude_field.written_from,
                                                        magnitude_field.last)
    epoch = leading_number(columns(line, FIELDS["EPOCH"]))
    if not (EPOCH_RANGE[0] <= epoch <= EPOCH_RANGE[1]):
        return "epoch %g is not a year from %d to %d" % ((epoch,) + EPOCH_RANGE)
    return None
