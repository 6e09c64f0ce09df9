#include "sky/rise_set.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "sky/body_numbers.h"

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kMinute = 1.0 / 1440;  // days
constexpr double kStep = 5 * kMinute;   // the sampling step
// The step of the search for transits: the hour angle turns about 15 degrees an hour, far
// from the half turn that would hide a crossing of 0.
constexpr double kTransitStep = 60 * kMinute;
constexpr double kTolerance = 1e-6;         // days: 0.09 s
constexpr double kEarthRadiusKm = 6378.14;  // the parallax's radius (IAU 1976)
// 1 less the Moon's semidiameter over its horizontal parallax (0.2725): the parallax lowers
// the Moon, its semidiameter lifts the upper limb.
constexpr double kMoonParallaxFactor = 0.7275;
constexpr double kSunRadiusKm = 696000;  // its semidiameter: asin(radius / distance)

using TimeFunction = std::function<double(double)>;

double wrapped(double angle) {
  return std::remainder(angle, 2 * kPi);  // -pi to pi
}

// The root of f between a and b, where f(a) and f(b) differ in sign: the Illinois form of
// regula falsi, which keeps the bracket and converges superlinearly.
double rootBetween(const TimeFunction& f, double a, double fa, double b, double fb) {
  int side = 0;
  for (int i = 0; i < 100 && b - a > kTolerance; ++i) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > a && c < b)) c = (a + b) / 2;
    const double fc = f(c);
    if (fc == 0) return c;
    if ((fc < 0) == (fa < 0)) {
      a = c;
      fa = fc;
      if (side == -1) fb /= 2;
      side = -1;
    } else {
      b = c;
      fb = fc;
      if (side == 1) fa /= 2;
      side = 1;
    }
  }
  return (a * fb - b * fa) / (fb - fa);
}

// The moments of upper (offset 0) or lower (offset pi) transit from startJd to endJd: the
// hour angle plus the offset crossing 0 upward.
std::vector<double> transitsOf(const SkyTrack& track, const GroundSite& site,
                               const EarthRotation& rotation, double startJd, double endJd,
                               double offset) {
  const TimeFunction h = [&](double t) {
    return wrapped(altAzAt(track, site, rotation, t).hourAngle + offset);
  };
  std::vector<double> found;
  double a = startJd, fa = h(a);
  while (a < endJd) {
    const double b = std::min(a + kTransitStep, endJd);
    const double fb = h(b);
    // A step from below 0 to 0 or above, short of the jump at +-pi.
    if (fa < 0 && fb >= 0 && fb - fa < kPi)
      found.push_back(fb == 0 ? b : rootBetween(h, a, fa, b, fb));
    a = b;
    fa = fb;
  }
  return found;
}

// The sampling moments: every step, and the transits, in order.
std::vector<double> samplingOf(const SkyTrack& track, const GroundSite& site,
                               const EarthRotation& rotation, double startJd, double endJd,
                               std::vector<double>* upperTransits) {
  std::vector<double> grid;
  for (int i = 0; startJd + i * kStep < endJd; ++i) grid.push_back(startJd + i * kStep);
  grid.push_back(endJd);
  std::vector<double> upper = transitsOf(track, site, rotation, startJd, endJd, 0);
  const std::vector<double> lower = transitsOf(track, site, rotation, startJd, endJd, kPi);
  // Each list is in time order already: merged, not sorted.
  std::vector<double> transits(upper.size() + lower.size()), merged(grid.size() + transits.size());
  std::merge(upper.begin(), upper.end(), lower.begin(), lower.end(), transits.begin());
  std::merge(grid.begin(), grid.end(), transits.begin(), transits.end(), merged.begin());
  merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
  grid = std::move(merged);
  if (upperTransits) *upperTransits = std::move(upper);
  return grid;
}

struct Crossing {
  double jd;
  bool rising;
};

// The crossings of 0 between the grid's moments, from f's values there (values[i] at
// grid[i]); roots of f itself between them.
std::vector<Crossing> crossingsOf(const TimeFunction& f, const std::vector<double>& grid,
                                  const std::vector<double>& values) {
  std::vector<Crossing> found;
  for (size_t i = 1; i < grid.size(); ++i) {
    const double a = grid[i - 1], fa = values[i - 1], b = grid[i], fb = values[i];
    // A crossing where the sign changes; a sample exactly at 0 counts on its upper side.
    if ((fa < 0) != (fb < 0)) {
      found.push_back({fb == 0 ? b : rootBetween(f, a, fa, b, fb), fb >= 0});
    }
  }
  return found;
}

