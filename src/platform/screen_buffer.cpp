/*
 * Turns prints, cursor moves and colour changes into cells of the grid. Both print methods go
 * through put, which takes a waiting wrap first, so a full row 25 scrolls only when a further cell
 * arrives. Colours are copied into each cell as it is written, so setColors affects later output
 * and leaves existing cells alone.
 */
#include "platform/screen_buffer.h"

#include <algorithm>

namespace noctaris {

void ScreenBuffer::setColors(int foreground, int background, int /*border*/) {
  constexpr int NIGHT_FOREGROUND = 4;  // red, not the bright red 12
  constexpr int NIGHT_BACKGROUND = 0;
  // The night flag is consulted only here, so switching it takes effect at the next setColors. By
  // day the mask keeps 0 to 15: 17 becomes 1.
  foreground_ = night_ ? NIGHT_FOREGROUND : foreground & 15;
  background_ = night_ ? NIGHT_BACKGROUND : background & 15;
}

void ScreenBuffer::clear() {
  for (auto& row : grid_) {
    row.fill(Cell{' ', static_cast<unsigned char>(foreground_),
                  static_cast<unsigned char>(background_)});
  }
  row_ = 1;
  column_ = 1;
}

void ScreenBuffer::moveCursor(int row, int column) {
  row_ = std::clamp(row, 1, SCREEN_ROWS);
  // Column 81 is pulled back to 80, so moving to cursorColumn() after a full row drops the waiting
  // wrap.
  column_ = std::clamp(column, 1, SCREEN_COLUMNS);
}

void ScreenBuffer::put(const Cell& cell) {
  if (column_ > SCREEN_COLUMNS) lineBreak();
  grid_[row_ - 1][column_ - 1] = cell;
  ++column_;
  // After column 80 the cursor waits at column 81: the next byte goes to the next row,
  // and a line break then advances one row only (an 80-column line leaves no empty row).
}

void ScreenBuffer::printBytes(std::string_view bytes) {
  for (char ch : bytes) {
    put(Cell{static_cast<unsigned char>(ch), static_cast<unsigned char>(foreground_),
             static_cast<unsigned char>(background_)});
  }
}

void ScreenBuffer::printBraille(unsigned char dots) {
  put(Cell{static_cast<unsigned char>(brailleStandIn(dots)),
           static_cast<unsigned char>(foreground_), static_cast<unsigned char>(background_), true,
           dots});
}

char brailleStandIn(unsigned char dots) {
  const int lit = __builtin_popcount(dots);
  // Mask 0x03 has two bits set and gives '.', 0x07 has three and gives ':'.
  return lit == 0 ? ' ' : (lit > 2 ? ':' : '.');
}

void ScreenBuffer::lineBreak() {
  column_ = 1;
  if (row_ == SCREEN_ROWS) {
    scrollUp();
  } else {
    ++row_;
  }
}

void ScreenBuffer::scrollUp() {
  std::move(grid_.begin() + 1, grid_.end(), grid_.begin());
  grid_.back().fill(
      Cell{' ', static_cast<unsigned char>(foreground_), static_cast<unsigned char>(background_)});
}

std::string ScreenBuffer::rowText(int row) const {
  std::string text;
  for (const Cell& c : grid_[row - 1]) text.push_back(static_cast<char>(c.byte));
  return text;
}

std::string ScreenBuffer::text() const {
  std::string all;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    std::string line = rowText(row);
    // On a blank row the search returns npos; adding 1 wraps it to 0 and the whole line is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    all += line;
    if (row < SCREEN_ROWS) all += '\n';
  }
  return all;
}

}  // namespace noctaris
