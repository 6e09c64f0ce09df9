#include "sky/night_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

// New York, 40 43' N, 74 00' W, 4 hours behind GMT in October.
const GroundSite NEW_YORK{(40 + 43 / 60.0) * kRadPerDeg, 74 * kRadPerDeg};
// M31's apparent place of date in October 2026 (PyEphem: 0h 44m 14.33s, +41 25' 9.9").
const NightObject M31{-1, (44 + 14.33 / 60) / 60, 41 + 25 / 60.0 + 9.9 / 3600};

// Seconds of local time since the night's first midnight (so 25 h is 01:00 the next day).
double localSeconds(const NightWindow& w, double jd) {
  return (jd - (w.startJd - 0.5)) * 86400;
}
double clockSeconds(int h, int m, int s) {
  return h * 3600 + m * 60 + s;
}

const SkyEvent& eventOf(const EventSearch& s, EventKind kind) {
  static const SkyEvent none{};
  for (const SkyEvent& e : s.events)
    if (e.kind == kind) return e;
  ADD_FAILURE() << "no event of kind " << int(kind);
  return none;
}

TEST(NightWindow, FromNoonToNoonInLocalTime) {
  struct Case {
    int year, month, day;
    double localHours, hoursBehind;
    int firstMonth, firstDay, lastMonth, lastDay;
    double startJd;
  };
  const Case cases[] = {
      // clang-format off
      {2026, 10, 15, 21.0, 4, 10, 15, 10, 16, 2461328.5 + 16 / 24.0},  // evening: that noon
      {2026, 10, 16, 3.0, 4, 10, 15, 10, 16, 2461328.5 + 16 / 24.0},   // small hours: the noon before
      {2026, 10, 16, 12.0, 4, 10, 16, 10, 17, 2461329.5 + 16 / 24.0},  // noon itself starts a night
      {2026, 11, 1, 11.99, -10, 10, 31, 11, 1, 2461344.5 + 2 / 24.0},  // back over a month's end
      {2027, 1, 1, 0.5, 0, 12, 31, 1, 1, 2461405.5 + 0.5},             // and a year's
      // clang-format on
  };
  for (const Case& c : cases) {
    const NightWindow w = nightContaining(c.year, c.month, c.day, c.localHours, c.hoursBehind);
    EXPECT_NEAR(w.startJd, c.startJd, 1e-9) << c.month << "-" << c.day << " " << c.localHours;
    EXPECT_EQ(w.endJd, w.startJd + 1);
    EXPECT_EQ(w.firstDate.month, c.firstMonth);
    EXPECT_EQ(w.firstDate.day, c.firstDay);
    EXPECT_EQ(w.lastDate.month, c.lastMonth);
    EXPECT_EQ(w.lastDate.day, c.lastDay);
  }
  EXPECT_EQ(nightContaining(2026, 12, 31, 20, 0).lastDate.year, 2027);
  EXPECT_TRUE(std::isnan(nightContaining(-5000, 1, 1, 20, 0).startJd));
}

TEST(NightWindow, LocalClockRoundsToTheNearestMinute) {
  const double midnight = 2461328.5;  // 2026-10-15 0h UT
  struct Case {
    double jd;
    double hoursBehind;
    int day, hour, minute;
  };
  const Case cases[] = {
      {midnight + (22 * 3600 + 15 * 60 + 36) / 86400.0, 4, 15, 18, 16},  // 18:15:36 local
      {midnight + (22 * 3600 + 15 * 60 + 29) / 86400.0, 4, 15, 18, 15},  // 18:15:29
      {midnight + (3 * 3600 + 59 * 60 + 40) / 86400.0, 4, 15, 0, 0},     // 23:59:40 on the 14th
      {midnight + 0.25, -5.5, 15, 11, 30},                               // east of Greenwich
  };
  for (const Case& c : cases) {
    const LocalClock l = localClockOf(c.jd, c.hoursBehind);
    EXPECT_EQ(l.day, c.day);
    EXPECT_EQ(l.hour, c.hour);
    EXPECT_EQ(l.minute, c.minute);
  }
}

