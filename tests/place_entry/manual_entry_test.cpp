#include "place_entry/manual_entry.h"

#include <gtest/gtest.h>

#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// A fixed clock in 2000 (epoch of date 2000) and the answers, one line each.
void specify(TestRig& rig, std::initializer_list<const char*> answers) {
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
  for (const char* answer : answers) rig.keys.typeLine(answer);
  specifyObject(rig.n);
}

TEST(SpecifyObject, EdgeAnswersAreRefusedAndAskedAgainOnTheirRow) {
  TestRig rig;
  rig.n.currentObject.magnitude = 4.5f;
  specify(rig, {"24", "23.5", "10", "-0", "30", "", "1899", "2201", "", "2000"});
  EXPECT_EQ(rig.screen.beeps(), 4);
  EXPECT_TRUE(rig.keys.empty());
  const CurrentObject& o = rig.n.currentObject;
  EXPECT_EQ(o.kind, ObjectKind::Typed);
  EXPECT_EQ(o.bodyNumber, 99);  // not a solar-system body: no solar-filter question
  // 23.5 h and 10 min are 23h 40m; "-0" with 30' stays south.
  EXPECT_EQ(o.position.raHours, 23);
  EXPECT_NEAR(o.position.raMinutes, 40, 1e-4);
  EXPECT_EQ(o.position.decDegrees, 0);
  EXPECT_NEAR(o.position.decMinutes, 30, 1e-4);
  EXPECT_EQ(o.position.decSign, -1);
  EXPECT_EQ(o.position.decDegreesText, "-0");
  EXPECT_EQ(o.name1, "");
  EXPECT_EQ(o.name2, "        ");
  EXPECT_EQ(o.name3, "        ");
  EXPECT_EQ(o.magnitude, 4.5f);  // left as it was
  // Prompts at column 10 of their rows; no "? " except for the name and the epoch. The
  // refused "24" was overwritten by "23.5"; the epoch row shows the last answer.
  EXPECT_EQ(rig.row(14).substr(0, 9), std::string(9, ' '));
  EXPECT_EQ(rig.at(14, 10), "ENTER HOURS OF RIGHT ASCENSION (0-23) 23.5");
  EXPECT_EQ(rig.at(16, 10), "ENTER MINUTES OF RIGHT ASCENSION 10");
  EXPECT_EQ(rig.at(18, 10), "ENTER DEGREES OF DECLINATION (SOUTH IS NEGATIVE) -0");
  EXPECT_EQ(rig.at(20, 10), "ENTER MINUTES OF DECLINATION 30");
  EXPECT_EQ(rig.at(22, 10), "ENTER NAME OF OBJECT?");
  EXPECT_EQ(rig.at(24, 10), "ENTER EPOCH OF THESE COORDINATES (YEAR) ? 2000");
  // No line break after the epoch: the cursor stays on row 24.
  EXPECT_EQ(rig.screen.cursorRow(), 24);
}

TEST(SpecifyObject, RangesOfEachAnswer) {
  struct Case {
    std::initializer_list<const char*> answers;
    int beeps;
    float decDegrees;
    float decSign;
    const char* decText;
    const char* name;
  };
  const Case cases[] = {
      {{"-1", "5", "0", "90", "-90", "89", "59.9", "m 31", "2000"}, 3, 89, 1, " 89", "M 31"},
      {{"5", "60", "0", "0", "-1", "30", "x", "2000"}, 2, 0, 1, " 0", "X"},
      {{"5", "0", "ABC", "0x", "30", "vega", "2000"}, 1, 0, 1, " 0", "VEGA"},
      {{"5", "0", "-12", "30", "", "2000"}, 0, -12, 1, "-12", ""},
  };
  for (const auto& c : cases) {
    TestRig rig;
    specify(rig, c.answers);
    const CurrentObject& o = rig.n.currentObject;
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rig.screen.beeps(), c.beeps);
    EXPECT_EQ(o.position.decDegrees, c.decDegrees);
    EXPECT_EQ(o.position.decSign, c.decSign);
    EXPECT_EQ(o.position.decDegreesText, c.decText);
    EXPECT_EQ(o.name1, c.name);
    EXPECT_TRUE(rig.keys.empty());
  }
}

TEST(SpecifyObject, EpochLimitsAreAcceptedAndPrecessedToDate) {
  struct Case {
    const char* epoch;
    double raMinutes;
  };
  // RA 6h 45.15m, Dec -16 42.97' moves forward from 1900 and backward from 2200.
  const Case cases[] = {{"1900", 49.63}, {"2200", 36.09}, {"2000", 45.15}};
  for (const auto& c : cases) {
    TestRig rig;
    specify(rig, {"6", "45.15", "-16", "42.97", "sirius", c.epoch});
    EXPECT_EQ(rig.screen.beeps(), 0) << c.epoch;
    EXPECT_EQ(rig.n.currentObject.position.raHours, 6);
    EXPECT_NEAR(rig.n.currentObject.position.raMinutes, c.raMinutes, 0.01) << c.epoch;
  }
}

TEST(SpecifyObject, FromTheMenuTheObjectIsShownOnThePanel) {
  TestRig rig;
  rig.files.files["NX.HOM"] = " 0  0  0  4  0  0  0 \r\n";  // no options dialog first
  startUp(rig.n);
  rig.n.skyClock.realTime = false;
  rig.n.skyClock.dateText = "01-01-2000";
  rig.n.skyClock.timeText = "12:00:00";
  rig.keys.type("s");
  for (const char* answer : {"0", "42.7", "41", "16", "andromeda galaxy", "2000"}) {
    rig.keys.typeLine(answer);
  }
  rig.keys.type("x");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(8, 32, 27), "OBJECT NAME = ANDROMED");
  EXPECT_EQ(rig.at(8, 59), "NAME2 =");
  EXPECT_EQ(rig.at(9, 59), "MAG =");
  EXPECT_EQ(rig.at(10, 31, 28), " 2000  R.A. =  0h 42.7m");
  EXPECT_EQ(rig.at(10, 59), "DEC =  41\xF8 16.0'");
  EXPECT_EQ(rig.n.currentObject.name1, "ANDROMEDA GALAXY");
}

}  // namespace
}  // namespace noctaris
