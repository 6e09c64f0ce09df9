#include "sky/precise_ephemeris.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "support/accuracy.h"
#include "support/erfa_reference.h"

namespace noctaris {
namespace {

using testing::BODY_NAMES;
using testing::BodyBounds;
using testing::Errors;
using testing::expectWithin;
using testing::PyEphemRow;
using testing::RAD_PER_DEG;
using testing::readPyEphemTable;
using testing::summarise;

struct Site {
  double latitudeDegrees, longitudeWestDegrees;
};
// Greenwich, Sydney, Mauna Kea: both hemispheres and both sides of Greenwich.
const Site kSites[] = {{51.4769, 0.0005}, {-33.8688, -151.2093}, {19.8207, 155.4681}};

// Whether a valid place has every field in its range.
::testing::AssertionResult inRange(const PrecisePlace& p) {
  if (!p.valid) return ::testing::AssertionFailure() << "not valid";
  if (!(p.raHours >= 0 && p.raHours < 24) || !(p.decDegrees >= -90 && p.decDegrees <= 90) ||
      !(p.eclipticLongitude >= 0 && p.eclipticLongitude < 360) ||
      !(p.eclipticLatitude >= -90 && p.eclipticLatitude <= 90) ||
      !(p.sunEclipticLongitude >= 0 && p.sunEclipticLongitude < 360))
    return ::testing::AssertionFailure()
           << "ra " << p.raHours << " dec " << p.decDegrees << " lon " << p.eclipticLongitude
           << " lat " << p.eclipticLatitude << " sun " << p.sunEclipticLongitude;
  return ::testing::AssertionSuccess();
}

// Error of the precise place against ERFA, arcminutes, every 37.3 days (so the hour of day
// moves on by 7.2 h each step) from the start of firstYear to the end of lastYear, the
// site taking turns among kSites. The Moon is topocentric in both.
Errors againstErfa(int body, int firstYear, int lastYear) {
  std::vector<double> errors;
  const double end = julianDayUt(lastYear + 1, 1, 1, 0, 0, 0);
  int i = 0;
  for (double jd = julianDayUt(firstYear, 1, 1, 0, 0, 0); jd < end; jd += 37.3, ++i) {
    const Site& site = kSites[i % 3];
    const double lat = site.latitudeDegrees * RAD_PER_DEG;
    const double lon = site.longitudeWestDegrees * RAD_PER_DEG;
    const PrecisePlace p = precisePlace(body, jd, lat, lon);
    EXPECT_TRUE(inRange(p)) << BODY_NAMES[body] << " at JD " << jd;
    const ReferencePlace r = erfaPlaceFromSite(body, jd, deltaTSeconds(jd), lat, lon);
    errors.push_back(separationArcmin(p.raHours, p.decDegrees, r.raHours, r.decDegrees));
  }
  return summarise(errors);
}

// Bounds a little above the measured errors, per body 0 Sun to 8 Neptune. The goal is the
// Sun and the Moon within 0.5', the planets within 1' plus eraPlan94's own error (2' in
// all); the worst cases of Mars to Uranus are eraPlan94's (Mars at its 1956 opposition:
// 1.05' from ERFA, 2" from PyEphem).
const BodyBounds kErfaBounds[] = {
    {{0.005, 0.02}, {0.03, 0.15}},  // Sun
    {{0.01, 0.05}, {0.03, 0.2}},    // Mercury
    {{0.02, 0.25}, {0.04, 0.35}},   // Venus
    {{0.05, 0.3}, {0.06, 0.3}},     // Moon, topocentric
    {{0.08, 1.2}, {0.1, 1.5}},      // Mars
    {{0.25, 1.1}, {0.3, 1.1}},      // Jupiter
    {{0.35, 1.8}, {0.4, 1.8}},      // Saturn
    {{0.65, 1.8}, {0.7, 1.8}},      // Uranus
    {{0.08, 0.25}, {0.1, 0.3}},     // Neptune
};

class PreciseAgainstErfa : public ::testing::TestWithParam<int> {};

TEST_P(PreciseAgainstErfa, From1950To2050) {
  const int body = GetParam();
  expectWithin(BODY_NAMES[body], "1950-2050", againstErfa(body, 1950, 2050),
               kErfaBounds[body].from1950To2050);
}

TEST_P(PreciseAgainstErfa, From1980To2199) {
  const int body = GetParam();
  expectWithin(BODY_NAMES[body], "1980-2199", againstErfa(body, 1980, 2199),
               kErfaBounds[body].from1980To2199);
}

INSTANTIATE_TEST_SUITE_P(SunMoonAndPlanets, PreciseAgainstErfa, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(BODY_NAMES[info.param]);
                         });

double errorAgainst(const PyEphemRow& row) {
  const PrecisePlace p = precisePlace(row.body, row.jd, row.latitudeDegrees * RAD_PER_DEG,
                                      row.longitudeWestDegrees * RAD_PER_DEG);
  EXPECT_TRUE(inRange(p)) << BODY_NAMES[row.body] << " at JD " << row.jd;
  return separationArcmin(p.raHours, p.decDegrees, row.raHours, row.decDegrees);
}

// Pluto is not in ERFA: the reference is PyEphem's table, 1950 to 2099 every 37 days.
TEST(PreciseAgainstPyEphem, PlutoWithinItsSeriesSpan) {
  const std::vector<PyEphemRow> rows = readPyEphemTable();
  std::vector<double> from1950, from1980;
  for (const PyEphemRow& row : rows) {
    if (row.body != 9) continue;
    const double error = errorAgainst(row);
    if (row.jd < julianDayUt(2051, 1, 1, 0, 0, 0)) from1950.push_back(error);
    if (row.jd >= julianDayUt(1980, 1, 1, 0, 0, 0)) from1980.push_back(error);
  }
  ASSERT_GT(from1980.size(), 1000u);
  // Measured 0.06' / 0.24' and 0.20' / 0.35'; the goal is 2'.
  expectWithin("Pluto", "1950-2050", summarise(from1950), {0.1, 0.3});
  expectWithin("Pluto", "1980-2099", summarise(from1980), {0.25, 0.45});
}

// A second, independent check of every body at a few moments. PyEphem's Delta T differs
// from ours by a few seconds: 2" for the Moon. Its geocentric Moon rows check the ERFA
// reference itself, since the precise Moon is always topocentric.
TEST(PreciseAgainstPyEphem, FixedMomentsForEveryBody) {
  int checked = 0;
  for (const PyEphemRow& row : readPyEphemTable()) {
    if (row.body == 9) continue;
    double error;
    if (row.body == 3 && !row.topocentric) {
      const ReferencePlace r = erfaPlace(3, row.jd, deltaTSeconds(row.jd));
      error = separationArcmin(r.raHours, r.decDegrees, row.raHours, row.decDegrees);
    } else {
      error = errorAgainst(row);
    }
    EXPECT_LT(error, row.body == 0 || row.body == 3 ? 0.5 : 1.0)
        << BODY_NAMES[row.body] << " at JD " << row.jd << (row.topocentric ? " from a site" : "");
    ++checked;
  }
  EXPECT_EQ(checked, 60);
}

// The ecliptic fields are those of the same place as the right ascension and declination,
// and the Sun's longitude is the Sun's own: both against ERFA's places turned to the
// ecliptic of date.
TEST(PreciseEcliptic, LongitudesOfTheBodyAndOfTheSunAgainstErfa) {
  const double end = julianDayUt(2200, 1, 1, 0, 0, 0);
  std::vector<double> body, sun;
  int i = 0;
  for (double jd = julianDayUt(1980, 1, 1, 0, 0, 0); jd < end; jd += 101.3, ++i) {
    const int number = i % 9;  // Sun to Neptune in turn
    const Site& site = kSites[i % 3];
    const double lat = site.latitudeDegrees * RAD_PER_DEG;
    const double lon = site.longitudeWestDegrees * RAD_PER_DEG;
    const double dt = deltaTSeconds(jd);
    const PrecisePlace p = precisePlace(number, jd, lat, lon);
    const ReferenceEcliptic r =
        erfaEclipticOfDate(erfaPlaceFromSite(number, jd, dt, lat, lon), jd, dt);
    // separationArcmin takes hours for its longitudes.
    body.push_back(separationArcmin(p.eclipticLongitude / 15, p.eclipticLatitude, r.longitude / 15,
                                    r.latitude));
    const ReferenceEcliptic s = erfaEclipticOfDate(erfaPlace(0, jd, dt), jd, dt);
    sun.push_back(separationArcmin(p.sunEclipticLongitude / 15, 0, s.longitude / 15, 0));
  }
  const Errors bodyErrors = summarise(body), sunErrors = summarise(sun);
  std::printf(
      "ecliptic place  median %.3f'  worst %.3f'; Sun's longitude median %.3f'  "
      "worst %.3f'\n",
      bodyErrors.median, bodyErrors.worst, sunErrors.median, sunErrors.worst);
  // Measured: 1.43' (Uranus, eraPlan94) and 0.07'.
  EXPECT_LT(bodyErrors.worst, 1.7);
  EXPECT_LT(sunErrors.worst, 0.1);
}

// Seen from the site: the shift of each body's place from the geocentric one (8.8" over its
// distance in AU, the Sun's 8.8", Mercury's up to 14") as ERFA gives it, to 0.3".
TEST(PreciseParallax, TheSunAndPlanetsAreSeenFromTheSite) {
  int i = 0;
  for (double jd = julianDayUt(2024, 1, 1, 0, 0, 0); i < 60; jd += 37.7, ++i) {
    const int number = i % 9 == 3 ? 1 : i % 9;  // Sun to Neptune, the Moon's turn to Mercury
    const Site& site = kSites[i % 3];
    const double lat = site.latitudeDegrees * RAD_PER_DEG;
    const double lon = site.longitudeWestDegrees * RAD_PER_DEG;
    const double dt = deltaTSeconds(jd);
    const PrecisePlace p = precisePlace(number, jd, lat, lon);
    const PreciseGeocentricPlace g = preciseGeocentricPlace(number, jd);
    const ReferencePlace rs = erfaPlaceFromSite(number, jd, dt, lat, lon);
    const ReferencePlace rg = erfaPlace(number, jd, dt);
    const double cosDec = std::cos(p.decDegrees * RAD_PER_DEG);
    const double programRa = std::remainder(p.raHours - g.raHours, 24) * 15 * cosDec * 3600;
    const double erfaRa = std::remainder(rs.raHours - rg.raHours, 24) * 15 * cosDec * 3600;
    EXPECT_NEAR(programRa, erfaRa, 0.3) << number << " at " << jd;
    EXPECT_NEAR((p.decDegrees - g.decDegrees) * 3600, (rs.decDegrees - rg.decDegrees) * 3600, 0.3)
        << number << " at " << jd;
  }
}

// The moment the program must show Uranus within 1' of the reference.
TEST(PreciseUranus, On2026December22WithinOneArcminuteOfErfa) {
  const double jd = julianDayUt(2026, 12, 22, 0, 0, 0);
  const PrecisePlace p = precisePlace(7, jd, kSites[0].latitudeDegrees * RAD_PER_DEG,
                                      kSites[0].longitudeWestDegrees * RAD_PER_DEG);
  const ReferencePlace r = erfaPlace(7, jd, deltaTSeconds(jd));
  const double error = separationArcmin(p.raHours, p.decDegrees, r.raHours, r.decDegrees);
  std::printf("Uranus 2026-12-22 0h UT: precise %.6f h %.5f deg, ERFA %.6f h %.5f deg, %.3f'\n",
              p.raHours, p.decDegrees, r.raHours, r.decDegrees, error);
  EXPECT_LT(error, 1);
  int rows = 0;
  for (const PyEphemRow& row : readPyEphemTable()) {
    if (row.body != 7 || std::fabs(row.jd - jd) > 1e-6) continue;
    const double e = separationArcmin(p.raHours, p.decDegrees, row.raHours, row.decDegrees);
    std::printf("  PyEphem %.6f h %.5f deg, %.3f'\n", row.raHours, row.decDegrees, e);
    EXPECT_LT(e, 1);
    ++rows;
  }
  EXPECT_EQ(rows, 1);
}

TEST(PrecisePlace, RefusesWhatItCannotCompute) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const double y2026 = julianDayUt(2026, 6, 1, 0, 0, 0);
  struct Case {
    int body;
    double jd, latitude, longitude;
    bool valid;
  };
  const Case cases[] = {
      {-1, y2026, 0, 0, false},
      {10, y2026, 0, 0, false},
      {99, y2026, 0, 0, false},  // a catalogue object's number
      {4, nan, 0, 0, false},
      {4, inf, 0, 0, false},
      {3, y2026, nan, 0, false},
      {3, y2026, 0, inf, false},
      {0, julianDayUt(999, 12, 31, 0, 0, 0), 0, 0, false},
      {0, julianDayUt(1000, 1, 1, 0, 0, 0), 0, 0, true},
      {8, julianDayUt(3000, 12, 31, 23, 0, 0), 0, 0, true},
      {8, julianDayUt(3001, 1, 1, 0, 0, 0), 0, 0, false},
      {3, julianDayUt(1800, 1, 1, 0, 0, 0), 0, 0, true},
      {6, julianDayUt(2300, 12, 31, 0, 0, 0), 0, 0, true},
      // Pluto only within 1885 to 2099, its series' span.
      {9, julianDayUt(1884, 12, 31, 23, 59, 0), 0, 0, false},
      {9, julianDayUt(1885, 1, 1, 0, 0, 0), 0, 0, true},
      {9, julianDayUt(2099, 12, 31, 23, 59, 0), 0, 0, true},
      {9, julianDayUt(2100, 1, 1, 0, 0, 0), 0, 0, false},
  };
  for (const Case& c : cases) {
    const PrecisePlace p = precisePlace(c.body, c.jd, c.latitude, c.longitude);
    EXPECT_EQ(p.valid, c.valid) << "body " << c.body << " JD " << c.jd;
    if (c.valid) {
      EXPECT_TRUE(inRange(p)) << "body " << c.body << " JD " << c.jd;
    } else {
      EXPECT_EQ(p.raHours, 0);
      EXPECT_EQ(p.decDegrees, 0);
    }
  }
}

