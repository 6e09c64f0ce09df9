#pragma once
// The text console: 25 rows by 80 columns, rows and columns from 1, PC palette colours.
// Text is CP437 bytes; only the real console translates it for the terminal.
#include <string>
#include <string_view>

namespace noctaris {

inline constexpr int SCREEN_ROWS = 25;
inline constexpr int SCREEN_COLUMNS = 80;

class Console {
 public:
  virtual ~Console() = default;
  // PC palette numbers 0 to 15. The border has no terminal counterpart and is ignored.
  virtual void setColors(int foreground, int background, int border) = 0;
  // The night palette keeps dark-adapted eyes dark: from the next setColors on, every
  // colour asked for is shown as dim red (4) on black (0), nothing bright.
  virtual void setNightPalette(bool night) = 0;
  // Fills the screen with blanks in the current colours; cursor to row 1, column 1.
  virtual void clear() = 0;
  virtual void moveCursor(int row, int column) = 0;
  // Prints bytes at the cursor in the current colours. The cursor advances; past column 80
  // it goes to column 1 of the next row, and below row 25 the screen scrolls up one row.
  virtual void printBytes(std::string_view bytes) = 0;
  // Prints one braille cell at the cursor (Unicode's 2 x 4 dots; bit 0 dot 1 to bit 7 dot 8)
  // and advances as one printed byte does.
  virtual void printBraille(unsigned char dots) = 0;
  // Whether braille cells show as dots (a UTF-8 terminal); elsewhere each shows as one
  // ASCII stand-in, and a picture should be drawn in characters instead.
  virtual bool showsBraille() const = 0;
  // Cursor to column 1 of the next row, scrolling when it was on row 25.
  virtual void lineBreak() = 0;
  virtual int cursorRow() const = 0;
  virtual int cursorColumn() const = 0;
  virtual void beep() = 0;
  // Makes what was printed visible (the real console draws only what changed).
  virtual void flush() = 0;
};

}  // namespace noctaris
