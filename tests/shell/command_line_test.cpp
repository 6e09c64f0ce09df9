/*
 * Pins down how arguments and environment variables turn into one decision about the start, and
 * holds the help text to the tables of options and keys. The parser tests pass argument lists and
 * variable values directly, a null pointer standing for an unset variable, and compare the
 * returned CommandLine. The INDI settings take two steps: parseCommandLine first, then
 * takeIndiEnvironment, which completes the same result in place. The help tests walk
 * commandLineOptions(), menuCommands(), resultPromptKeys() and bestListKeys() and look for each
 * row in helpText(). The last test covers keyColumns, which lays key entries out in columns.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include "catalog/best_screen.h"
#include "catalog/catalog_search.h"
#include "shell/command_table.h"
#include "shell/help_text.h"

namespace noctaris {
namespace {

// One row of the main table: the inputs, then the outcome. All three outcome fields are compared
// in every row, so a refusal states an ephemeris mode too: Precise, which the result holds when
// nothing valid has chosen another.
struct ParseCase {
  // Holds the arguments without the program's name: the row with "FULL.CAT" alone is refused for
  // that word, so the first element already counts as an argument.
  std::vector<std::string> arguments;
  // An empty string behaves like an unset variable: the row with "" starts in Precise without an
  // error, while an unknown word such as "fast" refuses the start.
  const char* variable;  // NOCTARIS_EPHEMERIS, null when unset
  StartAction action;
  EphemerisMode ephemeris;
  // Left empty in the other rows and compared there as well, so a start that goes on but carries
  // an error text fails.
  const char* error;  // expected error line for Refuse
};

// Start is the alias for StartAction::Run: a row marked with it expects the program to go on, not
// merely the arguments to be accepted.
constexpr auto Start = StartAction::Run;
constexpr auto Help = StartAction::Help;
constexpr auto Version = StartAction::Version;
constexpr auto List = StartAction::ListCommands;
constexpr auto Refuse = StartAction::Refuse;
constexpr auto Basic = EphemerisMode::Basic;
constexpr auto Precise = EphemerisMode::Precise;

// The rows fix precedence as well as spelling. With "--ephemeris=basic" and then
// "--ephemeris=precise" the later one wins, whereas of two deciding arguments the first wins, so
// "--version --help" gives Version.
TEST(CommandLine, Table) {
  const ParseCase cases[] = {
      {{}, nullptr, Start, Precise, ""},
      {{"--help"}, nullptr, Help, Precise, ""},
      {{"-h"}, nullptr, Help, Precise, ""},
      {{"--version"}, nullptr, Version, Precise, ""},
      // The first deciding argument wins, as getopt-style programs do.
      {{"--version", "--help"}, nullptr, Version, Precise, ""},
      {{"--help", "--bogus"}, nullptr, Help, Precise, ""},
      {{"--bogus", "--help"}, nullptr, Refuse, Precise, "unknown option '--bogus'"},
      {{"-x"}, nullptr, Refuse, Precise, "unknown option '-x'"},
      {{"-help"}, nullptr, Refuse, Precise, "unknown option '-help'"},
      {{"FULL.CAT"}, nullptr, Refuse, Precise, "unexpected argument 'FULL.CAT'"},
      {{"-"}, nullptr, Refuse, Precise, "unexpected argument '-'"},
      {{""}, nullptr, Refuse, Precise, "unexpected argument ''"},
      {{"--"}, nullptr, Start, Precise, ""},
      {{"--", "--help"}, nullptr, Refuse, Precise, "unexpected argument '--help'"},
      {{"--help=yes"}, nullptr, Refuse, Precise, "option '--help' takes no value"},
      {{"--version=2"}, nullptr, Refuse, Precise, "option '--version' takes no value"},
      {{"--list-commands"}, nullptr, List, Precise, ""},
      {{"--list-commands=x"}, nullptr, Refuse, Precise, "option '--list-commands' takes no value"},
      // Ephemeris from the option, in both spellings.
      {{"--ephemeris", "precise"}, nullptr, Start, Precise, ""},
      {{"--ephemeris=precise"}, nullptr, Start, Precise, ""},
      {{"--ephemeris", "basic"}, nullptr, Start, Basic, ""},
      {{"--ephemeris=basic", "--ephemeris=precise"}, nullptr, Start, Precise, ""},
      // "default" names neither mode: refused, so a script that asks for it is told so
      // instead of being given one it did not name.
      {{"--ephemeris", "default"},
       nullptr,
       Refuse,
       Precise,
       "unknown ephemeris mode 'default' (basic or precise)"},
      {{"--ephemeris"},
       nullptr,
       Refuse,
       Precise,
       "option '--ephemeris' needs a mode: basic or precise"},
      {{"--ephemeris", "exact"},
       nullptr,
       Refuse,
       Precise,
       "unknown ephemeris mode 'exact' (basic or precise)"},
      {{"--ephemeris="}, nullptr, Refuse, Precise, "unknown ephemeris mode '' (basic or precise)"},
      {{"--ephemeris=PRECISE"},
       nullptr,
       Refuse,
       Precise,
       "unknown ephemeris mode 'PRECISE' (basic or precise)"},
      {{"--ephemerisprecise"}, nullptr, Refuse, Precise, "unknown option '--ephemerisprecise'"},
      // The mode's word is taken as the option's value, not as an argument of its own.
      {{"--ephemeris", "--help"},
       nullptr,
       Refuse,
       Precise,
       "unknown ephemeris mode '--help' (basic or precise)"},
      // The environment variable, and the option over it.
      {{}, "precise", Start, Precise, ""},
      {{}, "basic", Start, Basic, ""},
      {{},
       "default",
       Refuse,
       Precise,
       "NOCTARIS_EPHEMERIS: unknown ephemeris mode 'default' (basic or precise)"},
      {{}, "", Start, Precise, ""},
      {{"--ephemeris=basic"}, "precise", Start, Basic, ""},
      {{"--ephemeris", "precise"}, "basic", Start, Precise, ""},
      {{},
       "fast",
       Refuse,
       Precise,
       "NOCTARIS_EPHEMERIS: unknown ephemeris mode 'fast' (basic or precise)"},
      // A good option makes a bad variable harmless; help and version ignore it.
      {{"--ephemeris=precise"}, "fast", Start, Precise, ""},
      {{"--help"}, "fast", Help, Precise, ""},
      {{"--version"}, "fast", Version, Precise, ""},
  };
  // EXPECT checks let the loop go on after a failed row, so one run reports every row that is
  // wrong; the label built here tells them apart.
  for (const auto& c : cases) {
    std::string shown;
    // The brackets make an empty argument visible: {""} is labelled "[] env unset", while no
    // arguments at all gives just "env unset".
    for (const auto& a : c.arguments) shown += "[" + a + "] ";
    // The null test must come first, because appending a null pointer to a std::string is
    // undefined.
    shown += c.variable ? std::string("env=") + c.variable : "env unset";
    const CommandLine result = parseCommandLine(c.arguments, c.variable);
    EXPECT_EQ(result.action, c.action) << shown;
    EXPECT_EQ(result.ephemeris, c.ephemeris) << shown;
    EXPECT_EQ(result.error, c.error) << shown;
  }
}

TEST(CommandLine, NightIsForThisRunAndTakesNoValue) {
  // The flag is tried alone, before another option and after one. In the last list "basic" is
  // consumed as the mode, and "--night" must still be seen as an option of its own.
  const std::vector<std::vector<std::string>> asksNight = {
      {"--night"}, {"--night", "--ephemeris=basic"}, {"--ephemeris", "basic", "--night"}};
  for (const auto& arguments : asksNight) {
    const CommandLine result = parseCommandLine(arguments, nullptr);
    EXPECT_EQ(result.action, Start);
    EXPECT_TRUE(result.night);
  }
  EXPECT_FALSE(parseCommandLine({}, nullptr).night);
  EXPECT_EQ(parseCommandLine({"--night=1"}, nullptr).error, "option '--night' takes no value");
  // A longer word that begins with a known option is not taken for it; the name has to match
  // whole.
  EXPECT_EQ(parseCommandLine({"--nights"}, nullptr).error, "unknown option '--nights'");
}

// The elements file: the option's, else NOCTARIS_ORBITS's, else none named (ORBITS.TXT).
TEST(CommandLine, OrbitsFileFromTheOptionOrTheVariable) {
  struct Case {
    std::vector<std::string> arguments;
    const char* variable;
    // A refused row expects an empty file name. In the last row "--orbits=" is refused even though
    // the variable holds "x": an option given without a file does not fall back to the variable.
    std::string orbits, error;
  };
  const Case cases[] = {
      {{}, nullptr, "", ""},
      {{}, "/data/MPCORB.DAT", "/data/MPCORB.DAT", ""},
      {{"--orbits", "CometEls.txt"}, "/data/MPCORB.DAT", "CometEls.txt", ""},
      {{"--orbits=../Soft00Cmt.txt"}, nullptr, "../Soft00Cmt.txt", ""},
      {{"--orbits"}, nullptr, "", "option '--orbits' needs a file"},
      {{"--orbits="}, "x", "", "option '--orbits' needs a file"},
  };
  for (const Case& c : cases) {
    // The orbits variable is the fourth parameter. The ephemeris variable, the second, stays null
    // so that it cannot refuse the start or add an error of its own.
    const CommandLine result = parseCommandLine(c.arguments, nullptr, nullptr, c.variable);
    EXPECT_EQ(result.orbits, c.orbits) << c.orbits;
    EXPECT_EQ(result.error, c.error) << c.orbits;
  }
}

// The INDI server and device: from the option, else the variable, else localhost:7624 and the
// first telescope; an address that cannot be read refuses the start.
TEST(CommandLine, IndiServerAndDevice) {
  struct Case {
    std::vector<std::string> arguments;
    // Null means unset for both variables, and an empty string counts the same: the row with two
    // empty strings ends with localhost:7624 and no device name.
    const char* serverVariable;
    const char* deviceVariable;
    const char* server;  // the choice when the start goes on
    const char* device;
    const char* error;  // for a refusal
  } cases[] = {
      {{}, nullptr, nullptr, "localhost:7624", "", ""},
      {{"--indi", "mount.local:7624"}, nullptr, nullptr, "mount.local:7624", "", ""},
      {{"--indi=mount.local"}, nullptr, nullptr, "mount.local", "", ""},
      {{"--indi=[::1]:7625"}, nullptr, nullptr, "[::1]:7625", "", ""},
      {{"--indi-device", "EQMod Mount"}, nullptr, nullptr, "localhost:7624", "EQMod Mount", ""},
      {{"--indi-device=Telescope Simulator"},
       nullptr,
       nullptr,
       "localhost:7624",
       "Telescope Simulator",
       ""},
      {{}, "pi.local:7000", "LX200 GPS", "pi.local:7000", "LX200 GPS", ""},
      {{}, "", "", "localhost:7624", "", ""},
      // The option over the variable, each on its own.
      {{"--indi=a:1"}, "b:2", "Dev", "a:1", "Dev", ""},
      {{"--indi-device=One"}, "b:2", "Two", "b:2", "One", ""},
      {{"--indi=a:1"}, "not:a:port", nullptr, "a:1", "", ""},
      {{"--indi"}, nullptr, nullptr, "", "", "option '--indi' needs a value"},
      {{"--indi-device"}, nullptr, nullptr, "", "", "option '--indi-device' needs a value"},
      {{"--indi-device="}, nullptr, nullptr, "", "", "option '--indi-device' needs a device name"},
      {{"--indi=host:0"},
       nullptr,
       nullptr,
       "",
       "",
       "option '--indi': 'host:0' is not an INDI server's HOST[:PORT] (port 1 to 65535)"},
      {{"--indi", ":7624"},
       nullptr,
       nullptr,
       "",
       "",
       "option '--indi': ':7624' is not an INDI server's HOST[:PORT] (port 1 to 65535)"},
      {{},
       "host:99999",
       nullptr,
       "",
       "",
       "NOCTARIS_INDI: 'host:99999' is not an INDI server's HOST[:PORT] (port 1 to 65535)"},
      {{"--indix"}, nullptr, nullptr, "", "", "unknown option '--indix'"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "] ";
    // Not const, since takeIndiEnvironment changes it. The order matters: the variables may only
    // fill what the options left open, so "--indi=a:1" keeps a:1 and the unreadable "not:a:port"
    // is not even reported.
    CommandLine result = parseCommandLine(c.arguments, nullptr);
    takeIndiEnvironment(result, c.serverVariable, c.deviceVariable);
    EXPECT_EQ(result.error, c.error) << shown;
    // Rows that refuse carry empty strings for server and device only to fill the fields, so the
    // loop leaves before comparing them.
    if (*c.error != '\0') {
      EXPECT_EQ(result.action, StartAction::Refuse) << shown;
      continue;
    }
    EXPECT_EQ(result.action, StartAction::Run) << shown;
    EXPECT_EQ(result.indi.server, c.server) << shown;
    EXPECT_EQ(result.indi.device, c.device) << shown;
  }
  // Help is printed whatever the variables say.
  CommandLine help = parseCommandLine({"--help"}, nullptr);
  // The address is one that would refuse an ordinary start, which shows that this second step
  // leaves an action of Help as it was.
  takeIndiEnvironment(help, "bad:port:x", nullptr);
  EXPECT_EQ(help.action, StartAction::Help);
}

TEST(CommandLine, HelpNamesEveryOptionVariableFileAndMenuKey) {
  const std::string help = helpText();
  for (const char* word : {"--ephemeris MODE",
                           "--night",
                           "--help",
                           "-h,",
                           "--version",
                           "--list-commands",
                           "NX.HOM",
                           "FULL.CAT",
                           "NXLOG.TXT",
                           "NOCTARIS_COM1",
                           "NOCTARIS_EPHEMERIS",
                           "--indi HOST[:PORT]",
                           "--indi-device NAME",
                           "NOCTARIS_INDI",
                           "NOCTARIS_INDI_DEVICE",
                           "TZ",
                           "TERM",
                           "LANG",
                           "--orbits FILE",
                           "NOCTARIS_ORBITS",
                           "ORBITS.TXT",
                           "noctaris(1)"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  // This list is written out by hand on purpose of coverage: a loop over menuCommands() cannot
  // notice a key that has vanished from the table, but this one does.
  for (const char* key :
       {"F", "M", "P", "G", "O", "L", "S", "A", "C", "H", "T", "D", "R", "W", "X", "N"}) {
    // The two blanks on each side keep a letter inside a word from counting as the key's entry.
    EXPECT_NE(help.find(std::string("  ") + key + "  "), std::string::npos) << key;
  }
}

TEST(CommandLine, HelpFitsAnEightyColumnTerminal) {
  const std::string help = helpText();
  size_t start = 0;
  while (start < help.size()) {
    const size_t end = help.find('\n', start);
    // This has to stop the test, not just record a failure: with no line break found, end is npos,
    // end + 1 wraps round to 0 and the loop would start over for ever.
    ASSERT_NE(end, std::string::npos) << "help text ends without a line break";
    // The length leaves out the line break and counts bytes, so a character of several bytes in
    // UTF-8 would weigh more than the one column it fills.
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
}

// Every row of the option table is both parsed and shown: a printing option decides the
// start, a flag runs, an option with a value asks for it; --help names each with its value.
TEST(CommandLine, EveryOptionOfTheTableIsParsedAndShown) {
  const std::string help = helpText();
  for (const CommandLineOption& option : commandLineOptions()) {
    const std::string name = option.name;
    const CommandLine alone = parseCommandLine({name}, nullptr);
    // Three kinds of row, told apart in this order: prints other than Run decides the start by
    // itself; otherwise a null valueName marks a flag, and a non-null one an option that is
    // refused when it stands alone.
    if (option.prints != StartAction::Run) {
      EXPECT_EQ(alone.action, option.prints) << name;
    } else if (option.valueName == nullptr) {
      EXPECT_EQ(alone.action, StartAction::Run) << name;
    } else {
      EXPECT_EQ(alone.action, StartAction::Refuse) << name;
      // rfind with position 0 matches only at the start of the text. The rest is left open because
      // it differs by option: "needs a mode: basic or precise", "needs a file", "needs a value".
      EXPECT_EQ(alone.error.rfind("option '" + name + "' needs ", 0), 0u) << alone.error;
    }
    if (option.valueName == nullptr) {
      EXPECT_EQ(parseCommandLine({name + "=1"}, nullptr).error,
                "option '" + name + "' takes no value");
    }
    const std::string shown = option.valueName ? name + " " + option.valueName : name;
    // Gives the spelling the help must show at the start of an indented line, such as "-h, --help"
    // or "--orbits FILE"; a null shortName drops the first part.
    const std::string spelled =
        option.shortName ? std::string(option.shortName) + ", " + shown : shown;
    EXPECT_NE(help.find("\n  " + spelled), std::string::npos) << spelled;
    // Options that let the program run must also stand in square brackets, as in "[--orbits
    // FILE]"; those that only print are exempt.
    if (option.prints == StartAction::Run) {
      EXPECT_NE(help.find("[" + shown + "]"), std::string::npos) << shown;
    }
  }
}

// Every key of the menu and of the result prompt, with what its row says it does.
TEST(CommandLine, HelpListsTheKeysOfTheMenuAndTheResultPrompt) {
  const std::string help = helpText();
  const size_t menuKeys = help.find("Keys of the menu:\n");
  const size_t promptKeys = help.find("Keys at each object M finds:\n");
  ASSERT_NE(menuKeys, std::string::npos);
  ASSERT_NE(promptKeys, std::string::npos);
  for (const MenuCommand& c : menuCommands()) {
    const std::string entry = std::string(1, c.key) + "  " + c.helpLine;
    EXPECT_NE(help.find(entry, menuKeys), std::string::npos) << entry;
    // The upper bound keeps the same words in a later section from standing in for a missing menu
    // entry. A search that finds nothing returns npos, the largest value, so it fails here too.
    EXPECT_LT(help.find(entry, menuKeys), promptKeys) << entry;
  }
  for (const ResultPromptKey& k : resultPromptKeys()) {
    EXPECT_NE(help.find(std::string(1, k.key) + "  " + k.helpLine, promptKeys), std::string::npos)
        << k.key;
  }
  const size_t bestKeys = help.find("Keys of the best-tonight list (B):\n");
  ASSERT_NE(bestKeys, std::string::npos);
  for (const BestListKey& k : bestListKeys()) {
    EXPECT_NE(help.find(std::string(k.key) + "  " + k.helpLine, bestKeys), std::string::npos)
        << k.key;
  }
  EXPECT_NE(help.find("  HORIZON.TXT  your horizon"), std::string::npos);
  // Text after the last line break would end this loop unmeasured; HelpFitsAnEightyColumnTerminal
  // is the test that fails on such a tail.
  for (size_t at = 0, end; (end = help.find('\n', at)) != std::string::npos; at = end + 1) {
    EXPECT_LE(end - at, 79u) << help.substr(at, end - at);
  }
}

// Entries on a grid of 24 columns from column 3, a long one taking as many cells as it needs
// and the rest of a line of 79 columns.
TEST(CommandLine, KeyColumnsPackEntriesOnTheGrid) {
  // The last entry of a line needs room only for its own text: M starts after 2 + 24 columns and
  // is 51 long, ending at column 77, though its three whole cells would run past 79.
  EXPECT_EQ(
      keyColumns({"F  find one object", "M  find several, with altitude and magnitude limits"}),
      "  F  find one object      M  find several, with altitude and magnitude limits\n");
  // Three cells fill 2 + 72 columns; "X  exit" would end at column 81, so it moves to a new line.
  EXPECT_EQ(keyColumns({"T  set the time", "D  set the date", "R  back to real time", "X  exit"}),
            "  T  set the time         D  set the date         R  back to real time\n"
            "  X  exit\n");
  // 22 characters leave two blanks in one cell; 23 take two cells.
  EXPECT_EQ(keyColumns({"W  alt/az to R.A./Dec.", "X  exit"}),
            "  W  alt/az to R.A./Dec.  X  exit\n");
  // The 23 characters of H take 48 columns, T takes the third cell, and D would end at column 89,
  // so it wraps.
  EXPECT_EQ(keyColumns({"H  reload the home file", "T  set the time", "D  set the date"}),
            "  H  reload the home file                         T  set the time\n"
            "  D  set the date\n");
  // An empty list gives no text at all, not even a line break.
  EXPECT_EQ(keyColumns({}), "");
}

}  // namespace
}  // namespace noctaris
