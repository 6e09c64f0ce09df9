#!/usr/bin/env python3
"""data/build/build_constellations.py: the source's lines and names as the program reads
them, from a small fixture in the source's own form."""
import json
import os
import sys
import tempfile
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
sys.path.insert(0, os.path.join(SOURCE, "data", "build"))
import build_constellations  # noqa: E402

LINES = {"features": [
    {"id": "And", "geometry": {"type": "MultiLineString", "coordinates": [
        [[30.9748, 42.3297], [17.433, 35.6206]], [[-5.4658, 43.2681]]]}},
    {"id": "Cma", "geometry": {"type": "MultiLineString", "coordinates": [
        [[101.2872, -16.7161], [95.675, -17.9559], [104.6565, -28.9721]]]}}]}
NAMES = {"features": [
    {"id": "Boo", "geometry": {"type": "Point", "coordinates": [-145.5, 30]},
     "properties": {"name": "Boötes"}}]}


class BuildConstellations(unittest.TestCase):
    def test_lines_in_hours_and_degrees_one_point_strands_left_out(self):
        lines = build_constellations.lines_of(LINES["features"])
        self.assertEqual(lines, ["L AND 2.0650 42.3297 1.1622 35.6206",
                                 "L CMA 6.7525 -16.7161 6.3783 -17.9559 6.9771 -28.9721"])

    def test_names_upper_case_ascii_with_a_negative_longitude_wrapped(self):
        self.assertEqual(build_constellations.names_of(NAMES["features"]),
                         ["N BOO 14.3000 30.0000 BOOTES"])

    def test_the_file_is_written_with_crlf_and_its_header(self):
        folder = tempfile.mkdtemp()
        data = os.path.join(folder, "data")
        os.mkdir(data)
        for name, content in (("constellations.lines.json", LINES), ("constellations.json", NAMES)):
            with open(os.path.join(data, name), "w", encoding="utf-8") as f:
                json.dump(content, f)
        build_constellations.DATA = data
        build_constellations.OUTPUT = os.path.join(folder, "CONSTELL.TXT")
        build_constellations.main()
        with open(build_constellations.OUTPUT, "rb") as f:
            text = f.read().decode("ascii")
        rows = text.split("\r\n")
        self.assertTrue(rows[0].startswith("# "))
        self.assertIn("N BOO 14.3000 30.0000 BOOTES", rows)
        self.assertEqual(rows[-1], "")
        self.assertNotIn("\n", text.replace("\r\n", ""))


if __name__ == "__main__":
    unittest.main()
