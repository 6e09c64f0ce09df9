#pragma once
// The Sun and the Moon from mean elements at 1975 January 0.0, advanced linearly in time and
// corrected by a few periodic terms; and the branch rule that recovers a longitude from an
// arctangent. Geocentric, of the equinox of 1975 (no precession, nutation or aberration).
#include "sky/solar_values.h"

namespace noctaris {

// sunPosition
//   The Sun's geocentric ecliptic place.
//   Given:
//     days  float  days since 1975 January 0.0 GMT (daysSinceEpoch), single precision
//   Returned:
//     v     SolarValues  the Sun's geocentric ecliptic longitude and mean anomaly (degrees,
//                        0 to under 360) in v.sunLongitude and v.sunMeanAnomaly, and its
//                        place in v.lambda (= the longitude) and v.beta (0)
//   Notes:
//     1) Mean longitude and anomaly advanced linearly, the equation of the centre added.
//     2) Accuracy of the place it gives (solarSystemBodyPlace), against ERFA's apparent place
//        of date: median 11.6', worst 37' over 1950-2050; 53' and 109' over 1980-2199 (the
//        fixed elements drift about -0.46' a year from 1975).
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 25
//     (the same low-accuracy method, with elements that change with time).
void sunPosition(float days, SolarValues& v);

// moonPosition
//   The Moon's geocentric ecliptic place.
//   Given:
//     days  float  days since 1975 January 0.0 GMT (daysSinceEpoch)
//   Returned:
//     v     SolarValues  the Sun as sunPosition gives it; then the Moon's geocentric ecliptic
//                        longitude (up to 360 included; a little below 0 is possible) and
//                        latitude (degrees, -5.3 to 5.3) in v.lambda and v.beta
//   Notes:
//     1) Six periodic terms only: evection (1.274), the annual equation (0.186), a third
//        correction (0.37), the equation of the centre (6.289), the variation (0.658) and
//        the node's correction (0.16), degrees.
//     2) Accuracy, geocentric, against ERFA's apparent place of date (eraMoon98): median
//        21', worst 51' over 1950-2050; 15' and 44' over 1980-2199. The parallax (up to 61')
//        is not applied.
//   References:
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 47,
//     table 47.A (the largest terms of the full series: 6.289 sin M', 1.274 sin(2D - M'),
//     0.658 sin 2D, -0.186 sin M).
void moonPosition(float days, SolarValues& v);

// nearestBranch
//   The branch of an arctangent nearer a reference direction.
//   Given:
//     y  float  degrees from an arctangent, -90 to +90
//     a  float  the reference direction, degrees
//   Returned (function value):
//        float  y (plus 180 when negative), or that plus 180, whichever direction is nearer
//               to a; a tie keeps the first; from 0 to under 360
float nearestBranch(float y, float a);

}  // namespace noctaris
