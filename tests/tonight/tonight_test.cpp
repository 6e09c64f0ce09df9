#include "tonight/tonight.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sky/position.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/golden_screen.h"
#include "tonight/tonight_texts.h"

namespace noctaris {
namespace {

using testing::matchesGoldenScreen;
using testing::TestRig;

const std::string DEGREE(1, static_cast<char>(248));
constexpr char FULL_BLOCK = static_cast<char>(219);

// New York (40 43' N, 74 00' W, 4 hours behind GMT) at a fixed moment, with M31 at its
// place of date (0h 44m 14.33s, +41 25' 9.9") or no object.
void newYorkAt(TestRig& rig, const std::string& date, const std::string& time, bool withM31) {
  Noctaris& n = rig.n;
  n.observerSite.latitude = angleOf({40, 43});
  n.observerSite.latitudeRadians = static_cast<float>((40 + 43 / 60.0) * 3.14159265358979 / 180);
  n.observerSite.longitude = angleOf({74, 0});
  n.observerSite.longitudeRadians = static_cast<float>(74 * 3.14159265358979 / 180);
  n.observerSite.hoursBehindGmt = 4;
  rig.clock.zoneHoursBehind = 4;  // a real-time clock keeps New York's zone too
  n.settings.backgroundColor = 0;
  n.skyClock.realTime = false;
  n.skyClock.dateText = date;
  n.skyClock.timeText = time;
  updateClock(n);
  if (withM31) {
    n.currentObject.kind = ObjectKind::Catalog;
    n.currentObject.name1 = "M31";
    n.currentObject.name2 = "NGC224";
    n.currentObject.name3 = "ANDROMED";
    n.currentObject.magnitude = 3.4f;
    n.currentObject.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
    n.currentObject.position = skyPositionOf(static_cast<float>((44 + 14.33 / 60) / 60),
                                             static_cast<float>(41 + 25 / 60.0 + 9.9 / 3600));
  }
}

// The first page for M31 from New York on 2026-10-15: the layout below the panel, with
// every time within a minute of PyEphem's (rounded to the nearest minute).
TEST(TonightScreen, M31FromNewYork) {
  TestRig rig;
  newYorkAt(rig, "10-15-2026", "21:00:00", true);
  rig.keys.type("x");
  showTonight(rig.n);
  EXPECT_EQ(rig.at(13, 1), "  TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4)");
  EXPECT_EQ(rig.at(14, 1), "  M31       RISES 14:39 AZ  28" + DEGREE + "   TRANSIT 00:01 ALT 89" +
                               DEGREE + "   SETS 09:24 AZ 332" + DEGREE);
  EXPECT_EQ(rig.at(15, 1), "  SUN       SETS 18:16   RISES 07:08");
  EXPECT_EQ(rig.at(16, 1),
            "  TWILIGHT  CIVIL 18:43-06:41   NAUTICAL 19:15-06:09   ASTRO 19:47-05:37");
  EXPECT_EQ(rig.at(17, 1),
            "  MOON      RISES 12:22   SETS 21:02   28% LIT, 120" + DEGREE + " FROM M31");
  EXPECT_EQ(rig.at(18, 1), "  DARK WITH M31 ABOVE 30" + DEGREE + ": 19:47-05:33 (9.8 H)");
  EXPECT_EQ(rig.at(19, 1), "  SPACE: ALTITUDE CHART   ANY OTHER KEY RETURNS");
  EXPECT_TRUE(matchesGoldenScreen(rig.screen, "tonight_m31"));
}

// With a horizon file the page says the object's events are over it.
TEST(TonightScreen, HeadingSaysOverTheHorizonFile) {
  TestRig rig;
  newYorkAt(rig, "10-15-2026", "21:00:00", true);
  rig.n.horizon = HorizonProfile({{0, 20}, {180, 10}});
  rig.keys.type("x");
  showTonight(rig.n);
  EXPECT_EQ(rig.at(13, 3), "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4) OVER HORIZON.TXT");
}

TEST(TonightScreen, SunTwilightAndMoonWithoutAnObject) {
  TestRig rig;
  newYorkAt(rig, "10-15-2026", "21:00:00", false);
  rig.keys.type("x");
  showTonight(rig.n);
  EXPECT_EQ(rig.at(14, 1), "  SUN       SETS 18:16   RISES 07:08");
  EXPECT_EQ(rig.at(16, 1), "  MOON      RISES 12:22   SETS 21:02   28% LIT");
  EXPECT_EQ(rig.at(17, 1), "  SPACE: ALTITUDE CHART   ANY OTHER KEY RETURNS");
  EXPECT_TRUE(matchesGoldenScreen(rig.screen, "tonight_sun_only"));
}

TEST(TonightScreen, SpaceShowsTheChartAndAnyKeyReturns) {
  TestRig rig;
  newYorkAt(rig, "10-15-2026", "21:00:00", true);
  rig.keys.type(" x");
  showTonight(rig.n);
  EXPECT_TRUE(rig.keys.empty());
  EXPECT_EQ(rig.at(1, 1),
            "ALTITUDE OF M31 AND THE MOON, 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4)");
  EXPECT_TRUE(matchesGoldenScreen(rig.screen, "tonight_chart_m31"));
}

// In the chart, the column where the object stands highest is the transit's time, and the
// clock's moment is marked in its own column.
TEST(TonightScreen, ChartPeaksInTheTransitColumn) {
  TestRig rig;
  newYorkAt(rig, "10-15-2026", "21:00:00", true);
  const Tonight night = tonightOfState(rig.n);
  const ChartSpan span = chartSpanOf(night);
  EXPECT_NEAR(span.stepDays * 1440, 12, 1e-9);  // 12 h 52 m: 10 minutes would not fit
  const double now = night.window.startJd + (9 + 5 / 60.0) / 24;  // 21:05 local
  const std::vector<std::string> rows = chartRows(night, "M31", now);
  int topRow = 0;
  std::vector<int> topColumns;
  for (int row = CHART_TOP_ROW; row <= CHART_BOTTOM_ROW && topColumns.empty(); ++row) {
    for (size_t c = CHART_FIRST_COLUMN - 1; c < rows[row - 1].size(); ++c) {
      if (rows[row - 1][c] == FULL_BLOCK) topColumns.push_back(static_cast<int>(c) + 1);
    }
    topRow = row;
  }
  EXPECT_EQ(topRow, CHART_TOP_ROW);  // 89 degrees
  double transit = 0;
  for (const SkyEvent& e : night.object.events)
    if (e.kind == EventKind::Transit) transit = e.julianDayUt;
  const int transitColumn = chartColumnOf(span, transit);
  ASSERT_NE(transitColumn, 0);
  EXPECT_NE(std::find(topColumns.begin(), topColumns.end(), transitColumn), topColumns.end());
  // The samples themselves peak in that column.
  const AltitudeSamples s =
      altitudeSamples(night, span.firstJd + span.stepDays / 2, span.stepDays, span.columns);
  const int highest = int(std::max_element(s.object.begin(), s.object.end()) - s.object.begin());
  EXPECT_EQ(CHART_FIRST_COLUMN + highest, transitColumn);
  // 21:05 falls in the column that starts at 21:00.
  const int nowColumn = chartColumnOf(span, now);
  ASSERT_NE(nowColumn, 0);
  EXPECT_EQ(rows[CHART_BOTTOM_ROW + 1].substr(nowColumn - 1, 2), "21");
}

// The night of the clock: the small hours belong to the night that began the noon before;
// noon starts the next.
TEST(TonightScreen, TheNightTheClockIsIn) {
  struct Case {
    const char* date;
    const char* time;
    const char* heading;
  };
  const Case cases[] = {
      {"10-16-2026", "03:00:00", "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4)"},
      {"10-16-2026", "11:59:59", "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4)"},
      {"10-16-2026", "12:00:00", "TONIGHT 10-16-2026 TO 10-17-2026, LOCAL TIME (GMT-4)"},
  };
  for (const Case& c : cases) {
    TestRig rig;
    newYorkAt(rig, c.date, c.time, false);
    rig.keys.type("x");
    showTonight(rig.n);
    EXPECT_EQ(rig.at(13, 3), c.heading) << c.date << " " << c.time;
  }
}

// In real time the page follows the clock: past noon it shows the next night.
TEST(TonightScreen, RealTimePastNoonShowsTheNextNight) {
  TestRig rig;
  newYorkAt(rig, "10-16-2026", "11:59:58", true);
  rig.n.skyClock.realTime = true;
  rig.clock.set("10-16-2026", "11:59:58");
  rig.keys.press("x", 4);  // some seconds of polls first
  showTonight(rig.n);
  EXPECT_EQ(rig.at(5, 59, 12), "TIME = 12:00");  // the clock ran past noon
  EXPECT_EQ(rig.at(13, 3), "TONIGHT 10-16-2026 TO 10-17-2026, LOCAL TIME (GMT-4)");
  EXPECT_EQ(rig.at(19, 3), "SPACE: ALTITUDE CHART   ANY OTHER KEY RETURNS");
  EXPECT_EQ(rig.at(20, 1), "");
}

// The Moon as the object: its own line has rise, transit and set with their directions; the
// Moon's line gives no distance from itself.
TEST(TonightScreen, TheMoonAsTheObject) {
  TestRig rig;
  newYorkAt(rig, "10-15-2026", "21:00:00", false);
  rig.n.currentObject.kind = ObjectKind::SolarSystem;
  rig.n.currentObject.bodyNumber = 3;
  rig.n.currentObject.name1 = "MOON    ";
  rig.keys.type("x");
  showTonight(rig.n);
  EXPECT_EQ(rig.at(14, 3), "MOON      RISES 12:22 AZ 128" + DEGREE + "   TRANSIT 16:42 ALT 21" +
                               DEGREE + "   SETS 21:02 AZ 232" + DEGREE);
  EXPECT_EQ(rig.at(17, 3), "MOON      RISES 12:22   SETS 21:02   28% LIT");
}

// The heading names the zone as GMT less the hours behind; a night outside the years of the
// ephemeris says so.
TEST(TonightScreen, HeadingZonesAndANightOutsideTheEphemeris) {
  struct Case {
    double hoursBehind;
    const char* heading;
  };
  const Case cases[] = {
      {4, "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT-4)"},
      {-1, "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT+1)"},
      {-5.5, "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT+5.5)"},
      {0, "TONIGHT 10-15-2026 TO 10-16-2026, LOCAL TIME (GMT)"},
  };
  for (const Case& c : cases) {
    Tonight night;
    night.window = nightContaining(2026, 10, 15, 21, c.hoursBehind);
    const std::vector<std::string> lines = tonightLines(night, "M31");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], c.heading);
    EXPECT_EQ(lines[1], "NO SUN OR MOON FOR THIS DATE: THE YEARS 1000 TO 3000 ONLY");
    EXPECT_EQ(lines[2], "ANY KEY RETURNS");
  }
  const Tonight early = tonight({0.7, 1.2}, nightContaining(950, 1, 1, 21, 0), nullptr);
  EXPECT_FALSE(early.valid);
  EXPECT_EQ(chartRows(early, "", NAN)[2],
            "NO SUN OR MOON FOR THIS DATE: THE YEARS 1000 TO 3000 ONLY");
}

