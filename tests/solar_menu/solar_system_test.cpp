/*
 * Checks the path from a clock reading to the solar-system object on the screen. The day count
 * from the sky clock and the turn from ecliptic to equatorial coordinates are tested as plain
 * functions, against tables and an independent calculation. The menu tests then queue keystrokes
 * on a fake platform, run the menu to its end and read back the screen, the beeps and the current
 * object. Recomputing after a clock change and the way in from the main menu come last. A rig
 * holds the program's state, so calls on the same rig build on one another.
 */
#include "solar_menu/solar_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "shell/main_menu.h"
#include "sky/clock_arithmetic.h"
#include "sky/solar_system_body.h"
#include "state/sky_update.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// Sets the sky clock to a local moment and derives its fields.
void setMoment(Noctaris& n, const std::string& date, const std::string& time,
               float hoursBehindGmt = 0) {
  // The offset and both texts must be in place before updateClock, which works from them. A
  // positive offset is added to local time to reach GMT.
  n.observerSite.hoursBehindGmt = hoursBehindGmt;
  n.skyClock.realTime = false;
  n.skyClock.dateText = date;
  n.skyClock.timeText = time;
  updateClock(n);
}

// Day 0 is December 31, 1974, and the time of day is the fraction: 25 years with 6 leap days make
// January 1, 2000 day 9132, and noon adds 0.5.
struct DayCase {
  const char* date;
  const char* time;
  float hoursBehindGmt;
  float days;
};

// The pairs around the end of February hold the century rule: 2024 has a February 29 (17957, then
// 17958), while in 2100 and 2200 March 1 directly follows February 28. From March 2300 to March
// 2301 there are 365 days.
TEST(DaysSinceEpoch, CountsGregorianDaysFrom1975January0) {
  const DayCase cases[] = {
      {"12-31-1974", "00:00:00", 0, 0},
      {"01-01-1980", "00:00:00", 0, 1827},
      {"01-01-2000", "12:00:00", 0, 9132.5f},
      {"02-29-2024", "00:00:00", 0, 17957},
      {"03-01-2024", "00:00:00", 0, 17958},
      {"02-28-2100", "00:00:00", 0, 45715},
      {"03-01-2100", "00:00:00", 0, 45716},
      {"02-28-2200", "00:00:00", 0, 82239},
      {"03-01-2200", "00:00:00", 0, 82240},
      {"01-01-2201", "00:00:00", 0, 82546},
      {"03-01-2300", "00:00:00", 0, 118764},
      {"03-01-2301", "00:00:00", 0, 119129},
      // 23:30 local, 2 hours behind: 01:30 GMT on the next day.
      {"01-01-2000", "23:30:00", 2, 9132 + 1.0f / 24 + 30.0f / 1440 + 1},
      // 03:00 local, 5 hours ahead: 22:00 GMT on the day before.
      {"01-01-2000", "03:00:00", -5, 9131 + 22.0f / 24},
      // Seconds are not used.
      {"01-01-2000", "12:00:59", 0, 9132.5f},
  };
  for (const DayCase& c : cases) {
    TestRig rig;
    setMoment(rig.n, c.date, c.time, c.hoursBehindGmt);
    EXPECT_FLOAT_EQ(daysSinceEpoch(rig.n.skyClock), c.days) << c.date << " " << c.time;
  }
}

// Angles going in are in degrees. The sign of a declination sits in decDegrees when that is not 0,
// and decSign stays 1: -7 with 49.40 minutes means -7.823 degrees. With 0 whole degrees a number
// cannot show the sign, so decSign is -1 and the text is "-0". Texts of positive degrees begin
// with a space.
struct EquatorialCase {
  float lambda, beta;
  float raHours, raMinutes;
  float decDegrees, decMinutes;
  const char* decText;
  float decSign;
};

