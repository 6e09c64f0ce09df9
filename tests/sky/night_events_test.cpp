#include "sky/night_events.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "sky/body_numbers.h"
#include "sky/orbital_elements.h"
#include "sky/precise_ephemeris.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;

// New York, 40 43' N, 74 00' W, 4 hours behind GMT in October.
const GroundSite NEW_YORK{(40 + 43 / 60.0) * kRadPerDeg, 74 * kRadPerDeg};
// Sydney, 33 52' S, 151 13' E, 11 hours ahead of GMT in March.
const GroundSite SYDNEY{-(33 + 52 / 60.0) * kRadPerDeg, -(151 + 13 / 60.0) * kRadPerDeg};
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

// One event of a planet's night: PyEphem's, with the page's definitions (the centre at
// -0:34, no refraction), from tests/sky/make_planet_night_reference.py.
struct PlanetEvent {
  const GroundSite& site;
  int body;
  char kind;        // r, t, s
  double seconds;   // local, after the night's first midnight
  double altitude;  // at a transit, degrees
};

// Every planet's night at New York (2026-10-15) and at Sydney (2026-03-20).
const PlanetEvent PLANET_NIGHTS[] = {
    {NEW_YORK, 1, 'r', 120192, 0.0000},  {NEW_YORK, 1, 't', 51219, 29.3667},
    {NEW_YORK, 1, 's', 68636, 0.0000},   {NEW_YORK, 2, 'r', 116826, 0.0000},
    {NEW_YORK, 2, 't', 48069, 28.9023},  {NEW_YORK, 2, 's', 65336, 0.0000},
    {NEW_YORK, 4, 'r', 89861, 0.0000},   {NEW_YORK, 4, 't', 115742, 68.1423},
    {NEW_YORK, 4, 's', 55336, 0.0000},   {NEW_YORK, 5, 'r', 93616, 0.0000},
    {NEW_YORK, 5, 't', 118489, 64.0037}, {NEW_YORK, 5, 's', 57165, 0.0000},
    {NEW_YORK, 6, 'r', 64330, 0.0000},   {NEW_YORK, 6, 't', 86382, 50.9058},
    {NEW_YORK, 6, 's', 108431, 0.0000},  {NEW_YORK, 7, 'r', 72623, 0.0000},
    {NEW_YORK, 7, 't', 98986, 70.2963},  {NEW_YORK, 7, 's', 125349, 0.0000},
    {NEW_YORK, 8, 'r', 62863, 0.0000},   {NEW_YORK, 8, 't', 84515, 48.9579},
    {NEW_YORK, 8, 's', 106166, 0.0000},  {NEW_YORK, 9, 'r', 54565, 0.0000},
    {NEW_YORK, 9, 't', 71020, 25.6469},  {NEW_YORK, 9, 's', 87475, 0.0000},
    {SYDNEY, 1, 'r', 105481, 0.0000},    {SYDNEY, 1, 't', 128400, 63.6503},
    {SYDNEY, 1, 's', 65115, 0.0000},     {SYDNEY, 2, 'r', 116578, 0.0000},
    {SYDNEY, 2, 't', 50906, 50.2795},    {SYDNEY, 2, 's', 71713, 0.0000},
    {SYDNEY, 4, 'r', 107020, 0.0000},    {SYDNEY, 4, 't', 43592, 63.5208},
    {SYDNEY, 4, 's', 66526, 0.0000},     {SYDNEY, 5, 'r', 54804, 0.0000},
    {SYDNEY, 5, 't', 72584, 33.2033},    {SYDNEY, 5, 's', 90363, 0.0000},
    {SYDNEY, 6, 'r', 112604, 0.0000},    {SYDNEY, 6, 't', 48171, 56.4675},
    {SYDNEY, 6, 's', 69934, 0.0000},     {SYDNEY, 7, 'r', 128265, 0.0000},
    {SYDNEY, 7, 't', 60501, 36.5241},    {SYDNEY, 7, 's', 78911, 0.0000},
    {SYDNEY, 8, 'r', 111974, 0.0000},    {SYDNEY, 8, 't', 47587, 56.6340},
    {SYDNEY, 8, 's', 69373, 0.0000},     {SYDNEY, 9, 'r', 95236, 0.0000},
    {SYDNEY, 9, 't', 120887, 78.9414},   {SYDNEY, 9, 's', 60369, 0.0000},
};

