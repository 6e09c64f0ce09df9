#include "goto/slew_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// A mount that answers, scripted: the statuses its polls give in turn (the last kept), and
// every call it gets.
class ScriptedLink : public MountLink {
 public:
  std::deque<SlewStatus> statuses;
  std::vector<std::string> calls;
  std::string refusal;
  std::string warning;
  bool stops = true, syncs = true;
  bool centres = false;  // has centring keys
  SkyPosition synced;
  const testing::FakeClock* clock = nullptr;
  std::vector<long long> motionTimes;  // when each start and stop of a motion came
  std::function<void()> onPoll;        // run at each poll, before it answers

  bool check() override {
    calls.push_back("check");
    return true;
  }
  std::string failureText() const override { return "THE MOUNT SAID NO"; }
  std::string syncRefusal() const override { return refusal; }
  std::string clockAndSiteWarning() const override { return warning; }
  bool goTo(const SkyPosition&) override {
    calls.push_back("goTo");
    return true;
  }
  SlewStatus poll() override {
    calls.push_back("poll");
    if (onPoll) onPoll();
    SlewStatus s = statuses.front();
    if (statuses.size() > 1) statuses.pop_front();
    return s;
  }
  bool stop() override {
    calls.push_back("stop");
    return stops;
  }
  // When set, what a stop comes to (the default: stop()'s answer).
  std::optional<StopResult> stopResult;
  StopResult tryStop() override {
    if (!stopResult) return MountLink::tryStop();
    calls.push_back("tryStop");
    return *stopResult;
  }
  bool sync(const SkyPosition& p) override {
    calls.push_back("sync");
    synced = p;
    return syncs;
  }
  void close() override { calls.push_back("close"); }
  std::string rateName(int rate) const override { return centres ? centringRateName(rate) : ""; }
  bool startMotion(MotionDirection d, int rate) override {
    const char* names[] = {"N", "S", "E", "W"};
    calls.push_back(std::string("move ") + names[static_cast<int>(d)] + std::to_string(rate));
    motionTimes.push_back(clock->elapsedMillis());
    return true;
  }
  bool stopMotion() override {
    calls.push_back("stop motion");
    motionTimes.push_back(clock->elapsedMillis());
    return true;
  }
};

SlewStatus at(SlewState state, float raHours, float decDegrees) {
  SlewStatus s;
  s.state = state;
  s.placeKnown = true;
  s.place = skyPositionOf(raHours, decDegrees);
  return s;
}

struct SlewRig : TestRig {
  ScriptedLink link;
  SlewRig() {
    link.clock = &clock;
    n.currentObject.kind = ObjectKind::Typed;
    n.currentObject.position = skyPositionOf(5.5f, -5.39f);  // 5h 30.0m -5 23.4'
  }
  std::function<void()> eachSecond = [] {};
  void run() { followSlew(n, link, "UNABLE TO OPEN COM 1 ", eachSecond); }
};

TEST(SlewScreen, ShowsTheSlewThenTheArrivalAndSyncsOnS) {
  SlewRig rig;
  rig.link.warning = "HAND CONTROL: GMT+1 NOT GMT+0 - DST?";
  rig.link.statuses = {at(SlewState::Slewing, 5.5f + 5.2f / 60, -5.39f + 12.3f),
                       at(SlewState::Arrived, 5.5f, -5.39f - 0.4f / 60)};
  rig.keys.press("S", 30);  // after the half second of the first poll's wait
  rig.keys.press("x", 3);
  rig.run();
  EXPECT_EQ(rig.at(14, 10), "SYNCED");
  EXPECT_EQ(rig.at(16, 10), "TELESCOPE  R.A. =  5h 30.0m   DEC =  -5\xF8 23.8' (OF DATE)");
  EXPECT_EQ(rig.at(19, 10), "PRESS ANY KEY TO RETURN");
  EXPECT_EQ(rig.at(21, 10), "HAND CONTROL: GMT+1 NOT GMT+0 - DST?");
  EXPECT_EQ(rig.link.calls,
            (std::vector<std::string>{"check", "goTo", "poll", "poll", "sync", "close"}));
  EXPECT_EQ(rig.link.synced.raHours, 5);
  EXPECT_FLOAT_EQ(rig.link.synced.raMinutes, rig.n.currentObject.position.raMinutes);
  // Polled about twice a second: the second poll half a second after the first.
  EXPECT_GE(rig.clock.elapsedMillis(), 500);
}

