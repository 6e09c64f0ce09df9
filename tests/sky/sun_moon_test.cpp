#include "sky/sun_moon.h"

#include <gtest/gtest.h>

#include <string>

#include "sky/clock_arithmetic.h"
#include "sky/elongation.h"
#include "sky/solar_system_body.h"

namespace noctaris {
namespace {

// The clock reading of a GMT date and time at longitude 0.
ClockReading gmtClock(const std::string& date, const std::string& time) {
  return readClock(date, time, 0, 0, 0);
}

struct MoonCase {
  const char* date;
  const char* time;  // GMT
  float days, sunLongitude, sunMeanAnomaly, moonLongitude, moonLatitude, elongation;
  const char* phase;
  const char* elongationName;
};

// A full moon, a new moon and a waning crescent; each value to one unit of its last digit.
TEST(MoonPosition, GivesTheWorkedPositionsPhasesAndElongations) {
  const MoonCase cases[] = {
      {"01-01-2000", "12:00:00", 9132.5f, 280.20f, 357.76f, 223.03f, 5.09f, 302.83f, "WAN CRES",
       " 57\xf8 MOR"},
      {"01-06-2000", "18:14:00", 9137.76f, 285.56f, 2.95f, 285.23f, 1.72f, 359.67f, "  NEW   ",
       " 0 \xf8 MOR"},
      {"01-21-2000", "04:40:00", 9152.19f, 300.25f, 17.17f, 119.93f, -0.35f, 179.68f, "  FULL  ",
       "180\xf8 EVE"},
  };
  for (const MoonCase& c : cases) {
    const ClockReading clock = gmtClock(c.date, c.time);
    const float days = daysSinceEpoch(clock);
    SolarValues v;
    moonPosition(days, v);
    const SolarBodyPlace moon = solarSystemBodyPlace(3, days);
    const std::string where = std::string(c.date) + " " + c.time;
    EXPECT_NEAR(days, c.days, 0.01) << where;
    EXPECT_NEAR(v.sunLongitude, c.sunLongitude, 0.01) << where;
    EXPECT_NEAR(v.sunMeanAnomaly, c.sunMeanAnomaly, 0.01) << where;
    EXPECT_NEAR(v.lambda, c.moonLongitude, 0.01) << where;
    EXPECT_NEAR(v.beta, c.moonLatitude, 0.01) << where;
    EXPECT_NEAR(elongationText(v.lambda, v.sunLongitude).east, c.elongation, 0.01) << where;
    EXPECT_EQ(moon.phaseName, c.phase) << where;
    EXPECT_EQ(moon.elongationName, c.elongationName) << where;
  }
}

TEST(MoonPosition, ThePlaceIsTheMoonsEclipticPositionConverted) {
  const ClockReading clock = gmtClock("01-01-2000", "12:00:00");
  const float days = daysSinceEpoch(clock);
  SolarValues v;
  moonPosition(days, v);
  const SkyPosition place = solarSystemBodyPlace(3, days).position;
  const SkyPosition direct = eclipticToEquatorial(v.lambda, v.beta);
  EXPECT_EQ(place.raHours, direct.raHours);
  EXPECT_EQ(place.raMinutes, direct.raMinutes);
  EXPECT_EQ(place.decDegreesText, direct.decDegreesText);
  EXPECT_EQ(place.decMinutes, direct.decMinutes);
}

TEST(SunPosition, AtTheEpochShowsTheElements) {
  const ClockReading clock = gmtClock("12-31-1974", "00:00:00");
  ASSERT_EQ(daysSinceEpoch(clock), 0);
  SolarValues v;
  sunPosition(0, v);
  EXPECT_NEAR(v.sunMeanAnomaly, 279.04147 - 282.510396 + 360, 0.001);
  EXPECT_NEAR(v.sunLongitude, 278.93f, 0.01);
  EXPECT_EQ(v.beta, 0);
}

TEST(SunPosition, AClockBeforeTheEpochStillGivesALongitude) {
  // A machine whose clock was never set may start at 1970 January 1.
  const ClockReading clock = gmtClock("01-01-1970", "00:00:00");
  ASSERT_LT(daysSinceEpoch(clock), 0);
  SolarValues v;
  sunPosition(daysSinceEpoch(clock), v);
  EXPECT_GE(v.sunLongitude, 0);
  EXPECT_LT(v.sunLongitude, 360);
  EXPECT_NEAR(v.sunLongitude, 279.8, 0.5);  // the Sun's longitude on any January 1
}

TEST(NearestBranch, PicksTheNearerOfYAndYPlus180) {
  struct Case {
    float y, a, result;
  };
  const Case cases[] = {
      {-30, 150, 150},  // y becomes 150, distance 0
      {30, 200, 210},   // 10 against 170
      {30, 350, 30},    // 40 against 140
      {0, 90, 0},       // a tie keeps y
      {10, -5, 10},     // a negative reference (l - node of a planet)
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nearestBranch(c.y, c.a), c.result) << c.y << " " << c.a;
  }
}

}  // namespace
}  // namespace noctaris
