#include "shell/main_menu.h"

#include <string>

#include "catalog/installed_catalog.h"
#include "screen/screen_refresh.h"
#include "shell/command_table.h"
#include "site/horizon_file.h"
#include "site/options_dialog.h"
#include "site/zone_warning.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

bool shownNow(const MenuCommand& c, bool realTime) {
  switch (c.shownWhen) {
    case ShownWhen::RealTime:
      return realTime;
    case ShownWhen::FixedTime:
      return !realTime;
    case ShownWhen::Always:
      break;
  }
  return true;
}

// "SELECT OPTION:" and the menu lines of the command table, each on a row of its own; the
// last one ends without a line break. A line that would need a row below the screen's last
// is left out (a long home file name pushes the lines down one row), so nothing scrolls.
void drawMenu(Noctaris& n) {
  locate(n, 13, 32);
  printText(n, "SELECT OPTION:");
  bool lineEnded = false;
  for (const MenuCommand& c : menuCommands()) {
    if (c.menuLine == nullptr || !shownNow(c, n.skyClock.realTime)) continue;
    if (!lineEnded && n.platform.console.cursorRow() >= SCREEN_ROWS) break;
    if (!lineEnded) lineBreak(n);
    printText(n, std::string(MENU_INDENT, ' ') + c.menuLine);
    if (c.namesHomeFile) printText(n, n.settings.homeFileName);
    lineEnded = c.namesHomeFile;
  }
}

}  // namespace

void offerTheClocksZone(Noctaris& n) {
  const double zone = n.platform.clock.zoneHoursBehindGmt();
  if (zone >= -14 && zone <= 12) n.observerSite.hoursBehindGmt = static_cast<float>(zone);
}

void startUp(Noctaris& n) {
  // The panel's clock keeps running while a question waits.
  n.whileQuestionWaits = refreshClockUnderQuestion;
  n.skyClock.realTime = true;
  n.currentObject.kind = ObjectKind::None;
  copyInstalledCatalog(n);
  offerTheClocksZone(n);
  // A missing or unreadable home file runs the options dialog before the first menu.
  reloadHomeFile(n);
  warnOfClockZone(n);
  loadHorizonFile(n);
}

void mainMenu(Noctaris& n) {
  for (;;) {
    drawScreen(n);
    drawMenu(n);
    std::string menuKey;
    for (;;) {
      menuKey = upperCase(readKeyNow(n));
      if (!menuKey.empty()) break;
      refreshWhileWaiting(n);
    }
    // An extended key is taken by its scan code's byte.
    if (menuKey.size() == 2) menuKey = menuKey.substr(1);
    const MenuCommand* command = menuCommandOf(menuKey[0]);
    if (command == nullptr) {
      beep(n);
    } else if (command->run == nullptr) {
      locate(n, 23, 1);
      n.platform.console.flush();
      return;
    } else {
      command->run(n);
    }
  }
}

}  // namespace noctaris