// The planner's night for M31 from New York on 2026-10-15, against PyEphem's times under the
// same definitions (local time, seconds): every time within a minute.
TEST(Tonight, M31FromNewYork) {
  const NightWindow w = nightContaining(2026, 10, 15, 21, 4);
  const Tonight t = tonight(NEW_YORK, w, &M31);
  ASSERT_TRUE(t.valid);
  ASSERT_TRUE(t.objectKnown);
  struct Expected {
    const char* what;
    double jd;
    double seconds;
  };
  const double nextDay = 86400;
  const Expected times[] = {
      {"M31 rises", eventOf(t.object, EventKind::Rise).julianDayUt, clockSeconds(14, 39, 10)},
      {"M31 transits", eventOf(t.object, EventKind::Transit).julianDayUt,
       nextDay + clockSeconds(0, 1, 27)},
      {"M31 sets", eventOf(t.object, EventKind::Set).julianDayUt,
       nextDay + clockSeconds(9, 23, 45)},
      {"sunset", t.sunsetJd, clockSeconds(18, 15, 35)},
      {"sunrise", t.sunriseJd, nextDay + clockSeconds(7, 8, 22)},
      {"civil ends", eventOf(t.twilight[0], EventKind::Set).julianDayUt, clockSeconds(18, 43, 9)},
      {"civil starts", eventOf(t.twilight[0], EventKind::Rise).julianDayUt,
       nextDay + clockSeconds(6, 40, 44)},
      {"nautical ends", eventOf(t.twilight[1], EventKind::Set).julianDayUt,
       clockSeconds(19, 14, 52)},
      {"nautical starts", eventOf(t.twilight[1], EventKind::Rise).julianDayUt,
       nextDay + clockSeconds(6, 8, 57)},
      {"astronomical ends", eventOf(t.twilight[2], EventKind::Set).julianDayUt,
       clockSeconds(19, 46, 31)},
      {"astronomical starts", eventOf(t.twilight[2], EventKind::Rise).julianDayUt,
       nextDay + clockSeconds(5, 37, 15)},
      {"moonrise", eventOf(t.moon, EventKind::Rise).julianDayUt, clockSeconds(12, 21, 31)},
      {"moonset", eventOf(t.moon, EventKind::Set).julianDayUt, clockSeconds(21, 2, 6)},
  };
  for (const Expected& e : times) {
    EXPECT_NEAR(localSeconds(w, e.jd), e.seconds, 60) << e.what;
  }
  EXPECT_NEAR(eventOf(t.object, EventKind::Rise).azimuth, 28.19, 0.1);
  EXPECT_NEAR(eventOf(t.object, EventKind::Transit).altitude, 89.30, 1 / 60.0);
  EXPECT_NEAR(eventOf(t.object, EventKind::Set).azimuth, 331.81, 0.1);
  EXPECT_FALSE(t.moon.upAtStart);  // -4 degrees at noon: it rises at 12:21
  EXPECT_NEAR(t.moonIlluminatedPercent, 27.7, 0.5);
  EXPECT_NEAR(t.moonDistanceDegrees, 119.95, 0.2);
  // Dark (the Sun below -18) with M31 above 30: from the end of twilight until M31 drops
  // below 30 at 05:32:53, before twilight starts.
  ASSERT_EQ(t.darkAndHigh.size(), 1u);
  EXPECT_NEAR(localSeconds(w, t.darkAndHigh[0].startJd), clockSeconds(19, 46, 31), 60);
  EXPECT_NEAR(localSeconds(w, t.darkAndHigh[0].endJd), nextDay + clockSeconds(5, 32, 53), 60);
  EXPECT_NEAR(t.darkAndHighHours, 9.77, 0.02);
  // The middle of the night: halfway from sunset to sunrise.
  EXPECT_NEAR(t.middleJd, (t.sunsetJd + t.sunriseJd) / 2, 1e-12);
}

