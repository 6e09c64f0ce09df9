"""GO-TO with scope type 6 on a real terminal, against tools/lx200_simulator.py over TCP (a
mount on Wi-Fi, --lx200) and over a pty: chosen in the dialog, the commands in both
precisions, the progress screen to arrival, the centring keys and the sync, a key that
stops, and each fault and refusal with its words and nothing sent after it."""
import math
import os
import subprocess
import sys
import threading
import time

from tmux_harness import Pane, run_tests, site_folder

BINARY = sys.argv[1]
SIMULATOR = os.path.join(os.environ.get("NOCTARIS_SOURCE", "."), "tools", "lx200_simulator.py")
# 40 N, 100 27.8' W: the simulator's default site.
LATITUDE, LONGITUDE = 0.6981317, 1.753404
DEG = "\u00b0"


class Simulator:
    """The LX200 simulator with its options, on a pty or on TCP; its printed exchanges are
    collected as (time, line)."""

    def __init__(self, *options, tcp=False):
        arguments = [sys.executable, SIMULATOR] + list(options) + (["--tcp", "0"] if tcp else [])
        self.process = subprocess.Popen(arguments, stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().strip()
        name, _, self.where = first.partition("=")
        assert name in ("NOCTARIS_COM1", "NOCTARIS_LX200"), first
        self.tcp = tcp
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append((time.time(), line.rstrip("\n")))

    def commands(self):
        with self.lock:
            return [line.split(" ", 1)[0] for _, line in self.lines if line.startswith(":")]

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


def lx200_pane(simulator, scope_type=6, log=None):
    folder = site_folder("lx200", scope_type=scope_type, port=1, latitude=LATITUDE,
                         longitude=LONGITUDE)
    args = ["--lx200", simulator.where] if simulator.tcp else []
    if log:
        args += ["--scope-log", log]
    env = {} if simulator.tcp else {"NOCTARIS_COM1": simulator.where}
    return Pane(BINARY, folder=folder, env=env, args=args)


def local_sidereal_hours():
    """Now, at the site: so that a target typed at this right ascension stands high."""
    days = time.time() / 86400 + 2440587.5 - 2451545.0
    return ((280.46061837 + 360.98564736629 * days - 100.4633) % 360) / 15


def specify_high_target(pane, dec="45"):
    """A star typed near the meridian at Dec 45 (epoch 2000; the basic mode's place of date)."""
    hours = local_sidereal_hours()
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
    answers = [str(int(hours)), "%.1f" % ((hours % 1) * 60 // 1), dec, "0", "target", "2000"]
    prompts = ["ENTER MINUTES OF RIGHT ASCENSION", "ENTER DEGREES OF DECLINATION",
               "ENTER MINUTES OF DECLINATION", "ENTER NAME OF OBJECT",
               "ENTER EPOCH OF THESE COORDINATES (YEAR)", "EXIT PROGRAM"]
    for answer, prompt in zip(answers, prompts):
        pane.type(answer)
        pane.wait_for(prompt)


def choose_type_six_in_the_dialog(pane):
    """L: every question kept with Enter but the scope type, 6; no port is asked over TCP."""
    pane.keys("l")
    pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE")
    pane.type("N")
    for _ in range(6):  # background, latitude, its minutes, longitude, its minutes, hours
        time.sleep(0.2)
        pane.type("")
    screen = pane.wait_for("SCOPE TYPE?")
    assert pane.at(21, 10).endswith("   6 = LX200"), screen
    pane.type("6")
    screen = pane.wait_for("SAVE THESE CHANGES", timeout=5)
    assert "USE COM1" not in screen, screen
    pane.type("Y")
    pane.wait_for("SAVE AS")
    pane.type("Y")
    pane.wait_for("SCOPE TYPE =  6")
    time.sleep(0.5)  # the whole panel drawn
    screen = pane.screen()
    assert "USING COM" not in screen, screen


def log_lines(log, arrow):
    """(time of day in seconds, text) of each line sent in the scope log."""
    with open(log) as f:
        lines = [line for line in f.read().splitlines() if " " + arrow + " " in line]
    result = []
    for line in lines:
        clock = line.split()[1]
        hours, minutes, seconds = clock.split(":")
        text = line.rsplit("|", 2)[1]
        result.append((int(hours) * 3600 + int(minutes) * 60 + float(seconds), text))
    return result


def test_over_tcp_from_the_dialog_to_arrival_centring_and_sync():
    simulator = Simulator("--rate", "20", tcp=True)
    folder_log = os.path.join(site_folder("lx200-log"), "scope.log")
    try:
        with lx200_pane(simulator, scope_type=0, log=folder_log) as pane:
            pane.wait_for("EXIT PROGRAM")
            choose_type_six_in_the_dialog(pane)
            specify_high_target(pane)
            pane.keys("g")
            screen = pane.wait_for("ARRIVED, ", timeout=30)
            rows = pane.rows()
            assert rows[13].startswith("         ARRIVED, ") and rows[13].endswith(
                "' FROM THE OBJECT (OF DATE)"), screen
            assert rows[15].startswith("         TELESCOPE  R.A. = ") and rows[15].endswith(
                " (OF DATE)"), screen
            assert rows[16] == "         RATE 3 OF 9 (CENTRING)", screen
            assert rows[18] == ("         ARROWS CENTRE IT, 1-9 RATE, 'S' SYNCS - ANY OTHER KEY"
                                " RETURNS"), screen
            assert rows[20] == "", screen  # the mount's clock and site agree
            commands = simulator.commands()
            assert commands[:3] == [":GVP#", ":GR#", ":U#"], commands
            assert [c[:3] for c in commands if c[:3] in (":Sr", ":Sd")] == [":Sr", ":Sd"]
            assert len([c for c in commands if c.startswith(":Sr")][0]) == len(":Sr00:00:00#")
            # Rate 8 (slewing), then the up arrow held for a second and a half.
            pane.keys("8")
            pane.wait_for("RATE 8 OF 9 (SLEWING)")
            start = time.time()
            while time.time() - start < 1.5:
                pane.keys("Up")
                time.sleep(0.1)
            last_press = time.time()
            screen = pane.wait_for("MOVING NORTH", timeout=2)
            time.sleep(1.5)
            moves = [(t, c) for t, c in log_lines(folder_log, "->") if c in (":Mn#", ":Qn#")]
            assert [c for _, c in moves] == [":Mn#", ":Qn#"], moves
            # The stop within 1 s of the last press (the log's clock is the machine's UTC).
            stop = moves[1][0]
            assert -0.2 < (stop - last_press % 86400) < 1.0, (stop, last_press % 86400)
            assert ":RS#" in [c for _, c in log_lines(folder_log, "->")]
            assert pane.at(17, 10) == "RATE 8 OF 9 (SLEWING)", pane.screen()
            pane.keys("S")
            pane.wait_for("SYNCED", timeout=5)
            assert pane.at(19, 10) == "PRESS ANY KEY TO RETURN", pane.screen()
            simulator.wait_for(":CM#")
            assert simulator.commands()[-3][:3] == ":Sr", simulator.commands()
            pane.keys("Enter")
            pane.wait_for("EXIT PROGRAM")
            pane.keys("x")
            assert pane.exit_status() == 0
    finally:
        simulator.close()


def test_a_key_stops_the_slew_with_q():
    simulator = Simulator("--rate", "1", tcp=True)
    try:
        with lx200_pane(simulator) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify_high_target(pane, dec="-20")
            pane.keys("g")
            pane.wait_for("DISTANCE TO GO", timeout=10)
            pane.keys("q")
            screen = pane.wait_for("SLEW STOPPED", timeout=5)
            assert pane.at(19, 10) == "PRESS ANY KEY TO RETURN", screen
            simulator.wait_for(":Q#")
            time.sleep(1.2)
            commands = simulator.commands()
            assert commands[-3:] == [":Q#", ":GR#", ":GD#"], commands
            pane.keys("Enter")
            pane.wait_for("EXIT PROGRAM")
            assert simulator.commands() == commands
    finally:
        simulator.close()


def test_both_precisions_over_the_pty():
    # (the simulator's options, the form of the place sent)
    for options, ra_form in ((["--precision", "high"], ":Sr00:00:00#"),
                             (["--precision", "low"], ":Sr00:00:00#"),
                             (["--precision", "low", "--no-toggle"], ":Sr00:00.0#")):
        simulator = Simulator("--rate", "30", *options)
        try:
            with lx200_pane(simulator) as pane:
                pane.wait_for("EXIT PROGRAM")
                specify_high_target(pane)
                pane.keys("g")
                screen = pane.wait_for("FROM THE OBJECT (OF DATE)", timeout=30)
                arcminutes = float(pane.at(14, 10).split(",")[1].split("'")[0])
                assert arcminutes <= 1.0, screen
                sent = [c for c in simulator.commands() if c.startswith(":Sr")]
                assert len(sent) == 1 and len(sent[0]) == len(ra_form), (options, sent)
                assert sent[0][8] == ra_form[8], (options, sent)
                pane.keys("Escape")
                pane.wait_for("EXIT PROGRAM")
        finally:
            simulator.close()


def test_each_fault_and_refusal_ends_with_its_words_and_nothing_after():
    cases = [
        (["--no-reply"], "NO ANSWER FROM THE TELESCOPE "),
        # Slower than the product's wait and the place's together: no stale reply is read.
        (["--slow-reply", "5"], "NO ANSWER FROM THE TELESCOPE "),
        (["--garbage", "GR"], "UNEXPECTED ANSWER FROM THE TELESCOPE "),
        (["--hang-up-after", "4"], "LOST THE TELESCOPE "),
        (["--refuse", "1"], "MOUNT REFUSED THE GO-TO: BELOW THE HORIZON"),
        (["--refuse", "4", "--dialect", "onstep"], "MOUNT REFUSED THE GO-TO: THE MOUNT IS PARKED"),
    ]
    for options, words in cases:
        for tcp in (False, True):
            simulator = Simulator(*options, tcp=tcp)
            try:
                with lx200_pane(simulator) as pane:
                    pane.wait_for("EXIT PROGRAM")
                    specify_high_target(pane)
                    pane.keys("g")
                    screen = pane.wait_for(words, timeout=12)  # noqa: F841
                    print("  %s over %s: %s" % (" ".join(options), "TCP" if tcp else "pty", pane.at(14, 10)))
                    text = pane.at(14, 10)
                    assert text.startswith(words), (options, tcp, screen)
                    if not words.startswith("MOUNT"):
                        where = "AT " + simulator.where if tcp else "ON COM1 (" + simulator.where
                        assert where in text, (options, tcp, text)
                    time.sleep(1.5)
                    commands = simulator.commands()
                    time.sleep(1.0)
                    assert simulator.commands() == commands, (options, tcp)
                    pane.wait_for("EXIT PROGRAM", timeout=10)
            finally:
                simulator.close()


def test_dialog_rows_on_25_and_24_rows():
    for height in (25, 24):
        folder = site_folder("lx200-dialog", scope_type=0, port=1, latitude=LATITUDE,
                             longitude=LONGITUDE)
        with Pane(BINARY, folder=folder, height=height) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("l")
            pane.wait_for("LOAD DATA FROM A DIFFERENT HOME FILE")
            pane.type("N")
            for _ in range(6):
                time.sleep(0.2)
                pane.type("")
            screen = pane.wait_for("SCOPE TYPE?")
            rows = pane.rows()
            # On 24 rows row 2 is dropped: every row below it moves up one.
            first = 19 if height == 25 else 18
            assert rows[first] == ("         SCOPE TYPE? 0 = NO 'GOTO' TELESCOPE   4 = NEXSTAR+ HC"
                                   "   5 = INDI"), screen
            assert rows[first + 1] == ("         1 = ORIGINAL CELESTRON NEXSTAR 60/80/114 OR "
                                       "NEXSTAR 4   6 = LX200"), screen
            assert rows[first + 2] == "         2 = CELESTRON NEXSTAR 5 or 8:", screen
            assert rows[first + 3].startswith("         3 = CELESTRON GPS-8"), screen
            pane.type("6")
            screen = pane.wait_for("USE COM1 =1", timeout=5)  # on the COM port: asked
            assert pane.rows()[first + 4].startswith("         USE COM1 =1"), screen
            pane.type("")
            pane.wait_for("SAVE THESE CHANGES")
            pane.type("N")
            pane.wait_for("EXIT PROGRAM")


run_tests([test_over_tcp_from_the_dialog_to_arrival_centring_and_sync,
           test_a_key_stops_the_slew_with_q,
           test_both_precisions_over_the_pty,
           test_each_fault_and_refusal_ends_with_its_words_and_nothing_after,
           test_dialog_rows_on_25_and_24_rows])
