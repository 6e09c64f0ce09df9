// The warning when the site's hours behind GMT and the clock's zone disagree: when it is
// shown, what it says, where the menu shows it, and that it changes nothing and holds no key.
#include "site/zone_warning.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

const std::string WARNING = "SITE TIME IS GMT-5:00, THIS COMPUTER'S ZONE IS GMT+0:00 -";
const std::string WARNING_END = "TIMES SHOWN ARE THE SITE'S";

TEST(ZoneWarning, Text) {
  struct Case {
    float site;
    double zone;
    std::string first;
  };
  const Case cases[] = {
      {-11, 0, "SITE TIME IS GMT+11:00, THIS COMPUTER'S ZONE IS GMT+0:00 -"},
      {5, 0, WARNING},
      {-5.5f, 0, "SITE TIME IS GMT+5:30, THIS COMPUTER'S ZONE IS GMT+0:00 -"},
      {4, 5, "SITE TIME IS GMT-4:00, THIS COMPUTER'S ZONE IS GMT-5:00 -"},
      {-12.75f, 12, "SITE TIME IS GMT+12:45, THIS COMPUTER'S ZONE IS GMT-12:00 -"},
      {3.5f, -14, "SITE TIME IS GMT-3:30, THIS COMPUTER'S ZONE IS GMT+14:00 -"},
  };
  for (const Case& c : cases) {
    const ZoneWarningText text = zoneWarningText(c.site, c.zone);
    EXPECT_EQ(text.first, c.first) << c.site;
    EXPECT_EQ(text.second, WARNING_END) << c.site;
    EXPECT_LE(text.first.size(), 71u) << c.site;  // column 10 to the end of the row
  }
}

TEST(ZoneWarning, KeptForTheMenuOnlyInRealTimeWhenTheHoursDiffer) {
  struct Case {
    const char* what;
    bool realTime;
    float site;
    double zone;
    bool shown;
  };
  const Case cases[] = {
      {"UTC clock, site 5 hours behind", true, 5, 0, true},
      {"zone and site agree", true, 5, 5, false},
      {"half hours kept: India", true, -5.5f, -5.5, false},
      {"daylight saving not in the site", true, 5, 4, true},
      {"a fraction apart", true, 5.5f, 5, true},
      {"set-time mode", false, 5, 0, false},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.n.skyClock.realTime = c.realTime;
    rig.n.skyClock.dateText = "01-01-2000";
    rig.n.skyClock.timeText = "12:00:00";
    rig.n.observerSite.hoursBehindGmt = c.site;
    rig.clock.zoneHoursBehind = c.zone;
    warnOfClockZone(rig.n);
    EXPECT_EQ(rig.screen.beeps(), c.shown ? 1 : 0) << c.what;
    EXPECT_EQ(rig.n.menuNotice.second == WARNING_END, c.shown) << c.what;
    EXPECT_EQ(rig.clock.elapsedMillis(), 0) << c.what;               // no pause: the menu shows it
    EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, c.site) << c.what;  // nothing changed
    EXPECT_EQ(rig.n.skyClock.realTime, c.realTime) << c.what;
  }
}

const char* const FIVE_HOURS_BEHIND =
    " .7114883     1.291428      5             4             0             0             0 \r\n";

// Start-up with a site 5 hours behind on a UTC clock, then the menu, which reads "x" once it
// has waited with nothing typed for the polls given (about a second each).
void startAndExitAfter(TestRig& rig, int polls) {
  rig.files.files["NX.HOM"] = FIVE_HOURS_BEHIND;
  startUp(rig.n);
  rig.keys.press("x", polls);
  mainMenu(rig.n);
}

