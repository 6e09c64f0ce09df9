#pragma once
// The main menu drawn from a command table, below the status panel from row 13 to row 25
// (the 24-row terminal leaves out row 2, which the menu never uses).
#include <span>

#include "shell/command_table.h"
#include "state/noctaris.h"

namespace noctaris {

// The blanks between short entries that share a row.
inline constexpr int SHARED_ENTRY_GAP = 3;

// "SELECT OPTION:" and the lines of the commands shown in the clock's mode, each on a row of
// its own, the last without a line break; then the short entries on the rows left, each on
// a row of its own when there are enough, else side by side in their short forms (after the
// last line when no row is left). Nothing is drawn below the screen's last row.
void drawMenu(Noctaris& n, std::span<const MenuCommand> commands);

}  // namespace noctaris