TEST(SlewScreen, TheRowsWhileSlewingAndOnArrival) {
  EXPECT_EQ(telescopePlaceText(skyPositionOf(5.5867f, -5.39f)),
            "TELESCOPE  R.A. =  5h 35.2m   DEC =  -5\xF8 23.4'");
  EXPECT_EQ(telescopePlaceText(skyPositionOf(23.99999f, 89.99999f)),
            "TELESCOPE  R.A. =  0h  0.0m   DEC =  90\xF8  0.0'");
  EXPECT_EQ(telescopePlaceText(skyPositionOf(0.0f, -0.001f)),
            "TELESCOPE  R.A. =  0h  0.0m   DEC =  -0\xF8  0.1'");
  EXPECT_EQ(distanceToGoText(12.34), "DISTANCE TO GO = 12.3\xF8");
  EXPECT_EQ(arrivalText(0.4), "ARRIVED, 0.4' FROM THE OBJECT");
  EXPECT_EQ(arrivalText(740), "SLEW ENDED 12.3\xF8 FROM THE OBJECT - OUTSIDE THE SLEW LIMITS?");
  for (const std::string& text :
       {arrivalText(180 * 60), telescopePlaceText(skyPositionOf(23.9f, -89.9f))}) {
    EXPECT_LE(text.size(), 71u) << text;
  }
}

TEST(SlewScreen, AKeyStopsTheSlewAndShowsWhereItStopped) {
  SlewRig rig;
  rig.link.statuses = {at(SlewState::Slewing, 3, 20), at(SlewState::Arrived, 3.5f, 10)};
  rig.keys.press("q", 1);  // pressed during the first wait, before the next poll of the mount
  rig.keys.press("\r", 2);
  rig.run();
  EXPECT_EQ(rig.at(14, 10), "SLEW STOPPED");
  EXPECT_EQ(rig.at(16, 10), "TELESCOPE  R.A. =  3h 30.0m   DEC =  10\xF8  0.0' (OF DATE)");
  EXPECT_EQ(rig.link.calls,
            (std::vector<std::string>{"check", "goTo", "poll", "stop", "poll", "close"}));
}

// "V" shows the sky chart while the polls go on; "V" again comes back to the GO-TO screen,
// drawn whole, which then sees the arrival; a key the chart has no use for stops the slew.
TEST(SlewScreen, VShowsTheChartWhileTheSlewGoesOn) {
  const SlewStatus slewing = at(SlewState::Slewing, 5.4f, -4);
  SlewRig back;
  back.link.statuses = {slewing, slewing, at(SlewState::Arrived, 5.5f, -5.39f)};
  back.keys.press("V", 1);
  back.keys.press("+", 1);  // zoomed about the telescope
  back.keys.press("v", 3);
  back.keys.press("x", 4);  // no sync
  std::vector<std::string> sideAtPolls;
  back.link.onPoll = [&] { sideAtPolls.push_back(back.at(3, 49)); };
  back.run();
  // The second poll found the chart on the screen, zoomed about the telescope.
  EXPECT_EQ(sideAtPolls, (std::vector<std::string>{"", "SKY CHART: 90\xF8 ACROSS", "   0.0'"}));
  EXPECT_EQ(back.at(14, 10), "ARRIVED, 0.0' FROM THE OBJECT (OF DATE)");
  EXPECT_EQ(back.at(21, 10), "");
  EXPECT_EQ(back.at(3, 32, 10), "LATITUDE");  // the panel is back, the chart gone
  EXPECT_EQ(back.link.calls,
            (std::vector<std::string>{"check", "goTo", "poll", "poll", "poll", "close"}));
  EXPECT_EQ(back.screen.beeps(), 0);

  SlewRig stopped;
  stopped.link.statuses = {slewing, slewing, at(SlewState::Slewing, 5.45f, -4.5f)};
  stopped.keys.press("V", 1);
  stopped.keys.press("q", 2);  // not a chart key: stops the slew
  stopped.keys.press("\r", 1);
  stopped.run();
  EXPECT_EQ(stopped.at(14, 10), "SLEW STOPPED");
  EXPECT_EQ(stopped.at(19, 10), "PRESS ANY KEY TO RETURN");
  EXPECT_EQ(stopped.link.calls.at(stopped.link.calls.size() - 3), "stop");
}