TEST(ZoneWarning, OnTheMenuAtStartUpBesideSelectOption) {
  TestRig rig;
  startAndExitAfter(rig, 2);
  EXPECT_EQ(rig.at(12, 1), WARNING);
  EXPECT_EQ(rig.at(13, 1), WARNING_END + "     SELECT OPTION:");
  EXPECT_EQ(rig.at(14, 1), "               F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG");
  EXPECT_EQ(rig.at(1, 19), "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO");
  // GMT is the clock's UTC (12:00 on a machine kept in UTC); the time is the site's.
  EXPECT_EQ(rig.at(6, 59).substr(0, 12), "GMT  = 12:00");
  EXPECT_EQ(rig.at(5, 59).substr(0, 12), "TIME = 07:00");
  EXPECT_EQ(rig.screen.beeps(), 1);
  EXPECT_LT(rig.clock.elapsedMillis(), 4000);
}

TEST(ZoneWarning, ClearedAfterFiveSecondsWithTheMenuWhole) {
  TestRig rig;
  startAndExitAfter(rig, 7);
  EXPECT_GE(rig.clock.elapsedMillis(), 5000);
  EXPECT_EQ(rig.at(12, 1), "");
  EXPECT_EQ(rig.at(13, 1), "                               SELECT OPTION:");
  EXPECT_EQ(rig.at(25, 1), "               N - TONIGHT   B - BEST TONIGHT   V - SKY CHART");
}

TEST(ZoneWarning, NotAtStartUpWhenTheZoneAgrees) {
  TestRig rig;
  rig.files.files["NX.HOM"] = FIVE_HOURS_BEHIND;
  rig.clock.zoneHoursBehind = 5;  // America/New_York in January
  startUp(rig.n);
  EXPECT_EQ(rig.screen.beeps(), 0);
  EXPECT_TRUE(rig.n.menuNotice.first.empty());
}

TEST(ZoneWarning, TheKeyPressedDuringItActs) {
  struct Case {
    const char* what;
    std::string key;
    int row, column;
    std::string shown;  // what the key's command shows
  };
  const Case cases[] = {
      {"L opens the options dialog", "l", 12, 10, "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N >"},
      {"T asks the hour", "t", 15, 10, "ENTER HOUR, LOCAL TIME (0-23) ?"},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = FIVE_HOURS_BEHIND;
    startUp(rig.n);
    rig.keys.type(c.key);
    EXPECT_THROW(mainMenu(rig.n), testing::ScriptExhausted) << c.what;
    EXPECT_EQ(rig.at(c.row, c.column).substr(0, c.shown.size()), c.shown) << c.what;
    EXPECT_LT(rig.clock.elapsedMillis(), 1000) << c.what;  // nothing waited for the warning
  }
}

TEST(ZoneWarning, AfterLAndHButNotInSetTimeMode) {
  struct Case {
    const char* what;
    const char* homeFile;
    std::string keys;  // typed at the menu, "x" ends the program
    int beeps;
  };
  const char* const AGREES = " 0  0  0  4  0  0  0 \r\n";
  const Case cases[] = {
      {"L to 5 hours", AGREES, "lN\r\r\r\r\r\r5\r\r\rN\rx", 1},
      {"L to 5 hours, then H", AGREES, "lN\r\r\r\r\r\r5\r\r\rY\rY\rhx", 2},
      {"L without a change", AGREES, "lN\r\r\r\r\r\r\r\r\rx", 0},
      {"set time, then L to 5 hours", AGREES, "t12\r0\rlN\r\r\r\r\r\r5\r\r\rN\rx", 0},
      // Start-up warns once; "L" left with Esc changed nothing and does not warn again.
      {"5 hours behind, L left with Esc", FIVE_HOURS_BEHIND, "l\x1bx", 1},
      {"5 hours behind, L with every answer kept", FIVE_HOURS_BEHIND, "lN\r\r\r\r\r\r\r\r\rx", 2},
      {"5 hours behind, L to 4 hours", FIVE_HOURS_BEHIND, "lN\r\r\r\r\r\r4\r\r\rN\rx", 2},
      {"5 hours behind, H", FIVE_HOURS_BEHIND, "hx", 2},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = c.homeFile;
    startUp(rig.n);
    rig.keys.type(c.keys);
    mainMenu(rig.n);
    EXPECT_EQ(rig.screen.beeps(), c.beeps) << c.what;
    EXPECT_TRUE(rig.keys.empty()) << c.what;
  }
}

}  // namespace
}  // namespace noctaris