TEST(EclipticToEquatorial, GivesRightAscensionAndDeclinationOfDate) {
  const EquatorialCase cases[] = {
      {45, 0, 2, 50.13f, 16, 20.69f, " 16", 1},
      {45, -3, 2, 53.75f, 13, 28.50f, " 13", 1},
      {135, 0, 9, 9.87f, 16, 20.69f, " 16", 1},
      {135, -3, 9, 6.25f, 13, 28.50f, " 13", 1},
      {200, 0, 13, 13.86f, -7, 49.40f, "-7", 1},
      {200, -3, 13, 9.25f, -10, 35.98f, "-10", 1},
      {0, 0, 0, 0, 0, 0, " 0", 1},
      // Between 0 and -1 degree the whole degrees are 0 and the text is "-0".
      {0, -0.5f, 0, 0.80f, 0, 27.52f, "-0", -1},
      {359, 0, 23, 56.33f, 0, 23.88f, "-0", -1},
      // Off the ecliptic near the equinox the right ascension is brought into 0 to 24 h.
      {1, 5, 23, 55.69f, 4, 59.03f, " 4", 1},
      {359, -5, 0, 4.31f, -4, 59.03f, "-4", 1},
      {0, 5, 23, 52.02f, 4, 35.16f, " 4", 1},
      // 90 degrees to the last bit: the single-precision radians lie just past the right
      // angle, and the hour is still 6, not 18.
      {90, 0, 6, 0, 23, 27.14f, " 23", 1},
      {270, 0, 18, 0, -23, 27.14f, "-23", 1},
  };
  for (const EquatorialCase& c : cases) {
    TestRig rig;
    rig.n.currentObject.position = eclipticToEquatorial(c.lambda, c.beta);
    const CurrentObject& o = rig.n.currentObject;
    const std::string where =
        "lambda " + std::to_string(c.lambda) + " beta " + std::to_string(c.beta);
    // Whole hours and degrees must match exactly; the minutes have a tolerance because the table
    // gives them to two decimals.
    EXPECT_EQ(o.position.raHours, c.raHours) << where;
    EXPECT_NEAR(o.position.raMinutes, c.raMinutes, 0.01) << where;
    EXPECT_EQ(o.position.decDegrees, c.decDegrees) << where;
    EXPECT_NEAR(o.position.decMinutes, c.decMinutes, 0.01) << where;
    EXPECT_EQ(o.position.decDegreesText, c.decText) << where;
    EXPECT_EQ(o.position.decSign, c.decSign) << where;
  }
}

TEST(EclipticToEquatorial, AgreesWithTheRotationOfTheEclipticAllRound) {
  // The quadrant rule, the reduction into 0 to 24 h and the arcsine as an arctangent against
  // a plain rotation by the obliquity, to 0.01 minutes of time and arc.
  const double radiansPerDegree = 3.14159265358979 / 180;
  const double epsilon = 23.45229 * radiansPerDegree;
  TestRig rig;
  // A step of 0.25 is exact in binary, so the loop lands on 90, 180, 270 and 360 themselves, where
  // the quadrant changes.
  for (float lambda = 0; lambda <= 360; lambda += 0.25f) {
    for (const float beta : {-6.0f, -0.1f, 0.0f, 0.1f, 6.0f}) {
      rig.n.currentObject.position = eclipticToEquatorial(lambda, beta);
      const CurrentObject& o = rig.n.currentObject;
      const double l = lambda * radiansPerDegree, b = beta * radiansPerDegree;
      // The usual formula divided through by cos(b), which is positive for these latitudes, so
      // atan2 still finds the right quadrant. Dividing by 15 turns degrees into hours.
      double alpha = std::atan2(std::sin(l) * std::cos(epsilon) - std::tan(b) * std::sin(epsilon),
                                std::cos(l)) /
                     radiansPerDegree / 15;
      // atan2 gives -12 to 12 h; longitude 270 on the ecliptic comes out as -6 and becomes 18.
      if (alpha < 0) alpha += 24;
      const double delta = std::asin(std::sin(epsilon) * std::cos(b) * std::sin(l) +
                                     std::cos(epsilon) * std::sin(b)) /
                           radiansPerDegree;
      const double hours = o.position.raHours + o.position.raMinutes / 60.0;
      ASSERT_GE(hours, 0) << lambda << " " << beta;
      ASSERT_LT(hours, 24) << lambda << " " << beta;
      double apart = std::fabs(hours - alpha);
      // Measures the short way round the clock: 23.9999 h and 0.0001 h are 0.0002 h apart, not
      // 23.9998.
      apart = std::fmin(apart, 24 - apart);
      ASSERT_LT(apart * 60, 0.01) << lambda << " " << beta;
      // Both fields are needed for the sign: at longitude 0, latitude -0.5 the degrees are 0 and
      // decSign alone makes it -0.459. The size is built from fabs, since the minutes count away
      // from zero.
      const double sign = (o.position.decDegrees < 0 || o.position.decSign < 0) ? -1 : 1;
      ASSERT_NEAR(sign * (std::fabs(o.position.decDegrees) + o.position.decMinutes / 60.0), delta,
                  0.01 / 60)
          << lambda << " " << beta;
    }
  }
}

