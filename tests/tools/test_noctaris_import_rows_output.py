#!/usr/bin/env python3
"""importer/noctaris-import: where a row ends, what a number is, and what -o may replace."""
import importlib.machinery
import importlib.util
import os
import stat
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

IS_ROOT = hasattr(os, "geteuid") and os.geteuid() == 0


def run(args, stdin=None, cwd=None, umask=-1):
    """The tool's status, output and errors; stdin is bytes, or an open file to read from."""
    feed = {"input": stdin} if stdin is None or isinstance(stdin, bytes) else {"stdin": stdin}
    result = subprocess.run([sys.executable, TOOL] + args, cwd=cwd, capture_output=True,
                            timeout=60, umask=umask, **feed)
    return result.returncode, result.stdout, result.stderr.decode("utf-8", "replace")


def lines_of(output):
    assert output.endswith(b"\r\n") or not output
    return output.decode("cp437").split("\r\n")[:-1]


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class RowsEndAtLineEndsOutsideQuotes(unittest.TestCase):
    HEADER = b"name,ra,dec,note\n"

    def imported(self, body):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "list.csv")
            write(path, self.HEADER + body)
            status, out, err = run([path])
            return status, lines_of(out), err

    def test_a_line_break_inside_a_field_makes_no_object(self):
        # (row, the one object's name field, what its free text starts with)
        cases = [
            (b'M31,0.7,41.3,"Great\nGalaxy"\n', "M31", "Great Galaxy"),
            (b'M31,0.7,41.3,"Great\r\nGalaxy"\r\n', "M31", "Great Galaxy"),
            (b'M31,0.7,41.3,"Great\rGalaxy"\r', "M31", "Great Galaxy"),
            (b'M31,0.7,41.3,"x\nFAKE,5,5,y"\n', "M31", "x FAKE,5,5,y"),
            (b'"Great\nNebula",5.5,-5.4,z\n', "GREAT NE", "Great Nebula z"),
            ("M31,0.7,41.3,Great\u2028FAKE,5,5,y\n".encode(), "M31", "Great FAKE"),
            ("M31,0.7,41.3,\"Great\u2029FAKE,5,5,y\"\n".encode(), "M31", "Great FAKE,5,5,y"),
            ("M31,0.7,41.3,Great\x85FAKE,5,5,y\n".encode(), "M31", "Great FAKE"),
            (b"M31,0.7,41.3,Great\x0cFAKE,5,5,y\n", "M31", "Great FAKE"),
            (b"M31,0.7,41.3,Great\x0bFAKE,5,5,y\n", "M31", "Great FAKE"),
            (b'M31,0.7,41.3,"Great\x1c\x1d\x1eFAKE,5,5,y"\n', "M31", "Great FAKE,5,5,y"),
            (b'M31,0.7,41.3,"a\n# not a comment"\n', "M31", "a # not a comment"),
        ]
        for body, name, text in cases:
            with self.subTest(body=body):
                status, lines, err = self.imported(body)
                self.assertEqual(status, 0, err)
                self.assertEqual([l[:8].rstrip() for l in lines], [name])
                self.assertEqual(lines[0][52:88].rstrip(), text)

    def test_cr_and_lf_end_rows_and_line_numbers_count_physical_lines(self):
        status, lines, err = self.imported(b"A,1,2\rB,3,4\r\rC,5,6\r\n\n# comment\nD,7,8")
        self.assertEqual((status, [l[:1] for l in lines]), (0, ["A", "B", "C", "D"]), err)
        # The row after a field of three lines is reported on its own line, 5.
        status, lines, err = self.imported(b'A,1,2,"x\ny\nz"\nB,1,95\n')
        self.assertEqual((status, lines), (1, []))
        self.assertIn("line 5: declination '95'", err)
        status, lines, err = self.imported(b"A,1,2\r\nB,1,2\rC,1,2\0\n")
        self.assertEqual((status, lines), (1, []))
        self.assertIn("line 4: a NUL byte", err)

    def test_a_quote_left_open_refuses_the_list_whatever_skip_bad_says(self):
        with tempfile.TemporaryDirectory() as folder:
            path = os.path.join(folder, "list.csv")
            write(path, self.HEADER + b'A,1,2,ok\nB,1,2,"open\nC,1,2,x\n')
            for extra in ([], ["--skip-bad"]):
                with self.subTest(extra=extra):
                    status, out, err = run([path] + extra)
                    self.assertEqual((status, out), (1, b""))
                    self.assertIn("line 3: a quote opened in this row is still open", err)

    def test_names_list_rows_end_at_line_ends_only(self):
        with tempfile.TemporaryDirectory() as folder:
            with open(os.path.join(folder, "FULL.CAT"), "w", newline="") as f:
                f.write("M3      NGC5272   13.703228     28.37728" + " " * 47 + "6.192000\r\n"
                        "M31     NGC224    0.712306      41.26917" + " " * 47 + "3.442000\r\n")
            got, out, err = run(["--names", "-"], stdin="M3\rM31\x0cM3\n".encode(), cwd=folder)
            self.assertEqual(got, 1)
            self.assertEqual([l[:3] for l in lines_of(out)], [])
            self.assertIn("line 2: M31\x0cM3 not found", err)
            got, out, err = run(["--names", "-"], stdin=b'Name,Note\nM3,"a\nM31"\n', cwd=folder)
            self.assertEqual((got, [l[:3] for l in lines_of(out)]), (0, ["M3 "]), err)


