#include "sky/dark_hours.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "sky/night_events.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
constexpr double kMinute = 1.0 / 1440;

const GroundSite NEW_YORK{(40 + 43 / 60.0) * kRadPerDeg, 74 * kRadPerDeg};
// M31's apparent place of date in October 2026 (PyEphem: 0h 44m 14.33s, +41 25' 9.9").
constexpr double M31_RA_HOURS = (44 + 14.33 / 60) / 60;
constexpr double M31_DEC = 41 + 25 / 60.0 + 9.9 / 3600;

struct Searched {
  double hours = 0;
  double bestJd = 0;
  double bestAltitude = -90;
};

// The tonight engine's answer: its search of the times above the limit, against its dark
// stretches, and the highest of minute samples within them.
Searched searched(const Tonight& t, double raHours, double decDegrees, double minimum,
                  const HorizonProfile* profile) {
  const SkyTrack track = SkyTrack::fixed(raHours, decDegrees);
  const std::vector<TimeInterval> pieces =
      intersection(t.dark, timesAbove(track, t.site, t.rotation, t.window.startJd, t.window.endJd,
                                      HorizonRule{minimum, false}, profile));
  Searched s;
  for (const TimeInterval& piece : pieces) {
    s.hours += (piece.endJd - piece.startJd) * 24;
    for (double jd = piece.startJd;; jd = std::min(jd + kMinute, piece.endJd)) {
      const double altitude = altAzAt(track, t.site, t.rotation, jd).altitude;
      if (altitude > s.bestAltitude) {
        s.bestAltitude = altitude;
        s.bestJd = jd;
      }
      if (jd >= piece.endJd) break;
    }
  }
  return s;
}

FixedObjectNight fast(const Tonight& t, double raHours, double decDegrees, double minimum,
                      const HorizonProfile* profile) {
  const DarkSky sky = darkSkyOf(t.site, t.rotation, t.dark, t.middleJd);
  return fixedObjectNight(sky, raHours * 15 * kRadPerDeg, decDegrees * kRadPerDeg, minimum,
                          profile);
}

// M31 from New York on 2026-10-15: dark from 19:46 until 05:33 and never below 30 then, so
// the whole dark night (the tonight page's 9.77 hours), highest at its transit, 00:01 local
// time, 89.3 degrees up.
TEST(DarkHours, M31FromNewYork) {
  const Tonight t = tonight(NEW_YORK, nightContaining(2026, 10, 15, 21, 4), nullptr);
  const FixedObjectNight m31 = fast(t, M31_RA_HOURS, M31_DEC, 30, nullptr);
  EXPECT_NEAR(m31.darkHours, 9.77, 0.02);
  const LocalClock best = localClockOf(m31.bestJd, 4);
  EXPECT_EQ(best.hour * 60 + best.minute, 1);
  EXPECT_NEAR(m31.bestAltitude, 90 - (M31_DEC - 40 - 43 / 60.0), 0.01);
  // Below the pole's altitude and far south: never 30 up.
  EXPECT_EQ(fast(t, 12, -60, 30, nullptr).darkHours, 0);
}

// Random sites (any latitude to 75 degrees), nights (1980 to 2099), objects and limits: the
// formula's hours within 2 minutes of the search's, the highest moment within 5.
TEST(DarkHours, AgreesWithTheNightSearch) {
  std::mt19937 random(20261015);
  std::uniform_real_distribution<double> unit(0, 1);
  int objects = 0, withHours = 0;
  for (int night = 0; night < 250; ++night) {
    const GroundSite site{(unit(random) * 150 - 75) * kRadPerDeg,
                          (unit(random) * 360 - 180) * kRadPerDeg};
    const int year = 1980 + static_cast<int>(unit(random) * 120);
    const int month = 1 + static_cast<int>(unit(random) * 12);
    const int day = 1 + static_cast<int>(unit(random) * 28);
    const double behind = std::round(-site.longitudeWest / kRadPerDeg / 15);
    const Tonight t = tonight(site, nightContaining(year, month, day, 22, -behind), nullptr);
    ASSERT_TRUE(t.valid);
    for (int i = 0; i < 40; ++i, ++objects) {
      const double ra = unit(random) * 24, dec = std::asin(unit(random) * 2 - 1) / kRadPerDeg;
      const double minimum = i % 4 == 0 ? unit(random) * 70 : 30;
      const Searched want = searched(t, ra, dec, minimum, nullptr);
      const FixedObjectNight got = fast(t, ra, dec, minimum, nullptr);
      SCOPED_TRACE(testing::Message()
                   << "lat " << site.latitude / kRadPerDeg << " " << year << "-" << month << "-"
                   << day << " ra " << ra << " dec " << dec << " limit " << minimum);
      ASSERT_NEAR(got.darkHours, want.hours, 2.0 / 60);
      if (want.hours < 1.0 / 60) continue;
      ++withHours;
      ASSERT_NEAR(got.bestJd, want.bestJd, 5 * kMinute);
      ASSERT_NEAR(got.bestAltitude, want.bestAltitude, 0.3);  // minute samples near the zenith
    }
  }
  EXPECT_EQ(objects, 10000);
  EXPECT_GT(withHours, 3000);  // most cases have hours to compare, not only zeros
}

// A horizon that hides the south below 40 degrees from New York: an object that culminates
// at 35 in the south loses its hours; M31, north of the zenith, keeps them; and random
// horizons of a few points agree with the search over the same profile.
TEST(DarkHours, OverTheHorizonProfile) {
  const Tonight t = tonight(NEW_YORK, nightContaining(2026, 10, 15, 21, 4), nullptr);
  const HorizonProfile south({{90, 0}, {91, 40}, {269, 40}, {270, 0}});
  const double southern = 40 + 43 / 60.0 - 90 + 35;  // culminates at 35 degrees
  EXPECT_GT(fast(t, 23, southern, 30, nullptr).darkHours, 1);
  EXPECT_EQ(fast(t, 23, southern, 30, &south).darkHours, 0);
  EXPECT_NEAR(fast(t, M31_RA_HOURS, M31_DEC, 30, &south).darkHours, 9.77, 0.02);

  std::mt19937 random(4032);
  std::uniform_real_distribution<double> unit(0, 1);
  int apart = 0;
  const int cases = 3000;
  for (int c = 0; c < cases; ++c) {
    std::vector<HorizonPoint> points;
    const int count = 4 + static_cast<int>(unit(random) * 8);
    for (int i = 0; i < count; ++i) points.push_back({unit(random) * 360, unit(random) * 45});
    const HorizonProfile profile(points);
    const double ra = unit(random) * 24, dec = unit(random) * 130 - 40;
    const Searched want = searched(t, ra, dec, 20, &profile);
    const FixedObjectNight got = fast(t, ra, dec, 20, &profile);
    SCOPED_TRACE(testing::Message() << "case " << c << " ra " << ra << " dec " << dec);
    // A sliver of sky between the profile and the path narrower than the sampling steps
    // of either side makes a few cases differ, none by more than half an hour.
    ASSERT_NEAR(got.darkHours, want.hours, 0.5);
    if (std::fabs(got.darkHours - want.hours) > 2.0 / 60) {
      ++apart;
    } else if (want.hours > 1.0 / 60) {
      ASSERT_NEAR(got.bestJd, want.bestJd, 5 * kMinute);
    }
  }
  EXPECT_LT(apart, cases / 100);
}

}  // namespace
}  // namespace noctaris
