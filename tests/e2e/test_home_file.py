"""The home file and the options dialog on a real terminal: first run, "H", "L"."""
import os
import sys

from tmux_harness import Pane, home_line, run_tests

BINARY = sys.argv[1]
EXAMPLE = (b" .660898       2.133665      8             4             1             1"
           b"             0 \r\n")
DEGREE = "\u00b0"
# The clock's zone agrees with the site's 8 hours behind GMT, so no warning holds up the menu.
PACIFIC = {"TZ": "PST8"}


def answer(pane, *lines):
    for line in lines:
        pane.type(line)


def test_first_run_asks_for_the_site_and_writes_nx_hom():
    with Pane(BINARY, env=PACIFIC) as pane:
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        assert pane.row(12) == "         LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?"
        answer(pane, "N", "")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE>  0 ?")
        answer(pane, "37", "52", "122", "15")
        # The clock's zone (PST8) is offered as the hours behind GMT: Enter takes it.
        pane.wait_for("HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>  8 ?")
        answer(pane, "")
        pane.wait_for("ULTIMA-2K >  0 ?")
        assert pane.row(19) == "         HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>  8 ?"
        answer(pane, "1", "1")
        pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
        answer(pane, "Y")
        pane.wait_for("SAVE AS NX.HOM:Y/N > ?")
        answer(pane, "Y")
        pane.wait_for("X   - EXIT PROGRAM")
        assert pane.at(3, 32, 27) == "LATITUDE  =   37" + DEGREE + "  52.0'"
        assert pane.at(4, 32, 27) == "LONGITUDE =  122" + DEGREE + "  15.0'"
        assert pane.at(3, 59) == "SCOPE TYPE =  1"
        assert pane.at(4, 59) == "USING COM 1"
        with open(os.path.join(pane.folder, "NX.HOM"), "rb") as f:
            assert f.read() == EXAMPLE
        pane.keys("x")
        assert pane.exit_status() == 0


def test_h_with_an_unreadable_home_file_shows_the_dialog():
    with Pane(BINARY, env=PACIFIC, files={"NX.HOM": EXAMPLE}) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        assert pane.at(3, 32, 27) == "LATITUDE  =   37" + DEGREE + "  52.0'"
        with open(os.path.join(pane.folder, "NX.HOM"), "wb") as f:
            f.write(b"\x00\x01\x02\xff binary")
        pane.keys("h")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        answer(pane, "N", "", "")
        pane.wait_for("ENTER MINUTES OF LATITUDE>  52 ?")
        answer(pane, "", "", "", "", "", "")
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


def test_l_with_answer_2_redraws_in_black():
    with Pane(BINARY, env=PACIFIC, files={"NX.HOM": EXAMPLE}) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        assert "41m" in pane.colored()  # red background
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        answer(pane, "N")
        pane.wait_for("ENTER 2 FOR BLACK BACKGROUND?")
        answer(pane, "2", "", "", "", "", "", "", "")
        pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
        answer(pane, "n")
        pane.wait_for("X   - EXIT PROGRAM")
        assert "41m" not in pane.colored()
        assert pane.row(21) == "               H   - RE-LOAD DATA FROM NX.HOM"
        with open(os.path.join(pane.folder, "NX.HOM"), "rb") as f:
            assert f.read() == EXAMPLE  # not saved
        pane.keys("x")
        assert pane.exit_status() == 0


def saved_radians(pane):
    with open(os.path.join(pane.folder, "NX.HOM"), "rb") as f:
        values = f.read().split()
    return float(values[0]), float(values[1])


def first_run_site(pane, *site):
    """Answers the first-run dialog with the four site answers, the hours of the offered
    zone, no telescope, and saves as NX.HOM."""
    pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
    answer(pane, "N", "")
    pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE>  0 ?")
    answer(pane, *site)
    pane.wait_for("HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>")
    answer(pane, "", "", "")
    pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
    answer(pane, "Y")
    pane.wait_for("SAVE AS NX.HOM:Y/N > ?")
    answer(pane, "Y")
    pane.wait_for("X   - EXIT PROGRAM")


# DEG_PER_RAD of the program: 180 / pi as a float.
DEG_PER_RAD = 57.29578


def test_sydney_is_typed_as_written_and_shown_so():
    # 33 52' S, 151 13' E: the degrees carry the sign, the minutes are the magnitude.
    with Pane(BINARY, env={"TZ": "Australia/Sydney"}) as pane:
        first_run_site(pane, "-33", "52", "-151", "13")
        assert pane.at(3, 32, 27) == "LATITUDE  =  -33" + DEGREE + "  52.0'", pane.screen()
        assert pane.at(4, 32, 27) == "LONGITUDE = -151" + DEGREE + "  13.0'", pane.screen()
        latitude, longitude = saved_radians(pane)
        assert abs(latitude * DEG_PER_RAD - -33.8667) < 1e-4, latitude
        assert abs(longitude * DEG_PER_RAD - -151.2167) < 1e-4, longitude
        # The dialog offers the same form, and Enter everywhere keeps the site to the bit.
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        answer(pane, "N", "")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE> -33 ?")
        answer(pane, "")
        pane.wait_for("ENTER MINUTES OF LATITUDE>  52 ?")
        answer(pane, "")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LONGITUDE (EAST IS NEG)> -151 ?")
        answer(pane, "")
        pane.wait_for("ENTER MINUTES OF LONGITUDE>  13 ?")
        answer(pane, "", "", "", "")
        pane.wait_for("X   - EXIT PROGRAM")
        assert saved_radians(pane) == (latitude, longitude)
        pane.keys("x")
        assert pane.exit_status() == 0


def test_a_site_within_a_degree_of_the_equator_and_greenwich_round_trips():
    with Pane(BINARY) as pane:
        first_run_site(pane, "-0", "30", "-0", "30")
        assert pane.at(3, 32, 27) == "LATITUDE  =   -0" + DEGREE + "  30.0'", pane.screen()
        assert pane.at(4, 32, 27) == "LONGITUDE =   -0" + DEGREE + "  30.0'", pane.screen()
        latitude, longitude = saved_radians(pane)
        assert abs(latitude * DEG_PER_RAD - -0.5) < 1e-6, latitude
        assert abs(longitude * DEG_PER_RAD - -0.5) < 1e-6, longitude
        pane.keys("x")
        assert pane.exit_status() == 0
    # Started again on the saved file, the same site.
    with Pane(BINARY, files={"NX.HOM": home_line(latitude, longitude)}) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        assert pane.at(3, 32, 27) == "LATITUDE  =   -0" + DEGREE + "  30.0'", pane.screen()
        assert pane.at(4, 32, 27) == "LONGITUDE =   -0" + DEGREE + "  30.0'", pane.screen()
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_first_run_asks_for_the_site_and_writes_nx_hom,
           test_sydney_is_typed_as_written_and_shown_so,
           test_a_site_within_a_degree_of_the_equator_and_greenwich_round_trips,
           test_h_with_an_unreadable_home_file_shows_the_dialog,
           test_l_with_answer_2_redraws_in_black])
