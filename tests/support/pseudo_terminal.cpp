#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

namespace noctaris::testing {

PseudoTerminalPort::PseudoTerminalPort(int port, bool keepSlaveOpen)
    : variable_("NOCTARIS_COM" + std::to_string(port)) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
  slaveName_ = ptsname(master_);
  if (keepSlaveOpen) {
    slave_ = ::open(slaveName_.c_str(), O_RDWR | O_NOCTTY);
    if (slave_ < 0) return;
  }
  ready_ = setenv(variable_.c_str(), slaveName_.c_str(), 1) == 0;
}

PseudoTerminalPort::~PseudoTerminalPort() {
  unsetenv(variable_.c_str());
  if (slave_ >= 0) ::close(slave_);
  if (master_ >= 0) ::close(master_);
}

std::string PseudoTerminalPort::received(int waitMillis) {
  std::string bytes;
  char buffer[4096];
  pollfd fd{master_, POLLIN, 0};
  while (master_ >= 0 && poll(&fd, 1, waitMillis) > 0) {
    const ssize_t got = ::read(master_, buffer, sizeof buffer);
    if (got <= 0) break;
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

}  // namespace noctaris::testing