class Numbers(unittest.TestCase):
    def test_only_ascii_digits_are_digits(self):
        for text in ["1_0", "\uff15", "\u0665", "\u0661\u0662:\u0663\u0660", "12:3\u0660",
                     "\u0967\u0968", "12\u200830"]:
            with self.subTest(text=text):
                with self.assertRaises(tool.BadRow):
                    tool.parse_ra(text)
                with self.assertRaises(tool.BadRow):
                    tool.parse_dec(text)
                with self.assertRaises(tool.BadRow):
                    tool.parse_magnitude(text)

    def test_decimal_commas_where_the_comma_does_not_part_fields(self):
        cases = [
            (tool.parse_ra, "12,5", 12.5), (tool.parse_ra, "12:30:36,5", 12.5 + 36.5 / 3600),
            (tool.parse_ra, "12h30,6m", 12.51), (tool.parse_dec, "-0,01", -0.01),
            (tool.parse_dec, "+41 16 09,5", 41 + 16 / 60 + 9.5 / 3600),
            (tool.parse_dec, "\u22125,5", -5.5), (tool.parse_magnitude, "3,4", 3.4),
            (tool.parse_magnitude, "-0,5", -0.5), (tool.parse_ra, "12.5", 12.5),
        ]
        for parse, text, value in cases:
            with self.subTest(text=text):
                self.assertAlmostEqual(parse(text, decimal_comma=True), value, places=9)
        for text in ["1,234.5", "1,2,3", "12,5,"]:
            with self.subTest(text=text):
                with self.assertRaises(tool.BadRow):
                    tool.parse_dec(text, decimal_comma=True)
        with self.assertRaisesRegex(tool.BadRow, "decimal comma is read in semicolon or tab"):
            tool.parse_dec("-0,01")

    def test_semicolon_and_tab_lists_take_decimal_commas_comma_lists_do_not(self):
        cases = [
            (b"name;ra;dec;mag\nX;12,5;-0,01;3,4\n", 0),
            (b"name\tra\tdec\tmag\nX\t12,5\t-0,01\t3,4\n", 0),
            (b'name,ra,dec,mag\nX,"12,5","-0,01","3,4"\n', 1),
        ]
        for data, status in cases:
            with self.subTest(data=data):
                got, out, err = run(["-"], stdin=data)
                self.assertEqual(got, status, err)
                if status == 0:
                    line = lines_of(out)[0]
                    self.assertEqual((line[25:37].strip(), line[39:52].strip(),
                                      line[91:96].strip()), ("12.5", "-0.01", "3.4"))
                else:
                    self.assertIn("line 2: right ascension '12,5' is not a number", err)


