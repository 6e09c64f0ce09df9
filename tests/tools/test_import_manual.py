#!/usr/bin/env python3
"""man/noctaris-import.1 against importer/noctaris-import: the page names every option, every
header spelling and every "no magnitude" word the tool accepts, and no spelling it refuses."""
import importlib.machinery
import importlib.util
import os
import re
import subprocess
import sys
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOL = os.path.join(SOURCE, "importer", "noctaris-import")
sys.path.insert(0, os.path.join(SOURCE, "importer"))

loader = importlib.machinery.SourceFileLoader("noctaris_import", TOOL)
spec = importlib.util.spec_from_loader("noctaris_import", loader)
tool = importlib.util.module_from_spec(spec)
loader.exec_module(tool)

with open(os.path.join(SOURCE, "man", "noctaris-import.1"), encoding="utf-8") as f:
    PAGE = f.read()

# The page's labels of the header columns, and the tool's names for them.
COLUMNS = {"name": "name", "right ascension": "ra", "declination": "dec", "magnitude": "mag",
           "type": "type", "note": "note"}


def plain(roff):
    """Roff source as the words a reader sees: escapes and font requests dropped."""
    text = roff.replace("\\-", "-").replace("\\&", "").replace("\\~", " ")
    text = re.sub(r"^\.(B|BR|BI|I|IR|RB)\s+", "", text, flags=re.M)
    return text


def section(start, end):
    return PAGE[PAGE.index(start):PAGE.index(end)]


def column_spellings():
    """{column: [spelling, ...]} from the page's .TP list under "Column names"."""
    items = section('.SS "Column names"', ".SS Values").split(".TP\n")[1:]
    spellings = {}
    for item in items:
        label, rest = item.split("\n", 1)
        spellings[COLUMNS[label]] = [s.strip() for s in plain(rest).replace("\n", " ").split(",")
                                     if s.strip()]
    return spellings


class ManualPage(unittest.TestCase):
    def test_header_spellings_are_the_tools(self):
        listed = column_spellings()
        self.assertEqual(set(listed), set(tool.HEADERS))
        for column, spellings in listed.items():
            keys = {tool.header_key(s) for s in spellings}
            self.assertEqual(keys - tool.HEADERS[column], set(),
                             "%s: the page lists spellings the tool refuses" % column)
            self.assertEqual(tool.HEADERS[column] - keys, set(),
                             "%s: the tool accepts spellings the page leaves out" % column)

    def test_every_option_of_the_help_is_described(self):
        result = subprocess.run([sys.executable, TOOL, "--help"], capture_output=True,
                                text=True, timeout=60)
        options = set(re.findall(r"(?<![\w-])(--?[a-z][a-z-]*)", result.stdout.split("\n\n")[0]))
        self.assertIn("--names", options)
        described = plain(section(".SH OPTIONS", '.SH "THE LIST"'))
        for option in options:
            self.assertRegex(described, r"(?<![\w-])%s(?![\w-])" % re.escape(option),
                             "option %s is not described" % option)

    def test_every_no_magnitude_word_is_listed(self):
        values = plain(section(".SS Values", '.SH "EXIT STATUS"'))
        magnitude = values[values.index("\nmagnitude\n"):]
        for word in tool.NO_MAGNITUDE - {""}:
            self.assertRegex(magnitude, r"(?m)^%s(?=\s|$)" % re.escape(word), word)


if __name__ == "__main__":
    unittest.main()
