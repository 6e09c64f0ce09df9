"""What the tests of INDI drivers as clients of the simulators share: a watchdog that leaves
no process behind, and an indiserver with one driver on a free port of its own."""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import threading
import time


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_until(condition, what, timeout=10):
    deadline = time.time() + timeout
    while not condition():
        if time.time() > deadline:
            raise AssertionError("%s: not within %d s" % (what, timeout))
        time.sleep(0.05)


class Watchdog:
    """A process that waits for its standard input to close, which happens however the test
    ends (even when it is killed), and then ends its whole process group. The simulator,
    indiserver and the driver are started in that group, so none is ever left behind (a
    driver whose server is gone can spin at full speed)."""

    PROGRAM = "import os, signal, sys\nsys.stdin.buffer.read()\nos.killpg(0, signal.SIGKILL)\n"

    def __init__(self):
        self.process = subprocess.Popen([sys.executable, "-c", self.PROGRAM],
                                        stdin=subprocess.PIPE, process_group=0)
        self.group = self.process.pid

    def end(self):
        self.process.stdin.close()
        self.process.wait(timeout=10)


class Simulator:
    """A simulator script with its options (the command line after python); a thread collects
    every line it prints. Its first line names where to reach it: "NOCTARIS_COM1=/dev/..."
    (the path) or "NOCTARIS_LX200=127.0.0.1:PORT" (the address)."""

    def __init__(self, watchdog, command):
        self.process = subprocess.Popen(
            [sys.executable] + list(command),
            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            process_group=watchdog.group)
        first = self.process.stdout.readline().strip()
        if not first.startswith(("NOCTARIS_COM1=/dev/", "NOCTARIS_LX200=127.0.0.1:")):
            self.stop()
            raise AssertionError("the simulator did not start: %r" % first)
        self.path = first.split("=", 1)[1]
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._collect, daemon=True)
        self.thread.start()

    def _collect(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append(line.rstrip("\n"))

    def record(self):
        with self.lock:
            return list(self.lines)

    def commands(self, letter):
        """The lines of commands that start with the letter (the command is the first field)."""
        return [line for line in self.record() if line[:1] == letter]

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=10)
        self.thread.join(timeout=5)
        self.process.stdout.close()


class IndiServer:
    """indiserver with one driver (its device named `device`), in the watchdog's process
    group."""

    def __init__(self, watchdog, driver, device):
        self.device = device
        self.folder = tempfile.mkdtemp(prefix="noctaris-indi-")
        self.log = open(os.path.join(self.folder, "server.log"), "w")
        self.process = None
        for _ in range(5):  # another program may take the free port before the server does
            self.port = free_port()
            self.process = subprocess.Popen(
                ["indiserver", "-p", str(self.port),
                 "-u", os.path.join(self.folder, "indiserver.socket"), driver],
                cwd=self.folder, env=dict(os.environ, HOME=self.folder),
                stdout=self.log, stderr=subprocess.STDOUT, process_group=watchdog.group)
            if self._wait_until_listening():
                return
            if self.process.poll() is None:
                self.process.kill()
            self.process.wait()
        log = self.server_log()
        self.stop()
        raise AssertionError("indiserver did not start:\n" + log)

    def _wait_until_listening(self):
        deadline = time.time() + 10
        while time.time() < deadline:
            if self.process.poll() is not None:
                return False
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=1).close()
                return True
            except OSError:
                time.sleep(0.1)
        return False

    def server_log(self):
        with open(os.path.join(self.folder, "server.log")) as f:
            return f.read()

    def set(self, *specs):
        """indi_setprop, waiting up to 10 s for each property to be defined."""
        for spec in specs:
            result = subprocess.run(["indi_setprop", "-p", str(self.port), "-t", "10",
                                     self.device + "." + spec], capture_output=True, text=True,
                                    timeout=30)
            assert result.returncode == 0, (spec, result.stdout, result.stderr)

    def get(self, pattern="*.*"):
        """The driver's properties matching "property.element" as a dictionary (a pattern
        with "*" takes the 2 s the query may wait)."""
        result = subprocess.run(["indi_getprop", "-p", str(self.port), "-t", "2",
                                 self.device + "." + pattern], capture_output=True, text=True,
                                timeout=30)
        values = {}
        for line in result.stdout.splitlines():
            name, _, value = line.partition("=")
            values[name[len(self.device) + 1:]] = value
        return values

    def wait_for(self, condition, what, timeout=30):
        deadline = time.time() + timeout
        while True:
            values = self.get()
            if condition(values):
                return values
            if time.time() > deadline:
                raise AssertionError("%s: not within %d s; properties: %r" % (what, timeout,
                                                                              values))
            time.sleep(0.3)

    def stop(self):
        """The server, then its driver (which leaves once its server is gone, or with the
        watchdog's group)."""
        if self.process is not None and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.log.close()
        shutil.rmtree(self.folder, ignore_errors=True)


