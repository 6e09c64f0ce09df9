// Refused answers say why, Esc leaves a dialog, and the panel's clock runs under a question:
// each over the real dialogs on the fake platform.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalog/catalog_change.h"
#include "catalog/catalog_search.h"
#include "obslog/observing_log.h"
#include "place_entry/manual_entry.h"
#include "place_entry/where_am_i.h"
#include "screen/screen_refresh.h"
#include "site/home_file.h"
#include "site/options_dialog.h"
#include "site/time_setting.h"
#include "sky/position.h"
#include "solar_menu/solar_system.h"
#include "support/fake_platform.h"
#include "support/result_commands.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

using testing::TestRig;

void findMultiple(Noctaris& n) {
  searchCatalog(n, false, testing::RESULT_COMMANDS);
}
void findSingle(Noctaris& n) {
  searchCatalog(n, true, testing::RESULT_COMMANDS);
}
// "A" with a typed object, so that it asks for the names and the magnitude.
void addTypedObject(Noctaris& n) {
  n.currentObject.kind = ObjectKind::Typed;
  n.currentObject.name1 = "MYSTAR";
  addToCatalog(n);
}

const char* const CATALOG_LINE =
    "M31     NGC224  ANDROMED 00 42.7 +41 16  3.4 GALAXY";  // one line is enough to open

struct Refused {
  const char* dialog;
  void (*run)(Noctaris&);
  std::vector<const char*> before;  // the answers up to the question
  int row;                          // the question's row; the reason is on the next
  const char* answer;
  const char* reason;
  const char* accepted;  // a next answer the question takes
};