// A Moon up at noon sets first (PyEphem: 16:05:04, then it rises at 02:22:47).
TEST(TonightScreen, MoonUpAtNoonSetsFirst) {
  TestRig rig;
  newYorkAt(rig, "10-05-2026", "21:00:00", false);
  rig.keys.type("x");
  showTonight(rig.n);
  const std::string moon = rig.at(16, 3);
  EXPECT_EQ(moon.substr(0, 50), "MOON      SETS 16:05 (UP AT NOON)   RISES 02:23   ") << moon;
  EXPECT_EQ(moon.substr(moon.size() - 3), "LIT") << moon;
}

// High latitude: the Sun's and twilight's lines say what does not happen.
TEST(TonightScreen, MidnightSunAndPolarNight) {
  struct Case {
    const char* date;
    const char* sun;
    const char* twilight;
  };
  const Case cases[] = {
      {"06-21-2026", "SUN       THE SUN DOES NOT SET",
       "TWILIGHT  CIVIL NONE   NAUTICAL NONE   NO ASTRONOMICAL DARKNESS TONIGHT"},
      {"12-21-2026", "SUN       THE SUN DOES NOT RISE", nullptr},
  };
  for (const Case& c : cases) {
    TestRig rig;
    newYorkAt(rig, c.date, "22:00:00", true);
    rig.n.observerSite.latitude = angleOf({69, 0});
    rig.n.observerSite.longitude = -19;
    rig.n.observerSite.hoursBehindGmt = -1;
    updateClock(rig.n);
    rig.keys.type("x");
    showTonight(rig.n);
    EXPECT_EQ(rig.at(15, 3), c.sun) << c.date;
    if (c.twilight) {
      EXPECT_EQ(rig.at(16, 3), c.twilight) << c.date;
      EXPECT_EQ(rig.at(18, 3),
                "DARK WITH M31 ABOVE 30" + DEGREE + ": NO ASTRONOMICAL DARKNESS TONIGHT");
    }
  }
}

