#pragma once
// The sessions of the replay: each a name, the files it starts with, and the keys typed from
// start-up on (see typeScript in replay_test.cpp for "{w}", "{look}", "{ext N}", "{esc}" and
// "{bs}"). A "{look}" stands before the key at which a screen that no automatic look records
// is worth keeping.
// The clock stands at 01-01-2000 21:30:00 and moves only while the program waits.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace noctaris::testing {

// The files a session starts with.
enum class ReplayFiles {
  Scope1,     // home file with scope type 1 on COM1, and the small catalogue
  Scope2,     // scope type 2 on COM2
  Scope3,     // scope type 3 on COM3
  NoScope,    // scope type 0, port 0, black background
  NoHome,     // the catalogue only: the first-run dialog
  NoCatalog,  // the home file of Scope1 only
};

// Latitude 40 N, longitude 100 27.79' W, 0 hours behind GMT, then the colour, type and port.
inline std::string replayHomeFile(int colour, int scopeType, int port) {
  // The two angles are held in radians: .6981317 times 57.29578 is 40.0 degrees. Blanks keep the
  // numbers apart on a single line, so the arguments 4, 2, 2 give the two angles, a 0, then 4, 2,
  // 2 and a closing 0.
  return " .6981317      1.753404       0             " + std::to_string(colour) + "             " +
         std::to_string(scopeType) + "             " + std::to_string(port) + "             0 \r\n";
}

// A catalogue line: names in columns 1, 9 and 17, RA from 26, Dec from 40, magnitude from 92
// and the epoch after it.
inline std::string replayCatalogLine(const std::string& n1, const std::string& n2,
                                     const std::string& n3, const std::string& ra,
                                     const std::string& dec, const std::string& magnitude,
                                     const std::string& epoch = "") {
  // The offsets below are one less than the column numbers. 96 blanks reach to the end of a
  // five-character magnitude in columns 92 to 96, so the epoch appended later starts in column 97;
  // a longer magnitude would push it to the right.
  std::string line(96, ' ');
  // Each replace overwrites as many blanks as the text has characters, which keeps the later
  // fields in their columns. A name may fill its eight columns completely: ALPHAUMI takes 9 to 16,
  // with no blank before column 17.
  line.replace(0, n1.size(), n1);
  line.replace(8, n2.size(), n2);
  line.replace(16, n3.size(), n3);
  line.replace(25, ra.size(), ra);
  line.replace(39, dec.size(), dec);
  line.replace(91, magnitude.size(), magnitude);
  line += epoch;
  // Without an epoch the record ends at its last visible character: M31 stops after "3.4", at
  // column 94. With 1950 the blanks between the magnitude and the epoch are kept and the M42 line
  // runs to column 100.
  line.erase(line.find_last_not_of(' ') + 1);
  return line + "\r\n";
}

// RA is in decimal hours and Dec in decimal degrees: .7123 is 0h 42.7m. M42 carries its own epoch,
// while "M 45" holds a blank that the script typing "M45" leaves out. ACRUX at -63.099 never rises
// at latitude 40 N: its highest altitude is 90 - 40 - 63.1, about -13 degrees. SHORT and the empty
// line have no position columns, and the 1E39 of MBAD is beyond the largest float, about 3.4E38. A
// session that changes this file gets all of it in its transcript.
inline std::string replayCatalog() {
  return replayCatalogLine("M31", "NGC224", "ANDROMED", ".7123", "41.269", "3.4") +
         replayCatalogLine("M42", "NGC1976", "ORION", "5.5881", "-5.391", "4", "1950") +
         replayCatalogLine("M13", "NGC6205", "HERCULES", "16.6948", "36.460", "5.8") +
         replayCatalogLine("M57", "NGC6720", "RING", "18.8933", "33.029", "8.8") +
         replayCatalogLine("POLARIS", "ALPHAUMI", "", "2.5303", "89.264", "2") +
         replayCatalogLine("ACRUX", "ALPHACRU", "", "12.4433", "-63.099", ".8") +
         replayCatalogLine("M 45", "PLEIADES", "", "3.79", "24.117", "1.6") + "SHORT\r\n\r\n" +
         replayCatalogLine("MBAD", "NUMBERS", "", "1E39", "-1E39", "1E39", "9999");
}

