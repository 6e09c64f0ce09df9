"""CPU used and wake-ups of one idle screen over 20 s, in an 80 x 25 tmux pane:

    python3 bench/idle_cpu.py build/release/noctaris [menu|tonight|chart|result|slew]

menu     the main menu (the default)
tonight  the tonight page ("N", no object chosen)
chart    the sky chart ("V", the default catalogue in the folder)
result   the result prompt of "M" after it finds M31 in the default catalogue
slew     a slew ("G") of a type-4 hand controller (tools/telescope_simulator.py --type 4, slow
         enough to last the whole count), on its GO-TO screen

Wake-ups are the voluntary context switches of /proc/PID/status: each sleep that ends. The
goal of an idle screen is one wake-up a second, the clock's second, and under 0.05 % of one
core. The slew's is 3 wake-ups for each poll of the mount (its wait, and the reply to each of
its two commands; the polls counted from what the simulator received meanwhile) and the
clock's second, with the CPU budget for each. The program runs in its default ephemeris.
Exits 1, after the report, when a goal is missed or the screen could not be measured.
"""
import os
import subprocess
import sys
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from tmux_harness import SOURCE, Pane, home_line  # noqa: E402

SECONDS = 20
CPU_GOAL_PERCENT = 0.05
SIMULATOR = os.path.join(SOURCE, "tools", "telescope_simulator.py")
# 40 N, 100 27.79' W: the simulator's own site, so the link check gives no warning.
NORTH = {"latitude": 0.6981317, "longitude": 1.753404}
# A slew from the controller's start (Dec +90) to Dec +60, always above the horizon at 40 N,
# at half a degree a second: a minute, longer than the count.
SLEW_RATE = "0.5"
SLEW_TARGET = ["0", "0", "60", "0", "target", "2000"]
SLEW_PROMPTS = ["ENTER MINUTES OF RIGHT ASCENSION", "ENTER DEGREES OF DECLINATION",
                "ENTER MINUTES OF DECLINATION", "ENTER NAME OF OBJECT",
                "ENTER EPOCH OF THESE COORDINATES (YEAR)", "EXIT PROGRAM"]
# Wake-ups a poll of a type-4 mount needs: the wait for its time ends, then one for each
# reply of its two exchanges ("L", is it slewing, and "e", where it points).
WAKE_UPS_PER_POLL = 3


def catalogue_files():
    files = {}
    for name in ("FULL.CAT", "CONSTELL.TXT"):
        with open(os.path.join(SOURCE, "data", name), "rb") as f:
            files[name] = f.read()
    return files


