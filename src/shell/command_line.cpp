/*
 * Turns the argument list and the environment's values into one CommandLine, or into a refusal
 * with its reason. parseCommandLine finds each argument's row in OPTIONS through optionOf, and
 * takeOption passes the value to that row's function, which writes into a shared OptionsTaken or
 * returns an error text. Options that compete with a variable handled by parseCommandLine wait
 * there as optionals until every argument is read. takeIndiEnvironment and takeLx200Environment
 * then work on the finished result, and rely on its action and its "Given" flags to know whether a
 * variable still counts.
 */
#include "shell/command_line.h"

#include "mount/indi_mount.h"
#include "mount/lx200_link.h"
#include "state/ephemeris.h"

namespace noctaris {
namespace {

// Starts from a fresh CommandLine, so whatever earlier options had set is dropped along with the
// start.
CommandLine refuse(std::string error) {
  CommandLine result;
  result.action = StartAction::Refuse;
  result.error = std::move(error);
  return result;
}

// compare stops at the end of a text shorter than the prefix and reports a difference, so short
// arguments need no length check first.
bool startsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The ephemeris of the option, else of the environment variable (when set and not empty),
// else the default the result holds.
CommandLine withEphemeris(CommandLine result, std::optional<EphemerisMode> fromOption,
                          const char* ephemerisVariable) {
  // With --ephemeris given the variable is not even read, so an unknown mode left in the
  // environment cannot refuse such a start.
  if (fromOption) {
    result.ephemeris = *fromOption;
  } else if (ephemerisVariable != nullptr && *ephemerisVariable != '\0') {
    auto mode = ephemerisNamed(ephemerisVariable);
    if (!mode) {
      return refuse(std::string("NOCTARIS_EPHEMERIS: unknown ephemeris mode '") +
                    ephemerisVariable + "' (" + ephemerisNameList() + ")");
    }
    result.ephemeris = *mode;
  }
  return result;
}

// An INDI server's address as given ("HOST", "HOST:PORT", "[IPv6]:PORT"), or why it is not one.
std::string indiServerError(const std::string& where, const std::string& text) {
  // The parsed address serves only as the test; callers store the text as it was given.
  IndiServerAddress address;
  if (parseIndiServerAddress(text, address)) return "";
  return where + ": '" + text + "' is not an INDI server's HOST[:PORT] (port 1 to 65535)";
}

// An LX200 mount's address as given, or why it is not one.
std::string lx200AddressError(const std::string& where, const std::string& text) {
  IndiServerAddress address;
  if (parseLx200Address(text, address)) return "";
  return where + ": '" + text + "' is not a mount's HOST[:PORT] (port 1 to 65535)";
}

// An empty return means success, as for every take function. lx200Given makes takeLx200Environment
// leave the variable alone. When the option is repeated, the last address stands.
std::string takeLx200(OptionsTaken& taken, const std::string* address) {
  if (address == nullptr) return "option '--lx200' needs a value";
  if (std::string error = lx200AddressError("option '--lx200'", *address); !error.empty()) {
    return error;
  }
  taken.result.lx200 = *address;
  taken.result.lx200Given = true;
  return "";
}

std::string takeEphemeris(OptionsTaken& taken, const std::string* mode) {
  if (mode == nullptr) return "option '--ephemeris' needs a mode: " + ephemerisNameList();
  // An unknown mode leaves the optional empty, which is what the next test looks for.
  taken.ephemeris = ephemerisNamed(*mode);
  if (!taken.ephemeris)
    return "unknown ephemeris mode '" + *mode + "' (" + ephemerisNameList() + ")";
  return "";
}

std::string takeScopeLog(OptionsTaken& taken, const std::string* file) {
  // "--scope-log=" arrives as an empty text, not as nullptr. It is refused because an empty
  // scopeLog means that no record is kept.
  if (file == nullptr || file->empty()) return "option '--scope-log' needs a file";
  taken.scopeLog = *file;
  return "";
}

std::string takeOrbits(OptionsTaken& taken, const std::string* file) {
  // An empty name would be read later as the default ORBITS.TXT, so it is refused here.
  if (file == nullptr || file->empty()) return "option '--orbits' needs a file";
  taken.orbits = *file;
  return "";
}

std::string takeNight(OptionsTaken& taken, const std::string*) {
  taken.result.night = true;
  return "";
}

std::string takeIndiServer(OptionsTaken& taken, const std::string* server) {
  if (server == nullptr) return "option '--indi' needs a value";
  if (std::string error = indiServerError("option '--indi'", *server); !error.empty()) {
    return error;
  }
  taken.result.indi.server = *server;
  taken.result.indiServerGiven = true;
  return "";
}

// Only emptiness is checked. The name is otherwise kept exactly as typed, blanks included.
std::string takeIndiDevice(OptionsTaken& taken, const std::string* device) {
  if (device == nullptr) return "option '--indi-device' needs a value";
  if (device->empty()) return "option '--indi-device' needs a device name";
  taken.result.indi.device = *device;
  taken.result.indiDeviceGiven = true;
  return "";
}

constexpr auto RUNS = StartAction::Run;

// The order of the rows is also the order of --help. A row with RUNS must have a take function; a
// printing row may leave it null because takeOption returns before calling it. A '\n' in the help
// text starts a new line, which optionsText indents.
const CommandLineOption OPTIONS[] = {
    {"--ephemeris", nullptr, "MODE", RUNS, takeEphemeris,
     "precise (the default): apparent places of date, to point a\n"
     "telescope; basic: the 1975 model, first-order precession"},
    {"--scope-log", nullptr, "FILE", RUNS, takeScopeLog,
     "append every byte sent to and received from the telescope\n"
     "to FILE, with the time, as hex and text (for bug reports)"},
    {"--orbits", nullptr, "FILE", RUNS, takeOrbits,
     "comets and minor planets for F, B and V (CometEls.txt,\n"
     "MPCORB.DAT: the MPC's formats); default: ORBITS.TXT here"},
    {"--night", nullptr, nullptr, RUNS, takeNight,
     "dim red on black for this run, whatever the home file says\n"
     "(L offers it to keep: answer 3 to the background question)"},
    {"--indi", nullptr, "HOST[:PORT]", RUNS, takeIndiServer,
     "the INDI server of scope type 5 (default localhost:7624)"},
    {"--indi-device", nullptr, "NAME", RUNS, takeIndiDevice,
     "the mount on it (default: the first telescope it names)"},
    {"--lx200", nullptr, "HOST[:PORT]", RUNS, takeLx200,
     "scope type 6 over TCP (a mount on Wi-Fi; default port 9999)\n"
     "in place of the COM port"},
    {"--help", "-h", nullptr, StartAction::Help, nullptr, "show this help and exit"},
    {"--version", nullptr, nullptr, StartAction::Version, nullptr, "show the version and exit"},
    {"--list-commands", nullptr, nullptr, StartAction::ListCommands, nullptr,
     "list the menu's keys and lines, tab-separated, and exit"},
};

// The option an argument names, as "--name", its short name, or "--name=VALUE"; inline is
// set when the value came after "=".
const CommandLineOption* optionOf(const std::string& argument, bool& inlineValue) {
  for (const CommandLineOption& option : OPTIONS) {
    // The "=" is part of the comparison so that one name cannot match a longer one:
    // "--indi-device=X" does not start with "--indi=". The flag is rewritten for each row, and is
    // false when no row matches.
    inlineValue = startsWith(argument, std::string(option.name) + "=");
    // A short name has no form with a value, so "-h=1" matches nothing and ends as an unknown
    // option.
    if (inlineValue || argument == option.name ||
        (option.shortName != nullptr && argument == option.shortName)) {
      return &option;
    }
  }
  return nullptr;
}

// One option at arguments[i] (i moved past a value taken from the next argument): "" or the
// error. A printing option sets the action, which ends the reading.
std::string takeOption(const CommandLineOption& option, bool inlineValue,
                       const std::vector<std::string>& arguments, size_t& i, OptionsTaken& taken) {
  const std::string& argument = arguments[i];
  if (option.valueName == nullptr) {
    // Tested before the printing options, so "--help=x" is an error and prints no help.
    if (inlineValue) return "option '" + std::string(option.name) + "' takes no value";
    if (option.prints != StartAction::Run) {
      taken.result.action = option.prints;
      return "";
    }
    return option.take(taken, nullptr);
  }
  if (inlineValue) {
    // The extra 1 skips the "=": for "--indi=host:7624" the name has 6 characters and the value
    // starts at index 7. Nothing after the "=" gives an empty text.
    const std::string value = argument.substr(std::string(option.name).size() + 1);
    return option.take(taken, &value);
  }
  // At the last argument there is nothing left to take; nullptr lets the option word its own
  // error.
  if (i + 1 == arguments.size()) return option.take(taken, nullptr);
  // The next argument is the value whatever it looks like: "--scope-log --night" names a file
  // "--night". Moving i here keeps the caller's loop from reading it again as an option.
  return option.take(taken, &arguments[++i]);
}

}  // namespace

std::span<const CommandLineOption> commandLineOptions() {
  return OPTIONS;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* ephemerisVariable, const char* scopeLogVariable,
                             const char* orbitsVariable) {
  OptionsTaken taken;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The program takes no plain arguments, so anything after "--" is refused, even a known option
    // or a second "--".
    if (optionsEnded) return refuse("unexpected argument '" + argument + "'");
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    bool inlineValue = false;
    const CommandLineOption* option = optionOf(argument, inlineValue);
    if (option == nullptr) {
      // A lone "-" is reported as an argument, not as an option.
      if (startsWith(argument, "-") && argument != "-") {
        return refuse("unknown option '" + argument + "'");
      }
      return refuse("unexpected argument '" + argument + "'");
    }
    // i may come back one further on. With "--orbits A.TXT --night" it goes from 0 to 1 here, and
    // the loop's own step then reaches "--night".
    if (std::string error = takeOption(*option, inlineValue, arguments, i, taken); !error.empty()) {
      return refuse(error);
    }
    // A printing option returns before any variable is looked at, so --help works even when
    // NOCTARIS_EPHEMERIS holds an unknown mode.
    if (taken.result.action != StartAction::Run) return taken.result;
  }
  // A variable is used only when its option was absent, wherever that option stood. An empty
  // variable stores "", the same as leaving it unset.
  if (taken.scopeLog) {
    taken.result.scopeLog = *taken.scopeLog;
  } else if (scopeLogVariable != nullptr) {
    taken.result.scopeLog = scopeLogVariable;
  }
  if (taken.orbits) {
    taken.result.orbits = *taken.orbits;
  } else if (orbitsVariable != nullptr) {
    taken.result.orbits = orbitsVariable;
  }
  return withEphemeris(taken.result, taken.ephemeris, ephemerisVariable);
}

