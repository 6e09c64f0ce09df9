#!/usr/bin/env python3
"""tools/telescope_simulator.py --type 4 as the hand controllers other than a NexStar+ answer,
each driven by the INDI driver made for it: a Sky-Watcher SynScan (indi_synscan_telescope: the
six hex digits of its version, places in J2000 both ways) and a Celestron StarSense
(indi_celestron_gps: its kind asked with v, and sync from 1.18)."""
import math
import os
import sys
import time
import unittest

from indi_clients import IndiServer, Simulator, Watchdog, wait_until

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIMULATOR = os.path.join(SOURCE, "tools", "telescope_simulator.py")
TURN = 1 << 32


def pair(line):
    for part in line.replace("#", " ").split():
        part = part.lstrip("rse")
        if len(part) == 17 and part[8] == ",":
            ra, dec = int(part[:8], 16) * 360 / TURN, int(part[9:], 16) * 360 / TURN
            return ra / 15, dec - 360 if dec >= 180 else dec
    raise AssertionError("no counts in %r" % line)


def precessed_to_j2000(ra_hours, dec_degrees, years):
    """The mean place of J2000 of a place `years` after J2000 (IAU 1976 precession angles:
    a second route, good to well under 1" over decades)."""
    t = -years / 100  # from the date back to J2000, in Julian centuries from the date
    t0 = years / 100
    arcsec = math.pi / 180 / 3600
    zeta = ((2306.2181 + 1.39656 * t0) * t + (0.30188 - 0.000344 * t0) * t * t
            + 0.017998 * t ** 3) * arcsec
    z = ((2306.2181 + 1.39656 * t0) * t + (1.09468 + 0.000066 * t0) * t * t
         + 0.018203 * t ** 3) * arcsec
    theta = ((2004.3109 - 0.85330 * t0) * t - (0.42665 + 0.000217 * t0) * t * t
             - 0.041833 * t ** 3) * arcsec
    ra, dec = math.radians(ra_hours * 15), math.radians(dec_degrees)
    a = math.cos(dec) * math.sin(ra + zeta)
    b = math.cos(theta) * math.cos(dec) * math.cos(ra + zeta) - math.sin(theta) * math.sin(dec)
    c = math.sin(theta) * math.cos(dec) * math.cos(ra + zeta) + math.cos(theta) * math.sin(dec)
    return (math.degrees(math.atan2(a, b) + z) % 360) / 15, math.degrees(math.asin(c))


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


class HandControlSession(unittest.TestCase):
    DRIVER = DEVICE = None
    OPTIONS = []

    def setUp(self):
        watchdog = Watchdog()
        self.addCleanup(watchdog.end)
        self.simulator = Simulator(watchdog, [SIMULATOR, "--type", "4"] + self.OPTIONS)
        self.addCleanup(self.simulator.stop)
        self.server = IndiServer(watchdog, self.DRIVER, self.DEVICE)
        self.addCleanup(self.server.stop)
        self.addCleanup(self.dump)
        self.server.set("DEVICE_AUTO_SEARCH.INDI_DISABLED=On",
                        "DEVICE_PORT.PORT=" + self.simulator.path, "CONNECTION.CONNECT=On")
        self.properties = self.server.wait_for(
            lambda p: p.get("CONNECTION.CONNECT") == "On" and "EQUATORIAL_EOD_COORD.RA" in p,
            "connected")

    def dump(self):
        if os.environ.get("VERBOSE"):
            sys.stderr.write("\n--- simulator ---\n%s\n--- indiserver ---\n%s\n" % (
                "\n".join(self.simulator.record()), self.server.server_log()))

    def slew(self, ra_hours, dec_degrees):
        self.server.set("EQUATORIAL_EOD_COORD.RA;DEC=%.6f;%.6f" % (ra_hours, dec_degrees))


class SynScanDriver(HandControlSession):
    DRIVER, DEVICE = "indi_synscan_telescope", "SynScan"
    OPTIONS = ["--variant", "synscan", "--rate", "20"]

    def test_version_in_six_hex_digits_and_places_in_j2000(self):
        versions = self.simulator.commands("V")
        self.assertEqual(versions[0].split()[1], "042705#", versions)
        # The driver takes the version (4.38 and later) and connects without complaint.
        self.assertNotIn("too old", self.server.server_log())
        # A GO-TO of date goes out as J2000: 27 years of precession back from now.
        ra, dec = 5.5877, -5.3911
        self.slew(ra, dec)
        wait_until(lambda: self.simulator.commands("r"), "GO-TO sent", timeout=15)
        sent = pair(self.simulator.commands("r")[-1])
        years = (time.time() - 946728000) / (365.25 * 86400)
        mean = precessed_to_j2000(ra, dec, years)
        # INDI's place of date has nutation and aberration in it as well (under 40").
        self.assertLess(angle_gap(sent[0] * 15, mean[0] * 15) * math.cos(math.radians(dec)),
                        1 / 60, (sent, mean))
        self.assertLess(abs(sent[1] - mean[1]), 1 / 60, (sent, mean))
        self.assertGreater(angle_gap(sent[0] * 15, ra * 15), 0.3)  # not the place of date
        # And the place it reads back (J2000) is shown as of date again.
        def shown_of_date():
            values = self.server.get("EQUATORIAL_EOD_COORD.*")
            shown = (float(values.get("EQUATORIAL_EOD_COORD.RA", "0")),
                     float(values.get("EQUATORIAL_EOD_COORD.DEC", "0")))
            return angle_gap(shown[0] * 15, ra * 15) < 1 / 60 and abs(shown[1] - dec) < 1 / 60
        wait_until(shown_of_date, "the place of date shown", timeout=30)


class StarSenseDriver(HandControlSession):
    DRIVER, DEVICE = "indi_celestron_gps", "Celestron GPS"
    OPTIONS = ["--variant", "starsense", "--rate", "20"]

    def test_kind_asked_and_sync_taken_from_1_18(self):
        variants = self.simulator.commands("v")
        self.assertTrue(variants and "StarSense" in variants[0], self.simulator.record())
        self.assertEqual(self.simulator.commands("V")[0].split()[1], "<01><13>#")
        self.server.set("ON_COORD_SET.SYNC=On")
        self.slew(1.0, 89.0)
        wait_until(lambda: self.simulator.commands("s"), "synced", timeout=15)
        self.assertNotIn("does not support", self.server.server_log())


if __name__ == "__main__":
    unittest.main()
