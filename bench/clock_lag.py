"""How long after the system clock's second changes the program writes the new second.

Runs the binary on a pseudo-terminal for 12 s and time-stamps its output.

    python3 bench/clock_lag.py build/release/noctaris
"""
import os, pty, sys, time, select, re, struct, fcntl, termios, tempfile
binary = os.path.abspath(sys.argv[1])
# A folder with a home file, so that the menu comes first and not the options dialog.
folder = tempfile.mkdtemp(prefix="noctaris-lag-")
with open(os.path.join(folder, "NX.HOM"), "wb") as f:
    f.write(b" 0             0             0             4             0             0             0 \r\n")
pid, fd = pty.fork()
if pid == 0:
    os.chdir(folder)
    os.environ["TERM"] = "screen"
    os.execv(binary, [binary])
fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
os.kill(pid, 28)
lags = []
buf = b""
end = time.time() + 12
last = None
while time.time() < end:
    r, _, _ = select.select([fd], [], [], 0.5)
    if not r: continue
    data = os.read(fd, 65536)
    now = time.time()
    buf = (buf + data)[-4000:]
    # The time field's seconds digits are redrawn when they change.
    sec = int(now) % 60
    if last is not None and sec != last and len(data) < 2000:
        lags.append((now - int(now)) * 1000)
    last = sec
os.write(fd, b"x")
time.sleep(0.3)
lags = sorted(lags)
print("writes after a second change: %d; lag median %.1f ms, max %.1f ms (baseline: under 100 ms)" % (len(lags), lags[len(lags)//2], lags[-1]))
