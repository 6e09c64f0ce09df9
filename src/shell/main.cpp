// NOCTARIS: sky positions and telescope GO-TO for one observing site, on an 80 x 25 terminal.
// The only file that builds the real platform.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/posix/posix_clock.h"
#include "platform/posix/posix_files.h"
#include "platform/posix/posix_network.h"
#include "platform/posix/posix_scope_log.h"
#include "platform/posix/posix_serial.h"
#include "platform/posix/terminal.h"
#include "shell/command_line.h"
#include "shell/command_table.h"
#include "shell/help_text.h"
#include "shell/main_menu.h"

#ifndef NOCTARIS_VERSION
#define NOCTARIS_VERSION "unknown"
#endif

namespace {

// The exit status of a start that only prints (help, the command list, the version, a
// refusal); -1 when the program is to run.
int exitWithoutRunning(const noctaris::CommandLine& commandLine) {
  using namespace noctaris;
  switch (commandLine.action) {
    case StartAction::Help:
      std::fputs(helpText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case StartAction::ListCommands:
      std::fputs(commandListText().c_str(), stdout);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case StartAction::Version:
      std::puts("noctaris " NOCTARIS_VERSION);
      return std::fflush(stdout) == 0 ? 0 : 1;
    case StartAction::Refuse:
      std::fprintf(stderr, "noctaris: %s\n%s\n", commandLine.error.c_str(), usageHint().c_str());
      return 2;
    case StartAction::Run:
      break;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace noctaris;
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  CommandLine commandLine =
      parseCommandLine(arguments, std::getenv("NOCTARIS_EPHEMERIS"),
                       std::getenv("NOCTARIS_SCOPE_LOG"), std::getenv("NOCTARIS_ORBITS"));
  takeIndiEnvironment(commandLine, std::getenv("NOCTARIS_INDI"),
                      std::getenv("NOCTARIS_INDI_DEVICE"));
  takeLx200Environment(commandLine, std::getenv("NOCTARIS_LX200"));
  if (const int status = exitWithoutRunning(commandLine); status >= 0) return status;
  // The traffic record is opened before the terminal is taken, so its failure reads plainly.
  std::unique_ptr<ScopeLogSink> scopeLogFile;
  if (!commandLine.scopeLog.empty()) {
    std::string error;
    scopeLogFile = openScopeLogFile(commandLine.scopeLog, error);
    if (!scopeLogFile) {
      std::fprintf(stderr, "noctaris: cannot open the scope log '%s': %s\n",
                   commandLine.scopeLog.c_str(), error.c_str());
      return 2;
    }
  }
  // A full-screen program: escape sequences into a file or pipe help nobody.
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fputs("noctaris: standard input and output must be a terminal\n", stderr);
    return 1;
  }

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
  PosixSerialPort serialPort;
  PosixNetworkService network;
  std::unique_ptr<ScopeLog> scopeLog;
  std::unique_ptr<LoggedSerialPort> loggedSerial;
  SerialPort* serial = &serialPort;
  if (scopeLogFile) {
    scopeLog = std::make_unique<ScopeLog>(clock, std::move(scopeLogFile));
    loggedSerial = std::make_unique<LoggedSerialPort>(serialPort, *scopeLog);
    serial = loggedSerial.get();
  }
  Platform platform{terminal, terminal, clock, files, *serial, &network, scopeLog.get()};
  Noctaris n(platform);
  n.ephemeris = commandLine.ephemeris;
  n.nightForced = commandLine.night;
  n.indi = commandLine.indi;
  n.lx200Address = commandLine.lx200;
  if (!commandLine.orbits.empty()) n.orbitsFile = commandLine.orbits;
  startUp(n);
  mainMenu(n);
  terminal.restore();
  return 0;
}
