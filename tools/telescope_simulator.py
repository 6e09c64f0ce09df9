#!/usr/bin/env python3
"""A stand-in for a Celestron telescope, so that "G" can be tried without one.

Opens a pseudo-terminal, prints the line to point COM1 at it, then prints every command that
arrives, with its bytes and the position decoded:

    $ tools/telescope_simulator.py
    NOCTARIS_COM1=/dev/pts/7
    ?                               start of a GO-TO
    R 80 00 20 00                   type 2  RA 12h 00.0m  DEC +45d 00.0'

Start noctaris in another terminal with that variable set (export NOCTARIS_COM1=/dev/pts/7).
Nothing is sent back, as the program reads nothing. Ctrl-C ends the simulator.

The three families are told apart by the length of the burst that follows "R": 7 bytes
(type 1: RA high, RA low, 0, Dec high, Dec low, 0), 5 bytes (type 2: the four count bytes),
10 characters (type 3: "R", four hex digits, ",", four hex digits). --type forces one.
"""
import argparse
import os
import select
import sys
import tty

# Quiet time that ends a burst: the program sends each command in one write.
BURST_END_SECONDS = 0.2
FULL_TURN = 65536


def right_ascension_text(count):
    """A count of a full turn as hours and decimal minutes of time."""
    # Rounded before the split, so 59.97 minutes shows as the next hour, never as 60.0m.
    minutes = round(count * 24 * 60 / FULL_TURN, 1) % (24 * 60)
    hours = int(minutes // 60)
    return "%dh %04.1fm" % (hours, minutes - 60 * hours)


def declination_text(count):
    """A count as signed degrees and arcminutes; counts past half a turn are south."""
    degrees = count * 360 / FULL_TURN
    if degrees > 180:
        degrees -= 360
    sign = "-" if degrees < 0 else "+"
    arcminutes = round(abs(degrees) * 60, 1)
    whole = int(arcminutes // 60)
    return "%s%dd %04.1f'" % (sign, whole, arcminutes - 60 * whole)


def decode(burst, forced_type=None):
    """The lines to print for one burst of bytes (a "?", an "R" command, or anything else)."""
    lines = []
    while burst.startswith(b"?"):
        lines.append("%-32s%s" % ("?", "start of a GO-TO"))
        burst = burst[1:]
    if not burst:
        return lines
    family = forced_type or {7: 1, 5: 2, 10: 3}.get(len(burst))
    counts = None
    if burst[:1] == b"R" and family == 1 and len(burst) == 7:
        counts = (burst[1] * 256 + burst[2], burst[4] * 256 + burst[5])
        shown = "R " + " ".join("%02X" % b for b in burst[1:])
    elif burst[:1] == b"R" and family == 2 and len(burst) == 5:
        counts = (burst[1] * 256 + burst[2], burst[3] * 256 + burst[4])
        shown = "R " + " ".join("%02X" % b for b in burst[1:])
    elif burst[:1] == b"R" and family == 3 and len(burst) == 10 and burst[5:6] == b",":
        try:
            counts = (int(burst[1:5], 16), int(burst[6:10], 16))
            shown = burst.decode("ascii")
        except ValueError:
            counts = None
    if counts is None:
        lines.append("%-32s%s" % (" ".join("%02X" % b for b in burst), "not a GO-TO command"))
        return lines
    lines.append("%-32stype %d  RA %s  DEC %s" % (
        shown, family, right_ascension_text(counts[0]), declination_text(counts[1])))
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=1, choices=[1, 2, 3, 4],
                        help="the COM port number to print the variable for (default 1)")
    parser.add_argument("--type", type=int, choices=[1, 2, 3],
                        help="decode every command as this scope type")
    args = parser.parse_args()

    master, slave = os.openpty()
    # The simulator keeps its own hold on the terminal side, so the program may open and
    # close it as often as it likes.
    tty.setraw(slave)
    print("NOCTARIS_COM%d=%s" % (args.port, os.ttyname(slave)), flush=True)
    burst = b""
    try:
        while True:
            ready, _, _ = select.select([master], [], [], BURST_END_SECONDS if burst else None)
            if ready:
                try:
                    burst += os.read(master, 4096)
                except OSError:
                    continue
                continue
            for line in decode(burst, args.type):
                print(line, flush=True)
            burst = b""
    except KeyboardInterrupt:
        pass
    finally:
        os.close(master)
        os.close(slave)


if __name__ == "__main__":
    sys.exit(main())
