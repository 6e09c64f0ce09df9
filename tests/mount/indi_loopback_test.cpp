// The INDI mount over a real TCP connection to a small fake server on loopback: the ways a
// server can fail us, each ending with a failure in bounded time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "mount/indi_mount.h"
#include "mount/indi_test_link.h"
#include "platform/posix/posix_network.h"
#include "support/loopback_server.h"

namespace noctaris {
namespace {

using testing::indiVector;
using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

// Both ends come from steady_clock, so a change of the machine's wall clock during a test can't
// upset the time limits.
long long millisSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// A connected mount's properties, as a driver sends them on getProperties.
std::string connectedMount() {
  // CONNECT is already On here, so open() has no connection to ask for; the scripts that send this
  // text have no answer ready for such a request. The abort switch is offered because the hang-up
  // test calls stop().
  return indiVector("defTextVector", "Mount", "DRIVER_INFO", "Idle", {{"DRIVER_INTERFACE", "5"}}) +
         indiVector("defSwitchVector", "Mount", "CONNECTION", "Ok",
                    {{"CONNECT", "On"}, {"DISCONNECT", "Off"}}) +
         indiVector("defNumberVector", "Mount", "EQUATORIAL_EOD_COORD", "Idle",
                    {{"RA", "1"}, {"DEC", "80"}}) +
         indiVector("defSwitchVector", "Mount", "TELESCOPE_ABORT_MOTION", "Idle",
                    {{"ABORT", "Off"}});
}

IndiServerAddress at(int port) {
  return {"127.0.0.1", port};
}

// A refused connection has to be reported well before any connect timeout, hence the limit of one
// second on a port where nothing listens.
TEST(IndiLoopback, NoServer) {
  PosixNetworkService network;
  IndiMount mount(network, testing::waitReadable);
  const int port = testing::closedLoopbackPort();
  const auto start = Clock::now();
  EXPECT_EQ(mount.open(at(port)), IndiFailure::ServerUnreachable);
  EXPECT_LT(millisSince(start), 1000);
  EXPECT_EQ(indiFailureText(IndiFailure::ServerUnreachable, at(port), "", ""),
            "UNABLE TO REACH THE INDI SERVER 127.0.0.1:" + std::to_string(port));
}

// A server that takes the connection and never answers is waited for as long as its list
// may take, then named as silent: it is not one without a telescope.
TEST(IndiLoopback, AServerThatSaysNothingIsNamedAsSilentAfterItsLimit) {
  LoopbackServer server([](LoopbackServer::Peer& peer) { peer.readUntil("never"); });
  PosixNetworkService network;
  IndiMount mount(network, testing::waitReadable);
  const auto start = Clock::now();
  EXPECT_EQ(mount.open(at(server.port())), IndiFailure::ServerSilent);
  EXPECT_GE(millisSince(start), 4900);
  EXPECT_LT(millisSince(start), 6000);
  EXPECT_EQ(
      indiFailureText(IndiFailure::ServerSilent, at(server.port()), "", ""),
      "NO ANSWER FROM THE INDI SERVER 127.0.0.1:" + std::to_string(server.port()) + " IN 5 S");
  mount.close();
}

TEST(IndiLoopback, MalformedXml) {
  LoopbackServer server([](LoopbackServer::Peer& peer) {
    if (!peer.readUntil("<getProperties")) return;
    // The first vector is well formed; the second closes defSwitch with a defText tag. Good
    // elements ahead of the bad one must not hide the error, and open() has to leave the mount
    // disconnected.
    peer.write(indiVector("defTextVector", "Mount", "DRIVER_INFO", "Idle", {}) +
               "<defSwitchVector device=\"Mount\" name=\"CONNECTION\"><defSwitch></defText>");
    peer.readUntil("never");
  });
  PosixNetworkService network;
  IndiMount mount(network, testing::waitReadable);
  EXPECT_EQ(mount.open(at(server.port())), IndiFailure::MalformedXml);
  EXPECT_NE(mount.message().find("mismatched tag"), std::string::npos) << mount.message();
  EXPECT_FALSE(mount.connected());
}

// The server answers the goto with `reply`, then hangs up or goes quiet: the slew fails with
// the failure's own reason within a second, and an abort after it fails at once.
TEST(IndiLoopback, AServerFailingMidSlewEndsTheSlewAtOnce) {
  struct Case {
    const char* what;
    std::string reply;
    bool hangUp;
    IndiFailure failure;
  };
  const Case cases[] = {
      {"hangs up",
       indiVector("setNumberVector", "Mount", "EQUATORIAL_EOD_COORD", "Busy",
                  {{"RA", "2"}, {"DEC", "60"}}),
       true, IndiFailure::ServerLost},
      {"garbage bytes", std::string("\x00\x13\xfe<<<>>>", 9), false, IndiFailure::MalformedXml},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoopbackServer server([&c](LoopbackServer::Peer& peer) {
      if (!peer.readUntil("<getProperties")) return;
      peer.write(connectedMount());
      if (!peer.readUntil("EQUATORIAL_EOD_COORD\">")) return;
      peer.write(c.reply);
      if (!c.hangUp) peer.readUntil("never");
    });
    PosixNetworkService network;
    IndiMount mount(network, testing::waitReadable);
    ASSERT_EQ(mount.open(at(server.port())), IndiFailure::None);
    ASSERT_EQ(mount.startGoto(5.5883, -5.39), IndiFailure::None);
    const auto start = Clock::now();
    IndiSlewStatus status;
    while (status.phase == IndiSlewPhase::Slewing && millisSince(start) < 5000) {
      status = mount.poll(200);
    }
    EXPECT_EQ(status.phase, IndiSlewPhase::Failed);
    EXPECT_EQ(status.failure, c.failure);
    EXPECT_LT(millisSince(start), 1000);
    EXPECT_FALSE(mount.connected());
    const auto stopStart = Clock::now();
    EXPECT_EQ(mount.stop(), c.failure);
    EXPECT_LT(millisSince(stopStart), 100);
  }
}

}  // namespace
}  // namespace noctaris