class OutputTarget(unittest.TestCase):
    LIST = os.path.join(FIXTURES, "observing_list.csv")

    def refused(self, folder, target, message, args=None, stdin=None):
        before = sorted(os.listdir(folder))
        status, out, err = run((args or [self.LIST]) + ["-o", target], stdin=stdin, cwd=folder)
        self.assertEqual((status, out), (2, b""), err)
        self.assertIn("will not write %s: %s" % (target, message), err)
        self.assertEqual(sorted(os.listdir(folder)), before)  # no temporary file left

    def refused_unchanged(self, folder, cases):
        """Each (name, message): -o name is refused and the node is the same node after."""
        nodes = {name: os.lstat(os.path.join(folder, name)) for name, _ in cases}
        for name, message in cases:
            with self.subTest(target=name):
                self.refused(folder, name, message)
                after, before = os.lstat(os.path.join(folder, name)), nodes[name]
                self.assertEqual((after.st_mode, after.st_ino, after.st_rdev),
                                 (before.st_mode, before.st_ino, before.st_rdev))

    def test_fifos_folders_and_links_are_refused_and_left_as_they_were(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mkfifo(os.path.join(folder, "fifo"))  # opening it would hang: it must not be
            os.mkdir(os.path.join(folder, "dir"))
            write(os.path.join(folder, "real.cat"), b"KEEP\r\n")
            os.symlink("real.cat", os.path.join(folder, "link"))
            os.symlink("missing.cat", os.path.join(folder, "dangling"))
            self.refused_unchanged(folder, [
                ("fifo", "it is a FIFO"), ("dir", "it is a folder"),
                ("link", "it is a symbolic link (to %s)"
                 % os.path.realpath(os.path.join(folder, "real.cat"))),
                ("dangling", "it is a symbolic link")])
            self.assertEqual(os.readlink(os.path.join(folder, "link")), "real.cat")
            self.assertEqual(read(os.path.join(folder, "real.cat")), b"KEEP\r\n")
            self.assertFalse(os.path.lexists(os.path.join(folder, "missing.cat")))

    @unittest.skipUnless(IS_ROOT, "making a device node needs root")
    def test_device_nodes_are_refused_and_left_as_they_were(self):
        with tempfile.TemporaryDirectory() as folder:
            os.mknod(os.path.join(folder, "null"), stat.S_IFCHR | 0o666, os.makedev(1, 3))
            os.mknod(os.path.join(folder, "loop"), stat.S_IFBLK | 0o600, os.makedev(7, 200))
            self.refused_unchanged(folder, [("null", "it is a character device"),
                                            ("loop", "it is a block device")])

    def test_the_files_being_read_are_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            listed = os.path.join(folder, "list.csv")
            data = read(self.LIST)
            write(listed, data)
            os.link(listed, os.path.join(folder, "same.csv"))
            write(os.path.join(folder, "FULL.CAT"), b"M31     NGC224    0.7  41.3\r\n")
            self.refused(folder, "list.csv", "it is the list being read", args=[listed])
            self.refused(folder, "same.csv", "it is the list being read", args=["list.csv"])
            with open(listed, "rb") as f:  # standard input is the list itself
                self.refused(folder, "list.csv", "it is the list being read", args=["-"],
                             stdin=f)
            self.refused(folder, "FULL.CAT", "it is the catalogue being read",
                         args=["--names", "-"], stdin=b"M31\n")
            # The name table, found beside the catalogue or named with --table.
            table = os.path.join(folder, "NAMES.TXT")
            write(table, b"ANDROMEDA M31\r\n")
            self.refused(folder, "NAMES.TXT", "it is the name table being read",
                         args=["--names", "-"], stdin=b"M31\n")
            write(os.path.join(folder, "T"), b"ANDROMEDA M31\r\n")
            self.refused(folder, "T", "it is the name table being read",
                         args=["--names", "--table", "T", "-"], stdin=b"M31\n")
            self.assertEqual(read(table), b"ANDROMEDA M31\r\n")
            self.assertEqual(read(listed), data)
            self.assertEqual(run(["-", "-o", "list2.csv"], stdin=data, cwd=folder)[0], 0)

    def test_new_files_follow_the_umask_existing_files_keep_their_mode(self):
        cases = [(0o022, None, 0o644), (0o027, None, 0o640), (0o002, None, 0o664),
                 (0o077, 0o644, 0o644), (0o022, 0o600, 0o600), (0o000, 0o444, 0o444),
                 (0o022, 0o4755, 0o755)]
        for umask, existing, expected in cases:
            with self.subTest(umask=oct(umask), existing=existing and oct(existing)):
                with tempfile.TemporaryDirectory() as folder:
                    target = os.path.join(folder, "TONIGHT.CAT")
                    if existing is not None:
                        write(target, b"OLD\r\n")
                        os.chmod(target, existing)
                    status, _, err = run([self.LIST, "-o", target], umask=umask)
                    self.assertEqual(status, 0, err)
                    self.assertEqual(stat.S_IMODE(os.stat(target).st_mode), expected)
                    self.assertEqual(read(target), read(os.path.join(FIXTURES,
                                                                     "observing_list.cat")))
                    self.assertEqual(os.listdir(folder), ["TONIGHT.CAT"])

    @unittest.skipUnless(IS_ROOT, "giving a file to another owner needs root")
    def test_root_replacing_a_users_file_keeps_its_owner(self):
        with tempfile.TemporaryDirectory() as folder:
            target = os.path.join(folder, "TONIGHT.CAT")
            write(target, b"OLD\r\n")
            os.chown(target, 65534, 65534)
            self.assertEqual(run([self.LIST, "-o", target])[0], 0)
            info = os.stat(target)
            self.assertEqual((info.st_uid, info.st_gid), (65534, 65534))


if __name__ == "__main__":
    # 77 tells ctest that a test was skipped (not run as root) rather than passed.
    result = unittest.main(exit=False).result
    sys.exit(1 if not result.wasSuccessful() else 77 if result.skipped else 0)
