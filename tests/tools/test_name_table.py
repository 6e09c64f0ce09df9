#!/usr/bin/env python3
"""The name table and the short forms of long names, as importer/noctaris-import uses them."""
import os
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TOOL = os.path.join(SOURCE, "importer", "noctaris-import")
sys.path.insert(0, os.path.join(SOURCE, "importer"))
import name_table  # noqa: E402


def run(args, stdin, cwd):
    result = subprocess.run([sys.executable, TOOL] + args, input=stdin, cwd=cwd,
                            capture_output=True, timeout=240)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


def first_names(output):
    return [line[:8].strip() for line in output.decode("cp437").split("\r\n")[:-1]]


def line(name1, name2="", ra="1", dec="2"):
    return ("%-8s%-8s%-8s %-12s  %-13s%36s   %5s2000\r\n"
            % (name1, name2, "", ra, dec, "", "5"))


class Keys(unittest.TestCase):
    def test_keys_and_short_forms(self):
        for typed, key in [("OMEGA CEN", "OMECEN"), ("OME CEN", "OMECEN"),
                           ("omegacen", "OMECEN"), ("THETA1 ORI", "THE1ORI"),
                           ("Cat's Eye", "CATSEYE"), ("LAMDA SCO", "LAMSCO"),
                           ("caf\u00e9", "CAF\u00e9")]:  # only ASCII letters change case
            self.assertEqual(name_table.name_key(typed), key, typed)
        for name, form in [("HIP104382", "104382"), ("HIP10438", None),
                           ("PGC1234567", "P1234567"), ("SNRG263.9-03.0", "2639-030"),
                           ("PNG247.8+04.9", "2478+049"), ("PK123+45.6", "123+45.6"),
                           ("ESO56-102", "E56-102"), ("ANDROMEDA", None)]:
            self.assertEqual(name_table.short_form(name), form, name)

    def test_table_lines(self):
        table = name_table.parse_table("# OMEGA CEN\r\nNGC5139  OMEGA CENTAURI\r\n"
                                       "NGC188   C1\r\nNGC663   C1\r\nRIGIL KE ALF CEN\r\n")
        self.assertEqual(table, {"OMECENTAURI": "NGC5139", "C1": "NGC188",
                                 "ALFCEN": "RIGIL KE"})


class Import(unittest.TestCase):
    CATALOG = (line("C1 CEN") + line("NGC104", "C106") + line("NGC188", "C1")
               + line("HIP10438") + line("SIG OCT", "104382"))
    TABLE = "NGC188   C1\r\nNGC104   47 TUCANAE\r\nNGC5139  OMEGA CEN\r\nSIG OCT  HIP 104382\r\n"

    def test_names_resolve_through_the_table_beside_the_catalogue(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "FULL.CAT"), "w", newline="") as f:
                f.write(self.CATALOG)
            names = b"c1\n47 tucanae\nHIP 104382\nHIP10438\nC10\nOMEGA CEN\n"
            open(os.path.join(folder, "empty.txt"), "w").close()
            status, out, err = run(["--names", "-", "--skip-bad", "--table", "empty.txt"],
                                   names, folder)
            # Without a table: C1 is a prefix of C1 CEN, 47 TUCANAE is no name, HIP 104382 reads
            # as HIP10438, and C10 is a prefix of C106.
            self.assertEqual(first_names(out), ["C1 CEN", "HIP10438", "HIP10438", "NGC104"])
            with open(os.path.join(folder, "names.txt"), "w", newline="") as f:
                f.write(self.TABLE)
            status, out, err = run(["--names", "-", "--skip-bad"], names, folder)
            # An alias whose name this catalogue lacks (NGC5139) is searched as typed.
            self.assertEqual(first_names(out), ["NGC188", "NGC104", "SIG OCT", "HIP10438",
                                                "NGC104"])
            self.assertEqual(status, 1)
            self.assertIn("line 6: OMEGA CEN not found", err)
            status, out, err = run(["--names", "-", "--table", "missing.txt"], b"C1\n", folder)
            self.assertEqual((status, out), (2, b""))
            self.assertIn("name table missing.txt", err)

    def test_full_catalogue_and_its_table(self):
        data = os.path.join(SOURCE, "data")
        with tempfile.TemporaryDirectory() as folder:
            status, out, err = run(["--names", "-", "--from", os.path.join(data, "FULL.CAT")],
                                   b"HIP10438\nHIP 104382\nC1\nC10\nalpha cen\nomegacen\n",
                                   folder)
            self.assertEqual(status, 0, err)
            self.assertEqual(first_names(out), ["HD13474", "SIG OCT", "NGC188", "NGC663",
                                                "RIGIL KE", "NGC5139"])

    def test_long_names_take_forms_no_other_row_reads(self):
        with tempfile.TemporaryDirectory() as folder:
            good = b"name,ra,dec\nHIP 104382,1,2\nHIP 10438,1,3\nPGC 1234567,1,4\n"
            status, out, err = run(["-"], good, folder)
            self.assertEqual(status, 0, err)
            self.assertEqual(first_names(out), ["104382", "HIP10438", "P1234567"])
            for clash in (b"name,ra,dec\nNGC 1234 GROUP,1,2\nNGC 1234,1,3\n",
                          b"name,ra,dec\nLONG NAME ONE,1,2\nLONG NAME TWO,1,3\n"):
                status, out, err = run(["-"], clash, folder)
                self.assertEqual((status, out), (1, b""), err)
                self.assertIn("line 2: name", err)
                self.assertIn("give it a shorter name", err)


if __name__ == "__main__":
    unittest.main()
