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

--type 4 is a hand controller that answers (NexStar+, StarSense, SynScan; --variant says
which, each with its form of version): every command gets its reply, each ending in "#", and
each command is printed with the reply and what it means:

    $ tools/telescope_simulator.py --type 4 --rate 10
    NOCTARIS_COM1=/dev/pts/7
    Kx                  x#                  link check
    V                   <04><15>#           version 4.21
    r0797530F,1D585E0E  #                   GO-TO  RA 0h 42.7m  DEC +41d 16.0'
    L                   1#                  slewing
    e                   0797530F,310F1D55#  place  RA 0h 42.7m  DEC +68d 59.4'
    M                   #                   stop  RA 0h 42.7m  DEC +68d 29.1'

Bytes that are not printable show as <hex>. The controller slews each axis at --rate degrees
a second from where it points (RA 0h, Dec +90d at the start), and misbehaves on request.
"""
import argparse
import datetime
import fcntl
import math
import os
import select
import struct
import sys
import termios
import time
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


# ---- type 4: a hand controller that answers every command, each reply ending in "#" ----

TURN = 1 << 32  # counts of a full turn in the precise commands (r, s, b, e, z)
SHORT_TURN = 1 << 16  # and in the 16-bit ones (R, S, B, E, Z)
# Commands longer than their letter: the whole length, letter included.
COMMAND_LENGTHS = {b"K": 2, b"T": 2, b"H": 9, b"I": 9, b"W": 9, b"P": 8,
                   b"r": 18, b"s": 18, b"b": 18, b"R": 10, b"S": 10, b"B": 10}
ONE_LETTER_COMMANDS = set(b"VvmtJhiweEzZLMpuxyY")
# A command whose first letter is unknown is taken whole once the line has been quiet this long.
UNKNOWN_QUIET_SECONDS = 0.05
# The rest of a known command that arrives later than this is given up.
INCOMPLETE_SECONDS = 1.0
# Longer than any reply and with "#" only at its end, so no reader takes it for an answer.
GARBAGE = b"GARBAGE!GARBAGE!GARBAGE#"
PASS_THROUGH_DEVICES = {0x10: "RA motor", 0x11: "Dec motor", 0x12: "focuser", 0xB0: "GPS",
                        0xB2: "clock", 0xB5: "WiFi", 0xB7: "StarSense"}
# Version (major, minor) each pass-through device answers to message 0xFE.
DEVICE_VERSIONS = {0x10: (7, 11), 0x11: (7, 11), 0xB0: (1, 6), 0xB2: (1, 6)}
MODEL_ADVANCED_VX = 20  # an equatorial mount
# What v answers for each kind of hand controller; SynScan handsets have no v.
VARIANTS = {"nexstar": 0x11, "starsense": 0x13}
# The version V answers unless --version-hc says otherwise: SynScan's from 4.38 on is what
# INDI's SynScan driver takes (older firmware is "too old" for it); StarSense syncs from 1.18.
DEFAULT_VERSIONS = {"nexstar": (4, 21), "synscan": (4, 39), "starsense": (1, 19)}
# The third part of a SynScan version, which its six hex digits carry (4.39.05 is "042705").
SYNSCAN_SUB_VERSION = 5


def counts_of(degrees, turn=TURN):
    """Degrees as counts of a full turn, 0 to turn - 1; a negative angle as the complement."""
    return int(round(degrees / 360 * turn)) % turn


def degrees_of(count, turn=TURN, signed=False):
    """Counts of a full turn as degrees, 0 to under 360, or -180 to 180 when signed."""
    degrees = count * 360 / turn
    return degrees - 360 if signed and degrees >= 180 else degrees


def hours_text(ra_degrees):
    """Right ascension in degrees as "0h 42.7m" (to a tenth of a minute of time)."""
    minutes = round(ra_degrees * 4, 1) % (24 * 60)
    hours = int(minutes // 60)
    return "%dh %04.1fm" % (hours, minutes - 60 * hours)


def degrees_text(degrees):
    """Signed degrees as "+41d 16.1'" (to a tenth of an arcminute)."""
    arcminutes = round(abs(degrees) * 60, 1)
    whole = int(arcminutes // 60)
    return "%s%dd %04.1f'" % ("-" if degrees < 0 else "+", whole, arcminutes - 60 * whole)


def place_text(ra_degrees, dec_degrees):
    return "RA %s  DEC %s" % (hours_text(ra_degrees), degrees_text(dec_degrees))


def shown(data):
    """Bytes as text: printable ones as they are, the others as <hex>."""
    return "".join(chr(b) if 32 < b < 127 else "<%02X>" % b for b in data)


def pair_of_counts(text, digits):
    """ "XXXXXXXX,XXXXXXXX" (or 4 + 4 digits) as two counts, or None when it is not that."""
    if len(text) != 2 * digits + 1 or text[digits:digits + 1] != b",":
        return None
    try:
        return int(text[:digits], 16), int(text[digits + 1:], 16)
    except ValueError:
        return None


def sexagesimal(degrees):
    """|degrees| as whole degrees, minutes and seconds (rounded to the second)."""
    seconds = int(round(abs(degrees) * 3600))
    return seconds // 3600, seconds // 60 % 60, seconds % 60


def sidereal_degrees(unix_seconds, east_longitude):
    """Local mean sidereal time in degrees (0 to under 360) at a moment of UTC."""
    days = unix_seconds / 86400 + 2440587.5 - 2451545.0
    return (280.46061837 + 360.98564736629 * days + east_longitude) % 360


class HandControl:
    """The controller's state: where the mount points, where it is going, the offset a sync
    leaves, its clock and its site. Places are (RA, Dec) in degrees of date."""

    def __init__(self, args, now=time.time):
        self.now = now
        self.aligned = not args.unaligned
        self.aligned_as_text = args.aligned_as_text
        self.rate = args.rate
        self.variant = args.variant
        self.version = args.version_hc or DEFAULT_VERSIONS[args.variant]
        self.ignore_goto = args.ignore_goto
        self.latitude, self.longitude = args.site
        self.zone = args.zone
        self.daylight_saving = 1 if args.dst else 0
        self.clock_offset = args.clock_offset
        self.tracking_mode = 2  # equatorial, north
        self.mount = (0.0, 90.0)  # the index position of a polar-aligned mount
        self.slew_from = self.target = None
        self.slew_start = 0.0
        self.offset = (0.0, 0.0)  # added to the mount's place since the last sync

    # -- the mount --
    def mount_place(self):
        """Where the mount points now: each axis moves at the rate, RA the short way round."""
        if self.target is None:
            return self.mount
        step = self.rate * (self.now() - self.slew_start)
        (ra0, dec0), (ra1, dec1) = self.slew_from, self.target
        to_go_ra = (ra1 - ra0 + 180) % 360 - 180
        to_go_dec = dec1 - dec0
        if abs(to_go_ra) <= step and abs(to_go_dec) <= step:
            self.mount, self.target = self.target, None
            return self.mount
        ra = ra0 + math.copysign(min(step, abs(to_go_ra)), to_go_ra)
        dec = dec0 + math.copysign(min(step, abs(to_go_dec)), to_go_dec)
        return ra % 360, dec

    def place(self):
        """The place the controller reports: the mount's place plus the sync offset."""
        ra, dec = self.mount_place()
        return (ra + self.offset[0]) % 360, max(-90.0, min(90.0, dec + self.offset[1]))

    def go_to(self, ra, dec):
        if self.ignore_goto:
            return
        self.slew_from = self.mount_place()
        self.target = ((ra - self.offset[0]) % 360, max(-90.0, min(90.0, dec - self.offset[1])))
        self.slew_start = self.now()
        self.mount_place()  # already there: done at once

    def stop(self):
        self.mount = self.mount_place()
        self.target = None

    def sync(self, ra, dec):
        mount_ra, mount_dec = self.mount_place()
        self.offset = ((ra - mount_ra + 180) % 360 - 180, dec - mount_dec)

    # -- the sky around it --
    def utc_seconds(self):
        return self.now() + self.clock_offset

    def horizontal(self, ra, dec):
        """(azimuth from north through east, altitude), in degrees, of an RA and Dec."""
        hour_angle = math.radians(sidereal_degrees(self.utc_seconds(), self.longitude) - ra)
        dec, lat = math.radians(dec), math.radians(self.latitude)
        altitude = math.asin(max(-1.0, min(1.0, math.sin(lat) * math.sin(dec)
                                           + math.cos(lat) * math.cos(dec) * math.cos(hour_angle))))
        azimuth = math.atan2(-math.cos(dec) * math.sin(hour_angle),
                             math.sin(dec) * math.cos(lat)
                             - math.cos(dec) * math.sin(lat) * math.cos(hour_angle))
        return math.degrees(azimuth) % 360, math.degrees(altitude)

    def equatorial(self, azimuth, altitude):
        """(RA, Dec) in degrees of an azimuth and altitude in degrees."""
        az, alt, lat = math.radians(azimuth), math.radians(altitude), math.radians(self.latitude)
        dec = math.asin(max(-1.0, min(1.0, math.sin(lat) * math.sin(alt)
                                      + math.cos(lat) * math.cos(alt) * math.cos(az))))
        hour_angle = math.atan2(-math.sin(az) * math.cos(alt),
                                math.cos(lat) * math.sin(alt)
                                - math.sin(lat) * math.cos(alt) * math.cos(az))
        ra = sidereal_degrees(self.utc_seconds(), self.longitude) - math.degrees(hour_angle)
        return ra % 360, math.degrees(dec)

    def clock_bytes(self, zone_steps=1):
        """h: local hour, minute, second, month, day, year - 2000, zone (signed, east of GMT),
        daylight-saving flag; i: the same with the zone in quarter hours (zone_steps 4)."""
        ahead = self.zone + self.daylight_saving
        local = datetime.datetime.fromtimestamp(int(self.utc_seconds()), datetime.timezone.utc)
        local += datetime.timedelta(hours=ahead)
        return bytes([local.hour, local.minute, local.second, local.month, local.day,
                      (local.year - 2000) % 256, (self.zone * zone_steps) % 256,
                      self.daylight_saving])

    def set_clock(self, data, zone_steps=1):
        hour, minute, second, month, day, year, zone, daylight_saving = data
        zone = (zone - 256 if zone > 127 else zone) // zone_steps
        try:
            local = datetime.datetime(2000 + year, month, day, hour, minute, second,
                                      tzinfo=datetime.timezone.utc)
        except ValueError:
            return "clock not set: no such date"
        self.zone, self.daylight_saving = zone, 1 if daylight_saving else 0
        utc = local - datetime.timedelta(hours=zone + self.daylight_saving)
        self.clock_offset = utc.timestamp() - self.now()
        return "set " + self.clock_text()

    def clock_text(self):
        """Its local time and date, zone and daylight saving: "06:52:43 2026-12-22 -6h DST"."""
        b = self.clock_bytes()
        return "%02d:%02d:%02d 20%02d-%02d-%02d %+dh%s" % (
            b[0], b[1], b[2], b[5], b[3], b[4], self.zone, " DST" if self.daylight_saving else "")

    def site_bytes(self):
        """w: latitude degrees, minutes, seconds, 0 north or 1 south; longitude degrees,
        minutes, seconds, 0 east or 1 west."""
        return bytes(list(sexagesimal(self.latitude)) + [1 if self.latitude < 0 else 0]
                     + list(sexagesimal(self.longitude)) + [1 if self.longitude < 0 else 0])

    def set_site(self, data):
        latitude = (data[0] + data[1] / 60 + data[2] / 3600) * (-1 if data[3] else 1)
        longitude = (data[4] + data[5] / 60 + data[6] / 3600) * (-1 if data[7] else 1)
        if abs(latitude) > 90 or abs(longitude) > 180:
            return "site not set: out of range"
        self.latitude, self.longitude = latitude, longitude
        return "set site " + self.site_text()

    def site_text(self):
        lat, lon = sexagesimal(self.latitude), sexagesimal(self.longitude)
        return "site %dd %02d' %02d\" %s  %dd %02d' %02d\" %s" % (
            lat + ("S" if self.latitude < 0 else "N",) + lon
            + ("W" if self.longitude < 0 else "E",))

    # -- the commands --
    def answer(self, command):
        """(reply bytes, what it means) for one whole command."""
        letter, rest = command[:1], command[1:]
        if letter == b"K":
            return rest + b"#", "link check"
        if letter == b"V":
            if self.variant == "synscan":
                reply = b"%02X%02X%02X#" % (self.version + (SYNSCAN_SUB_VERSION,))
                return reply, "version %d.%02d.%02d" % (self.version + (SYNSCAN_SUB_VERSION,))
            return bytes(self.version) + b"#", "version %d.%02d" % self.version
        if letter == b"v" and self.variant in VARIANTS:
            name = "StarSense" if self.variant == "starsense" else "NexStar+"
            return bytes([VARIANTS[self.variant]]) + b"#", "variant " + name
        if letter == b"m":
            return bytes([MODEL_ADVANCED_VX]) + b"#", "model %d" % MODEL_ADVANCED_VX
        if letter == b"P":
            return self.pass_through(rest)
        if letter == b"t":
            return bytes([self.tracking_mode]) + b"#", "tracking mode %d" % self.tracking_mode
        if letter == b"T":
            self.tracking_mode = rest[0]
            return b"#", "set tracking mode %d" % rest[0]
        if letter == b"J":
            flag = (b"1" if self.aligned_as_text else b"\x01") if self.aligned else (
                b"0" if self.aligned_as_text else b"\x00")
            return flag + b"#", "aligned" if self.aligned else "not aligned"
        if letter == b"h":
            return self.clock_bytes() + b"#", self.clock_text()
        if letter == b"H":
            return b"#", self.set_clock(rest)
        if letter == b"i":
            return self.clock_bytes(4) + b"#", self.clock_text()
        if letter == b"I":
            return b"#", self.set_clock(rest, 4)
        if letter == b"w":
            return self.site_bytes() + b"#", self.site_text()
        if letter == b"W":
            return b"#", self.set_site(rest)
        if letter in (b"e", b"E", b"z", b"Z"):
            ra, dec = self.place()
            first, second = (ra, dec) if letter in (b"e", b"E") else self.horizontal(ra, dec)
            turn, digits = (TURN, 8) if letter in (b"e", b"z") else (SHORT_TURN, 4)
            reply = b"%0*X,%0*X#" % (digits, counts_of(first, turn), digits,
                                     counts_of(second, turn))
            if letter in (b"e", b"E"):
                return reply, "place  " + place_text(ra, dec)
            return reply, "azimuth %.2fd  altitude %.2fd" % (first, second)
        if letter in (b"r", b"R", b"s", b"S", b"b", b"B"):
            return self.move(letter, rest)
        if letter == b"L":
            self.mount_place()
            return (b"1#", "slewing") if self.target is not None else (b"0#", "not slewing")
        if letter == b"M":
            self.stop()
            return b"#", "stop  " + place_text(*self.place())
        if letter == b"p":
            ra, dec = self.place()
            west = (sidereal_degrees(self.utc_seconds(), self.longitude) - ra) % 360 < 180
            return (b"W#", "pier side W") if west else (b"E#", "pier side E")
        if letter == b"u":
            self.offset = (0.0, 0.0)
            return b"#", "sync undone"
        if letter in (b"x", b"y", b"Y"):
            return b"#", {b"x": "hibernate", b"y": "wake up", b"Y": "last alignment"}[letter]
        return b"#", "unknown command"

    def move(self, letter, rest):
        """r, s, b (8 + 8 hex digits) and R, S, B (4 + 4): GO-TO, sync, GO-TO in az/alt."""
        precise = letter in (b"r", b"s", b"b")
        counts = pair_of_counts(rest, 8 if precise else 4)
        if counts is None:
            return b"#", "not two counts: ignored"
        turn = TURN if precise else SHORT_TURN
        if letter in (b"b", b"B"):
            azimuth, altitude = degrees_of(counts[0], turn), degrees_of(counts[1], turn, True)
            ra, dec = self.equatorial(azimuth, altitude)
            what = "GO-TO azimuth %.2fd  altitude %.2fd  %s" % (azimuth, altitude,
                                                               place_text(ra, dec))
        else:
            ra, dec = degrees_of(counts[0], turn), degrees_of(counts[1], turn, True)
            what = ("sync  " if letter in (b"s", b"S") else "GO-TO  ") + place_text(ra, dec)
        if letter in (b"s", b"S"):
            self.sync(ra, dec)
            return b"#", what
        if abs(dec) > 90:
            return b"#", what + " (beyond the pole: ignored)"
        self.go_to(ra, dec)
        return b"#", what + (" (ignored)" if self.ignore_goto else "")

    def pass_through(self, rest):
        """P, length, device, message, 3 data bytes, reply length: the reply has that many
        bytes; the version message (0xFE) answers the device's version."""
        _, device, message, reply_length = rest[0], rest[1], rest[2], rest[6]
        name = PASS_THROUGH_DEVICES.get(device, "device %02X" % device)
        if message == 0xFE and device in DEVICE_VERSIONS:
            version = DEVICE_VERSIONS[device]
            data = (bytes(version) + bytes(reply_length))[:reply_length]
            return data + b"#", "%s version %d.%d" % ((name,) + version)
        return bytes(reply_length) + b"#", "%s message %02X" % (name, message)


