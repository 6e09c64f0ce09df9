"""The real terminal: the cursor is where the next typed key appears and where "X" leaves it,
terminfo padding never shows, and a terminal that cannot place the cursor is refused."""
import os
import shutil
import sys
import tempfile
import time

from tmux_harness import Pane, run_tests

BINARY = sys.argv[1]
SOURCE = os.environ.get("NOCTARIS_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))
# Latitude 40 N, longitude 100 27.79' W, red screen, scope type 3 on COM1.
HOME_LINE = (b" .6981317      1.753404      0             4             3"
             b"             1             0 \r\n")
HOME = {"NX.HOM": HOME_LINE}


def cursor(pane):
    """The pane's cursor as (row, column), both from 1."""
    out = pane._tmux("display-message", "-p", "-t", "main", "#{cursor_y} #{cursor_x}").stdout
    row, column = out.split()
    return int(row) + 1, int(column) + 1


def next_key_appears_at_the_cursor(pane, key, where):
    row, column = cursor(pane)
    pane.keys(key, literal=True)
    deadline = time.time() + 5
    while pane.at(row, column, 1) != key:
        if time.time() > deadline:
            raise AssertionError("%s: cursor at row %d, column %d, but %r echoed elsewhere:\n%s"
                                 % (where, row, column, key, pane.screen()))
        time.sleep(0.05)
    pane.keys("BSpace")


def ends_below_the_screen(pane, before):
    """After the program ended: the screen it left scrolled up by one line, and the cursor
    at the start of the new line below it, where the shell's prompt goes."""
    assert cursor(pane) == (25, 1), pane.screen()
    after = pane.rows()
    assert after[:24] == before[1:25] and after[24] == "", pane.screen()


def test_x_leaves_the_screen_and_a_new_line_below_it():
    with Pane(BINARY, files=HOME, faketime="2000-01-01 12:00:00") as pane:
        pane.wait_for("EXIT PROGRAM")
        time.sleep(0.3)
        before = pane.rows()
        pane.keys("x")
        assert pane.exit_status() == 0
        ends_below_the_screen(pane, before)


def catalogue_folder():
    """A folder with the default catalogue and the home file; the caller removes it."""
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-terminal-")
    shutil.copy(os.path.join(SOURCE, "data", "FULL.CAT"), os.path.join(folder, "FULL.CAT"))
    with open(os.path.join(folder, "NX.HOM"), "wb") as f:
        f.write(HOME_LINE)
    return folder


def test_x_after_a_search_leaves_a_new_line_below_the_screen():
    # The last thing drawn before "X" is a panel refresh far from row 23.
    folder = catalogue_folder()
    try:
        with Pane(BINARY, folder=folder) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("m")
            pane.wait_for("ENTER NAME OR CHARACTER STRING FOR SEARCH ?")
            pane.type("M1")
            pane.wait_for("SPECIFY A MINIMUM ALTITUDE?  (Y/N) ?")
            pane.type("n")
            pane.wait_for("SPECIFY A LIMITING MAGNITUDE? (Y/N) ?")
            pane.type("n")
            pane.wait_for("TYPE 'R' TO RETURN TO MAIN MENU")
            pane.keys("r")
            pane.wait_for("EXIT PROGRAM")
            time.sleep(1.2)  # a panel refresh or two
            pane.keys("x")
            assert pane.exit_status() == 0
            assert cursor(pane) == (25, 1), pane.screen()
            assert "EXIT PROGRAM" in pane.row(23), pane.screen()  # scrolled up by one
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def test_typed_keys_appear_at_the_cursor():
    folder = catalogue_folder()
    try:
        with Pane(BINARY, folder=folder) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("f")
            pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
            time.sleep(1.2)  # the panel's clock is redrawn in between
            next_key_appears_at_the_cursor(pane, "Q", "name of a single object")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    with Pane(BINARY, files=HOME) as pane:
        pane.wait_for("EXIT PROGRAM")
        # The options dialog asked again after a home file that does not exist.
        pane.keys("l")
        pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ?")
        pane.type("y")
        pane.wait_for("ENTER NAME OF HOME FILE TO OPEN")
        pane.type("NOSUCH.HOM")
        pane.wait_for("UNABLE TO READ HOME FILE NOSUCH.HOM")
        # After the message's pause the dialog starts again at its first question, row 12.
        deadline = time.time() + 10
        while cursor(pane)[0] != 12 and time.time() < deadline:
            time.sleep(0.1)
        next_key_appears_at_the_cursor(pane, "Q", "after a home file that does not exist")


def test_vt100_shows_the_menu_as_xterm_does_without_padding():
    screens = {}
    for term in ("xterm", "vt100", "vt102"):
        with Pane(BINARY, files=HOME, faketime="2000-01-01 12:00:00",
                  env={"TZ": "UTC", "TERM": term}) as pane:
            pane.wait_for("EXIT PROGRAM")
            time.sleep(0.3)
            screens[term] = pane.rows()
            # Ending the program lets faketime remove its shared memory.
            pane.keys("x")
            assert pane.exit_status() == 0
    for term in ("vt100", "vt102"):
        screen = "\n".join(screens[term])
        assert "$<" not in screen, screen
        for number, (want, got) in enumerate(zip(screens["xterm"], screens[term]), 1):
            assert got == want, "%s row %d: %r, xterm %r" % (term, number, got, want)


def test_dumb_terminal_is_refused_with_a_message():
    with Pane(BINARY, files=HOME, env={"TERM": "dumb"}) as pane:
        assert pane.exit_status() == 1
        rows = [row for row in pane.rows() if row]
        assert rows == ["noctaris: this terminal (TERM=dumb) cannot move the cursor"], rows


run_tests([test_x_leaves_the_screen_and_a_new_line_below_it,
           test_x_after_a_search_leaves_a_new_line_below_the_screen,
           test_typed_keys_appear_at_the_cursor,
           test_vt100_shows_the_menu_as_xterm_does_without_padding,
           test_dumb_terminal_is_refused_with_a_message])
