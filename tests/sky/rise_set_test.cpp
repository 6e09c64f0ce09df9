#include "sky/rise_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/night_events.h"
#include "sky/precise_ephemeris.h"
#include "sky/sky_track.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
constexpr double kMinute = 1.0 / 1440;
// A crossing slower than this (degrees of altitude a minute) is grazing: a minute's error in
// its time is then meaningless.
constexpr double kGrazingRate = 0.05;

GroundSite siteAt(double latitudeDegrees, double longitudeWestDegrees) {
  return {latitudeDegrees * kRadPerDeg, longitudeWestDegrees * kRadPerDeg};
}

// The event of a kind nearest a moment, or null.
const SkyEvent* nearest(const EventSearch& s, EventKind kind, double jd) {
  const SkyEvent* best = nullptr;
  for (const SkyEvent& e : s.events) {
    if (e.kind != kind) continue;
    if (!best || std::fabs(e.julianDayUt - jd) < std::fabs(best->julianDayUt - jd)) best = &e;
  }
  return best;
}

std::vector<EventKind> kindsOf(const EventSearch& s) {
  std::vector<EventKind> kinds;
  for (const SkyEvent& e : s.events) kinds.push_back(e.kind);
  return kinds;
}

TEST(CalendarAndSiderealTime, JulianDaysAndGreenwichSiderealTime) {
  EXPECT_EQ(julianDayOfCalendar(2000, 1, 1), 2451544.5);
  EXPECT_EQ(julianDayOfCalendar(1750, 3, 1), 2360293.5);
  EXPECT_EQ(julianDayOfCalendar(2100, 3, 1), julianDayOfCalendar(2100, 2, 28) + 1);
  EXPECT_TRUE(std::isnan(julianDayOfCalendar(-5000, 1, 1)));
  // At J2000.0 (UT1 = UT, Delta T 63.8 s) the apparent sidereal time is 18h 41m 49.7s.
  const double jd = 2451545.0;
  const double gast = apparentSiderealRadians(rotationNear(jd), jd) / kRadPerDeg / 15;
  EXPECT_NEAR(gast, 18 + 41 / 60.0 + 49.7 / 3600, 0.2 / 3600);
}

TEST(SkyTrack, InterpolatedBodyIsTheEphemerisBetweenItsHours) {
  // The Moon moves fastest and bends most: 20 minutes and 13 seconds past each hour. Each
  // place of the ephemeris is taken after one a day away: libnova keeps its nutation for a
  // tenth of a day, so a place taken an hour after another is up to 0.01" behind.
  const double start = 2460600.2;
  const SkyTrack moon = SkyTrack::body(3, start, start + 1);
  ASSERT_TRUE(moon.valid());
  double worst = 0;
  for (double jd = start + 0.014; jd < start + 1; jd += 0.0417) {
    preciseGeocentricPlace(3, jd - 1);
    const PreciseGeocentricPlace p = preciseGeocentricPlace(3, jd);
    const SkyPlace q = moon.at(jd);
    const double dRa = std::remainder(q.ra - p.raHours * 15 * kRadPerDeg, 2 * 3.14159265358979);
    const double arcsec =
        std::hypot(dRa * std::cos(q.dec), q.dec - p.decDegrees * kRadPerDeg) / kRadPerDeg * 3600;
    worst = std::max(worst, arcsec);
    EXPECT_NEAR(q.distanceKm, p.distanceKm, 0.01);
  }
  EXPECT_LT(worst, 0.01);
  // Pluto has no place after 2099, so no track either.
  EXPECT_FALSE(SkyTrack::body(9, 2488100.5, 2488101.5).valid());
}

