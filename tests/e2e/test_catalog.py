"""The catalogue on a real terminal with the default catalogue data/FULL.CAT: "F" finds an
object for the panel, "M" with a minimum altitude walks the matches from its result prompt,
"A" appends a typed object to a new catalogue chosen with "C"."""
import os
import shutil
import sys

from tmux_harness import SIDEREAL_12_SITE, Pane, run_tests, site_folder

BINARY = sys.argv[1]
DEG = "\u00b0"


def catalogue_folder():
    """The default catalogue and a home file: latitude 40 N, longitude 100 27.79' W (local
    sidereal time 12 h at 2000-01-01 12:00 UTC), 0 hours behind GMT, red, no telescope."""
    return site_folder("catalog", catalogue=True, port=1, **SIDEREAL_12_SITE)


def test_find_shows_m31_on_the_panel():
    with Pane(BINARY, folder=catalogue_folder(), faketime="2000-01-01 12:00:00",
              env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("f")
        pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
        pane.type("m31")
        pane.wait_for("OBJECT NAME = M31")
        pane.wait_for("EXIT PROGRAM")
        assert pane.at(8, 32, 27) == "OBJECT NAME = M31", pane.screen()
        assert pane.at(8, 59) == "NAME2 = NGC224", pane.screen()
        assert pane.at(9, 32, 27) == "NAME3 = ANDROMED", pane.screen()
        assert pane.at(9, 59) == "MAG =  3.44", pane.screen()
        assert pane.at(7, 59) == "CAT EPOCH =  2000", pane.screen()
        assert pane.at(10, 31, 28) == " 2000  R.A. =  0h 42.7m", pane.screen()
        assert pane.at(10, 59) == "DEC =  41" + DEG + " 16.1'", pane.screen()
        pane.keys("x")
        assert pane.exit_status() == 0


def test_multiple_search_walks_the_matches_above_an_altitude():
    with Pane(BINARY, folder=catalogue_folder(), faketime="2000-01-01 12:00:00",
              env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("m")
        pane.wait_for("ENTER NAME OR CHARACTER STRING FOR SEARCH ?")
        pane.type("M1*")
        pane.wait_for("SPECIFY A MINIMUM ALTITUDE?  (Y/N) ?")
        pane.type("y")
        pane.wait_for("MINIMUM ALTITUDE IN DEGREES = ?")
        pane.type("30")
        pane.wait_for("SPECIFY A LIMITING MAGNITUDE? (Y/N) ?")
        pane.type("n")
        seen = []
        for _ in range(3):
            pane.wait_for("'N' TO FIND NEXT MATCHING OBJECT >")
            assert pane.at(20, 10) == "SEARCH PARAMETER 'M1*' ,", pane.screen()
            assert pane.at(21, 10) == "MINIMUM ALTITUDE 30 DEGREES", pane.screen()
            assert pane.at(23, 10) == ("TYPE 'R' TO RETURN TO MAIN MENU, 'G' TO GOTO CURRENT "
                                       "OBJECT"), pane.screen()
            name = pane.at(8, 32, 27)
            assert name.startswith("OBJECT NAME = M1"), pane.screen()
            altitude = pane.at(11, 32, 27)
            assert int(altitude[len("ALTITUDE =  "):].split(DEG)[0]) >= 30, pane.screen()
            assert name not in seen, (name, seen)
            seen.append(name)
            pane.keys("n")
        pane.wait_for("'N' TO FIND NEXT MATCHING OBJECT >")
        pane.keys("r")
        pane.wait_for("EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


def test_add_a_typed_object_to_a_new_catalogue():
    folder = catalogue_folder()
    with Pane(BINARY, folder=folder, faketime="2000-01-01 12:00:00", env={"TZ": "UTC"}) as pane:
        pane.wait_for("EXIT PROGRAM")
        pane.keys("c")
        pane.wait_for("ENTER NAME OF NEW CATALOG?")
        pane.type("mine.cat")
        pane.wait_for("AS NEW CATALOG? (Y/N)?")
        assert pane.at(19, 10) == "UNABLE TO FIND FILE mine.cat", pane.screen()
        pane.type("y")
        pane.wait_for("CATALOG = mine.cat")
        pane.keys("s")
        for prompt, answer in [("ENTER HOURS OF RIGHT ASCENSION (0-23)", "5"),
                               ("ENTER MINUTES OF RIGHT ASCENSION", "35.5"),
                               ("ENTER DEGREES OF DECLINATION", " -5"),
                               ("ENTER MINUTES OF DECLINATION", "30"),
                               ("ENTER NAME OF OBJECT", "my nebula"),
                               ("ENTER EPOCH OF THESE COORDINATES (YEAR)", "2000")]:
            pane.wait_for(prompt)
            pane.type(answer)
        pane.wait_for("EXIT PROGRAM")
        pane.keys("a")
        pane.wait_for("(Y/N) ?")
        assert pane.at(15, 10) == "ADD  'MY NEBULA' TO mine.cat (Y/N) ?", pane.screen()
        pane.type("y")
        pane.wait_for("ENTER SECOND NAME OF OBJECT, IF ANY ?")
        pane.type("orion")
        pane.wait_for("ENTER THIRD NAME OF OBJECT, IF ANY ?")
        pane.type("")
        pane.wait_for("ENTER OBJECT'S MAGNITUDE, IF KNOWN ?")
        pane.type("4.04")
        pane.wait_for("EXIT PROGRAM")
        pane.wait_for("MAG =  4.04")
        pane.keys("x")
        assert pane.exit_status() == 0
    with open(os.path.join(folder, "mine.cat"), "rb") as f:
        data = f.read()
    shutil.rmtree(folder, ignore_errors=True)
    assert data.endswith(b"\r\n") and data.count(b"\r\n") == 1, data
    line = data[:-2].decode("ascii")
    assert len(line) == 96, repr(line)
    assert line[:24] == "MY NEBULORION           ", repr(line)
    assert line[25:33] == " 5.59166" and line[39:43] == "-5.5", repr(line)
    assert line[91:96] == " 4.04", repr(line)


def test_multiple_search_near_the_zenith_counts_the_skipped_lines():
    """"M" above 89 degrees, both modes, south and east of 0 (35 S, 150 E: local sidereal
    time 4.70 h at 2000-01-01 12:00 UTC): one line at the zenith is shown, the lines far from
    it are passed over, and those without a usable place are counted, also where their
    declination alone rules them out."""
    def line(name, ra, dec):
        return (name.ljust(25) + ra.ljust(14) + dec).ljust(91) + " 5.0"
    lines = [line("LOW1", "5.0", "45.0"), line("ZEN1", "4.697", "-35.0"),
             line("BADRA1", "25", "60.0"), line("BADRA2", "abc", "-80.5"),
             line("BADDEC", "4.7", "-95"), line("LOW2", "16.7", "-35.0")]
    catalogue = "".join(text.ljust(96) + "\r\n" for text in lines).encode("ascii")
    for mode in ("basic", "precise"):
        folder = site_folder("zenith", latitude=-0.6108652, longitude=-2.6179939)
        with Pane(BINARY, folder=folder, faketime="2000-01-01 12:00:00",
                  env={"TZ": "UTC", "NOCTARIS_EPHEMERIS": mode},
                  files={"FULL.CAT": catalogue}) as pane:
            pane.wait_for("EXIT PROGRAM")
            pane.keys("m")
            pane.wait_for("ENTER NAME OR CHARACTER STRING FOR SEARCH ?")
            pane.type("*")
            pane.wait_for("SPECIFY A MINIMUM ALTITUDE?  (Y/N) ?")
            pane.type("y")
            pane.wait_for("MINIMUM ALTITUDE IN DEGREES = ?")
            pane.type("89")
            pane.wait_for("SPECIFY A LIMITING MAGNITUDE? (Y/N) ?")
            pane.type("n")
            pane.wait_for("'N' TO FIND NEXT MATCHING OBJECT >")
            assert pane.at(8, 32, 27) == "OBJECT NAME = ZEN1", (mode, pane.screen())
            assert pane.at(21, 10) == "MINIMUM ALTITUDE 89 DEGREES", (mode, pane.screen())
            pane.keys("n")
            pane.wait_for("NO MORE MATCHES FOUND IN CATALOG")
            assert pane.at(18, 10) == "NO MORE MATCHES FOUND IN CATALOG", (mode, pane.screen())
            assert pane.at(20, 10) == "3 LINES SKIPPED: POSITION NOT A NUMBER IN RANGE", (
                mode, pane.screen())
            pane.keys("x")
        shutil.rmtree(folder, ignore_errors=True)


def find(pane, typed):
    pane.wait_for("EXIT PROGRAM")
    pane.keys("f")
    pane.wait_for("ENTER NAME OF SINGLE OBJECT > ?")
    pane.type(typed)


def test_find_by_an_alias_follows_the_name_table_as_it_changes():
    """A site south and east of 0: "F" for an observer's name finds the object the folder's
    name table gives; the table rewritten during the run is read again; a name no line holds
    is not found."""
    # Sydney: 33.87 S, 151.21 E (west positive), 10 hours ahead of GMT.
    folder = site_folder("names", catalogue=True, latitude=-0.5911, longitude=-2.6391,
                         hours_behind=-10)
    with open(os.path.join(folder, "NAMES.TXT"), "wb") as f:
        f.write(b"NGC5139  OMEGA CENTAURI\r\n")
    with Pane(BINARY, folder=folder, faketime="2000-01-01 12:00:00",
              env={"TZ": "UTC"}) as pane:
        find(pane, "omega centauri")
        pane.wait_for("OBJECT NAME = NGC5139")
        assert pane.at(8, 32, 27) == "OBJECT NAME = NGC5139", pane.screen()
        with open(os.path.join(folder, "NAMES.TXT"), "wb") as f:
            f.write(b"# edited\r\nM31      OMEGA CENTAURI\r\n")
        pane.wait_for("EXIT PROGRAM")
        find(pane, "omega centauri")
        pane.wait_for("OBJECT NAME = M31")
        assert pane.at(8, 59) == "NAME2 = NGC224", pane.screen()
        find(pane, "nosuch")
        pane.wait_for("OBJECT NOSUCH NOT FOUND IN CATALOG")
        assert pane.at(18, 10) == "OBJECT NOSUCH NOT FOUND IN CATALOG", pane.screen()
        pane.keys(" ")
        pane.wait_for("EXIT PROGRAM")
        pane.keys("x")
        assert pane.exit_status() == 0


run_tests([test_find_shows_m31_on_the_panel,
           test_multiple_search_walks_the_matches_above_an_altitude,
           test_add_a_typed_object_to_a_new_catalogue,
           test_multiple_search_near_the_zenith_counts_the_skipped_lines,
           test_find_by_an_alias_follows_the_name_table_as_it_changes])
