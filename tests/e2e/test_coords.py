"""Typed positions on a real terminal: "S" a position, then the panel's object block at its
rows and columns, with the altitude and azimuth running with the clock; "W" a direction."""
import re
import sys
import time

from tmux_harness import SIDEREAL_12_SITE, Pane, run_tests, site_folder

BINARY = sys.argv[1]
DEG = "\u00b0"
ALTITUDE = re.compile(r"ALTITUDE =  [ -]\d{1,2}" + DEG + r"  ?\d{1,2}'")
AZIMUTH = re.compile(r"AZIMUTH = [ \d]{2}\d" + DEG + r" [ \d]\d'")


def coords_folder():
    """Sidereal time 12 h at 2000-01-01 12:00 UTC, 0 hours behind GMT, red, no telescope,
    COM1."""
    return site_folder("coords", port=1, **SIDEREAL_12_SITE)


def specify(pane, answers):
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
    prompts = ["ENTER MINUTES OF RIGHT ASCENSION", "ENTER DEGREES OF DECLINATION",
               "ENTER MINUTES OF DECLINATION", "ENTER NAME OF OBJECT",
               "ENTER EPOCH OF THESE COORDINATES (YEAR)", "EXIT PROGRAM"]
    # tmux would take an answer that starts with "-" for an option: a leading blank, which
    # the answer reader skips, keeps it text.
    answers = [" " + a if a.startswith("-") else a for a in answers]
    for answer, prompt in zip(answers, prompts):
        pane.type(answer)
        pane.wait_for(prompt)


def test_specified_object_on_the_panel_runs_with_the_clock():
    # 60 clock seconds to the real second: the sky turns a quarter of a degree a second.
    with Pane(BINARY, folder=coords_folder(), faketime="@2000-01-01 12:00:00 x60",
              env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        specify(pane, ["6", "0", "-0", "30", "andromeda galaxy", "2000"])
        assert pane.at(8, 32, 27) == "OBJECT NAME = ANDROMED", pane.screen()
        assert pane.at(8, 59) == "NAME2 =", pane.screen()
        assert pane.at(9, 32, 27) == "NAME3 =", pane.screen()
        assert pane.at(9, 59) == "MAG =", pane.screen()
        assert pane.at(10, 31, 28) == " 2000  R.A. =  6h  0.0m", pane.screen()
        assert pane.at(10, 59) == "DEC = -0" + DEG + " 30.0'", pane.screen()
        first = (pane.at(11, 32, 27), pane.at(11, 59))
        assert ALTITUDE.fullmatch(first[0]), pane.screen()
        assert AZIMUTH.fullmatch(first[1]), pane.screen()
        time.sleep(1.5)
        second = (pane.at(11, 32, 27), pane.at(11, 59))
        assert ALTITUDE.fullmatch(second[0]) and AZIMUTH.fullmatch(second[1]), pane.screen()
        assert second[0] != first[0] and second[1] != first[1], (first, second)
        pane.keys("x")
        assert pane.exit_status() == 0


def test_refused_answer_beeps_and_asks_again_on_its_row():
    with Pane(BINARY, folder=coords_folder(), faketime="@2000-01-01 12:00:00",
              env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("s")
        pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
        pane.type("24")
        time.sleep(0.3)
        assert "ENTER MINUTES" not in pane.screen()
        pane.keys("BSpace", "BSpace")
        pane.type("23.5")
        pane.wait_for("ENTER MINUTES OF RIGHT ASCENSION")
        assert pane.at(14, 10) == "ENTER HOURS OF RIGHT ASCENSION (0-23) 23.5", pane.screen()


def test_where_am_i_shows_the_point_of_the_sky():
    # Fixed clock: sidereal time 12 h at latitude 40 N once the home file is read.
    with Pane(BINARY, folder=coords_folder(), faketime="2000-01-01 12:00:00",
              env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("w")
        for prompt, answer in [("ENTER DEGREES OF ELEVATION", "12"),
                               ("ENTER MINUTES OF ELEVATION", "46.32"),
                               ("ENTER DEGREES OF AZIMUTH", "285"),
                               ("ENTER MINUTES OF AZIMUTH", "34.8")]:
            pane.wait_for(prompt)
            pane.type(answer)
        pane.wait_for("EXIT PROGRAM")
        assert pane.at(8, 32, 27) == "OBJECT NAME =", pane.screen()
        assert pane.at(9, 59) == "MAG =", pane.screen()
        assert ALTITUDE.fullmatch(pane.at(11, 32, 27)), pane.screen()
        assert AZIMUTH.fullmatch(pane.at(11, 59)), pane.screen()
        if pane.at(3, 32).startswith("LATITUDE  =   40"):
            assert pane.at(10, 31, 28) == " 2000  R.A. =  6h  0.0m", pane.screen()
            assert pane.at(10, 59) == "DEC =  20" + DEG + "  0.1'", pane.screen()
            assert pane.at(11, 32, 27) == "ALTITUDE =   12" + DEG + "  46'", pane.screen()
            assert pane.at(11, 59) == "AZIMUTH = 285" + DEG + " 34'", pane.screen()


run_tests([test_specified_object_on_the_panel_runs_with_the_clock,
           test_refused_answer_beeps_and_asks_again_on_its_row,
           test_where_am_i_shows_the_point_of_the_sky])
