"""The command line of the real binary: help, version, refusals, and no terminal."""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import uuid

from tmux_harness import run_tests

BINARY = os.path.abspath(sys.argv[1])
ENV = dict(os.environ, ASAN_OPTIONS="detect_leaks=0", TERM="screen")
ENV.pop("NOCTARIS_EPHEMERIS", None)


def run(*arguments, stdin=subprocess.DEVNULL, env=None):
    return subprocess.run([BINARY] + list(arguments), stdin=stdin, capture_output=True,
                          timeout=20, env=env or ENV)


def project_version():
    with open(os.path.join(os.environ["NOCTARIS_SOURCE"], "CMakeLists.txt")) as f:
        return re.search(r"project\(noctaris VERSION (\S+)", f.read()).group(1)


def test_help_and_version_print_and_exit_zero():
    # Without a terminal too: they are answered before the terminal is looked at.
    for flag in ["--help", "-h"]:
        result = run(flag)
        assert result.returncode == 0, result
        out = result.stdout.decode()
        assert out.startswith("Usage: noctaris"), out
        for word in ["--ephemeris", "--version", "NX.HOM", "NOCTARIS_COM1", "TZ", "X  exit",
                     "N  tonight: rise, transit and set"]:
            assert word in out, word
        assert result.stderr == b"", result.stderr
        assert b"\x1b" not in result.stdout
    result = run("--version")
    assert result.returncode == 0, result
    assert result.stdout.decode() == "noctaris %s\n" % project_version(), result.stdout
    assert result.stderr == b""


def test_bad_arguments_exit_two_with_one_line_and_the_hint():
    cases = [
        (["--bogus"], "noctaris: unknown option '--bogus'"),
        (["FULL.CAT"], "noctaris: unexpected argument 'FULL.CAT'"),
        (["--ephemeris", "exact"], "noctaris: unknown ephemeris mode 'exact' (basic or precise)"),
        # "default" names neither mode: refused, not taken for one of them.
        (["--ephemeris", "default"],
         "noctaris: unknown ephemeris mode 'default' (basic or precise)"),
        (["--ephemeris"], "noctaris: option '--ephemeris' needs a mode: basic or precise"),
    ]
    for arguments, first in cases:
        result = run(*arguments)
        assert result.returncode == 2, (arguments, result)
        assert result.stdout == b"", (arguments, result.stdout)
        assert result.stderr.decode() == first + "\nTry 'noctaris --help' for more information.\n", \
            (arguments, result.stderr)
    for name in ["fast", "default"]:
        bad = dict(ENV, NOCTARIS_EPHEMERIS=name)
        result = run(env=bad)
        assert result.returncode == 2 and b"NOCTARIS_EPHEMERIS" in result.stderr, result
        assert b"(basic or precise)" in result.stderr, result


def test_no_terminal_is_refused_with_one_line():
    message = b"noctaris: standard input and output must be a terminal\n"
    # Input from /dev/null, output to a pipe.
    result = run()
    assert result.returncode == 1 and result.stderr == message and result.stdout == b"", result
    # A good ephemeris option does not get past the check either.
    result = run("--ephemeris=precise")
    assert result.returncode == 1 and result.stderr == message, result