// Over a horizon profile: M31 rises where its altitude meets the profile at its azimuth
// (a wall of 20 degrees to the north-east, taken as a geometric altitude), sets over the
// open west (below the refracted horizon) as before, and its dark
// hours above 30 are those of the higher of 30 and the profile.
TEST(Tonight, M31OverAHorizonProfile) {
  const NightWindow w = nightContaining(2026, 10, 15, 21, 4);
  const Tonight open = tonight(NEW_YORK, w, &M31);
  const HorizonProfile wall({{0, 20}, {90, 20}, {91, -1}, {359, -1}});
  const Tonight walled = tonight(NEW_YORK, w, &M31, &wall);
  EXPECT_FALSE(open.overProfile);
  EXPECT_TRUE(walled.overProfile);
  const SkyEvent& rise = eventOf(walled.object, EventKind::Rise);
  EXPECT_NEAR(rise.altitude, 20, 0.01);
  EXPECT_GT(rise.julianDayUt, eventOf(open.object, EventKind::Rise).julianDayUt + 1.0 / 24);
  EXPECT_NEAR(eventOf(walled.object, EventKind::Set).julianDayUt,
              eventOf(open.object, EventKind::Set).julianDayUt, 1e-5);
  EXPECT_NEAR(walled.darkAndHighHours, open.darkAndHighHours, 1e-3);  // above 30 all along
  const HorizonProfile high({{0, 50}});  // 50 everywhere: dark and above 50 only
  EXPECT_LT(tonight(NEW_YORK, w, &M31, &high).darkAndHighHours, open.darkAndHighHours - 1);
}

TEST(Tonight, WithoutAnObjectTheSunTwilightAndMoonAlone) {
  const Tonight t = tonight(NEW_YORK, nightContaining(2026, 10, 15, 21, 4), nullptr);
  ASSERT_TRUE(t.valid);
  EXPECT_FALSE(t.hasObject);
  EXPECT_TRUE(t.object.events.empty());
  EXPECT_TRUE(t.darkAndHigh.empty());
  EXPECT_EQ(t.dark.size(), 1u);
}

// High latitudes: no darkness under the midnight Sun, no sunrise in the polar night; the
// middle of the night is then local midnight.
TEST(Tonight, HighLatitudeNights) {
  const GroundSite tromso{69 * kRadPerDeg, -19 * kRadPerDeg};
  const Tonight june = tonight(tromso, nightContaining(2026, 6, 21, 22, -1), nullptr);
  ASSERT_TRUE(june.valid);
  EXPECT_EQ(june.sun.state, HorizonState::AlwaysAbove);
  for (const EventSearch& level : june.twilight) EXPECT_EQ(level.state, HorizonState::AlwaysAbove);
  EXPECT_TRUE(june.dark.empty());
  EXPECT_TRUE(std::isnan(june.sunsetJd));
  EXPECT_EQ(june.middleJd, june.window.startJd + 0.5);

  const Tonight december = tonight(tromso, nightContaining(2026, 12, 21, 22, -1), nullptr);
  EXPECT_EQ(december.sun.state, HorizonState::NeverRises);
  EXPECT_EQ(december.twilight[0].state, HorizonState::RisesOrSets);  // noon is at -2.6
  ASSERT_EQ(december.dark.size(), 1u);
  EXPECT_TRUE(std::isnan(december.sunriseJd));
  EXPECT_EQ(december.middleJd, december.window.startJd + 0.5);
}

TEST(Tonight, OutsideTheEphemerisNothingIsValid) {
  EXPECT_FALSE(tonight(NEW_YORK, nightContaining(950, 1, 1, 21, 4), &M31).valid);
  // Pluto has no place after 2099: the night is valid, the object is not.
  const NightObject pluto{9, 0, 0};
  const Tonight t = tonight(NEW_YORK, nightContaining(2150, 1, 1, 21, 4), &pluto);
  EXPECT_TRUE(t.valid);
  EXPECT_TRUE(t.hasObject);
  EXPECT_FALSE(t.objectKnown);
}

// A chart's samples: the one nearest the transit is the highest, for a star and a planet.
TEST(Tonight, ChartSamplesPeakAtTheTransit) {
  const NightWindow w = nightContaining(2026, 10, 15, 21, 4);
  const NightObject jupiter{5, 0, 0};
  for (const NightObject* object : {&M31, &jupiter}) {
    const Tonight t = tonight(NEW_YORK, w, object);
    const double step = 10.0 / 1440;
    const int count = 144;
    const AltitudeSamples s = altitudeSamples(t, w.startJd, step, count);
    ASSERT_EQ(s.object.size(), size_t(count));
    ASSERT_EQ(s.moon.size(), size_t(count));
    const int highest = int(std::max_element(s.object.begin(), s.object.end()) - s.object.begin());
    const double transit = eventOf(t.object, EventKind::Transit).julianDayUt;
    EXPECT_EQ(highest, int(std::lround((transit - w.startJd) / step))) << object->bodyNumber;
  }
}

}  // namespace
}  // namespace noctaris
