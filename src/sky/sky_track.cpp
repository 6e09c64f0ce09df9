#include "sky/sky_track.h"

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "sky/body_numbers.h"
#include "sky/minor_body_place.h"
#include "sky/precise_ephemeris.h"
#include "sky/short_series.h"

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kHour = 1.0 / 24;  // days
constexpr double kMjdZero = 2400000.5;
// The longest step between precise places, and the fewest steps: a cubic through four of
// them 8 hours apart stays within 0.0001" of the Sun's place of date, and of the slow
// correction that lifts the Moon's short series to its precise place.
constexpr double PRECISE_STEP_DAYS = 1.0 / 3;
constexpr int PRECISE_STEPS = 3;

// Vectors are interpolated because right ascension jumps from 24h to 0h, where a weighted mean of
// angles would be wrong.
std::array<double, 3> unitVector(double ra, double dec) {
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

}  // namespace

double julianDayOfCalendar(int year, int month, int day) {
  double zero = 0, mjd = 0;
  // Only year and month are checked; the day is added linearly, so January 32 gives February 1.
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
  // lst is Greenwich sidereal time: the west longitude comes off here, so callers must not apply
  // it first.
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
  // A tiny negative angle can round to a full turn in eraAnp.
  if (a.azimuth >= 360) a.azimuth = 0;
  a.hourAngle = eraAnpm(h);
  return a;
}

SkyTrack SkyTrack::fixed(double raHours, double decDegrees) {
  SkyTrack t;
  t.valid_ = std::isfinite(raHours) && std::isfinite(decDegrees);
  // Distance 0 keeps heightAboveHorizon from adding parallax.
  t.fixed_ = {raHours * 15 * kRadPerDeg, decDegrees * kRadPerDeg, 0};
  return t;
}

namespace {

// A place of the ephemeris or of an orbit as a node's direction and distance; false where
// there is none.
bool nodeOf(const PreciseGeocentricPlace& p, std::array<double, 3>& unit, double& distanceKm) {
  if (!p.valid) return false;
  unit = unitVector(p.raHours * 15 * kRadPerDeg, p.decDegrees * kRadPerDeg);
  distanceKm = p.distanceKm;
  return true;
}

// The Moon's geometric place from ERFA's short series (eraMoon98), turned to the equator and
// equinox of date by the precession-nutation matrix given.
void shortSeriesMoon(double toDate[3][3], double jdUt, std::array<double, 3>& unit,
                     double& distanceKm) {
  double pv[2][3], v[3];
  eraMoon98(kMjdZero, jdUt - kMjdZero + deltaTSeconds(jdUt) / 86400, pv);
  eraRxp(toDate, pv[0], v);
  const double r = eraPm(v);
  for (int c = 0; c < 3; ++c) unit[c] = v[c] / r;
  distanceKm = r * ERFA_DAU / 1000;
}

bool usableStretch(double firstJd, double lastJd) {
  return std::isfinite(firstJd) && std::isfinite(lastJd) && lastJd >= firstJd;
}

}  // namespace

template <typename NodeAt>
bool SkyTrack::makeNodes(int count, NodeAt nodeAt) {
  for (int i = 0; i < count; ++i) {
    Node n;
    if (!nodeAt(firstNodeJd_ + i * nodeDays_, n)) return false;
    nodes_.push_back(n);
  }
  return true;
}

SkyTrack SkyTrack::body(int bodyNumber, double firstJd, double lastJd, double stepHours) {
  SkyTrack t;
  t.bodyNumber_ = bodyNumber;
  if (!usableStretch(firstJd, lastJd) || !(stepHours >= 0)) return t;
  if (bodyNumber == MOON_BODY) return moonTrack(firstJd, lastJd);
  if (stepHours == 0) return shortSeriesTrack(bodyNumber, firstJd, lastJd);
  t.nodeDays_ = stepHours * kHour;
  t.valid_ = t.makeNodes(t.placeNodes(firstJd, lastJd), [&](double jd, Node& n) {
    return nodeOf(preciseGeocentricPlace(bodyNumber, jd), n.unit, n.distanceKm);
  });
  return t;
}

