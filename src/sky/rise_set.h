#pragma once
// Rise, transit and set of a body over a stretch of time, found by searching its altitude:
// samples every few minutes and at every transit, then a root between each pair of samples
// that brackets the horizon. This handles the Moon, circumpolar bodies and high latitudes
// alike, where one iteration of a transit formula does not.
#include <vector>

#include "sky/sky_track.h"

namespace noctaris {

// The horizon of an event: the geometric altitude of the body's centre at which its upper
// limb touches the horizon under 34' of refraction (Meeus, Astronomical Algorithms, 2nd ed.,
// ch. 15), or any other altitude (twilight: the Sun's centre at -6, -12, -18 degrees).
struct HorizonRule {
  double h0Degrees = 0;       // the altitude of the centre, degrees
  bool moonParallax = false;  // add 0.7275 x the Moon's horizontal parallax to h0
};
inline constexpr HorizonRule SUN_HORIZON{-0.8333, false};   // 34' and a 16' semidiameter
inline constexpr HorizonRule STAR_HORIZON{-0.5667, false};  // 34', stars and planets
inline constexpr HorizonRule MOON_HORIZON{-0.5667, true};   // geocentric altitude
// The rule for a body number (0 Sun, 3 Moon, anything else a point).
HorizonRule horizonOf(int bodyNumber);

// The altitude above the rule's horizon at a moment: negative while the body is down.
double heightAboveHorizon(const SkyTrack& track, const GroundSite& site,
                          const EarthRotation& rotation, HorizonRule rule, double julianDayUt);
// Geometric altitude and azimuth of the track at a moment.
AltAz altAzAt(const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
              double julianDayUt);

enum class EventKind { Rise, Transit, Set };

struct SkyEvent {
  EventKind kind = EventKind::Rise;
  double julianDayUt = 0;
  double azimuth = 0;   // degrees, north through east, at the moment
  double altitude = 0;  // geometric altitude of the centre, degrees, at the moment (the
                        // Moon's at transit topocentric, as the site sees it)
  // How fast the altitude changes there, degrees a minute (rise and set; 0 for a transit):
  // below about 0.05 the crossing is grazing and its minute is uncertain.
  double rateDegreesPerMinute = 0;
};

enum class HorizonState {
  RisesOrSets,  // at least one rise or set in the stretch
  AlwaysAbove,  // above the horizon all the time
  NeverRises,   // below it all the time
};

struct EventSearch {
  HorizonState state = HorizonState::NeverRises;
  bool upAtStart = false;
  std::vector<SkyEvent> events;  // rises, upper transits and sets, in time order
};

// findEvents
//   Every rise and set (crossing of the rule's horizon) and every upper transit (hour angle
//   0) from startJd to endJd (Julian days, UT), to about 0.1 s. Samples every 5 minutes and
//   at both transits of each sidereal day, so a body that clears the horizon only for a
//   moment at its highest is still found. An invalid track gives NeverRises with no events.
EventSearch findEvents(const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
                       double startJd, double endJd, HorizonRule rule);

// The times, from startJd to endJd, when a function of time is positive: intervals (start,
// end) in time order, from the same sampling as findEvents (the track's transits included).
struct TimeInterval {
  double startJd = 0;
  double endJd = 0;
};
std::vector<TimeInterval> timesAbove(const SkyTrack& track, const GroundSite& site,
                                     const EarthRotation& rotation, double startJd, double endJd,
                                     HorizonRule rule);
// The times that lie in both lists (each in time order, not overlapping).
std::vector<TimeInterval> intersection(const std::vector<TimeInterval>& a,
                                       const std::vector<TimeInterval>& b);

}  // namespace noctaris
