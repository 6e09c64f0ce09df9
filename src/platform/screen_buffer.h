#pragma once
// A console held in memory: 25 x 80 cells of (byte, foreground, background) with a cursor.
// The tests read it back as text rows; the real console draws it on the terminal.
#include <array>
#include <string>

#include "platform/console.h"

namespace noctaris {

// A braille cell keeps its dot mask; its byte is an ASCII stand-in for row texts.
struct Cell {
  unsigned char byte = ' ';
  unsigned char foreground = 7;
  unsigned char background = 0;
  bool braille = false;
  unsigned char dots = 0;
  bool operator==(const Cell&) const = default;
};

class ScreenBuffer : public Console {
 public:
  using Grid = std::array<std::array<Cell, SCREEN_COLUMNS>, SCREEN_ROWS>;

  void setColors(int foreground, int background, int border) override;
  void setNightPalette(bool night) override { night_ = night; }
  void clear() override;
  void moveCursor(int row, int column) override;
  void printBytes(std::string_view bytes) override;
  void printBraille(unsigned char dots) override;
  bool showsBraille() const override { return showsBraille_; }
  void setShowsBraille(bool shows) { showsBraille_ = shows; }
  void lineBreak() override;
  int cursorRow() const override { return row_; }
  // 81 after a byte was printed in column 80 (the wrap is taken by the next print).
  int cursorColumn() const override { return column_; }
  void beep() override { ++beeps_; }
  void flush() override {}

  // Row 1 to 25 as 80 bytes.
  std::string rowText(int row) const;
  // The whole screen, 25 rows joined by '\n', trailing blanks of each row removed.
  std::string text() const;
  const Cell& cell(int row, int column) const { return grid_[row - 1][column - 1]; }
  const Grid& grid() const { return grid_; }
  int beeps() const { return beeps_; }
  int foreground() const { return foreground_; }
  int background() const { return background_; }

 private:
  void scrollUp();
  void put(const Cell& cell);

  Grid grid_{};
  int row_ = 1;
  int column_ = 1;
  int foreground_ = 7;
  int background_ = 0;
  int beeps_ = 0;
  bool night_ = false;
  bool showsBraille_ = false;
};

// The ASCII character a braille cell stands as where it cannot be shown: blank when no dot
// is lit, ':' when more than two are, '.' otherwise.
char brailleStandIn(unsigned char dots);

}  // namespace noctaris
