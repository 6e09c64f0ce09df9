#!/usr/bin/env python3
"""INDI's Celestron driver (indi_celestron_gps, from Debian's indi-bin), a client of the hand
controller protocol that no one here wrote, against tools/telescope_simulator.py --type 4: it
connects, reads the controller's clock and site, slews, syncs and aborts, and the simulator and
the driver agree on where the telescope points.

Each test runs its own indiserver: a free TCP port, its own local socket and a temporary HOME
(the driver writes ~/.indi), so tests may run side by side; the server and its driver are
stopped however the test ends."""
import datetime
import os
import sys
import time
import unittest

from indi_clients import IndiServer, Simulator, Watchdog, wait_until

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIMULATOR = os.path.join(SOURCE, "tools", "telescope_simulator.py")
DEVICE = "Celestron GPS"
TURN = 1 << 32
# One count of a full turn is 0.0003"; the driver's and the simulator's places agree to 1".
ARCSECOND = 1 / 3600


def driver_counts(degrees):
    """What the driver puts in r and s for an angle: the angle taken into 0 to 360 degrees
    and the count below it (the driver truncates)."""
    return int((degrees % 360) * TURN // 360)


def angle_gap(a, b):
    """The difference of two angles in degrees, the short way round."""
    return abs((a - b + 180) % 360 - 180)


def pair(line):
    """The two counts of a line whose command or reply is "XXXXXXXX,XXXXXXXX"."""
    for field in line.replace("#", " ").split():
        field = field.lstrip("rse")
        if len(field) == 17 and field[8] == ",":
            return int(field[:8], 16), int(field[9:], 16)
    raise AssertionError("no counts in %r" % line)


def degrees_of(counts):
    """(RA hours, Dec degrees) of a pair of counts; Dec past half a turn is south."""
    ra, dec = counts
    dec_degrees = dec * 360 / TURN
    return ra * 24 / TURN, dec_degrees - 360 if dec_degrees >= 180 else dec_degrees


class DriverSession(unittest.TestCase):
    """A simulator with OPTIONS, and the driver connected to it through its own server."""

    OPTIONS = []

    def setUp(self):
        watchdog = Watchdog()
        self.addCleanup(watchdog.end)
        self.simulator = Simulator(watchdog, [SIMULATOR, "--type", "4"] + self.OPTIONS)
        self.addCleanup(self.simulator.stop)
        self.server = IndiServer(watchdog, "indi_celestron_gps", DEVICE)
        self.addCleanup(self.server.stop)
        self.addCleanup(self.dump)
        started = time.time()
        # No scan of the machine's other serial ports when the given one fails.
        self.server.set("DEVICE_AUTO_SEARCH.INDI_DISABLED=On",
                        "DEVICE_PORT.PORT=" + self.simulator.path, "CONNECTION.CONNECT=On")
        self.properties = self.server.wait_for(
            lambda p: p.get("CONNECTION.CONNECT") == "On" and "EQUATORIAL_EOD_COORD.RA" in p
            and p.get("TIME_UTC.UTC", "") not in ("", "0"), "connected")
        self.connect_seconds = time.time() - started

    def dump(self):
        """VERBOSE=1 prints the simulator's record and the server's log."""
        if os.environ.get("VERBOSE"):
            sys.stderr.write("\n--- simulator ---\n%s\n--- indiserver ---\n%s\n" % (
                "\n".join(self.simulator.record()), self.server.server_log()))

    def slew(self, ra_hours, dec_degrees):
        self.server.set("EQUATORIAL_EOD_COORD.RA;DEC=%.6f;%.6f" % (ra_hours, dec_degrees))

    def driver_place(self):
        values = self.server.get("EQUATORIAL_EOD_COORD.*")
        return float(values["EQUATORIAL_EOD_COORD.RA"]), float(values["EQUATORIAL_EOD_COORD.DEC"])

    def assert_every_command_answered(self):
        record = self.simulator.record()
        self.assertFalse([line for line in record if "unknown command" in line
                          or "(no reply)" in line or "incomplete" in line], record)
        # A command left without its reply costs the driver a 5-second wait.
        self.assertLess(self.connect_seconds, 15, record)


class CelestronDriverAgainstTheSimulator(DriverSession):
    # Santiago de Chile in summer: south and west, 4 hours behind GMT with daylight saving
    # on; the controller's clock 10 minutes fast. Each is a flag or a sign of its own on the
    # line. (The driver reads the longitude's degrees as a signed byte, so it cannot take a
    # site past 127 degrees east or west; the simulator sends them unsigned, as the
    # controllers do.)
    OPTIONS = ["--rate", "20", "--site=-33.45,-70.67", "--zone", "-4", "--dst",
               "--clock-offset", "600"]

    def test_connecting_every_command_gets_its_answer(self):
        record = self.simulator.record()
        first = [line.split()[0] for line in record[:14]]
        # The driver's own start: link check, version, model, the motors' versions, then
        # tracking, clock, site, place and alignment; nothing it sent went unknown or
        # unanswered.
        for command in ["Kx", "V", "m", "t", "h", "w", "e", "J"]:
            self.assertIn(command, first, record)
        self.assertEqual(record[0].split()[:2], ["Kx", "x#"], record)
        self.assert_every_command_answered()
        self.assertEqual(self.properties["Firmware Info.HC Version"], "4.21")
        self.assertEqual(self.properties["Firmware Info.Model"], "AVX")
        # It never writes the controller's clock or site.
        self.assertEqual(self.simulator.commands("H") + self.simulator.commands("W"), [])

    def test_the_driver_reads_the_clock_and_site_as_sent(self):
        latitude = float(self.properties["GEOGRAPHIC_COORD.LAT"])
        longitude = float(self.properties["GEOGRAPHIC_COORD.LONG"])
        self.assertAlmostEqual(latitude, -33.45, delta=1 / 3600)
        self.assertAlmostEqual(longitude, 360 - 70.67, delta=1 / 3600)  # INDI counts east
        # Hours ahead of GMT: the zone plus the daylight-saving hour.
        self.assertEqual(float(self.properties["TIME_UTC.OFFSET"]), -3.0)
        self.assertEqual(self.properties["DST_STATE.DST_ENABLED"], "On")
        utc = datetime.datetime.strptime(self.properties["TIME_UTC.UTC"], "%Y-%m-%dT%H:%M:%S")
        utc = utc.replace(tzinfo=datetime.timezone.utc).timestamp()
        self.assertAlmostEqual(utc, time.time() + 600, delta=self.connect_seconds + 5)

    def test_a_slew_of_date_ends_where_both_say(self):
        # A target of date in the south: the declination goes as the complement.
        ra, dec = 5.5877, -5.3911
        self.slew(ra, dec)
        wait_until(
            lambda: self.simulator.commands("L") and "not slewing" in self.simulator.commands(
                "L")[-1] and self.server.get("EQUATORIAL_EOD_COORD._STATE") == {
                    "EQUATORIAL_EOD_COORD._STATE": "Ok"}, "arrived", timeout=30)
        gotos = self.simulator.commands("r")
        self.assertEqual(len(gotos), 1, self.simulator.record())
        # The counts of the position of date itself: the driver sends what it is given as of
        # date (JNow), converted to counts, with no precession to J2000 on the way (27 years
        # of it move this RA by a third of a degree, about 4,000,000 counts). Counts worked out in exact
        # fractions: 83.8155 / 360 x 2^32 and (360 - 5.3911) / 360 x 2^32, rounded down.
        self.assertEqual(pair(gotos[0]), (driver_counts(ra * 15), driver_counts(dec)))
        self.assertEqual(pair(gotos[0]), (0x3B9A2568, 0xFC2A9487))
        # The simulator ends at the target, and the driver shows the same place.
        final = degrees_of(pair(self.simulator.commands("e")[-1]))
        self.assertLess(angle_gap(final[0] * 15, ra * 15), ARCSECOND)
        self.assertLess(abs(final[1] - dec), ARCSECOND)
        shown_ra, shown_dec = self.wait_driver_place(ra, dec)
        self.assertLess(angle_gap(shown_ra * 15, ra * 15), ARCSECOND)
        self.assertLess(abs(shown_dec - dec), ARCSECOND)

    def wait_driver_place(self, ra, dec, timeout=10):
        deadline = time.time() + timeout
        while True:
            place = self.driver_place()
            close = (angle_gap(place[0] * 15, ra * 15) < ARCSECOND
                     and abs(place[1] - dec) < ARCSECOND)
            if close or time.time() > deadline:
                return place
            time.sleep(0.3)

    def test_a_sync_moves_the_reported_place_and_an_abort_stops_the_slew(self):
        # Sync where the mount points (RA 0h, Dec +90 at the start) on a place 1 degree off.
        self.server.set("ON_COORD_SET.SYNC=On")
        self.slew(1.0, 89.0)
        wait_until(lambda: self.simulator.commands("s"), "synced")
        self.assertEqual(pair(self.simulator.commands("s")[-1]),
                         (driver_counts(15.0), driver_counts(89.0)))
        synced = self.wait_driver_place(1.0, 89.0)
        self.assertLess(angle_gap(synced[0] * 15, 15.0), ARCSECOND)
        self.assertLess(abs(synced[1] - 89.0), ARCSECOND)
        # A long slew, stopped half way: the driver sends M and the simulator stays short.
        self.server.set("ON_COORD_SET.TRACK=On")
        self.slew(13.0, -80.0)
        wait_until(lambda: self.simulator.commands("r"), "slewing")
        time.sleep(1)
        self.server.set("TELESCOPE_ABORT_MOTION.ABORT=On")
        wait_until(lambda: self.simulator.commands("M"), "stopped")
        time.sleep(2.5)  # the driver reads the place once a second
        record = self.simulator.record()
        after = [line for line in record[record.index(self.simulator.commands("M")[0]):]
                 if line[:1] == "e"]
        self.assertGreaterEqual(len(after), 2, record)
        # It stays where it stopped, far short of the target.
        self.assertEqual(pair(after[-1]), pair(after[-2]), record)
        self.assertGreater(abs(degrees_of(pair(after[-1]))[1] - -80.0), 10, record)


class NewerHandControl(DriverSession):
    """From version 5.28 the driver also asks the variant (v) and reads the clock with its
    zone in quarter hours (i)."""

    OPTIONS = ["--version-hc", "5.28", "--zone", "-4", "--dst", "--site=-33.45,-70.67"]

    def test_variant_and_quarter_hour_clock(self):
        record = self.simulator.record()
        first = [line.split()[0] for line in record[:14]]
        self.assertIn("v", first, record)
        self.assertIn("i", first, record)
        self.assert_every_command_answered()
        self.assertEqual(self.properties["Firmware Info.HC Version"], "5.28")
        self.assertEqual(float(self.properties["TIME_UTC.OFFSET"]), -3.0)


if __name__ == "__main__":
    unittest.main()
