// One golden screen for each command's main screens, from start-up with a fixed clock and
// site, the whole 25 rows compared (tests/golden/; NOCTARIS_UPDATE_GOLDEN=1 rewrites them).
// The main menu itself, in real and in fixed time, is held by the replay's transcripts
// (menu_exit, goto_no_scope, time_and_date), with its colours and cursor.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "base/constants.h"
#include "catalog/catalog_change.h"
#include "catalog/catalog_search.h"
#include "goto/goto.h"
#include "obslog/observing_log.h"
#include "place_entry/manual_entry.h"
#include "place_entry/where_am_i.h"
#include "shell/main_menu.h"
#include "site/home_file.h"
#include "site/options_dialog.h"
#include "site/time_setting.h"
#include "solar_menu/solar_system.h"
#include "support/fake_platform.h"
#include "support/golden_screen.h"
#include "support/result_commands.h"

namespace noctaris {
namespace {

using testing::matchesGoldenScreen;
using testing::TestRig;

const std::string& fullCatalog() {
  static const std::string bytes = [] {
    std::ifstream in(std::string(NOCTARIS_DATA) + "/FULL.CAT", std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
  }();
  return bytes;
}

// The home file of siteAtSidereal12's site (40 N, 100 27.79' W, 0 hours behind GMT) on a
// black screen, with the scope type and port given.
std::string homeFile(int scopeType, int port) {
  TestRig rig;
  testing::siteAtSidereal12(rig);
  ObserverSite& site = rig.n.observerSite;
  site.longitudeRadians = static_cast<float>((100 + 27.79 / 60) / double(DEG_PER_RAD));
  rig.n.settings.backgroundColor = 0;
  rig.n.settings.scopeType = static_cast<int16_t>(scopeType);
  rig.n.settings.comPort = static_cast<int16_t>(port);
  return homeFileLine(rig.n);
}

using Step = std::function<void(TestRig&)>;

Step run(void (*command)(Noctaris&)) {
  return [command](TestRig& rig) { command(rig.n); };
}
// Keys typed only when the step comes, so that no earlier command reads them (a search
// stops at any key).
Step typed(const std::string& keys) {
  return [keys](TestRig& rig) { rig.keys.type(keys); };
}
void findSingleCommand(Noctaris& n) {
  searchCatalog(n, true, testing::RESULT_COMMANDS);
}
void findMultipleCommand(Noctaris& n) {
  searchCatalog(n, false, testing::RESULT_COMMANDS);
}
const Step findSingle = run(findSingleCommand);
const Step findMultiple = run(findMultipleCommand);
const Step menu = run(mainMenu);

struct Screen {
  const char* name;
  std::string keys;         // typed from the start; Enter is \r
  std::vector<Step> steps;  // the commands run after start-up; none: the main menu
  std::function<void(TestRig&)> setup = [](TestRig& rig) {
    rig.files.files["NX.HOM"] = homeFile(0, 0);
  };
  // The screen as it stands during the first message pause, not at the last key wait.
  bool duringPause = false;
};

// The keys of "M" over FULL.CAT for names beginning with M, no altitude, no magnitude.
const std::string M_SEARCH = "M\rN\rN\r";

std::vector<Screen> screens() {
  auto withScope = [](int type, int port) {
    return [=](TestRig& rig) { rig.files.files["NX.HOM"] = homeFile(type, port); };
  };
  return {
      {"first_run_dialog", "", {menu}, [](TestRig&) {}},
      // A refused 1e40 then 51, hours 13 then 0: only the accepted answers show, and the
      // save question blanks the port question under it.
      {"options_save_question", "N\r\r1e40\r51\r\r\r\r13\r0\r\r1\r", {run(optionsDialog)}},
      {"options_new_name", "N\r\r51\r\r\r\r\r\r\rY\rN\r", {run(optionsDialog)}},
      {"options_load_other", "Y\r", {run(optionsDialog)}},
      {"options_unreadable_home_file",
       "Y\rMISSING.HOM\r",
       {run(optionsDialog)},
       [](TestRig& rig) { rig.files.files["NX.HOM"] = homeFile(0, 0); },
       true},
      {"options_unsaved_home_file",
       "N\r\r51\r\r\r\r\r\r\rY\rY\r",
       {run(optionsDialog)},
       [](TestRig& rig) {
         rig.files.files["NX.HOM"] = homeFile(0, 0);
         rig.files.failReplace = true;
       },
       true},
      // The restarted dialog after a failed load: nothing of the load is left.
      {"options_restarted_after_failed_load", "Y\rMISSING.HOM\r", {run(optionsDialog)}},
      // 40 0' and -118 0' typed, saved and read back: whole degrees and 0.0 minutes.
      {"options_site_saved_as_whole_degrees",
       "N\r\r40\r0\r-118\r0\r\r\r\rY\rY\rN\r\r\r\r",
       {run(optionsDialog), run(reloadHomeFile), run(optionsDialog)}},
      {"find_found", "FM31\r", {menu}},
      {"find_not_found", "XYZZY\r", {findSingle}},
      {"find_unable_to_open_catalog",
       "",
       {findSingle},
       [](TestRig& rig) {
         rig.files.files["NX.HOM"] = homeFile(0, 0);
         rig.files.files.erase("FULL.CAT");
       }},
      {"multiple_result_prompt", M_SEARCH, {findMultiple}},
      {"multiple_after_next", M_SEARCH, {findMultiple}},  // four "N" pressed, see below
      {"planets_menu", "", {run(selectSolarSystemBody)}},
      {"planet_mars", "P4\r", {menu}},
      {"specify_object_questions", "12\r30\r-12\r24\rTEST\r", {run(specifyObject)}},
      {"specify_object_result", "S12\r30\r-12\r24\rTEST\r2000\r", {menu}},
      {"where_am_i_questions", "45\r30\r180\r", {run(whereAmI)}},
      {"where_am_i_result", "W45\r30\r180\r15\r", {menu}},
      {"set_time", "21\r5\r", {run(setTime)}},
      // A refused hour: the reason on the row below, the question asked again.
      {"set_time_hour_refused", "25\r", {run(setTime)}},
      {"set_date", "2024\r6\r15\r", {run(setDate)}},
      {"goto_refused", "", {run(gotoCurrentObject)}},
      {"goto_solar_filter",
       "0\r",
       {run(selectSolarSystemBody), run(gotoCurrentObject)},
       [=](TestRig& rig) {
         withScope(2, 1)(rig);
         rig.clock.set("01-01-2000", "19:00:00");  // the Sun is up
       }},
      {"goto_sent", "M87\r", {findSingle, run(gotoCurrentObject)}, withScope(1, 1)},
      {"goto_unable_to_open_port",
       "M87\r",
       {findSingle, run(gotoCurrentObject)},
       [=](TestRig& rig) {
         withScope(2, 1)(rig);
         rig.serial.failOpen = true;
       }},
      {"observing_notes", "M87\r", {findSingle, typed("CLEAR SKY\r"), run(enterObservingNotes)}},
      {"observing_notes_without_object", "", {run(enterObservingNotes)}},
      {"change_catalog", "", {run(changeCatalog)}},
      // A catalogue chosen by its path: the panel shows the file's name, and a name longer
      // than its field cut with "~", never into the epoch's field.
      {"catalog_path_in_panel",
       "C/home/me/obs/tonight.cat\r",
       {menu},
       [](TestRig& rig) {
         rig.files.files["NX.HOM"] = homeFile(0, 0);
         rig.files.files["/home/me/obs/tonight.cat"] = fullCatalog();
         rig.n.settings.catalogEpoch = 2000;
       }},
      {"catalog_long_name_in_panel",
       "C/home/me/obs/messier-and-caldwell.cat\r",
       {menu},
       [](TestRig& rig) {
         rig.files.files["NX.HOM"] = homeFile(0, 0);
         rig.files.files["/home/me/obs/messier-and-caldwell.cat"] = fullCatalog();
         rig.n.settings.catalogEpoch = 2000;
       }},
  };
}

TEST(WholeScreen, EachScreenMatchesItsGoldenScreen) {
  for (const Screen& s : screens()) {
    TestRig rig;
    rig.files.files["FULL.CAT"] = fullCatalog();
    s.setup(rig);
    rig.keys.type(s.keys);
    std::optional<ScreenBuffer> paused;
    if (s.duringPause) {
      rig.clock.whileSleeping = [&] {
        if (!paused) paused = rig.screen;
      };
    }
    if (std::string(s.name) == "multiple_after_next") {
      // Each "N" waits for the result prompt: the search polls the keyboard between lines,
      // and a key there would stop it.
      for (int i = 0; i < 4; ++i) rig.keys.press("N", 2);
    }
    try {
      startUp(rig.n);
      for (const Step& step : s.steps) step(rig);
    } catch (const testing::ScriptExhausted&) {
      // The screen waits for the next key.
    }
    if (s.duringPause) {
      ASSERT_TRUE(paused.has_value()) << s.name;
      EXPECT_TRUE(matchesGoldenScreen(*paused, s.name)) << s.name;
    } else {
      EXPECT_TRUE(matchesGoldenScreen(rig.screen, s.name)) << s.name;
    }
  }
}

}  // namespace
}  // namespace noctaris
