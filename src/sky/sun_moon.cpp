#include "sky/sun_moon.h"

#include <cmath>

#include "base/constants.h"

namespace noctaris {
namespace {

// Named working values are single precision: each is rounded to float when stored. Those
// held in a double are such float values, kept wide for the next expression.

// The Sun at 1975 January 0.0: mean longitude, longitude of perigee (degrees), eccentricity.
constexpr float SUN_MEAN_LONGITUDE = 279.04147f;
constexpr float SUN_PERIGEE = 282.510396f;
constexpr float SUN_ECCENTRICITY = 0.01675104f;

// The Moon at 1975 January 0.0: mean longitude, mean longitude of the perigee, mean
// longitude of the ascending node, inclination to the ecliptic (degrees).
constexpr float MOON_MEAN_LONGITUDE = 124.5f;
constexpr float MOON_PERIGEE = 145.9601f;
constexpr float MOON_NODE = 248.6441f;
constexpr float MOON_INCLINATION = 5.1453f;

constexpr double SIDEREAL_MONTH_DAYS = 27.32157;
constexpr double PERIGEE_PERIOD_YEARS = 8.850001;
constexpr float NODE_PERIOD_YEARS = 18.61f;
constexpr double TROPICAL_YEAR_DAYS = 365.2422;

// Angle between the directions z and a, degrees, for a and z less than 360 apart.
double distanceFrom(double a, double z) {
  if (a >= z) return std::fmin(std::fabs(a - z), std::fabs(360 + z - a));
  return std::fmin(std::fabs(z - a), std::fabs(360 + a - z));
}

}  // namespace

float nearestBranch(float y, float a) {
  if (y < 0) y = static_cast<float>(double(y) + 180);
  const float y2 = static_cast<float>(double(y) + 180);
  return distanceFrom(a, y) > distanceFrom(a, y2) ? y2 : y;
}

void sunPosition(float days, SolarValues& v) {
  const double d = days;
  // Mean motion since the epoch; kept within 0 to 360, both ends included. (Before the
  // epoch, D < 0, 360 is added instead, so a clock set before 1975 cannot hang the loop.)
  float meanMotion = static_cast<float>((360 * d) / 365.25);
  while (meanMotion > 360) meanMotion = static_cast<float>(double(meanMotion) - 360);
  while (meanMotion < 0) meanMotion = static_cast<float>(double(meanMotion) + 360);
  float m = static_cast<float>(double(SUN_MEAN_LONGITUDE) + meanMotion - SUN_PERIGEE);
  if (m < 0) m = static_cast<float>(double(m) + 360);
  v.sunMeanAnomaly = m;
  const double c = static_cast<float>(360 / double(PI));
  // Equation of the centre, degrees.
  const double e = static_cast<float>(SUN_ECCENTRICITY * c * std::sin(double(m) / DEG_PER_RAD));
  float lambda = static_cast<float>(e + meanMotion + SUN_MEAN_LONGITUDE);
  while (lambda >= 360) lambda = static_cast<float>(double(lambda) - 360);
  v.sunLongitude = lambda;
  v.lambda = lambda;
  v.beta = 0;
}

void moonPosition(float days, SolarValues& v) {
  sunPosition(days, v);
  const double d = days;
  const double sunLongitude = v.sunLongitude;
  const double sunAnomalyR = double(v.sunMeanAnomaly) / DEG_PER_RAD;

  // Mean longitude, stored unreduced in single precision before 360 is taken off.
  float l = static_cast<float>(MOON_MEAN_LONGITUDE + d * (360 / SIDEREAL_MONTH_DAYS));
  while (l >= 360) l = static_cast<float>(double(l) - 360);
  const double perigee =
      static_cast<float>((d / PERIGEE_PERIOD_YEARS) * (360 / TROPICAL_YEAR_DAYS));
  float mm = static_cast<float>(double(l) - perigee - MOON_PERIGEE);
  while (mm < 0) mm = static_cast<float>(double(mm) + 360);
  float node =
      static_cast<float>(MOON_NODE - (d / double(NODE_PERIOD_YEARS)) * (360 / TROPICAL_YEAR_DAYS));
  while (node < 0) node = static_cast<float>(double(node) + 360);

  // Evection, annual equation, third correction, equation of the centre, variation.
  const double ev =
      static_cast<float>(1.274f * std::sin((2 * (double(l) - sunLongitude) - mm) / DEG_PER_RAD));
  const double ae = static_cast<float>(0.186f * std::sin(sunAnomalyR));
  const double a3 = static_cast<float>(0.37f * std::sin(sunAnomalyR));
  const double mc = static_cast<float>(ev + mm - ae - a3);
  const double ec = static_cast<float>(6.289f * std::sin(mc / DEG_PER_RAD));
  const double l1 = static_cast<float>(ev + l - ae + ec);
  const double variation =
      static_cast<float>(0.658f * std::sin(2 * (l1 - sunLongitude) / DEG_PER_RAD));
  const double l2 = static_cast<float>(l1 + variation);
  const double n1 = static_cast<float>(node - 0.16f * std::sin(sunAnomalyR));

  // From the orbit to the ecliptic: longitude from the node, unreduced, in radians.
  const double x = static_cast<float>((l2 - n1) / DEG_PER_RAD);
  const double inclinationR = double(MOON_INCLINATION) / DEG_PER_RAD;
  float y = static_cast<float>(DEG_PER_RAD * std::atan(std::tan(x) * std::cos(inclinationR)));
  float a = static_cast<float>(l2 - n1);
  while (a < 0) a = static_cast<float>(double(a) + 360);
  y = nearestBranch(y, a);
  float lambda = static_cast<float>(n1 + y);
  while (lambda > 360) lambda = static_cast<float>(double(lambda) - 360);
  const double s = static_cast<float>(std::sin(inclinationR) * std::sin(x));
  const float beta = static_cast<float>(DEG_PER_RAD * std::atan(s / std::sqrt(1 - s * s)));

  v.lambda = lambda;
  v.beta = beta;
}

}  // namespace noctaris
