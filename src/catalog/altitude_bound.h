#pragma once
// A test that "M" makes before any trigonometry: whether a line's place can never stand as
// high as the minimum altitude at the site, from its declination alone.
#include <cmath>
#include <string_view>

#include "sky/apparent_place.h"
#include "state/noctaris.h"

namespace noctaris {

// What the test needs of one search, made once: the minimum altitude, the latitude, the epoch
// of date and the most refraction can lift a place that high.
struct AltitudeBound {
  bool active = false;  // false: no minimum altitude, nothing is rejected
  double minimumAltitude = 0;
  double latitudeDegrees = 0;
  double epochOfDate = 0;
  double refractionDegrees = 0;
  // The distance from the latitude beyond which a declination of epoch 2000, the usual one,
  // is rejected.
  double farthestAt2000 = 0;
};
AltitudeBound altitudeBoundOf(const Noctaris& n, float minimumAltitude);

// True only when the line's place stands below the minimum altitude at every hour angle: the
// highest it can stand is 90 - |latitude - declination| at the meridian, the declination
// moved at most 23" a year by precession between the line's epoch and the date (plus 0.02
// degrees of nutation and aberration), and refraction adds at most refractionDegrees. A line
// whose epoch lies more than 500 years from the date, or whose numbers are not finite, is
// never rejected here.
bool altitudeBoundRejects(const AltitudeBound& bound, std::string_view line);
// The same for a line's source as catalogSourceOf reads it.
bool altitudeBoundRejects(const AltitudeBound& bound, const MeanPlace& source);
// The same for a finite declination (degrees) of epoch 2000, quicker.
inline bool altitudeBoundRejectsAt2000(const AltitudeBound& bound, double declination) {
  return bound.active && std::fabs(bound.latitudeDegrees - declination) > bound.farthestAt2000;
}

}  // namespace noctaris
