#pragma once
// The hours a fixed object stands above an altitude limit while the sky is dark, and its
// highest moment then, from the hour-angle formula: no search over the night, so a whole
// catalogue is ranked in a moment. The night's Sun (its dark stretches) is computed once
// and shared by every object. Double precision; angles in radians unless a name says
// degrees; altitudes geometric, as the night's events are.
#include <vector>

#include "sky/horizon_profile.h"
#include "sky/rise_set.h"
#include "sky/sky_track.h"

namespace noctaris {

// What every object of one night shares.
struct DarkSky {
  GroundSite site;
  double sinLatitude = 0, cosLatitude = 1;
  std::vector<TimeInterval> dark;  // the dark stretches, in time order
  double referenceJd = 0;          // a moment of the night (UT), its middle
  double siderealAtReference = 0;  // local apparent sidereal time then, radians
};

// darkSkyOf
//   Given:
//     site         GroundSite     latitude north positive, longitude west positive, radians
//     rotation     EarthRotation  for the night
//     dark         intervals      when the Sun is low enough, in time order
//     referenceJd  double         the moment the objects' places of date are for (UT)
//   Returned (function value):
//                  DarkSky
DarkSky darkSkyOf(const GroundSite& site, const EarthRotation& rotation,
                  std::vector<TimeInterval> dark, double referenceJd);

struct FixedObjectNight {
  double darkHours = 0;     // hours above the limit while dark
  double bestJd = 0;        // the highest moment within them (UT); 0 when there are none
  double bestAltitude = 0;  // geometric altitude then, degrees
  double bestAzimuth = 0;   // degrees from north through east
};

// fixedObjectNight
//   Given:
//     sky              DarkSky          from darkSkyOf
//     ra, dec          double           the place of date, radians
//     minimumAltitude  double           degrees, geometric
//     profile          HorizonProfile*  null or the observer's horizon: the limit is the
//                                       higher of the two at each azimuth
//   Returned (function value):
//                      FixedObjectNight
//   Notes:
//     1) The object is above an altitude h while its hour angle H has cos H >= (sin h -
//        sin phi sin dec) / (cos phi cos dec); the sidereal time runs at 1.00273781191135448
//        turns a day from the reference moment. Over a night the error from that rate and
//        from the fixed place of date is well under a second.
//     2) With a profile, each side of the meridian (rising, setting) has its own limiting
//        hour angle, where the altitude meets the profile at the object's azimuth: a root
//        of the bracketed difference, a few regula falsi steps, taken only where the profile
//        stands above the limit at the crossing. An object below the profile at its
//        transit counts as hidden on that side; a profile that rises above the path
//        between a clear crossing and the transit is not seen.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 13
//     (13.5, 13.6) and ch. 15 (15.1).
FixedObjectNight fixedObjectNight(const DarkSky& sky, double ra, double dec, double minimumAltitude,
                                  const HorizonProfile* profile);

}  // namespace noctaris
