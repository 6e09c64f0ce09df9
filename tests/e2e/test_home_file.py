"""The home file and the options dialog on a real terminal: first run, "H", "L"."""
import os
import sys

from tmux_harness import Pane, run_tests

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
        answer(pane, "37", "52", "122", "15", "8")
        pane.wait_for("ULTIMA-2K >  0 ?")
        assert pane.row(19) == "         HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>  0 ? 8"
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


run_tests([test_first_run_asks_for_the_site_and_writes_nx_hom,
           test_h_with_an_unreadable_home_file_shows_the_dialog,
           test_l_with_answer_2_redraws_in_black])
