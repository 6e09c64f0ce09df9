#include "mount/telescope_family.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/fake_platform.h"

namespace noctaris {
namespace {

using testing::TestRig;

TEST(TelescopeFamilies, OneRowPerTypeAndNoneForNoTelescopeOrAnUnknownType) {
  std::set<int> types;
  for (const TelescopeFamily& f : telescopeFamilies()) {
    EXPECT_TRUE(types.insert(f.scopeType).second) << f.scopeType;
    EXPECT_EQ(std::string(f.dialogLine).substr(0, 4), std::to_string(f.scopeType) + " = ");
    EXPECT_EQ(telescopeFamilyOf(f.scopeType), &f);
  }
  for (int type : {0, -1, 99}) EXPECT_EQ(telescopeFamilyOf(type), nullptr) << type;
}

// What each family can do, as its row states it; the links below hold to it.
TEST(TelescopeFamilies, EachRowStatesWhatItsFamilyCanDo) {
  struct Case {
    int type;
    bool comPort, followsSlew, syncs, tellsClockAndSite, ownDialogRow, encoder, reminder;
  };
  const Case cases[] = {
      {1, true, false, false, false, true, true, true},
      {2, true, false, false, false, true, true, false},
      {3, true, false, false, false, true, true, false},
      {4, true, true, true, true, false, false, false},
      {5, false, true, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const TelescopeFamily* f = telescopeFamilyOf(c.type);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->connection == MountConnection::SerialPort, c.comPort);
    EXPECT_EQ(comPortInUse(c.type), c.comPort);
    EXPECT_EQ(f->followsSlew, c.followsSlew);
    EXPECT_EQ(f->syncs, c.syncs);
    EXPECT_EQ(f->tellsClockAndSite, c.tellsClockAndSite);
    EXPECT_EQ(f->dialogPlace == DialogPlace::OwnRow, c.ownDialogRow);
    EXPECT_EQ(f->goToCommand != nullptr, c.encoder);
    EXPECT_EQ(f->reminderAfterSlew != nullptr, c.reminder);
    EXPECT_TRUE(telescopeChosen(c.type));
  }
  // No telescope, and a type this program does not know: the port is kept and asked all the
  // same; only the unknown type counts as a telescope set (it is shown, and refused at GO-TO).
  EXPECT_TRUE(comPortInUse(0));
  EXPECT_TRUE(comPortInUse(99));
  EXPECT_FALSE(telescopeChosen(0));
  EXPECT_TRUE(telescopeChosen(99));
}

// Types 1 to 3 send one command and hear nothing back: the slew is done at once, and they can
// neither stop, sync nor tell their clock or site.
TEST(OneShotLink, SendsTheCommandAndReportsTheSlewDoneAtOnce) {
  TestRig rig;
  rig.n.settings.scopeType = 2;
  rig.n.settings.comPort = 3;
  const TelescopeFamily& family = *telescopeFamilyOf(2);
  LinkWaiter waiter(rig.platform);
  std::unique_ptr<MountLink> link = family.open(rig.n, waiter, family.goToCommand);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(rig.serial.openedPort, 3);
  EXPECT_TRUE(link->goTo(skyPositionOf(6, 0)));
  EXPECT_EQ(rig.serial.sent, std::string("?R@\0\0\0", 6));  // 6 h is count 0x4000
  EXPECT_EQ(rig.serial.discards, 0);           // nothing is read, so nothing is thrown away
  EXPECT_GE(rig.clock.elapsedMillis(), 1000);  // the pause between "?" and the command
  const SlewStatus status = link->poll();
  EXPECT_EQ(status.state, SlewState::Arrived);
  EXPECT_FALSE(status.placeKnown);
  EXPECT_FALSE(link->stop());
  EXPECT_FALSE(link->sync(skyPositionOf(6, 0)));
  MountClock clock;
  MountSite site;
  EXPECT_FALSE(link->mountClock(clock));
  EXPECT_FALSE(link->mountSite(site));
  EXPECT_EQ(link->wakeDescriptor(), -1);
  link->close();
  EXPECT_FALSE(rig.serial.isOpen);
}

TEST(OneShotLink, APortThatWillNotOpenLeavesNothingOpen) {
  TestRig rig;
  rig.n.settings.scopeType = 1;
  rig.n.settings.comPort = 2;
  rig.serial.failOpen = true;
  const TelescopeFamily& family = *telescopeFamilyOf(1);
  LinkWaiter waiter(rig.platform);
  EXPECT_EQ(family.open(rig.n, waiter, family.goToCommand), nullptr);
  EXPECT_FALSE(rig.serial.isOpen);
  EXPECT_EQ(family.failureText(rig.n), "UNABLE TO OPEN COM 2 ");  // a number's form ends in a blank
}

// The network service a family on the network will use: in tests, connections in memory.
TEST(FakeNetwork, RecordsConnectionsAndPassesBytesBothWays) {
  TestRig rig;
  NetworkService& network = *rig.platform.network;
  rig.network.failConnect = true;
  EXPECT_EQ(network.connect("localhost", 7624), nullptr);
  rig.network.failConnect = false;
  std::unique_ptr<NetworkConnection> connection = network.connect("localhost", 7624);
  ASSERT_NE(connection, nullptr);
  EXPECT_EQ(rig.network.connectedTo,
            (std::vector<std::string>{"localhost:7624", "localhost:7624"}));
  EXPECT_TRUE(connection->write("<getProperties/>"));
  EXPECT_EQ(rig.network.connections.back()->sent, "<getProperties/>");
  rig.network.connections.back()->incoming = "<defSwitchVector/>";
  std::string got;
  EXPECT_TRUE(connection->read(got));
  EXPECT_EQ(got, "<defSwitchVector/>");
  connection->close();
  EXPECT_FALSE(connection->read(got));
}

}  // namespace
}  // namespace noctaris
