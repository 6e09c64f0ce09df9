#!/usr/bin/env python3
"""The one description of a catalogue line's columns (src/catalog/catalog_columns.def), as
the import tool reads it: fields in order without overlap, lines written where it says, and
found beside the module when installed."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
DESCRIPTION = os.path.join(SOURCE, "src", "catalog", "catalog_columns.def")
sys.path.insert(0, os.path.join(SOURCE, "importer"))
import catalog_line  # noqa: E402


class Description(unittest.TestCase):
    def test_fields_follow_each_other_and_write_inside_themselves(self):
        fields = list(catalog_line.FIELDS.items())
        self.assertEqual([name for name, _ in fields],
                         ["NAME1", "NAME2", "NAME3", "RA", "DEC", "TEXT", "MAGNITUDE", "EPOCH"])
        previous_last = 0
        for name, field in fields:
            self.assertGreater(field.first, previous_last, name)
            self.assertTrue(field.first <= field.written_from <= field.last, name)
            previous_last = field.last
        self.assertEqual(catalog_line.LINE_LENGTH, 100)
        self.assertEqual(catalog_line.NAME_WIDTH, 8)

    def test_a_written_line_has_each_value_from_its_written_column(self):
        line = catalog_line.format_line(["M31", "NGC224", "ANDROMED"], 0.712313, -41.26875,
                                        "GALAXY", 3.4, 1950)
        fields = catalog_line.FIELDS
        expected = {"NAME1": "M31", "NAME2": "NGC224", "NAME3": "ANDROMED", "RA": "0.712313",
                    "DEC": "-41.26875", "TEXT": "GALAXY", "MAGNITUDE": "3.4", "EPOCH": "1950"}
        for name, text in expected.items():
            field = fields[name]
            self.assertEqual(catalog_line.columns(line, field.first, field.written_from - 1)
                             .strip(), "", name)
            self.assertEqual(catalog_line.columns(line, field).strip(), text, name)
        # A number starts with its sign or a blank, at the written column.
        self.assertEqual(line[fields["RA"].written_from - 1:][:10], " 0.712313 ")
        self.assertEqual(line[fields["DEC"].written_from - 1:][:9], "-41.26875")
        self.assertTrue(line[:fields["MAGNITUDE"].last].endswith("  3.4"))

    def test_installed_beside_the_module_it_is_found_there(self):
        folder = tempfile.mkdtemp(prefix="noctaris-columns-")
        try:
            shutil.copy(os.path.join(SOURCE, "importer", "catalog_line.py"), folder)
            with open(DESCRIPTION) as f:
                text = f.read()
            # A description that moves the epoch shows which file was read.
            with open(os.path.join(folder, "catalog_columns.def"), "w") as f:
                f.write(text.replace("CATALOG_COLUMN(EPOCH, 97, 100, 97)",
                                     "CATALOG_COLUMN(EPOCH, 97, 101, 97)"))
            result = subprocess.run(
                [sys.executable, "-B", "-c", "import catalog_line; print(catalog_line.LINE_LENGTH)"],
                cwd=folder, capture_output=True, text=True, timeout=60)
            self.assertEqual(result.stdout, "101\n", result.stderr)
            os.remove(os.path.join(folder, "catalog_columns.def"))
            result = subprocess.run([sys.executable, "-B", "-c", "import catalog_line"],
                                    cwd=folder, capture_output=True, text=True, timeout=60)
            self.assertNotEqual(result.returncode, 0)
            self.assertIn("catalog_columns.def", result.stderr)
        finally:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
