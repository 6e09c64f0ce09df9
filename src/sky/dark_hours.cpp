#include "sky/dark_hours.h"

#include <algorithm>
#include <cmath>

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
// The Earth's rotation against the equinox, radians a day of UT (IERS: 1.00273781191135448
// turns).
constexpr double kSiderealRate = 2 * kPi * 1.00273781191135448;
constexpr double kNever = -1;            // a side's hour angle when the object is not above there
constexpr double kRootTolerance = 1e-5;  // radians of hour angle: 0.14 s of time
constexpr int kRootSteps = 30;
// The longest step of hour angle between samples of the path over a profile: 0.1 rad
// (23 minutes of time); an obstruction narrower than that in the object's path can be missed.
constexpr double kProfileStep = 0.1;

struct Path {
  double sinDec, cosDec;
  double sinLat, cosLat;
};

double altitudeAt(const Path& p, double h) {
  const double s = p.sinLat * p.sinDec + p.cosLat * p.cosDec * std::cos(h);
  return std::asin(std::fmax(-1.0, std::fmin(1.0, s))) / kRadPerDeg;
}

// Degrees from north through east, 0 to under 360; h west positive.
double azimuthAt(const Path& p, double h) {
  const double y = -p.cosDec * std::sin(h);
  const double x = p.cosLat * p.sinDec - p.sinLat * p.cosDec * std::cos(h);
  if (x == 0 && y == 0) return 0;
  double a = std::atan2(y, x) / kRadPerDeg;
  if (a < 0) a += 360;
  return a >= 360 ? 0 : a;
}

// The hour angle (0 to pi) up to which the object stands above the fixed limit, kNever
// when it never does.
double hourAngleAbove(const Path& p, double limitDegrees) {
  const double denominator = p.cosLat * p.cosDec;
  const double excess = std::sin(limitDegrees * kRadPerDeg) - p.sinLat * p.sinDec;
  if (std::fabs(denominator) < 1e-12) return excess <= 0 ? kPi : kNever;
  const double c = excess / denominator;
  if (c > 1) return kNever;
  if (c <= -1) return kPi;
  return std::acos(c);
}

// An interval of hour angle, radians, within -pi to pi.
struct HourAngles {
  double from, to;
};

// The altitude less the limit (the higher of the minimum and the profile) at hour angle h.
double clearance(const Path& p, double h, double minimum, const HorizonProfile& profile) {
  return altitudeAt(p, h) - limitAt(&profile, minimum, azimuthAt(p, h));
}

// The root of the clearance between a (clear) and b (hidden), or the other way round.
double clearanceRoot(const Path& p, double a, double fa, double b, double fb, double minimum,
                     const HorizonProfile& profile) {
  int last = 0;
  for (int i = 0; i < kRootSteps && std::fabs(b - a) > kRootTolerance; ++i) {
    double c = (a * fb - b * fa) / (fb - fa);
    if (!(c > std::fmin(a, b) && c < std::fmax(a, b))) c = (a + b) / 2;
    const double fc = clearance(p, c, minimum, profile);
    if ((fc >= 0) == (fa >= 0)) {
      a = c;
      fa = fc;
      if (last == 1) fb /= 2;
      last = 1;
    } else {
      b = c;
      fb = fc;
      if (last == -1) fa /= 2;
      last = -1;
    }
  }
  return fa >= 0 ? a : b;
}

// The hour angles at which the object stands above the higher of the minimum and the
// profile. Within +-clear of the transit it stands above the profile's highest point, so
// only the rest of the path up to the fixed limit's hour angle is sampled, every
// kProfileStep at most, with a root at each change.
std::vector<HourAngles> visibleOverProfile(const Path& p, double fixed, double clear,
                                           double minimum, const HorizonProfile& profile) {
  const int n = std::max(1, static_cast<int>(std::ceil((fixed - clear) / kProfileStep)));
  const double step = (fixed - clear) / n;
  std::vector<double> samples;
  for (int i = 0; i <= n; ++i) samples.push_back(-fixed + i * step);  // the last is -clear
  for (int i = clear > 0 ? 0 : 1; i <= n; ++i) samples.push_back(clear + i * step);
  std::vector<HourAngles> out;
  double a = samples[0], fa = clearance(p, a, minimum, profile);
  double openedAt = a;
  for (size_t i = 1; i < samples.size(); ++i) {
    const double b = samples[i];
    const double fb = clearance(p, b, minimum, profile);
    if ((fa >= 0) != (fb >= 0)) {
      const double edge = clearanceRoot(p, a, fa, b, fb, minimum, profile);
      if (fb >= 0) {
        openedAt = edge;
      } else {
        out.push_back({openedAt, edge});
      }
    }
    a = b;
    fa = fb;
  }
  if (fa >= 0) out.push_back({openedAt, fixed});
  return out;
}

