#include "sky/short_series.h"

#include <erfa.h>
#include <erfam.h>
#include <libnova/libnova.h>

#include <cmath>

#include "sky/body_numbers.h"
#include "sky/delta_t.h"

namespace noctaris {
namespace {

constexpr double kRadPerDeg = 3.14159265358979323846 / 180;
constexpr double kMjdZero = 2400000.5;
constexpr double kLightDaysPerAu = 499.004783836 / 86400;
// The obliquity of J2000 that Meeus' Pluto series is referred to.
constexpr double kObliquityJ2000 = 23.4392911 * kRadPerDeg;

double ttOf(double jdUt) {
  return jdUt - kMjdZero + deltaTSeconds(jdUt) / 86400;  // days from the MJD zero
}

// The Earth's mass over the Moon's.
constexpr double kEarthMoonMassRatio = 81.300568;

// The Earth's heliocentric position and velocity, AU and AU a day, J2000 equator: the
// Earth-Moon barycentre of eraPlan94 less the Moon's share of eraMoon98's geocentric place
// (a tenth of eraEpv00's cost; eraPlan94's error changes over years, not hours).
void earthHeliocentric(double mjdTt, double pv[2][3]) {
  double moon[2][3];
  eraPlan94(kMjdZero, mjdTt, 3, pv);
  eraMoon98(kMjdZero, mjdTt, moon);
  for (int k = 0; k < 2; ++k) {
    for (int c = 0; c < 3; ++c) pv[k][c] -= moon[k][c] / (1 + kEarthMoonMassRatio);
  }
}

// Pluto's heliocentric position, AU, J2000 equator.
void plutoHeliocentric(double mjdTt, double p[3]) {
  ln_helio_posn h;
  ln_get_pluto_helio_coords(kMjdZero + mjdTt, &h);
  const double l = h.L * kRadPerDeg, b = h.B * kRadPerDeg;
  const double x = h.R * std::cos(b) * std::cos(l), y = h.R * std::cos(b) * std::sin(l),
               z = h.R * std::sin(b);
  const double c = std::cos(kObliquityJ2000), s = std::sin(kObliquityJ2000);
  p[0] = x;
  p[1] = c * y - s * z;
  p[2] = s * y + c * z;
}

// A planet's heliocentric position, AU, J2000 equator; false where the series has none.
bool planetHeliocentric(int body, double mjdTt, double p[3]) {
  if (body == PLUTO_BODY) {
    plutoHeliocentric(mjdTt, p);
    return true;
  }
  double pv[2][3];
  if (eraPlan94(kMjdZero, mjdTt, body, pv) < 0) return false;
  eraCp(pv[0], p);
  return true;
}

bool knownBody(int body) {
  return body >= 0 && body < SOLAR_SYSTEM_BODY_COUNT && body != MOON_BODY;
}

}  // namespace

DateFrame dateFrameAt(double jdUt) {
  DateFrame f;
  eraPnm00b(kMjdZero, ttOf(jdUt), f.toDate);
  return f;
}

ShortSeriesPlace shortSeriesPlace(const DateFrame& frame, int body, double jdUt) {
  ShortSeriesPlace place;
  if (!knownBody(body) || !std::isfinite(jdUt)) return place;
  const double tt = ttOf(jdUt);
  double earth[2][3], v[3];
  earthHeliocentric(tt, earth);
  if (body == SUN_BODY) {
    eraSxp(-1, earth[0], v);
  } else {
    double p[3];
    if (!planetHeliocentric(body, tt, p)) return place;
    for (int pass = 0; pass < 2; ++pass) {
      eraPmp(p, earth[0], v);
      if (!planetHeliocentric(body, tt - eraPm(v) * kLightDaysPerAu, p)) return place;
    }
    eraPmp(p, earth[0], v);
  }
  const double distance = eraPm(v);
  double aberrated[3];
  for (int c = 0; c < 3; ++c) aberrated[c] = v[c] / distance + kLightDaysPerAu * earth[1][c];
  double ofDate[3] = {0, 0, 0};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) ofDate[r] += frame.toDate[r][c] * aberrated[c];
  }
  const double length = eraPm(ofDate);
  for (int c = 0; c < 3; ++c) place.unit[c] = ofDate[c] / length;
  place.distanceKm = distance * ERFA_DAU / 1000;
  for (int c = 0; c < 3; ++c) place.earthVelocity[c] = earth[1][c];
  place.valid = true;
  return place;
}

}  // namespace noctaris
