"""Catalogue files on a real terminal: "C" with a path in lower case, a text file that is no
catalogue refused, a declined new catalogue keeping the one in use, "S" then "A" with no
magnitude writing 99 and the panel showing it blank, "F" with the names observers type."""
import os
import shutil
import sys

from tmux_harness import SIDEREAL_12_SITE, SOURCE, Pane, run_tests, site_folder

BINARY = sys.argv[1]
CLOCK = {"faketime": "2000-01-01 12:00:00", "env": {"TZ": "UTC"}}
# A running clock, for the screens whose messages pause for some seconds.
RUNNING_CLOCK = {"faketime": "@2000-01-01 12:00:00", "env": {"TZ": "UTC"}}


def catalogue_folder():
    """The default catalogue with its name table, a home file at 40 N (local sidereal time
    12 h at 2000-01-01 12:00 UTC), and obs/tonight.cat with one star, in lower case."""
    folder = site_folder("catfiles", catalogue=True, port=1, **SIDEREAL_12_SITE)
    shutil.copy(os.path.join(SOURCE, "data", "NAMES.TXT"), os.path.join(folder, "NAMES.TXT"))
    os.mkdir(os.path.join(folder, "obs"))
    line = "TONIGHT1" + " " * 17 + " 12.5" + " " * 9 + " 30.25"
    line = line.ljust(91) + " 5.5"
    with open(os.path.join(folder, "obs", "tonight.cat"), "wb") as f:
        f.write(line.ljust(96).encode("ascii") + b"\r\n")
    shutil.copy(os.path.join(SOURCE, "README.md"), os.path.join(folder, "README.md"))
    return folder


def change_catalogue(pane, typed):
    pane.keys("c")
    pane.wait_for("ENTER NAME OF NEW CATALOG?")
    pane.type(typed)


def find(pane, typed, expected):
    pane.keys("f")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type(typed)
    pane.wait_for(expected)
    pane.wait_for("EXIT PROGRAM")


def test_a_path_in_lower_case_and_files_that_are_no_catalogue():
    folder = catalogue_folder()
    with Pane(BINARY, folder=folder, **RUNNING_CLOCK) as pane:
        pane.wait_for("EXIT PROGRAM")
        change_catalogue(pane, "obs/tonight.cat")
        pane.wait_for("CATALOG = tonight.cat")
        find(pane, "tonight1", "OBJECT NAME = TONIGHT1")
        assert pane.at(9, 59) == "MAG =  5.50", pane.screen()

        # Another letter case: the file there is taken, and the screen says which.
        change_catalogue(pane, "obs/TONIGHT.CAT")
        pane.wait_for("USING FILE obs/tonight.cat")
        pane.wait_for("EXIT PROGRAM")
        assert pane.at(7, 32, 25) == "CATALOG = tonight.cat", pane.screen()

        # A README is refused; the catalogue in use stays.
        change_catalogue(pane, "readme.md")
        pane.wait_for("NOT A CATALOG FILE: README.md")
        pane.wait_for("EXIT PROGRAM", timeout=15)
        assert pane.at(7, 32) == "CATALOG = tonight.cat      CAT EPOCH =  2000", pane.screen()

        # Declining to create a new catalogue keeps the one in use, with its epoch.
        change_catalogue(pane, "new.cat")
        pane.wait_for("CREATE  'new.cat' AS NEW CATALOG? (Y/N)?")
        assert pane.at(19, 10) == "UNABLE TO FIND FILE new.cat", pane.screen()
        pane.type("n")
        pane.wait_for("EXIT PROGRAM")
        assert pane.at(7, 32) == "CATALOG = tonight.cat      CAT EPOCH =  2000", pane.screen()
        find(pane, "tonight1", "OBJECT NAME = TONIGHT1")
        pane.keys("x")
        assert pane.exit_status() == 0
    assert not os.path.exists(os.path.join(folder, "new.cat"))
    shutil.rmtree(folder, ignore_errors=True)