// A place from what a short series knows (the distance, off by up to 1e-5 of itself, for the
// light time in one pass; the Earth's velocity, here ERFA's, for the aberration) against the
// full iteration, for every body: within 0.001", one place each.
TEST(PreciseGeocentricPlaceNear, OnePassFromAKnownDistanceAndVelocity) {
  const double moments[] = {2433282.7, 2461329.3, 2488068.4};
  for (double jd : moments) {
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(2400000.5, jd - 2400000.5 + deltaTSeconds(jd) / 86400, heliocentric, barycentric);
    for (int body = 0; body < 10; ++body) {
      const PreciseGeocentricPlace full = preciseGeocentricPlace(body, jd);
      ASSERT_TRUE(full.valid) << body;
      for (double off : {1 - 1e-5, 1.0, 1 + 1e-5}) {
        KnownMotion known{full.distanceKm * off, true, {}};
        for (int c = 0; c < 3; ++c) known.earthVelocity[c] = heliocentric[1][c];
        preciseGeocentricPlace(body, jd - 1);  // libnova's nutation, kept a tenth of a day
        const long before = precisePlacesComputed();
        const PreciseGeocentricPlace near = preciseGeocentricPlaceNear(body, jd, known);
        EXPECT_EQ(precisePlacesComputed() - before, 1);
        const double dRa = std::remainder(near.raHours - full.raHours, 24) * 15 *
                           std::cos(full.decDegrees * RAD_PER_DEG);
        const double arcsec = std::hypot(dRa, near.decDegrees - full.decDegrees) * 3600;
        EXPECT_LT(arcsec, 0.001) << "body " << body << " JD " << jd << " distance x " << off;
        EXPECT_NEAR(near.distanceKm / full.distanceKm, 1, 1e-8) << body;
      }
    }
  }
  // Knowing nothing, it is preciseGeocentricPlace; outside the span, nothing.
  const PreciseGeocentricPlace a = preciseGeocentricPlace(5, 2461329.3),
                               b = preciseGeocentricPlaceNear(5, 2461329.3, KnownMotion{});
  EXPECT_EQ(a.raHours, b.raHours);
  EXPECT_EQ(a.decDegrees, b.decDegrees);
  EXPECT_FALSE(preciseGeocentricPlaceNear(9, 2488100.5, KnownMotion{5e9}).valid);
}

