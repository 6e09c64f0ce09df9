"""GO-TO through an INDI server on a real terminal: indiserver with INDI's telescope simulator on
a free port, its own socket path and a temporary HOME (it writes ~/.indi), stopped at the end
whatever happens. Where the simulator points, and the target it was given, are read with INDI's
own indi_getprop, not through the program."""
import ctypes
import math
import os
import re
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import time

from sky_chart_checks import follow_the_slew_on_the_chart
from tmux_harness import Pane, run_tests, site_folder

BINARY = sys.argv[1]
DEVICE = "Telescope Simulator"
LATITUDE = 40.0


def own_session_dying_with_us():
    """In the child before exec: a session of its own (so the group can be stopped), and a
    SIGTERM when this test process dies, however it dies (PR_SET_PDEATHSIG)."""
    os.setsid()
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def west_longitude_for_sidereal(hours):
    """Degrees west (-180 to 180) where the local sidereal time is now about `hours`, so that
    an object at that right ascension stands on the meridian during the test."""
    days = time.time() / 86400.0 - 10957.5  # since 2000-01-01 12:00 UTC
    gmst = (18.697374558 + 24.06570982441908 * days) % 24
    west = ((gmst - hours) * 15) % 360
    return west - 360 if west > 180 else west


class IndiServer:
    """indiserver and the simulator in a process group of their own."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="noctaris-e2e-indi-")
        self.port = free_port()
        self.log = open(os.path.join(self.home, "indiserver.log"), "wb")
        self.process = subprocess.Popen(
            ["indiserver", "-p", str(self.port), "-u", os.path.join(self.home, "socket"),
             "indi_simulator_telescope"],
            env=dict(os.environ, HOME=self.home), stdout=self.log, stderr=self.log,
            preexec_fn=own_session_dying_with_us)
        deadline = time.time() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                break
            except OSError:
                if time.time() > deadline:
                    self.stop()
                    raise AssertionError("indiserver did not start (is indi-bin installed?)")
                time.sleep(0.1)

    def getprop(self, prop):
        out = subprocess.run(["indi_getprop", "-h", "127.0.0.1", "-p", str(self.port), "-t", "3",
                              "%s.%s.*" % (DEVICE, prop)], capture_output=True, text=True).stdout
        values = {}
        for line in out.splitlines():
            name, _, value = line.partition("=")
            values[name.rsplit(".", 1)[-1]] = value
        return values

    def setprop(self, assignment):
        subprocess.run(["indi_setprop", "-h", "127.0.0.1", "-p", str(self.port), "-t", "3",
                        "%s.%s" % (DEVICE, assignment)], check=True)

    def wait_prop(self, prop, element, value, timeout=20):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if self.getprop(prop).get(element) == value:
                return
            time.sleep(0.3)
        raise AssertionError("%s.%s never became %s" % (prop, element, value))

    def prepare(self, west_longitude):
        """Connected, at the test's site (it starts at 0, 0), tracking on (the simulator lands
        off the target until tracking has been on once)."""
        self.setprop("CONNECTION.CONNECT=On")
        self.wait_prop("CONNECTION", "CONNECT", "On")
        self.setprop("GEOGRAPHIC_COORD.LAT;LONG;ELEV=%.6f;%.6f;100" %
                     (LATITUDE, (-west_longitude) % 360))
        self.setprop("TELESCOPE_TRACK_STATE.TRACK_ON=On")
        self.wait_prop("TELESCOPE_TRACK_STATE", "TRACK_ON", "On")

    def stop(self):
        for sig in (signal.SIGTERM, signal.SIGKILL):
            try:
                os.killpg(self.process.pid, sig)
            except ProcessLookupError:
                break
            try:
                self.process.wait(timeout=5)
                break
            except subprocess.TimeoutExpired:
                continue
        self.log.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.stop()


def separation_arcmin(ra1, dec1, ra2, dec2):
    r = math.pi / 180
    c = (math.sin(dec1 * r) * math.sin(dec2 * r) +
         math.cos(dec1 * r) * math.cos(dec2 * r) * math.cos((ra1 - ra2) * 15 * r))
    return math.acos(min(1.0, c)) / r * 60


def panel_position(pane):
    """R.A. (hours) and Dec. (degrees) of date as row 10 of the panel shows them."""
    row = pane.row(10)
    m = re.search(r"R\.A\. =\s*(\d+)h\s*([\d.]+)m\s+DEC =\s*(-?)\s*(\d+)\D+([\d.]+)'", row)
    assert m, row
    ra = int(m.group(1)) + float(m.group(2)) / 60
    dec = int(m.group(4)) + float(m.group(5)) / 60
    return ra, -dec if m.group(3) else dec


def indi_folder(west):
    return site_folder("indi", catalogue=True, latitude=LATITUDE * math.pi / 180,
                       longitude=west * math.pi / 180, scope_type=5, port=0)


def find(pane, name, shown):
    pane.keys("f")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type(name)
    pane.wait_for("OBJECT NAME = " + shown)
    pane.wait_for("EXIT PROGRAM")


def go_to(pane, server, name, shown):
    """Finds the object, presses G and checks that the simulator was given the panel's place
    of date (to its rounding: 0.1 minute of time, 0.1 minute of arc); the target."""
    find(pane, name, shown)
    ra_shown, dec_shown = panel_position(pane)
    pane.keys("g")
    screen = pane.wait_for("SLEWING TO OBJECT", timeout=15)
    assert pane.at(14, 10) == "SLEWING TO OBJECT", screen
    assert pane.at(19, 10) == "V SHOWS THE SKY CHART - ANY OTHER KEY STOPS THE SLEW", screen
    time.sleep(1)
    target = server.getprop("TARGET_EOD_COORD")
    ra_target, dec_target = float(target["RA"]), float(target["DEC"])
    assert abs(ra_target - ra_shown) * 60 <= 0.051, (name, ra_target, ra_shown)
    assert abs(dec_target - dec_shown) * 60 <= 0.051, (name, dec_target, dec_shown)
    return ra_target, dec_target


def simulator_place(server):
    place = server.getprop("EQUATORIAL_EOD_COORD")
    return float(place["RA"]), float(place["DEC"])


def test_goto_m42_and_a_star_by_the_pole_lands_within_an_arcminute_stops_and_syncs():
    # M42 on the meridian at 40 N stands 45 degrees high; Polaris is always up there.
    west = west_longitude_for_sidereal(5.6)
    with IndiServer() as server:
        server.prepare(west)
        log = os.path.join(server.home, "scope.log")
        with Pane(BINARY, folder=indi_folder(west),
                  args=["--indi", "127.0.0.1:%d" % server.port, "--scope-log", log]) as pane:
            pane.wait_for("EXIT PROGRAM")
            assert "SCOPE TYPE =  5" in pane.row(3), pane.screen()
            assert "USING COM" not in pane.row(4), pane.screen()  # no port on the network
            for name, shown in [("m42", "M42"), ("polaris", "POLARIS")]:
                ra_target, dec_target = go_to(pane, server, name, shown)
                screen = pane.wait_for("ARRIVED, ", timeout=90)
                arrived = re.match(r"ARRIVED, ([\d.]+)' FROM THE OBJECT$", pane.at(14, 10))
                assert arrived and float(arrived.group(1)) < 1.0, screen
                assert pane.at(16, 10).startswith("TELESCOPE  R.A. ="), screen
                assert pane.at(19, 10) == \
                    "CENTRE IT, THEN 'S' SYNCS ON IT - ANY OTHER KEY RETURNS", screen
                ra, dec = simulator_place(server)
                assert separation_arcmin(ra, dec, ra_target, dec_target) < 1.0, (name, ra, dec)
                if name == "polaris":
                    pane.keys("s")
                    screen = pane.wait_for("SYNCED", timeout=15)
                    assert pane.at(14, 10) == "SYNCED", screen
                    pane.wait_for("PRESS ANY KEY TO RETURN")
                pane.keys("x")
                pane.wait_for("EXIT PROGRAM")
            # The sync sent ON_COORD_SET = SYNC, then the object's coordinates, in the record.
            with open(log) as f:
                record = f.read()
            sync = record.find('INDI ->   <oneSwitch name="SYNC">On</oneSwitch>')
            assert sync >= 0, record[-2000:]
            assert 'name="EQUATORIAL_EOD_COORD"' in record[sync:], record[sync:sync + 2000]
            assert "INDI <- " in record
            # Back to M42: a key two seconds into the slew stops it, short of the object.
            ra_target, dec_target = go_to(pane, server, "m42", "M42")
            time.sleep(1)
            pane.keys("x")
            screen = pane.wait_for("SLEW STOPPED", timeout=15)
            assert pane.at(14, 10) == "SLEW STOPPED", screen
            pane.wait_for("PRESS ANY KEY TO RETURN")
            ra1, dec1 = simulator_place(server)
            time.sleep(1.5)
            ra2, dec2 = simulator_place(server)
            assert separation_arcmin(ra1, dec1, ra_target, dec_target) > 60, (ra1, dec1)
            assert separation_arcmin(ra1, dec1, ra2, dec2) < 1.0, (ra1, dec1, ra2, dec2)
            pane.keys("x")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0


def test_a_parked_mount_is_refused_and_left_parked():
    west = west_longitude_for_sidereal(5.6)
    with IndiServer() as server:
        server.prepare(west)
        server.setprop("TELESCOPE_PARK.PARK=On")
        server.wait_prop("TELESCOPE_PARK", "PARK", "On", timeout=60)
        with Pane(BINARY, folder=indi_folder(west),
                  args=["--indi=127.0.0.1:%d" % server.port,
                        "--indi-device", DEVICE]) as pane:
            pane.wait_for("EXIT PROGRAM")
            find(pane, "m42", "M42")
            pane.keys("g")
            screen = pane.wait_for("TELESCOPE IS PARKED", timeout=15)
            assert pane.at(15, 10) == "TELESCOPE IS PARKED - UNPARK IT FIRST", screen
            pane.wait_for("EXIT PROGRAM", timeout=15)
            assert server.getprop("TELESCOPE_PARK").get("PARK") == "On"
            pane.keys("x")
            assert pane.exit_status() == 0


def test_no_server_and_no_such_device_are_said_on_the_goto_screen():
    west = west_longitude_for_sidereal(5.6)
    closed = free_port()
    with Pane(BINARY, folder=indi_folder(west),
              env={"NOCTARIS_INDI": "127.0.0.1:%d" % closed}) as pane:
        pane.wait_for("EXIT PROGRAM")
        find(pane, "m42", "M42")
        pane.keys("g")
        text = "UNABLE TO REACH THE INDI SERVER 127.0.0.1:%d" % closed
        screen = pane.wait_for(text, timeout=10)
        assert pane.at(15, 10) == text, screen
        pane.wait_for("EXIT PROGRAM", timeout=15)
        pane.keys("x")
        assert pane.exit_status() == 0
    with IndiServer() as server:
        with Pane(BINARY, folder=indi_folder(west),
                  args=["--indi", "127.0.0.1:%d" % server.port],
                  env={"NOCTARIS_INDI_DEVICE": "EQMod Mount"}) as pane:
            pane.wait_for("EXIT PROGRAM")
            find(pane, "m42", "M42")
            pane.keys("g")
            screen = pane.wait_for("NO INDI DEVICE NAMED EQMod Mount", timeout=15)
            assert pane.at(15, 10) == "NO INDI DEVICE NAMED EQMod Mount", screen
            pane.wait_for("EXIT PROGRAM", timeout=15)


def test_the_sky_chart_follows_the_slew():
    west = west_longitude_for_sidereal(5.6)
    with IndiServer() as server:
        server.prepare(west)
        with Pane(BINARY, folder=indi_folder(west), env={"LANG": "C"},
                  args=["--indi", "127.0.0.1:%d" % server.port]) as pane:
            pane.wait_for("EXIT PROGRAM")
            find(pane, "m42", "M42")
            pane.keys("g")
            follow_the_slew_on_the_chart(pane)
            screen = pane.wait_for("ARRIVED, ", timeout=90)
            assert pane.at(14, 10).startswith("ARRIVED, "), screen
            pane.keys("x")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0


run_tests([test_goto_m42_and_a_star_by_the_pole_lands_within_an_arcminute_stops_and_syncs,
           test_the_sky_chart_follows_the_slew,
           test_a_parked_mount_is_refused_and_left_parked,
           test_no_server_and_no_such_device_are_said_on_the_goto_screen])
