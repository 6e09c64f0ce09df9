/*
 * Keeps one two-part notice in the state together with the UTC second at which it ends. Drawing
 * and expiry both read it there, and expiry overprints it with blanks of the same lengths.
 */
#include "ui/menu_notice.h"

#include <string>

#include "ui/prompt.h"

namespace noctaris {
namespace {

bool kept(const MenuNotice& notice) {
  return !notice.first.empty() || !notice.second.empty();
}

// Prints the two parts (or blanks as wide) and puts the cursor back.
void printNotice(Noctaris& n, const std::string& first, const std::string& second) {
  Console& console = n.platform.console;
  const int row = console.cursorRow(), column = console.cursorColumn();
  locate(n, NOTICE_ROW, NOTICE_COLUMN);
  printText(n, first);
  locate(n, NOTICE_ROW + 1, NOTICE_COLUMN);
  printText(n, second);
  console.moveCursor(row, column);
}

}  // namespace

void postMenuNotice(Noctaris& n, const std::string& first, const std::string& second) {
  beep(n);
  n.menuNotice = {first, second.substr(0, NOTICE_SECOND_WIDTH),
                  n.platform.clock.utcSeconds() + NOTICE_SECONDS};
}

void drawMenuNotice(Noctaris& n) {
  if (kept(n.menuNotice)) printNotice(n, n.menuNotice.first, n.menuNotice.second);
}

void expireMenuNotice(Noctaris& n) {
  const MenuNotice& notice = n.menuNotice;
  // The notice goes at untilUtcSeconds itself: posted at second 100, it is blanked from 105 on.
  if (!kept(notice) || n.platform.clock.utcSeconds() < notice.untilUtcSeconds) return;
  printNotice(n, std::string(notice.first.size(), ' '), std::string(notice.second.size(), ' '));
  // Dropped last, because notice refers to the state's own copy and the blanks are measured from
  // it.
  dropMenuNotice(n);
}

void dropMenuNotice(Noctaris& n) {
  n.menuNotice = {};
}

}  // namespace noctaris
