// Scope type 5 as a telescope family: its row, "G" through it, and what its link reports,
// against a scripted INDI server in memory.
#include "mount/indi_link.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "goto/goto.h"
#include "mount/indi_fake_server.h"
#include "mount/telescope_family.h"
#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::contains;
using testing::FakeServer;
using testing::onSwitch;
using testing::ScriptedLink;
using testing::TestRig;

constexpr int SCRIPTED_DESCRIPTOR = 99;  // the scripted connection's descriptor

// A rig whose network is the scripted server, with type 5 chosen and no port stored, and an
// object at 12 h, +45 degrees (high in the sky of siteAtSidereal12).
struct IndiRig : TestRig {
  IndiRig() : server(link) {
    platform.network = &link;
    // The connection always has something to read, so the key wait never runs out of script.
    keys.readableAt(SCRIPTED_DESCRIPTOR);
    testing::siteAtSidereal12(*this);
    n.settings.scopeType = 5;
    n.settings.comPort = 0;
    n.currentObject.kind = ObjectKind::Typed;
    n.currentObject.bodyNumber = NOT_A_SOLAR_SYSTEM_BODY;
    n.currentObject.position = skyPositionOf(12.5f, 45.25f);
  }
  LinkWaiter waiter{platform};
  ScriptedLink link;
  FakeServer server;
};

TEST(IndiFamily, IsReachedOverTheNetworkAndAsksForNoPort) {
  const TelescopeFamily* family = telescopeFamilyOf(5);
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(family->connection, MountConnection::Network);
  EXPECT_FALSE(comPortInUse(5));
  EXPECT_STREQ(family->dialogLine, "5 = INDI");
  EXPECT_EQ(family->reminderAfterSlew, nullptr);
  // No port stored is no reason to refuse a GO-TO through a server.
  Settings settings;
  settings.scopeType = 5;
  settings.comPort = 0;
  CurrentObject object;
  object.kind = ObjectKind::Typed;
  object.altitude = 30;
  EXPECT_EQ(goToRefusal(settings, object), nullptr);
}

// A mount that takes the GO-TO and is there by its first answer; "x" after arrival returns.
void arrivesAtOnce(IndiRig& rig) {
  rig.server.onCoordinates = [&rig](double ra, double dec) {
    rig.link.incoming.push_back(rig.server.place("Busy", ra, dec) +
                                rig.server.place("Ok", ra, dec));
  };
  rig.keys.press("x");
}

TEST(IndiFamily, GotoSendsTrackThenTheObjectOfDateInOneVectorAndFollowsTheSlew) {
  IndiRig rig;
  arrivesAtOnce(rig);
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.at(14, 10), "ARRIVED, 0.0' FROM THE OBJECT");
  EXPECT_EQ(rig.at(16, 10), "TELESCOPE  R.A. = 12h 30.0m   DEC =  45\xF8 15.0'");
  // The mount's site and clock (51.5 N, 359.9 E, 2026) are not the program's.
  EXPECT_EQ(rig.at(21, 10), "INDI MOUNT: CLOCK 9852 DAYS AHEAD, SITE 65 DEG OFF, GMT+1 NOT GMT+0");
  EXPECT_EQ(rig.screen.beeps(), 0);
  const std::string sent = rig.link.takeSent();
  const size_t track = sent.find(onSwitch("ON_COORD_SET", "TRACK"));
  const size_t coordinates =
      sent.find(indiNewNumbers("Mount", "EQUATORIAL_EOD_COORD", {{"RA", 12.5}, {"DEC", 45.25}}));
  ASSERT_NE(track, std::string::npos) << sent;
  ASSERT_NE(coordinates, std::string::npos) << sent;
  EXPECT_LT(track, coordinates);
  EXPECT_FALSE(contains(sent, "GEOGRAPHIC_COORD")) << sent;  // never written
  EXPECT_FALSE(contains(sent, "TIME_UTC")) << sent;
  EXPECT_EQ(rig.link.host_, "localhost");
  EXPECT_EQ(rig.link.port_, 7624);
  EXPECT_FALSE(rig.link.isOpen());  // closed at the end of the command
  EXPECT_TRUE(rig.keys.empty());
}

TEST(IndiFamily, GotoUsesTheServerAndDeviceChosen) {
  IndiRig rig;
  arrivesAtOnce(rig);
  rig.n.indi = {"mount.local:7625", "Mount"};
  rig.server.withCamera = true;
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.link.host_, "mount.local");
  EXPECT_EQ(rig.link.port_, 7625);
  EXPECT_TRUE(contains(rig.link.takeSent(), "<newNumberVector device=\"Mount\""));
}

// A slew the driver refuses shows its words on the progress screen's state row.
TEST(IndiFamily, AnAlertDuringTheSlewShowsTheDriversWords) {
  IndiRig rig;
  rig.server.onCoordinates = [&rig](double, double) {
    rig.link.incoming.push_back(
        rig.server.place("Busy", 2, 60) +
        rig.server.place("Alert", 2, 60, "[ERROR] Below the horizon limit"));
  };
  gotoCurrentObject(rig.n);
  EXPECT_EQ(rig.at(14, 10), "[ERROR] Below the horizon limit");
  EXPECT_EQ(rig.screen.beeps(), 1);
  EXPECT_FALSE(rig.link.isOpen());
}

