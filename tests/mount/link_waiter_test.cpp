#include "mount/link_waiter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mount/serial_exchange.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

struct ReplyRig : TestRig {
  ReplyRig() {
    clock.set("03-14-2024", "22:00:00");
    clock.advanceMillis(300);
    serial.open(1);
    keys.press("q", 100000);  // a key far off, so the key wait passes the time
  }
  std::vector<std::string> seconds;  // the clock's time at each call of eachSecond
  LinkWaiter waiter{platform, [this] { seconds.push_back(clock.timeText()); }};
};

// A mount that never answers: the wait gives up at the limit, waking at each new second for
// the screen and never sleeping past one; the key is left for the screen.
TEST(LinkWaiter, AWaitForAReplyWakesTheScreenOnceASecond) {
  ReplyRig rig;
  std::string reply = "old";
  EXPECT_EQ(serialExchange(rig.serial, rig.waiter, "Kx", ReplyForm{2, true}, 3.5, reply),
            ExchangeResult::NoAnswer);
  EXPECT_EQ(reply, "");
  EXPECT_EQ(rig.clock.elapsedMillis(), 300 + 3500);
  EXPECT_EQ(rig.seconds, (std::vector<std::string>{"22:00:01", "22:00:02", "22:00:03"}));
  EXPECT_EQ(rig.keys.left(), 1u);
}

TEST(LinkWaiter, APauseLastsItsSecondsAndAKeyEndsItAndIsTaken) {
  TestRig rig;
  rig.clock.set("03-14-2024", "22:00:00");
  rig.clock.advanceMillis(300);
  int calls = 0;
  LinkWaiter waiter(rig.platform, [&calls] { ++calls; });
  waiter.pause(2);
  EXPECT_GE(rig.clock.elapsedMillis(), 300 + 1000);
  EXPECT_LE(rig.clock.elapsedMillis(), 300 + 2000 + 2);
  rig.keys.typeDuringPause("k");
  const long long before = rig.clock.elapsedMillis();
  waiter.pause(5);
  EXPECT_LT(rig.clock.elapsedMillis() - before, 1000);
  EXPECT_TRUE(rig.keys.empty());  // taken, so that it never runs as a command
  EXPECT_EQ(calls, 0);            // a pause draws nothing of its own
}

// What comes back, cut to the reply's form; earlier input is thrown away only where a reply
// is awaited.
TEST(SerialExchange, ReadsTheWholeReplyOfItsForm) {
  struct Case {
    const char* title;
    ReplyForm form;
    std::string answer;
    bool lost;
    ExchangeResult result;
    std::string reply;
    int discards;
  };
  const Case cases[] = {
      {"text ends at its #", {2, true}, "x#late", false, ExchangeResult::Answered, "x#", 1},
      {"text short of its length",
       {18, true},
       "GARB#",
       false,
       ExchangeResult::Answered,
       "GARB#",
       1},
      {"binary holds a #",
       {3, false},
       std::string("#\0#", 3),
       false,
       ExchangeResult::Answered,
       std::string("#\0#", 3),
       1},
      {"nothing awaited", {}, "ignored", false, ExchangeResult::Answered, "", 0},
      {"port gone", {1, true}, "#", true, ExchangeResult::Lost, "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    ReplyRig rig;
    rig.serial.incoming = "stale";
    rig.serial.answer = [&c](std::string_view) { return c.answer; };
    rig.serial.lost = c.lost;
    std::string reply;
    EXPECT_EQ(serialExchange(rig.serial, rig.waiter, "e", c.form, 3.5, reply), c.result);
    EXPECT_EQ(reply, c.reply);
    EXPECT_EQ(rig.serial.discards, c.discards);
  }
}

}  // namespace
}  // namespace noctaris
