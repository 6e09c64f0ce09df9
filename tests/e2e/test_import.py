"""An observing list turned into a catalogue by importer/noctaris-import, used on a real terminal:
"C" switches to it and "F" finds an object of the list with its magnitude."""
import os
import subprocess
import sys
import tempfile

from tmux_harness import Pane, run_tests

BINARY = sys.argv[1]
SOURCE = os.environ.get("NOCTARIS_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
DEG = "\u00b0"


def test_change_to_an_imported_list_and_find_in_it():
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-import-")
    with open(os.path.join(folder, "NX.HOM"), "wb") as f:
        f.write(b" .6981317      1.753404       0             4             0"
                b"             1             0 \r\n")
    with open(os.path.join(folder, "list.csv"), "w") as f:
        f.write("Name;RA;Dec;Mag\nAlbireo;19:30:43.3;+27:57:35;3.05\n"
                "Ring Nebula;18h53m35.1s;+33d01m45s;8.8\nBarnard 33;5.6833;-2.4583;\n")
    subprocess.run([sys.executable, os.path.join(SOURCE, "importer", "noctaris-import"),
                    "list.csv", "-o", "TONIGHT.CAT"], cwd=folder, check=True)
    # A running clock: the note that the file was found in another letter case pauses.
    with Pane(BINARY, folder=folder, faketime="@2000-01-01 12:00:00", env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("c")
        pane.wait_for("ENTER NAME OF NEW CATALOG?")
        pane.type("tonight.cat")
        pane.wait_for("USING FILE TONIGHT.CAT")
        pane.wait_for("EXIT PROGRAM")
        pane.keys("f")
        pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
        pane.type("ring")
        pane.wait_for("OBJECT NAME = RING NEB")
        pane.wait_for("EXIT PROGRAM")
        screen = pane.screen()
        for text in ("CATALOG = TONIGHT.CAT", "MAG =  8.80", "R.A. = 18h 53.6m",
                     "DEC =  33" + DEG + "  1.8'"):
            assert text in screen, screen
        pane.keys("f")
        pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
        pane.type("barnard")
        pane.wait_for("OBJECT NAME = BARNARD")
        pane.wait_for("EXIT PROGRAM")
        # No magnitude in the list: 99 in the file, blank on the panel.
        assert pane.at(9, 59) == "MAG =", pane.screen()
        pane.keys("x")
        assert pane.exit_status() == 0


if __name__ == "__main__":
    run_tests([test_change_to_an_imported_list_and_find_in_it])
