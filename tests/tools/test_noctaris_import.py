#!/usr/bin/env python3
"""importer/noctaris-import: spellings, list shapes, --names, and bad input of every kind."""
import importlib.machinery
import importlib.util
import os
import random
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOL = os.path.join(SOURCE, "importer", "noctaris-import")
FIXTURES = os.path.join(SOURCE, "tests", "fixtures", "import")
sys.path.insert(0, os.path.join(SOURCE, "importer"))

loader = importlib.machinery.SourceFileLoader("noctaris_import", TOOL)
spec = importlib.util.spec_from_loader("noctaris_import", loader)
tool = importlib.util.module_from_spec(spec)
loader.exec_module(tool)


def run(args, stdin=None, cwd=None):
    result = subprocess.run([sys.executable, TOOL] + args, input=stdin, cwd=cwd,
                            capture_output=True, timeout=240)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


def lines_of(output):
    assert output.endswith(b"\r\n") or not output
    return output.decode("cp437").split("\r\n")[:-1]


class Spellings(unittest.TestCase):
    def test_right_ascension_spellings(self):
        cases = [
            ("12.5", False, 12.5), ("0", False, 0.0), ("12:30:00", False, 12.5),
            ("12:30", False, 12.5), ("12 30 36", False, 12.51), ("12h30m36s", False, 12.51),
            ("12h 30m 36.0s", False, 12.51), ("12h30.6m", False, 12.51),
            (" 05:35:17.3 ", False, 5 + 35 / 60 + 17.3 / 3600),
            ("187.5", True, 12.5), ("0.0", True, 0.0), ("359.9999", True, 359.9999 / 15),
            ("187:30:00", True, 12.5), ("12h30m", True, 12.5),
        ]
        for text, degrees, hours in cases:
            with self.subTest(text=text, degrees=degrees):
                self.assertAlmostEqual(tool.parse_ra(text, degrees), hours, places=9)

    def test_declination_spellings(self):
        cases = [
            ("41.269", 41.269), ("-12.25", -12.25), ("+33:01:45", 33 + 1 / 60 + 45 / 3600),
            ("33°01'45\"", 33 + 1 / 60 + 45 / 3600), ("33°01′45″", 33 + 1 / 60 + 45 / 3600),
            ("+33d01m45s", 33 + 1 / 60 + 45 / 3600), ("-00 30 00", -0.5), ("-0:30", -0.5),
            ("−5°23'28\"", -(5 + 23 / 60 + 28 / 3600)), ("90", 90.0), ("-90:00:00", -90.0),
            ("+41 16", 41 + 16 / 60), ("-0.5", -0.5),
        ]
        for text, degrees in cases:
            with self.subTest(text=text):
                self.assertAlmostEqual(tool.parse_dec(text), degrees, places=9)

    def test_values_out_of_range_or_malformed(self):
        bad_ra = [("24", False), ("24:00:00", False), ("-1", False), ("12:60:00", False),
                  ("12:30:60", False), ("360", True), ("abc", False), ("", False),
                  ("12.5:30", False), ("1e5", False), ("nan", False), ("12::30", False)]
        for text, degrees in bad_ra:
            with self.subTest(ra=text):
                with self.assertRaises(tool.BadRow):
                    tool.parse_ra(text, degrees)
        for text in ["90.01", "-91", "+33:60:00", "12h30m", "north", "", "--5", "inf"]:
            with self.subTest(dec=text):
                with self.assertRaises(tool.BadRow):
                    tool.parse_dec(text)
        for text in ["bright", "100", "-31", "1e400"]:
            with self.subTest(mag=text):
                with self.assertRaises(tool.BadRow):
                    tool.parse_magnitude(text)
        for text in ["", "-", "n/a", "  "]:
            self.assertEqual(tool.parse_magnitude(text), 99)

    def test_header_spellings(self):
        header = ["Object Name", "R.A.", "RA (J2000)", "Declination", "V", "Type", "Notes"]
        self.assertEqual(tool.find_columns(header),
                         {"name": 0, "ra": 1, "dec": 3, "mag": 4, "type": 5, "note": 6})
        self.assertEqual(tool.find_columns(["\ufeffNAME", "Right Ascension", "DEC", "Mag"]),
                         {"name": 0, "ra": 1, "dec": 2, "mag": 3})


