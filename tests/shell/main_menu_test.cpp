#include "shell/main_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panel/status_panel.h"
#include "platform/keyboard.h"
#include "screen/screen_refresh.h"
#include "site/options_dialog.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// Start-up with a home file of a site at 0, 0 on a red screen, so no dialog comes first.
void startAtHome(TestRig& rig) {
  rig.files.files["NX.HOM"] = " 0  0  0  4  0  0  0 \r\n";
  startUp(rig.n);
}

const char* const MENU_ROWS[] = {
    "                               SELECT OPTION:",
    "               F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG",
    "               P   - FIND PLANETS, SUN, MOON",
    "               G   - MAKE TELESCOPE GOTO CURRENT OBJECT",
    "               O   - OPEN OBSERVING LOG",
    "               L   - CHANGE LOCATION, SCOPE, OR OTHER OPTIONS",
    "               S   - SPECIFY R.A. & DEC OF AN OBJECT TO TRACK",
    "               A,C - ADD CURRENT OBJECT TO CATALOG, OR CHANGE CATALOG",
    "               H   - RE-LOAD DATA FROM NX.HOM",
    "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)",
    "               W   - WHERE AM I IN THE SKY? (ALT-AZ TO RA-DEC)",
    "               X   - EXIT PROGRAM",
};

TEST(MainMenu, DrawsTheMenuAndEndsOnXWithTheCursorAtRow23) {
  TestRig rig;
  startAtHome(rig);
  rig.keys.press("x");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(1, 1), "                  NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO");
  for (int i = 0; i < 12; ++i) EXPECT_EQ(rig.at(13 + i, 1), MENU_ROWS[i]) << "row " << 13 + i;
  EXPECT_EQ(rig.screen.cursorRow(), 23);
  EXPECT_EQ(rig.screen.cursorColumn(), 1);
  EXPECT_EQ(rig.screen.beeps(), 0);
  // Yellow on red, everywhere.
  EXPECT_EQ(rig.screen.cell(14, 20).foreground, 14);
  EXPECT_EQ(rig.screen.cell(25, 80).background, 4);
}

TEST(MainMenu, FixedTimeShowsTheReturnLine) {
  TestRig rig;
  startAtHome(rig);
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
  rig.keys.press("X");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(22, 1), "               R   - RETURN TO REAL-TIME OBJECT POSITIONS");
}

TEST(MainMenu, KeysThatAreNoCommandBeepAndRedraw) {
  TestRig rig;
  startAtHome(rig);
  for (const std::string key : {"1", "\r", "\x1b", "q", "z"}) rig.keys.press(key);
  rig.keys.press(extendedKey(SCAN_F1));  // ";" is no command
  rig.keys.press(extendedKey(84 + 4));   // Shift-F5, scan code "X": ends the program
  mainMenu(rig.n);
  EXPECT_EQ(rig.screen.beeps(), 6);
  EXPECT_EQ(rig.screen.cursorRow(), 23);
}

// Lower-case letters and extended keys act as the command of their (scan-code) letter.
TEST(MainMenu, LowerCaseAndExtendedKeysRunTheirCommands) {
  struct Case {
    const char* what;
    std::string key;
    std::vector<std::string> answers;
    std::string name1;  // the current object's first name afterwards
  };
  const Case cases[] = {
      {"p", "p", {"0"}, "SUN     "},
      {"Down-arrow is P", extendedKey(SCAN_DOWN), {"3"}, "MOON    "},
      {"Delete is S", extendedKey(SCAN_DELETE), {"5", "30", "10", "0", "vega", "2000"}, "VEGA"},
      {"f", "f", {"m31"}, "M31     "},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.files.files["FULL.CAT"] = "M31     NGC224  ANDROMED  0.712313      41.26875\r\n";
    startAtHome(rig);
    rig.keys.press(c.key);
    for (const std::string& answer : c.answers) rig.keys.typeLine(answer);
    rig.keys.press("x", 3);  // after the search's own key polls, which a waiting key would stop
    mainMenu(rig.n);
    EXPECT_EQ(rig.n.currentObject.name1, c.name1) << c.what;
    EXPECT_EQ(rig.screen.beeps(), 0) << c.what;
  }
}

TEST(MainMenu, UpArrowReloadsTheHomeFileAndInsertReturnsToRealTime) {
  TestRig rig;
  startAtHome(rig);
  rig.files.files["NX.HOM"] = " .660898  2.133665  8  4  1  1  0 \r\n";
  rig.n.skyClock.realTime = false;
  rig.keys.press(extendedKey(SCAN_UP));      // "H"
  rig.keys.press(extendedKey(SCAN_INSERT));  // "R"
  rig.keys.press("x");
  mainMenu(rig.n);
  EXPECT_EQ(latitudeOf(rig.n.observerSite).degrees, 37);
  EXPECT_EQ(rig.n.settings.scopeType, 1);
  EXPECT_TRUE(rig.n.skyClock.realTime);
}

TEST(MainMenu, LongHomeFileNameWrapsToTheNextRow) {
  TestRig rig;
  startAtHome(rig);
  rig.n.settings.homeFileName = std::string(42, 'N');
  rig.keys.press("x");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(21, 1), "               H   - RE-LOAD DATA FROM");
  EXPECT_EQ(rig.at(22, 1), std::string(42, 'N'));
  EXPECT_EQ(rig.at(23, 1), "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)");
}