// Keys are the file names as the program sees them. An enumerator added without a case of its own
// would pass through the switch and get the catalogue alone, the same as NoHome.
inline std::map<std::string, std::string> replayFiles(ReplayFiles which) {
  std::map<std::string, std::string> files;
  const std::string catalog = replayCatalog();
  switch (which) {
    case ReplayFiles::Scope1:
      files["NX.HOM"] = replayHomeFile(4, 1, 1);
      break;
    case ReplayFiles::Scope2:
      files["NX.HOM"] = replayHomeFile(4, 2, 2);
      break;
    case ReplayFiles::Scope3:
      files["NX.HOM"] = replayHomeFile(4, 3, 3);
      break;
    case ReplayFiles::NoScope:
      files["NX.HOM"] = replayHomeFile(0, 0, 0);
      break;
    case ReplayFiles::NoHome:
      break;
    case ReplayFiles::NoCatalog:
      files["NX.HOM"] = replayHomeFile(4, 1, 1);
      return files;
  }
  // NoCatalog has already returned above; the other sets end their case with a break and pick up
  // the catalogue here.
  files["FULL.CAT"] = catalog;
  return files;
}

struct ReplayScript {
  // Must be unique and fit for a file name: ".txt" is added to it to find the transcript, so two
  // rows with one name would be compared with the same file.
  const char* name;
  ReplayFiles files;
  // A NUL byte would cut the literal short, which is why extended keys are spelled "{ext N}" and
  // not typed as bytes.
  std::string keys;
  // Does nothing by default, because runScript calls it for every row and an empty std::function
  // would throw. It runs after the starting files have been copied for comparison, so a file it
  // added would be listed in the transcript as written.
  std::function<void(FakeFileSystem&, FakeSerialPort&)> setup = [](FakeFileSystem&,
                                                                   FakeSerialPort&) {};
};