// Question, answer and reason: the answer is refused with a beep, the reason shows on the row
// below the question from column 10, the question is asked again in place, and the reason is
// gone once the next answer is entered.
TEST(Refusals, EachRefusedAnswerSaysWhyUntilTheNextAnswer) {
  const Refused cases[] = {
      {"T", setTime, {}, 15, "25", "HOURS ARE 0 TO 23", "7"},
      {"T", setTime, {}, 15, "abc", "A NUMBER, PLEASE", "7abc"},
      {"T", setTime, {"7"}, 17, "75", "MINUTES ARE 0 TO 59", "5"},
      {"D", setDate, {}, 15, "1979", "YEARS ARE 1980 TO 2199", "2027"},
      {"D", setDate, {"2027"}, 17, "13", "MONTHS ARE 1 TO 12", "2"},
      {"D", setDate, {"2027", "2"}, 19, "31", "THERE IS NO 31 FEBRUARY 2027", "28"},
      {"D", setDate, {"2027", "2"}, 19, "29", "THERE IS NO 29 FEBRUARY 2027", "28"},
      {"D", setDate, {"2024", "2"}, 19, "30", "THERE IS NO 30 FEBRUARY 2024", "29"},
      {"D", setDate, {"2100", "2"}, 19, "29", "THERE IS NO 29 FEBRUARY 2100", "28"},
      {"D", setDate, {"2027", "4"}, 19, "31", "THERE IS NO 31 APRIL 2027", "30"},
      {"D", setDate, {"2027", "1"}, 19, "32", "DAYS ARE 1 TO 31", "31"},
      {"D", setDate, {"2027", "1"}, 19, "x", "A NUMBER, PLEASE", "1"},
      {"L", optionsDialog, {"N", ""}, 15, "95", "LATITUDE IS -89 TO 89", "40"},
      {"L", optionsDialog, {"N", ""}, 15, "-90", "LATITUDE IS -89 TO 89", "-89"},
      {"L", optionsDialog, {"N", ""}, 15, "abc", "A NUMBER, PLEASE", "40"},
      {"L", optionsDialog, {"N", "", ""}, 16, "60", "MINUTES ARE 0 TO BELOW 60", "59.9"},
      // Fractional degrees and minutes that reach the pole: a home file could not keep them.
      {"L", optionsDialog, {"N", "", "89.5"}, 16, "40", "LATITUDE IS BELOW 90 DEGREES", "29"},
      {"L", optionsDialog, {"N", "", "-89.9"}, 16, "6", "LATITUDE IS BELOW 90 DEGREES", "5.9"},
      {"L", optionsDialog, {"N", "", "", ""}, 17, "181", "LONGITUDE IS -180 TO 180", "180"},
      {"L", optionsDialog, {"N", "", "", "", "", ""}, 19, "13", "HOURS ARE -14 TO 12", "-14"},
      {"L", optionsDialog, {"N", "", "", "", "", "", "", ""}, 24, "abc", "A NUMBER, PLEASE", "2"},
      {"L", optionsDialog, {"N", "", "", "", "", "", "", ""}, 24, "Y", "A NUMBER, PLEASE", "2"},
      {"L", optionsDialog, {"N", "", "", "", "", "", "", ""}, 24, "0", "PORT IS 1 TO 4", "1"},
      {"L", optionsDialog, {"N", "", "", "", "", "", "", ""}, 24, "7", "PORT IS 1 TO 4", "4"},
      {"L", optionsDialog, {"N", "", "", "", "", "", "", ""}, 24, "-1", "PORT IS 1 TO 4", ""},
      {"M", findMultiple, {"M", "Y"}, 19, "abc", "A NUMBER, PLEASE", "10"},
      {"M", findMultiple, {"M", "Y"}, 19, "90", "ALTITUDE IS 0 TO 89", "89"},
      {"S", specifyObject, {}, 14, "24", "HOURS ARE 0 TO 23", "23"},
      {"S", specifyObject, {"5"}, 16, "60", "MINUTES ARE 0 TO BELOW 60", "0"},
      {"S", specifyObject, {"5", "0"}, 18, "90", "DECLINATION IS -89 TO 89", "-0"},
      {"S", specifyObject, {"5", "0", "1"}, 20, "-1", "MINUTES ARE 0 TO BELOW 60", "0"},
      {"S",
       specifyObject,
       {"5", "0", "1", "0", "X"},
       24,
       "1800",
       "THE EPOCH IS 1900 TO 2200",
       "2000"},
      {"A", addTypedObject, {"y", "", ""}, 21, "1e20", "MAGNITUDE IS -30 TO 100", "4.5"},
      {"A", addTypedObject, {"y", "", ""}, 21, "-31", "MAGNITUDE IS -30 TO 100", "-30"},
      {"W", whereAmI, {}, 14, "91", "ELEVATION IS 0 TO 90", "90"},
      {"W", whereAmI, {"90"}, 16, "5", "90 DEGREES IS THE ZENITH", "0"},
      {"W", whereAmI, {"10", "0"}, 18, "360", "AZIMUTH IS 0 TO 359", "359"},
      {"W", whereAmI, {"10", "0", "0"}, 20, "60", "MINUTES ARE 0 TO BELOW 60", "59"},
  };
  for (const Refused& c : cases) {
    const std::string what = std::string(c.dialog) + " " + c.answer;
    for (bool answeredAgain : {false, true}) {
      TestRig rig;
      rig.files.files["FULL.CAT"] = std::string(CATALOG_LINE) + "\r\n";
      for (const char* line : c.before) rig.keys.typeLine(line);
      rig.keys.typeLine(c.answer);
      if (answeredAgain) rig.keys.typeLine(c.accepted);
      try {
        c.run(rig.n);
      } catch (const testing::ScriptExhausted&) {
        // The dialog waits for the next answer.
      }
      EXPECT_EQ(rig.screen.beeps(), 1) << what;
      if (!answeredAgain) {
        EXPECT_EQ(rig.at(c.row + 1, 1), std::string(9, ' ') + c.reason) << what;
        // Asked again in place: the refused answer is gone, the cursor after the prompt.
        EXPECT_EQ(rig.screen.cursorRow(), c.row) << what;
        EXPECT_EQ(rig.at(c.row, 10).find(std::string("? ") + c.answer), std::string::npos) << what;
      } else {
        EXPECT_EQ(rig.at(c.row + 1, 1).find(c.reason), std::string::npos) << what;
      }
    }
  }
}

