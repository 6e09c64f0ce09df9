#pragma once
// The catalogue search of "F" (the first line whose name matches) and "M" (every matching
// line that passes an optional minimum altitude and limiting magnitude, each shown with a
// result prompt), and the name matcher it uses.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "catalog/catalog_record.h"
#include "state/noctaris.h"

namespace noctaris {

// What the result prompt's "G" and "O" run (the telescope and the log); the shell passes
// them in. A null entry makes the key do nothing but beep.
struct ResultPromptCommands {
  void (*gotoObject)(Noctaris&) = nullptr;
  void (*enterNotes)(Noctaris&) = nullptr;
};

// The working values of one search.
struct CatalogSearch {
  bool findSingle = false;             // "F" (true) or "M" (false)
  std::string searchText;              // as answered, upper-cased
  std::string typedText;               // "F": as answered, before the name table's alias
  int searchLength = 0;                // its length, blanks included
  int nameWidth = CATALOG_NAME_WIDTH;  // width of a name field
  float minimumAltitude = -90;         // degrees; -90: no altitude filter
  float limitingMagnitude = 100;       // 100: no magnitude filter
  float acceptedCount = 0;             // lines accepted in this search
  long skippedLines = 0;               // lines of a matching name skipped: no usable position
  bool searching = true;               // go on with the next line
  ResultPromptCommands commands;
  std::string menuKey;  // the key that stopped the search or ended the result prompt
};

// A key of the result prompt: what --help says it does, and what it runs; true when the
// prompt ends with it.
struct ResultPromptKey {
  char key;  // upper case; lower case and an extended key's scan code are taken as it
  const char* helpLine;
  bool (*run)(Noctaris&, CatalogSearch&);
};

// The result prompt's keys, in the order --help lists them.
std::span<const ResultPromptKey> resultPromptKeys();

// "F" (findSingle) and "M". The keyboard is asked at the first line and then once every
// KEY_CHECK_LINES lines: with the file in the page cache, under half a millisecond apart even
// when every line is precessed and converted. Gives the menu key: the key that stopped the
// search or ended the last result prompt ("" when none did).
inline constexpr long KEY_CHECK_LINES = 1024;
std::string searchCatalog(Noctaris& n, bool findSingle, const ResultPromptCommands& commands);

// Whether the name field from the column (a name field's first) matches the search text: a prefix
// match that skips blanks in both, before and between characters; a name used up after its
// width still matches; the first "*" stands for any run of characters, but a non-blank
// character must stand where it is met. The line reads as if padded with blanks, and it is
// compared as it stands (only the search text is upper case).
bool matchNameField(const CatalogSearch& search, std::string_view line, int column);

// The name test of one search, set up once: whether any of the three name fields of a line
// matches (matchNameField from the first column of each). matchNameField compares the search text's
// leading run (its first characters up to a blank or the "*", leading blanks passed over)
// one for one with a field's first characters, after the field's leading blanks, as long as
// those are not blank; so a blank field, or one that differs from the run there at a
// non-blank character, cannot match and is passed over at once.
class LineNameTest {
 public:
  explicit LineNameTest(const CatalogSearch& search);  // the search must outlive the test
  bool matches(std::string_view line) const;
  // What a reader may pass over unread: the lines no field of which starts with the run's
  // first character or with blanks before a character. Null when the sieve cannot tell (no
  // run: the text starts with "*"; fields not 8 wide).
  const LineSieve* sieve() const { return sieve_ ? &*sieve_ : nullptr; }

 private:
  const CatalogSearch& search_;
  std::optional<LineSieve> sieve_;
  std::string run_;
  uint64_t runBytes_ = 0;  // the run's bytes in memory order, when it is at most 8 long
  uint64_t runMask_ = 0;   // the bytes of runBytes_ that hold the run
};

// The rest of the search text after the "*" at position starPosition (from 1), against the
// field from offset fieldOffset (from 0) on. A broken partial match starts again at the
// character after the one that broke it.
bool matchAfterWildcard(const CatalogSearch& search, std::string_view line, int column,
                        int starPosition, int fieldOffset);

// Takes the line into the current object, applies the filters and, for "M", runs the result
// prompt; an accepted line makes a Catalog object and stops the search unless "N" goes on.
void examineCandidate(Noctaris& n, CatalogSearch& search, std::string_view line);

}  // namespace noctaris
