"""GO-TO with scope type 4 on a real terminal, against the hand-controller simulator: the
commands it receives, the progress screen, arrival, a key that stops, "S" that syncs, and
each fault with its message within 4 s, nothing sent after it, the terminal left sane."""
import calendar
import math
import os
import struct
import subprocess
import sys
import tempfile
import threading
import time

from sky_chart_checks import follow_the_slew_on_the_chart
from tmux_harness import Pane, run_tests, site_folder

BINARY = sys.argv[1]
SIMULATOR = os.path.join(os.environ.get("NOCTARIS_SOURCE", "."), "tools", "telescope_simulator.py")
DEG = "\u00b0"
TURN = 2 ** 32

# The program's clock: 2000-01-01 00:45 UTC, a local sidereal time of about 0h 43m at
# 100 27.8' W, so M31 and stars at 0h and 23h 59.9m stand high from 40 N.
START = "2000-01-01 00:45:00"
START_UTC = calendar.timegm(time.strptime(START, "%Y-%m-%d %H:%M:%S"))
NORTH = {"latitude": 0.6981317, "longitude": 1.753404, "site": "40.0,-100.4633"}
# 33 24' S, 70 42' W (Santiago): Dec -89 stands above its horizon.
SOUTH = {"latitude": -0.5829400, "longitude": 1.2339477, "site": "-33.4,-70.7"}


def f32(x):
    """A value as the program stores it: single precision."""
    return struct.unpack("f", struct.pack("f", x))[0]


def held(value):
    """A value of hours or degrees as the program holds a position of date: single-precision
    decimal value, then whole part and single-precision minutes."""
    value = f32(value)
    whole = math.floor(value)
    return whole + f32((value - whole) * 60) / 60.0


def counts(ra_hours, ra_minutes, dec_degrees, dec_minutes, south=False):
    """The hand controller's counts of a typed position, worked out here: a fraction of 2^32,
    rounded, a south declination as the complement."""
    ra = round(held(ra_hours + f32(ra_minutes) / 60.0) / 24.0 * TURN) % TURN
    size = round(held(abs(dec_degrees) + f32(dec_minutes) / 60.0) / 360.0 * TURN) % TURN
    dec = (TURN - size) % TURN if south else size
    return "%08X,%08X" % (ra, dec)


