#pragma once
// The options dialog ("L"): load another home file, choose the background colour, type the
// site, the telescope type and the serial port, and save the settings.
#include "state/noctaris.h"

namespace noctaris {

void optionsDialog(Noctaris& n);
// The dialog as optionsDialog; false when Esc left it, with the site and settings as they were.
bool optionsDialogToItsEnd(Noctaris& n);
// "H" and start-up: loads the home file; one that cannot be read runs the options dialog.
void reloadHomeFile(Noctaris& n);

}  // namespace noctaris
