#include "shell/main_menu.h"

#include <algorithm>

#include "catalog/catalog_change.h"
#include "catalog/catalog_search.h"
#include "catalog/installed_catalog.h"
#include "obslog/observing_log.h"
#include "panel/status_panel.h"
#include "position/manual_entry.h"
#include "position/where_am_i.h"
#include "scope/goto.h"
#include "screen/screen_refresh.h"
#include "site/home_file.h"
#include "site/options_dialog.h"
#include "site/time_setting.h"
#include "site/zone_warning.h"
#include "solar/solar_system.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

// The result prompt of a search reaches the telescope and the log through these.
void searchWithResultCommands(Noctaris& n) {
  searchCatalog(n, {gotoCurrentObject, enterObservingNotes});
}

// "L" and "H" may bring a site whose hours behind GMT the clock's zone does not share.
void optionsThenZoneCheck(Noctaris& n) {
  optionsDialog(n);
  warnOfClockZone(n);
}

void reloadThenZoneCheck(Noctaris& n) {
  reloadHomeFile(n);
  warnOfClockZone(n);
}

struct Command {
  char key;
  void (*run)(Noctaris&);
};

// Compared in this order; "X" is handled before the table.
const Command COMMANDS[] = {
    // clang-format off
    {'F', searchWithResultCommands},
    {'M', searchWithResultCommands},
    {'P', selectSolarSystemBody},
    {'G', gotoCurrentObject},
    {'O', enterObservingNotes},
    {'L', optionsThenZoneCheck},
    {'S', specifyObject},
    {'C', changeCatalog},
    {'A', addToCatalog},
    {'H', reloadThenZoneCheck},
    {'T', setTime},
    {'D', setDate},
    {'R', returnToRealTime},
    {'W', whereAmI},
    // clang-format on
};

void drawMenu(Noctaris& n) {
  const bool realTime = n.skyClock.realTime;
  locate(n, 13, 32);
  printText(n, "SELECT OPTION:");
  lineBreak(n);
  const char* lines[] = {
      "               F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG",
      "               P   - FIND PLANETS, SUN, MOON",
      "               G   - MAKE TELESCOPE GOTO CURRENT OBJECT",
      "               O   - OPEN OBSERVING LOG",
      "               L   - CHANGE LOCATION, SCOPE, OR OTHER OPTIONS",
      "               S   - SPECIFY R.A. & DEC OF AN OBJECT TO TRACK",
      "               A,C - ADD CURRENT OBJECT TO CATALOG, OR CHANGE CATALOG",
  };
  for (const char* line : lines) {
    printText(n, line);
    lineBreak(n);
  }
  printText(n, "               H   - RE-LOAD DATA FROM ");
  printText(n, n.settings.homeFileName);
  printText(n, realTime ? "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)"
                        : "               R   - RETURN TO REAL-TIME OBJECT POSITIONS");
  lineBreak(n);
  printText(n, "               W   - WHERE AM I IN THE SKY? (ALT-AZ TO RA-DEC)");
  lineBreak(n);
  printText(n, "               X   - EXIT PROGRAM");
}

}  // namespace

void reloadHomeFile(Noctaris& n) {
  if (!loadHomeFile(n)) optionsDialog(n);
}

void startUp(Noctaris& n) {
  n.skyClock.realTime = true;
  n.currentObject.kind = ObjectKind::None;
  copyInstalledCatalog(n);
  // A missing or unreadable home file runs the options dialog before the first menu.
  reloadHomeFile(n);
  warnOfClockZone(n);
}

void mainMenu(Noctaris& n) {
  for (;;) {
    drawScreen(n);
    drawMenu(n);
    for (;;) {
      n.menuKey = upperCase(readKeyNow(n));
      if (!n.menuKey.empty()) break;
      refreshWhileWaiting(n);
    }
    if (n.menuKey.size() == 2) n.menuKey = n.menuKey.substr(1);
    const char key = n.menuKey[0];
    if (key == 'X') {
      locate(n, 23, 1);
      n.platform.console.flush();
      return;
    }
    const auto* command = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                       [key](const Command& c) { return c.run && c.key == key; });
    if (command == std::end(COMMANDS)) {
      beep(n);
    } else {
      if (key == 'F') n.findSingle = true;
      if (key == 'M') n.findSingle = false;
      command->run(n);
    }
  }
}

}  // namespace noctaris