class Simulator:
    """tools/telescope_simulator.py --type 4 with its options; its printed exchanges are
    collected as (time, line)."""

    def __init__(self, *options, clock=True):
        arguments = [sys.executable, SIMULATOR, "--type", "4"] + list(options)
        if clock:
            # The controller's clock agrees with the program's faked one.
            arguments.append("--clock-offset=%.1f" % (START_UTC - time.time()))
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().strip()
        assert first.startswith("NOCTARIS_COM1=/dev/"), first
        self.device = first.split("=", 1)[1]
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append((time.time(), line.rstrip("\n")))

    def commands(self):
        """The command of each exchange so far, as the simulator shows it."""
        with self.lock:
            return [line.split(" ", 1)[0] for _, line in self.lines
                    if not line.startswith("hung up")]

    def wait_for(self, prefix, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            with self.lock:
                for _, line in self.lines:
                    if line.startswith(prefix):
                        return line
            time.sleep(0.05)
        raise AssertionError("the simulator never saw %r: %r" % (prefix, self.lines))

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.thread.join(timeout=2)


def hand_control_pane(simulator, site=NORTH, catalogue=False, device=None, **extra):
    folder = site_folder("hc", catalogue=catalogue, scope_type=4, port=1,
                         latitude=site["latitude"], longitude=site["longitude"])
    return Pane(BINARY, folder=folder, faketime="@" + START,
                env={"TZ": "UTC", "NOCTARIS_COM1": device or simulator.device}, **extra)


def specify(pane, ra_hours, ra_minutes, dec_degrees, dec_minutes, epoch="2000"):
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
    answers = [ra_hours, ra_minutes, dec_degrees, dec_minutes, "target", epoch]
    prompts = ["ENTER MINUTES OF RIGHT ASCENSION", "ENTER DEGREES OF DECLINATION",
               "ENTER MINUTES OF DECLINATION", "ENTER NAME OF OBJECT",
               "ENTER EPOCH OF THESE COORDINATES (YEAR)", "EXIT PROGRAM"]
    for answer, prompt in zip(answers, prompts):
        pane.type(" " + answer if answer.startswith("-") else answer)
        pane.wait_for(prompt)


ARRIVAL_END = "' FROM THE OBJECT (OF DATE)"
KEYS_AND_SYNC = "ARROWS CENTRE IT, 1-9 RATE, 'S' SYNCS - ANY OTHER KEY RETURNS"


def arrive(pane, keys=KEYS_AND_SYNC, frame="(OF DATE)"):
    """Waits for the arrival and returns its distance in arcminutes."""
    end = "' FROM THE OBJECT " + frame
    screen = pane.wait_for("FROM THE OBJECT", timeout=30)
    state = pane.at(14, 10)
    assert state.startswith("ARRIVED, ") and state.endswith(end), screen
    assert pane.at(16, 10).endswith(" " + frame), screen
    assert pane.at(19, 10) == keys, screen
    return float(state[len("ARRIVED, "):-len(end)])


LINK_CHECK = ["Kx", "V", "h", "w", "J"]


def check_exchanges(commands, pair):
    """The link check, one precise GO-TO with the pair, then only polls of L and e, in turn."""
    assert commands[:6] == LINK_CHECK + ["r" + pair], commands
    polls = commands[6:]
    assert polls and len(polls) % 2 == 0, commands
    assert polls == ["L", "e"] * (len(polls) // 2), commands


# (RA h, RA m, Dec deg, Dec m, site): a star at 0h, one at 23h 59.9m, Dec -89 and +89.
TYPED = [
    (("0", "0", "30", "0"), NORTH, False),
    (("23", "59.9", "30", "0"), NORTH, False),
    (("12", "0", "89", "0"), NORTH, False),
    (("6", "0", "-89", "0"), SOUTH, True),
]


def test_typed_stars_get_their_counts_and_arrive():
    for answers, site, south in TYPED:
        simulator = Simulator("--rate", "60", "--site=" + site["site"])
        try:
            # The basic mode holds a position typed for 2000 as typed on 2000-01-01, so the
            # counts follow from the typed values alone.
            with hand_control_pane(simulator, site=site, args=["--ephemeris", "basic"]) as pane:
                pane.wait_for("EXIT PROGRAM")
                specify(pane, *answers)
                pane.keys("g")
                distance = arrive(pane)
                assert distance <= 1.0, (answers, pane.screen())
                # The controller's clock and site agree: no warning.
                assert pane.at(21, 10) == "", pane.screen()
                pane.keys("Escape")
                pane.wait_for("EXIT PROGRAM")
                expected = counts(int(answers[0]), float(answers[1]), int(answers[2]),
                                  float(answers[3]), south)
                check_exchanges(simulator.commands(), expected)
                pane.keys("x")
                assert pane.exit_status() == 0
        finally:
            simulator.close()


def test_m31_slews_with_the_progress_screen_then_syncs():
    simulator = Simulator("--rate", "8")
    try:
        with hand_control_pane(simulator, catalogue=True) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("f")
            pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
            pane.type("m31")
            pane.wait_for("OBJECT NAME = M31")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("g")
            screen = pane.wait_for("SLEWING TO OBJECT", timeout=5)
            assert pane.at(14, 10) == "SLEWING TO OBJECT", screen
            assert pane.at(19, 10) == "V SHOWS THE SKY CHART - ANY OTHER KEY STOPS THE SLEW", screen
            screen = pane.wait_for("DISTANCE TO GO", timeout=5)
            assert pane.at(16, 10).startswith("TELESCOPE  R.A. = "), screen
            assert " DEC = " in pane.at(16, 10), screen
            assert pane.at(17, 10).startswith("DISTANCE TO GO = "), screen
            assert pane.at(17, 10).endswith(DEG), screen
            clock_before = pane.at(5, 59)
            distance = arrive(pane)
            assert distance <= 1.0, pane.screen()
            assert pane.at(5, 59) != clock_before, "the clock stood still while slewing"
            # The telescope's place as the panel gives M31's, to the tenth of a minute.
            panel_ra = pane.at(10, 31, 28).split("R.A. =")[1].strip()
            assert pane.at(16, 10) == "TELESCOPE  R.A. = %9s   %s (OF DATE)" % (
                panel_ra, pane.at(10, 59)), pane.screen()
            go_to = simulator.commands()[5]
            pane.keys("S")
            pane.wait_for("SYNCED", timeout=5)
            assert pane.at(14, 10) == "SYNCED", pane.screen()
            line = simulator.wait_for("s")
            # The place of the moment of the key: M31's place of date seconds after the GO-TO,
            # within an arcsecond of it but not the same counts.
            sent = [int(part, 16) for part in line.split()[0][1:].split(",")]
            first = [int(part, 16) for part in go_to[1:].split(",")]
            for a, b in zip(sent, first):
                assert abs(a - b) < TURN / 360 / 3600, (go_to, line)
            # Polls about twice a second: no more than three in any second of the slew.
            with simulator.lock:
                times = [t for t, line in simulator.lines if line.startswith("L ")]
            assert len(times) >= 3, times
            for i in range(len(times) - 3):
                assert times[i + 3] - times[i] >= 1.0, times
            pane.keys("Enter")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0
    finally:
        simulator.close()


def test_a_key_stops_the_slew():
    simulator = Simulator("--rate", "1")
    try:
        with hand_control_pane(simulator) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "0", "40", "-20", "0")
            pane.keys("g")
            pane.wait_for("DISTANCE TO GO", timeout=5)
            pane.keys("q")
            pane.wait_for("SLEW STOPPED", timeout=5)
            # Then where it stopped, asked once the stop is confirmed.
            screen = pane.wait_for("PRESS ANY KEY TO RETURN", timeout=5)
            assert pane.at(14, 10) == "SLEW STOPPED", screen
            assert pane.at(19, 10) == "PRESS ANY KEY TO RETURN", screen
            assert pane.at(16, 10).startswith("TELESCOPE  R.A. = "), screen
            stop = simulator.wait_for("M ")
            # The simulator stopped where it said, and nothing more was sent.
            time.sleep(1.2)
            commands = simulator.commands()
            assert commands[-3:] == ["M", "L", "e"], commands
            with simulator.lock:
                last = simulator.lines[-1][1]
            assert "not slewing" in simulator.lines[-2][1], simulator.lines[-2:]
            assert stop.split("stop")[1].split("DEC")[0] == last.split("place")[1].split("DEC")[0]
            pane.keys("Enter")
            pane.wait_for("EXIT PROGRAM")
            assert simulator.commands() == commands
    finally:
        simulator.close()


def test_an_old_hand_control_cannot_sync():
    simulator = Simulator("--rate", "60", "--version-hc", "4.5")
    try:
        with hand_control_pane(simulator) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "1", "0", "40", "0")
            pane.keys("g")
            # "S" is not offered: it returns as any other key, and no sync is sent.
            arrive(pane, keys="ARROWS CENTRE IT, 1-9 RATE - ANY OTHER KEY RETURNS")
            pane.keys("s")
            pane.wait_for("EXIT PROGRAM")
            assert "s" not in simulator.commands()
            assert "v" in simulator.commands()  # asked whether it is a StarSense
    finally:
        simulator.close()


