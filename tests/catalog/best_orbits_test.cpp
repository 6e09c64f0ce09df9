// Comets and minor planets of the elements file in the best-tonight list, on the fake
// platform: C/2024 K9 (near the south celestial pole, 4th magnitude) and Ceres (at
// opposition, 7th) join the list at Sydney on 2024-06-10, Apophis (far, 22nd) does not;
// their rows against what "F" gives at the night's middle; Enter takes one as "F" does.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "base/number_forms.h"
#include "catalog/best_screen.h"
#include "catalog/catalog_fixtures.h"
#include "catalog/catalog_search.h"
#include "catalog/orbit_search.h"
#include "platform/keyboard.h"
#include "sky/best_night.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

std::string brightAndFaint() {
  std::ifstream in(NOCTARIS_FIXTURES "/orbits/BRIGHT_AND_FAINT.TXT", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Sydney (33 52' S, 151 13' E, ten hours ahead of GMT) with the clock standing at a local
// moment; a catalogue of one southern globular.
void sydneyAt(TestRig& rig, const std::string& date, const std::string& time) {
  Noctaris& n = rig.n;
  n.observerSite.latitude = -(33 + 52 / 60.0);
  n.observerSite.longitude = -(151 + 13 / 60.0);
  n.observerSite.latitudeRadians =
      static_cast<float>(n.observerSite.latitude * 3.14159265358979 / 180);
  n.observerSite.longitudeRadians =
      static_cast<float>(n.observerSite.longitude * 3.14159265358979 / 180);
  n.observerSite.hoursBehindGmt = -10;
  rig.clock.zoneHoursBehind = -10;
  n.settings.backgroundColor = 0;
  n.ephemeris = EphemerisMode::Precise;
  n.skyClock.realTime = false;
  n.skyClock.dateText = date;
  n.skyClock.timeText = time;
  updateClock(n);
  rig.files.files["FULL.CAT"] = testing::catalogLine("NGC104", "47 TUC", "", "0.4014", "-72.081",
                                                     "4.9", "", "GLOBULAR CLUSTER TUC") +
                                "\r\n";
  rig.files.files["ORBITS.TXT"] = brightAndFaint();
}

const std::string DEG(1, static_cast<char>(248));

// The first names of the list's rows 15 to 23.
std::vector<std::string> listed(const TestRig& rig) {
  std::vector<std::string> names;
  for (int row = 15; row <= 23; ++row)
    if (!rig.at(row, 1, 8).empty()) names.push_back(rig.at(row, 1, 8));
  return names;
}

bool has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// The clock set to the local second nearest a moment (Julian day, UT) at Sydney.
void clockAt(TestRig& rig, double julianDayUt) {
  int year, month, day;
  double fraction;
  ASSERT_EQ(eraJd2cal(julianDayUt + 10.0 / 24, 0, &year, &month, &day, &fraction), 0);
  const int seconds = static_cast<int>(std::lround(fraction * 86400)) % 86400;
  char date[32], time[32];
  std::snprintf(date, sizeof date, "%02d-%02d-%04d", month, day, year);
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60,
                seconds % 60);
  rig.n.skyClock.dateText = date;
  rig.n.skyClock.timeText = time;
  updateClock(rig.n);
}

// The night's middle at Sydney on 2024-06-10, as the list takes it.
double middleOfTheNight(const Noctaris& n) {
  constexpr double RAD = 3.14159265358979323846 / 180;
  const BestNight night =
      bestNightOf({n.observerSite.latitude * RAD, n.observerSite.longitude * RAD},
                  nightContaining(2024, 6, 10, 22, n.observerSite.hoursBehindGmt));
  return night.frame.julianDayUt;
}

// The comet and Ceres join the list beside the planets and the globular, ranked by their
// dark hours; Apophis, far fainter than 12, does not. The magnitude of each row is the one
// "F" gives at the night's middle, and the names are those "F" gives.
TEST(BestOrbits, SydneyListsTheBrightOnesAsFFindsThem) {
  TestRig rig;
  sydneyAt(rig, "06-10-2024", "22:00:00");
  rig.keys.press("\x1b", 1);
  showBestTonight(rig.n, BestCommands{});
  EXPECT_EQ(listed(rig), (std::vector<std::string>{"SUN", "PLUTO", "SATURN", "NEPTUNE", "C/2024K9",
                                                   "(1)", "NGC104"}));
  EXPECT_EQ(rig.row(19), "C/2024K9 COMET              4.2 11.0H 23:36 61" + DEG + " 124" + DEG +
                             " SAMPLE" + std::string(21, ' '));
  EXPECT_EQ(rig.row(20).substr(0, 58),
            "(1)      MINOR PLANET       7.8  8.0H 02:05 83" + DEG + " 159" + DEG + " CERES");
  EXPECT_EQ(rig.at(13, 77), "1/7");

  TestRig f;
  sydneyAt(f, "06-10-2024", "22:00:00");
  clockAt(f, middleOfTheNight(f.n));
  for (const auto& [typed, row] : {std::pair{"C/2024 K9", 19}, std::pair{"Ceres", 20}}) {
    f.keys.typeDuringPause(" ");
    ASSERT_TRUE(findOrbitObject(f.n, typed)) << typed;
    const CurrentObject& o = f.n.currentObject;
    EXPECT_EQ(rig.at(row, 1, 8), o.name1) << typed;
    EXPECT_EQ(rig.at(row, 54, 25), o.name2) << typed;
    EXPECT_EQ(rig.at(row, 27, 5), pictureForm("###.#", o.magnitude)) << typed;
  }
}

// The filters act on the orbits as on catalogue objects: the limiting magnitude (past 12
// too), the least altitude and the Moon's distance; a choice of types leaves them out. At
// New York the comet never rises and Ceres never climbs to 30 degrees.
TEST(BestOrbits, FiltersAndSitesChooseThem) {
  struct Case {
    bool sydney;
    const char* key;
    const char* answer;
    bool comet, ceres, apophis;
  } cases[] = {
      {true, "l", "6", true, false, false},    {true, "l", "7.8", true, true, false},
      {true, "l", "4.1", false, false, false}, {true, "l", "25", true, true, false},
      {true, "a", "65", false, true, false},   {true, "d", "130", false, true, false},
      {true, "t", "c", false, false, false},   {false, nullptr, nullptr, false, false, false},
      {false, "a", "10", false, true, false},
  };
  for (const Case& c : cases) {
    TestRig rig;
    sydneyAt(rig, "06-10-2024", "22:00:00");
    if (!c.sydney) {
      rig.n.observerSite.latitude = 40 + 43 / 60.0;
      rig.n.observerSite.longitude = 74;
      rig.n.observerSite.hoursBehindGmt = 4;
      rig.clock.zoneHoursBehind = 4;
      updateClock(rig.n);
    }
    const std::string what = std::string(c.sydney ? "Sydney " : "New York ") +
                             (c.key ? c.key : "") + " " + (c.answer ? c.answer : "");
    if (c.key) {
      rig.keys.press(c.key, 1);
      rig.keys.typeLine(c.answer);
    }
    rig.keys.press("\x1b", 1);
    showBestTonight(rig.n, BestCommands{});
    const std::vector<std::string> names = listed(rig);
    ASSERT_LT(names.size(), 9u) << what;  // the whole list on its page
    EXPECT_EQ(has(names, "C/2024K9"), c.comet) << what;
    EXPECT_EQ(has(names, "(1)"), c.ceres) << what;
    EXPECT_EQ(has(names, "(99942)"), c.apophis) << what;
  }
}

// Enter on an orbit's row makes it the current object as "F" does: the same names, place
// and magnitude at the same moment; Ceres's old elements are said as "F" says them.
TEST(BestOrbits, EnterTakesItAsFDoes) {
  for (const auto& [name, typed, rowNumber] :
       {std::tuple{"C/2024K9", "C/2024 K9", 4}, std::tuple{"(1)", "(1) Ceres", 5}}) {
    TestRig rig;
    sydneyAt(rig, "06-10-2024", "22:00:00");
    for (int i = 0; i < rowNumber; ++i) rig.keys.press(extendedKey(SCAN_DOWN), i == 0 ? 1 : 0);
    rig.keys.press("\r");
    showBestTonight(rig.n, BestCommands{});
    const CurrentObject& o = rig.n.currentObject;
    ASSERT_EQ(o.kind, ObjectKind::Orbit) << name;
    EXPECT_EQ(o.name1, name);

    TestRig f;
    sydneyAt(f, "06-10-2024", "22:00:00");
    ASSERT_TRUE(findOrbitObject(f.n, typed));
    const CurrentObject& expected = f.n.currentObject;
    EXPECT_EQ(o.name2, expected.name2) << name;
    EXPECT_EQ(o.magnitude, expected.magnitude) << name;
    EXPECT_EQ(decimalRightAscension(o.position), decimalRightAscension(expected.position)) << name;
    EXPECT_EQ(decimalDeclination(o.position), decimalDeclination(expected.position)) << name;
    if (o.name1 == "(1)") {
      EXPECT_EQ(rig.at(18, 10), "ELEMENTS 328 DAYS FROM THEIR EPOCH - THE PLACE MAY BE OFF");
      EXPECT_EQ(rig.at(18, 10), f.at(18, 10));
    }
  }
}

// With the type filter's answer refused, no file named, or no orbits file the list is as it
// was; a file named on the command line that cannot be read is said once over the keys.
TEST(BestOrbits, AFileThatCannotBeReadIsSaidOnce) {
  TestRig rig;
  sydneyAt(rig, "06-10-2024", "22:00:00");
  rig.n.orbitsFile = "MPCORB.DAT";
  rig.keys.press("\x1b", 1);
  std::string said;
  rig.clock.whileSleeping = [&] {
    if (said.empty()) said = rig.at(24, 10);
  };
  showBestTonight(rig.n, BestCommands{});
  EXPECT_EQ(said, "NO ELEMENTS FILE MPCORB.DAT");
  EXPECT_EQ(listed(rig), (std::vector<std::string>{"SUN", "PLUTO", "SATURN", "NEPTUNE", "NGC104"}));
  said.clear();
  rig.keys.press("\x1b", 1);
  showBestTonight(rig.n, BestCommands{});
  EXPECT_EQ(said, "");
}

}  // namespace
}  // namespace noctaris