// The altitude (degrees) the site sees of a body at a geocentric altitude and distance: the
// site lifted by the Earth's radius there (IAU 1976 ellipsoid) along its vertical. Within
// 0.1' of the full topocentric place for the Moon, whose parallax is up to 1 degree.
double topocentricAltitude(double geocentric, double distanceKm, double latitude) {
  constexpr double flattening = 1 / 298.257;
  const double s = std::sin(latitude);
  const double radius = kEarthRadiusKm * (1 - flattening * s * s);
  const double h = geocentric * kPi / 180;
  return std::atan2(distanceKm * std::sin(h) - radius, distanceKm * std::cos(h)) * 180 / kPi;
}

}  // namespace

HorizonRule horizonOf(int bodyNumber) {
  if (bodyNumber == SUN_BODY) return SUN_HORIZON;
  if (bodyNumber == MOON_BODY) return MOON_HORIZON;
  return STAR_HORIZON;
}

AltAz altAzAt(const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
              double jd) {
  return altAzOf(track.at(jd), site, apparentSiderealRadians(rotation, jd));
}

namespace {

// A track's place at a moment with its altitude and azimuth there: what the height above
// every horizon is found from.
struct Seen {
  SkyPlace place;
  AltAz altAz;
};

Seen seenAt(const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
            double jd) {
  const SkyPlace place = track.at(jd);
  return {place, altAzOf(place, site, apparentSiderealRadians(rotation, jd))};
}

double heightOf(const Seen& seen, const GroundSite& site, HorizonRule rule) {
  const SkyPlace& place = seen.place;
  double h0 = rule.h0Degrees;
  if (rule.moonParallax && place.distanceKm > kEarthRadiusKm) {
    h0 += kMoonParallaxFactor * std::asin(kEarthRadiusKm / place.distanceKm) * 180 / kPi;
  }
  double altitude = seen.altAz.altitude;
  if (rule.sunLimb && place.distanceKm > kSunRadiusKm) {
    altitude = topocentricAltitude(altitude, place.distanceKm, site.latitude);
    h0 -= std::asin(kSunRadiusKm / place.distanceKm) * 180 / kPi;
  }
  return altitude - h0;
}

double heightOf(const Seen& seen, const GroundSite& site, HorizonRule rule,
                const HorizonProfile* profile) {
  const double height = heightOf(seen, site, rule);
  if (!profile || profile->empty() || profile->highest() <= rule.h0Degrees) return height;
  return height - std::fmax(0.0, profile->altitudeAt(seen.altAz.azimuth) - rule.h0Degrees);
}

// The sampling of a track over a stretch, its places there and its upper transits: shared
// by the searches of every horizon of the track.
struct Sampling {
  std::vector<double> grid;
  std::vector<Seen> seen;
  std::vector<double> upper;
};

Sampling samplingWithPlaces(const SkyTrack& track, const GroundSite& site,
                            const EarthRotation& rotation, double startJd, double endJd) {
  Sampling s;
  s.grid = samplingOf(track, site, rotation, startJd, endJd, &s.upper);
  s.seen.reserve(s.grid.size());
  for (double t : s.grid) s.seen.push_back(seenAt(track, site, rotation, t));
  return s;
}

// The crossings of one horizon over a sampling, and whether the body is above it at the
// first moment.
std::vector<Crossing> crossingsOver(const Sampling& s, const TimeFunction& f,
                                    const GroundSite& site, HorizonRule rule,
                                    const HorizonProfile* profile, bool* upAtStart) {
  std::vector<double> values;
  values.reserve(s.seen.size());
  for (const Seen& seen : s.seen) values.push_back(heightOf(seen, site, rule, profile));
  *upAtStart = values.front() >= 0;
  return crossingsOf(f, s.grid, values);
}

}  // namespace

double heightAboveHorizon(const SkyTrack& track, const GroundSite& site,
                          const EarthRotation& rotation, HorizonRule rule, double jd) {
  return heightOf(seenAt(track, site, rotation, jd), site, rule);
}

double heightOverProfile(const SkyTrack& track, const GroundSite& site,
                         const EarthRotation& rotation, HorizonRule rule,
                         const HorizonProfile* profile, double jd) {
  return heightOf(seenAt(track, site, rotation, jd), site, rule, profile);
}