// The geocentric place is the apparent place without the site: the same for the Sun and the
// planets, the Moon without its parallax (up to a degree), and distances in their ranges.
TEST(SkyTrack, GeocentricPlaceOfTheEphemeris) {
  const double jd = 2461329.2;
  for (int body = 0; body <= 9; ++body) {
    const PreciseGeocentricPlace g = preciseGeocentricPlace(body, jd);
    const PrecisePlace p = precisePlace(body, jd, 0.7, 1.2);
    ASSERT_TRUE(g.valid) << body;
    if (body == 3) {
      const double shift =
          std::hypot((g.raHours - p.raHours) * 15 * std::cos(p.decDegrees * kRadPerDeg),
                     g.decDegrees - p.decDegrees);
      EXPECT_GT(shift, 0.1);
      EXPECT_LT(shift, 1.1);
      EXPECT_GT(g.distanceKm, 356000);
      EXPECT_LT(g.distanceKm, 407000);
    } else {
      // The others' parallax: 8.8" over the distance in AU, under half a minute of arc.
      const double shift =
          std::hypot((g.raHours - p.raHours) * 15 * std::cos(p.decDegrees * kRadPerDeg),
                     g.decDegrees - p.decDegrees);
      EXPECT_GT(shift, 0.0) << body;
      EXPECT_LT(shift * 60, 0.5) << body;
    }
  }
  EXPECT_NEAR(preciseGeocentricPlace(0, jd).distanceKm / 149597870.7, 0.9967, 0.001);  // October
  EXPECT_FALSE(preciseGeocentricPlace(9, 2488100.5).valid);
  EXPECT_FALSE(preciseGeocentricPlace(10, jd).valid);
}

// Several horizons of one track searched at once give, event for event, what a search of
// each alone gives, and the times above from a search are those timesAbove finds: the Sun's
// horizons under the midnight Sun and in a mid-latitude autumn, the Moon, and a planet over
// a horizon profile south and east of 0.
TEST(RiseSet, HorizonsSearchedTogetherAsAlone) {
  struct Case {
    const char* name;
    int body;
    double latitude, longitudeWest, startJd;
    bool withProfile;
  };
  const Case cases[] = {
      {"Sun 69 N June", 0, 69, -19, 2461212.5, false},
      {"Sun 40 N October", 0, 40.7, 74, 2461329.2, false},
      {"Moon 40 N", 3, 40.7, 74, 2461329.2, false},
      {"Jupiter 34 S 151 E over a wall", 5, -33.9, -151.2, 2461328.6, true},
  };
  const HorizonProfile wall({{0, 20}, {90, 20}, {91, 2}, {359, 2}});
  const std::vector<HorizonRule> rules = {horizonOf(0), horizonOf(3), horizonOf(5),
                                          {-6, false},  {-18, false}, {30, false}};
  for (const Case& c : cases) {
    const double start = c.startJd, end = start + 1;
    const SkyTrack track = SkyTrack::body(c.body, start, end);
    const GroundSite site = siteAt(c.latitude, c.longitudeWest);
    const EarthRotation rotation = rotationNear(start + 0.5);
    const HorizonProfile* profile = c.withProfile ? &wall : nullptr;
    const std::vector<EventSearch> together =
        findEventsForRules(track, site, rotation, start, end, rules, profile);
    ASSERT_EQ(together.size(), rules.size()) << c.name;
    size_t events = 0;
    for (size_t r = 0; r < rules.size(); ++r) {
      const EventSearch alone = findEvents(track, site, rotation, start, end, rules[r], profile);
      const EventSearch& t = together[r];
      EXPECT_EQ(t.state, alone.state) << c.name << " rule " << r;
      EXPECT_EQ(t.upAtStart, alone.upAtStart) << c.name << " rule " << r;
      ASSERT_EQ(t.events.size(), alone.events.size()) << c.name << " rule " << r;
      for (size_t k = 0; k < t.events.size(); ++k) {
        EXPECT_EQ(t.events[k].kind, alone.events[k].kind) << c.name << " rule " << r;
        EXPECT_EQ(t.events[k].julianDayUt, alone.events[k].julianDayUt) << c.name << " rule " << r;
        EXPECT_EQ(t.events[k].azimuth, alone.events[k].azimuth) << c.name << " rule " << r;
        EXPECT_EQ(t.events[k].rateDegreesPerMinute, alone.events[k].rateDegreesPerMinute);
      }
      events += t.events.size();
      const std::vector<TimeInterval> above =
          timesAbove(track, site, rotation, start, end, rules[r], profile);
      const std::vector<TimeInterval> fromSearch = timesAboveIn(t, start, end);
      ASSERT_EQ(fromSearch.size(), above.size()) << c.name << " rule " << r;
      for (size_t k = 0; k < above.size(); ++k) {
        EXPECT_EQ(fromSearch[k].startJd, above[k].startJd) << c.name << " rule " << r;
        EXPECT_EQ(fromSearch[k].endJd, above[k].endJd) << c.name << " rule " << r;
      }
    }
    EXPECT_GT(events, rules.size()) << c.name;  // the cases have events to compare
  }
}

