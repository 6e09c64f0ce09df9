#include "sky/precise_body.h"

#include <gtest/gtest.h>

#include "sky/precise_ephemeris.h"

namespace noctaris {
namespace {

TEST(ClockJulianDayUt, TheGmtMomentOfTheClockInDoublePrecision) {
  struct Case {
    const char* date;
    const char* time;
    float hoursBehindGmt;
    double jd;
  };
  const Case cases[] = {
      {"01-01-2000", "12:00:00", 0, 2451545.0},
      {"12-22-2026", "00:00:00", 0, 2461396.5},
      {"01-01-2000", "12:00:59", 0, 2451545.0 + 59 / 86400.0},
      // 23:30 local, 2 hours behind: 01:30 GMT on the next day.
      {"12-31-1999", "23:30:00", 2, 2451544.5 + 1.5 / 24},
      // 03:00 local, 5 hours ahead: 22:00 GMT on the day before.
      {"01-01-2000", "03:00:00", -5, 2451543.5 + 22.0 / 24},
      // Half an hour of zone: 10:15 local, 5.5 hours ahead, is 04:45 GMT.
      {"06-15-2031", "10:15:30", -5.5f, julianDayUt(2031, 6, 15, 4, 45, 30)},
      {"02-28-2100", "23:59:59", 0, julianDayUt(2100, 3, 1, 0, 0, 0) - 1 / 86400.0},
  };
  for (const Case& c : cases) {
    const ClockReading clock = readClock(c.date, c.time, c.hoursBehindGmt, 0, 0);
    EXPECT_NEAR(clockJulianDayUt(clock), c.jd, 1e-8) << c.date << " " << c.time;
  }
  // A second late in the span is still a second.
  const double a = clockJulianDayUt(readClock("06-01-2190", "12:00:00", 0, 0, 0));
  const double b = clockJulianDayUt(readClock("06-01-2190", "12:00:01", 0, 0, 0));
  EXPECT_NEAR((b - a) * 86400, 1, 1e-4);
}

TEST(PreciseSolarSystemBodyPlace, LeavesThePlaceAloneWhereThereIsNone) {
  SolarBodyPlace place;
  place.phaseName = "KEPT";
  EXPECT_FALSE(preciseSolarSystemBodyPlace(9, julianDayUt(2100, 1, 1, 0, 0, 0), 0.5, 0.1, place));
  EXPECT_FALSE(preciseSolarSystemBodyPlace(99, julianDayUt(2030, 1, 1, 0, 0, 0), 0.5, 0.1, place));
  EXPECT_EQ(place.phaseName, "KEPT");
  EXPECT_TRUE(preciseSolarSystemBodyPlace(9, julianDayUt(2099, 1, 1, 0, 0, 0), 0.5, 0.1, place));
  EXPECT_EQ(place.phaseName, std::string(8, ' '));
}

}  // namespace
}  // namespace noctaris
