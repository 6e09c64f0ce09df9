#pragma once
// Precession of a right ascension and declination from one epoch to another.
#include "sky/position.h"

namespace noctaris {

// precessed
//   A position moved from one epoch to another by first-order rates.
//   Given:
//     position   SkyPosition  right ascension and declination of fromEpoch
//     fromEpoch  float        years, e.g. 2000
//     toEpoch    float        years, e.g. 2026.0
//   Returned (function value):
//                SkyPosition  of toEpoch, rebuilt by skyPositionOf as whole hours 0 to 23 and
//                             minutes, and whole degrees and minutes
//   Notes:
//     1) Rates m = 46.08506 + 0.27945 T + 0.00012 T^2 and n = 20.04685 - 0.08533 T -
//        0.00037 T^2 arcseconds a year, T in centuries from 1900 taken at the middle of the
//        interval: Newcomb's rates, with the T terms as this program has always held them,
//        ten times the usual 0.027945 and 0.008533.
//     2) A declination carried past a pole folds back (91 becomes 89).
//     3) Position, rates and sums in double, the interval in years single precision.
//     4) Accuracy from 2000, against eraPmat06 (IAU 2006), |Dec| up to 80 degrees: within
//        0.37' to epochs 1980-2050; the first-order rates fall behind with the square of the
//        interval, to 5.6' by 2199.
//   References:
//     Newcomb, S., A Compendium of Spherical Astronomy, Macmillan, New York, 1906,
//     pp. 226-227 (the precession constants of 1900).
//     Meeus, J., Astronomical Algorithms, 2nd ed., Willmann-Bell, Richmond, 1998, ch. 21,
//     eq. (21.1) (the same first-order form, with the rates of 2000).
SkyPosition precessed(const SkyPosition& position, float fromEpoch, float toEpoch);

// precessedNumbers
//   precessed without the degrees text (left empty), for a search that only filters.
//   Given and Returned: as precessed.
SkyPosition precessedNumbers(const SkyPosition& position, float fromEpoch, float toEpoch);

// degreesToRadians
//   Given:
//     x  float  degrees
//   Returned (function value):
//        float  x * (2 * PI) / 360, single precision (PI the program's single-precision pi)
float degreesToRadians(float x);

}  // namespace noctaris
