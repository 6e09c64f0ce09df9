#include "sky/solar_system_body.h"

#include <cmath>

#include "base/constants.h"
#include "base/integer_conversions.h"
#include "sky/elongation.h"
#include "sky/planets.h"
#include "sky/solar_values.h"
#include "sky/sun_moon.h"

namespace noctaris {
namespace {

constexpr double OBLIQUITY_DEGREES = 23.45229;  // Newcomb's mean obliquity of 1900

}  // namespace

float daysSinceEpoch(const ClockReading& c) {
  int monthIndex = roundToInt(c.month);
  if (monthIndex < 0 || monthIndex > 12) monthIndex = 0;  // the clock holds only 1 to 12
  float d = static_cast<float>(double(c.day) + DAYS_BEFORE_MONTH[monthIndex]);
  const float y = static_cast<float>(std::floor(double(c.year) - 1975));
  d = static_cast<float>(double(d) + 365.0 * y);
  d = static_cast<float>(double(d) + std::floor((double(y) + 2) / 4));
  const double quarter = double(c.year) / 4;
  if (c.month >= 3 && quarter == std::floor(quarter)) d = static_cast<float>(double(d) + 1);
  // 2100, 2200 and 2300 are no leap years.
  if (c.month >= 3 && (c.year == 2100 || c.year == 2200 || c.year == 2300)) {
    d = static_cast<float>(double(d) - 1);
  }
  if (c.year > 2100) d = static_cast<float>(double(d) - 1);
  if (c.year > 2200) d = static_cast<float>(double(d) - 1);
  if (c.year > 2300) d = static_cast<float>(double(d) - 1);
  d = static_cast<float>(double(d) + double(c.gmtHour) / 24 + double(c.minute) / 1440);
  if (c.gmtNextDay) d = static_cast<float>(double(d) + 1);
  if (c.gmtPrevDay) d = static_cast<float>(double(d) - 1);
  return d;
}

SkyPosition eclipticToEquatorial(float lambda, float beta) {
  const double lambdaR = static_cast<float>(double(lambda) / DEG_PER_RAD);
  const double epsilonR = static_cast<float>(OBLIQUITY_DEGREES / DEG_PER_RAD);
  const double betaR = static_cast<float>(double(beta) / DEG_PER_RAD);
  // Sine of the declination, and the declination from it as atan(s / sqrt(1 - s^2)).
  const double s = static_cast<float>(std::sin(epsilonR) * std::cos(betaR) * std::sin(lambdaR) +
                                      std::cos(epsilonR) * std::sin(betaR));
  const float delta = static_cast<float>(DEG_PER_RAD * std::atan(s / std::sqrt(1 - s * s)));
  // Tangent of the right ascension; its quadrant is taken from the ecliptic longitude's.
  const double t = static_cast<float>(std::cos(epsilonR) * std::tan(lambdaR) -
                                      (std::sin(epsilonR) * std::tan(betaR)) / std::cos(lambdaR));
  float alpha = static_cast<float>(DEG_PER_RAD * std::atan(t));
  const double quadrant = std::floor(1 + (DEG_PER_RAD * lambdaR) / 90);
  if (quadrant == 2 || quadrant == 3) alpha = static_cast<float>(double(alpha) + 180);
  if (quadrant == 4) alpha = static_cast<float>(double(alpha) + 360);
  // Within a bit of 90 or 270 degrees the radians, rounded to single precision, can lie on
  // the other side of the right angle than the degrees: the tangent then belongs to the
  // other half-turn, so the half-turn is taken from the cosine the tangent was made with.
  const bool westHalf = quadrant == 2 || quadrant == 3;
  if (westHalf != (std::cos(lambdaR) < 0)) alpha = static_cast<float>(double(alpha) + 180);
  // Off the ecliptic near the equinox the quadrant rule lands just outside 0 to 360.
  while (alpha < 0) alpha = static_cast<float>(double(alpha) + 360);
  while (alpha >= 360) alpha = static_cast<float>(double(alpha) - 360);
  return skyPositionOf(static_cast<float>(double(alpha) / 15), delta);
}

SolarBodyPlace namedBodyPlace(int body, const SkyPosition& position, float lambda,
                              float sunLongitude) {
  const std::string blanks(8, ' ');
  SolarBodyPlace place{position, blanks, blanks};
  if (body == SUN_BODY) return place;
  const ElongationText elongation = elongationText(lambda, sunLongitude);
  place.elongationName = elongation.text;
  if (body == MOON_BODY) {
    const std::string phase = moonPhaseName(elongation.east);
    if (!phase.empty()) place.phaseName = phase;
  }
  return place;
}

SolarBodyPlace solarSystemBodyPlace(int body, float days) {
  SolarValues v;
  if (body == SUN_BODY) {
    sunPosition(days, v);
  } else if (body == MOON_BODY) {
    moonPosition(days, v);
  } else {
    v.earth = heliocentricPosition(days, EARTH_ROW);
    v.planet = heliocentricPosition(days, body);
    if (body <= VENUS_BODY) {
      innerPlanetGeocentric(days, v);
    } else {
      outerPlanetGeocentric(days, v);
    }
  }
  return namedBodyPlace(body, eclipticToEquatorial(v.lambda, v.beta), v.lambda, v.sunLongitude);
}

}  // namespace noctaris
