"""GMT from the clock's UTC and the site's own time beside it, and the warning when the
site's hours behind GMT and the clock's zone (TZ) disagree, on a real terminal: at start-up,
after "L" and "H", in real-time mode only, on the menu, which takes the next key meanwhile."""
import os
import sys
import time

from tmux_harness import Pane, home_line, run_tests

BINARY = sys.argv[1]
WARNING = "SITE TIME IS GMT-5:00, THIS COMPUTER'S ZONE IS GMT+0:00 -"
WARNING_END = "TIMES SHOWN ARE THE SITE'S"
FIVE_BEHIND = home_line(hours_behind=5)
MOMENT = "@2000-01-15 12:00:00"  # January: New York keeps standard time, 5 hours behind


def test_utc_clock_and_a_site_5_hours_behind_warn_at_start_up():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "UTC"}, files={"NX.HOM": FIVE_BEHIND}) as pane:
        pane.wait_for(WARNING)
        # On the menu's free rows, the menu whole beside and below it.
        assert pane.at(12, 1) == WARNING, pane.screen()
        assert pane.row(13) == WARNING_END + "     SELECT OPTION:", pane.screen()
        assert pane.at(1, 19) == "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO"
        assert pane.at(24, 16) == "X   - EXIT PROGRAM", pane.screen()
        started = time.time()
        while WARNING in pane.screen() and time.time() - started < 8:
            time.sleep(0.2)
        assert WARNING not in pane.screen(), pane.screen()  # gone after about five seconds
        assert pane.row(12) == "" and pane.at(13, 32) == "SELECT OPTION:", pane.screen()
        with open(os.path.join(pane.folder, "NX.HOM"), "rb") as f:
            assert f.read() == FIVE_BEHIND  # nothing changed
        pane.keys("x")
        assert pane.exit_status() == 0


def test_a_key_pressed_during_the_warning_opens_its_command():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "UTC"}, files={"NX.HOM": FIVE_BEHIND}) as pane:
        pane.wait_for(WARNING)
        started = time.time()
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        assert time.time() - started < 2, "the warning held the key"
        assert WARNING not in pane.screen(), pane.screen()
        # Esc from "L" changes nothing: the menu comes back without the warning.
        pane.keys("Escape")
        pane.wait_for("X   - EXIT PROGRAM")
        time.sleep(0.5)
        assert "SITE TIME IS" not in pane.screen(), pane.screen()
        pane.keys("x")
        assert pane.exit_status() == 0


def test_new_york_in_january_agrees_with_5_hours_behind():
    with Pane(BINARY, faketime=MOMENT, env={"TZ": "America/New_York"},
              files={"NX.HOM": FIVE_BEHIND}) as pane:
        started = time.time()
        pane.wait_for("X   - EXIT PROGRAM")
        assert time.time() - started < 3, "the menu waited on a pause"
        assert "SITE TIME IS" not in pane.screen(), pane.screen()
        pane.keys("h")  # reloads the same site: still no warning
        time.sleep(1)
        assert "SITE TIME IS" not in pane.screen(), pane.screen()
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
        assert "SITE TIME IS" not in pane.screen(), pane.screen()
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


def seconds_of_day(text):
    hours, minutes, seconds = (int(part) for part in text.split(":"))
    return hours * 3600 + minutes * 60 + seconds


def test_utc_machine_with_a_site_11_hours_ahead_shows_utc_as_gmt():
    # A machine kept in UTC, a Sydney summer home file (11 hours ahead): GMT is the clock's
    # UTC, the date and time are the site's.
    sydney = home_line(latitude=-0.5910853, longitude=-2.639242, hours_behind=-11)
    with Pane(BINARY, faketime="@2026-12-22 09:07:34", env={"TZ": "UTC"},
              files={"NX.HOM": sydney}) as pane:
        pane.wait_for("SITE TIME IS GMT+11:00, THIS COMPUTER'S ZONE IS GMT+0:00 -")
        pane.wait_for("X   - EXIT PROGRAM")
        rows = pane.rows()  # one capture: both fields of the same draw
        assert rows[4][31:48] == "DATE = 12-22-2026", "\n".join(rows)
        assert rows[4][58:65] == "TIME = " and rows[5][58:65] == "GMT  = ", "\n".join(rows)
        local = seconds_of_day(rows[4][65:73])
        gmt = seconds_of_day(rows[5][65:73])
        assert local - gmt == 11 * 3600, "\n".join(rows)
        # The fake clock started at 09:07:34 UTC a moment ago.
        assert 9 * 3600 + 7 * 60 + 34 <= gmt < 9 * 3600 + 8 * 60 + 30, "\n".join(rows)
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_utc_machine_with_a_site_11_hours_ahead_shows_utc_as_gmt,
           test_utc_clock_and_a_site_5_hours_behind_warn_at_start_up,
           test_a_key_pressed_during_the_warning_opens_its_command,
           test_new_york_in_january_agrees_with_5_hours_behind,
           test_l_warns_in_real_time_but_not_in_set_time_mode,
           test_h_warns_when_the_reloaded_site_disagrees])
