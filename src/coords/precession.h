#pragma once
// Precession of the current object's position from one epoch to another.
#include "shell/noctaris.h"

namespace noctaris {

// Moves the current object's right ascension and declination from fromEpoch to toEpoch
// (years) with first-order rates taken at the middle of the interval, and rebuilds whole
// hours 0..23 and minutes, whole degrees, minutes, decSign and decDegreesText in place.
void precessCurrentObject(Noctaris& n, float fromEpoch, float toEpoch);

// x degrees in radians as x * (2 * PI) / 360, single precision.
float degreesToRadians(float x);

}  // namespace noctaris