// One event of tests/sky/usno_rise_set.txt: the U.S. Naval Observatory's tables.
struct UsnoEvent {
  int body;
  double latitude, longitudeEast;
  double jd;
  EventKind kind;
};

std::vector<UsnoEvent> readUsno() {
  std::ifstream in(std::string(NOCTARIS_SKY_FIXTURES) + "/usno_rise_set.txt");
  std::vector<UsnoEvent> rows;
  std::string body, when, kind;
  double lon, lat;
  while (in >> body >> lon >> lat >> when >> kind) {
    int y, mo, d, h, mi;
    if (std::sscanf(when.c_str(), "%d-%d-%dT%d:%dZ", &y, &mo, &d, &h, &mi) != 5) continue;
    rows.push_back({body == "Moon" ? 3 : 0, lat, lon,
                    julianDayOfCalendar(y, mo, d) + (h * 60 + mi) * kMinute,
                    kind == "r" ? EventKind::Rise : EventKind::Set});
  }
  return rows;
}

// Every Sun event of the table within 1 minute and every Moon event within 2, in 1750-51,
// 1944-45 and 2019-20 at five sites.
TEST(RiseSet, UsnoTables) {
  const std::vector<UsnoEvent> rows = readUsno();
  ASSERT_EQ(rows.size(), 3603u);
  double worst[2] = {0, 0};
  int overOneMinute[2] = {0, 0}, count[2] = {0, 0};
  for (const UsnoEvent& u : rows) {
    const int which = u.body == 3 ? 1 : 0;
    const double from = u.jd - 0.1, to = u.jd + 0.1;
    const SkyTrack track = SkyTrack::body(u.body, from, to);
    const GroundSite site = siteAt(u.latitude, -u.longitudeEast);
    const EventSearch s = findEvents(track, site, rotationNear(u.jd), from, to, horizonOf(u.body));
    const SkyEvent* e = nearest(s, u.kind, u.jd);
    ASSERT_NE(e, nullptr) << u.body << " at " << u.latitude << ", JD " << u.jd;
    const double minutes = std::fabs(e->julianDayUt - u.jd) / kMinute;
    EXPECT_LE(minutes, which == 1 ? 2.0 : 1.0) << (which ? "Moon" : "Sun") << " lat " << u.latitude
                                               << " lon " << u.longitudeEast << " JD " << u.jd;
    worst[which] = std::max(worst[which], minutes);
    if (minutes > 1) ++overOneMinute[which];
    ++count[which];
  }
  std::printf(
      "USNO: Sun %d events, worst %.2f min, %d over 1 min; Moon %d events, worst %.2f "
      "min, %d over 1 min\n",
      count[0], worst[0], overOneMinute[0], count[1], worst[1], overOneMinute[1]);
}

// One row of tests/sky/rise_set_reference.csv (tests/sky/make_rise_set_reference.py).
struct ReferenceRow {
  int caseNumber;
  std::string kind;
  int body;
  double latitude, longitudeWest, startJd, starRa, starDec;
  char event;
  double jd;
  double transitAltitude;
};

std::vector<ReferenceRow> readReference() {
  std::ifstream in(std::string(NOCTARIS_SKY_FIXTURES) + "/rise_set_reference.csv");
  std::vector<ReferenceRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::stringstream fields(line);
    for (std::string item; std::getline(fields, item, ',');) f.push_back(item);
    while (f.size() < 11) f.push_back("");
    auto number = [](const std::string& s) { return s.empty() ? NAN : std::stod(s); };
    rows.push_back({std::stoi(f[0]), f[1], std::stoi(f[2]), number(f[3]), number(f[4]),
                    number(f[5]), number(f[6]), number(f[7]), f[8][0], number(f[9]),
                    number(f[10])});
  }
  return rows;
}

