#pragma once
// The solar-system menu ("P"), the driver that computes the chosen body for the sky clock's
// moment, and the two steps every body shares: the day count and ecliptic to equatorial.
#include "shell/noctaris.h"

namespace noctaris {

// The "P" command: shows the ten bodies and asks until one of 0 to 9 is chosen; the body
// becomes the current object, computed for the sky clock's moment.
void selectSolarSystemBody(Noctaris& n);

// Computes CurrentObject.bodyNumber (0 Sun .. 9 Pluto) for the sky clock's current fields:
// right ascension and declination of date, and the phase and elongation names.
void computeSolarSystemBody(Noctaris& n);

// Days since 1975 January 0.0 GMT (1974 December 31, 0h GMT) from the sky clock's local
// date, GMT hour and minute and next/previous-day flags; Gregorian calendar, seconds unused.
// Single precision by design: around 2000 the moment it carries is rounded to 84 s.
float daysSinceEpoch(Noctaris& n);

// Ecliptic longitude lambda and latitude beta (degrees) to the current object's right
// ascension (hours 0 to 23, minutes) and declination fields, with the obliquity of 1975
// (23.45229 degrees). The right ascension is brought into 0 to under 24 hours.
void eclipticToEquatorial(Noctaris& n, float lambda, float beta);

}  // namespace noctaris