// A fault in the middle of a slew: one stop is tried, the screen says what came of it below
// the fault, and the link is closed.
TEST(SlewScreen, AFaultMidSlewTriesOneStopAndSaysWhatCameOfIt) {
  const struct {
    StopResult result;
    const char* row15;
    const char* row16;
  } cases[] = {
      {StopResult::Confirmed, "SLEW STOPPED", ""},
      {StopResult::NoAnswer, "NO ANSWER - STOP SENT, CHECK THE TELESCOPE",
       "THE TELESCOPE MAY STILL BE MOVING"},
      {StopResult::Unconfirmed, "STOP SENT, NOT CONFIRMED - THE TELESCOPE MAY STILL BE MOVING", ""},
      {StopResult::NotSent, "STOP NOT SENT - THE TELESCOPE MAY STILL BE MOVING", ""},
  };
  for (const auto& c : cases) {
    SlewRig rig;
    SlewStatus lost;
    lost.state = SlewState::Failed;
    lost.message = "LOST THE TELESCOPE ON COM1";
    rig.link.statuses = {at(SlewState::Slewing, 3, 20), lost};
    rig.link.stopResult = c.result;
    rig.keys.press("q", 1000000);  // never reached: the pause passes first
    rig.run();
    EXPECT_EQ(rig.at(14, 10), "LOST THE TELESCOPE ON COM1");
    EXPECT_EQ(rig.at(15, 10), c.row15);
    if (*c.row16 != 0) {
      EXPECT_EQ(rig.at(16, 10), c.row16);
    }
    EXPECT_EQ(rig.at(19, 10), "");
    EXPECT_EQ(rig.link.calls,
              (std::vector<std::string>{"check", "goTo", "poll", "poll", "tryStop", "close"}));
  }
}

// A key pressed while the mount did not answer: the stop goes out all the same, and the key
// does not cut the pause over what the screen says.
TEST(SlewScreen, AKeyDuringAFailedPollIsTakenAndTheStopStillSent) {
  SlewRig rig;
  SlewStatus silent;
  silent.state = SlewState::Failed;
  silent.message = "NO ANSWER FROM THE TELESCOPE ON COM1";
  rig.link.statuses = {silent};
  rig.link.stopResult = StopResult::NoAnswer;
  rig.keys.press("q", 0);
  rig.run();
  EXPECT_EQ(rig.at(14, 10), "NO ANSWER FROM THE TELESCOPE ON COM1");
  EXPECT_EQ(rig.at(15, 10), "NO ANSWER - STOP SENT, CHECK THE TELESCOPE");
  EXPECT_TRUE(rig.keys.empty());
  EXPECT_GE(rig.clock.elapsedMillis(), 4000);  // the pause ran its length
  EXPECT_EQ(rig.link.calls,
            (std::vector<std::string>{"check", "goTo", "poll", "tryStop", "close"}));
}

// A stop on a key that the mount does not confirm: the screen says so, nothing more is asked.
TEST(SlewScreen, AKeyWhoseStopIsNotConfirmedSaysTheTelescopeMayStillMove) {
  SlewRig rig;
  rig.link.statuses = {at(SlewState::Slewing, 3, 20)};
  rig.link.stopResult = StopResult::NoAnswer;
  rig.keys.press("q", 1);
  rig.run();
  EXPECT_EQ(rig.at(14, 10), "NO ANSWER - STOP SENT, CHECK THE TELESCOPE");
  EXPECT_EQ(rig.at(15, 10), "THE TELESCOPE MAY STILL BE MOVING");
  EXPECT_EQ(rig.link.calls,
            (std::vector<std::string>{"check", "goTo", "poll", "tryStop", "close"}));
}