HorizonRule ruleOf(const std::string& kind, int body) {
  if (kind == "civil") return {-6, false};
  if (kind == "nautical") return {-12, false};
  if (kind == "astronomical") return {-18, false};
  return horizonOf(body);
}

// Against PyEphem with the same definitions: random sites (|latitude| up to 70) and nights
// from 1950 to 2099; stars, planets, the Sun, twilight and the Moon within 1 minute, transit
// within 1 minute and its altitude within 1'. Grazing crossings are left out and counted.
TEST(RiseSet, AgreesWithPyEphem) {
  const std::vector<ReferenceRow> rows = readReference();
  ASSERT_GT(rows.size(), 2000u);
  int compared = 0, grazing = 0;
  double worstMinutes = 0, worstAltitude = 0;
  size_t i = 0;
  while (i < rows.size()) {
    // The rows of one kind of one case share a search.
    size_t j = i;
    while (j < rows.size() && rows[j].caseNumber == rows[i].caseNumber &&
           rows[j].kind == rows[i].kind)
      ++j;
    const ReferenceRow& r = rows[i];
    const double start = r.startJd, end = start + 1;
    const SkyTrack track =
        r.body < 0 ? SkyTrack::fixed(r.starRa, r.starDec) : SkyTrack::body(r.body, start, end);
    const GroundSite site = siteAt(r.latitude, r.longitudeWest);
    const EarthRotation rotation = rotationNear(start + 0.5);
    const HorizonRule rule = ruleOf(r.kind, r.body);
    const EventSearch s = findEvents(track, site, rotation, start, end, rule);
    const std::string where = "case " + std::to_string(r.caseNumber) + " " + r.kind;
    auto rateAt = [&](double jd) {
      return std::fabs(heightAboveHorizon(track, site, rotation, rule, jd + kMinute / 2) -
                       heightAboveHorizon(track, site, rotation, rule, jd - kMinute / 2));
    };
    auto nearAnEnd = [&](double jd) { return jd - start < 3 * kMinute || end - jd < 3 * kMinute; };
    const bool twilight = rule.h0Degrees <= -6;
    std::vector<const SkyEvent*> matched;
    for (size_t k = i; k < j; ++k) {
      const ReferenceRow& row = rows[k];
      if (row.event == 'n' || nearAnEnd(row.jd)) continue;
      const EventKind kind = row.event == 'r'   ? EventKind::Rise
                             : row.event == 's' ? EventKind::Set
                                                : EventKind::Transit;
      if (kind != EventKind::Transit && rateAt(row.jd) < kGrazingRate) {
        ++grazing;
        continue;
      }
      const SkyEvent* e = nearest(s, kind, row.jd);
      ASSERT_NE(e, nullptr) << where << " " << row.event << " at JD " << row.jd;
      const double minutes = std::fabs(e->julianDayUt - row.jd) / kMinute;
      EXPECT_LE(minutes, 1.0) << where << " " << row.event << " at JD " << row.jd;
      worstMinutes = std::max(worstMinutes, minutes);
      if (kind == EventKind::Transit) {
        const double arcmin = std::fabs(e->altitude - row.transitAltitude) * 60;
        EXPECT_LE(arcmin, 1.0) << where << " transit altitude at JD " << row.jd;
        worstAltitude = std::max(worstAltitude, arcmin);
      }
      matched.push_back(e);
      ++compared;
    }
    // Nothing found that PyEphem does not have (twilight transits are not in the table).
    for (const SkyEvent& e : s.events) {
      if (nearAnEnd(e.julianDayUt) || (twilight && e.kind == EventKind::Transit)) continue;
      if (e.kind != EventKind::Transit && e.rateDegreesPerMinute < kGrazingRate) continue;
      EXPECT_NE(std::find(matched.begin(), matched.end(), &e), matched.end())
          << where << ": an event PyEphem does not have, kind " << int(e.kind) << " at JD "
          << e.julianDayUt;
    }
    i = j;
  }
  std::printf(
      "PyEphem: %d events compared, worst %.2f min, transit altitude worst %.2f'; %d "
      "grazing left out\n",
      compared, worstMinutes, worstAltitude, grazing);
}

