/*
 * Checks how a site's date and time texts become GMT, a day number, calendar fields and sidereal
 * time, and how those texts are themselves taken from the machine's clock. The tests put inputs in
 * a rig's skyClock and observerSite, call updateClock and read the results back from skyClock.
 * Where the fake machine clock is the source, readSystemClock runs first, because it fills the
 * texts that updateClock then reads. siteTextsOf is also called directly, since it turns a count
 * of UTC seconds into texts without a rig.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "state/sky_update.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// Longitude is west positive: 75 degrees takes 5 hours off the sidereal time. The day number is
// that of the GMT date, counted from 0 on 01-01-1980, and a negative siderealTime marks a row
// whose sidereal time is not checked.
struct ClockCase {
  const char* date;
  const char* time;
  float hoursBehindGmt;
  float longitudeDegrees;
  double dayNumber;
  const char* gmtText;
  double siderealTime;
};

// 01-01-2000 is day 7305: 20 years of 365 days plus the leap days of 1980, 1984, 1988, 1992 and
// 1996. The evening of 12-31-1999 at 5 hours behind gives 7305 too, as GMT is already in the new
// year. 02-28-2100 and 03-01-2100 are consecutive numbers because 2100 has no leap day, while 2024
// has one between its two rows.
TEST(UpdateClock, WorkedExamples) {
  const ClockCase cases[] = {
      {"01-01-1980", "00:00:00", 0, 0, 0, " 0:00:00", 6.65438028},
      {"01-01-2000", "12:00:00", 0, 0, 7305, "12:00:00", 18.69754},
      {"12-31-1999", "20:00:00", 5, 75, 7305, " 1:00:00", 2.66743},
      {"02-28-2100", "00:00:00", 0, 0, 43888, " 0:00:00", 10.52740},
      {"03-01-2100", "00:00:00", 0, 0, 43889, " 0:00:00", 10.59311},
      {"01-01-2101", "00:00:00", 0, 0, 44195, " 0:00:00", -1},
      {"02-29-2024", "00:00:00", 0, 0, 16130, " 0:00:00", -1},
      {"03-01-2024", "00:00:00", 0, 0, 16131, " 0:00:00", -1},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.n.skyClock.dateText = c.date;
    rig.n.skyClock.timeText = c.time;
    rig.n.observerSite.hoursBehindGmt = c.hoursBehindGmt;
    rig.n.observerSite.longitude = c.longitudeDegrees;
    updateClock(rig.n);
    EXPECT_EQ(rig.n.skyClock.dayNumber, c.dayNumber) << c.date;
    EXPECT_EQ(rig.n.skyClock.gmtText, c.gmtText) << c.date;
    if (c.siderealTime >= 0) {
      EXPECT_NEAR(rig.n.skyClock.siderealTime, c.siderealTime, 5e-6) << c.date;
    }
  }
}

// One rig is reused, so each step keeps whatever the one before it set; only the fields assigned
// again change.
TEST(UpdateClock, GmtDayChangesAndCalendarFields) {
  TestRig rig;
  SkyClock& c = rig.n.skyClock;
  c.dateText = "12-31-1999";
  c.timeText = "20:00:00";
  rig.n.observerSite.hoursBehindGmt = 5;
  updateClock(rig.n);
  EXPECT_EQ(c.gmtHour, 1);
  EXPECT_TRUE(c.gmtNextDay);
  EXPECT_FALSE(c.gmtPrevDay);
  // Year, month and day stay those of the site's own date, though GMT has passed into 01-01-2000.
  EXPECT_EQ(c.year, 1999);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.day, 31);
  // The epoch is the nearer start of a year: the last day of 1999 gives 2000, mid-June 2024 still
  // gives 2024, and 1 July gives 2025.
  EXPECT_EQ(c.epochOfDate, 2000);

  c.dateText = "06-15-2024";
  c.timeText = "03:00:00";
  rig.n.observerSite.hoursBehindGmt = -5;
  updateClock(rig.n);
  // 3 - 5 is -2, which wraps to 22 h on the day before.
  EXPECT_EQ(c.gmtHour, 22);
  EXPECT_TRUE(c.gmtPrevDay);
  EXPECT_EQ(c.epochOfDate, 2024);
  const double previous = c.dayNumber;
  rig.n.observerSite.hoursBehindGmt = 0;
  updateClock(rig.n);
  // The same date text now falls on GMT day 15 June instead of 14 June, so the day number must
  // grow by exactly one.
  EXPECT_EQ(c.dayNumber, previous + 1);

  c.dateText = "07-01-2024";
  updateClock(rig.n);
  EXPECT_EQ(c.epochOfDate, 2025);
}

// The text and gmtHour differ on purpose in these rows. The text carries the minutes: 23:45:10
// plus half an hour is 0:15:10. gmtHour is the whole hour of the time plus the offset, without the
// minutes, brought into the day: 23 + 0.5 stays 23.5, and 21 + 8 = 29 becomes 5.
TEST(UpdateClock, FractionalOffsetIsCarriedIntoTheGmtText) {
  struct Case {
    const char* time;
    float offset;
    const char* gmtText;
    float gmtHour;
  };
  const Case cases[] = {
      {"05:00:00", -4.5f, " 0:30:00", 0.5f},   {"23:45:10", 0.5f, " 0:15:10", 23.5f},
      {"10:20:30", -5.75f, " 4:35:30", 4.25f}, {"12:40:00", 3.5f, "16:10:00", 15.5f},
      {"21:15:30", 8, " 5:15:30", 5},
  };
  for (const auto& c : cases) {
    TestRig rig;
    rig.n.skyClock.dateText = "01-01-2000";
    rig.n.skyClock.timeText = c.time;
    rig.n.observerSite.hoursBehindGmt = c.offset;
    updateClock(rig.n);
    EXPECT_EQ(rig.n.skyClock.gmtText, c.gmtText) << c.time << " " << c.offset;
    EXPECT_FLOAT_EQ(rig.n.skyClock.gmtHour, c.gmtHour) << c.time;
  }
}

TEST(ReadSystemClock, OnlyInRealTime) {
  TestRig rig;
  rig.clock.set("03-04-2025", "05:06:07");
  readSystemClock(rig.n);
  EXPECT_EQ(rig.n.skyClock.dateText, "03-04-2025");
  EXPECT_EQ(rig.n.skyClock.timeText, "05:06:07");
  // With realTime off, the texts belong to the user, so a later change of the machine's clock must
  // not reach them.
  rig.n.skyClock.realTime = false;
  rig.clock.set("01-01-2030", "00:00:00");
  readSystemClock(rig.n);
  EXPECT_EQ(rig.n.skyClock.dateText, "03-04-2025");
}

// In real time the site's date and time are the clock's UTC less the site's hours behind
// GMT, whatever zone the machine keeps; GMT is then the clock's UTC.
TEST(ReadSystemClock, SiteTimeIsUtcLessTheHoursBehind) {
  struct Case {
    const char* what;
    double machineZone;  // hours behind GMT of the machine's clock
    float siteHours;
    const char *date, *time, *gmtText;
  };
  // The machine's local texts are 01-01-2000 23:30:00 in each case.
  const Case cases[] = {
      {"machine in the site's zone", 5, 5, "01-01-2000", "23:30:00", " 4:30:00"},
      {"UTC machine, Sydney summer", 0, -11, "01-02-2000", "10:30:00", "23:30:00"},
      {"UTC machine, New York", 0, 5, "01-01-2000", "18:30:00", "23:30:00"},
      {"New York machine, India", 5, -5.5f, "01-02-2000", "10:00:00", " 4:30:00"},
      {"UTC machine, Nepal", 0, -5.75f, "01-02-2000", "05:15:00", "23:30:00"},
      {"UTC machine, Newfoundland", 0, 3.5f, "01-01-2000", "20:00:00", "23:30:00"},
      {"Sydney machine, Greenwich", -11, 0, "01-01-2000", "12:30:00", "12:30:00"},
  };
  for (const Case& c : cases) {
    TestRig rig;
    rig.clock.set("01-01-2000", "23:30:00");
    // The zone moves the clock's UTC but not its local texts. For the New York machine, 23:30 plus
    // 5 hours is 4:30 UTC on 2 January, and a site 5.5 hours ahead then reads 10:00 that day.
    rig.clock.zoneHoursBehind = c.machineZone;
    rig.n.observerSite.hoursBehindGmt = c.siteHours;
    readSystemClock(rig.n);
    updateClock(rig.n);
    EXPECT_EQ(rig.n.skyClock.dateText, c.date) << c.what;
    EXPECT_EQ(rig.n.skyClock.timeText, c.time) << c.what;
    EXPECT_EQ(rig.n.skyClock.gmtText, c.gmtText) << c.what;
  }
}

TEST(ReadSystemClock, SiteTextsOfAMoment) {
  struct Case {
    double utc;
    double hoursBehind;
    const char *date, *time;
  };
  const Case cases[] = {
      {0, 0, "01-01-1970", "00:00:00"},
      {951782400.75, 0, "02-29-2000", "00:00:00"},  // the fraction is dropped
      {951782400, 1, "02-28-2000", "23:00:00"},
      {4107542399, 0, "02-28-2100", "23:59:59"},
      {4107542400, 0, "03-01-2100", "00:00:00"},  // 2100 is no leap year
      {1797930454, -11, "12-22-2026", "20:07:34"},
  };
  for (const Case& c : cases) {
    const LocalTexts t = siteTextsOf(c.utc, c.hoursBehind);
    EXPECT_EQ(t.dateText, c.date) << c.utc;
    EXPECT_EQ(t.timeText, c.time) << c.utc;
  }
  // Hours no zone has (a hand-edited home file) give no texts, and the machine's are used.
  EXPECT_EQ(siteTextsOf(0, 1e30).dateText, "");
  // NaN has its own check because it compares false with every number, so a plain test against an
  // upper limit would let it through.
  EXPECT_EQ(siteTextsOf(0, std::nan("")).dateText, "");
  TestRig rig;
  rig.clock.set("03-04-2025", "05:06:07");
  rig.n.observerSite.hoursBehindGmt = 1e30f;
  readSystemClock(rig.n);
  EXPECT_EQ(rig.n.skyClock.timeText, "05:06:07");
}

// The longitude's minutes take its sign: 151 13' E is -151 13', and -0 30' is half a degree
// east; the sidereal time is the Greenwich one plus the east longitude in hours.
TEST(UpdateClock, EastLongitudesAddTheirMinutes) {
  // eastHours is the expected shift from Greenwich, negative for west. The sign is a separate flag
  // because zero degrees with 30 minutes could not otherwise say which side of Greenwich it lies
  // on.
  struct Case {
    float degrees, minutes;
    bool negative;
    double eastHours;
  };
  const Case cases[] = {
      {-151, 13, true, (151 + 13 / 60.0) / 15},
      {0, 30, true, 0.5 / 15},
      {0, 30, false, -0.5 / 15},
      {75, 0, false, -5},
  };
  // The expected values take this rig's default site as longitude 0 with local time equal to GMT.
  TestRig greenwich;
  greenwich.n.skyClock.dateText = "01-01-2000";
  greenwich.n.skyClock.timeText = "12:00:00";
  updateClock(greenwich.n);
  for (const Case& c : cases) {
    TestRig rig;
    rig.n.skyClock.dateText = "01-01-2000";
    rig.n.skyClock.timeText = "12:00:00";
    rig.n.observerSite.longitude = angleOf({c.degrees, c.minutes, c.negative});
    updateClock(rig.n);
    // Adding 24 before the remainder keeps a western shift from going negative: 18.69754 - 5 + 24
    // leaves 13.69754.
    const double expected = std::fmod(greenwich.n.skyClock.siderealTime + c.eastHours + 24, 24);
    // The tolerance needs a double-precision longitude; 151 13' rounded to single precision would
    // be out by about 5e-7 hours.
    EXPECT_NEAR(rig.n.skyClock.siderealTime, expected, 1e-9) << c.degrees << " " << c.minutes;
  }
}

}  // namespace
}  // namespace noctaris