def test_the_daylight_saving_trap_is_named():
    simulator = Simulator("--rate", "60", "--dst")
    try:
        with hand_control_pane(simulator) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "1", "0", "40", "0")
            pane.keys("g")
            arrive(pane)
            assert pane.at(21, 10) == "HAND CONTROL: GMT+1 NOT GMT+0 - DST?", pane.screen()
            pane.keys("Escape")
            pane.wait_for("EXIT PROGRAM")
    finally:
        simulator.close()


# (simulator options, the message, what came of the one stop tried after it (row 15), the
# commands the simulator has seen by then). A fault before the slew stops nothing.
FAULTS = [
    (["--no-reply"], "NO ANSWER FROM THE TELESCOPE ON COM1 ({device})", "", ["Kx"]),
    (["--slow-reply", "5"], "NO ANSWER FROM THE TELESCOPE ON COM1 ({device})", "", ["Kx"]),
    (["--unaligned"], "TELESCOPE IS NOT ALIGNED - ALIGN IT WITH THE HAND CONTROL", "",
     LINK_CHECK),
    # Mid-slew: the stop the controller confirms, and the one that cannot be sent because the
    # line is gone.
    (["--garbage", "e"], "UNEXPECTED ANSWER FROM THE TELESCOPE", "SLEW STOPPED", None),
    (["--hang-up-after", "8"], "LOST THE TELESCOPE ON COM1",
     "STOP NOT SENT - THE TELESCOPE MAY STILL BE MOVING", None),
]