// The hour angles above the limit: closed form, or over the profile where it matters.
std::vector<HourAngles> visibleHourAngles(const Path& p, double minimum,
                                          const HorizonProfile* profile) {
  const double fixed = hourAngleAbove(p, minimum);
  if (fixed == kNever) return {};
  if (!profile || profile->empty() || profile->highest() <= minimum) return {{-fixed, fixed}};
  const double over = hourAngleAbove(p, profile->highest());
  const double clear = over == kNever ? 0 : std::fmin(over, fixed);
  if (clear >= fixed) return {{-fixed, fixed}};
  return visibleOverProfile(p, fixed, clear, minimum, *profile);
}

// The hour angle of a moment, -pi to pi.
double hourAngleOf(const DarkSky& sky, double ra, double jd) {
  return std::remainder(sky.siderealAtReference + kSiderealRate * (jd - sky.referenceJd) - ra,
                        2 * kPi);
}

// The times above the limit within the dark stretches' span, in time order: each visible
// stretch of hour angle around each transit.
std::vector<TimeInterval> windowsAbove(const DarkSky& sky, double ra,
                                       const std::vector<HourAngles>& visible) {
  std::vector<TimeInterval> windows;
  if (visible.empty() || sky.dark.empty()) return windows;
  const double first = sky.dark.front().startJd, last = sky.dark.back().endJd;
  if (visible.size() == 1 && visible[0].from <= -kPi && visible[0].to >= kPi) {
    return {{first, last}};
  }
  const double day = 2 * kPi / kSiderealRate;
  const double transit = first - hourAngleOf(sky, ra, first) / kSiderealRate;
  for (double t = transit - day; t - kPi / kSiderealRate < last; t += day) {
    for (const HourAngles& v : visible) {
      const double from = t + v.from / kSiderealRate, to = t + v.to / kSiderealRate;
      if (to > first && from < last) {
        windows.push_back({std::max(from, first), std::min(to, last)});
      }
    }
  }
  return windows;
}

}  // namespace

DarkSky darkSkyOf(const GroundSite& site, const EarthRotation& rotation,
                  std::vector<TimeInterval> dark, double referenceJd) {
  DarkSky s;
  s.site = site;
  s.sinLatitude = std::sin(site.latitude);
  s.cosLatitude = std::cos(site.latitude);
  s.dark = std::move(dark);
  s.referenceJd = referenceJd;
  s.siderealAtReference = apparentSiderealRadians(rotation, referenceJd) - site.longitudeWest;
  return s;
}

FixedObjectNight fixedObjectNight(const DarkSky& sky, double ra, double dec, double minimumAltitude,
                                  const HorizonProfile* profile) {
  FixedObjectNight result;
  const Path p{std::sin(dec), std::cos(dec), sky.sinLatitude, sky.cosLatitude};
  const std::vector<TimeInterval> pieces =
      intersection(windowsAbove(sky, ra, visibleHourAngles(p, minimumAltitude, profile)), sky.dark);
  double bestH = kPi + 1;
  for (const TimeInterval& piece : pieces) {
    result.darkHours += (piece.endJd - piece.startJd) * 24;
    // Highest where the hour angle is nearest 0: at a transit within the piece, else at
    // the end nearer to one.
    const double ha = hourAngleOf(sky, ra, piece.startJd);
    const double span = (piece.endJd - piece.startJd) * kSiderealRate;
    const double toTransit = ha <= 0 ? -ha : 2 * kPi - ha;
    double h = 0, jd = piece.startJd + toTransit / kSiderealRate;
    if (toTransit > span) {
      const double hb = std::remainder(ha + span, 2 * kPi);
      const bool startNearer = std::fabs(ha) <= std::fabs(hb);
      h = startNearer ? ha : hb;
      jd = startNearer ? piece.startJd : piece.endJd;
    }
    if (std::fabs(h) < std::fabs(bestH)) {
      bestH = h;
      result.bestJd = jd;
    }
  }
  if (!pieces.empty()) {
    result.bestAltitude = altitudeAt(p, bestH);
    result.bestAzimuth = azimuthAt(p, bestH);
  }
  return result;
}

}  // namespace noctaris
