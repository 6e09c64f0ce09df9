/*
 * Builds the whole --help text as one string, partly from tables and partly from fixed paragraphs.
 * The usage and option blocks come from the rows that also drive the parsing, and the key lists
 * from the tables of the menu, the result prompt and the best-tonight list, so a new row appears
 * here by itself. helpText joins the blocks in reading order, while keyColumns and wrappedText do
 * the layout. Widths are counted in bytes, so the table texts need to be plain ASCII to line up.
 */
#include "shell/help_text.h"

#include "catalog/best_screen.h"
#include "catalog/catalog_search.h"
#include "shell/command_line.h"
#include "shell/command_table.h"
#include "state/ephemeris.h"

namespace noctaris {
namespace {

// One column short of the 80-column terminal, so that a full line does not touch its edge.
constexpr size_t HELP_WIDTH = 79;
// Key entries start at multiples of this after two blanks: offsets 2, 26 and 50.
constexpr size_t KEY_GRID = 24;
constexpr size_t OPTION_COLUMN = 20;  // the characters before an option's help

bool printsOnly(const CommandLineOption& option) {
  return option.prints != StartAction::Run;
}

// Gives "-h, --help" or "--ephemeris MODE"; the usage and the option list both use this form.
std::string spelled(const CommandLineOption& option) {
  std::string text = option.shortName ? std::string(option.shortName) + ", " : "";
  text += option.name;
  if (option.valueName) text += std::string(" ") + option.valueName;
  return text;
}

// "Usage: noctaris [--a] [--b X]", wrapped under the first bracket, then the options that
// only print, as alternatives.
std::string usageText() {
  const std::string first = "Usage: noctaris ";
  // text collects everything, while line repeats only the current row so that its width can be
  // measured.
  std::string text = first, line = first;
  for (const CommandLineOption& option : commandLineOptions()) {
    if (printsOnly(option)) continue;
    const std::string item = "[" + spelled(option) + "]";
    // The first test keeps an item that opens a row from being wrapped again, however long it is;
    // the 1 is the blank between items. The row holding --ephemeris, --scope-log, --orbits and
    // --night comes to exactly 79 and stays whole, and --indi opens the next.
    if (line.size() > first.size() && line.size() + 1 + item.size() > HELP_WIDTH) {
      text += "\n" + std::string(first.size(), ' ');
      line = std::string(first.size(), ' ');
    } else if (line.size() > first.size()) {
      text += " ";
      line += " ";
    }
    text += item;
    line += item;
  }
  // Seven blanks, the length of "Usage: ", put the second "noctaris" under the first.
  text += "\n       noctaris ";
  // Empty before the first alternative and a bar after it, so no bar leads or trails.
  const char* between = "";
  for (const CommandLineOption& option : commandLineOptions()) {
    if (!printsOnly(option)) continue;
    text += between + std::string(option.name);
    between = " | ";
  }
  return text + "\n";
}

// Each option with its help beside it from column 21, or below it when the option is long.
std::string optionsText() {
  std::string text = "Options:\n";
  const std::string indent(OPTION_COLUMN, ' ');
  for (const CommandLineOption& option : commandLineOptions()) {
    const std::string name = "  " + spelled(option);
    const std::string help = option.help;
    // At least two blanks must part the name from its help. "  --scope-log FILE" has 18 characters
    // and just fits in 20; "  --indi HOST[:PORT]" has 20, so its help goes to the line below.
    text += name.size() + 2 <= OPTION_COLUMN ? name + std::string(OPTION_COLUMN - name.size(), ' ')
                                             : name + "\n" + indent;
    for (const char ch : help) text += ch == '\n' ? "\n" + indent : std::string(1, ch);
    text += "\n";
  }
  return text;
}

// A text on lines of at most HELP_WIDTH columns from column 3, broken at blanks.
std::string wrappedText(const std::string& text) {
  std::string out, line;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find(' ', at);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(at, end - at);
    // Counts the indent of 2 and the joining blank. A word too long for any line is put on one of
    // its own, uncut.
    if (!line.empty() && 2 + line.size() + 1 + word.size() > HELP_WIDTH) {
      out += "  " + line + "\n";
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
    // After the last word this passes the end of the text, which ends the loop.
    at = end + 1;
  }
  // The last line is still pending here; an empty text gives an empty result.
  return line.empty() ? out : out + "  " + line + "\n";
}

// Each table gets its own keyColumns call, so the columns start afresh under every heading.
std::string menuKeysText() {
  std::vector<std::string> entries;
  for (const MenuCommand& c : menuCommands()) {
    entries.push_back(std::string(1, c.key) + "  " + c.helpLine);
  }
  std::vector<std::string> promptEntries;
  for (const ResultPromptKey& k : resultPromptKeys()) {
    promptEntries.push_back(std::string(1, k.key) + "  " + k.helpLine);
  }
  std::vector<std::string> bestEntries;
  for (const BestListKey& k : bestListKeys()) {
    bestEntries.push_back(std::string(k.key) + "  " + k.helpLine);
  }
  return "Keys of the menu:\n" + keyColumns(entries) + "Keys at each object M finds:\n" +
         keyColumns(promptEntries) + "Keys of the best-tonight list (B):\n" +
         keyColumns(bestEntries) +
         wrappedText("Its columns: " + std::string(BEST_COLUMNS_TEXT) + ".");
}

}  // namespace

std::string keyColumns(const std::vector<std::string>& entries) {
  std::string text, line;
  size_t next = 2;  // where the next entry may start on the line
  for (const std::string& entry : entries) {
    // An entry that would pass the width opens a new line; one already at the start of a line is
    // placed even if it is too long.
    if (!line.empty() && next + entry.size() > HELP_WIDTH) {
      text += line + "\n";
      line.clear();
      next = 2;
    }
    // next is at least two beyond the end of the line after every entry, so this unsigned
    // difference cannot wrap round.
    line += std::string(next - line.size(), ' ') + entry;
    // Rounds up to whole grid cells, counting two blanks of spacing. An entry of 22 characters
    // gives 47 / 24 = 1 cell, one of 23 gives 48 / 24 = 2.
    const size_t cells = (entry.size() + 2 + KEY_GRID - 1) / KEY_GRID;
    next += cells * KEY_GRID;
  }
  return line.empty() ? text : text + line + "\n";
}

std::string helpText() {
  // The file and environment paragraphs are written by hand, so a new variable or file must be
  // added here as well as where it is read.
  return usageText() +
         "Sky positions and telescope GO-TO for one observing site, full screen on an\n"
         "80 x 25 terminal. Run it in the folder that holds your observing files.\n"
         "\n" +
         optionsText() +
         "\n"
         "Files, in the current folder:\n"
         "  NX.HOM     site and settings (asked for on the first run)\n"
         "  FULL.CAT   the catalogue, copied from the installed one when missing\n"
         "  NXLOG.TXT  the observing log (code page 437)\n"
         "  ORBITS.TXT comets and minor planets for F, B and V, in the MPC's formats\n"
         "             (optional)\n"
         "  HORIZON.TXT  your horizon (optional, only read): a line each of azimuth and\n"
         "             altitude in degrees (north 0, east 90), for B, N and M\n"
         "  CONSTELL.TXT  the sky chart's constellations (else the installed one)\n"
         "\n"
         "Environment:\n"
         "  NOCTARIS_COM1 .. NOCTARIS_COM4  serial device of COMn (else /dev/ttyS0 .. 3)\n"
         "  NOCTARIS_EPHEMERIS  " +
         ephemerisNameList() +
         ", when --ephemeris is not given\n"
         "  NOCTARIS_SCOPE_LOG  the traffic record's file, when --scope-log is not given\n"
         "  NOCTARIS_ORBITS     the elements file, when --orbits is not given\n"
         "  NOCTARIS_INDI       the INDI server, when --indi is not given\n"
         "  NOCTARIS_INDI_DEVICE  its mount, when --indi-device is not given\n"
         "  NOCTARIS_LX200      scope type 6's mount on the network, when --lx200 is not\n"
         "                      given\n"
         "  TZ                  the clock's zone, offered on the first run; GMT is from\n"
         "                      the UTC clock, the time shown is the site's\n"
         "  TERM, LANG          the terminal's type and character set\n"
         "\n" +
         menuKeysText() +
         "\n"
         "See noctaris(1) for the whole manual.\n";
}

}  // namespace noctaris