def test_each_fault_says_so_within_4_seconds_and_tries_one_stop_mid_slew():
    for options, message, stop, seen in FAULTS:
        simulator = Simulator("--rate", "1", *options)
        try:
            with hand_control_pane(simulator, record_stty=True) as pane:
                pane.wait_for("EXIT PROGRAM")
                specify(pane, "0", "40", "-20", "0")
                pane.keys("g")
                start = time.time()
                text = message.format(device=simulator.device)
                screen = pane.wait_for(text, timeout=6)
                assert time.time() - start < 4.0, (options, time.time() - start)
                assert pane.at(14, 10) == text, (options, screen)
                if stop:
                    screen = pane.wait_for(stop, timeout=5)
                    assert pane.at(15, 10) == stop, (options, screen)
                pane.wait_for("EXIT PROGRAM", timeout=12)
                time.sleep(0.3)
                commands = simulator.commands()
                if seen is not None:
                    assert commands == seen, (options, commands)
                if stop == "SLEW STOPPED":
                    assert commands[-1] == "M", (options, commands)
                # Nothing more after the fault and its stop.
                time.sleep(1.0)
                assert simulator.commands() == commands, (options, commands)
                pane.keys("x")
                assert pane.exit_status() == 0
                before, after = pane.stty()
                assert before == after, options
        finally:
            simulator.close()


def log_lines(path):
    with open(path) as f:
        return f.read().splitlines()


def log_seconds(line):
    """The time of a scope log line, seconds of its day."""
    clock = line.split(" ")[1]
    hours, minutes, seconds = clock.split(":")
    return int(hours) * 3600 + int(minutes) * 60 + float(seconds)


def test_a_key_during_a_stalled_reply_sends_the_stop_at_the_reply_limit():
    # The reply to the tenth command is held 8 s: the key pressed meanwhile shows STOPPING,
    # the stop goes out when that exchange gives up (3.5 s), and the screen says it got no
    # answer either; the key does not cut the message short.
    simulator = Simulator("--rate", "1", "--stall-after", "9", "--stall", "8")
    log = os.path.join(tempfile.mkdtemp(prefix="noctaris-e2e-hc-stall-"), "scope.log")
    try:
        with hand_control_pane(simulator, args=["--scope-log", log]) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "0", "40", "-20", "0")
            pane.keys("g")
            pane.wait_for("DISTANCE TO GO", timeout=5)
            time.sleep(1.1)
            pane.keys("q")
            pressed = time.time()
            pane.wait_for("STOPPING", timeout=1.5)
            screen = pane.wait_for("NO ANSWER - STOP SENT, CHECK THE TELESCOPE", timeout=10)
            assert pane.at(14, 10).startswith("NO ANSWER FROM THE TELESCOPE ON COM1"), screen
            assert pane.at(16, 10) == "THE TELESCOPE MAY STILL BE MOVING", screen
            shown = time.time()
            pane.wait_for("EXIT PROGRAM", timeout=10)
            assert time.time() - shown >= 4.0, "the key cut the message short"
            assert shown - pressed < 3.5 + 3.5 + 1.5, shown - pressed
        lines = log_lines(log)
        sent = [line for line in lines if " COM1 -> " in line]
        assert sent[-1].endswith("|M|"), sent[-3:]
        # The stop went out within the reply limit of the command that got no answer.
        assert log_seconds(sent[-1]) - log_seconds(sent[-2]) <= 3.5 + 0.5, sent[-2:]
    finally:
        simulator.close()


def test_a_stop_on_a_slow_controller_skips_the_polls_that_were_due():
    # Every reply after the GO-TO takes 3.4 s: STOPPING at the key, the stop as soon as the
    # exchange in progress ends, SLEW STOPPED once it is confirmed.
    simulator = Simulator("--rate", "1", "--slow-reply", "3.4", "--slow-after", "6")
    log = os.path.join(tempfile.mkdtemp(prefix="noctaris-e2e-hc-slow-"), "scope.log")
    try:
        with hand_control_pane(simulator, args=["--scope-log", log]) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "0", "40", "-20", "0")
            pane.keys("g")
            pane.wait_for("SLEWING TO OBJECT", timeout=8)
            time.sleep(1.0)
            pane.keys("q")
            pressed = time.time()
            pane.wait_for("STOPPING", timeout=1.5)
            assert "KEY STOPS THE SLEW" not in pane.screen()
            simulator.wait_for("M ", timeout=3.4 + 3.4 + 1)
            pane.wait_for("SLEW STOPPED", timeout=10)
            stopped = time.time() - pressed
            assert stopped < 3.4 + 3.4 + 1.5, stopped
            pane.wait_for("PRESS ANY KEY TO RETURN", timeout=10)
            pane.keys("Enter")
            pane.wait_for("EXIT PROGRAM")
        sent = [line for line in log_lines(log) if " COM1 -> " in line]
        stop = [i for i, line in enumerate(sent) if line.endswith("|M|")]
        assert len(stop) == 1, sent
        # At most the exchange in progress went before the stop: no poll that was due.
        before = sent[stop[0] - 1]
        assert log_seconds(sent[stop[0]]) - log_seconds(before) <= 3.4 + 0.5, sent
    finally:
        simulator.close()