TEST(SlewScreen, NoSyncWhereTheMountCannotOrStoppedFarFromTheObject) {
  SlewRig old;
  old.link.refusal = "THIS HAND CONTROL CANNOT SYNC";
  old.link.statuses = {at(SlewState::Arrived, 5.5f, -5.39f)};
  old.keys.press("s", 1);
  old.run();
  // "S" is not offered there: it returns as any other key.
  EXPECT_EQ(old.at(14, 10), "ARRIVED, 0.0' FROM THE OBJECT (OF DATE)");
  EXPECT_EQ(old.at(19, 10), "PRESS ANY KEY TO RETURN");
  EXPECT_EQ(old.link.calls, (std::vector<std::string>{"check", "goTo", "poll", "close"}));

  SlewRig beyond;
  beyond.link.statuses = {at(SlewState::Arrived, 5.5f, 40)};
  beyond.keys.press("s", 1);
  beyond.run();
  EXPECT_EQ(beyond.at(14, 10), "SLEW ENDED 45.4\xF8 FROM THE OBJECT - OUTSIDE THE SLEW LIMITS?");
  EXPECT_EQ(beyond.at(19, 10), "PRESS ANY KEY TO RETURN");
  EXPECT_EQ(beyond.link.calls, (std::vector<std::string>{"check", "goTo", "poll", "close"}));
}

// After arrival the arrows move the mount at the chosen rate: a press repeated within the
// 0.7 s keeps one motion going, a stop comes 0.7 s (under 1 s) after the last press, and
// another key stops it first.
TEST(SlewScreen, CentringKeysMoveAtTheRateAndStopAfterTheLastPress) {
  SlewRig rig;
  rig.link.centres = true;
  rig.link.statuses = {at(SlewState::Arrived, 5.5f, -5.39f)};
  rig.keys.press("7", 1);
  rig.keys.press(extendedKey(SCAN_UP), 1);
  rig.keys.press(extendedKey(SCAN_LEFT), 4);  // after the stop
  rig.keys.press("S", 0);                     // while moving east: the motion stops, then the sync
  rig.keys.press("x", 2);
  rig.run();
  EXPECT_EQ(rig.link.calls,
            (std::vector<std::string>{"check", "goTo", "poll", "move N7", "poll", "poll",
                                      "stop motion", "move E7", "stop motion", "sync", "close"}));
  ASSERT_EQ(rig.link.motionTimes.size(), 4u);
  const long long once = rig.link.motionTimes[1] - rig.link.motionTimes[0];
  EXPECT_GE(once, 700);
  EXPECT_LT(once, 1000);
  EXPECT_EQ(rig.at(14, 10), "SYNCED");

  // The key held: presses keep coming, one motion goes on, and stops after the last.
  SlewRig held;
  held.link.centres = true;
  held.link.statuses = {at(SlewState::Arrived, 5.5f, -5.39f)};
  for (int i = 0; i < 4; ++i) held.keys.press(extendedKey(SCAN_RIGHT), i == 0 ? 1 : 2);
  held.keys.press("\x1b", 6);
  held.run();
  ASSERT_EQ(held.link.motionTimes.size(), 2u);
  EXPECT_EQ(std::count(held.link.calls.begin(), held.link.calls.end(), "move W3"), 1);
  EXPECT_GT(held.link.motionTimes[1] - held.link.motionTimes[0], once + 1000);
}

TEST(SlewScreen, TheKeysRowSaysWhatTheMountOffers) {
  struct Case {
    bool centres;
    std::string refusal, keys, rate;
  };
  const Case cases[] = {
      {true, "", "ARROWS CENTRE IT, 1-9 RATE, 'S' SYNCS - ANY OTHER KEY RETURNS",
       "RATE 3 OF 9 (CENTRING)"},
      {true, "THIS MOUNT CANNOT SYNC", "ARROWS CENTRE IT, 1-9 RATE - ANY OTHER KEY RETURNS",
       "RATE 3 OF 9 (CENTRING)"},
      {false, "", "CENTRE IT, THEN 'S' SYNCS ON IT - ANY OTHER KEY RETURNS", ""},
      {false, "THIS MOUNT CANNOT SYNC", "PRESS ANY KEY TO RETURN", ""},
  };
  for (const Case& c : cases) {
    SlewRig rig;
    rig.link.centres = c.centres;
    rig.link.refusal = c.refusal;
    rig.link.statuses = {at(SlewState::Arrived, 5.5f, -5.39f)};
    rig.keys.press("\x1b", 2);
    rig.run();
    EXPECT_EQ(rig.at(19, 10), c.keys);
    EXPECT_EQ(rig.at(17, 10), c.rate);
  }
}

}  // namespace
}  // namespace noctaris
