/*
 * Runs IndiMount against a scripted INDI server held in memory, so failures, odd replies and waits
 * of minutes are played out on link.clock rather than in real time. A test first shapes the
 * FakeServer through its flags or its onCoordinates callback, then calls open(), which must
 * succeed before a goto, sync or stop is tried. What the mount sends collects in the link until
 * takeSent() hands it over and empties it, while replies wait in link.incoming until the mount
 * reads them. A goto only starts in startGoto(); its outcome comes from calling poll() until the
 * phase is no longer Slewing.
 */
#include "mount/indi_mount.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "mount/indi_fake_server.h"
#include "mount/indi_test_link.h"

namespace noctaris {
namespace {

using testing::contains;
using testing::FakeServer;
using testing::indiVector;
using testing::onSwitch;
using testing::ScriptedLink;
using Elements = std::vector<std::pair<std::string, std::string>>;

// Gives each test a fresh link, server and mount. The tables that need a fresh set for each row
// declare locals of the same names, which hide these members inside the loop.
class IndiMountTest : public ::testing::Test {
 protected:
  // The server is built on the link, so link has to stay declared above it: members are
  // constructed in declaration order, whatever the initializer list says.
  IndiMountTest() : server(link) {}
  // The empty address stands for the default, localhost:7624, and an empty name asks for the first
  // telescope found instead of a named device.
  IndiFailure open(const std::string& name = "") { return mount.open({}, name); }

