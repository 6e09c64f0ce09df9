// The fake clock's UTC reading is the moment of its local texts in its zone; the fake
// keyboard's wait is woken by watched descriptors as the real one is.
#include "support/fake_platform.h"

#include <gtest/gtest.h>

#include <vector>

namespace noctaris::testing {
namespace {

TEST(FakeClock, UtcSecondsAreTheLocalTextsShiftedByTheZone) {
  struct Case {
    const char *date, *time;
    double hoursBehind;
    long long elapsedMillis;
    double utc;           // seconds since 1970
    const char* nowTime;  // timeText() after the elapsed milliseconds
  };
  const Case cases[] = {
      {"01-01-2000", "12:00:00", 0, 0, 946728000.0, "12:00:00"},
      {"01-01-2000", "12:00:00", 0, 1999, 946728001.999, "12:00:01"},
      {"01-01-2000", "12:00:00", 5, 1500, 946746001.5, "12:00:01"},
      // East of Greenwich the local texts run ahead of UTC (India).
      {"12-31-1999", "23:30:00", -5.5, 0, 946663200.0, "23:30:00"},
      {"03-01-2024", "00:00:00", 9.5, 250, 1709285400.25, "00:00:00"},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    clock.set(c.date, c.time);
    clock.zoneHoursBehind = c.hoursBehind;
    clock.advanceMillis(c.elapsedMillis);
    EXPECT_DOUBLE_EQ(clock.utcSeconds(), c.utc) << c.date << " " << c.time;
    EXPECT_EQ(clock.timeText(), c.nowTime) << c.date << " " << c.time;
  }
}

TEST(FakeKeyboard, WaitIsWokenByAKeyOrAWatchedDescriptor) {
  constexpr int LINK = 7, OTHER = 9;
  struct Case {
    const char* title;
    bool keyWaiting;
    long long linkAt;   // when LINK becomes readable; -1 never
    long long otherAt;  // OTHER is readable from then on but not watched; -1 never
    bool keyReady;
    std::vector<int> ready;
    long long clockAfter;  // elapsed milliseconds after a wait of 1000
  };
  const Case cases[] = {
      {"nothing", true, -1, -1, true, {}, 0},
      {"key and link together", true, 0, -1, true, {LINK}, 0},
      {"link later within the wait", false, 300, -1, false, {LINK}, 300},
      {"link after the wait", false, 1500, -1, false, {}, 1000},
      {"an unwatched descriptor wakes nothing", false, 1500, 0, false, {}, 1000},
  };
  for (const Case& c : cases) {
    FakeClock clock;
    FakeKeyboard keys(clock);
    keys.press("x", c.keyWaiting ? 0 : 5);
    if (c.linkAt >= 0) keys.readableAt(LINK, c.linkAt);
    if (c.otherAt >= 0) keys.readableAt(OTHER, c.otherAt);
    const WakeUp wake = keys.waitForKeyOr({LINK}, 1000);
    EXPECT_EQ(wake.keyReady, c.keyReady) << c.title;
    EXPECT_EQ(wake.ready, c.ready) << c.title;
    EXPECT_EQ(wake.timedOut(), !c.keyReady && c.ready.empty()) << c.title;
    EXPECT_EQ(clock.elapsedMillis(), c.clockAfter) << c.title;
  }
}

TEST(FakeKeyboard, ScriptIsUsedUpOnlyWhenNoWatchedDescriptorIsToWake) {
  FakeClock clock;
  FakeKeyboard keys(clock);
  EXPECT_THROW(keys.waitForKeyOr({3}, 1000), ScriptExhausted);
  keys.readableAt(3, 4000);
  EXPECT_TRUE(keys.waitForKeyOr({3}, 1000).timedOut());
  EXPECT_EQ(keys.waitForKeyOr({3}, 5000).ready, std::vector<int>{3});
  EXPECT_EQ(clock.elapsedMillis(), 4000);
  keys.notReadable(3);
  EXPECT_THROW(keys.waitForKeyOr({3}, 1000), ScriptExhausted);
}

}  // namespace
}  // namespace noctaris::testing
