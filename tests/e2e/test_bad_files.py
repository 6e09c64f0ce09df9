"""The real program with files that are not what they should be: a catalogue of random bytes,
a home file of random bytes, a folder where the home file should be, a FIFO as the log. The
program keeps its 80 x 25 screen, says what failed, never hangs, and ends normally."""
import os
import random
import sys
import time

from tmux_harness import SIDEREAL_12_SITE, Pane, home_line, run_tests

BINARY = sys.argv[1]
HOME = home_line(scope_type=3, port=1, **SIDEREAL_12_SITE)
JUNK = bytes(random.Random(3).randrange(256) for _ in range(200000))


def assert_screen_sound(pane):
    rows = pane._tmux("capture-pane", "-p", "-t", "main").stdout.rstrip("\n").split("\n")
    assert len(rows) <= 25 and all(len(row) <= 80 for row in rows), "\n".join(rows)
    assert pane.row(1) == "                  NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO", \
        pane.screen()


def end_normally(pane):
    pane.wait_for("EXIT PROGRAM")
    pane.keys("x")
    assert pane.exit_status() == 0


def test_catalogue_of_random_bytes():
    with Pane(BINARY, files={"NX.HOM": HOME, "FULL.CAT": JUNK}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("m")
        pane.wait_for("ENTER NAME")
        pane.type("*")
        pane.type("N")
        pane.type("N")
        # Lines whose position is no number in range are skipped and counted; the few with
        # digits where the position stands are shown.
        deadline = time.time() + 10
        while time.time() < deadline:
            screen = pane.screen()
            if "TYPE 'O' TO ENTER NOTES" in screen or "SKIPPED: POSITION" in screen:
                break
            time.sleep(0.05)
        assert "SKIPPED: POSITION" in screen or "TYPE 'O' TO ENTER NOTES" in screen, screen
        for _ in range(5):
            if "TYPE 'O' TO ENTER NOTES" not in pane.screen():
                break
            pane.keys("n")
            time.sleep(0.2)
            assert_screen_sound(pane)
        assert_screen_sound(pane)
        if "TYPE 'O' TO ENTER NOTES" in pane.screen():
            pane.keys("r")
        end_normally(pane)


def test_home_file_of_random_bytes_leads_to_the_dialog():
    with Pane(BINARY, files={"NX.HOM": JUNK[:300]}) as pane:
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE")
        assert_screen_sound(pane)
        for _ in range(9):
            pane.type("")
        end_normally(pane)


def test_folder_as_home_file_fails_the_save_and_restarts():
    with Pane(BINARY) as pane:
        os.mkdir(os.path.join(pane.folder, "NX.HOM"))
        pane.keys("l")  # the first dialog came up already for the missing home file
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE")
        for answer in ["N", "2", "", "", "", "", "", "", "", "Y", "Y"]:
            pane.type(answer)
        time.sleep(0.5)
        # Restarted at its first question, over the old text; the folder is still there.
        assert pane.at(12, 10).startswith("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > "), \
            pane.screen()
        assert os.path.isdir(os.path.join(pane.folder, "NX.HOM"))
        pane.keys(" ")  # ends the pause over the message; the key does nothing else
        time.sleep(0.3)
        for _ in range(9):
            pane.type("")
        end_normally(pane)


def test_fifo_as_the_log_shows_the_message_without_hanging():
    with Pane(BINARY, files={"NX.HOM": HOME}) as pane:
        os.mkfifo(os.path.join(pane.folder, "NXLOG.TXT"))
        pane.wait_for("EXIT PROGRAM")
        pane.keys("o")
        pane.wait_for("CONFIRM INTENTION TO ENTER NOTES")
        pane.type("Y")
        pane.wait_for("CAN'T WRITE TO OBSERVING LOG NXLOG.TXT")
        end_normally(pane)


run_tests([test_catalogue_of_random_bytes, test_home_file_of_random_bytes_leads_to_the_dialog,
           test_folder_as_home_file_fails_the_save_and_restarts,
           test_fifo_as_the_log_shows_the_message_without_hanging])
