// The warning when the site's hours behind GMT and the clock's zone disagree: when it is
// shown, what it says, and that it changes nothing.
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

TEST(ZoneWarning, ShownOnlyInRealTimeWhenTheHoursDiffer) {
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
    EXPECT_EQ(rig.at(13, 10) == WARNING_END, c.shown) << c.what;
    // Shown for a whole pause (4 to 5 seconds); otherwise no waiting at all.
    EXPECT_EQ(rig.clock.elapsedMillis() >= 4000, c.shown) << c.what;
    EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, c.site) << c.what;  // nothing changed
    EXPECT_EQ(rig.n.skyClock.realTime, c.realTime) << c.what;
  }
}

const char* const FIVE_HOURS_BEHIND =
    " .7114883     1.291428      5             4             0             0             0 \r\n";

TEST(ZoneWarning, AtStartUpOverThePanel) {
  TestRig rig;
  rig.files.files["NX.HOM"] = FIVE_HOURS_BEHIND;
  startUp(rig.n);
  EXPECT_EQ(rig.at(12, 10), WARNING);
  EXPECT_EQ(rig.at(13, 10), WARNING_END);
  EXPECT_EQ(rig.at(1, 19), "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO");
  // GMT is the clock's UTC (12:00 on a machine kept in UTC); the time is the site's.
  EXPECT_EQ(rig.at(6, 59), "GMT  = 12:00:00");
  EXPECT_EQ(rig.at(5, 59), "TIME = 07:00:00");
  EXPECT_EQ(rig.screen.beeps(), 1);
}

TEST(ZoneWarning, NotAtStartUpWhenTheZoneAgrees) {
  TestRig rig;
  rig.files.files["NX.HOM"] = FIVE_HOURS_BEHIND;
  rig.clock.zoneHoursBehind = 5;  // America/New_York in January
  startUp(rig.n);
  EXPECT_EQ(rig.screen.beeps(), 0);
  EXPECT_EQ(rig.clock.elapsedMillis(), 0);
}

TEST(ZoneWarning, AfterLAndHButNotInSetTimeMode) {
  struct Case {
    const char* what;
    std::string keys;  // typed at the menu, "x" ends the program
    int beeps;
  };
  const Case cases[] = {
      {"L to 5 hours", "lN\r\r\r\r\r\r5\r\r\rN\rx", 1},
      {"L to 5 hours, then H", "lN\r\r\r\r\r\r5\r\r\rY\rY\rhx", 2},
      {"L without a change", "lN\r\r\r\r\r\r\r\r\rx", 0},
      {"set time, then L to 5 hours", "t12\r0\rlN\r\r\r\r\r\r5\r\r\rN\rx", 0},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = " 0  0  0  4  0  0  0 \r\n";
    startUp(rig.n);
    rig.keys.type(c.keys);
    mainMenu(rig.n);
    EXPECT_EQ(rig.screen.beeps(), c.beeps) << c.what;
    EXPECT_TRUE(rig.keys.empty()) << c.what;
  }
}

}  // namespace
}  // namespace noctaris
