"""Setting the date and time ("D", "T") and returning to real time ("R") on a real terminal."""
import sys
import time

from tmux_harness import Pane, home_line, run_tests

BINARY = sys.argv[1]
# Longitude 0, 0 hours behind GMT, red screen.
HOME = {"NX.HOM": home_line()}
REAL_TIME_LINE = "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)"
FIXED_TIME_LINE = "               R   - RETURN TO REAL-TIME OBJECT POSITIONS"


def test_d_and_t_fix_the_moment_and_r_returns_to_the_running_clock():
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        assert pane.row(22) == REAL_TIME_LINE
        pane.keys("d")
        pane.wait_for("ENTER YEAR (1980-2199) ?")
        pane.type("2000")
        pane.wait_for("ENTER MONTH (1-12) ?")
        pane.type("1")
        pane.wait_for("ENTER DATE  ?")
        pane.type("1")
        pane.wait_for(FIXED_TIME_LINE)
        assert pane.at(5, 32, 27) == "DATE = 01-01-2000"
        pane.keys("t")
        pane.wait_for("ENTER HOUR, LOCAL TIME (0-23) ?")
        assert pane.at(15, 1) == "         ENTER HOUR, LOCAL TIME (0-23) ?"
        pane.type("12")
        pane.wait_for("ENTER MINUTES ?")
        pane.type("0")
        pane.wait_for(FIXED_TIME_LINE)
        assert pane.row(22) == FIXED_TIME_LINE
        assert pane.at(5, 32, 27) == "DATE = 01-01-2000"
        assert pane.at(5, 59) == "TIME = 12:00:00"
        assert pane.at(6, 32, 27) == "SIDEREAL TIME = 18:41:51"
        time.sleep(1.2)
        assert pane.at(5, 59) == "TIME = 12:00:00"  # the clock stands still

        pane.keys("r")
        pane.wait_for(REAL_TIME_LINE)
        assert pane.at(5, 32, 27) != "DATE = 01-01-2000"
        first = pane.at(5, 59)
        time.sleep(1.3)
        assert pane.at(5, 59) != first  # running again
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_d_and_t_fix_the_moment_and_r_returns_to_the_running_clock])
