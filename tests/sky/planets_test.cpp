/*
 * Checks the planets' positions first step by step, then through the single call that does the
 * whole job. A date and time become a clock reading, then days since the epoch, from which
 * heliocentric places of the Earth and the planet feed the inner or outer geocentric step. The
 * same days go to solarSystemBodyPlace, whose right ascension, declination and elongation text are
 * compared with the same row of expected values. The last test uses only that call, at moments
 * where the geometry is nearly degenerate.
 */
#include "sky/planets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "sky/clock_arithmetic.h"
#include "sky/elongation.h"
#include "sky/solar_system_body.h"
#include "support/erfa_reference.h"

namespace noctaris {
namespace {

// Angles are in degrees, r is in astronomical units and raMinutes in minutes of time. The
// elongation runs eastward from the Sun from 0 to 360, so a value above 180 means the planet is
// west of it.
struct PlanetCase {
  int row;
  float l, r, psi, lambda, beta;
  float raHours, raMinutes, declination;
  float elongation;
  const char* elongationName;
};

// 2000 January 1, 12h GMT (D = 9132.5); each value to one unit of its last digit.
TEST(Planets, GiveTheWorkedPositionsOf2000January1) {
  const PlanetCase cases[] = {
      {1, 253.035f, 0.4663f, -2.921f, 271.589f, -0.964f, 18, 7.0f, -24.41f, 351.39f, " 9 \xf8 MOR"},
      {2, 182.154f, 0.7202f, 3.272f, 241.407f, 2.078f, 15, 58.9f, -18.42f, 321.21f, " 39\xf8 MOR"},
      {4, 359.193f, 1.3913f, -1.426f, 327.806f, -1.071f, 22, 1.5f, -13.25f, 47.61f, " 48\xf8 EVE"},
      {5, 36.172f, 4.9758f, -1.177f, 25.162f, -1.264f, 1, 35.1f, 8.57f, 104.96f, "105\xf8 EVE"},
      {6, 45.436f, 9.1712f, -2.308f, 40.111f, -2.449f, 2, 33.9f, 12.53f, 119.91f, "120\xf8 EVE"},
      {7, 315.733f, 19.9155f, -0.677f, 314.156f, -0.650f, 21, 7.3f, -17.21f, 33.96f, " 34\xf8 EVE"},
      {8, 303.596f, 30.1152f, 0.250f, 302.883f, 0.243f, 20, 20.5f, -19.29f, 22.68f, " 23\xf8 EVE"},
      {9, 248.404f, 30.2409f, 11.352f, 250.636f, 11.043f, 16, 42.5f, -11.12f, 330.44f,
       " 30\xf8 MOR"},
  };
  for (const PlanetCase& c : cases) {
    const ClockReading clock = readClock("01-01-2000", "12:00:00", 0, 0, 0);
    // A float of this size moves in steps of 1/1024 day, about 84 seconds, but 9132.5 itself is
    // held exactly.
    const float days = daysSinceEpoch(clock);
    SolarValues v;
    // Both heliocentric places must be in v before the geocentric step, which works from them and
    // supplies lambda, beta and sunLongitude for the checks below.
    v.earth = heliocentricPosition(days, EARTH_ROW);
    v.planet = heliocentricPosition(days, c.row);
    // Rows 1 and 2 are Mercury and Venus, inside the Earth's orbit; the other rows in the table
    // lie outside it.
    if (c.row <= 2) {
      innerPlanetGeocentric(days, v);
    } else {
      outerPlanetGeocentric(days, v);
    }
    const SolarBodyPlace place = solarSystemBodyPlace(c.row, days);
    const SkyPosition& p = place.position;
    const std::string where = "row " + std::to_string(c.row);
    EXPECT_NEAR(v.planet.l, c.l, 0.001) << where;
    EXPECT_NEAR(v.planet.r, c.r, 0.0001) << where;
    EXPECT_NEAR(v.planet.psi, c.psi, 0.001) << where;
    EXPECT_NEAR(v.lambda, c.lambda, 0.001) << where;
    EXPECT_NEAR(v.beta, c.beta, 0.001) << where;
    EXPECT_EQ(p.raHours, c.raHours) << where;
    EXPECT_NEAR(p.raMinutes, c.raMinutes, 0.1) << where;
    // The minutes are added to the size of the degrees before the sign is applied: -24 degrees and
    // 24.6 minutes make -24.41, not -23.59. Between 0 and -1 degree the whole degrees are 0, so
    // decSign has to supply the sign.
    const float declination =
        (p.decDegrees < 0 || p.decSign < 0 ? -1 : 1) * (std::abs(p.decDegrees) + p.decMinutes / 60);
    EXPECT_NEAR(declination, c.declination, 0.01) << where;
    // For Mercury, 271.589 less the Sun's longitude of about 280.2, plus 360, is 351.39. That is
    // 8.61 degrees west, which the text rounds to 9 MOR.
    EXPECT_NEAR(elongationText(v.lambda, v.sunLongitude).east, c.elongation, 0.01) << where;
    EXPECT_EQ(place.elongationName, c.elongationName) << where;
  }
}

TEST(Planets, TheEarthsPassGivesOnlyLongitudeAndDistance) {
  const ClockReading clock = readClock("01-01-2000", "12:00:00", 0, 0, 0);
  const Heliocentric earth = heliocentricPosition(daysSinceEpoch(clock), EARTH_ROW);
  EXPECT_NEAR(earth.l, 100.331f, 0.001);
  EXPECT_NEAR(earth.r, 0.98331f, 0.00001);
  // The Earth's orbit is the reference plane, so there is no latitude to project; code that needs
  // the Earth's place must read l and r.
  EXPECT_EQ(earth.psi, 0);
  EXPECT_EQ(earth.lProjected, 0);
  EXPECT_EQ(earth.rProjected, 0);
}

TEST(Planets, TheProjectedLongitudeIsNotReduced) {
  const ClockReading clock = readClock("01-01-2000", "12:00:00", 0, 0, 0);
  const float days = daysSinceEpoch(clock);
  // 396.18 is 36.18 plus a full turn, close to Jupiter's l of 36.172, so code comparing projected
  // longitudes must allow for an extra 360.
  EXPECT_NEAR(heliocentricPosition(days, 5).lProjected, 396.18f, 0.01);  // Jupiter
  EXPECT_NEAR(heliocentricPosition(days, 6).lProjected, 405.45f, 0.01);  // Saturn
}

// The body's place at minuteOfDay (0 h behind GMT, at Greenwich) of the date "MM-DD-YYYY".
SkyPosition placeAt(int body, const char* date, int minuteOfDay) {
  char time[32];
  // The date is not carried over midnight, so minuteOfDay must stay within 0 to 1439, also after
  // the caller adds its step.
  std::snprintf(time, sizeof time, "%02d:%02d:00", minuteOfDay / 60, minuteOfDay % 60);
  const ClockReading clock = readClock(date, time, 0, 0, 0);
  return solarSystemBodyPlace(body, daysSinceEpoch(clock)).position;
}

// At these moments the planet is in heliocentric conjunction or opposition to within a few
// minutes: its latitude once divided by a sine near 0 there (Saturn's declination -30.7 deg,
// Neptune at 21 h +67 deg, NaN for the 1961 and 1966 moments).
TEST(Planets, StayFiniteAndSmoothAtHeliocentricConjunctionAndOpposition) {
  struct Case {
    int body;
    const char* date;
    int hour, minute;
  };
  const Case cases[] = {
      {6, "09-26-1996", 8, 0},   {8, "04-13-2036", 15, 35}, {6, "07-18-1961", 6, 25},
      {6, "09-18-1966", 16, 45}, {9, "02-23-1961", 7, 40},
  };
  for (const Case& c : cases) {
    const int minute = c.hour * 60 + c.minute;
    const std::string where = std::to_string(c.body) + " on " + c.date;
    const SkyPosition at = placeAt(c.body, c.date, minute);
    // A place that is not finite ends the test here, before separations are computed from it.
    ASSERT_TRUE(isFinitePosition(at)) << where;
    const float ra = decimalRightAscension(at), dec = decimalDeclination(at);
    // A finite place can still be a spike, so the places five minutes before and after must lie
    // within 5 arcminutes of it.
    for (int step : {-5, 5}) {
      const SkyPosition near = placeAt(c.body, c.date, minute + step);
      EXPECT_LT(separationArcmin(ra, dec, decimalRightAscension(near), decimalDeclination(near)), 5)
          << where << " and " << step << " minutes";
    }
  }
  // Neptune's true place then is about 1.50 h, +7.2 deg.
  const SkyPosition neptune = placeAt(8, "04-13-2036", 15 * 60 + 35);
  // Smoothness alone would pass a place that is wrong by the same amount at all three moments, so
  // this one is also held to a known position.
  EXPECT_NEAR(decimalRightAscension(neptune), 1.5, 0.1);
  EXPECT_NEAR(decimalDeclination(neptune), 7.2, 0.5);
}

}  // namespace
}  // namespace noctaris
