// The best-tonight list on the fake platform: the night at New York (north and west) and at
// Sydney (south and east), its rows, filters and keys, darkness that is only nautical or
// none, a horizon file, and a key that stops the reading.
#include "catalog/best_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalog/catalog_fixtures.h"
#include "platform/keyboard.h"
#include "sky/degrees_minutes.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/golden_screen.h"

namespace noctaris {
namespace {

using testing::catalogLine;
using testing::matchesGoldenScreen;
using testing::TestRig;

const std::string M31_LINE = catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875",
                                         "3.44", "", "SPIRAL GALAXY AND ANDROMEDA GALAXY");
// A small catalogue: a galaxy, a planetary, an open cluster, a star, two southern
// globulars, an object that culminates 34 degrees up in New York's south, and a line with no
// place.
std::string smallCatalog() {
  const std::vector<std::string> lines = {
      M31_LINE,
      catalogLine("M57", "NGC6720", "RING NEB", "18.89308", "33.02918", "8.8", "",
                  "PLANETARY NEBULA LYR RING NEBULA"),
      catalogLine("M45", "PLEIADES", "", "3.7833", "24.1167", "1.6", "", "OPEN CLUSTER TAU"),
      catalogLine("VEGA", "ALF LYR", "", "18.6156", "38.7837", "0.03", "", "STAR LYR"),
      catalogLine("NGC104", "47 TUC", "", "0.4014", "-72.081", "4.9", "", "GLOBULAR CLUSTER TUC"),
      catalogLine("NGC362", "", "", "1.0532", "-70.849", "6.4", "", "GLOBULAR CLUSTER TUC"),
      catalogLine("SOUTHRN", "", "", "1.0", "-15.0", "7.0", "", "OPEN CLUSTER CET"),
      "NOTES ABOUT THIS CATALOGUE",
  };
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

// The site (degrees, west positive), its hours behind GMT and the clock standing at a
// local moment; the catalogue above.
void siteAt(TestRig& rig, double latitude, double longitude, float behind, const std::string& date,
            const std::string& time = "21:00:00") {
  Noctaris& n = rig.n;
  n.observerSite.latitude = latitude;
  n.observerSite.longitude = longitude;
  n.observerSite.latitudeRadians = static_cast<float>(latitude * 3.14159265358979 / 180);
  n.observerSite.longitudeRadians = static_cast<float>(longitude * 3.14159265358979 / 180);
  n.observerSite.hoursBehindGmt = behind;
  rig.clock.zoneHoursBehind = behind;
  n.settings.backgroundColor = 0;
  n.skyClock.realTime = false;
  n.skyClock.dateText = date;
  n.skyClock.timeText = time;
  updateClock(n);
  rig.files.files["FULL.CAT"] = smallCatalog();
}
void newYork(TestRig& rig) {
  siteAt(rig, 40 + 43 / 60.0, 74, 4, "10-15-2026");
}
void sydney(TestRig& rig) {
  siteAt(rig, -(33 + 52 / 60.0), -(151 + 12 / 60.0), -11, "10-15-2026");
}

int gotoCalls = 0, tonightCalls = 0;
std::string nameAtCall;
void countGoto(Noctaris& n) {
  ++gotoCalls;
  nameAtCall = n.currentObject.name1;
}
void countTonight(Noctaris& n) {
  ++tonightCalls;
  nameAtCall = n.currentObject.name1;
}
const BestCommands COMMANDS{countGoto, countTonight};

// A key that waits for the reading's poll of the keyboard (at its first line), so that it
// reaches the list.
void pressAfterReading(TestRig& rig, const std::string& key) {
  rig.keys.press(key, 1);
}

// The first names of the list's rows 15 to 23.
std::vector<std::string> listed(const TestRig& rig) {
  std::vector<std::string> names;
  for (int row = 15; row <= 23; ++row) {
    const std::string name = rig.at(row, 1, 8);
    if (!name.empty()) names.push_back(name);
  }
  return names;
}

// New York on 2026-10-15: the Sun's row, the planets up in the dark, then the objects by
// their half hours, magnitude and height; the southern globulars and the line without a
// place are not there. M31's row: 10 dark hours (9.77 rounded), highest at 00:01 at 89
// degrees, 120 degrees from the Moon (the tonight page's figures).
TEST(BestScreen, NewYorkRanksTheNight) {
  TestRig rig;
  newYork(rig);
  pressAfterReading(rig, "\x1b");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.at(13, 1),
            "BEST TONIGHT  ALT 30  TYPES ALL  MAG ANY  MOON ANY                         1/11");
  EXPECT_EQ(listed(rig), (std::vector<std::string>{"SUN", "URANUS", "SATURN", "NEPTUNE", "MARS",
                                                   "JUPITER", "M31", "M45", "VEGA"}));
  const std::string deg(1, static_cast<char>(248));
  EXPECT_EQ(rig.at(21, 1), "M31      GALAXY             3.4 10.0H 00:01 89" + deg + " 120" + deg +
                               " NGC224 ANDROMED");
  EXPECT_TRUE(matchesGoldenScreen(rig.screen, "best_tonight_new_york"));
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::None);  // Esc changed nothing
  pressAfterReading(rig, extendedKey(SCAN_END));
  rig.keys.press("\x1b");
  showBestTonight(rig.n, COMMANDS);
  ASSERT_FALSE(listed(rig).empty());
  EXPECT_EQ(listed(rig).back(), "SOUTHRN");
  EXPECT_EQ(rig.at(23, 80), "<");
}

