/*
 * Checks the INDI time and place helpers against tables of worked answers. UTC text becomes Unix
 * seconds, east longitude becomes the program's west-positive form, and a mount's UTC and offset
 * become local date and time texts. Rows marked false must be refused, and what the outputs then
 * hold is left open.
 */
#include "mount/indi_site_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace noctaris {
namespace {

TEST(IndiUtc, FormsAndDates) {
  struct Case {
    const char* text;
    bool ok;
    long long seconds;
  };
  const Case cases[] = {
      {"1970-01-01T00:00:00", true, 0},
      {"2000-01-01T12:00:00", true, 946728000},
      {"2026-12-22T11:28:45", true, 1797938925},
      {"2024-02-29T23:59:59", true, 1709251199},
      {"2026-12-22T11:28:45.250", true, 1797938925},
      {"2026-12-22T11:28:45Z", true, 1797938925},
      {"2023-02-29T00:00:00", false, 0},  // not a leap year
      {"2026-13-01T00:00:00", false, 0},
      {"2026-12-22 11:28:45", false, 0},
      {"2026-12-22T24:00:00", false, 0},
      {"2026-12-22T11:28", false, 0},
      {"2026-12-22T11:28:45+01", false, 0},
      {"2026-12-22T11:28:45.", false, 0},
      {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No row expects -1, so a parser that reports success without storing a result fails here.
    long long seconds = -1;
    EXPECT_EQ(parseIndiUtc(c.text, seconds), c.ok);
    if (c.ok) {
      EXPECT_EQ(seconds, c.seconds);
    }
  }
}

TEST(IndiLongitude, EastZeroTo360IsWestPositive) {
  struct Case {
    double east, west;
  };
  // 285 east is 360 - 285 = 75 west. 722.35 first loses two turns, leaving 2.35 east, or -2.35.
  // The half turn stays +180.
  for (const Case& c :
       {Case{0, 0}, Case{359.9985, 0.0015}, Case{285, 75}, Case{10, -10}, Case{180, 180},
        Case{180.5, 179.5}, Case{360, 0}, Case{-75, 75}, Case{720 + 2.35, -2.35}}) {
    SCOPED_TRACE(c.east);
    EXPECT_NEAR(indiLongitudeWest(c.east), c.west, 1e-9);
    // EXPECT_NEAR takes -0.0 for 0, so the sign bit is tested separately for 0 and 360.
    EXPECT_FALSE(std::signbit(indiLongitudeWest(c.east)) && indiLongitudeWest(c.east) == 0);
  }
}

TEST(IndiLocalClock, UtcPlusTheOffsetAsTheProgramsTexts) {
  struct Case {
    const char* utc;
    double offset;
    bool ok;
    const char* date;
    const char* time;
    double behind;
  };
  const Case cases[] = {
      {"2026-12-22T11:28:45", 0, true, "12-22-2026", "11:28:45", 0},
      {"2026-12-22T11:28:45", 1, true, "12-22-2026", "12:28:45", -1},
      {"2026-12-31T23:30:00", 5.5, true, "01-01-2027", "05:00:00", -5.5},  // India, a year on
      {"2026-03-01T03:00:00", -5, true, "02-28-2026", "22:00:00", 5},      // New York, a day back
      {"2024-03-01T01:00:00", -2, true, "02-29-2024", "23:00:00", 2},      // into a leap day
      {"2026-12-22T11:28:45.9", 0, true, "12-22-2026", "11:28:45", 0},
      {"", 0, false, "", "", 0},
      {"yesterday", 0, false, "", "", 0},
      {"2026-12-22T11:28:45", 99, false, "", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.utc) + " " + std::to_string(c.offset));
    IndiSiteClock mount;
    // The empty row stands for a mount with no clock; "yesterday" has one whose text cannot be
    // parsed.
    mount.haveClock = *c.utc != 0;
    mount.utc = c.utc;
    mount.utcOffsetHours = c.offset;
    IndiLocalClock clock;
    ASSERT_EQ(indiLocalClock(mount, clock), c.ok);
    if (c.ok) {
      EXPECT_EQ(clock.dateText, c.date);
      EXPECT_EQ(clock.timeText, c.time);
      // The offset's sign flips: UTC+5.5 is -5.5 hours behind.
      EXPECT_DOUBLE_EQ(clock.hoursBehindGmt, c.behind);
    }
  }
}

}  // namespace
}  // namespace noctaris
