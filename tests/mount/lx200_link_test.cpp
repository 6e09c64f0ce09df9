/*
 * Drives a mount link of the LX200 family from opening to closing against a scripted mount,
 * comparing the exact commands, their order and the failure words. Lx200Rig wires the fake mount
 * to the rig's serial port, so what the link writes goes through answer(), which records the
 * command, changes the mount's state and gives the reply. A test sets the fake's state or replies
 * first, calls open() and then check(), and only after that moves the mount. Refusals and faults
 * are judged twice: by failureText(), and by the command count, which must stand still afterwards.
 */
#include "mount/lx200_link.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "mount/telescope_family.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// A mount of the LX200 family at the rig's site and clock (40 N, 100 27.79' W, 2000-01-01
// 12:00 UTC), in low precision until ":U#"; its place is what the last ":Sr"/":Sd" set
// after a GO-TO or a sync, and every command is kept.
struct FakeLx200 {
  // Picks the form in which ":GR#" and ":GD#" answer. Each ":U#" flips it, so a second one would
  // bring low precision back.
  bool high = false;
  // False gives a mount that records ":U#" but stays in low precision.
  bool toggles = true;
  // The raw bytes sent back for ":MS#". With anything but "0" the mount stays where it was.
  std::string goToReply = "0";
  // Fixed answers, looked up by the whole command. A command that is neither here nor handled in
  // answer() gets an empty string, which the link sees as silence.
  std::map<std::string, std::string> replies = {{":GVP#", "Autostar#"},
                                                {":Gt#", "+40*00#"},
                                                {":Gg#", "+100*28#"},
                                                {":GG#", "+00#"},
                                                {":GL#", "12:00:00#"},
                                                {":GC#", "01/01/00#"},
                                                {":CM#", "M31 EX GAL MAG 3.5 SZ178.0'#"}};
  // Held in the high precision form whatever the mode, because the low form is made by cutting
  // these texts at fixed columns.
  std::string ra = "00:00:00", dec = "+90*00:00";
  std::string objectRa, objectDec;
  std::vector<std::string> commands;

  std::string answer(std::string_view c) {
    const std::string command(c);
    commands.push_back(command);
    if (command == ":U#") {
      if (toggles) high = !high;
      return "";
    }
    // In low precision the seconds are cut, not rounded, and the tenth is a constant: "05:35:17"
    // is answered as "05:35.0#".
    if (command == ":GR#") return (high ? ra : ra.substr(0, 5) + ".0") + "#";
    // The first six characters are sign, degrees, mark and minutes, so "-05*23:28" is answered as
    // "-05*23#" in low precision.
    if (command == ":GD#") return (high ? dec : dec.substr(0, 6)) + "#";
    // The comma stores the value first and then returns "1". Taking 4 from the size drops ":Sr"
    // and the closing "#": ":Sr05:35:17#" has 12 characters, and the 8 from the third on are kept.
    if (command.starts_with(":Sr")) return objectRa = command.substr(3, command.size() - 4), "1";
    if (command.starts_with(":Sd")) return objectDec = command.substr(3, command.size() - 4), "1";
    if (command == ":MS#") {
      // The mount jumps to the target at once, so the very first poll after a GO-TO already reads
      // the final place.
      if (goToReply == "0") ra = objectRa, dec = objectDec;
      return goToReply;
    }
    const auto found = replies.find(command);
    return found == replies.end() ? "" : found->second;
  }
};

// The port's answer function holds a pointer to this rig, so a rig must stay where it was built.
// Each test declares its link after its rig, and the link is therefore destroyed first.
struct Lx200Rig : TestRig {
  FakeLx200 mount;
  LinkWaiter waiter{platform};
  Lx200Rig() {
    siteAtSidereal12(*this);
    n.settings.scopeType = 6;
    n.settings.comPort = 1;
    serial.answer = [this](std::string_view c) { return mount.answer(c); };
    keys.press("q", 100000);  // a key far off, so the waits pass the time
  }
  // Opens the link through the family table, with the family's own GO-TO command, and leaves
  // check() to the test. The 6 must match the scopeType set in the constructor.
  std::unique_ptr<MountLink> open() {
    const TelescopeFamily& family = *telescopeFamilyOf(6);
    return family.open(n, waiter, family.goToCommand);
  }
};

// The first ":GR#" is answered as "00:00.0#", which is low precision, so ":U#" follows, and the
// second ":GR#" shows whether it took effect. The site and clock are read last.
const std::vector<std::string> CHECK_LOW = {":GVP#", ":GR#", ":U#",  ":GR#", ":GD#",
                                            ":Gt#",  ":Gg#", ":GG#", ":GL#", ":GC#"};

