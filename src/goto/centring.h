#pragma once
// After arrival, on the "G" screen: the arrow keys move the mount at a rate chosen with 1-9
// (where its link has centring keys), each press keeping it moving CENTRING_PRESS_SECONDS
// longer, a stop sent when that passes without one and on any other key; "S" syncs on the
// object's place at the moment of the key (where the mount can sync); any other key
// returns.
#include <string>

#include "mount/mount_link.h"
#include "state/noctaris.h"

namespace noctaris {

// Longer than a terminal's first repeat delay, so that a held key moves the mount smoothly.
inline constexpr double CENTRING_PRESS_SECONDS = 0.7;
// The rate the keys start at (1 guiding to 9 the fastest slew).
inline constexpr int FIRST_CENTRING_RATE = 3;

void centreAndSync(Noctaris& n, MountLink& link, const std::string& familyFailure);

// "RATE 3 OF 9 (CENTRING)", with " - MOVING NORTH" while it moves.
std::string centringRateText(const MountLink& link, int rate, const char* moving);

}  // namespace noctaris
