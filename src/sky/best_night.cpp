/*
 * Finds when a body stands highest in the dark part of one night. bestNightOf first does the work
 * that does not depend on the body: the night itself, its dark intervals, the sky and apparent
 * frame of its middle moment, and a table of Moon directions. bodyNightOf takes that result for
 * one body, keeps the times it is above the altitude limit in the dark, and samples them;
 * moonDistanceDegrees reads the Moon table.
 */
#include "sky/best_night.h"

#include <algorithm>
#include <cmath>

#include "sky/body_numbers.h"

namespace noctaris {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRadPerDeg = kPi / 180;
constexpr double kSampleDays = 2.0 / 1440;
constexpr double kNauticalDepth = -12;
constexpr double kPlanetStepHours = 12;

std::array<double, 3> unitOf(double ra, double dec) {
  return {std::cos(dec) * std::cos(ra), std::cos(dec) * std::sin(ra), std::sin(dec)};
}

double degreesBetween(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  // The angle from both cross and dot product stays accurate near 0 and 180 degrees, and needs no
  // unit vectors: an interpolated Moon direction is slightly shorter than 1.
  const double cross[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2],
                           a[0] * b[1] - a[1] * b[0]};
  const double dot = a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
  return std::atan2(std::sqrt(cross[0] * cross[0] + cross[1] * cross[1] + cross[2] * cross[2]),
                    dot) /
         kRadPerDeg;
}

// The Sun below a depth (degrees, its centre, geometric) within the window.
std::vector<TimeInterval> sunBelow(const Tonight& t, double depth) {
  return outside(timesAbove(t.sunTrack, t.site, t.rotation, t.window.startJd, t.window.endJd,
                            HorizonRule{depth, false}),
                 t.window.startJd, t.window.endJd);
}

}  // namespace

BestNight bestNightOf(const GroundSite& site, const NightWindow& window) {
  BestNight b;
  b.night = tonight(site, window, nullptr);
  if (!b.night.valid) return b;
  std::vector<TimeInterval> dark = b.night.dark;
  b.darkness = Darkness::Astronomical;
  // A night without astronomical darkness falls back to the Sun below -12 degrees; without that
  // either, the list stays empty.
  if (dark.empty()) {
    dark = sunBelow(b.night, kNauticalDepth);
    b.darkness = dark.empty() ? Darkness::None : Darkness::Nautical;
  }
  b.sky = darkSkyOf(site, b.night.rotation, std::move(dark), b.night.middleJd);
  b.frame = apparentFrameAt(b.night.middleJd);
  // Runs on to the first sample at or past the window's end, so that the last moments have a later
  // neighbour to interpolate towards.
  for (double jd = window.startJd; jd < window.endJd + MOON_STEP_DAYS; jd += MOON_STEP_DAYS) {
    b.moonDirections.push_back(moonDirectionAt(b.night, jd));
  }
  return b;
}

double moonDistanceDegrees(const BestNight& b, double jd, double ra, double dec) {
  if (b.moonDirections.empty()) return 0;
  const double at = (jd - b.night.window.startJd) / MOON_STEP_DAYS;
  const size_t last = b.moonDirections.size() - 1;
  // Entry 2.25 lies a quarter of the way from 2 to 3. Moments outside the window take the nearest
  // end's direction, and a table of one entry serves as both neighbours.
  const size_t i = at <= 0 ? 0 : std::min(static_cast<size_t>(at), last > 0 ? last - 1 : 0);
  const double f = std::clamp(at - static_cast<double>(i), 0.0, 1.0);
  const std::array<double, 3>& a = b.moonDirections[i];
  const std::array<double, 3>& c = b.moonDirections[std::min(i + 1, last)];
  const std::array<double, 3> moon{a[0] + f * (c[0] - a[0]), a[1] + f * (c[1] - a[1]),
                                   a[2] + f * (c[2] - a[2])};
  return degreesBetween(moon, unitOf(ra, dec));
}

BodyNight bodyNightOf(const BestNight& b, int body, double minimumAltitude,
                      const HorizonProfile* profile) {
  BodyNight r;
  const Tonight& t = b.night;
  if (!t.valid) return r;
  const double start = t.window.startJd, end = t.window.endJd;
  const SkyTrack track = body == MOON_BODY  ? t.moonTrack
                         : body == SUN_BODY ? t.sunTrack
                                            : SkyTrack::body(body, start, end, kPlanetStepHours);
  if (!track.valid()) return r;
  r.known = true;
  r.moonLitPercent = t.moonIlluminatedPercent;
  r.events = findEvents(track, t.site, t.rotation, start, end, horizonOf(body), profile);
  const HorizonRule limit{minimumAltitude, body == MOON_BODY};
  const std::vector<TimeInterval> pieces =
      intersection(b.sky.dark, timesAbove(track, t.site, t.rotation, start, end, limit, profile));
  // Below any real altitude, so the first sample is taken.
  double bestAltitude = -91;
  for (const TimeInterval& piece : pieces) {
    r.best.darkHours += (piece.endJd - piece.startJd) * 24;
    // Samples every 2 minutes and exactly at the end, where a still rising body is highest: a
    // 5-minute piece is tried at 0, 2, 4 and 5. The break is what ends the loop, as jd then stays
    // at the end.
    for (double jd = piece.startJd;; jd = std::min(jd + kSampleDays, piece.endJd)) {
      const AltAz a = altAzAt(track, t.site, t.rotation, jd);
      if (a.altitude > bestAltitude) {
        bestAltitude = a.altitude;
        r.best.bestJd = jd;
        r.best.bestAltitude = a.altitude;
        r.best.bestAzimuth = a.azimuth;
      }
      if (jd >= piece.endJd) break;
    }
  }
  // Without a piece there is no best moment to measure at.
  if (!pieces.empty() && body != MOON_BODY) {
    const SkyPlace p = track.at(r.best.bestJd);
    r.moonDistance = moonDistanceDegrees(b, r.best.bestJd, p.ra, p.dec);
  }
  return r;
}

}  // namespace noctaris
