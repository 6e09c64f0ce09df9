/*
 * Writes a finished picture to the console row by row, setting colours only when they change from
 * one cell to the next.
 */
#include "chart/chart_drawing.h"

namespace noctaris {

void drawChartPicture(Console& console, const ChartPicture& picture, int background) {
  // No cell colour is negative, so the first cell always sets the colours.
  int color = -1;
  for (int r = 0; r < CHART_ROWS; ++r) {
    console.moveCursor(CHART_TOP_ROW + r, CHART_LEFT_COLUMN);
    for (const ChartCell& cell : picture.cells[r]) {
      if (cell.color != color) {
        color = cell.color;
        console.setColors(color, background, background);
      }
      if (cell.braille) {
        console.printBraille(cell.dots);
      } else {
        const char byte = static_cast<char>(cell.byte);
        console.printBytes(std::string_view(&byte, 1));
      }
    }
  }
}

}  // namespace noctaris
