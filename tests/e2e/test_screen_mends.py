"""Screens drawn in place on a real terminal: the "M" walk leaves no stale character on the
panel, whole degrees saved and read back stay whole, and a question asked again shows only
the accepted answer."""
import re
import sys
import time

from tmux_harness import Pane, SIDEREAL_12_SITE, run_tests, site_folder

BINARY = sys.argv[1]
DEGREE = "\u00b0"

# Rows 8 to 11 of the panel for a catalogue object, each field followed only by blanks.
PANEL_ROWS = {
    9: re.compile(r"^ {31}NAME3 = .{8} +MAG = [ \d]\d\.\d\d$"),
    10: re.compile(r"^ {30} \d{4}  R\.A\. = [ \d]\dh [ \d]\d\.\dm +DEC = [ -]\d{1,2}" + DEGREE +
                   r" [ \d]\d\.\d'$"),
    11: re.compile(r"^ {31}ALTITUDE = +-?\d{1,2}" + DEGREE + r" +\d{1,2}' +AZIMUTH = [ \d]{2}\d" +
                   DEGREE + r" [ \d]\d'$"),
}


def test_m_walk_leaves_no_stale_character_on_rows_8_to_11():
    folder = site_folder("walk", catalogue=True, **SIDEREAL_12_SITE)
    with Pane(BINARY, folder=folder) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("m")
        pane.wait_for("ENTER NAME OR CHARACTER STRING FOR SEARCH ?")
        for line in ("M", "N", "N"):
            pane.type(line)
        for k in range(1, 11):
            pane.wait_for("OBJECT NAME = %-8s" % ("M%d" % k))
            pane.wait_for("'N' TO FIND NEXT MATCHING OBJECT >")
            time.sleep(0.3)  # the panel is redrawn in place while the prompt waits
            row8 = pane.row(8)
            assert row8[31:53] == "OBJECT NAME = %-8s" % ("M%d" % k), (k, row8)
            assert re.match(r"^ {31}OBJECT NAME = .{8} +NAME2 = .{0,8}$", row8), (k, row8)
            for number, pattern in PANEL_ROWS.items():
                assert pattern.match(pane.row(number)), (k, number, pane.row(number))
            pane.keys("n")
        pane.wait_for("OBJECT NAME = M11")
        pane.keys("r")
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


def test_whole_degrees_saved_and_read_back_stay_whole():
    with Pane(BINARY, folder=site_folder("whole", **SIDEREAL_12_SITE)) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        for line in ("N", "", "40", "0", "-118", "0", "", "", ""):
            pane.type(line)
        pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
        pane.type("Y")
        pane.wait_for("SAVE AS NX.HOM:Y/N > ?")
        pane.type("Y")
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("h")
        time.sleep(0.5)
        pane.wait_for("X   - EXIT PROGRAM")
        assert pane.at(3, 32, 27) == "LATITUDE  =   40" + DEGREE + "   0.0'"
        assert pane.at(4, 32, 27) == "LONGITUDE = -118" + DEGREE + "   0.0'"
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        pane.type("N")
        pane.type("")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ?")
        pane.type("")
        pane.wait_for("ENTER MINUTES OF LATITUDE>  0 ?")
        pane.type("")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LONGITUDE (EAST IS NEG)> -118 ?")
        for line in ("", "", "", "", ""):
            pane.type(line)
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


def test_a_refused_answer_then_an_accepted_one_leaves_only_the_accepted_one():
    with Pane(BINARY, folder=site_folder("refused", **SIDEREAL_12_SITE)) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        pane.type("N")
        pane.type("")
        pane.wait_for("ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ?")
        pane.type("1e40")
        pane.wait_for("LATITUDE IS -89 TO 89")
        pane.type("51")
        pane.wait_for("ENTER MINUTES OF LATITUDE>")
        assert pane.row(15) == "         ENTER DEGREES OF OBSERVER'S LATITUDE>  40 ? 51"
        for line in ("", "", "", "13", "0"):
            pane.type(line)
        pane.wait_for("ULTIMA-2K >  0 ?")
        assert pane.row(19) == "         HOURS EARLIER THAN GMT (POS IN WESTERN HEM)>  0 ? 0"
        pane.type("")
        pane.type("")
        pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
        # On the row below the port question, which stays as answered.
        assert pane.row(24) == "         USE COM1 =1, COM2 =2, COM3 =3, COM4 =4? >  1 ?"
        assert pane.row(25) == "         SAVE THESE CHANGES? Y/N> ?"
        pane.type("N")
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_m_walk_leaves_no_stale_character_on_rows_8_to_11,
           test_whole_degrees_saved_and_read_back_stay_whole,
           test_a_refused_answer_then_an_accepted_one_leaves_only_the_accepted_one])
