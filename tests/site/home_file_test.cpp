#include "site/home_file.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(site.latitudeDegrees, 37) << name;
    EXPECT_NEAR(site.latitudeMinutes, 51.9997, 1e-3) << name;
    EXPECT_EQ(site.longitudeDegrees, 122) << name;
    EXPECT_NEAR(site.longitudeMinutes, 15, 1e-3) << name;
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

TEST(HomeFile, OutOfRangeScopeTypeAndPortKeepTheNearest16BitValue) {
  TestRig rig;
  rig.files.files["NX.HOM"] = "0 0 0 0 70000 -1E30 0\r\n";
  reloadHomeFile(rig.n);
  EXPECT_EQ(rig.n.settings.scopeType, 32767);
  EXPECT_EQ(rig.n.settings.comPort, -32768);
  EXPECT_EQ(rig.n.settings.backgroundColor, 0);
  EXPECT_TRUE(rig.keys.empty());
}

TEST(HomeFile, SouthernAndEasternAnglesCountMinutesUpward) {
  struct Case {
    double degrees;
    float wholeDegrees, minutes;
  };
  const Case cases[] = {
      {-(33 + 52 / 60.0), -34, 8},     // 33 52' S
      {-(32 + 8 / 60.0), -33, 52},     // what typing -33 and 52 means
      {-(122 + 15 / 60.0), -123, 45},  // 122 15' E
      {37 + 52 / 60.0, 37, 52},       {-0.5, -1, 30},
  };
  for (const Case& c : cases) {
    float degrees = 0, minutes = 0;
    splitDegrees(static_cast<float>(c.degrees / 57.29578), degrees, minutes);
    EXPECT_EQ(degrees, c.wholeDegrees) << c.degrees;
    EXPECT_NEAR(minutes, c.minutes, 2e-3) << c.degrees;
  }
}

// Whole degrees typed in the dialog come back from their radians a hair below the degree;
// minutes that would show as 60.0 are taken as the next degree and 0 minutes, whatever the
// sign. The radians (and so the file) are not touched.
TEST(HomeFile, MinutesThatWouldShowAs60BecomeTheNextDegree) {
  struct Case {
    float typedDegrees, typedMinutes;
    float wholeDegrees, minutes;
  };
  const Case cases[] = {
      {40, 0, 40, 0},      {-118, 0, -118, 0},       {-117, 59.99f, -116, 0},
      {89, 59.96f, 90, 0}, {37, 59.94f, 37, 59.94f}, {-1, 59.97f, 0, 0},
  };
  for (const Case& c : cases) {
    const auto radians = static_cast<float>((double(c.typedDegrees) + double(c.typedMinutes) / 60) /
                                            double(DEG_PER_RAD));
    float degrees = 0, minutes = 0;
    splitDegrees(radians, degrees, minutes);
    EXPECT_EQ(degrees, c.wholeDegrees) << c.typedDegrees << " " << c.typedMinutes;
    EXPECT_NEAR(minutes, c.minutes, 2e-3) << c.typedDegrees << " " << c.typedMinutes;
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
  const ObserverSite& site = rig.n.observerSite;
  EXPECT_EQ(site.latitudeDegrees, 40);
  EXPECT_EQ(site.latitudeMinutes, 0);
  EXPECT_EQ(site.longitudeDegrees, -118);
  EXPECT_EQ(site.longitudeMinutes, 0);
  EXPECT_EQ(homeFileLine(rig.n), rig.files.files["NX.HOM"]);
}

// Each of these leads into the options dialog and never crashes.
TEST(HomeFile, BadFilesLeadIntoTheOptionsDialog) {
  for (const std::string name :
       {"missing", "empty.HOM", "short.HOM", "binary.HOM", "infinite.HOM"}) {
    TestRig rig;
    if (name != "missing") rig.files.files["NX.HOM"] = fixture(name);
    rig.n.observerSite.latitudeDegrees = 11;
    answer(rig, {"N", "", "", "", "", "", "", "", ""});
    reloadHomeFile(rig.n);
    EXPECT_EQ(rig.at(12, 10), "LOAD DATA FROM A DIFFERENT HOME FILE? Y/N > ? N") << name;
    EXPECT_TRUE(rig.keys.empty()) << name;
    // The degrees were not derived from a failed read; the dialog kept them.
    EXPECT_EQ(rig.n.observerSite.latitudeDegrees, 11) << name;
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
    rig.clock.onSleep = [&] {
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
  EXPECT_NEAR(rig.n.observerSite.latitudeMinutes, 51.99974f, 2e-5);
  drawScreen(rig.n);
  EXPECT_EQ(rig.at(3, 32, 27), "LATITUDE  =   37\xF8  52.0'");
  EXPECT_EQ(rig.at(4, 32, 27), "LONGITUDE =  122\xF8  15.0'");
}

}  // namespace
}  // namespace noctaris
