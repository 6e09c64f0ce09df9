// NOCTARIS: sky positions and telescope GO-TO for one observing site, on an 80 x 25 terminal.
// The only file that builds the real platform.
#include <cstdio>
#include <memory>

#include "platform/posix_clock.h"
#include "platform/posix_files.h"
#include "platform/posix_serial.h"
#include "platform/terminal.h"
#include "shell/main_menu.h"

int main() {
  using namespace noctaris;
  std::unique_ptr<Terminal> screen;
  try {
    screen = std::make_unique<Terminal>();
  } catch (const UnusableTerminal& error) {
    std::fprintf(stderr, "%s\n", error.what());
    return 1;
  }
  Terminal& terminal = *screen;
  PosixClock clock;
  PosixFileSystem files;
  PosixSerialPort serial;
  Platform platform{terminal, terminal, clock, files, serial};
  Noctaris n(platform);
  startUp(n);
  mainMenu(n);
  terminal.restore();
  return 0;
}
