/*
 * Checks the day count taken from the sky clock and the conversion of ecliptic longitude and
 * latitude to right ascension and declination. Both work on the program state held by a TestRig.
 * The day count needs the clock's texts set and its fields derived first, while the conversion
 * takes its angles as arguments and leaves its result in currentObject, where the tests read it.
 */
#include "solar/solar_system.h"

#include <gtest/gtest.h>

#include <string>

#include "shell/constants.h"
#include "site/clock.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// Sets the sky clock to a local moment and derives its fields.
void setMoment(Noctaris& n, const std::string& date, const std::string& time,
               float hoursBehindGmt = 0) {
  // GMT is local time plus this value, so 12:00 with 5 means 17:00 GMT, and places ahead of GMT
  // take a negative number.
  n.observerSite.hoursBehindGmt = hoursBehindGmt;
  n.skyClock.realTime = false;
  n.skyClock.dateText = date;
  n.skyClock.timeText = time;
  // Comes last because it derives the fields from the zone and texts set above.
  updateClock(n);
}

struct DayCase {
  const char* date;
  const char* time;
  float hoursBehindGmt;
  float days;
};

TEST(DaysSinceEpoch, CountsGregorianDaysFrom1975January0) {
  // Day 0 is 1974 December 31. For 1980 January 1 that makes 5 x 365 days, one leap day (1976) and
  // 1 for the day of the month: 1827. The pairs around the end of February show 2100 and 2200
  // without a leap day.
  const DayCase cases[] = {
      {"12-31-1974", "00:00:00", 0, 0},
      {"01-01-1980", "00:00:00", 0, 1827},
      {"01-01-2000", "12:00:00", 0, 9132.5f},
      {"02-29-2024", "00:00:00", 0, 17957},
      {"03-01-2024", "00:00:00", 0, 17958},
      {"02-28-2100", "00:00:00", 0, 45715},
      {"03-01-2100", "00:00:00", 0, 45716},
      {"02-28-2200", "00:00:00", 0, 82239},
      {"03-01-2200", "00:00:00", 0, 82240},
      {"01-01-2201", "00:00:00", 0, 82546},
      {"03-01-2300", "00:00:00", 0, 118764},
      {"03-01-2301", "00:00:00", 0, 119129},
      // 23:30 local, 2 hours behind: 01:30 GMT on the next day.
      {"01-01-2000", "23:30:00", 2, 9132 + 1.0f / 24 + 30.0f / 1440 + 1},
      // 03:00 local, 5 hours ahead: 22:00 GMT on the day before.
      {"01-01-2000", "03:00:00", -5, 9131 + 22.0f / 24},
      // Seconds are not used.
      {"01-01-2000", "12:00:59", 0, 9132.5f},
  };
  for (const DayCase& c : cases) {
    TestRig rig;
    setMoment(rig.n, c.date, c.time, c.hoursBehindGmt);
    // The comparison allows four float steps, and a step grows with the count: 1/1024 day near
    // 9132, 1/128 day near 119129.
    EXPECT_FLOAT_EQ(daysSinceEpoch(rig.n), c.days) << c.date << " " << c.time;
  }
}

struct EquatorialCase {
  float lambda, beta;
  float raHours, raMinutes;
  float decDegrees, decMinutes;
  const char* decText;
  // In these cases -1 appears only where the whole degrees are 0 and the declination is negative.
  // For -7 degrees 49.4' the sign is in decDegrees, the minutes stay positive and this is 1.
  float decSign;
};

TEST(EclipticToEquatorial, GivesRightAscensionAndDeclinationOfDate) {
  const EquatorialCase cases[] = {
      {45, 0, 2, 50.13f, 16, 20.69f, " 16", 1},
      {45, -3, 2, 53.75f, 13, 28.50f, " 13", 1},
      {135, 0, 9, 9.87f, 16, 20.69f, " 16", 1},
      {135, -3, 9, 6.25f, 13, 28.50f, " 13", 1},
      {200, 0, 13, 13.86f, -7, 49.40f, "-7", 1},
      {200, -3, 13, 9.25f, -10, 35.98f, "-10", 1},
      {0, 0, 0, 0, 0, 0, " 0", 1},
      // Between 0 and -1 degree the whole degrees are 0 and the text is "-0".
      {0, -0.5f, 0, 0.80f, 0, 27.52f, "-0", -1},
      {359, 0, 23, 56.33f, 0, 23.88f, "-0", -1},
      // Off the ecliptic near the equinox the right ascension is brought into 0 to 24 h.
      {1, 5, 23, 55.69f, 4, 59.03f, " 4", 1},
      {359, -5, 0, 4.31f, -4, 59.03f, "-4", 1},
      {0, 5, 23, 52.02f, 4, 35.16f, " 4", 1},
  };
  for (const EquatorialCase& c : cases) {
    TestRig rig;
    eclipticToEquatorial(rig.n, c.lambda, c.beta);
    const CurrentObject& o = rig.n.currentObject;
    const std::string where =
        "lambda " + std::to_string(c.lambda) + " beta " + std::to_string(c.beta);
    EXPECT_EQ(o.raHours, c.raHours) << where;
    EXPECT_NEAR(o.raMinutes, c.raMinutes, 0.01) << where;
    // A negative zero equals 0 here, so only the text and decSign below tell -0 degrees 27.5' from
    // +0 degrees 27.5'.
    EXPECT_EQ(o.decDegrees, c.decDegrees) << where;
    EXPECT_NEAR(o.decMinutes, c.decMinutes, 0.01) << where;
    EXPECT_EQ(o.decDegreesText, c.decText) << where;
    EXPECT_EQ(o.decSign, c.decSign) << where;
  }
}

TEST(EclipticToEquatorial, KeepsTheRightAscensionWithin0To24HoursAllRound) {
  TestRig rig;
  // Steps of 0.25 are exact in a float, so the loop really reaches 360.
  for (float lambda = 0; lambda <= 360; lambda += 0.25f) {
    for (const float beta : {-6.0f, -0.1f, 0.0f, 0.1f, 6.0f}) {
      eclipticToEquatorial(rig.n, lambda, beta);
      // Joined into one number so that 23 h with minutes rounded up to 60 would show as 24 and
      // fail.
      const float hours = rig.n.currentObject.raHours + rig.n.currentObject.raMinutes / 60;
      ASSERT_GE(hours, 0) << lambda << " " << beta;
      ASSERT_LT(hours, 24) << lambda << " " << beta;
    }
  }
}

}  // namespace
}  // namespace noctaris
