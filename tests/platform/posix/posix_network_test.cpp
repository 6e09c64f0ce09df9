/*
 * Checks PosixNetworkService and its connections against a LoopbackServer, whose script plays the
 * other end and hangs up when it returns. Reads do not wait, so the tests alternate read with
 * waitReadable and bound the loops by a steady clock. A read returns true while the connection is
 * open, even with no bytes, and false once it has ended.
 */
#include "platform/posix/posix_network.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/loopback_server.h"

namespace noctaris {
namespace {

using testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

long long millisSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Reads until `count` bytes have come, the connection ends, or 2 s pass.
bool readAtLeast(NetworkConnection& c, std::string& got, size_t count) {
  // A timeout also returns true, since the connection is still open, so callers must check what
  // has arrived. New bytes are added to the end of got.
  const auto start = Clock::now();
  while (got.size() < count && millisSince(start) < 2000) {
    if (!c.read(got)) return false;
    testing::waitReadable(c.descriptor(), 100);
  }
  return true;
}

TEST(PosixNetwork, BytesGoBothWaysAndAHangUpIsSeenAfterTheLastBytes) {
  LoopbackServer server([](LoopbackServer::Peer& peer) {
    // The length is given because the text holds a zero byte, at which a plain literal would stop:
    // four letters, the zero, 0xFF and the newline make 7.
    if (peer.readUntil("ping\n")) peer.write(std::string("pong\0\xff\n", 7));
  });  // the script ends and hangs up
  PosixNetworkService network;
  auto c = network.connect("127.0.0.1", server.port());
  ASSERT_NE(c, nullptr) << network.reason();
  EXPECT_GE(c->descriptor(), 0);
  ASSERT_TRUE(c->write("ping\n"));
  std::string got;
  ASSERT_TRUE(readAtLeast(*c, got, 7));
  EXPECT_EQ(got, std::string("pong\0\xff\n", 7));
  // Then the end: read says so (at once, or after the wait wakes on it).
  bool open = true;
  // The hang-up may arrive later than the last bytes, so one read may still report an open
  // connection.
  const auto start = Clock::now();
  while (open && millisSince(start) < 2000) {
    testing::waitReadable(c->descriptor(), 100);
    open = c->read(got);
  }
  EXPECT_FALSE(open);
  EXPECT_EQ(got.size(), 7u);
  EXPECT_FALSE(c->write("late"));
  c->close();
  EXPECT_EQ(c->descriptor(), -1);
  EXPECT_FALSE(c->read(got));
}

TEST(PosixNetwork, AReadNeverWaits) {
  // The script waits for a word that is not sent, which keeps the connection open and silent
  // during the read.
  LoopbackServer server([](LoopbackServer::Peer& peer) { peer.readUntil("never"); });
  PosixNetworkService network;
  auto c = network.connect("localhost", server.port());
  ASSERT_NE(c, nullptr) << network.reason();
  std::string got;
  const auto start = Clock::now();
  EXPECT_TRUE(c->read(got));
  EXPECT_TRUE(got.empty());
  EXPECT_LT(millisSince(start), 50);
}

TEST(PosixNetwork, NoServerAndNoSuchHostFailAtOnceWithTheReason) {
  PosixNetworkService network(2000);
  const auto start = Clock::now();
  EXPECT_EQ(network.connect("127.0.0.1", testing::closedLoopbackPort()), nullptr);
  EXPECT_EQ(network.reason(), "Connection refused");
  EXPECT_LT(millisSince(start), 1000);
  // The .invalid domain is reserved and does not resolve, so this fails at the name lookup, before
  // any connection.
  EXPECT_EQ(network.connect("no-such-host.invalid", 7624), nullptr);
  EXPECT_FALSE(network.reason().empty());
  EXPECT_EQ(network.connect("127.0.0.1", 0), nullptr);
  // Cut to 16 bits, 70000 would become port 4464, so the range has to be checked before the
  // conversion.
  EXPECT_EQ(network.connect("127.0.0.1", 70000), nullptr);
}

TEST(PosixNetwork, WritingToAPeerThatHasGoneFailsWithoutSigpipe) {
  LoopbackServer server([](LoopbackServer::Peer&) {});  // accepts and hangs up
  PosixNetworkService network;
  auto c = network.connect("127.0.0.1", server.port());
  ASSERT_NE(c, nullptr);
  std::string got;
  // Waits until the hang-up has arrived. By default a write to a closed peer raises SIGPIPE, which
  // would end the whole test program instead of returning false.
  testing::waitReadable(c->descriptor(), 2000);
  EXPECT_FALSE(c->read(got));
  EXPECT_FALSE(c->write(std::string(65536, 'x')));
}

TEST(PosixNetwork, ABlackHoleAddressGivesUpAtTheConnectLimit) {
  // 192.0.2.0/24 is reserved for documentation: nothing answers there (or the route is
  // refused at once, which passes too).
  PosixNetworkService network(300);
  const auto start = Clock::now();
  EXPECT_EQ(network.connect("192.0.2.1", 7624), nullptr);
  // Well above the 300 ms limit, to leave room for a slow machine, yet far below the system's
  // usual connect timeout.
  EXPECT_LT(millisSince(start), 1500);
}

}  // namespace
}  // namespace noctaris
