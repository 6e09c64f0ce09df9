#pragma once
// A pause counted in changes of the machine clock's seconds, ended early by a key.
#include "platform/platform.h"

namespace noctaris {

// Waits until the seconds of the machine clock have changed pauseSeconds times, sleeping in
// short steps, the console flushed at each wake-up so that the screen shows meanwhile. A key
// typed meanwhile ends the pause at once and is taken, so that it never runs as a command
// afterwards. A pause of N lasts N - 1 to N seconds.
void pauseForSeconds(Platform& platform, int pauseSeconds);

}  // namespace noctaris