// The menu on the fake screen at 2000 January 1, 12h GMT.
struct MenuRig : TestRig {
  MenuRig() {
    clock.set("01-01-2000", "12:00:00");
    n.observerSite.hoursBehindGmt = 0;
  }
  // The keys are queued before the menu runs, and each "\r" ends one answer. Several answers may
  // be given at once when the early ones are to be refused.
  void choose(const std::string& answers) {
    keys.type(answers);
    selectSolarSystemBody(n);
  }
};

// Rows 13 to 22 of the screen, the heading first, so body b stands on row 14 + b. Pluto's row 23
// is left out because the question and the answer share it.
const std::string MENU_ROWS[] = {
    "                        SELECT SOLAR SYSTEM OBJECT:",
    "                               0 - SUN",
    "                               1 - MERCURY",
    "                               2 - VENUS",
    "                               3 - MOON",
    "                               4 - MARS",
    "                               5 - JUPITER",
    "                               6 - SATURN",
    "                               7 - URANUS",
    "                               8 - NEPTUNE",
};

TEST(SelectSolarSystemBody, ShowsTheBodiesAndAsksOnThePlutoRow) {
  MenuRig rig;
  rig.choose("9\r");
  EXPECT_EQ(rig.at(1, 1), "                  NOCTARIS - SKY POSITIONS AND TELESCOPE GO-TO");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rig.at(13 + i, 1), MENU_ROWS[i]) << "row " << 13 + i;
  EXPECT_EQ(rig.at(23, 1), "                               9 - PLUTO          ? 9");
  EXPECT_EQ(rig.screen.cursorRow(), 24);
  EXPECT_EQ(rig.screen.beeps(), 0);
  const CurrentObject& o = rig.n.currentObject;
  EXPECT_EQ(o.kind, ObjectKind::SolarSystem);
  EXPECT_EQ(o.bodyNumber, 9);
  EXPECT_EQ(o.name1, "PLUTO   ");
  // Names fill eight columns. \xf8 is the degree sign in the PC's code page 437, and the space
  // after it also ends the hex escape.
  EXPECT_EQ(o.name3, " 30\xf8 MOR");
  EXPECT_EQ(o.position.raHours, 16);
  EXPECT_NEAR(o.position.raMinutes, 42.5, 0.1);
}

TEST(SelectSolarSystemBody, AnythingButAWholeNumber0To9BeepsAndAsksAgainInPlace) {
  MenuRig rig;
  rig.choose("10\r-1\r3.5\r4\r");
  // One beep for each refusal: 10 is too high, -1 too low and 3.5 not whole.
  EXPECT_EQ(rig.screen.beeps(), 3);
  // Printed over itself from row 13, blanking the refused answers: nothing scrolled, the
  // rows are whole and only the accepted answer shows.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(rig.at(13 + i, 1), MENU_ROWS[i]) << "row " << 13 + i;
  EXPECT_EQ(rig.at(23, 1), "                               9 - PLUTO          ? 4");
  EXPECT_EQ(rig.at(24, 1), "");
  EXPECT_EQ(rig.n.currentObject.bodyNumber, 4);
  EXPECT_EQ(rig.n.currentObject.name1, "MARS    ");
}

