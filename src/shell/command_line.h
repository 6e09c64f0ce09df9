#pragma once
// The command line: what the program was asked to do before it looks at the terminal.
#include <string>
#include <vector>

#include "state/noctaris.h"

namespace noctaris {

enum class StartAction {
  Run,           // the full-screen program
  Help,          // print helpText() to standard output, exit 0
  Version,       // print the version, exit 0
  ListCommands,  // print commandListText() to standard output, exit 0
  Refuse,        // print error and the usage hint to standard error, exit 2
};

struct CommandLine {
  StartAction action = StartAction::Run;
  EphemerisMode ephemeris = DEFAULT_EPHEMERIS;
  bool night = false;  // --night: the night palette for this run only
  IndiChoice indi;     // the INDI server and device of scope type 5
  bool indiServerGiven = false, indiDeviceGiven = false;  // by --indi, --indi-device
  std::string scopeLog;  // the traffic record's file (--scope-log), "" for none
  std::string error;     // one line naming the argument at fault, for Refuse
};

// Options are taken in order: the first of --help, --version or a bad argument decides.
// ephemerisVariable is NOCTARIS_EPHEMERIS (null or empty when unset); --ephemeris wins over it.
// scopeLogVariable is NOCTARIS_SCOPE_LOG, the same way under --scope-log.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* ephemerisVariable, const char* scopeLogVariable = nullptr);

// NOCTARIS_INDI and NOCTARIS_INDI_DEVICE (null or empty when unset), where the command line
// gave no --indi or --indi-device; a server address that cannot be read refuses the start.
void takeIndiEnvironment(CommandLine& commandLine, const char* serverVariable,
                         const char* deviceVariable);

// The --help text: usage, options, files, environment and keys.
std::string helpText();

// The line after an error that points to --help.
std::string usageHint();

}  // namespace noctaris
