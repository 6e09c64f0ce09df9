#pragma once
// What every command stands on: the model brought up to date (updateSky) and the screen
// header and status panel drawn from it.
#include "state/noctaris.h"

namespace noctaris {

// Colours, clear screen, banner, panel; no earlier question stands on the screen after it.
void drawScreen(Noctaris& n);
// The panel again in place: no clearing, colours untouched. The sky is brought up to date
// first (updateSky), then drawn (drawStatus).
void refreshStatus(Noctaris& n);

// One idle pass of a prompt that keeps the panel running: the panel redrawn, the cursor put
// at the given place (when row is not 0), then a sleep until a key arrives, a millisecond
// past the clock's next second, or maxMillis pass (a caller that has more to look after),
// whichever comes first. Idle, that is one wake-up a second.
void refreshWhileWaiting(Noctaris& n, int cursorRow = 0, int cursorColumn = 0,
                         int maxMillis = 1001);

}  // namespace noctaris
