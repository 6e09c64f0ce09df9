/*
 * Runs the NexStar link against a scripted hand controller, and checks the texts shown for
 * differences of clock and site and for port failures. The rig sends what the link writes to
 * FakeHandControl::answer, which records it and replies by its first letter. A test spoils a
 * reply, opens the link and calls check(), and the recorded commands then show how far the link
 * went. The warning and port texts are also tested alone, by direct calls, because they have to
 * fit a row of 71 characters.
 */
#include "mount/nexstar_link.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mount/one_shot_link.h"
#include "mount/telescope_family.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

// A hand controller at the home file's site and clock (the rig's 2000-01-01 12:00 UTC, 40 N
// 100 27.79' W), version 4.21, aligned; the replies of each command by its first letter.
struct FakeHandControl {
  // Two raw bytes, 4 and 21, and not digits. The replies made of raw bytes are given with their
  // length because a zero byte would otherwise end the string early.
  std::string version = std::string("\x04\x15#", 3);
  std::string aligned = std::string("\x01#", 2);
  std::vector<std::string> slewing = {"1#", "0#"};  // L, in turn, the last kept
  // Each half is a fraction of a full turn in units of 1/2^32. 2AAAAAAB is a sixth, so 4 hours,
  // and 1C71C71C is a ninth, so 40 degrees.
  std::string place = "2AAAAAAB,1C71C71C#";
  // The first byte is the hour, and the one before "#" is the daylight-saving flag. Tests change
  // the reply by byte position, so its length must stay 9.
  std::string clock = std::string("\x0c\x00\x00\x01\x01\x00\x00\x00#", 9);
  std::string site = std::string("\x28\x00\x00\x00\x64\x1b\x2f\x01#", 9);
  std::vector<std::string> commands;
  size_t polls = 0;

  std::string answer(std::string_view command) {
    commands.emplace_back(command);
    switch (command[0]) {
      case 'K':
        // The echo gives back what follows the "K", so "Kx" is answered with "x#".
        return std::string(command.substr(1)) + "#";
      case 'V':
        return version;
      case 'J':
        return aligned;
      case 'h':
        return clock;
      case 'w':
        return site;
      case 'L':
        // Steps through the list once and then stays on its last entry, so with the default list
        // the mount is moving at the first poll and still at each later one.
        return slewing[std::min(polls++, slewing.size() - 1)];
      case 'e':
        return place;
      default:
        // The plain acknowledgement, used here for the GO-TO, the stop and the sync.
        return "#";
    }
  }
};

struct HandControlRig : TestRig {
  FakeHandControl control;
  // The members are all built before this body runs, including the waiter declared below it. The
  // answer function keeps a pointer to the rig, so a rig must not be moved.
  HandControlRig() {
    siteAtSidereal12(*this);
    n.settings.scopeType = 4;
    n.settings.comPort = 1;
    serial.answer = [this](std::string_view c) { return control.answer(c); };
  }
  LinkWaiter waiter{platform};
  // Uses the family table as the program's settings would, so the 4 must match the scopeType
  // above. Nothing is checked until the test calls check().
  std::unique_ptr<MountLink> open() {
    const TelescopeFamily& family = *telescopeFamilyOf(4);
    return family.open(n, waiter, family.goToCommand);
  }
};

// The order matters to the fault cases, which count the commands up to the bad reply: the echo is
// first and the alignment fifth.
const std::vector<std::string> LINK_CHECK = {"Kx", "V", "h", "w", "J"};

