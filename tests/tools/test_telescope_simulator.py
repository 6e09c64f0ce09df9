#!/usr/bin/env python3
"""tools/telescope_simulator.py --type 4 on its pseudo-terminal: the replies of a hand
controller, a slew that moves and arrives, stop, sync, its clock and site, and each way of
misbehaving it offers."""
import datetime
import os
import select
import subprocess
import sys
import threading
import time
import tty
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIMULATOR = os.path.join(SOURCE, "tools", "telescope_simulator.py")


def counts(degrees):
    """Degrees as counts of 2^32 a turn, a south angle as the complement, in integers only:
    a different route from the simulator's own floating-point one. Degrees are given in
    thousandths (an int) so the sum stays exact."""
    millidegrees = degrees % 360000
    return (millidegrees * 2 ** 32 * 2 + 360000) // (360000 * 2) % 2 ** 32


def position(ra_millidegrees, dec_millidegrees):
    return b"%08X,%08X" % (counts(ra_millidegrees), counts(dec_millidegrees))


class Controller:
    """The simulator with some options, and our end of its line."""

    def __init__(self, *options):
        self.process = subprocess.Popen([sys.executable, SIMULATOR, "--type", "4"]
                                        + list(options), stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().strip()
        assert first.startswith("NOCTARIS_COM1=/dev/"), first
        self.fd = os.open(first.split("=", 1)[1], os.O_RDWR | os.O_NOCTTY)
        tty.setraw(self.fd)
        self.lines = []
        self.thread = threading.Thread(target=self._collect, daemon=True)
        self.thread.start()

    def _collect(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))

    def ask(self, command, length=None, timeout=1.5):
        """Sends a command; returns what came back: `length` bytes, or up to the first "#",
        or whatever arrived by the timeout."""
        os.write(self.fd, command)
        return self.read(length, timeout)

    def read(self, length=None, timeout=1.5):
        reply = b""
        deadline = time.time() + timeout
        while time.time() < deadline:
            if (length is None and reply.endswith(b"#")) or (length and len(reply) >= length):
                break
            ready, _, _ = select.select([self.fd], [], [], max(0.0, deadline - time.time()))
            if ready:
                reply += os.read(self.fd, 64)
        return reply

    def place(self):
        reply = self.ask(b"e")
        assert len(reply) == 18 and reply.endswith(b"#"), reply
        return reply[:-1]

    def wait_arrival(self, timeout=10):
        deadline = time.time() + timeout
        while self.ask(b"L") != b"0#":
            assert time.time() < deadline, "still slewing"
            time.sleep(0.05)

    def close(self):
        os.close(self.fd)
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=10)
        self.thread.join(timeout=5)
        self.process.stdout.close()


def ra_of(place):
    return int(place[:8], 16) * 360 / 2 ** 32


