#pragma once
// The solar-system menu ("P").
#include "state/noctaris.h"

namespace noctaris {

// Shows the ten bodies and asks until one of 0 to 9 is chosen; the body becomes the current
// object, computed for the sky clock's moment (computeSolarSystemBody).
void selectSolarSystemBody(Noctaris& n);

}  // namespace noctaris
