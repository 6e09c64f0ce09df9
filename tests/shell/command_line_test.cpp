#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

struct ParseCase {
  std::vector<std::string> arguments;
  const char* variable;  // NOCTARIS_EPHEMERIS, null when unset
  StartAction action;
  EphemerisMode ephemeris;
  const char* error;  // expected error line for Refuse
};

constexpr auto Start = StartAction::Run;
constexpr auto Help = StartAction::Help;
constexpr auto Version = StartAction::Version;
constexpr auto List = StartAction::ListCommands;
constexpr auto Refuse = StartAction::Refuse;
constexpr auto Basic = EphemerisMode::Basic;
constexpr auto Precise = EphemerisMode::Precise;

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
      // "default" was the old name of the basic model: refused, so no script gets the
      // precise mode when it asked for the old one.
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
  for (const auto& c : cases) {
    std::string shown;
    for (const auto& a : c.arguments) shown += "[" + a + "] ";
    shown += c.variable ? std::string("env=") + c.variable : "env unset";
    const CommandLine result = parseCommandLine(c.arguments, c.variable);
    EXPECT_EQ(result.action, c.action) << shown;
    EXPECT_EQ(result.ephemeris, c.ephemeris) << shown;
    EXPECT_EQ(result.error, c.error) << shown;
  }
}

TEST(CommandLine, NightIsForThisRunAndTakesNoValue) {
  const std::vector<std::vector<std::string>> asksNight = {
      {"--night"}, {"--night", "--ephemeris=basic"}, {"--ephemeris", "basic", "--night"}};
  for (const auto& arguments : asksNight) {
    const CommandLine result = parseCommandLine(arguments, nullptr);
    EXPECT_EQ(result.action, Start);
    EXPECT_TRUE(result.night);
  }
  EXPECT_FALSE(parseCommandLine({}, nullptr).night);
  EXPECT_EQ(parseCommandLine({"--night=1"}, nullptr).error, "option '--night' takes no value");
  EXPECT_EQ(parseCommandLine({"--nights"}, nullptr).error, "unknown option '--nights'");
}

TEST(CommandLine, HelpNamesEveryOptionVariableFileAndMenuKey) {
  const std::string help = helpText();
  for (const char* word : {"--ephemeris MODE", "--night", "--help", "-h,", "--version",
                           "--list-commands", "NX.HOM", "FULL.CAT", "NXLOG.TXT", "NOCTARIS_COM1",
                           "NOCTARIS_EPHEMERIS", "TZ", "TERM", "LANG", "noctaris(1)"}) {
    EXPECT_NE(help.find(word), std::string::npos) << word;
  }
  for (const char* key :
       {"F", "M", "P", "G", "O", "L", "S", "A", "C", "H", "T", "D", "R", "W", "X", "N"}) {
    EXPECT_NE(help.find(std::string("  ") + key + "  "), std::string::npos) << key;
  }
}

TEST(CommandLine, HelpFitsAnEightyColumnTerminal) {
  const std::string help = helpText();
  size_t start = 0;
  while (start < help.size()) {
    const size_t end = help.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "help text ends without a line break";
    EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
    start = end + 1;
  }
}

}  // namespace
}  // namespace noctaris
