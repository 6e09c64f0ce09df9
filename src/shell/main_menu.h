#pragma once
// Start-up and the main menu of single-letter commands (shell/command_table.h).
#include "state/noctaris.h"

namespace noctaris {

// Until a home file says otherwise the site keeps the clock's zone (when the dialog would
// take it), so that a first run's dialog offers it as the hours behind GMT.
void offerTheClocksZone(Noctaris& n);

// Gives the program-wide state its start values, copies the installed catalogue into a
// folder that has none, offers the clock's zone, loads the home file and warns when the clock's
// zone disagrees.
void startUp(Noctaris& n);
// Draws the menu and dispatches keys until "X"; then returns with the cursor at row 23,
// column 1 and the last screen left as it stands.
void mainMenu(Noctaris& n);

}  // namespace noctaris
