"""The program as `make run` starts it: the Makefile's own run-folder step prepares a fresh
run folder from the built program, which then starts there in tmux with nothing else in the
folder. The README's example names land on their objects through the catalogue and name table
it finds as an installed program does, at sites north-west and south-east."""
import os
import shutil
import subprocess
import sys
import tempfile

from tmux_harness import SOURCE, Pane, home_line, run_tests

BINARY = os.path.abspath(sys.argv[1])

# Typed name, the object's first name, its second name.
EXAMPLES = [
    ("OMEGA CEN", "NGC5139", "C80"),
    ("alpha cen", "RIGIL KE", "ALF1 CEN"),
    ("C1", "NGC188", "C1"),
    ("ALPHA ORI", "BETELGEU", "ALF ORI"),
    ("SIGMA OCT", "SIG OCT", "HD177482"),
    ("gamma cas", "NAVI", "GAM CAS"),
    ("\u03b1 Ori", "BETELGEU", "ALF ORI"),  # the Greek letter typed in a UTF-8 terminal
    ("alpha1 cen", "RIGIL KE", "ALF1 CEN"),
]


def prepare_run_folder(scratch):
    """Runs the Makefile's run-folder step for this build; returns the program and folder."""
    prefix, folder = os.path.join(scratch, "prefix"), os.path.join(scratch, "run")
    subprocess.run(["make", "-s", "-C", SOURCE, "-o", BINARY, "run-folder",
                    "RELEASE=" + os.path.dirname(BINARY), "RUNPREFIX=" + prefix,
                    "RUNFOLDER=" + folder], check=True, capture_output=True)
    assert os.listdir(folder) == [], "the run folder is not empty before the program starts"
    return os.path.join(prefix, "bin", "noctaris"), folder


def find(pane, typed, name1, name2):
    pane.keys("F")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type(typed)
    pane.wait_for("OBJECT NAME = " + name1)
    if name2:
        assert pane.at(8, 59) == "NAME2 = " + name2, pane.screen()
    pane.keys("R")
    pane.wait_for("X   - EXIT PROGRAM")


def test_first_run_answers_the_dialog_and_finds_the_readme_names():
    scratch = tempfile.mkdtemp(prefix="noctaris-make-run-")
    try:
        program, folder = prepare_run_folder(scratch)
        with Pane(program, folder=folder, faketime="@2000-01-01 12:00:00") as pane:
            pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
            # New York: 40 43' N, 74 0' W, 5 hours behind GMT; no telescope; saved.
            for answer in ["N", "", "40", "43", "74", "0", "5", "", "", "Y", "Y"]:
                pane.type(answer)
            pane.wait_for("X   - EXIT PROGRAM")
            for typed, name1, name2 in EXAMPLES:
                find(pane, typed, name1, name2)
            pane.keys("x")
            assert pane.exit_status() == 0
        assert sorted(os.listdir(folder)) == [".exit-status", "FULL.CAT", "NX.HOM"]
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


def test_a_southern_eastern_site_finds_them_the_same_way():
    scratch = tempfile.mkdtemp(prefix="noctaris-make-run-")
    try:
        program, folder = prepare_run_folder(scratch)
        # Sydney in summer time: 33 52' S (held as -34 and 8), 151 12' E, 11 hours ahead of GMT.
        with open(os.path.join(folder, "NX.HOM"), "wb") as f:
            f.write(home_line(latitude=-0.5910, longitude=-2.6389, hours_behind=-11))
        with Pane(program, folder=folder, faketime="@2000-01-01 12:00:00",
                  env={"TZ": "Australia/Sydney"}) as pane:
            pane.wait_for("X   - EXIT PROGRAM")
            for typed, name1, name2 in EXAMPLES:
                find(pane, typed, name1, name2)
            pane.keys("x")
            assert pane.exit_status() == 0
    finally:
        shutil.rmtree(scratch, ignore_errors=True)


run_tests([test_first_run_answers_the_dialog_and_finds_the_readme_names,
           test_a_southern_eastern_site_finds_them_the_same_way])
