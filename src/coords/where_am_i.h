#pragma once
// "W": the point of the sky at a typed elevation and azimuth becomes the current object.
#include "shell/noctaris.h"

namespace noctaris {

// Asks the observed elevation and the azimuth (degrees and minutes each), removes the
// refraction and turns the direction into right ascension and declination of date for the
// site's latitude and the sidereal time.
void whereAmI(Noctaris& n);

// The right ascension of a point hourAngleHours east (yet to culminate) or west of the
// meridian at the sidereal time (hours), as whole hours 0..23 and decimal minutes.
void setWhereAmIRightAscension(CurrentObject& o, double sidereal, float hourAngleHours, bool east);

}  // namespace noctaris
