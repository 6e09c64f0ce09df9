// Comets and minor planets on the sky chart, on the fake platform: at Sydney on 2024-06-10
// the comet C/2024 K9 (4th magnitude) is drawn where "F" puts it, with its short label on the
// whole sky and its designation zoomed; Ceres (8th) and Apophis (22nd) are fainter than the
// chart's stars and are not; at New York the comet is below the horizon.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "catalog/orbit_search.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "view/chart_catalog.h"
#include "view/chart_rig.h"
#include "view/sky_chart.h"

namespace noctaris {
namespace {

using testing::fileText;
using testing::makeCurrent;
using testing::setChartRig;
using testing::TestRig;

// The site (degrees, west positive) at 22:00 local on 2024-06-10, with FULL.CAT,
// CONSTELL.TXT and the elements of the comet, Ceres and Apophis.
void setUp(TestRig& rig, double latitude, double longitudeWest, float hoursBehind) {
  rig.files.files["ORBITS.TXT"] = fileText(NOCTARIS_FIXTURES "/orbits/BRIGHT_AND_FAINT.TXT");
  rig.clock.zoneHoursBehind = hoursBehind;
  constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
  setChartRig(rig, static_cast<float>(latitude * RAD_PER_DEG),
              static_cast<float>(longitudeWest * RAD_PER_DEG), hoursBehind, "06-10-2024",
              "22:00:00");
}
void sydney(TestRig& rig) {
  setUp(rig, -(33 + 52 / 60.0), -(151 + 13 / 60.0), -10);
}

std::vector<const ChartTarget*> orbitTargets(const SkyChart& chart) {
  std::vector<const ChartTarget*> found;
  for (const ChartTarget& t : chart.picture().targets)
    if (t.thing == ChartThing::Orbit) found.push_back(&t);
  return found;
}

std::string labelOf(const TestRig& rig, const ChartTarget& t) {
  return rig.screen.rowText(t.labelRow).substr(t.labelColumn - 1, t.labelLength);
}

// The comet alone of the three, with its short label on the whole sky and its designation
// zoomed to 90 and 30 degrees about Atria, 6 degrees from it; Ceres, well up, is fainter than the
// chart's stars. Its mark is in the cell of the current object's marker once "F" has taken
// it, and then it is marked as the object only.
TEST(SkyChartOrbits, TheBrightOneWhereFPutsItTheFaintOnesNot) {
  TestRig ceres;
  sydney(ceres);
  ceres.keys.typeDuringPause(" ");
  ASSERT_TRUE(findOrbitObject(ceres.n, "Ceres"));
  updateSky(ceres.n);
  ASSERT_GT(ceres.n.currentObject.altitude, 30);

  TestRig rig;
  sydney(rig);
  makeCurrent(rig, "ATRIA");
  SkyChart chart(rig.n);
  chart.draw();
  ScreenCell wholeSkyCell;
  for (int step = -1; step < 2; ++step) {
    if (step >= 0) {
      ASSERT_EQ(chart.key("+"), ChartKey::Used);
    }
    const std::vector<const ChartTarget*> orbits = orbitTargets(chart);
    ASSERT_EQ(orbits.size(), 1u) << step;
    ASSERT_GT(orbits[0]->labelLength, 0) << step;
    EXPECT_EQ(labelOf(rig, *orbits[0]), step < 0 ? "SAM" : "C/2024K9") << step;
    if (step < 0) wholeSkyCell = orbits[0]->cell;
  }
  while (chart.zoomStep() >= 0) chart.key("-");
  ASSERT_TRUE(findOrbitObject(rig.n, "C/2024 K9"));
  updateSky(rig.n);
  chart.draw();
  EXPECT_TRUE(orbitTargets(chart).empty());
  const ChartTarget& marker = chart.picture().targets.at(0);
  ASSERT_EQ(marker.thing, ChartThing::Object);
  EXPECT_EQ(marker.cell, wholeSkyCell);
}

// The cursor on the comet names it; Enter makes it the current object as "F" does. In one
// character a cell it is an x.
TEST(SkyChartOrbits, EnterOnTheCometTakesIt) {
  TestRig rig;
  sydney(rig);
  SkyChart chart(rig.n);
  chart.draw();
  const std::vector<const ChartTarget*> orbits = orbitTargets(chart);
  ASSERT_EQ(orbits.size(), 1u);
  const ScreenCell cell = orbits[0]->cell;
  for (int i = 0; i < 40 && !(chart.cursor() == cell); ++i) chart.key(std::string("\0Q", 2));
  ASSERT_EQ(chart.cursor(), cell);
  EXPECT_EQ(rig.at(16, 49), "CURSOR: C/2024K9 SAMPLE");
  chart.key("\r");
  const CurrentObject o = rig.n.currentObject;
  ASSERT_EQ(o.kind, ObjectKind::Orbit);
  TestRig f;
  sydney(f);
  ASSERT_TRUE(findOrbitObject(f.n, "C/2024 K9"));
  EXPECT_EQ(o.name1, f.n.currentObject.name1);
  EXPECT_EQ(o.magnitude, f.n.currentObject.magnitude);
  EXPECT_EQ(decimalDeclination(o.position), decimalDeclination(f.n.currentObject.position));

  TestRig characters;
  sydney(characters);
  characters.screen.setShowsBraille(false);
  SkyChart plain(characters.n);
  plain.draw();
  ASSERT_EQ(orbitTargets(plain).size(), 1u);
  EXPECT_EQ(plain.picture().at(orbitTargets(plain)[0]->cell).byte, 'x');
}

// North and west of 0 the comet, 63 degrees south, never rises: nothing is drawn for it.
TEST(SkyChartOrbits, BelowTheHorizonAtNewYork) {
  TestRig rig;
  setUp(rig, 40 + 43 / 60.0, 74, 4);
  SkyChart chart(rig.n);
  chart.draw();
  EXPECT_TRUE(orbitTargets(chart).empty());
}

}  // namespace
}  // namespace noctaris