  ScriptedLink link;
  FakeServer server;
  std::vector<std::string> traffic;
  // Declared last because the callback writes to traffic and the mount uses the link: members are
  // destroyed in reverse order, so the mount goes before anything it refers to. The prefix "> "
  // marks bytes sent and "< " bytes received.
  IndiMount mount{link, link.waiter(), {}, link.timer(), [this](bool sent, std::string_view bytes) {
                    traffic.push_back((sent ? "> " : "< ") + std::string(bytes));
                  }};
};

TEST_F(IndiMountTest, TakesTheFirstTelescopeAndConnectsIt) {
  // A second device on the server, so that choosing the mount is a real choice and not just taking
  // whatever is there.
  server.withCamera = true;
  ASSERT_EQ(open(), IndiFailure::None);
  EXPECT_EQ(mount.deviceName(), "Mount");
  EXPECT_EQ(link.host_, "localhost");
  EXPECT_EQ(link.port_, 7624);
  const std::string sent = link.takeSent();
  // Position 0, not merely present: the server lists its devices only after being asked, so the
  // request has to come before any command.
  EXPECT_EQ(sent.find("<getProperties version=\"1.7\"/>"), 0u);
  EXPECT_TRUE(
      contains(sent, "<newSwitchVector device=\"Mount\" " + onSwitch("CONNECTION", "CONNECT")));
  EXPECT_FALSE(contains(sent, "CCD Simulator"));  // the camera is left alone
  // Every byte both ways went to the traffic record.
  ASSERT_GE(traffic.size(), 3u);
  // The request is recorded whole as one entry, before the first entry of the reply.
  EXPECT_EQ(traffic[0], "> " + indiGetProperties());
  EXPECT_EQ(traffic[1].substr(0, 2), "< ");
}

TEST_F(IndiMountTest, AConnectedMountIsNotConnectedAgain) {
  server.connected = true;
  ASSERT_EQ(open(), IndiFailure::None);
  // Compares everything sent, not a part of it: the property request alone means that no
  // CONNECTION switch followed.
  EXPECT_EQ(link.takeSent(), indiGetProperties());
}

TEST_F(IndiMountTest, DevicesThatCannotServe) {
  struct Case {
    const char* what;
    // Applied to the row's own server before open(), since the flags have to be set by the time
    // the property request arrives.
    std::function<void(FakeServer&)> arrange;
    std::string deviceName;
    IndiFailure failure;
    std::string text;
  };
  // An empty device name lets the mount search by telescope bit. DRIVER_INTERFACE is a bit mask
  // with the telescope at bit 0, so "2" (binary 10) is a device of another kind, while a mount
  // that also guides would give 5 (binary 101).
  const Case cases[] = {
      {"no server", [](FakeServer& s) { s.link.reachable = false; }, "",
       IndiFailure::ServerUnreachable, "UNABLE TO REACH THE INDI SERVER localhost:7624"},
      {"no telescope bit", [](FakeServer& s) { s.interface = "2"; }, "", IndiFailure::NoTelescope,
       "NO TELESCOPE ON THE INDI SERVER localhost:7624"},
      {"no such device", [](FakeServer&) {}, "EQMod Mount", IndiFailure::NoSuchDevice,
       "NO INDI DEVICE NAMED EQMod Mount"},
      {"no coordinates", [](FakeServer& s) { s.hasCoordinates = false; }, "Mount",
       IndiFailure::NoCoordinates, "Mount IS NOT A GOTO MOUNT (NO EQUATORIAL_EOD_COORD)"},
      {"connection alert", [](FakeServer& s) { s.connectFails = true; }, "",
       IndiFailure::DeviceDidNotConnect,
       "UNABLE TO CONNECT: [ERROR] Failed to connect to port /dev/ttyUSB0"},
      {"connection unanswered", [](FakeServer& s) { s.answerConnect = false; }, "",
       IndiFailure::DeviceDidNotConnect, "UNABLE TO CONNECT Mount"},
      {"parked", [](FakeServer& s) { s.parked = true; }, "", IndiFailure::Parked,
       "TELESCOPE IS PARKED - UNPARK IT FIRST"},
      // A server that accepts and never answers is not one without a telescope.
      {"silent server", [](FakeServer& s) { s.silent = true; }, "", IndiFailure::ServerSilent,
       "NO ANSWER FROM THE INDI SERVER localhost:7624 IN 5 S"},
      {"more devices than are kept, none a telescope",
       [](FakeServer& s) {
         // Ten devices more than the mount keeps. Having seen only part of the list, it may not
         // claim that the server has no telescope, so the failure differs from NoTelescope.
         s.devicesBefore = int(MAX_INDI_DEVICES) + 10;
         s.interface = "2";
       },
       "", IndiFailure::TooManyDevices,
       "NO TELESCOPE IN THE FIRST 4096 INDI DEVICES - SEE --indi-device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Fresh objects for each row, so that neither the clock nor the sent bytes carry over from the
    // row before.
    ScriptedLink link;
    FakeServer server(link);
    c.arrange(server);
    IndiMount mount(link, link.waiter(), {}, link.timer());
    EXPECT_EQ(mount.open({}, c.deviceName), c.failure);
    // The text names the device the mount settled on or, if it has none, the one asked for, so a
    // failed search by name can still say which name was wanted.
    EXPECT_EQ(indiFailureText(c.failure, {},
                              mount.deviceName().empty() ? c.deviceName : mount.deviceName(),
                              mount.message()),
              c.text);
    // Bounded: the longest wait is the connection's 30 s; nothing is sent to unpark.
    EXPECT_LE(link.clock, 31000);
    EXPECT_FALSE(contains(link.takeSent(), "UNPARK"));
  }
}

// The mount after many other devices: found by its telescope bit, or by its name past the
// number of devices kept.
TEST_F(IndiMountTest, TheMountAfterManyOtherDevicesIsFound) {
  // The first pair stays below the limit and searches by telescope bit. The second puts the mount
  // beyond the limit, where only the requested name can single it out, so a full device list must
  // not make the mount drop the device it was asked for.
  for (const auto& [before, name] :
       std::vector<std::pair<int, std::string>>{{200, ""}, {int(MAX_INDI_DEVICES) + 10, "Mount"}}) {
    ScriptedLink link;
    FakeServer server(link);
    server.devicesBefore = before;
    IndiMount mount(link, link.waiter(), {}, link.timer());
    EXPECT_EQ(mount.open({}, name), IndiFailure::None) << before;
    EXPECT_EQ(mount.deviceName(), "Mount") << before;
  }
}

TEST_F(IndiMountTest, GotoSendsTrackTrackingOnAndBothCoordinatesInOneVector) {
  ASSERT_EQ(open(), IndiFailure::None);
  // Drops what open() sent, so the comparison below covers the goto alone.
  link.takeSent();
  ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
  // The order counts: a driver acts on coordinates according to the ON_COORD_SET mode in force
  // when they arrive, so TRACK must go first or a mount left in SYNC would realign instead of
  // moving. RA and DEC share one vector because they form a single target.
  EXPECT_EQ(link.takeSent(),
            indiNewSwitch("Mount", "ON_COORD_SET", "TRACK") +
                indiNewSwitch("Mount", "TELESCOPE_TRACK_STATE", "TRACK_ON") +
                indiNewNumbers("Mount", "EQUATORIAL_EOD_COORD", {{"RA", 5.5883}, {"DEC", -5.39}}));
  // 24 h is 0 h; a declination past the pole is the pole.
  struct Case {
    double ra, dec, sentRa, sentDec;
  };
  // Right ascension wraps and declination is clamped: -1 h becomes -1 + 24 = 23 h, while -91
  // degrees becomes -90. The value 23.99999 must go out as it is, not rounded up to 24 and so to
  // 0.
  for (const Case& c :
       {Case{24, 90, 0, 90}, Case{-1, -91, 23, -90}, Case{23.99999, 0, 23.99999, 0}}) {
    ASSERT_EQ(mount.startGoto(c.ra, c.dec), IndiFailure::None);
    const std::string sent = link.takeSent();
    EXPECT_TRUE(contains(sent, indiNewNumbers("Mount", "EQUATORIAL_EOD_COORD",
                                              {{"RA", c.sentRa}, {"DEC", c.sentDec}})))
        << sent;
  }
}

TEST_F(IndiMountTest, ArrivalIsOkAfterBusyNotAStaleOkFromBefore) {
  // Runs when the goto's coordinates reach the server and queues three replies, which the polls
  // below take in one after another.
  server.onCoordinates = [this](double ra, double dec) {
    // An update the driver sent before it read the GO-TO, then the slew, then arrival.
    link.incoming.push_back(server.place("Ok", 1, 80));
    link.incoming.push_back(server.place("Busy", 3, 40));
    link.incoming.push_back(server.place("Ok", ra, dec));
  };
  ASSERT_EQ(open(), IndiFailure::None);
  ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
  // The Ok at 1 h, 80 degrees is far from the target and no Busy has come yet, so it says nothing
  // about this goto and the slew goes on.
  IndiSlewStatus s = mount.poll(100);
  EXPECT_EQ(s.phase, IndiSlewPhase::Slewing);
  s = mount.poll(100);
  EXPECT_EQ(s.phase, IndiSlewPhase::Slewing);
  EXPECT_TRUE(s.havePlace);
  EXPECT_DOUBLE_EQ(s.raHours, 3);
  EXPECT_DOUBLE_EQ(s.decDegrees, 40);
  s = mount.poll(100);
  EXPECT_EQ(s.phase, IndiSlewPhase::Arrived);
  // The target went out and came back as text, so a small rounding difference is allowed.
  EXPECT_NEAR(s.raHours, 5.5883, 1e-6);
  EXPECT_NEAR(s.decDegrees, -5.39, 1e-6);
  EXPECT_EQ(mount.poll(100).phase, IndiSlewPhase::Arrived);  // it stays so
}

TEST_F(IndiMountTest, SlewEndings) {
  struct Case {
    const char* what;
    // Each string is queued as a separate piece of input. The restart row puts the deletion and
    // the new definition into one string, so the device exists again once that piece is read, and
    // the mount must still report that the driver went away.
    std::vector<std::string> replies;  // after the GO-TO
    bool hangUp;
    IndiSlewPhase phase;
    IndiFailure failure;
    std::string text;
  };
  // Used only to build the reply texts; the server that answers is the local one made for each
  // row.
  FakeServer& s = server;
  // After Busy, an Ok means arrival only near the target of 5.5883 h, -5.39 degrees. At 2.5 h, 50
  // degrees it means that somebody else stopped the mount, but 0.004 h off is 0.004 x 15 = 0.06
  // degrees, or 3.6 minutes of arc, and still counts as arrived. Without Busy, an Ok at the target
  // is arrival too. A delProperty without a name removes the whole device and means the driver is
  // gone; one that names the coordinates means the device was disconnected.
  const Case cases[] = {
      {"alert with the driver's words",
       {s.place("Busy", 2, 60),
        s.place("Alert", 2, 60, "[ERROR] Target is below the horizon limit")},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::Refused,
       "[ERROR] Target is below the horizon limit"},
      {"alert without words",
       {s.place("Alert", 1, 80)},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::Refused,
       "THE MOUNT REFUSED THE COMMAND"},
      {"server gone mid-slew",
       {s.place("Busy", 2, 60)},
       true,
       IndiSlewPhase::Failed,
       IndiFailure::ServerLost,
       "LOST THE INDI SERVER localhost:7624"},
      {"malformed mid-slew",
       {s.place("Busy", 2, 60), "<setNumberVector device='Mount'></x>"},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::MalformedXml,
       "MALFORMED XML FROM THE INDI SERVER localhost:7624"},
      {"never Busy, never there",
       {},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::NoReply,
       "NO ANSWER FROM THE INDI DEVICE Mount"},
      // indiserver tells its clients a driver that died is gone with all its devices.
      {"driver killed mid-slew",
       {s.place("Busy", 2, 60), "<delProperty device=\"Mount\"/>"},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::DriverGone,
       "THE INDI DRIVER OF Mount WENT AWAY"},
      {"driver killed and restarted mid-slew",
       {s.place("Busy", 2, 60), "<delProperty device=\"Mount\"/>" +
                                    indiVector("defSwitchVector", "Mount", "CONNECTION", "Idle",
                                               {{"CONNECT", "Off"}, {"DISCONNECT", "On"}})},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::DriverGone,
       "THE INDI DRIVER OF Mount WENT AWAY"},
      {"disconnected mid-slew",
       {s.place("Busy", 2, 60), "<delProperty device=\"Mount\" name=\"EQUATORIAL_EOD_COORD\"/>"},
       false,
       IndiSlewPhase::Failed,
       IndiFailure::Disconnected,
       "Mount WAS DISCONNECTED FROM THE INDI SERVER"},
      {"stopped by another client, tracking there",
       {s.place("Busy", 2, 60), s.place("Ok", 2.5, 50)},
       false,
       IndiSlewPhase::Stopped,
       IndiFailure::None,
       ""},
      {"Ok after Busy a few minutes of arc off",
       {s.place("Busy", 2, 60), s.place("Ok", 5.5883 + 0.004, -5.39)},
       false,
       IndiSlewPhase::Arrived,
       IndiFailure::None,
       ""},
      {"stopped by another client",
       {s.place("Busy", 2, 60), s.place("Idle", 2.5, 50)},
       false,
       IndiSlewPhase::Stopped,
       IndiFailure::None,
       ""},
      {"already there: Ok at once",
       {s.place("Ok", 5.5883, -5.39)},
       false,
       IndiSlewPhase::Arrived,
       IndiFailure::None,
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedLink link;
    FakeServer server(link);
    server.onCoordinates = [&](double, double) {
      for (const std::string& r : c.replies) link.incoming.push_back(r);
      // Set only once the goto has arrived, so that open() completes first, and it takes effect
      // after the queued replies have been read.
      link.hangUpWhenDrained = c.hangUp;
    };
    IndiMount mount(link, link.waiter(), {}, link.timer());
    ASSERT_EQ(mount.open({}), IndiFailure::None);
    ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
    // A new status starts as Slewing, which is what lets the loop below make its first poll.
    IndiSlewStatus status;
    // The count keeps a slew that never ends from hanging the test; the phase check after the loop
    // then fails.
    for (int i = 0; i < 1000 && status.phase == IndiSlewPhase::Slewing; ++i) {
      status = mount.poll(500);
    }
    EXPECT_EQ(status.phase, c.phase);
    EXPECT_EQ(status.failure, c.failure);
    EXPECT_EQ(indiFailureText(status.failure, {}, mount.deviceName(), mount.message()), c.text);
    // The row without any reply sets the pace here, since the mount has to wait before it can say
    // NoReply.
    EXPECT_LE(link.clock, 6000);  // each ending known within seconds
  }
}

TEST_F(IndiMountTest, AnAlertLeftFromEarlierDoesNotEndTheNewSlew) {
  server.connected = true;
  ASSERT_EQ(open(), IndiFailure::None);
  link.incoming.push_back(server.place("Alert", 1, 80, "[ERROR] old trouble"));
  mount.poll(0);  // not slewing: read nothing into a slew
  server.onCoordinates = [this](double ra, double dec) {
    // In SlewEndings a lone Alert after the goto is a refusal. Here an Alert was already queued
    // before startGoto(), so one repeated ahead of Busy is taken as the old state and not as an
    // answer to this goto.
    link.incoming.push_back(server.place("Alert", 1, 80));  // sent before the GO-TO was read
    link.incoming.push_back(server.place("Busy", 2, 60));
    link.incoming.push_back(server.place("Ok", ra, dec));
  };
  // The Alert must reach the model first: it comes with the next read.
  ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
  IndiSlewStatus status;
  for (int i = 0; i < 10 && status.phase == IndiSlewPhase::Slewing; ++i) status = mount.poll(100);
  EXPECT_EQ(status.phase, IndiSlewPhase::Arrived);
}

TEST_F(IndiMountTest, TheSameWordsTwiceAreShownBothTimes) {
  server.onCoordinates = [this](double, double) {
    // Busy between the two Alerts makes the second one news: the second attempt starts with the
    // property still in Alert from the first, and a repeated Alert alone could pass for the old
    // one.
    link.incoming.push_back(server.place("Busy", 1, 80));
    link.incoming.push_back(server.place("Alert", 1, 80, "[ERROR] Target is below the limit"));
  };
  ASSERT_EQ(open(), IndiFailure::None);
  // The second attempt gets exactly the same words. If the mount dropped a message for being equal
  // to the last one, the second refusal would have no reason to show.
  for (int attempt = 0; attempt < 2; ++attempt) {
    SCOPED_TRACE(attempt);
    ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
    IndiSlewStatus status;
    for (int i = 0; i < 10 && status.phase == IndiSlewPhase::Slewing; ++i) status = mount.poll(100);
    EXPECT_EQ(status.failure, IndiFailure::Refused);
    EXPECT_EQ(mount.message(), "[ERROR] Target is below the limit");
  }
}

TEST_F(IndiMountTest, BusyPastTheLimitStopsWaitingAndLeavesTheMountAlone) {
  server.onCoordinates = [this](double, double) {
    // A single Busy and then silence: the mount has answered, so the short NoReply limit no longer
    // applies and only the limit on the whole slew can end it.
    link.incoming.push_back(server.place("Busy", 2, 60));
  };
  ASSERT_EQ(open(), IndiFailure::None);
  ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
  const long long start = link.clock;
  // Drops the goto's own messages, so that the empty string expected below proves nothing was sent
  // while waiting or on giving up.
  link.takeSent();
  IndiSlewStatus status;
  while (status.phase == IndiSlewPhase::Slewing) {
    status = mount.poll(500);
    // Ends the test at 301000 ms if the limit never takes effect. The extra second leaves room for
    // the 500 ms steps of poll().
    ASSERT_LE(link.clock - start, 5 * 60 * 1000 + 1000);
  }
  EXPECT_EQ(status.failure, IndiFailure::SlewTimedOut);
  EXPECT_GE(link.clock - start, 5 * 60 * 1000);
  EXPECT_EQ(link.takeSent(), "");  // no abort: the mount may yet be right
  EXPECT_EQ(indiFailureText(status.failure, {}, "Mount", ""),
            "STILL SLEWING AFTER 5 MINUTES - NO LONGER WAITING, MOUNT LEFT ALONE");
}

TEST_F(IndiMountTest, StopSendsAbortAndReportsThePlace) {
  server.onCoordinates = [this](double, double) {
    link.incoming.push_back(server.place("Busy", 2, 60));
  };
  ASSERT_EQ(open(), IndiFailure::None);
  ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
  // Takes in the Busy before stopping, so that stop() meets a slew the mount has confirmed.
  EXPECT_EQ(mount.poll(100).phase, IndiSlewPhase::Slewing);
  link.takeSent();
  EXPECT_EQ(mount.stop(), IndiFailure::None);
  EXPECT_EQ(link.takeSent(), indiNewSwitch("Mount", "TELESCOPE_ABORT_MOTION", "ABORT"));
  const IndiSlewStatus status = mount.poll(0);
  EXPECT_EQ(status.phase, IndiSlewPhase::Stopped);
  EXPECT_TRUE(status.havePlace);
  // Busy gave 2 h, 60 degrees, so 3 h, 40 degrees must come from an update received after it: the
  // place reported is where the mount stopped, not the last one seen on the way.
  EXPECT_DOUBLE_EQ(status.raHours, 3);
  EXPECT_DOUBLE_EQ(status.decDegrees, 40);
}

TEST_F(IndiMountTest, SyncSendsSyncTheObjectThenTrackAgain) {
  server.connected = true;
  server.onCoordinates = [this](double ra, double dec) {
    link.incoming.push_back(server.place("Ok", 1, 80));  // tracking update, before the sync
    link.incoming.push_back(server.place("Ok", ra, dec));
  };
  ASSERT_EQ(open(), IndiFailure::None);
  link.takeSent();
  // Unlike a goto, sync() waits for the verdict itself and returns it, so no poll() follows.
  EXPECT_EQ(mount.sync(5.5883, -5.39), IndiFailure::None);
  // TRACK is set again at the end because a driver left in SYNC would take the next coordinates as
  // another alignment and not move.
  EXPECT_EQ(link.takeSent(),
            indiNewSwitch("Mount", "ON_COORD_SET", "SYNC") +
                indiNewNumbers("Mount", "EQUATORIAL_EOD_COORD", {{"RA", 5.5883}, {"DEC", -5.39}}) +
                indiNewSwitch("Mount", "ON_COORD_SET", "TRACK"));

  server.onCoordinates = [this](double, double) {
    link.incoming.push_back(server.place("Alert", 1, 80, "[ERROR] Sync failed"));
  };
  EXPECT_EQ(mount.sync(5.5883, -5.39), IndiFailure::Refused);
  EXPECT_EQ(mount.message(), "[ERROR] Sync failed");
  // The mode goes back to TRACK after a refused sync as well; otherwise the failure would spoil
  // the next goto.
  EXPECT_TRUE(contains(link.takeSent(), onSwitch("ON_COORD_SET", "TRACK")));
}

TEST_F(IndiMountTest, SiteAndClockAreReadAndNeverWritten) {
  struct Case {
    std::string longitude;
    double east;
  };
  // Longitudes end up east, from 0 up to but not including 360: -0.1 becomes 359.9 and 360 becomes
  // 0. In sexagesimal form the sign covers all the parts, so -75:30:00 is -75.5 and gives 284.5,
  // not 285.5.
  for (const Case& c : {Case{"359.9", 359.9}, Case{"-0.1", 359.9}, Case{"2.35", 2.35},
                        Case{"360", 0}, Case{"-75:30:00", 284.5}}) {
    SCOPED_TRACE(c.longitude);
    ScriptedLink link;
    FakeServer server(link);
    server.longitude = c.longitude;
    // Answers the goto and the later sync alike, since both send coordinates.
    server.onCoordinates = [&](double ra, double dec) {
      link.incoming.push_back(server.place("Busy", 2, 60));
      link.incoming.push_back(server.place("Ok", ra, dec));
    };
    IndiMount mount(link, link.waiter(), {}, link.timer());
    ASSERT_EQ(mount.open({}), IndiFailure::None);
    const IndiSiteClock site = mount.siteAndClock();
    ASSERT_TRUE(site.haveSite);
    EXPECT_DOUBLE_EQ(site.latitudeDegrees, 51.5);
    EXPECT_NEAR(site.longitudeEastDegrees, c.east, 1e-9);
    ASSERT_TRUE(site.haveClock);
    EXPECT_EQ(site.utc, "2026-12-22T11:28:45");
    EXPECT_DOUBLE_EQ(site.utcOffsetHours, 1);
    // A whole session: GO-TO, arrival, sync, stop.
    ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
    // The body is empty because poll() does the reading and moves the slew along.
    while (mount.poll(100).phase == IndiSlewPhase::Slewing) {
    }
    // The results of sync() and stop() are left unchecked: the calls are here for the bytes they
    // send.
    mount.sync(5.5883, -5.39);
    mount.stop();
    // The first takeSent() of this link, so it covers everything since open() and a write to the
    // site or clock at any stage would show up.
    const std::string sent = link.takeSent();
    EXPECT_FALSE(contains(sent, "GEOGRAPHIC_COORD"));
    EXPECT_FALSE(contains(sent, "TIME_UTC"));
  }
}

TEST_F(IndiMountTest, AServerCannotMakeUsKeepMoreThanEightMegabytes) {
  link.respond = [this](const std::string& xml) {
    // Answers the property request alone, so the flood is queued once and later messages do not
    // repeat it.
    if (xml.find("<getProperties") != 0) return;
    // Offers 3 x 1000 values of this size, each under its own device and property name, so none
    // replaces another.
    const std::string big(INDI_MAX_VALUE_BYTES, 'v');
    for (int d = 0; d < 3; ++d) {
      std::string all;
      for (int p = 0; p < 1000; ++p) {
        all += indiVector("defTextVector", "Camera " + std::to_string(d), "P" + std::to_string(p),
                          "Idle", {{"T", big}});
      }
      link.incoming.push_back(all);
    }
  };
  // No camera sends DRIVER_INFO, so none can count as a telescope. Going over the memory limit is
  // not a failure in itself: the mount still reads to the end and gives the ordinary answer.
  EXPECT_EQ(open(), IndiFailure::NoTelescope);
  size_t kept = 0, properties = 0;
  for (const auto& [name, device] : mount.devices()) {
    for (const auto& [property, values] : device.properties) {
      ++properties;
      // Counts the bytes of the values alone; names are left out of the sum.
      for (const auto& [element, value] : values.values) kept += value.size();
    }
  }
  EXPECT_LE(kept, size_t{8} << 20);
  // One camera has 1000 properties, so a higher count shows that keeping went on into a second
  // one.
  EXPECT_GT(properties, 1000u);  // what fits is kept
}

TEST_F(IndiMountTest, FailureTextsFitTheRow) {
  const std::string longName(100, 'N');
  const IndiServerAddress far{"a-very-long-host-name.observatory.example.org", 65535};
  // Walks the enum by number, which relies on its values being consecutive and TooManyDevices
  // being the last; a failure added after it is covered only if this bound moves too.
  for (int f = 0; f <= static_cast<int>(IndiFailure::TooManyDevices); ++f) {
    const std::string text =
        indiFailureText(static_cast<IndiFailure>(f), far, longName, std::string(200, 'w') + "\x1b");
    // The 100-letter device name and the 201-byte message are both longer than the row, so texts
    // that contain them have to be cut to fit.
    EXPECT_LE(text.size(), 71u) << f;
    // Accepts printable ASCII, 32 to 126. The message ends in an escape byte, and bytes above 127
    // would fail as well, whether char is signed or not.
    for (char c : text) EXPECT_TRUE(c >= 32 && c < 127) << f;  // no escape reaches the screen
  }
}

TEST(IndiServerAddress, HostAndPortForms) {
  struct Case {
    const char* text;
    bool ok;
    const char* host;
    int port;
  };
  // A port runs from 1 to 65535 and is 7624 if left out, but a colon with nothing after it is an
  // error. Several colons without brackets are read as a bare IPv6 address, so "::1" is all host;
  // giving such an address a port takes brackets, as in "[::1]:7000".
  const Case cases[] = {
      {"localhost", true, "localhost", 7624},
      {"mount.local:7624", true, "mount.local", 7624},
      {"192.168.1.20:7625", true, "192.168.1.20", 7625},
      {"[::1]:7000", true, "::1", 7000},
      {"[fe80::1]", true, "fe80::1", 7624},
      {"::1", true, "::1", 7624},
      {"", false, "", 0},
      {":7624", false, "", 0},
      {"host:", false, "", 0},
      {"host:0", false, "", 0},
      {"host:65536", false, "", 0},
      {"host:76x", false, "", 0},
      {"host:-1", false, "", 0},
      {"[::1", false, "", 0},
      {"[::1]x", false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IndiServerAddress address;
    EXPECT_EQ(parseIndiServerAddress(c.text, address), c.ok);
    // Host and port are compared only after a successful parse, so the failing rows promise
    // nothing about what address holds afterwards.
    if (c.ok) {
      EXPECT_EQ(address.host, c.host);
      EXPECT_EQ(address.port, c.port);
    }
  }
}

}  // namespace
}  // namespace noctaris
