/*
 * Places sky directions on the chart in polar form: pointAround takes its radius from
 * angularSeparation and its angle from bearingFrom, but hands a centre at the zenith to
 * wholeSkyPoint.
 */
#include "sky/sky_projection.h"

#include <cmath>

namespace noctaris {
namespace {

constexpr double RAD_PER_DEG = 3.14159265358979323846 / 180;
// Closer than this to the zenith a centre has no direction toward it.
constexpr double ZENITH_CENTRE_DEGREES = 1e-9;

}  // namespace

PlanePoint wholeSkyPoint(const SkyDirection& d) {
  const double r = 90 - d.altitude;
  const double a = d.azimuth * RAD_PER_DEG;
  // The minus sign puts east on the left: altitude 30, azimuth 90 gives r = 60 and the point (-60,
  // 0).
  return {-r * std::sin(a), r * std::cos(a)};
}

double angularSeparation(const SkyDirection& a, const SkyDirection& b) {
  const double h1 = a.altitude * RAD_PER_DEG, h2 = b.altitude * RAD_PER_DEG;
  const double dh = std::sin((h2 - h1) / 2);
  const double da = std::sin((b.azimuth - a.azimuth) * RAD_PER_DEG / 2);
  const double s = dh * dh + std::cos(h1) * std::cos(h2) * da * da;
  // Rounding can carry s just past 1 for opposite directions, where asin would give NaN.
  return 2 * std::asin(std::sqrt(std::fmin(1.0, std::fmax(0.0, s)))) / RAD_PER_DEG;
}

double bearingFrom(const SkyDirection& a, const SkyDirection& b) {
  const double h1 = a.altitude * RAD_PER_DEG, h2 = b.altitude * RAD_PER_DEG;
  const double da = (b.azimuth - a.azimuth) * RAD_PER_DEG;
  // Only the sine and cosine of da enter, so azimuths either side of north need no wrapping.
  const double y = std::sin(da) * std::cos(h2);
  const double x = std::cos(h1) * std::sin(h2) - std::sin(h1) * std::cos(h2) * std::cos(da);
  return std::atan2(y, x) / RAD_PER_DEG;
}

PlanePoint pointAround(const SkyDirection& centre, const SkyDirection& d) {
  // Here a bearing would turn with the centre's azimuth, which is arbitrary at the zenith.
  if (90 - centre.altitude < ZENITH_CENTRE_DEGREES) return wholeSkyPoint(d);
  const double r = angularSeparation(centre, d);
  if (r == 0) return {0, 0};
  const double theta = bearingFrom(centre, d) * RAD_PER_DEG;
  return {r * std::sin(theta), r * std::cos(theta)};
}

}  // namespace noctaris