TEST(JulianDayUt, GregorianDatesAndTimes) {
  struct Case {
    int year, month, day, hour, minute;
    double second, jd;
  };
  const Case cases[] = {
      {2000, 1, 1, 12, 0, 0, 2451545.0},
      {1980, 1, 1, 0, 0, 0, 2444239.5},
      {1974, 12, 31, 0, 0, 0, 2442412.5},  // 1975 January 0.0
      {1957, 10, 4, 19, 26, 24, 2436116.31},
      {2100, 2, 28, 0, 0, 0, 2488127.5},
      {2100, 3, 1, 0, 0, 0, 2488128.5},  // 2100 is no leap year
      {2024, 2, 29, 0, 0, 0, 2460369.5},
      {1582, 10, 15, 0, 0, 0, 2299160.5},  // the first Gregorian day
      {2199, 12, 31, 23, 59, 59.5, 2524593.4999942},
      {2026, 12, 21, 24, 0, 0, 2461396.5},         // hour 24: the next day's midnight
      {2026, 12, 22, -1, 30, 0, 2461396.4791667},  // a negative hour: the day before
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(julianDayUt(c.year, c.month, c.day, c.hour, c.minute, c.second), c.jd, 1e-7)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
  }
  // One second is one second also late in the span, where a float day count steps by 675 s.
  const double a = julianDayUt(2190, 6, 1, 12, 0, 0), b = julianDayUt(2190, 6, 1, 12, 0, 1);
  EXPECT_NEAR((b - a) * 86400, 1, 1e-4);
}