// Esc on an empty answer of each dialog's first or a later question: back to the menu, the
// state as it was, nothing written.
struct Left {
  const char* dialog;
  void (*run)(Noctaris&);
  std::vector<const char*> before;  // answered before the Esc
};

TEST(LeavingWithEsc, EachDialogChangesNothing) {
  const Left cases[] = {
      {"L first", optionsDialog, {}},
      {"L load", optionsDialog, {"Y"}},
      {"L site", optionsDialog, {"N", "1", "10", "30", "5"}},
      {"L save", optionsDialog, {"N", "2", "10", "", "", "", "", "", ""}},
      {"L save as", optionsDialog, {"N", "2", "", "", "", "", "", "", "", "Y"}},
      {"T", setTime, {"7"}},
      {"D", setDate, {"2027", "3"}},
      {"S", specifyObject, {"5", "10", "20", "0", "VEGA"}},
      {"W", whereAmI, {"10", "0"}},
      {"C", changeCatalog, {}},
      {"A", addToCatalog, {"Y"}},
      {"F", findSingle, {}},
      {"M", findMultiple, {"M", "Y"}},
      {"P", selectSolarSystemBody, {}},
  };
  const std::string home =
      " .6981317     1.753404      0             4             0             0"
      "             0 \r\n";
  for (const Left& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = home;
    rig.files.files["FULL.CAT"] = std::string(CATALOG_LINE) + "\r\n";
    ASSERT_TRUE(loadHomeFile(rig.n));
    drawScreen(rig.n);  // the clock read, as the menu has it
    // A typed object to keep: "A" asks of it, "S" and "W" would replace it.
    rig.n.currentObject.kind = ObjectKind::Typed;
    rig.n.currentObject.name1 = "KEEP";
    const Noctaris& n = rig.n;
    const ObserverSite site = n.observerSite;
    const Settings settings = n.settings;
    const SkyClock clock = n.skyClock;
    const CurrentObject object = n.currentObject;
    const auto files = rig.files.files;
    for (const char* line : c.before) rig.keys.typeLine(line);
    rig.keys.type("x\x1B");  // Esc on typed text clears it ...
    rig.keys.type("\x1B");   // ... and on the empty answer leaves
    c.run(rig.n);
    EXPECT_TRUE(rig.keys.empty()) << c.dialog;
    EXPECT_EQ(rig.files.files, files) << c.dialog;
    EXPECT_EQ(n.observerSite.latitudeRadians, site.latitudeRadians) << c.dialog;
    EXPECT_EQ(n.observerSite.longitudeRadians, site.longitudeRadians) << c.dialog;
    EXPECT_EQ(latitudeOf(n.observerSite).degrees, latitudeOf(site).degrees) << c.dialog;
    EXPECT_EQ(latitudeOf(n.observerSite).minutes, latitudeOf(site).minutes) << c.dialog;
    EXPECT_EQ(longitudeOf(n.observerSite).degrees, longitudeOf(site).degrees) << c.dialog;
    EXPECT_EQ(n.observerSite.hoursBehindGmt, site.hoursBehindGmt) << c.dialog;
    EXPECT_EQ(n.settings.homeFileName, settings.homeFileName) << c.dialog;
    EXPECT_EQ(n.settings.catalogName, settings.catalogName) << c.dialog;
    EXPECT_EQ(n.settings.backgroundColor, settings.backgroundColor) << c.dialog;
    EXPECT_EQ(n.settings.catalogEpoch, settings.catalogEpoch) << c.dialog;
    EXPECT_EQ(n.skyClock.realTime, clock.realTime) << c.dialog;
    EXPECT_EQ(n.skyClock.timeText, clock.timeText) << c.dialog;
    EXPECT_EQ(n.skyClock.dateText, clock.dateText) << c.dialog;
    EXPECT_EQ(n.currentObject.kind, object.kind) << c.dialog;
    EXPECT_EQ(n.currentObject.name1, object.name1) << c.dialog;
    EXPECT_EQ(n.currentObject.name2, object.name2) << c.dialog;
    EXPECT_EQ(n.escapeLeaves, false) << c.dialog;  // outside a dialog, Esc only clears
  }
}

