"""SIGKILL while the real program saves the home file, again and again: NX.HOM is never
missing or half-written. Each run types 200 option-dialog saves ahead (the background
switched between black and red each time) and is killed at a random moment among them."""
import os
import random
import signal
import sys
import time

from tmux_harness import Pane, run_tests

BINARY = sys.argv[1]
RED = (b" .6981317      1.753404      0             4             0"
       b"             1             0 \r\n")
BLACK = RED.replace(b" 4 ", b" 0 ")
SAVES = "".join("lN\r%s\r\r\r\r\r\r\r\rY\rY\r" % ("2" if i % 2 == 0 else "1") for i in range(200))
KILLS = 100
DELAY = float(os.environ.get("KILL_DELAY", "0.04"))


def test_sigkill_during_saves_never_loses_the_home_file():
    rng = random.Random(11)
    saved_black = 0
    leftovers = 0
    for kill in range(KILLS):
        with Pane(BINARY, files={"NX.HOM": RED}) as pane:
            pane.wait_for("EXIT PROGRAM")
            pid = pane.program_pid()
            # Straight to tmux, without the harness's pause after each key: the saves take
            # a few milliseconds in all.
            pane._tmux("send-keys", "-t", "main", "-l", SAVES)
            time.sleep(rng.uniform(0, DELAY))
            os.kill(pid, signal.SIGKILL)
            assert pane.exit_status() == 128 + signal.SIGKILL
            path = os.path.join(pane.folder, "NX.HOM")
            assert os.path.exists(path), "kill %d: NX.HOM missing" % kill
            with open(path, "rb") as f:
                content = f.read()
            assert content in (RED, BLACK), "kill %d: NX.HOM is %r" % (kill, content)
            saved_black += content == BLACK
            leftovers += len([n for n in os.listdir(pane.folder) if n.endswith(".tmp")])
    # Both outcomes seen: the kills did land among the saves.
    print("%d kills: %d left the black file, %d the red one, %d temporary files left" % (
        KILLS, saved_black, KILLS - saved_black, leftovers))
    assert 0 < saved_black < KILLS


run_tests([test_sigkill_during_saves_never_loses_the_home_file])
