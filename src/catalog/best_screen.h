#pragma once
// The best-tonight list: the catalogue's objects for the night the clock is in, ranked for
// observing (best_ranking.h), below the running panel, with the Sun, the Moon and the
// planets up in the dark first. Keys choose filters, move through the list, make the marked
// object the current one, point the telescope or open the tonight page for it.
#include <span>

#include "state/noctaris.h"

namespace noctaris {

// The main menu's key for it: B, for best. Its extended-key twins F8 (scan code 66, "B")
// and Ctrl-F5 (98, "b", upper-cased) open only this screen.
inline constexpr char BEST_KEY = 'B';
inline constexpr const char* BEST_MENU_LINE = "B   - BEST TONIGHT";

// The list's keys as --help names them; the screen's own dispatch acts on the same keys.
struct BestListKey {
  const char* key;
  const char* helpLine;
};
std::span<const BestListKey> bestListKeys();
// The list's columns, as --help and the manual name them.
inline constexpr const char* BEST_COLUMNS_TEXT =
    "name, type, magnitude, dark hours above the limit (3.5H), best time and altitude, "
    "the Moon's distance then, other names";

// What "G" and "N" of the list run (the telescope, the tonight page); the shell passes them
// in. A null entry makes the key beep.
struct BestCommands {
  void (*gotoObject)(Noctaris&) = nullptr;
  void (*showTonight)(Noctaris&) = nullptr;
};

// The list until Enter (the marked object made current) or Esc (nothing changed). A key
// while the catalogue is read stops the reading and returns to the menu, as "M" does.
void showBestTonight(Noctaris& n, const BestCommands& commands);

}  // namespace noctaris