TEST(Lx200Link, ChecksInHighPrecisionThenSlewsArrivesStopsAndSyncs) {
  Lx200Rig rig;
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->check());
  EXPECT_EQ(rig.mount.commands, CHECK_LOW);
  // No warning, since 12:00:00 with 0 hours to add is the rig's own UTC, and 100 28' is only 0.21'
  // from its longitude.
  EXPECT_EQ(link->clockAndSiteWarning(), "");
  EXPECT_EQ(link->placeFrame(), PlaceFrame::OfDate);
  // 5h 35m 17.3s -5 23' 27.6": to the nearest second, in high precision.
  const SkyPosition target = skyPositionOf(5.588139f, -5.391f);
  ASSERT_TRUE(link->goTo(target));
  // Only the last three commands are compared, as those of check() stand before them.
  const std::vector<std::string> goTo(rig.mount.commands.end() - 3, rig.mount.commands.end());
  EXPECT_EQ(goTo, (std::vector<std::string>{":Sr05:35:17#", ":Sd-05*23:28#", ":MS#"}));
  // At the target, and still there at the next poll: arrived.
  EXPECT_EQ(link->poll().state, SlewState::Slewing);
  const SlewStatus status = link->poll();
  EXPECT_EQ(status.state, SlewState::Arrived);
  EXPECT_EQ(status.place.raHours, 5);
  EXPECT_NEAR(status.place.raMinutes, 35 + 17 / 60.0, 1e-3);
  ASSERT_TRUE(link->stop());
  ASSERT_TRUE(link->sync(skyPositionOf(6.0f, 10.0f)));
  const std::vector<std::string> rest(rig.mount.commands.end() - 4, rig.mount.commands.end());
  EXPECT_EQ(rest, (std::vector<std::string>{":Q#", ":Sr06:00:00#", ":Sd+10*00:00#", ":CM#"}));
  // Centring: the rate, then the motion, stopped the same way.
  EXPECT_EQ(link->rateName(9), "SLEWING");
  ASSERT_TRUE(link->startMotion(MotionDirection::West, 9));
  ASSERT_TRUE(link->stopMotion());
  // stopMotion() is given no direction, so the link has to remember West to send ":Qw#".
  const std::vector<std::string> moves(rig.mount.commands.end() - 3, rig.mount.commands.end());
  EXPECT_EQ(moves, (std::vector<std::string>{":RS#", ":Mw#", ":Qw#"}));
  link->close();
  EXPECT_FALSE(rig.serial.isOpen);
}

TEST(Lx200Link, AMountWithoutHighPrecisionIsToldInLowPrecision) {
  Lx200Rig rig;
  rig.mount.toggles = false;
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_TRUE(link->check());
  ASSERT_TRUE(link->goTo(skyPositionOf(5.588139f, -5.391f)));
  const std::vector<std::string> goTo(rig.mount.commands.end() - 3, rig.mount.commands.end());
  // The same target as in high precision, now rounded to the coarser units: 35.288 minutes become
  // 35.3, and 23.46' become 23.
  EXPECT_EQ(goTo, (std::vector<std::string>{":Sr05:35.3#", ":Sd-05*23#", ":MS#"}));
  // ":U#" is sent once only.
  EXPECT_EQ(std::count(rig.mount.commands.begin(), rig.mount.commands.end(), ":U#"), 1);
}

// The GO-TO's refusals in words: Meade's code with its text, OnStep's bare digit after the
// 100 ms in which no more came.
TEST(Lx200Link, GoToRefusalsAreShownInWordsAndNothingIsSentAfter) {
  const struct {
    std::string reply, words;
  } cases[] = {
      {"1Object Below Horizon #", "MOUNT REFUSED THE GO-TO: BELOW THE HORIZON"},
      {"2Object Below Higher#", "MOUNT REFUSED THE GO-TO: ABOVE THE LIMITS"},
      {"4", "MOUNT REFUSED THE GO-TO: THE MOUNT IS PARKED"},
      {"7", "MOUNT REFUSED THE GO-TO: A FAULT IN THE MOUNT"},
      {"G", "UNEXPECTED ANSWER FROM THE TELESCOPE ON COM1"},
  };
  for (const auto& c : cases) {
    // A new rig for each case, because a refused GO-TO ends the link for good.
    Lx200Rig rig;
    rig.mount.goToReply = c.reply;
    std::unique_ptr<MountLink> link = rig.open();
    ASSERT_TRUE(link->check());
    const long long before = rig.clock.elapsedMillis();
    EXPECT_FALSE(link->goTo(skyPositionOf(5, 10))) << c.reply;
    // A lone "4" could still be the start of a code with text, so the link has to let 100 ms of
    // the rig's clock pass before it takes the digit as the whole answer.
    if (c.reply == "4") {
      EXPECT_GE(rig.clock.elapsedMillis() - before, 100);
    }
    EXPECT_EQ(link->failureText(), c.words) << c.reply;
    // Counted after the refusal, so that a command sent by poll() or stop() would show.
    const size_t sent = rig.mount.commands.size();
    EXPECT_EQ(link->poll().state, SlewState::Failed);
    EXPECT_FALSE(link->stop());
    EXPECT_EQ(rig.mount.commands.size(), sent) << c.reply;
  }
}

