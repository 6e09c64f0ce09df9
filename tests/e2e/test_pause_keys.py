"""A key typed while a message pauses ends the pause and does nothing else; a home file that
is there but is no home file is named before the options dialog."""
import os
import sys
import time

from tmux_harness import Pane, SIDEREAL_12_SITE, run_tests, site_folder

BINARY = sys.argv[1]


def test_a_key_during_a_pause_ends_it_and_is_not_a_command():
    folder = site_folder("pause", catalogue=True, **SIDEREAL_12_SITE)
    with Pane(BINARY, folder=folder) as pane:
        pane.wait_for("X   - EXIT PROGRAM")
        menu = pane.rows()[12:]
        # Alt+letter is one key sequence (Esc, then the letter): it ends the pause whole.
        for key in ("x", "a", "d", "M-x", "M-a"):
            pane.wait_for("X   - EXIT PROGRAM")
            pane.keys("f")
            pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
            pane.type("NOPE")
            pane.wait_for("OBJECT NOPE NOT FOUND IN CATALOG")
            start = time.time()
            pane.keys(key)
            pane.wait_for("X   - EXIT PROGRAM", timeout=3)
            assert time.time() - start < 2, key  # not the five seconds of the pause
            time.sleep(0.5)
            # The menu as it was, and nothing the key would have started.
            assert pane.rows()[12:] == menu, (key, pane.screen())
            assert not os.path.exists(pane.status_file) or not open(pane.status_file).read()
        pane.keys("x")
        assert pane.exit_status() == 0


def test_a_home_file_of_words_is_named_before_the_dialog():
    folder = site_folder("words", **SIDEREAL_12_SITE)
    with open(os.path.join(folder, "NX.HOM"), "w") as f:
        f.write("hello world\r\n")
    with Pane(BINARY, folder=folder) as pane:
        pane.wait_for("NX.HOM IS NOT A HOME FILE: ITEM 1 IS NOT A NUMBER")
        pane.keys("q")  # ends the pause
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?", timeout=3)
        for line in ("N", "", "40", "0", "-118", "0", "", "", ""):
            pane.type(line)
        pane.wait_for("SAVE THESE CHANGES? Y/N> ?")
        pane.type("Y")
        pane.wait_for("SAVE AS NX.HOM:Y/N > ?")
        pane.type("Y")
        pane.wait_for("X   - EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0
        with open(os.path.join(folder, "NX.HOM.OLD"), "rb") as f:
            assert f.read() == b"hello world\r\n"


run_tests([test_a_key_during_a_pause_ends_it_and_is_not_a_command,
           test_a_home_file_of_words_is_named_before_the_dialog])
