#include "shell/main_menu.h"

#include <string>

#include "catalog/installed_catalog.h"
#include "screen/screen_refresh.h"
#include "shell/command_table.h"
#include "shell/menu_layout.h"
#include "site/horizon_file.h"
#include "site/options_dialog.h"
#include "site/zone_warning.h"
#include "ui/menu_notice.h"
#include "ui/prompt.h"

namespace noctaris {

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
    drawMenu(n, menuCommands());
    drawMenuNotice(n);
    std::string menuKey;
    for (;;) {
      menuKey = upperCase(readKeyNow(n));
      if (!menuKey.empty()) break;
      expireMenuNotice(n);
      refreshWhileWaiting(n);
    }
    // The key acts; the screen drawn after it holds no notice.
    dropMenuNotice(n);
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
