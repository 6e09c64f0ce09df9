#pragma once
// One night at a site, from local noon to the next noon: when the Sun sets and rises and
// twilight ends and starts, when the Moon rises and sets and how much of it is lit, when an
// object rises, transits and sets, and the hours that are dark with the object high. Pure
// astronomy: the site, the moment and the object in, one struct out. The Sun and the Moon
// (and a planet) come from the precise ephemeris, whatever the program's mode: short series
// lifted to it by a few of its places (sky_track.h), at most 12 a night.
#include <array>
#include <vector>

#include "sky/orbital_elements.h"
#include "sky/rise_set.h"
#include "sky/sky_track.h"

namespace noctaris {

// A local date and time of day, to the minute.
struct LocalClock {
  int year = 0, month = 0, day = 0;
  int hour = 0, minute = 0;
};

// The night: from local noon to the next local noon, local time being GMT minus the hours
// behind GMT (UT taken as GMT).
struct NightWindow {
  double startJd = 0;  // Julian day (UT) of the first noon
  double endJd = 0;    // of the next noon
  double hoursBehindGmt = 0;
  LocalClock firstDate;  // the local date of the first noon (12:00)
  LocalClock lastDate;   // of the next
};

// nightContaining
//   The night a local moment is in: from the noon before it, or from the moment itself at
//   noon.
//   Given:
//     year, month, day  int     the local Gregorian date
//     localHours        double  0 to under 24
//     hoursBehindGmt    double  the hours added to local time to give GMT (positive in the
//                               west)
//   Returned (function value):
//                       NightWindow  startJd NaN for a date ERFA refuses
NightWindow nightContaining(int year, int month, int day, double localHours, double hoursBehindGmt);

// localClockOf
//   Given:
//     julianDayUt     double  a moment, Julian day (UT)
//     hoursBehindGmt  double  as nightContaining
//   Returned (function value):
//                     LocalClock  the site's local date and time, rounded to the nearest
//                                 minute
LocalClock localClockOf(double julianDayUt, double hoursBehindGmt);

// The object of the night: a fixed right ascension and declination of date (hours, degrees),
// one of the program's bodies (0 Sun .. 9 Pluto) from the precise ephemeris, or a comet or
// minor planet from its elements.
struct NightObject {
  int bodyNumber = -1;  // -1: the fixed place below, or the orbit when there is one
  double raHours = 0;
  double decDegrees = 0;
  const OrbitalElements* orbit = nullptr;  // not owned; outlives the night's computation
};

inline constexpr int TWILIGHT_LEVELS = 3;
// The Sun's centre at these geometric altitudes ends civil, nautical and astronomical
// twilight in the evening and starts it in the morning.
inline constexpr double TWILIGHT_DEPTHS[TWILIGHT_LEVELS] = {-6, -12, -18};
// "High": the object's geometric altitude above this, degrees.
inline constexpr double HIGH_ALTITUDE = 30;

struct Tonight {
  bool valid = false;  // false: the ephemeris has no Sun or Moon for the night (outside 1000-3000)
  NightWindow window;
  GroundSite site;
  EarthRotation rotation;
  SkyTrack sunTrack, moonTrack, objectTrack;

  EventSearch sun;                        // upper limb at -34', topocentric
  EventSearch twilight[TWILIGHT_LEVELS];  // the Sun's centre at -6, -12, -18
  EventSearch moon;                       // h0 0.7275 x parallax - 0.5667, geocentric
  double sunsetJd = 0;                    // the first sunset of the night, NaN when none
  double sunriseJd = 0;  // the first sunrise after it (or the first, without a sunset), NaN
  double middleJd = 0;   // halfway from sunset to sunrise; local midnight without either
  double moonIlluminatedPercent = 0;  // at the middle of the night, 0 to 100

  bool hasObject = false;
  bool objectKnown = false;        // the ephemeris has a place for the object all night
  bool overProfile = false;        // the object's events and hours are over a horizon profile
  EventSearch object;              // its own horizon (h0 -0.5667, the Sun's or the Moon's rule)
  double moonDistanceDegrees = 0;  // the Moon (as seen from the site) from the object, middle

  std::vector<TimeInterval> dark;         // the Sun below -18
  std::vector<TimeInterval> darkAndHigh;  // and the object above 30
  double darkAndHighHours = 0;
};

// tonight
//   Everything above for a site and a night.
//   Given:
//     site    GroundSite   geodetic latitude north positive, longitude west positive, radians
//     window  NightWindow  from nightContaining
//     object  NightObject  may be null: the Sun, twilight and the Moon alone
//     profile HorizonProfile  null, or the observer's horizon: the object rises and sets
//                          over it, and its dark hours are above the higher of it and 30
//   Returned (function value):
//             Tonight  as its fields say
//   Notes:
//     1) Times to about a second of the definitions; the ephemeris's own error adds under a
//        second.
//     2) The Moon's lit fraction is (1 + cos i) / 2, the phase angle i from the elongation
//        and both distances.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 15
//     (rise, set and the standard altitudes) and ch. 48, eq. (48.1) to (48.3) (the lit
//     fraction of the Moon).
Tonight tonight(const GroundSite& site, const NightWindow& window, const NightObject* object,
                const HorizonProfile* profile = nullptr);

// moonDirectionAt
//   Given:
//     night  Tonight  from tonight (valid)
//     jd     double   a moment of the night, Julian day (UT)
//   Returned (function value):
//            unit vector (equator of date) towards the Moon as the site sees it: its
//            geocentric place less the site's (IAU 1976 ellipsoid, height 0)
std::array<double, 3> moonDirectionAt(const Tonight& night, double jd);

// Geometric altitudes, degrees, of the object, the Moon and the Sun for a chart.
struct AltitudeSamples {
  std::vector<double> object, moon, sun;
};

// altitudeSamples
//   Given:
//     night     Tonight  from tonight
//     firstJd   double   the first moment, Julian day (UT)
//     stepDays  double   days between moments
//     count     int      moments: firstJd + i x stepDays for i from 0
//   Returned (function value):
//               AltitudeSamples  the object's empty without an object (or without a place
//                                for it)
AltitudeSamples altitudeSamples(const Tonight& night, double firstJd, double stepDays, int count);

}  // namespace noctaris
