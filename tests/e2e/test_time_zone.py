"""The warning when the site's hours behind GMT and the clock's zone (TZ) disagree, on a
real terminal: at start-up, after "L" and "H", in real-time mode only."""
import os
import sys
import time

from tmux_harness import Pane, home_line, run_tests

BINARY = sys.argv[1]
WARNING = 'NX.HOM: 5 HOURS BEHIND GMT, CLOCK\'S ZONE: 0 - SET TZ OR USE "L"'
FIVE_BEHIND = home_line(hours_behind=5)
MOMENT = "@2000-01-15 12:00:00"  # January: New York keeps standard time, 5 hours behind


def test_utc_clock_and_a_site_5_hours_behind_warn_at_start_up():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "UTC"}, files={"NX.HOM": FIVE_BEHIND}) as pane:
        pane.wait_for(WARNING)
        assert pane.at(12, 10) == WARNING, pane.screen()
        assert pane.at(1, 19) == "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO"
        pane.wait_for("X   - EXIT PROGRAM")  # after the pause, the menu as always
        assert pane.row(12) == ""
        with open(os.path.join(pane.folder, "NX.HOM"), "rb") as f:
            assert f.read() == FIVE_BEHIND  # nothing changed
        pane.keys("x")
        assert pane.exit_status() == 0


def test_new_york_in_january_agrees_with_5_hours_behind():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "America/New_York"},
              files={"NX.HOM": FIVE_BEHIND}) as pane:
        started = time.time()
        pane.wait_for("X   - EXIT PROGRAM")
        assert time.time() - started < 3, "the menu waited on a pause"
        assert "HOURS BEHIND GMT" not in pane.screen(), pane.screen()
        pane.keys("h")  # reloads the same site: still no warning
        time.sleep(1)
        assert "HOURS BEHIND GMT" not in pane.screen(), pane.screen()
        pane.keys("x")
        assert pane.exit_status() == 0


def change_hours_to_5(pane):
    pane.keys("l")
    pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
    for answer in ["N", "", "", "", "", "", "5", "", ""]:
        pane.type(answer)
    pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
    pane.type("N")


def test_l_warns_in_real_time_but_not_in_set_time_mode():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "UTC"},
              files={"NX.HOM": home_line()}) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("t")
        pane.wait_for("ENTER HOUR, LOCAL TIME (0-23) ?")
        pane.type("21")
        pane.wait_for("ENTER MINUTES ?")
        pane.type("0")
        pane.wait_for("R   - RETURN TO REAL-TIME OBJECT POSITIONS")
        change_hours_to_5(pane)
        started = time.time()
        pane.wait_for("R   - RETURN TO REAL-TIME OBJECT POSITIONS")
        assert time.time() - started < 3, "the menu waited on a pause"
        assert "HOURS BEHIND GMT" not in pane.screen(), pane.screen()
        pane.keys("r")
        pane.wait_for("T,D - SET TIME OR DATE")
        change_hours_to_5(pane)
        pane.wait_for(WARNING)
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


def test_h_warns_when_the_reloaded_site_disagrees():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "UTC"},
              files={"NX.HOM": home_line()}) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        with open(os.path.join(pane.folder, "NX.HOM"), "wb") as f:
            f.write(FIVE_BEHIND)
        pane.keys("h")
        pane.wait_for(WARNING)
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_utc_clock_and_a_site_5_hours_behind_warn_at_start_up,
           test_new_york_in_january_agrees_with_5_hours_behind,
           test_l_warns_in_real_time_but_not_in_set_time_mode,
           test_h_warns_when_the_reloaded_site_disagrees])
