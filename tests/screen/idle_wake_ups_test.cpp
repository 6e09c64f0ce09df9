// How often each screen that keeps the clock running wakes while nobody types: reached from
// the menu with the keys a user types, left idle for about a minute of the fake clock (which
// moves only while the program sleeps), then left with a key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "catalog/catalog_fixtures.h"
#include "shell/main_menu.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// 40 N, 100 27.79' W (the local sidereal time is 12 h at 2000-01-01 12:00 UTC), 0 hours
// behind GMT, red, scope type 4 on COM1; real time.
constexpr const char* HOME = " .6981317  1.753404  0  4  4  1  0 \r\n";
constexpr int IDLE_POLLS = 60;

// A hand controller that slews for ever: every command answered, "L" always "slewing".
std::string slewingForEver(std::string_view command) {
  switch (command[0]) {
    case 'K':
      return std::string(command.substr(1)) + "#";
    case 'V':
      return std::string("\x04\x15#", 3);
    case 'h':
      return std::string("\x00\x2d\x0c\x01\x01\x00\x00\x00#", 9);
    case 'w':
      return std::string("\x28\x00\x00\x00\x64\x1b\x2f\x01#", 9);
    case 'J':
      return std::string("\x01#", 2);
    case 'L':
      return "1#";
    case 'e':
      return "80000000,20000000#";
    default:
      return "#";
  }
}

struct IdleScreen {
  const char* name;
  // The keys typed first, then (once a search they start has looked for a key, so that they
  // do not stop it) those that reach the screen; after IDLE_POLLS polls that find no key, the
  // key that leaves it for the menu ("x" from the menu ends the program).
  const char* first;
  const char* keys;
  const char* leave;
  const char* shown;  // a text of the screen while it waits
};

const IdleScreen SCREENS[] = {
    {"menu", "", "", "x", "SELECT OPTION:"},
    {"tonight page", "FM31\r", "N", "\x1b", "SPACE: ALTITUDE CHART   ANY OTHER KEY RETURNS"},
    {"tonight's altitude chart", "FM31\r", "N ", "\x1b", "ALTITUDE OF M31"},
    {"sky chart", "", "V", "\x1b", "SKY CHART"},
    {"result prompt", "MM31\rN\rN\r", "", "R", "'N' TO FIND NEXT MATCHING OBJECT >"},
};

std::string screenText(const TestRig& rig) {
  std::string text;
  for (int r = 1; r <= SCREEN_ROWS; ++r) text += rig.row(r) + "\n";
  return text;
}

// The number of times the clock's seconds changed between two moments (milliseconds).
long long secondsPassed(long long fromMillis, long long toMillis) {
  return toMillis / 1000 - fromMillis / 1000;
}

void startAt(TestRig& rig, int millisIntoTheSecond) {
  rig.files.files["NX.HOM"] = HOME;
  rig.files.files["FULL.CAT"] =
      testing::catalogLine("M31", "NGC224", "ANDROMED", "0.712313", "41.26875", " 3.44") + "\r\n";
  rig.clock.set("01-01-2000", "12:00:00");
  rig.clock.advanceMillis(millisIntoTheSecond);
  startUp(rig.n);
}

// Each idle screen wakes once at each change of the clock's second, and only then.
TEST(IdleWakeUps, EachIdleScreenWakesOnceASecond) {
  for (const IdleScreen& screen : SCREENS) {
    TestRig rig;
    startAt(rig, 300);
    rig.keys.type(screen.first);
    for (const char* key = screen.keys; *key != 0; ++key) {
      rig.keys.press(std::string(1, *key), key == screen.keys ? 3 : 0);
    }
    // The result prompt's search looks for a key before each line, as an idle pass does;
    // its few polls come out of the idle ones.
    rig.keys.press(screen.leave, IDLE_POLLS);
    if (std::string(screen.leave) != "x") rig.keys.type("x");
    std::string lastShown;
    rig.clock.atWakeUp = [&rig, &lastShown] { lastShown = screenText(rig); };
    const long long start = rig.clock.elapsedMillis();
    mainMenu(rig.n);
    const long long end = rig.clock.elapsedMillis();
    EXPECT_TRUE(rig.keys.empty()) << screen.name;
    EXPECT_NE(lastShown.find(screen.shown), std::string::npos) << screen.name << "\n" << lastShown;
    // Asleep about a minute, woken only when the seconds changed, once each time.
    EXPECT_GE(end - start, 55'000) << screen.name;
    EXPECT_EQ(rig.clock.wakeUps(), secondsPassed(start, end)) << screen.name;
  }
}

// On the GO-TO screen of a type-4 mount the slew is polled twice a second; the clock's second
// adds one wake-up when it falls between polls.
TEST(IdleWakeUps, ASlewWakesForEachPollAndTheClocksSecond) {
  TestRig rig;
  startAt(rig, 300);
  // Each poll's "L": when it came and how many wake-ups there had been.
  std::vector<long long> pollMillis;
  std::vector<int> pollWakeUps;
  std::string shownAtLastPoll;
  rig.serial.answer = [&](std::string_view command) {
    if (command == "L") {
      pollMillis.push_back(rig.clock.elapsedMillis());
      pollWakeUps.push_back(rig.clock.wakeUps());
      shownAtLastPoll = screenText(rig);
    }
    return slewingForEver(command);
  };
  rig.keys.type("S");
  for (const char* answer : {"12", "0", "45", "0", "target", "2000"}) rig.keys.typeLine(answer);
  rig.keys.type("G");
  // The slew looks for a key several times for each poll of the mount; Esc stops it.
  rig.keys.press("\x1b", 3 * IDLE_POLLS);
  rig.keys.type("\x1bx");  // back to the menu, and the end
  mainMenu(rig.n);
  EXPECT_TRUE(rig.keys.empty());
  ASSERT_GE(pollMillis.size(), 2u);
  EXPECT_NE(shownAtLastPoll.find("SLEWING TO OBJECT"), std::string::npos) << shownAtLastPoll;
  const long long first = pollMillis.front(), last = pollMillis.back();
  const long long polls = static_cast<long long>(pollMillis.size()) - 1;
  // Twice a second, for half a minute or more.
  EXPECT_EQ(last - first, 500 * polls);
  EXPECT_GE(polls, 60);
  // Between the first poll and the last: one wake-up for each later poll, and one for each
  // change of the second (none of them falls at a poll's moment here).
  EXPECT_EQ(pollWakeUps.back() - pollWakeUps.front(), polls + secondsPassed(first, last));
}

}  // namespace
}  // namespace noctaris
