#include "sky/horizontal.h"

#include <cmath>
#include <utility>

#include "base/constants.h"
#include "base/number_forms.h"
#include "sky/angle_text.h"
#include "sky/degrees_minutes.h"

namespace noctaris {
float clampUnit(float x) {
  if (std::isnan(x)) return 1;
  return x > 1 ? 1.0f : (x < -1 ? -1.0f : x);
}

// 0 gives pi / 2 exactly; a negative x gives pi minus the arctangent. Single precision,
// so the result is exact only to its rounding near 0 and pi.
float arcCosine(float x) {
  if (x == 0) return PI / 2;
  const double xd = x;
  float angle = static_cast<float>(std::atan(std::fabs(std::sqrt(1 - xd * xd) / xd)));
  if (x < 0) angle = static_cast<float>(double(PI) - angle);
  return angle;
}

// h: true altitude, degrees; result: arcminutes. 32-bit throughout.
float refractionForTrueAltitude(float h) {
  if (h < -0.57333f) return 0;
  const float u = static_cast<float>(double(h) + 10.3f / (double(h) + 5.11f));
  return static_cast<float>(1.02f / std::tan(double(u) / DEG_PER_RAD));
}

// h: apparent altitude, degrees; result: arcminutes. 32-bit throughout.
float refractionForApparentAltitude(float h) {
  if (h < 0) return 0;
  const float u = static_cast<float>(double(h) + 7.31f / (double(h) + 4.4f));
  return static_cast<float>(1 / std::tan(double(u) / DEG_PER_RAD));
}

namespace {

// The cosine of the third side of the triangle, clamped to -1..1.
float thirdSideCosine(float b, float c, float included) {
  return clampUnit(
      static_cast<float>(std::cos(double(b)) * std::cos(double(c)) +
                         std::sin(double(b)) * std::sin(double(c)) * std::cos(double(included))));
}

// The triangle of pole, zenith and object: its sides from the pole (polar distance and
// colatitude, radians), the angle at the pole (radians) and deltaH = minus the hour angle
// (hours, -12 < deltaH <= 12, negative west of the meridian).
struct HourAngleTriangle {
  float polarDistance;
  float colatitude;
  float hourAngle;
  float deltaH;
};

// The triangle's side from the pole and its angle there, without the colatitude.
struct PoleAngle {
  float polarDistance;
  float hourAngle;
  float deltaH;
};

PoleAngle poleAngleOf(const SkyPosition& position, double sidereal) {
  // Declination, radians.
  const float dec = static_cast<float>(double(decimalDeclination(position)) / DEG_PER_RAD);
  // Right ascension, hours, lifted past the sidereal time.
  float ra = decimalRightAscension(position);
  if (sidereal > ra) ra = static_cast<float>(double(ra) + 24);
  float deltaH = static_cast<float>(double(ra) - sidereal);
  if (deltaH > 12) deltaH = static_cast<float>(double(deltaH) - 24);
  const float t = static_cast<float>(15.0 * deltaH / DEG_PER_RAD);
  const float p = static_cast<float>(double(PI) / 2 - dec);
  return {p, t, deltaH};
}

float colatitudeOf(float latitudeRadians) {
  return static_cast<float>(double(PI) / 2 - latitudeRadians);
}

HourAngleTriangle hourAngleTriangle(const SkyPosition& position, float latitudeRadians,
                                    double sidereal) {
  const PoleAngle pole = poleAngleOf(position, sidereal);
  return {pole.polarDistance, colatitudeOf(latitudeRadians), pole.hourAngle, pole.deltaH};
}

// Apparent altitude, degrees, from the zenith distance (radians): refraction added.
float apparentAltitudeOfZenithDistance(float z) {
  const float h = static_cast<float>(double(PI) / 2 - z);
  const float altitude = static_cast<float>(double(DEG_PER_RAD) * h);
  return static_cast<float>(altitude + refractionForTrueAltitude(altitude) / 60.0);
}

}  // namespace

TriangleSolution solveSphericalTriangle(float b, float c, float included) {
  // Cosine of the third side, then the side itself.
  const float x = thirdSideCosine(b, c, included);
  const float side = arcCosine(x);
  float angle = 0;
  const double sinSide = std::sin(double(side));
  if (sinSide != 0) {
    const float y = static_cast<float>((std::cos(double(b)) - std::cos(double(c)) * x) /
                                       (std::sin(double(c)) * sinSide));
    angle = arcCosine(clampUnit(y));
  }
  return {side, angle};
}

AltitudeTexts altitudeTexts(float altitude) {
  const float whole = std::trunc(altitude);
  const float minutes = std::fabs(static_cast<float>(60.0 * (double(altitude) - whole)));
  return {signedDegreesText(whole, altitude < 0), numberText(std::floor(minutes))};
}

// Working values are floats (each step rounded when stored); the sidereal time is double.
AltitudeAzimuth altitudeAzimuthOf(const SkyPosition& position, float latitudeRadians,
                                  double sidereal) {
  const HourAngleTriangle tri = hourAngleTriangle(position, latitudeRadians, sidereal);

  // Zenith distance and the azimuth angle from north (0 to pi).
  const TriangleSolution horizon =
      solveSphericalTriangle(tri.polarDistance, tri.colatitude, tri.hourAngle);
  float azimuth = horizon.angle;
  if (tri.deltaH < 0) azimuth = static_cast<float>(2.0 * PI - azimuth);

  // Azimuth, degrees, 0 to under 360.
  float a = static_cast<float>(double(DEG_PER_RAD) * azimuth);
  if (a < 0) a = static_cast<float>(a + 360.0);
  if (a >= 360) a = static_cast<float>(a - 360.0);
  return {apparentAltitudeOfZenithDistance(horizon.side), a};
}

HorizontalPosition horizontalOf(const SkyPosition& position, float latitudeRadians,
                                double sidereal) {
  HorizontalPosition o;
  const AltitudeAzimuth h = altitudeAzimuthOf(position, latitudeRadians, sidereal);
  o.altitude = h.altitude;
  AltitudeTexts texts = altitudeTexts(h.altitude);
  o.altitudeDegreesText = std::move(texts.degrees);
  o.altitudeMinutesText = std::move(texts.minutes);
  o.azimuthDegrees = h.azimuthDegrees;
  o.azimuthMinutes =
      static_cast<float>(60.0 * (double(h.azimuthDegrees) - std::floor(h.azimuthDegrees)));
  return o;
}

float rightAscensionAtHourAngle(double sidereal, float hourAngleHours, bool east) {
  float ra = east ? static_cast<float>(sidereal + hourAngleHours)
                  : static_cast<float>(sidereal - hourAngleHours);
  if (ra > 24) ra = static_cast<float>(ra - 24.0);
  if (ra < 0) ra = static_cast<float>(ra + 24.0);
  return ra;
}

EquatorialPoint equatorialOf(float elevationDegrees, float elevationMinutes, float azimuthDegrees,
                             float azimuthMinutes, float latitudeRadians, double siderealHours) {
  // Azimuth angle from north, the western half folded onto 0 to pi.
  float a = static_cast<float>(joinedAngle(azimuthDegrees, azimuthMinutes) / DEG_PER_RAD);
  if (a > PI) a = static_cast<float>(2.0 * PI - a);

  // True elevation, degrees: the horizon itself is taken half an arcminute up.
  float e = static_cast<float>(joinedAngle(elevationDegrees, elevationMinutes));
  if (e == 0) e = static_cast<float>(1.0 / 120);
  e = static_cast<float>(e - refractionForApparentAltitude(e) / 60.0);

  const float h = static_cast<float>(e / double(DEG_PER_RAD));
  const float zd = static_cast<float>(double(PI) / 2 - h);  // zenith distance
  const float c = static_cast<float>(double(PI) / 2 - latitudeRadians);

  // Polar distance, declination and the size of the hour angle (radians).
  const TriangleSolution equator = solveSphericalTriangle(zd, c, a);
  const float p = equator.side;
  const float dec = static_cast<float>(double(PI) / 2 - p);
  const float hourAngle = equator.angle;

  const float d = static_cast<float>(double(DEG_PER_RAD) * dec);
  const float ra = rightAscensionAtHourAngle(
      siderealHours, static_cast<float>(hourAngle * (double(DEG_PER_RAD) / 15)),
      azimuthDegrees < 180);
  return {skyPositionOf(ra, d), e};
}

float apparentAltitudeOf(const SkyPosition& position, float latitudeRadians, double sidereal) {
  return SiteAltitude(latitudeRadians, sidereal).of(position);
}

SiteAltitude::SiteAltitude(float latitudeRadians, double sidereal, float minimum)
    : sidereal_(sidereal), minimum_(minimum) {
  const float c = colatitudeOf(latitudeRadians);
  cosColatitude_ = std::cos(double(c));
  sinColatitude_ = std::sin(double(c));
  // Refraction adds at most 35', single-precision rounding far less than a minute. Within a
  // degree of the nadir nothing is decided early (a cosine never falls under -2).
  const double surelyBelow = double(minimum) - 1;
  surelyBelowCosine_ = surelyBelow > -89 ? std::sin(surelyBelow * M_PI / 180) : -2;
}

float SiteAltitude::zenithCosine(const SkyPosition& position) const {
  const PoleAngle pole = poleAngleOf(position, sidereal_);
  // thirdSideCosine, the colatitude's terms taken as made.
  const double b = pole.polarDistance;
  return clampUnit(
      static_cast<float>(std::cos(b) * cosColatitude_ +
                         std::sin(b) * sinColatitude_ * std::cos(double(pole.hourAngle))));
}

float SiteAltitude::of(const SkyPosition& position) const {
  return apparentAltitudeOfZenithDistance(arcCosine(zenithCosine(position)));
}

bool SiteAltitude::below(const SkyPosition& position) const {
  const float x = zenithCosine(position);
  if (x < surelyBelowCosine_) return true;
  return apparentAltitudeOfZenithDistance(arcCosine(x)) < minimum_;
}

}  // namespace noctaris