TEST(NexStarLink, ChecksTheLinkThenSlewsPollsStopsAndSyncsWithTheseBytes) {
  HandControlRig rig;
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_NE(link, nullptr);
  ASSERT_TRUE(link->check());
  EXPECT_EQ(rig.control.commands, LINK_CHECK);
  EXPECT_EQ(link->clockAndSiteWarning(), "");
  EXPECT_EQ(link->syncRefusal(), "");
  // 4h 00.0m +40 00': a sixth and a ninth of a turn.
  const SkyPosition target = skyPositionOf(4.0f, 40.0f);
  ASSERT_TRUE(link->goTo(target));
  EXPECT_EQ(rig.control.commands.back(), "r2AAAAAAB,1C71C71C");
  // The controller says it is moving, and the place is still read, so a slew in progress can be
  // shown.
  SlewStatus status = link->poll();
  EXPECT_EQ(status.state, SlewState::Slewing);
  ASSERT_TRUE(status.placeKnown);
  EXPECT_EQ(status.place.raHours, 4);
  EXPECT_NEAR(status.place.raMinutes, 0, 1e-3);
  EXPECT_EQ(status.place.decDegrees, 40);
  // One "0" is enough to arrive, since this controller reports motion itself and no two places
  // need to be compared.
  EXPECT_EQ(link->poll().state, SlewState::Arrived);
  EXPECT_TRUE(link->stop());
  EXPECT_TRUE(link->sync(target));
  // Skips the five commands of check() and the GO-TO.
  const std::vector<std::string> rest(rig.control.commands.begin() + 6, rig.control.commands.end());
  EXPECT_EQ(rest, (std::vector<std::string>{"L", "e", "L", "e", "M", "s2AAAAAAB,1C71C71C"}));
  // What came late to an earlier command is thrown away before each one.
  EXPECT_EQ(rig.serial.discards, 12);
  link->close();
  EXPECT_FALSE(rig.serial.isOpen);
}

// Each bad reply ends the link with its words, and nothing is sent after it.
TEST(NexStarLink, AFaultEndsTheLinkAndNothingIsSentAfter) {
  struct Case {
    const char* what;
    // Changes the fake before the link is opened. The lambdas capture nothing, which is what lets
    // them be stored as plain function pointers.
    void (*spoil)(FakeHandControl&);
    // Counts the command that got the bad reply as well. In the passing row the 0 is not compared.
    size_t commandsSent;
    // Empty for the case that must pass: the alignment byte may also be the character "1", while a
    // zero byte means not aligned.
    std::string text;
  };
  const Case cases[] = {
      {"wrong echo", [](FakeHandControl&) {}, 1,
       "NO ANSWER FROM THE TELESCOPE ON COM1 (/dev/ttyUSB0)"},
      {"version not ended by #", [](FakeHandControl& c) { c.version = "\x04\x15x"; }, 2,
       "UNEXPECTED ANSWER FROM THE TELESCOPE"},
      {"clock hour 24", [](FakeHandControl& c) { c.clock[0] = 24; }, 3,
       "UNEXPECTED ANSWER FROM THE TELESCOPE"},
      {"not aligned", [](FakeHandControl& c) { c.aligned = std::string("\0#", 2); }, 5,
       "TELESCOPE IS NOT ALIGNED - ALIGN IT WITH THE HAND CONTROL"},
      {"aligned as text", [](FakeHandControl& c) { c.aligned = "1#"; }, 0, ""},
  };
  for (const Case& c : cases) {
    HandControlRig rig;
    rig.serial.device = "/dev/ttyUSB0";
    c.spoil(rig.control);
    // The fake builds its echo from the command itself, so no field can spoil it and the whole
    // answer function is replaced. It still has to record the command, or the count below would be
    // 0.
    if (std::string(c.what) == "wrong echo") {
      rig.serial.answer = [&rig](std::string_view command) {
        rig.control.commands.emplace_back(command);
        return std::string("y#");
      };
    }
    std::unique_ptr<MountLink> link = rig.open();
    const bool checked = link->check();
    EXPECT_EQ(checked, c.text.empty()) << c.what;
    if (checked) continue;
    EXPECT_EQ(link->failureText(), c.text) << c.what;
    EXPECT_EQ(rig.control.commands.size(), c.commandsSent) << c.what;
    // A link that has failed answers each further request with failure and leaves the port alone.
    EXPECT_FALSE(link->goTo(skyPositionOf(4, 40))) << c.what;
    EXPECT_EQ(link->poll().state, SlewState::Failed) << c.what;
    EXPECT_FALSE(link->stop()) << c.what;
    EXPECT_EQ(rig.control.commands.size(), c.commandsSent) << c.what;
  }
}

TEST(NexStarLink, APlaceNotOfItsFormOrAPortGoneMidSlewFails) {
  HandControlRig rig;
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_TRUE(link->check());
  ASSERT_TRUE(link->goTo(skyPositionOf(4, 40)));
  // The separator is ";" instead of ",". The motion reply of the same poll is good, so the place
  // alone must be enough to fail the slew.
  rig.control.place = "2AAAAAAB;1C71C71C#";
  SlewStatus status = link->poll();
  EXPECT_EQ(status.state, SlewState::Failed);
  EXPECT_EQ(status.message, "UNEXPECTED ANSWER FROM THE TELESCOPE");

  HandControlRig gone;
  // The new link is opened before the old one is released, and the first rig is still alive at
  // that point.
  link = gone.open();
  ASSERT_TRUE(link->check());
  gone.serial.lost = true;
  EXPECT_FALSE(link->goTo(skyPositionOf(4, 40)));
  EXPECT_EQ(link->failureText(), "LOST THE TELESCOPE ON COM1");
}

