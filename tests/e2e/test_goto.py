"""GO-TO on a real terminal: COM1 is a pseudo-terminal, "S" picks a position above the
horizon, "G" sends, and the bytes read from the other side are the telescope family's."""
import os
import select
import sys
import threading
import time
import tty

from tmux_harness import SIDEREAL_12_SITE, Pane, run_tests, site_folder

BINARY = sys.argv[1]
SIMULATOR = os.path.join(os.environ.get("NOCTARIS_SOURCE", "."), "tools", "telescope_simulator.py")


class FakeTelescope:
    """The far side of a pseudo-terminal; a thread keeps reading so no write ever waits."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        tty.setraw(self.slave)
        self.path = os.ttyname(self.slave)
        self.chunks = []  # (time, bytes)
        self.lock = threading.Lock()
        self.running = True
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        while self.running:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                data = os.read(self.master, 4096)
                with self.lock:
                    self.chunks.append((time.time(), data))

    def take(self):
        with self.lock:
            chunks, self.chunks = self.chunks, []
        return chunks

    def close(self):
        self.running = False
        self.thread.join()
        os.close(self.master)
        os.close(self.slave)


def scope_folder(scope_type, port=1):
    """Sidereal time 12 h at 2000-01-01 12:00 UTC, 0 hours behind GMT, red, the given scope
    type and port."""
    return site_folder("goto", scope_type=scope_type, port=port, **SIDEREAL_12_SITE)


def specify(pane, ra_hours, ra_minutes, dec_degrees, dec_minutes):
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
    answers = [ra_hours, ra_minutes, dec_degrees, dec_minutes, "target", "2000"]
    prompts = ["ENTER MINUTES OF RIGHT ASCENSION", "ENTER DEGREES OF DECLINATION",
               "ENTER MINUTES OF DECLINATION", "ENTER NAME OF OBJECT",
               "ENTER EPOCH OF THESE COORDINATES (YEAR)", "EXIT PROGRAM"]
    for answer, prompt in zip(answers, prompts):
        # A leading blank keeps tmux from taking "-0" for an option; the reader skips it.
        pane.type(" " + answer if answer.startswith("-") else answer)
        pane.wait_for(prompt)


# (RA h, RA m, Dec deg, Dec m) above the horizon at latitude 40 N and sidereal time 12 h,
# with the count bytes of RA and Dec.
POSITIONS = [
    (("12", "0", "45", "0"), (0x80, 0x00, 0x20, 0x00)),
    (("10", "0", "-30", "0"), (0x6A, 0xAB, 0xEA, 0xAB)),
    (("12", "0", "-0", "30"), (0x80, 0x00, 0xFF, 0xA5)),
    (("6", "0", "45", "0"), (0x40, 0x00, 0x20, 0x00)),
]


def expected_command(scope_type, b):
    if scope_type == 1:
        return bytes([82, b[0], b[1], 0, b[2], b[3], 0])
    if scope_type == 2:
        return bytes([82, b[0], b[1], b[2], b[3]])
    return ("R%02X%02X,%02X%02X" % b).encode()


def go_to(pane, scope_type, press=True):
    if press:
        pane.keys("g")
    screen = pane.wait_for("SLEWING TO OBJECT", timeout=8)
    assert pane.at(15, 10) == "SLEWING TO OBJECT", screen
    assert pane.at(17, 10) == \
        "NO CENTRING KEYS FOR THIS TELESCOPE - CENTRE IT WITH THE HAND CONTROL", screen
    if scope_type == 1:
        pane.wait_for("YOU MUST PRESS A KEY ON THE SCOPE BEFORE NEXT 'GOTO'?", timeout=8)
        assert pane.at(16, 10) == "YOU MUST PRESS A KEY ON THE SCOPE BEFORE NEXT 'GOTO'?"
        pane.type("")
    pane.wait_for("EXIT PROGRAM", timeout=8)


def check_family(scope_type):
    telescope = FakeTelescope()
    try:
        with Pane(BINARY, folder=scope_folder(scope_type), faketime="@2000-01-01 12:00:00",
                  env={"TZ": "UTC", "NOCTARIS_COM1": telescope.path}) as pane:
            pane.wait_for("EXIT PROGRAM")
            assert pane.at(3, 59) == "SCOPE TYPE =  %d" % scope_type, pane.screen()
            for answers, counts in POSITIONS:
                specify(pane, *answers)
                go_to(pane, scope_type)
                chunks = telescope.take()
                received = b"".join(data for _, data in chunks)
                assert received == b"?" + expected_command(scope_type, counts), (answers, received)
                # The "?" came alone, 1 to 2 seconds before the command.
                assert chunks[0][1] == b"?", chunks
                gap = chunks[-1][0] - chunks[0][0]
                assert 0.9 <= gap <= 2.6, gap
            pane.keys("x")
            assert pane.exit_status() == 0
    finally:
        telescope.close()


def test_type_1_sends_three_bytes_per_axis():
    check_family(1)


def test_type_2_sends_two_bytes_per_axis():
    check_family(2)


def test_type_3_sends_hexadecimal_digits():
    check_family(3)


def test_a_missing_port_says_unable_to_open():
    with Pane(BINARY, folder=scope_folder(2), faketime="@2000-01-01 12:00:00",
              env={"TZ": "UTC", "NOCTARIS_COM1": "/nonexistent/ttyUSB9"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        specify(pane, "12", "0", "45", "0")
        pane.keys("g")
        screen = pane.wait_for("UNABLE TO OPEN COM", timeout=8)
        assert pane.at(15, 10) == "UNABLE TO OPEN COM 1", screen
        pane.wait_for("EXIT PROGRAM", timeout=8)


def test_the_sun_needs_a_filter():
    """At 0 N 0 E at noon GMT the Sun stands high; only the whole answer Y sends."""
    folder = site_folder("goto", scope_type=2, port=1)
    telescope = FakeTelescope()
    try:
        with Pane(BINARY, folder=folder, faketime="@2000-01-01 12:00:00",
                  env={"TZ": "UTC", "NOCTARIS_COM1": telescope.path}) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("p")
            pane.wait_for("9 - PLUTO")
            pane.type("0")
            pane.wait_for("OBJECT NAME = SUN")
            pane.wait_for("EXIT PROGRAM")
            for answer in ["YES", "y"]:
                pane.keys("g")
                question = "DANGER! - DO YOU HAVE A PROPER SOLAR FILTER IN PLACE? >Y/N?"
                pane.wait_for(question)
                assert pane.at(15, 10) == question, pane.screen()
                pane.type(answer)
                if answer == "YES":
                    # Back at once, with nothing sent.
                    start = time.time()
                    pane.wait_for("EXIT PROGRAM")
                    assert time.time() - start < 1.5
                    time.sleep(0.3)
                    assert telescope.take() == []
                else:
                    go_to(pane, 2, press=False)
                    received = b"".join(data for _, data in telescope.take())
                    assert received.startswith(b"?R") and len(received) == 6, received
    finally:
        telescope.close()


def test_the_simulator_decodes_what_the_program_sends():
    import subprocess
    simulator = subprocess.Popen([sys.executable, SIMULATOR], stdout=subprocess.PIPE, text=True)
    try:
        first = simulator.stdout.readline().strip()
        assert first.startswith("NOCTARIS_COM1=/dev/"), first
        with Pane(BINARY, folder=scope_folder(3), faketime="@2000-01-01 12:00:00",
                  env={"TZ": "UTC", "NOCTARIS_COM1": first.split("=", 1)[1]}) as pane:
            pane.wait_for("EXIT PROGRAM")
            specify(pane, "12", "0", "-0", "30")
            go_to(pane, 3)
        assert simulator.stdout.readline().startswith("?"), "no question mark"
        line = simulator.stdout.readline()
        assert line.startswith("R8000,FFA5"), line
        assert line.rstrip().endswith("type 3  RA 12h 00.0m  DEC -0d 30.0'"), line
    finally:
        simulator.terminate()
        simulator.wait()


run_tests([test_type_1_sends_three_bytes_per_axis, test_type_2_sends_two_bytes_per_axis,
           test_type_3_sends_hexadecimal_digits, test_a_missing_port_says_unable_to_open,
           test_the_sun_needs_a_filter,
           test_the_simulator_decodes_what_the_program_sends])
