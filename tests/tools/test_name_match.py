#!/usr/bin/env python3
"""importer/name_match.py against the matcher's case table, the one the program's test reads."""
import os
import re
import sys
import tempfile
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
CASES = os.path.join(SOURCE, "tests", "fixtures", "name_match_cases.txt")
sys.path.insert(0, os.path.join(SOURCE, "importer"))

import name_match  # noqa: E402

TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|#.*|\S+')
ESCAPE = re.compile(r'\\(x[0-9A-Fa-f]{2}|["\\])')


def unquote(token, where):
    if not (len(token) >= 2 and token[0] == token[-1] == '"'):
        raise ValueError(f"{where}: {token} is not a quoted text")
    body = token[1:-1]
    if re.search(r'\\(?!x[0-9A-Fa-f]{2}|["\\])', body):
        raise ValueError(f"{where}: unknown escape in {token}")
    # Bytes stand for themselves: \xHH is the character of code HH, as a Latin-1 read gives.
    return ESCAPE.sub(lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "x"
                      else m.group(1), body)


def read_cases(path):
    """(line number, search text, catalogue line, expected) for each case of the table."""
    cases = []
    with open(path, encoding="latin-1") as f:
        for number, row in enumerate(f, 1):
            tokens = TOKEN.findall(row)
            tokens = tokens[:next((i for i, t in enumerate(tokens) if t.startswith("#")),
                                  len(tokens))]
            if not tokens:
                continue
            where = f"{os.path.basename(path)}:{number}"
            if tokens[-1] not in ("match", "no") or not 3 <= len(tokens) <= 5:
                raise ValueError(f"{where}: a case is a search text, 1 to 3 names and match or no")
            text = unquote(tokens[0], where)
            names = [unquote(t, where) for t in tokens[1:-1]]
            if any(len(name) > name_match.WIDTH for name in names[:-1]):
                raise ValueError(f"{where}: only the last name may be longer than a field")
            line = "".join(name.ljust(name_match.WIDTH) for name in names[:-1]) + names[-1]
            cases.append((where, text, line, tokens[-1] == "match"))
    return cases


class CaseTable(unittest.TestCase):
    def test_every_case_of_the_table(self):
        cases = read_cases(CASES)
        self.assertEqual({expected for _, _, _, expected in cases}, {True, False})
        for where, text, line, expected in cases:
            with self.subTest(case=where, text=text, line=line):
                self.assertEqual(name_match.match_line(text, line), expected)

    def test_a_malformed_case_is_refused_not_skipped(self):
        for row in ('"M31" "M31" maybe\n', '"M31" match\n', 'M31 "M31" match\n',
                    '"M31" "TOO LONG NAME" "X" match\n', '"M\\q" "M" no\n'):
            with self.subTest(row=row), tempfile.NamedTemporaryFile("w", suffix=".txt") as f:
                f.write(row)
                f.flush()
                with self.assertRaises(ValueError):
                    read_cases(f.name)


if __name__ == "__main__":
    unittest.main()
