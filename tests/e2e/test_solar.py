"""The solar-system menu on a real terminal: "P", a body, and the body on the panel."""
import math
import re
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


def panel_place(pane):
    """Right ascension (hours) and declination (degrees) as the panel shows them."""
    ra = re.search(r"R\.A\. = +(\d+)h +([\d.]+)m", pane.row(10))
    dec = re.search(r"DEC = +(-?\d+)\u00b0 +([\d.]+)'", pane.row(10))
    degrees = int(dec.group(1))
    south = dec.group(1).startswith("-")
    return (int(ra.group(1)) + float(ra.group(2)) / 60,
            (-1 if south else 1) * (abs(degrees) + float(dec.group(2)) / 60))


def separation_arcmin(ra1, dec1, ra2, dec2):
    a1, a2 = math.radians(ra1 * 15), math.radians(ra2 * 15)
    d1, d2 = math.radians(dec1), math.radians(dec2)
    c = math.sin(d1) * math.sin(d2) + math.cos(d1) * math.cos(d2) * math.cos(a1 - a2)
    return math.degrees(math.acos(min(1.0, c))) * 60


# Uranus, 2026 December 22 0h UT, apparent place of date: ERFA (eraPlan94, light time,
# aberration, eraPnm06a; TT = UT + 69.4 s) and PyEphem.
URANUS_ERFA = (4.039978, 20.54488)
URANUS_PYEPHEM = (4.040052, 20.54523)


def test_precise_mode_shows_uranus_within_one_arcminute():
    folder = folder_with_home_file()
    places = {}
    for mode in ["precise", "basic"]:
        with Pane(BINARY, folder=folder, faketime="@2026-12-22 00:00:00", env={"TZ": "UTC"},
                  args=["--ephemeris", mode]) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("p")
            pane.wait_for("9 - PLUTO")
            pane.type("7")
            pane.wait_for("OBJECT NAME = URANUS")
            pane.wait_for("SELECT OPTION:")
            places[mode] = panel_place(pane)
            # The same texts in both modes: the elongation ends in EVE or MOR.
            assert re.match(r"NAME3 = [ \d]{3}\u00b0 (EVE|MOR)$", pane.at(9, 32, 27).rstrip())
    for reference in [URANUS_ERFA, URANUS_PYEPHEM]:
        error = separation_arcmin(*places["precise"], *reference)
        print("precise %.4f h %.4f deg: %.2f' from %s" % (*places["precise"], error, reference))
        assert error < 1, (places["precise"], reference, error)
    # The basic model is far off by then.
    assert separation_arcmin(*places["basic"], *URANUS_ERFA) > 10, places["basic"]


run_tests([test_menu_rows_and_a_wrong_answer, test_moon_shows_its_phase_and_elongation,
           test_precise_mode_shows_uranus_within_one_arcminute])
