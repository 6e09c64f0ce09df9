#pragma once
// The pause after a message, counted in changes of the machine clock's seconds.
#include "state/noctaris.h"

namespace noctaris {

// Waits until the seconds of the machine clock (not the SkyClock) have changed pauseSeconds
// times, sleeping in short steps. A key typed meanwhile ends the pause at once and is taken,
// so that it never runs as a command afterwards. A pause of N lasts N - 1 to N seconds.
void messagePause(Noctaris& n, int pauseSeconds = 5);

}  // namespace noctaris
