#include <gtest/gtest.h>

#include "state/sky_update.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

struct ClockCase {
  const char* date;
  const char* time;
  float hoursBehindGmt;
  float longitudeDegrees;
  double dayNumber;
  const char* gmtText;
  double siderealTime;
};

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
    rig.n.observerSite.longitudeDegrees = c.longitudeDegrees;
    updateClock(rig.n);
    EXPECT_EQ(rig.n.skyClock.dayNumber, c.dayNumber) << c.date;
    EXPECT_EQ(rig.n.skyClock.gmtText, c.gmtText) << c.date;
    if (c.siderealTime >= 0) {
      EXPECT_NEAR(rig.n.skyClock.siderealTime, c.siderealTime, 5e-6) << c.date;
    }
  }
}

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
  EXPECT_EQ(c.year, 1999);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.day, 31);
  EXPECT_EQ(c.epochOfDate, 2000);

  c.dateText = "06-15-2024";
  c.timeText = "03:00:00";
  rig.n.observerSite.hoursBehindGmt = -5;
  updateClock(rig.n);
  EXPECT_EQ(c.gmtHour, 22);
  EXPECT_TRUE(c.gmtPrevDay);
  EXPECT_EQ(c.epochOfDate, 2024);
  const double previous = c.dayNumber;
  rig.n.observerSite.hoursBehindGmt = 0;
  updateClock(rig.n);
  EXPECT_EQ(c.dayNumber, previous + 1);

  c.dateText = "07-01-2024";
  updateClock(rig.n);
  EXPECT_EQ(c.epochOfDate, 2025);
}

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
  rig.n.skyClock.realTime = false;
  rig.clock.set("01-01-2030", "00:00:00");
  readSystemClock(rig.n);
  EXPECT_EQ(rig.n.skyClock.dateText, "03-04-2025");
}

}  // namespace
}  // namespace noctaris