// One row of tests/sky/polar_sun_reference.csv (tests/sky/make_polar_sun_reference.py).
struct PolarSunRow {
  double latitude, longitudeWest, startJd, endJd;
  EventKind kind;
  double jd;
};

std::vector<PolarSunRow> readPolarSun() {
  std::ifstream in(std::string(NOCTARIS_SKY_FIXTURES) + "/polar_sun_reference.csv");
  std::vector<PolarSunRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    PolarSunRow r{};
    char kind = 0;
    if (std::sscanf(line.c_str(), "%lf,%lf,%lf,%lf,%c,%lf", &r.latitude, &r.longitudeWest,
                    &r.startJd, &r.endJd, &kind, &r.jd) != 6)
      continue;
    r.kind = kind == 'r' ? EventKind::Rise : EventKind::Set;
    rows.push_back(r);
  }
  return rows;
}

// Near the poles around the equinoxes, where the Sun climbs under 0.01 degree a minute (at
// the pole 1" a minute): every rise and set of PyEphem's topocentric Sun with its upper limb
// at -34' within 1.2 minutes, and none besides, at 88, 89 and 90 degrees north and south.
TEST(RiseSet, SunNearThePolesAgreesWithPyEphem) {
  const std::vector<PolarSunRow> rows = readPolarSun();
  ASSERT_EQ(rows.size(), 28u);
  double worst = 0;
  size_t i = 0;
  while (i < rows.size()) {
    size_t j = i;
    while (j < rows.size() && rows[j].startJd == rows[i].startJd) ++j;
    const PolarSunRow& r = rows[i];
    const SkyTrack sun = SkyTrack::body(0, r.startJd, r.endJd);
    const GroundSite site = siteAt(r.latitude, r.longitudeWest);
    const EarthRotation rotation = rotationNear((r.startJd + r.endJd) / 2);
    const EventSearch s = findEvents(sun, site, rotation, r.startJd, r.endJd, SUN_HORIZON);
    const std::string where =
        "lat " + std::to_string(r.latitude) + " from JD " + std::to_string(r.startJd);
    ASSERT_EQ(s.state, HorizonState::RisesOrSets) << where;
    size_t crossings = 0;
    for (const SkyEvent& e : s.events) crossings += e.kind != EventKind::Transit;
    EXPECT_EQ(crossings, j - i) << where;
    for (size_t k = i; k < j; ++k) {
      const SkyEvent* e = nearest(s, rows[k].kind, rows[k].jd);
      ASSERT_NE(e, nullptr) << where;
      const double minutes = std::fabs(e->julianDayUt - rows[k].jd) / kMinute;
      EXPECT_LE(minutes, 1.2) << where << " event at JD " << rows[k].jd;
      worst = std::max(worst, minutes);
    }
    i = j;
  }
  std::printf("Polar Sun: %zu events, worst %.2f min\n", rows.size(), worst);
}

// The shapes a night can take, each at its own site and date.
struct EdgeCase {
  const char* name;
  double latitude, longitudeWest;
  int year, month, day;
  int body;  // -1: the fixed place below
  double raHours, decDegrees;
  HorizonState state;
  std::vector<EventKind> kinds;  // rises, transits and sets in time order
};

