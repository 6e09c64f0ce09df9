#include "view/sky_chart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "sky/degrees_minutes.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/golden_screen.h"
#include "view/chart_catalog.h"
#include "view/chart_rig.h"

namespace noctaris {
namespace {

using testing::makeCurrent;
using testing::setChartRig;
using testing::TestRig;

struct Place {
  const char* name;
  double latitude, longitudeWest;  // degrees
  float hoursBehindGmt;
};
constexpr Place NEW_YORK{"NEW YORK", 40.7128, 74.0060, 4};
constexpr Place SYDNEY{"SYDNEY", -33.8688, -151.2093, -11};

// A rig at the site and the fixed moment, with FULL.CAT and CONSTELL.TXT in its folder; the
// site's radians as a home file keeps them (7 significant digits), as the e2e tests write it.
void setUp(TestRig& rig, const Place& place, const char* date, const char* time) {
  constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
  auto kept = [](double radians) {
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", radians);
    return std::strtof(text, nullptr);
  };
  setChartRig(rig, kept(place.latitude * RAD_PER_DEG), kept(place.longitudeWest * RAD_PER_DEG),
              place.hoursBehindGmt, date, time);
}

// At magnitude 5.0 every star whose nearest brighter star is more than 2 dots away keeps
// its own dot on the screen; the share of stars whose dot another star already lit.
TEST(SkyChart, StarsApartFromBrighterOnesKeepTheirOwnDots) {
  for (const Place& place : {NEW_YORK, SYDNEY}) {
    TestRig rig;
    setUp(rig, place, "10-15-2026", "21:30:00");
    SkyChart chart(rig.n);
    chart.draw();
    const ChartPicture& picture = chart.picture();
    const ChartScene& scene = chart.scene();
    int apart = 0, hidden = 0;
    for (const StarDot& s : picture.starDots) {
      if (!s.ownDot) ++hidden;
      double nearest = 1e9;
      for (const StarDot& other : picture.starDots) {
        if (scene.stars[other.index].magnitude >= scene.stars[s.index].magnitude) continue;
        nearest = std::min(nearest, std::hypot(other.dot.x - s.dot.x, other.dot.y - s.dot.y));
      }
      if (nearest <= 2) continue;
      ++apart;
      EXPECT_TRUE(s.ownDot) << place.name << " star " << s.index;
      const ChartCell& cell = picture.at(cellOf(s.dot));
      const Cell& shown = rig.screen.cell(cellOf(s.dot).row, cellOf(s.dot).column);
      EXPECT_TRUE(cell.braille && (cell.dots & brailleBit(s.dot))) << place.name << " " << s.index;
      EXPECT_TRUE(shown.braille && (shown.dots & brailleBit(s.dot))) << place.name;
    }
    const int drawn = static_cast<int>(picture.starDots.size());
    EXPECT_GT(drawn, 700) << place.name;
    EXPECT_GT(apart, drawn / 3) << place.name;
    std::printf("%s: %d stars drawn, %d apart from brighter ones, %d (%.1f%%) hidden\n", place.name,
                drawn, apart, hidden, 100.0 * hidden / drawn);
  }
}

// The current object's marker where its panel altitude and azimuth put it, within one cell,
// on the whole sky and on each zoom, north and west of 0 and south and east of it.
TEST(SkyChart, ObjectMarkerAtItsAltitudeAndAzimuthOnEachZoom) {
  constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
  for (const auto& [place, object] : {std::pair{NEW_YORK, "M31"}, std::pair{SYDNEY, "M42"}}) {
    TestRig rig;
    setUp(rig, place, "10-15-2026", place.hoursBehindGmt > 0 ? "21:30:00" : "23:30:00");
    makeCurrent(rig, object);
    const CurrentObject& o = rig.n.currentObject;
    ASSERT_GT(o.altitude, 5) << place.name;
    SkyChart chart(rig.n);
    chart.draw();
    for (int step = -1; step < 4; ++step) {
      if (step >= 0) {
        ASSERT_EQ(chart.key("+"), ChartKey::Used);
      }
      ASSERT_EQ(chart.zoomStep(), step);
      // Whole sky: 45.5 dots for 90 degrees from the zenith, north up, east left; zoomed
      // the object is at the centre, dot (46, 46).
      double x = 46, y = 46;
      if (step < 0) {
        const double r = (90 - o.altitude) * 45.5 / 90;
        x += -r * std::sin(o.azimuthDegrees * RAD_PER_DEG);
        y -= r * std::cos(o.azimuthDegrees * RAD_PER_DEG);
      }
      const ScreenCell expected{3 + static_cast<int>(y) / 4, 1 + static_cast<int>(x) / 2};
      const ChartTarget& marker = chart.picture().targets.at(0);
      ASSERT_EQ(marker.thing, ChartThing::Object) << place.name << " " << step;
      EXPECT_LE(std::abs(marker.cell.row - expected.row), 1) << place.name << " " << step;
      EXPECT_LE(std::abs(marker.cell.column - expected.column), 1) << place.name << " " << step;
      // Its label is on the screen beside it.
      ASSERT_GT(marker.labelLength, 0) << place.name << " " << step;
      EXPECT_EQ(rig.screen.rowText(marker.labelRow).substr(marker.labelColumn - 1, 3), object);
    }
    EXPECT_EQ(chart.key("+"), ChartKey::Used);  // no closer step: a beep
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_EQ(chart.key("\x1b"), ChartKey::Escape);
    EXPECT_EQ(chart.key("Q"), ChartKey::NotUsed);
  }
}

// PgDn takes the cursor to a labelled object; Enter makes it current and the chart follows.
TEST(SkyChart, EnterMakesTheObjectUnderTheCursorCurrent) {
  TestRig rig;
  setUp(rig, NEW_YORK, "10-15-2026", "21:30:00");
  makeCurrent(rig, "M31");
  SkyChart chart(rig.n);
  chart.draw();
  chart.key("+");  // 90 degrees about M31
  const ChartTarget* chosen = nullptr;
  for (int i = 0; i < 40 && chosen == nullptr; ++i) {
    chart.key(std::string("\0Q", 2));
    for (const ChartTarget& t : chart.picture().targets) {
      if (t.cell == chart.cursor() && t.thing == ChartThing::Star && t.labelLength > 0) chosen = &t;
    }
  }
  ASSERT_NE(chosen, nullptr);
  const std::string label =
      rig.screen.rowText(chosen->labelRow).substr(chosen->labelColumn - 1, chosen->labelLength);
  chart.key("\r");
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::Catalog);
  EXPECT_EQ(rig.n.currentObject.name1.substr(0, label.size()), label);
  // The zoomed chart is now about the new object: its marker at the centre.
  const ChartTarget& marker = chart.picture().targets.at(0);
  EXPECT_EQ(marker.thing, ChartThing::Object);
  EXPECT_LE(std::abs(marker.cell.column - 24), 1);
  EXPECT_LE(std::abs(marker.cell.row - 14), 1);
}

// Without a readable catalogue the chart still shows the sky's frame and the bodies, and
// says why it has no stars.
TEST(SkyChart, ACatalogueNotReadIsSaid) {
  TestRig rig;
  setUp(rig, NEW_YORK, "10-15-2026", "21:30:00");
  rig.files.files.erase("FULL.CAT");
  SkyChart chart(rig.n);
  chart.draw();
  EXPECT_EQ(rig.at(12, 49), "NO STARS: FULL.CAT NOT READ");
  EXPECT_TRUE(chart.picture().starDots.empty());
  EXPECT_EQ(rig.at(3, 49), "SKY CHART: WHOLE SKY");
}

// The whole sky and the 30-degree zoom about M31, in braille and in one character a cell.
TEST(SkyChart, GoldenScreens) {
  for (const bool braille : {true, false}) {
    TestRig rig;
    setUp(rig, NEW_YORK, "10-15-2026", "21:30:00");
    rig.screen.setShowsBraille(braille);
    makeCurrent(rig, "M31");
    SkyChart chart(rig.n);
    chart.draw();
    const std::string set = braille ? "" : "_characters";
    EXPECT_TRUE(testing::matchesGoldenScreen(rig.screen, "sky_chart_whole_sky" + set));
    chart.key("+");
    chart.key("+");
    EXPECT_TRUE(testing::matchesGoldenScreen(rig.screen, "sky_chart_30_degrees" + set));
  }
}

}  // namespace
}  // namespace noctaris
