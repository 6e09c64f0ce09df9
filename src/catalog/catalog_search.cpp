#include "catalog/catalog_search.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>

#include "base/number_forms.h"
#include "catalog/catalog_record.h"
#include "catalog/name_lookup.h"
#include "panel/status_panel.h"
#include "screen/screen_refresh.h"
#include "state/sky_update.h"
#include "ui/message_pause.h"
#include "ui/prompt.h"

namespace noctaris {
namespace {

constexpr int PROMPT_END_COLUMN = 70;  // the cursor's place after the row-24 prompt

const char* const SEARCHING_TEXT = "SEARCHING  -  PRESS ANY KEY TO TERMINATE SEARCH";

// Character p (from 1) of the search text.
char patternAt(const CatalogSearch& s, int p) {
  return s.searchText[static_cast<size_t>(p - 1)];
}

// The character at field offset j of the name field from the column; a blank past the end.
char fieldAt(std::string_view line, int column, int j) {
  const size_t index = static_cast<size_t>(column - 1 + j);
  return index < line.size() ? line[index] : ' ';
}

bool yes(const std::string& answer) {
  const std::string item = answerText(answer);
  return !item.empty() && (item[0] == 'Y' || item[0] == 'y');
}

// The panel runs while no key waits; the cursor is put back after the prompt.
std::string waitAtResultPrompt(Noctaris& n) {
  for (;;) {
    std::string key = readKeyNow(n);
    if (!key.empty()) return key;
    refreshWhileWaiting(n, 24, PROMPT_END_COLUMN);
  }
}

// The result prompt of "M" for an accepted line: "G" points the telescope, "O" writes notes,
// and the prompt comes again; returns when the user chose "R" or "N".
void resultPrompt(Noctaris& n, CatalogSearch& s) {
  for (;;) {
    locate(n, 20, DIALOG_COLUMN);
    printText(n, "SEARCH PARAMETER '");
    printText(n, s.searchText);
    printText(n, "' ,                         ");
    locate(n, 21, DIALOG_COLUMN);
    if (s.minimumAltitude >= 0) {
      printText(n, "MINIMUM ALTITUDE");
      printText(n, plainForm(s.minimumAltitude));
      printText(n, "DEGREES                      ");
      lineBreak(n);
    } else {
      printText(n, std::string(48, ' '));
    }
    locate(n, 22, DIALOG_COLUMN);
    if (s.limitingMagnitude < 100) {
      printText(n, "LIMITING MAG = ");
      printText(n, plainForm(s.limitingMagnitude));
      printText(n, std::string(36, ' '));
    } else {
      printText(n, std::string(54, ' '));
    }
    locate(n, 23, DIALOG_COLUMN);
    printText(n, "TYPE 'R' TO RETURN TO MAIN MENU, 'G' TO GOTO CURRENT OBJECT");
    locate(n, 24, DIALOG_COLUMN);
    printText(n, "TYPE 'O' TO ENTER NOTES, 'N' TO FIND NEXT MATCHING OBJECT > ");

    s.menuKey = waitAtResultPrompt(n);
    if (s.menuKey.size() == 2) s.menuKey = s.menuKey.substr(1);
    const char key = upperCase(s.menuKey)[0];
    if (key == 'R') return;
    if (key == 'G' && s.commands.gotoObject) {
      s.commands.gotoObject(n);
      continue;
    }
    if (key == 'O' && s.commands.enterNotes) {
      s.commands.enterNotes(n);
      drawScreen(n);
      continue;
    }
    if (key == 'N') {
      drawScreen(n);
      locate(n, 21, DIALOG_COLUMN);
      printText(n, SEARCHING_TEXT);
      lineBreak(n);
      n.platform.console.flush();
      s.searching = true;
      // The key only continued the search; it did not stop it.
      s.menuKey.clear();
      return;
    }
    beep(n);
  }
}

// What "F" searches for the typed text: an observer's name for an object (OMEGA CEN, C80)
// is searched as the catalogue name the name table gives for it, when some line of the
// catalogue in use has a name field that this name matches; a catalogue of one's own
// without it is searched for the text as typed. Keys typed meanwhile wait for the search.
std::string singleSearchText(Noctaris& n, const std::string& typed) {
  const std::optional<std::string> name = catalogNameFor(n.platform.files, typed);
  if (!name) return typed;
  const std::unique_ptr<InputFile> file = n.platform.files.openReadPath(n.settings.catalogName);
  if (!file) return typed;
  CatalogSearch alias;
  alias.searchText = *name;
  alias.searchLength = static_cast<int>(name->size());
  const LineNameTest names(alias);
  std::string_view line;
  while (file->readLineView(line)) {
    if (names.matches(line)) return *name;
  }
  return typed;
}

}  // namespace

bool matchNameField(const CatalogSearch& s, std::string_view line, int column) {
  const int L = s.searchLength;
  const int W = s.nameWidth;
  int k = 0, i = 1, j = 0;
  for (;;) {
    while (patternAt(s, i) == ' ') {
      if (++i > L) return k > 0;
    }
    char ch = fieldAt(line, column, j);
    while (ch == ' ') {
      if (++j >= W) return false;
      ch = fieldAt(line, column, j);
    }
    if (patternAt(s, i) == '*') return matchAfterWildcard(s, line, column, i, j);
    if (patternAt(s, i) != ch) return false;
    ++k, ++i, ++j;
    if (i > L) return true;
    if (j >= W) return true;
  }
}

namespace {

constexpr uint64_t EIGHT_BLANKS = 0x2020202020202020;

// False when the name field from offset at cannot match: it is blank, or after its leading
// blanks its characters differ from the leading run at a non-blank character. Up to there
// matchNameField compares the two one for one. Kept out of line: the scan's loop, which
// seldom needs it, runs about a tenth faster.
[[gnu::noinline]] bool fieldMayMatch(std::string_view run, std::string_view line, size_t at,
                                     size_t width) {
  auto fieldAt = [&](size_t j) { return at + j < line.size() ? line[at + j] : ' '; };
  size_t j = 0;
  while (j < width && fieldAt(j) == ' ') ++j;
  if (j == width) return false;
  for (size_t k = 0; k < run.size() && j < width; ++k, ++j) {
    const char ch = fieldAt(j);
    if (ch != run[k]) return ch == ' ';
  }
  return true;
}

}  // namespace

LineNameTest::LineNameTest(const CatalogSearch& search) : search_(search) {
  const std::string& text = search.searchText;
  const size_t first = text.find_first_not_of(' ');
  if (first != std::string::npos) {
    const size_t end = std::min(text.find_first_of(" *", first), text.size());
    run_ = text.substr(first, std::min(end - first, static_cast<size_t>(search.nameWidth)));
  }
  if (run_.size() <= 8) {
    std::memcpy(&runBytes_, run_.data(), run_.size());
    runMask_ = run_.size() == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * run_.size())) - 1;
  }
}

