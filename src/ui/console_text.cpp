/*
 * Passes printing and cursor moves on to the console, adding only the wrap rule in printText.
 */
#include "ui/console_text.h"

namespace noctaris {

void printText(Console& console, std::string_view text) {
  const int length = static_cast<int>(text.size());
  // A text whose last character lands exactly on SCREEN_COLUMNS still fits.
  if (length > 0 && length <= SCREEN_COLUMNS &&
      console.cursorColumn() + length - 1 > SCREEN_COLUMNS) {
    console.lineBreak();
  }
  console.printBytes(text);
}

void locate(Console& console, int row, int column) {
  console.moveCursor(row, column);
}

void lineBreak(Console& console) {
  console.lineBreak();
}

}  // namespace noctaris
