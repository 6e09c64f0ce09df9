/*
 * Opens, writes and reads one non-blocking TCP socket, waiting in poll against a monotonic
 * deadline whenever the socket would block. open() resolves the host and passes its addresses to
 * connectOne() in turn until one connects; send() and receive() then use the descriptor kept in
 * fd_, which is -1 while closed. A failed send() or receive() leaves the socket open until
 * close(), the next open() or destruction.
 */
#include "platform/posix/tcp_connection.h"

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

long long nowMillis() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

// Clamped at 0 because poll takes a negative timeout as a wait without end.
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
    // The deadline is absolute, so a retry after a signal waits only for what is left.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) {
      error = ready == 0 ? ETIMEDOUT : errno;
      ::close(fd);
      return -1;
    }
    break;
  }
  // Writable means only that the connect has ended; SO_ERROR tells whether it succeeded.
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

bool TcpConnection::open(const std::string& host, int port, int timeoutMillis) {
  // The old connection is dropped first, even when the new port turns out to be invalid.
  close();
  reason_.clear();
  if (port < 1 || port > 65535) {
    reason_ = "no such port";
    return false;
  }
  // One deadline covers lookup and all addresses: if the lookup takes 400 of 1000 ms, 600 remain
  // for connecting.
  const long long deadline = nowMillis() + timeoutMillis;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_ADDRCONFIG;
  addrinfo* found = nullptr;
  const std::string service = std::to_string(port);
  if (const int status = getaddrinfo(host.c_str(), service.c_str(), &hints, &found); status != 0) {
    reason_ = gai_strerror(status);
    return false;
  }
  // Reported as it stands when time ran out before the first attempt; otherwise the last failed
  // attempt overwrites it.
  int error = ETIMEDOUT;
  for (const addrinfo* address = found; address != nullptr && fd_ < 0; address = address->ai_next) {
    if (millisLeft(deadline) == 0) break;
    fd_ = connectOne(*address, deadline, error);
  }
  freeaddrinfo(found);
  if (fd_ < 0) {
    reason_ = std::strerror(error);
    return false;
  }
  // Small messages go at once: a GO-TO or an abort should not wait for Nagle's timer.
  int on = 1;
  setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  return true;
}

bool TcpConnection::send(std::string_view bytes) {
  if (fd_ < 0) return false;
  const long long deadline = nowMillis() + SEND_LIMIT_MILLIS;
  while (!bytes.empty()) {
    // MSG_NOSIGNAL: a server that has gone gives EPIPE here, not a SIGPIPE that ends us.
    const ssize_t sent = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (sent > 0) {
      // The kernel may take only part: after 4 of 10 bytes, the loop goes on with the other 6.
      bytes.remove_prefix(static_cast<size_t>(sent));
      continue;
    }
    if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      reason_ = std::strerror(errno);
      return false;
    }
    const int left = millisLeft(deadline);
    // Some bytes may already have gone out when this returns false.
    if (left == 0) {
      reason_ = std::strerror(ETIMEDOUT);
      return false;
    }
    pollfd waiting{fd_, POLLOUT, 0};
    // The result is not needed, as the next ::send shows whether the socket is ready or broken.
    poll(&waiting, 1, left);
  }
  return true;
}

StreamLink::Received TcpConnection::receive(std::string& into, int waitMillis) {
  if (fd_ < 0) return Received::Failed;
  // A zero or negative wait still makes one read attempt.
  const long long deadline = nowMillis() + (waitMillis > 0 ? waitMillis : 0);
  for (;;) {
    char chunk[READ_CHUNK];
    const ssize_t got = ::recv(fd_, chunk, sizeof chunk, 0);
    if (got > 0) {
      // Appends after what the caller already holds, at most READ_CHUNK bytes per call.
      into.append(chunk, static_cast<size_t>(got));
      return Received::Data;
    }
    if (got == 0) return Received::Closed;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
      reason_ = std::strerror(errno);
      return Received::Failed;
    }
    const int left = millisLeft(deadline);
    if (left == 0) return Received::Nothing;
    pollfd waiting{fd_, POLLIN, 0};
    // A signal (a resize, Ctrl-C) ends the wait early, so the caller can see to it at once.
    const int ready = poll(&waiting, 1, left);
    if (ready == 0 || (ready < 0 && errno == EINTR)) return Received::Nothing;
  }
}

void TcpConnection::close() {
  if (fd_ < 0) return;
  ::close(fd_);
  // Marks the socket closed, so a second close(), as from the destructor, cannot hit a reused
  // descriptor number.
  fd_ = -1;
}

}  // namespace noctaris
