#include "sky/planets.h"

#include <cmath>

#include "base/constants.h"
#include "sky/sun_moon.h"

namespace noctaris {
namespace {

// Named working values are single precision: each is rounded to float when stored. Those
// held in a double are such float values, kept wide for the next expression.

struct PlanetElements {
  float period;          // Tp, years of 365.25 days
  float epochLongitude;  // mean longitude at 1975 January 0.0, degrees
  float perihelion;      // longitude of the perihelion, degrees
  float eccentricity;
  float semiMajorAxis;  // AU
  float inclination;    // to the ecliptic, degrees
  float node;           // longitude of the ascending node, degrees
};

// Rows 1 to 9, Mercury to Pluto with the Earth in row 3, used as they stand (Pluto's period
// of 222 years and Venus's eccentricity included: the positions are fitted to these).
constexpr PlanetElements PLANET_ELEMENTS[10] = {
    {},
    {0.240852f, 317.5f, 77.45645f, 0.20563069f, 0.38709893f, 7.00487f, 48.33167f},
    {0.615214f, 310.5f, 131.53298f, 0.006778323f, 0.72333199f, 3.39471f, 76.68069f},
    {1.000039f, 99.53431f, 102.94719f, 0.01671022f, 1.0f, 0.0f, 0.0f},
    {1.8806f, 249.18f, 335.59881f, 0.09341233f, 1.52366231f, 1.85061f, 49.57854f},
    {11.857f, 355.15f, 13.91992f, 0.0469358f, 5.203363f, 1.3053f, 100.55615f},
    {29.41f, 103.6f, 92.55832f, 0.0541506f, 9.53707f, 2.48446f, 113.71504f},
    {84.45f, 205.7712f, 171.0f, 0.04716771f, 19.19126393f, 0.76986f, 74.22988f},
    {164.81f, 249.95f, 44.40592f, 0.00858587f, 30.06896348f, 1.76917f, 131.72169f},
    {222.0f, 199.5f, 223.0f, 0.24880766f, 39.48168677f, 17.14175f, 110.30347f},
};

constexpr double PI_64 = 3.1415927;  // 360 / pi turns 2e sin M from radians into degrees

// Geocentric latitude, degrees, for both kinds of planet: tan beta = r' tan psi / rho, with
// rho the planet's distance from the Earth projected on the ecliptic (AU). By the law of sines
// this equals r' tan psi sin(lambda - l') / (R sin(l' - L)), but it stays finite when the
// planet is in heliocentric conjunction or opposition (l' = L), where that quotient is 0 / 0.
float geocentricLatitude(const SolarValues& v) {
  const double rp = v.planet.rProjected;
  const double bigR = v.earth.r;
  const double x = (double(v.planet.lProjected) - v.earth.l) / DEG_PER_RAD;
  const double rho = std::sqrt(bigR * bigR + rp * rp - 2 * bigR * rp * std::cos(x));
  return static_cast<float>(DEG_PER_RAD *
                            std::atan(rp * std::tan(double(v.planet.psi) / DEG_PER_RAD) / rho));
}

float reduced(float lambda) {
  while (lambda < 0) lambda = static_cast<float>(double(lambda) + 360);
  while (lambda >= 360) lambda = static_cast<float>(double(lambda) - 360);
  return lambda;
}

void finish(SolarValues& v, float lambda) {
  v.lambda = lambda;
  v.beta = geocentricLatitude(v);
}

}  // namespace

Heliocentric heliocentricPosition(float days, int row) {
  Heliocentric h;
  if (row < 1 || row > 9) return h;
  const PlanetElements& p = PLANET_ELEMENTS[row];
  const double d = days;
  // Mean motion since the epoch, stored unreduced in single precision first.
  float meanMotion = static_cast<float>((d / p.period) * (360 / 365.25));
  while (meanMotion >= 360) meanMotion = static_cast<float>(double(meanMotion) - 360);
  const double m =
      static_cast<float>((double(p.epochLongitude) + meanMotion - p.perihelion) / DEG_PER_RAD);
  float l = static_cast<float>(p.epochLongitude + (360 / PI_64) * p.eccentricity * std::sin(m) +
                               meanMotion);
  while (l >= 360) l = static_cast<float>(double(l) - 360);
  while (l < 0) l = static_cast<float>(double(l) + 360);
  h.l = l;
  const double trueAnomaly = static_cast<float>(double(l) - p.perihelion);
  const double e = p.eccentricity;
  h.r = static_cast<float>((1 - e * e) * p.semiMajorAxis /
                           (1 + e * std::cos(trueAnomaly / DEG_PER_RAD)));
  if (row == EARTH_ROW) return h;

  const double fromNode = static_cast<float>((double(l) - p.node) / DEG_PER_RAD);
  const double inclination = static_cast<float>(double(p.inclination) / DEG_PER_RAD);
  const double s = static_cast<float>(std::sin(inclination) * std::sin(fromNode));
  h.psi = static_cast<float>(DEG_PER_RAD * std::atan(s / std::sqrt(1 - s * s)));
  const float y =
      static_cast<float>(DEG_PER_RAD * std::atan(std::cos(inclination) * std::tan(fromNode)));
  const float reference = static_cast<float>(double(l) - p.node);
  h.lProjected = static_cast<float>(double(nearestBranch(y, reference)) + p.node);
  h.rProjected = static_cast<float>(h.r * std::cos(double(h.psi) / DEG_PER_RAD));
  return h;
}

void outerPlanetGeocentric(float days, SolarValues& v) {
  sunPosition(days, v);
  const double lp = v.planet.lProjected;
  const double rp = v.planet.rProjected;
  const double bigR = v.earth.r;
  const double x = static_cast<float>((lp - v.earth.l) / DEG_PER_RAD);
  // r' > R for these orbits: the denominator stays positive.
  const float lambda = static_cast<float>(
      lp + DEG_PER_RAD * std::atan((bigR * std::sin(x)) / (rp - bigR * std::cos(x))));
  finish(v, reduced(lambda));
}

void innerPlanetGeocentric(float days, SolarValues& v) {
  sunPosition(days, v);
  const double bigL = v.earth.l;
  const double lp = v.planet.lProjected;
  const double rp = v.planet.rProjected;
  const double bigR = v.earth.r;
  const double x = static_cast<float>((bigL - lp) / DEG_PER_RAD);
  // r' < R for these orbits: the denominator stays positive.
  const float lambda = static_cast<float>(
      bigL + 180 + DEG_PER_RAD * std::atan((rp * std::sin(x)) / (bigR - rp * std::cos(x))));
  finish(v, reduced(lambda));
}

}  // namespace noctaris