bool LineNameTest::matches(std::string_view line) const {
  for (size_t at : {0, 8, 16}) {
    bool may;
    // The usual field, 8 wide and whole in the line, is compared with the run 8 bytes at once.
    if (std::endian::native == std::endian::little && search_.nameWidth == 8 &&
        at + 8 <= line.size()) {
      uint64_t field;
      std::memcpy(&field, line.data() + at, 8);
      if (field == EIGHT_BLANKS) continue;
      if ((field & 0xff) == ' ') {
        may = fieldMayMatch(run_, line, at, 8);
      } else {
        const uint64_t differ = (field ^ runBytes_) & runMask_;
        may = differ == 0 || ((field >> (std::countr_zero(differ) & ~7)) & 0xff) == ' ';
      }
    } else {
      may = fieldMayMatch(run_, line, at, static_cast<size_t>(search_.nameWidth));
    }
    if (may && matchNameField(search_, line, static_cast<int>(at + 1))) return true;
  }
  return false;
}

bool matchAfterWildcard(const CatalogSearch& s, std::string_view line, int column, int starPosition,
                        int fieldOffset) {
  const int L = s.searchLength;
  const int W = s.nameWidth;
  int sp = starPosition;
  int t = fieldOffset;
  int k = 0;
  for (;;) {
    if (++sp > L) return true;
    if (W - (L - sp) < t) return false;
    if (patternAt(s, sp) == ' ') continue;
    for (;;) {
      const char ch = fieldAt(line, column, t++);
      if (W - (L - sp) < t) return false;
      if (patternAt(s, sp) == ch) {
        ++k;
        break;
      }
      if (k > 0) {
        // Start the text after the star again; the field position is not moved back.
        sp = starPosition;
        k = 0;
        break;
      }
    }
  }
}

void examineCandidate(Noctaris& n, CatalogSearch& s, std::string_view line) {
  loadCatalogRecord(n, line);
  CurrentObject& o = n.currentObject;
  if (s.minimumAltitude >= 0) {
    updateAltAz(n);
    if (s.minimumAltitude > o.altitude) return;
  }
  if (o.magnitude > s.limitingMagnitude) return;
  s.searching = false;
  s.acceptedCount += 1;
  o.kind = ObjectKind::Catalog;
  if (s.findSingle) return;
  resultPrompt(n, s);
}

