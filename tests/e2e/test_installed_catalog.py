"""The installed program in a new, empty observing folder: the build installed into a
scratch prefix, started there in tmux, finds M31 in the catalogue it copied from
PREFIX/share/noctaris at start-up."""
import os
import shutil
import subprocess
import sys
import tempfile

from tmux_harness import SOURCE, Pane, run_tests

BINARY = sys.argv[1]


def test_installed_program_copies_the_catalogue_and_finds_m31():
    prefix = tempfile.mkdtemp(prefix="noctaris-prefix-")
    try:
        subprocess.run(["cmake", "--install", os.path.dirname(os.path.abspath(BINARY)),
                        "--prefix", prefix], check=True, capture_output=True)
        installed = os.path.join(prefix, "bin", "noctaris")
        with Pane(installed, faketime="@2000-01-01 12:00:00") as pane:
            pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")  # no NX.HOM yet
            for answer in ["N", "", "", "", "", "", "", "", ""]:
                pane.type(answer)
            pane.wait_for("X   - EXIT PROGRAM")
            pane.keys("F")
            pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
            pane.type("M31")
            pane.wait_for("OBJECT NAME = M31")
            assert pane.at(8, 59) == "NAME2 = NGC224", pane.screen()
            with open(os.path.join(SOURCE, "data", "FULL.CAT"), "rb") as a, \
                    open(os.path.join(pane.folder, "FULL.CAT"), "rb") as b:
                assert a.read() == b.read(), "the copy is not the installed catalogue"
            assert not [n for n in os.listdir(pane.folder) if n.endswith(".tmp")]
            # The installed name table, read where it is installed: omega Centauri by the
            # name observers type.
            pane.keys("F")
            pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
            pane.type("omega centauri")
            pane.wait_for("OBJECT NAME = NGC5139")
            assert pane.at(8, 59) == "NAME2 = C80", pane.screen()
            assert "NAMES.TXT" not in os.listdir(pane.folder)
            pane.keys("x")
            assert pane.exit_status() == 0
    finally:
        shutil.rmtree(prefix, ignore_errors=True)


run_tests([test_installed_program_copies_the_catalogue_and_finds_m31])
