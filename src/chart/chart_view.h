#pragma once
// Where the sky chart falls on the screen: a square of 46 columns by 23 rows from row 3,
// column 1, each cell holding 2 x 4 dots (a braille cell), so the chart is 92 x 92 dots of
// about square spacing on a terminal whose cells are twice as tall as wide.
#include <optional>

#include "sky/sky_projection.h"

namespace noctaris {

inline constexpr int CHART_TOP_ROW = 3;
inline constexpr int CHART_LEFT_COLUMN = 1;
inline constexpr int CHART_ROWS = 23;
inline constexpr int CHART_COLUMNS = 46;
inline constexpr int DOTS_PER_CELL_ACROSS = 2;
inline constexpr int DOTS_PER_CELL_DOWN = 4;
inline constexpr int CHART_DOTS_ACROSS = CHART_COLUMNS * DOTS_PER_CELL_ACROSS;  // 92
inline constexpr int CHART_DOTS_DOWN = CHART_ROWS * DOTS_PER_CELL_DOWN;         // 92

// The zoom steps: the field across the chart, degrees.
inline constexpr double ZOOM_FIELDS[] = {90, 30, 10, 3};

// The whole sky (zenith at the centre, north up, east left), or the sky around a centre
// (zenith up) with the given field across the chart.
struct ChartView {
  bool wholeSky = true;
  SkyDirection centre;
  double fieldDegrees = 180;
};

ChartView wholeSkyView();
ChartView zoomedView(const SkyDirection& centre, double fieldDegrees);

// Dots per degree of the view at its centre.
double dotsPerDegree(const ChartView& view);

// A dot of the chart: column 0 to 91 from the left, row 0 to 91 from the top.
struct Dot {
  int x = 0;
  int y = 0;
  bool operator==(const Dot&) const = default;
};

// A screen cell, rows and columns from 1.
struct ScreenCell {
  int row = 0;
  int column = 0;
  bool operator==(const ScreenCell&) const = default;
};

// The plane point of a direction in the view (degrees from the chart's centre, x right).
PlanePoint planePointOf(const ChartView& view, const SkyDirection& d);

// The chart's point of a direction, in dots from the top-left corner (continuous: the dot
// (x, y) covers x to x + 1 and y to y + 1).
PlanePoint dotPointOf(const ChartView& view, const SkyDirection& d);

// The dot that holds a direction; none when it falls outside the chart, or (whole sky)
// below the horizon, or (zoomed) more than 90 degrees from the centre.
std::optional<Dot> dotOf(const ChartView& view, const SkyDirection& d);

// The screen cell of a dot, and the bit of its braille dot mask (Unicode's order: the left
// column's dots 1, 2, 3 and 7 top down are bits 0, 1, 2, 6; the right column's 4, 5, 6, 8
// are bits 3, 4, 5, 7).
ScreenCell cellOf(const Dot& dot);
unsigned char brailleBit(const Dot& dot);

}  // namespace noctaris
