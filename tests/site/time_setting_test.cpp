/*
 * Runs the commands that set the time, set the date and return to real time against a simulated
 * clock, keyboard and screen. Answers are queued before a command starts, since the command reads
 * them while it runs; the tests then look at the sky clock, prompt rows, beeps and current object.
 * Time and date are entered separately, so much of the checking is that one command keeps the
 * other's part. The later tests follow the object: a stored position is precessed between epochs,
 * while a solar system body is computed again for the new moment.
 */
#include "site/time_setting.h"

#include <gtest/gtest.h>

#include <vector>

#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "shell/main_menu.h"
#include "sky/clock_arithmetic.h"
#include "sky/precession.h"
#include "solar_menu/solar_system.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"
#include "support/position_checks.h"

namespace noctaris {
namespace {

using testing::expectSamePosition;
using testing::TestRig;

void answer(TestRig& rig, const std::vector<const char*>& lines) {
  for (const char* line : lines) rig.keys.typeLine(line);
}

// The typed answers include the refused ones, in the order they are read, and beeps counts those
// refusals. With 24, -1, 12, 60, 30 the hour takes three tries and the minutes two, which gives
// three beeps.
struct TimeCase {
  std::vector<const char*> typed;
  const char* timeText;
  int beeps;
};

TEST(SetTime, WritesHourAndMinutesFromTheWholePartOfTheAnswer) {
  // Range checks see the fraction before it is dropped, and the two limits differ: hour 23.5 is
  // refused, but minutes 59.99 pass and become 59. An overflowing 1E999 is refused like any number
  // out of range.
  const TimeCase cases[] = {
      {{"7", "5"}, "07:05:00", 0},
      {{"23", "59"}, "23:59:00", 0},
      {{"0", "0"}, "00:00:00", 0},
      {{"24", "-1", "12", "60", "30"}, "12:30:00", 3},
      {{"7.5", "5.9"}, "07:05:00", 0},             // not "05" from the text " 7.5"
      {{"", "ABC", "0x"}, "00:00:00", 1},          // no number is refused; 0x reads as 0
      {{"23.5", "22.5", "59.99"}, "22:59:00", 1},  // 23.5 is past 23
      {{"1E999", "4", "2"}, "04:02:00", 1},
  };
  for (const TimeCase& c : cases) {
    // A new rig for each case starts the beep count and key queue afresh.
    TestRig rig;
    rig.clock.set("03-15-2024", "10:20:30");
    answer(rig, c.typed);
    setTime(rig.n);
    const std::string what = c.typed[0];
    EXPECT_EQ(rig.n.skyClock.timeText, c.timeText) << what;
    EXPECT_EQ(rig.n.skyClock.dateText, "03-15-2024") << what;  // today's date kept
    EXPECT_FALSE(rig.n.skyClock.realTime) << what;
    EXPECT_EQ(rig.screen.beeps(), c.beeps) << what;
    // An empty queue shows that the command asked exactly as often as the case expects; a wrongly
    // accepted answer would leave keys behind.
    EXPECT_TRUE(rig.keys.empty()) << what;
  }
}

TEST(SetTime, PromptsAtTheirRowsAndRefusedHourIsAskedAgainInPlace) {
  TestRig rig;
  answer(rig, {"24", "7", "5"});
  setTime(rig.n);
  // The one-digit answer is shorter than the refused one, so a leftover digit would show up as 74.
  EXPECT_EQ(rig.at(15, 1), "         ENTER HOUR, LOCAL TIME (0-23) ? 7");  // 24 blanked
  EXPECT_EQ(rig.at(17, 1), "         ENTER MINUTES ? 5");
  EXPECT_EQ(rig.n.skyClock.hour, 7);
  // The hour is padded with a space here, where timeText has a zero. No zone shift applies in this
  // rig, so the hour equals the local one.
  EXPECT_EQ(rig.n.skyClock.gmtText, " 7:05:00");
}

// The epoch is a whole year, rounded to the nearest: June 30, 2024 gives 2024 and July 1, 2024
// gives 2025. Whole years are exact in a float, so the tests can compare them for equality.
struct DateCase {
  std::vector<const char*> typed;
  const char* dateText;
  int beeps;
  float epoch;
};

TEST(SetDate, DayChecksYearAndMonthRanges) {
  // February follows the Gregorian rule: 2000 has a 29th, 2100 does not. The day is compared with
  // its fraction, so 29.5 is refused in a 29-day month while 5.5 passes and is stored as 05.
  const DateCase cases[] = {
      {{"2024", "2", "29"}, "02-29-2024", 0, 2024},
      {{"2000", "2", "29"}, "02-29-2000", 0, 2000},
      {{"2024", "1", "31"}, "01-31-2024", 0, 2024},
      // Refused days: only the day is asked again.
      {{"2023", "2", "29", "28"}, "02-28-2023", 1, 2023},
      {{"2100", "2", "29", "28"}, "02-28-2100", 1, 2100},
      {{"2024", "4", "31", "30"}, "04-30-2024", 1, 2024},
      {{"2024", "9", "31", "0", "32", "1"}, "09-01-2024", 3, 2025},
      {{"2024", "2", "29.5", "29"}, "02-29-2024", 1, 2024},
      {{"1979", "2200", "2199", "12", "31"}, "12-31-2199", 2, 2200},
      {{"1980", "0", "13", "1", "1"}, "01-01-1980", 2, 1980},
      {{"2024", "7", "1"}, "07-01-2024", 0, 2025},
      {{"2024", "6", "30"}, "06-30-2024", 0, 2024},
      // Fields from the whole part of the value, the year always four digits.
      {{"2024", "3", "5"}, "03-05-2024", 0, 2024},
      {{"2024", "3", "05"}, "03-05-2024", 0, 2024},
      {{"2024", "03", "12"}, "03-12-2024", 0, 2024},
      {{"2E3", "1", "5.5"}, "01-05-2000", 0, 2000},
      {{"2.024E3", "12", "1"}, "12-01-2024", 0, 2025},
      {{"2024", "2.5", "31", "29"}, "02-29-2024", 1, 2024},  // month written 02: checked so
  };
  for (const DateCase& c : cases) {
    TestRig rig;
    // No expected date shares this month, day or year, so a part wrongly left over from the clock
    // would be noticed.
    rig.clock.set("11-20-2026", "10:20:30");
    answer(rig, c.typed);
    setDate(rig.n);
    // The label reads three entries, so every case needs at least a year, a month and a day.
    const std::string what = std::string(c.typed[0]) + "-" + c.typed[1] + "-" + c.typed[2];
    EXPECT_EQ(rig.n.skyClock.dateText, c.dateText) << what;
    EXPECT_EQ(rig.n.skyClock.timeText, "10:20:30") << what;
    EXPECT_EQ(rig.n.skyClock.epochOfDate, c.epoch) << what;
    EXPECT_EQ(rig.screen.beeps(), c.beeps) << what;
    EXPECT_TRUE(rig.keys.empty()) << what;
  }
}

TEST(SetDate, PromptsAtTheirRows) {
  TestRig rig;
  answer(rig, {"2023", "2", "29", "1"});
  setDate(rig.n);
  EXPECT_EQ(rig.at(15, 1), "         ENTER YEAR (1980-2199) ? 2023");
  EXPECT_EQ(rig.at(17, 1), "         ENTER MONTH (1-12) ? 2");
  EXPECT_EQ(rig.at(19, 1), "         ENTER DATE  ? 1");  // the refused 29 blanked
}

TEST(SetDate, KeepsTheTimeOfDayFrozenAtTheCommandsStart) {
  TestRig rig;
  rig.clock.set("03-15-2024", "10:20:30");
  rig.keys.press("2", 5);  // five seconds pass before the first key
  // The first line completes the 2 already pressed, making 2000; the second is the month. The day
  // is then pressed as separate keys so that it can have its own delay.
  answer(rig, {"000", "1"});
  rig.keys.press("1", 5);
  rig.keys.press("\r");
  setDate(rig.n);
  // Without this check the test could pass simply because no time went by while typing.
  EXPECT_GE(rig.clock.elapsedMillis(), 5000);
  EXPECT_EQ(rig.n.skyClock.dateText, "01-01-2000");
  EXPECT_EQ(rig.n.skyClock.timeText, "10:20:30");
}

TEST(FixedTime, TAndDKeepEachOthersPartAndRReturnsToTheRunningClock) {
  TestRig rig;
  rig.clock.set("03-15-2024", "10:20:30");
  answer(rig, {"2000", "1", "1"});
  setDate(rig.n);
  answer(rig, {"12", "0"});
  setTime(rig.n);
  EXPECT_EQ(rig.n.skyClock.dateText, "01-01-2000");
  EXPECT_EQ(rig.n.skyClock.timeText, "12:00:00");
  // Sidereal time depends on both date and time of day, so it comes out right only if the kept
  // date and the new time were combined.
  EXPECT_NEAR(rig.n.skyClock.siderealTime, 18.69754, 5e-6);
  answer(rig, {"2001", "7", "4"});
  setDate(rig.n);
  EXPECT_EQ(rig.n.skyClock.timeText, "12:00:00");

  // The three seconds tell a fresh reading of the clock, 10:20:33, from the moment at which the
  // commands began.
  rig.clock.advanceMillis(3000);
  returnToRealTime(rig.n);
  EXPECT_TRUE(rig.n.skyClock.realTime);
  EXPECT_EQ(rig.n.skyClock.dateText, "03-15-2024");
  EXPECT_EQ(rig.n.skyClock.timeText, "10:20:33");
  EXPECT_EQ(rig.n.skyClock.epochOfDate, 2024);
  EXPECT_EQ(rig.n.skyClock.year, 2024);
}

TEST(FixedTime, MenuShowsTheModeAndAcceptsTDRInEither) {
  TestRig rig;
  rig.files.files["NX.HOM"] = " 0  0  0  4  0  0  0 \r\n";
  startUp(rig.n);
  rig.keys.press("r");  // real time already: reloads the texts
  // The hour and minutes must directly follow the T in the queue, because the command takes them
  // before the menu reads its next key. The closing X ends mainMenu.
  rig.keys.press("t");
  answer(rig, {"12", "0"});
  rig.keys.press("x");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(22, 1), "               R   - RETURN TO REAL-TIME OBJECT POSITIONS");
  EXPECT_EQ(rig.at(5, 59), "TIME = 12:00:00");