class Shell:
    """A bash command line in an 80 x 25 tmux pane, in a scratch folder; the program's exit
    status lands in .status (the harness's pane cannot redirect the program's streams)."""

    def __init__(self, command_line, files=None):
        self.socket = "noctaris-" + uuid.uuid4().hex[:10]
        self.folder = tempfile.mkdtemp(prefix="noctaris-e2e-")
        for name, data in (files or {}).items():
            with open(os.path.join(self.folder, name), "wb") as f:
                f.write(data)
        script = ("cd '%s' && export TERM=screen ASAN_OPTIONS=detect_leaks=0 && "
                  "unset NOCTARIS_EPHEMERIS && %s; echo ${PIPESTATUS[0]} > .status; sleep 600"
                  % (self.folder, command_line.replace("BINARY", "'%s'" % BINARY)))
        self.tmux("new-session", "-d", "-s", "main", "-x", "80", "-y", "25", "bash", "-c", script)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket] + list(args), capture_output=True,
                              text=True)

    def screen(self):
        return self.tmux("capture-pane", "-p", "-t", "main").stdout

    def wait_for(self, text, timeout=10.0):
        deadline = time.time() + timeout
        while time.time() < deadline:
            if text in self.screen():
                return
            time.sleep(0.05)
        raise AssertionError("timed out waiting for %r:\n%s" % (text, self.screen()))

    def exit_status(self, timeout=10.0):
        path = os.path.join(self.folder, ".status")
        deadline = time.time() + timeout
        while time.time() < deadline:
            if os.path.exists(path) and open(path).read().strip():
                return int(open(path).read())
            time.sleep(0.05)
        raise AssertionError("the program did not end:\n" + self.screen())

    def file(self, name):
        with open(os.path.join(self.folder, name), "rb") as f:
            return f.read()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.tmux("kill-server")
        shutil.rmtree(self.folder, ignore_errors=True)


def test_on_a_terminal_with_output_into_a_pipe_or_input_from_null():
    # Output into a pipe with input from the pane's terminal, and input from /dev/null with
    # output to the terminal: nothing drawn, one line on stderr (the pane), exit 1.
    for command_line in ["BINARY | cat > out.txt", "BINARY </dev/null"]:
        with Shell(command_line) as shell:
            assert shell.exit_status() == 1, command_line
            screen = shell.screen()
            assert screen.strip() == "noctaris: standard input and output must be a terminal", \
                (command_line, screen)
            if "out.txt" in command_line:
                assert shell.file("out.txt") == b""


def test_ephemeris_option_still_starts_the_program():
    home = {"NX.HOM": b" 0 0 0 4 0 0 0 \r\n"}
    for arguments in ["--ephemeris precise", "--ephemeris=basic"]:
        with Shell("BINARY " + arguments, files=home) as shell:
            shell.wait_for("EXIT PROGRAM")
            shell.tmux("send-keys", "-t", "main", "x")
            assert shell.exit_status() == 0, arguments


def test_a_scope_log_that_is_not_a_file_is_refused_at_once():
    # A FIFO with no reader would hold the open; a directory or a device cannot hold the
    # record. One line, status 2, before the screen is taken; a terminal is taken.
    cases = [
        ("mkfifo log.fifo && BINARY --scope-log log.fifo", "log.fifo", "it is a FIFO"),
        ("mkfifo log.fifo && NOCTARIS_SCOPE_LOG=log.fifo BINARY", "log.fifo", "it is a FIFO"),
        ("mkfifo log.fifo && (sleep 30 < log.fifo &) && sleep 0.2 && BINARY --scope-log log.fifo",
         "log.fifo", "it is a FIFO"),
        ("BINARY --scope-log /dev/null", "/dev/null", "it is a device"),
        ("BINARY --scope-log /tmp", "/tmp", "Is a directory"),
    ]
    for command_line, path, why in cases:
        with Shell(command_line) as shell:
            started = time.time()
            assert shell.exit_status(timeout=5) == 2, (command_line, shell.screen())
            assert time.time() - started < 3, command_line
            line = "noctaris: cannot open the scope log '%s': %s" % (path, why)
            assert shell.screen().strip().startswith(line), (command_line, shell.screen())
            assert "EXIT PROGRAM" not in shell.screen()
    home = {"NX.HOM": b" 0 0 0 4 0 0 0 \r\n"}
    with Shell('BINARY --scope-log "$(tty)"', files=home) as shell:
        shell.wait_for("EXIT PROGRAM")
        shell.tmux("send-keys", "-t", "main", "x")
        assert shell.exit_status() == 0


if __name__ == "__main__":
    run_tests([test_help_and_version_print_and_exit_zero,
               test_bad_arguments_exit_two_with_one_line_and_the_hint,
               test_no_terminal_is_refused_with_one_line,
               test_on_a_terminal_with_output_into_a_pipe_or_input_from_null,
               test_ephemeris_option_still_starts_the_program,
               test_a_scope_log_that_is_not_a_file_is_refused_at_once])
