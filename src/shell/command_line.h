#pragma once
// The command line: what the program was asked to do before it looks at the terminal.
#include <optional>
#include <span>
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
  std::string orbits;    // the elements file (--orbits), "" for ORBITS.TXT of the folder
  std::string error;     // one line naming the argument at fault, for Refuse
};

// What the options have said so far, while the arguments are read.
struct OptionsTaken {
  CommandLine result;
  std::optional<EphemerisMode> ephemeris;  // by --ephemeris
  std::optional<std::string> scopeLog;     // by --scope-log
  std::optional<std::string> orbits;       // by --orbits
};

// One option of the command line: it drives both the parsing and --help.
struct CommandLineOption {
  const char* name;       // "--ephemeris"; also taken as "--ephemeris=VALUE" when it has a value
  const char* shortName;  // "-h", or nullptr
  const char* valueName;  // "MODE" in --help; nullptr: the option takes no value
  // Help, Version or ListCommands: the option prints that and decides the start at once.
  StartAction prints;
  // Takes the option into what was said: value is nullptr when no argument followed (and
  // for an option without a value). Gives "" or the error that refuses the start.
  std::string (*take)(OptionsTaken& taken, const std::string* value);
  const char* help;  // its lines in --help, a '\n' between them
};

// Every option, in the order --help shows them.
std::span<const CommandLineOption> commandLineOptions();

// Options are taken in order: the first of --help, --version or a bad argument decides.
// ephemerisVariable is NOCTARIS_EPHEMERIS (null or empty when unset); --ephemeris wins over it.
// scopeLogVariable is NOCTARIS_SCOPE_LOG, the same way under --scope-log; orbitsVariable
// NOCTARIS_ORBITS under --orbits.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* ephemerisVariable, const char* scopeLogVariable = nullptr,
                             const char* orbitsVariable = nullptr);

// NOCTARIS_INDI and NOCTARIS_INDI_DEVICE (null or empty when unset), where the command line
// gave no --indi or --indi-device; a server address that cannot be read refuses the start.
void takeIndiEnvironment(CommandLine& commandLine, const char* serverVariable,
                         const char* deviceVariable);

// The line after an error that points to --help.
std::string usageHint();

}  // namespace noctaris