def test_sigterm_mid_slew_sends_the_stop_before_the_terminal_is_restored():
    for signal_name, status in [("TERM", 143), ("HUP", 129), ("INT", 130)]:
        simulator = Simulator("--rate", "1")
        log = os.path.join(tempfile.mkdtemp(prefix="noctaris-e2e-hc-kill-"), "scope.log")
        try:
            with hand_control_pane(simulator, args=["--scope-log", log],
                                   record_stty=True) as pane:
                pane.wait_for("EXIT PROGRAM")
                specify(pane, "0", "40", "-20", "0")
                pane.keys("g")
                pane.wait_for("DISTANCE TO GO", timeout=5)
                subprocess.run(["kill", "-" + signal_name, str(pane.program_pid())], check=True)
                assert pane.exit_status() == status, signal_name
                before, after = pane.stty()
                assert before == after, signal_name
            simulator.wait_for("M ", timeout=3)
            assert simulator.commands()[-1] == "M", simulator.commands()
            sent = [line for line in log_lines(log) if " COM1 -> " in line]
            assert sent[-1].endswith(" COM1 -> 4D" + " " * 46 + "|M|"), sent[-2:]
        finally:
            simulator.close()


def test_a_long_device_path_is_cut_from_the_left():
    simulator = Simulator("--no-reply")
    folder = tempfile.mkdtemp(prefix="noctaris-e2e-hc-link-")
    link = os.path.join(folder, "serial-by-id-usb-Prolific_Technology_Inc._USB-Serial_Controller")
    os.symlink(simulator.device, link)
    try:
        with hand_control_pane(simulator, device=link) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "0", "40", "-20", "0")
            pane.keys("g")
            screen = pane.wait_for("NO ANSWER FROM THE TELESCOPE", timeout=6)
            row = pane.at(14, 10)
            assert len(row) == 71, (row, len(row))
            assert row.startswith("NO ANSWER FROM THE TELESCOPE ON COM1 (...")
            assert row.endswith("_USB-Serial_Controller)"), screen
    finally:
        simulator.close()


