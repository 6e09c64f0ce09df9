"""The observing log on a real terminal: "O" appends to NXLOG.TXT in the working folder,
byte for byte, and says so when the log cannot be written."""
import os
import re
import sys

from tmux_harness import SIDEREAL_12_SITE, Pane, run_tests, site_folder

BINARY = sys.argv[1]


def log_folder():
    """Latitude 40 N, longitude 100 27.79' W (sidereal time 12 h at 2000-01-01 12:00 UTC),
    0 hours behind GMT, red, scope type 2 on COM1."""
    return site_folder("log", scope_type=2, port=1, **SIDEREAL_12_SITE)


def specify_target(pane):
    """RA 12h, Dec +45: near the zenith at sidereal time 12 h."""
    pane.keys("s")
    pane.wait_for("ENTER HOURS OF RIGHT ASCENSION (0-23)")
    prompts = ["ENTER MINUTES OF RIGHT ASCENSION", "ENTER DEGREES OF DECLINATION",
               "ENTER MINUTES OF DECLINATION", "ENTER NAME OF OBJECT",
               "ENTER EPOCH OF THESE COORDINATES (YEAR)", "EXIT PROGRAM"]
    for answer, prompt in zip(["12", "0", "45", "0", "target", "2000"], prompts):
        pane.type(answer)
        pane.wait_for(prompt)


def write_notes(pane, notes):
    """Types the notes and the empty line; returns row 16 as it stood before the typing."""
    pane.keys("o")
    pane.wait_for("INPUT TEXT - BLANK LINE EXITS >")
    top = pane.row(16)
    for note in notes + [""]:
        pane.type(note)
    pane.wait_for("EXIT PROGRAM")
    return top


HEADER = re.compile(
    rb"OBSERVING NOTES WRITTEN 01-01-2000 STARTING 12:00:00 LOCAL TIME, GMT= 12:00:00\r\n"
    rb"LOCATION FILE: NX\.HOM LAT= (39|40) \xf8 [\d.]+ ' LONG= 100 \xf8 27\.8 ' "
    rb"GOTO SCOPE= 2 \r\n"
    rb"  \r\n")
TARGET_LINE = (b"TARGET" + b" " * 20 + b" ALTITUDE= 85 \xf8  MAG=    LOCAL TIME=12:00:00\r\n")


def test_notes_are_appended_byte_for_byte():
    folder = log_folder()
    log = os.path.join(folder, "NXLOG.TXT")
    # A fixed clock: every time in the log is 12:00:00.
    with Pane(BINARY, folder=folder, faketime="2000-01-01 12:00:00", env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        specify_target(pane)
        top = write_notes(pane, ['  faint, "diffuse" halo', "seeing 3/5"])
        assert top.startswith("OBSERVING NOTES WRITTEN 01-01-2000 STARTING 12:00:00"), top
        assert write_notes(pane, ["later"]) == "INPUT TEXT - BLANK LINE EXITS >"
        pane.keys("x")
        assert pane.exit_status() == 0
    with open(log, "rb") as f:
        first = f.read()
    match = HEADER.match(first)
    assert match, first
    assert first[match.end():] == (TARGET_LINE + b'  faint, "diffuse" halo\r\nseeing 3/5\r\n\r\n'
                                   b"later\r\n\r\n"), first

    # A DOS end-of-file mark at the end is written over; a new run starts a new header.
    with open(log, "ab") as f:
        f.write(b"\x1a")
    with Pane(BINARY, folder=folder, faketime="2000-01-01 12:00:00", env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        specify_target(pane)
        write_notes(pane, ["again"])
        pane.keys("x")
        assert pane.exit_status() == 0
    with open(log, "rb") as f:
        both = f.read()
    assert both.startswith(first), both
    match = HEADER.match(both, len(first))
    assert match, both
    assert both[match.end():] == TARGET_LINE + b"again\r\n\r\n", both


def check_cannot_write(make_log):
    folder = log_folder()
    make_log(os.path.join(folder, "NXLOG.TXT"))
    with Pane(BINARY, folder=folder, faketime="@2000-01-01 12:00:00", env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        specify_target(pane)
        pane.keys("o")
        screen = pane.wait_for("CAN'T WRITE TO OBSERVING LOG")
        assert pane.at(21, 10) == "CAN'T WRITE TO OBSERVING LOG NXLOG.TXT", screen
        # The message stays for its pause, then the menu comes back.
        pane.wait_for("EXIT PROGRAM", timeout=8)
        pane.keys("x")
        assert pane.exit_status() == 0


def test_a_full_disk_says_the_notes_were_not_written():
    check_cannot_write(lambda path: os.symlink("/dev/full", path))


def test_a_folder_in_the_way_says_the_notes_were_not_written():
    check_cannot_write(os.mkdir)


run_tests([test_notes_are_appended_byte_for_byte, test_a_full_disk_says_the_notes_were_not_written,
           test_a_folder_in_the_way_says_the_notes_were_not_written])