  // The same rig goes on in fixed time from the first run. Capital letters are used this time, so
  // both cases of the keys are covered.
  rig.keys.press("T");  // fixed time: a new time, the date kept
  answer(rig, {"13", "30"});
  rig.keys.press("R");
  rig.keys.press("X");
  mainMenu(rig.n);
  EXPECT_EQ(rig.at(22, 1), "               T,D - SET TIME OR DATE (ENTER NON-REAL-TIME MODE)");
  EXPECT_TRUE(rig.n.skyClock.realTime);
  EXPECT_EQ(rig.screen.beeps(), 0);
}

// RA 6h 45.15m, Dec -16 42.97', as typed with "S".
void setTypedObject(Noctaris& n, ObjectKind kind = ObjectKind::Typed) {
  CurrentObject& o = n.currentObject;
  o.kind = kind;
  o.position.raHours = 6;
  o.position.raMinutes = 45.15f;
  o.position.decDegrees = -16;
  o.position.decMinutes = 42.97f;
  // The degrees carry the minus themselves here, so decSign stays 1. A declination between 0 and
  // -1 degrees has no such place for it and uses decSign -1, as in the same-epoch test below.
  o.position.decSign = 1;
  o.position.decDegreesText = "-16";
}

TEST(SetDate, PrecessesAStoredPositionFromTheOldEpochToTheNew) {
  struct Case {
    ObjectKind kind;
    const char* month;
    float newEpoch;
  };
  // July and June fall on either side of the epoch rounding, so the same typed year gives steps of
  // 25 and 24 years.
  const Case cases[] = {
      {ObjectKind::Typed, "7", 2025},
      {ObjectKind::Catalog, "7", 2025},
      {ObjectKind::WhereAmI, "6", 2024},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(static_cast<int>(c.kind));
    TestRig rig;
    rig.clock.set("03-15-2000", "22:00:00");  // epoch of date 2000
    setTypedObject(rig.n, c.kind);
    answer(rig, {"2024", c.month, "1"});
    setDate(rig.n);
    EXPECT_EQ(rig.n.skyClock.epochOfDate, c.newEpoch) << what;

    // The expected position comes from calling the precession directly with explicit epochs, so
    // this rig's clock plays no part.
    TestRig reference;
    setTypedObject(reference.n, c.kind);
    precessCurrentObject(reference.n, 2000, c.newEpoch);
    expectSamePosition(rig.n.currentObject, reference.n.currentObject, what);
    if (c.newEpoch == 2025) {  // the worked example: 6h 46.28m, -16 44.60'
      EXPECT_NEAR(rig.n.currentObject.position.raMinutes, 46.28, 0.01);
      EXPECT_NEAR(rig.n.currentObject.position.decMinutes, 44.60, 0.01);
    }

    // "R" brings it back to the epoch of the computer's date.
    returnToRealTime(rig.n);
    EXPECT_EQ(rig.n.skyClock.epochOfDate, 2000) << what;
    // The reference continues from its already precessed position, as the rig does; starting again
    // from the typed values would miss the small residue of the round trip.
    precessCurrentObject(reference.n, c.newEpoch, 2000);
    expectSamePosition(rig.n.currentObject, reference.n.currentObject, what);
    // First-order steps there and back do not cancel exactly: within 0.05'.
    EXPECT_EQ(rig.n.currentObject.position.raHours, 6) << what;
    EXPECT_NEAR(rig.n.currentObject.position.raMinutes, 45.15, 0.05) << what;
    EXPECT_NEAR(rig.n.currentObject.position.decMinutes, 42.97, 0.05) << what;
  }
}

TEST(SetDate, SameEpochStillResplitsThePosition) {
  TestRig rig;
  rig.clock.set("03-15-2024", "22:00:00");
  CurrentObject& o = rig.n.currentObject;
  o.kind = ObjectKind::Typed;
  o.position.raHours = 5.5f;  // typed with a fraction
  o.position.raMinutes = 0;
  o.position.decDegrees = 0;
  o.position.decMinutes = 10;
  o.position.decSign = -1;
  answer(rig, {"2024", "5", "1"});
  // Both epochs are 2024, so nothing is precessed, yet the position is still rebuilt: 5.5 hours
  // become 5 h 30 m.
  setDate(rig.n);
  EXPECT_EQ(o.position.raHours, 5);
  EXPECT_NEAR(o.position.raMinutes, 30, 1e-4);
  // The text was never set above, so the command made it. The minus has to come from decSign,
  // since a declination of 0 degrees 10 minutes south has no sign in its degrees.
  EXPECT_EQ(o.position.decDegreesText, "-0");
  EXPECT_EQ(o.position.decSign, -1);
}

TEST(SetTime, LeavesAStoredPositionAsItIs) {
  TestRig rig;
  setTypedObject(rig.n);
  answer(rig, {"3", "0"});
  setTime(rig.n);
  // Exact equality is intended: even a split and rejoin without precession could change the last
  // bits.
  EXPECT_EQ(rig.n.currentObject.position.raMinutes, 45.15f);
  EXPECT_EQ(rig.n.currentObject.position.decMinutes, 42.97f);
  EXPECT_EQ(rig.n.currentObject.position.decDegreesText, "-16");
}

// The Moon moves about half a degree an hour: any change of the moment shows in its position.
struct MoonRig : TestRig {
  // The date and time texts must be set before updateClock, and the clock updated before the body
  // is computed. The simulated clock holds the same moment, so a later return to real time should
  // give this first position again.
  MoonRig() {
    clock.set("03-15-2024", "22:00:00");
    n.skyClock.realTime = false;
    n.skyClock.dateText = "03-15-2024";
    n.skyClock.timeText = "22:00:00";
    updateClock(n);
    n.currentObject.kind = ObjectKind::SolarSystem;
    n.currentObject.bodyNumber = 3;
    n.currentObject.name1 = "MOON    ";
    computeSolarSystemBody(n);
  }
  // The Moon computed afresh for a fixed moment, on its own state.
  static CurrentObject moonAt(const char* date, const char* time) {
    // A separate rig keeps the reference from disturbing the state under test; the object is
    // returned by value because that rig ends with the call.
    TestRig other;
    other.n.skyClock.dateText = date;
    other.n.skyClock.timeText = time;
    updateClock(other.n);
    other.n.currentObject.kind = ObjectKind::SolarSystem;
    other.n.currentObject.bodyNumber = 3;
    computeSolarSystemBody(other.n);
    return other.n.currentObject;
  }
};

TEST(FixedTime, ABodyIsRecomputedAfterTDAndRAndAsTheClockRuns) {
  MoonRig rig;
  // A copy is needed, as the commands overwrite the object in place.
  const CurrentObject before = rig.n.currentObject;

  answer(rig, {"3", "30"});
  setTime(rig.n);
  expectSamePosition(rig.n.currentObject, MoonRig::moonAt("03-15-2024", "03:30:00"), "T");
  // From 22:00 back to 03:30 is 18.5 hours, roughly nine degrees of motion, so an unchanged value
  // would mean no recomputation.
  EXPECT_NE(rig.n.currentObject.position.raMinutes, before.position.raMinutes);
  EXPECT_EQ(rig.n.currentObject.name1, "MOON    ");

  answer(rig, {"2024", "7", "4"});
  setDate(rig.n);  // a body is never precessed, only computed again
  expectSamePosition(rig.n.currentObject, MoonRig::moonAt("07-04-2024", "03:30:00"), "D");
  EXPECT_EQ(rig.n.currentObject.name2, MoonRig::moonAt("07-04-2024", "03:30:00").name2);

  returnToRealTime(rig.n);
  const CurrentObject real = MoonRig::moonAt("03-15-2024", "22:00:00");
  expectSamePosition(rig.n.currentObject, real, "R");

  // In real time the place follows the clock: computed again once a minute.
  rig.clock.advanceMillis(59000);
  refreshStatus(rig.n);
  expectSamePosition(rig.n.currentObject, real, "within the minute");
  // Each step is longer than a minute, so each refresh is due to recompute. Five steps of ten
  // minutes after the first 59 seconds end at 22:50:59.
  for (int i = 0; i < 5; ++i) {
    rig.clock.advanceMillis(600000);
    refreshStatus(rig.n);
  }
  EXPECT_EQ(rig.n.skyClock.timeText, "22:50:59");
  expectSamePosition(rig.n.currentObject, MoonRig::moonAt("03-15-2024", "22:50:59"), "later");
}

}  // namespace
}  // namespace noctaris