class ListShapes(unittest.TestCase):
    def test_tool_writes_exactly_the_committed_round_trip_fixture(self):
        status, out, err = run([os.path.join(FIXTURES, "observing_list.csv")])
        self.assertEqual((status, err), (0, ""))
        with open(os.path.join(FIXTURES, "observing_list.cat"), "rb") as f:
            self.assertEqual(out, f.read())

    def test_semicolons_byte_order_mark_and_a_row_of_empty_fields(self):
        status, out, err = run([os.path.join(FIXTURES, "semicolons_bom.csv")])
        self.assertEqual(status, 0, err)
        lines = lines_of(out)
        self.assertEqual([l[:8] for l in lines], ["M 57    ", "NGC 6826"])
        self.assertIn("Blinking; planetary", lines[1][52:88])
        self.assertEqual(lines[0][91:96], "  8.8")

    def test_tabs_blank_lines_and_characters_outside_cp437(self):
        status, out, err = run([os.path.join(FIXTURES, "tabs_unicode.csv")])
        self.assertEqual(status, 0, err)
        lines = lines_of(out)
        self.assertEqual(len(lines), 2)
        for line in lines:
            self.assertEqual(len(line), 100)
        self.assertEqual(lines[0][:8], "CAFE AU ")  # typed names are plain ASCII
        self.assertTrue(lines[0][52:88].startswith("Café au lait"))  # é is CP437 130
        self.assertIn(b"\x82", out)
        self.assertEqual(lines[0][39:48].strip(), "-5.39111")

    def test_quoted_name_with_a_comma_degrees_and_epoch(self):
        path = os.path.join(FIXTURES, "degrees.csv")
        status, out, err = run([path, "--ra-degrees", "--epoch", "1950"])
        self.assertEqual(status, 0, err)
        line = lines_of(out)[0]
        self.assertEqual(line[:8], "STEPHAN'")
        self.assertIn("Stephan's Quintet, NGC 7317", line[52:88])
        self.assertEqual(line[25:37].strip(), "22.600833")
        self.assertEqual(line[91:100], "   991950")
        status, _, err = run([path])
        self.assertEqual(status, 1)
        self.assertIn("--ra-degrees", err)

    def test_output_file_is_written_whole_or_left_alone(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "TONIGHT.CAT")
            good = os.path.join(FIXTURES, "observing_list.csv")
            self.assertEqual(run([good, "-o", target])[0], 0)
            with open(target, "rb") as f:
                before = f.read()
            bad = os.path.join(folder, "bad.csv")
            with open(bad, "w") as f:
                f.write("name,ra,dec\nA,1,2\nB,1,95\n")
            status, out, err = run([bad, "-o", target])
            self.assertEqual((status, out), (1, b""))
            self.assertIn("line 3: declination '95'", err)
            with open(target, "rb") as f:
                self.assertEqual(f.read(), before)
            status, out, err = run([bad, "-o", target, "--skip-bad"])
            self.assertEqual(status, 1)
            with open(target, "rb") as f:
                self.assertEqual([l[:1] for l in lines_of(f.read())], ["A"])
            self.assertEqual(sorted(os.listdir(folder)), ["TONIGHT.CAT", "bad.csv"])


