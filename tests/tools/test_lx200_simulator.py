#!/usr/bin/env python3
"""tools/lx200_simulator.py on its pseudo-terminal and over TCP: both precisions and the
toggle, a slew that moves and arrives, stop and sync, the centring motions, Meade's and
OnStep's GO-TO refusals, its site and clock, and each way of misbehaving it offers."""
import os
import select
import socket
import subprocess
import sys
import threading
import time
import tty
import unittest

SOURCE = os.environ.get("NOCTARIS_SOURCE",
                        os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SIMULATOR = os.path.join(SOURCE, "tools", "lx200_simulator.py")


class Mount:
    """The simulator with some options, and our end of its pty or its TCP connection."""

    def __init__(self, *options, tcp=False):
        command = [sys.executable, SIMULATOR] + list(options) + (["--tcp", "0"] if tcp else [])
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().strip()
        name, _, where = first.partition("=")
        if tcp:
            assert name == "NOCTARIS_LX200", first
            host, port = where.split(":")
            self.sock = socket.create_connection((host, int(port)), timeout=5)
            self.fd = self.sock.fileno()
        else:
            assert name == "NOCTARIS_COM1" and where.startswith("/dev/"), first
            self.sock = None
            self.fd = os.open(where, os.O_RDWR | os.O_NOCTTY)
            tty.setraw(self.fd)
        self.lines = []
        self.thread = threading.Thread(target=self._collect, daemon=True)
        self.thread.start()

    def _collect(self):
        for line in self.process.stdout:
            self.lines.append(line.rstrip("\n"))

    def ask(self, command, timeout=1.0, until=b"#"):
        """Sends a command; returns what came back up to `until` or by the timeout."""
        os.write(self.fd, command)
        reply = b""
        deadline = time.time() + timeout
        while time.time() < deadline and not (until and reply.endswith(until)):
            ready, _, _ = select.select([self.fd], [], [], max(0.0, deadline - time.time()))
            if ready:
                data = os.read(self.fd, 64)
                if not data:
                    break
                reply += data
        return reply

    def place(self):
        return self.ask(b":GR#") + self.ask(b":GD#")

    def close(self):
        if self.sock:
            self.sock.close()
        else:
            os.close(self.fd)
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=10)
        self.thread.join(timeout=5)
        self.process.stdout.close()


