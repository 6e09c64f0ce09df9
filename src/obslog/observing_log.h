#pragma once
// The "O" command: observing notes appended to the log file, with a header block the first
// time in a run (and after another home file is loaded) and a line for each new object.
#include "state/noctaris.h"

namespace noctaris {

// Asks for confirmation when no object is selected; opens Settings.logFileName for
// appending (writing over an end-of-file mark near its end); writes the header and the
// object line as needed, then each typed line as it stands until an empty one, which is
// written too. Everything written is also shown. Lines end with CR LF; the degree sign is
// byte 248. A log that cannot be opened or written shows "CAN'T WRITE TO OBSERVING LOG"
// with a pause; lines already written stay.
void enterObservingNotes(Noctaris& n);

}  // namespace noctaris
