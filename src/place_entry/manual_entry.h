#pragma once
// "S": a position typed by hand becomes the current object, precessed to the epoch of date.
#include "state/noctaris.h"

namespace noctaris {

// Asks hours and minutes of right ascension, degrees (as text, so "-0" keeps its sign) and
// minutes of declination, a name and the epoch of the coordinates.
void specifyObject(Noctaris& n);

}  // namespace noctaris