// A controller that never answers: the link gives up after 3.5 s of waiting on the port.
TEST(NexStarLink, NoReplyGivesUpAfterThreeAndAHalfSeconds) {
  HandControlRig rig;
  rig.serial.answer = [](std::string_view) { return std::string(); };
  rig.keys.press("q", 100000);  // a key far off, so the key wait passes the time
  std::unique_ptr<MountLink> link = rig.open();
  const long long start = rig.clock.elapsedMillis();
  EXPECT_FALSE(link->check());
  const long long waited = rig.clock.elapsedMillis() - start;
  // The upper limit leaves 200 ms for the steps in which the wait is made.
  EXPECT_GE(waited, 3500);
  EXPECT_LT(waited, 3700);
  EXPECT_EQ(link->failureText(), "NO ANSWER FROM THE TELESCOPE ON COM1");
  // The echo is sent once and not tried again, and no other command follows the silence.
  EXPECT_EQ(rig.serial.sent, "Kx");
}

TEST(NexStarLink, BeforeVersionFourTenItCannotSync) {
  HandControlRig rig;
  // Version 4.9, which is older than 4.10: the two bytes count as separate numbers and not as a
  // decimal fraction.
  rig.control.version = std::string("\x04\x09#", 3);
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_TRUE(link->check());
  EXPECT_EQ(link->syncRefusal(), "THIS HAND CONTROL CANNOT SYNC");
  // Refused before the port is used. The recorded commands are still those of check() alone.
  EXPECT_FALSE(link->sync(skyPositionOf(4, 40)));
  EXPECT_EQ(rig.control.commands, LINK_CHECK);
}

TEST(NexStarLink, TheWarningSaysWhichOfClockSiteAndHoursDiffer) {
  struct Case {
    double clockSeconds, latitudeArcminutes, longitudeArcminutes;
    int controllerAhead;
    double programAhead;
    std::string text;
  };
  // The unit grows with the size: 3600 s is shown as 60M, 7 hours as 7.0H, 3 days as 3D, and 190'
  // as 3.2 degrees. "DST?" is added only when the hours differ by exactly one, so 5 against 5.5
  // goes without it. In the last row all three parts are near their widest, and the text is 69
  // characters long.
  const Case cases[] = {
      {60, 0.5, -0.5, 0, 0, ""},
      {3600, 0, 0, 0, 0, "HAND CONTROL: CLOCK 60M AHEAD"},
      {-180, 0, 0, 0, 0, "HAND CONTROL: CLOCK 3M BEHIND"},
      {-7 * 3600, 0, 0, 0, 0, "HAND CONTROL: CLOCK 7.0H BEHIND"},
      {3 * 86400, 0, 0, 0, 0, "HAND CONTROL: CLOCK 3D AHEAD"},
      {0, 12.4, 0, 0, 0, "HAND CONTROL: SITE 12' OFF"},
      {0, 0, -190, 0, 0, "HAND CONTROL: SITE 3.2\xF8 OFF"},
      {0, 0, 0, 1, 0, "HAND CONTROL: GMT+1 NOT GMT+0 - DST?"},
      {0, 0, 0, -4, -5, "HAND CONTROL: GMT-4 NOT GMT-5 - DST?"},
      {0, 0, 0, 5, 5.5, "HAND CONTROL: GMT+5 NOT GMT+5.5"},
      {-47 * 3600, -10799, 10799, 14, -5.5,
       "HAND CONTROL: CLOCK 47.0H BEHIND, SITE 180.0\xF8 OFF, GMT+14 NOT GMT-5.5"},
  };
  for (const Case& c : cases) {
    NexStarDifferences d;
    d.clockSeconds = c.clockSeconds;
    d.latitudeArcminutes = c.latitudeArcminutes;
    d.longitudeArcminutes = c.longitudeArcminutes;
    d.controllerHoursAhead = c.controllerAhead;
    d.programHoursAhead = c.programAhead;
    // nexStarWarningText only puts the differences into words, so the test sets the flags itself:
    // more than 120 s, more than 1' or unequal hours. The first row, with 60 s and 0.5', stays
    // below the limits and gives no text.
    d.clockDiffers = std::abs(c.clockSeconds) > 120;
    d.siteDiffers = std::abs(c.latitudeArcminutes) > 1 || std::abs(c.longitudeArcminutes) > 1;
    d.hoursDiffer = c.controllerAhead != c.programAhead;
    const std::string text = nexStarWarningText(d);
    EXPECT_EQ(text, c.text);
    EXPECT_LE(text.size(), 71u) << text;
  }
}