inline std::vector<ReplayScript> replayScripts() {
  using F = ReplayFiles;
  // After a search's last Enter the search asks the keyboard at once: "{w}" keeps the next
  // key back until it waits for one.
  return {
      {"menu_exit", F::Scope1, "X"},
      {"menu_unknown_keys", F::Scope1, "Z1 {esc}{ext 59}{ext 72}?x"},
      {"menu_lower_case", F::Scope1, "p4\rx"},
      {"first_run_dialog", F::NoHome, "N\r\r40\r0\r-100\r30\r-1\r\r\r\r{look}Y\rY\rX"},
      {"find_single_found", F::Scope1, "FM31\r{w}X"},
      {"find_single_lower_case_and_blanks", F::Scope1, "F m 4 2\r{w}FM45\r{w}X"},
      {"find_single_by_second_name", F::Scope1, "FNGC6720\r{w}FORI\r{w}X"},
      {"find_single_wildcard", F::Scope1, "F*ING\r{w}X"},
      {"find_single_missing", F::Scope1, "FXYZZY\r{w}X"},
      {"find_single_empty_answer", F::Scope1, "F\rX"},
      {"find_single_bad_numbers", F::Scope1, "FMBAD\r{w}X"},
      {"find_key_stops_search", F::Scope1, "FM31\rQX"},
      {"find_unable_to_open_catalog", F::NoCatalog, "FXMX"},
      {"find_multiple_all", F::Scope1, "MM\rN\rN\r{w}NZN{ext 72}{look}N{look}N{look}NX"},
      {"find_multiple_return", F::Scope1, "MM\rN\rN\r{w}RX"},
      {"find_multiple_altitude", F::Scope1,
       "M*\rY\r95\r-5\r30\rN\r{w}{look}N{look}N{look}N{look}N{look}N{look}NXX"},
      {"find_multiple_magnitude", F::Scope1, "MM\rN\rY\r4\r{w}{look}N{look}N{look}NX"},
      {"find_multiple_both_filters_none", F::Scope1, "MM\rY\r80\rY\r1\r{w}X"},
      {"find_multiple_goto_and_notes", F::Scope2,
       "MM\rN\rN\r{w}{look}G{look}OSEEN\r{look}\r{look}N{look}RX"},
      {"find_multiple_empty_answer", F::Scope1, "M\rX"},
      {"planets_each_body", F::Scope1, "P0\rP1\rP2\rP3\rP4\rP5\rP6\rP7\rP8\rP9\rX"},
      {"planets_bad_answers", F::Scope1, "P12\r-1\r2.5\rABC\r\r5\rX"},
      {"planets_fixed_time", F::Scope1, "D2150\r6\r1\rP9\rP3\rRX"},
      {"specify_object", F::Scope1, "S12\r30\r-12\r24\rTEST\r2000\rX"},
      {"specify_object_bad_answers", F::Scope1,
       "S25\r-1\r5\r60\r30\r-95\r-0\r61\r30\rSOUTH\r1950\rX"},
      {"specify_object_epoch_1950", F::Scope1, "S5\r35\r-5\r23\rM42 1950\r1950\rX"},
      {"where_am_i", F::Scope1, "W45\r30\r180\r15\rX"},
      {"where_am_i_bad_answers", F::Scope1, "W95\r-5\r45\r61\r30\r400\r-1\r90\r60\r0\rX"},
      {"goto_type1", F::Scope1, "FM31\r{w}G\rX"},
      {"goto_type2", F::Scope2, "FM31\r{w}GX"},
      {"goto_type3", F::Scope3, "FM31\r{w}GX"},
      {"goto_type3_south", F::Scope3, "S2\r10\r-0\r30\rLOW\r2000\rGX"},
      {"goto_no_object", F::Scope1, "GX"},
      {"goto_no_scope", F::NoScope, "FM31\r{w}GX"},
      {"goto_not_visible", F::Scope1, "FACRUX\r{w}GX"},
      {"goto_bad_position", F::Scope1, "FMBAD\r{w}GX"},
      {"goto_sun_refused", F::Scope2, "P0\rGN\rX"},
      {"goto_sun_confirmed", F::Scope2, "P0\rGY\rX"},
      {"goto_port_fails", F::Scope2, "FM31\r{w}GX",
       [](FakeFileSystem&, FakeSerialPort& serial) { serial.failOpen = true; }},
      {"goto_write_fails", F::Scope3, "FM31\r{w}GX",
       [](FakeFileSystem&, FakeSerialPort& serial) { serial.failWrite = true; }},
      {"notes_with_object", F::Scope1, "FM31\r{w}OCLEAR SKY\rGOOD SEEING\r\rOMORE\r\rX"},
      {"notes_without_object", F::Scope1, "ON\rOY\rA NOTE\r\rX"},
      {"notes_cannot_write", F::Scope1, "FM31\r{w}OX",
       [](FakeFileSystem& files, FakeSerialPort&) { files.failOpenAppend = true; }},
      {"add_typed_object", F::Scope1, "S1\r2\r3\r4\rNEW ONE\r2000\rAY\rSECOND\rTHIRD\r6.5\rX"},
      {"add_refused", F::Scope1, "AP3\rAX"},
      {"add_answer_no", F::Scope1, "FM31\r{w}AN\rX"},
      {"add_where_am_i", F::Scope1, "W30\r0\r90\r0\rAHERE\rY\r\r\r\rX"},
      {"change_catalog_existing", F::Scope1, "CFULL.CAT\r2000\rFM13\r{w}X"},
      {"change_catalog_create", F::Scope1, "CMY.CAT\rY\r1950\rX"},
      {"change_catalog_declined", F::Scope1, "CNONE.CAT\rN\rFM31\r{w}X"},
      {"change_catalog_empty_name", F::Scope1, "C\rX"},
      {"options_keep_all", F::Scope1, "L\r\r\r\r\r\r\r\r\rX"},
      {"options_bad_then_save", F::Scope1,
       "LN\r2\r1e40\r51\r\r61\r30\r200\r-20\r20\r13\r-5\r3\r2\rY\rY\rX"},
      {"options_new_name", F::Scope1, "LN\r\r41\r\r\r\r\r\r\rY\rN\rOTHER.HOM\rX"},
      {"options_load_other", F::Scope1, "LY\rNX.HOM\r\r\r\r\r\r\r\r\rX"},
      {"options_load_missing", F::Scope1, "LY\rMISSING.HOM\rN\r\r\r\r\r\r\r\r\rX"},
      {"options_save_fails", F::Scope1, "LN\r\r41\r\r\r\r\r\r\rY\rY\rN\r\r\r\r\r\r\r\r\rX",
       [](FakeFileSystem& files, FakeSerialPort&) { files.failReplace = true; }},
      {"reload_home_file", F::Scope1, "LN\r\r41\r\r\r\r\r\r\rN\rHX"},
      {"time_and_date", F::Scope1, "T21\r5\rD2024\r6\r15\rFM31\r{w}RX"},
      {"time_bad_answers", F::Scope1, "T24\r-1\r23\r60\r59\rX"},
      {"date_bad_answers", F::Scope1, "D1979\r2200\r2000\r13\r0\r2\r30\r29\rX"},
      {"real_time_with_object", F::Scope1, "FM31\r{w}T3\r0\rRX"},
  };
}

}  // namespace noctaris::testing