SkyTrack SkyTrack::orbit(const OrbitalElements& elements, double firstJd, double lastJd) {
  SkyTrack t;
  t.bodyNumber_ = ORBIT_TRACK;
  if (!usableStretch(firstJd, lastJd)) return t;
  t.nodeDays_ = kHour;
  t.valid_ = t.makeNodes(t.placeNodes(firstJd, lastJd), [&](double jd, Node& n) {
    const MinorBodyPlace p = minorBodyGeocentricPlace(elements, apparentFrameAt(jd));
    return nodeOf({p.valid, p.raHours, p.decDegrees, p.earthDistance * ERFA_DAU / 1000}, n.unit,
                  n.distanceKm);
  });
  return t;
}

SkyTrack SkyTrack::shortSeriesTrack(int bodyNumber, double firstJd, double lastJd) {
  SkyTrack t;
  t.bodyNumber_ = bodyNumber;
  const DateFrame frame = dateFrameAt((firstJd + lastJd) / 2);
  std::vector<ShortSeriesPlace> series;
  t.valid_ = t.makeNodes(t.spanNodes(firstJd, lastJd), [&](double jd, Node& n) {
    series.push_back(shortSeriesPlace(frame, bodyNumber, jd));
    n = {series.back().unit, series.back().distanceKm};
    return series.back().valid;
  });
  if (t.valid_) t.valid_ = t.liftToPrecise(series);
  return t;
}

bool SkyTrack::liftToPrecise(const std::vector<ShortSeriesPlace>& series) {
  // The precise place less the short series at the first node, every third after it (a
  // day apart at most) and the last, taken as changing linearly between: over a day it
  // bends by under 0.02".
  const int last = static_cast<int>(nodes_.size()) - 1;
  std::vector<int> lifted;
  for (int i = 0; i < last; i += LIFTED_EVERY) lifted.push_back(i);
  lifted.push_back(last);
  std::vector<Node> fixes(lifted.size());
  for (size_t k = 0; k < lifted.size(); ++k) {
    const ShortSeriesPlace& p = series[lifted[k]];
    const KnownMotion known{p.distanceKm, true, p.earthVelocity};
    const double jd = firstNodeJd_ + lifted[k] * nodeDays_;
    Node& fix = fixes[k];
    if (!nodeOf(preciseGeocentricPlaceNear(bodyNumber_, jd, known), fix.unit, fix.distanceKm)) {
      return false;
    }
    for (int c = 0; c < 3; ++c) fix.unit[c] -= p.unit[c];
    fix.distanceKm -= p.distanceKm;
  }
  for (int i = 0, k = 0; i <= last; ++i) {
    if (i > lifted[k + 1]) ++k;
    const Node &a = fixes[k], &b = fixes[k + 1];
    const double f = static_cast<double>(i - lifted[k]) / (lifted[k + 1] - lifted[k]);
    Node& n = nodes_[i];
    double r = 0;
    for (int c = 0; c < 3; ++c) {
      n.unit[c] += a.unit[c] + f * (b.unit[c] - a.unit[c]);
      r += n.unit[c] * n.unit[c];
    }
    for (int c = 0; c < 3; ++c) n.unit[c] /= std::sqrt(r);
    n.distanceKm += a.distanceKm + f * (b.distanceKm - a.distanceKm);
  }
  return true;
}

