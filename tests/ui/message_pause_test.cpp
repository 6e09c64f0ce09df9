#include "ui/message_pause.h"

#include <gtest/gtest.h>

#include "support/fake_platform.h"

namespace noctaris {
namespace {

TEST(MessagePause, WaitsForSecondChanges) {
  struct Case {
    int pauseSeconds;
    long long startMillis;  // into the current second
    long long minMillis, maxMillis;
  };
  const Case cases[] = {
      {5, 0, 5000, 5051},    // at the start of a second: five whole seconds
      {5, 999, 4001, 4051},  // just before a change: the first change comes at once
      {2, 500, 1500, 1551},
      {1, 200, 800, 851},
  };
  for (const auto& c : cases) {
    testing::TestRig rig;
    rig.clock.advanceMillis(c.startMillis);
    const long long start = rig.clock.elapsedMillis();
    messagePause(rig.n, c.pauseSeconds);
    const long long waited = rig.clock.elapsedMillis() - start;
    EXPECT_GE(waited, c.minMillis) << c.pauseSeconds << " " << c.startMillis;
    EXPECT_LE(waited, c.maxMillis) << c.pauseSeconds << " " << c.startMillis;
  }
}

TEST(MessagePause, AKeyEndsThePauseAndIsTaken) {
  testing::TestRig rig;
  rig.keys.typeDuringPause("x");
  rig.keys.press("A");
  const long long before = rig.clock.elapsedMillis();
  messagePause(rig.n);
  EXPECT_LT(rig.clock.elapsedMillis() - before, 100);
  ASSERT_EQ(rig.keys.left(), 1u);  // the key after the pause is still there
  EXPECT_EQ(rig.keys.pollKey(), "A");
}

}  // namespace
}  // namespace noctaris