class SimulatorTest(unittest.TestCase):
    def start(self, *options):
        controller = Controller(*options)
        self.addCleanup(controller.close)
        return controller

    def test_replies_of_a_hand_controller(self):
        cases = [
            ((), b"Kx", b"x#"), ((), b"Ka", b"a#"),
            ((), b"V", b"\x04\x15#"), (("--version-hc", "4.09"), b"V", b"\x04\x09#"),
            # The kinds of hand controller: SynScan's version is six hex digits and it has
            # no v; StarSense's v is 0x13.
            (("--variant", "synscan"), b"V", b"042705#"),
            (("--variant", "synscan", "--version-hc", "4.38"), b"V", b"042605#"),
            (("--variant", "synscan"), b"v", b"#"),
            (("--variant", "starsense"), b"V", b"\x01\x13#"),
            (("--variant", "starsense"), b"v", b"\x13#"),
            ((), b"J", b"\x01#"), (("--unaligned",), b"J", b"\x00#"),
            (("--aligned-as-text",), b"J", b"1#"),
            (("--unaligned", "--aligned-as-text"), b"J", b"0#"),
            ((), b"L", b"0#"), ((), b"M", b"#"), ((), b"e", position(0, 90000) + b"#"),
            ((), b"m", b"\x14#"), ((), b"v", b"\x11#"), ((), b"t", b"\x02#"),
            # Pass-through: the RA motor's version; any other message its length in zeros.
            ((), b"P\x01\x10\xfe\x00\x00\x00\x02", b"\x07\x0b#"),
            ((), b"P\x01\x11\x47\x00\x00\x00\x01", b"\x00#"),
            # Unknown commands, one letter or a burst, as a controller: "#".
            ((), b"Q", b"#"), ((), b"?", b"#"), ((), b"\x00\x01", b"#"),
        ]
        started = {}
        for options, command, reply in cases:
            with self.subTest(options=options, command=command):
                if options not in started:
                    started[options] = self.start(*options)
                self.assertEqual(started[options].ask(command, timeout=1.0), reply)
        # And each exchange is printed: the command, the reply and what it means.
        time.sleep(0.2)
        lines = started[()].lines
        self.assertTrue(lines[0].startswith("Kx") and "x#" in lines[0]
                        and lines[0].endswith("link check"), lines)
        self.assertTrue(any(line.startswith("Q ") and line.endswith("unknown command")
                            for line in lines), lines)

    def test_clock_and_site_as_set(self):
        # 33d 27' 00" S, 70d 40' 12" W; zone -4 with daylight saving; an hour fast.
        controller = self.start("--site=-33.45,-70.67", "--zone", "-4", "--dst",
                                "--clock-offset", "3600")
        self.assertEqual(controller.ask(b"w", 9), bytes([33, 27, 0, 1, 70, 40, 12, 1]) + b"#")
        before = time.time()
        reply = controller.ask(b"h", 9)
        self.assertEqual(len(reply), 9, reply)
        self.assertEqual(reply[6:], bytes([256 - 4, 1]) + b"#")
        # Its local time, less the zone and the daylight-saving hour, is UTC an hour ahead.
        hour, minute, second, month, day, year = reply[:6]
        local = datetime.datetime(2000 + year, month, day, hour, minute, second,
                                  tzinfo=datetime.timezone.utc)
        utc = local.timestamp() + 3 * 3600
        self.assertLess(abs(utc - (before + 3600)), 2.5)
        # i: the same clock, the zone in quarter hours.
        self.assertEqual(controller.ask(b"i", 9)[6:], bytes([256 - 16, 1]) + b"#")

    def test_a_goto_moves_and_arrives_exactly(self):
        controller = self.start("--rate", "60")
        # RA 10h (150 degrees), Dec -30: from the pole, 120 degrees of Dec at 60 a second.
        target = position(150000, -30000)
        self.assertEqual(target, b"6AAAAAAB,EAAAAAAB")  # worked out by hand
        started = time.time()
        self.assertEqual(controller.ask(b"r" + target), b"#")
        self.assertEqual(controller.ask(b"L"), b"1#")
        time.sleep(0.5)
        moving = controller.place()
        self.assertNotIn(moving, (target, position(0, 90000)))
        controller.wait_arrival()
        self.assertGreater(time.time() - started, 1.5)
        self.assertEqual(controller.place(), target)
        # The short way round: from 350 to 10 degrees it passes 0h, never 12h.
        controller.ask(b"r" + position(350000, 0))
        controller.wait_arrival()
        controller.ask(b"r" + position(10000, 0))
        while controller.ask(b"L") == b"1#":
            ra = ra_of(controller.place())
            self.assertTrue(ra >= 349.99 or ra <= 10.01, ra)
        self.assertEqual(controller.place(), position(10000, 0))
        self.assertTrue(any("GO-TO  RA 10h 00.0m  DEC -30d 00.0'" in line
                            for line in controller.lines), controller.lines)

    def test_m_stops_the_slew_where_it_is(self):
        controller = self.start("--rate", "20")
        target = position(180000, -80000)
        controller.ask(b"r" + target)
        time.sleep(0.5)
        self.assertEqual(controller.ask(b"M"), b"#")
        self.assertEqual(controller.ask(b"L"), b"0#")
        stopped = controller.place()
        time.sleep(0.5)
        self.assertEqual(controller.place(), stopped)
        self.assertNotEqual(stopped, target)

    def test_s_syncs_with_an_offset_from_then_on(self):
        controller = self.start("--rate", "60")
        # The mount points at the pole; the user says it is 1 degree off, at RA 1h.
        self.assertEqual(controller.ask(b"s" + position(15000, 89000)), b"#")
        self.assertEqual(controller.place(), position(15000, 89000))
        target = position(30000, 80000)
        controller.ask(b"r" + target)
        controller.wait_arrival()
        self.assertEqual(controller.place(), target)

    def test_ignore_goto_answers_and_stays(self):
        controller = self.start("--ignore-goto")
        self.assertEqual(controller.ask(b"r" + position(150000, 10000)), b"#")
        self.assertEqual(controller.ask(b"L"), b"0#")
        self.assertEqual(controller.place(), position(0, 90000))

    def test_misbehaving_on_request(self):
        silent = self.start("--no-reply")
        self.assertEqual(silent.ask(b"Kx", timeout=1.0), b"")
        slow = self.start("--slow-reply", "1.5")
        self.assertEqual(slow.ask(b"Kx", timeout=1.0), b"")
        self.assertEqual(slow.read(timeout=1.5), b"x#")
        garbage = self.start("--garbage")
        self.assertEqual(garbage.ask(b"Kx"), b"GARBAGE!GARBAGE!GARBAGE#")
        only_e = self.start("--garbage", "e")
        self.assertEqual(only_e.ask(b"Kx"), b"x#")
        self.assertEqual(only_e.ask(b"e"), b"GARBAGE!GARBAGE!GARBAGE#")

    def test_hang_up_after_n_commands(self):
        controller = self.start("--hang-up-after", "2")
        self.assertEqual(controller.ask(b"Kx"), b"x#")
        self.assertEqual(controller.ask(b"V"), b"\x04\x15#")
        self.assertEqual(controller.process.wait(timeout=5), 0)
        controller.thread.join(timeout=5)
        # The far end is gone: reads on the line fail or see its end.
        try:
            self.assertEqual(os.read(controller.fd, 16), b"")
        except OSError:
            pass
        self.assertEqual(controller.lines[-1], "hung up after 2 commands")

    def test_bad_options_are_refused(self):
        for options in (["--version-hc", "4"], ["--site", "95,0"], ["--rate", "0"]):
            with self.subTest(options=options):
                result = subprocess.run([sys.executable, SIMULATOR, "--type", "4"] + options,
                                        capture_output=True, text=True, timeout=30)
                self.assertEqual(result.returncode, 2, result.stderr)


if __name__ == "__main__":
    unittest.main()
