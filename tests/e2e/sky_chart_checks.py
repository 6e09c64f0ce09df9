"""What the GO-TO tests of each family check of the sky chart over the progress screen."""
import time


def follow_the_slew_on_the_chart(pane):
    """On the progress screen (in one character a cell, LANG=C), "V" shows the chart while
    the slew goes on: the telescope's altitude and azimuth change in its side column, zoomed
    its cross '+' stays at the centre, where the chart follows it; "V" goes back to the
    progress screen, drawn whole, before the arrival."""
    pane.wait_for("DISTANCE TO GO", timeout=15)
    pane.keys("v")
    screen = pane.wait_for("SKY CHART: WHOLE SKY", timeout=5)
    assert pane.at(9, 49) == "TELESCOPE", screen
    assert "OTHER KEYS STOP THE SLEW" in screen, screen
    first = pane.at(10, 49)
    pane.keys("+")
    screen = pane.wait_for("SKY CHART: 90", timeout=5)
    assert pane.at(14, 24, 1) == "+", screen
    time.sleep(2.2)
    assert pane.at(10, 49) != first, pane.screen()
    assert pane.at(14, 24, 1) == "+", pane.screen()
    pane.keys("v")
    pane.wait_for("OBJECT NAME = ", timeout=5)
