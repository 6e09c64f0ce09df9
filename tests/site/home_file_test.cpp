#include "site/home_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "base/constants.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "shell/main_menu.h"
#include "site/options_dialog.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// The saved example: 37 52' N, 122 15' W, 8 hours behind GMT, red, scope 1 on COM1.
const char* const EXAMPLE_LINE =
    " .660898       2.133665      8             4             1             1             0 "
    "\r\n";

std::string fixture(const std::string& name) {
  std::ifstream in(std::string(NOCTARIS_FIXTURES) + "/home/" + name, std::ios::binary);
  EXPECT_TRUE(in) << name;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void answer(TestRig& rig, std::initializer_list<const char*> lines) {
  for (const char* line : lines) rig.keys.typeLine(line);
}

TEST(HomeFile, WritesSevenValuesInZonesOf14ColumnsWithCrLf) {
  TestRig rig;
  Noctaris& n = rig.n;
  n.observerSite.latitudeRadians = 0.660898f;
  n.observerSite.longitudeRadians = 2.133665f;
  n.observerSite.hoursBehindGmt = 8;
  n.settings.backgroundColor = 4;
  n.settings.scopeType = 1;
  n.settings.comPort = 1;
  n.settings.spareValue = 0;
  const std::string line = homeFileLine(n);
  EXPECT_EQ(line, EXAMPLE_LINE);
  // Values begin at columns 1, 15, 29, 43, 57, 71 and 85.
  for (size_t column : {1, 15, 29, 43, 57, 71, 85}) {
    EXPECT_EQ(line[column - 1], ' ') << column;
    EXPECT_NE(line[column], ' ') << column;
  }

  // A value that fills its zone exactly gets a whole zone of blanks after it.
  n.observerSite.latitudeRadians = -1.234568e+07f;
  EXPECT_EQ(homeFileLine(n).substr(0, 37), "-1.234568E+07 " + std::string(14, ' ') + " 2.133665");
}

TEST(HomeFile, ReadsTheSameValuesWhateverTheLayout) {
  for (const std::string name : {"lines.HOM", "commas.HOM", "exponent.HOM"}) {
    TestRig rig;
    rig.files.files["NX.HOM"] = fixture(name);
    reloadHomeFile(rig.n);
    const ObserverSite& site = rig.n.observerSite;
    EXPECT_FLOAT_EQ(site.latitudeRadians, 0.660898f) << name;
    EXPECT_FLOAT_EQ(site.longitudeRadians, 2.133665f) << name;
    EXPECT_EQ(site.hoursBehindGmt, 8) << name;
    EXPECT_EQ(rig.n.settings.backgroundColor, 4) << name;
    EXPECT_EQ(rig.n.settings.scopeType, 1) << name;
    EXPECT_EQ(rig.n.settings.comPort, 1) << name;
    EXPECT_EQ(rig.n.settings.spareValue, 0) << name;
    EXPECT_EQ(latitudeOf(site).degrees, 37) << name;
    EXPECT_NEAR(latitudeOf(site).minutes, 51.9997, 1e-3) << name;
    EXPECT_EQ(longitudeOf(site).degrees, 122) << name;
    EXPECT_NEAR(longitudeOf(site).minutes, 15, 1e-3) << name;
    EXPECT_TRUE(rig.keys.empty());  // no dialog
  }
}

TEST(HomeFile, BackgroundOtherThanZeroIsRedAndScopeAndPortRoundHalfToEven) {
  TestRig rig;
  rig.files.files["NX.HOM"] = "0 0 0 1 2.5 3.5 7.25\r\n";
  reloadHomeFile(rig.n);
  EXPECT_EQ(rig.n.settings.backgroundColor, 4);
  EXPECT_EQ(rig.n.settings.scopeType, 2);
  EXPECT_EQ(rig.n.settings.comPort, 4);
  EXPECT_EQ(rig.n.settings.spareValue, 7.25f);
}

// Night red is 8, a value the program never wrote before: every older file loads as it did.
TEST(HomeFile, BackgroundValuesReadAsBlackRedOrNight) {
  const std::pair<const char*, float> cases[] = {
      {"0", 0}, {"4", 4}, {"1", 4}, {"7", 4}, {"-8", 4}, {"8", 8}, {"8.5", 4}, {"9", 4},
  };
  for (const auto& [stored, read] : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = std::string("0 0 0 ") + stored + " 0 0 0\r\n";
    reloadHomeFile(rig.n);
    EXPECT_EQ(rig.n.settings.backgroundColor, read) << stored;
  }
  // A night home file is written back with 8 in its place.
  TestRig rig;
  rig.n.settings.backgroundColor = 8;
  EXPECT_EQ(homeFileLine(rig.n).substr(42, 14), " 8            ");
}

TEST(HomeFile, OutOfRangeScopeTypeAndPortKeepTheNearest16BitValue) {
  TestRig rig;
  rig.files.files["NX.HOM"] = "0 0 0 0 70000 -1E30 0\r\n";
  reloadHomeFile(rig.n);
  EXPECT_EQ(rig.n.settings.scopeType, 32767);
  EXPECT_EQ(rig.n.settings.comPort, -32768);
  EXPECT_EQ(rig.n.settings.backgroundColor, 0);
  EXPECT_TRUE(rig.keys.empty());
}

// The degrees carry the sign and the minutes are the magnitude's rest, in both
// hemispheres; an angle under a degree keeps its sign in the flag.
TEST(HomeFile, SouthernAndEasternAnglesCarryTheSignOnTheDegrees) {
  struct Case {
    double degrees;
    float wholeDegrees, minutes;
    bool negative;
  };
  const Case cases[] = {
      {-(33 + 52 / 60.0), -33, 52, true},    // Sydney, 33 52' S
      {-(151 + 13 / 60.0), -151, 13, true},  // Sydney, 151 13' E
      {37 + 52 / 60.0, 37, 52, false},       // 37 52' N
      {-(0 + 30 / 60.0), 0, 30, true},       // half a degree south
      {-(0 + 13 / 60.0), 0, 13, true},       // Quito, 0 13' S
      {78 + 30 / 60.0, 78, 30, false},       // Quito, 78 30' W: west is positive
      {0 + 20 / 60.0, 0, 20, false},         // a third of a degree north
  };
  for (const Case& c : cases) {
    const DegreesMinutes a = splitDegrees(static_cast<float>(c.degrees / double(DEG_PER_RAD)));
    EXPECT_EQ(a.degrees, c.wholeDegrees) << c.degrees;
    EXPECT_NEAR(a.minutes, c.minutes, 2e-3) << c.degrees;
    EXPECT_EQ(isNegative(a), c.negative) << c.degrees;
    EXPECT_NEAR(angleOf(a), c.degrees, 1e-5) << c.degrees;
  }
}

// Whole degrees typed in the dialog come back from their radians a hair off the degree. The
// fields keep those minutes as they are (the clock and the dialog use them); only the
// display carries minutes that round to 60.0 into the next degree, whatever the sign.
TEST(HomeFile, MinutesThatWouldShowAs60CarryOnlyOnTheDisplay) {
  struct Case {
    double angle;  // degrees
    float shownDegrees, shownMinutes;
    bool shownNegative;
  };
  const Case cases[] = {
      {40, 40, 0, false},
      {-118, -118, 0, true},
      {-(117 + 59.99 / 60), -118, 0, true},
      {89 + 59.96 / 60, 90, 0, false},
      {37 + 59.94 / 60, 37, 59.9f, false},
      {-(0 + 59.97 / 60), -1, 0, true},
      {63.9993813, 64, 0, false},  // fields 63 59.96'
      {-1.11e-07 * DEG_PER_RAD, 0, 0, true},
  };
  for (const Case& c : cases) {
    const auto radians = static_cast<float>(c.angle / double(DEG_PER_RAD));
    const DegreesMinutes a = splitDegrees(radians);
    // The fields are the angle of the radians, to the float's precision.
    EXPECT_NEAR(angleOf(a), double(DEG_PER_RAD) * radians, 1e-6 * std::fmax(1, std::fabs(c.angle)))
        << c.angle;
    EXPECT_LT(a.minutes, 60) << c.angle;
    const DegreesMinutes shown = shownDegreesMinutes(a);
    EXPECT_EQ(shown.degrees, c.shownDegrees) << c.angle;
    EXPECT_FLOAT_EQ(shown.minutes, c.shownMinutes) << c.angle;
    EXPECT_EQ(shown.negative, c.shownNegative) << c.angle;
  }
}

TEST(HomeFile, ReadingANormalisedSiteWritesTheSameLineBack) {
  TestRig rig;
  const auto latitude = static_cast<float>(40 / double(DEG_PER_RAD));
  const auto longitude = static_cast<float>(-118 / double(DEG_PER_RAD));
  rig.n.observerSite.latitudeRadians = latitude;
  rig.n.observerSite.longitudeRadians = longitude;
  rig.files.files["NX.HOM"] = homeFileLine(rig.n);
  rig.n.observerSite = {};
  ASSERT_TRUE(loadHomeFile(rig.n));
  drawScreen(rig.n);
  EXPECT_EQ(rig.at(3, 32, 27), "LATITUDE  =   40\xF8   0.0'");
  EXPECT_EQ(rig.at(4, 32, 27), "LONGITUDE = -118\xF8   0.0'");
  EXPECT_EQ(homeFileLine(rig.n), rig.files.files["NX.HOM"]);
}

// Each of these leads into the options dialog and never crashes.
TEST(HomeFile, BadFilesLeadIntoTheOptionsDialog) {
  for (const std::string name :
       {"missing", "empty.HOM", "short.HOM", "binary.HOM", "infinite.HOM"}) {
    TestRig rig;
    if (name != "missing") rig.files.files["NX.HOM"] = fixture(name);
    rig.n.observerSite.latitude = 11;
    answer(rig, {"N", "", "", "", "", "", "", "", ""});
    reloadHomeFile(rig.n);
    EXPECT_EQ(rig.at(12, 10), "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ? N") << name;
    EXPECT_TRUE(rig.keys.empty()) << name;
    // The degrees were not derived from a failed read; the dialog kept them.
    EXPECT_EQ(latitudeOf(rig.n.observerSite).degrees, 11) << name;
  }
}

// A home file that is there but fails: the reason before the dialog, nothing loaded from
// it, and its bytes kept as NX.HOM.OLD by the save that replaces it.
TEST(HomeFile, AFileThatFailsIsReportedLoadsNothingAndIsKeptBeforeTheSave) {
  const struct {
    const char* what;
    std::string bytes;
    const char* unreadable;  // the system's reason, when the file cannot be opened
    const char* message;
  } cases[] = {
      {"unreadable", " .5  1  8  4  1  1  0 \r\n", "Permission denied",
       "UNABLE TO READ NX.HOM: Permission denied"},
      {"words", "hello world this is not a home file\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 1 IS NOT A NUMBER"},
      {"nan", " .5  nan  8  4  1  1  0 \r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 2 IS NOT A NUMBER"},
      {"inf", " .5  1  -inf  4  1  1  0 \r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 3 IS NOT A NUMBER"},
      {"too large", " .5  1E39  8  4  1  1  0 \r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 2 IS OUT OF RANGE"},
      {"three of seven", "1 2 3\r\n", nullptr, "NX.HOM IS NOT A HOME FILE: 3 OF 7 NUMBERS"},
      // Values the options dialog would refuse: 114 35.5' of latitude, a longitude past
      // 181 degrees, hours that would put the date days ahead.
      {"latitude 114 degrees", "2 1.2 5 0 0 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 1 (LATITUDE) IS OUT OF RANGE"},
      {"latitude 1e30", "1e30 1.2 5 0 0 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 1 (LATITUDE) IS OUT OF RANGE"},
      {"latitude just past the pole", "-1.5708 0 0 0 0 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 1 (LATITUDE) IS OUT OF RANGE"},
      {"longitude 183 degrees", ".5 -3.2 5 0 0 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 2 (LONGITUDE) IS OUT OF RANGE"},
      {"hours -100", ".5 1 -100 4 1 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 3 (HOURS BEHIND GMT) IS OUT OF RANGE"},
      {"hours 12.5", ".5 1 12.5 4 1 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 3 (HOURS BEHIND GMT) IS OUT OF RANGE"},
      {"hours -14.5", ".5 1 -14.5 4 1 1 0\r\n", nullptr,
       "NX.HOM IS NOT A HOME FILE: ITEM 3 (HOURS BEHIND GMT) IS OUT OF RANGE"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = c.bytes;
    if (c.unreadable != nullptr) rig.files.unreadable["NX.HOM"] = c.unreadable;
    // The first question, then the dialog ends: the message is still on its own screen.
    rig.keys.typeLine("N");
    EXPECT_THROW(reloadHomeFile(rig.n), testing::ScriptExhausted) << c.what;
    EXPECT_EQ(rig.screen.beeps(), 1) << c.what;
    EXPECT_GE(rig.clock.elapsedMillis(), 4000) << c.what;  // paused over the message
    EXPECT_EQ(rig.n.observerSite.hoursBehindGmt, 0) << c.what;
    EXPECT_EQ(rig.n.observerSite.latitudeRadians, 0) << c.what;
    EXPECT_EQ(rig.n.settings.backgroundColor, 4) << c.what;
    EXPECT_EQ(rig.n.settings.scopeType, 0) << c.what;
    EXPECT_EQ(rig.n.homeFileToKeep, "NX.HOM") << c.what;
  }
  for (const auto& c : cases) {
    TestRig rig;
    rig.files.files["NX.HOM"] = c.bytes;
    if (c.unreadable != nullptr) rig.files.unreadable["NX.HOM"] = c.unreadable;
    // The message is on the screen the dialog then clears: check it at the pause.
    std::string shown;
    rig.clock.whileSleeping = [&] {
      if (shown.empty()) shown = rig.at(12, 10);
    };
    answer(rig, {"N", "", "37", "52", "122", "15", "8", "1", "1", "Y", "Y"});
    reloadHomeFile(rig.n);
    EXPECT_EQ(shown, c.message) << c.what;
    EXPECT_EQ(rig.files.files["NX.HOM.OLD"], c.bytes) << c.what;
    EXPECT_EQ(rig.files.files["NX.HOM"].substr(0, 8), " .660898") << c.what;
    EXPECT_EQ(rig.n.homeFileToKeep, "") << c.what;
    // A second save keeps the first copy.
    answer(rig, {"N", "", "", "", "", "", "9", "", "", "Y", "Y"});
    optionsDialog(rig.n);
    EXPECT_EQ(rig.files.files["NX.HOM.OLD"], c.bytes) << c.what;
  }
}

// The edges of what the dialog accepts, saved by the dialog, load again as they were.
TEST(HomeFile, TheDialogsOutermostSitesAndHoursLoadAgain) {
  const struct {
    const char* latitudeDegrees;
    const char* longitudeDegrees;
    const char* hours;
  } cases[] = {
      {"89", "180", "12"},
      {"-89", "-180", "-14"},
      {"0", "-0", "0"},
  };
  for (const auto& c : cases) {
    TestRig rig;
    answer(rig, {"N", "", c.latitudeDegrees, "59.99", c.longitudeDegrees, "59.99", c.hours, "", "",
                 "Y", "Y"});
    optionsDialog(rig.n);
    rig.n.observerSite = {};
    ASSERT_TRUE(loadHomeFile(rig.n)) << c.latitudeDegrees << " " << rig.files.files["NX.HOM"];
    EXPECT_EQ(homeFileLine(rig.n), rig.files.files["NX.HOM"]) << c.latitudeDegrees;
  }
  // The pole itself, as a file may hold it (pi / 2 rounded to a single, a hair past 90).
  TestRig rig;
  rig.files.files["NX.HOM"] = "1.570796 3.159046 12 0 0 1 0\r\n";
  EXPECT_TRUE(loadHomeFile(rig.n));
}

TEST(HomeFile, AMissingFileGoesToTheDialogWithoutAWord) {
  TestRig rig;
  answer(rig, {"N", "", "", "", "", "", "", "", ""});
  reloadHomeFile(rig.n);
  EXPECT_EQ(rig.screen.beeps(), 0);
  EXPECT_EQ(rig.n.homeFileToKeep, "");
  EXPECT_EQ(rig.files.files.count("NX.HOM.OLD"), 0u);
}

TEST(HomeFile, AFailedCopyStopsTheSaveAndTheFileStays) {
  TestRig rig;
  rig.files.files["NX.HOM"] = "hello\r\n";
  rig.files.failReplace = true;  // neither the copy nor the save can be made
  answer(rig, {"N", "", "37", "", "", "", "", "", "", "Y", "Y"});
  EXPECT_THROW(reloadHomeFile(rig.n), testing::ScriptExhausted);
  EXPECT_EQ(rig.files.files["NX.HOM"], "hello\r\n");
  EXPECT_EQ(rig.n.homeFileToKeep, "NX.HOM");
}

TEST(HomeFile, RoundTripOf37Degrees52MinutesShows52) {
  TestRig first;
  answer(first, {"N", "", "37", "52", "122", "15", "8", "1", "1", "Y", "Y"});
  reloadHomeFile(first.n);  // first run: no NX.HOM yet
  ASSERT_EQ(first.files.files.at("NX.HOM"), EXAMPLE_LINE);

  TestRig rig;
  rig.files.files["NX.HOM"] = first.files.files.at("NX.HOM");
  reloadHomeFile(rig.n);
  EXPECT_NEAR(latitudeOf(rig.n.observerSite).minutes, 51.99974f, 2e-5);
  drawScreen(rig.n);
  EXPECT_EQ(rig.at(3, 32, 27), "LATITUDE  =   37\xF8  52.0'");
  EXPECT_EQ(rig.at(4, 32, 27), "LONGITUDE =  122\xF8  15.0'");
}

}  // namespace
}  // namespace noctaris