// The controller's clock an hour ahead as its daylight-saving flag says: the same UTC, so
// only the hours differ.
TEST(NexStarLink, ADaylightSavingFlagTheHomeFileLacksIsNamed) {
  HandControlRig rig;
  // 13 hours with the flag set is 12:00 UTC, so the clock agrees and must not be named.
  rig.control.clock = std::string("\x0d\x00\x00\x01\x01\x00\x00\x01#", 9);
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_TRUE(link->check());
  EXPECT_EQ(link->clockAndSiteWarning(), "HAND CONTROL: GMT+1 NOT GMT+0 - DST?");
}

TEST(PortTexts, LongDevicePathsAreCutFromTheLeftToFitTheRow) {
  EXPECT_EQ(cutFromLeft("/dev/ttyUSB0", 12), "/dev/ttyUSB0");
  // The dots count towards the 12 characters, so the last 9 of the path remain. The end is kept
  // because it tells devices apart.
  EXPECT_EQ(cutFromLeft("/dev/serial/by-id/usb-FTDI", 12), ".../usb-FTDI");
  const std::string device = "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller";
  const std::string text = noAnswerText(2, device);
  EXPECT_EQ(text.size(), 71u);
  // The fixed words with the dots take 41 characters and the closing bracket one, which leaves 29
  // for the end of the path.
  EXPECT_EQ(text.substr(0, 41), "NO ANSWER FROM THE TELESCOPE ON COM2 (...");
  EXPECT_EQ(text.substr(text.size() - 12), "_Controller)");
  EXPECT_EQ(noAnswerText(1, "/dev/ttyUSB0"), "NO ANSWER FROM THE TELESCOPE ON COM1 (/dev/ttyUSB0)");
}

TEST(PortTexts, UnableToOpenNamesTheDeviceAndTheReasonOnTheNextLine) {
  TestRig rig;
  rig.n.settings.comPort = 1;
  // Without a device path there is no second line, and the first keeps its trailing space.
  EXPECT_EQ(serialFailureText(rig.n), "UNABLE TO OPEN COM 1 ");
  rig.serial.device = "/dev/ttyUSB0";
  rig.serial.error = "Permission denied";
  EXPECT_EQ(serialFailureText(rig.n),
            "UNABLE TO OPEN COM 1 \n/dev/ttyUSB0: Permission denied - see README, serial ports");
  rig.serial.device = "/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller";
  const std::string text = serialFailureText(rig.n);
  const std::string second = text.substr(text.find('\n') + 1);
  // The limit holds for the second line alone. Only the path is shortened, so the reason and the
  // pointer to the README stay whole.
  EXPECT_EQ(second, "..._USB-Serial_Controller: Permission denied - see README, serial ports");
  EXPECT_EQ(second.size(), 71u);
}

}  // namespace
}  // namespace noctaris

namespace noctaris {
namespace {

// Sydney, 33 52' S 151 12' E, as the home file and as the controller hold it: they agree.
TEST(NexStarLink, ASouthEastSiteAgreesWithTheHomeFile) {
  HandControlRig rig;
  ObserverSite& site = rig.n.observerSite;
  // South and east are negative here, with the sign on the degrees and the minutes written without
  // one.
  site.latitude = angleOf({-33, 52});
  site.longitude = angleOf({-151, 12});
  rig.control.site = std::string("\x21\x34\x00\x01\x97\x0c\x00\x00#", 9);
  std::unique_ptr<MountLink> link = rig.open();
  ASSERT_TRUE(link->check());
  EXPECT_EQ(link->clockAndSiteWarning(), "");
  // A degree off in longitude is named.
  rig.control.site[4] = static_cast<char>(150);
  // The site is read during check(), so a changed reply shows only after a new check.
  link = rig.open();
  ASSERT_TRUE(link->check());
  EXPECT_EQ(link->clockAndSiteWarning(), "HAND CONTROL: SITE 60' OFF");
}

}  // namespace
}  // namespace noctaris
