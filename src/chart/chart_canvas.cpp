/*
 * Collects a chart as a grid of dots, a grid of text characters and the brightest star magnitude
 * of each cell, and turns them into finished cells on request. Lines and circles go through
 * lightLine, which keeps off stars already lit, so stars have to be lit first. Text is kept apart
 * from the dots and wins over them in cellAt.
 */
#include "chart/chart_canvas.h"

#include <cmath>

namespace noctaris {
namespace {

// Stands for no star in brightest_; a magnitude counts as a star only when below it.
constexpr float NO_STAR = 99;
constexpr unsigned char CIRCLE_BYTE = 250;  // CP437's middle dot
// One character a cell: brighter than the first a bright star, then a middle one.
constexpr float BRIGHT_STAR = 1.5f;
constexpr float MIDDLE_STAR = 3.5f;

unsigned char starByte(float magnitude) {
  // Lower is brighter, and a limit belongs to the fainter side: 1.4 gives 'o', 1.5 gives '*', 3.5
  // gives '.'.
  return magnitude < BRIGHT_STAR ? 'o' : (magnitude < MIDDLE_STAR ? '*' : '.');
}

Dot dotAt(const PlanePoint& p) {
  // Floor, not a plain cast: -0.4 becomes dot -1, off the chart, where a cast would give dot 0.
  return {static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y))};
}

}  // namespace

bool insideChart(int dotX, int dotY) {
  return dotX >= 0 && dotX < CHART_DOTS_ACROSS && dotY >= 0 && dotY < CHART_DOTS_DOWN;
}

bool insideChart(const ScreenCell& c) {
  return c.row >= CHART_TOP_ROW && c.row < CHART_TOP_ROW + CHART_ROWS &&
         c.column >= CHART_LEFT_COLUMN && c.column < CHART_LEFT_COLUMN + CHART_COLUMNS;
}

ChartCanvas::ChartCanvas(bool braille) : braille_(braille) {
  // brightest_ has no initial value of its own, so it must be filled before lightStar compares
  // against it.
  for (auto& row : brightest_) row.fill(NO_STAR);
}

void ChartCanvas::lightStar(const Dot& d, float magnitude) {
  // Dots off the chart are dropped here, so callers may light figures that reach over the edge.
  if (!insideChart(d.x, d.y)) return;
  dots_[d.y][d.x] = DotKind::Star;
  const ScreenCell c = cellOf(d);
  float& brightest = brightest_[c.row - CHART_TOP_ROW][c.column - CHART_LEFT_COLUMN];
  if (magnitude < brightest) brightest = magnitude;
}

bool ChartCanvas::besideStar(const Dot& d) const {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      // The bounds test comes first because dots_ is indexed unchecked; the dot itself is among
      // the nine tested.
      if (insideChart(d.x + dx, d.y + dy) && dots_[d.y + dy][d.x + dx] == DotKind::Star) {
        return true;
      }
    }
  }
  return false;
}

void ChartCanvas::lightLine(const Dot& d, DotKind kind) {
  if (!insideChart(d.x, d.y) || besideStar(d)) return;
  // Relies on the order of DotKind: a mark replaces a line, but a line leaves a mark as it is.
  if (dots_[d.y][d.x] < kind) dots_[d.y][d.x] = kind;
}

void ChartCanvas::drawLine(const PlanePoint& from, const PlanePoint& to, DotKind kind) {
  // Bresenham's walk from dot to dot; lines far outside the chart are not walked.
  Dot a = dotAt(from);
  const Dot b = dotAt(to);
  constexpr int FAR = 4 * CHART_DOTS_ACROSS;
  if (std::abs(a.x) > FAR || std::abs(a.y) > FAR || std::abs(b.x) > FAR || std::abs(b.y) > FAR) {
    return;
  }
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  // From (0,0) to (3,1), dx is 3, dy is -1 and error starts at 2; the dots lit are (0,0), (1,0),
  // (2,1) and (3,1).
  int error = dx + dy;
  for (;;) {
    lightLine(a, kind);
    if (a == b) return;
    // Taken once, so that both tests below judge the same error even when the first changes it.
    const int twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      a.x += sx;
    }
    if (twice <= dx) {
      error += dx;
      a.y += sy;
    }
  }
}

