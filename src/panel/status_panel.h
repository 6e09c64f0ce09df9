#pragma once
// The screen header and the status panel in the upper half of every screen.
#include "state/noctaris.h"

namespace noctaris {

inline constexpr int PANEL_LEFT_COLUMN = 32;
inline constexpr int PANEL_RIGHT_COLUMN = 59;
inline constexpr int FOREGROUND_COLOR = 14;  // yellow

inline constexpr const char* BANNER_TEXT = "NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO";

// Colours, clear screen, banner, panel.
void drawScreen(Noctaris& n);
// The panel again in place: no clearing, colours untouched. The sky is brought up to date
// first (updateSky), then drawn (drawStatus).
void refreshStatus(Noctaris& n);
// Rows 3 to 11 as the state holds them, from the cursor's place on.
void drawStatus(Noctaris& n);

// One idle pass of a prompt that keeps the panel running: the panel redrawn, the cursor put
// at the given place (when row is not 0), then a sleep until a key arrives, the clock's next
// second begins or 50 ms pass, whichever comes first. Nothing spins while no key waits.
void refreshWhileWaiting(Noctaris& n, int cursorRow = 0, int cursorColumn = 0);

}  // namespace noctaris