class SimulatorTest(unittest.TestCase):
    def start(self, *options, tcp=False):
        mount = Mount(*options, tcp=tcp)
        self.addCleanup(mount.close)
        return mount

    def test_both_precisions_and_the_toggle_over_pty_and_tcp(self):
        for tcp in (False, True):
            with self.subTest(tcp=tcp):
                mount = self.start(tcp=tcp)
                self.assertEqual(mount.ask(b":GVP#"), b"LX200 Classic#")
                self.assertEqual(mount.place(), b"00:00.0#+90*00#")
                self.assertEqual(mount.ask(b":U#", timeout=0.3), b"")
                self.assertEqual(mount.place(), b"00:00:00#+90*00:00#")
                self.assertEqual(mount.ask(b"\x06", until=b"P"), b"P")
        high = self.start("--precision", "high", "--no-toggle")
        mount_place = high.place()
        high.ask(b":U#", timeout=0.3)
        self.assertEqual(high.place(), mount_place)

    def test_goto_moves_arrives_and_stops(self):
        mount = self.start("--precision", "high", "--rate", "30", tcp=True)
        self.assertEqual(mount.ask(b":Sr05:35:17#", until=b"1"), b"1")
        self.assertEqual(mount.ask(b":Sd -05*23:28#", until=b"1"), b"1")  # a space allowed
        self.assertEqual(mount.ask(b":Sr24:00:00#", until=b"0"), b"0")
        self.assertEqual(mount.ask(b":MS#", until=b"0"), b"0")
        time.sleep(0.5)
        moving = mount.place()
        self.assertNotIn(moving, (b"00:00:00#+90*00:00#", b"05:35:17#-05*23:28#"))
        deadline = time.time() + 10
        while mount.place() != b"05:35:17#-05*23:28#":
            self.assertLess(time.time(), deadline)
            time.sleep(0.1)
        # A long slew stopped by :Q# stays where it stopped.
        mount.ask(b":Sr17:00:00#", until=b"1")
        mount.ask(b":Sd-60*00:00#", until=b"1")
        mount.ask(b":MS#", until=b"0")
        time.sleep(1)
        mount.ask(b":Q#", timeout=0.2)
        stopped = mount.place()
        time.sleep(0.5)
        self.assertEqual(mount.place(), stopped)
        self.assertNotEqual(stopped, b"17:00:00#-60*00:00#")

    def test_sync_moves_the_place_and_answers_as_each_dialect(self):
        for dialect, reply in (("meade", b"M31 EX GAL MAG 3.5 SZ178.0'#"), ("onstep", b"N/A#")):
            with self.subTest(dialect=dialect):
                mount = self.start("--precision", "high", "--dialect", dialect)
                mount.ask(b":Sr06:00:00#", until=b"1")
                mount.ask(b":Sd+89*00:00#", until=b"1")
                self.assertEqual(mount.ask(b":CM#"), reply)
                self.assertEqual(mount.place(), b"06:00:00#+89*00:00#")

    def test_centring_motions_at_their_rates(self):
        mount = self.start("--precision", "high")
        mount.ask(b":Sr06:00:00#", until=b"1")
        mount.ask(b":Sd+10*00:00#", until=b"1")
        mount.ask(b":CM#")
        mount.ask(b":RM#", timeout=0.1)  # finding: half a degree a second
        mount.ask(b":Ms#", timeout=0.1)
        time.sleep(1.0)
        mount.ask(b":Qs#", timeout=0.1)
        dec = mount.ask(b":GD#")
        degrees = int(dec[1:3]) + int(dec[4:6]) / 60 + int(dec[7:9]) / 3600
        self.assertAlmostEqual(degrees, 9.5, delta=0.1)
        time.sleep(0.3)
        self.assertEqual(mount.ask(b":GD#"), dec)
        self.assertTrue(any("move s at finding" in line for line in mount.lines), mount.lines)

    def test_goto_refusals_meade_with_text_onstep_bare(self):
        meade = self.start("--refuse", "1")
        self.assertEqual(meade.ask(b":MS#"), b"1Object Below Horizon #")
        onstep = self.start("--refuse", "4", "--dialect", "onstep")
        # A bare digit and nothing after it.
        self.assertEqual(onstep.ask(b":MS#", timeout=0.5, until=None), b"4")

    def test_site_and_clock(self):
        mount = self.start("--site=-33.45,-70.67", "--zone", "-4", "--clock-offset", "3600")
        self.assertEqual(mount.ask(b":Gt#"), b"-33*27#")
        self.assertEqual(mount.ask(b":Gg#"), b"+070*40#")  # west positive
        self.assertEqual(mount.ask(b":GG#"), b"+04#")  # added to local time gives UTC
        local = mount.ask(b":GL#")
        date = mount.ask(b":GC#")
        shown = time.strptime(date.decode()[:-1] + " " + local.decode()[:-1], "%m/%d/%y %H:%M:%S")
        utc = time.mktime(shown) - time.mktime(time.gmtime(0)) + 4 * 3600
        self.assertLess(abs(utc - (time.time() + 3600)), 3)

    def test_misbehaving_on_request(self):
        silent = self.start("--no-reply")
        self.assertEqual(silent.ask(b":GR#"), b"")
        slow = self.start("--slow-reply", "1.5")
        self.assertEqual(slow.ask(b":GR#", timeout=1.0), b"")
        garbage = self.start("--garbage", "GR")
        self.assertEqual(garbage.ask(b":GD#"), b"+90*00#")
        self.assertEqual(garbage.ask(b":GR#"), b"GARBAGE!GARBAGE!GARBAGE#")
        for tcp in (False, True):
            with self.subTest(hang_up_tcp=tcp):
                mount = self.start("--hang-up-after", "2", tcp=tcp)
                self.assertEqual(mount.ask(b":GVP#"), b"LX200 Classic#")
                self.assertEqual(mount.ask(b":GR#"), b"00:00.0#")
                self.assertEqual(mount.process.wait(timeout=5), 0)
                mount.thread.join(timeout=5)
                self.assertEqual(mount.lines[-1], "hung up after 2 commands")


if __name__ == "__main__":
    unittest.main()