def test_a_port_that_cannot_be_opened_names_the_device_and_the_reason():
    folder = site_folder("hc", scope_type=4, port=1, latitude=NORTH["latitude"],
                         longitude=NORTH["longitude"])
    with Pane(BINARY, folder=folder, faketime="@" + START,
              env={"TZ": "UTC", "NOCTARIS_COM1": "/no/ttyUSB9"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        specify(pane, "0", "40", "-20", "0")
        pane.keys("g")
        screen = pane.wait_for("UNABLE TO OPEN COM", timeout=6)
        assert pane.at(15, 10) == "UNABLE TO OPEN COM 1", screen
        assert pane.at(16, 10) == ("/no/ttyUSB9: No such file or directory"
                                   " - see README, serial ports"), screen


def test_the_scope_log_records_both_directions():
    simulator = Simulator("--rate", "60")
    log = os.path.join(tempfile.mkdtemp(prefix="noctaris-e2e-hc-log-"), "scope.log")
    try:
        with hand_control_pane(simulator, args=["--scope-log", log]) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "1", "0", "40", "0")
            pane.keys("g")
            arrive(pane)
            pane.keys("Escape")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0
        with open(log) as f:
            lines = f.read().splitlines()
        assert lines[0].endswith(" COM1 -- open " + simulator.device), lines[0]
        assert lines[1].endswith(" COM1 -> 4B 78" + " " * 43 + "|Kx|"), lines[1]
        assert lines[2].endswith(" COM1 <- 78 23" + " " * 43 + "|x#|"), lines[2]
        assert lines[-1].endswith(" COM1 -- close"), lines[-1]
    finally:
        simulator.close()


def test_synscan_gets_j2000_and_starsense_syncs_from_1_18():
    # (simulator options, the frame, whether "S" is offered and sends s)
    cases = [(["--variant", "synscan"], "(J2000)", True),
             (["--variant", "starsense", "--version-hc", "1.18"], "(OF DATE)", True),
             (["--variant", "starsense", "--version-hc", "1.17"], "(OF DATE)", False)]
    for options, frame, syncs in cases:
        simulator = Simulator("--rate", "60", *options)
        try:
            with hand_control_pane(simulator, args=["--ephemeris", "basic"]) as pane:
                pane.wait_for("EXIT PROGRAM")
                specify(pane, "1", "0", "40", "0")
                pane.keys("g")
                keys = KEYS_AND_SYNC if syncs else \
                    "ARROWS CENTRE IT, 1-9 RATE - ANY OTHER KEY RETURNS"
                arrive(pane, keys=keys, frame=frame)
                pane.keys("s")
                if syncs:
                    pane.wait_for("SYNCED", timeout=5)
                    pane.keys("Enter")
                pane.wait_for("EXIT PROGRAM")
                commands = simulator.commands()
                assert ("s" + counts(1, 0, 40, 0) in commands) == syncs, (options, commands)
                if "synscan" in options:
                    # Six hex digits, taken; no v asked; the mean place of J2000 as typed.
                    assert simulator.wait_for("V ").split()[1] == "042705#"
                    assert "v" not in commands and "r" + counts(1, 0, 40, 0) in commands
        finally:
            simulator.close()


def test_centring_keys_send_the_motion_and_stop_within_a_second():
    simulator = Simulator("--rate", "60")
    log = os.path.join(tempfile.mkdtemp(prefix="noctaris-e2e-hc-centre-"), "scope.log")
    try:
        with hand_control_pane(simulator, args=["--scope-log", log]) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "1", "0", "40", "0")
            pane.keys("g")
            arrive(pane)
            first = time.time()
            while time.time() - first < 1.5:  # the right arrow held: west
                pane.keys("Right")
                time.sleep(0.1)
            last = time.time()
            pane.wait_for("MOVING WEST", timeout=2)
            time.sleep(1.5)
            assert pane.at(17, 10) == "RATE 3 OF 9 (CENTRING)", pane.screen()
            pane.keys("Escape")
            pane.wait_for("EXIT PROGRAM")
        with open(log) as f:
            sent = [line for line in f.read().splitlines() if " COM1 -> 50 02 10" in line]
        # P 2 RA-motor 36 (west) at rate 3, then rate 0: once each, however often the key came.
        assert [line.split("|")[0].split("-> ")[1].split()[:5] for line in sent] == [
            ["50", "02", "10", "24", "03"], ["50", "02", "10", "24", "00"]], sent
        moment = [calendar.timegm(time.strptime(line.split()[0] + " " + line.split()[1][:8],
                                                "%Y-%m-%d %H:%M:%S"))
                  + float("0" + line.split()[1][8:]) for line in sent]
        held = last - first
        assert held + 0.3 < moment[1] - moment[0] < held + 1.0 + 0.2, (held, moment)
    finally:
        simulator.close()


def test_the_sky_chart_follows_the_slew():
    simulator = Simulator("--rate", "3")
    try:
        folder = site_folder("hc", catalogue=True, scope_type=4, port=1,
                             latitude=NORTH["latitude"], longitude=NORTH["longitude"])
        with Pane(BINARY, folder=folder, faketime="@" + START,
                  env={"TZ": "UTC", "LANG": "C", "NOCTARIS_COM1": simulator.device}) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("f")
            pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
            pane.type("m31")
            pane.wait_for("OBJECT NAME = M31")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("g")
            follow_the_slew_on_the_chart(pane)
            assert arrive(pane) <= 1.0, pane.screen()
            pane.keys("x")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0
    finally:
        simulator.close()


run_tests([test_typed_stars_get_their_counts_and_arrive,
           test_synscan_gets_j2000_and_starsense_syncs_from_1_18,
           test_centring_keys_send_the_motion_and_stop_within_a_second,
           test_m31_slews_with_the_progress_screen_then_syncs,
           test_a_key_stops_the_slew,
           test_the_sky_chart_follows_the_slew,
           test_an_old_hand_control_cannot_sync,
           test_the_daylight_saving_trap_is_named,
           test_each_fault_says_so_within_4_seconds_and_tries_one_stop_mid_slew,
           test_a_key_during_a_stalled_reply_sends_the_stop_at_the_reply_limit,
           test_a_stop_on_a_slow_controller_skips_the_polls_that_were_due,
           test_sigterm_mid_slew_sends_the_stop_before_the_terminal_is_restored,
           test_a_long_device_path_is_cut_from_the_left,
           test_a_port_that_cannot_be_opened_names_the_device_and_the_reason,
           test_the_scope_log_records_both_directions])