// Julian day of the start of a year, for Delta T by year.
double startOf(double year) {
  return julianDayUt(static_cast<int>(year), 1, 1, 0, 0, 0) + (year - std::floor(year)) * 365.25;
}

TEST(DeltaTSeconds, EspenakMeeusPolynomials) {
  struct Case {
    double year, seconds, tolerance;
  };
  // Values of the polynomials at their reference years, from NASA's tables.
  const Case cases[] = {
      {1900, -2.79, 0.05}, {1920, 21.20, 0.1},  {1950, 29.07, 0.05}, {1975, 45.45, 0.05},
      {2000, 63.86, 0.05}, {2010, 66.70, 0.05}, {2050, 93.0, 0.1},   {2150, 328.48, 0.1},
      {1820, 12.0, 1.0},   {2500, 1459.7, 0.1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(deltaTSeconds(startOf(c.year)), c.seconds, c.tolerance) << c.year;
  }
  // The pieces meet: no step of more than 0.5 s where one polynomial hands over.
  for (double year : {1600.0, 1700.0, 1800.0, 1860.0, 1900.0, 1920.0, 1941.0, 1961.0, 1986.0,
                      2005.0, 2050.0, 2150.0}) {
    const double before = deltaTSeconds(startOf(year) - 0.01);
    const double after = deltaTSeconds(startOf(year) + 0.01);
    EXPECT_NEAR(before, after, 0.5) << year;
  }
}

}  // namespace
}  // namespace noctaris