def framed(buffer, quiet):
    """(command, rest of the buffer) for the first whole command, or None until it is whole.
    A command of an unknown letter is everything that came in one burst (quiet: none is
    arriving now)."""
    letter = buffer[:1]
    if letter in COMMAND_LENGTHS:
        length = COMMAND_LENGTHS[letter]
        return (buffer[:length], buffer[length:]) if len(buffer) >= length else None
    if buffer[0] in ONE_LETTER_COMMANDS:
        return buffer[:1], buffer[1:]
    return (buffer, b"") if quiet else None


def print_exchange(command, reply, meaning):
    # Columns of 20, so that the usual exchanges fit a line of 80.
    print("%-19s %-19s %s" % (shown(command), shown(reply) if reply is not None else "(no reply)",
                              meaning), flush=True)


def drain(slave, seconds):
    """Waits until the far end has read every byte sent (a hang-up throws away what is left
    unread), or the time is up."""
    deadline = time.monotonic() + seconds
    time.sleep(0.05)  # what was just written reaches the far side's queue a moment later
    while time.monotonic() < deadline:
        if struct.unpack("i", fcntl.ioctl(slave, termios.FIONREAD, b"\0\0\0\0"))[0] == 0:
            return
        time.sleep(0.01)


def run_hand_control(master, slave, args):
    """Reads commands from the pseudo-terminal and answers each as a hand controller does,
    or misbehaves as asked. Returns when it has hung up."""
    control = HandControl(args)
    buffer = b""
    last_byte = 0.0
    answered = 0
    while True:
        waiting = UNKNOWN_QUIET_SECONDS if buffer else None
        ready, _, _ = select.select([master], [], [], waiting)
        if ready:
            try:
                buffer += os.read(master, 4096)
                last_byte = time.monotonic()
            except OSError:
                time.sleep(UNKNOWN_QUIET_SECONDS)  # no one has the port open
            continue
        while buffer:
            whole = framed(buffer, quiet=True)
            if whole is None:
                if time.monotonic() - last_byte >= INCOMPLETE_SECONDS:
                    print_exchange(buffer, None, "incomplete command: dropped")
                    buffer = b""
                break
            command, buffer = whole
            reply, meaning = control.answer(command)
            if args.no_reply:
                reply = None
            elif args.garbage is not None and (args.garbage == "" or
                                               command[:1].decode("latin-1") in args.garbage):
                reply, meaning = GARBAGE, "garbage instead of: " + meaning
            if reply is not None:
                if args.slow_reply and answered >= args.slow_after:
                    time.sleep(args.slow_reply)
                if args.stall_after is not None and answered == args.stall_after:
                    time.sleep(args.stall)
                os.write(master, reply)
            print_exchange(command, reply, meaning)
            answered += 1
            if args.hang_up_after is not None and answered >= args.hang_up_after:
                drain(slave, 2.0)
                print("hung up after %d commands" % answered, flush=True)
                return


