#include "catalog/catalog_search.h"

#include <memory>

#include "base/number_forms.h"
#include "catalog/catalog_record.h"
#include "panel/sky_update.h"
#include "panel/status_panel.h"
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

    n.menuKey = waitAtResultPrompt(n);
    if (n.menuKey.size() == 2) n.menuKey = n.menuKey.substr(1);
    const char key = upperCase(n.menuKey)[0];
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
      n.menuKey.clear();
      return;
    }
    beep(n);
  }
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

void examineCandidate(Noctaris& n, CatalogSearch& s, const std::string& line) {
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
  if (n.findSingle) return;
  resultPrompt(n, s);
}

void searchCatalog(Noctaris& n, const ResultPromptCommands& commands) {
  CatalogSearch s;
  s.commands = commands;
  s.nameWidth = n.catalogNameWidth;
  drawScreen(n);
  s.minimumAltitude = -90;
  s.searching = true;
  s.acceptedCount = 0;
  s.limitingMagnitude = 100;

  std::unique_ptr<InputFile> file = n.platform.files.openRead(n.settings.catalogName);
  if (!file) {
    locate(n, 17, DIALOG_COLUMN);
    beep(n);
    printText(n, "UNABLE TO OPEN CATALOG ");
    printText(n, n.settings.catalogName);
    lineBreak(n);
    messagePause(n);
    return;
  }

  if (n.findSingle) {
    locate(n, 15, DIALOG_COLUMN);
    s.searchText = upperCase(answerText(promptLine(n, "ENTER NAME OF SINGLE OBJECT > ")));
    s.searchLength = static_cast<int>(s.searchText.size());
    if (s.searchLength == 0) return;
  } else {
    locate(n, 17, DIALOG_COLUMN);
    s.searchText =
        upperCase(answerText(promptLine(n, "ENTER NAME OR CHARACTER STRING FOR SEARCH ")));
    s.searchLength = static_cast<int>(s.searchText.size());
    if (s.searchLength == 0) return;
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

  // One line is read ahead, so that the end of the file is known before the keyboard is
  // polled for the next line. A read error ends the search as the end of the file does.
  std::string line, next;
  bool more = file->readLine(next);
  n.menuKey.clear();
  while (more) {
    n.menuKey = readKeyNow(n);
    if (!n.menuKey.empty()) break;
    line.swap(next);
    if (matchNameField(s, line, 1) || matchNameField(s, line, 9) || matchNameField(s, line, 17)) {
      examineCandidate(n, s, line);
    }
    if (!s.searching) break;
    more = file->readLine(next);
  }

  if (!n.menuKey.empty()) return;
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
    return;
  }
  if (s.searching) {
    drawScreen(n);
    locate(n, 18, DIALOG_COLUMN);
    printText(n, "NO MORE MATCHES FOUND IN CATALOG                     ");
    lineBreak(n);
    messagePause(n);
  }
}

}  // namespace noctaris