void ChartCanvas::drawCircle(const PlanePoint& centre, double radius, DotKind kind, int step) {
  // About one step a dot along the circumference.
  const int steps = std::max(8, static_cast<int>(std::ceil(2 * 3.14159265358979 * radius)));
  for (int i = 0; i < steps; i += step) {
    const double a = 2 * 3.14159265358979323846 * i / steps;
    lightLine(dotAt({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}), kind);
  }
}

bool ChartCanvas::cellHas(const ScreenCell& c, DotKind kind) const {
  // The cell's upper left dot. The cell must lie inside the chart, as nothing here checks it.
  const int x0 = (c.column - CHART_LEFT_COLUMN) * DOTS_PER_CELL_ACROSS;
  const int y0 = (c.row - CHART_TOP_ROW) * DOTS_PER_CELL_DOWN;
  for (int y = y0; y < y0 + DOTS_PER_CELL_DOWN; ++y) {
    for (int x = x0; x < x0 + DOTS_PER_CELL_ACROSS; ++x) {
      if (dots_[y][x] == kind) return true;
    }
  }
  return false;
}

bool ChartCanvas::cellHasStar(const ScreenCell& c) const {
  return cellHas(c, DotKind::Star);
}

bool ChartCanvas::cellHasMark(const ScreenCell& c) const {
  return cellHas(c, DotKind::Mark);
}

void ChartCanvas::putText(const ScreenCell& c, unsigned char byte, unsigned char color) {
  if (insideChart(c)) text(c) = TextCell{byte, color};
}

bool ChartCanvas::textFits(const ScreenCell& first, int length) const {
  for (int i = 0; i < length; ++i) {
    const ScreenCell c{first.row, first.column + i};
    // insideChart has to be asked first, since the other tests index the arrays directly. Line
    // dots are not tested, so a label may cover them.
    if (!insideChart(c) || cellHasText(c) || cellHasStar(c) || cellHasMark(c)) return false;
  }
  return true;
}

void ChartCanvas::putLabel(const ScreenCell& first, std::string_view label) {
  for (size_t i = 0; i < label.size(); ++i) {
    putText({first.row, first.column + static_cast<int>(i)}, static_cast<unsigned char>(label[i]),
            CHART_TEXT_COLOR);
  }
}

ChartCell ChartCanvas::cellAt(const ScreenCell& c) const {
  const TextCell& t = text(c);
  // Byte 0 means no text; any other byte hides the dots and star beneath it.
  if (t.byte != 0) return ChartCell{t.byte, false, 0, t.color};
  const float brightest = brightest_[c.row - CHART_TOP_ROW][c.column - CHART_LEFT_COLUMN];
  const unsigned char color = brightest < NO_STAR ? CHART_STAR_COLOR : CHART_LINE_COLOR;
  if (!braille_) {
    if (brightest < NO_STAR) return ChartCell{starByte(brightest), false, 0, color};
    if (cellHas(c, DotKind::Line)) return ChartCell{CIRCLE_BYTE, false, 0, CHART_LINE_COLOR};
    return ChartCell{};
  }
  unsigned char mask = 0;
  const int x0 = (c.column - CHART_LEFT_COLUMN) * DOTS_PER_CELL_ACROSS;
  const int y0 = (c.row - CHART_TOP_ROW) * DOTS_PER_CELL_DOWN;
  for (int y = y0; y < y0 + DOTS_PER_CELL_DOWN; ++y) {
    for (int x = x0; x < x0 + DOTS_PER_CELL_ACROSS; ++x) {
      // Every kind of dot sets its bit alike; the kinds differ only in the colour chosen below.
      if (dots_[y][x] != DotKind::None) mask |= brailleBit(Dot{x, y});
    }
  }
  if (mask == 0) return ChartCell{};
  const bool marked = cellHas(c, DotKind::Mark);
  // A cell has one colour, so a star or mark in it brightens its line dots too.
  return ChartCell{' ', true, mask, brightest < NO_STAR || marked ? CHART_STAR_COLOR : color};
}

}  // namespace noctaris