TEST(MainMenu, IdlePanelFollowsTheClockAndSleepsBetweenRedraws) {
  TestRig rig;
  startAtHome(rig);
  rig.clock.set("01-01-2000", "12:00:00");
  rig.keys.press("x", 3);  // arrives after 3 idle polls
  mainMenu(rig.n);
  // Every idle pass sleeps until a millisecond past the next change of the second (the fake
  // clock moves only while the program waits): one wake-up a second. The third poll finds
  // the key after two sleeps, at 12:00:02.001, and the panel shows that second.
  EXPECT_EQ(rig.clock.elapsedMillis(), 2001);
  EXPECT_EQ(rig.at(5, 59), "TIME = " + rig.clock.timeText());
  EXPECT_EQ(rig.clock.timeText(), "12:00:02");
  EXPECT_NE(rig.clock.timeText(), "12:00:00");
}

// Every cell of a screen in one colour pair.
void expectEveryCell(const TestRig& rig, int foreground, int background, const char* what) {
  for (int r = 1; r <= SCREEN_ROWS; ++r) {
    for (int c = 1; c <= SCREEN_COLUMNS; ++c) {
      ASSERT_EQ(rig.screen.cell(r, c).foreground, foreground) << what << " " << r << "," << c;
      ASSERT_EQ(rig.screen.cell(r, c).background, background) << what << " " << r << "," << c;
    }
  }
}

// The night palette: dim red (4) on black (0) in every cell, from --night over a red home
// file or from a home file that says night; the options dialog's strip of black too.
TEST(MainMenu, NightPaletteIsRedOnBlackInEveryCell) {
  {
    TestRig rig;
    startAtHome(rig);
    rig.n.nightForced = true;
    rig.keys.type("x");
    mainMenu(rig.n);
    expectEveryCell(rig, 4, 0, "--night");
    EXPECT_EQ(rig.n.settings.backgroundColor, 4);  // the home file's value is kept
  }
  {
    TestRig rig;
    rig.files.files["NX.HOM"] = " 0  0  0  8  0  0  0 \r\n";
    startUp(rig.n);
    rig.keys.type("x");
    mainMenu(rig.n);
    expectEveryCell(rig, 4, 0, "home file 8");
    for (const char* line : {"N", "", "", "", "", "", "", "", ""}) rig.keys.typeLine(line);
    optionsDialog(rig.n);
    expectEveryCell(rig, 4, 0, "options dialog");
  }
  {
    TestRig rig;  // by day: yellow on red
    startAtHome(rig);
    rig.keys.type("x");
    mainMenu(rig.n);
    EXPECT_EQ(rig.screen.cell(1, 1).foreground, 14);
    EXPECT_EQ(rig.screen.cell(1, 1).background, 4);
  }
}

TEST(StatusPanel, SiteClockAndCatalogRows) {
  TestRig rig;
  startAtHome(rig);
  rig.clock.set("01-01-2000", "12:00:00");
  ObserverSite& site = rig.n.observerSite;
  site.latitude = angleOf({37, 52.3f});
  site.longitude = angleOf({-34, 8});
  drawScreen(rig.n);
  EXPECT_EQ(rig.at(3, 32), "LATITUDE  =   37\xF8  52.3'");
  EXPECT_EQ(rig.at(4, 32), "LONGITUDE =  -34\xF8   8.0'");
  EXPECT_EQ(rig.at(5, 32, 27), "DATE = 01-01-2000");
  EXPECT_EQ(rig.at(5, 59), "TIME = 12:00:00");
  EXPECT_EQ(rig.at(6, 59), "GMT  = 12:00:00");
  EXPECT_EQ(rig.at(7, 32), "CATALOG = FULL.CAT");
  EXPECT_EQ(rig.at(3, 59), "");  // scope type 0: no scope fields
  for (int row = 8; row <= 11; ++row) EXPECT_EQ(rig.row(row), std::string(80, ' '));

  rig.n.settings.scopeType = 3;
  rig.n.settings.comPort = 2;
  rig.n.settings.catalogEpoch = 1950;
  refreshStatus(rig.n);
  EXPECT_EQ(rig.at(3, 59), "SCOPE TYPE =  3");
  EXPECT_EQ(rig.at(4, 59), "USING COM 2");
  EXPECT_EQ(rig.at(7, 59), "CAT EPOCH =  1950");

  // A mount on the network has no port: its line is blank, the last type's port gone too.
  rig.n.settings.scopeType = 5;
  refreshStatus(rig.n);
  EXPECT_EQ(rig.at(3, 59), "SCOPE TYPE =  5");
  EXPECT_EQ(rig.at(4, 59), "");
}

TEST(StatusPanel, SiderealTimeSplit) {
  TestRig rig;
  startAtHome(rig);
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
  drawScreen(rig.n);
  // 18.69754 h, longitude 0: 18:41:51.
  EXPECT_EQ(rig.at(6, 32, 27), "SIDEREAL TIME = 18:41:51");
  rig.n.skyClock.dateText = "01-01-1980";
  rig.n.skyClock.timeText = "00:00:00";
  refreshStatus(rig.n);
  EXPECT_EQ(rig.at(6, 32, 27), "SIDEREAL TIME =  6:39:15");
}

}  // namespace
}  // namespace noctaris