class Simulator:
    """The type-4 hand controller; its printed exchanges time-stamped as they come."""

    def __init__(self):
        self.process = subprocess.Popen(
            [sys.executable, SIMULATOR, "--type", "4", "--rate", SLEW_RATE],
            stdout=subprocess.PIPE, text=True)
        first = self.process.stdout.readline().strip()
        if not first.startswith("NOCTARIS_COM1="):
            raise SystemExit("the telescope simulator did not start: %r" % first)
        self.device = first.split("=", 1)[1]
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, daemon=True)
        self.thread.start()

    def _read(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append((time.time(), line.split(" ", 1)[0]))

    def commands_between(self, start, end):
        with self.lock:
            return [command for at, command in self.lines if start <= at < end]

    def close(self):
        self.process.terminate()
        self.process.wait()
        self.thread.join(timeout=2)


def to_menu(pane):
    pane.wait_for("EXIT PROGRAM")


def to_tonight(pane):
    to_menu(pane)
    pane.keys("n")
    pane.wait_for("KEY RETURNS")


def to_chart(pane):
    to_menu(pane)
    pane.keys("v")
    pane.wait_for("SKY CHART")


def to_result(pane):
    to_menu(pane)
    pane.keys("m")
    pane.wait_for("ENTER NAME OR CHARACTER STRING FOR SEARCH ?")
    pane.type("M31")
    pane.wait_for("SPECIFY A MINIMUM ALTITUDE?  (Y/N) ?")
    pane.type("n")
    pane.wait_for("SPECIFY A LIMITING MAGNITUDE? (Y/N) ?")
    pane.type("n")
    pane.wait_for("'N' TO FIND NEXT MATCHING OBJECT >", timeout=30)


def to_slew(pane):
    to_menu(pane)
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
    for answer, prompt in zip(SLEW_TARGET, SLEW_PROMPTS):
        pane.type(answer)
        pane.wait_for(prompt)
    pane.keys("g")
    pane.wait_for("DISTANCE TO GO", timeout=10)


# Each screen: what it is called, how it is reached, and the keys that lead back to the menu,
# each with the text that shows it was taken.
SCREENS = {
    "menu": ("idle menu", to_menu, []),
    "tonight": ("idle tonight page", to_tonight, [("Escape", "EXIT PROGRAM")]),
    "chart": ("idle sky chart", to_chart, [("Escape", "EXIT PROGRAM")]),
    "result": ("idle result prompt", to_result, [("r", "EXIT PROGRAM")]),
    "slew": ("type-4 slew", to_slew,
             [("Escape", "PRESS ANY KEY TO RETURN"), ("Escape", "EXIT PROGRAM")]),
}


class Counters:
    """CPU seconds and wake-ups of one process so far."""

    def __init__(self, pid):
        self.pid = pid
        self.tick = os.sysconf("SC_CLK_TCK")

    def cpu_seconds(self):
        # Nanoseconds on a CPU (schedstat) where the kernel keeps them; else clock ticks.
        try:
            with open("/proc/%d/schedstat" % self.pid) as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            with open("/proc/%d/stat" % self.pid) as f:
                fields = f.read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / self.tick

    def wake_ups(self):
        with open("/proc/%d/status" % self.pid) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        return 0

    def sample(self):
        return self.cpu_seconds(), self.wake_ups(), time.time()


def met(ok):
    return "met" if ok else "MISSED"


def measure(binary, screen):
    """Reaches the screen, counts over SECONDS, reports, goes back to the menu and ends the
    program; True when every goal was met."""
    name, reach, leave = SCREENS[screen]
    files = {"NX.HOM": home_line(background=4)}
    # The program's default ephemeris, as it runs for its users.
    env = {"NOCTARIS_EPHEMERIS": ""}
    simulator = None
    if screen in ("chart", "result"):
        files.update(catalogue_files())
    try:
        if screen == "slew":
            simulator = Simulator()
            files["NX.HOM"] = home_line(scope_type=4, port=1, **NORTH)
            env["NOCTARIS_COM1"] = simulator.device
        with Pane(binary, files=files, env=env) as pane:
            reach(pane)
            counters = Counters(pane.program_pid())
            time.sleep(1)  # past the first drawing
            c0, w0, t0 = counters.sample()
            time.sleep(SECONDS)
            c1, w1, t1 = counters.sample()
            ok = report(name, c1 - c0, w1 - w0, t1 - t0, simulator and
                        simulator.commands_between(t0, t1))
            if screen == "slew" and "DISTANCE TO GO" not in pane.screen():
                print("%s: the slew had ended before the count did: MISSED" % name)
                ok = False
            for key, text in leave:
                pane.keys(key)
                pane.wait_for(text)
            pane.keys("x")
            status = pane.exit_status()
            if status != 0:
                print("%s: the program ended with status %d: MISSED" % (name, status))
            return ok and status == 0
    except (AssertionError, OSError) as failure:
        reason = str(failure).split("; screen:")[0].split("\n")[0]
        print("%s: not measured: %s: MISSED" % (name, reason))
        return False
    finally:
        if simulator is not None:
            simulator.close()


def report(name, cpu, wake_ups, elapsed, commands):
    """Prints the figures beside their goals; commands: what the mount received meanwhile
    (None without one)."""
    # One wake-up a second for the clock; a mount's polls add theirs.
    goal = 1.0
    goal_text = "1, the clock's second"
    if commands is not None:
        polls = commands.count("L")
        print("%s: %d polls of the mount (%d commands) over %.1f s = %.2f polls a second"
              % (name, polls, len(commands), elapsed, polls / elapsed))
        goal = (WAKE_UPS_PER_POLL * polls + elapsed) / elapsed
        goal_text = "%d for each poll and 1 for the clock's second = %.2f" % (
            WAKE_UPS_PER_POLL, goal)
    # The idle budget of CPU is for one wake-up a second; a screen that must wake more often
    # gets it for each.
    cpu_goal = CPU_GOAL_PERCENT * goal
    percent = 100 * cpu / elapsed
    cpu_ok = percent < cpu_goal
    print("%s: %.4f s of CPU over %.1f s = %.3f %% of one core (goal: under %.2f %%): %s"
          % (name, cpu, elapsed, percent, cpu_goal, met(cpu_ok)))
    # The count's ends fall anywhere within a second (and within a poll): a second's worth of
    # slack.
    wake_ok = wake_ups <= goal * (elapsed + 1)
    print("%s: %d wake-ups over %.1f s = %.2f a second (goal: at most %s): %s"
          % (name, wake_ups, elapsed, wake_ups / elapsed, goal_text, met(wake_ok)))
    return cpu_ok and wake_ok


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] not in SCREENS):
        raise SystemExit("usage: idle_cpu.py BINARY [%s]" % "|".join(SCREENS))
    screen = sys.argv[2] if len(sys.argv) == 3 else "menu"
    sys.exit(0 if measure(os.path.abspath(sys.argv[1]), screen) else 1)


if __name__ == "__main__":
    main()
