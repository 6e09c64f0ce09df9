"""CPU used and wake-ups of the idle main menu over 20 s, in an 80 x 25 tmux pane; with
"chart", of the idle sky chart ("V") instead, the default catalogue in the folder.

    python3 bench/idle_cpu.py build/release/noctaris [chart]

Wake-ups are the voluntary context switches of /proc/PID/status: each sleep that ends.
"""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from tmux_harness import SOURCE, Pane  # noqa: E402

SECONDS = 20
binary = os.path.abspath(sys.argv[1])
chart = sys.argv[2:] == ["chart"]
screen = "idle sky chart" if chart else "idle menu"
# A home file, so that the menu comes first and not the options dialog.
HOME = {"NX.HOM": b" 0             0             0             4             0             0             0 \r\n"}
if chart:
    for name in ("FULL.CAT", "CONSTELL.TXT"):
        with open(os.path.join(SOURCE, "data", name), "rb") as f:
            HOME[name] = f.read()
with Pane(binary, files=HOME) as pane:
    pane.wait_for("EXIT PROGRAM")
    if chart:
        pane.keys("v")
        pane.wait_for("SKY CHART")
    pid = pane.program_pid()
    tick = os.sysconf("SC_CLK_TCK")
    time.sleep(1)  # past the first drawing

    def cpu_seconds():
        # Nanoseconds on a CPU (schedstat) where the kernel keeps them; else clock ticks.
        try:
            with open("/proc/%d/schedstat" % pid) as f:
                return int(f.read().split()[0]) / 1e9
        except (OSError, ValueError, IndexError):
            fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
            return (int(fields[11]) + int(fields[12])) / tick

    def wake_ups():
        with open("/proc/%d/status" % pid) as f:
            for line in f:
                if line.startswith("voluntary_ctxt_switches:"):
                    return int(line.split()[1])
        return 0

    c0, w0, t0 = cpu_seconds(), wake_ups(), time.time()
    time.sleep(SECONDS)
    c1, w1, t1 = cpu_seconds(), wake_ups(), time.time()
    elapsed = t1 - t0
    print("%s: %.4f s of CPU over %.1f s = %.3f %% of one core (baseline: under 0.05 %%)"
          % (screen, c1 - c0, elapsed, 100 * (c1 - c0) / elapsed))
    print("%s: %d wake-ups over %.1f s = %.2f a second (baseline: 1, the clock's second)"
          % (screen, w1 - w0, elapsed, (w1 - w0) / elapsed))
    if chart:
        pane.keys("Escape")
        pane.wait_for("EXIT PROGRAM")
    pane.keys("x")
    pane.exit_status()
