#pragma once
// The main menu's commands, one row each: the key, the line the menu shows for it and the
// command it runs. The menu is drawn from this table and keys are dispatched through it;
// adding a command is a row here and its function.
#include <span>

#include "state/noctaris.h"

namespace noctaris {

// The blanks before each menu line.
inline constexpr int MENU_INDENT = 15;

// When a menu line is shown: always, or only in one of the two clock modes.
enum class ShownWhen { Always, RealTime, FixedTime };

struct MenuCommand {
  char key;                // upper case; lower case is taken as the same key
  const char* menuLine;    // drawn from the menu's indent on; nullptr: named on the line above
  void (*run)(Noctaris&);  // nullptr for "X", which ends the menu
  const char* helpLine;    // what --help says the key does
  ShownWhen shownWhen = ShownWhen::Always;
  // The home file's name follows the line, with no line break of its own: the next line
  // starts on a row of its own by the wrap rule.
  bool namesHomeFile = false;
  // A short entry ("N - TONIGHT"): drawn below the others, as its menu line on a row of its
  // own while each short entry has one, else side by side with the rest in this short form.
  const char* sharedLine = nullptr;
};

// Every command, in the order of the menu.
std::span<const MenuCommand> menuCommands();

// The command of a key (upper case), or nullptr.
const MenuCommand* menuCommandOf(char key);

// One line per command for --list-commands: the key, a tab, the menu line as drawn, indent
// included ("" when the line above names it), a tab and when it shows ("always", "real-time",
// "fixed-time"; a line followed by the home file's name says "home-file").
std::string commandListText();

}  // namespace noctaris
