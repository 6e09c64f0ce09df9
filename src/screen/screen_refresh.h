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
// at the given place (when row is not 0), then a sleep until a key arrives, the clock's next
// second begins or 50 ms pass, whichever comes first. Nothing spins while no key waits.
void refreshWhileWaiting(Noctaris& n, int cursorRow = 0, int cursorColumn = 0);

// Under a question waiting for its answer (whileQuestionWaits): the clock and the object's
// altitude and azimuth brought up to date, their panel rows drawn again in the colours the
// screen was cleared with; the question's colours and the cursor are put back. Nothing is
// drawn while the cursor waits past column 80 for an answer's wrap.
void refreshClockUnderQuestion(Noctaris& n);

}  // namespace noctaris
