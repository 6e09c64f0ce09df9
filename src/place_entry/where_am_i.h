#pragma once
// "W": the point of the sky at a typed elevation and azimuth becomes the current object.
#include "state/noctaris.h"

namespace noctaris {

// Asks the observed elevation and the azimuth (degrees and minutes each), removes the
// refraction and turns the direction into right ascension and declination of date for the
// site's latitude and the sidereal time.
void whereAmI(Noctaris& n);

}  // namespace noctaris
