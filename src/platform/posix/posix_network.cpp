#include "platform/posix/posix_network.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace noctaris {
namespace {

constexpr int SEND_LIMIT_MILLIS = 3000;
constexpr size_t READ_CHUNK = 16384;
// One read takes at most this much, so a flood cannot hold the program in a read.
constexpr size_t READ_LIMIT = 1 << 20;

long long nowMillis() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int millisLeft(long long deadline) {
  const long long left = deadline - nowMillis();
  return left <= 0 ? 0 : static_cast<int>(left);
}

// One address, within the deadline: a non-blocking connect and a wait for it to finish.
int connectOne(const addrinfo& address, long long deadline, int& error) {
  int fd = socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                  address.ai_protocol);
  if (fd < 0) {
    error = errno;
    return -1;
  }
  if (connect(fd, address.ai_addr, address.ai_addrlen) == 0) return fd;
  if (errno != EINPROGRESS) {
    error = errno;
    ::close(fd);
    return -1;
  }
  for (;;) {
    pollfd waiting{fd, POLLOUT, 0};
    const int ready = poll(&waiting, 1, millisLeft(deadline));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      error = ready == 0 ? ETIMEDOUT : errno;
      ::close(fd);
      return -1;
    }
    break;
  }
  int result = 0;
  socklen_t length = sizeof result;
  if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &result, &length) != 0 || result != 0) {
    error = result != 0 ? result : errno;
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<NetworkConnection> PosixNetworkService::connect(const std::string& host, int port) {
  reason_.clear();
  if (port < 1 || port > 65535) {
    reason_ = "no such port";
    return nullptr;
  }
  const long long deadline = nowMillis() + connectMillis_;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); status != 0) {
    reason_ = gai_strerror(status);
    return nullptr;
  }
  int fd = -1;
  int error = ETIMEDOUT;
  for (const addrinfo* address = found; address != nullptr && fd < 0; address = address->ai_next) {
    if (millisLeft(deadline) == 0) break;
    fd = connectOne(*address, deadline, error);
  }
  freeaddrinfo(found);
  if (fd < 0) {
    reason_ = std::strerror(error);
    return nullptr;
  }
  // Small messages go at once: a GO-TO or an abort should not wait for Nagle's timer.
  int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return std::make_unique<PosixNetworkConnection>(fd);
}

bool PosixNetworkConnection::write(std::string_view bytes) {
  if (fd_ < 0 || ended_) return false;
  const long long deadline = nowMillis() + SEND_LIMIT_MILLIS;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a server that has gone gives EPIPE here, not a SIGPIPE that ends us.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
    const int left = millisLeft(deadline);
    if (left == 0) return false;
    pollfd waiting{fd_, POLLOUT, 0};
    poll(&waiting, 1, left);
  }
  return true;
}

bool PosixNetworkConnection::read(std::string& bytes) {
  if (fd_ < 0) return false;
  size_t taken = 0;
  while (!ended_ && taken < READ_LIMIT) {
    char chunk[READ_CHUNK];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got > 0) {
      bytes.append(chunk, static_cast<size_t>(got));
      taken += static_cast<size_t>(got);
    } else if (got == 0) {
      ended_ = true;
    } else if (errno == EINTR) {
      continue;
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
      break;
    } else {
      ended_ = true;
    }
  }
  // The bytes that came before a hang-up are handed over first; the end is told next time.
  return taken > 0 || !ended_;
}

void PosixNetworkConnection::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace noctaris
