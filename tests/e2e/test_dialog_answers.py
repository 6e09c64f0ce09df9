"""Dialog answers on a real terminal: each refused answer's reason shows below the question
and goes with the next answer; Esc on an empty answer leaves each dialog with the home file
unchanged; the panel's clock runs while a question waits."""
import os
import sys
import time

from tmux_harness import Pane, SIDEREAL_12_SITE, run_tests, site_folder

BINARY = sys.argv[1]
MENU = "X   - EXIT PROGRAM"

# Menu key, answers before the refused one, the question, the refused answer, the reason and
# its row, and an answer the question takes.
REFUSALS = [
    ("t", [], "ENTER HOUR, LOCAL TIME (0-23) ?", "25", "HOURS ARE 0 TO 23", 16, "7"),
    ("t", ["7"], "ENTER MINUTES ?", "75", "MINUTES ARE 0 TO 59", 18, "5"),
    ("d", ["2027", "2"], "ENTER DATE  ?", "31", "THERE IS NO 31 FEBRUARY 2027", 20, "28"),
    ("l", ["N", ""], "ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ?", "95",
     "LATITUDE IS -89 TO 89", 16, ""),
    ("m", ["M", "Y"], "MINIMUM ALTITUDE IN DEGREES = ?", "abc", "A NUMBER, PLEASE", 20, "10"),
]


def test_each_refusal_says_why_and_the_reason_goes_with_the_next_answer():
    folder = site_folder("refusals", catalogue=True, **SIDEREAL_12_SITE)
    with Pane(BINARY, folder=folder) as pane:
        for key, before, question, refused, reason, row, accepted in REFUSALS:
            pane.wait_for(MENU)
            pane.keys(key)
            for line in before:
                pane.type(line)
            pane.wait_for(question)
            pane.type(refused)
            pane.wait_for(reason)
            assert pane.row(row) == " " * 9 + reason, (key, pane.screen())
            # Asked again in place, the refused answer gone.
            assert pane.row(row - 1).endswith("?"), pane.row(row - 1)
            pane.type(accepted)
            deadline = time.time() + 5
            while reason in pane.screen() and time.time() < deadline:
                time.sleep(0.05)
            assert reason not in pane.screen(), (key, pane.screen())
            pane.keys("Escape")  # leaves the dialog at its next question
        pane.wait_for(MENU)
        pane.keys("x")
        assert pane.exit_status() == 0


# Menu key, answers before the Esc, and the question Esc is pressed at.
LEAVES = [
    ("l", [], "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?"),
    ("l", ["N", "2", "10", "30"], "ENTER DEGREES OF OBSERVER'S LONGITUDE"),
    ("l", ["N", "2", "", "", "", "", "", "", ""], "SAVE THESE CHANGES? Y/N> ?"),
    ("t", ["7"], "ENTER MINUTES ?"),
    ("d", ["2027"], "ENTER MONTH (1-12) ?"),
    ("s", ["5", "10"], "ENTER DEGREES OF DECLINATION"),
    ("w", [], "ENTER DEGREES OF ELEVATION"),
    ("c", [], "ENTER NAME OF NEW CATALOG?"),
    ("f", [], "ENTER NAME OF SINGLE OBJECT > ?"),
    ("m", ["M"], "SPECIFY A MINIMUM ALTITUDE?"),
    ("p", [], "9 - PLUTO"),
]


def test_esc_leaves_each_dialog_with_the_home_file_unchanged():
    folder = site_folder("esc", catalogue=True, **SIDEREAL_12_SITE)
    home = os.path.join(folder, "NX.HOM")
    with open(home, "rb") as f:
        before = f.read()
    with Pane(BINARY, folder=folder) as pane:
        pane.wait_for(MENU)
        menu = pane.screen()
        for key, answers, question in LEAVES:
            pane.keys(key)
            for line in answers:
                pane.type(line)
            pane.wait_for(question)
            pane.type("typed", enter=False)
            pane.keys("Escape")  # clears the typed text ...
            pane.wait_for(question)
            pane.keys("Escape")  # ... and on the empty answer leaves
            pane.wait_for(MENU)
            # Back at the same menu: still in real time, the same site.
            assert "T,D - SET TIME OR DATE" in pane.screen(), (key, pane.screen())
            assert pane.rows()[2:4] == menu.split("\n")[2:4], (key, pane.screen())
        pane.keys("x")
        assert pane.exit_status() == 0
    with open(home, "rb") as f:
        assert f.read() == before


def test_the_clock_runs_while_a_question_waits():
    folder = site_folder("clock", **SIDEREAL_12_SITE)
    with Pane(BINARY, folder=folder) as pane:
        pane.wait_for(MENU)
        pane.keys("l")
        pane.type("N")
        pane.type("")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ?")
        pane.type("12", enter=False)
        first = pane.at(5, 59)
        time.sleep(2.5)
        later = pane.at(5, 59)
        assert first.startswith("TIME = ") and later != first, (first, later)
        assert pane.row(15) == "         ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ? 12"
        pane.keys("BSpace", "BSpace")
        pane.keys("Escape")
        pane.wait_for(MENU)
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_each_refusal_says_why_and_the_reason_goes_with_the_next_answer,
           test_esc_leaves_each_dialog_with_the_home_file_unchanged,
           test_the_clock_runs_while_a_question_waits])
