#include "platform/posix/posix_serial.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/system_calls.h"

namespace noctaris {
namespace {

constexpr int WRITE_LIMIT_MILLIS = 3000;

long long nowMillis() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

std::string serialDeviceName(int port) {
  const std::string variable = "NOCTARIS_COM" + std::to_string(port);
  if (const char* device = std::getenv(variable.c_str()); device != nullptr && *device) {
    return device;
  }
  return "/dev/ttyS" + std::to_string(port - 1);
}

bool PosixSerialPort::open(int port) {
  close();
  error_.clear();
  if (port < 1 || port > 4) return false;
  const std::string device = serialDeviceName(port);
  int fd = systemCalls().open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC, 0);
  if (fd < 0) {
    noteError(errno);
    return false;
  }
  termios modes{};
  if (!isatty(fd) || tcgetattr(fd, &modes) != 0) {
    noteError(isatty(fd) ? errno : ENOTTY);
    systemCalls().close(fd);
    return false;
  }
  cfmakeraw(&modes);
  cfsetispeed(&modes, B9600);
  cfsetospeed(&modes, B9600);
  modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS | HUPCL);
  modes.c_cflag |= CS8 | CLOCAL | CREAD;
  modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  if (tcsetattr(fd, TCSANOW, &modes) != 0) {
    noteError(errno);
    systemCalls().close(fd);
    return false;
  }
  // RTS left unasserted; a pseudo-terminal has no modem lines, so a refusal is fine.
  int rts = TIOCM_RTS;
  ioctl(fd, TIOCMBIC, &rts);
  fd_ = fd;
  return true;
}

bool PosixSerialPort::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  // Assume the worst until every byte has left, so close() drops what is stuck.
  stuck_ = true;
  const long long deadline = nowMillis() + WRITE_LIMIT_MILLIS;
  while (!bytes.empty()) {
    ssize_t written = systemCalls().write(fd_, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<size_t>(written));
      continue;
    }
    if (written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      noteError(errno);
      return false;
    }
    const long long left = deadline - nowMillis();
    if (left <= 0) {
      noteError(ETIMEDOUT);
      return false;
    }
    pollfd fd{fd_, POLLOUT, 0};
    poll(&fd, 1, static_cast<int>(left));
  }
  // Wait, within the same limit, for the bytes to leave the port.
  while (nowMillis() < deadline) {
    int queued = 0;
    if (ioctl(fd_, TIOCOUTQ, &queued) != 0 || queued == 0) {
      stuck_ = false;
      return true;
    }
    timespec pause{0, 10 * 1000000};
    nanosleep(&pause, nullptr);
  }
  noteError(ETIMEDOUT);
  return false;
}

bool PosixSerialPort::read(std::string& bytes) {
  if (fd_ < 0) return false;
  char buffer[256];
  for (;;) {
    const ssize_t got = systemCalls().read(fd_, buffer, sizeof buffer);
    if (got > 0) {
      bytes.append(buffer, static_cast<size_t>(got));
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    // End of file or an error (EIO once a USB adapter is pulled or the far end hangs up).
    noteError(got == 0 ? EIO : errno);
    return false;
  }
}

void PosixSerialPort::discardInput() {
  if (fd_ >= 0) tcflush(fd_, TCIFLUSH);
}

void PosixSerialPort::noteError(int code) {
  error_ = std::strerror(code);
}

void PosixSerialPort::close() {
  if (fd_ < 0) return;
  // A serial driver waits up to 30 s on close for unsent bytes; after a failed write they
  // are thrown away instead, so closing never hangs.
  if (stuck_) tcflush(fd_, TCOFLUSH);
  systemCalls().close(fd_);
  fd_ = -1;
  stuck_ = false;
}

}  // namespace noctaris