// Without a sunset the chart is the 12 hours around local midnight, 10 minutes a column, and
// its sky row shows no darkness.
TEST(TonightScreen, ChartUnderTheMidnightSun) {
  TestRig rig;
  newYorkAt(rig, "06-21-2026", "22:00:00", false);
  rig.n.observerSite.latitude = angleOf({69, 0});
  rig.n.observerSite.longitude = -19;
  rig.n.observerSite.hoursBehindGmt = -1;
  updateClock(rig.n);
  const Tonight night = tonightOfState(rig.n);
  const ChartSpan span = chartSpanOf(night);
  EXPECT_NEAR(span.stepDays * 1440, 10, 1e-9);
  EXPECT_EQ(span.columns, 72);
  const std::vector<std::string> rows = chartRows(night, "", NAN);
  EXPECT_EQ(rows[CHART_BOTTOM_ROW + 1].substr(CHART_FIRST_COLUMN - 1, 2), "18");
  EXPECT_EQ(rows[CHART_BOTTOM_ROW + 2].find(FULL_BLOCK), std::string::npos);
  EXPECT_EQ(rows[CHART_BOTTOM_ROW + 2].find(static_cast<char>(178)), std::string::npos);
}

TEST(TonightScreen, MenuKeyAndItsLine) {
  EXPECT_EQ(TONIGHT_KEY, 'N');
  // From the menu's indent of 15, row 25 keeps its last cell free.
  EXPECT_LE(15 + std::string(TONIGHT_MENU_LINE).size(), 79u);
}

}  // namespace
}  // namespace noctaris