def test_a_typed_object_added_without_magnitude():
    folder = catalogue_folder()
    with Pane(BINARY, folder=folder, **CLOCK) as pane:
        pane.wait_for("EXIT PROGRAM")
        change_catalogue(pane, "obs/tonight.cat")
        pane.wait_for("CATALOG = tonight.cat")
        pane.keys("s")
        for prompt, answer in [("ENTER HOURS OF RIGHT ASCENSION (0-23)", "5"),
                               ("ENTER MINUTES OF RIGHT ASCENSION", "35.5"),
                               ("ENTER DEGREES OF DECLINATION", " -5"),
                               ("ENTER MINUTES OF DECLINATION", "30"),
                               ("ENTER NAME OF OBJECT", "faint one"),
                               ("ENTER EPOCH OF THESE COORDINATES (YEAR)", "2000")]:
            pane.wait_for(prompt)
            pane.type(answer)
        pane.wait_for("EXIT PROGRAM")
        pane.keys("a")
        pane.wait_for("(Y/N) ?")
        assert pane.at(15, 10) == "ADD  'FAINT ONE' TO obs/tonight.cat (Y/N) ?", pane.screen()
        pane.type("y")
        for prompt in ["ENTER SECOND NAME OF OBJECT, IF ANY ?",
                       "ENTER THIRD NAME OF OBJECT, IF ANY ?",
                       "ENTER OBJECT'S MAGNITUDE, IF KNOWN ?"]:
            pane.wait_for(prompt)
            pane.type("")
        pane.wait_for("EXIT PROGRAM")
        pane.wait_for("OBJECT NAME = FAINT ON")
        # A catalogue object now, whose magnitude is not known: the field is blank.
        assert pane.at(8, 32, 27) == "OBJECT NAME = FAINT ON", pane.screen()
        assert pane.at(9, 59) == "MAG =", pane.screen()
        assert "99" not in pane.row(9), pane.screen()
        # Found again in the file: still blank.
        find(pane, "faint", "OBJECT NAME = FAINT ON")
        assert pane.at(9, 59) == "MAG =", pane.screen()
        pane.keys("x")
        assert pane.exit_status() == 0
    with open(os.path.join(folder, "obs", "tonight.cat"), "rb") as f:
        lines = f.read().split(b"\r\n")
    with open(os.path.join(folder, "FULL.CAT"), "rb") as a, \
            open(os.path.join(SOURCE, "data", "FULL.CAT"), "rb") as b:
        assert a.read() == b.read(), "FULL.CAT was written to"
    shutil.rmtree(folder, ignore_errors=True)
    assert len(lines) == 3 and lines[2] == b"", lines
    assert lines[1][:8] == b"FAINT ON" and lines[1][91:96] == b" 99  ", lines[1]


def test_find_with_the_names_observers_type():
    folder = catalogue_folder()
    with Pane(BINARY, folder=folder, **CLOCK) as pane:
        pane.wait_for("EXIT PROGRAM")
        for typed, name1, name2 in [("omega cen", "NGC5139", "C80"),
                                    ("C1", "NGC188", "C1"),
                                    ("HIP10438", "HD13474", "55 CAS"),
                                    ("Alpha Cen", "RIGIL KE", "ALF1 CEN")]:
            find(pane, typed, "OBJECT NAME = " + name1)
            assert pane.at(8, 32, 27) == "OBJECT NAME = " + name1, (typed, pane.screen())
            if name2:
                assert pane.at(8, 59) == "NAME2 = " + name2, (typed, pane.screen())
        pane.keys("x")
        assert pane.exit_status() == 0
    shutil.rmtree(folder, ignore_errors=True)


run_tests([test_a_path_in_lower_case_and_files_that_are_no_catalogue,
           test_a_typed_object_added_without_magnitude,
           test_find_with_the_names_observers_type])
