#pragma once
// Rise, transit and set of a body over a stretch of time, found by searching its altitude:
// samples every few minutes and at every transit, then a root between each pair of samples
// that brackets the horizon. This handles the Moon, circumpolar bodies and high latitudes
// alike, where one iteration of a transit formula does not.
#include <vector>

#include "sky/horizon_profile.h"
#include "sky/sky_track.h"

namespace noctaris {

// The horizon of an event: the geometric altitude of the body's centre at which its upper
// limb touches the horizon under 34' of refraction, or any other altitude (twilight: the
// Sun's centre at -6, -12, -18 degrees). The standard altitudes h0 are those of Meeus,
// Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 15.
struct HorizonRule {
  double h0Degrees = 0;       // the altitude of the centre, degrees
  bool moonParallax = false;  // add 0.7275 x the Moon's horizontal parallax to h0
  // The Sun's upper limb at h0: its centre as the site sees it (the parallax of its distance
  // of the moment) against h0 less its semidiameter of the moment. Near the poles, where
  // the Sun climbs a few arcseconds a minute, a fixed 16' semidiameter and the geocentric
  // centre put rise and set minutes out.
  bool sunLimb = false;
};
inline constexpr HorizonRule SUN_HORIZON{-0.5667, false, true};  // upper limb at -34'
inline constexpr HorizonRule STAR_HORIZON{-0.5667, false};       // 34', stars and planets
inline constexpr HorizonRule MOON_HORIZON{-0.5667, true};        // geocentric altitude
// The Sun's geometric centre at rise and set with a mean 16' semidiameter and 34' of
// refraction: where a chart's daylight ends.
inline constexpr double SUN_MEAN_RISE_ALTITUDE = -0.8333;
// horizonOf
//   Given:
//     bodyNumber  int  body_numbers.h (SUN_BODY, MOON_BODY), or anything else for a point
//   Returned (function value):
//                 HorizonRule  SUN_HORIZON, MOON_HORIZON or STAR_HORIZON
HorizonRule horizonOf(int bodyNumber);

// heightAboveHorizon
//   The altitude above the rule's horizon at a moment.
//   Given:
//     track, site, rotation  the body's place, the site and the Earth's rotation
//     rule                   HorizonRule  the horizon
//     julianDayUt            double       the moment, Julian day (UT)
//   Returned (function value):
//                            double  degrees; negative while the body is down
//   Notes:
//     1) For MOON_HORIZON the geocentric altitude against h0 + 0.7275 x the horizontal
//        parallax of the moment; for SUN_HORIZON the topocentric altitude of the centre
//        against h0 less the semidiameter of the moment (radius 696 000 km).
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 15.
double heightAboveHorizon(const SkyTrack& track, const GroundSite& site,
                          const EarthRotation& rotation, HorizonRule rule, double julianDayUt);

// heightOverProfile
//   heightAboveHorizon, less what the observer's horizon stands above the rule's altitude
//   at the body's azimuth: the height above the higher of the two. A profile at 0 stands
//   0.57 degree above the refracted horizon of rise and set.
//   Given:
//     as heightAboveHorizon; profile  HorizonProfile*  null or empty: none
//   Returned (function value):
//                            double  degrees; negative while the body is hidden
//   Notes:
//     1) The profile's altitudes are taken as geometric, as h0 is.
double heightOverProfile(const SkyTrack& track, const GroundSite& site,
                         const EarthRotation& rotation, HorizonRule rule,
                         const HorizonProfile* profile, double julianDayUt);

// altAzAt
//   Geometric altitude and azimuth of the track at a moment.
//   Given:
//     track, site, rotation  the body's place, the site and the Earth's rotation
//     julianDayUt            double  the moment, Julian day (UT)
//   Returned (function value):
//                            AltAz   as altAzOf (sky_track.h)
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
//   0) over a stretch of time.
//   Given:
//     track, site, rotation  the body's place, the site and the Earth's rotation
//     startJd, endJd         double       the stretch, Julian days (UT)
//     rule                   HorizonRule  the horizon
//   Returned (function value):
//                            EventSearch  the state, whether up at startJd, and the events
//                                         in time order
//   Notes:
//     1) Samples every 5 minutes and at both transits of each sidereal day, so a body that
//        clears the horizon only for a moment at its highest is still found; then a root
//        between each pair of samples that brackets the horizon (the Illinois form of
//        regula falsi), to about 0.1 s.
//     2) An invalid track gives NeverRises with no events.
//     3) With a profile, rise and set are over the higher of it and the rule's horizon.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 15
//     (the definitions of rise, transit and set; not its one-step method).
EventSearch findEvents(const SkyTrack& track, const GroundSite& site, const EarthRotation& rotation,
                       double startJd, double endJd, HorizonRule rule,
                       const HorizonProfile* profile = nullptr);

// findEventsForRules
//   findEvents for several horizons of one track at once (the Sun's rise and set and its
//   twilights): the sampling, the track's places there and its transits are found once.
//   Given:
//     as findEvents; rules  the horizons
//   Returned (function value):
//                            one EventSearch for each rule, in their order, each what
//                            findEvents gives for it
std::vector<EventSearch> findEventsForRules(const SkyTrack& track, const GroundSite& site,
                                            const EarthRotation& rotation, double startJd,
                                            double endJd, const std::vector<HorizonRule>& rules,
                                            const HorizonProfile* profile = nullptr);

// A stretch of time, Julian days (UT).
struct TimeInterval {
  double startJd = 0;
  double endJd = 0;
};

// timesAboveIn
//   Given:
//     search          EventSearch  from findEvents for a rule over the stretch
//     startJd, endJd  double       the stretch
//   Returned (function value):
//                     what timesAbove gives for the same track, stretch and rule, from the
//                     search's state at the start and its rises and sets
std::vector<TimeInterval> timesAboveIn(const EventSearch& search, double startJd, double endJd);

// timesAbove
//   The times the body stands above the rule's horizon.
//   Given:
//     track, site, rotation  the body's place, the site and the Earth's rotation
//     startJd, endJd         double       the stretch, Julian days (UT)
//     rule                   HorizonRule  the horizon
//     profile                HorizonProfile*  null, or the observer's horizon as findEvents
//   Returned (function value):
//                            intervals (start, end) in time order, from the same sampling
//                            as findEvents (the track's transits included)
std::vector<TimeInterval> timesAbove(const SkyTrack& track, const GroundSite& site,
                                     const EarthRotation& rotation, double startJd, double endJd,
                                     HorizonRule rule, const HorizonProfile* profile = nullptr);
// intersection
//   Given:
//     a, b  two lists of intervals, each in time order, not overlapping
//   Returned (function value):
//           the times that lie in both, in time order
std::vector<TimeInterval> intersection(const std::vector<TimeInterval>& a,
                                       const std::vector<TimeInterval>& b);
// outside
//   Given:
//     in              intervals in time order, not overlapping, within the stretch
//     startJd, endJd  double  the stretch
//   Returned (function value):
//                     the times of the stretch not in the list, in time order
std::vector<TimeInterval> outside(const std::vector<TimeInterval>& in, double startJd,
                                  double endJd);

}  // namespace noctaris