SkyTrack SkyTrack::moonTrack(double firstJd, double lastJd) {
  // The precise place less the short series at a few moments: a slow correction,
  // interpolated as a track of its own onto the short series's hourly nodes.
  SkyTrack correction, t;
  correction.bodyNumber_ = t.bodyNumber_ = MOON_BODY;
  t.nodeDays_ = kHour;
  const int corrections = correction.spanNodes(firstJd, lastJd);
  const int count = t.placeNodes(firstJd, lastJd);
  double toDate[3][3];
  const double middle = (firstJd + lastJd) / 2;
  eraPnm00b(kMjdZero, middle - kMjdZero + deltaTSeconds(middle) / 86400, toDate);
  correction.valid_ = correction.makeNodes(corrections, [&](double jd, Node& fix) {
    Node series;
    shortSeriesMoon(toDate, jd, series.unit, series.distanceKm);
    if (!nodeOf(preciseGeocentricPlaceNear(MOON_BODY, jd, KnownMotion{series.distanceKm}), fix.unit,
                fix.distanceKm)) {
      return false;
    }
    for (int c = 0; c < 3; ++c) fix.unit[c] -= series.unit[c];
    fix.distanceKm -= series.distanceKm;
    return true;
  });
  if (!correction.valid_) return t;
  t.valid_ = t.makeNodes(count, [&](double jd, Node& n) {
    shortSeriesMoon(toDate, jd, n.unit, n.distanceKm);
    const Node fix = correction.interpolated(jd);
    double r = 0;
    for (int c = 0; c < 3; ++c) r += (n.unit[c] += fix.unit[c]) * n.unit[c];
    for (int c = 0; c < 3; ++c) n.unit[c] /= std::sqrt(r);
    n.distanceKm += fix.distanceKm;
    return true;
  });
  return t;
}

int SkyTrack::placeNodes(double firstJd, double lastJd) {
  // Whole steps from one before the first moment to two after the last, so every moment
  // has two nodes on each side.
  firstNodeJd_ = std::floor(firstJd / nodeDays_) * nodeDays_ - nodeDays_;
  const int count = static_cast<int>(std::ceil((lastJd - firstNodeJd_) / nodeDays_)) + 3;
  nodes_.reserve(count);
  return count;
}

int SkyTrack::spanNodes(double firstJd, double lastJd) {
  const int steps =
      std::max(PRECISE_STEPS, static_cast<int>(std::ceil((lastJd - firstJd) / PRECISE_STEP_DAYS)));
  firstNodeJd_ = firstJd;
  nodeDays_ = std::max((lastJd - firstJd) / steps, kHour);
  nodes_.reserve(steps + 1);
  return steps + 1;
}

SkyTrack::Node SkyTrack::interpolated(double jd) const {
  // Four nodes around the moment: i-1, i, i+1, i+2 with the moment between i and i+1.
  const int last = static_cast<int>(nodes_.size()) - 1;
  const double u = (jd - firstNodeJd_) / nodeDays_;
  int i = static_cast<int>(std::floor(u));
  if (i < 1) i = 1;
  if (i > last - 2) i = last - 2;
  const double s = u - i;
  // Lagrange weights for the nodes at -1, 0, 1, 2.
  const double w[4] = {-s * (s - 1) * (s - 2) / 6, (s + 1) * (s - 1) * (s - 2) / 2,
                       -(s + 1) * s * (s - 2) / 2, (s + 1) * s * (s - 1) / 6};
  Node v{{0, 0, 0}, 0};
  for (int k = 0; k < 4; ++k) {
    const Node& n = nodes_[i - 1 + k];
    for (int c = 0; c < 3; ++c) v.unit[c] += w[k] * n.unit[c];
    v.distanceKm += w[k] * n.distanceKm;
  }
  return v;
}

SkyPlace SkyTrack::at(double jd) const {
  if (bodyNumber_ < 0) return fixed_;
  if (!valid_ || nodes_.size() < 4 || !std::isfinite(jd)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    return {nan, nan, nan};
  }
  const Node v = interpolated(jd);
  SkyPlace p;
  p.ra = eraAnp(std::atan2(v.unit[1], v.unit[0]));
  p.dec = std::atan2(v.unit[2], std::hypot(v.unit[0], v.unit[1]));
  p.distanceKm = v.distanceKm;
  return p;
}

}  // namespace noctaris