void takeIndiEnvironment(CommandLine& commandLine, const char* serverVariable,
                         const char* deviceVariable) {
  // A refusal or a printing option is already decided, and a bad variable must not replace it.
  if (commandLine.action != StartAction::Run) return;
  if (!commandLine.indiServerGiven && serverVariable != nullptr && *serverVariable != '\0') {
    const std::string error = indiServerError("NOCTARIS_INDI", serverVariable);
    if (!error.empty()) {
      // The whole command line is replaced, options included, and the device variable is no longer
      // read.
      commandLine = refuse(error);
      return;
    }
    // indiServerGiven stays false: it tells of the option only. The device below is decided
    // separately, so --indi may be joined with a device from the environment.
    commandLine.indi.server = serverVariable;
  }
  if (!commandLine.indiDeviceGiven && deviceVariable != nullptr && *deviceVariable != '\0') {
    commandLine.indi.device = deviceVariable;
  }
}

void takeLx200Environment(CommandLine& commandLine, const char* addressVariable) {
  // With --lx200 given, the variable is not checked at all, so an unreadable address in it does no
  // harm.
  if (commandLine.action != StartAction::Run || commandLine.lx200Given) return;
  if (addressVariable == nullptr || *addressVariable == '\0') return;
  const std::string error = lx200AddressError("NOCTARIS_LX200", addressVariable);
  if (!error.empty()) {
    commandLine = refuse(error);
    return;
  }
  commandLine.lx200 = addressVariable;
}

std::string usageHint() {
  return "Try 'noctaris --help' for more information.";
}

}  // namespace noctaris
