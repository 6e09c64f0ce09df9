#pragma once
// The "G" command: one GO-TO command for the current object over the serial port.
#include "state/noctaris.h"

namespace noctaris {

// Checks the port (1 to 4), the scope type (1 to 3), that an object is selected and above
// the horizon, and for the Sun that a solar filter is in place; then opens the port, sends
// "?", waits 2 seconds, sends the family's "R" command, shows "SLEWING TO OBJECT" and closes
// the port. Nothing is read back. A port that fails to open or send shows
// "UNABLE TO OPEN COM n".
void gotoCurrentObject(Noctaris& n);

}  // namespace noctaris
