"""The spine on a real terminal: banner, menu rows, panel fields, running clock, colours, X."""
import re
import sys
import time

from tmux_harness import Pane, home_line, run_tests

BINARY = sys.argv[1]
# A home file (site 0, 0, red screen) so that the menu comes first, not the options dialog.
HOME = {"NX.HOM": home_line()}


def test_banner_menu_and_panel():
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        assert pane.at(1, 19) == "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO"
        assert pane.at(13, 32) == "SELECT OPTION:"
        assert pane.row(14) == "               F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG"
        assert pane.row(21) == "               H   - RE-LOAD DATA FROM NX.HOM"
        assert pane.row(22) == "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)"
        assert pane.row(24) == "               X   - EXIT PROGRAM"
        assert pane.at(3, 32).startswith("LATITUDE  = ")
        assert pane.at(4, 32).startswith("LONGITUDE = ")
        assert re.fullmatch(r"DATE = \d\d-\d\d-\d{4}", pane.at(5, 32, 27).rstrip())
        assert re.fullmatch(r"TIME = \d\d:\d\d:\d\d", pane.at(5, 59))
        assert re.fullmatch(r"GMT  = [ \d]\d:\d\d:\d\d", pane.at(6, 59))
        assert re.fullmatch(r"SIDEREAL TIME = [ \d]\d:[ \d]\d:[ \d]\d", pane.at(6, 32, 27).rstrip())
        assert pane.at(7, 32) == "CATALOG = FULL.CAT"
        # The degree sign (CP437 byte 248) reaches the terminal as U+00B0.
        assert "\u00b0" in pane.row(3)


def test_seconds_advance_and_colours():
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        first = pane.at(5, 59)
        time.sleep(1.3)
        assert pane.at(5, 59) != first
        colored = pane.colored()
        # Bright yellow text (bold + yellow on an 8-colour terminal) on red.
        assert "\x1b[41m" in colored or ";41m" in colored, colored[:200]
        assert "33" in colored


def test_fixed_clock_shows_the_sidereal_time():
    with Pane(BINARY, faketime="@2000-01-01 12:00:00", env={"TZ": "UTC"}, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        assert pane.at(5, 32, 27).rstrip() == "DATE = 01-01-2000"
        assert pane.at(6, 32, 27).rstrip().startswith("SIDEREAL TIME = 18:4")


def test_x_leaves_the_screen_in_place():
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0
        # The screen stays, scrolled up by one line for the shell's prompt below it.
        assert pane.row(23) == "               X   - EXIT PROGRAM", pane.screen()
        assert pane.row(25) == "", pane.screen()
        assert pane.at(2, 32).startswith("LATITUDE"), pane.screen()


def test_shift_f5_and_signals_end_the_program():
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("S-F5")
        assert pane.exit_status() == 0
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("C-c")
        assert pane.exit_status() == 130


def test_small_window_asks_for_a_larger_one():
    with Pane(BINARY, width=60, height=20, files=HOME) as pane:
        pane.wait_for("PLEASE MAKE THE WINDOW")
        pane.keys("q")
        pane.resize(80, 25)
        pane.wait_for("EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_banner_menu_and_panel, test_seconds_advance_and_colours,
           test_fixed_clock_shows_the_sidereal_time, test_x_leaves_the_screen_in_place,
           test_shift_f5_and_signals_end_the_program, test_small_window_asks_for_a_larger_one])
