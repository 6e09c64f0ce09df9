/*
 * Runs TcpConnection against scripted servers on the loopback interface, covering an exchange, a
 * silent peer, unreachable targets and a peer that has gone. Each server's lambda plays the remote
 * end, and its return hangs up, which the client then reads as Closed. Elapsed times are bounded
 * with slack, so a slow machine does not fail them.
 */
#include "platform/posix/tcp_connection.h"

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

TEST(TcpConnection, BytesGoBothWaysAndAHangUpIsSeen) {
  LoopbackServer server([](LoopbackServer::Peer& peer) {
    // The explicit length of 7 keeps the zero byte and what follows it; without it the string
    // would end after "pong".
    if (peer.readUntil("ping\n")) peer.write(std::string("pong\0\xff\n", 7));
  });
  TcpConnection link;
  ASSERT_TRUE(link.open("127.0.0.1", server.port(), 2000)) << link.reason();
  EXPECT_TRUE(link.isOpen());
  EXPECT_GE(link.descriptor(), 0);
  ASSERT_TRUE(link.send("ping\n"));
  std::string got;
  // TCP may deliver the seven bytes in pieces, so reads accumulate in got until all are there or a
  // read brings no data.
  while (got.size() < 7 && link.receive(got, 2000) == StreamLink::Received::Data) {
  }
  EXPECT_EQ(got, std::string("pong\0\xff\n", 7));
  // The script ends and closes its end.
  EXPECT_EQ(link.receive(got, 2000), StreamLink::Received::Closed);
  link.close();
  EXPECT_FALSE(link.isOpen());
  EXPECT_EQ(link.descriptor(), -1);
  EXPECT_FALSE(link.send("late"));
}

TEST(TcpConnection, ASilentServerCostsOnlyTheWaitGiven) {
  // Waiting for text the client does not send holds the connection open, so the client meets
  // silence and not a hang-up.
  LoopbackServer server([](LoopbackServer::Peer& peer) { peer.readUntil("never"); });
  TcpConnection link;
  ASSERT_TRUE(link.open("localhost", server.port(), 2000)) << link.reason();
  std::string got;
  const auto start = Clock::now();
  EXPECT_EQ(link.receive(got, 200), StreamLink::Received::Nothing);
  EXPECT_GE(millisSince(start), 190);
  EXPECT_LT(millisSince(start), 1000);
  EXPECT_EQ(link.receive(got, 0), StreamLink::Received::Nothing);
  EXPECT_TRUE(got.empty());
  link.close();
}

TEST(TcpConnection, NoServerAndNoSuchHostFailAtOnceWithTheReason) {
  TcpConnection link;
  const auto start = Clock::now();
  EXPECT_FALSE(link.open("127.0.0.1", testing::closedLoopbackPort(), 2000));
  EXPECT_EQ(link.reason(), "Connection refused");
  EXPECT_LT(millisSince(start), 1000);
  EXPECT_FALSE(link.isOpen());
  // The .invalid domain is reserved and does not resolve; the wording of the error varies by
  // system, so only its presence is checked.
  EXPECT_FALSE(link.open("no-such-host.invalid", 7624, 2000));
  EXPECT_FALSE(link.reason().empty());
  EXPECT_FALSE(link.open("127.0.0.1", 0, 2000));
  EXPECT_FALSE(link.open("127.0.0.1", 70000, 2000));
}

TEST(TcpConnection, SendingToAClosedPeerFailsWithoutSigpipe) {
  LoopbackServer server([](LoopbackServer::Peer&) {});  // accepts and hangs up
  TcpConnection link;
  ASSERT_TRUE(link.open("127.0.0.1", server.port(), 2000));
  std::string got;
  // Seeing Closed first makes sure the hang-up has arrived before anything is sent.
  EXPECT_EQ(link.receive(got, 2000), StreamLink::Received::Closed);
  // The first send may still be taken by the kernel; the next ones must fail, not kill us.
  bool failed = false;
  for (int i = 0; i < 50 && !failed; ++i) failed = !link.send(std::string(65536, 'x'));
  EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace noctaris