// Sydney, the same night: the southern globulars high, M31 never 30 degrees up.
TEST(BestScreen, SydneyRanksTheSouthernSky) {
  TestRig rig;
  sydney(rig);
  pressAfterReading(rig, extendedKey(SCAN_PGDN));
  rig.keys.press("\x1b");
  showBestTonight(rig.n, COMMANDS);
  std::string all;
  for (int row = 15; row <= 23; ++row) all += rig.at(row, 1, 8) + ",";
  EXPECT_NE(all.find("NGC104"), std::string::npos) << all;
  EXPECT_NE(all.find("NGC362"), std::string::npos) << all;
  EXPECT_EQ(all.find("M31"), std::string::npos) << all;
}

// Each filter: refused answers say why and ask again; the first row shows what is in force,
// kept for the next opening; Esc on an empty answer leaves a filter as it was.
TEST(BestScreen, FiltersAskAndRefuseWithReasons) {
  TestRig rig;
  newYork(rig);
  pressAfterReading(rig, "t");
  rig.keys.typeLine("GX");
  rig.keys.typeLine("g,c");
  pressAfterReading(rig, "a");
  rig.keys.typeLine("95");
  rig.keys.typeLine("35");
  pressAfterReading(rig, "l");
  rig.keys.typeLine("five");
  rig.keys.typeLine("3");
  pressAfterReading(rig, "d");
  rig.keys.press("\x1b");
  rig.keys.press("\x1b");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.at(13, 1),
            "BEST TONIGHT  ALT 35  TYPES GC  MAG 3  MOON ANY                             1/7");
  EXPECT_EQ(listed(rig), (std::vector<std::string>{"SUN", "URANUS", "SATURN", "NEPTUNE", "MARS",
                                                   "JUPITER", "M45"}));
  EXPECT_EQ(rig.n.bestFilters.typeLetters, "GC");
  EXPECT_EQ(rig.screen.beeps(), 3);  // X, 95 and "five"
  // Each refusal stood on row 25 until the next answer; the last question left it blank.
  EXPECT_EQ(rig.at(25, 1), "");
  // Kept for the run, and the Moon's distance in force.
  pressAfterReading(rig, "d");
  rig.keys.typeLine("130");
  pressAfterReading(rig, "\x1b");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.at(13, 1, 48), "BEST TONIGHT  ALT 35  TYPES GC  MAG 3  MOON 130" +
                                   std::string(1, static_cast<char>(248)));
  const std::vector<std::string> names = listed(rig);
  EXPECT_EQ(std::count(names.begin(), names.end(), "M31"), 0);  // 120 degrees from the Moon
  EXPECT_EQ(std::count(names.begin(), names.end(), "M45"), 1);
}