TEST(RiseSet, EdgeCases) {
  using K = EventKind;
  const HorizonState crosses = HorizonState::RisesOrSets, above = HorizonState::AlwaysAbove,
                     below = HorizonState::NeverRises;
  const std::vector<EdgeCase> cases = {
      // clang-format off
      {"circumpolar star at 60 N", 60, 0, 2026, 3, 1, -1, 5, 75, above, {K::Transit}},
      {"star that never rises at 60 N", 60, 0, 2026, 3, 1, -1, 5, -40, below, {K::Transit}},
      {"Sun at 69 N in June", 69, -19, 2026, 6, 21, 0, 0, 0, above, {K::Transit}},
      {"Sun at 69 N in December", 69, -19, 2026, 12, 21, 0, 0, 0, below, {K::Transit}},
      // RA 4 h in October at Greenwich: rises about 18:40, transits 02:40, sets 10:30.
      {"rises before midnight, sets after", 51.5, 0, 2026, 10, 15, -1, 4, 20, crosses,
       {K::Rise, K::Transit, K::Set}},
      // RA 12.5 h in October: transits at 11:06, so it is up at noon, sets in the afternoon,
      // rises in the morning and transits again just before the next noon.
      {"sets before it rises", 51.5, 0, 2026, 10, 15, -1, 12.5, 0, crosses,
       {K::Set, K::Rise, K::Transit}},
      // RA 12 h at the March equinox: transits at midnight.
      {"equator", 0, 0, 2026, 3, 20, -1, 12, 0, crosses, {K::Rise, K::Transit, K::Set}},
      {"Sun at 89 S in December", -89, 0, 2026, 12, 21, 0, 0, 0, above, {K::Transit}},
      {"Sun at 89 S in June", -89, 0, 2026, 6, 21, 0, 0, 0, below, {K::Transit}},
      {"Moon in 1750", 15, -75, 1750, 3, 1, 3, 0, 0, crosses, {}},
      // clang-format on
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const NightWindow w = nightContaining(c.year, c.month, c.day, 18, c.longitudeWest / 15);
    const SkyTrack track = c.body < 0 ? SkyTrack::fixed(c.raHours, c.decDegrees)
                                      : SkyTrack::body(c.body, w.startJd, w.endJd);
    const EventSearch s =
        findEvents(track, siteAt(c.latitude, c.longitudeWest), rotationNear(w.startJd + 0.5),
                   w.startJd, w.endJd, horizonOf(c.body));
    EXPECT_EQ(s.state, c.state);
    if (!c.kinds.empty()) {
      EXPECT_EQ(kindsOf(s), c.kinds);
    }
    for (size_t k = 1; k < s.events.size(); ++k)
      EXPECT_LT(s.events[k - 1].julianDayUt, s.events[k].julianDayUt);
  }
}

// On the equator a star of declination 0 rises due east and sets due west, and is up for
// twice the hour angle whose cosine is sin(-34') (the horizon's depth): 90.5667 degrees, on
// the sidereal clock.
TEST(RiseSet, EquatorStarRisesEastSetsWestForTheRightTime) {
  const NightWindow w = nightContaining(2026, 3, 20, 18, 0);
  const EventSearch s = findEvents(SkyTrack::fixed(12, 0), siteAt(0, 0), rotationNear(w.startJd),
                                   w.startJd, w.endJd, STAR_HORIZON);
  ASSERT_EQ(kindsOf(s),
            (std::vector<EventKind>{EventKind::Rise, EventKind::Transit, EventKind::Set}));
  EXPECT_NEAR(s.events[0].azimuth, 90, 1e-4);
  EXPECT_NEAR(s.events[2].azimuth, 270, 1e-4);
  const double hoursUp = (s.events[2].julianDayUt - s.events[0].julianDayUt) * 24;
  const double sidereal = 2 * std::acos(std::sin(-0.5667 * kRadPerDeg)) / kRadPerDeg / 15;
  EXPECT_NEAR(hoursUp * 1.00273790935, sidereal, 1.0 / 3600);
  // The transit halfway, at the zenith.
  EXPECT_NEAR(s.events[1].julianDayUt, (s.events[0].julianDayUt + s.events[2].julianDayUt) / 2,
              1.0 / 86400);
  EXPECT_NEAR(s.events[1].altitude, 90, 1e-3);
}

TEST(RiseSet, IntervalsAboveAndTheirIntersection) {
  const std::vector<TimeInterval> a = {{0, 2}, {4, 6}}, b = {{1, 5}};
  const std::vector<TimeInterval> both = intersection(a, b);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[0].startJd, 1);
  EXPECT_EQ(both[0].endJd, 2);
  EXPECT_EQ(both[1].startJd, 4);
  EXPECT_EQ(both[1].endJd, 5);
  EXPECT_TRUE(intersection(a, {{2.5, 3.5}}).empty());
}

}  // namespace
}  // namespace noctaris