namespace {

std::vector<SkyEvent> transitEvents(const Sampling& s, const SkyTrack& track,
                                    const GroundSite& site, const EarthRotation& rotation) {
  std::vector<SkyEvent> found;
  for (double t : s.upper) {
    SkyEvent e;
    e.kind = EventKind::Transit;
    e.julianDayUt = t;
    const AltAz a = altAzAt(track, site, rotation, t);
    e.azimuth = a.azimuth;
    e.altitude = a.altitude;
    // The Moon's height at transit as the site sees it: its parallax is up to a degree.
    if (track.bodyNumber() == MOON_BODY) {
      e.altitude = topocentricAltitude(a.altitude, track.at(t).distanceKm, site.latitude);
    }
    found.push_back(e);
  }
  return found;
}

EventSearch searchOver(const Sampling& s, const std::vector<SkyEvent>& transits,
                       const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
                       HorizonRule rule, const HorizonProfile* profile) {
  EventSearch result;
  const TimeFunction f = [&](double t) {
    return heightOverProfile(track, site, rotation, rule, profile, t);
  };
  const std::vector<Crossing> crossings =
      crossingsOver(s, f, site, rule, profile, &result.upAtStart);
  for (const Crossing& c : crossings) {
    SkyEvent e;
    e.kind = c.rising ? EventKind::Rise : EventKind::Set;
    e.julianDayUt = c.jd;
    const AltAz a = altAzAt(track, site, rotation, c.jd);
    e.azimuth = a.azimuth;
    e.altitude = a.altitude;
    e.rateDegreesPerMinute = std::fabs(f(c.jd + kMinute / 2) - f(c.jd - kMinute / 2));
    result.events.push_back(e);
  }
  result.events.insert(result.events.end(), transits.begin(), transits.end());
  std::sort(result.events.begin(), result.events.end(),
            [](const SkyEvent& x, const SkyEvent& y) { return x.julianDayUt < y.julianDayUt; });
  if (!crossings.empty()) {
    result.state = HorizonState::RisesOrSets;
  } else {
    result.state = result.upAtStart ? HorizonState::AlwaysAbove : HorizonState::NeverRises;
  }
  return result;
}

}  // namespace

EventSearch findEvents(const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
                       double startJd, double endJd, HorizonRule rule,
                       const HorizonProfile* profile) {
  return findEventsForRules(track, site, rotation, startJd, endJd, {rule}, profile).front();
}

std::vector<EventSearch> findEventsForRules(const SkyTrack& track, const GroundSite& site,
                                            const EarthRotation& rotation, double startJd,
                                            double endJd, const std::vector<HorizonRule>& rules,
                                            const HorizonProfile* profile) {
  std::vector<EventSearch> results(rules.size());
  if (!track.valid() || !(endJd > startJd)) return results;
  const Sampling s = samplingWithPlaces(track, site, rotation, startJd, endJd);
  const std::vector<SkyEvent> transits = transitEvents(s, track, site, rotation);
  for (size_t i = 0; i < rules.size(); ++i) {
    results[i] = searchOver(s, transits, track, site, rotation, rules[i], profile);
  }
  return results;
}

std::vector<TimeInterval> timesAboveIn(const EventSearch& s, double startJd, double endJd) {
  std::vector<TimeInterval> out;
  bool above = s.upAtStart;
  double from = startJd;
  for (const SkyEvent& e : s.events) {
    if (e.kind == EventKind::Transit) continue;
    const bool rising = e.kind == EventKind::Rise;
    if (rising) {
      from = e.julianDayUt;
    } else if (above) {
      out.push_back({from, e.julianDayUt});
    }
    above = rising;
  }
  if (above) out.push_back({from, endJd});
  return out;
}

std::vector<TimeInterval> timesAbove(const SkyTrack& track, const GroundSite& site,
                                     const EarthRotation& rotation, double startJd, double endJd,
                                     HorizonRule rule, const HorizonProfile* profile) {
  std::vector<TimeInterval> out;
  if (!track.valid() || !(endJd > startJd)) return out;
  const TimeFunction f = [&](double t) {
    return heightOverProfile(track, site, rotation, rule, profile, t);
  };
  const Sampling s = samplingWithPlaces(track, site, rotation, startJd, endJd);
  bool above = false;
  const std::vector<Crossing> crossings = crossingsOver(s, f, site, rule, profile, &above);
  double from = startJd;
  for (const Crossing& c : crossings) {
    if (c.rising) {
      from = c.jd;
    } else if (above) {
      out.push_back({from, c.jd});
    }
    above = c.rising;
  }
  if (above) out.push_back({from, endJd});
  return out;
}

std::vector<TimeInterval> intersection(const std::vector<TimeInterval>& a,
                                       const std::vector<TimeInterval>& b) {
  std::vector<TimeInterval> out;
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const double start = std::max(a[i].startJd, b[j].startJd);
    const double end = std::min(a[i].endJd, b[j].endJd);
    if (end > start) out.push_back({start, end});
    if (a[i].endJd < b[j].endJd) {
      ++i;
    } else {
      ++j;
    }
  }
  return out;
}

std::vector<TimeInterval> outside(const std::vector<TimeInterval>& in, double startJd,
                                  double endJd) {
  std::vector<TimeInterval> out;
  double from = startJd;
  for (const TimeInterval& i : in) {
    if (i.startJd > from) out.push_back({from, i.startJd});
    from = std::max(from, i.endJd);
  }
  if (endJd > from) out.push_back({from, endJd});
  return out;
}

}  // namespace noctaris
