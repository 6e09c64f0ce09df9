/*
 * Turns the program's arguments and environment variables into one CommandLine: what to do, with
 * which settings, or why the start is refused. parseCommandLine walks the arguments once, stopping
 * at the first one it must refuse or that only prints something, and looks at the environment
 * after the last. takeIndiEnvironment then fills in the INDI server and device, so it has to run
 * on the result of parseCommandLine. In both, an option given on the command line wins over its
 * variable. The help text and the error messages take the ephemeris modes from the same list.
 */
#include "shell/command_line.h"

#include <optional>

#include "mount/indi_mount.h"
#include "state/ephemeris.h"

namespace noctaris {
namespace {

constexpr const char* EPHEMERIS_OPTION = "--ephemeris";
constexpr const char* SCOPE_LOG_OPTION = "--scope-log";

// Starts from a fresh CommandLine, so settings read before the error are dropped and the caller
// gets just the action and the message.
CommandLine refuse(std::string error) {
  CommandLine result;
  result.action = StartAction::Refuse;
  result.error = std::move(error);
  return result;
}

bool startsWith(const std::string& text, const std::string& prefix) {
  // A text shorter than the prefix compares unequal, so no length check is needed first.
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The options that only print something: their action.
std::optional<StartAction> printingAction(const std::string& argument) {
  if (argument == "--help" || argument == "-h") return StartAction::Help;
  if (argument == "--version") return StartAction::Version;
  if (argument == "--list-commands") return StartAction::ListCommands;
  return std::nullopt;
}

enum class OptionValue { NotThisOption, Found, Missing };

// An option with a value, as "--name VALUE" or "--name=VALUE", at arguments[i]: the value
// (i moved past it when it is the next argument), or Missing when no argument follows.
OptionValue optionValue(const std::vector<std::string>& arguments, size_t& i, const char* name,
                        std::string& value) {
  const std::string& argument = arguments[i];
  // The equals sign is part of the match, so "--indi" does not claim "--indi-device=NAME"; the
  // form without it is compared whole below for the same reason.
  const std::string withEquals = std::string(name) + "=";
  if (startsWith(argument, withEquals)) {
    value = argument.substr(withEquals.size());
    return OptionValue::Found;
  }
  if (argument != name) return OptionValue::NotThisOption;
  if (i + 1 == arguments.size()) return OptionValue::Missing;
  // The next argument is taken whatever it looks like: after "--scope-log", a following "--night"
  // is the file's name and not an option. Moving i here keeps the caller's loop from reading the
  // value again as an argument.
  value = arguments[++i];
  return OptionValue::Found;
}

// The ephemeris of the option, else of the environment variable (when set and not empty),
// else the default the result holds.
CommandLine withEphemeris(CommandLine result, std::optional<EphemerisMode> fromOption,
                          const char* ephemerisVariable) {
  // With the option given the variable is not even read, so an unknown mode in it cannot stop the
  // start.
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
  // The address is parsed only to check it; the callers keep the text as it was given.
  IndiServerAddress address;
  if (parseIndiServerAddress(text, address)) return "";
  return where + ": '" + text + "' is not an INDI server's HOST[:PORT] (port 1 to 65535)";
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const char* ephemerisVariable, const char* scopeLogVariable) {
  CommandLine result;
  std::optional<EphemerisMode> fromOption;
  std::optional<std::string> scopeLogOption;
  bool optionsEnded = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // The program takes no plain arguments, so "--" may stand last but anything after it is
    // refused, even a known option.
    if (optionsEnded) return refuse("unexpected argument '" + argument + "'");
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // Returns at once, with later arguments unread and the environment untouched: "--help --bogus"
    // shows the help, while "--bogus --help" is refused at its first argument.
    if (const std::optional<StartAction> action = printingAction(argument)) {
      result.action = *action;
      return result;
    }
    if (argument == "--night") {
      result.night = true;
      continue;
    }
    std::string value;
    // When the argument is not this option, optionValue leaves i and value alone, so the tests can
    // follow one another on the same argument.
    if (const OptionValue v = optionValue(arguments, i, EPHEMERIS_OPTION, value);
        v != OptionValue::NotThisOption) {
      if (v == OptionValue::Missing) {
        return refuse("option '--ephemeris' needs a mode: " + ephemerisNameList());
      }
      // A repeated option overwrites the earlier value, so the last one counts; each is still
      // checked as it is read.
      fromOption = ephemerisNamed(value);
      if (!fromOption) {
        return refuse("unknown ephemeris mode '" + value + "' (" + ephemerisNameList() + ")");
      }
      continue;
    }
    if (const OptionValue v = optionValue(arguments, i, SCOPE_LOG_OPTION, value);
        v != OptionValue::NotThisOption) {
      // "--scope-log=" is Found with an empty value, not Missing, so both cases are tested.
      if (v == OptionValue::Missing || value.empty()) {
        return refuse("option '--scope-log' needs a file");
      }
      scopeLogOption = value;
      continue;
    }
    if (const OptionValue v = optionValue(arguments, i, "--indi", value);
        v != OptionValue::NotThisOption) {
      if (v == OptionValue::Missing) return refuse("option '--indi' needs a value");
      if (const std::string error = indiServerError("option '--indi'", value); !error.empty()) {
        return refuse(error);
      }
      result.indi.server = value;
      // Remembered apart from the value, so that takeIndiEnvironment can tell a server from the
      // command line from the one the result starts with.
      result.indiServerGiven = true;
      continue;
    }
    if (const OptionValue v = optionValue(arguments, i, "--indi-device", value);
        v != OptionValue::NotThisOption) {
      if (v == OptionValue::Missing) return refuse("option '--indi-device' needs a value");
      if (value.empty()) return refuse("option '--indi-device' needs a device name");
      result.indi.device = value;
      result.indiDeviceGiven = true;
      continue;
    }
    // The exact names were handled above, so what gets here has a value attached: "--night=1" is
    // answered with "option '--night' takes no value" instead of being called unknown.
    if (startsWith(argument, "--help=") || startsWith(argument, "--version=") ||
        startsWith(argument, "--list-commands=") || startsWith(argument, "--night=")) {
      return refuse("option '" + argument.substr(0, argument.find('=')) + "' takes no value");
    }
    // A lone "-" is not an option and falls through to the message for unexpected arguments.
    if (startsWith(argument, "-") && argument != "-") {
      return refuse("unknown option '" + argument + "'");
    }
    return refuse("unexpected argument '" + argument + "'");
  }
  if (scopeLogOption) {
    result.scopeLog = *scopeLogOption;
  } else if (scopeLogVariable != nullptr) {
    result.scopeLog = scopeLogVariable;
  }
  // Comes last, so a mistake in the arguments is reported before one in the variable.
  return withEphemeris(result, fromOption, ephemerisVariable);
}

void takeIndiEnvironment(CommandLine& commandLine, const char* serverVariable,
                         const char* deviceVariable) {
  // A result that prints or refuses is left as it is, so a bad NOCTARIS_INDI cannot get in the way
  // of "--help" or replace an earlier error.
  if (commandLine.action != StartAction::Run) return;
  if (!commandLine.indiServerGiven && serverVariable != nullptr && *serverVariable != '\0') {
    const std::string error = indiServerError("NOCTARIS_INDI", serverVariable);
    if (!error.empty()) {
      // Replaces the whole result, settings included; the caller has to look at the action again
      // after this call.
      commandLine = refuse(error);
      return;
    }
    commandLine.indi.server = serverVariable;
  }
  // Unlike the server, a device name has no form to check here; an unset or empty variable leaves
  // the device as it was.
  if (!commandLine.indiDeviceGiven && deviceVariable != nullptr && *deviceVariable != '\0') {
    commandLine.indi.device = deviceVariable;
  }
}

std::string usageHint() {
  return "Try 'noctaris --help' for more information.";
}

std::string helpText() {
  // The modes are put in from the list, but the defaults, file names and menu keys below are plain
  // text and must be changed by hand when the program's own change.
  const std::string modes = ephemerisNameList();
  return "Usage: noctaris [--night] [--ephemeris MODE] [--scope-log FILE]\n"
         "                [--indi HOST[:PORT]] [--indi-device NAME]\n"
         "       noctaris --help | --version | --list-commands\n"
         "Sky positions and telescope GO-TO for one observing site, full screen on an\n"
         "80 x 25 terminal. Run it in the folder that holds your observing files.\n"
         "\n"
         "Options:\n"
         "  --ephemeris MODE  precise (the default): apparent places of date, to point a\n"
         "                    telescope; basic: the 1975 model, first-order precession\n"
         "  --scope-log FILE  append every byte sent to and received from the telescope\n"
         "                    to FILE, with the time, as hex and text (for bug reports)\n"
         "  --night           dim red on black for this run, whatever the home file says\n"
         "                    (L offers it to keep: answer 3 to the background question)\n"
         "  --indi HOST[:PORT]\n"
         "                    the INDI server of scope type 5 (default localhost:7624)\n"
         "  --indi-device NAME\n"
         "                    the mount on it (default: the first telescope it names)\n"
         "  -h, --help        show this help and exit\n"
         "  --version         show the version and exit\n"
         "  --list-commands   list the menu's keys and lines, tab-separated, and exit\n"
         "\n"
         "Files, in the current folder:\n"
         "  NX.HOM     site and settings (asked for on the first run)\n"
         "  FULL.CAT   the catalogue, copied from the installed one when missing\n"
         "  NXLOG.TXT  the observing log (code page 437)\n"
         "\n"
         "Environment:\n"
         "  NOCTARIS_COM1 .. NOCTARIS_COM4  serial device of COMn (else /dev/ttyS0 .. 3)\n"
         "  NOCTARIS_EPHEMERIS  " +
         modes +
         ", when --ephemeris is not given\n"
         "  NOCTARIS_SCOPE_LOG  the traffic record's file, when --scope-log is not given\n"
         "  NOCTARIS_INDI       the INDI server, when --indi is not given\n"
         "  NOCTARIS_INDI_DEVICE  its mount, when --indi-device is not given\n"
         "  TZ                  the clock's zone, offered on the first run; GMT is from\n"
         "                      the UTC clock, the time shown is the site's\n"
         "  TERM, LANG          the terminal's type and character set\n"
         "\n"
         "Keys of the menu:\n"
         "  F  find one object      M  find several, with altitude and magnitude limits\n"
         "  P  Sun, Moon, planets   S  type R.A. and Dec.   W  alt/az to R.A./Dec.\n"
         "  G  telescope GO-TO      O  observing notes      A  add to catalogue\n"
         "  C  change catalogue     L  site and settings    H  reload the home file\n"
         "  T  set the time         D  set the date         R  back to real time\n"
         "  N  tonight: rise, transit and set, twilight, the Moon, an altitude chart\n"
         "  X  exit\n"
         "Keys at each object M finds:\n"
         "  R  back to the menu     G  telescope GO-TO      O  notes     N  next match\n"
         "\n"
         "See noctaris(1) for the whole manual.\n";
}

}  // namespace noctaris
