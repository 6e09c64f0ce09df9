/*
 * Binds and listens inside the constructor, then leaves one accept and the script to a background
 * thread. A client can therefore connect as soon as the constructor returns, even before the
 * thread accepts. If listening fails, no thread starts and port() stays 0.
 */
#include "support/loopback_server.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace noctaris::testing {
namespace {

int listenOnLoopback(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      listen(fd, 4) != 0) {
    if (fd >= 0) close(fd);
    return -1;
  }
  socklen_t length = sizeof address;
  // Binding to port 0 lets the system choose; only the bound socket can tell which port it got.
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

bool LoopbackServer::Peer::readUntil(const std::string& part) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Searches everything received so far, so text split over two reads is found. A script that
  // waits for the same text twice must clear `received` in between.
  while (received.find(part) == std::string::npos) {
    // Measured against one deadline, so data that trickles in does not extend the 5 seconds.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd waiting{fd, POLLIN, 0};
    if (poll(&waiting, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[4096];
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got <= 0) return false;
    received.append(chunk, static_cast<size_t>(got));
  }
  return true;
}

void LoopbackServer::Peer::write(const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer into
    // an error return instead of a SIGPIPE that would end the test process.
    const ssize_t sent = send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
    if (sent <= 0) return;
    done += static_cast<size_t>(sent);
  }
}

LoopbackServer::LoopbackServer(std::function<void(Peer&)> script) {
  listener_ = listenOnLoopback(port_);
  if (listener_ < 0) return;
  thread_ = std::thread([listener = listener_, script = std::move(script)] {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 10000) <= 0) return;
    Peer peer{accept4(listener, nullptr, nullptr, SOCK_CLOEXEC), {}};
    if (peer.fd < 0) return;
    script(peer);
    close(peer.fd);
  });
}

LoopbackServer::~LoopbackServer() {
  // Shutting the listener down wakes a thread still waiting for its connection.
  if (listener_ >= 0) shutdown(listener_, SHUT_RDWR);
  // Joined before the close, so the descriptor number cannot be reused while the thread still
  // waits on it. A running script is waited for.
  if (thread_.joinable()) thread_.join();
  if (listener_ >= 0) close(listener_);
}

void waitReadable(int descriptor, int maxMillis) {
  pollfd waiting{descriptor, POLLIN, 0};
  poll(&waiting, 1, maxMillis);
}

int closedLoopbackPort() {
  int port = 0;
  const int fd = listenOnLoopback(port);
  if (fd >= 0) close(fd);
  return port;
}

}  // namespace noctaris::testing
