"""Comets and minor planets of an elements file (--orbits) in the best-tonight list and on the
sky chart, on a real terminal at Sydney (south and east of 0) on 2024-06-10 at 22:00 local
time, the clock standing: the comet C/2024 K9 ranked among the catalogue's objects (Ceres and
Apophis are left to the in-memory tests); the comet drawn and named on the chart; chosen in "B" it becomes the current
object as "F" makes it, and "V" marks it there."""
import math
import os
import re
import sys

from tmux_harness import SOURCE, Pane, home_line, run_tests

BINARY = sys.argv[1]
SYDNEY = {"latitude": math.radians(-(33 + 52 / 60)), "longitude": math.radians(-(151 + 13 / 60)),
          "hours_behind": -10, "background": 0}
DEG = "\u00b0"
COMET_ROW = re.compile(r"C/2024K9 COMET +4\.2 11\.0H 23:36 61\u00b0 124\u00b0 SAMPLE +$")


def pane():
    data = {"NX.HOM": home_line(**SYDNEY)}
    for name in ("FULL.CAT", "CONSTELL.TXT"):
        with open(os.path.join(SOURCE, "data", name), "rb") as f:
            data[name] = f.read()
    with open(os.path.join(SOURCE, "tests", "fixtures", "orbits", "BRIGHT_AND_FAINT.TXT"),
              "rb") as f:
        data["comets.txt"] = f.read()
    return Pane(BINARY, files=data, faketime="2024-06-10 22:00:00",
                args=["--orbits", "comets.txt"],
                env={"TZ": "Australia/Sydney", "NOCTARIS_EPHEMERIS": ""})


def panel(p):
    """The panel's object rows: names, magnitude, place, altitude and azimuth."""
    return [p.row(r)[31:] for r in range(8, 13)]


def find_in_list(p, pattern):
    """The list's row (15 to 23) that matches, paging down until one does."""
    for _ in range(12):
        for r in range(15, 24):
            if pattern.match(p.row(r)[:79].rstrip() + " "):
                return r
        p.keys("PgDn")
        p.wait_for("ESC RETURN")
    raise AssertionError("no row matches %s:\n%s" % (pattern.pattern, p.screen()))


def test_best_lists_them_and_takes_the_comet_as_f_does():
    with pane() as p:
        p.wait_for("EXIT PROGRAM")
        p.keys("b")
        p.wait_for("ESC RETURN", timeout=60)
        assert p.row(13).startswith("BEST TONIGHT  ALT 30  TYPES ALL  MAG ANY  MOON ANY"), p.screen()
        comet = find_in_list(p, COMET_ROW)
        # Back to the top, then down to the comet's row.
        p.keys("Home")
        p.wait_for("ESC RETURN")
        for _ in range(200):
            marked = [r for r in range(15, 24) if p.row(r).endswith("<")]
            if marked and COMET_ROW.match(p.row(marked[0])[:79].rstrip() + " "):
                break
            p.keys("Down")
            p.wait_for("ESC RETURN")
        else:
            raise AssertionError(p.screen())
        assert comet >= 15, comet
        p.keys("Enter")
        p.wait_for("EXIT PROGRAM")
        chosen = panel(p)
        assert chosen[0].startswith("OBJECT NAME = C/2024K9"), p.screen()
        assert "NAME2 = SAMPLE" in chosen[0], p.screen()
        assert "MAG =  4.2" in chosen[1], p.screen()
        # "F" for the same comet at the same standing moment: the same panel.
        p.keys("f")
        p.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
        p.type("C/2024 K9")
        p.wait_for("EXIT PROGRAM")
        assert panel(p) == chosen, "\n".join(panel(p) + chosen)
        # "V": the comet is the current object, its altitude and azimuth the panel's.
        p.keys("v")
        p.wait_for("SKY CHART: WHOLE SKY")
        assert p.at(6, 49).startswith("OBJECT C/2024K9"), p.screen()
        side = re.match(r"ALT +(-?\d+)\u00b0 +(\d+)'  AZ +(\d+)\u00b0 +(\d+)'", p.at(7, 49))
        assert side, p.screen()
        p.keys("Escape")
        p.wait_for("EXIT PROGRAM")
        alt = re.search(r"ALTITUDE = +(-?\d+)\u00b0 +([\d.]+)'", p.screen())
        az = re.search(r"AZIMUTH = +(\d+)\u00b0 +([\d.]+)'", p.screen())
        assert alt and az, p.screen()
        assert abs(int(side.group(1)) * 60 + int(side.group(2))
                   - (int(alt.group(1)) * 60 + float(alt.group(2)))) <= 1, p.screen()
        assert abs(int(side.group(3)) * 60 + int(side.group(4))
                   - (int(az.group(1)) * 60 + float(az.group(2)))) <= 1, p.screen()


def test_chart_names_the_comet_and_enter_takes_it():
    with pane() as p:
        p.wait_for("EXIT PROGRAM")
        p.keys("v")
        screen = p.wait_for("SKY CHART: WHOLE SKY")
        assert "NO CURRENT OBJECT" in p.row(6), screen
        chart = [p.row(r)[:46] for r in range(3, 26)]
        assert any("SAM" in r for r in chart), screen
        # PgDn through the labelled objects to the comet; Enter makes it current.
        for _ in range(60):
            if p.at(16, 49).startswith("CURSOR: C/2024K9 SAMPLE"):
                break
            p.keys("PgDn")
            p.wait_for("CURSOR:")
        else:
            raise AssertionError(p.screen())
        p.keys("Enter")
        p.wait_for("OBJECT C/2024K9")
        assert not any("SAM" in p.row(r)[:46] for r in range(3, 26)), p.screen()
        p.keys("Escape")
        p.wait_for("EXIT PROGRAM")
        assert "OBJECT NAME = C/2024K9" in p.row(8), p.screen()


if __name__ == "__main__":
    run_tests([test_best_lists_them_and_takes_the_comet_as_f_does,
               test_chart_names_the_comet_and_enter_takes_it])