std::string searchCatalog(Noctaris& n, bool findSingle, const ResultPromptCommands& commands) {
  CatalogSearch s;
  s.findSingle = findSingle;
  s.commands = commands;
  drawScreen(n);
  s.minimumAltitude = -90;
  s.searching = true;
  s.acceptedCount = 0;
  s.limitingMagnitude = 100;

  std::unique_ptr<InputFile> file = n.platform.files.openReadPath(n.settings.catalogName);
  if (!file) {
    locate(n, 17, DIALOG_COLUMN);
    beep(n);
    printText(n, "UNABLE TO OPEN CATALOG ");
    printText(n, n.settings.catalogName);
    lineBreak(n);
    messagePause(n);
    return {};
  }

  if (s.findSingle) {
    locate(n, 15, DIALOG_COLUMN);
    s.searchText = upperCase(answerText(promptLine(n, "ENTER NAME OF SINGLE OBJECT > ")));
    if (s.searchText.empty()) return {};
    s.searchText = singleSearchText(n, s.searchText);
    s.searchLength = static_cast<int>(s.searchText.size());
  } else {
    locate(n, 17, DIALOG_COLUMN);
    s.searchText =
        upperCase(answerText(promptLine(n, "ENTER NAME OR CHARACTER STRING FOR SEARCH ")));
    s.searchLength = static_cast<int>(s.searchText.size());
    if (s.searchLength == 0) return {};
    locate(n, 18, DIALOG_COLUMN);
    if (yes(promptLine(n, "SPECIFY A MINIMUM ALTITUDE?  (Y/N) "))) {
      for (;;) {
        locate(n, 19, DIALOG_COLUMN);
        s.minimumAltitude =
            static_cast<float>(answerNumber(promptLine(n, "MINIMUM ALTITUDE IN DEGREES = ")));
        if (s.minimumAltitude >= 0 && s.minimumAltitude <= 89) break;
        beep(n);
      }
    }
    locate(n, 20, DIALOG_COLUMN);
    if (yes(promptLine(n, "SPECIFY A LIMITING MAGNITUDE? (Y/N) "))) {
      locate(n, 21, DIALOG_COLUMN);
      s.limitingMagnitude =
          static_cast<float>(answerNumber(promptLine(n, "LIMITING MAGNITUDE = ")));
    }
  }

  CurrentObject& o = n.currentObject;
  o.kind = ObjectKind::None;
  locate(n, 23, DIALOG_COLUMN);
  printText(n, SEARCHING_TEXT);
  lineBreak(n);
  n.platform.console.flush();
  o.name2 = std::string(8, ' ');
  o.name3 = std::string(8, ' ');
  n.settings.catalogEpoch = 0;
  o.position.decDegreesText = "   ";
  o.position.decMinutes = 0;

  // A line the filters reject only fills the current object until the next line with a
  // matching name fills it again. So a rejected line is only tested, with no text built, and
  // the last one is taken in full once the search is over, as examineCandidate takes it.
  // The keyboard is asked once a line has been read, so never at the end of the file; a
  // read error ends the search as the end of the file does.
  std::string_view line;
  std::string lastRejected;
  bool rejectedLast = false;
  long count = 0;
  const LineNameTest names(s);
  s.menuKey.clear();
  while (file->readLineView(line)) {
    if (count++ % KEY_CHECK_LINES == 0) {
      s.menuKey = readKeyNow(n);
      if (!s.menuKey.empty()) break;
    }
    if (!names.matches(line)) continue;
    if (catalogMagnitude(line) > s.limitingMagnitude ||
        (s.minimumAltitude >= 0 && s.minimumAltitude > catalogAltitude(n, line))) {
      lastRejected.assign(line);
      rejectedLast = true;
      continue;
    }
    rejectedLast = false;
    examineCandidate(n, s, line);
    if (!s.searching) break;
  }
  if (rejectedLast) {
    loadCatalogRecord(n, lastRejected);
    if (s.minimumAltitude >= 0) updateAltAz(n);
  }

  if (!s.menuKey.empty()) return s.menuKey;
  if (s.acceptedCount == 0) {
    drawScreen(n);
    locate(n, 18, DIALOG_COLUMN);
    beep(n);
    printText(n, "OBJECT ");
    printText(n, s.searchText);
    printText(n, " NOT FOUND IN CATALOG");
    if (s.minimumAltitude >= 0) {
      printText(n, " ABOVE ALTITUDE");
      printText(n, plainForm(s.minimumAltitude));
      printText(n, "DEGREES");
    }
    if (s.limitingMagnitude < 100) {
      printText(n, " BRIGHTER THAN MAG ");
      printText(n, plainForm(s.limitingMagnitude));
    }
    o.name1 = std::string(8, ' ');
    messagePause(n);
    return {};
  }
  if (s.searching) {
    drawScreen(n);
    locate(n, 18, DIALOG_COLUMN);
    printText(n, "NO MORE MATCHES FOUND IN CATALOG                     ");
    lineBreak(n);
    messagePause(n);
  }
  return {};
}

}  // namespace noctaris
