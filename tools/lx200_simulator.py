#!/usr/bin/env python3
"""A stand-in for a mount of the LX200 family (Meade's Autostar and LX200, OnStep), so that
scope type 6 can be tried without one, over a pseudo-terminal or over TCP.

    $ tools/lx200_simulator.py                 # a serial port
    NOCTARIS_COM1=/dev/pts/7
    $ tools/lx200_simulator.py --tcp 9999      # a mount on the network (Wi-Fi)
    NOCTARIS_LX200=127.0.0.1:9999

The first line says where to point the program (export it, or give --lx200 the address).
Then every command is printed with its reply and what it means:

    :GVP#               LX200 Classic#      product
    :GR#                00:00.0#            place  RA 0h 00m 00s  (low precision)
    :U#                 (no reply)          precision high
    :Sr05:35:17#        1                   target RA 5h 35m 17s
    :Sd-05*23:28#       1                   target DEC -5d 23' 28"
    :MS#                0                   GO-TO  RA 5h 35m 17s  DEC -5d 23' 28"
    :Q#                 (no reply)          stop

Places are of date. The mount slews each axis at --rate degrees a second from where it
points (RA 0h, Dec +90d at the start); --dialect onstep answers as OnStep does (its GO-TO
refusals are a bare digit, its product "On-Step"); --refuse makes every GO-TO refused with a
code; and it misbehaves on request as the type-4 simulator does (--no-reply, --slow-reply,
--garbage, --hang-up-after). Ctrl-C ends it.
"""
import argparse
import datetime
import fcntl
import math
import os
import select
import socket
import struct
import sys
import termios
import time
import tty

# The argument readers the type-4 simulator beside this file has too.
sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from telescope_simulator import positive_number, site_place  # noqa: E402

ACK = b"\x06"
# Longer than any reply and with "#" only at its end, so no reader takes it for an answer.
GARBAGE = b"GARBAGE!GARBAGE!GARBAGE#"
# A command left unfinished this long is dropped.
INCOMPLETE_SECONDS = 1.0
# The rates of the motion commands in degrees a second; slewing is --rate.
GUIDE_RATE = 15 / 3600  # sidereal
RATES = {"G": GUIDE_RATE, "C": 16 * 15 / 3600, "M": 0.5}
RATE_NAMES = {"G": "guiding", "C": "centring", "M": "finding", "S": "slewing"}
MEADE_REFUSALS = {1: b"1Object Below Horizon #", 2: b"2Object Below Higher #"}
ONSTEP_REFUSALS = {1: "below the horizon", 2: "above the overhead limit", 3: "in standby",
                   4: "parked", 5: "a GO-TO in progress", 6: "outside the limits",
                   7: "hardware fault", 8: "already in motion", 9: "unspecified error"}
DIRECTIONS = {"n": (0, 1), "s": (0, -1), "e": (1, 0), "w": (-1, 0)}


def sexagesimal(value, units=60):
    """|value| as whole units and two sexagesimal parts, rounded to the last part."""
    total = int(round(abs(value) * units * units))
    return total // (units * units), total // units % units, total % units