// "O" ends the notes on Esc as on a blank line: what was typed is kept in the log.
TEST(LeavingWithEsc, EndsTheObservingNotesAsABlankLine) {
  TestRig rig;
  rig.n.currentObject.kind = ObjectKind::Typed;
  rig.n.currentObject.name1 = "VEGA";
  rig.n.logHeaderWritten = true;
  rig.n.lastLoggedName = "VEGA";
  rig.keys.typeLine("CLEAR SKY");
  rig.keys.type("half\x1B\x1B");
  enterObservingNotes(rig.n);
  EXPECT_TRUE(rig.keys.empty());
  EXPECT_EQ(rig.files.files.at("NXLOG.TXT"), "CLEAR SKY\r\n\r\n");
}

// Outside a dialog that leaves, Esc on an empty answer does nothing: the question waits.
TEST(LeavingWithEsc, AQuestionOutsideADialogKeepsWaiting) {
  TestRig rig;
  rig.keys.type("\x1B");
  rig.keys.typeLine("7");
  EXPECT_EQ(promptLine(rig.n, "Q"), "7");
}

// While a question waits, the panel's clock rows and the object's altitude follow the
// clock each second; the cursor, the typed answer and the question's colours stay.
TEST(ClockUnderAQuestion, RunsOnceASecondWithoutTouchingTheAnswer) {
  TestRig rig;
  rig.n.whileQuestionWaits = refreshClockUnderQuestion;
  rig.n.observerSite.latitudeRadians = 0.6981317f;
  rig.n.observerSite.longitudeRadians = 1.753404f;
  rig.n.currentObject.kind = ObjectKind::Typed;
  rig.n.currentObject.position = skyPositionOf(12, 20);
  drawScreen(rig.n);
  const std::string altitudeBefore = rig.at(11, 32);
  ASSERT_EQ(rig.at(5, 59), "TIME = 12:00:00");
  rig.n.platform.console.setColors(14, 0, 4);  // a question on black, as the options dialog
  rig.n.questionBackground = 0;
  const std::string siderealBefore = rig.at(6, 32);
  rig.keys.type("12");
  // Enter after ten minutes of waits with nothing typed (each ends as the second changes).
  rig.keys.press("\r", 601);
  locate(rig.n, 20, 10);
  const std::string line = promptLine(rig.n, "ENTER IT", true, false);
  EXPECT_EQ(line, "12");
  EXPECT_EQ(rig.at(5, 59), "TIME = 12:10:00");
  EXPECT_EQ(rig.at(6, 59), "GMT  = 12:10:00");
  EXPECT_EQ(rig.at(5, 32, 17), "DATE = 01-01-2000");
  EXPECT_NE(rig.at(6, 32), siderealBefore);
  EXPECT_NE(rig.at(11, 32), altitudeBefore);
  EXPECT_EQ(rig.at(20, 10), "ENTER IT? 12");
  EXPECT_EQ(rig.screen.cursorRow(), 20);
  EXPECT_EQ(rig.screen.cursorColumn(), 22);
  // The panel in the colours it was drawn with, the answer in the question's.
  EXPECT_EQ(rig.screen.cell(5, 66).background, 4);
  EXPECT_EQ(rig.screen.cell(20, 21).background, 0);
  EXPECT_EQ(rig.screen.background(), 0);
}

}  // namespace
}  // namespace noctaris