// Every planet as the object for those nights: each rise, transit and set within a minute of
// PyEphem's, a transit's altitude within 1', and no event PyEphem does not have.
TEST(Tonight, PlanetsAsTheObjectAgreeWithPyEphem) {
  struct Night {
    const GroundSite& site;
    NightWindow window;
  };
  const Night nights[] = {{NEW_YORK, nightContaining(2026, 10, 15, 21, 4)},
                          {SYDNEY, nightContaining(2026, 3, 20, 21, -11)}};
  for (const Night& night : nights) {
    const char* where = &night.site == &NEW_YORK ? "New York" : "Sydney";
    for (int body = 1; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
      if (body == MOON_BODY) continue;
      const NightObject planet{body, 0, 0};
      const Tonight t = tonight(night.site, night.window, &planet);
      ASSERT_TRUE(t.objectKnown) << where << " body " << body;
      size_t expected = 0;
      for (const PlanetEvent& e : PLANET_NIGHTS) {
        if (&e.site != &night.site || e.body != body) continue;
        ++expected;
        const EventKind kind = e.kind == 'r'   ? EventKind::Rise
                               : e.kind == 't' ? EventKind::Transit
                                               : EventKind::Set;
        const SkyEvent* nearest = nullptr;
        for (const SkyEvent& found : t.object.events) {
          const double off = std::fabs(localSeconds(night.window, found.julianDayUt) - e.seconds);
          if (found.kind == kind &&
              (!nearest ||
               off < std::fabs(localSeconds(night.window, nearest->julianDayUt) - e.seconds)))
            nearest = &found;
        }
        ASSERT_NE(nearest, nullptr) << where << " body " << body << " " << e.kind;
        EXPECT_NEAR(localSeconds(night.window, nearest->julianDayUt), e.seconds, 60)
            << where << " body " << body << " " << e.kind;
        if (kind == EventKind::Transit) {
          EXPECT_NEAR(nearest->altitude, e.altitude, 1 / 60.0) << where << " body " << body;
        }
      }
      EXPECT_EQ(t.object.events.size(), expected) << where << " body " << body;
    }
  }
}

// A night takes at most 12 places of the precise ephemeris, whatever the object, the site
// (north and west, south and east, the midnight Sun, the polar night, 89 S) and the horizon.
TEST(Tonight, AtMostTwelvePrecisePlacesANight) {
  const GroundSite north{69 * kRadPerDeg, -19 * kRadPerDeg}, south{-89 * kRadPerDeg, 0};
  const HorizonProfile wall({{0, 20}, {90, 20}, {91, 2}, {359, 2}});
  OrbitalElements comet;
  comet.format = OrbitFormat::Comet;
  comet.perihelionDistance = 1.2;
  comet.eccentricity = 0.9;
  comet.inclination = 40;
  comet.perihelionTime = 2461300.5;
  struct Case {
    const char* name;
    const GroundSite& site;
    NightWindow window;
    NightObject object;
    bool overWall;
  };
  const NightWindow october = nightContaining(2026, 10, 15, 21, 4),
                    march = nightContaining(2026, 3, 20, 21, -11),
                    june = nightContaining(2026, 6, 21, 21, -1),
                    december = nightContaining(2026, 12, 21, 21, -1);
  std::vector<Case> cases = {
      {"no object", NEW_YORK, october, {-2, 0, 0}, false},
      {"M31", NEW_YORK, october, M31, false},
      {"M31 over a wall", NEW_YORK, october, M31, true},
      {"the Sun, midnight Sun", north, june, {SUN_BODY, 0, 0}, false},
      {"the Sun over a wall", NEW_YORK, october, {SUN_BODY, 0, 0}, true},
      {"the Moon, polar night", north, december, {MOON_BODY, 0, 0}, false},
      {"the Moon over a wall", SYDNEY, march, {MOON_BODY, 0, 0}, true},
      {"Saturn, 89 S", south, june, {6, 0, 0}, false},
      {"a comet", SYDNEY, march, {-1, 0, 0, &comet}, false},
  };
  for (int body = 1; body < SOLAR_SYSTEM_BODY_COUNT; ++body) {
    if (body == MOON_BODY) continue;
    cases.push_back({BODY_NAMES[body], NEW_YORK, october, {body, 0, 0}, false});
    cases.push_back({BODY_NAMES[body], SYDNEY, march, {body, 0, 0}, true});
  }
  for (const Case& c : cases) {
    const long before = precisePlacesComputed();
    const Tonight t = tonight(c.site, c.window, c.object.bodyNumber == -2 ? nullptr : &c.object,
                              c.overWall ? &wall : nullptr);
    const long places = precisePlacesComputed() - before;
    ASSERT_TRUE(t.valid) << c.name;
    EXPECT_TRUE(c.object.bodyNumber == -2 || t.objectKnown) << c.name;
    EXPECT_LE(places, 12) << c.name;
    EXPECT_GE(places, 6) << c.name;  // the Sun's and the Moon's own
  }
}

}  // namespace
}  // namespace noctaris
