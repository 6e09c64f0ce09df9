#include "shell/menu_layout.h"

#include <string>
#include <vector>

#include "ui/prompt.h"

namespace noctaris {
namespace {

bool shownNow(const MenuCommand& c, bool realTime) {
  switch (c.shownWhen) {
    case ShownWhen::RealTime:
      return realTime;
    case ShownWhen::FixedTime:
      return !realTime;
    case ShownWhen::Always:
      break;
  }
  return true;
}

// The lines that have a row of their own; a line that would need a row below the screen's
// last is left out (a long home file name pushes the lines down one row), so nothing scrolls.
void drawOwnRows(Noctaris& n, std::span<const MenuCommand> commands) {
  bool lineEnded = false;
  for (const MenuCommand& c : commands) {
    if (c.menuLine == nullptr || c.sharedLine != nullptr) continue;
    if (!shownNow(c, n.skyClock.realTime)) continue;
    if (!lineEnded && n.platform.console.cursorRow() >= SCREEN_ROWS) break;
    if (!lineEnded) lineBreak(n);
    printText(n, std::string(MENU_INDENT, ' ') + c.menuLine);
    if (c.namesHomeFile) printText(n, n.settings.homeFileName);
    lineEnded = c.namesHomeFile;
  }
}

// The short forms side by side, from the cursor, a row at a time up to the last row, the
// given gap between them; an entry that finds no room on any row is left out.
void drawSideBySide(Noctaris& n, const std::vector<const MenuCommand*>& entries, int firstGap,
                    int nextGaps = SHARED_ENTRY_GAP) {
  Console& console = n.platform.console;
  int gap = firstGap;
  for (const MenuCommand* c : entries) {
    const std::string text = std::string(gap, ' ') + c->sharedLine;
    if (console.cursorColumn() + static_cast<int>(text.size()) - 1 > SCREEN_COLUMNS) {
      if (console.cursorRow() >= SCREEN_ROWS) return;
      locate(n, console.cursorRow() + 1, 1);
      printText(n, std::string(MENU_INDENT, ' ') + c->sharedLine);
    } else {
      printText(n, text);
    }
    gap = nextGaps;
  }
}

// Beside the last line, the usual gap between the entries, or a narrower one where the
// usual one would leave an entry out.
int gapThatFits(int column, const std::vector<const MenuCommand*>& entries) {
  constexpr int NARROW_GAP = 2;
  int width = 0;
  for (const MenuCommand* c : entries) width += static_cast<int>(std::string(c->sharedLine).size());
  const int count = static_cast<int>(entries.size());
  const bool fits = column + width + count * SHARED_ENTRY_GAP - 1 <= SCREEN_COLUMNS;
  return fits ? SHARED_ENTRY_GAP : NARROW_GAP;
}

void drawShortEntries(Noctaris& n, std::span<const MenuCommand> commands) {
  std::vector<const MenuCommand*> entries;
  for (const MenuCommand& c : commands) {
    if (c.sharedLine != nullptr && shownNow(c, n.skyClock.realTime)) entries.push_back(&c);
  }
  if (entries.empty()) return;
  Console& console = n.platform.console;
  const int rowsLeft = SCREEN_ROWS - console.cursorRow();
  if (rowsLeft >= static_cast<int>(entries.size())) {
    for (const MenuCommand* c : entries) {
      lineBreak(n);
      printText(n, std::string(MENU_INDENT, ' ') + c->menuLine);
    }
    return;
  }
  if (rowsLeft > 0) {
    locate(n, console.cursorRow() + 1, 1);
    drawSideBySide(n, entries, MENU_INDENT);
  } else {
    const int gap = gapThatFits(console.cursorColumn(), entries);
    drawSideBySide(n, entries, gap, gap);
  }
}

}  // namespace

void drawMenu(Noctaris& n, std::span<const MenuCommand> commands) {
  locate(n, 13, 32);
  printText(n, "SELECT OPTION:");
  drawOwnRows(n, commands);
  drawShortEntries(n, commands);
}

}  // namespace noctaris
