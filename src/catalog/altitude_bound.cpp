#include "catalog/altitude_bound.h"

#include <algorithm>
#include <cmath>

#include "catalog/catalog_record.h"
#include "sky/horizontal.h"

namespace noctaris {
namespace {

constexpr double PRECESSION_DEGREES_PER_YEAR = 23.0 / 3600;
constexpr double NUTATION_AND_ABERRATION_DEGREES = 0.02;
constexpr double EPOCH_SPAN_YEARS = 500;
// Below this true altitude refraction is not added; just above it, it is at its greatest.
constexpr float LOWEST_REFRACTED_ALTITUDE = -0.57333f;
// Arithmetic of single-precision steps, and the sidereal time rounded to float, stay far
// inside this.
constexpr double ROUNDING_DEGREES = 0.01;

// How far from the latitude a declination of the epoch may stand and still reach the minimum:
// infinite for an epoch too far from the date.
double farthestReaching(const AltitudeBound& b, double epoch) {
  // The epoch of date may stand a year from the moment, and change once during a search.
  const double years = std::fabs(b.epochOfDate - epoch) + 2;
  if (!(years <= EPOCH_SPAN_YEARS)) return INFINITY;
  const double moved = years * PRECESSION_DEGREES_PER_YEAR + NUTATION_AND_ABERRATION_DEGREES;
  // The highest it stands, 90 - distance + moved, with refraction and rounding added.
  return 90 + moved + b.refractionDegrees + ROUNDING_DEGREES - b.minimumAltitude;
}

}  // namespace

AltitudeBound altitudeBoundOf(const Noctaris& n, float minimumAltitude) {
  AltitudeBound b;
  if (minimumAltitude < 0) return b;
  b.active = true;
  b.minimumAltitude = minimumAltitude;
  b.latitudeDegrees = double(n.observerSite.latitudeRadians) * 180 / M_PI;
  b.epochOfDate = n.skyClock.epochOfDate;
  // Refraction falls as the altitude rises: a true altitude 0.6 degrees below the minimum
  // or higher gets at most this; one lower than that stays below the minimum even with the
  // greatest refraction (34.4').
  const float lowest =
      std::max(static_cast<float>(minimumAltitude - 0.6), LOWEST_REFRACTED_ALTITUDE);
  b.refractionDegrees = refractionForTrueAltitude(lowest) / 60.0;
  b.farthestAt2000 = farthestReaching(b, CATALOG_DEFAULT_EPOCH);
  return b;
}

bool altitudeBoundRejects(const AltitudeBound& b, std::string_view line) {
  if (!b.active) return false;
  const auto dec = static_cast<float>(readNumberField(line, DEC_FIELD).value);
  return altitudeBoundRejects(b, MeanPlace{0, dec, catalogEpochOf(line)});
}

bool altitudeBoundRejects(const AltitudeBound& b, const MeanPlace& source) {
  if (!b.active) return false;
  if (!std::isfinite(source.decDegrees)) return false;
  return std::fabs(b.latitudeDegrees - source.decDegrees) > farthestReaching(b, source.epoch);
}

}  // namespace noctaris
