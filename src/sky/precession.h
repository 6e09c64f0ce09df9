#pragma once
// Precession of a right ascension and declination from one epoch to another.
#include "sky/position.h"

namespace noctaris {

// The position moved from fromEpoch to toEpoch (years, e.g. 2000 to 2026.0) with Newcomb's
// first-order rates taken at the middle of the interval; the result is rebuilt as whole hours
// 0 to 23 and minutes, and whole degrees and minutes, by skyPositionOf. A declination carried
// past a pole folds back (91 becomes 89). Position, rates and sums in double, the interval in
// years single precision.
// Accuracy from 2000, against eraPmat06 (IAU 2006), |Dec| up to 80 degrees: within 0.37' to
// epochs 1980-2050; the first-order rates fall behind with the square of the interval, to
// 5.6' by 2199.
SkyPosition precessed(const SkyPosition& position, float fromEpoch, float toEpoch);

// precessed without the degrees text (left empty), for a search that only filters.
SkyPosition precessedNumbers(const SkyPosition& position, float fromEpoch, float toEpoch);

// x degrees in radians as x * (2 * PI) / 360, single precision.
float degreesToRadians(float x);

}  // namespace noctaris