TEST(SelectSolarSystemBody, ReadsTheAnswersNumberItem) {
  struct Case {
    const char* answer;
    // A float, like the bodyNumber it is compared with.
    float body;
    const char* name;
  };
  const Case cases[] = {
      {"", 0, "SUN     "},      // an empty answer counts as 0
      {"MARS", 0, "SUN     "},  // so does one that starts with no number
      {"4X", 4, "MARS    "},   {"0", 0, "SUN     "}, {" 3 ", 3, "MOON    "},
  };
  for (const Case& c : cases) {
    MenuRig rig;
    rig.choose(std::string(c.answer) + "\r");
    // Without this check, a 0 taken from an unreadable answer could not be told from one reached
    // after a refusal.
    EXPECT_EQ(rig.screen.beeps(), 0) << c.answer;
    EXPECT_EQ(rig.n.currentObject.bodyNumber, c.body) << c.answer;
    EXPECT_EQ(rig.n.currentObject.name1, c.name) << c.answer;
  }
}

TEST(SelectSolarSystemBody, ReplacesTheNamesOfAnEarlierObjectAndKeepsItsMagnitude) {
  MenuRig rig;
  // A reference, so it shows the result of each later choice on this rig.
  CurrentObject& o = rig.n.currentObject;
  o.kind = ObjectKind::Catalog;
  o.name1 = "M31";
  o.name2 = "NGC224";
  o.name3 = "ANDROMEDA";
  o.magnitude = 3.4f;
  o.bodyNumber = 99;
  rig.choose("0\r");
  EXPECT_EQ(o.kind, ObjectKind::SolarSystem);
  EXPECT_EQ(o.name1, "SUN     ");
  // Eight blanks, not an empty string: unused names keep their full width.
  EXPECT_EQ(o.name2, "        ");
  EXPECT_EQ(o.name3, "        ");
  EXPECT_EQ(o.magnitude, 3.4f);
  EXPECT_EQ(o.position.raHours, 18);  // the Sun of 2000 January 1: 18h 45m, -23 degrees
  EXPECT_EQ(o.position.decDegreesText, "-23");

  // The Moon fills the second name, so choosing Jupiter next shows that it is blanked again.
  rig.choose("3\r");
  EXPECT_EQ(o.name1, "MOON    ");
  EXPECT_EQ(o.name2, "WAN CRES");
  EXPECT_EQ(o.name3, " 57\xf8 MOR");
  rig.choose("5\r");
  EXPECT_EQ(o.name2, "        ");
  EXPECT_EQ(o.name3, "105\xf8 EVE");
}

TEST(ComputeSolarSystemBody, FollowsTheSkyClock) {
  MenuRig rig;
  rig.choose("3\r");
  const float raMinutes = rig.n.currentObject.position.raMinutes;
  // A later moment moves the Moon; recomputing for the same moment does not.
  rig.n.skyClock.timeText = "18:00:00";
  updateClock(rig.n);
  // Works on the body number left by the menu choice, with no further keys.
  computeSolarSystemBody(rig.n);
  EXPECT_NE(rig.n.currentObject.position.raMinutes, raMinutes);
  const float later = rig.n.currentObject.position.raMinutes;
  computeSolarSystemBody(rig.n);
  // Exact equality holds because the place is made afresh from the clock, not added to the
  // previous one.
  EXPECT_EQ(rig.n.currentObject.position.raMinutes, later);
  EXPECT_EQ(rig.n.currentObject.name2, "WAN CRES");
}

TEST(SelectSolarSystemBody, IsTheMainMenusP) {
  MenuRig rig;
  rig.files.files["NX.HOM"] = " 0  0  0  4  0  0  0 \r\n";  // no options dialog first
  startUp(rig.n);
  // "p" opens the body menu without Enter, "6\r" answers it, and "x" ends mainMenu so that the
  // call returns.
  rig.keys.type("p6\rx");
  mainMenu(rig.n);
  EXPECT_EQ(rig.screen.beeps(), 0);
  EXPECT_EQ(rig.n.currentObject.kind, ObjectKind::SolarSystem);
  EXPECT_EQ(rig.n.currentObject.name1, "SATURN  ");
  EXPECT_EQ(rig.at(13, 32), "SELECT OPTION:");  // the menu is back
}

}  // namespace
}  // namespace noctaris
