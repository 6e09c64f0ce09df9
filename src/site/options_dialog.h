#pragma once
// The options dialog ("L"): load another home file, choose the background colour, type the
// site, the telescope type and the serial port, and save the settings.
#include <string>
#include <vector>

#include "state/noctaris.h"

namespace noctaris {

void optionsDialog(Noctaris& n);
// The scope type question's rows, from row 20: "SCOPE TYPE? 0 = NO 'GOTO' TELESCOPE", then
// each family of its own row; the others after the first row with room for them within 71
// columns (the last row, where the question is asked, keeps room for the answer).
std::vector<std::string> scopeTypeRows();
// The dialog as optionsDialog; false when Esc left it, with the site and settings as they were.
bool optionsDialogToItsEnd(Noctaris& n);
// "H" and start-up: loads the home file; one that cannot be read runs the options dialog.
void reloadHomeFile(Noctaris& n);

}  // namespace noctaris