class Names(unittest.TestCase):
    CATALOG = ("M31     NGC224  ANDROMED  0.712306      41.26917    GALAXY    "
               "                         3.442000\r\n"
               "M3      NGC5272           13.703228     28.37728    GLOBULAR  "
               "                         6.192000\r\n"
               "NGC 224X                  1             2                     "
               "                            992000\r\n")

    def test_names_are_matched_as_find_does_in_the_lists_order(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "FULL.CAT"), "w", newline="") as f:
                f.write(self.CATALOG)
            cases = [
                ("m3\nandromeda\n", 0, ["M31", "M31"]),      # M3 is a prefix of M31 (line 1)
                ("NGC 224\n", 0, ["M31"]),                   # blanks are skipped
                ("*272\n", 0, ["M3"]),
                ("Name,Note\nM 3,tonight\n", 0, ["M31"]),    # a CSV with a name column
                ("M31X\n", 1, []),
                ("  \n# comment\n", 0, []),
            ]
            for names, status, firsts in cases:
                with self.subTest(names=names):
                    got, out, err = run(["--names", "-"], stdin=names.encode(), cwd=folder)
                    self.assertEqual(got, status, err)
                    self.assertEqual([l[:8].strip() for l in lines_of(out)], firsts)
            got, out, err = run(["--names", "-", "--skip-bad"], stdin=b"M3\nNOSUCH\n", cwd=folder)
            self.assertEqual(got, 1)
            self.assertEqual(len(lines_of(out)), 1)
            self.assertIn("line 2: NOSUCH not found in FULL.CAT", err)
            got, out, err = run(["--names", "-", "--from", "MISSING.CAT"], stdin=b"M3\n",
                                cwd=folder)
            self.assertEqual((got, out), (2, b""))
            self.assertIn("MISSING.CAT", err)


class BadInput(unittest.TestCase):
    """Whatever it is fed: a clear message with the line, status 1, nothing written."""

    def assert_refused(self, data, *messages):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "list.csv")
            with open(path, "wb") as f:
                f.write(data)
            status, out, err = run([path])
            self.assertEqual(status, 1, err)
            self.assertEqual(out, b"")
            self.assertNotIn("Traceback", err)
            self.assertNotIn("internal error", err)
            for message in messages:
                self.assertIn(message, err)
            target = os.path.join(folder, "OUT.CAT")
            self.assertEqual(run([path, "-o", target])[0], 1)
            self.assertFalse(os.path.exists(target))
            self.assertEqual(os.listdir(folder), ["list.csv"])

    def test_random_bytes_and_binary(self):
        generator = random.Random(15)
        for seed in range(20):
            with self.subTest(seed=seed):
                self.assert_refused(bytes(generator.randrange(256) for _ in range(4000)))
        self.assert_refused(b"\x7fELF\x02\x01\x01\0\0\0" + bytes(range(256)) * 8,
                            "line 1: a NUL byte")

    def test_malformed_rows(self):
        cases = [
            (b"name,ra\nA,1\n", "no Dec column"),
            (b"object;notes\nA;x\n", "no RA or Dec column"),
            (b"", "empty"),
            (b"name,ra,dec\nA,1\n", "line 2: has 2 fields"),
            (b"name,ra,dec\n,1,2\n", "line 2: name is blank"),
            (b"name,ra,dec\nA,one,2\n", "line 2: right ascension 'one'"),
            (b"name,ra,dec,mag\nA,1,2,bright\n", "line 2: magnitude 'bright'"),
            (b"name,ra,dec\nA,1,2\n\nB,24.5,2\n", "line 4: right ascension '24.5'"),
            (b"name,ra,dec\n\xe6\x97\xa5,1,2\n", "line 2: name"),
            (b"name,ra,dec\n\"A,1,2\n", "line 2"),
            (b"name,ra,dec\n" + b"A" * (1 << 20) + b",1,2\n", "line 2"),
            (b"name,ra,dec," + b"x" * (1 << 20) + b"\nA,1,2\n", "line 1"),
        ]
        for data, message in cases:
            with self.subTest(data=data[:40]):
                self.assert_refused(data, message)

    def test_a_million_rows_with_one_bad_near_the_end(self):
        rows = [b"name,ra,dec,mag"]
        rows += [b"N%d,%d.5,%d,%d" % (i, i % 24, i % 90, i % 20) for i in range(1000000)]
        rows[999990] = b"BAD,12,91,1"  # line 999991 of the file
        self.assert_refused(b"\n".join(rows) + b"\n", "line 999991: declination '91'")

    def test_usage(self):
        for args in ([], ["--epoch", "x", "a.csv"], ["--epoch", "1950.5", "a.csv"],
                     ["--bogus", "a.csv"], ["/nonexistent/list.csv"]):
            with self.subTest(args=args):
                status, out, err = run(args)
                self.assertEqual((status, out), (2, b""))
                self.assertNotIn("Traceback", err)


if __name__ == "__main__":
    unittest.main()