def ra_text(hours, high):
    if high:
        h, m, s = sexagesimal(hours % 24)
        return "%02d:%02d:%02d" % (h % 24, m, s)
    tenths = int(round((hours % 24) * 600)) % (24 * 600)
    return "%02d:%02d.%d" % (tenths // 600, tenths // 10 % 60, tenths % 10)


def dec_text(degrees, high, mark="*"):
    sign = "-" if degrees < 0 else "+"
    if high:
        d, m, s = sexagesimal(degrees)
        return "%s%02d%s%02d:%02d" % (sign, d, mark, m, s)
    minutes = int(round(abs(degrees) * 60))
    return "%s%02d%s%02d" % (sign, minutes // 60, mark, minutes % 60)


def place_text(ra_hours, dec_degrees):
    h, m, s = sexagesimal(ra_hours % 24)
    d, dm, ds = sexagesimal(dec_degrees)
    return "RA %dh %02dm %02ds  DEC %s%dd %02d' %02d\"" % (
        h % 24, m, s, "-" if dec_degrees < 0 else "+", d, dm, ds)


def parse_ra(text):
    """ "HH:MM:SS" or "HH:MM.T" (a space before it allowed) as hours, or None."""
    text = text.strip()
    try:
        if len(text) == 8 and text[2] == ":" and text[5] == ":":
            h, m, s = int(text[:2]), int(text[3:5]), int(text[6:])
        elif len(text) == 7 and text[2] == ":" and text[5] == ".":
            h, m, s = int(text[:2]), int(text[3:5]), int(text[6]) * 6
        else:
            return None
    except ValueError:
        return None
    if h > 23 or m > 59 or s > 59:
        return None
    return h + m / 60 + s / 3600


def parse_dec(text):
    """ "sDD*MM:SS" or "sDD*MM" (any degree mark, a space before it allowed) as degrees."""
    text = text.strip()
    sign = -1 if text[:1] == "-" else 1
    text = text.lstrip("+-")
    try:
        degrees, minutes = int(text[:2]), int(text[3:5])
        seconds = int(text[6:8]) if len(text) == 8 and text[5] in ":'" else 0
    except ValueError:
        return None
    if len(text) not in (5, 8) or minutes > 59 or seconds > 59:
        return None
    value = degrees + minutes / 60 + seconds / 3600
    return None if value > 90 else sign * value


def sidereal_hours(unix_seconds, east_longitude):
    days = unix_seconds / 86400 + 2440587.5 - 2451545.0
    return ((280.46061837 + 360.98564736629 * days + east_longitude) % 360) / 15


class Mount:
    """Where the mount points (RA hours and Dec degrees of date), where it is going, the
    motions of the centring keys, the offset a sync leaves, its precision, clock and site."""

    def __init__(self, args, now=time.time):
        self.now = now
        self.args = args
        self.onstep = args.dialect == "onstep"
        self.high = args.precision == "high"
        self.rate = args.rate
        self.mount = (0.0, 90.0)
        self.updated = now()
        self.target = None  # a GO-TO under way
        self.object = [0.0, 0.0]  # set by :Sr and :Sd
        self.offset = (0.0, 0.0)
        self.motion_rate = "C"
        self.moving = set()  # directions moving: "n", "s", "e", "w"
        self.latitude, self.longitude = args.site  # north, east positive
        self.zone = args.zone  # hours east of GMT
        self.clock_offset = args.clock_offset

    # -- the mount's motion --
    def update(self):
        now = self.now()
        elapsed, self.updated = now - self.updated, now
        ra, dec = self.mount
        if self.target is not None:
            step = self.rate * elapsed
            to_ra = ((self.target[0] - ra) * 15 + 180) % 360 - 180
            to_dec = self.target[1] - dec
            ra = (ra + math.copysign(min(step, abs(to_ra)), to_ra) / 15) % 24
            dec += math.copysign(min(step, abs(to_dec)), to_dec)
            if abs(to_ra) <= step and abs(to_dec) <= step:
                ra, dec = self.target
                self.target = None
        for direction in self.moving:
            step = self.motion_speed() * elapsed
            east, north = DIRECTIONS[direction]
            ra, dec = (ra + east * step / 15) % 24, max(-90.0, min(90.0, dec + north * step))
        self.mount = (ra, dec)
        return self.mount

    def motion_speed(self):
        return RATES.get(self.motion_rate, self.rate)

    def place(self):
        ra, dec = self.update()
        return (ra + self.offset[0]) % 24, max(-90.0, min(90.0, dec + self.offset[1]))

    def slewing(self):
        self.update()
        return self.target is not None

    # -- the sky around it --
    def utc(self):
        return self.now() + self.clock_offset

    def altitude(self, ra, dec):
        hour_angle = math.radians((sidereal_hours(self.utc(), self.longitude) - ra) * 15)
        lat, dec = math.radians(self.latitude), math.radians(dec)
        return math.degrees(math.asin(math.sin(lat) * math.sin(dec)
                                      + math.cos(lat) * math.cos(dec) * math.cos(hour_angle)))

    def local(self):
        return (datetime.datetime.fromtimestamp(int(self.utc()), datetime.timezone.utc)
                + datetime.timedelta(hours=self.zone))

    # -- the commands --
    def go_to(self):
        ra, dec = self.object
        text = place_text(ra, dec)
        code = self.args.refuse
        if not code and self.args.horizon and self.altitude(ra, dec) < 0:
            code = 1
        if code:
            if self.onstep:
                return str(code).encode(), "GO-TO refused: %d %s" % (code, ONSTEP_REFUSALS[code])
            reply = MEADE_REFUSALS.get(code, b"%dRefused#" % code)
            return reply, "GO-TO refused: " + reply[1:-1].decode().strip()
        self.update()
        if not self.args.ignore_goto:
            self.target = ((ra - self.offset[0]) % 24, dec - self.offset[1])
        return b"0", "GO-TO  " + text + (" (ignored)" if self.args.ignore_goto else "")

    def sync(self):
        ra, dec = self.object
        mount_ra, mount_dec = self.update()
        self.offset = (((ra - mount_ra) * 15 + 180) % 360 / 15 - 12, dec - mount_dec)
        reply = b"N/A#" if self.onstep else b"M31 EX GAL MAG 3.5 SZ178.0'#"
        return reply, "sync  " + place_text(ra, dec)

    def set_place(self, axis, text):
        value = (parse_ra if axis == 0 else parse_dec)(text)
        if value is None:
            return b"0", "not a place: refused"
        self.object[axis] = value
        what = place_text(*self.object).split("  ")[axis]
        return b"1", "target " + what

    def stop_all(self):
        self.update()
        self.target = None
        self.moving.clear()
        return None, "stop  " + place_text(*self.place())

    def site_and_clock(self, name):
        high = self.high
        if name == "t":
            return dec_text(self.latitude, high).encode() + b"#", "latitude"
        if name == "g":
            west = -self.longitude
            sign = "-" if west < 0 else "+"
            if high:
                d, m, s = sexagesimal(west)
                text = "%s%03d*%02d:%02d" % (sign, d, m, s)
            else:
                minutes = int(round(abs(west) * 60))
                text = "%s%03d*%02d" % (sign, minutes // 60, minutes % 60)
            return text.encode() + b"#", "longitude (west positive)"
        if name == "G":
            return b"%+03d#" % -self.zone, "hours to add to local time for UTC"
        local = self.local()
        if name == "L":
            return local.strftime("%H:%M:%S#").encode(), "local time"
        if name == "a":
            return local.strftime("%I:%M:%S#").encode(), "local time, 12 hours"
        if name == "C":
            return local.strftime("%m/%d/%y#").encode(), "date"
        return None

    def answer(self, command):
        """(reply bytes or None, what it means) for one whole command."""
        if command == ACK:
            return b"P", "ACK: polar"
        text = command.decode("latin-1")
        body = text[1:-1]
        if body == "GVP":
            return (b"On-Step#" if self.onstep else b"LX200 Classic#"), "product"
        if body in ("GVN", "GVD", "GVT", "GVF"):
            replies = {"GVN": "4.2", "GVD": "Jan 04 2027", "GVT": "08:00:00",
                       "GVF": "simulator"}
            return replies[body].encode() + b"#", "firmware"
        if body == "GR":
            ra, dec = self.place()
            return ra_text(ra, self.high).encode() + b"#", "place  " + place_text(ra, dec)
        if body == "GD":
            ra, dec = self.place()
            return dec_text(dec, self.high).encode() + b"#", "place  " + place_text(ra, dec)
        if body == "Gr":
            return ra_text(self.object[0], self.high).encode() + b"#", "target RA"
        if body == "Gd":
            return dec_text(self.object[1], self.high).encode() + b"#", "target DEC"
        if body == "GS":
            lst = sidereal_hours(self.utc(), self.longitude)
            return ra_text(lst, True).encode() + b"#", "sidereal time"
        if body in ("GA", "GZ"):
            ra, dec = self.place()
            return (dec_text(self.altitude(ra, dec), self.high).encode() + b"#",
                    "altitude" if body == "GA" else "azimuth (not followed)")
        if body[:1] == "G" and len(body) == 2 and self.site_and_clock(body[1]):
            return self.site_and_clock(body[1])
        if body == "U":
            if self.args.no_toggle:
                return None, "precision toggle: not on this mount"
            self.high = not self.high
            return None, "precision " + ("high" if self.high else "low")
        if body[:2] in ("Sr", "Sd"):
            return self.set_place(0 if body[1] == "r" else 1, body[2:])
        if body == "MS":
            return self.go_to()
        if body == "CM":
            return self.sync()
        if body == "D":
            return (b"\x7f#" if self.slewing() else b"#"), "distance bars"
        if body == "Q":
            return self.stop_all()
        if len(body) == 2 and body[0] in "MQ" and body[1] in DIRECTIONS:
            self.update()
            if body[0] == "M":
                self.moving.add(body[1])
                return None, "move %s at %s" % (body[1], RATE_NAMES[self.motion_rate])
            self.moving.discard(body[1])
            return None, "stop moving %s  %s" % (body[1], place_text(*self.place()))
        if len(body) == 2 and body[0] == "R" and body[1] in RATE_NAMES:
            self.update()
            self.motion_rate = body[1]
            return None, "rate " + RATE_NAMES[body[1]]
        if body == "Gm":
            return b"W#", "pier side"
        if body == "GT":
            return b"60.1#", "tracking frequency"
        if body == "Gc":
            return b"24#", "24-hour clock"
        if body in ("GM", "GN", "GO", "GP"):
            return b"Home#", "site name"
        if body == "GW":
            return b"PT1#", "alignment: polar, tracking, aligned"
        if body == "GU":
            return (b"p#" if self.slewing() else b"Np#"), "status"
        if body[:1] == "S" or body[:1] == "T":
            return b"1", "set: taken"
        if body[:1] in "Ah" and len(body) <= 2:
            return None, "tracking or home: ignored"
        return (b"0" if self.onstep else None), "unknown command"


def commands_in(buffer):
    """(whole commands, what is left): each ":...#" or the ACK byte; bytes before a ":" that
    are neither are dropped."""
    commands = []
    while buffer:
        if buffer[:1] == ACK:
            commands.append(ACK)
            buffer = buffer[1:]
            continue
        start = buffer.find(b":")
        if start < 0:
            return commands, b""
        end = buffer.find(b"#", start)
        if end < 0:
            return commands, buffer[start:]
        commands.append(buffer[start:end + 1])
        buffer = buffer[end + 1:]
    return commands, buffer


def shown(data):
    return "".join(chr(b) if 32 <= b < 127 else "<%02X>" % b for b in data)


def print_exchange(command, reply, meaning):
    print("%-19s %-19s %s" % (shown(command), "(no reply)" if reply is None else shown(reply),
                              meaning), flush=True)


class Session:
    """One line (the pty) or one TCP client: its bytes in, its replies out, the faults."""

    def __init__(self, mount, args, write):
        self.mount, self.args, self.write = mount, args, write
        self.buffer = b""
        self.last_byte = time.monotonic()

    def received(self, data):
        """Answers every whole command; False once the simulator has hung up."""
        self.buffer += data
        self.last_byte = time.monotonic()
        commands, self.buffer = commands_in(self.buffer)
        for command in commands:
            reply, meaning = self.mount.answer(command)
            name = command[1:3].decode("latin-1")
            if self.args.no_reply:
                reply = None
            elif self.args.garbage is not None and reply is not None and (
                    self.args.garbage == "" or name in self.args.garbage.split(",")):
                reply, meaning = GARBAGE, "garbage instead of: " + meaning
            if reply is not None:
                if self.args.slow_reply:
                    time.sleep(self.args.slow_reply)
                self.write(reply)
            print_exchange(command, reply, meaning)
            Session.answered += 1
            if self.args.hang_up_after is not None and Session.answered >= self.args.hang_up_after:
                return False
        return True

    def idle(self):
        if self.buffer and time.monotonic() - self.last_byte > INCOMPLETE_SECONDS:
            print_exchange(self.buffer, None, "incomplete command: dropped")
            self.buffer = b""


Session.answered = 0


def drain(slave, seconds):
    """Waits until the far end has read every byte sent, or the time is up."""
    deadline = time.monotonic() + seconds
    time.sleep(0.05)
    while time.monotonic() < deadline:
        if struct.unpack("i", fcntl.ioctl(slave, termios.FIONREAD, b"\0\0\0\0"))[0] == 0:
            return
        time.sleep(0.01)


def run_serial(mount, args):
    master, slave = os.openpty()
    tty.setraw(slave)  # the simulator's own hold, so the program may open and close it
    print("NOCTARIS_COM%d=%s" % (args.port, os.ttyname(slave)), flush=True)
    session = Session(mount, args, lambda data: os.write(master, data))
    try:
        while True:
            ready, _, _ = select.select([master], [], [], 0.1)
            if not ready:
                session.idle()
                continue
            try:
                data = os.read(master, 4096)
            except OSError:
                time.sleep(0.05)  # no one has the port open
                continue
            if not session.received(data):
                drain(slave, 2.0)
                print("hung up after %d commands" % Session.answered, flush=True)
                return
    finally:
        os.close(master)
        os.close(slave)


def run_tcp(mount, args):
    listener = socket.socket()
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", args.tcp))
    listener.listen(4)
    print("NOCTARIS_LX200=127.0.0.1:%d" % listener.getsockname()[1], flush=True)
    clients = {}
    try:
        while True:
            ready, _, _ = select.select([listener] + list(clients), [], [], 0.1)
            for client in list(clients):
                clients[client].idle()
            for sock in ready:
                if sock is listener:
                    client, _ = listener.accept()
                    clients[client] = Session(mount, args, client.sendall)
                    print("connected", flush=True)
                    continue
                data = b""
                try:
                    data = sock.recv(4096)
                except OSError:
                    pass
                if not data:
                    clients.pop(sock).idle()
                    sock.close()
                    print("disconnected", flush=True)
                elif not clients[sock].received(data):
                    time.sleep(0.2)
                    sock.close()
                    print("hung up after %d commands" % Session.answered, flush=True)
                    return
    finally:
        for client in clients:
            client.close()
        listener.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=1, choices=[1, 2, 3, 4],
                        help="the COM port number to print the variable for (default 1)")
    parser.add_argument("--tcp", type=int, metavar="PORT",
                        help="listen on 127.0.0.1:PORT (0: any free port) instead of a pty")
    parser.add_argument("--dialect", choices=["meade", "onstep"], default="meade")
    parser.add_argument("--precision", choices=["low", "high"], default="low",
                        help="the precision at the start (default low; :U# toggles it)")
    parser.add_argument("--no-toggle", action="store_true", help=":U# does nothing")
    parser.add_argument("--rate", type=positive_number, default=4.0,
                        help="slew rate of each axis in degrees a second (default 4)")
    parser.add_argument("--refuse", type=int, choices=range(1, 10), metavar="CODE",
                        help="refuse every GO-TO with this code (1-9)")
    parser.add_argument("--horizon", action="store_true",
                        help="refuse a GO-TO below the horizon with code 1")
    parser.add_argument("--site", type=site_place, default=(40.0, -100.4633), metavar="LAT,LON",
                        help="latitude north, longitude east, degrees (default 40.0,-100.4633)")
    parser.add_argument("--zone", type=int, default=0, choices=range(-12, 15), metavar="HOURS",
                        help="the mount's zone, hours east of GMT (default 0)")
    parser.add_argument("--clock-offset", type=float, default=0.0, metavar="SECONDS",
                        help="the mount's clock is this far ahead of the system's")
    parser.add_argument("--no-reply", action="store_true", help="never answer")
    parser.add_argument("--slow-reply", type=float, default=0.0, metavar="SECONDS",
                        help="wait this long before each reply")
    parser.add_argument("--garbage", nargs="?", const="", metavar="NAMES",
                        help="answer every command (or those named, such as GR,GD) with garbage")
    parser.add_argument("--hang-up-after", type=int, metavar="N",
                        help="close the line after answering N commands")
    parser.add_argument("--ignore-goto", action="store_true", help="accept a GO-TO, never move")
    args = parser.parse_args()
    mount = Mount(args)
    try:
        (run_tcp if args.tcp is not None else run_serial)(mount, args)
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