// Each failure is a message on row 15 with a beep; nothing is left open.
TEST(IndiFamily, FailuresAreShownOnTheGotoScreen) {
  struct Case {
    const char* what;
    void (*arrange)(IndiRig&);
    std::string text;
  } cases[] = {
      {"no server", [](IndiRig& r) { r.link.reachable = false; },
       "UNABLE TO REACH THE INDI SERVER localhost:7624"},
      {"parked", [](IndiRig& r) { r.server.parked = true; },
       "TELESCOPE IS PARKED - UNPARK IT FIRST"},
      {"no such device", [](IndiRig& r) { r.n.indi.device = "EQMod Mount"; },
       "NO INDI DEVICE NAMED EQMod Mount"},
      {"not a GO-TO mount", [](IndiRig& r) { r.server.hasCoordinates = false; },
       "Mount IS NOT A GOTO MOUNT (NO EQUATORIAL_EOD_COORD)"},
      {"no platform network", [](IndiRig& r) { r.platform.network = nullptr; },
       "UNABLE TO REACH THE INDI SERVER localhost:7624"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IndiRig rig;
    c.arrange(rig);
    gotoCurrentObject(rig.n);
    EXPECT_EQ(rig.at(15, 10), c.text);
    EXPECT_EQ(rig.screen.beeps(), 1);
    EXPECT_FALSE(rig.link.isOpen());
    const std::string sent = rig.link.takeSent();
    EXPECT_FALSE(contains(sent, "EQUATORIAL_EOD_COORD")) << sent;
    EXPECT_FALSE(contains(sent, "UNPARK")) << sent;
  }
}

// The link over the client: the slew's states, the place, the stop and sync, and the mount's
// site and clock in the program's terms.
TEST(IndiLink, ReportsTheSlewAndItsEnd) {
  IndiRig rig;
  rig.server.onCoordinates = [&rig](double ra, double dec) {
    rig.link.incoming.push_back(rig.server.place("Busy", 3, 40));
    rig.link.incoming.push_back(rig.server.place("Ok", ra, dec));
  };
  std::unique_ptr<MountLink> link = openIndiLink(rig.n, rig.waiter);
  ASSERT_NE(link, nullptr) << rig.n.mountFailure;
  EXPECT_EQ(link->wakeDescriptor(), SCRIPTED_DESCRIPTOR);
  ASSERT_TRUE(link->goTo(skyPositionOf(5.5883f, -5.39f)));
  SlewStatus status = link->poll();
  EXPECT_EQ(status.state, SlewState::Slewing);
  ASSERT_TRUE(status.placeKnown);
  EXPECT_EQ(status.place.raHours, 3);
  EXPECT_EQ(status.place.decDegrees, 40);
  status = link->poll();
  EXPECT_EQ(status.state, SlewState::Arrived);
  EXPECT_NEAR(decimalRightAscension(status.place), 5.5883, 1e-5);
  EXPECT_NEAR(decimalDeclination(status.place), -5.39, 1e-5);

  MountSite site;
  ASSERT_TRUE(link->mountSite(site));
  EXPECT_FLOAT_EQ(site.latitudeDegrees, 51.5f);
  EXPECT_NEAR(site.longitudeDegrees, 0.1, 1e-5);  // 359.9 east is 0.1 west
  MountClock clock;
  ASSERT_TRUE(link->mountClock(clock));  // 11:28:45 UTC, one hour ahead of it
  EXPECT_EQ(clock.dateText, "12-22-2026");
  EXPECT_EQ(clock.timeText, "12:28:45");
  EXPECT_FLOAT_EQ(clock.hoursBehindGmt, -1);
  link->close();
  EXPECT_FALSE(rig.link.isOpen());
}

TEST(IndiLink, StopAbortsAndSyncSendsTheObject) {
  IndiRig rig;
  rig.server.onCoordinates = [&rig](double ra, double dec) {
    // The sync's answer is the place itself; a GO-TO's the start of its slew.
    rig.link.incoming.push_back(rig.server.place(ra == 5.5 ? "Ok" : "Busy", ra, dec));
  };
  std::unique_ptr<MountLink> link = openIndiLink(rig.n, rig.waiter);
  ASSERT_NE(link, nullptr) << rig.n.mountFailure;
  ASSERT_TRUE(link->goTo(skyPositionOf(2, 60)));
  EXPECT_EQ(link->poll().state, SlewState::Slewing);
  rig.link.takeSent();
  ASSERT_TRUE(link->stop()) << rig.n.mountFailure;
  EXPECT_TRUE(contains(rig.link.takeSent(), onSwitch("TELESCOPE_ABORT_MOTION", "ABORT")));
  // At rest where the abort left it (3 h, +40).
  const SlewStatus stopped = link->poll();
  EXPECT_EQ(stopped.state, SlewState::Arrived);
  ASSERT_TRUE(stopped.placeKnown);
  EXPECT_EQ(stopped.place.raHours, 3);

  ASSERT_TRUE(link->sync(skyPositionOf(5.5f, -5.25f))) << rig.n.mountFailure;
  const std::string sent = rig.link.takeSent();
  const size_t sync = sent.find(onSwitch("ON_COORD_SET", "SYNC"));
  const size_t coordinates =
      sent.find(indiNewNumbers("Mount", "EQUATORIAL_EOD_COORD", {{"RA", 5.5}, {"DEC", -5.25}}));
  ASSERT_NE(sync, std::string::npos) << sent;
  EXPECT_LT(sync, coordinates);
}

TEST(IndiLink, AServerLostOrGarbledMidSlewIsAFailureWithItsMessage) {
  for (bool hangUp : {true, false}) {
    SCOPED_TRACE(hangUp ? "hang-up" : "malformed");
    IndiRig rig;
    rig.server.onCoordinates = [&rig, hangUp](double, double) {
      rig.link.incoming.push_back(rig.server.place("Busy", 3, 40));
      if (!hangUp) rig.link.incoming.push_back("<setNumberVector device='Mount'></oops>");
      rig.link.hangUpWhenDrained = hangUp;
    };
    std::unique_ptr<MountLink> link = openIndiLink(rig.n, rig.waiter);
    ASSERT_NE(link, nullptr) << rig.n.mountFailure;
    ASSERT_TRUE(link->goTo(skyPositionOf(5.5f, -5.25f)));
    SlewStatus status = link->poll();
    for (int i = 0; i < 5 && status.state == SlewState::Slewing; ++i) status = link->poll();
    EXPECT_EQ(status.state, SlewState::Failed);
    EXPECT_EQ(status.message, hangUp ? "LOST THE INDI SERVER localhost:7624"
                                     : "MALFORMED XML FROM THE INDI SERVER localhost:7624");
    EXPECT_EQ(telescopeFamilyOf(5)->failureText(rig.n), status.message);
    EXPECT_FALSE(rig.link.isOpen());
    EXPECT_FALSE(link->stop());  // nothing to stop through any more, and it says so
  }
}

// The one line on the mount's own clock, site and zone, against the machine's UTC and the home
// file's site (40 N... set per case) and hours behind GMT.
TEST(IndiClockAndSite, SaysWhatDiffers) {
  struct Case {
    const char* what;
    float homeLatitude, homeWestLongitude, homeHoursBehind;
    bool haveClock;
    const char* utc;
    double offset;
    bool haveSite;
    double latitude, eastLongitude;
    const char* warning;
  } cases[] = {
      {"all agree", 51.4f, 0.1f, 0, true, "2000-01-01T12:01:59", 0, true, 51.4, 359.9, ""},
      {"west longitude 100 is 260 east", 40, 100, 7, true, "2000-01-01T12:00:30", -7, true, 40, 260,
       ""},
      {"the daylight-saving hour", 51.4f, 0.1f, 0, true, "2000-01-01T13:00:00", 1, true, 51.4,
       359.9, "INDI MOUNT: CLOCK 60M AHEAD, GMT+1 NOT GMT+0"},
      {"clock behind", 51.4f, 0.1f, 0, true, "2000-01-01T11:57:00", 0, true, 51.4, 359.9,
       "INDI MOUNT: CLOCK 3M BEHIND"},
      {"a simulator still at 0, 0", 51.4f, 0.1f, 0, true, "2000-01-01T12:00:00", 0, true, 0, 0,
       "INDI MOUNT: SITE 51 DEG OFF"},
      {"12' north", 51.4f, 0.1f, 0, true, "2000-01-01T12:00:00", 0, true, 51.6, 359.9,
       "INDI MOUNT: SITE 12' OFF"},
      {"India's half hour", 20, -78, -5.5f, true, "2000-01-01T12:00:00", 5.5, true, 20, 78, ""},
      {"half an hour out", 20, -78, -5.5f, true, "2000-01-01T12:00:00", 5, true, 20, 78,
       "INDI MOUNT: GMT+5 NOT GMT+5.5"},
      {"a clock a year off and the wrong hemisphere", 40, 100, 0, true, "2001-01-01T12:00:00", 0,
       true, -40, 260, "INDI MOUNT: CLOCK 366 DAYS AHEAD, SITE 80 DEG OFF"},
      {"a mount that tells neither", 40, 100, 0, false, "", 0, false, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestRig rig;  // 2000-01-01 12:00:00 UTC
    ObserverSite& site = rig.n.observerSite;
    setLatitude(site, degreesMinutesOf(c.homeLatitude));
    setLongitude(site, degreesMinutesOf(c.homeWestLongitude));
    site.hoursBehindGmt = c.homeHoursBehind;
    IndiSiteClock mount;
    mount.haveClock = c.haveClock;
    mount.utc = c.utc;
    mount.utcOffsetHours = c.offset;
    mount.haveSite = c.haveSite;
    mount.latitudeDegrees = c.latitude;
    mount.longitudeEastDegrees = c.eastLongitude;
    EXPECT_EQ(indiClockAndSiteWarning(rig.n, mount), c.warning);
  }
}

}  // namespace
}  // namespace noctaris
