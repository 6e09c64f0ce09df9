/*
 * Binds the keys of the main menu to functions from the other modules and answers every question
 * about them from one constant array. Functions that need more than the program state get a small
 * wrapper here, so that each row can hold the same kind of pointer. The catalogue screens receive
 * the GO-TO, log and tonight functions through two constant structs filled here. Lookup by key,
 * the full list and the --list-commands text all read the same rows.
 */
#include "shell/command_table.h"

#include <algorithm>
#include <string>

#include "catalog/best_screen.h"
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

// The best-tonight list reaches the telescope and the tonight page through these.
constexpr BestCommands BEST_COMMANDS{gotoCurrentObject, showTonight};

// The wrapper supplies the second argument, which a row's run pointer has no room for.
void bestTonight(Noctaris& n) {
  showBestTonight(n, BEST_COMMANDS);
}

// F and M are one search; the flag true asks for a single object, false for several.
void findSingleObject(Noctaris& n) {
  searchCatalog(n, true, RESULT_PROMPT_COMMANDS);
}

void findMultipleObjects(Noctaris& n) {
  searchCatalog(n, false, RESULT_PROMPT_COMMANDS);
}

// "L" and "H" may bring a site whose hours behind GMT the clock's zone does not share; "L"
// left with Esc changed nothing and warns of nothing.
void optionsThenZoneCheck(Noctaris& n) {
  if (optionsDialogToItsEnd(n)) warnOfClockZone(n);
}

// The check comes second so that it sees the settings just reloaded. Unlike L, H runs it every
// time.
void reloadThenZoneCheck(Noctaris& n) {
  reloadHomeFile(n);
  warnOfClockZone(n);
}

constexpr auto REAL_TIME = ShownWhen::RealTime;
constexpr auto FIXED_TIME = ShownWhen::FixedTime;

// Order matters: a row with a null menu line is named by the line above it, as M is by "F,M", so
// such pairs must stay together. Keys must differ, since the lookup stops at the first match. T
// and D show in real time and R in fixed time, so R takes their place. X has no function, and
// whoever runs a row must test for that first.
const MenuCommand COMMANDS[] = {
    {'F', "F,M - FIND SINGLE OR MULTIPLE OBJECTS IN CATALOG", findSingleObject, "find one object"},
    {'M', nullptr, findMultipleObjects, "find several, with altitude and magnitude limits"},
    {'P', "P   - FIND PLANETS, SUN, MOON", selectSolarSystemBody, "Sun, Moon, planets"},
    {'G', "G   - MAKE TELESCOPE GOTO CURRENT OBJECT", gotoCurrentObject, "telescope GO-TO"},
    {'O', "O   - OPEN OBSERVING LOG", enterObservingNotes, "observing notes"},
    {'L', "L   - CHANGE LOCATION, SCOPE, OR OTHER OPTIONS", optionsThenZoneCheck,
     "site and settings"},
    {'S', "S   - SPECIFY R.A. & DEC OF AN OBJECT TO TRACK", specifyObject, "type R.A. and Dec."},
    {'A', "A,C - ADD CURRENT OBJECT TO CATALOG, OR CHANGE CATALOG", addToCatalog,
     "add to catalogue"},
    {'C', nullptr, changeCatalog, "change catalogue"},
    {'H', "H   - RE-LOAD DATA FROM ", reloadThenZoneCheck, "reload the home file",
     ShownWhen::Always, true},
    {'T', "T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)", setTime, "set the time", REAL_TIME},
    {'D', nullptr, setDate, "set the date", REAL_TIME},
    {'R', "R   - RETURN TO REAL-TIME OBJECT POSITIONS", returnToRealTime, "back to real time",
     FIXED_TIME},
    {'W', "W   - WHERE AM I IN THE SKY? (ALT-AZ TO RA-DEC)", whereAmI, "alt/az to R.A./Dec."},
    {'X', "X   - EXIT PROGRAM", nullptr, "exit"},
    {TONIGHT_KEY, TONIGHT_MENU_LINE, showTonight,
     "tonight: rise, transit and set, twilight, the Moon, an altitude chart", ShownWhen::Always,
     false, "N - TONIGHT"},
    {BEST_KEY, BEST_MENU_LINE, bestTonight,
     "best tonight: the night's plan from the whole catalogue, with filters", ShownWhen::Always,
     false, "B - BEST TONIGHT"},
    {SKY_CHART_KEY, SKY_CHART_MENU_LINE, showSkyChart,
     "sky chart: the object, the planets and the telescope among the stars", ShownWhen::Always,
     false, SKY_CHART_MENU_ENTRY},
};

}  // namespace

std::span<const MenuCommand> menuCommands() {
  return COMMANDS;
}

// The match is exact, so a lower-case key must be raised by the caller. nullptr means no such key,
// while X gives a row whose run is null.
const MenuCommand* menuCommandOf(char key) {
  const auto* found = std::find_if(std::begin(COMMANDS), std::end(COMMANDS),
                                   [key](const MenuCommand& c) { return c.key == key; });
  return found == std::end(COMMANDS) ? nullptr : found;
}

std::string commandListText() {
  std::string text;
  for (const MenuCommand& c : COMMANDS) {
    // The home file is tested first, because the H row is also marked Always and would otherwise
    // read "always".
    const char* when = c.namesHomeFile                       ? "home-file"
                       : c.shownWhen == ShownWhen::RealTime  ? "real-time"
                       : c.shownWhen == ShownWhen::FixedTime ? "fixed-time"
                                                             : "always";
    // A row without a menu line gets an empty field with no indent, but both tabs remain: M gives
    // "M", tab, tab, "always".
    const std::string line = c.menuLine ? std::string(MENU_INDENT, ' ') + c.menuLine : "";
    text += std::string(1, c.key) + "\t" + line + "\t" + when + "\n";
  }
  return text;
}

}  // namespace noctaris
