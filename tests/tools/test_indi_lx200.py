#!/usr/bin/env python3
"""INDI's LX200 drivers (indi_lx200basic, indi_lx200generic and indi_lx200_OnStep, from
Debian's indi-bin), clients of the LX200 command set that no one here wrote, against
tools/lx200_simulator.py: each connects, reads the mount's place, slews and aborts; the
generic driver syncs; OnStep's is reached over TCP as a mount on Wi-Fi is, and the
simulator answers as OnStep."""
import os
import sys
import time
import unittest

from indi_clients import IndiServer, Simulator, Watchdog, wait_until

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIMULATOR = os.path.join(SOURCE, "tools", "lx200_simulator.py")
ARCSECOND = 1 / 3600


def angle_gap(a, b):
    return abs((a - b + 180) % 360 - 180)


def field(line, index=0):
    return line.split()[index]


class LX200Session(unittest.TestCase):
    """The simulator with OPTIONS and a driver connected to it through its own server."""

    DRIVER = DEVICE = None
    OPTIONS = []
    TCP = False

    def setUp(self):
        watchdog = Watchdog()
        self.addCleanup(watchdog.end)
        options = list(self.OPTIONS) + (["--tcp", "0"] if self.TCP else [])
        self.simulator = Simulator(watchdog, [SIMULATOR] + options)
        self.addCleanup(self.simulator.stop)
        self.server = IndiServer(watchdog, self.DRIVER, self.DEVICE)
        self.addCleanup(self.server.stop)
        self.addCleanup(self.dump)
        if self.TCP:
            host, port = self.simulator.path.split(":")
            self.server.set("CONNECTION_MODE.CONNECTION_TCP=On",
                            "DEVICE_ADDRESS.ADDRESS;PORT=%s;%s" % (host, port),
                            "CONNECTION.CONNECT=On")
        else:
            self.server.set("DEVICE_AUTO_SEARCH.INDI_DISABLED=On",
                            "DEVICE_PORT.PORT=" + self.simulator.path, "CONNECTION.CONNECT=On")
        self.server.wait_for(lambda p: p.get("CONNECTION.CONNECT") == "On"
                             and p.get("EQUATORIAL_EOD_COORD.DEC", "0") != "0", "connected")

    def dump(self):
        if os.environ.get("VERBOSE"):
            sys.stderr.write("\n--- simulator ---\n%s\n--- indiserver ---\n%s\n" % (
                "\n".join(self.simulator.record()), self.server.server_log()))

    def commands(self, name):
        return [line for line in self.simulator.record() if field(line).startswith(name)]

    def driver_place(self):
        values = self.server.wait_for(lambda p: "EQUATORIAL_EOD_COORD.DEC" in p, "a place",
                                      timeout=10)
        return float(values["EQUATORIAL_EOD_COORD.RA"]), float(values["EQUATORIAL_EOD_COORD.DEC"])

    def slew(self, ra_hours, dec_degrees):
        self.server.set("EQUATORIAL_EOD_COORD.RA;DEC=%.6f;%.6f" % (ra_hours, dec_degrees))

    def check_connected_in_high_precision(self):
        # Low at the start: the driver reads ":GR#", toggles with ":U#" and reads it again.
        record = [line for line in self.simulator.record() if field(line) in (":GR#", ":U#")]
        toggle = record.index(":U#                 (no reply)          precision high")
        self.assertEqual({len(field(line, 1)) for line in record[:toggle]}, {len("00:00.0#")})
        self.assertEqual(len(self.commands(":U#")), 1, record)
        self.assertEqual({len(field(line, 1)) for line in record[toggle + 1:]},
                         {len("00:00:00#")})
        place = self.driver_place()
        self.assertLess(abs(place[1] - 90), ARCSECOND)

    def check_goto_and_abort(self):
        # Orion's sword, then a long slew stopped half way.
        self.slew(5.588, -5.391)
        wait_until(lambda: self.commands(":MS#"), "GO-TO sent", timeout=15)
        self.assertEqual([field(line) for line in self.commands(":S")[-2:]],
                         [":Sr05:35:17#", ":Sd-05*23:28#"])
        self.assertEqual(field(self.commands(":MS#")[-1], 1), "0")
        wait_until(lambda: angle_gap(self.driver_place()[0] * 15, 5.588 * 15) < 10 * ARCSECOND
                   and abs(self.driver_place()[1] + 5.391) < 10 * ARCSECOND, "arrived", 30)
        self.slew(17.0, -60.0)
        wait_until(lambda: len(self.commands(":MS#")) == 2, "second GO-TO", timeout=15)
        time.sleep(1.5)
        self.server.set("TELESCOPE_ABORT_MOTION.ABORT=On")
        wait_until(lambda: self.commands(":Q#"), "stopped", timeout=15)
        time.sleep(1.5)
        stopped = self.driver_place()
        time.sleep(1.5)
        self.assertEqual(self.driver_place(), stopped)
        # Half of the way in RA (171 degrees at 20 a second) is still to go.
        self.assertGreater(angle_gap(stopped[0] * 15, 17.0 * 15), 30, self.simulator.record())


class BasicDriver(LX200Session):
    DRIVER, DEVICE = "indi_lx200basic", "LX200 Basic"
    OPTIONS = ["--rate", "20"]

    def test_connect_goto_and_abort(self):
        self.check_connected_in_high_precision()
        self.check_goto_and_abort()


class GenericDriver(LX200Session):
    DRIVER, DEVICE = "indi_lx200generic", "Standard LX200"
    OPTIONS = ["--rate", "20", "--site=-33.45,-70.67", "--zone", "-4"]

    def test_connect_site_and_clock(self):
        self.check_connected_in_high_precision()
        values = self.server.get("GEOGRAPHIC_COORD.*")
        self.assertAlmostEqual(float(values["GEOGRAPHIC_COORD.LAT"]), -33.45, delta=1 / 60)
        # East positive, as INDI counts, either from 0 to 360 or from -180 to 180.
        self.assertLess(angle_gap(float(values["GEOGRAPHIC_COORD.LONG"]), -70.67), 1 / 60)
        for command in (":Gt#", ":Gg#", ":GG#", ":GL#", ":GC#"):
            self.assertTrue(self.commands(command), command)
        self.assertEqual(field(self.commands(":GG#")[-1], 1), "+04#")

    def test_goto_abort_and_sync(self):
        self.check_goto_and_abort()
        self.server.set("ON_COORD_SET.SYNC=On")
        self.slew(6.0, 10.0)
        wait_until(lambda: self.commands(":CM#"), "synced", timeout=15)
        wait_until(lambda: angle_gap(self.driver_place()[0] * 15, 90.0) < ARCSECOND
                   and abs(self.driver_place()[1] - 10.0) < ARCSECOND, "place after sync")


class OnStepDriverOverTcp(LX200Session):
    DRIVER, DEVICE = "indi_lx200_OnStep", "LX200 OnStep"
    OPTIONS = ["--rate", "20", "--dialect", "onstep"]
    TCP = True

    def test_connect_goto_and_abort(self):
        self.assertEqual(field(self.commands(":GVP#")[0], 1), "On-Step#")
        self.check_connected_in_high_precision()
        self.check_goto_and_abort()


if __name__ == "__main__":
    unittest.main()