// Each fault ends the link with words that name the port, and nothing is sent after it.
TEST(Lx200Link, FaultsNameThePortAndEndTheLink) {
  const struct {
    const char* what;
    std::string command, reply;
    std::string words;
  } cases[] = {
      {"no place", ":GR#", "", "NO ANSWER FROM THE TELESCOPE ON COM1 (/dev/ttyUSB0)"},
      {"garbage place", ":GR#", "GARBAGE!GARBAGE!GARBAGE#",
       "UNEXPECTED ANSWER FROM THE TELESCOPE ON COM1 (/dev/ttyUSB0)"},
      {"garbage latitude", ":Gt#", "GARBAGE#",
       "UNEXPECTED ANSWER FROM THE TELESCOPE ON COM1 (/dev/ttyUSB0)"},
      {"latitude unknown", ":Gt#", "0", ""},
  };
  for (const auto& c : cases) {
    Lx200Rig rig;
    rig.serial.device = "/dev/ttyUSB0";
    // The fake mount answers first even when its reply is replaced, so the command is still
    // recorded and the mount's state still moves on.
    rig.serial.answer = [&rig, &c](std::string_view command) {
      const std::string reply = rig.mount.answer(command);
      return command == c.command ? c.reply : reply;
    };
    std::unique_ptr<MountLink> link = rig.open();
    const bool checked = link->check();
    EXPECT_EQ(checked, c.words.empty()) << c.what;
    // Empty words mark the case that must pass: a latitude answered with a bare "0" is taken as
    // not known, and does not end the link.
    if (checked) continue;
    EXPECT_EQ(link->failureText(), c.words) << c.what;
    const size_t sent = rig.mount.commands.size();
    EXPECT_FALSE(link->goTo(skyPositionOf(5, 10))) << c.what;
    EXPECT_EQ(rig.mount.commands.size(), sent) << c.what;
  }
  Lx200Rig gone;
  std::unique_ptr<MountLink> link = gone.open();
  ASSERT_TRUE(link->check());
  // The port goes after a good check(), so the failure arises in the GO-TO itself and has words of
  // its own.
  gone.serial.lost = true;
  EXPECT_FALSE(link->goTo(skyPositionOf(5, 10)));
  EXPECT_EQ(link->failureText(), "LOST THE TELESCOPE ON COM1");
}

TEST(Lx200Link, TheMountsSiteAndClockAreComparedWithTheProgramsAndNeverWritten) {
  Lx200Rig rig;
  // An hour fast, 12' north, and 5 hours to add for UTC where the program has 0.
  rig.mount.replies[":GL#"] = "08:00:00#";
  // The offset is what must be added to local time: 08:00 and 5 make 13:00 UTC against the
  // program's 12:00, hence 60M ahead. The sign turns round for display, so "+05" is shown as
  // GMT-5.
  rig.mount.replies[":GG#"] = "+05#";
  rig.mount.replies[":Gt#"] = "+40*12#";
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_TRUE(link->check());
  EXPECT_EQ(link->clockAndSiteWarning(), "MOUNT: CLOCK 60M AHEAD, SITE 12' OFF, GMT-5 NOT GMT+0");
  MountClock clock;
  ASSERT_TRUE(link->mountClock(clock));
  EXPECT_EQ(clock.timeText, "08:00:00");
  EXPECT_EQ(clock.hoursBehindGmt, 5);
  // Commands that set something begin with ":S", and no GO-TO is made here, so not even a target
  // may appear.
  for (const std::string& c : rig.mount.commands) EXPECT_FALSE(c.starts_with(":S")) << c;
}

TEST(Lx200Link, AddressesTakeOnStepsPortWhenNoneIsGiven) {
  const struct {
    const char* text;
    bool ok;
    const char* host;
    int port;
  } cases[] = {
      {"192.168.0.1", true, "192.168.0.1", 9999},
      {"scope.local:4030", true, "scope.local", 4030},
      {"[::1]", true, "::1", 9999},
      {"[::1]:23", true, "::1", 23},
      {"", false, "", 0},
      {"host:0", false, "", 0},
      {"host:", false, "", 0},
  };
  // The brackets of an IPv6 address are taken off, so that its own colons are not read as the
  // start of a port. A colon with no number or with 0 is refused instead of falling back to 9999.
  for (const auto& c : cases) {
    IndiServerAddress address;
    EXPECT_EQ(parseLx200Address(c.text, address), c.ok) << c.text;
    if (!c.ok) continue;
    EXPECT_EQ(address.host, c.host) << c.text;
    EXPECT_EQ(address.port, c.port) << c.text;
  }
}

}  // namespace
}  // namespace noctaris
