#include "sky/sky_track.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>
#include <limits>

#include "sky/minor_body_place.h"
#include "sky/precise_ephemeris.h"

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kMjdZero = 2400000.5;

std::array<double, 3> unitVector(double ra, double dec) {
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

}  // namespace

double julianDayOfCalendar(int year, int month, int day) {
  double zero = 0, mjd = 0;
  if (eraCal2jd(year, month, 1, &zero, &mjd) != 0) return std::numeric_limits<double>::quiet_NaN();
  return zero + mjd + (day - 1);
}

EarthRotation rotationNear(double jdUt) {
  EarthRotation r;
  r.deltaTDays = deltaTSeconds(jdUt) / 86400;
  const double mjdTt = jdUt - kMjdZero + r.deltaTDays;
  r.equationOfEquinoxes = eraEe06a(kMjdZero, mjdTt);
  return r;
}

double apparentSiderealRadians(const EarthRotation& rotation, double jdUt) {
  const double mjd = jdUt - kMjdZero;
  const double gmst = eraGmst06(kMjdZero, mjd, kMjdZero, mjd + rotation.deltaTDays);
  return eraAnp(gmst + rotation.equationOfEquinoxes);
}

AltAz altAzOf(const SkyPlace& place, const GroundSite& site, double lst) {
  const double h = lst - site.longitudeWest - place.ra;
  const double sinLat = std::sin(site.latitude), cosLat = std::cos(site.latitude);
  const double sinDec = std::sin(place.dec), cosDec = std::cos(place.dec);
  const double cosH = std::cos(h), sinH = std::sin(h);
  const double sinAlt = sinLat * sinDec + cosLat * cosDec * cosH;
  // Azimuth from north through east: the hour angle west positive turns it past south.
  const double y = -cosDec * sinH;
  const double x = cosLat * sinDec - sinLat * cosDec * cosH;
  AltAz a;
  a.altitude = std::asin(std::fmax(-1.0, std::fmin(1.0, sinAlt))) / kRadPerDeg;
  a.azimuth = (x == 0 && y == 0) ? 0 : eraAnp(std::atan2(y, x)) / kRadPerDeg;
  if (a.azimuth >= 360) a.azimuth = 0;
  a.hourAngle = eraAnpm(h);
  return a;
}

SkyTrack SkyTrack::fixed(double raHours, double decDegrees) {
  SkyTrack t;
  t.valid_ = std::isfinite(raHours) && std::isfinite(decDegrees);
  t.fixed_ = {raHours * 15 * kRadPerDeg, decDegrees * kRadPerDeg, 0};
  return t;
}

template <typename PlaceAt>
bool SkyTrack::makeNodes(double firstJd, double lastJd, double stepHours, PlaceAt placeAt) {
  if (!std::isfinite(firstJd) || !std::isfinite(lastJd) || lastJd < firstJd || !(stepHours > 0)) {
    return false;
  }
  // Whole steps from one before the first moment to two after the last, so every moment
  // has two nodes on each side.
  nodesPerDay_ = 24 / stepHours;
  const double step = 1 / nodesPerDay_;
  firstNodeJd_ = std::floor(firstJd * nodesPerDay_) / nodesPerDay_ - step;
  const int count = static_cast<int>(std::ceil((lastJd - firstNodeJd_) * nodesPerDay_)) + 3;
  nodes_.reserve(count);
  for (int i = 0; i < count; ++i) {
    const PreciseGeocentricPlace p = placeAt(firstNodeJd_ + i * step);
    if (!p.valid) return false;
    nodes_.push_back(
        {unitVector(p.raHours * 15 * kRadPerDeg, p.decDegrees * kRadPerDeg), p.distanceKm});
  }
  return true;
}

SkyTrack SkyTrack::body(int bodyNumber, double firstJd, double lastJd, double stepHours) {
  SkyTrack t;
  t.bodyNumber_ = bodyNumber;
  t.valid_ = t.makeNodes(firstJd, lastJd, stepHours,
                         [&](double jd) { return preciseGeocentricPlace(bodyNumber, jd); });
  return t;
}

SkyTrack SkyTrack::orbit(const OrbitalElements& elements, double firstJd, double lastJd) {
  SkyTrack t;
  t.bodyNumber_ = ORBIT_TRACK;
  t.valid_ = t.makeNodes(firstJd, lastJd, 1, [&](double jd) {
    const MinorBodyPlace p = minorBodyGeocentricPlace(elements, apparentFrameAt(jd));
    return PreciseGeocentricPlace{p.valid, p.raHours, p.decDegrees,
                                  p.earthDistance * ERFA_DAU / 1000};
  });
  return t;
}

SkyPlace SkyTrack::at(double jd) const {
  if (bodyNumber_ < 0) return fixed_;
  const int last = static_cast<int>(nodes_.size()) - 1;
  if (!valid_ || last < 3 || !std::isfinite(jd)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
  }
  // Four nodes around the moment: i-1, i, i+1, i+2 with the moment between i and i+1.
  const double u = (jd - firstNodeJd_) * nodesPerDay_;
  int i = static_cast<int>(std::floor(u));
  if (i < 1) i = 1;
  if (i > last - 2) i = last - 2;
  const double s = u - i;
  // Lagrange weights for the nodes at -1, 0, 1, 2.
  const double w[4] = {-s * (s - 1) * (s - 2) / 6, (s + 1) * (s - 1) * (s - 2) / 2,
                       -(s + 1) * s * (s - 2) / 2, (s + 1) * s * (s - 1) / 6};
  double v[3] = {0, 0, 0};
  double distance = 0;
  for (int k = 0; k < 4; ++k) {
    const Node& n = nodes_[i - 1 + k];
    for (int c = 0; c < 3; ++c) v[c] += w[k] * n.unit[c];
    distance += w[k] * n.distanceKm;
  }
  SkyPlace p;
  p.ra = eraAnp(std::atan2(v[1], v[0]));
  p.dec = std::atan2(v[2], std::hypot(v[0], v[1]));
  p.distanceKm = distance;
  return p;
}

}  // namespace noctaris
