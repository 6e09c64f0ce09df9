"""The sky chart ("V") on a real terminal: the whole sky and each zoom in UTF-8 (braille dots)
and in LANG=C (one character a cell), the night palette, 80 x 24, Shift-F3, and Enter making
an object current; golden screens of the whole sky and of one zoom, shared with the screens
the in-memory tests draw (tests/view/sky_chart_test.cpp)."""
import math
import os
import re
import sys
import time

from tmux_harness import SOURCE, Pane, home_line, run_tests

BINARY = sys.argv[1]
GOLDEN = os.path.join(SOURCE, "tests", "golden")
SGR = re.compile(r"\x1b\[([0-9;]*)m")
BRAILLE = re.compile("[\u2801-\u28ff]")
# New York, 2026-10-15 21:30 local time (4 h behind GMT), the clock standing still there.
NEW_YORK = {"latitude": 40.7128 * math.pi / 180, "longitude": 74.0060 * math.pi / 180,
            "hours_behind": 4, "background": 0}
MOMENT = "2026-10-15 21:30:00"
ZOOMS = ["90\u00b0", "30\u00b0", "10\u00b0", "3\u00b0"]


def files(**home):
    data = {"NX.HOM": home_line(**dict(NEW_YORK, **home))}
    for name in ("FULL.CAT", "CONSTELL.TXT"):
        with open(os.path.join(SOURCE, "data", name), "rb") as f:
            data[name] = f.read()
    return data


def chart_pane(lang="C.UTF-8", height=25, args=None, **home):
    return Pane(BINARY, files=files(**home), faketime=MOMENT, height=height, args=args,
                env={"LANG": lang, "TZ": "EST5EDT", "NOCTARIS_EPHEMERIS": ""})


def open_chart_on_m31(pane):
    pane.wait_for("EXIT PROGRAM")
    pane.keys("f")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type("m31")
    pane.wait_for("OBJECT NAME = M31")
    pane.wait_for("EXIT PROGRAM")
    pane.keys("v")
    return pane.wait_for("SKY CHART: WHOLE SKY")


def matches_golden(rows, name):
    path = os.path.join(GOLDEN, name + ".txt")
    text = "\n".join(rows[:25]) + "\n"
    if os.environ.get("NOCTARIS_UPDATE_GOLDEN") == "1":
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
    with open(path, encoding="utf-8") as f:
        assert text == f.read(), "screen differs from %s:\n%s" % (path, text)


def test_whole_sky_and_each_zoom_read_in_utf8_and_in_plain_characters():
    for lang, braille, degree in [("C.UTF-8", True, "\u00b0"), ("C", False, "*")]:
        with chart_pane(lang) as pane:
            screen = open_chart_on_m31(pane)
            rows = pane.rows()
            assert pane.at(6, 49) == "OBJECT M31", screen
            assert pane.at(7, 49).startswith("ALT  61" + degree), screen
            chart = "\n".join(row[:46] for row in rows[2:25])
            assert bool(BRAILLE.search(chart)) == braille, screen
            assert "M31" in chart and "N" in chart and "E" in chart, screen
            if braille:
                matches_golden(rows, "sky_chart_whole_sky")
            else:
                assert not re.search(r"[^\x20-\x7e\n]", screen), screen  # ASCII only
                assert set("o*.") <= set(chart), screen
            for field in ZOOMS:
                pane.keys("+")
                shown = field if braille else field.replace("\u00b0", "*")
                screen = pane.wait_for("SKY CHART: %s ACROSS" % shown)
                assert "M31" in "\n".join(row[:46] for row in pane.rows()[2:25]), screen
                assert pane.at(14, 49).startswith("\u251c" if braille else "+"), screen
                if braille and field == "30\u00b0":
                    matches_golden(pane.rows(), "sky_chart_30_degrees")
            pane.keys("-", "-", "-", "-")
            pane.wait_for("SKY CHART: WHOLE SKY")
            pane.keys("Escape")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0


def test_night_palette_shows_dim_red_only():
    with chart_pane(args=["--night"]) as pane:
        open_chart_on_m31(pane)
        time.sleep(0.3)
        shown = set()
        for match in SGR.finditer(pane.colored()):
            shown |= {int(p) if p else 0 for p in (match.group(1) or "0").split(";")}
        assert shown <= {0, 31, 40, 39, 49}, sorted(shown)
        assert 31 in shown, sorted(shown)
        pane.keys("Escape")
        pane.wait_for("EXIT PROGRAM")
        pane.keys("x")


def test_80_by_24_shows_the_chart_without_row_2_and_shift_f3_opens_it():
    with chart_pane(height=24) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("S-F3")
        screen = pane.wait_for("SKY CHART: WHOLE SKY")
        rows = pane.rows()
        assert rows[1][48:].startswith("SKY CHART: WHOLE SKY"), screen  # screen row 3
        assert rows[21][48:].startswith("ESC     MENU"), screen  # screen row 23
        assert BRAILLE.search(rows[23][:46]), screen  # screen row 25: the chart's last row
        pane.keys("q")  # a key the chart has no use for: back to the menu
        pane.wait_for("EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


def test_enter_makes_the_object_under_the_cursor_current():
    with chart_pane() as pane:
        open_chart_on_m31(pane)
        pane.keys("+")
        pane.wait_for("SKY CHART: 90")
        name = ""
        for _ in range(30):
            pane.keys("PageDown")
            time.sleep(0.15)
            name = pane.at(16, 49)[len("CURSOR: "):]
            if name and name != "M31" and not name.startswith(("NGC", "IC", "B", "LDN")):
                break
        assert name, pane.screen()
        pane.keys("Enter")
        screen = pane.wait_for("OBJECT " + name)
        assert pane.at(6, 49) == "OBJECT " + name, screen
        pane.keys("Escape")
        screen = pane.wait_for("OBJECT NAME = " + name[:8])
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_whole_sky_and_each_zoom_read_in_utf8_and_in_plain_characters,
           test_night_palette_shows_dim_red_only,
           test_80_by_24_shows_the_chart_without_row_2_and_shift_f3_opens_it,
           test_enter_makes_the_object_under_the_cursor_current])
