// The default model's accuracy against ERFA (and PyEphem for Pluto): the stored positions of
// the Sun, the Moon and the planets, the sidereal time, precession and alt/az. Each bound is
// a little above the measured figure printed beside it, so a wrong element or a broken step
// fails.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sky/horizontal.h"
#include "sky/precession.h"
#include "sky/precise_ephemeris.h"
#include "support/accuracy.h"
#include "support/erfa_reference.h"
#include "support/model_clock.h"

namespace noctaris {
namespace {

using testing::greenwichClockOf;
using testing::modelPlaceAt;

using testing::BODY_NAMES;
using testing::BodyBounds;
using testing::Errors;
using testing::expectWithin;
using testing::RAD_PER_DEG;
using testing::summarise;

// The stored position against ERFA's apparent geocentric place of date, every 37.3 days on
// a whole minute (the clock as UT, TT = UT + deltaTSeconds).
Errors againstErfa(int body, int firstYear, int lastYear) {
  std::vector<double> errors;
  const double end = julianDayUt(lastYear + 1, 1, 1, 0, 0, 0);
  for (double jd = julianDayUt(firstYear, 1, 1, 0, 0, 0); jd < end; jd += 37.3) {
    const double minute = std::round(jd * 1440) / 1440;
    const SkyPosition p = modelPlaceAt(body, minute);
    const ReferencePlace r = erfaPlace(body, minute, deltaTSeconds(minute));
    errors.push_back(
        separationArcmin(decimalRightAscension(p), decimalDeclination(p), r.raHours, r.decDegrees));
  }
  return summarise(errors);
}

// Measured median / worst, 1950-2050 and 1980-2199: the fixed elements drift, the Sun by about
// -0.46' a year from 1975 and the Earth's row by -1.3' a year, which enters every planet.
const BodyBounds MODEL_BOUNDS[] = {
    {{13, 41}, {58, 120}},    // Sun: 11.6' / 37.3', 52.8' / 109.0'
    {{51, 220}, {131, 495}},  // Mercury: 46.0' / 199.2', 118.9' / 449.3'
    {{40, 97}, {126, 345}},   // Venus: 36.4' / 88.0', 114.4' / 313.0'
    {{23, 56}, {17, 48}},     // Moon, geocentric: 21.0' / 50.5', 14.8' / 43.6'
    {{22, 530}, {30, 1470}},  // Mars: 19.7' / 479.7', 26.6' / 1333.8'
    {{12, 56}, {17, 119}},    // Jupiter: 10.3' / 50.5', 15.4' / 107.7'
    {{19, 48}, {21, 51}},     // Saturn: 17.4' / 43.3', 18.7' / 46.4'
    {{60, 195}, {252, 551}},  // Uranus: 54.3' / 176.7', 229.3' / 501.0'
    {{24, 70}, {105, 207}},   // Neptune: 21.4' / 63.3', 95.5' / 188.1'
};

class DefaultModelAgainstErfa : public ::testing::TestWithParam<int> {};

TEST_P(DefaultModelAgainstErfa, From1950To2050) {
  const int body = GetParam();
  expectWithin(BODY_NAMES[body], "1950-2050", againstErfa(body, 1950, 2050),
               MODEL_BOUNDS[body].from1950To2050);
}

TEST_P(DefaultModelAgainstErfa, From1980To2199) {
  const int body = GetParam();
  expectWithin(BODY_NAMES[body], "1980-2199", againstErfa(body, 1980, 2199),
               MODEL_BOUNDS[body].from1980To2199);
}

INSTANTIATE_TEST_SUITE_P(SunMoonAndPlanets, DefaultModelAgainstErfa, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(BODY_NAMES[info.param]);
                         });

// Pluto is not in ERFA: PyEphem's geocentric rows of tests/sky/pyephem_reference.csv, 1950
// to 2099 every 37 days.
TEST(DefaultModelAgainstPyEphem, Pluto) {
  std::vector<double> from1950, from1980;
  for (const testing::PyEphemRow& row : testing::readPyEphemTable()) {
    if (row.body != 9 || row.topocentric) continue;
    const SkyPosition p = modelPlaceAt(9, row.jd);
    const double error = separationArcmin(decimalRightAscension(p), decimalDeclination(p),
                                          row.raHours, row.decDegrees);
    if (row.jd < julianDayUt(2051, 1, 1, 0, 0, 0)) from1950.push_back(error);
    if (row.jd >= julianDayUt(1980, 1, 1, 0, 0, 0)) from1980.push_back(error);
  }
  ASSERT_GT(from1980.size(), 1000u);
  // Measured 50.9' / 587.7' and 414.3' / 730.5'.
  expectWithin("Pluto", "1950-2050", summarise(from1950), {56, 650});
  expectWithin("Pluto", "1980-2099", summarise(from1980), {456, 805});
}

// Greenwich mean sidereal time of the clock (longitude 0) against eraGmst06, UT1 = UT,
// 1980 to 2199 every 3.17 days.
TEST(DefaultModelSiderealTime, WithinTwoSecondsOfEraGmst06) {
  double worst = 0;
  const double end = julianDayUt(2200, 1, 1, 0, 0, 0);
  for (double jd = julianDayUt(1980, 1, 1, 0, 0, 0); jd < end; jd += 3.17) {
    const double second = std::round(jd * 86400) / 86400;
    const double lst = greenwichClockOf(second).siderealTime;
    const double tt = second + deltaTSeconds(second) / 86400;
    const double gmst = eraGmst06(second, 0, tt, 0) / (2 * ERFA_DPI) * 24;
    double apart = std::fabs(lst - gmst);
    apart = std::fmin(apart, 24 - apart) * 3600;
    worst = std::fmax(worst, apart);
  }
  std::printf("sidereal time 1980-2199: worst %.2f s\n", worst);
  EXPECT_LT(worst, 2);
}

// Precession from 2000 to the epochs 1980 to 2199 against eraPmat06 (mean place of date),
// right ascension every 50 minutes, declination -80 to +80. First-order rates taken at the
// middle of the interval: within 0.5' to 2050, growing with the square of the interval after.
TEST(DefaultModelPrecession, AgainstEraPmat06) {
  double worstTo2050 = 0, worstTo2199 = 0;
  for (int epoch = 1980; epoch <= 2199; epoch += 7) {
    double d1, d2;
    eraEpj2jd(epoch, &d1, &d2);
    double matrix[3][3];
    eraPmat06(d1, d2, matrix);
    for (double ra = 0; ra < 24; ra += 50.0 / 60) {
      for (double dec = -80; dec <= 80; dec += 10) {
        const SkyPosition from = skyPositionOf(static_cast<float>(ra), static_cast<float>(dec));
        const SkyPosition to = precessed(from, 2000, static_cast<float>(epoch));
        double v[3], w[3];
        eraS2c(decimalRightAscension(from) * 15 * RAD_PER_DEG,
               decimalDeclination(from) * RAD_PER_DEG, v);
        eraRxp(matrix, v, w);
        double a, b;
        eraC2s(w, &a, &b);
        const double error = separationArcmin(decimalRightAscension(to), decimalDeclination(to),
                                              eraAnp(a) / RAD_PER_DEG / 15, b / RAD_PER_DEG);
        if (epoch <= 2050) worstTo2050 = std::fmax(worstTo2050, error);
        worstTo2199 = std::fmax(worstTo2199, error);
      }
    }
  }
  std::printf("precession from 2000, |Dec| <= 80: worst %.3f' to 1980-2050, %.3f' to 1980-2199\n",
              worstTo2050, worstTo2199);
  EXPECT_LT(worstTo2050, 0.5);
  EXPECT_LT(worstTo2199, 6.2);
}

// Observed altitude of a true (geometric) altitude, degrees: ERFA's refraction constants for
// 1013.25 hPa, 10 C, 50% humidity and visible light, applied to the observed zenith distance
// (z = z_obs + A tan z_obs + B tan^3 z_obs, solved by iteration).
double observedAltitude(double trueAltitude) {
  double a, b;
  eraRefco(1013.25, 10, 0.5, 0.55, &a, &b);
  const double z = (90 - trueAltitude) * RAD_PER_DEG;
  double zObserved = z;
  for (int i = 0; i < 10; ++i) {
    const double t = std::tan(zObserved);
    zObserved = z - a * t - b * t * t * t;
  }
  return 90 - zObserved / RAD_PER_DEG;
}

// Altitude (refraction included) and azimuth against eraHd2ae plus that refraction, for
// altitudes above 10 degrees (where the constants hold to a fraction of an arcsecond), at
// latitudes -60 to +60. The direction's worst error is on the meridian, where the
// single-precision arccosine resolves the azimuth only to about 0.03 degrees.
TEST(DefaultModelAltAz, AgainstEraHd2aeWithStandardRefraction) {
  double worst = 0, worstAltitude = 0;
  for (double latitude = -60; latitude <= 60; latitude += 15) {
    const float phi = static_cast<float>(latitude * RAD_PER_DEG);
    for (double lst = 0.3; lst < 24; lst += 2.9) {
      for (double ra = 0.1; ra < 24; ra += 1.1) {
        for (double dec = -85; dec <= 85; dec += 8.5) {
          const SkyPosition p = skyPositionOf(static_cast<float>(ra), static_cast<float>(dec));
          const double raHours = decimalRightAscension(p), decDegrees = decimalDeclination(p);
          double az, el;
          eraHd2ae((lst - raHours) * 15 * RAD_PER_DEG, decDegrees * RAD_PER_DEG, double(phi), &az,
                   &el);
          const double trueAltitude = el / RAD_PER_DEG;
          if (trueAltitude < 10) continue;
          const HorizontalPosition h = horizontalOf(p, phi, lst);
          const double error =
              separationArcmin(h.azimuthDegrees / 15, h.altitude, az / RAD_PER_DEG / 15,
                               observedAltitude(trueAltitude));
          worst = std::fmax(worst, error);
          worstAltitude =
              std::fmax(worstAltitude, std::fabs(h.altitude - observedAltitude(trueAltitude)) * 60);
        }
      }
    }
  }
  std::printf("alt/az above 10 deg, latitudes -60 to 60: worst %.3f' (altitude alone %.3f')\n",
              worst, worstAltitude);
  EXPECT_LT(worst, 1.2);
  EXPECT_LT(worstAltitude, 0.17);
}

}  // namespace
}  // namespace noctaris
