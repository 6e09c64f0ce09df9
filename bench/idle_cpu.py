"""CPU used by the idle main menu over 10 s, in an 80 x 25 tmux pane.

    python3 bench/idle_cpu.py build/release/noctaris
"""
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from tmux_harness import Pane  # noqa: E402

binary = os.path.abspath(sys.argv[1])
# A home file, so that the menu comes first and not the options dialog.
HOME = {"NX.HOM": b" 0             0             0             4             0             0             0 \r\n"}
with Pane(binary, files=HOME) as pane:
    pane.wait_for("EXIT PROGRAM")
    pid = int(subprocess.check_output(["pgrep", "-f", "-n", binary]).split()[0])
    tick = os.sysconf("SC_CLK_TCK")

    def cpu_seconds():
        fields = open("/proc/%d/stat" % pid).read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / tick

    c0, t0 = cpu_seconds(), time.time()
    time.sleep(10)
    c1, t1 = cpu_seconds(), time.time()
    print("idle menu: %.3f s of CPU over %.1f s = %.2f %% of one core (baseline: under 2 %%)"
          % (c1 - c0, t1 - t0, 100 * (c1 - c0) / (t1 - t0)))
