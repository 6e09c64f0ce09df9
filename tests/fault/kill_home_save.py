"""Kills a program that keeps saving the home file with SIGKILL at random moments, many
times over: NX.HOM must never be missing or half-written.

usage: kill_home_save.py SAVER [KILLS]   (SAVER: home_save_loop, or a program with the same
interface: one argument, the folder, and "saving" printed once it has begun)"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SITES = {
    " .660898      2.133665      8             4             1             1             0 \r\n",
    "-.5910041    -2.638282     -10            0             3             2             0 \r\n",
}


def main():
    saver = sys.argv[1]
    kills = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    folder = tempfile.mkdtemp(prefix="noctaris-kill-")
    home = os.path.join(folder, "NX.HOM")
    with open(home, "w", newline="") as f:
        f.write(sorted(SITES)[0])
    rng = random.Random(int(os.environ.get("KILL_SEED", "9")))
    problems = 0
    started = time.time()
    for i in range(kills):
        process = subprocess.Popen([saver, folder], stdout=subprocess.PIPE)
        process.stdout.readline()
        time.sleep(rng.uniform(0, 0.02))
        os.kill(process.pid, signal.SIGKILL)
        process.wait()
        process.stdout.close()
        try:
            with open(home, newline="") as f:
                content = f.read()
        except OSError as error:
            print("kill %d: NX.HOM missing: %s" % (i, error))
            problems += 1
            continue
        if content not in SITES:
            print("kill %d: NX.HOM half-written: %r" % (i, content))
            problems += 1
    leftovers = [name for name in os.listdir(folder) if name != "NX.HOM"]
    shutil.rmtree(folder)
    print("%d kills in %.1f s, %d problems, %d temporary files left by the kills" % (
        kills, time.time() - started, problems, len(leftovers)))
    sys.exit(1 if problems else 0)


main()
