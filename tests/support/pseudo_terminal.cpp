/*
 * Opens pseudo-terminal pairs and reads their master side, so that tests can talk to a program
 * through a real terminal device. The constructors report failure by returning early, so ready()
 * has to be checked before use. Both classes read through readAvailable, and their destructors
 * close whatever was opened.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace noctaris::testing {

std::string readAvailable(int fd, int waitMillis) {
  std::string bytes;
  char buffer[4096];
  pollfd poller{fd, POLLIN, 0};
  // The wait starts afresh for each piece and ends the loop when nothing comes in time. A hangup
  // wakes poll too, so the break below keeps the loop from spinning.
  while (fd >= 0 && poll(&poller, 1, waitMillis) > 0) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

PseudoTerminalScreen::PseudoTerminalScreen() {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (slave_ >= 0) ioctl(slave_, TIOCSWINSZ, &size);
}

PseudoTerminalScreen::~PseudoTerminalScreen() {
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

bool PseudoTerminalScreen::type(const std::string& bytes) {
  return ::write(master_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

PseudoTerminalPort::PseudoTerminalPort(int port, bool keepSlaveOpen)
    : variable_("NOCTARIS_COM" + std::to_string(port)) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  slaveName_ = ptsname(master_);
  if (keepSlaveOpen) {
    slave_ = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) return;
  }
  // Set last, so ready_ also means that the slave is held if that was asked for.
  ready_ = setenv(variable_.c_str(), slaveName_.c_str(), 1) == 0;
}

PseudoTerminalPort::~PseudoTerminalPort() {
  unsetenv(variable_.c_str());
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

std::string PseudoTerminalPort::received(int waitMillis) {
  return readAvailable(master_, waitMillis);
}

}  // namespace noctaris::testing