// Enter makes the marked object current with its source, as "F" does; G and N run their
// commands on it and come back to the list; the Sun's row makes the Sun current.
TEST(BestScreen, EnterGAndNTakeTheMarkedObject) {
  TestRig rig;
  newYork(rig);
  gotoCalls = tonightCalls = 0;
  pressAfterReading(rig, extendedKey(SCAN_END));
  rig.keys.press("g");
  rig.keys.press("n");
  rig.keys.press(extendedKey(SCAN_UP));
  rig.keys.press("\r");
  rig.n.bestFilters.typeLetters = "G";
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(gotoCalls, 1);
  EXPECT_EQ(tonightCalls, 1);
  EXPECT_EQ(nameAtCall, "M31     ");
  // Up from M31 is Jupiter: Enter chose it.
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::SolarSystem);
  EXPECT_EQ(rig.n.currentObject.bodyNumber, 5);
  pressAfterReading(rig, extendedKey(SCAN_END));
  rig.keys.press("\r");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
  EXPECT_EQ(rig.n.currentObject.sourceLine, M31_LINE);
  EXPECT_EQ(rig.n.settings.catalogEpoch, 2000);
  pressAfterReading(rig, extendedKey(SCAN_HOME));
  rig.keys.press("\r");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.n.currentObject.bodyNumber, 0);
}

// A horizon that hides the south below 40 degrees takes the object that culminates 34
// degrees up there off the list, and the first row says the horizon is in force.
TEST(BestScreen, HorizonProfileHidesTheSouth) {
  TestRig rig;
  newYork(rig);
  rig.n.horizon = HorizonProfile({{90, 0}, {91, 40}, {269, 40}, {270, 0}});
  pressAfterReading(rig, extendedKey(SCAN_END));
  rig.keys.press("\x1b");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.at(13, 1, 33), "BEST TONIGHT  ALT 30+HORIZON  TYP");
  EXPECT_EQ(rig.at(23, 1, 8),
            "M57");  // the last row: SOUTHRN, after it without the horizon, is gone
}

// No astronomical darkness at 52 N at midsummer: nautical darkness, said on the first row;
// at 70 N neither, and nothing is listed.
TEST(BestScreen, NauticalDarknessOrNone) {
  {
    TestRig rig;
    siteAt(rig, 52, 0, 0, "06-21-2026", "23:00:00");
    pressAfterReading(rig, "\x1b");
    showBestTonight(rig.n, COMMANDS);
    EXPECT_EQ(rig.at(13, 1, 22), "NAUTICAL DARKNESS ONLY");
    EXPECT_EQ(rig.at(15, 1, 46).substr(0, 3), "SUN");
    EXPECT_NE(rig.at(15, 33).find("NAUTICAL DARK "), std::string::npos) << rig.at(15, 33);
  }
  TestRig rig;
  siteAt(rig, 70, 0, 0, "06-21-2026", "23:00:00");
  rig.keys.press("\x1b");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_EQ(rig.at(13, 1), "NO DARK HOURS TONIGHT");
  EXPECT_TRUE(listed(rig).empty());
  EXPECT_EQ(rig.at(14, 1), "");
}

// A key while the catalogue is read stops it and returns, as "M" does: nothing changed.
TEST(BestScreen, AKeyStopsTheReading) {
  TestRig rig;
  newYork(rig);
  rig.n.currentObject.kind = ObjectKind::Typed;
  rig.keys.press("x");
  showBestTonight(rig.n, COMMANDS);
  EXPECT_TRUE(rig.keys.empty());
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Typed);
  EXPECT_EQ(rig.at(13, 1).substr(0, 19), "RANKING THE CATALOG");
}

}  // namespace
}  // namespace noctaris
