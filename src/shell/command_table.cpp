#include "shell/command_table.h"

#include <algorithm>
#include <string>

#include "catalog/catalog_change.h"
#include "catalog/catalog_search.h"
#include "goto/goto.h"
#include "obslog/observing_log.h"
#include "place_entry/manual_entry.h"
#include "place_entry/where_am_i.h"
#include "site/options_dialog.h"
#include "site/time_setting.h"
#include "site/zone_warning.h"
#include "solar_menu/solar_system.h"
#include "tonight/tonight.h"
#include "view/sky_chart.h"

namespace noctaris {
namespace {

// The result prompt of a search reaches the telescope and the log through these.
constexpr ResultPromptCommands RESULT_PROMPT_COMMANDS{gotoCurrentObject, enterObservingNotes};

void findSingleObject(Noctaris& n) {
  searchCatalog(n, true, RESULT_PROMPT_COMMANDS);
}

void findMultipleObjects(Noctaris& n) {
  searchCatalog(n, false, RESULT_PROMPT_COMMANDS);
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

const MenuCommand COMMANDS[] = {
    {'F', "F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG", findSingleObject},
    {'M', nullptr, findMultipleObjects},
    {'P', "P   - FIND PLANETS, SUN, MOON", selectSolarSystemBody},
    {'G', "G   - MAKE TELESCOPE GOTO CURRENT OBJECT", gotoCurrentObject},
    {'O', "O   - OPEN OBSERVING LOG", enterObservingNotes},
    {'L', "L   - CHANGE LOCATION, SCOPE, OR OTHER OPTIONS", optionsThenZoneCheck},
    {'S', "S   - SPECIFY R.A. & DEC OF AN OBJECT TO TRACK", specifyObject},
    {'A', "A,C - ADD CURRENT OBJECT TO CATALOG, OR CHANGE CATALOG", addToCatalog},
    {'C', nullptr, changeCatalog},
    {'H', "H   - RE-LOAD DATA FROM ", reloadThenZoneCheck, ShownWhen::Always, true},
    {'T', "T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)", setTime, ShownWhen::RealTime},
    {'D', nullptr, setDate, ShownWhen::RealTime},
    {'R', "R   - RETURN TO REAL-TIME OBJECT POSITIONS", returnToRealTime, ShownWhen::FixedTime},
    {'W', "W   - WHERE AM I IN THE SKY? (ALT-AZ TO RA-DEC)", whereAmI},
    {'X', "X   - EXIT PROGRAM", nullptr},
    {TONIGHT_KEY, TONIGHT_MENU_LINE, showTonight},  // row 25, the one the menu left free
    {SKY_CHART_KEY, nullptr, showSkyChart},
};

}  // namespace

std::span<const MenuCommand> menuCommands() {
  return COMMANDS;
}

const MenuCommand* menuCommandOf(char key) {
  const auto* found = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                   [key](const MenuCommand& c) { return c.key == key; });
  return found == std::end(COMMANDS) ? nullptr : found;
}

std::string commandListText() {
  std::string text;
  for (const MenuCommand& c : COMMANDS) {
    const char* when = c.namesHomeFile                       ? "home-file"
                       : c.shownWhen == ShownWhen::RealTime  ? "real-time"
                       : c.shownWhen == ShownWhen::FixedTime ? "fixed-time"
                                                             : "always";
    const std::string line = c.menuLine ? std::string(MENU_INDENT, ' ') + c.menuLine : "";
    text += std::string(1, c.key) + "\t" + line + "\t" + when + "\n";
  }
  return text;
}

}  // namespace noctaris
