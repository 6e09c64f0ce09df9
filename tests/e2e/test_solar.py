"""The solar-system menu on a real terminal: "P", a body, and the body on the panel."""
import sys
import time

from tmux_harness import Pane, run_tests, site_folder

BINARY = sys.argv[1]
MOMENT = "@2000-01-01 12:00:00"  # a running clock from there, read as GMT with TZ=UTC


def folder_with_home_file():
    """A working folder whose NX.HOM puts the site at 0 N, 0 E, on GMT, red background."""
    return site_folder("solar", port=1)


def test_menu_rows_and_a_wrong_answer():
    with Pane(BINARY, folder=folder_with_home_file(), faketime=MOMENT, env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("p")
        pane.wait_for("9 - PLUTO")
        assert pane.at(13, 25) == "SELECT SOLAR SYSTEM OBJECT:"
        assert pane.row(14) == " " * 31 + "0 - SUN"
        assert pane.row(17) == " " * 31 + "3 - MOON"
        assert pane.row(23) == " " * 31 + "9 - PLUTO          ?"
        pane.type("12")
        time.sleep(0.5)
        # Asked again in place, the refused 12 blanked: the Pluto row ends in the prompt.
        assert pane.row(23) == " " * 31 + "9 - PLUTO          ?"
        pane.type("0")
        pane.wait_for("SELECT OPTION:")
        assert pane.at(8, 32, 27).rstrip() == "OBJECT NAME = SUN"


def test_moon_shows_its_phase_and_elongation():
    with Pane(BINARY, folder=folder_with_home_file(), faketime=MOMENT, env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("p")
        pane.wait_for("9 - PLUTO")
        pane.type("3")
        pane.wait_for("OBJECT NAME = MOON")
        pane.wait_for("SELECT OPTION:")
        assert pane.at(8, 32, 27).rstrip() == "OBJECT NAME = MOON"
        assert pane.at(8, 59) == "NAME2 = WAN CRES"
        # The elongation text: a blank, 57, the degree sign (CP437 248 shown as U+00B0), MOR.
        assert pane.at(9, 32, 27).rstrip() == "NAME3 =  57\u00b0 MOR"
        assert pane.at(9, 59) == "MAG ="
        assert pane.at(10, 31, 28).rstrip() == " 2000  R.A. = 14h 48.6m"
        assert pane.at(10, 59) == "DEC = -10\u00b0 53.8'"


run_tests([test_menu_rows_and_a_wrong_answer, test_moon_shows_its_phase_and_elongation])