def version_number(text):
    """ "4.21" as (4, 21)."""
    try:
        major, minor = (int(part) for part in text.split("."))
    except ValueError:
        raise argparse.ArgumentTypeError("a version is MAJOR.MINOR, such as 4.21")
    if not (0 <= major < 256 and 0 <= minor < 256):
        raise argparse.ArgumentTypeError("each part of a version is 0 to 255")
    return major, minor


def site_place(text):
    """ "40.0,-100.5" (latitude north, longitude east, degrees) as two floats."""
    try:
        latitude, longitude = (float(part) for part in text.split(","))
    except ValueError:
        raise argparse.ArgumentTypeError("a site is LATITUDE,LONGITUDE in degrees")
    if not (abs(latitude) <= 90 and abs(longitude) <= 180):
        raise argparse.ArgumentTypeError("latitude -90 to 90, longitude -180 to 180")
    return latitude, longitude


def positive_number(text):
    value = float(text)
    if not value > 0:
        raise argparse.ArgumentTypeError("must be more than 0")
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=1, choices=[1, 2, 3, 4],
                        help="the COM port number to print the variable for (default 1)")
    parser.add_argument("--type", type=int, choices=[1, 2, 3, 4],
                        help="decode every command as this scope type; 4 answers as a hand "
                             "controller")
    hand = parser.add_argument_group("type 4, a hand controller that answers")
    hand.add_argument("--unaligned", action="store_true", help="J says it is not aligned")
    hand.add_argument("--aligned-as-text", action="store_true",
                      help='J answers the character "1" (or "0"), not the byte 1 (or 0)')
    hand.add_argument("--rate", type=positive_number, default=4.0,
                      help="slew rate of each axis in degrees a second (default 4)")
    hand.add_argument("--variant", choices=["nexstar", "synscan", "starsense"],
                      default="nexstar",
                      help="the kind of hand controller: a NexStar+ (V answers two bytes), a "
                           "Sky-Watcher SynScan (six hex digits, such as 042705#; no v) or a "
                           "StarSense (two bytes; v answers 0x13)")
    hand.add_argument("--version-hc", type=version_number, metavar="M.N",
                      help="the version V answers (default 4.21, SynScan 4.39, StarSense "
                           "1.19; a NexStar+ syncs from 4.10, a StarSense from 1.18)")
    hand.add_argument("--site", type=site_place, default=(40.0, -100.4633), metavar="LAT,LON",
                      help="the site w answers: latitude north, longitude east, in degrees "
                           "(default 40.0,-100.4633; a south latitude as --site=-33.9,151.2)")
    hand.add_argument("--zone", type=int, default=0, choices=range(-12, 15), metavar="HOURS",
                      help="the time zone h answers, hours east of GMT (default 0)")
    hand.add_argument("--dst", action="store_true", help="h says daylight-saving time is on")
    hand.add_argument("--clock-offset", type=float, default=0.0, metavar="SECONDS",
                      help="the controller's clock is this far ahead of the system's")
    hand.add_argument("--no-reply", action="store_true", help="never answer")
    hand.add_argument("--slow-reply", type=float, default=0.0, metavar="SECONDS",
                      help="wait this long before each reply")
    hand.add_argument("--slow-after", type=int, default=0, metavar="N",
                      help="answer the first N commands at once, the rest after --slow-reply")
    hand.add_argument("--stall-after", type=int, metavar="N",
                      help="after answering N commands, hold the next reply for --stall seconds")
    hand.add_argument("--stall", type=float, default=8.0, metavar="SECONDS",
                      help="how long --stall-after holds the reply (default 8)")
    hand.add_argument("--garbage", nargs="?", const="", metavar="LETTERS",
                      help="answer every command (or those of the letters given) with garbage")
    hand.add_argument("--hang-up-after", type=int, metavar="N",
                      help="close the line after answering N commands")
    hand.add_argument("--ignore-goto", action="store_true",
                      help="answer a GO-TO but never move (a target beyond the slew limits)")
    args = parser.parse_args()

    master, slave = os.openpty()
    # The simulator keeps its own hold on the terminal side, so the program may open and
    # close it as often as it likes.
    tty.setraw(slave)
    print("NOCTARIS_COM%d=%s" % (args.port, os.ttyname(slave)), flush=True)
    burst = b""
    try:
        if args.type == 4:
            run_hand_control(master, slave, args)
            return 0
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
